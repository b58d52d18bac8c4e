// Listing a year of 10,000 delivery notes on the control screen: Buscar pressed, the notes of
// the shop and year read, the list filled and shaded, scrolled to its end and painted. Each
// search is timed on its own; the median and the 99th percentile are reported in milliseconds
// (median_ms, p99_ms). The same with the filter Todos, and the read of each list beside its
// raw-SQLite floor (the same statement prepared once, each row read by position and type into
// the header): ratio_min and ratio_med are program / floor.
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "delivery_notes/albaranes_table.h"
#include "note_exchange/ui/formcontrolalbaran.h"
#include "pantalla_bench.h"

#include <QApplication>

namespace {

constexpr int kNotas = 10000;

void EscribirNotas() {
    Transaction t(Db());
    for (int i = 1; i <= kNotas; ++i) {
        CabeceraAlbaran c;
        c.tienda = 1;
        c.ejercicio = 2026;
        c.numero = i;
        c.pedido = i;
        c.fecha = QStringLiteral("15/03/2026");
        c.nif = QStringLiteral("B84125731");
        c.nombreFiscal = QStringLiteral("CLIENTE DE PRUEBA %1").arg(i);
        c.formaPago = QStringLiteral("306");
        c.totalBruto = 10 + i * 0.37;
        c.iva = 21;
        c.recargo = 5.2;
        InsertarCabeceraAlbaran(c);
    }
    t.Commit();
}

// Buscar pressed again and again, with the filter of the pending notes or Todos.
void Listar(benchmark::State& state, bool todos) {
    MsgBoxScript boxes;
    FormControlAlbaran form;
    form.resize(1280, 900);
    form.Load();
    form.show();
    if (todos)
        form.OptionTodos->SetValue(true);
    QApplication::processEvents();
    AccionMostrada(state, form, [&] { form.CommandBuscar->Press(); });
    if (form.GridAlbaranes->Rows() != kNotas + 1)
        state.SkipWithError("the notes were not all listed");
}

void ListarAlbaranes(benchmark::State& state) {
    Listar(state, false);
}
BENCHMARK(ListarAlbaranes)->Unit(benchmark::kMillisecond);

void ListarTodos(benchmark::State& state) {
    Listar(state, true);
}
BENCHMARK(ListarTodos)->Unit(benchmark::kMillisecond);

// The part of it that reads the notes (the rest fills, shades and paints the list).
void LeerLista(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ListaAlbaranes(1, 2026, QStringLiteral("P")));
}
BENCHMARK(LeerLista)->Unit(benchmark::kMillisecond);

// The floor of the list: the screen's statement, prepared, every row read by position and type.
std::vector<CabeceraAlbaran> ListaCruda(const QString& estado) {
    const bool todos = estado == u"*";
    Crudo q(todos ? "SELECT * FROM cabecera_albaran_venta WHERE tienda_cabecera_albaran_venta = ? "
                    "AND ejercicio_cabecera_albaran_venta = ? AND estado_cabecera_albaran_venta "
                    "<> '' ORDER BY numero_cabecera_albaran_venta"
                  : "SELECT * FROM cabecera_albaran_venta WHERE tienda_cabecera_albaran_venta = ? "
                    "AND ejercicio_cabecera_albaran_venta = ? AND estado_cabecera_albaran_venta "
                    "= ? ORDER BY numero_cabecera_albaran_venta");
    q.Int(1, 1).Int(2, 2026);
    if (!todos)
        q.Text(3, estado);
    std::vector<CabeceraAlbaran> lista;
    while (q.Step()) {
        CabeceraAlbaran c;
        c.tienda = int(q.ColInt(0));
        c.serie = q.ColText(1);
        c.ejercicio = int(q.ColInt(2));
        c.numero = q.ColInt(3);
        c.fecha = q.ColText(4);
        c.operador = int(q.ColInt(5));
        c.nombreOperador = q.ColText(6);
        c.almacen = int(q.ColInt(7));
        c.documentoOrigen = q.ColText(8);
        c.observaciones = q.ColText(9);
        c.estado = q.ColText(10);
        c.nif = q.ColText(11);
        c.nombreFiscal = q.ColText(12);
        c.domicilio = q.ColText(13);
        c.poblacion = q.ColText(14);
        c.codigoPostal = q.ColText(15);
        c.provincia = q.ColText(16);
        c.nacionalidad = q.ColText(17);
        c.formaPago = q.ColText(18);
        c.recibos = int(q.ColInt(19));
        c.banco = q.ColText(20);
        c.sucursal = q.ColText(21);
        c.digitoControl = q.ColText(22);
        c.numeroCuenta = q.ColText(23);
        c.pedido = q.ColInt(24);
        c.lugarEnvio = q.ColText(25);
        c.formaEnvio = q.ColText(26);
        c.tarjeta = q.ColText(27);
        c.nombreTarjeta = q.ColText(28);
        c.numeroTarjeta = q.ColText(29);
        c.contado = q.ColText(30);
        c.numeroBultos = int(q.ColInt(31));
        c.peso = q.ColReal(32);
        c.totalBruto = q.ColReal(33);
        c.descuento = q.ColReal(34);
        c.portes = q.ColReal(35);
        c.recFinanc = q.ColText(36);
        c.iva = q.ColReal(37);
        c.recargo = q.ColReal(38);
        c.retencion = q.ColReal(39);
        c.contabilizada = q.ColText(40);
        c.iban = q.ColText(41);
        lista.push_back(std::move(c));
    }
    return lista;
}

void LeerListaYSuelo(benchmark::State& state, const QString& estado) {
    size_t programa = 0, suelo = 0;
    ProgramaYSuelo(
        state, {}, [&] { programa = ListaAlbaranes(1, 2026, estado).size(); },
        [&] { suelo = ListaCruda(estado).size(); });
    if (programa != suelo || programa != size_t(kNotas))
        state.SkipWithError("the program and the floor listed different notes");
}
BENCHMARK_CAPTURE(LeerListaYSuelo, Pendientes, QStringLiteral("P"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(LeerListaYSuelo, Todos, QStringLiteral("*"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta;
    EscribirNotas();
    return CorrerBenchmarks(argc, argv);
}

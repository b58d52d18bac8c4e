// Listing a year of delivery notes on the control screen: Buscar pressed, the notes of the shop
// and year read, the list filled and shaded, scrolled to its end and painted. Two shops hold
// the same year: the central shop 10,000 notes and a branch 1,000, their states mixed as a
// working year leaves them (pending, sent and invoiced in turn, so "Pendientes" lists a third
// of what "Todos" lists); the two sizes show whether the time grows with the rows alone.
//
// Each search is timed on its own; the median and the 99th percentile are reported in
// milliseconds (median_ms, p99_ms). Beside it the read of each list and its raw-SQLite floor,
// timed round by round: the screen's statement prepared once and stepped, every column read by
// position and type into one header that each row overwrites (the floor keeps no rows: what it
// costs to keep them is the program's). ratio_min and ratio_med are program / floor.
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "delivery_notes/albaranes_table.h"
#include "note_exchange/ui/formcontrolalbaran.h"
#include "pantalla_bench.h"

#include <QApplication>

namespace {

struct Tienda {
    int codigo;
    int notas;
};
constexpr Tienda kCentral{1, 10000};
constexpr Tienda kSucursal{2, 1000};

// The state of note n: pending, sent and invoiced in turn.
QString EstadoNota(int n) {
    switch (n % 3) {
    case 1:
        return kEstadoPendiente;
    case 2:
        return kEstadoEnviado;
    default:
        return kEstadoFacturado;
    }
}

// The notes a filter lists in a shop.
int Listadas(const Tienda& t, const QString& estado) {
    if (estado == u"*")
        return t.notas;
    int n = 0;
    for (int i = 1; i <= t.notas; ++i)
        n += EstadoNota(i) == estado ? 1 : 0;
    return n;
}

void EscribirNotas() {
    Transaction tx(Db());
    Db().Execute(
        QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) "
                       "VALUES (1, 'CENTRAL', ''), (2, 'ALCALA', '')"));
    for (const Tienda& t : {kCentral, kSucursal})
        for (int i = 1; i <= t.notas; ++i) {
            CabeceraAlbaran c;
            c.tienda = t.codigo;
            c.ejercicio = 2026;
            c.numero = i;
            c.pedido = i;
            c.fecha = QStringLiteral("15/03/2026");
            c.estado = EstadoNota(i);
            c.nif = QStringLiteral("B84125731");
            c.nombreFiscal = QStringLiteral("CLIENTE DE PRUEBA %1").arg(i);
            c.domicilio = QStringLiteral("CALLE MAYOR %1").arg(i % 200);
            c.poblacion = QStringLiteral("ALCALA DE HENARES");
            c.codigoPostal = QStringLiteral("28801");
            c.provincia = QStringLiteral("MADRID");
            c.formaPago = QStringLiteral("306");
            c.totalBruto = 10 + i * 0.37;
            c.iva = 21;
            c.recargo = 5.2;
            InsertarCabeceraAlbaran(c);
        }
    tx.Commit();
}

// Buscar pressed again and again on a shop's notes, with a filter.
void Listar(benchmark::State& state, const Tienda& t, const QString& estado) {
    MsgBoxScript boxes;
    FormControlAlbaran form;
    form.resize(1280, 900);
    form.Load();
    form.show();
    form.ComboTienda->SetListIndex(t.codigo - 1);
    if (estado == u"*")
        form.OptionTodos->SetValue(true);
    QApplication::processEvents();
    AccionMostrada(state, form, [&] { form.CommandBuscar->Press(); });
    state.counters["filas"] = form.GridAlbaranes->Rows() - 1;
    if (form.tienda != QString::number(t.codigo) ||
        form.GridAlbaranes->Rows() != Listadas(t, estado) + 1)
        state.SkipWithError("the notes were not all listed");
}
BENCHMARK_CAPTURE(Listar, Pendientes10000, kCentral, kEstadoPendiente)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Listar, Todos10000, kCentral, QStringLiteral("*"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Listar, Pendientes1000, kSucursal, kEstadoPendiente)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Listar, Todos1000, kSucursal, QStringLiteral("*"))->Unit(benchmark::kMillisecond);

// The floor of the list: the screen's statement, prepared, every row read by position and type
// into one header. The rows read.
int ListaCruda(const Tienda& t, const QString& estado) {
    const bool todos = estado == u"*";
    static Crudo pendientes(
        "SELECT * FROM cabecera_albaran_venta WHERE tienda_cabecera_albaran_venta = ? AND "
        "ejercicio_cabecera_albaran_venta = ? AND estado_cabecera_albaran_venta = ? ORDER BY "
        "numero_cabecera_albaran_venta");
    static Crudo conEstado(
        "SELECT * FROM cabecera_albaran_venta WHERE tienda_cabecera_albaran_venta = ? AND "
        "ejercicio_cabecera_albaran_venta = ? AND estado_cabecera_albaran_venta <> '' ORDER BY "
        "numero_cabecera_albaran_venta");
    Crudo& q = todos ? conEstado : pendientes;
    q.Reset().Int(1, t.codigo).Int(2, 2026);
    if (!todos)
        q.Text(3, estado);
    int filas = 0;
    CabeceraAlbaran c;
    while (q.Step()) {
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
        benchmark::DoNotOptimize(c);
        ++filas;
    }
    return filas;
}

// The read the screen makes, beside its floor.
void LeerListaYSuelo(benchmark::State& state, const Tienda& t, const QString& estado) {
    size_t programa = 0;
    int suelo = 0;
    ProgramaYSuelo(
        state, {},
        [&] {
            programa = 0;
            RecorrerListaAlbaranes(t.codigo, 2026, estado,
                                   [&](const CabeceraAlbaran&) { ++programa; });
        },
        [&] { suelo = ListaCruda(t, estado); });
    state.counters["filas"] = suelo;
    if (programa != size_t(suelo) || suelo != Listadas(t, estado))
        state.SkipWithError("the program and the floor listed different notes");
}
BENCHMARK_CAPTURE(LeerListaYSuelo, Pendientes10000, kCentral, kEstadoPendiente)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(LeerListaYSuelo, Todos10000, kCentral, QStringLiteral("*"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(LeerListaYSuelo, Pendientes1000, kSucursal, kEstadoPendiente)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(LeerListaYSuelo, Todos1000, kSucursal, QStringLiteral("*"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta;
    EscribirNotas();
    return CorrerBenchmarks(argc, argv);
}

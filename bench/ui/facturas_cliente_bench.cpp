// The invoice screen over a shop's history: 50,000 invoices over ten years (5,000 a year), of
// which one customer holds 10,000 (every invoice of the last two years), and a customer
// recorded as "*" (every other customer's invoices). Timed: the year list and the number list
// as the table unit reads them, and "Consultar" pressed on the screen (the years listed, the
// numbers of the year read once and listed, the first invoice shown and painted), for that
// customer and for "*"; lecturas_numeros counts the reads of the number list in one Consultar.
//
// Every benchmark runs, round by round, the program and then its floor: the SQL statements the
// program ran, recorded once, prepared once and stepped straight through SQLite's C interface
// on the same connection, each column read by its type. Reported per benchmark: the lowest and
// median program and floor times (ms) and of their ratio.
#include "../bench_support.h"
#include "common/msgbox.h"
#include "common/statement.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"
#include "invoices/ui/formfacturaventa.h"
#include "parties/party_table.h"
#include "reference/formapago_table.h"
#include "suelo_sqlite.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kPrimerAno = 2017;
constexpr int kAnos = 10;
constexpr int kPorAno = 5000;
constexpr int kOtros = 50;
const QString kCliente = QStringLiteral("B00000001");
const QString kAsterisco = QStringLiteral("*");

QString NifOtro(int i) {
    return QStringLiteral("A%1").arg(i, 8, 10, QLatin1Char('0'));
}

void Llenar() {
    Transaction tx(Db());
    Db().ExecuteScript(
        InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
        QStringLiteral("('369', '30/60/90 DIAS', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
        QStringLiteral(
            "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (1, 21, 0, "
            "5.2);"));
    const auto cliente = [](const QString& nif, const QString& codigo, const QString& nombre) {
        Party c;
        c.codigo = codigo;
        c.nif = nif;
        c.nombre = nombre;
        c.nombrefiscal = nombre;
        c.nombrecomercial = nombre;
        c.codigoiva = 1;
        InsertarParte(Clientes(), c);
    };
    cliente(kAsterisco, QStringLiteral("C000000"), QStringLiteral("VARIOS"));
    cliente(kCliente, QStringLiteral("C000001"), QStringLiteral("CLIENTE GRANDE"));
    for (int i = 0; i < kOtros; ++i)
        cliente(NifOtro(i), QStringLiteral("C1%1").arg(i, 5, 10, QLatin1Char('0')),
                QStringLiteral("CLIENTE %1").arg(i));
    std::vector<LineaFactura> lineas(10);
    for (size_t i = 0; i < lineas.size(); ++i) {
        lineas[i].referencia = QStringLiteral("R%1").arg(i);
        lineas[i].descripcion = QStringLiteral("ARTICULO %1").arg(i);
        lineas[i].unidades = 2;
        lineas[i].precio = QStringLiteral("3.25");
    }
    for (int a = 0; a < kAnos; ++a) {
        const int ano = kPrimerAno + a;
        for (int n = 1; n <= kPorAno; ++n) {
            CabeceraFactura c;
            c.ejercicio = ano;
            c.fecha = QStringLiteral("15/01/%1").arg(ano);
            c.formaPago = QStringLiteral("369");
            c.iva = 21;
            c.recargo = 5.2;
            // The customer's own: the last two years whole; a few of "*" itself in between.
            c.nif = a >= kAnos - 2 ? kCliente : n % 1000 == 0 ? kAsterisco : NifOtro(n % kOtros);
            EscribirFactura(c, n == 1 ? lineas : std::vector<LineaFactura>{}, n);
        }
        ElevarContador(ContadorFactura(ano), kPorAno);
    }
    tx.Commit();
}

// Rounds of the program and its floor; `programa` runs the path once, `comprobar` tells
// whether it gave what it must (the floor is recorded from a first run outside the timing).
void Rondas(benchmark::State& state, const std::function<void()>& programa,
            const std::function<bool()>& comprobar) {
    const std::vector<QByteArray> lecturas = Grabar(programa);
    if (!comprobar())
        state.SkipWithError("the program did not give the expected lists");
    Suelo suelo(Db().Handle(), lecturas);
    state.counters["sentencias"] = static_cast<double>(suelo.Sentencias());
    state.counters["lecturas_numeros"] = static_cast<double>(
        std::count_if(lecturas.begin(), lecturas.end(), [](const QByteArray& sql) {
            return sql.startsWith("SELECT numero_cabecera_factura_venta");
        }));
    RondasConSuelo(state, programa, suelo);
}

void BM_AnosAsterisco(benchmark::State& state) {
    std::vector<int> anos;
    Rondas(
        state, [&] { anos = EjerciciosFactura(kAsterisco); },
        [&] { return anos.size() == kAnos && anos.front() == kPrimerAno; });
}
BENCHMARK(BM_AnosAsterisco)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_AnosCliente10000(benchmark::State& state) {
    std::vector<int> anos;
    Rondas(
        state, [&] { anos = EjerciciosFactura(kCliente); },
        [&] {
            return anos == std::vector<int>{kPrimerAno + kAnos - 2, kPrimerAno + kAnos - 1};
        });
}
BENCHMARK(BM_AnosCliente10000)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_NumerosCliente5000(benchmark::State& state) {
    std::vector<qint64> numeros;
    Rondas(
        state, [&] { numeros = NumerosFactura(kCliente, kPrimerAno + kAnos - 1); },
        [&] { return numeros.size() == kPorAno; });
}
BENCHMARK(BM_NumerosCliente5000)->Unit(benchmark::kMillisecond)->Iterations(30);

// "Consultar" for a customer chosen in the NIF list, then "Cancelar" back to idle (untimed).
void Consultar(benchmark::State& state, const QString& nif, int numeros) {
    MsgBoxScript boxes;
    auto* form = new FormFacturaVenta;
    form->Load();
    form->resize(1280, 800);
    form->show();
    QApplication::processEvents();
    form->Combonif->SetListIndex(form->Combonif->findText(nif));
    QApplication::processEvents();
    bool vuelta = false;
    Rondas(
        state,
        [&] {
            if (vuelta) {
                form->Commandcancelar->Press();
                QApplication::processEvents();
            }
            vuelta = true;
            form->Commandconsultar->Press();
            QApplication::processEvents();
        },
        [&] {
            return form->Combonumerofactura->ListCount() == numeros && form->Cargada() &&
                   form->Comboejerciciofactura->Text() == QString::number(kPrimerAno + kAnos - 1) &&
                   boxes.Shown().empty();
        });
    delete form;
}

void BM_ConsultarCliente10000(benchmark::State& state) {
    Consultar(state, kCliente, kPorAno);
}
BENCHMARK(BM_ConsultarCliente10000)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ConsultarAsterisco(benchmark::State& state) {
    // "*" sees the year's invoices of every other customer: all but its own (5 a year) in
    // the years the big customer did not take; in the last year every one (the big customer's).
    Consultar(state, kAsterisco, kPorAno);
}
BENCHMARK(BM_ConsultarAsterisco)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta(false, "MARVOLENTICA\n");
    Llenar();
    return CorrerBenchmarks(argc, argv);
}

// The invoice screen on a large shop: a line added by its bar code among 100,000 products with
// 200 lines already in the grid (from the Enter in the reference box to the totals shown), a
// stored invoice of 200 lines loaded (the number picked, the lines replayed, the totals and
// receipt dates computed and shown), and the screen opened over 20,000 customers: again and
// again in one program, and the first (cold) open of a program just started, each in a program
// of its own beside the floor of the reads it made (see suelo_sqlite.h).
#include "../bench_support.h"
#include "catalogue/productos_table.h"
#include "common/database.h"
#include "common/msgbox.h"
#include "common/statement.h"
#include "common/ui/grid.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"
#include "invoices/ui/formfacturaventa.h"
#include "pantalla_bench.h"
#include "parties/party_table.h"
#include "reference/formapago_table.h"
#include "suelo_sqlite.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kProductos = 100000;
constexpr int kClientes = 20000;
constexpr int kLineas = 200;

QString CodigoBarras(int i) {
    return QStringLiteral("84%1").arg(i, 11, 10, QLatin1Char('0'));
}

void Llenar(Database& db) {
    Transaction tx(db);
    db.ExecuteScript(
        InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
        QStringLiteral("('369', '30/60/90 DIAS', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
        QStringLiteral(
            "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (1, 21, 0, "
            "5.2);"));
    for (int i = 0; i < kProductos; ++i) {
        Producto p;
        p.referencia = QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0'));
        p.descripcion = QStringLiteral("PRODUCTO DE PRUEBA %1").arg(i);
        p.pvp = 1 + (i % 500) * 0.37;
        p.barras[i % 3] = CodigoBarras(i);
        InsertarProducto(p);
    }
    for (int i = 0; i < kClientes; ++i) {
        Party c;
        c.codigo = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
        c.nif = QStringLiteral("%1X").arg(10000000 + i * 37 % 89999999);
        c.nombre = QStringLiteral("NOMBRE");
        c.apellidos = QStringLiteral("APELLIDO %1").arg(i);
        c.nombrefiscal = i % 20 ? QStringLiteral("CLIENTE %1 SL").arg(i) : QString();
        c.nombrecomercial = i % 10 ? QStringLiteral("COMERCIO %1").arg(i % 3000) : QString();
        c.domicilio = QStringLiteral("CALLE MAYOR, %1").arg(i % 200);
        c.poblacion = QStringLiteral("MADRID");
        c.codigoiva = 1;
        c.diacobro1 = 10;
        InsertarParte(Clientes(), c);
    }
    // The stored invoice of 200 lines of the first customer.
    CabeceraFactura cab;
    cab.ejercicio = 2026;
    cab.fecha = QStringLiteral("15/01/2026");
    cab.formaPago = QStringLiteral("369");
    cab.iva = 21;
    cab.recargo = 5.2;
    {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT nif_cliente FROM clientes ORDER BY nif_cliente LIMIT 1"));
        cab.nif = rs.Text(QStringLiteral("nif_cliente"));
    }
    std::vector<LineaFactura> lineas;
    for (int i = 0; i < kLineas; ++i) {
        LineaFactura l;
        l.referencia = QStringLiteral("R%1").arg(i * 41, 6, 10, QLatin1Char('0'));
        l.descripcion = QStringLiteral("PRODUCTO DE PRUEBA %1").arg(i * 41);
        l.unidades = 1 + i % 7;
        l.precio = QStringLiteral("%1.25").arg(i % 90);
        l.descuento = i % 4 ? 0 : 10;
        lineas.push_back(l);
    }
    EscribirFactura(cab, lineas, 1);
    ElevarContador(ContadorFactura(2026), 1);
    tx.Commit();
}

struct Pantalla {
    Pantalla() {
        form = new FormFacturaVenta;
        form->Load();
        form->resize(1280, 800);
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();
        QApplication::processEvents();
    }
    ~Pantalla() { delete form; }
    // What the change shows: the event loop runs the pending updates, which paint the
    // controls that changed.
    void Mostrar() const { QApplication::processEvents(); }
    MsgBoxScript boxes;
    FormFacturaVenta* form;
};

void BM_LineaPorCodigoDeBarras(benchmark::State& state) {
    Pantalla s;
    FormFacturaVenta* f = s.form;
    f->Commandnuevo->Press();
    for (int i = 0; i < kLineas; ++i) {
        f->Textreferencia->SetText(QStringLiteral("L%1").arg(i));
        f->Textdescripcion->SetText(QStringLiteral("LINEA %1").arg(i));
        f->Textcantidad->SetText(QStringLiteral("2"));
        f->Textprecio->SetText(QStringLiteral("3.5"));
        f->Textprecio_LostFocus();
        f->Textdescuento_LostFocus();
    }
    s.Mostrar();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f->Textreferencia->SetFocus();
        f->Textreferencia->SetText(CodigoBarras((i++ * 7919) % kProductos));
        state.ResumeTiming();
        Enter(f->Textreferencia); // the look-up: description and price
        Enter(f->Textcantidad);   // quantity as it is
        Enter(f->Textprecio);     // the price step
        Enter(f->Textdescuento);  // the commit: the line in the grid, the totals
        s.Mostrar();
        state.PauseTiming();
        if (f->Gridfacturas->Rows() != kLineas + 2)
            state.SkipWithError("the line was not added");
        f->Gridfacturas->RemoveItem(f->Gridfacturas->Rows() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LineaPorCodigoDeBarras)->Unit(benchmark::kMillisecond);

void BM_CargarFactura200Lineas(benchmark::State& state) {
    Pantalla s;
    FormFacturaVenta* f = s.form;
    f->Commandconsultar->Press();
    if (!f->Cargada() || f->Gridfacturas->Rows() != kLineas + 1)
        state.SkipWithError("the invoice was not loaded");
    for (auto _ : state) {
        f->Combonumerofactura->SetListIndex(0);
        s.Mostrar();
    }
    state.counters["lineas"] = f->Gridfacturas->Rows() - 1;
}
BENCHMARK(BM_CargarFactura200Lineas)->Unit(benchmark::kMillisecond);

// The screen opened as the menu opens it, up to its first paint.
FormFacturaVenta* Abrir() {
    auto* form = new FormFacturaVenta;
    form->Load();
    form->resize(1280, 800);
    form->show();
    QApplication::processEvents();
    return form;
}

void BM_AbrirPantalla20000Clientes(benchmark::State& state) {
    MsgBoxScript boxes;
    Suelo suelo(Db().Handle(), Grabar([] { delete Abrir(); }));
    FormFacturaVenta* form = nullptr;
    RondasConSuelo(
        state, [&] { form = Abrir(); }, suelo,
        [&] {
            if (form->Combonif->ListCount() != kClientes)
                state.SkipWithError("the customers were not all listed");
            delete form;
            QApplication::processEvents();
        });
}
BENCHMARK(BM_AbrirPantalla20000Clientes)->Unit(benchmark::kMillisecond);

// The first open in a program just started: this same program run again with kEnFrio and the
// folder; it prints the open's time and its floor's (ms). The floor runs on the connection
// opened anew, so that it reads the file as cold as the open did.
constexpr char kEnFrio[] = "--apertura-en-frio";

int AperturaEnFrio(const QString& carpeta) {
    SetProgramFolder(carpeta);
    SetDb(Database::Open(QDir(carpeta).filePath(QStringLiteral("datos.mdb"))));
    MsgBoxScript boxes;
    std::vector<QByteArray> lecturas;
    double abrir = 0;
    {
        LecturasGrabadas grabadas(Db().Handle());
        const auto inicio = std::chrono::steady_clock::now();
        auto* form = Abrir();
        abrir = MsDesde(inicio);
        lecturas = grabadas.Lecturas();
        if (form->Combonif->ListCount() != kClientes)
            return 1;
        delete form;
    }
    Db().Close();
    Db().Reopen();
    double suelo = 0;
    {
        Suelo s(Db().Handle(), lecturas);
        const auto inicio = std::chrono::steady_clock::now();
        s.Correr();
        suelo = MsDesde(inicio);
    }
    std::printf("%.3f %.3f\n", abrir, suelo);
    SetDb(nullptr);
    return 0;
}

void BM_PrimeraApertura20000Clientes(benchmark::State& state) {
    std::vector<double> abrir;
    std::vector<double> suelo;
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kEnFrio), ProgramFolder()});
        p.waitForFinished(120000);
        const QList<QByteArray> t = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || t.size() != 2) {
            state.SkipWithError("the cold open failed");
            break;
        }
        abrir.push_back(t[0].toDouble());
        suelo.push_back(t[1].toDouble());
    }
    InformarRondas(state, abrir, suelo);
}
BENCHMARK(BM_PrimeraApertura20000Clientes)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kEnFrio) == 0)
        return AperturaEnFrio(QString::fromLocal8Bit(argv[2]));
    CarpetaBench carpeta(false, "MARVOLENTICA\n");
    Llenar(Db());
    return CorrerBenchmarks(argc, argv);
}

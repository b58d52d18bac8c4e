// The account listing of every customer over 100,000 card entries of 2,000 parties: the build
// (the year's entries read, the party lists read, every line of the extract with its running
// balance and subtotals) and the print of the whole extract to the print recorder (one copy:
// letterhead, header, 35 lines a sheet, totals).
//
// The read of the year's entries and the whole build are also timed beside their raw-SQLite
// floor (the same statement prepared once, stepped, typed column reads straight into the
// entry): ratio_min and ratio_med are program / floor. BM_ConstruirListado reports the
// process's peak memory (pico_mb); run it alone (--benchmark_filter=BM_ConstruirListado$) for
// the peak of the listing itself.
#include "listado_datos.h"

#include "common/clock.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "listings/listado.h"
#include "listings/listado_print.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

OpcionesListado Opciones() {
    OpcionesListado o;
    o.periodo = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026"),
                 QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("2026")};
    o.subtotales = true;
    return o;
}

ResultadoListado Construir() {
    const VarianteListado& v = ListadoClientes();
    const std::vector<ClavesParte> partes = ClavesPartes(*v.partes, v.orden);
    return ConstruirListado(v, partes, Opciones(), 0, 2026);
}

void BM_ConstruirListado(benchmark::State& state) {
    qsizetype lineas = 0;
    for (auto _ : state)
        lineas = Construir().lineas.size();
    state.counters["lineas"] = static_cast<double>(lineas);
    state.counters["pico_mb"] = PicoMemoriaMb();
    if (lineas != kPartesListado * (kApuntesPorParte + 2))
        state.SkipWithError("the extract does not hold every entry");
}
BENCHMARK(BM_ConstruirListado)->Unit(benchmark::kMillisecond);
// The floor: the statement of the listing's read, prepared, each row read by position and type
// into the entry and handed on.
template <class F> void LeerCrudo(F&& entrada) {
    Crudo q("SELECT nif_detalle_fichas_clientes, numero_detalle_fichas_clientes, "
            "fecha_detalle_fichas_clientes, descripcion_detalle_fichas_clientes, "
            "debe_detalle_fichas_clientes, haber_detalle_fichas_clientes, "
            "tipo_linea_detalle_fichas_clientes FROM detalle_fichas_clientes WHERE "
            "ejercicio_detalle_fichas_clientes = ? ORDER BY nif_detalle_fichas_clientes, "
            "numero_detalle_fichas_clientes");
    q.Reset().Int(1, 2026);
    while (q.Step()) {
        ApunteFicha a;
        a.nif = q.ColText(0);
        a.numero = q.ColInt(1);
        a.fecha = q.ColText(2);
        a.descripcion = q.ColText(3);
        a.debe = Money::FromDouble(q.ColReal(4));
        a.haber = Money::FromDouble(q.ColReal(5));
        a.marca = q.ColText(6);
        entrada(a);
    }
    q.Reset();
}

void BM_LeerApuntesYSuelo(benchmark::State& state) {
    size_t leidos = 0, suelo = 0;
    ProgramaYSuelo(
        state, {}, [&] { leidos = ApuntesListado(FichasClientes(), 2026).size(); },
        [&] {
            std::vector<ApunteFicha> v;
            LeerCrudo([&](ApunteFicha& a) { v.push_back(std::move(a)); });
            suelo = v.size();
        });
    if (leidos != suelo || leidos != size_t(kPartesListado * kApuntesPorParte))
        state.SkipWithError("the program and the floor read different entries");
}
BENCHMARK(BM_LeerApuntesYSuelo)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_ConstruirListadoYSuelo(benchmark::State& state) {
    qsizetype lineas = 0, suelo = 0;
    ProgramaYSuelo(
        state, {}, [&] { lineas = Construir().lineas.size(); },
        [&] {
            const VarianteListado& v = ListadoClientes();
            const std::vector<ClavesParte> partes = ClavesPartes(*v.partes, v.orden);
            ConstructorListado c(v, partes, Opciones(), 0);
            LeerCrudo([&](const ApunteFicha& a) { c.Apunte(a); });
            c.Terminar();
            suelo = c.Lineas().size();
        });
    if (lineas != suelo)
        state.SkipWithError("the program and the floor built different listings");
}
BENCHMARK(BM_ConstruirListadoYSuelo)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_ImprimirListado(benchmark::State& state) {
    const ResultadoListado r = Construir();
    ImpresoListado datos;
    datos.codigoEmpresa = QStringLiteral("TORVELANDI");
    datos.ejercicio = QStringLiteral("2026");
    datos.periodo = Opciones().periodo;
    datos.lineas = r.lineas;
    datos.saldo = r.saldo;
    PrintRecorder recorder;
    Printer& printer = ThePrinter();
    size_t hojas = 0;
    for (auto _ : state) {
        recorder.Clear();
        ImpresionListado impresion(ListadoClientes(), datos, Clock::Today());
        printer.SetScaleMode(vbCharacters);
        for (const auto& parte : impresion.Copia([](int) {}))
            parte(printer);
        printer.EndDoc();
        hojas = recorder.Only().pages.size();
        if (static_cast<int>(hojas) != impresion.Hojas())
            state.SkipWithError("the sheets printed are not the sheets announced");
    }
    state.counters["hojas"] = static_cast<double>(hojas);
}
BENCHMARK(BM_ImprimirListado)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CarpetaListado carpeta;
    return CorrerBenchmarks(argc, argv);
}

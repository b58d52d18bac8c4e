// The account listing of every customer over 100,000 card entries of 2,000 parties: the build
// (the year's entries read, the party lists read, every line of the extract with its running
// balance and subtotals) and the print of the whole extract to the print recorder (one copy:
// letterhead, header, 35 lines a sheet, totals).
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
    return ConstruirListado(v, partes, Opciones(), 0, ApuntesListado(*v.tablas, 2026));
}

void BM_ConstruirListado(benchmark::State& state) {
    qsizetype lineas = 0;
    for (auto _ : state)
        lineas = Construir().lineas.size();
    state.counters["lineas"] = static_cast<double>(lineas);
    if (lineas != kPartesListado * (kApuntesPorParte + 2))
        state.SkipWithError("the extract does not hold every entry");
}
BENCHMARK(BM_ConstruirListado)->Unit(benchmark::kMillisecond);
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

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

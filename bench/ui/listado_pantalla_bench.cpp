// The customers' listing screen over 100,000 card entries of 2,000 parties: "&Listado" builds
// the extract of every customer with subtotals (a turn of the event loop after each entry, the
// lists and the record page following the parties), and "&Imprimir" prints it to the print
// recorder (one copy, a turn after every line printed).
#include "../listado_datos.h"

#include "common/msgbox.h"
#include "common/print_recorder.h"
#include "common/ui/print_dialog.h"
#include "listings/ui/faclistado.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_PantallaListado(benchmark::State& state) {
    MsgBoxScript boxes;
    Faclistado form;
    form.Load();
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    form.OptionTodos->SetValue(true);
    form.Checksubtotal->SetValue(1);
    for (auto _ : state) {
        form.BotonListado->Press();
        state.PauseTiming();
        const qsizetype lineas = form.Listapuntes->count();
        form.BotonCerrar->Press();
        QApplication::processEvents();
        state.ResumeTiming();
        if (lineas != kPartesListado * (kApuntesPorParte + 2) || !boxes.Shown().empty())
            state.SkipWithError("the extract does not hold every entry");
    }
}
BENCHMARK(BM_PantallaListado)->Unit(benchmark::kMillisecond);

void BM_PantallaImprimir(benchmark::State& state) {
    MsgBoxScript boxes;
    PrintRecorder recorder;
    PrintDialogScript dialog;
    Faclistado form;
    form.Load();
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    form.OptionTodos->SetValue(true);
    form.Checksubtotal->SetValue(1);
    form.BotonListado->Press();
    for (auto _ : state) {
        recorder.Clear();
        boxes.Answer(vbYes);
        form.BotonImprimir->Press();
        if (recorder.Documents().size() != 1 || recorder.Only().pages.size() < 2900)
            state.SkipWithError("the listing was not printed whole");
    }
    state.counters["hojas"] = static_cast<double>(recorder.Only().pages.size());
}
BENCHMARK(BM_PantallaImprimir)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaListado carpeta;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

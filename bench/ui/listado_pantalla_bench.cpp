// The customers' listing screen over 100,000 card entries of 2,000 parties: "&Listado" builds
// the extract of every customer with subtotals (the lists and the record page following the
// parties), beside the floor of the reads it made (see suelo_sqlite.h), and "&Imprimir" prints it
// to the print recorder (one copy, a turn after every line printed).
#include "../listado_datos.h"

#include "common/msgbox.h"
#include "common/print_recorder.h"
#include "common/ui/print_dialog.h"
#include "listings/ui/faclistado.h"
#include "suelo_sqlite.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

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
    const auto listar = [&] {
        form.BotonListado->Press();
        const qsizetype lineas = form.Listapuntes->count();
        form.BotonCerrar->Press();
        QApplication::processEvents();
        return lineas;
    };
    // The floor: the reads of one build (the entries, each party's record), straight through
    // SQLite.
    std::vector<QByteArray> lecturas;
    {
        LecturasGrabadas grabadas(Db().Handle());
        listar();
        lecturas = grabadas.Lecturas();
    }
    Suelo suelo(Db().Handle(), lecturas);
    std::vector<double> tiempos;
    std::vector<double> suelos;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        form.BotonListado->Press();
        tiempos.push_back(MsDesde(inicio));
        state.PauseTiming();
        const qsizetype lineas = form.Listapuntes->count();
        form.BotonCerrar->Press();
        QApplication::processEvents();
        state.ResumeTiming();
        if (lineas != kPartesListado * (kApuntesPorParte + 2) || !boxes.Shown().empty())
            state.SkipWithError("the extract does not hold every entry");
        inicio = std::chrono::steady_clock::now();
        suelo.Correr();
        suelos.push_back(MsDesde(inicio));
    }
    InformarRondas(state, tiempos, suelos);
}
BENCHMARK(BM_PantallaListado)->Unit(benchmark::kMillisecond)->Iterations(5);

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

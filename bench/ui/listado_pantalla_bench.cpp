// The customers' listing screen over 100,000 card entries of 2,000 parties: "&Listado" builds
// the extract of every customer with subtotals (the lists and the record page following the
// parties), beside the floor of the reads it made (see suelo_sqlite.h), and "&Imprimir" prints it
// to the print recorder (one copy, a turn after every line printed).
#include "../listado_datos.h"

#include "common/msgbox.h"
#include "common/print_recorder.h"
#include "common/ui/print_dialog.h"
#include "listings/ui/faclistado.h"
#include "pantalla_bench.h"
#include "suelo_sqlite.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The screen as the listing of every customer with subtotals wants it.
struct Listado : Abierta<Faclistado> {
    Listado() : Abierta(1400, 900) {
        form.OptionTodos->SetValue(true);
        form.Checksubtotal->SetValue(1);
    }
};

void BM_PantallaListado(benchmark::State& state) {
    Listado s;
    Faclistado& form = s.form;
    qsizetype lineas = 0;
    const auto cerrar = [&] {
        lineas = form.Listapuntes->count();
        form.BotonCerrar->Press();
        QApplication::processEvents();
    };
    // The floor: the reads of one build (the entries, each party's record), straight through
    // SQLite.
    Suelo suelo(Db().Handle(), Grabar([&] {
                    form.BotonListado->Press();
                    cerrar();
                }));
    RondasConSuelo(
        state, [&] { form.BotonListado->Press(); }, suelo,
        [&] {
            cerrar();
            if (lineas != kPartesListado * (kApuntesPorParte + 2) || !s.boxes.Shown().empty())
                state.SkipWithError("the extract does not hold every entry");
        });
}
BENCHMARK(BM_PantallaListado)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PantallaImprimir(benchmark::State& state) {
    PrintRecorder recorder;
    PrintDialogScript dialog;
    Listado s;
    Faclistado& form = s.form;
    form.BotonListado->Press();
    for (auto _ : state) {
        recorder.Clear();
        s.boxes.Answer(vbYes);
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
    return CorrerBenchmarks(argc, argv);
}

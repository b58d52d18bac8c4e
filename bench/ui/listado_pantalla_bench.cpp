// The customers' listing screen over 100,000 card entries of 2,000 parties: "&Listado" builds
// the extract of every customer with subtotals (the lists and the record page following the
// parties), beside the floor of the reads it made (see suelo_sqlite.h), and "&Imprimir" prints it
// to the print recorder (one copy, a turn after every line printed).
//
// The memory of the build is measured in child processes of this binary on the same data file:
// one opens the screen and builds the extract, another opens it and does nothing. Each reports
// its VmHWM (the peak of its own address space; ru_maxrss would keep the parent's peak across
// the fork and exec): pico_MB and reposo_MB, and their difference, extra_MB, what the build adds
// to the idle program.
#include "../listado_datos.h"

#include "common/msgbox.h"
#include "common/print_recorder.h"
#include "common/ui/print_dialog.h"
#include "listings/ui/faclistado.h"
#include "pantalla_bench.h"
#include "suelo_sqlite.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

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

// The child: opens the folder and the screen, builds the extract when asked, and prints its peak
// memory in KiB.
int Hijo(const QString& carpeta, bool construir) {
    AbrirCarpeta abierta(carpeta);
    Listado s;
    if (construir) {
        s.form.BotonListado->Press();
        if (s.form.Listapuntes->count() != kPartesListado * (kApuntesPorParte + 2))
            return 5;
    }
    return ImprimirPico();
}

double PicoMB(const QString& modo, const QString& carpeta) {
    QProcess hijo;
    hijo.start(QCoreApplication::applicationFilePath(), {modo, carpeta});
    if (!hijo.waitForFinished(600000) || hijo.exitCode() != 0)
        return -1;
    return hijo.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

QString g_carpeta;

// Rounds of the two children, one after the other; the lowest and the median of each.
void BM_PantallaListadoMemoria(benchmark::State& state) {
    std::vector<double> pico, reposo, extra;
    for (auto _ : state) {
        pico.push_back(PicoMB(QStringLiteral("--pico"), g_carpeta));
        reposo.push_back(PicoMB(QStringLiteral("--reposo"), g_carpeta));
        extra.push_back(pico.back() - reposo.back());
        if (pico.back() < 0 || reposo.back() < 0)
            state.SkipWithError("a child process failed");
    }
    const auto anotar = [&state](const std::string& nombre, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        state.counters[nombre + "_min"] = v.front();
        state.counters[nombre + "_med"] = v[v.size() / 2];
    };
    anotar("pico_MB", pico);
    anotar("reposo_MB", reposo);
    anotar("extra_MB", extra);
}
BENCHMARK(BM_PantallaListadoMemoria)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    if (argc == 3 && (std::string(argv[1]) == "--pico" || std::string(argv[1]) == "--reposo"))
        return Hijo(QString::fromLocal8Bit(argv[2]), std::string(argv[1]) == "--pico");
    CarpetaListado carpeta;
    g_carpeta = carpeta.Ruta();
    return CorrerBenchmarks(argc, argv);
}

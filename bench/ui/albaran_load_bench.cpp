// Loading a stored delivery note of 200 lines on the delivery-note screen: the number chosen
// in the number list, its header read, its lines read and replayed through the line entry
// into the grid and the totals, and the screen painted. Each load is timed on its own; the
// median and the 99th percentile are reported in milliseconds (median_ms, p99_ms).
#include "../bench_documents.h"
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "delivery_notes/albaranes_table.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "pantalla_bench.h"

#include <QApplication>

namespace {

constexpr int kLineas = 200;
constexpr qint64 kNumero = 50;

void EscribirNota() {
    // The sample header (its customer is a demo one) under a number of its own.
    CabeceraAlbaran c = CabeceraEjemplo<CabeceraAlbaran>();
    c.numero = kNumero;
    Transaction t(Db());
    EscribirAlbaran(c, LineasDePrueba(kLineas));
    t.Commit();
}

void CargarAlbaran(benchmark::State& state) {
    MsgBoxScript boxes;
    FormAlbaranVenta form;
    form.resize(1280, 900);
    form.Load();
    form.show();
    form.Combonif->SetListIndex(form.Combonif->findText(QStringLiteral("B84125731")));
    form.Commandconsultar->Press();
    const int entrada = form.Combonumerofactura->findText(QStringLiteral("00050"));
    if (entrada < 0) {
        state.SkipWithError("the note is not listed");
        return;
    }
    AccionMostrada(state, form, [&] { form.Combonumerofactura->SetListIndex(entrada); });
    if (form.Gridfacturas->Rows() != kLineas + 1)
        state.SkipWithError("the lines were not all loaded");
}
BENCHMARK(CargarAlbaran)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta(true);
    EscribirNota();
    return CorrerBenchmarks(argc, argv);
}

// Listing a year of 10,000 delivery notes on the control screen: Buscar pressed, the notes of
// the shop and year read, the list filled and shaded, scrolled to its end and painted. Each
// search is timed on its own; the median and the 99th percentile are reported in milliseconds
// (median_ms, p99_ms).
#include "../bench_support.h"
#include "common/msgbox.h"
#include "common/ui/grid.h"
#include "delivery_notes/albaranes_table.h"
#include "note_exchange/ui/formcontrolalbaran.h"

#include <QApplication>
#include <chrono>

namespace {

constexpr int kNotas = 10000;

void EscribirNotas() {
    Transaction t(Db());
    for (int i = 1; i <= kNotas; ++i) {
        CabeceraAlbaran c;
        c.tienda = 1;
        c.ejercicio = 2026;
        c.numero = i;
        c.pedido = i;
        c.fecha = QStringLiteral("15/03/2026");
        c.nif = QStringLiteral("B84125731");
        c.nombreFiscal = QStringLiteral("CLIENTE DE PRUEBA %1").arg(i);
        c.formaPago = QStringLiteral("306");
        c.totalBruto = 10 + i * 0.37;
        c.iva = 21;
        c.recargo = 5.2;
        InsertarCabeceraAlbaran(c);
    }
    t.Commit();
}

void ListarAlbaranes(benchmark::State& state) {
    MsgBoxScript boxes;
    FormControlAlbaran form;
    form.resize(1280, 900);
    form.Load();
    form.show();
    QApplication::processEvents();
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.CommandBuscar->Press();
        QApplication::processEvents();
        form.repaint();
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    if (form.GridAlbaranes->Rows() != kNotas + 1)
        state.SkipWithError("the notes were not all listed");
    Percentiles(state, millis, "ms");
}
BENCHMARK(ListarAlbaranes)->Unit(benchmark::kMillisecond);

// The part of it that reads the notes (the rest fills, shades and paints the list).
void LeerLista(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ListaAlbaranes(1, 2026, QStringLiteral("P")));
}
BENCHMARK(LeerLista)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta;
    EscribirNotas();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Invoicing one delivery note of 50 lines as the control screen does it: the note read again,
// the invoice number taken, the invoice's 50 lines and header written and the note marked
// invoiced, in one durable transaction through the save frame. Each invoicing is timed on its
// own (the note it invoices is written beforehand, untimed); the median and the 99th
// percentile are reported in milliseconds (median_ms, p99_ms).
#include "bench_documents.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/error_log.h"
#include "note_exchange/facturar_albaran.h"

#include <QCoreApplication>
#include <chrono>

namespace {

constexpr int kLineas = 50;

void EscribirNota(qint64 numero) {
    CabeceraAlbaran c = CabeceraEjemplo<CabeceraAlbaran>();
    c.tienda = 3;
    c.numero = numero;
    c.pedido = numero;
    c.estado = kEstadoEnviado;
    const std::vector<LineaAlbaran> lineas = LineasDePrueba(kLineas);
    Transaction t(Db());
    EscribirAlbaran(c, lineas);
    t.Commit();
}

void FacturarNota(benchmark::State& state) {
    std::vector<double> millis;
    static qint64 numero = 0; // the runs of the benchmark go on numbering
    for (auto _ : state) {
        EscribirNota(++numero);
        const auto inicio = std::chrono::steady_clock::now();
        GuardarDocumento guardado(RegistroErrores{
            QStringLiteral("errores.txt"), QStringLiteral("Facturar albarán"), {}, {}, {}});
        ResultadoFacturacion r;
        const bool ok = guardado.Ejecutar([&] {
            r = FacturarAlbaran({3, kSerieAlbaran, 2026, numero}, guardado.Fila());
        });
        millis.push_back(MsDesde(inicio));
        if (!ok || r.estado != ResultadoFacturacion::Facturado || r.lineas != kLineas)
            state.SkipWithError("the note was not invoiced");
    }
    Percentiles(state, millis, "ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("FacturarAlbaran/50_lineas", FacturarNota)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks(argc, argv);
}

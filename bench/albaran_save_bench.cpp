// Storing a new delivery note of 50 lines as the delivery-note screen stores it: the shop's
// counter recorded, the lines and the header written, in one durable transaction through the
// save frame and the note's table unit. Each save is timed on its own; the median and the 99th
// percentile are reported in milliseconds (median_ms, p99_ms).
#include "bench_documents.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/series_table.h"

#include <QCoreApplication>

namespace {

void GuardarAlbaran(benchmark::State& state) {
    CabeceraAlbaran cabecera = CabeceraEjemplo<CabeceraAlbaran>();
    const std::vector<LineaAlbaran> lineas = LineasDePrueba(50);
    const Contador contador = ContadorAlbaran(2026, 1);
    GuardadosCronometrados(state, QStringLiteral("erralbar.txt"), [&](GuardarDocumento& guardado) {
        cabecera.numero = RegistrarNumero(contador, ProponerNumero(contador));
        cabecera.pedido = cabecera.numero;
        EscribirAlbaran(cabecera, lineas, guardado.Fila());
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("GuardarAlbaran/50_lineas", GuardarAlbaran)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks(argc, argv);
}

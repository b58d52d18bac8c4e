// Sending and receiving 1,000 delivery notes of 20 lines each, as the control screen does it.
// Sending: the notes read again, both text files written, packed and the package read back,
// the notes marked sent, in one durable transaction. Receiving: the package read in memory
// and checked whole, its files left in the receive folder, the notes stored and the counter
// raised in one durable transaction. Each run is timed on its own (the notes are made pending
// again, or deleted, beforehand, untimed); the median and the 99th percentile are reported in
// milliseconds (median_ms, p99_ms).
#include "bench_documents.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/error_log.h"
#include "note_exchange/envio.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include <QCoreApplication>
#include <chrono>

namespace {

constexpr int kNotas = 1000;
constexpr int kLineas = 20;

std::vector<ClaveAlbaran> EscribirNotas() {
    std::vector<ClaveAlbaran> claves;
    const std::vector<LineaAlbaran> lineas = LineasDePrueba(kLineas);
    Transaction t(Db());
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
    Db().Execute(QStringLiteral("DELETE FROM detalle_albaran_venta"));
    for (int n = 1; n <= kNotas; ++n) {
        CabeceraAlbaran c = CabeceraEjemplo<CabeceraAlbaran>();
        c.tienda = 2;
        c.numero = n;
        c.pedido = n;
        c.nombreFiscal = QStringLiteral("REFORMAS L'HENARES %1").arg(n);
        EscribirAlbaran(c, lineas);
        claves.push_back(c.Clave());
    }
    t.Commit();
    return claves;
}

double Desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

void Enviar(benchmark::State& state) {
    const std::vector<ClaveAlbaran> claves = EscribirNotas();
    std::vector<double> millis;
    for (auto _ : state) {
        Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                    "estado_cabecera_albaran_venta = 'P'"));
        QFile::remove(QDir(CarpetaEnviar()).filePath(kPaquete));
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoEnvio r = EnviarAlbaranes(claves);
        millis.push_back(Desde(inicio));
        if (r.enviados != kNotas || r.lineas != kNotas * kLineas)
            state.SkipWithError("the notes were not all sent");
    }
    Percentiles(state, millis, "ms");
}

void Recibir(benchmark::State& state) {
    const std::vector<ClaveAlbaran> claves = EscribirNotas();
    EnviarAlbaranes(claves);
    const QString recibir = CarpetaRecibir();
    QFile::remove(QDir(recibir).filePath(kPaquete));
    QFile::copy(QDir(CarpetaEnviar()).filePath(kPaquete), QDir(recibir).filePath(kPaquete));
    std::vector<double> millis;
    for (auto _ : state) {
        Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
        Db().Execute(QStringLiteral("DELETE FROM detalle_albaran_venta"));
        const auto inicio = std::chrono::steady_clock::now();
        const PaqueteRecibido p = LeerPaqueteRecibido(recibir);
        DejarFicherosRecibidos(p.contenido, recibir);
        GuardarDocumento guardar(RegistroErrores{
            QStringLiteral("erralbar.txt"), QStringLiteral("Recibir albaranes"), {}, {}, {}});
        ResultadoRecepcion r;
        const bool ok =
            guardar.Ejecutar([&] { r = GuardarAlbaranesRecibidos(p.albaranes, guardar.Fila()); });
        millis.push_back(Desde(inicio));
        if (!ok || r.recibidos != kNotas || r.lineas != kNotas * kLineas)
            state.SkipWithError("the notes were not all received");
    }
    Percentiles(state, millis, "ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("Enviar/1000_albaranes_20_lineas", Enviar)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("Recibir/1000_albaranes_20_lineas", Recibir)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

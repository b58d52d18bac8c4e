// Storing a charged ticket of 30 lines as the point of sale stores it: the shop's ticket counter
// recorded, the header and the 30 line rows written, in one durable transaction through the
// save frame.
//
// The benchmark times its saves one by one and reports the median and the 99th percentile in
// milliseconds (median_ms, p99_ms) besides the mean.
#include "bench_documents.h"
#include "common/database.h"
#include "documents/error_log.h"
#include "documents/series_table.h"
#include "pos/ticket_item.h"
#include "pos/tickets_table.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 30;

QStringList Elementos() {
    QStringList elementos;
    for (int i = 0; i < kLineas; ++i) {
        const QString unidades = QString::number(1 + i % 4);
        const QString precio = QStringLiteral("%1.95").arg(1 + i % 9);
        elementos << ElementoTicket(
            QStringLiteral("REF%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("ARTÍCULO DE MOSTRADOR NÚMERO %1").arg(i), i % 3 == 0 ? 4 : 21, unidades,
            (Exact::FromText(unidades) * Exact::FromText(precio)).Rounded(2));
    }
    return elementos;
}

void GuardarTicket(benchmark::State& state) {
    const QStringList elementos = Elementos();
    FilaCabeceraTicket cabecera;
    cabecera.tienda = QStringLiteral("1");
    cabecera.ejercicio = 2026;
    cabecera.operador = QStringLiteral("1 ");
    cabecera.nombreOperador = QStringLiteral("ADMINISTRADOR");
    cabecera.fecha = QStringLiteral("15/03/2026");
    cabecera.hora = QStringLiteral("10:30:00");
    cabecera.total = Money::FromText(QStringLiteral("152.40"));
    cabecera.iva = Money::FromText(QStringLiteral("24.61"));
    const Contador contador = ContadorTicket(2026, 1);
    GuardadosCronometrados(state, QStringLiteral("errores.txt"), [&](GuardarDocumento& guardado) {
        cabecera.numero = RegistrarNumero(contador, ProponerNumero(contador));
        EscribirTicket(cabecera, elementos, guardado.Fila());
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("GuardarTicket/30_lineas", GuardarTicket)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks(argc, argv);
}

// Storing a new delivery note of 50 lines as the delivery-note screen stores it: the shop's
// counter recorded, the lines and the header written, in one durable transaction through the
// save frame and the note's table unit. Each save is timed on its own; the median and the 99th
// percentile are reported in milliseconds (median_ms, p99_ms).
#include "albaran_sample.h"
#include "bench_support.h"
#include "delivery_notes/albaranes_table.h"
#include "invoices/error_log.h"
#include "invoices/series_table.h"

#include <QCoreApplication>
#include <chrono>

namespace {

constexpr int kLineas = 50;

CabeceraAlbaran Cabecera() {
    CabeceraAlbaran c;
    c.tienda = 1;
    c.ejercicio = 2026;
    c.fecha = QStringLiteral("15/03/2026");
    c.nif = QStringLiteral("B84125731");
    c.nombreFiscal = QStringLiteral(" ");
    c.domicilio = QStringLiteral("AVENIDA DE GUADALAJARA, 25, NAVE 3");
    c.poblacion = QStringLiteral("ALCALÁ DE HENARES");
    c.codigoPostal = QStringLiteral("28806");
    c.provincia = QStringLiteral("MADRID");
    c.nacionalidad = QStringLiteral("ESPAÑA");
    c.formaPago = QStringLiteral("306");
    c.recibos = 2;
    c.banco = QStringLiteral("0182");
    c.sucursal = QStringLiteral("1008");
    c.digitoControl = QStringLiteral("74");
    c.numeroCuenta = QStringLiteral("0200127745");
    c.totalBruto = 1234.5;
    c.descuento = 12.3;
    c.iva = 21;
    c.recargo = 5.2;
    c.iban = QStringLiteral("ES77");
    return c;
}

void GuardarAlbaran(benchmark::State& state) {
    CabeceraAlbaran cabecera = Cabecera();
    const std::vector<LineaAlbaran> lineas = LineasDePrueba(kLineas);
    const Contador contador = ContadorAlbaran(2026, 1);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GuardarDocumento guardado(
            RegistroErrores{QStringLiteral("erralbar.txt"), QStringLiteral("N"), {}, {}, {}});
        const bool ok = guardado.Ejecutar([&] {
            cabecera.numero = RegistrarNumero(contador, ProponerNumero(contador));
            cabecera.pedido = cabecera.numero;
            EscribirAlbaran(cabecera, lineas, guardado.Fila());
        });
        const auto end = std::chrono::steady_clock::now();
        if (!ok)
            state.SkipWithError("the note was not stored");
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Percentiles(state, millis, "ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("GuardarAlbaran/50_lineas", GuardarAlbaran)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

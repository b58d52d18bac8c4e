// Reading the first sheet of a workbook as the invoice's import does: an .xlsx of 10,000 rows
// (the most rows the reader keeps) of six columns, texts as shared strings and numbers, from
// memory; and the rows checked by the import's rules.
#include "common/spreadsheet.h"
#include "invoices/importacion.h"

#include "../tests/support/xlsx_builder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFilas = 10000;

QByteArray Libro() {
    std::vector<std::vector<QVariant>> filas;
    filas.reserve(kFilas);
    for (int i = 0; i < kFilas; ++i)
        filas.push_back({QStringLiteral("REF%1").arg(i),
                         QStringLiteral("ARTÍCULO DE PRUEBA %1").arg(i), 1 + i % 9, 3.25 + i % 100,
                         i % 3 == 0 ? 10 : 0,
                         i % 50 == 0 ? QVariant(QStringLiteral("Nota %1").arg(i)) : QVariant()});
    return xlsx::Xlsx(filas);
}

void LeerPrimeraHoja(benchmark::State& state) {
    const QByteArray libro = Libro();
    for (auto _ : state) {
        const FirstSheet hoja = ReadFirstSheetXlsx(libro, QStringLiteral("libro.xlsx"));
        benchmark::DoNotOptimize(hoja.Rows());
    }
    state.counters["bytes"] = static_cast<double>(libro.size());
}
BENCHMARK(LeerPrimeraHoja)->Unit(benchmark::kMillisecond);

void LeerFilasImportacion(benchmark::State& state) {
    const FirstSheet hoja = ReadFirstSheetXlsx(Libro(), QStringLiteral("libro.xlsx"));
    for (auto _ : state) {
        const int ultima = UltimaFilaImportacion(hoja);
        for (int fila = 1; fila <= ultima; ++fila)
            benchmark::DoNotOptimize(LeerFilaImportacion(hoja, fila));
    }
}
BENCHMARK(LeerFilasImportacion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The documents the save and load benchmarks store, and the timing of a save: the tests' sample
// header, made-up lines of products outside the catalogue (one in three discounted), and saves
// run the way the screens run them, each in one transaction through the save frame and timed on
// its own (median_ms, p99_ms).
#pragma once

#include "bench_support.h"
#include "documents/error_log.h"

#include "../tests/support/document_samples.h"

#include <chrono>
#include <functional>

// `n` lines "REF0000", "REF0001"... (of a delivery note unless told), each with its own
// description, quantity and price, a discount on every third, and the amounts the grid shows.
template <class Linea = LineaAlbaran> std::vector<Linea> LineasDePrueba(int n) {
    std::vector<Linea> lineas(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Linea& l = lineas[static_cast<size_t>(i)];
        l.referencia = QStringLiteral("REF%1").arg(i, 4, 10, QLatin1Char('0'));
        l.descripcion = QStringLiteral("ARTÍCULO DE PRUEBA %1").arg(i);
        l.unidades = 1 + i % 7;
        l.precio = QStringLiteral("%1.250").arg(3 + i);
        l.importe = l.unidades * (3.25 + i);
        l.descuento = i % 3 == 0 ? 10 : 0;
        l.neto = l.importe * (100 - l.descuento) / 100;
    }
    return lineas;
}

// One save per iteration: the steps run in a save frame that logs to `registro` (a new
// document, "N"), and each save is timed from the frame's start to its commit.
inline void GuardadosCronometrados(benchmark::State& state, const QString& registro,
                                   const std::function<void(GuardarDocumento&)>& pasos) {
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GuardarDocumento guardado(RegistroErrores{registro, QStringLiteral("N"), {}, {}, {}});
        const bool ok = guardado.Ejecutar([&] { pasos(guardado); });
        const auto end = std::chrono::steady_clock::now();
        if (!ok)
            state.SkipWithError("the document was not stored");
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Percentiles(state, millis, "ms");
}

// The generated products of the look-up benchmarks: each with a reference, a description of
// its own and three bar codes, stored in no particular order (the same order every run).
#pragma once

#include "bench_support.h"
#include "catalogue/productos_table.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

// "R" and the product's number in seven digits.
inline QString ReferenciaGenerada(int i) {
    return QStringLiteral("R%1").arg(i, 7, 10, QLatin1Char('0'));
}

// "84", the column (1 to 3) and the product's number in ten digits.
inline QString BarrasGeneradas(int columna, int i) {
    return QStringLiteral("84%1%2").arg(columna).arg(i, 10, 10, QLatin1Char('0'));
}

// Products 0 to n - 1 stored in one transaction, in a fixed shuffled order; `completar` gives
// each what it has besides its reference, description and bar codes.
inline void GenerarProductos(int n, const std::function<void(Producto&, int)>& completar) {
    std::mt19937 random(42);
    std::vector<int> orden(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        orden[static_cast<size_t>(i)] = i;
    std::shuffle(orden.begin(), orden.end(), random);
    Transaction transaction(Db());
    for (int i : orden) {
        Producto p;
        p.referencia = ReferenciaGenerada(i);
        p.descripcion = QStringLiteral("Producto de prueba número %1").arg(i);
        p.barras = {BarrasGeneradas(1, i), BarrasGeneradas(2, i), BarrasGeneradas(3, i)};
        completar(p, i);
        InsertarProducto(p);
    }
    transaction.Commit();
}

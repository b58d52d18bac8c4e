// The lines the delivery-note benchmarks write: n lines with their own references,
// descriptions, quantities and prices, a discount on every third.
#pragma once

#include "delivery_notes/albaranes_table.h"

#include <vector>

inline std::vector<LineaAlbaran> LineasDePrueba(int n) {
    std::vector<LineaAlbaran> lineas(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        LineaAlbaran& l = lineas[static_cast<size_t>(i)];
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

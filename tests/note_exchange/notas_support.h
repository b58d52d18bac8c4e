// Delivery notes written straight into the tables, with every column chosen by the test: the
// notes a branch's package brings keep their texts as they arrive, so they need not be
// upper-cased, and a line may have no price at all.
#pragma once

#include "common/database.h"
#include "support/document_samples.h"

#include <QStringList>
#include <QVariantList>

// A header: shop, year, number and state given, the rest distinctive so that a copy shows
// where each column went (a column not named here holds what a writer leaves in it).
inline QVariantList CabeceraCruda(int tienda, int ejercicio, qint64 numero, const char* estado) {
    // Insertar pairs each value with the column at the same position of
    // TablasAlbaran().ColumnasCab(), so the list returned here must come back in that column
    // order. Columns are named here rather than placed by position, so the order of these pairs
    // does not matter.
    return EnOrden(ColumnasCabecera(), {{"tienda", tienda},
                                        {"serie", QStringLiteral("AV")},
                                        {"ejercicio", ejercicio},
                                        {"numero", numero},
                                        {"fecha", QStringLiteral("09/03/2025")},
                                        {"operador", 7},
                                        {"nombre_operador", QStringLiteral("Luis")},
                                        {"almacen", 2},
                                        {"documento_origen", QStringLiteral("PED-9")},
                                        {"observaciones", QStringLiteral("con prisa")},
                                        {"estado", QString::fromLatin1(estado)},
                                        {"nif", QStringLiteral("b84125731")},
                                        {"nombre_fiscal", QStringLiteral("reformas l'henares")},
                                        {"domicilio", QStringLiteral("avenida de guadalajara, 25")},
                                        {"poblacion", QStringLiteral("alcalá de henares")},
                                        {"codigo_postal", QStringLiteral("28806")},
                                        {"provincia", QStringLiteral("madrid")},
                                        {"nacionalidad", QStringLiteral("españa")},
                                        {"forma_pago", QStringLiteral("306")},
                                        {"recibos", 2},
                                        {"banco", QStringLiteral("0182")},
                                        {"sucursal", QStringLiteral("1008")},
                                        {"digito_control", QStringLiteral("74")},
                                        {"numero_cuenta", QStringLiteral("0200127745")},
                                        {"pedido", 55},
                                        {"lugar_envio", QStringLiteral("obra")},
                                        {"forma_envio", QStringLiteral("furgoneta")},
                                        {"tarjeta", QStringLiteral("visa")},
                                        {"nombre_tarjeta", QStringLiteral("ana")},
                                        {"numero_tarjeta", QStringLiteral("4111")},
                                        {"contado", QStringLiteral("no")},
                                        {"numero_bultos", 3},
                                        {"peso", 1.5},
                                        {"total_bruto", 121.82},
                                        {"descuento", -12.18},
                                        {"portes", 4},
                                        {"rec_financ", QStringLiteral("rf")},
                                        {"iva", 21},
                                        {"recargo", 5.2},
                                        {"retencion", 15},
                                        {"contabilizada", QStringLiteral("1")},
                                        {"iban", QStringLiteral("ES77")}});
}

// A line; `precio` null for a line stored without a price.
inline QVariantList LineaCruda(int tienda, int ejercicio, qint64 numero, const char* referencia,
                               const QVariant& precio) {
    // The amounts agree with the price NotaCruda passes. With 20 unidades at 3.512, importe is 20
    // × 3.512 = 70.24. Neto is that importe less its 10 per cent descuento: 70.24 × 0.9 = 63.216.
    // The 2 of descuento_cliente is not taken off. A null `precio` leaves pvp_neto empty, but
    // importe and neto keep these fixed values.
    return EnOrden(ColumnasLinea(), {{"tienda", tienda},
                                     {"serie", QStringLiteral("AV")},
                                     {"ejercicio", ejercicio},
                                     {"numero", numero},
                                     {"tipo_linea", QStringLiteral("T")},
                                     {"referencia", QString::fromLatin1(referencia)},
                                     {"descripcion", QStringLiteral("tornillo de 4×40")},
                                     {"unidades", 20},
                                     {"pvp_neto", precio},
                                     {"oferta", QStringLiteral("O")},
                                     {"kit", QStringLiteral("K")},
                                     {"importe", 70.24},
                                     {"descuento", 10},
                                     {"descuento_cliente", 2},
                                     {"neto", 63.216},
                                     {"impresion", QStringLiteral("0")},
                                     {"peso", 2.5},
                                     {"garantia", 1},
                                     {"division", QStringLiteral("01")},
                                     {"gran_familia", QStringLiteral("02")},
                                     {"familia", QStringLiteral("03")},
                                     {"articulo", QStringLiteral("04")},
                                     {"pedido", 99},
                                     {"almacen", 5},
                                     {"tratado", QStringLiteral("0")}});
}

// A delivery-note row stored as given, each value into its named column (`tabla` is
// "cabecera_albaran_venta" or "detalle_albaran_venta").
inline void Insertar(const char* tabla, const QVariantList& valores) {
    // Only this exact name selects the header columns. Any other name, misspelt ones included,
    // takes the detail columns. The name is still written into the statement as given.
    const bool cabecera = QLatin1String(tabla) == QLatin1String("cabecera_albaran_venta");
    const QStringList columnas =
        cabecera ? TablasAlbaran().ColumnasCab() : TablasAlbaran().ColumnasDet();
    // There is one "?" per value, while the column list always names every column of the table. A
    // `valores` list of any other length gives a statement whose counts differ, so the row
    // builders must cover every column.
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    // The values are bound to the placeholders rather than spliced into the text. This lets texts
    // such as "reformas l'henares" or "4×40" reach the table unchanged, with no quoting. Only the
    // table name and column list are formatted into the SQL.
    Db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(tabla), columnas.join(QStringLiteral(", ")),
                          marcas.join(QStringLiteral(", "))),
                 valores);
}

// This writes one note: a header in state `estado`, then `lineas` identical lines. With the
// default of 0, or any negative count, the loop does not run and the header is stored without
// lines. That is the shape of the extra notes the control-screen tests add before opening the
// screen.
inline void NotaCruda(int tienda, int ejercicio, qint64 numero, const char* estado,
                      int lineas = 0) {
    // The header and every line carry the same tienda, ejercicio and numero, which ties the lines
    // to this note. Each row builder also writes serie "AV" itself, so a note made here is always
    // of that serie.
    Insertar("cabecera_albaran_venta", CabeceraCruda(tienda, ejercicio, numero, estado));
    // Every line gets reference "torn440" and price 3.512, so a note with several lines holds
    // repeated identical rows. A line without a price has to be written with LineaCruda directly,
    // passing a null QVariant.
    for (int i = 0; i < lineas; ++i)
        Insertar("detalle_albaran_venta", LineaCruda(tienda, ejercicio, numero, "torn440", 3.512));
}

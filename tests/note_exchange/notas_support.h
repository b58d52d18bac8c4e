// Delivery notes written straight into the tables, with every column chosen by the test: the
// notes a branch's package brings keep their texts as they arrive, so they need not be
// upper-cased, and a line may have no price at all.
#pragma once

#include "common/database.h"

#include <QStringList>
#include <QVariantList>

// A header of 42 values: shop, year, number and state given, the rest distinctive so that a
// copy shows where each column went.
inline QVariantList CabeceraCruda(int tienda, int ejercicio, qint64 numero, const char* estado) {
    return {tienda,
            QStringLiteral("AV"),
            ejercicio,
            numero,
            QStringLiteral("09/03/2025"),
            7,
            QStringLiteral("Luis"),
            2,
            QStringLiteral("PED-9"),
            QStringLiteral("con prisa"),
            QString::fromLatin1(estado),
            QStringLiteral("b84125731"),
            QStringLiteral("reformas l'henares"),
            QStringLiteral("avenida de guadalajara, 25"),
            QStringLiteral("alcalá de henares"),
            QStringLiteral("28806"),
            QStringLiteral("madrid"),
            QStringLiteral("españa"),
            QStringLiteral("306"),
            2,
            QStringLiteral("0182"),
            QStringLiteral("1008"),
            QStringLiteral("74"),
            QStringLiteral("0200127745"),
            55,
            QStringLiteral("obra"),
            QStringLiteral("furgoneta"),
            QStringLiteral("visa"),
            QStringLiteral("ana"),
            QStringLiteral("4111"),
            QStringLiteral("no"),
            3,
            1.5,
            121.82,
            -12.18,
            4,
            QStringLiteral("rf"),
            21,
            5.2,
            15,
            QStringLiteral("1"),
            QStringLiteral("ES77")};
}

// A line of 25 values; `precio` null for a line stored without a price.
inline QVariantList LineaCruda(int tienda, int ejercicio, qint64 numero, const char* referencia,
                               const QVariant& precio) {
    return {tienda,
            QStringLiteral("AV"),
            ejercicio,
            numero,
            QStringLiteral("T"),
            QString::fromLatin1(referencia),
            QStringLiteral("tornillo de 4×40"),
            20,
            precio,
            QStringLiteral("O"),
            QStringLiteral("K"),
            70.24,
            10,
            2,
            63.216,
            QStringLiteral("0"),
            2.5,
            1,
            QStringLiteral("01"),
            QStringLiteral("02"),
            QStringLiteral("03"),
            QStringLiteral("04"),
            99,
            5,
            QStringLiteral("0")};
}

inline void Insertar(const char* tabla, const QVariantList& valores) {
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    Db().Execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabla) +
                     QStringLiteral(" VALUES (") + marcas.join(QStringLiteral(", ")) +
                     QStringLiteral(")"),
                 valores);
}

inline void NotaCruda(int tienda, int ejercicio, qint64 numero, const char* estado,
                      int lineas = 0) {
    Insertar("cabecera_albaran_venta", CabeceraCruda(tienda, ejercicio, numero, estado));
    for (int i = 0; i < lineas; ++i)
        Insertar("detalle_albaran_venta", LineaCruda(tienda, ejercicio, numero, "torn440", 3.512));
}

/*
 * Stores a charged ticket in the daily tables: one header row, then one detail row per item. Every
 * row starts with the key from Clave (shop, series, year, number). Item values come from
 * LeerElemento. EscribirTicket orders the inserts and reports progress to the caller.
 */
#include "pos/tickets_table.h"

#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"
#include "pos/ticket_item.h"

namespace {
using V = ValorSql;

// An amount bound as its number and shown "0.00", as the statement has always been written.
ValorSql Importe(Money m) {
    const Money r = m.Rounded(2);
    // Each amount is rounded to two decimals once, then bound as both a number and "0.00" text.
    return {r.ToDouble(), r.Format(QStringLiteral("0.00"))};
}

// The columns of an insert: each field word with the table's suffix.
QStringList Columnas(const QString& sufijo, std::initializer_list<const char*> campos) {
    QStringList columnas;
    for (const char* campo : campos)
        columnas << QLatin1String(campo) + sufijo;
    return columnas;
}

QList<ValorSql> Clave(const FilaCabeceraTicket& c) {
    return {V::Texto(c.tienda), V::Texto(kSerieTicket), V::Entero(c.ejercicio),
            V::Entero(c.numero)};
}
} // namespace

void InsertarCabeceraTicket(const FilaCabeceraTicket& c) {
    QList<ValorSql> valores = Clave(c);
    // Values go by position: 4 key values plus these 11 fill the 15 columns in the order listed
    // below.
    valores << V::Texto(c.operador) << V::Texto(c.nombreOperador) << V::Texto(c.fecha)
            << V::Texto(c.hora) << Importe(c.total) << Importe(c.descuento) << Importe(c.iva)
            << V::Entero(0) << V::Entero(0) << V::Entero(1) << V::Entero(0);
    Sentencia::Insertar(
        QStringLiteral("cabecera_diaria_ticket"),
        Columnas(QStringLiteral("_cabecera_diaria_ticket"),
                 {"tienda", "serie", "ejercicio", "numero", "operador", "nombre_operador", "fecha",
                  "hora", "total", "descuento", "iva", "campo12", "campo13", "campo14", "campo15"}),
        valores)
        .Ejecutar(Db());
}

void InsertarLineaTicket(const FilaCabeceraTicket& c, const QString& elemento) {
    const ElementoLeido e = LeerElemento(elemento);
    const QString vacio;
    QList<ValorSql> valores = Clave(c);
    // The 13 values after the key fill campo5 through iva in order; the unnamed columns are stored
    // as empty text.
    valores << V::Texto(vacio) << V::Texto(vacio) << V::Texto(vacio) << V::Texto(vacio)
            << V::Texto(e.referencia) << V::Texto(vacio) << V::Texto(vacio) << V::Texto(vacio)
            << V::Texto(e.descripcion) << Importe(e.PrecioUnidad())
            << V::Numero(e.NumUnidades().ToDouble()) << Importe(e.total)
            << V::Entero(static_cast<qint64>(e.tipo));
    Sentencia::Insertar(QStringLiteral("detalle_diaria_ticket"),
                        Columnas(QStringLiteral("_detalle_diaria_ticket"),
                                 {"tienda", "serie", "ejercicio", "numero", "campo5", "campo6",
                                  "campo7", "campo8", "referencia", "campo10", "campo11", "campo12",
                                  "descripcion", "precio", "unidades", "importe", "iva"}),
                        valores)
        .Ejecutar(Db());
}

void EscribirTicket(const FilaCabeceraTicket& cabecera, const QStringList& elementos,
                    const std::function<void(int)>& fila) {
    // The callback gets 0 before the header and i+1 before item i; three items report 0, 1, 2 and
    // 3. A null callback is skipped.
    if (fila)
        fila(0);
    InsertarCabeceraTicket(cabecera);
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        if (fila)
            fila(static_cast<int>(i + 1));
        InsertarLineaTicket(cabecera, elementos[i]);
    }
}

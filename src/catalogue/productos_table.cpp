/*
 * Reads and writes the productos table through Db(). A product is found by a code matched against
 * its reference and three bar codes, or by a fragment of its description. Stored text fields are
 * uppercased on insert and update, and an update finds its row by the uppercased reference. Prices
 * change one row at a time by rowid; a percentage rise over one catalogue node, or over every
 * priced product, runs in one transaction and reports the reference it had reached when it fails.
 */
#include "catalogue/productos_table.h"

#include "common/collation.h"
#include "common/database.h"
#include "common/values.h"

#include <QVariantList>

// Trailing spaces only decide emptiness: a code of nothing but spaces finds nothing, while any
// other code is queried exactly as given, spaces included.
std::optional<ProductoEncontrado> BuscarProducto(const QString& codigo) {
    qsizetype end = codigo.size();
    while (end > 0 && codigo.at(end - 1) == u' ')
        --end;
    if (end == 0)
        return std::nullopt;

    // One equality per indexed column, joined by OR, so that the engine reads each index once
    // and never the table itself. No order is asked for, which would make it sort instead.
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT rowid AS fila, referencia_productos, descripcion_productos, "
                       "pvp_neto_productos, codigo_iva_productos FROM productos WHERE "
                       "referencia_productos = ? OR cod_barras1_productos = ? OR "
                       "cod_barras2_productos = ? OR cod_barras3_productos = ?"),
        {codigo, codigo, codigo, codigo});
    // No row matched any of the four columns.
    if (rs.Eof())
        return std::nullopt;

    // The code of a product may be another product's bar code: the reference wins, then the
    // row stored first, so that a line always gets the same product.
    int best = -1;
    // Only a match by reference can displace a match by bar code, and among equals the lower rowid
    // wins.
    bool bestByReference = false;
    double bestRow = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The reference counts as matched when EsCompare finds it equal to the code, not just when
        // the query matched it.
        const bool byReference =
            EsCompare(rs.Text(QStringLiteral("referencia_productos")), codigo) == 0;
        const double row = rs.Num(QStringLiteral("fila"));
        // Trace: rows (bar code, 5), (reference, 9), (bar code, 2) give 5 first, then 9 by
        // reference; row 2 loses to a reference, so row 9 wins.
        if (best < 0 || (byReference && !bestByReference) ||
            (byReference == bestByReference && row < bestRow)) {
            best = rs.AbsolutePosition();
            bestByReference = byReference;
            bestRow = row;
        }
    }
    // Fields are read from the current row, so the recordset is walked again to the position kept;
    // best is set because at least one row was read.
    rs.MoveFirst();
    while (rs.AbsolutePosition() != best)
        rs.MoveNext();
    return ProductoEncontrado{rs.Text(QStringLiteral("referencia_productos")),
                              rs.Text(QStringLiteral("descripcion_productos")),
                              rs.Num(QStringLiteral("pvp_neto_productos")),
                              static_cast<int>(rs.Num(QStringLiteral("codigo_iva_productos")))};
}

// The text is uppercased and matched anywhere in the description; an empty text gives "%%", which
// matches any non-null description, so the lowest rowid is returned.
std::optional<ProductoEncontrado> BuscarProductoPorDescripcion(const QString& texto) {
    // The text goes into a LIKE pattern: its own wildcards and the escape are escaped, so a
    // "%" typed by the user finds a "%" and not every description.
    QString patron;
    // Example: "50%_x" becomes "50\%\_X".
    for (const QChar c : UCase(texto)) {
        if (c == u'%' || c == u'_' || c == u'\\')
            patron += u'\\';
        patron += c;
    }
    // The description has no index: the whole table is read, and the first match ends it.
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT referencia_productos, descripcion_productos, pvp_neto_productos, "
                       "codigo_iva_productos FROM productos WHERE descripcion_productos LIKE ? "
                       "ESCAPE '\\' ORDER BY rowid LIMIT 1"),
        {u'%' + patron + u'%'});
    if (rs.Eof())
        return std::nullopt;
    return ProductoEncontrado{rs.Text(QStringLiteral("referencia_productos")),
                              rs.Text(QStringLiteral("descripcion_productos")),
                              rs.Num(QStringLiteral("pvp_neto_productos")),
                              static_cast<int>(rs.Num(QStringLiteral("codigo_iva_productos")))};
}

// The values must line up with the 31 placeholders: 13 fixed fields, then 5 discounts, 7 offer and
// weight fields, 3 bar codes and 3 more; dtotar must hold five entries and barras three.
void InsertarProducto(const Producto& p) {
    // Columns in table order; the supplier and the three spare columns are always empty.
    const QString empty;
    QVariantList values{p.division,
                        p.gfamilia,
                        p.familia,
                        p.articulo,
                        UCase(p.referencia),
                        UCase(p.descripcion),
                        empty,
                        UCase(p.marca),
                        UCase(p.modelo),
                        empty,
                        p.coste,
                        p.pvp,
                        p.garantia};
    // Each discount is bound to the next dtotar column, in order.
    for (double dto : p.dtotar)
        values << dto;
    values << p.pvpOferta << p.inicioOferta << p.finOferta << p.unidadesOferta << p.peso << empty
           << empty;
    // Each bar code is bound to the next cod_barras column, in order.
    for (const QString& barras : p.barras)
        values << barras;
    values << UCase(p.coleccion) << UCase(p.temporada) << p.codigoIva;
    Db().Execute(QStringLiteral(
                     "INSERT INTO productos (division_productos, gfamilia_productos, "
                     "familia_productos, articulo_productos, referencia_productos, "
                     "descripcion_productos, proveedor_productos, marca_productos, "
                     "modelo_productos, campo10_productos, coste_productos, pvp_neto_productos, "
                     "garantia_productos, dtotar1_productos, dtotar2_productos, dtotar3_productos, "
                     "dtotar4_productos, dtotar5_productos, pvp_oferta_productos, "
                     "inicio_oferta_productos, fin_oferta_productos, unidades_oferta_productos, "
                     "peso_productos, campo24_productos, campo25_productos, cod_barras1_productos, "
                     "cod_barras2_productos, cod_barras3_productos, coleccion_productos, "
                     "temporada_productos, codigo_iva_productos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
}

// The division, families, article, reference, supplier and spare columns are left as stored; the
// row is found by the reference uppercased as the insert wrote it.
int ModificarProducto(const Producto& p) {
    // The offer units are written with the rest: a change typed there is kept like any other.
    return Db().Execute(
        QStringLiteral(
            "UPDATE productos SET descripcion_productos = ?, marca_productos = ?, "
            "modelo_productos = ?, coste_productos = ?, pvp_neto_productos = ?, "
            "garantia_productos = ?, dtotar1_productos = ?, dtotar2_productos = ?, "
            "dtotar3_productos = ?, dtotar4_productos = ?, dtotar5_productos = ?, "
            "pvp_oferta_productos = ?, inicio_oferta_productos = ?, fin_oferta_productos = ?, "
            "unidades_oferta_productos = ?, peso_productos = ?, cod_barras1_productos = ?, "
            "cod_barras2_productos = ?, cod_barras3_productos = ?, coleccion_productos = ?, "
            "temporada_productos = ?, codigo_iva_productos = ? WHERE referencia_productos = ?"),
        {UCase(p.descripcion),
         UCase(p.marca),
         UCase(p.modelo),
         p.coste,
         p.pvp,
         p.garantia,
         p.dtotar[0],
         p.dtotar[1],
         p.dtotar[2],
         p.dtotar[3],
         p.dtotar[4],
         p.pvpOferta,
         p.inicioOferta,
         p.finOferta,
         p.unidadesOferta,
         p.peso,
         p.barras[0],
         p.barras[1],
         p.barras[2],
         UCase(p.coleccion),
         UCase(p.temporada),
         p.codigoIva,
         UCase(p.referencia)});
}

// The reference is matched as passed, with no UCase, so the caller passes it as stored.
void BorrarProducto(const QString& referencia) {
    Db().Execute(QStringLiteral("DELETE FROM productos WHERE referencia_productos = ?"),
                 {referencia});
}

// The row is chosen by rowid, so only that product changes even when several share a reference.
int CambiarPrecio(qint64 fila, double pvp) {
    return Db().Execute(
        QStringLiteral("UPDATE productos SET pvp_neto_productos = ? WHERE rowid = ?"), {pvp, fila});
}

// Every new price is written inside one transaction, committed only after the last row.
void AumentarPrecios(double porcentaje, const std::optional<NodoProductos>& nodo) {
    const QString columnas = QStringLiteral(
        "SELECT rowid AS fila, referencia_productos, pvp_neto_productos FROM productos WHERE ");
    // Rows are visited in reference order, so the reference reported on failure follows a fixed
    // walk.
    const QString orden = QStringLiteral(" ORDER BY referencia_productos, rowid");
    // The last reference read, kept outside the try so that the error can carry it.
    QString referencia;
    try {
        Transaction run(Db());
        // With a node, all four levels must match and unpriced products rise too; without one,
        // only products with a reference and a positive price are read.
        Recordset rs = nodo ? Db().OpenRecordset(
                                  columnas +
                                      QStringLiteral("division_productos = ? AND "
                                                     "gfamilia_productos = ? AND "
                                                     "familia_productos = ? AND "
                                                     "articulo_productos = ?") +
                                      orden,
                                  {nodo->division, nodo->gfamilia, nodo->familia, nodo->articulo})
                            : Db().OpenRecordset(columnas +
                                                 QStringLiteral("referencia_productos <> '' AND "
                                                                "pvp_neto_productos > 0") +
                                                 orden);
        for (; !rs.Eof(); rs.MoveNext()) {
            referencia = rs.Text(QStringLiteral("referencia_productos"));
            const double pvp = rs.Num(QStringLiteral("pvp_neto_productos"));
            // Example: a price of 10 with 15 percent gives 11.5, which is stored as NumStr's text
            // of it reads back through Val; -100 percent gives 0.
            CambiarPrecio(rs.Field(QStringLiteral("fila")).toLongLong(),
                          Val(NumStr(pvp * (porcentaje / 100 + 1))));
        }
        run.Commit();
    } catch (const AppError& e) {
        // The reference is empty when the failure comes before the first row is read.
        throw PreciosError(e, referencia);
    }
}

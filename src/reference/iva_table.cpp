/*
 * Reads and writes the iva table, one row per numeric code with three rates. Each rate is
 * optional, so a Null column reads as nullopt and is written back as Null. One column list serves
 * the SELECTs and the INSERT.
 */
#include "reference/iva_table.h"

#include "common/database.h"

#include <QVariant>

namespace {

// The columns of a row, in the order Leer reads them.
const QString kColumnas = QStringLiteral("codigo_iva, iva, retencion, RecargoEquivalencia");

// Null becomes nullopt instead of 0, so an empty rate stays distinct from a 0 % rate.
std::optional<double> Tasa(const QVariant& valor) {
    if (valor.isNull())
        return std::nullopt;
    return FieldNum(valor);
}

QVariant Valor(const std::optional<double>& tasa) {
    return tasa ? QVariant(*tasa) : QVariant();
}

Iva Leer(const Recordset& rs) {
    // The code is read with rs.Num; the three rates go through Tasa so that Null survives.
    return Iva{rs.Num(QStringLiteral("codigo_iva")), Tasa(rs.Field(QStringLiteral("iva"))),
               Tasa(rs.Field(QStringLiteral("retencion"))),
               Tasa(rs.Field(QStringLiteral("RecargoEquivalencia")))};
}

} // namespace

std::vector<Iva> TiposIva() {
    std::vector<Iva> tipos;
    for (Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT ") + kColumnas +
                                           QStringLiteral(" FROM iva ORDER BY codigo_iva"));
         !rs.Eof(); rs.MoveNext())
        tipos.push_back(Leer(rs));
    return tipos;
}

std::optional<Iva> LeerIva(double codigo) {
    // The code is bound as a number, so 5 and 5.0 find the same row.
    const Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT ") + kColumnas +
                                                QStringLiteral(" FROM iva WHERE codigo_iva = ?"),
                                            {codigo});
    if (rs.Eof())
        return std::nullopt;
    return Leer(rs);
}

void InsertarIva(const Iva& fila) {
    // Values follow kColumnas, with each empty rate bound as Null.
    Db().Execute(QStringLiteral("INSERT INTO iva (") + kColumnas +
                     QStringLiteral(") VALUES (?, ?, ?, ?)"),
                 {fila.codigo, Valor(fila.iva), Valor(fila.retencion), Valor(fila.recargo)});
}

int ModificarIva(const Iva& fila) {
    // The three rates fill SET and the code fills WHERE, in that order.
    return Db().Execute(QStringLiteral("UPDATE iva SET iva = ?, retencion = ?, "
                                       "RecargoEquivalencia = ? WHERE codigo_iva = ?"),
                        {Valor(fila.iva), Valor(fila.retencion), Valor(fila.recargo), fila.codigo});
}

int BorrarIva(double codigo) {
    return Db().Execute(QStringLiteral("DELETE FROM iva WHERE codigo_iva = ?"), {codigo});
}

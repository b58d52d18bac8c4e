/*
 * Builds each reference look-up as one parameterised SELECT through Db(). Numeric codes go through
 * NumberValue, so a whole number binds as an integer. ShownPostalCode gives a stored code its five
 * digits back.
 */
#include "parties/party_lookups.h"

#include "common/values.h"

#include <cmath>

QVariant NumberValue(double value) {
    // Only a whole value under 9e15 in magnitude becomes a qlonglong: 7.0 binds as 7. A value such
    // as 7.5, NaN, infinity or one past the bound stays a double.
    if (std::trunc(value) == value && std::abs(value) < 9.0e15)
        return static_cast<qlonglong>(value);
    return value;
}

QVariant NumberParam(const QString& text) {
    // For example, "07" binds as the integer 7, and "A1" binds as the text "A1".
    return IsNumeric(text) ? NumberValue(Val(text)) : QVariant(text);
}

Recordset BuscarBanco(const QString& banco) {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM bancos WHERE codigo_banco = ?"),
                              {banco});
}

Recordset BuscarSucursal(const QString& sucursal, const QString& banco) {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM bancos_sucursales WHERE "
                                             "codigo_sucursal = ? AND codigo_banco = ?"),
                              {sucursal, banco});
}

Recordset BuscarFormaPago(const QString& formapago) {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM formapago WHERE codigo_formapago = ?"),
                              {formapago});
}

Recordset BuscarIva(const QString& codigo) {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM iva WHERE codigo_iva = ?"),
                              {NumberParam(codigo)});
}

Recordset BuscarTienda(const QString& codigo) {
    // Unlike BuscarIva, the code always goes through Val, with no IsNumeric test first.
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM tienda WHERE codigo_tienda = ?"),
                              {NumberValue(Val(codigo))});
}

QString ShownPostalCode(const QString& stored) {
    const QString shown = FormatText(stored, QStringLiteral("#"));
    // For example, a stored 8001 gives "8001" through "#" and is numeric, so it shows as "08001".
    // When "#" gives nothing, that empty text is returned.
    return shown.isEmpty() || !IsNumeric(stored) ? shown
                                                 : FormatText(stored, QStringLiteral("00000"));
}

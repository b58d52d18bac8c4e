/*
 * Reads and writes the formapago table, whose fifteen columns (code, name, count and twelve day
 * columns) come from one list that ColumnasFormaPago builds once. Every SELECT, INSERT and UPDATE
 * is assembled from that list, so statement columns and bound values stay in the same order.
 * Numbers travel as optional ints: a Null column reads as nullopt, and nullopt is written back as
 * Null. Lookups by code and by name share LeerPor, which keeps the first match in storage order.
 */
#include "reference/formapago_table.h"

#include "common/database.h"
#include "common/values.h"

#include <QStringList>
#include <QVariantList>

namespace {

// The day columns: dias01_formapago to dias12_formapago.
QString Dia(int i) {
    // Turns index 0 to 11 into a two-digit, zero-padded suffix: i = 0 gives dias01_formapago, and
    // i = 11 gives dias12_formapago.
    return QStringLiteral("dias%1_formapago").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString Seleccion() {
    return QStringLiteral("SELECT ") + ColumnasFormaPago().join(QStringLiteral(", ")) +
           QStringLiteral(" FROM formapago ");
}

// Null stays nullopt, so an empty box is not confused with 0. Any other value goes through
// FieldNum and is cast to int.
std::optional<int> Numero(const QVariant& valor) {
    if (valor.isNull())
        return std::nullopt;
    return static_cast<int>(FieldNum(valor));
}

QVariant Valor(const std::optional<int>& numero) {
    // nullopt becomes a Null QVariant, so the column is stored without a value rather than as 0.
    return numero ? QVariant(*numero) : QVariant();
}

FilaFormaPago Leer(const Recordset& rs) {
    FilaFormaPago f;
    f.codigo = rs.Text(QStringLiteral("codigo_formapago"));
    f.nombre = rs.Text(QStringLiteral("nombre_formapago"));
    f.vencimientos = Numero(rs.Field(QStringLiteral("vencimientos_formapago")));
    for (int i = 0; i < kDiasFormaPago; ++i)
        f.dias[i] = Numero(rs.Field(Dia(i)));
    return f;
}

std::optional<FilaFormaPago> LeerPor(const QString& columna, const QString& valor) {
    // A name may be stored twice: the row stored first.
    const Recordset rs = Db().OpenRecordset(
        Seleccion() + QStringLiteral("WHERE %1 = ? ORDER BY rowid LIMIT 1").arg(columna), {valor});
    if (rs.Eof())
        return std::nullopt;
    return Leer(rs);
}

// The values after the code: the count and the twelve days.
QVariantList Numeros(const FilaFormaPago& fila) {
    // Thirteen values, the count and then dias[0] to dias[11], in the same order as
    // ColumnasFormaPago from its third entry on.
    QVariantList valores{Valor(fila.vencimientos)};
    for (const std::optional<int>& dia : fila.dias)
        valores << Valor(dia);
    return valores;
}

} // namespace

const QStringList& ColumnasFormaPago() {
    // The immediately invoked lambda runs once, on the first call, and the function-local static
    // keeps the fifteen names from then on.
    static const QStringList columnas = [] {
        QStringList c{QStringLiteral("codigo_formapago"), QStringLiteral("nombre_formapago"),
                      QStringLiteral("vencimientos_formapago")};
        for (int i = 0; i < kDiasFormaPago; ++i)
            c << Dia(i);
        return c;
    }();
    return columnas;
}

std::vector<FilaFormaPago> ListarFormasPago(OrdenFormasPago orden) {
    std::vector<FilaFormaPago> formas;
    for (Recordset rs =
             Db().OpenRecordset(Seleccion() + (orden == OrdenFormasPago::PorCodigo
                                                   ? QStringLiteral("ORDER BY codigo_formapago")
                                                   : QStringLiteral("ORDER BY nombre_formapago")));
         !rs.Eof(); rs.MoveNext())
        formas.push_back(Leer(rs));
    return formas;
}

std::optional<FilaFormaPago> LeerFilaFormaPago(const QString& codigo) {
    return LeerPor(QStringLiteral("codigo_formapago"), codigo);
}

std::optional<FilaFormaPago> LeerFilaFormaPagoPorNombre(const QString& nombre) {
    return LeerPor(QStringLiteral("nombre_formapago"), nombre);
}

void InsertarFormaPago(const FilaFormaPago& fila) {
    QStringList marcas;
    // One placeholder per column, fifteen in all.
    for (qsizetype i = 0; i < ColumnasFormaPago().size(); ++i)
        marcas << QStringLiteral("?");
    // Code and name upper-cased, then the thirteen numbers: fifteen values in column order.
    QVariantList valores{UCase(fila.codigo), UCase(fila.nombre)};
    valores << Numeros(fila);
    Db().Execute(
        QStringLiteral("INSERT INTO formapago (%1) VALUES (%2)")
            .arg(ColumnasFormaPago().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
}

int ModificarFormaPago(const FilaFormaPago& fila) {
    // Every column but the code, which names the row.
    QStringList asignaciones;
    // Starts at 1 to skip codigo_formapago, giving fourteen assignments.
    for (qsizetype i = 1; i < ColumnasFormaPago().size(); ++i)
        asignaciones << ColumnasFormaPago().at(i) + QStringLiteral(" = ?");
    QVariantList valores{UCase(fila.nombre)};
    // Name, thirteen numbers, then the code for WHERE: fifteen values for fifteen placeholders.
    // The code is upper-cased in the same way InsertarFormaPago stores it.
    valores << Numeros(fila) << UCase(fila.codigo);
    return Db().Execute(QStringLiteral("UPDATE formapago SET %1 WHERE codigo_formapago = ?")
                            .arg(asignaciones.join(QStringLiteral(", "))),
                        valores);
}

int BorrarFormaPago(const QString& codigo) {
    // The code is bound as given, not upper-cased.
    return Db().Execute(QStringLiteral("DELETE FROM formapago WHERE codigo_formapago = ?"),
                        {codigo});
}

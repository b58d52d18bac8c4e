/*
 * Reads and writes the bancos and bancos_sucursales tables through the shared database connection,
 * each function running one SQL statement with its values bound. Each table's column list lives in
 * one constant that both its SELECT and its INSERT splice in, and the row readers fetch those
 * columns by name. Readers turn each recordset row into a Banco or a Sucursal. The modifiers and
 * removers pass on the row count that Execute returns.
 */
#include "reference/bancos_table.h"

#include "common/database.h"

namespace {

// Column lists in the order the INSERT statements bind their values. A column added here needs one
// more placeholder and bound value in that INSERT, and a field in the row reader.
const QString kBanco = QStringLiteral("codigo_banco, nombre_banco");
const QString kSucursal =
    QStringLiteral("codigo_sucursal, codigo_banco, nombre_sucursal, direccion_sucursal");

// Reads the recordset's current row by column name, so the order of kBanco does not matter for
// reading.
Banco LeerBancoFila(const Recordset& rs) {
    return Banco{rs.Text(QStringLiteral("codigo_banco")), rs.Text(QStringLiteral("nombre_banco"))};
}

Sucursal LeerSucursalFila(const Recordset& rs) {
    return Sucursal{
        rs.Text(QStringLiteral("codigo_sucursal")), rs.Text(QStringLiteral("codigo_banco")),
        rs.Text(QStringLiteral("nombre_sucursal")), rs.Text(QStringLiteral("direccion_sucursal"))};
}

} // namespace

std::vector<Banco> ListarBancos(OrdenBancos orden) {
    std::vector<Banco> bancos;
    // ORDER BY is one of two fixed strings chosen by the enum, never text from outside. The loop
    // reads rows until Eof.
    for (Recordset rs =
             Db().OpenRecordset(QStringLiteral("SELECT ") + kBanco +
                                (orden == OrdenBancos::PorCodigo
                                     ? QStringLiteral(" FROM bancos ORDER BY codigo_banco")
                                     : QStringLiteral(" FROM bancos ORDER BY nombre_banco")));
         !rs.Eof(); rs.MoveNext())
        bancos.push_back(LeerBancoFila(rs));
    return bancos;
}

std::optional<Banco> LeerBanco(const QString& codigo) {
    const Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT ") + kBanco + QStringLiteral(" FROM bancos WHERE codigo_banco = ?"),
        {codigo});
    // No row for the code gives the empty optional; otherwise only the first row is read.
    if (rs.Eof())
        return std::nullopt;
    return LeerBancoFila(rs);
}

void InsertarBanco(const Banco& fila) {
    Db().Execute(QStringLiteral("INSERT INTO bancos (") + kBanco +
                     QStringLiteral(") VALUES (?, ?)"),
                 {fila.codigo, fila.nombre});
}

int ModificarBanco(const Banco& fila) {
    // The name is bound first and the code second, to match the SET and WHERE placeholders.
    return Db().Execute(QStringLiteral("UPDATE bancos SET nombre_banco = ? WHERE codigo_banco = ?"),
                        {fila.nombre, fila.codigo});
}

int BorrarBanco(const QString& codigo) {
    return Db().Execute(QStringLiteral("DELETE FROM bancos WHERE codigo_banco = ?"), {codigo});
}

std::vector<Sucursal> SucursalesDe(const QString& banco) {
    std::vector<Sucursal> sucursales;
    // The bank code is bound, and its branches come back ordered by branch code.
    for (Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT ") + kSucursal +
                                               QStringLiteral(" FROM bancos_sucursales WHERE "
                                                              "codigo_banco = ? ORDER BY "
                                                              "codigo_sucursal"),
                                           {banco});
         !rs.Eof(); rs.MoveNext())
        sucursales.push_back(LeerSucursalFila(rs));
    return sucursales;
}

std::optional<Sucursal> LeerSucursal(const QString& banco, const QString& codigo) {
    const Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT ") + kSucursal +
            QStringLiteral(
                " FROM bancos_sucursales WHERE codigo_banco = ? AND codigo_sucursal = ?"),
        {banco, codigo});
    if (rs.Eof())
        return std::nullopt;
    return LeerSucursalFila(rs);
}

void InsertarSucursal(const Sucursal& fila) {
    // Values bound in kSucursal order: branch code, bank, name, address.
    Db().Execute(QStringLiteral("INSERT INTO bancos_sucursales (") + kSucursal +
                     QStringLiteral(") VALUES (?, ?, ?, ?)"),
                 {fila.codigo, fila.banco, fila.nombre, fila.direccion});
}

int ModificarSucursal(const QString& banco, const QString& codigo, const Sucursal& fila) {
    // banco and codigo pick the existing row, and fila gives its new values, keys included, so one
    // statement can move a branch to another code or bank. Six values: four for SET, then the two
    // old keys for WHERE.
    return Db().Execute(
        QStringLiteral("UPDATE bancos_sucursales SET codigo_sucursal = ?, codigo_banco = ?, "
                       "nombre_sucursal = ?, direccion_sucursal = ? WHERE codigo_banco = ? AND "
                       "codigo_sucursal = ?"),
        {fila.codigo, fila.banco, fila.nombre, fila.direccion, banco, codigo});
}

int BorrarSucursal(const QString& banco, const QString& codigo) {
    return Db().Execute(
        QStringLiteral(
            "DELETE FROM bancos_sucursales WHERE codigo_banco = ? AND codigo_sucursal = ?"),
        {banco, codigo});
}

// The banks (table bancos) and their branches (table bancos_sucursales). Customers and
// suppliers carry a bank code and a branch code; the maintenance screens write the rows.
//
// Codes are texts compared as the database compares every text (letter case and trailing
// blanks do not count), so 12 and 0012 are different codes: the screens store new codes in
// their four-digit form, and whoever looks a code up gives the form stored.
#pragma once

#include <QString>
#include <optional>
#include <vector>

// One row of bancos.
struct Banco {
    QString codigo;
    QString nombre; // as typed, not upper-cased
};

enum class OrdenBancos { PorCodigo, PorNombre };

// Every bank, by code or by name.
std::vector<Banco> ListarBancos(OrdenBancos orden);
// The bank of the code; nullopt when it is not stored.
std::optional<Banco> LeerBanco(const QString& codigo);
// Adds the bank. A code already stored is refused by the table's key (DbError).
void InsertarBanco(const Banco& fila);
// Rewrites the name of the bank with the row's code. Returns the number of rows changed.
int ModificarBanco(const Banco& fila);
// Removes the bank of the code; its branches stay, and so do the parties that name it.
// Returns the number of rows removed.
int BorrarBanco(const QString& codigo);

// One row of bancos_sucursales: a branch code under a bank code. The same branch code may
// exist under several banks.
struct Sucursal {
    QString codigo;
    QString banco;
    QString nombre;    // as typed
    QString direccion; // as typed
};

// The branches of one bank, in the order of their code. The bank need not be stored in bancos.
std::vector<Sucursal> SucursalesDe(const QString& banco);
// The branch of the code under the bank; nullopt when it is not stored.
std::optional<Sucursal> LeerSucursal(const QString& banco, const QString& codigo);
// Adds the branch. A branch code already stored under the bank is refused by the table's key
// (DbError).
void InsertarSucursal(const Sucursal& fila);
// Rewrites every column, keys included, of the branch `codigo` of `banco` with the row.
// Returns the number of rows changed (0 when it is not stored); a new key already held by
// another branch is refused by the table's key (DbError) and nothing is changed.
int ModificarSucursal(const QString& banco, const QString& codigo, const Sucursal& fila);
// Removes the branch of the code under the bank. Returns the number of rows removed.
int BorrarSucursal(const QString& banco, const QString& codigo);

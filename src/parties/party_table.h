// The customers and suppliers tables (clientes, proveedores): one shape, the customers' with
// the commercial conditions besides. The row as the party screens write and show it, its
// statements, its key, and the look-ups of the party search.
//
// The key is the rowid: neither the NIF nor the code is unique, and two parties may share a
// NIF, so a row found once is changed, deleted or read again by its rowid alone.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

// The columns, each a field word, in table order (the order the rows are read in; every
// statement names its columns, so a column added to the table later is one line here and a
// member of Party, and the screens that show it): the column is the word and the table's suffix
// ("nif" + "_cliente"). X: a column of both tables; C: a commercial condition, a column of
// clientes only (tariff, discounts, VAT type, invoicing flag and limit, shop, sales agent).
// clang-format off
#define PARTY_COLUMNS(X, C) \
    X(codigo)               \
    X(nif)                  \
    X(nombre)               \
    X(apellidos)            \
    X(nombrecomercial)      \
    X(domicilio)            \
    X(poblacion)            \
    X(provincia)            \
    X(nacionalidad)         \
    X(codigopostal)         \
    X(telefono1)            \
    X(telefono2)            \
    X(movil1)               \
    X(movil2)               \
    X(web)                  \
    X(email)                \
    X(fax)                  \
    X(contacto1)            \
    X(contacto1telefono)    \
    X(contacto1email)       \
    X(contacto2)            \
    X(contacto2telefono)    \
    X(contacto2email)       \
    X(contacto3)            \
    X(contacto3telefono)    \
    X(contacto3email)       \
    X(banco)                \
    X(sucursal)             \
    X(digitocontrol)        \
    X(numerocuenta)         \
    X(diacobro1)            \
    X(diacobro2)            \
    X(formapago)            \
    C(codigotarifa)         \
    C(descuentoarticulo)    \
    C(descuentofactura)     \
    C(codigoiva)            \
    C(facturable)           \
    C(limitefacturacion)    \
    X(mailing)              \
    C(codigotienda)         \
    C(codigocomercial)      \
    X(nombrefiscal)         \
    X(alta)                 \
    X(observaciones)        \
    X(iban)
// clang-format on

// One row of a party table, column by column: each value as stored (a text, a number or Null)
// when read; what the screen writes, already in its stored form, when saved.
struct Party {
#define PARTY_MEMBER(word) QVariant word;
    PARTY_COLUMNS(PARTY_MEMBER, PARTY_MEMBER)
#undef PARTY_MEMBER
};
// A column of the row.
using PartyField = QVariant Party::*;

struct PartyTable {
    QString table;
    QString suffix;
    // Shown when a picked value is no longer in the table.
    QString notFound;
    // The table has the commercial conditions (the C columns).
    bool commercialTerms;

    QString Column(PartyField field) const;
    // Whether the table has the column (a supplier has no commercial conditions).
    bool Has(PartyField field) const;
};
const PartyTable& Clientes();
const PartyTable& Proveedores();

// The columns a party is searched by, in the order of the search's four lists.
inline constexpr std::array<PartyField, 4> kPartyKeys = {
    &Party::nif, &Party::codigo, &Party::nombrefiscal, &Party::nombrecomercial};

// Adds the row, each of the table's columns named (the columns the table does not have are
// not written).
void InsertarParte(const PartyTable& t, const Party& row);
// Rewrites every column but the NIF, the party's identity, of the row `fila`. Returns the
// number of rows changed (0 when the row is gone).
int ModificarParte(const PartyTable& t, qint64 fila, const Party& row);
// Removes the row `fila`; the documents that name the party stay as they are.
void BorrarParte(const PartyTable& t, qint64 fila);
// The row `fila` read again; nullopt when it is gone (deleted through another screen).
std::optional<Party> LeerParte(const PartyTable& t, qint64 fila);

// Every value of a column, in the column's order, as text (Null as the empty text). Only the
// column is read: the whole rows would cost far more on a long table.
QStringList ValoresParte(const PartyTable& t, PartyField field);

// What a search finds: the row and its keys (the other columns are left Null).
struct ParteHallada {
    qint64 fila;
    Party claves;
};
// The first party whose column `by` equals the value (as every text comparison of the
// database: letter case and trailing blanks do not count); nullopt when there is none.
std::optional<ParteHallada> BuscarParte(const PartyTable& t, PartyField by, const QVariant& value);

// The four keys of a party and its row: an entry of lists kept index-aligned, one per party.
struct ClavesParte {
    qint64 fila = 0;
    QString nif;
    QString codigo;
    QString nombrefiscal;
    QString nombrecomercial;
};
// Every party of the table in the order of one column (parties with equal values in the order
// they were stored), each with its four keys as text: a key without value reads as the empty
// text. One query reads the four, so the lists built from them stay aligned.
std::vector<ClavesParte> ClavesPartes(const PartyTable& t, PartyField orden);

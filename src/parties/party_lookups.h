// The reference rows a party's codes name (bank, branch, payment method, VAT type, shop), as
// the party screens and the documents that show a party look them up, and the texts their
// labels show.
#pragma once

#include "common/database.h"

#include <QString>

// The invitation a look-up label shows to open its pick list with a double click.
inline const char* const kDobleClick = "> > > Doble click para seleccionar < < <";
// The message of a code typed and not found.
inline const char* const kNoExisteCodigo = "No existe ese código. Por favor, revíselo";
// What the record display writes into a label when a stored code is not found.
inline const char* const kNoExisteBanco = "No existe el banco. Por favor, revíselo";
inline const char* const kNoExisteSucursal = "No existe la sucursal. Por favor, revíselo";
inline const char* const kNoExisteFormaPago = "No existe la forma de pago. Por favor, revíselo";
inline const char* const kNoExisteIva = "No existe el IVA. Por favor, revíselo";
inline const char* const kNoExisteTienda = "No existe esa tienda. Por favor, revíselo";

// Each gives the rows of the code (at its end when there is none). Codes are taken as the
// box shows them: bank, branch and payment-method codes are texts compared as typed, so "12"
// does not find "0012"; the VAT code is the number the text reads ("07" finds 7); the shop
// code is the text's leading number ("01" finds shop 1).
Recordset BuscarBanco(const QString& banco);
Recordset BuscarSucursal(const QString& sucursal, const QString& banco);
Recordset BuscarFormaPago(const QString& formapago);
Recordset BuscarIva(const QString& codigo);
Recordset BuscarTienda(const QString& codigo);

// A typed number as a statement value: a whole number when it has no fraction, so that it
// compares and stores as the integer it is.
QVariant NumberValue(double value);
// A text written unquoted into a statement: its number when it reads as one; any other text
// as a text, which no number column equals.
QVariant NumberParam(const QString& text);

// A stored postal code as every screen and paper shows it. Postal codes are kept as numbers,
// which loses the leading zero of provinces 01 to 09: they are shown with their five digits
// again (08001, not 8001); 0 or nothing shows as nothing, and a text that is not a number
// stays as it is.
QString ShownPostalCode(const QString& stored);

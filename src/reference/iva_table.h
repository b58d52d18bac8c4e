// The VAT types (table iva): the three rates, in percent, of each numbered type. Products,
// customers and documents carry the code; the maintenance screen writes the rows.
#pragma once

#include <optional>
#include <vector>

// One row of iva. The code is a number, so 05 and 5 name the same type; a rate the table holds
// without a value (Null) is nullopt, which the screen shows as an empty box.
struct Iva {
    double codigo = 0;
    std::optional<double> iva;
    std::optional<double> retencion;
    std::optional<double> recargo; // equivalence surcharge
};

// Every type, in the order of its code.
std::vector<Iva> TiposIva();
// The type of the code; nullopt when it is not stored.
std::optional<Iva> LeerIva(double codigo);
// Adds the type. A code already stored is refused by the table's key (DbError) and nothing is
// written.
void InsertarIva(const Iva& fila);
// Rewrites the three rates of the type with the row's code. Returns the number of rows changed
// (0 when the code is not stored).
int ModificarIva(const Iva& fila);
// Removes the type of the code; products and documents that name it stay as they are. Returns
// the number of rows removed.
int BorrarIva(double codigo);

// The small tables keyed by a numeric code with a name and a third text: the shops (tienda),
// the warehouses (almacen) and the operators (operador). One shape, so one unit: each table is
// told by its name and columns.
#pragma once

#include <QString>
#include <optional>
#include <vector>

struct CodeNameTable {
    const char* table;
    const char* codeColumn; // integer key
    const char* nameColumn;
    const char* thirdColumn; // the address, or the operator's remarks
};
const CodeNameTable& Tiendas();
const CodeNameTable& Almacenes();
const CodeNameTable& Operadores();

// One row. The texts go in as given: the writers store them upper-cased.
struct CodigoNombre {
    qlonglong codigo = 0;
    QString nombre;
    QString tercero;
};

// Every row, in the order of its code.
std::vector<CodigoNombre> ListarCodigoNombre(const CodeNameTable& t);
// The row of the code; nullopt when it is not stored.
std::optional<CodigoNombre> LeerCodigoNombre(const CodeNameTable& t, qlonglong codigo);
// Adds the row, the name and the third text upper-cased. A code already stored is refused by
// the table's key (DbError).
void InsertarCodigoNombre(const CodeNameTable& t, const CodigoNombre& fila);
// Rewrites the name and the third text, upper-cased, of the row with the row's code. Returns
// the number of rows changed (0 when the code is not stored).
int ModificarCodigoNombre(const CodeNameTable& t, const CodigoNombre& fila);
// Removes the row of the code; documents that name it stay as they are. Returns the number of
// rows removed.
int BorrarCodigoNombre(const CodeNameTable& t, qlonglong codigo);

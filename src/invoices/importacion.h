// The rows of a workbook's first sheet as the invoice's lines come from them: one row a line,
// row 1 included (there is no heading row), up to the first row after it whose first column
// is empty. Columns: 1 reference, 2 description, 3 quantity, 4 price without VAT, 5 discount
// percentage, 6 a line of the long description.
//
// The texts are taken whole, never cut, up to what the line takes: a reference of up to 20
// characters (a bar code still finds its product), a description of up to 50 (the catalogue's),
// a line of the long description of up to 255. The numbers must be what the entry boxes would
// take typed: a quantity of whole units (up to six digits), a price with "." as its decimal
// point (up to ten characters, rounded to thousandths when a cell carries more decimals), a
// discount of 0 to 99. A formula whose result the workbook does not hold is never read as empty
// or 0. A cell that breaks its rule refuses the row, naming the row and the column.
#pragma once

#include "common/app_error.h"

#include <QString>

class FirstSheet;

struct FilaImportacion {
    int fila = 0;
    QString referencia;       // column 1, upper-cased
    QString descripcion;      // column 2, upper-cased
    QString cantidad;         // column 3 as the quantity box takes it ("" when empty)
    QString precio;           // column 4 as the price box takes it ("" when empty)
    QString descuento;        // column 5 as the discount box takes it ("" when empty)
    QString descripcionLarga; // column 6 as it is
};

// A row refused for one of its numbers.
class FilaRechazada : public AppError {
public:
    FilaRechazada(int fila, int columna, const QString& description);
    int Fila() const { return fila_; }
    int Columna() const { return columna_; }

private:
    int fila_;
    int columna_;
};

// Columns of the sheet.
enum ColumnaImportacion {
    kColReferencia = 1,
    kColDescripcion,
    kColCantidad,
    kColPrecio,
    kColDescuento,
    kColDescripcionLarga
};

// The last row the import enters: row 1 always, then each next row while its first column is
// not empty. Fails (AppError) when those rows run past the rows the reader kept.
int UltimaFilaImportacion(const FirstSheet& hoja);
// One row, its numbers checked (FilaRechazada).
FilaImportacion LeerFilaImportacion(const FirstSheet& hoja, int fila);
// A column as a spreadsheet names it: 1 -> "A", 27 -> "AA".
QString LetraColumna(int columna);

// The invoice tables: cabecera_factura_venta (one header row per invoice) and
// detalle_factura_venta (one row per line: the shared line columns and the invoice's own long
// description), their columns described once in documents/document_rows.h and named in every
// insert. The invoice screen
// and the invoicing of delivery notes write them through the two row writers below; the
// invoice screen reads them back through the reads.
//
// An invoice is its year and number (a unique index keeps them to one header); its lines carry
// no line number and come back in the order they were written, which is the grid order.
#pragma once

#include "documents/document_rows.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One header row. The defaults are what the direct invoice writes where the screen has no
// field.
struct CabeceraFactura : CabeceraDocumento {
    CabeceraFactura() {
        serie = QStringLiteral("VD");
        estado = QStringLiteral("1");
    }
};

// Where detalle_factura_venta holds the invoice's own column, the long description: after the
// shared line columns its first version had (up to `tratado`). A line column added to the
// shared list later is added by its migration after it, last, as to the delivery note's lines.
inline constexpr int kPosicionDescripcionLarga = int(ColLinea::tratado) + 1;

// One line row, and the invoice's own column.
struct LineaFactura : LineaDocumento {
    LineaFactura() { serie = QStringLiteral("VD"); }
    QString descripcionLarga;
};

// The row writers: one insert each, all values bound, noted for the save's error log in the
// form the invoice screen has always written them.
void InsertarCabeceraFactura(const CabeceraFactura& c);
void InsertarLineaFactura(const LineaFactura& l);

// A whole invoice inside the caller's transaction: the lines in order, then the header, all
// under the year of the header and the given number. `fila` (may be empty) is told the row
// being written: 1 to n for the lines, n + 1 for the header, as the error log shows it.
void EscribirFactura(const CabeceraFactura& cabecera, const std::vector<LineaFactura>& lineas,
                     qint64 numero, const std::function<void(int)>& fila = {});

// Removes an invoice: its header by NIF, year and number, its lines by year and number.
void BorrarFactura(const QString& nif, int ejercicio, qint64 numero);

// The years in which the customer has invoices, ascending, each once. A NIF of "*" lists the
// invoices of every other customer (a customer recorded with that NIF).
std::vector<int> EjerciciosFactura(const QString& nif);
// The customer's invoice numbers of a year, ascending (same "*" rule).
std::vector<qint64> NumerosFactura(const QString& nif, int ejercicio);
// The header of one invoice.
std::optional<CabeceraFactura> LeerCabeceraFactura(int ejercicio, qint64 numero);
// Its lines, in the order they were written; the price as the plain text of its number.
std::vector<LineaFactura> LeerLineasFactura(int ejercicio, qint64 numero);
// The NIF of one invoice, or none.
std::optional<QString> NifFactura(int ejercicio, qint64 numero);

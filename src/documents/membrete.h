// The blocks of the company edition on invoices and delivery notes: the letterhead at the top
// of every page, the company's bank-account line after the totals and the data-protection
// footer. Each prints at the printer's current position; the words come from the edition data
// (common/ediciones.h), the TORVELANDI edition in its date variant of the day of printing.
#pragma once

#include <QString>

class Printer;

// The indent of the footer lines on the invoice (the delivery note prints them without one).
inline const QString kSangriaPieFactura = QStringLiteral("   ");

// Courier New 8, then the ten letterhead lines of the edition (none for an unknown code). The
// printer keeps the font, size and colour of the last line.
void MembreteDocumento(Printer& printer, const QString& codigoEmpresa);
// Only when the account box is ticked: Courier New 8, then the edition's account line and an
// empty line (KOVA is the one edition with an account line).
void LineaCuentaEmpresa(Printer& printer, const QString& codigoEmpresa, bool checkCuenta);
// The footer lines in Courier New 6, each after the indent, then one empty line. An edition
// without footer prints only the empty line and leaves the font as it was.
void PieProteccionDatos(Printer& printer, const QString& codigoEmpresa, const QString& sangria);

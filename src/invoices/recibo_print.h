// The printed receipt of one due date of an invoice: one page addressed as an A4 sheet in
// millimetres (210 across, 297 down the printable area), four ruled boxes holding the number,
// the place of issue and the amount; the issue and due dates; the customer's bank account for
// the direct debit; the customer's names and address. Courier New 12.
//
// What it prints is what the invoice screen showed when the job started, handed over in a
// ReciboImpreso. A text longer than the room left in its box is cut at the box's edge; a
// number (the receipt number, the amount, the dates, the account) is never cut.
#pragma once

#include <QString>

class Printer;

struct ReciboImpreso {
    QString numero;      // the invoice number as shown ("00012")
    QString total;       // the amount this receipt asks: its due date's share (CuotaVencimiento,
                         // documents/due_dates.h)
    QString fecha;       // the invoice date as shown
    QString vencimiento; // the due date selected in the receipt-date list
    // The bank line: the bank's name as its label shows it, then the account's parts.
    QString banco, iban, codigoBanco, sucursal, digitoControl, numeroCuenta;
    QString nombreComercial, nombreFiscal, domicilio, codigoPostal, poblacion, provincia;
};

// The place of issue, the same for every edition.
inline const QString kLocalidadRecibo = QStringLiteral("VELORIAS");

// Draws the receipt on the document under way (the caller starts and ends the job).
void recibo(Printer& printer, const ReciboImpreso& r);

// The amount as printed: the total's number rounded to two decimals, "0.00".
QString ImporteRecibo(const QString& total);
// The print job's name: "Recibo ", the invoice's job name (NombreTrabajoFactura) and the due
// date as yyyymmdd ("Recibo 00012 20260315 - C0002 vto 20260515").
QString NombreTrabajoRecibo(const QString& numero, const QString& fecha, const QString& cliente,
                            const QString& vencimiento);
// The bank line: the bank's name, " / ", then IBAN, bank, branch, control digits and account
// separated by one blank. With `caben` characters of room the name is cut so that the account
// stays whole.
QString LineaBancoRecibo(const ReciboImpreso& r, int caben = 1000);

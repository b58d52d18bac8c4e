// The printed ticket: one document on the roll of the ticket printer, 40 columns of Courier New
// 8, printed with no dialog and no question. The letterhead of the company edition
// (MembreteTicket), the date, operator and number, two lines per item, the total and the closing
// lines. Everything comes from what the point-of-sale screen showed when the ticket was
// charged, kept in a TicketImpreso, so a failed print can be tried again after the screen has
// moved on.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Printer;

struct TicketImpreso {
    // The company code the screen read at load; empty when config.ini could not be read.
    QString codigoEmpresa;
    // When the ticket was stored: the date and time printed, and the letterhead's date variant.
    QDateTime momento;
    QString operador;      // the operator's list entry as shown ("1 /ANA")
    QString tienda;        // the shop's list entry as shown ("1 /CENTRAL")
    QString numero;        // the ticket number as shown ("000042")
    QStringList elementos; // the ticket items (pos/ticket_item.h), in list order
    QString total;         // the total to pay as its label shows it
};

// The roll the ticket printer takes.
inline constexpr double kAnchoRolloMm = 80;

// The letterhead lines of the edition (db/ediciones.json, block "membrete_ticket") in the
// date variant of that day; none for an edition without one (KOVA, any other code) nor for an
// empty code.
void MembreteTicket(Printer& printer, const QString& codigoEmpresa, const QDate& hoy);

// The three parts, always in this order: Courier New 8 and the letterhead; the date line,
// number line, column header and the item lines; the total, the closing lines and the end of
// the document, which sends it to the printer.
void CabeceraTicket(Printer& printer, const TicketImpreso& ticket);
void DetalleTicket(Printer& printer, const TicketImpreso& ticket);
void PieTicket(Printer& printer, const TicketImpreso& ticket);

// The whole ticket as one document on an 80 mm roll, one copy, named after the ticket. A
// failure drops what was printed (nothing partial reaches the printer) and is thrown on
// (AppError); so is a print job of another paper still under way (Printer::JobRunning).
void ImprimirTicket(Printer& printer, const TicketImpreso& ticket);

// The two lines of an item: the description from column 3, then the reference, the units
// ending by column 25, the unit price ending in column 32 and the line total in column 39.
QStringList LineasElemento(const QString& elemento);

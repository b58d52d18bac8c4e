// The document counters of table series: one row per kind of document, year, shop and series
// holding the last number used. Every numbered document (invoices, delivery notes, tickets)
// takes its numbers here, by one protocol:
//
//   - a new document is proposed the stored number + 1 (1 without a row);
//   - saving it records its number inside the save's own transaction, re-reading the row there:
//     the number given is the one shown, unless another document took it meanwhile (or the
//     shown one is not above the stored one), and then the stored number + 1;
//   - a document numbered with no number shown takes the stored number + 1;
//   - receiving documents numbered elsewhere raises a counter to at least their number.
//
// A counter never goes down and never gives a number twice; deleting a document leaves it as
// it is, so a deleted number is not used again. Each row is found by its four key columns,
// which a unique index keeps to one row per key.
#pragma once

#include <QString>
#include <QtGlobal>

// The key of one counter row; the kind of document is always "VN" (sales).
struct Contador {
    int ejercicio = 0;
    int tienda = 0;
    QString serie;
};

// Direct invoices and the invoices made from delivery notes: one sequence per year ("FD",
// shop 0).
Contador ContadorFactura(int ejercicio);
// Delivery notes: one sequence per shop and year ("AV").
Contador ContadorAlbaran(int ejercicio, int tienda);
// Tickets: one sequence per point-of-sale shop and year ("TI").
Contador ContadorTicket(int ejercicio, int tienda);

// The last number used, 0 when the row does not exist.
qint64 UltimoNumero(const Contador& c);
// Whether the row exists (the invoice lists take it as the sign that a year has invoices).
bool ExisteContador(const Contador& c);
// The number a new document is proposed.
qint64 ProponerNumero(const Contador& c);

// Records the number of a document being saved, inside the save's transaction (it refuses to
// run outside one): re-reads the row and gives max(shown, stored + 1), writes it and returns
// it. When the result differs from the shown number the screen shows the new one and says so
// (AvisoNumeroAsignado).
qint64 RegistrarNumero(const Contador& c, qint64 mostrado);
// Takes the next number for a document with no number shown (invoicing a delivery note),
// inside the save's transaction.
qint64 TomarNumero(const Contador& c);
// Raises the counter to at least n (a delivery note received with number n), inside the
// receiving transaction; a counter already at n or above stays.
void ElevarContador(const Contador& c, qint64 n);

// "Se ha asignado el número 00012 porque el 00011 ya estaba usado." with the document's number
// picture ("00000", "000000").
QString AvisoNumeroAsignado(qint64 mostrado, qint64 asignado, const QString& picture);

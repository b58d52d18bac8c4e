// The ticket tables: cabecera_diaria_ticket, one row per charged ticket, and
// detalle_diaria_ticket, one row per line. Every insert names its columns (the error log shows
// it by position, as always). A ticket is its shop,
// series "TI", year and number, which the header and its lines share. Nothing in the program
// reads them back.
#pragma once

#include "common/money.h"

#include <QString>
#include <QStringList>
#include <functional>

// The header of a ticket, 15 columns; the four spare columns at the end are always 0, 0, 1, 0.
struct FilaCabeceraTicket {
    QString tienda; // the shop's code as text ("1")
    int ejercicio = 0;
    qint64 numero = 0;
    QString operador;       // the first two characters of the operator's list entry ("1 ")
    QString nombreOperador; // the entry from its fourth character on
    QString fecha;          // dd/mm/yyyy
    QString hora;           // hh:mm:ss
    Money total;            // to pay, VAT included
    Money descuento;
    Money iva; // the VAT of every line
};

// The series of every ticket.
inline const QString kSerieTicket = QStringLiteral("TI");

// Inserts the header row.
void InsertarCabeceraTicket(const FilaCabeceraTicket& cabecera);
// Inserts the line row of a ticket item (pos/ticket_item.h) under the header's key: reference
// and description with their trailing blanks, unit price (line total / units, two decimals),
// units, line total and the rate, all read from the item by position.
void InsertarLineaTicket(const FilaCabeceraTicket& cabecera, const QString& elemento);

// Writes a ticket: the header, then one line row per item in the list's order. Run inside the
// save's transaction (documents/error_log.h GuardarDocumento), after the number has been
// recorded in the shop's counter; fila is told the line being written (0 for the header).
void EscribirTicket(const FilaCabeceraTicket& cabecera, const QStringList& elementos,
                    const std::function<void(int)>& fila = {});

// The ticket item: the 80-character text of one line of a point-of-sale ticket. The ticket list
// shows it under its column headings, and taking a line back, storing the ticket and printing it
// all read it back by position.
//
//   columns  1-14  the reference, blank-padded (a reference has 13 characters at most)
//           15-61  the first 47 characters of the description, blank-padded
//              62  a blank
//           63-65  the VAT rate as its shortest text ("21", "4", "5.5"), cut to 3 characters
//           66-70  the units as typed (5 characters at most)
//           71-80  the line total "0.00", ending in column 80
//
// Read back: the reference is columns 1-13, the description 15-61, the rate the value of 63-64,
// the units 66-70 and the line total the value of the last 8 characters, so an item carries
// whole rates of up to two digits and line totals of up to 8 characters (LineaCabeEnTicket).
#pragma once

#include "common/money.h"

#include <QString>

inline constexpr int kLargoElementoTicket = 80;
// The line total is read back from the last 8 characters of the item.
inline constexpr int kLargoTotalLinea = 8;

// A single-precision rate as its shortest text, the way the item and the rate labels show it.
QString TextoTipoIva(float tipo);

// The item of a line: reference, description and units as the entry row holds them, the
// line's rate and its total (units x price, rounded to two decimals).
QString ElementoTicket(const QString& referencia, const QString& descripcion, float tipo,
                       const QString& unidades, Money total);

// Whether an item can carry the line total back: "0.00" no longer than 8 characters
// (99999.99 down to -9999.99).
bool LineaCabeEnTicket(Money total);

// What an item holds, read back by position.
struct ElementoLeido {
    QString referencia;  // columns 1-13, trailing blanks kept
    QString descripcion; // columns 15-61, trailing blanks kept
    double tipo = 0;     // the value of columns 63-64
    QString unidades;    // columns 66-70 as they stand
    Money total;         // the value of the last 8 characters

    // The value of the units.
    Exact NumUnidades() const;
    // The line total divided by the units, to two decimals: the unit price with VAT (0 for no
    // units, which the screen never lets into a ticket).
    Money PrecioUnidad() const;
};
ElementoLeido LeerElemento(const QString& elemento);

// What the printed invoice and delivery note make of the captions and texts of their screens:
// the payment terms of the title line, the amounts of the totals row, a text kept on its line.
#pragma once

#include <QString>

// The payment terms from the caption of the due-day terms (the count of due dates, "/", and
// the twelve day offsets each followed by ","): one due date at 0 days prints "CONTADO", one at
// 30, 60 or 90 days "30 Días", "60 Días" or "90 Días"; any other caption prints whole. The
// count and the first offset are compared whole, so a single due date at 300 days prints its
// caption, not "30 Días".
QString FormaPagoImpresa(const QString& vencimientos);
// The payment terms for a title line of `ancho` characters that begins with `antes`: the terms
// above; a caption printed whole that would carry the line past its width is cut to the offsets
// its count uses ("3/30,60,90,"): the twelve offsets of a caption run a line some 20 columns
// past the sheet, and those after the count mean nothing. "CONTADO" and "30 Días" are never
// changed.
QString FormaPagoEnLinea(const QString& antes, const QString& vencimientos, int ancho);

// An amount of the printed totals: the caption's number brought to two decimals, a half to the
// even digit, formatted "0.00".
QString ImporteImpreso(const QString& caption);

// A text kept on one printed line: a line break or a tab inside it (a cell of a workbook, say)
// would make the printer start another line and upset the count of the page. Each control
// character becomes a blank.
QString EnUnaLinea(const QString& texto);

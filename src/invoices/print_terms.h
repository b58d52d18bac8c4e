// What the printed invoice and its receipt make of the screen's texts: the payment terms of the
// data line, the amounts of the totals row, a text kept on its printed line. The delivery note
// prints the same terms.
#pragma once

#include <QString>

// The payment terms from the caption of the due-day terms (the count of due dates, "/", and the
// twelve day offsets each followed by ","): one due date at 0 days prints "CONTADO", one at 30,
// 60 or 90 days "30 Días", "60 Días" or "90 Días"; any other caption prints whole. The count
// and the first offset are compared whole: one due date at 300 days ("1/300,...") prints its
// caption, not "30 Días".
QString FormaPagoImpresa(const QString& vencimientos);

// An amount of the printed totals: the caption's number brought to two decimals, a half going
// to the even digit, formatted "0.00".
QString ImporteImpreso(const QString& caption);

// A text kept on one printed line: a line break or a tab inside it (a cell of a workbook, say)
// would make the printer start another line and upset the count of the page. Each control
// character becomes a blank.
QString EnUnaLinea(const QString& texto);

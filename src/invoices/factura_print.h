// The printed invoice on the character grid of the printer (Courier New 12 under the edition's
// letterhead): the page header (letterhead, customer block, the invoice's data line, the column
// header between two rules), the lines in fixed columns, 39 to a page with a continuation
// marker and the full header again on every page, the long description, and on the last page
// the totals, the company's account line and the legal footer.
//
// The three parts print what the screen showed when the job started, handed over in a
// DocumentoImpreso, so they lay out and test without any window.
//
// A text longer than its column is cut to it on paper; a number is never cut: one that does
// not fit its column pushes the rest of the line to the right, always one blank after the
// field before, so that two amounts never run together.
#pragma once

#include "documents/documento_impreso.h"

#include <QString>
#include <vector>

class Printer;

// Body lines of a page, between the column header and the marker (or the totals).
inline constexpr int kLineasPaginaFactura = 39;
inline const QString kContinuaFactura = QStringLiteral("> > > CONTINUA > > >");

// A rule along the top edge of the current text line, from the left edge to two units short of
// the right one; the next text prints on that same line.
void RayaHorizontal(Printer& printer);

// The page header: the letterhead, five customer lines, three empty lines, the data line and
// the column header between two rules. The first one of a document fits the sheet to the
// invoice first (EncajarFactura).
void cabecerafactura(Printer& printer, const DocumentoImpreso& f);
// Gives the printer the height of the invoice's tallest page (a full body with the totals,
// account line and footer), so that such a page is scaled to fit the sheet whole instead of
// spilling the end of its footer onto a sheet of its own.
void EncajarFactura(Printer& printer, const DocumentoImpreso& f);
// The lines and the long description with their page breaks (marker, new page, header), then
// the empty lines that end the last page's body after its 38th line, or sooner where the sheet
// would not hold the totals and the footer after them.
void detallefactura(Printer& printer, const DocumentoImpreso& f);
// The totals between two rules, the company's account line when ticked, the footer.
void piefactura(Printer& printer, const DocumentoImpreso& f);

// One body line, 81 characters when everything fits.
QString LineaDetalleFactura(const std::array<QString, 7>& celdas);
// The data line of the header.
QString LineaDatosFactura(const DocumentoImpreso& f);
// The totals header that fits the invoice (with or without equivalence surcharge) and the
// totals row.
QString CabeceraTotalesFactura(const DocumentoImpreso& f);
QString LineaTotalesFactura(const DocumentoImpreso& f);
// The long description split into its printed lines (none when it is empty).
std::vector<QString> LineasDescripcionLarga(const QString& texto);
// The pages the body takes: 1, or more when it holds more than 40 lines.
int PaginasFactura(const DocumentoImpreso& f);

// The name of the print job: the number, a blank, the date as yyyymmdd, " - " and the customer
// code ("00012 20260315 - C0002"). A date that is not one is written as it stands.
QString NombreTrabajoFactura(const QString& numero, const QString& fecha, const QString& cliente);

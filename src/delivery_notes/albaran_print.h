// The printed delivery note (also as a proforma or a quotation): the company letterhead, the
// customer block, the title line, the lines in fixed-width columns, 39 to a sheet, the totals
// and the legal footer, in "Courier New" on the character grid.
//
// After the 39th line of a sheet come the continuation marker, four empty lines and the page
// header again, in the same stream: the sheet ends where the printer's page is full, as a
// printer feeds its paper, or before a page header that would not fit whole on it.
//
// The three parts print what the screen shows at the moment each one runs; the screen hands
// them its texts in a DocumentoImpreso.
#pragma once

#include "documents/documento_impreso.h"

#include <QString>

class Printer;

// The page header: the letterhead, the five customer lines, an empty line, the title line, and
// the column header between two rules. The first one of a document fits the sheet to the note
// first (EncajarAlbaran).
void cabeceraalbaran(Printer& printer, const DocumentoImpreso& a);
// Gives the printer the height of the note's tallest sheet (header, 39 lines, totals and
// footer), so that such a sheet is scaled to fit whole instead of spilling the end of its
// footer onto a sheet of its own.
void EncajarAlbaran(Printer& printer, const DocumentoImpreso& a);
// The lines with their breaks (each break repeats the page header), then the empty lines that
// bring the last sheet's lines to 37.
void detallealbaran(Printer& printer, const DocumentoImpreso& a);
// The totals between two rules, the legal footer without indent, an empty line.
void piealbaran(Printer& printer, const DocumentoImpreso& a);

// One printed line of the grid, 80 characters. An amount too long for its field (and its
// blank in front) is printed as asterisks filling the field, never cut to a wrong number.
QString LineaDetalleAlbaran(const std::array<QString, 7>& celdas);
// The totals values line, each value at its column; a value too long for the gap to the next
// one fills the gap with asterisks.
QString LineaTotalesAlbaran(const DocumentoImpreso& a);
// The title line.
QString LineaTituloAlbaran(const DocumentoImpreso& a);
// The sheets the lines of a grid of `filas` rows (header row included) take.
int PaginasAlbaran(int filas);

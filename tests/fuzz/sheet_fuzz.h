// What both workbook fuzz targets require of a reader, given the bytes it was handed: a first
// sheet within the limits or a SpreadsheetError with a number and a description; then the
// import's row rules take or refuse each row of that sheet, naming the row.
#pragma once

#include "common/spreadsheet.h"
#include "invoices/importacion.h"

#include <algorithm>
#include <cstdlib>

template <class Read> int CheckSheetAndRows(Read read, const SpreadsheetLimits& limits) {
    FirstSheet sheet;
    try {
        sheet = read();
    } catch (const SpreadsheetError& e) {
        if (e.Number() == 0 || e.Description().isEmpty())
            std::abort();
        return 0;
    }
    if (sheet.Rows() > limits.maxRows || (sheet.Truncated() && sheet.RowLimit() != limits.maxRows))
        std::abort();
    for (int r = 1; r <= sheet.Rows(); ++r)
        for (int c = 1; c <= limits.maxColumns + 1; ++c)
            if (sheet.Cell(r, c).kind == SheetCell::Text &&
                sheet.Text(r, c).size() > limits.maxCellChars)
                std::abort();
    try {
        const int last = UltimaFilaImportacion(sheet);
        if (last < 1 || last > std::max(1, sheet.Rows()))
            std::abort();
        for (int r = 1; r <= last; ++r) {
            try {
                (void)LeerFilaImportacion(sheet, r);
            } catch (const FilaRechazada& e) {
                if (e.Fila() != r || e.Description().isEmpty())
                    std::abort();
            }
        }
    } catch (const FilaRechazada&) {
        std::abort(); // caught above
    } catch (const AppError& e) {
        if (!sheet.Truncated() || e.Description().isEmpty())
            std::abort();
    }
    return 0;
}

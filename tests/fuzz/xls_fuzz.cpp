// libFuzzer target for the reader of .xls workbooks (scripts/fuzz-xls builds and runs it; it is
// not part of the test binaries). The program runs this reader in a child process, yet it must
// hold by itself: any bytes either give a first sheet within the limits or are refused with a
// SpreadsheetError that has a number and a description; the rows of a sheet then go through the
// import's row rules, which take or refuse each row the same way.
#include "common/spreadsheet.h"
#include "invoices/importacion.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SpreadsheetLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxRows = 200;
    limits.maxColumns = 16;
    limits.maxCellChars = 300;
    FirstSheet sheet;
    try {
        sheet = ReadFirstSheetXls(bytes, QStringLiteral("fuzz.xls"), limits);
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

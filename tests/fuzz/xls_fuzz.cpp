// libFuzzer target for the reader of .xls workbooks (scripts/fuzz-xls builds and runs it; it is
// not part of the test binaries). The program runs this reader in a child process, yet it must
// hold by itself: any bytes either give a first sheet within the limits or are refused with a
// SpreadsheetError that has a number and a description; the rows of a sheet then go through the
// import's row rules, which take or refuse each row the same way.
#include "sheet_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SpreadsheetLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxRows = 200;
    limits.maxColumns = 16;
    limits.maxCellChars = 300;
    return CheckSheetAndRows(
        [&] { return ReadFirstSheetXls(bytes, QStringLiteral("fuzz.xls"), limits); }, limits);
}

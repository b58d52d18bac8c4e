// The cells of the first sheet of a workbook, read passively: an .xlsx through the zip layer and
// an XML reader, an .xls (Excel 5 to 2003: a compound document holding the workbook's records)
// by a reader of our own, run in a child process (corvalent-xls) with a time and memory limit.
// Nothing of the workbook is ever run: a formula gives the result the workbook saved with it; a
// formula without one (never calculated, or to be calculated again when the workbook is opened)
// is told apart (SheetCell::Unsaved), never read as empty or 0. Macros are never looked at.
//
// Both readers show a cell the same way: a number in a date format as its date "dd/mm/yyyy"
// (a time as "hh:mm:ss", both joined by a blank), a boolean as VERDADERO or FALSO, an error
// value as its text (#N/A).
//
// Reading never trusts the file:
//  - the kind is told by the file's first bytes (a zip is an .xlsx, a compound document an
//    .xls), not by its name; anything else is refused;
//  - the bytes unpacked from an .xlsx (each part) and the size of an .xls are capped, and so are
//    the rows and the columns kept (SpreadsheetLimits);
//  - a damaged, truncated, foreign or password-protected workbook is a SpreadsheetError with a
//    Spanish description, never a crash. XML with a document type declaration is refused (a
//    workbook never has one; entity tricks come that way).
//
// The first sheet is the first sheet of the workbook's list (the first tab), found in an .xlsx
// through the package's relationships, as a spreadsheet program finds it.
#pragma once

#include "common/app_error.h"
#include "common/error_numbers.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <vector>

class SpreadsheetError : public AppError {
public:
    using AppError::AppError;
};

// Error numbers of the reader (besides the zip layer's, whose numbers pass through).
enum SpreadsheetErrorNumber : int {
    kHojaNoExiste = kErrArchivoNoEncontrado, // no such file
    kHojaIlegible = kErrAccesoArchivo,       // the file cannot be read
    kHojaNoEsLibro = 32001,                  // neither an .xlsx nor an .xls
    kHojaDanada = 32002,                     // damaged or incomplete
    kHojaGrande = 32003,                     // over the size limit
    kHojaProtegida = 32004,                  // protected with a password
    kHojaSinHojas = 32005,                   // a workbook without any sheet
    kHojaLector = 32006, // the .xls reader failed, ran out of time or memory, or is missing
};

struct SpreadsheetLimits {
    // Bytes of one part of an .xlsx once unpacked (the sheet, the shared strings...), and the
    // size of an .xls file.
    qint64 maxBytes = qint64(64) << 20;
    // Rows kept, from row 1: rows beyond are not read (see FirstSheet::Truncated).
    int maxRows = 10000;
    // Columns kept, from column 1: cells beyond are ignored.
    int maxColumns = 64;
    // Characters kept of a text cell: the most a spreadsheet program lets a cell hold. A longer
    // text keeps its beginning and is marked (SheetCell::cut); more is never held in memory.
    int maxCellChars = 32767;
    // Seconds the child reader of an .xls is given before it is stopped.
    int readerSeconds = 30;
};

struct SheetCell {
    // Unsaved: a formula whose result the workbook does not hold, or holds but asks to be
    // calculated again (FirstSheet::AsksRecalculation); it reads as the empty text.
    enum Kind { Empty, Text, Number, Unsaved };
    Kind kind = Empty;
    QString text;      // a text cell's text (also a boolean, an error or a date kept as text)
    double number = 0; // a number cell's value
    bool cut = false;  // the text was longer than SpreadsheetLimits::maxCellChars

    // The cell as a text: a number in the program's number form ("." decimal separator, no
    // exponent, at most 15 significant digits: a bar code kept as a number reads
    // 8410000000000), a text as it is, an empty cell as the empty text.
    QString AsText() const;
};

class FirstSheet {
public:
    // The cell at a row and column counted from 1; an empty cell outside what was read.
    const SheetCell& Cell(int row, int column) const;
    QString Text(int row, int column) const { return Cell(row, column).AsText(); }
    // The last row that holds a kept cell (0: none).
    int Rows() const { return static_cast<int>(rows_.size()); }
    // True when the sheet has rows beyond the rows kept; RowLimit() is then the last row kept.
    bool Truncated() const { return rowLimit_ > 0; }
    int RowLimit() const { return rowLimit_; }
    // The file it came from, as the errors name it.
    const QString& Source() const { return source_; }
    // The workbook asks for every formula to be calculated again when it is opened: what it
    // saved with them may not be what the sheet shows, so each formula reads Unsaved.
    bool AsksRecalculation() const { return recalculation_; }

    // Used by the readers.
    void Set(int row, int column, SheetCell cell);
    void SetTruncated(int rowLimit) { rowLimit_ = rowLimit; }
    void SetSource(const QString& source) { source_ = source; }
    void SetAsksRecalculation(bool asks) { recalculation_ = asks; }

private:
    std::vector<std::vector<SheetCell>> rows_;
    int rowLimit_ = 0;
    QString source_;
    bool recalculation_ = false;
};

// The first sheet of the workbook in that file (.xlsx or .xls, told by its content). An .xls is
// read by the child reader: its crash, a limit it reaches or its absence is a SpreadsheetError
// (kHojaLector) and the program goes on.
FirstSheet ReadFirstSheet(const QString& path, const SpreadsheetLimits& limits = {});
// The first sheet of an .xlsx already in memory; `source` names it in the errors.
FirstSheet ReadFirstSheetXlsx(const QByteArray& bytes, const QString& source,
                              const SpreadsheetLimits& limits = {});
// The first sheet of an .xls already in memory, read in this process (the child reader's work;
// also what the tests and the fuzz target call).
FirstSheet ReadFirstSheetXls(const QByteArray& bytes, const QString& source,
                             const SpreadsheetLimits& limits = {});
// The first sheet of the .xls in that file, read by the child reader.
FirstSheet ReadXlsInChild(const QString& path, const SpreadsheetLimits& limits = {});

// The child reader of .xls workbooks: by default corvalent-xls beside the program's executable;
// tests, whose executables live elsewhere, name it.
void SetXlsReaderPath(const QString& path);
QString XlsReaderPath();
// The child reader's side: reads the .xls and writes the sheet (or the refusal) to `out` in the
// form ReadFirstSheet takes back. Returns the exit code.
int RunXlsReader(const QString& path, const SpreadsheetLimits& limits, FILE* out);

// Shared by the two readers: how a number format shows its number, and the cells as shown.
enum class NumberShown { Number, Date, Time, DateTime };
// A built-in number format (its id), or a format code of the workbook.
NumberShown ShownByBuiltIn(int id);
NumberShown ShownByCode(QStringView code);
// A number under its format: a date, a time or both as text (serial days since the workbook's
// epoch), a plain number otherwise, or a number no date can be made of.
SheetCell NumberCell(double value, NumberShown shown, bool date1904);
SheetCell BooleanCell(bool value);
// Their refusals: a workbook is named by its file name («libro.xls»).
[[noreturn]] void FailWorkbook(int number, const QString& description);
QString WorkbookNamed(const QString& source);
[[noreturn]] void FailDamagedWorkbook(const QString& source);
// "El libro «x» es demasiado grande para importarlo (más de N MB)": past `maxBytes`.
[[noreturn]] void FailWorkbookTooBig(const QString& source, const SpreadsheetLimits& limits);

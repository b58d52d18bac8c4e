// The cells of the first sheet of a workbook, read passively: an .xlsx through the zip layer and
// an XML reader, an .xls through FreeXL. Nothing of the workbook is ever run: formulas give the
// value the workbook saved with them, macros are never looked at.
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

#include <QByteArray>
#include <QString>
#include <vector>

class SpreadsheetError : public AppError {
public:
    using AppError::AppError;
};

// Error numbers of the reader (besides the zip layer's, whose numbers pass through).
enum SpreadsheetErrorNumber : int {
    kHojaNoExiste = 53,     // no such file
    kHojaIlegible = 75,     // the file cannot be read
    kHojaNoEsLibro = 32001, // neither an .xlsx nor an .xls
    kHojaDanada = 32002,    // damaged or incomplete
    kHojaGrande = 32003,    // over the size limit
    kHojaProtegida = 32004, // protected with a password
    kHojaSinHojas = 32005,  // a workbook without any sheet
};

struct SpreadsheetLimits {
    // Bytes of one part of an .xlsx once unpacked (the sheet, the shared strings...), and the
    // size of an .xls file.
    qint64 maxBytes = qint64(64) << 20;
    // Rows kept, from row 1: rows beyond are not read (see FirstSheet::Truncated).
    int maxRows = 10000;
    // Columns kept, from column 1: cells beyond are ignored.
    int maxColumns = 64;
};

struct SheetCell {
    enum Kind { Empty, Text, Number };
    Kind kind = Empty;
    QString text;      // a text cell's text (also a boolean, an error or a date kept as text)
    double number = 0; // a number cell's value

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

    // Used by the readers.
    void Set(int row, int column, SheetCell cell);
    void SetTruncated(int rowLimit) { rowLimit_ = rowLimit; }
    void SetSource(const QString& source) { source_ = source; }

private:
    std::vector<std::vector<SheetCell>> rows_;
    int rowLimit_ = 0;
    QString source_;
};

// The first sheet of the workbook in that file (.xlsx or .xls, told by its content).
FirstSheet ReadFirstSheet(const QString& path, const SpreadsheetLimits& limits = {});
// The first sheet of an .xlsx already in memory; `source` names it in the errors.
FirstSheet ReadFirstSheetXlsx(const QByteArray& bytes, const QString& source,
                              const SpreadsheetLimits& limits = {});

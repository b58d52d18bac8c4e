// dBase tables: a folder of .dbf files opened as a database, each file a table named as the
// file without its extension. Serves the look-up in a chain's catalogue, which the program
// searches and never writes; a plain writer (DbfWriter) makes the demo catalogue and the tests'
// tables.
//
// A table is read whole when opened and checked at once: a damaged, truncated or foreign file
// is refused there with a DbfError, so reading its records afterwards never fails on the data.
// A value that is not one of its field's type ("12a" in a number, 30 February in a date) is
// no damage of the file: it reads as an empty field and the other values are read as they are.
// Values come as QVariant, a null QVariant standing for an empty field:
//   C (text)            QString, in the table's code page, trailing blanks removed; all
//                       blank -> Null
//   N, F (number)       double; blank or all asterisks (empty or too big for the field, as
//                       dBase and GIS tools write it) -> Null
//   D (date, yyyymmdd)  QDate; blank or 00000000 -> Null
//   L (logical)         bool (T/Y true, F/N false); blank or ? -> Null
//   M, B, G (memo)      Null: memo files (.dbt) are not read
//   any other type      its bytes as text, as for C
// Records marked deleted are skipped.
//
// Code page: taken from the table's language-driver byte; one it names that is not listed here
// is read as CP850, the DOS code page of Spanish installations (it holds every Spanish letter at
// the same place as CP437, plus the accented capitals). A table that names none (0, as dBase III
// wrote them, and as LibreOffice and shapefile tools still write Windows-1252 or UTF-8 tables)
// is read in the code page its .cpg file names (shapefile tools write one beside the table);
// without one, texts that are valid UTF-8 with characters beyond ASCII are UTF-8, and otherwise
// CP850 or Windows-1252, whichever makes more of the bytes beyond ASCII Spanish letters (CP850
// when neither does).
#pragma once

#include "common/app_error.h"
#include "common/codepages.h"
#include "common/error_numbers.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class DbfError : public AppError {
public:
    using AppError::AppError;
};

// Error numbers of the dBase layer.
enum DbfErrorNumber : int {
    kDbfNoCurrentRecord = kErrSinRegistroActual, // read with no current record
    kDbfNoFolder = 3044,                         // the folder does not exist
    kDbfNoTable = 3011,                          // no file for the table in the folder
    kDbfCannotRead = 3051,                       // the file exists but cannot be read
    kDbfDamaged = 3049,                          // damaged or truncated table
    kDbfNoField = kErrCampoNoExiste,             // no field of that name
    kDbfNotDbase = kErrFormatoNoReconocido,      // not a dBase table at all
    kDbfCannotWrite = kErrNoSeEscribe,           // the file cannot be written
};

struct DbfField {
    QString name; // as stored, usually upper case
    char type;    // 'C', 'N', 'F', 'D', 'L', 'M' ...
    int length;
    int decimals;
    int offset; // from the start of the record (the deletion flag is byte 0)
};

namespace dbf_detail {
struct TableData;
}

// One record of a table, as conditions and cursors see it; valid while its table or recordset
// lives. Field names ignore letter case; a name the table lacks is a DbfError.
class DbfRow {
public:
    QVariant Field(const QString& name) const;
    QVariant FieldAt(int index) const;
    bool IsNull(const QString& name) const { return Field(name).isNull(); }
    // Null gives "", numbers their number form, dates dd/mm/yyyy.
    QString Text(const QString& name) const;
    // Null gives 0, a text its leading number.
    double Num(const QString& name) const;
    // The record's number in the file, from 1 (deleted records counted). A test seam: the
    // program reads the records in order; the tests see by it which ones the reader skipped.
    int RecordNumber() const;

private:
    friend class DbfTable;
    friend class DbfRecordset;
    DbfRow(const dbf_detail::TableData* data, qsizetype start) : data_(data), start_(start) {}
    const dbf_detail::TableData* data_;
    qsizetype start_; // byte offset of the record in the file
};

// The records a selection found, in order, read like a database Recordset. It keeps its table's
// data alive on its own.
class DbfRecordset {
public:
    DbfRecordset() = default;

    bool Eof() const { return pos_ >= rows_.size(); }
    int AbsolutePosition() const { return Eof() ? -1 : static_cast<int>(pos_); }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    void MoveNext();
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }

    // The current record; reading with none is a DbfError.
    DbfRow Row() const;
    QVariant Field(const QString& name) const { return Row().Field(name); }
    bool IsNull(const QString& name) const { return Row().IsNull(name); }
    QString Text(const QString& name) const { return Row().Text(name); }
    double Num(const QString& name) const { return Row().Num(name); }

    int FieldCount() const;
    QString FieldName(int index) const;

private:
    friend class DbfTable;
    std::shared_ptr<const dbf_detail::TableData> data_;
    std::vector<qsizetype> rows_;
    size_t pos_ = 0;
};

// One table, read and checked in full. Cheap to copy (the data is shared).
class DbfTable {
public:
    // An empty table: no fields, no records.
    DbfTable();
    // Reads a .dbf file, and the .cpg beside it if there is one. A missing, unreadable, damaged
    // or foreign file is a DbfError.
    static DbfTable Read(const QString& path);
    // Reads a table from bytes already in memory; `source` names it in the errors, `cpg` is the
    // text of its .cpg file (none: empty).
    static DbfTable FromBytes(const QByteArray& bytes, const QString& source,
                              const QByteArray& cpg = {});

    int FieldCount() const;
    const DbfField& Field(int index) const;
    // -1 when the table has no such field (letter case ignored).
    int FieldIndex(const QString& name) const;
    // Records that are not deleted.
    int RecordCount() const;
    CodePage Codes() const;

    using Condition = std::function<bool(const DbfRow&)>;
    // The records meeting the condition (all without one), in file order, or ascending by the
    // field `orderBy` when given: Null first, numbers by value, texts in Spanish order with
    // case ignored, dates by date; ties keep file order.
    DbfRecordset Select(const Condition& where = {}, const QString& orderBy = {}) const;

private:
    std::shared_ptr<const dbf_detail::TableData> data_;
};

// A folder of dBase files opened as one database.
class DbfFolder {
public:
    // A missing folder is a DbfError.
    explicit DbfFolder(const QString& folder);

    const QString& Path() const { return folder_; }
    // The table of that name, letter case ignored both in the name and in the file's (articulo
    // finds ARTICULO.DBF; where two files differ only in case, the one spelled as asked wins,
    // else the first in name order). The file is read at every call, so a table replaced in
    // the meantime is always seen as it is now (a file rewritten within the same instant and
    // with the same size would fool any check by date and size).
    DbfTable Table(const QString& name);

private:
    QString folder_;
};

// A dBase III table to write, byte for byte. Each value is given as the bytes its field holds
// (texts in the table's code page, see Encode; numbers as digits with "."), cut to the field's
// length and filled out with blanks, numbers on the left and everything else on the right.
// Nothing is checked, so that a test can place any fault it needs.
struct DbfWriter {
    struct FieldSpec {
        QByteArray name; // up to 10 characters
        char type;       // 'C', 'N', 'D', 'L' ...
        int length;
        int decimals = 0;
    };
    struct Row {
        bool deleted = false;
        std::vector<QByteArray> values; // in field order; missing ones are blank
    };

    unsigned char version = 0x03; // dBase III, no memo file
    unsigned char driver = 0x00;  // language driver: none (Encode writes CP850)
    QDate updated;                // the header's date of last change; none writes zeros
    bool endMark = true;          // the 0x1A after the records
    std::vector<FieldSpec> fields;
    std::vector<Row> rows;

    void Add(std::vector<QByteArray> values, bool deleted = false) {
        rows.push_back({deleted, std::move(values)});
    }
    // A text in the code page that the table's language driver names.
    QByteArray Encode(const QString& text) const;
    QByteArray Bytes() const;
};

// Writes the table to a file, replacing it whole; a file that cannot be written is a DbfError.
void WriteDbf(const QString& path, const DbfWriter& table);

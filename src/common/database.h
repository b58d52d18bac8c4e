// The database layer: one SQLite file opened shared and read-write, statements run with bound
// values, results read row by row by column name, or stepped straight into the caller's rows.
#pragma once

#include "common/app_error.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Database;
struct CacheSentencias;
struct EntradaSentencia;

// The error of a statement or of the file: the engine's number and a description.
class DbError : public AppError {
public:
    using AppError::AppError;
};

// The rows of one query, read in full when it is opened: a screen reads them within one
// handler and no lock on the file outlives the query.
class Recordset {
public:
    Recordset() = default;

    // No current row: an empty result, or moved past the last row.
    bool Eof() const { return pos_ >= rows_.size(); }
    // -1 when there is no current row; 0 on the first row.
    int AbsolutePosition() const { return Eof() ? -1 : static_cast<int>(pos_); }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    void MoveNext();
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    void Close();

    // The column of the current row by name (letter case ignored); a null QVariant stands for
    // Null. Asking for a column the query does not have, or reading with no current row, is
    // an error.
    QVariant Field(const QString& name) const;
    bool IsNull(const QString& name) const { return Field(name).isNull(); }
    // The column as text: Null gives the empty text, numbers their number form.
    QString Text(const QString& name) const;
    // The column as a number: Null gives 0, a text its leading number.
    double Num(const QString& name) const;
    // The position of a column by name (letter case ignored), -1 when the query has none; with
    // FieldAt, many rows are read without looking each column up again.
    int FieldIndex(const QString& name) const;
    int FieldCount() const { return static_cast<int>(names_.size()); }
    QString FieldName(int i) const { return names_.at(i); }
    QVariant FieldAt(int i) const;

private:
    friend class Database;
    const QVariant& Cell(const QString& name) const;

    std::vector<QString> names_;
    QHash<QString, int> index_;
    std::vector<std::vector<QVariant>> rows_;
    size_t pos_ = 0;
};

// A value read from a column as text, the way Recordset::Text gives it.
QString FieldText(const QVariant& value);
// A value read from a column as a number, the way Recordset::Num gives it.
double FieldNum(const QVariant& value);

// A query stepped row by row on the engine: each row is read by position and type straight
// into the caller's struct, nothing is copied before. For the long reads (a year's card entries,
// a year's notes, the exchange): a Recordset holds every row as values, this holds one.
//
//   Consulta q(Db(), sql, params);
//   const int nif = q.Columna(QStringLiteral("nif_detalle_fichas_clientes"));
//   while (q.Siguiente())
//       filas.push_back({q.Texto(nif), ...});
//
// The statement keeps the file's read lock from the first step until the last row has been
// stepped past (Siguiente gives false) or the query is destroyed: read the rows within one
// handler, never across a turn of the event loop, as with a Recordset. The getters read the
// current row the way Recordset does (Text, Num); asking for a row that is not there, or for a
// column the query has not, is an error. A failure of the engine while stepping is a DbError,
// after which the query has no row.
class Consulta {
public:
    Consulta(Database& db, const QString& sql, const QVariantList& params = {});
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Steps to the next row: true while there is one.
    bool Siguiente();
    int Columnas() const { return columnas_; }
    // The position of a column by name (letter case ignored), -1 when the query has none. The
    // search starts at `desde`: a caller that knows where the column should be finds it at once.
    int Columna(const QString& nombre, int desde = 0) const;
    // As Columna, but a column the query has not is the error a Recordset gives.
    int ColumnaExigida(const QString& nombre, int desde = 0) const;

    // As Recordset::Text: Null gives the empty text, numbers their number form.
    QString Texto(int i) const;
    // As Recordset::Num: Null gives 0, a text its leading number.
    double Numero(int i) const;
    // As Recordset::FieldAt.
    QVariant Valor(int i) const;

private:
    bool Abierta() const;
    const char* Nombre(int i) const;
    void Comprobar(int i) const;

    std::shared_ptr<CacheSentencias> cache_;
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    EntradaSentencia* entrada_ = nullptr; // null: a statement of its own
    quint64 gen_ = 0;
    int columnas_ = 0;
    bool primera_ = false;   // the first row, stepped when the query opened, not yet given
    bool fila_ = false;      // on a row
    bool terminada_ = false; // stepped past the last row (or failed)
};

class Database {
public:
    // Opens an existing database file shared and read-write. A missing file, or one that is
    // not a database, is an error.
    static std::unique_ptr<Database> Open(const QString& path);
    // Creates a new, empty database file (the data tool and the tests).
    static std::unique_ptr<Database> Create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one INSERT, UPDATE or DELETE (or other statement without rows); returns the number
    // of rows it changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements of fixed text (schema, pragmas); no values may be bound.
    void ExecuteScript(const QString& sql);
    Recordset OpenRecordset(const QString& sql, const QVariantList& params = {});

    bool IsOpen() const { return db_ != nullptr; }
    const QString& Path() const { return path_; }
    void Close();
    // Opens the same file again after Close.
    void Reopen();
    // Writes a compacted copy of this database to a file that must not exist yet.
    void CompactInto(const QString& destination);
    // Copies this database page by page, as the engine sees it (a consistent state, whatever
    // another program is writing), into a new file that must not exist yet.
    void BackupInto(const QString& destination);
    // True when the engine could only open the file for reading (the file is write-protected).
    bool ReadOnly() const;
    bool InTransaction() const;
    sqlite3* Handle() const { return db_; }

    // Prepared statements kept for the connection (tests and benchmarks).
    int SentenciasGuardadas() const;

private:
    friend class LockWaitEnd;
    friend class Consulta;
    friend class SentenciaEnUso;
    explicit Database(QString path);
    void OpenHandle(bool create);
    [[noreturn]] void Fail(int code) const;
    // The engine's busy handler: waits for another program's lock, up to a limit.
    static int OnBusy(void* self, int count);

    QString path_;
    sqlite3* db_ = nullptr;
    // The statements prepared on this connection, kept by their text while it is open.
    std::shared_ptr<CacheSentencias> cache_;
    // While a statement waits for another program's lock: since when.
    bool waiting_ = false;
    qint64 waitStartMs_ = 0;
};

// Told when a statement starts waiting for another program's lock (true) and when the wait
// is over (false), on the thread that runs the statement. The interface shows the wait cursor
// meanwhile; the engine itself shows nothing. Returns the hook it replaces.
using LockWaitHook = std::function<void(bool waiting)>;
LockWaitHook SetLockWaitHook(LockWaitHook hook);

// Whether the engine can create and write files in a folder (the journal of datos.mdb lies
// beside it), as the engine's file layer tells.
bool FolderWritable(const QString& folder);

// A transaction on a database: begun when created, rolled back when left without Commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

// The shared connection of the program: opened at start, used by every screen.
Database& Db();
bool HasDb();
void SetDb(std::unique_ptr<Database> db);
std::unique_ptr<Database> TakeDb();

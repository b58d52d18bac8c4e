#include "common/database.h"

#include "common/collation.h"
#include "common/error_numbers.h"
#include "common/files.h"
#include "common/values.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <chrono>
#include <sqlite3.h>

namespace {

// Two copies of the program may share the file: wait for the other one's write to finish.
constexpr int kBusyTimeoutMs = 10000;

LockWaitHook g_lockWaitHook;

qint64 NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The engine's texts for the causes a user meets, in Spanish. Texts of statements the program
// itself got wrong (syntax) are kept as the engine gives them, for whoever mends them.
QString SpanishEngineText(const QString& engine) {
    // A count of columns or values is written with its noun, in agreement ("1 valor").
    static const QString columnas = QStringLiteral("columna|columnas");
    static const QString valores = QStringLiteral("valor|valores");
    static const struct {
        QRegularExpression pattern;
        const char* spanish;
        std::array<QString, 3> nouns{};
    } known[] = {
        {QRegularExpression(QStringLiteral("^table (\\S+) has (\\d+) columns but (\\d+) values "
                                           "were supplied$")),
         "La tabla %1 tiene %2 y se han dado %3",
         {QString(), columnas, valores}},
        {QRegularExpression(QStringLiteral("^(\\d+) values for (\\d+) columns$")),
         "Se han dado %1 para %2",
         {valores, columnas}},
        {QRegularExpression(QStringLiteral("^table (\\S+) has no column named (\\S+)$")),
         "La tabla %1 no tiene la columna %2"},
        {QRegularExpression(QStringLiteral("^no such table: (\\S+)$")), "No existe la tabla %1"},
        {QRegularExpression(QStringLiteral("^no such column: (\\S+)$")), "No existe la columna %1"},
        // The date checks are named <column>_es_fecha; files not yet brought up to date
        // call the program's es_fecha(<column>).
        {QRegularExpression(QStringLiteral("^CHECK constraint failed: (\\w+)_es_fecha$")),
         "El campo %1 no contiene una fecha válida (dd/mm/aaaa)"},
        {QRegularExpression(QStringLiteral("^CHECK constraint failed: es_fecha\\((\\w+)\\)$")),
         "El campo %1 no contiene una fecha válida (dd/mm/aaaa)"},
        {QRegularExpression(QStringLiteral("^CHECK constraint failed: (.+)$")),
         "Un dato no cumple la condición %1 de la base de datos"},
        {QRegularExpression(QStringLiteral("^NOT NULL constraint failed: (\\S+)$")),
         "El campo %1 no puede quedar vacío"},
        {QRegularExpression(QStringLiteral("^UNIQUE constraint failed: (.+)$")),
         "Ya existe un registro con el mismo valor en %1"},
    };
    for (const auto& k : known) {
        const QRegularExpressionMatch m = k.pattern.match(engine);
        if (!m.hasMatch())
            continue;
        QString text = QString::fromUtf8(k.spanish);
        // All the values at once: a name taken from the file may hold a "%1" of its own. As
        // many values as the text has places, or Qt complains on the console.
        QStringList values = m.capturedTexts().mid(1);
        for (qsizetype i = 0; i < values.size() && i < qsizetype(k.nouns.size()); ++i)
            if (!k.nouns[size_t(i)].isEmpty())
                values[i] = Cantidad(values[i].toLongLong(), k.nouns[size_t(i)].section(u'|', 0, 0),
                                     k.nouns[size_t(i)].section(u'|', 1, 1));
        switch (values.size()) {
        case 1:
            return text.arg(values[0]);
        case 2:
            return text.arg(values[0], values[1]);
        default:
            return text.arg(values[0], values[1], values[2]);
        }
    }
    return engine;
}

QString Describe(int code, const char* engineText) {
    const QString engine = QString::fromUtf8(engineText ? engineText : "");
    switch (code) {
    case SQLITE_READONLY_DIRECTORY:
        return QStringLiteral("La carpeta de la base de datos es de solo lectura: no se pueden "
                              "guardar cambios");
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
        return QStringLiteral("No se ha podido escribir en el archivo de la base de datos (error "
                              "del disco)");
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return QStringLiteral("No se ha podido leer el archivo de la base de datos (error del "
                              "disco)");
    default:
        break;
    }
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el archivo de la base de datos");
    case SQLITE_NOTADB:
        return QStringLiteral("El archivo no es una base de datos válida");
    case SQLITE_CORRUPT:
        return QStringLiteral("La base de datos está dañada");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("La base de datos está ocupada por otro programa");
    case SQLITE_READONLY:
        return QStringLiteral("La base de datos es de solo lectura: no se pueden guardar cambios");
    case SQLITE_FULL:
        return QStringLiteral("El disco está lleno: no queda espacio para escribir. Libere espacio "
                              "en el disco y vuelva a intentarlo");
    case SQLITE_IOERR:
        return QStringLiteral("Error de lectura o escritura en el disco al usar la base de datos");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("No hay permiso para usar la base de datos");
    case SQLITE_NOMEM:
        return QStringLiteral("No hay memoria suficiente");
    case SQLITE_TOOBIG:
        return QStringLiteral("El dato es demasiado grande");
    case SQLITE_CONSTRAINT: {
        const QString spanish = SpanishEngineText(engine);
        if (spanish != engine)
            return spanish;
        return engine.isEmpty()
                   ? QStringLiteral("El dato no es válido o ya existe")
                   : QStringLiteral("El dato no es válido o ya existe (%1)").arg(engine);
    }
    default:
        return SpanishEngineText(engine);
    }
}

void Bind(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
}

QVariant ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                              sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

std::unique_ptr<Database> g_shared;

// How many statements a connection keeps prepared. The program runs a few hundred different
// texts in all, and a screen or a save uses a few dozen at a time: the ones of the save under
// way stay, the rest make room by least recent use.
constexpr int kSentenciasGuardadas = 128;

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// es_fecha(x): True for Null, an empty text, or a dd/mm/yyyy text that names a real day of the
// (proleptic Gregorian) calendar: "31/02/2024" and "1/2/2024" are refused. Files of versions 1
// to 6 check their date columns with it, so it stays registered: the engine will not even
// drop or rename a table of such a file without it, and bringing the file up to date does
// both. From version 7 on the checks are plain SQL that tells the same days apart.
void EsFecha(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_int(context, 1);
        return;
    }
    const auto* text = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    if (size == 0) {
        sqlite3_result_int(context, 1);
        return;
    }
    bool ok = size == 10 && text[2] == '/' && text[5] == '/';
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        ok = ok && text[i] >= '0' && text[i] <= '9';
    if (ok) {
        const auto digits = [text](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i)
                n = n * 10 + (text[i] - '0');
            return n;
        };
        const int day = digits(0, 2);
        const int month = digits(3, 2);
        const int year = digits(6, 4);
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        ok = month >= 1 && month <= 12 && day >= 1 &&
             day <= kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    }
    sqlite3_result_int(context, ok ? 1 : 0);
}

} // namespace

// The statements prepared on a connection, by their text: a statement run again (a save's 20
// lines, a year's notes read again for the exchange) is bound and stepped without preparing it
// again. A statement is taken while it runs and given back reset, its values cleared, so that
// it holds no lock and no value between uses. A text whose kept statement is still being
// stepped (a query read inside the rows of the same query) gets a statement of its own,
// finalized when it is given back. The engine prepares a kept statement again by itself when
// the schema has changed since (a migration, an index added). Closing the connection finalizes
// them all; anything still holding one then finds the connection closed.
struct EntradaSentencia {
    sqlite3_stmt* stmt = nullptr;
    bool enUso = false;
    quint64 uso = 0;
};

struct CacheSentencias {
    using Entrada = EntradaSentencia;
    sqlite3* db = nullptr;
    quint64 generacion = 0;
    quint64 reloj = 0;
    QHash<QString, Entrada*> entradas;
    // Statements of a text whose kept one was in use, until they are given back.
    QList<sqlite3_stmt*> propias;

    ~CacheSentencias() { Vaciar(); }

    // A statement of the text ready to bind; `entrada` is its entry, or null for one of its own.
    sqlite3_stmt* Tomar(const QString& sql, Entrada*& entrada) {
        if (!db)
            throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
        entrada = nullptr;
        const auto it = entradas.constFind(sql);
        if (it != entradas.constEnd() && !(*it)->enUso) {
            entrada = *it;
            entrada->enUso = true;
            entrada->uso = ++reloj;
            return entrada->stmt;
        }
        const bool guardar = it == entradas.constEnd();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()),
                                          guardar ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw DbError(rc, Describe(rc, sqlite3_errmsg(db)));
        }
        // A text without a statement (blanks, a comment) prepares to none: nothing to keep.
        if (!guardar || !stmt) {
            if (stmt)
                propias.append(stmt);
            return stmt;
        }
        if (entradas.size() >= kSentenciasGuardadas)
            Desalojar();
        entrada = new Entrada{stmt, true, ++reloj};
        entradas.insert(sql, entrada);
        return stmt;
    }

    // Gives back a statement taken at generation `gen`: reset, values cleared.
    void Devolver(sqlite3_stmt* stmt, Entrada* entrada, quint64 gen) {
        if (gen != generacion || !stmt)
            return; // finalized by the close
        if (entrada) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            entrada->enUso = false;
            return;
        }
        propias.removeOne(stmt);
        sqlite3_finalize(stmt);
    }

    // Finalizes the least recently used statement not in use.
    void Desalojar() {
        auto viejo = entradas.end();
        for (auto it = entradas.begin(); it != entradas.end(); ++it)
            if (!(*it)->enUso && (viejo == entradas.end() || (*it)->uso < (*viejo)->uso))
                viejo = it;
        if (viejo == entradas.end())
            return; // all in use: the cache grows for a while
        sqlite3_finalize((*viejo)->stmt);
        delete *viejo;
        entradas.erase(viejo);
    }

    void Vaciar() {
        for (Entrada* e : std::as_const(entradas)) {
            sqlite3_finalize(e->stmt);
            delete e;
        }
        entradas.clear();
        for (sqlite3_stmt* stmt : std::as_const(propias))
            sqlite3_finalize(stmt);
        propias.clear();
        db = nullptr;
        ++generacion;
    }
};

// A statement taken from the connection's cache and bound, given back when the run is over.
class SentenciaEnUso {
public:
    SentenciaEnUso(Database& db, const QString& sql, const QVariantList& params)
        : cache_(db.cache_), gen_(db.cache_->generacion) {
        if (!db.db_)
            throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
        stmt = cache_->Tomar(sql, entrada_);
        try {
            if (sqlite3_bind_parameter_count(stmt) != params.size())
                throw DbError(SQLITE_RANGE,
                              QStringLiteral("Número de valores incorrecto en la sentencia"));
            for (int i = 0; i < params.size(); ++i)
                Bind(stmt, i + 1, params[i]);
        } catch (...) {
            cache_->Devolver(stmt, entrada_, gen_);
            throw;
        }
    }
    ~SentenciaEnUso() { cache_->Devolver(stmt, entrada_, gen_); }
    SentenciaEnUso(const SentenciaEnUso&) = delete;
    SentenciaEnUso& operator=(const SentenciaEnUso&) = delete;

    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<CacheSentencias> cache_;
    quint64 gen_;
    CacheSentencias::Entrada* entrada_ = nullptr;
};

// Ends the lock wait of a statement, if it had one, when the statement is over.
class LockWaitEnd {
public:
    explicit LockWaitEnd(Database* db) : db_(db) {}
    ~LockWaitEnd() {
        if (!db_->waiting_)
            return;
        db_->waiting_ = false;
        if (g_lockWaitHook) {
            try {
                g_lockWaitHook(false);
            } catch (...) {
                // A hook that fails changes nothing of the statement.
            }
        }
    }
    LockWaitEnd(const LockWaitEnd&) = delete;
    LockWaitEnd& operator=(const LockWaitEnd&) = delete;

private:
    Database* db_;
};

LockWaitHook SetLockWaitHook(LockWaitHook hook) {
    std::swap(hook, g_lockWaitHook);
    return hook;
}

int Database::OnBusy(void* self, int count) {
    auto* db = static_cast<Database*>(self);
    if (count == 0) {
        db->waitStartMs_ = NowMs();
        if (!db->waiting_) {
            db->waiting_ = true;
            if (g_lockWaitHook) {
                try {
                    g_lockWaitHook(true);
                } catch (...) {
                }
            }
        }
    }
    if (NowMs() - db->waitStartMs_ >= kBusyTimeoutMs)
        return 0; // give up: the statement fails as busy
    // Short steps first: most writes of the other program end within a few milliseconds.
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    sqlite3_sleep(kSteps[std::min<size_t>(size_t(count), std::size(kSteps) - 1)]);
    return 1;
}

bool FolderWritable(const QString& folder) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int writable = 0;
    const QByteArray path = QFile::encodeName(folder);
    if (!vfs ||
        vfs->xAccess(vfs, path.constData(), SQLITE_ACCESS_READWRITE, &writable) != SQLITE_OK)
        return false;
    return writable != 0;
}

// ---- Recordset

void Recordset::MoveNext() {
    if (Eof())
        throw DbError(kErrSinRegistroActual, QStringLiteral("No hay registro actual"));
    ++pos_;
}

void Recordset::Close() {
    rows_.clear();
    pos_ = 0;
}

const QVariant& Recordset::Cell(const QString& name) const {
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        throw DbError(kErrCampoNoExiste, QStringLiteral("No se encuentra el campo '%1'").arg(name));
    if (Eof())
        throw DbError(kErrSinRegistroActual, QStringLiteral("No hay registro actual"));
    return rows_[pos_][*it];
}

QVariant Recordset::Field(const QString& name) const {
    return Cell(name);
}

QVariant Recordset::FieldAt(int i) const {
    if (Eof())
        throw DbError(kErrSinRegistroActual, QStringLiteral("No hay registro actual"));
    return rows_[pos_].at(i);
}

QString Recordset::Text(const QString& name) const {
    return FieldText(Cell(name));
}

QString FieldText(const QVariant& v) {
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return NumStr(v.toDouble());
    default:
        return v.toString();
    }
}

double Recordset::Num(const QString& name) const {
    return FieldNum(Cell(name));
}

int Recordset::FieldIndex(const QString& name) const {
    return index_.value(name.toLower(), -1);
}

double FieldNum(const QVariant& v) {
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble();
    default:
        return Val(v.toString());
    }
}

// ---- Consulta

Consulta::Consulta(Database& db, const QString& sql, const QVariantList& params)
    : cache_(db.cache_), db_(&db) {
    LockWaitEnd waited(&db);
    SentenciaEnUso st(db, sql, params);
    // The first step now: a kept statement is prepared again there after a change of the
    // schema, and only then are its columns the ones it will give.
    const int rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        db.Fail(rc);
    columnas_ = sqlite3_column_count(st.stmt);
    primera_ = rc == SQLITE_ROW;
    // The statement stays with the query until it goes (its column names with it); past the
    // last row it is reset at once, so no lock outlives the rows.
    stmt_ = st.stmt;
    entrada_ = st.entrada_;
    gen_ = st.gen_;
    st.stmt = nullptr;
    if (!primera_)
        sqlite3_reset(stmt_);
}

Consulta::~Consulta() {
    if (stmt_)
        cache_->Devolver(stmt_, entrada_, gen_);
}

bool Consulta::Abierta() const {
    return stmt_ && gen_ == cache_->generacion;
}

bool Consulta::Siguiente() {
    fila_ = false;
    if (!Abierta())
        throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
    if (primera_) {
        primera_ = false;
        fila_ = true;
        return true;
    }
    if (terminada_)
        return false;
    LockWaitEnd waited(db_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        fila_ = true;
        return true;
    }
    terminada_ = true;
    // The text of the error before the reset, which keeps the code but not always the text.
    const QString texto =
        rc == SQLITE_DONE ? QString() : Describe(rc, sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE)
        throw DbError(rc, texto);
    return false;
}

const char* Consulta::Nombre(int i) const {
    if (!Abierta())
        throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
    const char* nombre = sqlite3_column_name(stmt_, i);
    return nombre ? nombre : "";
}

int Consulta::Columna(const QString& nombre, int desde) const {
    const QByteArray buscado = nombre.toUtf8();
    if (desde < 0 || desde >= columnas_)
        desde = 0;
    for (int n = 0; n < columnas_; ++n) {
        const int i = (desde + n) % columnas_;
        if (qstricmp(Nombre(i), buscado.constData()) == 0)
            return i;
    }
    return -1;
}

int Consulta::ColumnaExigida(const QString& nombre, int desde) const {
    const int i = Columna(nombre, desde);
    if (i < 0)
        throw DbError(3265, QStringLiteral("No se encuentra el campo '%1'").arg(nombre));
    return i;
}

void Consulta::Comprobar(int i) const {
    if (!fila_ || !Abierta())
        throw DbError(3021, QStringLiteral("No hay registro actual"));
    if (i < 0 || i >= columnas_)
        throw DbError(3265, QStringLiteral("No se encuentra el campo %1").arg(i));
}

QString Consulta::Texto(int i) const {
    Comprobar(i);
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
        return NumStr(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                 sqlite3_column_bytes(stmt_, i));
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                 sqlite3_column_bytes(stmt_, i));
    default:
        return QString();
    }
}

double Consulta::Numero(int i) const {
    Comprobar(i);
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, i);
    case SQLITE_NULL:
        return 0;
    default:
        return Val(Texto(i));
    }
}

QVariant Consulta::Valor(int i) const {
    Comprobar(i);
    return ColumnValue(stmt_, i);
}

// ---- Database

std::unique_ptr<Database> Database::Open(const QString& path) {
    std::unique_ptr<Database> db(new Database(path));
    db->OpenHandle(false);
    return db;
}

std::unique_ptr<Database> Database::Create(const QString& path) {
    std::unique_ptr<Database> db(new Database(path));
    db->OpenHandle(true);
    return db;
}

Database::Database(QString path)
    : path_(std::move(path)), cache_(std::make_shared<CacheSentencias>()) {}

Database::~Database() {
    Close();
}

int Database::SentenciasGuardadas() const {
    return static_cast<int>(cache_->entradas.size());
}

void Database::OpenHandle(bool create) {
    if (!create && !QFileInfo(path_).isFile())
        throw DbError(
            SQLITE_CANTOPEN,
            QStringLiteral("No se encuentra el archivo de la base de datos '%1'").arg(path_));
    const int flags =
        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
    const QByteArray file = path_.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = Describe(rc, db_ ? sqlite3_errmsg(db_) : nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(rc, text + QStringLiteral(": ") + path_);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &Database::OnBusy, this);
    RegisterSpanishText(db_);
    sqlite3_create_function(db_, "es_fecha", 1,
                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, EsFecha,
                            nullptr, nullptr);
    // The engine only reads the file at the first statement: read the schema now, so that a
    // file that is not a database is refused at the open.
    LockWaitEnd waited(this);
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = Describe(rc, sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(rc, text + QStringLiteral(": ") + path_);
    }
    cache_->db = db_;
}

void Database::Fail(int code) const {
    throw DbError(code, Describe(code, sqlite3_errmsg(db_)));
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    LockWaitEnd waited(this);
    SentenciaEnUso st(*this, sql, params);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        Fail(rc);
    return sqlite3_changes(db_);
}

void Database::ExecuteScript(const QString& sql) {
    if (!db_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
    LockWaitEnd waited(this);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = Describe(rc, error);
        sqlite3_free(error);
        throw DbError(rc, text);
    }
}

Recordset Database::OpenRecordset(const QString& sql, const QVariantList& params) {
    LockWaitEnd waited(this);
    SentenciaEnUso st(*this, sql, params);
    Recordset rs;
    // The columns are read after the first step: a kept statement is prepared again there when
    // the schema has changed, and "SELECT *" may then have more columns.
    int rc = sqlite3_step(st.stmt);
    const int columns = sqlite3_column_count(st.stmt);
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st.stmt, i));
        rs.names_.push_back(name);
        if (!rs.index_.contains(name.toLower()))
            rs.index_.insert(name.toLower(), i);
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.stmt)) {
        std::vector<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.push_back(ColumnValue(st.stmt, i));
        rs.rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        Fail(rc);
    return rs;
}

void Database::Close() {
    cache_->Vaciar();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Database::Reopen() {
    Close();
    OpenHandle(false);
}

void Database::CompactInto(const QString& destination) {
    // The engine would create the file a dangling link points to.
    RefuseLink(destination);
    if (QFileInfo::exists(destination))
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("El archivo '%1' ya existe").arg(destination));
    Execute(QStringLiteral("VACUUM INTO ?"), {destination});
}

void Database::BackupInto(const QString& destination) {
    if (!db_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
    // The engine would write through a link, the copy or its journal.
    RefuseLink(destination);
    RefuseLink(destination + QStringLiteral("-journal"));
    if (QFileInfo::exists(destination))
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("El archivo '%1' ya existe").arg(destination));
    LockWaitEnd waited(this);
    sqlite3* copy = nullptr;
    const QByteArray file = QFile::encodeName(destination);
    int rc = sqlite3_open_v2(file.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(copy, 1);
        sqlite3_busy_handler(copy, &Database::OnBusy, this);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_extended_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    const QString text = rc == SQLITE_OK ? QString() : Describe(rc, sqlite3_errmsg(copy));
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_IOERR;
        throw DbError(rc, Describe(rc, nullptr));
    }
    if (rc != SQLITE_OK)
        throw DbError(rc, text);
}

bool Database::ReadOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

bool Database::InTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

// ---- Transaction

Transaction::Transaction(Database& db) : db_(db) {
    db_.Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!done_ && db_.InTransaction()) {
        try {
            db_.Execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // Nothing more can be done: the engine has already dropped the transaction.
        }
    }
}

void Transaction::Commit() {
    db_.Execute(QStringLiteral("COMMIT"));
    done_ = true;
}

// ---- the shared connection

Database& Db() {
    if (!g_shared)
        throw DbError(SQLITE_MISUSE, QStringLiteral("La base de datos no está abierta"));
    return *g_shared;
}

bool HasDb() {
    return g_shared && g_shared->IsOpen();
}

void SetDb(std::unique_ptr<Database> db) {
    g_shared = std::move(db);
}

std::unique_ptr<Database> TakeDb() {
    return std::move(g_shared);
}

#include "common/datafile.h"

#include "common/database.h"
#include "common/error_numbers.h"
#include "common/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

// The engine's number for a file it does not recognise; every refusal of a version uses it.
constexpr int kOtraVersion = kErrFormatoNoReconocido;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The tables a text creates, in order.
QStringList TablesOf(const QString& sql) {
    static const QRegularExpression create(
        QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    auto it = create.globalMatch(sql);
    while (it.hasNext())
        tables << it.next().captured(1);
    return tables;
}

bool HasTable(Database& db, const QString& table) {
    return !db.OpenRecordset(
                  QStringLiteral(
                      "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
                .Eof();
}

void SetVersion(Database& db, int version) {
    // A pragma takes no bound value; the number is the program's own.
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// The folder as it is typed in a shell command.
QString ForShell(const QString& folder) {
    static const QRegularExpression plain(QStringLiteral("^[\\w./+,:@%=-]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(folder).hasMatch())
        return folder;
    QString quoted = folder;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString DatosDe(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("datos.mdb"));
}

DbError Nueva(const QString& path, int version) {
    return DbError(
        kOtraVersion,
        QStringLiteral("La base de datos '%1' está creada por una versión más reciente "
                       "del programa (versión %2 de los datos; este programa usa la "
                       "%3). Ábrala con esa versión del programa o una posterior.")
            .arg(Shown(path), QString::number(version), QString::number(VersionActual())));
}

// A new database file at the current version, in the file `path` (new, or empty).
void Build(const QString& path, bool demo) {
    auto db = Database::Create(path);
    Transaction tx(*db);
    db->ExecuteScript(QString::fromUtf8(kSchemaSql));
    for (const SqlFile& migration : Migrations())
        db->ExecuteScript(QString::fromUtf8(migration.text));
    if (demo) {
        db->ExecuteScript(QString::fromUtf8(kDemoSql));
        for (const SqlFile& rows : DemoFiles())
            db->ExecuteScript(QString::fromUtf8(rows.text));
    }
    SetVersion(*db, VersionActual());
    tx.Commit();
}

} // namespace

int VersionActual() {
    return Migrations().empty() ? 1 : Migrations().back().number;
}

void CrearDatos(const QString& path, bool demo) {
    RefuseLink(path);
    if (QFileInfo::exists(path))
        throw DbError(kErrArchivoYaExiste, QStringLiteral("El archivo '%1' ya existe").arg(path));
    // Made under a name of its own and given its name only when complete: a run that fails or
    // is stopped leaves no half-made file, which would make the next one say it exists.
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = QFileInfo(path).fileName();
    const FolderHold hold(folder, {name});
    NewFile file(path);
    const QString building = file.TemporaryPath();
    try {
        Build(building, demo);
    } catch (...) {
        QFile::remove(building + QStringLiteral("-journal"));
        throw;
    }
    // A file made meanwhile under the name is never replaced.
    if (!file.CommitNew())
        throw DbError(kErrArchivoYaExiste, QStringLiteral("El archivo '%1' ya existe").arg(path));
}

int VersionDatos(Database& db) {
    const int version = static_cast<int>(db.OpenRecordset(QStringLiteral("PRAGMA user_version"))
                                             .Num(QStringLiteral("user_version")));
    if (version != 0)
        return version;
    for (const QString& table : TablesOf(QString::fromUtf8(kSchemaSql)))
        if (!HasTable(db, table))
            throw DbError(kOtraVersion,
                          QStringLiteral("El archivo '%1' no es una base de datos del programa "
                                         "(no tiene la tabla '%2')")
                              .arg(Shown(db.Path()), table));
    return 0;
}

Actualizacion ActualizarDatos(const QString& folder, bool demo) {
    const QString path = DatosDe(folder);
    auto db = Database::Open(path);
    const int desde = VersionDatos(*db);
    const int hasta = VersionActual();
    if (desde > hasta)
        throw Nueva(path, desde);
    if (desde == hasta)
        return {desde, hasta, QString()};

    // The copy goes through the engine, so it is a consistent file even while another program
    // writes; it takes the old copy's place only once it is complete. A link where it goes is
    // refused before anything is copied. The engine writes it where nothing can be planted in
    // its way: a new folder of the program's own beside the file, removed with whatever a
    // failed copy left in it.
    const QString copia = QDir(folder).filePath(QStringLiteral("datos.bak"));
    RefuseLink(copia);
    if (QFileInfo(copia).isDir())
        throw DbError(kErrAccesoArchivo,
                      QStringLiteral("No se puede escribir la copia '%1': en su lugar hay una "
                                     "carpeta")
                          .arg(Shown(copia)));
    {
        const FolderHold hold(folder, {QStringLiteral("datos.bak")}, {QStringLiteral("datos.bak")});
        const QTemporaryDir privada(QDir(folder).filePath(QStringLiteral(".datos.bak.XXXXXX")));
        if (!privada.isValid())
            throw DbError(kErrAccesoArchivo,
                          QStringLiteral("No se puede escribir la copia '%1': %2")
                              .arg(Shown(copia), privada.errorString()));
        const QString parcial = privada.filePath(QStringLiteral("datos.bak"));
        db->CompactInto(parcial);
        ReplaceFile(parcial, copia);
    }

    Transaction tx(*db);
    if (desde == 0) {
        // Files of before versions may lack indexes added to the first version later.
        static const QRegularExpression index(
            QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+IF\\s+NOT\\s+EXISTS\\s[^;]*;"),
            QRegularExpression::CaseInsensitiveOption);
        auto it = index.globalMatch(QString::fromUtf8(kSchemaSql));
        while (it.hasNext())
            db->ExecuteScript(it.next().captured(0));
    }
    for (const SqlFile& migration : Migrations())
        if (migration.number > desde)
            db->ExecuteScript(QString::fromUtf8(migration.text));
    if (demo)
        for (const SqlFile& rows : DemoFiles())
            if (rows.number > desde)
                db->ExecuteScript(QString::fromUtf8(rows.text));
    SetVersion(*db, hasta);
    CheckTables(*db);
    CheckColumns(*db);
    tx.Commit();
    return {desde, hasta, copia};
}

namespace {

// A new file, made once in memory: what every file of this version holds.
Database& Fresh() {
    static const std::unique_ptr<Database> fresh = [] {
        auto db = Database::Create(QStringLiteral(":memory:"));
        db->ExecuteScript(QString::fromUtf8(kSchemaSql));
        for (const SqlFile& migration : Migrations())
            db->ExecuteScript(QString::fromUtf8(migration.text));
        return db;
    }();
    return *fresh;
}

} // namespace

QStringList RequiredTables() {
    // In the order the files create them; a table a migration makes only to rebuild another
    // in its place is gone by the end.
    static const QStringList tables = [] {
        QStringList named = TablesOf(QString::fromUtf8(kSchemaSql));
        for (const SqlFile& migration : Migrations())
            named << TablesOf(QString::fromUtf8(migration.text));
        named.removeDuplicates();
        QStringList kept;
        for (const QString& table : named)
            if (HasTable(Fresh(), table))
                kept << table;
        return kept;
    }();
    return tables;
}

void CheckTables(Database& db) {
    for (const QString& table : RequiredTables()) {
        if (!HasTable(db, table))
            throw DbError(1, QStringLiteral("La base de datos '%1' no tiene la tabla '%2'")
                                 .arg(db.Path(), table));
    }
}

namespace {

QStringList ColumnsOf(Database& db, const QString& table) {
    QStringList columns;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
         !rs.Eof(); rs.MoveNext())
        columns << rs.Text(QStringLiteral("name"));
    return columns;
}

// The columns of every table as a new file has them.
const std::vector<std::pair<QString, QStringList>>& ProgramColumns() {
    static const std::vector<std::pair<QString, QStringList>> columns = [] {
        std::vector<std::pair<QString, QStringList>> out;
        for (const QString& table : RequiredTables())
            out.emplace_back(table, ColumnsOf(Fresh(), table));
        return out;
    }();
    return columns;
}

} // namespace

void CheckColumns(Database& db) {
    for (const auto& [table, wanted] : ProgramColumns()) {
        const QStringList found = ColumnsOf(db, table);
        QString difference;
        for (qsizetype i = 0; i < std::max(wanted.size(), found.size()) && difference.isEmpty();
             ++i) {
            if (i >= found.size())
                difference = QStringLiteral("le falta la columna '%1'").arg(wanted[i]);
            else if (i >= wanted.size())
                difference = QStringLiteral("tiene de más la columna '%1'").arg(found[i]);
            else if (found[i].compare(wanted[i], Qt::CaseInsensitive) != 0)
                difference = QStringLiteral("su columna %1 es '%2' y debe ser '%3'")
                                 .arg(QString::number(i + 1), found[i], wanted[i]);
        }
        if (!difference.isEmpty())
            throw DbError(kOtraVersion,
                          QStringLiteral("La tabla '%1' de la base de datos '%2' no tiene las "
                                         "columnas que este programa necesita: %3.")
                              .arg(table, Shown(db.Path()), difference));
    }
}

QString AvisoSoloLectura(Database& db) {
    const QString tail = QStringLiteral(
        "Puede consultar los datos, pero no se guardará ningún cambio hasta que se permita "
        "escribir en ella.");
    if (db.ReadOnly())
        return QStringLiteral("La base de datos '%1' es de solo lectura.\n\n")
                   .arg(Shown(db.Path())) +
               tail;
    const QString folder = QFileInfo(db.Path()).absolutePath();
    if (!FolderWritable(folder))
        return QStringLiteral("La carpeta '%1', donde está la base de datos, es de solo lectura: "
                              "la base de datos no puede guardar cambios sin crear archivos a su "
                              "lado.\n\n")
                   .arg(Shown(folder)) +
               tail;
    return QString();
}

void CheckDatos(Database& db) {
    int version;
    try {
        version = VersionDatos(db);
    } catch (const DbError& e) {
        if (e.Number() != kOtraVersion)
            throw;
        // A foreign file: named by the first table it lacks, as always.
        CheckTables(db);
        throw;
    }
    if (version > VersionActual())
        throw Nueva(db.Path(), version);
    if (version < VersionActual()) {
        const QString folder = Shown(QFileInfo(db.Path()).absolutePath());
        throw DbError(kOtraVersion,
                      QStringLiteral("La base de datos '%1' es de una versión anterior del "
                                     "programa. Para ponerla al día, cierre el programa y "
                                     "ejecute:\n\ncorvalent-datos --actualizar %2\n\n"
                                     "Se guarda antes una copia en datos.bak.")
                          .arg(Shown(db.Path()), ForShell(folder)));
    }
    CheckTables(db);
    CheckColumns(db);
}

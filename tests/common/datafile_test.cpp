// Versions of datos.mdb: an older file brought up to date by the data tool, newer and foreign
// files refused, and the date check of new files telling the same days apart as the one older
// files keep.
#include "common/database.h"
#include "common/datafile.h"
#include "support/fixture.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The date check as files made before versions were kept write it.
QString OldDateCheck(const QString& column) {
    return QStringLiteral(
               "(%1 IS NULL OR length(%1) = 0 OR (length(%1) = 10 AND substr(%1, 3, 1) = '/' AND "
               "substr(%1, 6, 1) = '/' AND date(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || "
               "'-' || substr(%1, 1, 2), '+0 days') IS substr(%1, 7, 4) || '-' || "
               "substr(%1, 4, 2) || '-' || substr(%1, 1, 2)))")
        .arg(column);
}

int UserVersion(Database& db) {
    return static_cast<int>(db.OpenRecordset(QStringLiteral("PRAGMA user_version"))
                                .Num(QStringLiteral("user_version")));
}

QStringList Indexes(Database& db) {
    QStringList names;
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY 1"));
         !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("name"));
    return names;
}

// Every row of every table the file has, as text (an older file lacks the tables of the
// migrations).
QStringList Contents(Database& db) {
    QStringList out;
    for (const QString& table : RequiredTables()) {
        if (db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE name = ?"),
                             {table})
                .Eof())
            continue;
        for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table); !rs.Eof();
             rs.MoveNext()) {
            QStringList row{table};
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.FieldAt(i).toString();
            out << row.join(u'|');
        }
    }
    out.sort();
    return out;
}

class DatafileTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SetDb(nullptr);
        QFile::remove(Datos());
    }
    QString Datos() const { return FilePath(QStringLiteral("datos.mdb")); }

    // A file as the program made it before versions were kept: the first tables with their
    // own date checks, none of the indexes added since, user_version 0, the demo rows.
    std::unique_ptr<Database> MakeOlderFile() {
        QString schema = QString::fromUtf8(kSchemaSql);
        static const QRegularExpression check(QStringLiteral("es_fecha\\((\\w+)\\)"));
        for (auto m = check.match(schema); m.hasMatch(); m = check.match(schema))
            schema.replace(m.capturedStart(), m.capturedLength(), OldDateCheck(m.captured(1)));
        schema.remove(QRegularExpression(QStringLiteral("CREATE INDEX[^;]*;")));
        auto db = Database::Create(Datos());
        db->ExecuteScript(schema);
        db->ExecuteScript(QString::fromUtf8(kDemoSql));
        EXPECT_EQ(UserVersion(*db), 0);
        EXPECT_TRUE(Indexes(*db).isEmpty());
        return db;
    }
};

TEST_F(DatafileTest, OlderFileIsUpgradedKeepingEveryRowWithABackupFirst) {
    const QStringList rows = Contents(*MakeOlderFile());
    ASSERT_GT(rows.size(), 50);

    const Actualizacion hecho = ActualizarDatos(Folder(), false);
    EXPECT_EQ(hecho.desde, 0);
    EXPECT_EQ(hecho.hasta, VersionActual());
    EXPECT_EQ(hecho.copia, FilePath(QStringLiteral("datos.bak")));

    auto upgraded = Database::Open(Datos());
    EXPECT_EQ(UserVersion(*upgraded), VersionActual());
    EXPECT_EQ(Contents(*upgraded), rows);
    EXPECT_NO_THROW(CheckDatos(*upgraded));
    // The same indexes as a new file.
    CrearDatos(FilePath(QStringLiteral("nuevo.mdb")), false);
    EXPECT_EQ(Indexes(*upgraded), Indexes(*Database::Open(FilePath(QStringLiteral("nuevo.mdb")))));
    // The file's own date checks stay and still work.
    const QString insert =
        QStringLiteral("INSERT INTO clientes (codigo_cliente, alta_cliente) VALUES (?, ?)");
    EXPECT_THROW(upgraded->Execute(insert, {"X", "31/02/2024"}), DbError);
    EXPECT_NO_THROW(upgraded->Execute(insert, {"X", "29/02/2024"}));

    // The backup is the file as it was.
    auto backup = Database::Open(hecho.copia);
    EXPECT_EQ(UserVersion(*backup), 0);
    EXPECT_EQ(Contents(*backup), rows);
    EXPECT_TRUE(Indexes(*backup).isEmpty());

    // Once up to date, there is nothing more to do and the backup stays as it was.
    upgraded.reset();
    backup.reset();
    const Actualizacion otra = ActualizarDatos(Folder(), false);
    EXPECT_EQ(otra.desde, VersionActual());
    EXPECT_TRUE(otra.copia.isEmpty());
    EXPECT_EQ(UserVersion(*Database::Open(hecho.copia)), 0);
}

TEST_F(DatafileTest, FailedUpgradeLeavesTheFileAsItWas) {
    auto db = MakeOlderFile();
    // A table where an index of the schema goes makes the upgrade fail halfway.
    db->ExecuteScript(QStringLiteral("CREATE TABLE clientes_nif (x)"));
    db.reset();
    EXPECT_THROW(ActualizarDatos(Folder(), false), DbError);
    auto after = Database::Open(Datos());
    EXPECT_EQ(UserVersion(*after), 0);
    EXPECT_TRUE(Indexes(*after).isEmpty());
}

TEST_F(DatafileTest, NewerAndForeignFilesAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void(Database&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"newer",
         [](Database& db) {
             db.ExecuteScript(QString::fromUtf8(kSchemaSql));
             db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(VersionActual() + 1));
         },
         "creada por una versión más reciente del programa"},
        {"foreign", [](Database& db) { db.ExecuteScript(QStringLiteral("CREATE TABLE otra (x)")); },
         "no es una base de datos del programa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Datos());
        c.make(*Database::Create(Datos()));
        const QByteArray before = [&] {
            QFile f(Datos());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        try {
            ActualizarDatos(Folder(), false);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << e.what();
        }
        QFile f(Datos());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("datos.bak"))));
    }
}

// A table whose columns are not the program's is refused by name, whatever the difference.
TEST_F(DatafileTest, TablesWithOtherColumnsAreRefusedByName) {
    const struct {
        const char* what;
        const char* change;
        const char* message;
    } cases[] = {
        {"a column missing", "ALTER TABLE clientes DROP COLUMN iban_cliente",
         "La tabla 'clientes' de la base de datos '%1' no tiene las columnas que este programa "
         "necesita: le falta la columna 'iban_cliente'."},
        {"a column more", "ALTER TABLE iva ADD COLUMN nota TEXT",
         "La tabla 'iva' de la base de datos '%1' no tiene las columnas que este programa "
         "necesita: tiene de más la columna 'nota'."},
        {"two columns swapped",
         "DROP TABLE almacen; CREATE TABLE almacen (nombre_almacen TEXT, codigo_almacen "
         "INTEGER, direccion_almacen TEXT)",
         "La tabla 'almacen' de la base de datos '%1' no tiene las columnas que este programa "
         "necesita: su columna 1 es 'nombre_almacen' y debe ser 'codigo_almacen'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Datos());
        CrearDatos(Datos(), false);
        auto db = Database::Open(Datos());
        EXPECT_NO_THROW(CheckDatos(*db));
        db->ExecuteScript(QString::fromLatin1(c.change));
        try {
            CheckDatos(*db);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.message).arg(Datos()));
        }
    }
}

TEST_F(DatafileTest, NewAndOldDateChecksAgree) {
    auto db = Database::Create(Datos());
    const char* const texts[] = {
        "",           "15/03/2026", "29/02/2024", "29/02/2023",  "29/02/2000", "29/02/1900",
        "31/12/9999", "01/01/0000", "31/04/2026", "30/04/2026",  "31/02/2024", "00/01/2026",
        "01/00/2026", "01/13/2026", "32/01/2026", "1/03/2026",   "01/3/2026",  "01/03/26",
        "01-03-2026", "2026/03/01", " 1/03/2026", "01/03/2026 ", "0a/03/2026", "01/03/+026",
        "01/03/-026", "aa/bb/cccc", "ñ1/03/2026", "01/03/2026x"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Recordset rs = db->OpenRecordset(QStringLiteral("SELECT es_fecha(?1) AS nueva, %1 AS vieja")
                                             .arg(OldDateCheck(QStringLiteral("?1"))),
                                         {QString::fromUtf8(text)});
        EXPECT_EQ(rs.Num(QStringLiteral("nueva")) != 0, rs.Num(QStringLiteral("vieja")) != 0);
    }
    Recordset null = db->OpenRecordset(QStringLiteral("SELECT es_fecha(NULL) AS v"));
    EXPECT_EQ(null.Num(QStringLiteral("v")), 1);
}

} // namespace

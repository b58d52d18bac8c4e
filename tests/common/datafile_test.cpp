// Versions of datos.mdb: an older file brought up to date by the data tool, newer and foreign
// files refused, and the date checks: plain SQL that other tools read, telling the same days
// apart as the program's own test, brought into older files with every row kept.
#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <utility>
#include <vector>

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

// The tables a file has, each with its columns in order.
using TableColumns = std::vector<std::pair<QString, QStringList>>;
TableColumns TablesOf(Database& db) {
    TableColumns tables;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                        "type = 'table' AND name NOT LIKE "
                                                        "'sqlite_%' ORDER BY name"));
         !rs.Eof(); rs.MoveNext()) {
        const QString table = rs.Text(QStringLiteral("name"));
        QStringList columns;
        for (Recordset c = db.OpenRecordset(
                 QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
             !c.Eof(); c.MoveNext())
            columns << c.Text(QStringLiteral("name"));
        tables.emplace_back(table, columns);
    }
    return tables;
}

// Every row of these tables, as text, with these columns (those an older file had, read again
// after its upgrade, whatever the migrations added since).
QStringList Contents(Database& db, const TableColumns& tables) {
    QStringList out;
    for (const auto& [table, columns] : tables) {
        for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2")
                                                 .arg(columns.join(QStringLiteral(", ")), table));
             !rs.Eof(); rs.MoveNext()) {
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
    TableColumns tables;
    QStringList rows;
    {
        auto older = MakeOlderFile();
        tables = TablesOf(*older);
        rows = Contents(*older, tables);
    }
    ASSERT_GT(rows.size(), 50);

    const Actualizacion hecho = ActualizarDatos(Folder(), false);
    EXPECT_EQ(hecho.desde, 0);
    EXPECT_EQ(hecho.hasta, VersionActual());
    EXPECT_EQ(hecho.copia, FilePath(QStringLiteral("datos.bak")));

    auto upgraded = Database::Open(Datos());
    EXPECT_EQ(UserVersion(*upgraded), VersionActual());
    EXPECT_EQ(Contents(*upgraded, tables), rows);
    EXPECT_NO_THROW(CheckDatos(*upgraded));
    // The same indexes as a new file.
    CrearDatos(FilePath(QStringLiteral("nuevo.mdb")), false);
    EXPECT_EQ(Indexes(*upgraded), Indexes(*Database::Open(FilePath(QStringLiteral("nuevo.mdb")))));
    // Its dates are checked as in a new file.
    const QString insert =
        QStringLiteral("INSERT INTO clientes (codigo_cliente, alta_cliente) VALUES (?, ?)");
    EXPECT_THROW(upgraded->Execute(insert, {"X", "31/02/2024"}), DbError);
    EXPECT_NO_THROW(upgraded->Execute(insert, {"X", "29/02/2024"}));

    // The backup is the file as it was.
    auto backup = Database::Open(hecho.copia);
    EXPECT_EQ(UserVersion(*backup), 0);
    EXPECT_EQ(Contents(*backup, tables), rows);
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

// A backup that cannot take its place (a link or a folder where datos.bak goes) refuses the
// upgrade before anything is copied: no full copy is left as datos.bak.tmp, the file keeps its
// version and the link's file its bytes.
TEST_F(DatafileTest, UpgradeRefusedForItsBackupLeavesNoHalfCopy) {
    WriteFile(QStringLiteral("ajeno.txt"), "del usuario");
    const QString copia = FilePath(QStringLiteral("datos.bak"));
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QString dice;
    } cases[] = {
        {"enlace", [&] { QFile::link(FilePath(QStringLiteral("ajeno.txt")), copia); },
         LinkRefusal(copia)},
        {"enlace roto", [&] { QFile::link(FilePath(QStringLiteral("no_existe")), copia); },
         LinkRefusal(copia)},
        {"carpeta", [&] { QDir(Folder()).mkdir(QStringLiteral("datos.bak")); },
         QStringLiteral("No se puede escribir la copia '%1': en su lugar hay una carpeta")
             .arg(copia)},
    };
    MakeOlderFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        try {
            ActualizarDatos(Folder(), false);
            ADD_FAILURE() << "upgraded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(), c.dice);
        }
        EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("datos.bak.tmp"))));
        EXPECT_EQ(UserVersion(*Database::Open(Datos())), 0);
        QFile::remove(copia);
        QDir(Folder()).rmdir(QStringLiteral("datos.bak"));
    }
    QFile ajeno(FilePath(QStringLiteral("ajeno.txt")));
    ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
    EXPECT_EQ(ajeno.readAll(), "del usuario");
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("no_existe"))));
    // A link left under the name an earlier version copied to is neither followed nor needed.
    QFile::link(FilePath(QStringLiteral("no_existe")), FilePath(QStringLiteral("datos.bak.tmp")));
    // The private folder of a copy killed half way is cleared by the next upgrade.
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral(".datos.bak.MuErTa")));
    WriteFile(QStringLiteral(".datos.bak.MuErTa/datos.bak"), "copia a medias");
    EXPECT_EQ(ActualizarDatos(Folder(), false).copia, copia);
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("no_existe"))));
    // The copy was made in a folder of its own, gone with it.
    EXPECT_TRUE(QDir(Folder())
                    .entryList({QStringLiteral(".datos.bak*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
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

// The date check of a column as a new file has it, with the column's name replaced by `as`.
QString DateCheck(Database& db, const QString& table, const QString& column, const QString& as) {
    const QString sql =
        db.OpenRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
            .Text(QStringLiteral("sql"));
    const QString head = QStringLiteral("CONSTRAINT %1_es_fecha").arg(column);
    qsizetype at = sql.indexOf(head);
    EXPECT_GE(at, 0) << table.toStdString();
    at = sql.indexOf(u'(', at);
    qsizetype end = at;
    for (int depth = 0; end < sql.size(); ++end) {
        depth += sql[end] == u'(' ? 1 : sql[end] == u')' ? -1 : 0;
        if (depth == 0)
            break;
    }
    QString check = sql.mid(at, end - at + 1);
    check.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(column)), as);
    return check;
}

// The first and last days of every month of 2,400 years and of the last year the format holds,
// and the days just beyond, judged by the file's check and by the program's own test: the
// engine's date() slips before the year 400, which a check built on it would take in.
TEST_F(DatafileTest, DateChecksTellTheSameDaysApartAsTheProgram) {
    CrearDatos(Datos(), false);
    auto db = Database::Open(Datos());
    const QString optional = DateCheck(*db, QStringLiteral("clientes"),
                                       QStringLiteral("alta_cliente"), QStringLiteral("t"));
    const QString required =
        DateCheck(*db, QStringLiteral("cabecera_factura_venta"),
                  QStringLiteral("fecha_cabecera_factura_venta"), QStringLiteral("t"));
    const QString days = QStringLiteral(
        "WITH RECURSIVE y(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM y WHERE n < 2400), "
        "years(n) AS (SELECT n FROM y UNION ALL VALUES (9999)), "
        "m(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM m WHERE n < 13), "
        "d(n) AS (VALUES (0), (1), (28), (29), (30), (31), (32)), "
        "texts(t) AS (SELECT printf('%02d/%02d/%04d', d.n, m.n, years.n) FROM years, m, d) ");
    for (const QString& check : {optional, required}) {
        Recordset rs = db->OpenRecordset(
            days + QStringLiteral("SELECT count(*) AS todos, sum(es_fecha(t)) AS fechas, "
                                  "sum(es_fecha(t) <> (%1)) AS distintos FROM texts")
                       .arg(check));
        EXPECT_EQ(rs.Num(QStringLiteral("todos")), 2402 * 14 * 7);
        EXPECT_GT(rs.Num(QStringLiteral("fechas")), 2402 * 12 * 3);
        EXPECT_EQ(rs.Num(QStringLiteral("distintos")), 0) << check.toStdString();
    }
    const char* const texts[] = {"",
                                 "15/03/2026",
                                 "29/02/2024",
                                 "29/02/2023",
                                 "29/02/2000",
                                 "29/02/1900",
                                 "29/02/0300",
                                 "01/03/0300",
                                 "31/12/9999",
                                 "01/01/0000",
                                 "31/04/2026",
                                 "31/02/2024",
                                 "1/03/2026",
                                 "01/3/2026",
                                 "01/03/26",
                                 "01-03-2026",
                                 "2026/03/01",
                                 " 1/03/2026",
                                 "01/03/2026 ",
                                 "0a/03/2026",
                                 "01/03/+026",
                                 "01/03/-026",
                                 "aa/bb/cccc",
                                 "ñ1/03/2026",
                                 "01/03/2026x",
                                 "01/03/2026\n"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Recordset rs = db->OpenRecordset(
            QStringLiteral("SELECT es_fecha(?1) AS programa, %1 AS opcional, %2 AS obligatoria")
                .arg(DateCheck(*db, QStringLiteral("clientes"), QStringLiteral("alta_cliente"),
                               QStringLiteral("?1")),
                     DateCheck(*db, QStringLiteral("cabecera_factura_venta"),
                               QStringLiteral("fecha_cabecera_factura_venta"),
                               QStringLiteral("?1"))),
            {QString::fromUtf8(text)});
        const bool fecha = rs.Num(QStringLiteral("programa")) != 0;
        EXPECT_EQ(rs.Num(QStringLiteral("opcional")) != 0, fecha);
        // Where a date is required, an empty one is refused as not being a date.
        EXPECT_EQ(rs.Num(QStringLiteral("obligatoria")) != 0, fecha && *text != '\0');
    }
}

// The date columns: a row each table takes, and the column a bad date names.
struct DateColumn {
    const char* table;
    const char* column;
    const char* row; // the columns and values of a valid row, the date last
};
const DateColumn kDateColumns[] = {
    {"productos", "fin_oferta_productos",
     "(referencia_productos, fin_oferta_productos) "
     "VALUES ('X', '%1')"},
    {"proveedores", "alta_proveedor", "(nif_proveedor, alta_proveedor) VALUES ('X', '%1')"},
    {"clientes", "alta_cliente", "(nif_cliente, alta_cliente) VALUES ('X', '%1')"},
    {"cabecera_factura_venta", "fecha_cabecera_factura_venta",
     "(ejercicio_cabecera_factura_venta, numero_cabecera_factura_venta, "
     "fecha_cabecera_factura_venta) VALUES (2099, 1, '%1')"},
    {"cabecera_fichas_proveedores", "ultimo_cabecera_fichas_proveedores",
     "(ejercicio_cabecera_fichas_proveedores, nif_cabecera_fichas_proveedores, "
     "ultimo_cabecera_fichas_proveedores) VALUES (2099, 'X', '%1')"},
    {"detalle_fichas_clientes", "fecha_detalle_fichas_clientes",
     "(ejercicio_detalle_fichas_clientes, nif_detalle_fichas_clientes, "
     "numero_detalle_fichas_clientes, fecha_detalle_fichas_clientes) VALUES (2099, 'X', 1, "
     "'%1')"},
    {"cabecera_diaria_ticket", "fecha_cabecera_diaria_ticket",
     "(tienda_cabecera_diaria_ticket, serie_cabecera_diaria_ticket, "
     "ejercicio_cabecera_diaria_ticket, numero_cabecera_diaria_ticket, "
     "fecha_cabecera_diaria_ticket) VALUES ('9', 'TI', 2099, 1, '%1')"},
    {"cabecera_albaran_venta", "fecha_cabecera_albaran_venta",
     "(tienda_cabecera_albaran_venta, serie_cabecera_albaran_venta, "
     "ejercicio_cabecera_albaran_venta, numero_cabecera_albaran_venta, "
     "fecha_cabecera_albaran_venta) VALUES (9, 'AV', 2099, 1, '%1')"},
};

// The rows of these tables with their rowids, in rowid order, each with these columns: those a
// file had before an upgrade, read again after it, whatever a later version added since.
QStringList RowsWithRowids(Database& db, const TableColumns& tables) {
    QStringList out;
    for (const auto& [table, columns] : tables) {
        for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT rowid AS r, %1 FROM %2 "
                                                            "ORDER BY rowid")
                                                 .arg(columns.join(QStringLiteral(", ")), table));
             !rs.Eof(); rs.MoveNext()) {
            QStringList row{table};
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << (rs.FieldAt(i).isNull() ? QStringLiteral("<null>")
                                               : rs.FieldAt(i).toString());
            out << row.join(u'|');
        }
    }
    return out;
}

QStringList SchemaOf(Database& db, const char* type) {
    QStringList out;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master "
                                                        "WHERE type = ? AND sql IS NOT NULL "
                                                        "ORDER BY name"),
                                         {QString::fromLatin1(type)});
         !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("name")) + u'|' + rs.Text(QStringLiteral("sql")).simplified();
    return out;
}

class DateFileTest : public DatafileTest {
protected:
    // A file as versions 1 to 6 made it: the program's es_fecha() in its checks, the demo
    // rows, and lines deleted and added since, so that rowids have gaps and the order of a
    // document's lines is not that of any column.
    std::unique_ptr<Database> MakeFileBeforePlainChecks() {
        auto db = Database::Create(Datos());
        db->ExecuteScript(QString::fromUtf8(kSchemaSql));
        int version = 1;
        for (const SqlFile& migration : Migrations()) {
            if (migration.number >= 7)
                break;
            db->ExecuteScript(QString::fromUtf8(migration.text));
            version = migration.number;
        }
        db->ExecuteScript(QString::fromUtf8(kDemoSql));
        for (const SqlFile& rows : DemoFiles())
            if (rows.number <= version)
                db->ExecuteScript(QString::fromUtf8(rows.text));
        db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db->ExecuteScript(QStringLiteral(
            "DELETE FROM clientes WHERE rowid = 2;"
            "INSERT INTO clientes (rowid, nif_cliente, alta_cliente) VALUES (90, 'B1', "
            "'29/02/2000');"
            "INSERT INTO clientes (rowid, nif_cliente, alta_cliente) VALUES (40, 'A1', NULL);"
            // The entry columns of version 6, spelled out rather than taken from the table
            // unit's list, which follows the newest version.
            "INSERT INTO detalle_fichas_clientes (ejercicio_detalle_fichas_clientes, "
            "nif_detalle_fichas_clientes, codigo_detalle_fichas_clientes, "
            "numero_detalle_fichas_clientes, tienda_detalle_fichas_clientes, "
            "serie_detalle_fichas_clientes, documento_detalle_fichas_clientes, "
            "formapago_detalle_fichas_clientes, descripcion_detalle_fichas_clientes, "
            "fecha_detalle_fichas_clientes, debe_detalle_fichas_clientes, "
            "haber_detalle_fichas_clientes, tipo_linea_detalle_fichas_clientes) VALUES "
            "(2026, 'Z', '', 3, '', '', '', '', 'tercera', '01/03/2026', 1, 0, ''), "
            "(2026, 'Z', '', 1, '', '', '', '', 'primera', '31/01/2026', 1, 0, '');"));
        EXPECT_GT(Count(*db, "cabecera_factura_venta"), 0);
        return db;
    }
    static int Count(Database& db, const char* table) {
        return int(
            db.OpenRecordset(
                  QStringLiteral("SELECT count(*) AS n FROM %1").arg(QString::fromLatin1(table)))
                .Num(QStringLiteral("n")));
    }
};

// The file of version 6 is upgraded through every later migration: each of its rows is found
// under its rowid with the values it had, in the columns it had (a later version may add
// tables and columns, which the new file's schema below holds).
TEST_F(DateFileTest, UpgradeKeepsEveryRowUnderItsRowidAndTheIndexes) {
    TableColumns tables;
    QStringList before;
    {
        auto old = MakeFileBeforePlainChecks();
        tables = TablesOf(*old);
        before = RowsWithRowids(*old, tables);
    }
    ASSERT_GT(before.size(), 50);
    ActualizarDatos(Folder(), false);

    auto upgraded = Database::Open(Datos());
    EXPECT_NO_THROW(CheckDatos(*upgraded));
    EXPECT_EQ(RowsWithRowids(*upgraded, tables), before);
    // Nothing the program alone defines is left in the schema, which is a new file's.
    CrearDatos(FilePath(QStringLiteral("nuevo.mdb")), false);
    auto fresh = Database::Open(FilePath(QStringLiteral("nuevo.mdb")));
    for (const char* type : {"table", "index", "trigger", "view"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(SchemaOf(*upgraded, type), SchemaOf(*fresh, type));
        EXPECT_FALSE(SchemaOf(*upgraded, type).join(u'\n').contains(QStringLiteral("es_fecha(")));
    }
    EXPECT_EQ(upgraded->OpenRecordset(QStringLiteral("PRAGMA integrity_check"))
                  .Text(QStringLiteral("integrity_check")),
              QStringLiteral("ok"));
}

// The indexes a file has before the date tables are rebuilt are all there after it.
TEST_F(DateFileTest, RebuildMakesAgainEveryIndexOfTheTablesItRebuilds) {
    const QStringList before = SchemaOf(*MakeFileBeforePlainChecks(), "index");
    ActualizarDatos(Folder(), false);
    const QStringList after = SchemaOf(*Database::Open(Datos()), "index");
    for (const QString& index : before)
        EXPECT_TRUE(after.contains(index)) << index.toStdString();
}

// A bad date is refused with the message naming the column, in new and upgraded files alike.
TEST_F(DateFileTest, BadDatesAreRefusedInSpanishNamingTheColumn) {
    MakeFileBeforePlainChecks().reset();
    ActualizarDatos(Folder(), false);
    CrearDatos(FilePath(QStringLiteral("nuevo.mdb")), false);
    for (const QString& file : {Datos(), FilePath(QStringLiteral("nuevo.mdb"))}) {
        auto db = Database::Open(file);
        for (const DateColumn& c : kDateColumns) {
            SCOPED_TRACE(c.table);
            const QString insert =
                QStringLiteral("INSERT INTO %1 %2")
                    .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.row));
            for (const char* bad : {"31/02/2024", "29/02/0300", "1/3/2024"}) {
                try {
                    db->Execute(insert.arg(QString::fromLatin1(bad)));
                    ADD_FAILURE() << bad << " taken";
                } catch (const DbError& e) {
                    EXPECT_EQ(
                        e.Description(),
                        QStringLiteral("El campo %1 no contiene una fecha válida (dd/mm/aaaa)")
                            .arg(QString::fromLatin1(c.column)));
                }
            }
            EXPECT_NO_THROW(db->Execute(insert.arg(QStringLiteral("29/02/2024"))));
        }
    }
}

// The sqlite3 shell, which knows nothing of the program, evaluates every date check of new and
// upgraded files: it reads their tables as they are written in the file, takes a valid row and
// refuses a bad date by the check's name. The texts' collation ES, which only the program
// registers, is left out of that copy; on the file itself the shell uses it from the extension
// the build makes (libcorvalent_es), and checks the file and writes into it.
TEST_F(DateFileTest, TheSqliteShellChecksAndWritesTheFile) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell is not installed (scripts/setup)";
    const auto run = [&](const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        p.start(shell, args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{QString::fromUtf8(p.readAllStandardOutput()),
                         QString::fromUtf8(p.readAllStandardError())};
    };
    MakeFileBeforePlainChecks().reset();
    ActualizarDatos(Folder(), false);
    CrearDatos(FilePath(QStringLiteral("nuevo.mdb")), false);
    for (const QString& file : {Datos(), FilePath(QStringLiteral("nuevo.mdb"))}) {
        SCOPED_TRACE(file.toStdString());
        const auto [schema, schemaErrors] =
            run({QStringLiteral("-batch"), file, QStringLiteral(".schema")});
        ASSERT_TRUE(schemaErrors.isEmpty()) << schemaErrors.toStdString();
        QString copy = schema;
        copy.replace(QStringLiteral(" COLLATE ES"), QString());
        QString script = copy + QStringLiteral("\nPRAGMA integrity_check;\n");
        for (const DateColumn& c : kDateColumns) {
            const QString insert =
                QStringLiteral("INSERT INTO %1 %2;\n")
                    .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.row));
            script += insert.arg(QStringLiteral("29/02/2024"));
            script += QStringLiteral("DELETE FROM %1;\n").arg(QString::fromLatin1(c.table));
            script += insert.arg(QStringLiteral("29/02/2023"));
        }
        const auto [out, errors] =
            run({QStringLiteral("-batch"), QStringLiteral(":memory:")}, script.toUtf8());
        EXPECT_EQ(out.trimmed(), QStringLiteral("ok"));
        QStringList refused;
        for (const QString& line : errors.split(u'\n'))
            if (line.contains(QStringLiteral("constraint failed")))
                refused << line.mid(line.indexOf(QStringLiteral("CHECK"))).trimmed();
        QStringList expected;
        for (const DateColumn& c : kDateColumns)
            expected << QStringLiteral("CHECK constraint failed: %1_es_fecha (19)")
                            .arg(QString::fromLatin1(c.column));
        EXPECT_EQ(refused, expected) << errors.toStdString();

        QString checks = QStringLiteral("PRAGMA integrity_check;\n");
        for (const DateColumn& c : kDateColumns) {
            const QString insert =
                QStringLiteral("INSERT INTO %1 %2;\n")
                    .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.row));
            checks += insert.arg(QStringLiteral("31/02/2024"));
            checks += insert.arg(QStringLiteral("29/02/2024"));
        }
        checks += QStringLiteral("PRAGMA integrity_check;\n");
        const auto [fileOut, fileErrors] = run({QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                                QStringLiteral(".load " CORVALENT_SQLITE_ES), file},
                                               checks.toUtf8());
        EXPECT_EQ(fileOut.split(u'\n', Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
        QStringList fileRefused;
        for (const QString& line : fileErrors.split(u'\n'))
            if (line.contains(QStringLiteral("constraint failed")))
                fileRefused << line.mid(line.indexOf(QStringLiteral("CHECK"))).trimmed();
        EXPECT_EQ(fileRefused, expected) << fileErrors.toStdString();
        auto db = Database::Open(file);
        for (const DateColumn& c : kDateColumns)
            EXPECT_EQ(db->OpenRecordset(
                            QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2 = "
                                           "'29/02/2024'")
                                .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column)))
                          .Num(QStringLiteral("n")),
                      1)
                << c.table;
    }
}

} // namespace

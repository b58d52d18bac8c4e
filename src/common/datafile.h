// The database file of the program: built from the schema and its migrations (the data tool,
// the tests), brought up to date by the data tool, and checked at start to be ours and of the
// program's version.
//
// Versions: db/schema.sql is version 1; each later migration db/migrations/NNN-<name>.sql
// brings a file to version NNN (it only adds tables, columns or indexes). The version is the
// file's PRAGMA user_version. A file with user_version 0 that has the tables of schema.sql was
// made before versions were kept: it is version 0. Demo rows of a migration's tables are in
// db/demo/NNN-<name>.sql.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The schema's first version and the demo shop (db/schema.sql, db/demo.sql).
extern const char* const kSchemaSql;
extern const char* const kDemoSql;

// One numbered SQL file of db/, embedded in the program.
struct SqlFile {
    int number;
    const char* name; // without .sql
    const char* text;
};
// The migrations, in number order.
const std::vector<SqlFile>& Migrations();
// The demo rows of the migrations' tables, in number order.
const std::vector<SqlFile>& DemoFiles();

// The version this program makes and opens: the highest migration's number, 1 with none.
int VersionActual();

// Creates a new database file at the current version: schema.sql and every migration, then,
// with demo, demo.sql and every demo file. The file must not exist yet.
void CrearDatos(const QString& path, bool demo);

// The version of an open file (0: made before versions were kept). A file with user_version 0
// that lacks the tables of schema.sql is not the program's: DbError.
int VersionDatos(Database& db);

// What ActualizarDatos did.
struct Actualizacion {
    int desde;
    int hasta;
    QString copia; // the backup, empty when nothing was to be done
};

// Brings datos.mdb of the folder to the current version. First copies it, through the engine,
// to datos.bak (an older datos.bak is replaced); then, in one transaction, adds what each
// version after the file's own adds (a version 0 file first gets the indexes of schema.sql it
// lacks), with demo also the demo rows of those versions, and sets the version. A file already
// at the current version is left alone. A newer or foreign file is refused (DbError, Spanish).
Actualizacion ActualizarDatos(const QString& folder, bool demo);

// The tables the program needs, as the schema and the migrations name them.
QStringList RequiredTables();

// Fails (DbError) when the database lacks one of the program's tables.
void CheckTables(Database& db);

// Fails (DbError, a Spanish message naming the table and the first column that differs) when
// a table's columns are not the program's: the same names in the same order as in a new file
// made from the schema and the migrations. A file whose tables differ was not made by this
// version's migrations: a column missing would make every save of that table fail, and the
// readers look for each column where a new file has it first.
void CheckColumns(Database& db);

// When the program can read the database but not save into it (the file is write-protected,
// or its folder takes no new file, which every save needs for the engine's journal): the
// notice that says so, in Spanish; empty when saves can go ahead.
QString AvisoSoloLectura(Database& db);

// Fails (DbError, a Spanish message that says what to do) when the database is not of this
// program's version: an older one (run "corvalent-datos --actualizar <folder>"), a newer one,
// or a foreign file; then checks the tables and their columns.
void CheckDatos(Database& db);

// The database file of the program: built empty from the schema (the data tool, the tests),
// and checked at start to be ours.
#pragma once

#include <QString>
#include <QStringList>

// Creates a new database file with every table, optionally filled with the demo shop.
// The file must not exist yet.
void CrearDatos(const QString& path, bool demo);

// The tables the program needs, as the schema names them.
QStringList RequiredTables();

class Database;
// Fails (DbError) when the database lacks one of the program's tables.
void CheckTables(Database& db);

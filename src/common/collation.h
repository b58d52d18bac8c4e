// Spanish text comparison for the database: case-insensitive, N < Ñ < O, an accented letter
// right after its base letter, trailing blanks ignored.
#pragma once

#include <QString>

struct sqlite3;

// <0, 0, >0 like strcmp, on UTF-8 texts.
int EsCompare(const char* a, int lenA, const char* b, int lenB);
int EsCompare(const QString& a, const QString& b);

// Registers the collation ES and the Unicode-aware upper(), lower() and like() on a connection.
void RegisterSpanishText(sqlite3* db);

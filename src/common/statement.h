// Statements built from fixed fragments and values. The values are bound as parameters when
// the statement runs; beside that, the statement is written out with its values in it, the way
// a save's error log shows the statement that failed.
#pragma once

#include "common/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One value of a statement: what is bound, and how the written-out statement shows it. The
// factories keep only the value and its form: the text is written when a statement is written
// out (a failed save's report), not for every statement run.
struct ValorSql {
    enum class Forma : quint8 { Dada, Texto, Numero, Entero, DosCifras, NumeroEntreComillas };

    QVariant dato;
    // The text as given (Forma::Dada); the other forms make it from the value.
    QString texto;
    Forma forma = Forma::Dada;

    // A text, shown between single quotes.
    static ValorSql Texto(const QString& v);
    // A number, shown bare in its plain form (12.5, 3, -0.25).
    static ValorSql Numero(double v);
    static ValorSql Entero(qint64 v);
    // A code shown with two digits ("01"), bound as its number.
    static ValorSql DosCifras(qint64 v);
    // A number shown in its plain form between single quotes.
    static ValorSql NumeroEntreComillas(double v);
    // A number as the screen shows it ("12.500"), between single quotes; bound as its numeric
    // value, or as no value when the text is empty.
    static ValorSql NumeroComoSeMuestra(const QString& shown);

    // How the written-out statement shows the value.
    QString Mostrado() const;
};

// "INSERT INTO <table> (<columns>) VALUES ": the start of an insert naming its columns, for rows
// written as literal text after it (the tests' and benchmarks' fixed rows), which take the
// columns from the table unit's list instead of spelling them out again.
QString InsertInto(const QString& tabla, const QStringList& columnas);

class Sentencia {
public:
    Sentencia() = default;
    explicit Sentencia(const QString& fijo) { Fijo(fijo); }
    // "INSERT INTO <table> (<columns>) VALUES (" the values joined by ", " ")": each value goes
    // to its named column, so a column added to the table later takes its default. Written out
    // (Texto), the statement shows the row by position, without the column list, as a save's
    // error log has always shown it.
    static Sentencia Insertar(const QString& tabla, const QStringList& columnas,
                              const QList<ValorSql>& valores);
    // The same insert without its values, made once for many rows: each row is then
    // ConValores, its values in the order of the columns, which shares the text.
    static Sentencia Insercion(const QString& tabla, const QStringList& columnas);
    Sentencia ConValores(const QList<ValorSql>& valores) const;

    // A fixed fragment of the statement text; never a value.
    Sentencia& Fijo(const QString& fragmento);
    Sentencia& Valor(const ValorSql& valor);

    const QString& Sql() const { return sql_; }
    // The statement with its values written in.
    QString Texto() const;

    // Run on a database; each first notes the statement as the last one run (UltimaSentencia).
    int Ejecutar(Database& db) const;
    Recordset Abrir(Database& db) const;
    // The rows stepped one by one (Consulta), for the long reads.
    Consulta Consultar(Database& db) const;

private:
    QString sql_;
    QVariantList valores_;
    // Each value as given, and where its "?" stands in sql_ (a fixed fragment may hold one).
    QList<ValorSql> mostrados_;
    QList<qsizetype> sitios_;
    // An insert's column list in sql_, left out when it is written out.
    qsizetype listaDesde_ = 0;
    qsizetype listaHasta_ = 0;
};

// The written-out text of the last statement run through a Sentencia on this thread, from the
// moment it started: when it fails, this is the statement that failed.
QString UltimaSentencia();
void OlvidarUltimaSentencia();
// Notes a fixed statement run without a Sentencia (the start and the end of a transaction) as
// the last one, so that a failure of it is reported with its text too.
void NotarSentencia(const QString& texto);

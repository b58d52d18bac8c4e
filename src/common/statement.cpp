/*
 * Builds SQL statements whose values go to the database apart from the text, as "?" placeholders,
 * while each value also keeps a shown form so the statement can be written out with its values
 * inline. A Sentencia records the offset of each "?" in sitios_ and, for an insert, where its
 * column list starts and ends; Texto puts the shown values back at those offsets. Each run
 * (Ejecutar, Abrir, Consultar) keeps a copy as this thread's last statement, which UltimaSentencia
 * writes out and NotarSentencia or OlvidarUltimaSentencia replace.
 */
#include "common/statement.h"

#include "common/values.h"

namespace {
// The last statement run through a Sentencia, kept as it was (its texts are implicitly shared:
// keeping it costs no copy); written out only when asked.
thread_local Sentencia t_ultima;
} // namespace

ValorSql ValorSql::Texto(const QString& v) {
    return {v, {}, Forma::Texto};
}

ValorSql ValorSql::Numero(double v) {
    return {v, {}, Forma::Numero};
}

ValorSql ValorSql::Entero(qint64 v) {
    return {v, {}, Forma::Entero};
}

ValorSql ValorSql::DosCifras(qint64 v) {
    return {v, {}, Forma::DosCifras};
}

ValorSql ValorSql::NumeroEntreComillas(double v) {
    return {v, {}, Forma::NumeroEntreComillas};
}

// An empty shown text binds a null value, yet the shown form still carries its quotes, so it is
// shown as ''.
ValorSql ValorSql::NumeroComoSeMuestra(const QString& shown) {
    return {shown.isEmpty() ? QVariant() : QVariant(Val(shown)), u'\'' + shown + u'\'',
            Forma::Dada};
}

QString ValorSql::Mostrado() const {
    switch (forma) {
    case Forma::Dada:
        return texto;
    case Forma::Texto:
        return u'\'' + dato.toString() + u'\'';
    case Forma::Numero:
        return NumStr(dato.toDouble());
    case Forma::Entero:
        return QString::number(dato.toLongLong());
    case Forma::DosCifras:
        return Format(static_cast<double>(dato.toLongLong()), QStringLiteral("00"));
    case Forma::NumeroEntreComillas:
        return u'\'' + NumStr(dato.toDouble()) + u'\'';
    }
    // Reached only when forma holds a value outside the enumeration.
    return texto;
}

QString InsertInto(const QString& tabla, const QStringList& columnas) {
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
           columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
}

Sentencia Sentencia::Insertar(const QString& tabla, const QStringList& columnas,
                              const QList<ValorSql>& valores) {
    return Insercion(tabla, columnas).ConValores(valores);
}

Sentencia Sentencia::Insercion(const QString& tabla, const QStringList& columnas) {
    Sentencia s(QStringLiteral("INSERT INTO ") + tabla);
    // listaDesde_ and listaHasta_ bracket " (columns)" so that Texto can leave it out.
    s.listaDesde_ = s.sql_.size();
    s.Fijo(QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) + u')');
    s.listaHasta_ = s.sql_.size();
    s.Fijo(QStringLiteral(" VALUES ("));
    s.sitios_.reserve(columnas.size());
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        if (i > 0)
            s.Fijo(QStringLiteral(", "));
        // The offset is taken before the '?' is appended, so sitios_[i] points at the '?' itself.
        s.sitios_ << s.sql_.size();
        s.sql_ += u'?';
    }
    s.Fijo(QStringLiteral(")"));
    return s;
}

Sentencia Sentencia::ConValores(const QList<ValorSql>& valores) const {
    // Needs one value per placeholder and a statement with no values yet; it works on a copy, so
    // one Insercion can serve many rows.
    Q_ASSERT(valores.size() == sitios_.size() && valores_.isEmpty());
    Sentencia s = *this;
    s.mostrados_ = valores;
    s.valores_.reserve(valores.size());
    for (const ValorSql& v : valores)
        s.valores_ << v.dato;
    return s;
}

Sentencia& Sentencia::Fijo(const QString& fragmento) {
    sql_ += fragmento;
    return *this;
}

Sentencia& Sentencia::Valor(const ValorSql& valor) {
    sitios_ << sql_.size();
    sql_ += u'?';
    valores_ << valor.dato;
    mostrados_ << valor;
    return *this;
}

QString Sentencia::Texto() const {
    // An insert's column list is left out: the row is shown by position, as it has always been.
    QString texto = sql_.left(listaDesde_);
    // Without a column list, listaHasta_ stays 0 and copying resumes at listaDesde_. Example:
    // INSERT INTO t (a, b) VALUES (?, ?) with Texto("x") and Entero(5) reads INSERT INTO t VALUES
    // ('x', 5).
    qsizetype desde = listaHasta_ > 0 ? listaHasta_ : listaDesde_;
    for (qsizetype i = 0; i < sitios_.size(); ++i) {
        texto += QStringView(sql_).mid(desde, sitios_[i] - desde);
        texto += mostrados_[i].Mostrado();
        // The +1 steps past the '?' that the shown value replaced.
        desde = sitios_[i] + 1;
    }
    texto += QStringView(sql_).mid(desde);
    return texto;
}

int Sentencia::Ejecutar(Database& db) const {
    // It is kept before it runs, so when Execute fails, the failing statement is the one
    // UltimaSentencia shows.
    t_ultima = *this;
    return db.Execute(sql_, valores_);
}

Recordset Sentencia::Abrir(Database& db) const {
    t_ultima = *this;
    return db.OpenRecordset(sql_, valores_);
}

Consulta Sentencia::Consultar(Database& db) const {
    t_ultima = *this;
    return Consulta(db, sql_, valores_);
}

QString UltimaSentencia() {
    return t_ultima.Texto();
}

void OlvidarUltimaSentencia() {
    t_ultima = Sentencia();
}

void NotarSentencia(const QString& texto) {
    t_ultima = Sentencia(texto);
}

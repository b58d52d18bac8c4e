#include "common/statement.h"

#include "common/values.h"

namespace {
thread_local QString t_ultima;
}

ValorSql ValorSql::Texto(const QString& v) {
    return {v, u'\'' + v + u'\''};
}

ValorSql ValorSql::Numero(double v) {
    return {v, NumStr(v)};
}

ValorSql ValorSql::Entero(qint64 v) {
    return {v, QString::number(v)};
}

ValorSql ValorSql::DosCifras(qint64 v) {
    return {v, Format(static_cast<double>(v), QStringLiteral("00"))};
}

ValorSql ValorSql::NumeroEntreComillas(double v) {
    return {v, u'\'' + NumStr(v) + u'\''};
}

ValorSql ValorSql::NumeroComoSeMuestra(const QString& shown) {
    return {shown.isEmpty() ? QVariant() : QVariant(Val(shown)), u'\'' + shown + u'\''};
}

Sentencia Sentencia::Insertar(const QString& tabla, const QList<ValorSql>& valores) {
    Sentencia s(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" VALUES ("));
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            s.Fijo(QStringLiteral(", "));
        s.Valor(valores[i]);
    }
    s.Fijo(QStringLiteral(")"));
    return s;
}

Sentencia& Sentencia::Fijo(const QString& fragmento) {
    sql_ += fragmento;
    texto_ += fragmento;
    return *this;
}

Sentencia& Sentencia::Valor(const ValorSql& valor) {
    sql_ += u'?';
    texto_ += valor.texto;
    valores_ << valor.dato;
    return *this;
}

int Sentencia::Ejecutar(Database& db) const {
    t_ultima = texto_;
    return db.Execute(sql_, valores_);
}

Recordset Sentencia::Abrir(Database& db) const {
    t_ultima = texto_;
    return db.OpenRecordset(sql_, valores_);
}

QString UltimaSentencia() {
    return t_ultima;
}

void OlvidarUltimaSentencia() {
    t_ultima.clear();
}

void NotarSentencia(const QString& texto) {
    t_ultima = texto;
}

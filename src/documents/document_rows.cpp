#include "documents/document_rows.h"

#include "common/database.h"
#include "common/values.h"

#include <type_traits>

namespace {

using V = ValorSql;

// A member's value as its column's kind writes it.
template <TipoColumna tipo, class T> ValorSql Valor(const T& v, bool mayusculas) {
    if constexpr (tipo == TipoColumna::Codigo)
        return V::DosCifras(v);
    else if constexpr (tipo == TipoColumna::Entero)
        return V::Entero(v);
    else if constexpr (tipo == TipoColumna::Numero)
        return V::Numero(v);
    else if constexpr (tipo == TipoColumna::Importe)
        return V::NumeroEntreComillas(v);
    else if constexpr (tipo == TipoColumna::Mayusculas)
        return V::Texto(mayusculas ? UCase(v) : v);
    else if constexpr (tipo == TipoColumna::Precio)
        return V::NumeroComoSeMuestra(v);
    else
        return V::Texto(v);
}

// A member from its column: `t(k)` the text of column k, `n(k)` its number.
template <class T, class Tx, class N> void Leer(T& m, int k, const Tx& t, const N& n) {
    if constexpr (std::is_same_v<T, QString>)
        m = t(k);
    else
        m = static_cast<T>(n(k));
}

template <class Tx, class N> CabeceraDocumento Cabecera(const Tx& t, const N& n) {
    CabeceraDocumento c;
#define LEER(campo, miembro, tipo, largo) Leer(c.miembro, int(ColCabecera::campo), t, n);
    CABECERA_DOCUMENTO_COLUMNS(LEER)
#undef LEER
    return c;
}

template <class Tx, class N> LineaDocumento Linea(const Tx& t, const N& n) {
    LineaDocumento l;
#define LEER(campo, miembro, tipo, largo) Leer(l.miembro, int(ColLinea::campo), t, n);
    LINEA_DOCUMENTO_COLUMNS(LEER)
#undef LEER
    return l;
}

} // namespace

QString TablasDocumento::Cab(const char* campo) const {
    return QString::fromLatin1(campo) + u'_' + cabecera;
}

QString TablasDocumento::Det(const char* campo) const {
    return QString::fromLatin1(campo) + u'_' + detalle;
}

QString TablasDocumento::ColumnaCab(int k) const {
    return k == int(ColCabecera::rec_financ) ? columnaRecFinanc
                                             : Cab(kCamposCabecera.at(size_t(k)));
}

QString TablasDocumento::ColumnaDet(int k) const {
    return Det(kCamposLinea.at(size_t(k)));
}

QStringList TablasDocumento::ColumnasCab() const {
    QStringList columnas;
    for (int k = 0; k < kNumColumnasCabecera; ++k)
        columnas << ColumnaCab(k);
    return columnas;
}

QStringList TablasDocumento::ColumnasDet() const {
    QStringList columnas;
    for (int k = 0; k < kNumColumnasLinea; ++k)
        columnas << ColumnaDet(k);
    return columnas;
}

QList<ValorSql> ValoresCabecera(const CabeceraDocumento& c, bool mayusculas) {
#define VALOR(campo, miembro, tipo, largo) Valor<TipoColumna::tipo>(c.miembro, mayusculas),
    return {CABECERA_DOCUMENTO_COLUMNS(VALOR)};
#undef VALOR
}

QList<ValorSql> ValoresLinea(const LineaDocumento& l, bool mayusculas) {
#define VALOR(campo, miembro, tipo, largo) Valor<TipoColumna::tipo>(l.miembro, mayusculas),
    return {LINEA_DOCUMENTO_COLUMNS(VALOR)};
#undef VALOR
}

// A column the query lacks is an error here, as reading it by name would be.
LectorCabeceras::LectorCabeceras(const TablasDocumento& t, const Recordset& rs) : rs_(&rs) {
    for (int k = 0; k < kNumColumnasCabecera; ++k) {
        pos_[size_t(k)] = rs.FieldIndex(t.ColumnaCab(k));
        if (pos_[size_t(k)] < 0)
            rs.Field(t.ColumnaCab(k)); // the error of a column the query does not have
    }
}

// "SELECT *" gives the columns in table order: each is looked for where it should be first.
LectorCabeceras::LectorCabeceras(const TablasDocumento& t, const Consulta& q) : q_(&q) {
    for (int k = 0; k < kNumColumnasCabecera; ++k)
        pos_[size_t(k)] = q.ColumnaExigida(t.ColumnaCab(k), k);
}

CabeceraDocumento LectorCabeceras::Fila() const {
    if (q_)
        return Cabecera([&](int k) { return q_->Texto(pos_[size_t(k)]); },
                        [&](int k) { return q_->Numero(pos_[size_t(k)]); });
    return Cabecera([&](int k) { return FieldText(rs_->FieldAt(pos_[size_t(k)])); },
                    [&](int k) { return FieldNum(rs_->FieldAt(pos_[size_t(k)])); });
}

LectorLineas::LectorLineas(const TablasDocumento& t, const Recordset& rs) : rs_(&rs) {
    for (int k = 0; k < kNumColumnasLinea; ++k) {
        pos_[size_t(k)] = rs.FieldIndex(t.ColumnaDet(k));
        if (pos_[size_t(k)] < 0)
            rs.Field(t.ColumnaDet(k));
    }
}

LectorLineas::LectorLineas(const TablasDocumento& t, const Consulta& q) : q_(&q) {
    for (int k = 0; k < kNumColumnasLinea; ++k)
        pos_[size_t(k)] = q.ColumnaExigida(t.ColumnaDet(k), k);
}

LineaDocumento LectorLineas::Fila() const {
    if (q_)
        return Linea([&](int k) { return q_->Texto(pos_[size_t(k)]); },
                     [&](int k) { return q_->Numero(pos_[size_t(k)]); });
    return Linea([&](int k) { return FieldText(rs_->FieldAt(pos_[size_t(k)])); },
                 [&](int k) { return FieldNum(rs_->FieldAt(pos_[size_t(k)])); });
}

CabeceraDocumento LeerCabeceraDocumento(const TablasDocumento& t, const Recordset& rs) {
    return LectorCabeceras(t, rs).Fila();
}

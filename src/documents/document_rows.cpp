/*
 * Builds the insert values and reads back the rows of the sales documents' header and line tables.
 * A column's position in the field-word arrays is the key everything shares. TablasDocumento turns
 * a position into a column name. ValoresCabecera and ValoresLinea emit values in that same order,
 * and the readers find each named column once, then fill the row structs by position. One reader
 * serves both query kinds, a Recordset and a Consulta, choosing at each row by which pointer its
 * constructor set.
 */
#include "documents/document_rows.h"

#include "common/database.h"
#include "common/values.h"

namespace {
using V = ValorSql;
}

// The field word, an underscore and the table's header name: with cabecera
// "cabecera_albaran_venta", Cab("nif") gives "nif_cabecera_albaran_venta".
QString TablasDocumento::Cab(const char* campo) const {
    return QString::fromLatin1(campo) + u'_' + cabecera;
}

// The same joining as Cab, with the line table's name.
QString TablasDocumento::Det(const char* campo) const {
    return QString::fromLatin1(campo) + u'_' + detalle;
}

// The header's field words in table order; a word's index is its position for ColumnaCab,
// ValoresCabecera and the reader, so nif is 11 and rec_financ is 36, and reordering these moves
// every column.
const std::array<const char*, 42> kCamposCabecera = {"tienda",
                                                     "serie",
                                                     "ejercicio",
                                                     "numero",
                                                     "fecha",
                                                     "operador",
                                                     "nombre_operador",
                                                     "almacen",
                                                     "documento_origen",
                                                     "observaciones",
                                                     "estado",
                                                     "nif",
                                                     "nombre_fiscal",
                                                     "domicilio",
                                                     "poblacion",
                                                     "codigo_postal",
                                                     "provincia",
                                                     "nacionalidad",
                                                     "forma_pago",
                                                     "recibos",
                                                     "banco",
                                                     "sucursal",
                                                     "digito_control",
                                                     "numero_cuenta",
                                                     "pedido",
                                                     "lugar_envio",
                                                     "forma_envio",
                                                     "tarjeta",
                                                     "nombre_tarjeta",
                                                     "numero_tarjeta",
                                                     "contado",
                                                     "numero_bultos",
                                                     "peso",
                                                     "total_bruto",
                                                     "descuento",
                                                     "portes",
                                                     "rec_financ",
                                                     "iva",
                                                     "recargo",
                                                     "retencion",
                                                     "contabilizada",
                                                     "iban"};

// The line's field words in table order; index 8, pvp_neto, holds the price, and the reader's
// positions follow this order.
const std::array<const char*, 25> kCamposLinea = {"tienda",      "serie",
                                                  "ejercicio",   "numero",
                                                  "tipo_linea",  "referencia",
                                                  "descripcion", "unidades",
                                                  "pvp_neto",    "oferta",
                                                  "kit",         "importe",
                                                  "descuento",   "descuento_cliente",
                                                  "neto",        "impresion",
                                                  "peso",        "garantia",
                                                  "division",    "gran_familia",
                                                  "familia",     "articulo",
                                                  "pedido",      "almacen",
                                                  "tratado"};

namespace {
// The index of "rec_financ" in kCamposCabecera, the one header column not named by Cab.
constexpr int kRecFinanc = 36;
} // namespace

// Position 36 gives columnaRecFinanc as stored, with no suffix; any other k goes through Cab, so k
// 11 gives Cab("nif"). A k outside 0..41 makes at() throw std::out_of_range.
QString TablasDocumento::ColumnaCab(int k) const {
    return k == kRecFinanc ? columnaRecFinanc : Cab(kCamposCabecera.at(size_t(k)));
}

QString TablasDocumento::ColumnaDet(int k) const {
    return Det(kCamposLinea.at(size_t(k)));
}

// Value k must be column k's value, since the insert pairs them by position with the names in
// table order; a value added, dropped or swapped here stores data under the wrong column.
QList<ValorSql> ValoresCabecera(const CabeceraDocumento& c, bool mayusculas) {
    // Only nif through formaPago, positions 11 to 18, pass through U. rec_financ and the bank
    // texts are always written as given.
    const auto U = [mayusculas](const QString& t) { return mayusculas ? UCase(t) : t; };
    return {V::DosCifras(c.tienda),
            V::Texto(c.serie),
            V::Entero(c.ejercicio),
            V::Entero(c.numero),
            V::Texto(c.fecha),
            V::DosCifras(c.operador),
            V::Texto(c.nombreOperador),
            V::DosCifras(c.almacen),
            V::Texto(c.documentoOrigen),
            V::Texto(c.observaciones),
            V::Texto(c.estado),
            V::Texto(U(c.nif)),
            V::Texto(U(c.nombreFiscal)),
            V::Texto(U(c.domicilio)),
            V::Texto(U(c.poblacion)),
            V::Texto(U(c.codigoPostal)),
            V::Texto(U(c.provincia)),
            V::Texto(U(c.nacionalidad)),
            V::Texto(U(c.formaPago)),
            V::Entero(c.recibos),
            V::Texto(c.banco),
            V::Texto(c.sucursal),
            V::Texto(c.digitoControl),
            V::Texto(c.numeroCuenta),
            V::Entero(c.pedido),
            V::Texto(c.lugarEnvio),
            V::Texto(c.formaEnvio),
            V::Texto(c.tarjeta),
            V::Texto(c.nombreTarjeta),
            V::Texto(c.numeroTarjeta),
            V::Texto(c.contado),
            V::Entero(c.numeroBultos),
            V::Numero(c.peso),
            V::NumeroEntreComillas(c.totalBruto),
            V::NumeroEntreComillas(c.descuento),
            V::NumeroEntreComillas(c.portes),
            V::Texto(c.recFinanc),
            V::Numero(c.iva),
            V::Numero(c.recargo),
            V::Numero(c.retencion),
            V::Texto(c.contabilizada),
            V::Texto(c.iban)};
}

// Same rule as the header, by kCamposLinea's order; only reference and description go through U,
// and the price is written by NumeroComoSeMuestra from the grid's text.
QList<ValorSql> ValoresLinea(const LineaDocumento& l, bool mayusculas) {
    const auto U = [mayusculas](const QString& t) { return mayusculas ? UCase(t) : t; };
    return {V::DosCifras(l.tienda),
            V::Texto(l.serie),
            V::Entero(l.ejercicio),
            V::Entero(l.numero),
            V::Texto(l.tipoLinea),
            V::Texto(U(l.referencia)),
            V::Texto(U(l.descripcion)),
            V::Numero(l.unidades),
            V::NumeroComoSeMuestra(l.precio),
            V::Texto(l.oferta),
            V::Texto(l.kit),
            V::NumeroEntreComillas(l.importe),
            V::Numero(l.descuento),
            V::Numero(l.descuentoCliente),
            V::NumeroEntreComillas(l.neto),
            V::Texto(l.impresion),
            V::Numero(l.peso),
            V::Entero(l.garantia),
            V::Texto(l.division),
            V::Texto(l.granFamilia),
            V::Texto(l.familia),
            V::Texto(l.articulo),
            V::Entero(l.pedido),
            V::DosCifras(l.almacen),
            V::Texto(l.tratado)};
}

namespace {

// The header from its 42 columns: `t(k)` the text of column k, `n(k)` its number.
template <class T, class N> CabeceraDocumento Cabecera(const T& t, const N& n) {
    // Each t(k) and n(k) call uses kCamposCabecera's positions. Whole-number members cast n's
    // result down, while weight, amounts and rates keep it as read.
    CabeceraDocumento c;
    c.tienda = static_cast<int>(n(0));
    c.serie = t(1);
    c.ejercicio = static_cast<int>(n(2));
    c.numero = static_cast<qint64>(n(3));
    c.fecha = t(4);
    c.operador = static_cast<int>(n(5));
    c.nombreOperador = t(6);
    c.almacen = static_cast<int>(n(7));
    c.documentoOrigen = t(8);
    c.observaciones = t(9);
    c.estado = t(10);
    c.nif = t(11);
    c.nombreFiscal = t(12);
    c.domicilio = t(13);
    c.poblacion = t(14);
    c.codigoPostal = t(15);
    c.provincia = t(16);
    c.nacionalidad = t(17);
    c.formaPago = t(18);
    c.recibos = static_cast<int>(n(19));
    c.banco = t(20);
    c.sucursal = t(21);
    c.digitoControl = t(22);
    c.numeroCuenta = t(23);
    c.pedido = static_cast<qint64>(n(24));
    c.lugarEnvio = t(25);
    c.formaEnvio = t(26);
    c.tarjeta = t(27);
    c.nombreTarjeta = t(28);
    c.numeroTarjeta = t(29);
    c.contado = t(30);
    c.numeroBultos = static_cast<int>(n(31));
    c.peso = n(32);
    c.totalBruto = n(33);
    c.descuento = n(34);
    c.portes = n(35);
    c.recFinanc = t(36);
    c.iva = n(37);
    c.recargo = n(38);
    c.retencion = n(39);
    c.contabilizada = t(40);
    c.iban = t(41);
    return c;
}

// The price, position 8, is read with t rather than n, so it comes back as text; the rest mirror
// ValoresLinea's positions.
template <class T, class N> LineaDocumento Linea(const T& t, const N& n) {
    LineaDocumento l;
    l.tienda = static_cast<int>(n(0));
    l.serie = t(1);
    l.ejercicio = static_cast<int>(n(2));
    l.numero = static_cast<qint64>(n(3));
    l.tipoLinea = t(4);
    l.referencia = t(5);
    l.descripcion = t(6);
    l.unidades = n(7);
    l.precio = t(8);
    l.oferta = t(9);
    l.kit = t(10);
    l.importe = n(11);
    l.descuento = n(12);
    l.descuentoCliente = n(13);
    l.neto = n(14);
    l.impresion = t(15);
    l.peso = n(16);
    l.garantia = static_cast<int>(n(17));
    l.division = t(18);
    l.granFamilia = t(19);
    l.familia = t(20);
    l.articulo = t(21);
    l.pedido = static_cast<qint64>(n(22));
    l.almacen = static_cast<int>(n(23));
    l.tratado = t(24);
    return l;
}

} // namespace

// A column the query lacks is an error here, as reading it by name would be.
LectorCabeceras::LectorCabeceras(const TablasDocumento& t, const Recordset& rs) : rs_(&rs) {
    // Each name is looked up once here, so Fila reads by stored index for every later row.
    for (int k = 0; k < 42; ++k) {
        pos_[size_t(k)] = rs.FieldIndex(t.ColumnaCab(k));
        if (pos_[size_t(k)] < 0)
            rs.Field(t.ColumnaCab(k)); // the error of a column the query does not have
    }
}

// "SELECT *" gives the columns in table order: each is looked for where it should be first.
LectorCabeceras::LectorCabeceras(const TablasDocumento& t, const Consulta& q) : q_(&q) {
    // k, the column's place in table order, is passed as where to look first; under SELECT * it is
    // the column's place in the result.
    for (int k = 0; k < 42; ++k)
        pos_[size_t(k)] = q.ColumnaExigida(t.ColumnaCab(k), k);
}

// Each constructor sets only one of q_ and rs_, so q_ alone picks the source. Both branches read
// the query's current row at the positions found once.
CabeceraDocumento LectorCabeceras::Fila() const {
    if (q_)
        return Cabecera([&](int k) { return q_->Texto(pos_[size_t(k)]); },
                        [&](int k) { return q_->Numero(pos_[size_t(k)]); });
    return Cabecera([&](int k) { return FieldText(rs_->FieldAt(pos_[size_t(k)])); },
                    [&](int k) { return FieldNum(rs_->FieldAt(pos_[size_t(k)])); });
}

// Same lookup as LectorCabeceras over the 25 line columns; a missing one goes through rs.Field as
// there.
LectorLineas::LectorLineas(const TablasDocumento& t, const Recordset& rs) : rs_(&rs) {
    for (int k = 0; k < 25; ++k) {
        pos_[size_t(k)] = rs.FieldIndex(t.ColumnaDet(k));
        if (pos_[size_t(k)] < 0)
            rs.Field(t.ColumnaDet(k));
    }
}

// As for the header: each line column is looked for first at its table-order position.
LectorLineas::LectorLineas(const TablasDocumento& t, const Consulta& q) : q_(&q) {
    for (int k = 0; k < 25; ++k)
        pos_[size_t(k)] = q.ColumnaExigida(t.ColumnaDet(k), k);
}

// Reads the current line row by the stored positions, from the Consulta when one was given, else
// from the Recordset.
LineaDocumento LectorLineas::Fila() const {
    if (q_)
        return Linea([&](int k) { return q_->Texto(pos_[size_t(k)]); },
                     [&](int k) { return q_->Numero(pos_[size_t(k)]); });
    return Linea([&](int k) { return FieldText(rs_->FieldAt(pos_[size_t(k)])); },
                 [&](int k) { return FieldNum(rs_->FieldAt(pos_[size_t(k)])); });
}

// A new reader per call, so every column name is looked up again; to read many rows, build one
// LectorCabeceras and call Fila on each row.
CabeceraDocumento LeerCabeceraDocumento(const TablasDocumento& t, const Recordset& rs) {
    return LectorCabeceras(t, rs).Fila();
}

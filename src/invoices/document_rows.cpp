/*
 * Maps document header and line records to and from database rows. ValoresCabecera and
 * ValoresLinea turn a record into an unnamed, ordered list of SQL values, so position is the only
 * link to a column. The read functions fetch each column by the field name joined with the table's
 * own name, such as "fecha_" followed by the header table. Some text fields are uppercased on
 * write but read back as stored.
 */
#include "invoices/document_rows.h"

#include "common/database.h"
#include "common/values.h"

namespace {
using V = ValorSql;
}

QString TablasDocumento::Cab(const char* campo) const {
    // Example: with cabecera "facturas", Cab("fecha") gives "fecha_facturas".
    return QString::fromLatin1(campo) + u'_' + cabecera;
}

QString TablasDocumento::Det(const char* campo) const {
    // The detail table uses the same rule with its own name.
    return QString::fromLatin1(campo) + u'_' + detalle;
}

// The order here must match the order the statement expects; adding a field means inserting it at
// the same position there. nif, the names, the address fields and formaPago are uppercased.
QList<ValorSql> ValoresCabecera(const CabeceraDocumento& c) {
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
            V::Texto(UCase(c.nif)),
            V::Texto(UCase(c.nombreFiscal)),
            V::Texto(UCase(c.domicilio)),
            V::Texto(UCase(c.poblacion)),
            V::Texto(UCase(c.codigoPostal)),
            V::Texto(UCase(c.provincia)),
            V::Texto(UCase(c.nacionalidad)),
            V::Texto(UCase(c.formaPago)),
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

// Only referencia and descripcion are uppercased. precio is held as text and is sent through
// NumeroComoSeMuestra.
QList<ValorSql> ValoresLinea(const LineaDocumento& l) {
    return {V::DosCifras(l.tienda),
            V::Texto(l.serie),
            V::Entero(l.ejercicio),
            V::Entero(l.numero),
            V::Texto(l.tipoLinea),
            V::Texto(UCase(l.referencia)),
            V::Texto(UCase(l.descripcion)),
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

CabeceraDocumento LeerCabeceraDocumento(const TablasDocumento& tablas, const Recordset& rs) {
    // Both lookups prefix the field with the header table's name through Cab.
    const auto t = [&](const char* campo) { return rs.Text(tablas.Cab(campo)); };
    const auto n = [&](const char* campo) { return rs.Num(tablas.Cab(campo)); };
    CabeceraDocumento c;
    // The number read is cast to an integer, so any fractional part is dropped; a stored 3.7 gives
    // 3.
    c.tienda = static_cast<int>(n("tienda"));
    c.serie = t("serie");
    c.ejercicio = static_cast<int>(n("ejercicio"));
    c.numero = static_cast<qint64>(n("numero"));
    c.fecha = t("fecha");
    c.operador = static_cast<int>(n("operador"));
    c.nombreOperador = t("nombre_operador");
    c.almacen = static_cast<int>(n("almacen"));
    c.documentoOrigen = t("documento_origen");
    c.observaciones = t("observaciones");
    c.estado = t("estado");
    c.nif = t("nif");
    c.nombreFiscal = t("nombre_fiscal");
    c.domicilio = t("domicilio");
    c.poblacion = t("poblacion");
    c.codigoPostal = t("codigo_postal");
    c.provincia = t("provincia");
    c.nacionalidad = t("nacionalidad");
    c.formaPago = t("forma_pago");
    c.recibos = static_cast<int>(n("recibos"));
    c.banco = t("banco");
    c.sucursal = t("sucursal");
    c.digitoControl = t("digito_control");
    c.numeroCuenta = t("numero_cuenta");
    c.pedido = static_cast<qint64>(n("pedido"));
    c.lugarEnvio = t("lugar_envio");
    c.formaEnvio = t("forma_envio");
    c.tarjeta = t("tarjeta");
    c.nombreTarjeta = t("nombre_tarjeta");
    c.numeroTarjeta = t("numero_tarjeta");
    c.contado = t("contado");
    c.numeroBultos = static_cast<int>(n("numero_bultos"));
    c.peso = n("peso");
    c.totalBruto = n("total_bruto");
    c.descuento = n("descuento");
    c.portes = n("portes");
    // This column name is taken whole from the tables rather than built through Cab.
    c.recFinanc = rs.Text(tablas.columnaRecFinanc);
    c.iva = n("iva");
    c.recargo = n("recargo");
    c.retencion = n("retencion");
    c.contabilizada = t("contabilizada");
    c.iban = t("iban");
    return c;
}

LineaDocumento LeerLineaDocumento(const TablasDocumento& tablas, const Recordset& rs) {
    // The line columns are looked up through Det, the detail table's name.
    const auto t = [&](const char* campo) { return rs.Text(tablas.Det(campo)); };
    const auto n = [&](const char* campo) { return rs.Num(tablas.Det(campo)); };
    LineaDocumento l;
    l.tienda = static_cast<int>(n("tienda"));
    l.serie = t("serie");
    l.ejercicio = static_cast<int>(n("ejercicio"));
    l.numero = static_cast<qint64>(n("numero"));
    l.tipoLinea = t("tipo_linea");
    l.referencia = t("referencia");
    l.descripcion = t("descripcion");
    l.unidades = n("unidades");
    // The price is read as text from the pvp_neto column, not from a column named precio.
    l.precio = t("pvp_neto");
    l.oferta = t("oferta");
    l.kit = t("kit");
    l.importe = n("importe");
    l.descuento = n("descuento");
    l.descuentoCliente = n("descuento_cliente");
    l.neto = n("neto");
    l.impresion = t("impresion");
    l.peso = n("peso");
    l.garantia = static_cast<int>(n("garantia"));
    l.division = t("division");
    l.granFamilia = t("gran_familia");
    l.familia = t("familia");
    l.articulo = t("articulo");
    l.pedido = static_cast<qint64>(n("pedido"));
    // almacen is cast to an integer like the other count and key fields, while money and weight
    // values stay as numbers.
    l.almacen = static_cast<int>(n("almacen"));
    l.tratado = t("tratado");
    return l;
}

#include "invoices/facturas_table.h"

#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"

namespace {

using V = ValorSql;

QString Cab(const char* campo) {
    return QString::fromLatin1(campo) + QStringLiteral("_cabecera_factura_venta");
}

QString Det(const char* campo) {
    return QString::fromLatin1(campo) + QStringLiteral("_detalle_factura_venta");
}

// The customer's invoices: those of its NIF, or of every other NIF when the NIF is "*".
QString CondicionNif(const QString& nif) {
    return nif == u"*" ? QStringLiteral("nif_cabecera_factura_venta <> ?")
                       : QStringLiteral("nif_cabecera_factura_venta = ?");
}

CabeceraFactura LeerCabecera(const Recordset& rs) {
    const auto t = [&](const char* campo) { return rs.Text(Cab(campo)); };
    const auto n = [&](const char* campo) { return rs.Num(Cab(campo)); };
    CabeceraFactura c;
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
    c.recFinanc = t("rec_financ");
    c.iva = n("iva");
    c.recargo = n("recargo");
    c.retencion = n("retencion");
    c.contabilizada = t("contabilizada");
    c.iban = t("iban");
    return c;
}

LineaFactura LeerLinea(const Recordset& rs) {
    const auto t = [&](const char* campo) { return rs.Text(Det(campo)); };
    const auto n = [&](const char* campo) { return rs.Num(Det(campo)); };
    LineaFactura l;
    l.tienda = static_cast<int>(n("tienda"));
    l.serie = t("serie");
    l.ejercicio = static_cast<int>(n("ejercicio"));
    l.numero = static_cast<qint64>(n("numero"));
    l.tipoLinea = t("tipo_linea");
    l.referencia = t("referencia");
    l.descripcion = t("descripcion");
    l.unidades = n("unidades");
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
    l.almacen = static_cast<int>(n("almacen"));
    l.tratado = t("tratado");
    l.descripcionLarga = t("descripcionlarga");
    return l;
}

} // namespace

void InsertarCabeceraFactura(const CabeceraFactura& c) {
    Sentencia::Insertar(QStringLiteral("cabecera_factura_venta"),
                        {V::DosCifras(c.tienda),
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
                         V::Texto(c.iban)})
        .Ejecutar(Db());
}

void InsertarLineaFactura(const LineaFactura& l) {
    Sentencia::Insertar(QStringLiteral("detalle_factura_venta"), {V::DosCifras(l.tienda),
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
                                                                  V::Texto(l.tratado),
                                                                  V::Texto(l.descripcionLarga)})
        .Ejecutar(Db());
}

void EscribirFactura(const CabeceraFactura& cabecera, const std::vector<LineaFactura>& lineas,
                     qint64 numero, const std::function<void(int)>& fila) {
    int r = 1;
    for (LineaFactura linea : lineas) {
        if (fila)
            fila(r);
        linea.ejercicio = cabecera.ejercicio;
        linea.numero = numero;
        InsertarLineaFactura(linea);
        ++r;
    }
    if (fila)
        fila(r);
    CabeceraFactura c = cabecera;
    c.numero = numero;
    InsertarCabeceraFactura(c);
}

void BorrarFactura(const QString& nif, int ejercicio, qint64 numero) {
    Sentencia(QStringLiteral("DELETE FROM cabecera_factura_venta WHERE "
                             "nif_cabecera_factura_venta = "))
        .Valor(V::Texto(nif))
        .Fijo(QStringLiteral(" AND ejercicio_cabecera_factura_venta = "))
        .Valor(V::Entero(ejercicio))
        .Fijo(QStringLiteral(" AND numero_cabecera_factura_venta = "))
        .Valor(V::Entero(numero))
        .Ejecutar(Db());
    Sentencia(QStringLiteral("DELETE FROM detalle_factura_venta WHERE "
                             "ejercicio_detalle_factura_venta = "))
        .Valor(V::Entero(ejercicio))
        .Fijo(QStringLiteral(" AND numero_detalle_factura_venta = "))
        .Valor(V::Entero(numero))
        .Ejecutar(Db());
}

std::vector<int> EjerciciosFactura(const QString& nif) {
    std::vector<int> ejercicios;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT DISTINCT ejercicio_cabecera_factura_venta AS ejercicio FROM "
                            "cabecera_factura_venta WHERE ") +
                 CondicionNif(nif) + QStringLiteral(" ORDER BY 1"),
             {nif});
         !rs.Eof(); rs.MoveNext())
        ejercicios.push_back(static_cast<int>(rs.Num(QStringLiteral("ejercicio"))));
    return ejercicios;
}

std::vector<qint64> NumerosFactura(const QString& nif, int ejercicio) {
    std::vector<qint64> numeros;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT numero_cabecera_factura_venta AS numero FROM "
                            "cabecera_factura_venta WHERE ") +
                 CondicionNif(nif) +
                 QStringLiteral(" AND ejercicio_cabecera_factura_venta = ? ORDER BY 1"),
             {nif, ejercicio});
         !rs.Eof(); rs.MoveNext())
        numeros.push_back(static_cast<qint64>(rs.Num(QStringLiteral("numero"))));
    return numeros;
}

std::optional<CabeceraFactura> LeerCabeceraFactura(int ejercicio, qint64 numero) {
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM cabecera_factura_venta WHERE "
                                                     "ejercicio_cabecera_factura_venta = ? AND "
                                                     "numero_cabecera_factura_venta = ?"),
                                      {ejercicio, numero});
    if (rs.Eof())
        return std::nullopt;
    return LeerCabecera(rs);
}

std::vector<LineaFactura> LeerLineasFactura(int ejercicio, qint64 numero) {
    std::vector<LineaFactura> lineas;
    // The index on year and number keeps equal keys in rowid order, which is the order the
    // lines were written: no sort is needed for it.
    for (Recordset rs =
             Db().OpenRecordset(QStringLiteral("SELECT * FROM detalle_factura_venta WHERE "
                                               "ejercicio_detalle_factura_venta = ? AND "
                                               "numero_detalle_factura_venta = ? ORDER BY rowid"),
                                {ejercicio, numero});
         !rs.Eof(); rs.MoveNext())
        lineas.push_back(LeerLinea(rs));
    return lineas;
}

std::optional<QString> NifFactura(int ejercicio, qint64 numero) {
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT nif_cabecera_factura_venta AS nif FROM cabecera_factura_venta "
                       "WHERE ejercicio_cabecera_factura_venta = ? AND "
                       "numero_cabecera_factura_venta = ?"),
        {ejercicio, numero});
    if (rs.Eof())
        return std::nullopt;
    return rs.Text(QStringLiteral("nif"));
}

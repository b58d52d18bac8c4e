/*
 * Builds an invoice from a stored delivery note and decides what the list's Facturar command does.
 * FacturarAlbaran reads the note, refuses it unless pending or sent, converts each note line with
 * LineaFacturaDeAlbaran, takes the invoice number only then, writes the invoice with
 * EscribirFactura and marks the note invoiced last. FacturaDeAlbaran and LineaFacturaDeAlbaran
 * only copy fields; everything stored goes through FacturarAlbaran inside a transaction the caller
 * opens.
 */
#include "note_exchange/facturar_albaran.h"

#include "common/values.h"
#include "documents/series_table.h"

CabeceraFactura FacturaDeAlbaran(const CabeceraAlbaran& nota, qint64 numeroFactura) {
    CabeceraFactura f; // series "VD", state "1", posted "0", the rest empty or 0
    f.tienda = nota.tienda;
    f.ejercicio = nota.ejercicio;
    f.numero = numeroFactura;
    const std::optional<QDate> fecha = ParseFecha(nota.fecha);
    // A date ParseFecha can read is rewritten in the FormatFecha form; one it cannot read is
    // copied as stored rather than lost.
    f.fecha = fecha ? FormatFecha(*fecha) : nota.fecha;
    f.operador = nota.operador;
    f.nombreOperador = nota.nombreOperador;
    f.almacen = nota.almacen;
    // The number goes through double because Format takes one; the mask pads shorter numbers with
    // leading zeros.
    f.documentoOrigen = QString::number(nota.tienda) + u'/' +
                        Format(static_cast<double>(nota.numero), QStringLiteral("00000"));
    f.nif = nota.nif;
    f.nombreFiscal = nota.nombreFiscal;
    f.domicilio = nota.domicilio;
    f.poblacion = nota.poblacion;
    f.codigoPostal = nota.codigoPostal;
    f.provincia = nota.provincia;
    f.nacionalidad = nota.nacionalidad;
    f.formaPago = nota.formaPago;
    f.recibos = nota.recibos;
    f.banco = nota.banco;
    f.sucursal = nota.sucursal;
    f.digitoControl = nota.digitoControl;
    f.numeroCuenta = nota.numeroCuenta;
    f.pedido = nota.pedido;
    f.totalBruto = nota.totalBruto;
    f.descuento = nota.descuento;
    f.iva = nota.iva;
    f.recargo = nota.recargo;
    f.retencion = nota.retencion;
    f.iban = nota.iban;
    return f;
}

LineaFactura LineaFacturaDeAlbaran(const LineaAlbaran& linea, qint64 numeroAlbaran) {
    LineaFactura l; // series "VD", print and processed "1", warehouse 01
    l.tienda = linea.tienda;
    l.ejercicio = linea.ejercicio;
    l.referencia = linea.referencia;
    l.descripcion = linea.descripcion;
    l.unidades = linea.unidades;
    // A note line stored without a price becomes a price of 0 on the invoice.
    l.precio = linea.precio.isEmpty() ? QStringLiteral("0") : linea.precio;
    l.importe = linea.importe;
    l.descuento = linea.descuento;
    l.descuentoCliente = linea.descuentoCliente;
    l.neto = linea.neto;
    l.division = linea.division;
    l.granFamilia = linea.granFamilia;
    l.familia = linea.familia;
    l.articulo = linea.articulo;
    // Each invoice line keeps the note's number as its order, linking it back to the note just as
    // documentoOrigen does for the header.
    l.pedido = numeroAlbaran;
    return l;
}

ResultadoFacturacion FacturarAlbaran(const ClaveAlbaran& clave,
                                     const std::function<void(int)>& fila) {
    ResultadoFacturacion r;
    const std::optional<CabeceraAlbaran> nota = LeerCabeceraAlbaran(clave);
    // A missing note returns the default NoEncontrado with factura 0, before any counter step.
    if (!nota)
        return r;
    if (nota->estado != kEstadoPendiente && nota->estado != kEstadoEnviado) {
        r.estado = ResultadoFacturacion::NoFacturable;
        r.estadoAlbaran = nota->estado;
        return r;
    }
    std::vector<LineaFactura> lineas;
    for (const LineaAlbaran& l : LeerLineasAlbaran(clave))
        lineas.push_back(LineaFacturaDeAlbaran(l, clave.numero));
    // The counter is stepped only after the state check, so a refused note uses no number; the
    // counter is the one for the note's year.
    r.factura = TomarNumero(ContadorFactura(nota->ejercicio));
    EscribirFactura(FacturaDeAlbaran(*nota, r.factura), lineas, r.factura, fila);
    // Marked only after the invoice is written: if EscribirFactura throws, the note keeps its
    // state.
    CambiarEstadoAlbaran(clave, kEstadoFacturado);
    r.estado = ResultadoFacturacion::Facturado;
    r.lineas = static_cast<int>(lineas.size());
    return r;
}

DecisionFacturar DecidirFacturar(int fila, const QString& estado, bool enviados) {
    if (fila <= 0)
        return DecisionFacturar::RechazoSinAlbaran;
    if (estado == kEstadoPendiente || enviados)
        return DecisionFacturar::Facturar;
    if (estado == kEstadoFacturado)
        return DecisionFacturar::RechazoFacturado;
    return DecisionFacturar::Nada;
}

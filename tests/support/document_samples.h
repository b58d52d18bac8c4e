// The sales documents the tests and the benchmarks store: the column order of the invoice's
// and the delivery note's tables, which share one layout, and a small document of a demo
// customer as a screen would hand it to its table unit, in mixed case, which the writers
// upper-case. Engine only (the benchmarks include it too).
#pragma once

#include "delivery_notes/albaranes_table.h"
#include "invoices/facturas_table.h"

#include <QStringList>
#include <vector>

// The words of the header's 42 column names and of the line's 25, in table order: a table's
// names are these with its suffix (the invoice line has a 26th, its long description, and the
// delivery note names its financial surcharge without the suffix).
inline const QStringList kCamposCabeceraDocumento = {"tienda",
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
inline const QStringList kCamposLineaDocumento = {"tienda",      "serie",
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

// The header of the sample document (of an invoice by default, or of a delivery note).
template <class Cabecera = CabeceraFactura> Cabecera CabeceraEjemplo() {
    Cabecera c;
    c.ejercicio = 2026;
    c.fecha = QStringLiteral("15/03/2026");
    c.nif = QStringLiteral("b84125731");
    c.nombreFiscal = QStringLiteral(" "); // no name, one blank, no surname
    c.domicilio = QStringLiteral("Avenida de Guadalajara, 25, nave 3");
    c.poblacion = QStringLiteral("Alcalá de Henares");
    c.codigoPostal = QStringLiteral("28806");
    c.provincia = QStringLiteral("MADRID");
    c.nacionalidad = QStringLiteral("ESPAÑA");
    c.formaPago = QStringLiteral("306");
    c.recibos = 2;
    c.banco = QStringLiteral("0182");
    c.sucursal = QStringLiteral("1008");
    c.digitoControl = QStringLiteral("74");
    c.numeroCuenta = QStringLiteral("0200127745");
    c.totalBruto = 36.08;
    c.descuento = 3.21;
    c.iva = 21;
    c.recargo = 5.2;
    c.iban = QStringLiteral("ES77");
    return c;
}

// The sample header as its table keeps it, every column as text: the customer's columns
// upper-cased, the amounts as the numbers they are, the columns no screen fills as the writer
// leaves them. The columns the tests' rows differ in are given.
struct GuardadaEjemplo {
    const char* tienda = "1";
    const char* serie = "VD";
    const char* numero = "0";
    const char* estado = "1";
    const char* nif = "B84125731";
    const char* nombreFiscal = " ";
    const char* formaPago = "306";
    const char* pedido = "0";
};
inline QStringList CabeceraEjemploGuardada(const GuardadaEjemplo& g) {
    return {g.tienda,
            g.serie,
            "2026",
            g.numero,
            "15/03/2026",
            "0",
            "",
            "1",
            "",
            "",
            g.estado,
            g.nif,
            QString::fromUtf8(g.nombreFiscal),
            "AVENIDA DE GUADALAJARA, 25, NAVE 3",
            "ALCALÁ DE HENARES",
            "28806",
            "MADRID",
            "ESPAÑA",
            g.formaPago,
            "2",
            "0182",
            "1008",
            "74",
            "0200127745",
            g.pedido,
            "",
            "",
            "",
            "",
            "",
            "",
            "0",
            "0",
            "36.08",
            "3.21",
            "0",
            "",
            "21",
            "5.2",
            "0",
            "0",
            "ES77"};
}

// One line as the grid shows it; an invoice line carries the sample's long description.
template <class Linea = LineaFactura>
Linea LineaEjemplo(const QString& referencia, const QString& descripcion, double unidades,
                   const char* precio, double importe, double descuento, double neto) {
    Linea l;
    l.referencia = referencia;
    l.descripcion = descripcion;
    l.unidades = unidades;
    l.precio = QString::fromUtf8(precio);
    l.importe = importe;
    l.descuento = descuento;
    l.neto = neto;
    if constexpr (requires { l.descripcionLarga; })
        l.descripcionLarga = QStringLiteral("Obra de la calle Mayor\nSegunda fase");
    return l;
}

// The sample's three lines: a discounted one, a plain one, and a deduction.
inline std::vector<LineaFactura> LineasEjemplo() {
    return {LineaEjemplo(QStringLiteral("mart500"), QStringLiteral("Martillo de carpintero 500 g"),
                         3, "10.702", 32.106, 10, 28.895),
            LineaEjemplo(QStringLiteral("TACO6"), QStringLiteral("TACO NYLON 6 MM BOLSA 50 UDS"), 2,
                         "1.983", 3.966, 0, 3.966),
            LineaEjemplo(QStringLiteral("DSC"), QStringLiteral("DESCUENTO PRONTO PAGO"), 1, "2.000",
                         2, 0, 2)};
}

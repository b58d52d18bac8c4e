// A small invoice of a demo customer, as the invoice screen would hand it to the table unit.
#pragma once

#include "invoices/facturas_table.h"

#include <vector>

// Builds a filled-in sample header, returning a new value on each call, so a test can change
// fields without affecting other tests.
inline CabeceraFactura CabeceraEjemplo() {
    CabeceraFactura c;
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

// The price arrives as text and is copied unchanged, while quantity, amount, discount and net are
// doubles taken as given; nothing here computes them from each other.
inline LineaFactura LineaEjemplo(const char* referencia, const char* descripcion, double unidades,
                                 const char* precio, double importe, double descuento,
                                 double neto) {
    LineaFactura l;
    // The char arguments are read as UTF-8, so literals with accented letters convert intact.
    l.referencia = QString::fromUtf8(referencia);
    l.descripcion = QString::fromUtf8(descripcion);
    l.unidades = unidades;
    l.precio = QString::fromUtf8(precio);
    l.importe = importe;
    l.descuento = descuento;
    l.neto = neto;
    // Every line gets the same two-line text, with its embedded newline, whatever the arguments.
    l.descripcionLarga = QStringLiteral("Obra de la calle Mayor\nSegunda fase");
    return l;
}

// Lines in this order; the first checks out as 3 × 10.702 = 32.106, less 10% = 28.8954, passed as
// 28.895.
inline std::vector<LineaFactura> LineasEjemplo() {
    return {
        LineaEjemplo("mart500", "Martillo de carpintero 500 g", 3, "10.702", 32.106, 10, 28.895),
        LineaEjemplo("TACO6", "TACO NYLON 6 MM BOLSA 50 UDS", 2, "1.983", 3.966, 0, 3.966),
        LineaEjemplo("DSC", "DESCUENTO PRONTO PAGO", 1, "2.000", 2, 0, 2)};
}

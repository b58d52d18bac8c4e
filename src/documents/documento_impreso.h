// What a printed sales document shows, taken from its screen as the screen shows it: the
// invoice and the delivery note (also printed as a proforma or a quotation) print the same
// customer block, data line, lines and totals, each in its own layout. The few things only one
// of them prints are said beside their fields.
#pragma once

#include <QString>
#include <array>
#include <vector>

struct DocumentoImpreso {
    QString codigoEmpresa;
    // The invoice's "Impr. NCB Empresa" box ticked: the company's account line under the totals.
    bool cuentaEmpresa = false;
    // The customer block: the two names, the address, the tax number.
    QString nombreComercial, nombreFiscal, domicilio, codigoPostal, poblacion, provincia, nif;
    // The delivery note's title: "Albarán", "Proforma" or "Presupuesto".
    QString tipo;
    // The data line: number, year and date as shown, and the caption of the due-day terms.
    QString numero, ejercicio, fecha, vencimientos;
    // The grid's lines, their seven cells each as shown: reference, description, quantity,
    // price, subtotal, discount, total.
    std::vector<std::array<QString, 7>> lineas;
    // The invoice's long description, printed after the lines.
    QString descripcionLarga;
    // The captions of the totals, and the two rate boxes as typed.
    QString bruto, descuento, neto, base, iva, importeIva, recargo, importeRecargo, total;
};

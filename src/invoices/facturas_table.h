// The invoice tables: cabecera_factura_venta (one header row per invoice, 42 columns) and
// detalle_factura_venta (one row per line, 26 columns), written by position. The invoice screen
// and the invoicing of delivery notes write them through the two row writers below; the
// invoice screen reads them back through the reads.
//
// An invoice is its year and number (a unique index keeps them to one header); its lines carry
// no line number and come back in the order they were written, which is the grid order.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One header row, column by column. The defaults are what the direct invoice writes where the
// screen has no field.
struct CabeceraFactura {
    int tienda = 1;
    QString serie = QStringLiteral("VD");
    int ejercicio = 0;
    qint64 numero = 0;
    QString fecha; // dd/mm/yyyy
    int operador = 0;
    QString nombreOperador;
    int almacen = 1;
    QString documentoOrigen; // shop/number of the delivery note the invoice was made from
    QString observaciones;
    QString estado = QStringLiteral("1");
    // 12 to 19: the customer as shown, upper-cased when written.
    QString nif, nombreFiscal, domicilio, poblacion, codigoPostal, provincia, nacionalidad;
    QString formaPago;
    int recibos = 0;
    // 21 to 24: the bank account as shown.
    QString banco, sucursal, digitoControl, numeroCuenta;
    qint64 pedido = 0;
    QString lugarEnvio, formaEnvio, tarjeta, nombreTarjeta, numeroTarjeta, contado;
    int numeroBultos = 0;
    double peso = 0;
    double totalBruto = 0;
    double descuento = 0;
    double portes = 0;
    QString recFinanc;
    double iva = 0;
    double recargo = 0;
    double retencion = 0;
    QString contabilizada = QStringLiteral("0");
    QString iban;
};

// One line row. The price is the text the grid shows ("12.500"); it is stored as its number.
struct LineaFactura {
    int tienda = 1;
    QString serie = QStringLiteral("VD");
    int ejercicio = 0;
    qint64 numero = 0;
    QString tipoLinea;
    QString referencia;  // upper-cased when written; "DSC" is a deduction line
    QString descripcion; // upper-cased when written
    double unidades = 0;
    QString precio;
    QString oferta, kit;
    double importe = 0;   // quantity x price
    double descuento = 0; // percent
    double descuentoCliente = 0;
    double neto = 0; // after the discount
    QString impresion = QStringLiteral("1");
    double peso = 0;
    int garantia = 0;
    QString division = QStringLiteral("00"), granFamilia = QStringLiteral("00"),
            familia = QStringLiteral("00"), articulo = QStringLiteral("00");
    qint64 pedido = 0;
    int almacen = 1;
    QString tratado = QStringLiteral("1");
    QString descripcionLarga;
};

// The row writers: one insert each, all values bound, noted for the save's error log in the
// form the invoice screen has always written them.
void InsertarCabeceraFactura(const CabeceraFactura& c);
void InsertarLineaFactura(const LineaFactura& l);

// A whole invoice inside the caller's transaction: the lines in order, then the header, all
// under the year of the header and the given number. `fila` (may be empty) is told the row
// being written: 1 to n for the lines, n + 1 for the header, as the error log shows it.
void EscribirFactura(const CabeceraFactura& cabecera, const std::vector<LineaFactura>& lineas,
                     qint64 numero, const std::function<void(int)>& fila = {});

// Removes an invoice: its header by NIF, year and number, its lines by year and number.
void BorrarFactura(const QString& nif, int ejercicio, qint64 numero);

// The years in which the customer has invoices, ascending, each once. A NIF of "*" lists the
// invoices of every other customer (a customer recorded with that NIF).
std::vector<int> EjerciciosFactura(const QString& nif);
// The customer's invoice numbers of a year, ascending (same "*" rule).
std::vector<qint64> NumerosFactura(const QString& nif, int ejercicio);
// The header of one invoice.
std::optional<CabeceraFactura> LeerCabeceraFactura(int ejercicio, qint64 numero);
// Its lines, in the order they were written; the price as the plain text of its number.
std::vector<LineaFactura> LeerLineasFactura(int ejercicio, qint64 numero);
// The NIF of one invoice, or none.
std::optional<QString> NifFactura(int ejercicio, qint64 numero);

// The rows of the sales documents: an invoice and a delivery note have the same header, column
// for column (42), and the same line (25 columns; the invoice line has a 26th, its long
// description). Their table units share the row structs, the values of a positional insert and
// the reading of a row; each unit keeps its own statements and keys.
#pragma once

#include "common/statement.h"

#include <QList>
#include <QString>
#include <array>

class Consulta;
class Recordset;

// One header row, column by column.
struct CabeceraDocumento {
    int tienda = 1;
    QString serie;
    int ejercicio = 0;
    qint64 numero = 0;
    QString fecha; // dd/mm/yyyy
    int operador = 0;
    QString nombreOperador;
    int almacen = 1;
    QString documentoOrigen;
    QString observaciones;
    QString estado;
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

// One line row. The price is the text the grid shows ("12.500"); it is stored as its number,
// and an empty price as no value.
struct LineaDocumento {
    int tienda = 1;
    QString serie;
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
};

// The tables of one kind of document and how their columns are named: the field word and the
// table's suffix ("nif" + "_cabecera_albaran_venta"), but for the header's financial
// surcharge, which the delivery note names without a suffix.
struct TablasDocumento {
    QString cabecera;
    QString detalle;
    QString columnaRecFinanc;

    QString Cab(const char* campo) const;
    QString Det(const char* campo) const;
    // The name of the header's column at position k (0 to 41), of the line's (0 to 24).
    QString ColumnaCab(int k) const;
    QString ColumnaDet(int k) const;
};

// The field words of the header's 42 columns and of the line's 25, in table order ("tienda",
// "serie", ... "iban"; position 36 of the header is the financial surcharge "rec_financ").
extern const std::array<const char*, 42> kCamposCabecera;
extern const std::array<const char*, 25> kCamposLinea;

// The 42 values of a header insert, in column order, as the screens have always written them:
// codes of shop, operator and warehouse with two digits, texts quoted, the customer's columns
// upper-cased, the three amounts as quoted numbers. `mayusculas` false keeps the customer's
// texts as they are (a note received from a branch is stored as it arrives).
QList<ValorSql> ValoresCabecera(const CabeceraDocumento& c, bool mayusculas = true);
// The 25 values of a line insert; the price is stored as the number the grid shows. Reference
// and description upper-cased unless `mayusculas` is false.
QList<ValorSql> ValoresLinea(const LineaDocumento& l, bool mayusculas = true);

// The current row of a query over the header table (SELECT *).
CabeceraDocumento LeerCabeceraDocumento(const TablasDocumento& t, const Recordset& rs);

// The same for every row of a long query: the columns are found by name once, then each row
// is read by position (a year's list of notes reads thousands of rows); over a Consulta, by
// position and type straight from the engine.
class LectorCabeceras {
public:
    LectorCabeceras(const TablasDocumento& t, const Recordset& rs);
    LectorCabeceras(const TablasDocumento& t, const Consulta& q);
    CabeceraDocumento Fila() const;

private:
    const Recordset* rs_ = nullptr;
    const Consulta* q_ = nullptr;
    std::array<int, 42> pos_;
};
// A line's price comes as the plain text of its stored number; empty when it has none.
class LectorLineas {
public:
    LectorLineas(const TablasDocumento& t, const Recordset& rs);
    LectorLineas(const TablasDocumento& t, const Consulta& q);
    LineaDocumento Fila() const;

private:
    const Recordset* rs_ = nullptr;
    const Consulta* q_ = nullptr;
    std::array<int, 25> pos_;
};

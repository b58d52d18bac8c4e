// The rows of the sales documents: an invoice and a delivery note have the same header, column
// for column, and the same line (the invoice line has one column more, its long description).
// Their table units share the row structs, the values of an insert and the reading of a row;
// each unit keeps its own statements and keys.
//
// Each table's columns are described once, below (CABECERA_DOCUMENTO_COLUMNS,
// LINEA_DOCUMENTO_COLUMNS): the writers, the readers, the names, the kinds and widths of the
// exchange package and the tests' rows all come from there. A new column is one line there, a
// member of the row struct and a migration (ARCHITECTURE.md, "How to add").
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
    // The customer as shown, upper-cased when written.
    QString nif, nombreFiscal, domicilio, poblacion, codigoPostal, provincia, nacionalidad;
    QString formaPago;
    int recibos = 0;
    // The bank account as shown.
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

// How a column's value is written, and read back:
//   Codigo      a code (shop, operator, warehouse): bound as its number, shown with two digits;
//   Entero      a whole number; Numero a decimal, both shown bare;
//   Importe     an amount, shown as a number between quotes;
//   Texto       a text as given; Mayusculas a text upper-cased when written (the customer's,
//               the line's reference and description), unless the row is stored as it came;
//   Fecha       the date text dd/mm/yyyy;
//   Precio      the price as the grid shows it ("12.500"), stored as its number (none when
//               empty) and read back as the plain text of that number.
enum class TipoColumna : quint8 {
    Codigo,
    Entero,
    Numero,
    Importe,
    Texto,
    Mayusculas,
    Fecha,
    Precio
};

// The most characters a text column takes where no field gives it a width (an old text column).
inline constexpr int kTextoLibre = 255;

// The columns of each table in table order, which is also the order of the lines of a record of
// the exchange package: X(field word, member of the row, kind, width). The column is named by
// the word and the table's suffix ("nif" + "_cabecera_albaran_venta"), but for the header's
// financial surcharge, which the delivery note names without a suffix (TablasDocumento). The
// width is the most characters a text takes (that of the field that feeds it); 0 for numbers
// and dates.
// clang-format off
#define CABECERA_DOCUMENTO_COLUMNS(X)                           \
    X(tienda,           tienda,          Codigo,     0)           \
    X(serie,            serie,           Texto,      kTextoLibre) \
    X(ejercicio,        ejercicio,       Entero,     0)           \
    X(numero,           numero,          Entero,     0)           \
    X(fecha,            fecha,           Fecha,      0)           \
    X(operador,         operador,        Codigo,     0)           \
    X(nombre_operador,  nombreOperador,  Texto,      kTextoLibre) \
    X(almacen,          almacen,         Codigo,     0)           \
    X(documento_origen, documentoOrigen, Texto,      kTextoLibre) \
    X(observaciones,    observaciones,   Texto,      kTextoLibre) \
    X(estado,           estado,          Texto,      1)           \
    X(nif,              nif,             Mayusculas, 15)          \
    X(nombre_fiscal,    nombreFiscal,    Mayusculas, 71)          \
    X(domicilio,        domicilio,       Mayusculas, 50)          \
    X(poblacion,        poblacion,       Mayusculas, 30)          \
    X(codigo_postal,    codigoPostal,    Mayusculas, 5)           \
    X(provincia,        provincia,       Mayusculas, 30)          \
    X(nacionalidad,     nacionalidad,    Mayusculas, 30)          \
    X(forma_pago,       formaPago,       Mayusculas, 3)           \
    X(recibos,          recibos,         Entero,     0)           \
    X(banco,            banco,           Texto,      4)           \
    X(sucursal,         sucursal,        Texto,      4)           \
    X(digito_control,   digitoControl,   Texto,      2)           \
    X(numero_cuenta,    numeroCuenta,    Texto,      10)          \
    X(pedido,           pedido,          Entero,     0)           \
    X(lugar_envio,      lugarEnvio,      Texto,      kTextoLibre) \
    X(forma_envio,      formaEnvio,      Texto,      kTextoLibre) \
    X(tarjeta,          tarjeta,         Texto,      kTextoLibre) \
    X(nombre_tarjeta,   nombreTarjeta,   Texto,      kTextoLibre) \
    X(numero_tarjeta,   numeroTarjeta,   Texto,      kTextoLibre) \
    X(contado,          contado,         Texto,      kTextoLibre) \
    X(numero_bultos,    numeroBultos,    Entero,     0)           \
    X(peso,             peso,            Numero,     0)           \
    X(total_bruto,      totalBruto,      Importe,    0)           \
    X(descuento,        descuento,       Importe,    0)           \
    X(portes,           portes,          Importe,    0)           \
    X(rec_financ,       recFinanc,       Texto,      kTextoLibre) \
    X(iva,              iva,             Numero,     0)           \
    X(recargo,          recargo,         Numero,     0)           \
    X(retencion,        retencion,       Numero,     0)           \
    X(contabilizada,    contabilizada,   Texto,      1)           \
    X(iban,             iban,            Texto,      kTextoLibre)

// The line's description takes up to 50 characters: typed, 26; taken from the product, 50.
#define LINEA_DOCUMENTO_COLUMNS(X)                                 \
    X(tienda,            tienda,           Codigo,     0)           \
    X(serie,             serie,            Texto,      kTextoLibre) \
    X(ejercicio,         ejercicio,        Entero,     0)           \
    X(numero,            numero,           Entero,     0)           \
    X(tipo_linea,        tipoLinea,        Texto,      kTextoLibre) \
    X(referencia,        referencia,       Mayusculas, 13)          \
    X(descripcion,       descripcion,      Mayusculas, 50)          \
    X(unidades,          unidades,         Numero,     0)           \
    X(pvp_neto,          precio,           Precio,     0)           \
    X(oferta,            oferta,           Texto,      kTextoLibre) \
    X(kit,               kit,              Texto,      kTextoLibre) \
    X(importe,           importe,          Importe,    0)           \
    X(descuento,         descuento,        Numero,     0)           \
    X(descuento_cliente, descuentoCliente, Numero,     0)           \
    X(neto,              neto,             Importe,    0)           \
    X(impresion,         impresion,        Texto,      kTextoLibre) \
    X(peso,              peso,             Numero,     0)           \
    X(garantia,          garantia,         Entero,     0)           \
    X(division,          division,         Texto,      2)           \
    X(gran_familia,      granFamilia,      Texto,      2)           \
    X(familia,           familia,          Texto,      2)           \
    X(articulo,          articulo,         Texto,      2)           \
    X(pedido,            pedido,           Entero,     0)           \
    X(almacen,           almacen,          Codigo,     0)           \
    X(tratado,           tratado,          Texto,      kTextoLibre)
// clang-format on

// One column of a table: its field word, kind and width.
struct ColumnaDocumento {
    const char* campo;
    TipoColumna tipo;
    int largo;
};

// The position of each column, by its field word: ColCabecera::iva, ColLinea::pvp_neto.
#define DOCUMENTO_POSICION(campo, miembro, tipo, largo) campo,
enum class ColCabecera : int { CABECERA_DOCUMENTO_COLUMNS(DOCUMENTO_POSICION) };
enum class ColLinea : int { LINEA_DOCUMENTO_COLUMNS(DOCUMENTO_POSICION) };
#undef DOCUMENTO_POSICION

#define DOCUMENTO_COLUMNA(campo, miembro, tipo, largo) {#campo, TipoColumna::tipo, largo},
inline constexpr ColumnaDocumento kColumnasCabecera[] = {
    CABECERA_DOCUMENTO_COLUMNS(DOCUMENTO_COLUMNA)};
inline constexpr ColumnaDocumento kColumnasLinea[] = {LINEA_DOCUMENTO_COLUMNS(DOCUMENTO_COLUMNA)};
#undef DOCUMENTO_COLUMNA

// The exchange package's records have one line per column, and the tables of every
// installation have these columns: a column added here needs a migration, and changes the
// package's format (the golden package of the tests shows how).
inline constexpr int kNumColumnasCabecera = int(std::size(kColumnasCabecera));
inline constexpr int kNumColumnasLinea = int(std::size(kColumnasLinea));

// A text column has a width, a number or a date none: the package's reader takes from it the
// longest line a value may have.
template <size_t N> constexpr bool LargosCoherentes(const ColumnaDocumento (&columnas)[N]) {
    for (const ColumnaDocumento& c : columnas) {
        const bool texto = c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Mayusculas;
        if (texto != (c.largo > 0))
            return false;
    }
    return true;
}
static_assert(LargosCoherentes(kColumnasCabecera) && LargosCoherentes(kColumnasLinea),
              "a text column needs its width, a number or date column none");

// The field words of the columns, in table order ("tienda", "serie", ...).
template <size_t N>
constexpr std::array<const char*, N> CamposDe(const ColumnaDocumento (&columnas)[N]) {
    std::array<const char*, N> campos{};
    for (size_t k = 0; k < N; ++k)
        campos[k] = columnas[k].campo;
    return campos;
}
inline constexpr std::array<const char*, kNumColumnasCabecera> kCamposCabecera =
    CamposDe(kColumnasCabecera);
inline constexpr std::array<const char*, kNumColumnasLinea> kCamposLinea = CamposDe(kColumnasLinea);

// The tables of one kind of document and how their columns are named: the field word and the
// table's suffix ("nif" + "_cabecera_albaran_venta"), but for the header's financial
// surcharge, which the delivery note names without a suffix.
struct TablasDocumento {
    QString cabecera;
    QString detalle;
    QString columnaRecFinanc;

    QString Cab(const char* campo) const;
    QString Det(const char* campo) const;
    // The name of the header's column at position k, of the line's.
    QString ColumnaCab(int k) const;
    QString ColumnaDet(int k) const;
    // Every column's name, in table order: the column list of an insert.
    QStringList ColumnasCab() const;
    QStringList ColumnasDet() const;
};

// The values of a header insert, in column order, as the screens have always written them
// (see TipoColumna): codes of shop, operator and warehouse with two digits, texts quoted, the
// customer's columns upper-cased, the three amounts as quoted numbers. `mayusculas` false keeps
// the customer's texts as they are (a note received from a branch is stored as it arrives).
QList<ValorSql> ValoresCabecera(const CabeceraDocumento& c, bool mayusculas = true);
// The values of a line insert; the price is stored as the number the grid shows. Reference
// and description upper-cased unless `mayusculas` is false.
QList<ValorSql> ValoresLinea(const LineaDocumento& l, bool mayusculas = true);

// The current row of a query over the header table (SELECT *).
CabeceraDocumento LeerCabeceraDocumento(const TablasDocumento& t, const Recordset& rs);

// The same for every row of a long query: the columns are found by name once, then each row
// is read by position (a year's list of notes reads thousands of rows); over a Consulta, by
// position and type straight from the engine. A price is read as the plain text of its stored
// number; empty when it has none.
class LectorCabeceras {
public:
    LectorCabeceras(const TablasDocumento& t, const Recordset& rs);
    LectorCabeceras(const TablasDocumento& t, const Consulta& q);
    CabeceraDocumento Fila() const;

private:
    const Recordset* rs_ = nullptr;
    const Consulta* q_ = nullptr;
    std::array<int, kNumColumnasCabecera> pos_;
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
    std::array<int, kNumColumnasLinea> pos_;
};

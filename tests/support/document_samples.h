// The sales documents the tests and the benchmarks store: the column order of the invoice's
// and the delivery note's tables, which share one layout, and a small document of a demo
// customer as a screen would hand it to its table unit, in mixed case, which the writers
// upper-case. Engine only (the benchmarks include it too).
#pragma once

#include "common/values.h"
#include "delivery_notes/albaranes_table.h"
#include "invoices/facturas_table.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

// The words of the header's column names and of the line's, in table order: a table's names
// are these with its suffix (the invoice line has one more, its long description, and the
// delivery note names its financial surcharge without the suffix).
inline const QStringList kCamposCabeceraDocumento = [] {
    QStringList campos;
    for (const char* campo : kCamposCabecera)
        campos << QLatin1String(campo);
    return campos;
}();
inline const QStringList kCamposLineaDocumento = [] {
    QStringList campos;
    for (const char* campo : kCamposLinea)
        campos << QLatin1String(campo);
    return campos;
}();

// The place of a column in a row.
constexpr qsizetype Col(ColCabecera c) {
    return qsizetype(c);
}
constexpr qsizetype Col(ColLinea c) {
    return qsizetype(c);
}

// A stored value as ProgramFolderTest::Rows shows it.
inline QString ComoSeGuarda(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double)
        return NumStr(v.toDouble());
    return v.toString();
}

// The columns of a table in order, and what each holds when a test leaves it out of a row it
// spells: what the writer puts there for a row struct as made (every member at its default).
// So a column added to the list takes, in every test's row, the value a screen that does not
// fill it would store, and the tests that do not care about it go on passing.
struct ColumnasEjemplo {
    QStringList campos;
    QVariantList sinDato;
};
enum class FormaEjemplo {
    Dato,     // the value bound
    Guardado, // as Rows shows it stored
    Escrito   // as a written-out statement shows it (a failed save's report)
};
inline ColumnasEjemplo Columnas(const QStringList& campos, const QList<ValorSql>& sinDato,
                                FormaEjemplo forma) {
    ColumnasEjemplo c{campos, {}};
    for (const ValorSql& v : sinDato)
        c.sinDato << (forma == FormaEjemplo::Dato       ? v.dato
                      : forma == FormaEjemplo::Guardado ? QVariant(ComoSeGuarda(v.dato))
                                                        : QVariant(v.Mostrado()));
    return c;
}
inline ColumnasEjemplo ColumnasCabecera(FormaEjemplo forma = FormaEjemplo::Dato) {
    return Columnas(kCamposCabeceraDocumento, ValoresCabecera(CabeceraDocumento()), forma);
}
inline ColumnasEjemplo ColumnasLinea(FormaEjemplo forma = FormaEjemplo::Dato) {
    return Columnas(kCamposLineaDocumento, ValoresLinea(LineaDocumento()), forma);
}

// A row in table order from its values named by field word; a column not named holds what the
// writer stores without a value (above). A name that is not a column, or one given twice,
// stops the test there, naming it.
inline QList<QVariant> EnOrden(const ColumnasEjemplo& columnas,
                               std::initializer_list<std::pair<const char*, QVariant>> valores) {
    QHash<QString, QVariant> porCampo;
    for (const auto& [campo, valor] : valores) {
        if (!columnas.campos.contains(QLatin1String(campo)) ||
            porCampo.contains(QLatin1String(campo)))
            qFatal("EnOrden: la columna %s no es de la tabla o se da dos veces", campo);
        porCampo.insert(QLatin1String(campo), valor);
    }
    QList<QVariant> fila;
    for (qsizetype k = 0; k < columnas.campos.size(); ++k)
        fila << porCampo.value(columnas.campos[k], columnas.sinDato.value(k));
    return fila;
}
// The same as texts: a stored row as Rows shows it, or the values of a written-out insert.
inline QStringList TextosEnOrden(const ColumnasEjemplo& columnas,
                                 std::initializer_list<std::pair<const char*, QVariant>> valores) {
    QStringList textos;
    for (const QVariant& v : EnOrden(columnas, valores))
        textos << ComoSeGuarda(v);
    return textos;
}

// An invoice line as stored: the shared columns with the invoice's own long description at its
// place in detalle_factura_venta.
inline QStringList LineaFacturaGuardada(QStringList compartidas, const QString& larga) {
    compartidas.insert(kPosicionDescripcionLarga, larga);
    return compartidas;
}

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
    const QString vacio;
    return TextosEnOrden(ColumnasCabecera(FormaEjemplo::Guardado),
                         {{"tienda", g.tienda},
                          {"serie", g.serie},
                          {"ejercicio", "2026"},
                          {"numero", g.numero},
                          {"fecha", "15/03/2026"},
                          {"operador", "0"},
                          {"nombre_operador", vacio},
                          {"almacen", "1"},
                          {"documento_origen", vacio},
                          {"observaciones", vacio},
                          {"estado", g.estado},
                          {"nif", g.nif},
                          {"nombre_fiscal", QString::fromUtf8(g.nombreFiscal)},
                          {"domicilio", "AVENIDA DE GUADALAJARA, 25, NAVE 3"},
                          {"poblacion", QStringLiteral("ALCALÁ DE HENARES")},
                          {"codigo_postal", "28806"},
                          {"provincia", "MADRID"},
                          {"nacionalidad", QStringLiteral("ESPAÑA")},
                          {"forma_pago", g.formaPago},
                          {"recibos", "2"},
                          {"banco", "0182"},
                          {"sucursal", "1008"},
                          {"digito_control", "74"},
                          {"numero_cuenta", "0200127745"},
                          {"pedido", g.pedido},
                          {"lugar_envio", vacio},
                          {"forma_envio", vacio},
                          {"tarjeta", vacio},
                          {"nombre_tarjeta", vacio},
                          {"numero_tarjeta", vacio},
                          {"contado", vacio},
                          {"numero_bultos", "0"},
                          {"peso", "0"},
                          {"total_bruto", "36.08"},
                          {"descuento", "3.21"},
                          {"portes", "0"},
                          {"rec_financ", vacio},
                          {"iva", "21"},
                          {"recargo", "5.2"},
                          {"retencion", "0"},
                          {"contabilizada", "0"},
                          {"iban", "ES77"}});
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

// Invoicing a delivery note: the invoice's rows column by column, its number from the year's
// invoice counter shared with the direct invoices, and the notes that cannot be invoiced
// (gone, invoiced already), which write nothing at all.
#include "documents/series_table.h"
#include "note_exchange/facturar_albaran.h"

#include "notas_support.h"
#include "support/fixture.h"

namespace {

class FacturarAlbaranTest : public ProgramFolderTest {
protected:
    ResultadoFacturacion Facturar(const ClaveAlbaran& clave) {
        Transaction t(Db());
        const ResultadoFacturacion r = FacturarAlbaran(clave);
        t.Commit();
        return r;
    }
    static ClaveAlbaran Clave(int tienda, int ejercicio, qint64 numero) {
        return {tienda, QStringLiteral("AV"), ejercicio, numero};
    }
    QString EstadoNota(const ClaveAlbaran& k) {
        return LeerCabeceraAlbaran(k).value_or(CabeceraAlbaran()).estado;
    }
};

TEST_F(FacturarAlbaranTest, InvoiceRowsColumnByColumn) {
    NotaCruda(3, 2025, 12, "E");
    Insertar("detalle_albaran_venta", LineaCruda(3, 2025, 12, "torn440", QVariant()));
    Insertar("detalle_albaran_venta", LineaCruda(3, 2025, 12, "DSC", 3.512));

    const ResultadoFacturacion r = Facturar(Clave(3, 2025, 12));
    ASSERT_EQ(r.estado, ResultadoFacturacion::Facturado);
    EXPECT_EQ(r.factura, 1);
    EXPECT_EQ(r.lineas, 2);

    // The customer upper-cased, the note's shop, operator, warehouse, receipts, order, amounts
    // and rates; the origin from the note's key; constants for the rest.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT * FROM cabecera_factura_venta")),
        std::vector<QStringList>({TextosEnOrden(ColumnasCabecera(FormaEjemplo::Guardado),
                                                {{"tienda", "3"},
                                                 {"serie", "VD"},
                                                 {"ejercicio", "2025"},
                                                 {"numero", "1"},
                                                 {"fecha", "09/03/2025"},
                                                 {"operador", "7"},
                                                 {"nombre_operador", "Luis"},
                                                 {"almacen", "2"},
                                                 {"documento_origen", "3/00012"},
                                                 {"estado", "1"},
                                                 {"nif", "B84125731"},
                                                 {"nombre_fiscal", "REFORMAS L'HENARES"},
                                                 {"domicilio", "AVENIDA DE GUADALAJARA, 25"},
                                                 {"poblacion", QStringLiteral("ALCALÁ DE HENARES")},
                                                 {"codigo_postal", "28806"},
                                                 {"provincia", "MADRID"},
                                                 {"nacionalidad", QStringLiteral("ESPAÑA")},
                                                 {"forma_pago", "306"},
                                                 {"recibos", "2"},
                                                 {"banco", "0182"},
                                                 {"sucursal", "1008"},
                                                 {"digito_control", "74"},
                                                 {"numero_cuenta", "0200127745"},
                                                 {"pedido", "55"},
                                                 {"total_bruto", "121.82"},
                                                 {"descuento", "-12.18"},
                                                 {"iva", "21"},
                                                 {"recargo", "5.2"},
                                                 {"retencion", "15"},
                                                 {"iban", "ES77"}})}));
    // Lines in the note's order: the price (0 for none), subtotal, discounts and total as
    // numbers, the structure codes as stored, the note's number as order, warehouse 01.
    const auto linea = [](const char* referencia, const char* precio) {
        return LineaFacturaGuardada(
                   TextosEnOrden(ColumnasLinea(FormaEjemplo::Guardado),
                                 {{"tienda", "3"},
                                  {"serie", "VD"},
                                  {"ejercicio", "2025"},
                                  {"numero", "1"},
                                  {"referencia", referencia},
                                  {"descripcion", QStringLiteral("TORNILLO DE 4×40")},
                                  {"unidades", "20"},
                                  {"pvp_neto", precio},
                                  {"importe", "70.24"},
                                  {"descuento", "10"},
                                  {"descuento_cliente", "2"},
                                  {"neto", "63.216"},
                                  {"division", "01"},
                                  {"gran_familia", "02"},
                                  {"familia", "03"},
                                  {"articulo", "04"},
                                  {"pedido", "12"}}),
                   QString())
               << QStringLiteral("real");
    };
    EXPECT_EQ(Rows(QStringLiteral("SELECT *, typeof(pvp_neto_detalle_factura_venta) FROM "
                                  "detalle_factura_venta ORDER BY rowid")),
              std::vector<QStringList>({linea("TORN440", "0"), linea("DSC", "3.512")}));
    // The note is invoiced and keeps everything else, its own origin reference included.
    std::vector<QStringList> nota = Rows(QStringLiteral("SELECT * FROM cabecera_albaran_venta"));
    QStringList esperada;
    for (const QVariant& v : CabeceraCruda(3, 2025, 12, "0"))
        esperada << ComoSeGuarda(v);
    EXPECT_EQ(nota, std::vector<QStringList>({esperada}));
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 2);
}

// One counter per year for the invoices typed and those made from notes; the year is the
// note's, whatever today's is.
TEST_F(FacturarAlbaranTest, NumbersFromTheYearsInvoiceCounter) {
    NotaCruda(3, 2025, 12, "P", 1);
    NotaCruda(3, 2025, 13, "E");
    NotaCruda(1, 2026, 12, "P", 2);
    {
        Transaction t(Db());
        for (int i = 0; i < 4; ++i)
            TomarNumero(ContadorFactura(2026)); // direct invoices 1 to 4 of 2026
        t.Commit();
    }
    EXPECT_EQ(Facturar(Clave(3, 2025, 12)).factura, 1);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT * FROM series WHERE serie_series = 'FD' "
                            "ORDER BY ejercicio_series")),
        std::vector<QStringList>({{"VN", "2025", "0", "FD", "1"}, {"VN", "2026", "0", "FD", "4"}}));
    EXPECT_EQ(Facturar(Clave(3, 2025, 13)).factura, 2);
    const ResultadoFacturacion r = Facturar(Clave(1, 2026, 12));
    EXPECT_EQ(r.factura, 5);
    EXPECT_EQ(r.lineas, 2);
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 5);
    // A note without lines gives a header without lines.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ejercicio_detalle_factura_venta, "
                                  "numero_detalle_factura_venta, count(*) FROM "
                                  "detalle_factura_venta GROUP BY 1, 2 ORDER BY 1, 2")),
              std::vector<QStringList>({{"2025", "1", "1"}, {"2026", "5", "2"}}));
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 3);
}

// A note invoiced already (from this list or another workstation), or one that is gone,
// writes nothing: no counter step, no invoice row, no state.
TEST_F(FacturarAlbaranTest, NotesThatCannotBeInvoicedWriteNothing) {
    NotaCruda(3, 2025, 12, "P", 2);
    ASSERT_EQ(Facturar(Clave(3, 2025, 12)).factura, 1);

    const ResultadoFacturacion otraVez = Facturar(Clave(3, 2025, 12));
    EXPECT_EQ(otraVez.estado, ResultadoFacturacion::NoFacturable);
    EXPECT_EQ(otraVez.estadoAlbaran, kEstadoFacturado);

    const ResultadoFacturacion borrada = Facturar(Clave(3, 2025, 99));
    EXPECT_EQ(borrada.estado, ResultadoFacturacion::NoEncontrado);
    // Same number, another shop: not the note.
    EXPECT_EQ(Facturar(Clave(4, 2025, 12)).estado, ResultadoFacturacion::NoEncontrado);

    NotaCruda(3, 2025, 20, "");
    EXPECT_EQ(Facturar(Clave(3, 2025, 20)).estado, ResultadoFacturacion::NoFacturable);

    EXPECT_EQ(UltimoNumero(ContadorFactura(2025)), 1);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
    EXPECT_EQ(EstadoNota(Clave(3, 2025, 20)), QString());
}

// What Facturar does with the list's current row.
TEST(DecidirFacturarTest, Cases) {
    struct Caso {
        int fila;
        const char* estado;
        bool enviados;
        DecisionFacturar esperada;
    };
    const Caso casos[] = {
        {1, "P", false, DecisionFacturar::Facturar},
        {3, "P", true, DecisionFacturar::Facturar},
        {1, "E", true, DecisionFacturar::Facturar},
        {1, "E", false, DecisionFacturar::Nada}, // a sent note under Todos
        {1, "0", false, DecisionFacturar::RechazoFacturado},
        {0, "Est.", false, DecisionFacturar::RechazoSinAlbaran},
        {0, "Est.", true, DecisionFacturar::RechazoSinAlbaran},
        {2, "", false, DecisionFacturar::Nada},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DecidirFacturar(c.fila, QString::fromLatin1(c.estado), c.enviados), c.esperada)
            << c.fila << " " << c.estado << " " << c.enviados;
}

} // namespace

// The invoice tables: the positional layout every writer relies on, what the row writers
// store, and the reads of the invoice screen.
#include "common/values.h"
#include "documents/line_totals.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"

#include "support/document_samples.h"
#include "support/fixture.h"

namespace {

class FacturasTableTest : public ProgramFolderTest {
protected:
    // Writes one invoice in its own transaction: the sample header with the given year and NIF,
    // and the sample lines cut down to the first `lineas`. With 0, only the header is written. The
    // number reaches EscribirFactura as its own argument. Commit is reached only after
    // EscribirFactura returns, so a throwing write never commits.
    void Escribir(int ejercicio, qint64 numero, const QString& nif, int lineas) {
        CabeceraFactura c = CabeceraEjemplo();
        c.ejercicio = ejercicio;
        c.nif = nif;
        std::vector<LineaFactura> l = LineasEjemplo();
        l.resize(lineas);
        Transaction t(Db());
        EscribirFactura(c, l, numero);
        t.Commit();
    }
};

// Writers fill these tables by position, so each table's column list is compared in full and in
// order. A change to a shared field list or a reordered column fails here before any write does.
TEST_F(FacturasTableTest, ColumnOrder) {
    EXPECT_EQ(Columns("cabecera_factura_venta"),
              Suffixed("_cabecera_factura_venta", kCamposCabeceraDocumento));
    // The invoice's own line column stands where the invoice's writer puts it, after the shared
    // columns of the first version; a shared column added later comes after it.
    EXPECT_EQ(Columns("detalle_factura_venta"),
              LineaFacturaGuardada(Suffixed("_detalle_factura_venta", kCamposLineaDocumento),
                                   QStringLiteral("descripcionlarga_detalle_factura_venta")));
    // The series table's columns are spelled out in full here, not built from a shared list.
    EXPECT_EQ(Columns("series"), QStringList({"tipo_series", "ejercicio_series", "tienda_series",
                                              "serie_series", "contador_series"}));
}

// Round trip of one invoice: year 2026, number 7, a lower-case NIF, three sample lines. The raw
// rows are compared first, then what the invoice screen's reads return.
TEST_F(FacturasTableTest, WrittenAndReadBack) {
    Escribir(2026, 7, QStringLiteral("b84125731"), 3);

    // Every column as stored, with its storage type: the quoted amounts are numbers.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT *, typeof(pvp_neto_detalle_factura_venta), "
                            "typeof(importe_detalle_factura_venta) FROM "
                            "detalle_factura_venta WHERE rowid = 1")),
        std::vector<QStringList>(
            {LineaFacturaGuardada(TextosEnOrden(ColumnasLinea(FormaEjemplo::Guardado),
                                                {{"serie", "VD"},
                                                 {"ejercicio", "2026"},
                                                 {"numero", "7"},
                                                 {"referencia", "MART500"},
                                                 {"descripcion", "MARTILLO DE CARPINTERO 500 G"},
                                                 {"unidades", "3"},
                                                 {"pvp_neto", "10.702"},
                                                 {"importe", "32.106"},
                                                 {"descuento", "10"},
                                                 {"neto", "28.895"}}),
                                  QStringLiteral("Obra de la calle Mayor\nSegunda fase"))
             << QStringLiteral("real") << QStringLiteral("real")}));
    // The stored header must equal the sample header with only the number set to 7. The year needs
    // no override because the sample's year is the one written.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM cabecera_factura_venta")),
              std::vector<QStringList>({CabeceraEjemploGuardada({.numero = "7"})}));

    const auto cabecera = LeerCabeceraFactura(2026, 7);
    ASSERT_TRUE(cabecera);
    // The NIF was written as "b84125731" and reads back as "B84125731", so it is upper-cased on
    // the way in or out.
    EXPECT_EQ(cabecera->nif, QStringLiteral("B84125731"));
    EXPECT_EQ(cabecera->totalBruto, 36.08);
    const auto lineas = LeerLineasFactura(2026, 7);
    ASSERT_EQ(lineas.size(), 3u);
    // Prices come back as the text that was stored: "10.702" keeps its thousandths, and the third
    // line's "2" has no decimals added.
    EXPECT_EQ(lineas[0].precio, QStringLiteral("10.702"));
    EXPECT_EQ(lineas[2].referencia, QStringLiteral("DSC"));
    EXPECT_EQ(lineas[2].precio, QStringLiteral("2"));
    EXPECT_EQ(NifFactura(2026, 7), QStringLiteral("B84125731"));
    // There is no invoice 8, so the lookup gives an empty result rather than an empty NIF.
    EXPECT_FALSE(NifFactura(2026, 8));
    // Number 7 exists only in 2026. An invoice is keyed by year and number together, so 2025/7 is
    // not found.
    EXPECT_FALSE(LeerCabeceraFactura(2025, 7));
}

// Each header the insert refuses throws DbError and adds no row. The dates must be real dates
// written day/month/year, so 31/02, an empty date and a year-first date are refused. Number 1 is
// refused because it repeats the invoice written just before the loop.
TEST_F(FacturasTableTest, RefusedRows) {
    struct Case {
        const char* what;
        const char* fecha;
        qint64 numero;
    };
    // A header with no lines, which is all the duplicate-number case needs.
    Escribir(2026, 1, QStringLiteral("A"), 0);
    for (const Case& c :
         {Case{"not a date", "31/02/2026", 2}, Case{"no date", "", 3},
          Case{"year first", "2026-03-15", 4}, Case{"a number already given", "15/03/2026", 1}}) {
        SCOPED_TRACE(c.what);
        CabeceraFactura cab = CabeceraEjemplo();
        cab.fecha = QString::fromLatin1(c.fecha);
        cab.numero = c.numero;
        EXPECT_THROW(InsertarCabeceraFactura(cab), DbError);
    }
    // Only the invoice written before the loop remains; none of the four refused headers got in.
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
}

TEST_F(FacturasTableTest, CustomerListsAndDelete) {
    // Written out of order and interleaved: the lists sort, the lines keep their own order.
    Escribir(2026, 3, QStringLiteral("B1"), 2);
    // This invoice has the same customer but a different year. It shows that years are listed once
    // each and in ascending order.
    Escribir(2025, 9, QStringLiteral("B1"), 1);
    // "b1" is counted with "B1" in the lists below, so NIFs are matched regardless of case.
    Escribir(2026, 1, QStringLiteral("b1"), 3);
    Escribir(2026, 2, QStringLiteral("C2"), 1);
    Escribir(2024, 4, QStringLiteral("*"), 1);

    // B1 has invoices in 2026 (numbers 3 and 1) and in 2025 (number 9). The years come back as
    // {2025, 2026}, each listed once.
    EXPECT_EQ(EjerciciosFactura(QStringLiteral("B1")), std::vector<int>({2025, 2026}));
    EXPECT_EQ(NumerosFactura(QStringLiteral("b1"), 2026), std::vector<qint64>({1, 3}));
    // A customer recorded as "*" lists every other customer's invoices.
    EXPECT_EQ(EjerciciosFactura(QStringLiteral("*")), std::vector<int>({2025, 2026}));
    // In 2026 the other customers hold numbers 3, 1 and 2, which come back sorted as {1, 2, 3}.
    EXPECT_EQ(NumerosFactura(QStringLiteral("*"), 2026), std::vector<qint64>({1, 2, 3}));

    QStringList referencias;
    // The lines of 2026/1 keep the order they were written in: the first three sample lines.
    for (const LineaFactura& l : LeerLineasFactura(2026, 1))
        referencias << l.referencia;
    EXPECT_EQ(referencias, QStringList({"MART500", "TACO6", "DSC"}));

    // Deleting 2026/1 removes its header and its lines. Invoice 2026/3, from the same customer and
    // year, keeps both its lines, and four of the five headers remain.
    BorrarFactura(QStringLiteral("B1"), 2026, 1);
    EXPECT_FALSE(LeerCabeceraFactura(2026, 1));
    EXPECT_TRUE(LeerLineasFactura(2026, 1).empty());
    EXPECT_EQ(LeerLineasFactura(2026, 3).size(), 2u);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 4);
}

// The years are found a year at a time through the indexes: the same list, in the same order, as
// one ordered pass over the customer's headers that drops repeated years.
TEST_F(FacturasTableTest, YearsAsAnOrderedPassGivesThem) {
    // The NIFs cover a trailing space ("b1 "), a lower-case form, an accented letter next to its
    // plain form ("Ñ1"/"N1"), and years at both ends of the range.
    const struct {
        int ejercicio;
        qint64 numero;
        const char* nif;
    } facturas[] = {
        {2019, 1, "*"},  {2019, 2, "*"},  {2020, 1, "B1"}, {2020, 2, "*"},  {2021, 7, "b1 "},
        {2021, 8, "C2"}, {2023, 1, "C2"}, {2023, 2, "C2"}, {2023, 3, "*"},  {2024, 1, "*"},
        {2026, 5, "B1"}, {2026, 6, "D4"}, {1999, 1, "Ñ1"}, {2100, 1, "N1"},
    };
    for (const auto& f : facturas)
        Escribir(f.ejercicio, f.numero, QString::fromUtf8(f.nif), 0);
    // Rows no screen writes: a header without a year and one without a NIF.
    Db().Execute(QStringLiteral("INSERT INTO cabecera_factura_venta (ejercicio_cabecera_factura_"
                                "venta, numero_cabecera_factura_venta, fecha_cabecera_factura_"
                                "venta, nif_cabecera_factura_venta) VALUES (?, ?, ?, ?)"),
                 {QVariant(), 1, QStringLiteral("01/01/2026"), QStringLiteral("C2")});
    // A header with a NULL NIF matches neither "= ?" nor "<> ?". Its 2022 is the only invoice in
    // that year, and it appears in no list below.
    Db().Execute(QStringLiteral("INSERT INTO cabecera_factura_venta (ejercicio_cabecera_factura_"
                                "venta, numero_cabecera_factura_venta, fecha_cabecera_factura_"
                                "venta, nif_cabecera_factura_venta) VALUES (?, ?, ?, ?)"),
                 {2022, 1, QStringLiteral("01/01/2022"), QVariant()});

    // Reference result: one query sorted by year. For "*" it selects every other NIF, otherwise
    // exactly the NIF. Because the rows are in order, a year equal to the last one kept is a
    // repeat and is skipped.
    const auto pasada = [](const QString& nif) {
        std::vector<int> anos;
        for (Recordset rs = Db().OpenRecordset(
                 QStringLiteral("SELECT * FROM cabecera_factura_venta WHERE "
                                "nif_cabecera_factura_venta ") +
                     (nif == u"*" ? QStringLiteral("<> ?") : QStringLiteral("= ?")) +
                     QStringLiteral(" ORDER BY ejercicio_cabecera_factura_venta"),
                 {nif});
             !rs.Eof(); rs.MoveNext()) {
            // The header without a year reads as 0 here. SQLite sorts NULL first in ascending
            // order, so the 0 leads its lists.
            const int ano =
                static_cast<int>(rs.Num(QStringLiteral("ejercicio_cabecera_factura_venta")));
            if (anos.empty() || anos.back() != ano)
                anos.push_back(ano);
        }
        return anos;
    };
    const struct {
        const char* nif;
        // "*" gets 0 from the yearless C2 header, then 1999, 2020, 2021, 2023, 2026 and 2100 from
        // the other NIFs. 2019 and 2024 hold only "*" invoices and 2022 only the NULL NIF, so none
        // of the three is listed. "Ñ1" and "N1" stay apart, and an unknown NIF gives an empty
        // list.
        std::vector<int> anos;
    } casos[] = {
        {"*", {0, 1999, 2020, 2021, 2023, 2026, 2100}},
        {"B1", {2020, 2021, 2026}}, // "b1 " is the same NIF to the engine
        {"C2", {0, 2021, 2023}},
        {"Ñ1", {1999}},
        {"N1", {2100}},
        {"X9", {}},
    };
    // Each NIF is checked twice, against the written-out list and against the single ordered pass,
    // so the two ways of finding the years must agree.
    for (const auto& c : casos) {
        const QString nif = QString::fromUtf8(c.nif);
        SCOPED_TRACE(c.nif);
        EXPECT_EQ(EjerciciosFactura(nif), c.anos);
        EXPECT_EQ(EjerciciosFactura(nif), pasada(nif));
    }
}

} // namespace

namespace {

class DemoInvoicesTest : public ProgramFolderTest {
protected:
    // The true flag gives a program folder that already holds the demo invoices 2026/1 and 2026/2.
    // Nothing in this test writes them.
    DemoInvoicesTest() : ProgramFolderTest(true) {}
};

// The demo invoices are what the invoice screen would have stored: replayed through the line
// arithmetic, every line amount and the header's gross and discounts come out as stored.
TEST_F(DemoInvoicesTest, ReplayToTheirStoredTotals) {
    // The expected totals are texts with two decimals, compared with Total() formatted as "0.00".
    const struct {
        qint64 numero;
        const char* total;
    } facturas[] = {{1, "91.71"}, {2, "74.90"}};
    for (const auto& f : facturas) {
        SCOPED_TRACE(f.numero);
        const auto cabecera = LeerCabeceraFactura(2026, f.numero);
        ASSERT_TRUE(cabecera);
        // A fresh accumulator for each invoice, so one invoice's lines never count toward the
        // other's totals.
        TotalesDocumento totales(ReglasFactura(QStringLiteral("TORVELANDI")));
        // The header's VAT and surcharge are passed as text with every line, in the same way the
        // entry boxes would supply them.
        const QString iva = NumStr(cabecera->iva), recargo = NumStr(cabecera->recargo);
        for (const LineaFactura& l : LeerLineasFactura(2026, f.numero)) {
            // The price step works from units and price as text. Its subtotal must equal the
            // line's stored amount before any discount.
            const PasoPrecio paso =
                CalcularPasoPrecio(totales.Reglas(), NumStr(l.unidades), l.precio);
            EXPECT_EQ(paso.subtotal, Money::FromDouble(l.importe)) << l.referencia.toStdString();
            // Confirmar applies the line's discount, VAT and surcharge to the subtotal and must
            // return the stored net. It also adds the line to the totals that are read after the
            // loop.
            EXPECT_EQ(
                totales.Confirmar(l.referencia, paso.subtotal, NumStr(l.descuento), iva, recargo),
                Money::FromDouble(l.neto))
                << l.referencia.toStdString();
        }
        // Once every line is confirmed, the gross and the discounts match the header's stored
        // figures.
        EXPECT_EQ(totales.Bruto(), Money::FromDouble(cabecera->totalBruto));
        EXPECT_EQ(totales.Descuentos(), Money::FromDouble(cabecera->descuento));
        EXPECT_EQ(totales.Total().Format(QStringLiteral("0.00")), QString::fromLatin1(f.total));
    }
    // The 2026 counter stands at 2, the last demo number, so a new invoice would not take 1 or 2.
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 2);
}

} // namespace

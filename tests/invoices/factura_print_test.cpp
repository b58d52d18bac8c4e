// The printed invoice on the recorder: a whole page as text, the page breaks of long invoices,
// the columns of a line and of the totals (texts cut, numbers never), the payment terms, the
// job's name; and the receipt of a due date.
#include "common/clock.h"
#include "common/ediciones.h"
#include "common/money.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "common/values.h"
#include "invoices/factura_print.h"
#include "invoices/recibo_print.h"
#include "support/fixture.h"
#include "support/sheet_margins.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

std::array<QString, 7> Linea(const char* ref, const char* desc, const char* cantidad,
                             const char* precio, const char* subtotal, const char* dto,
                             const char* total) {
    return {S(ref), S(desc), S(cantidad), S(precio), S(subtotal), S(dto), S(total)};
}

DocumentoImpreso Factura() {
    DocumentoImpreso f;
    f.codigoEmpresa = QStringLiteral("MARVOLENTICA");
    f.nombreComercial = QStringLiteral("FERRETERÍA ALFA");
    f.nombreFiscal = QStringLiteral("ANA PÉREZ GIL");
    f.domicilio = QStringLiteral("CALLE MAYOR 1");
    f.codigoPostal = QStringLiteral("28001");
    f.poblacion = QStringLiteral("MADRID");
    f.provincia = QStringLiteral("MADRID");
    f.nif = QStringLiteral("11111111H");
    f.numero = QStringLiteral("00012");
    f.ejercicio = QStringLiteral("2026");
    f.fecha = QStringLiteral("15/03/2026");
    f.vencimientos = QStringLiteral("1/30,0,0,0,0,0,0,0,0,0,0,0,");
    f.lineas = {Linea("P10", "PINTURA BLANCA 1 L", "3", "8.26", "24.79", "10", "22.31"),
                Linea("X1", "PIEZA", "2", "5.00", "10.00", "", "10.00")};
    f.bruto = QStringLiteral("34.79");
    f.descuento = QStringLiteral("2.48");
    f.neto = QStringLiteral("32.31");
    f.base = QStringLiteral("32.31");
    f.iva = QStringLiteral("21");
    f.importeIva = QStringLiteral("6.79");
    f.recargo = QStringLiteral("5.2");
    f.importeRecargo = QStringLiteral("1.68");
    f.total = QStringLiteral("40.78");
    return f;
}

class FacturaPrintTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30))); }
    void TearDown() override { Clock::Set(QDateTime()); }

    // The three parts as the print job runs them. paper: a sheet long enough that no page
    // ends because the sheet is full, to see the pages the layout itself makes.
    const PrintDocument& Imprimir(const DocumentoImpreso& f, PaperSize paper = PaperSize::A4()) {
        recorder.Clear();
        printer.SetPaper(paper);
        printer.SetScaleMode(vbCharacters);
        cabecerafactura(printer, f);
        detallefactura(printer, f);
        piefactura(printer, f);
        printer.EndDoc();
        return recorder.Only();
    }

    PrintRecorder recorder;
    Printer& printer = ThePrinter();
};

const QString kCabecera = QStringLiteral(
    " REFERENCIA    DESCRIPCION                 UNID.   IMPORTE  SUBTOTAL DTO.   TOTAL");

// Where the body of a page starts: the row after the column header.
int InicioCuerpo(const QStringList& filas) {
    return static_cast<int>(filas.indexOf(kCabecera)) + 1;
}

TEST_F(FacturaPrintTest, APageOfTwoLinesAsText) {
    const PrintDocument& doc = Imprimir(Factura());
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList filas = doc.pages[0].Rows();
    const int cuerpo = InicioCuerpo(filas);
    ASSERT_GT(cuerpo, 0);
    // The letterhead's ten lines, then the customer block and the data line.
    EXPECT_EQ(cuerpo - 10, 10);
    EXPECT_EQ(filas.mid(3, 1), QStringList{S("           MARVOLENTICA")});
    EXPECT_EQ(
        filas.mid(cuerpo - 10, 10),
        (QStringList{
            S("                                        FERRETERÍA ALFA"),
            S("                                        ANA PÉREZ GIL"),
            S("                                        CALLE MAYOR 1"),
            S("                                        28001 MADRID-MADRID"),
            S("                                        CIF/NIF: 11111111H"),
            S(""),
            S(""),
            S(""),
            S(" Nº Factura: 00012/2026  Fecha Factura: 15/03/2026     Forma de Pago: 30 Días"),
            kCabecera,
        }));
    // The body of the last page ends after its 38th line: the two lines, then 36 empty ones.
    QStringList cuerpoEsperado = {
        S(" P10           PINTURA BLANCA 1 L              3      8.26     24.79 10     22.31"),
        S(" X1            PIEZA                           2      5.00     10.00        10.00"),
    };
    for (int i = 0; i < 36; ++i)
        cuerpoEsperado << QString();
    EXPECT_EQ(filas.mid(cuerpo, 38), cuerpoEsperado);
    // The totals, then the footer of the edition (five lines) and its empty line.
    EXPECT_EQ(
        filas.mid(cuerpo + 38, 2),
        (QStringList{
            S(" Importe Bruto Dtos.   Imp. Neto Base     IVA Cuota IVA %Rec Cuota Rec. Total"),
            S(" 34.79         2.48    32.31     32.31    21  6.79      5.2  1.68         40.78 €"),
        }));
    ASSERT_EQ(filas.size() - (cuerpo + 40), 5 + 1) << filas.join(u'\n').toStdString();
    for (const QString& pie : filas.mid(cuerpo + 40, 5))
        EXPECT_TRUE(pie.startsWith(QStringLiteral("   ")) && !pie.trimmed().isEmpty());
    EXPECT_EQ(filas.last(), QString());

    // Fonts: the body in Courier New 12; rules along the column header and the totals.
    for (const PrintText& t : doc.pages[0].texts) {
        if (t.text.startsWith(QStringLiteral(" P10"))) {
            EXPECT_EQ(std::make_pair(t.font, t.size), std::make_pair(S("Courier New"), 12.0));
        }
    }
    EXPECT_EQ(doc.pages[0].rules.size(), 4u);
    for (const PrintRule& r : doc.pages[0].rules) {
        EXPECT_EQ(r.y1, r.y2);
        EXPECT_DOUBLE_EQ(r.x1, kTwipsPerColumn);
    }
}

// The body of each page: the rows between the column header and the marker, or the totals.
struct Pagina {
    QStringList cuerpo;
    bool continua = false;
    bool totales = false;
};

std::vector<Pagina> Paginas(const PrintDocument& doc) {
    std::vector<Pagina> paginas;
    for (const PrintPage& page : doc.pages) {
        const QStringList filas = page.Rows();
        Pagina p;
        for (int i = InicioCuerpo(filas); i < filas.size(); ++i) {
            if (filas[i].trimmed() == kContinuaFactura) {
                EXPECT_EQ(filas[i], QString(60, u' ') + kContinuaFactura);
                p.continua = true;
                EXPECT_EQ(i, filas.size() - 1); // the marker ends the page
                break;
            }
            if (filas[i].startsWith(QStringLiteral(" Importe Bruto"))) {
                p.totales = true;
                break;
            }
            p.cuerpo << filas[i];
        }
        // Every page repeats the whole header.
        EXPECT_TRUE(
            filas.contains(S("                                        CIF/NIF: 11111111H")));
        paginas.push_back(p);
    }
    return paginas;
}

TEST_F(FacturaPrintTest, PageBreaks) {
    struct Case {
        const char* what;
        int lineas;
        int lineasDescripcion; // lines of the long description (0: none)
        // Per page: body rows, and whether the marker ends it.
        std::vector<std::pair<int, bool>> paginas;
        int vaciasFinales; // empty rows that close the last body (to its 38th line)
    };
    const Case cases[] = {
        {"39 lines: one page, no filler", 39, 0, {{39, false}}, 0},
        {"40 lines: the 40th on a second page, 37 empty", 40, 0, {{39, true}, {38, false}}, 37},
        {"a one-page invoice holds 40 body lines with a long description", 37, 2, {{40, false}}, 0},
        {"a short invoice: its body ends after the 38th line", 3, 0, {{38, false}}, 35},
        {"the last line a page's 39th: the totals on a further page",
         78,
         0,
         {{39, true}, {39, true}, {38, false}},
         38},
        {"the separator on the 39th line", 38, 3, {{39, true}, {38, false}}, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentoImpreso f = Factura();
        f.lineas.clear();
        for (int i = 1; i <= c.lineas; ++i)
            f.lineas.push_back({QStringLiteral("R%1").arg(i), S("D"), S("1"), S("1.00"), S("1.00"),
                                S(""), S("1.00")});
        QStringList descripcion;
        for (int i = 1; i <= c.lineasDescripcion; ++i)
            descripcion << QStringLiteral("linea %1").arg(i);
        f.descripcionLarga = descripcion.join(u'\n');

        const std::vector<Pagina> paginas = Paginas(Imprimir(f, PaperSize{210, 600}));
        ASSERT_EQ(paginas.size(), c.paginas.size());
        QStringList todo;
        for (size_t p = 0; p < paginas.size(); ++p) {
            EXPECT_EQ(paginas[p].cuerpo.size(), c.paginas[p].first) << p;
            EXPECT_EQ(paginas[p].continua, c.paginas[p].second) << p;
            EXPECT_EQ(paginas[p].totales, p + 1 == paginas.size()) << p;
            todo << paginas[p].cuerpo;
        }
        // The lines in order, then the separator and the description, then the filler.
        for (int i = 1; i <= c.lineas; ++i)
            EXPECT_TRUE(todo[i - 1].startsWith(QStringLiteral(" R%1 ").arg(i))) << i;
        int fila = c.lineas;
        if (c.lineasDescripcion > 0) {
            EXPECT_EQ(todo[fila++], QString());
            for (int i = 1; i <= c.lineasDescripcion; ++i)
                EXPECT_EQ(todo[fila++], QString(15, u' ') + QStringLiteral("linea %1").arg(i));
        }
        EXPECT_EQ(todo.size() - fila, c.vaciasFinales);
        for (; fila < todo.size(); ++fila)
            EXPECT_EQ(todo[fila], QString());
    }
}

// However the edition's letterhead, account line and footer and the printer's unprintable
// edges add up, an invoice takes the sheets its layout makes and no more: 39 lines (or 40 body
// lines with a long description) are one sheet, the totals right after the last line and the
// whole footer under them, all of it scaled where it does not fit and at least 5 mm inside the
// sheet. No sheet holds only the end of a footer.
TEST_F(FacturaPrintTest, EveryEditionKeepsItsPagesWholeOnTheSheet) {
    const char* empresas[] = {"TORVELANDI", "MARVOLENTICA", "PORTILE", "KOVA", "OTRA"};
    const QMarginsF margenes[] = {QMarginsF(), QMarginsF(4.2, 3.5, 4.2, 3.5),
                                  QMarginsF(6, 6, 6, 6)};
    const QString totales =
        S(" Importe Bruto Dtos.   Imp. Neto Base     IVA Cuota IVA %Rec Cuota Rec. Total");
    for (const char* empresa : empresas)
        for (const bool cuenta : {false, true})
            for (const bool descripcion : {false, true})
                for (int lineas = 36; lineas <= 41; ++lineas)
                    for (const QMarginsF& margen : margenes) {
                        SCOPED_TRACE(std::string(empresa) + (cuenta ? " cuenta" : "") +
                                     (descripcion ? " descripción " : " ") +
                                     std::to_string(lineas) + " margen " +
                                     std::to_string(margen.left()));
                        recorder.SetMargins(margen);
                        DocumentoImpreso f = Factura();
                        f.codigoEmpresa = S(empresa);
                        f.cuentaEmpresa = cuenta;
                        f.lineas.clear();
                        for (int i = 1; i <= lineas; ++i)
                            f.lineas.push_back({QStringLiteral("R%1").arg(i), S("D"), S("1"),
                                                S("1.00"), S("1.00"), S(""), S("1.00")});
                        if (descripcion)
                            f.descripcionLarga = S("PRIMERA\nSEGUNDA");
                        const PrintDocument& doc = Imprimir(f);
                        ASSERT_EQ(static_cast<int>(doc.pages.size()), PaginasFactura(f));
                        ExpectWithinMargins(doc, margen);

                        const QStringList filas = doc.pages.back().Rows();
                        const qsizetype fila = filas.indexOf(totales);
                        ASSERT_GE(fila, 0);
                        if (lineas == 39 && !descripcion) {
                            EXPECT_TRUE(filas.at(fila - 1).startsWith(S(" R39 ")));
                        }
                        // Under the totals, the account line and the whole footer.
                        const auto pie = BloqueEdicion(f.codigoEmpresa, S("pie_proteccion_datos"),
                                                       Clock::Today());
                        if (!pie.empty()) {
                            EXPECT_EQ(filas.at(filas.size() - 2),
                                      QStringLiteral("   ") + pie.back().Texto());
                        }
                        const auto cuentaLinea =
                            BloqueEdicion(f.codigoEmpresa, S("linea_cuenta"), Clock::Today());
                        if (cuenta && !cuentaLinea.empty()) {
                            EXPECT_TRUE(filas.contains(cuentaLinea.front().Texto()));
                        }
                    }
    recorder.SetMargins(QMarginsF());
}

TEST_F(FacturaPrintTest, LineColumnsCutTextsAndNeverNumbers) {
    struct Case {
        const char* what;
        std::array<QString, 7> celdas;
        const char* impresa;
    };
    const Case cases[] = {
        {"the columns", Linea("DSC", "DESCUENTO", "1", "5.000", "5.000", "0", "5.000"),
         " DSC           DESCUENTO                       1     5.000     5.000        5.000"},
        {"texts cut to 13 and 26",
         Linea("84370010001112223334", "MARTILLO DE CARPINTERO 500 G EXTRA", "123456", "1.00",
               "1.00", "99", "1.00"),
         " 8437001000111 MARTILLO DE CARPINTERO 500 123456      1.00      1.00 99      1.00"},
        {"a 10-character price pushes the line one place, a blank kept before it",
         Linea("A", "B", "3", "1234567.89", "3703703.67", "", "3703703.67"),
         " A             B                               3 1234567.89 3703703.67 3703703.67"},
        {"a long quantity and total are printed whole",
         Linea("A", "B", "1234567", "0.01", "12345.67", "5", "123456789.12"),
         " A             B                         1234567      0.01  12345.67  5 123456789.12"},
        {"a discount of 100 stays whole", Linea("A", "B", "1", "2.00", "2.00", "100", "0.00"),
         " A             B                               1      2.00      2.00 100     0.00"},
        {"a line break in a cell stays on the line",
         Linea("A", "DOS\nLINEAS", "1", "2.00", "2.00", "", "2.00"),
         " A             DOS LINEAS                      1      2.00      2.00         2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LineaDetalleFactura(c.celdas), S(c.impresa));
    }
}

TEST_F(FacturaPrintTest, TheTotalsRow) {
    struct Case {
        const char* what;
        const char* descuento;
        const char* recargo;
        const char* importeRecargo;
        const char* total;
        const char* fila;
    };
    const Case cases[] = {
        {"no discount, no surcharge: their columns blank", "0.00", "0", "0.00", "39.10",
         " 34.79                 32.31     32.31    21  6.79                        39.10 €"},
        {"with surcharge", "2.48", "5.2", "1.68", "40.78",
         " 34.79         2.48    32.31     32.31    21  6.79      5.2  1.68         40.78 €"},
        {"a total of any length ends in column 79", "0.00", "0", "0.00", "1234567.80",
         " 34.79                 32.31     32.31    21  6.79                   1234567.80 €"},
        {"a rate of five characters and its amount never run together", "2.48", "0.875", "0.28",
         "39.38",
         " 34.79         2.48    32.31     32.31    21  6.79      0.875 0.28        39.38 €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentoImpreso f = Factura();
        f.descuento = S(c.descuento);
        f.recargo = S(c.recargo);
        f.importeRecargo = S(c.importeRecargo);
        f.total = S(c.total);
        EXPECT_EQ(LineaTotalesFactura(f), S(c.fila));
        EXPECT_EQ(CabeceraTotalesFactura(f).contains(QStringLiteral("%Rec")), Val(f.recargo) != 0);
    }
    // Amounts beyond their columns push the rest instead of losing digits.
    DocumentoImpreso f = Factura();
    f.descuento = QStringLiteral("123456789.00");
    const QString fila = LineaTotalesFactura(f);
    EXPECT_TRUE(
        fila.startsWith(QStringLiteral(" 34.79         123456789.00 32.31 32.31   21  6.79")))
        << fila.toStdString();
    EXPECT_TRUE(fila.endsWith(QStringLiteral(" 40.78 €")));
}

TEST_F(FacturaPrintTest, TheTermsAndTheJobsName) {
    // The data line names the terms of one due date of 0, 30, 60 or 90 days; one due date at
    // 300 days is not "30 Días". A caption that would carry the line past its 81 columns keeps
    // only the offsets its count uses.
    const std::pair<const char*, const char*> terminos[] = {
        {"1/0,0,0,0,0,0,0,0,0,0,0,0,", "CONTADO"},
        {"1/90,0,0,0,0,0,0,0,0,0,0,0,", "90 Días"},
        {"1/300,0,0,0,0,0,0,0,0,0,0,0,", "1/300,"},
        {"2/30,60,0,0,0,0,0,0,0,0,0,0,", "2/30,60,"},
        {"2/30,60", "2/30,60"},
    };
    for (const auto& [vencimientos, impreso] : terminos) {
        DocumentoImpreso f = Factura();
        f.vencimientos = S(vencimientos);
        EXPECT_TRUE(Imprimir(f).pages.at(0).Rows().contains(
            S(" Nº Factura: 00012/2026  Fecha Factura: 15/03/2026     Forma de Pago: ") +
            S(impreso)))
            << vencimientos;
    }
    EXPECT_EQ(NombreTrabajoFactura(S("00012"), S("5/3/2026"), S("C0002")),
              S("00012 20260305 - C0002"));
    EXPECT_EQ(NombreTrabajoFactura(S("00012"), S(""), S("C0002")), S("00012  - C0002"));
}

// ---- The receipt

ReciboImpreso Recibo() {
    ReciboImpreso r;
    r.numero = QStringLiteral("00012");
    r.total = QStringLiteral("40.785");
    r.fecha = QStringLiteral("15/03/2026");
    r.vencimiento = QStringLiteral("15/05/2026");
    r.banco = QStringLiteral("BANCO SANTANDER");
    r.iban = QStringLiteral("ES12");
    r.codigoBanco = QStringLiteral("0049");
    r.sucursal = QStringLiteral("1500");
    r.digitoControl = QStringLiteral("12");
    r.numeroCuenta = QStringLiteral("1234567890");
    r.nombreComercial = QStringLiteral("FERRETERÍA ALFA");
    r.nombreFiscal = QStringLiteral("ANA PÉREZ GIL");
    r.domicilio = QStringLiteral("CALLE MAYOR 1");
    r.codigoPostal = QStringLiteral("28001");
    r.poblacion = QStringLiteral("MADRID");
    r.provincia = QStringLiteral("MADRID");
    return r;
}

TEST_F(FacturaPrintTest, TheReceiptOfADueDate) {
    recorder.Clear();
    printer.SetScaleMode(vbCharacters);
    recibo(printer, Recibo());
    printer.EndDoc();
    const PrintDocument& doc = recorder.Only();
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& page = doc.pages[0];

    // Each text where the receipt puts it, in millimetres of an A4 sheet.
    struct En {
        double x, y;
        const char* texto;
    };
    const En textos[] = {
        {36, 10, "RECIBO Nº:   LOCALIDAD DE EXPEDICIÓN:     IMPORTE:"},
        {44, 14, "00012"},
        {72, 14, "VELORIAS"},
        {147, 14, "40.79"},
        {36, 24, "FECHA DE EXPEDICIÓN:         VENCIMIENTO:"},
        {67, 28, "15/03/2026"},
        {131, 28, "15/05/2026"},
        {36, 52, "DOMICILIACIÓN BANCARIA:"},
        {38, 56, "BANCO SANTANDER / ES12 0049 1500 12 1234567890"},
        {41, 71, "FERRETERÍA ALFA"},
        {41, 75, "ANA PÉREZ GIL"},
        {41, 79, "CALLE MAYOR 1"},
        {41, 83, "28001 MADRID-MADRID"},
    };
    // The 210 by 297 units divide the printable area, A4 within its 5 mm edges.
    const double ux = 200.0 / 210;
    const double uy = 287.0 / 297;
    ASSERT_EQ(page.texts.size(), std::size(textos));
    for (size_t i = 0; i < std::size(textos); ++i) {
        SCOPED_TRACE(textos[i].texto);
        EXPECT_EQ(page.texts[i].text, S(textos[i].texto));
        EXPECT_NEAR(page.texts[i].XMm(), textos[i].x * ux, 0.01);
        EXPECT_NEAR(page.texts[i].YMm(), textos[i].y * uy, 0.01);
        EXPECT_EQ(page.texts[i].font, S("Courier New"));
        EXPECT_EQ(page.texts[i].size, 12);
    }
    // Four boxes of black rules: 6 + 4 + 4 + 4.
    ASSERT_EQ(page.rules.size(), 18u);
    EXPECT_NEAR(page.rules[0].x1 / kTwipsPerMm, 32 * ux, 0.01);
    EXPECT_NEAR(page.rules[0].x2 / kTwipsPerMm, 184 * ux, 0.01);
    EXPECT_NEAR(page.rules.back().y1 / kTwipsPerMm, 91 * uy, 0.01);
    for (const PrintRule& r : page.rules)
        EXPECT_EQ(r.color, vbBlack);
}

TEST(ReciboTest, TheJobIsNamedAfterTheInvoiceAndTheDueDate) {
    EXPECT_EQ(NombreTrabajoRecibo(S("00012"), S("15/03/2026"), S("C0002"), S("15/05/2026")),
              S("Recibo 00012 20260315 - C0002 vto 20260515"));
}

TEST_F(FacturaPrintTest, TheReceiptKeepsItsTextsInTheirBoxes) {
    // Without bank data the line keeps its separators only.
    ReciboImpreso r = Recibo();
    r.banco = r.iban = r.codigoBanco = r.sucursal = r.digitoControl = r.numeroCuenta = QString();
    EXPECT_EQ(LineaBancoRecibo(r), QStringLiteral(" /     "));
    // A long bank name gives way to the account, which is never cut; names are cut at the box.
    r = Recibo();
    r.banco = QStringLiteral("BANCO DE CRÉDITO Y AHORRO DE LA COMARCA DEL ALTO VALLE DEL RÍO");
    r.nombreComercial = QString(60, u'N');
    recorder.Clear();
    printer.SetScaleMode(vbCharacters);
    recibo(printer, r);
    printer.EndDoc();
    const PrintPage& page = recorder.Only().pages.at(0);
    const QString banco = page.texts.at(8).text;
    EXPECT_TRUE(banco.endsWith(QStringLiteral(" / ES12 0049 1500 12 1234567890")));
    const double caracter = 12 * 0.6 / 72 * 25.4 * 210 / 200; // in units of the 200 mm
    EXPECT_LE(38 + banco.size() * caracter, 184);
    EXPECT_LE(41 + page.texts.at(9).text.size() * caracter, 184);
    EXPECT_GE(41 + (page.texts.at(9).text.size() + 1) * caracter, 183);
}

} // namespace

// The printed delivery note on the recorder: the layout of its lines and totals, a whole page
// against its golden copy, and the sheets of long notes, whose breaks ask the printer for no
// new sheet.
#include "common/clock.h"
#include "common/ediciones.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "delivery_notes/albaran_print.h"

#include "support/fixture.h"
#include "support/sheet_margins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Celdas = std::array<QString, 7>;

DocumentoImpreso Ejemplo(const QString& empresa, int lineas) {
    DocumentoImpreso a;
    a.codigoEmpresa = empresa;
    a.nombreComercial = QStringLiteral("REFORMAS HENARES");
    a.nombreFiscal = QStringLiteral("REFORMAS Y OBRAS HENARES S.L.");
    a.domicilio = QStringLiteral("AVENIDA DE GUADALAJARA, 25, NAVE 3");
    a.codigoPostal = QStringLiteral("28806");
    a.poblacion = QStringLiteral("ALCALÁ DE HENARES");
    a.provincia = QStringLiteral("MADRID");
    a.nif = QStringLiteral("B84125731");
    a.tipo = QStringLiteral("Albarán");
    a.numero = QStringLiteral("00002");
    a.ejercicio = QStringLiteral("2026");
    a.fecha = QStringLiteral("09/03/2026");
    a.vencimientos = QStringLiteral("2/30,60,0,0,0,0,0,0,0,0,0,0,");
    for (int i = 1; i <= lineas; ++i)
        a.lineas.push_back({QStringLiteral("REF%1").arg(i), QStringLiteral("ARTÍCULO %1").arg(i),
                            QStringLiteral("2"), QStringLiteral("1.500"), QStringLiteral("3.000"),
                            QString(), QStringLiteral("3.000")});
    a.bruto = QStringLiteral("121.82");
    a.descuento = QStringLiteral("12.18");
    a.neto = QStringLiteral("109.64");
    a.base = QStringLiteral("109.64");
    a.iva = QStringLiteral("21");
    a.importeIva = QStringLiteral("23.02");
    a.recargo = QStringLiteral("5.2");
    a.importeRecargo = QStringLiteral("5.70");
    a.total = QStringLiteral("133.36");
    return a;
}

class AlbaranPrintTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30))); }
    void TearDown() override { Clock::Set(QDateTime()); }

    // Prints the three parts as the print job does, and returns the document.
    const PrintDocument& Imprimir(const DocumentoImpreso& a) {
        recorder.Clear();
        printer.SetScaleMode(vbCharacters);
        cabeceraalbaran(printer, a);
        detallealbaran(printer, a);
        piealbaran(printer, a);
        printer.EndDoc();
        return recorder.Only();
    }
    // Every text of the document in the order printed, across its sheets.
    static QStringList Stream(const PrintDocument& doc) {
        QStringList out;
        for (const PrintPage& p : doc.pages)
            for (const PrintText& t : p.texts)
                out << t.text;
        return out;
    }

    PrintRecorder recorder;
    Printer& printer = ThePrinter();
};

// One printed line of the grid: fixed columns, 80 characters, wide amounts taking the blank in
// front of them, and what does not fit marked instead of cut to another number.
TEST(AlbaranLineaTest, Columns) {
    const struct {
        const char* what;
        Celdas celdas;
        const char* linea;
    } casos[] = {
        {"ordinary",
         {"REF1", "ARTÍCULO 1", "2", "1.500", "3.000", "10", "2.700"},
         "REF1          ARTÍCULO 1                      2     1.500     3.000 10     2.700"},
        {"empty row",
         {"", "", "", "", "0.000", "", "0.000"},
         "                                                              0.000        0.000"},
        {"price of 10 touches the quantity",
         {"A", "B", "3", "123456.789", "370370.367", "", "370370.367"},
         "A             B                               3123456.789370370.367   370370.367"},
        {"total of 10 touches the discount",
         {"A", "B", "1", "1.000", "1.000", "5", "999999.999"},
         "A             B                               1     1.000     1.000  5999999.999"},
        {"amounts over 10 are marked",
         {"A", "B", "1", "12345678.901", "12345678.901", "", "12345678.901"},
         "A             B                               1 ********* *********    *********"},
        {"long texts are cut, long numbers marked",
         {"REFERENCIA-LARGA", "DESCRIPCIÓN DE MÁS DE VEINTISÉIS", "1234567", "1.000", "1.000",
          "100", "1.000"},
         "REFERENCIA-LA DESCRIPCIÓN DE MÁS DE VEIN ******     1.000     1.000 **     1.000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        const QString linea = LineaDetalleAlbaran(c.celdas);
        EXPECT_EQ(linea, QString::fromUtf8(c.linea));
        EXPECT_EQ(linea.size(), 80);
    }
}

// The totals row: each value at its column; one longer than the gap to the next is marked
// with asterisks over the gap, the total is never cut.
TEST(AlbaranLineaTest, Totals) {
    DocumentoImpreso a = Ejemplo(QString(), 0);
    EXPECT_EQ(LineaTotalesAlbaran(a).trimmed(),
              QStringLiteral("121.82    12.18   109.64    109.64    21 23.02      5.2  5.70      "
                             "133.36"));
    EXPECT_EQ(LineaTotalesAlbaran(a).indexOf(QStringLiteral("121.82")), 4);

    a.bruto = QStringLiteral("1234567.89");    // exactly the gap of 10
    a.descuento = QStringLiteral("123456.78"); // one more than its gap of 8
    a.base = QStringLiteral("0.125");          // a half goes to the even digit
    a.total = QStringLiteral("123456789012.5");
    const QString linea = LineaTotalesAlbaran(a);
    EXPECT_EQ(linea.mid(4, 10), QStringLiteral("1234567.89"));
    EXPECT_EQ(linea.mid(14, 8), QStringLiteral("********"));
    EXPECT_EQ(linea.mid(32, 4), QStringLiteral("0.12"));
    EXPECT_EQ(linea.mid(71).trimmed(), QStringLiteral("123456789012.50"));
}

// The one sheet of a note of three lines, company TORVELANDI, against its golden copy: the
// letterhead of the day, the customer block, the title, the column header, the lines, the
// empty lines that make 37 rows with the lines, the totals and the whole footer
// without indent.
TEST_F(AlbaranPrintTest, GoldenSheet) {
    QFile golden(
        QStringLiteral(CORVALENT_TESTS_DIR "/delivery_notes/golden/albaran_torvelandi_hoja1.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList esperado = QString::fromUtf8(golden.readAll()).split(u'\n');
    if (esperado.last().isEmpty())
        esperado.removeLast();

    const PrintDocument& doc = Imprimir(Ejemplo(QStringLiteral("TORVELANDI"), 3));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].Rows(), esperado);
    // From the customer block on, Courier New 12; the footer in Courier New 6; nothing bold.
    for (const PrintText& t : doc.pages[0].texts) {
        if (t.text.startsWith(QStringLiteral("                                        REFORMAS"))) {
            EXPECT_EQ(t.size, 12);
        }
        EXPECT_FALSE(t.bold);
    }
    // The footer's last line and the empty line after it end the sheet, not a second one.
    const auto& textos = doc.pages[0].texts;
    ASSERT_GE(textos.size(), 2u);
    EXPECT_EQ(textos[textos.size() - 2].size, 6);
    EXPECT_EQ(textos.back().text, QString());
}

// The sheets of notes of every length: the marker after each 39th line of a note that needs
// more than one sheet, four empty lines and the page header again, in the same stream; the
// empty lines that bring the last sheet to 37; and no sheet ended before it was full.
TEST_F(AlbaranPrintTest, Sheets) {
    const QString marcador = QString(60, u' ') + QStringLiteral("> > > CONTINUA > > >");
    const struct {
        int lineas;
        int cabeceras;
        int relleno;
    } casos[] = {{0, 1, 37}, {36, 1, 1}, {37, 1, 0}, {39, 1, 0}, {40, 2, 36}, {78, 3, 37}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lineas);
        const PrintDocument& doc = Imprimir(Ejemplo(QStringLiteral("OTRA"), c.lineas));
        const QStringList s = Stream(doc);

        const QString titulo = LineaTituloAlbaran(Ejemplo(QString(), 0));
        EXPECT_EQ(s.count(titulo), c.cabeceras);
        EXPECT_EQ(s.count(marcador), c.cabeceras - 1);
        for (qsizetype i = s.indexOf(marcador); i >= 0; i = s.indexOf(marcador, i + 1)) {
            // Right after a 39th line: four empty lines, then the header from its first line.
            EXPECT_TRUE(s[i - 1].startsWith(QStringLiteral("REF")));
            const int linea = s[i - 1].mid(3, 3).trimmed().toInt();
            EXPECT_EQ(linea % 39, 0) << linea;
            EXPECT_EQ(s.mid(i + 1, 4), QStringList(4, QString()));
            EXPECT_EQ(s[i + 5], QString(40, u' ') + QStringLiteral("REFORMAS HENARES"));
        }
        // The empty lines between the last printed row before the totals and the totals.
        const qsizetype totales =
            s.lastIndexOf(QString(80, u'_'),
                          s.lastIndexOf(QStringLiteral(
                              "Importe Bruto Dtos.   Imp. Neto Base    %IVA Cuota IVA %Rec Cuota "
                              "Rec. Total")));
        int relleno = 0;
        for (qsizetype i = totales - 1; i >= 0 && s[i].isEmpty(); --i)
            ++relleno;
        EXPECT_EQ(relleno, c.relleno);
        EXPECT_EQ(s.filter(QRegularExpression(QStringLiteral("^REF\\d"))).size(), c.lineas);

        // A sheet ends where the next line no longer fits, or before a page header that would
        // not fit whole on it.
        const QString cliente = QString(40, u' ') + QStringLiteral("REFORMAS HENARES");
        for (size_t p = 0; p + 1 < doc.pages.size(); ++p) {
            const PrintText& ultimo = doc.pages[p].texts.back();
            const PrintText& siguiente = doc.pages[p + 1].texts.front();
            const bool llena = ultimo.y + ultimo.height + siguiente.height >
                               doc.paper.heightMm * kTwipsPerMm - 2 * kSheetMarginMm * kTwipsPerMm;
            EXPECT_TRUE(llena || siguiente.text == cliente) << "sheet " << p + 1;
        }
    }
}

// What the company code prints around the note: the letterhead and the footer of its edition,
// none for a code without them; after the totals always one empty line.
TEST_F(AlbaranPrintTest, Editions) {
    const struct {
        const char* empresa;
        bool membrete;
        int pie;
    } casos[] = {{"TORVELANDI", true, 6},
                 {"MARVOLENTICA", true, 5},
                 {"KOVA", true, 6},
                 {"PORTILE", true, 0},
                 {"torvelandi", false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        // Both variants of the letterhead: the company's, and the owner's after the change.
        for (const QDate dia : {QDate(2019, 3, 31), QDate(2026, 3, 15)}) {
            SCOPED_TRACE(dia.toString().toStdString());
            Clock::Set(QDateTime(dia, QTime(10, 30)));
            const PrintDocument& doc = Imprimir(Ejemplo(QString::fromLatin1(c.empresa), 1));
            const QStringList s = Stream(doc);
            const qsizetype cliente =
                s.indexOf(QString(40, u' ') + QStringLiteral("REFORMAS HENARES"));
            EXPECT_EQ(cliente, c.membrete ? 10 : 0);
            const qsizetype raya = s.lastIndexOf(QString(80, u'_'));
            EXPECT_EQ(s.size() - raya - 1, c.pie + 1);
            EXPECT_EQ(s.last(), QString());
            // Whatever colours the letterhead uses, it ends in the window-text colour: nothing
            // after it is coloured.
            qsizetype i = 0;
            for (const PrintPage& p : doc.pages) {
                for (const PrintText& t : p.texts) {
                    if (i++ >= cliente) {
                        EXPECT_TRUE(t.color == vbWindowText || t.color == vbBlack)
                            << t.text.toStdString();
                    }
                }
            }
        }
    }
}

// Whatever the company's letterhead and footer and the printer's unprintable edges, a note takes
// the sheets its layout makes and no more: up to 39 lines one sheet, the totals and the whole
// footer on the sheet of the last lines, all of it scaled where it does not fit and at least
// 5 mm inside the sheet. No sheet holds only the end of a footer.
TEST_F(AlbaranPrintTest, EveryEditionKeepsItsSheetsWhole) {
    const QString totales = QStringLiteral(
        "Importe Bruto Dtos.   Imp. Neto Base    %IVA Cuota IVA %Rec Cuota Rec. Total");
    const QMarginsF margenes[] = {QMarginsF(), QMarginsF(4.2, 3.5, 4.2, 3.5),
                                  QMarginsF(6, 6, 6, 6)};
    for (const char* empresa : {"TORVELANDI", "MARVOLENTICA", "PORTILE", "KOVA", "OTRA"})
        for (int lineas : {0, 3, 36, 37, 38, 39, 40, 41, 78})
            for (const QMarginsF& margen : margenes) {
                SCOPED_TRACE(std::string(empresa) + " " + std::to_string(lineas) + " margen " +
                             std::to_string(margen.left()));
                recorder.SetMargins(margen);
                const PrintDocument& doc = Imprimir(Ejemplo(QString::fromLatin1(empresa), lineas));
                EXPECT_EQ(static_cast<int>(doc.pages.size()), PaginasAlbaran(lineas + 1));
                ExpectWithinMargins(doc, margen);
                const QStringList filas = doc.pages.back().Rows();
                EXPECT_TRUE(filas.contains(totales));
                const auto pie =
                    BloqueEdicion(QString::fromLatin1(empresa),
                                  QStringLiteral("pie_proteccion_datos"), Clock::Today());
                ASSERT_GE(filas.size(), 2);
                if (!pie.empty()) {
                    EXPECT_EQ(filas[filas.size() - 2], pie.back().Texto());
                }
                EXPECT_EQ(filas.last(), QString());
                // Every sheet opens with its page header, never with the rest of one.
                for (const PrintPage& page : doc.pages) {
                    EXPECT_TRUE(page.Rows().contains(LineaTituloAlbaran(Ejemplo(QString(), 0))));
                }
            }
    recorder.SetMargins(QMarginsF());
}

} // namespace

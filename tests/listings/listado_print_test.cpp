// The printed listing on the recorder: a whole sheet line by line, the sheet breaks (35 lines,
// never a single line left over, the continuation mark, the sheets announced as printed), the
// letterhead of each company code on both listings, and every copy numbered from 1.
#include "common/clock.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "listings/listado_print.h"
#include "support/fixture.h"
#include "support/sheet_margins.h"

#include <gtest/gtest.h>

namespace {

// Builds a run of n spaces, so each expected row spells out the column where its text starts.
QString Blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
// The rule spans the whole 80-column width of a printed row.
const QString kRule(80, QLatin1Char('_'));
// The column heading of the extract: the tests find where a sheet's extract lines begin by
// searching for this row and skipping it and the rule below it.
const QString kHeader = QStringLiteral(
    "APUNTE FECHA      DESCRIPCION                   EST.    DEBE     HABER     SALDO");

// Every sheet prints the emission date, so the clock is fixed at 15/03/2026 to make the
// letterhead's date line known in advance.
class ListadoPrintTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30))); }
    // A null date-time undoes the fixed clock, so later tests do not inherit 15/03/2026.
    void TearDown() override { Clock::Set(QDateTime()); }

    // Builds listing data whose extract lines read "LINEA 1" to "LINEA n", with a period covering
    // all of 2026 and a balance of -80. Passing 0 gives an empty extract.
    static ImpresoListado Datos(int lineas, const QString& codigo = QStringLiteral("TORVELANDI")) {
        ImpresoListado d;
        d.codigoEmpresa = codigo;
        d.ejercicio = QStringLiteral("2026");
        d.periodo = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026"),
                     QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("2026")};
        for (int i = 1; i <= lineas; ++i)
            d.lineas << QStringLiteral("LINEA %1").arg(i);
        d.saldo = Money::FromText(QStringLiteral("-80"));
        return d;
    }

    // Prints `copias` copies, each as its own document, as the print job does.
    std::vector<PrintDocument> Print(const ImpresoListado& datos, int copias = 1,
                                     const VarianteListado& v = ListadoClientes()) {
        // Clearing the recorder makes Documents() return only what this call printed.
        recorder.Clear();
        // Hojas() is read before any copy is printed, so `hojas` holds the sheet count announced
        // on each sheet, which the tests compare with the pages actually recorded.
        ImpresionListado impresion(v, datos, Clock::Today());
        hojas = impresion.Hojas();
        printer.SetScaleMode(vbCharacters);
        // Each copy asks for a fresh Copia and closes it with EndDoc, so every copy becomes its
        // own recorded document; this is what lets the copy test expect its sheets to be numbered
        // from 1 again.
        for (int c = 0; c < copias; ++c) {
            // The callback collects the zero-based index of each extract line as it is printed;
            // three lines give {0, 1, 2}.
            for (const auto& parte : impresion.Copia([this](int linea) { printed << linea; }))
                parte(printer);
            printer.EndDoc();
        }
        return recorder.Documents();
    }

    PrintRecorder recorder;
    Printer& printer = ThePrinter();
    int hojas = 0;
    QList<int> printed;
};

TEST_F(ListadoPrintTest, OneSheetOfOneParty) {
    ImpresoListado d = Datos(3);
    d.unaParte = true;
    d.codigo = QStringLiteral("C0003");
    d.nombreFiscal = QStringLiteral("REFORMAS Y CONSTRUCCIONES DEL HENARES, S.L.");
    d.domicilio = QStringLiteral("CALLE DE LA VIRGEN DEL PUERTO, NÚMERO 125");
    d.codigoPostal = QStringLiteral("28801");
    d.poblacion = QStringLiteral("ALCALÁ DE HENARES");
    d.provincia = QStringLiteral("MADRID");
    const std::vector<PrintDocument> docs = Print(d);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 1u);
    EXPECT_EQ(hojas, 1);

    // Rows 0 to 3 hold the letterhead, row 6 the title, and the party block sits at column 42
    // beside the period.
    QStringList expected = {
        QStringLiteral("DISTRIB. TORVELANDI S.L."),
        QStringLiteral("     ______________") + Blanks(33) +
            QStringLiteral("Fecha de emisión: 15/03/2026"),
        QStringLiteral("        SOTOREAL") + Blanks(45) + QStringLiteral("Hoja Nº: 1/1"),
        Blanks(59) + QStringLiteral("Ejercicio: 2026"),
        QString(),
        QString(),
        Blanks(25) + QStringLiteral("EXTRACTO DE FICHAS DE CLIENTES"),
        QString(),
        QString(),
        QString(),
        Blanks(42) + QStringLiteral("Cód. Cliente: C0003"),
        QStringLiteral("PERIODO:"),
        Blanks(10) + QStringLiteral("DEL 01/01/2026"),
        // The fiscal name and the street cut at 34.
        Blanks(10) + QStringLiteral(" AL 31/12/2026") + Blanks(17) +
            QStringLiteral("REFORMAS Y CONSTRUCCIONES DEL HENA"),
        Blanks(42) + QStringLiteral("CALLE DE LA VIRGEN DEL PUERTO, NÚM"),
        Blanks(42) + QStringLiteral("28801   ALCALÁ DE HENARES"),
        Blanks(42) + QStringLiteral("MADRID"),
        QString(),
        QString(),
        kHeader,
        kRule,
        QStringLiteral("LINEA 1"),
        QStringLiteral("LINEA 2"),
        QStringLiteral("LINEA 3"),
    };
    // With 3 extract lines, these 34 blank rows bring the extract and blank lines to 37 before the
    // rule and the total.
    for (int i = 3; i < 37; ++i)
        expected << QString();
    // The total ends in column 80.
    expected << kRule
             << Blanks(31) + QStringLiteral("T O T A L E S ...") + Blanks(29) +
                    QStringLiteral("-80");
    EXPECT_EQ(docs[0].pages[0].Rows(), expected);
    for (const PrintText& t : docs[0].pages[0].texts) {
        EXPECT_EQ(t.font, QStringLiteral("Courier New"));
        EXPECT_EQ(t.size, 11);
    }
    EXPECT_EQ(printed, QList<int>({0, 1, 2}));
}

// A sheet holds 35 lines, but the last sheet takes a 36th so no sheet is left with a single line:
// 36 lines give one sheet of 36, 37 give 35 and 2, 71 give 35 and 36, and 72 give 35, 35 and 2.
TEST_F(ListadoPrintTest, SheetsOf35LinesNeverLeaveOneLineAlone) {
    const struct {
        int lines;
        std::vector<int> perSheet; // extract lines on each sheet
    } cases[] = {
        {0, {0}},      {1, {1}},       {35, {35}},        {36, {36}},
        {37, {35, 2}}, {71, {35, 36}}, {72, {35, 35, 2}}, {106, {35, 35, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::vector<PrintDocument> docs = Print(Datos(c.lines));
        ASSERT_EQ(docs.size(), 1u);
        const auto& pages = docs[0].pages;
        ASSERT_EQ(pages.size(), c.perSheet.size());
        ExpectWithinMargins(docs[0]);
        EXPECT_EQ(hojas, static_cast<int>(c.perSheet.size())); // the count announced
        // The count derived from the line count alone must agree with the one announced while
        // printing.
        EXPECT_EQ(HojasListado(c.lines), hojas);
        int next = 1;
        for (size_t s = 0; s < pages.size(); ++s) {
            SCOPED_TRACE(s);
            const QStringList rows = pages[s].Rows();
            const bool last = s + 1 == pages.size();
            EXPECT_EQ(rows[2].endsWith(QStringLiteral("Hoja Nº: %1/%2").arg(s + 1).arg(hojas)),
                      true)
                << rows[2].toStdString();
            // The first extract line sits two rows below the heading, because the rule comes
            // between them.
            const int body = static_cast<int>(rows.indexOf(kHeader)) + 2;
            for (int i = 0; i < c.perSheet[s]; ++i)
                EXPECT_EQ(rows.value(body + i), QStringLiteral("LINEA %1").arg(next++));
            const QStringList after = rows.mid(body + c.perSheet[s]);
            if (last) {
                // Extract and blank lines make 37, then the rule and the total.
                EXPECT_EQ(after.size(), 37 - c.perSheet[s] + 2);
                EXPECT_EQ(after.value(after.size() - 2), kRule);
                EXPECT_TRUE(after.last().startsWith(Blanks(31) + QStringLiteral("T O T A L")));
            } else {
                // A sheet that is not the last ends with the continuation mark, the rule and one
                // blank row instead of the totals.
                EXPECT_EQ(after, QStringList({Blanks(20) + QStringLiteral("... Continúa ...->"),
                                              kRule, QString()}));
            }
        }
    }
}

TEST_F(ListadoPrintTest, LetterheadOfEachCodeAndListing) {
    const struct {
        const char* code;
        const VarianteListado& (*variante)();
        // Columns are 1-based. A value of 0 means the sheet has no letterhead, so row 0 is already
        // the year line.
        int dateColumn; // 0: no letterhead
        int sheetColumn;
    } cases[] = {
        {"TORVELANDI", &ListadoClientes, 71, 71},
        {"MARVOLENTICA", &ListadoClientes, 69, 71},
        {"PORTILE", &ListadoClientes, 71, 71},
        {"KOVA", &ListadoClientes, 70, 70},
        {"MARVOLENTICA", &ListadoProveedores, 69, 71},
        {"KOVA", &ListadoProveedores, 0, 0},
        {"torvelandi", &ListadoClientes, 0, 0}, // compared exactly
        {"", &ListadoClientes, 0, 0},           // config.ini not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.variante().partes->table.toStdString());
        const std::vector<PrintDocument> docs =
            Print(Datos(40, QString::fromLatin1(c.code)), 1, c.variante());
        ASSERT_EQ(docs.size(), 1u);
        // 40 lines always fill two sheets (35 and 5), so the letterhead is checked on a first
        // sheet and on a last sheet.
        ASSERT_EQ(docs[0].pages.size(), 2u);
        for (const PrintPage& page : docs[0].pages) {
            const QStringList rows = page.Rows();
            if (c.dateColumn == 0) {
                EXPECT_EQ(rows[0], Blanks(59) + QStringLiteral("Ejercicio: 2026"));
                continue;
            }
            EXPECT_EQ(rows[1].indexOf(QStringLiteral("15/03/2026")) + 1, c.dateColumn);
            // The label "Fecha de emisión: " is 18 characters long, so its start plus 19 gives the
            // 1-based column of the date; this must agree with the previous check.
            EXPECT_EQ(rows[1].indexOf(QStringLiteral("Fecha de emisión: ")) + 19, c.dateColumn);
            // "Hoja Nº: " is 9 characters long, so adding 10 gives the 1-based column where the
            // sheet number starts.
            EXPECT_EQ(rows[2].indexOf(QStringLiteral("Hoja Nº: ")) + 10, c.sheetColumn);
            EXPECT_EQ(rows[3], Blanks(59) + QStringLiteral("Ejercicio: 2026"));
        }
    }
    // The supplier's own title and party line.
    const QStringList rows = Print(Datos(1), 1, ListadoProveedores())[0].pages[0].Rows();
    EXPECT_EQ(rows[6], Blanks(23) + QStringLiteral("EXTRACTO DE FICHAS DE proveedores"));
    EXPECT_EQ(rows[10], Blanks(42) + QStringLiteral("Cód. proveedordor: TODOS"));
    EXPECT_EQ(rows[13], Blanks(10) + QStringLiteral(" AL 31/12/2026"));
    // When the listing is not of a single party, the three rows that would hold the address lines
    // stay blank.
    EXPECT_EQ(rows.mid(14, 3), QStringList({QString(), QString(), QString()}));
}

// 50 lines give sheets of 35 and 15, and each of the two copies must print both "1/2" and "2/2".
TEST_F(ListadoPrintTest, EveryCopyNumbersItsSheetsFromOne) {
    const std::vector<PrintDocument> docs = Print(Datos(50), 2);
    ASSERT_EQ(docs.size(), 2u);
    for (const PrintDocument& doc : docs) {
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_TRUE(doc.pages[0].Rows()[2].endsWith(QStringLiteral("Hoja Nº: 1/2")));
        EXPECT_TRUE(doc.pages[1].Rows()[2].endsWith(QStringLiteral("Hoja Nº: 2/2")));
    }
}

TEST_F(ListadoPrintTest, TheTotalEndsInColumn80) {
    // Balances of different widths, including zero and a negative value, must all end exactly at
    // column 80 and be printed as the given text.
    for (const char* saldo : {"0", "125.5", "-80", "1234567.89"}) {
        ImpresoListado d = Datos(0);
        d.saldo = Money::FromText(QString::fromLatin1(saldo));
        const QString total = Print(d)[0].pages[0].Rows().last();
        EXPECT_EQ(total.size(), 80);
        EXPECT_TRUE(total.endsWith(QLatin1Char(' ') + QString::fromLatin1(saldo))) << saldo;
    }
}

} // namespace

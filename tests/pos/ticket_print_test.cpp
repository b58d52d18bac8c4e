// The printed ticket on the recorder: the whole roll as text for two editions, the letterhead
// lines of every edition with their fonts and colours, the item lines, and a printer that
// fails.
#include "common/app_error.h"
#include "common/clock.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "pos/ticket_item.h"
#include "pos/ticket_print.h"
#include "support/fixture.h"
#include "support/letterhead_lines.h"
#include "support/sheet_margins.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {
using namespace letterhead;

const QDateTime kLastCompanyDay(QDate(2019, 3, 31), QTime(23, 59, 59));
const QDateTime kFirstOwnerDay(QDate(2019, 4, 1), QTime(0, 0, 0));

QString S(const char* text) {
    return QString::fromUtf8(text);
}

QString Item(const char* ref, const char* desc, float rate, const char* units, const char* total) {
    return ElementoTicket(S(ref), S(desc), rate, S(units), Money::FromText(S(total)));
}

TicketImpreso Ticket(const char* code, const QDateTime& when) {
    return {S(code),
            when,
            S("1 /ANA"),
            S("1 /CENTRAL"),
            S("000042"),
            {Item("A1", "PAN", 21, "2", "2.5"),
             Item("LECHE1", "LECHE ENTERA BRIK 1 L DE VALLE VERDE CAJA", 4, "3", "1")},
            S("3.50")};
}

class TicketPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The printer as another paper may leave it.
        printer.SetFontBold(true);
        printer.SetForeColor(vbRed);
        printer.SetCopies(3);
    }
    const PrintDocument& Print(const TicketImpreso& ticket) {
        recorder.Clear();
        ImprimirTicket(printer, ticket);
        return recorder.Only();
    }
    PrintRecorder recorder;
    Printer& printer = ThePrinter();
};

// The body after the letterhead: the same for every edition.
const QStringList kBody = {
    "",
    "",
    "  15/03/2026    10:30:00    1 /ANA",
    "  Nº: 1 /TI/000042",
    "",
    "  Referencia          Uni  Importe  Total",
    "  PAN",
    "  A1                  2     1.25   2.50",
    "  LECHE ENTERA BRIK 1 L DE VALLE VERDE CA",
    "  LECHE1              3     0.33   1.00",
    "",
    "                    TOTAL: 3.50",
    "",
    "          -+ I.V.A. INCLUIDO +-",
    "          GRACIAS POR SU VISITA",
};

TEST_F(TicketPrintTest, TheWholeRollOfTwoEditions) {
    const QDateTime when(QDate(2026, 3, 15), QTime(10, 30));
    const QStringList torvelandi = QStringList{"",
                                               "",
                                               "",
                                               "   SUMINISTROS DEL HOGAR",
                                               "           TORVELANDI",
                                               " Nombre Apellido Apellido - NIF 00000000T",
                                               "            C/ Mayor, 10",
                                               "   00000 Villaejemplo (Ejemplo)",
                                               "            Tlf. 900 000 000",
                                               "       correo@torvelandi.example"} +
                                   kBody;
    const QStringList marvolentica = QStringList{"",
                                                 "",
                                                 "",
                                                 "        MARVOLENTICA",
                                                 " Regalo y decoración",
                                                 "      Nombre Apellido Apellido",
                                                 "              NIF: 00000000T",
                                                 "         Avenida Ejemplo, 2",
                                                 "  00000 Villamuestra (Ejemplo)",
                                                 "    Tlf. 900 000 001 / 600 000 001"} +
                                     kBody;
    for (const auto& [code, golden] :
         {std::pair{"TORVELANDI", torvelandi}, std::pair{"MARVOLENTICA", marvolentica}}) {
        SCOPED_TRACE(code);
        const PrintDocument& doc = Print(Ticket(code, when));
        EXPECT_EQ(recorder.Text(), golden);
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(doc.paper, PaperSize::Roll(80));
        // Whole on the roll, 5 mm inside its edges.
        ExpectWithinMargins(doc);
        EXPECT_EQ(doc.copies, 1);
        EXPECT_EQ(doc.jobName, S("Ticket 1-TI-000042"));
        const auto& texts = doc.pages[0].texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            const PrintText& t = texts[i];
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_FALSE(t.bold);
            // Everything after the letterhead is Courier New, 10 for the total line and the
            // blank after it, else 8, and keeps to 40 columns but the item's first line
            // (description in columns 3-41).
            if (i >= 12) {
                const size_t fromEnd = texts.size() - i;
                EXPECT_EQ(t.font, S("Courier New"));
                EXPECT_EQ(t.size, fromEnd == 4 || fromEnd == 3 ? 10 : 8);
                EXPECT_LE(t.text.trimmed().size() + 2, 41);
            }
            // Every line fits across the 80 mm roll.
            const QFontMetricsF metrics(PrinterFont(t.font, t.size, t.bold));
            const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
            EXPECT_LE(metrics.horizontalAdvance(t.text) * 25.4 / dpi, 80 - 2);
        }
    }
    // The printer's copies are those of the other papers again.
    EXPECT_EQ(printer.Copies(), 3);
}

TEST_F(TicketPrintTest, LetterheadOfEachEdition) {
    const std::vector<Expected> address = {
        {V, 10, WT, 12, "C/ "}, {V, 10, WT, 3, "00000 "}, {V, 9, WT, 12, "Tlf. "}, {V, 9, WT, 7}};
    std::vector<Expected> owner = {{CN, 8, WT, -1}, {CN, 8, WT, -1}, {CN, 12, WT, -1},
                                   {V, 12, WT, 3},  {V, 12, WT, 11}, {V, 8, WT, 1, "Nombre"}};
    // The company's name in red, which stays for its second line.
    std::vector<Expected> company = {{CN, 8, WT, 2, "Inscrita"},
                                     {CN, 8, WT, 2, "Tomo "},
                                     {CN, 12, WT, -1},
                                     {V, 12, vbRed, 6},
                                     {V, 12, vbRed, 4, "TORVELANDI, S.L."},
                                     {V, 8, WT, 14, "C.I.F.- "}};
    owner.insert(owner.end(), address.begin(), address.end());
    company.insert(company.end(), address.begin(), address.end());
    const std::vector<Expected> marvolentica = {
        {CN, 8, WT, 18, nullptr}, {CN, 8, WT, -1},     {CN, 12, WT, -1},
        {V, 12, vbGreen, 8},      {V, 12, vbGreen, 1}, {V, 10, vbGreen, 6},
        {V, 8, WT, 14, "NIF: "},  {V, 10, WT, 9},      {V, 10, WT, 2},
        {V, 9, WT, 4, "Tlf. "},
    };
    const std::vector<Expected> portile = {
        {V, 12, WT, 1, nullptr}, {CN, 8, WT, 1, "Nombre"}, {V, 12, WT, 6},          {V, 12, WT, 10},
        {V, 10, WT, 10},         {V, 10, WT, 3},           {V, 10, WT, 1, "Tlf. "},
    };
    const struct {
        const char* code;
        QDateTime when;
        const std::vector<Expected>& lines;
    } cases[] = {
        {"TORVELANDI", kFirstOwnerDay, owner},
        {"TORVELANDI", kLastCompanyDay, company},
        {"MARVOLENTICA", kFirstOwnerDay, marvolentica},
        {"MARVOLENTICA", kLastCompanyDay, marvolentica},
        {"PORTILE", kFirstOwnerDay, portile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.when.toString().toStdString());
        const auto& texts = Print(Ticket(c.code, c.when)).pages.at(0).texts;
        ASSERT_GT(texts.size(), c.lines.size());
        Check({texts.begin(), texts.begin() + c.lines.size()}, c.lines);
        // The detail's two blank lines come in the letterhead's last font.
        const PrintText& first = texts[c.lines.size()];
        EXPECT_EQ(first.text, S(" "));
        EXPECT_EQ(first.font, S(c.lines.back().font));
        EXPECT_EQ(first.size, c.lines.back().size);
    }
}

// Codes without a ticket letterhead (compared exactly), and the empty code of a config.ini
// that could not be read: the roll starts with the detail's two blank lines in Courier New 8.
TEST_F(TicketPrintTest, NoLetterheadForOtherCodes) {
    for (const char* code : {"KOVA", "ACME", "torvelandi", ""}) {
        SCOPED_TRACE(code);
        const auto& texts = Print(Ticket(code, kFirstOwnerDay)).pages.at(0).texts;
        EXPECT_EQ(recorder.Text(), kBody.mid(0, 2) +
                                       QStringList{"  01/04/2019    00:00:00    1 /ANA"} +
                                       kBody.mid(3));
        EXPECT_EQ(texts[0].font, S("Courier New"));
        EXPECT_EQ(texts[0].size, 8);
        EXPECT_EQ(texts[0].color, WT);
    }
}

// The item's second line: reference from column 3, units ending by column 25 (cut to three
// characters), unit price ending in column 32, line total in 39.
TEST_F(TicketPrintTest, SecondLineOfAnItem) {
    const struct {
        const char* units;
        const char* total;
        const char* line;
    } cases[] = {
        {"2", "2.5", "  REF                 2     1.25   2.50"},
        {"1.5", "3", "  REF                 1.5   2.00   3.00"},
        {"1000", "10", "  REF                 100   0.01  10.00"},
        {"-1", "-3.2", "  REF                 -1    3.20  -3.20"},
        // A unit price of 8 characters starts in column 25, over the units, and a total of 8
        // characters covers its last digit.
        {"1", "99999.99", "  REF                 1 99999.999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const QStringList lines = LineasElemento(Item("REF", "DESCRIPCIÓN", 21, c.units, c.total));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], S("  DESCRIPCIÓN").leftJustified(41) + u' ');
        EXPECT_EQ(lines[1], S(c.line));
        EXPECT_EQ(lines[1].size(), 39);
    }
}

TEST_F(TicketPrintTest, AFailedPrintSendsNothingAndLeavesThePrinterFree) {
    recorder.FailNextSend(S("La impresora no responde."));
    try {
        ImprimirTicket(printer, Ticket("TORVELANDI", kFirstOwnerDay));
        FAIL() << "the failure was not reported";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(), S("La impresora no responde."));
    }
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_FALSE(printer.HasDocument());
    EXPECT_EQ(printer.Copies(), 3);
    EXPECT_EQ(printer.Paper(), PaperSize::A4());
    // Trying again prints the same ticket.
    EXPECT_EQ(Print(Ticket("TORVELANDI", kFirstOwnerDay)).pages.at(0).texts.size(), 25u);
}

} // namespace

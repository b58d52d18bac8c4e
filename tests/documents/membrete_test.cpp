// The edition blocks of invoices and delivery notes: letterhead, account line and footer, by
// company code and by the date of printing.
#include "common/clock.h"
#include "common/ediciones.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "documents/membrete.h"
#include "support/fixture.h"
#include "support/letterhead_lines.h"

#include <gtest/gtest.h>

namespace {
using namespace letterhead;
// The colour the printer has before a block: a line that sets none prints in it.
constexpr uint32_t kBefore = 0x123456;
const QDateTime kLastCompanyDay(QDate(2019, 3, 31), QTime(23, 59, 59));
const QDateTime kFirstOwnerDay(QDate(2019, 4, 1), QTime(0, 0, 0));

class MembreteTest : public ::testing::Test {
protected:
    // Fixes the clock so every block that reads the date prints a known edition; tests that depend
    // on the switch day set the clock again themselves.
    void SetUp() override { Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30))); }
    // Sets the clock back to an empty QDateTime after each test so that a time set inside one test
    // does not carry into the next.
    void TearDown() override { Clock::Set(QDateTime()); }

    // Prints with the printer in Courier New 12 and the colour kBefore, and returns the texts.
    template <class Block> std::vector<PrintText> Printed(Block block) {
        // Clears the recorder so that Only() below finds just the document this block printed.
        recorder.Clear();
        printer.SetScaleMode(vbCharacters);
        printer.SetFontName(QStringLiteral("Courier New"));
        printer.SetFontSize(12);
        // The printer state is shared across calls, so every block starts from Courier New 12 in
        // kBefore. This is why a line that sets no colour is expected to print in kBefore.
        printer.SetForeColor(kBefore);
        block();
        // A block that prints nothing never opens a document. EndDoc is skipped and the result is
        // empty, but the caller can still check the font and colour the block left behind.
        if (!printer.HasDocument())
            return {};
        printer.EndDoc();
        // Only the first page is inspected, since every block here fits on one page.
        return recorder.Only().pages.at(0).texts;
    }

    PrintRecorder recorder;
    Printer& printer = ThePrinter();
};

TEST_F(MembreteTest, LetterheadOfEachEdition) {
    // These four lines close both TORVELANDI variants. They are appended to owner and company
    // below, so both variants end with the same address block.
    const std::vector<Expected> sameTorvelandiAddress = {
        {V, 10, WT, 1}, {V, 10, WT, 5}, {V, 9, WT, 17, "Tlf. "}, {V, 9, WT, 13, "", "@"}};
    std::vector<Expected> owner = {
        {CN, 8, kBefore, -1}, {CN, 8, kBefore, -1}, {CN, 12, kBefore, -1},
        {V, 12, kBefore, 1},  {V, 12, kBefore, 15}, {V, 8, WT, 12},
    };
    // The variant printed up to the switch. It opens with the "Inscrita" line and prints its two
    // large lines in red.
    std::vector<Expected> company = {
        {CN, 8, kBefore, 20, "Inscrita"},
        {CN, 8, kBefore, -1},
        {CN, 12, kBefore, -1},
        {V, 12, vbRed, 0},
        {V, 12, vbRed, 5},
        {V, 8, WT, 12, "C.I.F.- "},
    };
    owner.insert(owner.end(), sameTorvelandiAddress.begin(), sameTorvelandiAddress.end());
    company.insert(company.end(), sameTorvelandiAddress.begin(), sameTorvelandiAddress.end());
    const std::vector<Expected> marvolentica = {
        {CN, 8, kBefore, 18, nullptr}, {CN, 8, kBefore, -1}, {CN, 12, kBefore, -1},
        {V, 12, vbGreen, 11},          {V, 12, vbGreen, 6},  {V, 10, vbGreen, 5},
        {V, 8, WT, 16, "NIF:"},        {V, 10, WT, 10},      {V, 10, WT, 1},
        {V, 9, WT, 2, "Tlf. ", " / "},
    };
    const std::vector<Expected> portile = {
        {CN, 8, kBefore, 40, "", "   -   "},
        {CN, 8, kBefore, -1},
        {CN, 12, kBefore, -1},
        {V, 12, kBefore, 4},
        {V, 12, kBefore, 11},
        {V, 8, WT, -1},
        {V, 10, WT, 5},
        {V, 10, WT, 0},
        {V, 9, WT, 10, "Tlf. - ", nullptr, true},
        {V, 9, WT, -1},
    };
    // KOVA sets no colour at all.
    const std::vector<Expected> kova = {
        {CN, 8, kBefore, 15, "Inscrita"},
        {CN, 8, kBefore, -1},
        {CN, 12, kBefore, -1},
        {V, 12, kBefore, 14},
        {V, 12, kBefore, 15},
        {V, 8, kBefore, 18, "C.I.F.- "},
        {V, 10, kBefore, 14},
        {V, 9, kBefore, 9},
        {V, 9, kBefore, -1},
        {V, 9, kBefore, -1},
    };
    // The cases hold their expected lines by reference. The vectors above are locals that outlive
    // the loop, so no copies are made.
    const struct {
        const char* code;
        QDateTime today;
        const std::vector<Expected>& lines;
    } cases[] = {
        {"TORVELANDI", kFirstOwnerDay, owner},
        {"TORVELANDI", kLastCompanyDay, company},
        {"", kFirstOwnerDay, owner}, // an empty code is TORVELANDI
        {"", kLastCompanyDay, company},
        {"MARVOLENTICA", kFirstOwnerDay, marvolentica},
        {"MARVOLENTICA", kLastCompanyDay, marvolentica},
        {"PORTILE", kFirstOwnerDay, portile},
        {"KOVA", kFirstOwnerDay, kova},
    };
    for (const auto& c : cases) {
        // Traces the code and the date together. The same code is expected to print differently on
        // the two sides of the switch.
        SCOPED_TRACE(std::string(c.code) + " " + c.today.toString().toStdString());
        Clock::Set(c.today);
        const auto texts =
            Printed([&] { MembreteDocumento(printer, QString::fromLatin1(c.code)); });
        Check(texts, c.lines);
        // The printer keeps the last line's font, size and colour.
        const Expected& last = c.lines.back();
        EXPECT_EQ(printer.FontName(), QString::fromLatin1(last.font));
        EXPECT_EQ(printer.FontSize(), last.size);
        EXPECT_EQ(printer.ForeColor(), last.color);
    }
}

TEST_F(MembreteTest, TheTwoTorvelandiVariantsDifferInWords) {
    Clock::Set(kLastCompanyDay);
    const auto company = Printed([&] { MembreteDocumento(printer, "TORVELANDI"); });
    Clock::Set(kFirstOwnerDay);
    const auto owner = Printed([&] { MembreteDocumento(printer, "TORVELANDI"); });
    ASSERT_EQ(company.size(), 10u);
    ASSERT_EQ(owner.size(), 10u);
    for (int i : {3, 4, 5})
        EXPECT_NE(company[i].text.trimmed(), owner[i].text.trimmed()) << "line " << i + 1;
    for (int i : {6, 7, 8, 9})
        EXPECT_EQ(company[i].text, owner[i].text) << "line " << i + 1;
}

TEST_F(MembreteTest, AnUnknownCodePrintsNoLetterheadButSetsCourierNew8) {
    // Codes are matched exactly. Lower case, mixed case and a trailing space all fall into the
    // unknown branch. That branch still leaves Courier New 8 behind and does not touch the colour.
    for (const char* code : {"ACME", "kova", "Torvelandi", "TORVELANDI "}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(Printed([&] { MembreteDocumento(printer, code); }).empty());
        EXPECT_EQ(printer.FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(printer.FontSize(), 8);
        EXPECT_EQ(printer.ForeColor(), kBefore);
    }
}

TEST_F(MembreteTest, AccountLineOnlyWhenTickedAndOnlyForKova) {
    const struct {
        const char* code;
        bool ticked;
        int lines;
        double sizeAfter;
    } cases[] = {
        {"KOVA", true, 2, 8},         {"KOVA", false, 0, 12},  {"TORVELANDI", true, 0, 8},
        {"MARVOLENTICA", true, 0, 8}, {"PORTILE", true, 0, 8}, {"ACME", true, 0, 8},
        {"TORVELANDI", false, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.ticked ? " ticked" : " unticked"));
        const auto texts = Printed([&] { LineaCuentaEmpresa(printer, c.code, c.ticked); });
        ASSERT_EQ(texts.size(), size_t(c.lines));
        EXPECT_EQ(printer.FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(printer.FontSize(), c.sizeAfter);
        if (c.lines) {
            // The account text starts after an 18-space indent and must contain a " - " separator.
            EXPECT_TRUE(texts[0].text.startsWith(QString(18, ' ') + QStringLiteral("Nº Cuenta: ")));
            EXPECT_TRUE(texts[0].text.contains(QStringLiteral(" - ")));
            EXPECT_EQ(texts[0].size, 8);
            EXPECT_EQ(texts[1].text, QString());
        }
    }
}

TEST_F(MembreteTest, FooterByEditionThenOneEmptyLine) {
    const struct {
        const char* code;
        QDateTime today;
        int lines;
    } cases[] = {
        {"TORVELANDI", kLastCompanyDay, 6},
        {"TORVELANDI", kFirstOwnerDay, 6},
        {"", kFirstOwnerDay, 6},
        {"MARVOLENTICA", kFirstOwnerDay, 5},
        {"KOVA", kFirstOwnerDay, 6},
        {"PORTILE", kFirstOwnerDay, 0},
        {"ACME", kFirstOwnerDay, 0},
    };
    for (const auto& c : cases) {
        // Each edition is printed once with the invoice indent and once with none, so the width
        // and indent checks hold for both callers.
        for (const QString& indent : {kSangriaPieFactura, QString()}) {
            SCOPED_TRACE(std::string(c.code) + " indent " + std::to_string(indent.size()));
            Clock::Set(c.today);
            const auto texts =
                Printed([&] { PieProteccionDatos(printer, QString::fromLatin1(c.code), indent); });
            // One empty line always follows the footer. An edition with no footer therefore still
            // prints exactly one line.
            ASSERT_EQ(texts.size(), size_t(c.lines + 1));
            for (int i = 0; i < c.lines; ++i) {
                const QString& text = texts[i].text;
                EXPECT_EQ(texts[i].font, QStringLiteral("Courier New"));
                EXPECT_EQ(texts[i].size, 6);
                EXPECT_TRUE(text.startsWith(indent));
                // The first character after the indent is not a space, so a footer line never adds
                // padding of its own.
                EXPECT_NE(text.at(indent.size()), QLatin1Char(' '));
                // What fits across the sheet at this size, indent included.
                EXPECT_LE(text.size() - indent.size() + kSangriaPieFactura.size(), 164);
            }
            EXPECT_EQ(texts.back().text, QString());
            // Without footer lines the font stays as it was.
            EXPECT_EQ(printer.FontSize(), c.lines ? 6 : 12);
        }
    }
}

TEST_F(MembreteTest, TheTorvelandiFooterNamesTheCompanyThenTheOwner) {
    Clock::Set(kLastCompanyDay);
    const auto company = Printed([&] { PieProteccionDatos(printer, "TORVELANDI", QString()); });
    Clock::Set(kFirstOwnerDay);
    const auto owner = Printed([&] { PieProteccionDatos(printer, "TORVELANDI", QString()); });
    ASSERT_EQ(company.size(), 7u);
    ASSERT_EQ(owner.size(), 7u);
    for (int i : {1, 2, 4})
        EXPECT_NE(company[i].text, owner[i].text) << "line " << i + 1;
    EXPECT_EQ(company[5].text, owner[5].text);
    // Only the company variant names an "S.L." in its second line.
    EXPECT_TRUE(company[1].text.contains(QStringLiteral("S.L.")));
    EXPECT_FALSE(owner[1].text.contains(QStringLiteral("S.L.")));
}

TEST(Ediciones, EveryEditionOfTheFileIsReadable) {
    // The list of editions comes back sorted, with exactly these four codes.
    EXPECT_EQ(CodigosEdicion(), (QStringList{"KOVA", "MARVOLENTICA", "PORTILE", "TORVELANDI"}));
    // Every code is checked on both sides of the switch for each of the three blocks, so any
    // edition block that fails to load makes this test fail.
    for (const QString& code : CodigosEdicion())
        for (const QDate& day : {kLastCompanyDay.date(), kFirstOwnerDay.date()})
            for (const char* block : {"membrete_documento", "linea_cuenta", "pie_proteccion_datos"})
                EXPECT_NO_THROW(BloqueEdicion(code, QString::fromLatin1(block), day));
    // The switch is decided by date alone. The first day of the owner variant is on the new side
    // and the day before it is not.
    EXPECT_TRUE(FechaCambioMembrete(QDate(2019, 4, 1)));
    EXPECT_FALSE(FechaCambioMembrete(QDate(2019, 3, 31)));
}
} // namespace

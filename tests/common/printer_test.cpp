// The program's printer on the recorder: units and positions, line advance by font, page ends,
// documents with their copies and job name, and printers that cannot print.
#include "common/app_error.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "support/fixture.h"
#include "support/sheet_margins.h"

#include <gtest/gtest.h>

namespace {
constexpr double kMmPerInch = 25.4;

class PrinterTest : public ::testing::Test {
protected:
    PrintRecorder recorder;
    Printer& printer = ThePrinter();
};

struct PositionCase {
    const char* what;
    int mode;
    double userWidth, userHeight; // set when mode is vbUser
    QMarginsF margins;            // of the sheet, mm
    double x, y;                  // written in the mode's unit
    double xMm, yMm;              // where the text lands, from the printable corner
    double scaleWidth, scaleHeight;
};

TEST_F(PrinterTest, PositionsInEachUnitLandWhereTheUnitSays) {
    // A sheet keeps at least 5 mm blank on each side: A4 prints on 200 by 287 mm.
    const double a4Cols = 200 / kMmPerInch * 12;
    const double a4Rows = 287 / kMmPerInch * 6;
    const PositionCase cases[] = {
        {"characters",
         vbCharacters,
         0,
         0,
         {},
         40,
         3,
         40 * kMmPerInch / 12,
         3 * kMmPerInch / 6,
         a4Cols,
         a4Rows},
        {"millimetres", vbMillimeters, 0, 0, {}, 36, 10, 36, 10, 200, 287},
        {"user scale on A4", vbUser, 210, 297, {}, 147, 14, 140, 14 * 287.0 / 297, 210, 297},
        {"margins of the device narrower than the sheet's edge",
         vbMillimeters,
         0,
         0,
         {4.2, 3.5, 4.2, 3.5},
         36,
         10,
         36,
         10,
         200,
         287},
        // The user scale divides the printable area, whatever the printer leaves unprinted.
        {"user scale with margins",
         vbUser,
         210,
         297,
         {5, 10, 5, 10},
         105,
         148.5,
         100,
         138.5,
         210,
         297},
        {"characters with margins",
         vbCharacters,
         0,
         0,
         {5, 10, 5, 10},
         12,
         6,
         kMmPerInch,
         kMmPerInch,
         200 / kMmPerInch * 12,
         277 / kMmPerInch * 6},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.Clear();
        recorder.SetMargins(c.margins);
        printer.SetScaleMode(vbMillimeters);
        if (c.mode == vbUser) {
            printer.SetScaleWidth(c.userWidth);
            printer.SetScaleHeight(c.userHeight);
            EXPECT_EQ(printer.ScaleMode(), vbUser);
        } else {
            printer.SetScaleMode(c.mode);
        }
        EXPECT_NEAR(printer.ScaleWidth(), c.scaleWidth, 1e-6);
        EXPECT_NEAR(printer.ScaleHeight(), c.scaleHeight, 1e-6);
        printer.SetCurrentX(c.x);
        printer.SetCurrentY(c.y);
        EXPECT_NEAR(printer.CurrentX(), c.x, 1e-9);
        EXPECT_NEAR(printer.CurrentY(), c.y, 1e-9);
        printer.Print(QStringLiteral("X"));
        printer.EndDoc();
        const PrintText& run = recorder.Only().pages.at(0).texts.at(0);
        EXPECT_NEAR(run.XMm(), c.xMm, 1e-6);
        EXPECT_NEAR(run.YMm(), c.yMm, 1e-6);
    }
}

TEST_F(PrinterTest, ChangingTheUnitKeepsThePlaceOnTheSheet) {
    printer.SetScaleMode(vbMillimeters);
    printer.SetCurrentX(25.4);
    printer.SetCurrentY(25.4);
    printer.SetScaleMode(vbCharacters);
    EXPECT_NEAR(printer.CurrentX(), 12, 1e-9);
    EXPECT_NEAR(printer.CurrentY(), 6, 1e-9);
    // The receipt's scale: millimetres first, then 210 by 297 units.
    printer.SetScaleMode(vbMillimeters);
    printer.SetScaleWidth(210);
    printer.SetScaleHeight(297);
    printer.Line(32, 7, 184, 7, vbBlack);
    EXPECT_NEAR(printer.CurrentX(), 184, 1e-9); // a line leaves the position at its end
    EXPECT_NEAR(printer.CurrentY(), 7, 1e-9);
    printer.EndDoc();
    // The 210 by 297 units divide the 200 by 287 mm within the sheet's edges.
    const PrintRule& rule = recorder.Only().pages.at(0).rules.at(0);
    EXPECT_NEAR(rule.x1 / kTwipsPerMm, 32 * 200.0 / 210, 1e-6);
    EXPECT_NEAR(rule.x2 / kTwipsPerMm, 184 * 200.0 / 210, 1e-6);
    EXPECT_NEAR(rule.y2 / kTwipsPerMm, 7 * 287.0 / 297, 1e-6);
}

TEST_F(PrinterTest, EachPrintEndsItsLineByTheFontsHeight) {
    // Heights in character rows (1/6 inch); Courier New and Arial keep their metrics through
    // their stand-ins, Verdana's stand-in is a little shorter.
    struct Case {
        const char* font;
        double size;
        double rows;
    } cases[] = {
        {"Courier New", 12, 1.1328}, {"Courier New", 6, 0.5664}, {"Courier New", 8, 0.7552},
        {"Courier New", 11, 1.0384}, {"Arial", 10, 0.9315},      {"Verdana", 12, 1.1641},
    };
    printer.SetScaleMode(vbCharacters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + std::to_string(c.size));
        printer.SetFontName(QString::fromLatin1(c.font));
        printer.SetFontSize(c.size);
        printer.SetCurrentX(5);
        const double before = printer.CurrentY();
        printer.Print(QStringLiteral("texto"));
        EXPECT_NEAR(printer.CurrentY() - before, c.rows, 0.002);
        EXPECT_NEAR(printer.TextHeight(), c.rows, 0.002);
        EXPECT_EQ(printer.CurrentX(), 0); // the next line starts at the left edge
    }
    // No text still moves one line; a line break inside a text makes two lines.
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(12);
    double before = printer.CurrentY();
    printer.Print();
    EXPECT_NEAR(printer.CurrentY() - before, 1.1328, 0.002);
    before = printer.CurrentY();
    printer.Print(QStringLiteral("uno\r\ndos"));
    EXPECT_NEAR(printer.CurrentY() - before, 2 * 1.1328, 0.004);
    printer.EndDoc();
    const QStringList rows = recorder.Only().pages.at(0).Rows();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{"uno", "dos"}));
}

TEST_F(PrinterTest, APrintBelowTheBottomEdgeGoesToTheTopOfANewPage) {
    // Lines of Courier New 12 (13.59 points) that fit down the printable height.
    struct Case {
        const char* what;
        QMarginsF margins;
        int perPage;
    } cases[] = {
        {"A4 within its 5 mm edges", {}, 59}, // 813.5 points
        {"A4 with 10 mm margins", {10, 10, 10, 10}, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.Clear();
        recorder.SetMargins(c.margins);
        printer.SetScaleMode(vbCharacters);
        printer.SetFontName(QStringLiteral("Courier New"));
        printer.SetFontSize(12);
        for (int i = 1; i <= 100; ++i)
            printer.Print(QStringLiteral("Línea %1").arg(i));
        EXPECT_EQ(printer.Page(), 2);
        printer.EndDoc();
        const auto& pages = recorder.Only().pages;
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].texts.size(), size_t(c.perPage));
        EXPECT_EQ(pages[0].texts.back().text, QStringLiteral("Línea %1").arg(c.perPage));
        const PrintText& top = pages[1].texts.front();
        EXPECT_EQ(top.text, QStringLiteral("Línea %1").arg(c.perPage + 1));
        EXPECT_EQ(top.y, 0);
        EXPECT_EQ(pages[1].texts.size(), size_t(100 - c.perPage));
        // Nothing printed ends below the bottom edge.
        const double bottom =
            (297 - std::max(5.0, c.margins.top()) - std::max(5.0, c.margins.bottom())) *
            kTwipsPerMm;
        for (const PrintText& t : pages[0].texts)
            EXPECT_LE(t.y + t.height, bottom + 0.01);
    }
}

// Every page stands inside its sheet with at least 5 mm (or the device's own edge) on each side:
// a layout taller than the printable height, or a drawing wider than it, is scaled down
// uniformly, the same for every page of the document, never cut.
TEST_F(PrinterTest, EveryPageIsDrawnWholeInsideTheSheet) {
    const auto line = [](int columns) { return QString(columns - 1, u'-') + u'|'; };
    struct Case {
        const char* what;
        QMarginsF margins;
        double layoutRows; // 0: none given
        int columns;       // of the widest line
        double scale;
    };
    const double row = PrinterLineHeight(QStringLiteral("Courier New"), 12, false) * 20;
    const Case cases[] = {
        {"fits: drawn as laid out", {}, 0, 60, 1},
        {"81 columns are wider than 200 mm", {}, 0, 81, 200 / (81 * 0.1 * kMmPerInch)},
        {"wider still on a printer's 6 mm edges",
         {6, 6, 6, 6},
         0,
         81,
         198 / (81 * 0.1 * kMmPerInch)},
        {"a layout of 70 lines on 287 mm", {}, 70, 60, 287 * kTwipsPerMm / (70 * row)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.Clear();
        recorder.SetMargins(c.margins);
        printer.SetScaleMode(vbTwips);
        const double width = printer.ScaleWidth();
        const double height = printer.ScaleHeight();
        if (c.layoutRows > 0) {
            printer.SetLayoutHeight(c.layoutRows * row);
            // The layout's pages keep their lines: the printable area grows by as much.
            EXPECT_NEAR(printer.ScaleHeight(), c.layoutRows * row, 1e-6);
            EXPECT_NEAR(printer.ScaleWidth(), width * c.layoutRows * row / height, 1e-6 * width);
        }
        printer.SetFontName(QStringLiteral("Courier New"));
        printer.SetFontSize(12);
        const int lines = c.layoutRows > 0 ? static_cast<int>(c.layoutRows) : 3;
        for (int page = 0; page < 2; ++page) {
            for (int i = 0; i < lines; ++i)
                printer.Print(line(i == 1 ? c.columns : 10));
            printer.NewPage();
        }
        printer.EndDoc();
        const PrintDocument& doc = recorder.Only();
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_NEAR(doc.scale, c.scale, 5e-4);
        ExpectWithinMargins(doc, c.margins);
        // The drawing starts at the corner of the margins and, when scaled, fills the width or
        // the height the scale was chosen by.
        const QRectF ink = InkMm(doc, doc.pages[1]);
        const double left = std::max(5.0, c.margins.left());
        EXPECT_NEAR(ink.left(), left, 1e-6);
        EXPECT_NEAR(ink.top(), std::max(5.0, c.margins.top()), 1e-6);
        if (c.scale < 1 && c.layoutRows == 0) {
            EXPECT_NEAR(ink.right(), 210 - left, 0.01);
        }
        if (c.layoutRows > 0) {
            EXPECT_NEAR(ink.bottom(), 292, 0.01);
        }
    }
    // Only a sheet not yet begun takes a layout height; the next document has none.
    printer.Print(QStringLiteral("empezado"));
    EXPECT_THROW(printer.SetLayoutHeight(100000), AppError);
    printer.KillDoc();
    recorder.SetMargins(QMarginsF());
    EXPECT_NEAR(printer.ScaleHeight(), 287 * kTwipsPerMm, 1e-6);
}

TEST_F(PrinterTest, NewPageStartsAtTheTopAndAddsNoBlankSheetAtTheEnd) {
    printer.SetScaleMode(vbCharacters);
    printer.SetCurrentX(10);
    printer.Print(QStringLiteral("primera"));
    printer.SetCurrentX(10);
    printer.NewPage();
    EXPECT_EQ(printer.CurrentX(), 0);
    EXPECT_EQ(printer.CurrentY(), 0);
    printer.Print(QStringLiteral("segunda"));
    printer.NewPage();
    printer.EndDoc();
    const auto& pages = recorder.Only().pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].Rows(), QStringList{"segunda"});
    EXPECT_EQ(pages[1].texts.at(0).y, 0);
}

TEST_F(PrinterTest, DocumentsCarryTheirCopiesAndJobName) {
    printer.SetCopies(2);
    printer.SetJobName(QStringLiteral("00012 20260315 - 000007"));
    printer.Print(QStringLiteral("factura"));
    printer.EndDoc();
    // The job name belongs to one document; the next goes under the application title.
    printer.SetCopies(1);
    printer.Print(QStringLiteral("recibo"));
    printer.EndDoc();
    // Nothing printed: nothing sent.
    printer.EndDoc();
    ASSERT_EQ(recorder.Documents().size(), 2u);
    EXPECT_EQ(recorder.Documents()[0].jobName, QStringLiteral("00012 20260315 - 000007"));
    EXPECT_EQ(recorder.Documents()[0].copies, 2);
    EXPECT_EQ(recorder.Documents()[0].device, QStringLiteral("Impresora de pruebas"));
    EXPECT_EQ(recorder.Documents()[1].jobName, QStringLiteral("Corvalent"));
    EXPECT_EQ(recorder.Documents()[1].copies, 1);
    EXPECT_THROW(printer.SetCopies(0), AppError);
}

TEST_F(PrinterTest, ARollKeepsOnePageAndEndsWithTheDocument) {
    printer.SetPaper(PaperSize::Roll(80));
    printer.SetScaleMode(vbCharacters);
    EXPECT_NEAR(printer.ScaleWidth(), 70 / kMmPerInch * 12, 1e-9);
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(8);
    for (int i = 0; i < 300; ++i)
        printer.Print(QStringLiteral("línea de ticket"));
    printer.EndDoc();
    EXPECT_EQ(recorder.Only().pages.size(), 1u);
    EXPECT_TRUE(recorder.Only().paper.IsRoll());
    // The next document is on the usual sheet again.
    EXPECT_EQ(printer.Paper(), PaperSize::A4());
}

TEST_F(PrinterTest, ThePageAsTextPutsEachPrintOnItsColumnAndRow) {
    printer.SetScaleMode(vbCharacters);
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(12);
    printer.SetForeColor(vbRed);
    printer.Print(QStringLiteral("titular"));
    printer.SetForeColor(vbWindowText);
    // A rule along the top of a line, then a text on that same line.
    const double y = printer.CurrentY();
    printer.Line(1, y, printer.ScaleWidth() - 2, y);
    printer.Print();
    printer.SetCurrentY(y);
    printer.Print(QStringLiteral(" REFERENCIA    DESCRIPCION"));
    printer.SetCurrentX(40);
    printer.Print(QStringLiteral("CIF/NIF: 00000000T"));
    printer.EndDoc();
    const PrintPage& page = recorder.Only().pages.at(0);
    EXPECT_EQ(page.Rows(), (QStringList{"titular", " REFERENCIA    DESCRIPCION",
                                        QString(40, ' ') + "CIF/NIF: 00000000T"}));
    EXPECT_EQ(page.texts.at(0).color, vbRed);
    EXPECT_EQ(page.texts.at(2).color, vbWindowText);
    EXPECT_EQ(page.rules.size(), 1u);
    EXPECT_EQ(PrinterRgb(vbWindowText), 0u);
    EXPECT_EQ(PrinterRgb(vbGreen), 0x008000u);
}

TEST_F(PrinterTest, APrinterThatCannotPrintFailsTheEndAndKeepsNothing) {
    recorder.FailNextSend(QStringLiteral("La impresora no responde."));
    printer.Print(QStringLiteral("perdido"));
    try {
        printer.EndDoc();
        ADD_FAILURE() << "EndDoc should fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("La impresora no responde."));
    }
    EXPECT_FALSE(printer.HasDocument());
    printer.Print(QStringLiteral("nuevo"));
    printer.EndDoc();
    EXPECT_EQ(recorder.Text(), QStringList{"nuevo"});

    // A printer without any backend at all.
    Printer alone;
    alone.Print(QStringLiteral("x"));
    EXPECT_THROW(alone.EndDoc(), AppError);
}

TEST_F(PrinterTest, KillDocDropsTheDocumentUnderWay) {
    printer.SetJobName(QStringLiteral("a medias"));
    printer.Print(QStringLiteral("parte"));
    printer.KillDoc();
    printer.EndDoc();
    EXPECT_TRUE(recorder.Documents().empty());
    printer.Print(QStringLiteral("otro"));
    printer.EndDoc();
    EXPECT_EQ(recorder.Only().jobName, QStringLiteral("Corvalent"));
}
} // namespace

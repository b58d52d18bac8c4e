// The first-sheet reader: the sheet found through the package's relationships, every way a
// cell is stored, the .xls of another program, the caps, and the files it must refuse.
#include "common/spreadsheet.h"
#include "support/fixture.h"
#include "support/xlsx_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using xlsx::Rel;

QStringList RowTexts(const FirstSheet& sheet, int row, int columns) {
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.Text(row, c);
    return texts;
}

FirstSheet Read(const QByteArray& bytes, const SpreadsheetLimits& limits = {}) {
    return ReadFirstSheetXlsx(bytes, QStringLiteral("libro.xlsx"), limits);
}

// A package with the workbook in an unusual place and its first sheet stored in the second
// file: only the relationships lead to it.
QByteArray OutOfOrder(const QByteArray& firstRows, const QByteArray& strings = QByteArray()) {
    ZipWriter zip;
    zip.Add("[Content_Types].xml", xlsx::ContentTypes());
    zip.Add("_rels/.rels", xlsx::Rels({{"rId1", "officeDocument", "/libro/principal.xml"}}));
    zip.Add("libro/principal.xml", xlsx::Workbook({{"Lineas", "rId7"}, {"Otra", "rId3"}}));
    std::vector<Rel> rels = {{"rId3", "worksheet", "hojas/sheet1.xml"},
                             {"rId7", "worksheet", "./hojas/../hojas/sheet2.xml"}};
    if (!strings.isEmpty()) {
        rels.push_back({"rId9", "sharedStrings", "textos.xml"});
        zip.Add("libro/textos.xml", xlsx::SharedStrings(strings));
    }
    zip.Add("libro/_rels/principal.xml.rels", xlsx::Rels(rels));
    zip.Add("libro/hojas/sheet1.xml",
            xlsx::Sheet(
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>OTRA HOJA</t></is></c></row>"));
    zip.Add("libro/hojas/sheet2.xml", xlsx::Sheet(firstRows));
    return zip.Bytes();
}

TEST(SpreadsheetTest, TheFirstSheetIsTheFirstTabFoundThroughTheRelationships) {
    const FirstSheet sheet = Read(
        OutOfOrder("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>PRIMERA</t></is></c></row>"));
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("PRIMERA"));
    EXPECT_EQ(sheet.Rows(), 1);
}

TEST(SpreadsheetTest, EveryWayACellIsStored) {
    const QByteArray strings =
        // 0: rich text in runs, a phonetic guide that is not part of the text
        "<si><r><rPr><b/></rPr><t>PINTURA </t></r><r><t xml:space=\"preserve\">BLANCA</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ぴ</t></rPh></si>"
        // 1: a plain string with an escaped line break and leading blanks
        "<si><t xml:space=\"preserve\">  línea_x000D__x000A_dos</t></si>"
        // 2: unused
        "<si><t>X</t></si>"
        // 3: a reference
        "<si><t>P10</t></si>";
    const QByteArray rows =
        // Cells without a reference follow the one before; a bar code kept as a number in
        // exponent form; a number in the XML's own form.
        "<row r=\"1\"><c t=\"s\"><v>3</v></c><c t=\"s\"><v>0</v></c><c><v>2</v></c>"
        "<c><v>8.2640000000000002</v></c><c r=\"G1\"><v>8.41E+12</v></c></row>"
        // A row without a number follows the one before; inline rich text; a formula's saved
        // value (never its formula); a boolean and an error value; an empty value.
        "<row><c r=\"A2\" t=\"inlineStr\"><is><r><t>x</t></r><r><t>1</t></r></is></c>"
        "<c r=\"B2\" t=\"s\"><v>1</v></c>"
        "<c r=\"C2\"><f>A1*2</f><v>4</v></c>"
        "<c r=\"D2\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
        "<c r=\"E2\" t=\"b\"><v>1</v></c><c r=\"F2\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"G2\"><v></v></c></row>"
        // A far column is ignored beyond the columns kept.
        "<row r=\"4\"><c r=\"A4\"><v>-0.5</v></c><c r=\"ZZ4\"><v>1</v></c></row>";
    SpreadsheetLimits limits;
    limits.maxColumns = 10;
    const FirstSheet sheet = Read(OutOfOrder(rows, strings), limits);

    EXPECT_EQ(RowTexts(sheet, 1, 7),
              (QStringList{"P10", "PINTURA BLANCA", "2", "8.264", "", "", "8410000000000"}));
    EXPECT_EQ(RowTexts(sheet, 2, 7),
              (QStringList{"x1", "  línea\r\ndos", "4", "ab", "VERDADERO", "#N/A", ""}));
    EXPECT_EQ(sheet.Cell(1, 3).kind, SheetCell::Number);
    EXPECT_EQ(sheet.Cell(2, 7).kind, SheetCell::Empty);
    EXPECT_EQ(RowTexts(sheet, 3, 2), (QStringList{"", ""}));
    EXPECT_EQ(sheet.Text(4, 1), QStringLiteral("-0.5"));
    EXPECT_EQ(sheet.Rows(), 4);
    EXPECT_FALSE(sheet.Truncated());
    EXPECT_EQ(sheet.Text(99, 99), QString());
}

TEST(SpreadsheetTest, AnXlsOfAnotherProgram) {
    const FirstSheet sheet = ReadFirstSheet(TestData("lineas.xls"));
    EXPECT_EQ(RowTexts(sheet, 1, 6),
              (QStringList{"P10", "PINTURA BLANCA 1 L", "2", "8.264", "0", ""}));
    EXPECT_EQ(RowTexts(sheet, 2, 6),
              (QStringList{"8400000000017", "", "1", "9.5", "10", "Entrega en obra"}));
    EXPECT_EQ(RowTexts(sheet, 3, 6),
              (QStringList{"x1", "Tornillo especial ñ", "3", "1.5", "5", "Segunda línea"}));
    EXPECT_EQ(sheet.Cell(3, 4).kind, SheetCell::Text); // the price was written as a text
    EXPECT_EQ(sheet.Text(5, 1), QString());
    EXPECT_EQ(sheet.Text(8, 1), QStringLiteral("2026-03-15")); // a date cell, as a text
    EXPECT_EQ(sheet.Rows(), 8);
    // The second sheet is not read.
    for (int r = 1; r <= sheet.Rows(); ++r)
        EXPECT_NE(sheet.Text(r, 1), QStringLiteral("OTRA HOJA"));
}

TEST(SpreadsheetTest, RowsPastTheLimitAreNotRead) {
    SpreadsheetLimits limits;
    limits.maxRows = 10;
    QByteArray rows;
    for (int r = 1; r <= 30; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                "\"><v>" + QByteArray::number(r) + "</v></c></row>";
    const FirstSheet many = Read(OutOfOrder(rows), limits);
    EXPECT_EQ(many.Rows(), 10);
    EXPECT_TRUE(many.Truncated());
    EXPECT_EQ(many.RowLimit(), 10);
    EXPECT_EQ(many.Text(10, 1), QStringLiteral("10"));

    // A hostile row a million rows down costs nothing: reading stops there.
    const FirstSheet far = Read(
        OutOfOrder("<row r=\"1\"><c><v>1</v></c></row><row r=\"1000000\"><c><v>2</v></c></row>"));
    EXPECT_EQ(far.Rows(), 1);
    EXPECT_TRUE(far.Truncated());
}

TEST(SpreadsheetTest, BadFilesAreRefusedWithAClearError) {
    QTemporaryDir dir;
    const auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const auto without = [](const char* entry) {
        ZipWriter zip;
        zip.Add("_rels/.rels", xlsx::Rels({{"rId1", "officeDocument", "xl/workbook.xml"}}));
        zip.Add("xl/workbook.xml", xlsx::Workbook({{"Hoja1", "rId1"}}));
        zip.Add("xl/_rels/workbook.xml.rels",
                xlsx::Rels({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                            {"rId2", "sharedStrings", "sharedStrings.xml"}}));
        zip.Add("xl/worksheets/sheet1.xml",
                xlsx::Sheet("<row r=\"1\"><c t=\"s\"><v>1</v></c></row>"));
        zip.Add("xl/sharedStrings.xml", xlsx::SharedStrings("<si><t>uno</t></si>"));
        std::erase_if(zip.entries, [&](const ZipWriter::Entry& e) { return e.name == entry; });
        return zip.Bytes();
    };
    ZipWriter noSheets;
    noSheets.Add("xl/workbook.xml", "<workbook><sheets/></workbook>");
    ZipWriter bomb;
    bomb.Add("xl/workbook.xml", xlsx::Workbook({{"Hoja1", "rId1"}}));
    bomb.Add("xl/_rels/workbook.xml.rels", xlsx::Rels({{"rId1", "worksheet", "worksheets/s.xml"}}));
    bomb.Add("xl/worksheets/s.xml", QByteArray(3 << 20, ' '));
    const QByteArray valid = xlsx::Xlsx({{QStringLiteral("A"), 1}});
    QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    compound += QByteArray(600, '\0');

    struct Case {
        const char* what;
        QString path;
        int number;
    };
    SpreadsheetLimits small;
    small.maxBytes = 1 << 20;
    const Case cases[] = {
        {"a text file named .xlsx", file("texto.xlsx", "REF;DESC\n"), kHojaNoEsLibro},
        {"an empty file", file("vacio.xls", ""), kHojaNoEsLibro},
        {"no file", dir.filePath(QStringLiteral("no.xlsx")), kHojaNoExiste},
        {"a zip cut short", file("corto.xlsx", valid.left(valid.size() / 2)), kHojaDanada},
        {"a zip that is no workbook", file("otro.xlsx", without("xl/workbook.xml")), kHojaDanada},
        {"a sheet missing", file("sinhoja.xlsx", without("xl/worksheets/sheet1.xml")), kHojaDanada},
        {"shared strings missing", file("sintextos.xlsx", without("xl/sharedStrings.xml")),
         kHojaDanada},
        {"a workbook without sheets", file("nada.xlsx", noSheets.Bytes()), kHojaSinHojas},
        {"a sheet bigger than allowed", file("bomba.xlsx", bomb.Bytes()), kHojaGrande},
        {"an .xls that is only a signature", file("roto.xls", compound), kHojaDanada},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadFirstSheet(c.path, small);
            ADD_FAILURE() << "read";
        } catch (const SpreadsheetError& e) {
            EXPECT_EQ(e.Number(), c.number) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QFileInfo(c.path).fileName()))
                << e.Description().toStdString();
        }
    }

    // Broken parts, each in an otherwise sound package.
    const QByteArray broken[] = {
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c>",               // unclosed
        "<row r=\"0\"><c r=\"A1\"><v>1</v></c></row>",         // row 0
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", // no such shared string
    };
    for (const QByteArray& rows : broken) {
        SCOPED_TRACE(rows.toStdString());
        EXPECT_THROW(Read(OutOfOrder(rows, "<si><t>a</t></si>")), SpreadsheetError);
    }
    // A document type declaration (where entity tricks hide) is never read.
    ZipWriter dtd;
    dtd.Add("xl/workbook.xml",
            "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
            "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><workbook><sheets><sheet name=\"&b;\"/></sheets>"
            "</workbook>");
    EXPECT_THROW(Read(dtd.Bytes()), SpreadsheetError);
}

} // namespace

// The first-sheet reader: the sheet found through the package's relationships, every way a
// cell is stored, workbooks of other programs read the same by both readers (values, formulas
// with and without their results, dates, booleans), the caps, the files it must refuse, and the
// child that reads .xls failing without taking the program with it.
#include "common/spreadsheet.h"
#include "support/fixture.h"
#include "support/xlsx_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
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
    EXPECT_EQ(sheet.Text(8, 1),
              QStringLiteral("15/03/2026")); // a date cell, as the program writes one
    EXPECT_EQ(sheet.Rows(), 8);
    // The second sheet is not read.
    for (int r = 1; r <= sheet.Rows(); ++r)
        EXPECT_NE(sheet.Text(r, 1), QStringLiteral("OTRA HOJA"));
}

QFile::Permissions Runnable() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Each cell as the import sees it: its text, or "<sin calcular>" for a formula without result.
QStringList Shown(const FirstSheet& sheet, int row, int columns) {
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << (sheet.Cell(row, c).kind == SheetCell::Unsaved ? QStringLiteral("<sin calcular>")
                                                                : sheet.Text(row, c));
    return texts;
}

TEST(SpreadsheetTest, WorkbooksOfOtherProgramsReadAsTheyShow) {
    // tests/data/make_workbooks.sh: the same rows written by four programs. Row 2's formulas
    // have their results only where LibreOffice calculated and saved them; openpyxl saves none,
    // xlsxwriter a 0 with "calculate on opening", xlwt the empty text for every formula.
    const QString largo = QStringLiteral("abcde€").repeated(2000);
    const QStringList fila1 = {"P10", "Pintura blanca 1 L", "2",          "8.264",
                               "0",   "Entrega en obra",    "15/01/2026", "VERDADERO",
                               largo};
    const QString sin = QStringLiteral("<sin calcular>");
    const QStringList sinCalcular = {"X1", sin, sin, sin, "5", "", sin, sin};
    const QStringList calculada = {"X1", "TORNILLO M8", "2",    "9.35", "5",
                                   "",   "16/01/2026",  "FALSO"};
    const struct {
        const char* file;
        QStringList fila2;
    } cases[] = {
        {"openpyxl.xlsx", sinCalcular},  {"xlsxwriter.xlsx", sinCalcular},
        {"libreoffice.xlsx", calculada}, {"libreoffice.xls", calculada},
        {"xlwt.xls", sinCalcular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const FirstSheet sheet = ReadFirstSheet(TestData(c.file));
        EXPECT_EQ(Shown(sheet, 1, 9), fila1);
        EXPECT_EQ(Shown(sheet, 2, 8), c.fila2);
        // Both python writers ask for the formulas to be calculated on opening.
        EXPECT_EQ(sheet.AsksRecalculation(), QString::fromUtf8(c.file).endsWith(u".xlsx") &&
                                                 !QString::fromUtf8(c.file).startsWith(u"libre"));
        EXPECT_EQ(sheet.Rows(), 2); // the second sheet is not read
        EXPECT_EQ(sheet.Cell(1, 4).kind, SheetCell::Number);
        if (QString::fromUtf8(c.file).endsWith(QLatin1String(".xls"))) {
            // The child's answer is what the reader gives in the program's own process.
            const FirstSheet here =
                ReadFirstSheetXls(FileBytes(TestData(c.file)), TestData(c.file));
            for (int r = 1; r <= 2; ++r)
                EXPECT_EQ(Shown(here, r, 9), Shown(sheet, r, 9));
        }
    }
    // The demo workbooks read the same from both files.
    const FirstSheet xls =
        ReadFirstSheet(QStringLiteral(CORVALENT_TESTS_DIR) +
                       QStringLiteral("/../db/demo/importacion/pedido_ejemplo.xls"));
    const FirstSheet xlsx =
        ReadFirstSheet(QStringLiteral(CORVALENT_TESTS_DIR) +
                       QStringLiteral("/../db/demo/importacion/pedido_ejemplo.xlsx"));
    ASSERT_EQ(xls.Rows(), xlsx.Rows());
    ASSERT_GT(xls.Rows(), 3);
    for (int r = 1; r <= xls.Rows(); ++r)
        EXPECT_EQ(Shown(xls, r, 8), Shown(xlsx, r, 8)) << r;
}

TEST(SpreadsheetTest, FormulasDatesAndBooleansInAnXlsx) {
    const QByteArray rows =
        // Results saved with their formulas: a number, a text, an empty text, a boolean.
        "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c>"
        "<c r=\"B1\" t=\"str\"><f>\"a\"</f><v>a</v></c>"
        "<c r=\"C1\" t=\"str\"><f>\"\"</f><v></v></c>"
        "<c r=\"D1\" t=\"b\"><f>TRUE()</f><v>1</v></c></row>"
        // No result: no value at all, an empty value where a number goes.
        "<row r=\"2\"><c r=\"A2\"><f>1+1</f></c><c r=\"B2\"><f>1+1</f><v></v></c>"
        // Dates and times by the cell's style, a date written as text, a plain number.
        "<c r=\"C2\" s=\"1\"><v>46037</v></c><c r=\"D2\" s=\"2\"><v>46037.75</v></c>"
        "<c r=\"E2\" s=\"3\"><v>0.5</v></c><c r=\"F2\" s=\"4\"><v>46037</v></c>"
        "<c r=\"G2\" t=\"d\"><v>2026-01-15T00:00:00</v></c><c r=\"H2\" s=\"5\"><v>46037</v></c>"
        "</row>";
    const QByteArray styles =
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[$-C0A]d &quot;de&quot; mmmm\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"#,##0.00 &quot;días&quot;;[Red]-0\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"22\"/>"
        "<xf numFmtId=\"20\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs></styleSheet>";
    const auto book = [&](const QByteArray& workbookExtra) {
        ZipWriter zip;
        zip.Add("_rels/.rels", xlsx::Rels({{"rId1", "officeDocument", "xl/workbook.xml"}}));
        QByteArray workbook = xlsx::Workbook({{"Hoja1", "rId1"}});
        workbook.replace("</workbook>", workbookExtra + "</workbook>");
        zip.Add("xl/workbook.xml", workbook);
        zip.Add("xl/_rels/workbook.xml.rels",
                xlsx::Rels({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                            {"rId2", "styles", "styles.xml"}}));
        zip.Add("xl/worksheets/sheet1.xml", xlsx::Sheet(rows));
        zip.Add("xl/styles.xml", styles);
        return Read(zip.Bytes());
    };
    const QString sin = QStringLiteral("<sin calcular>");
    const FirstSheet sheet = book("");
    EXPECT_EQ(Shown(sheet, 1, 4), (QStringList{"2", "a", "", "VERDADERO"}));
    EXPECT_EQ(Shown(sheet, 2, 8), (QStringList{sin, sin, "15/01/2026", "15/01/2026 18:00:00",
                                               "12:00:00", "15/01/2026", "15/01/2026", "46037"}));
    // The 1904 calendar counts from 1/1/1904.
    EXPECT_EQ(book("<workbookPr date1904=\"1\"/>").Text(2, 3), QStringLiteral("16/01/2030"));
    // Asked to calculate everything on opening, the workbook's results are no results.
    const FirstSheet again = book("<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>");
    EXPECT_EQ(Shown(again, 1, 4), (QStringList{sin, sin, sin, sin}));
    EXPECT_EQ(again.Text(2, 3), QStringLiteral("15/01/2026")); // values stay values
    EXPECT_TRUE(again.AsksRecalculation());
    EXPECT_FALSE(sheet.AsksRecalculation());
    // Only formulas are refused in such a workbook: xlsxwriter's plain values read as they are,
    // its formula (with its right result saved) does not.
    const FirstSheet valores = ReadFirstSheet(TestData("xlsxwriter_valores.xlsx"));
    EXPECT_TRUE(valores.AsksRecalculation());
    EXPECT_EQ(Shown(valores, 1, 7), (QStringList{"P10", "Pintura blanca 1 L", "2", "8.264", "0",
                                                 "Entrega en obra", sin}));
    EXPECT_EQ(Shown(valores, 2, 7), (QStringList{"X1", "Tornillo M8", "2", "9.35", "5", "", sin}));
}

TEST(SpreadsheetTest, NumbersShownByTheirFormat) {
    const struct {
        const char* code;
        double value;
        const char* shown;
    } cases[] = {
        {"dd/mm/yyyy", 46037, "15/01/2026"},
        {"d-mmm-yy", 46037.9, "15/01/2026"},
        {"mmm yyyy", 1, "01/01/1900"},
        {"yyyy-mm-dd h:mm:ss", 46037.5, "15/01/2026 12:00:00"},
        {"hh:mm", 0.999999, "00:00:00"}, // rounds up to the next day's midnight
        {"[h]:mm:ss", 0.25, "06:00:00"},
        {"h:mm AM/PM", 0.75, "18:00:00"},
        {"dd/mm/yyyy", 59, "28/02/1900"},
        {"dd/mm/yyyy", 60, "29/02/1900"},
        {"dd/mm/yyyy", 61, "01/03/1900"},
        {"dd/mm/yyyy", -1, "-1"},       // before the calendar: a number
        {"dd/mm/yyyy", 3e6, "3000000"}, // after 9999: a number
        {"0.00", 46037, "46037"},
        {"General", 8.264, "8.264"},
        {"\"d\"0", 5, "5"}, // a quoted letter shows no date
        {"\\d0", 5, "5"},
        {"[Red]0.00", 5, "5"},
        {"0.00_d", 5, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(NumberCell(c.value, ShownByCode(code), false).AsText(),
                  QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(ShownByBuiltIn(14), NumberShown::Date);
    EXPECT_EQ(ShownByBuiltIn(22), NumberShown::DateTime);
    EXPECT_EQ(ShownByBuiltIn(46), NumberShown::Time);
    EXPECT_EQ(ShownByBuiltIn(2), NumberShown::Number);
}

TEST(SpreadsheetTest, ALongTextIsKeptOnlyToTheCellLimit) {
    SpreadsheetLimits limits;
    limits.maxCellChars = 100;
    const QString huge = QStringLiteral("ñ").repeated(5000);
    const QString kept = huge.left(100);
    for (bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings);
        const FirstSheet sheet =
            Read(xlsx::Xlsx({{huge, QStringLiteral("corto")}}, inlineStrings), limits);
        EXPECT_EQ(sheet.Text(1, 1), kept);
        EXPECT_TRUE(sheet.Cell(1, 1).cut);
        EXPECT_FALSE(sheet.Cell(1, 2).cut);
    }
    // The .xls readers, here and in the child, on a text that spans records.
    for (const char* file : {"libreoffice.xls", "xlwt.xls"}) {
        SCOPED_TRACE(file);
        const FirstSheet child = ReadFirstSheet(TestData(file), limits);
        const FirstSheet here = ReadFirstSheetXls(FileBytes(TestData(file)), file, limits);
        for (const FirstSheet* sheet : {&child, &here}) {
            EXPECT_EQ(sheet->Text(1, 9), QStringLiteral("abcde€").repeated(2000).left(100));
            EXPECT_TRUE(sheet->Cell(1, 9).cut);
            EXPECT_EQ(sheet->Text(1, 2), QStringLiteral("Pintura blanca 1 L"));
            EXPECT_FALSE(sheet->Cell(1, 2).cut);
        }
    }
}

// An .xls of another program with one field of its compound document or of its records made
// hostile: each is refused as damaged, by the child and in process alike.
TEST(SpreadsheetTest, HostileXlsAreRefused) {
    const QByteArray sound = FileBytes(TestData("libreoffice.xls"));
    const auto u32 = [](const QByteArray& b, qsizetype at) {
        return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
               quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
    };
    const auto put32 = [](QByteArray& b, qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    const quint32 directory = u32(sound, 0x30);
    const qsizetype fat = 512 + qsizetype(u32(sound, 0x4C)) * 512; // the first table sector
    const qsizetype sst = sound.indexOf(QByteArray("\xFC\x00", 2));
    ASSERT_GT(sst, 512);
    const struct {
        const char* what;
        std::function<void(QByteArray&)> spoil;
    } cases[] = {
        {"the directory beyond the file", [&](QByteArray& b) { put32(b, 0x30, 0x00FFFFFF); }},
        {"more table sectors than the file has", [&](QByteArray& b) { put32(b, 0x2C, 1u << 30); }},
        {"the directory's chain a loop",
         [&](QByteArray& b) { put32(b, fat + 4 * directory, directory); }},
        {"a record longer than the stream",
         [&](QByteArray& b) { b[sst + 2] = char(0xFF), b[sst + 3] = char(0x7F); }},
        {"a sector size of its own", [&](QByteArray& b) { b[0x1E] = 20; }},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = sound;
        c.spoil(bytes);
        const QString path = dir.filePath(QStringLiteral("malo.xls"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        for (bool child : {true, false}) {
            try {
                child ? ReadFirstSheet(path) : ReadFirstSheetXls(bytes, path);
                ADD_FAILURE() << "read, child " << child;
            } catch (const SpreadsheetError& e) {
                EXPECT_EQ(e.Number(), kHojaDanada) << e.Description().toStdString();
                EXPECT_EQ(e.Description(),
                          QStringLiteral("El libro «malo.xls» está dañado o incompleto"));
            }
        }
    }
}

TEST(SpreadsheetTest, TheXlsReaderFailingIsAnErrorAndNothingMore) {
    QTemporaryDir dir;
    const auto script = [&](const char* name, const QByteArray& body) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(Runnable());
        return path;
    };
    const struct {
        const char* what;
        QString reader;
        const char* why;
    } cases[] = {
        {"it crashes", script("cae", "kill -SEGV $$"), "se ha detenido con él"},
        {"it answers nonsense", script("mal", "echo XLS1; echo C 1 1 T 7 0; echo F"),
         "se ha detenido con él"},
        {"it stops halfway", script("corta", "echo XLS1; echo C 1 1 N 2"), "se ha detenido con él"},
        {"it runs out of memory", script("memoria", "exit 3"), "se ha quedado sin memoria"},
        {"it is not there", dir.filePath(QStringLiteral("ninguno")), "falta el lector"},
        {"it takes too long", script("lento", "echo XLS1; exec sleep 30"),
         "ha tardado demasiado (más de 1 s)"},
    };
    SpreadsheetLimits limits;
    limits.readerSeconds = 1;
    const QString built = XlsReaderPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetXlsReaderPath(c.reader);
        try {
            ReadFirstSheet(TestData("lineas.xls"), limits);
            ADD_FAILURE() << "read";
        } catch (const SpreadsheetError& e) {
            EXPECT_EQ(e.Number(), kHojaLector);
            EXPECT_TRUE(e.Description().startsWith(
                QStringLiteral("No se ha podido leer el libro «lineas.xls»: ")))
                << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.why)))
                << e.Description().toStdString();
        }
    }
    SetXlsReaderPath(built);
    // The real reader's refusals pass through with their own numbers.
    const QString roto = dir.filePath(QStringLiteral("roto.xls"));
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FileBytes(TestData("lineas.xls")).left(1500));
    f.close();
    EXPECT_THROW(
        {
            try {
                ReadFirstSheet(roto);
            } catch (const SpreadsheetError& e) {
                EXPECT_EQ(e.Number(), kHojaDanada) << e.Description().toStdString();
                throw;
            }
        },
        SpreadsheetError);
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
        {"an .xls bigger than allowed", file("grande.xls", compound + QByteArray(1 << 20, '\0')),
         kHojaGrande},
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

// The rows of a workbook as the invoice's lines: where the import stops, texts taken whole, and
// the numbers the entry boxes would take typed (anything else refuses the row by row and column).
#include "common/spreadsheet.h"
#include "invoices/importacion.h"
#include "support/fixture.h"
#include "support/xlsx_builder.h"

#include <gtest/gtest.h>

namespace {

// Builds the workbook in memory from the rows, one cell per value, and reads its first sheet.
// Default limits apply unless the test passes its own.
FirstSheet Hoja(const std::vector<std::vector<QVariant>>& filas,
                const SpreadsheetLimits& limits = {}) {
    return ReadFirstSheetXlsx(xlsx::Xlsx(filas), QStringLiteral("lineas.xlsx"), limits);
}

// A text cell. Numbers passed as plain values stay numeric cells.
QVariant S(const char* text) {
    return QString::fromUtf8(text);
}

TEST(ImportacionTest, TheRowsEnteredEndBeforeTheFirstEmptyReferenceAfterRowOne) {
    const QVariant no;
    // Row 3's reference is empty, so rows 1 and 2 are entered, even though row 3 has a description
    // and row 4 has a reference.
    EXPECT_EQ(UltimaFilaImportacion(Hoja({{S("A")}, {S("B")}, {no, S("x")}, {S("C")}})), 2);
    // Row 1 is entered even with an empty reference; an empty second row ends there.
    EXPECT_EQ(UltimaFilaImportacion(Hoja({{no, S("solo descripción")}, {no}, {S("C")}})), 1);
    // A numeric 0 in the reference column counts as a reference, so row 2 is entered.
    EXPECT_EQ(UltimaFilaImportacion(Hoja({{S("A")}, {0}})), 2); // a reference 0 is a reference
    // References running past the rows read: refused before anything is entered.
    SpreadsheetLimits limits;
    // With reads capped at 3 rows, a fourth reference means the rows would run past what was read.
    // The import is refused as a whole before any row is entered.
    limits.maxRows = 3;
    EXPECT_THROW(UltimaFilaImportacion(Hoja({{S("A")}, {S("B")}, {S("C")}, {S("D")}}, limits)),
                 AppError);
    // The empty row 3 ends the rows at 2, so the reference in row 4, past the cap, never matters.
    EXPECT_EQ(UltimaFilaImportacion(Hoja({{S("A")}, {S("B")}, {}, {S("D")}}, limits)), 2);
}

TEST(ImportacionTest, AFormulaWithoutItsResultIsNeverABlankOrAZero) {
    // Row 2's reference and row 3's quantity are formulas the workbook holds no result of.
    ZipWriter zip;
    // The parts of the package are written by hand so that the sheet can hold formulas with no
    // cached value.
    zip.Add("_rels/.rels", xlsx::Rels({{"rId1", "officeDocument", "xl/workbook.xml"}}));
    zip.Add("xl/workbook.xml", xlsx::Workbook({{"Hoja1", "rId1"}}));
    zip.Add("xl/_rels/workbook.xml.rels",
            xlsx::Rels({{"rId1", "worksheet", "worksheets/sheet1.xml"}}));
    // A2's formula has no <v> at all and C3's has an empty <v>. Neither may be read as blank or as
    // 0.
    zip.Add("xl/worksheets/sheet1.xml",
            xlsx::Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A</t></is></c></row>"
                        "<row r=\"2\"><c r=\"A2\"><f>A1</f></c></row>"
                        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>C</t></is></c>"
                        "<c r=\"C3\"><f>1+1</f><v></v></c></row>"));
    const FirstSheet hoja = ReadFirstSheetXlsx(zip.Bytes(), QStringLiteral("l.xlsx"));
    // The unknown reference does not end the rows: they are entered, and refused.
    EXPECT_EQ(UltimaFilaImportacion(hoja), 3);
    EXPECT_EQ(LeerFilaImportacion(hoja, 1).referencia, QStringLiteral("A"));
    for (const auto& [fila, columna] : {std::pair{2, kColReferencia}, {3, kColCantidad}}) {
        try {
            LeerFilaImportacion(hoja, fila);
            // Reaching this line means a row with an uncomputed formula was taken.
            ADD_FAILURE() << fila;
        } catch (const FilaRechazada& e) {
            EXPECT_EQ(e.Fila(), fila);
            EXPECT_EQ(e.Columna(), columna);
            EXPECT_TRUE(e.Description().endsWith(
                QStringLiteral("calcule y guarde el libro antes de importarlo")))
                << e.Description().toStdString();
        }
    }
}

TEST(ImportacionTest, TextsUpToTheirColumnsLength) {
    const struct {
        int columna;
        // The longest text each column takes. One character more must be refused.
        int largo; // the longest taken
    } cases[] = {{kColReferencia, 20}, {kColDescripcion, 50}, {kColDescripcionLarga, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columna);
        for (int largo : {c.largo, c.largo + 1}) {
            // Six cells, one per import column. The columns are numbered from 1, hence columna -
            // 1.
            std::vector<QVariant> fila(6);
            fila[size_t(c.columna - 1)] = QString(largo, u'x');
            const FirstSheet hoja = Hoja({fila});
            if (largo == c.largo) {
                EXPECT_NO_THROW(LeerFilaImportacion(hoja, 1));
            } else {
                try {
                    LeerFilaImportacion(hoja, 1);
                    ADD_FAILURE() << "taken";
                } catch (const FilaRechazada& e) {
                    EXPECT_EQ(e.Columna(), c.columna);
                    EXPECT_TRUE(e.Description().contains(
                        QStringLiteral("hay un texto de %1 caracteres").arg(largo)))
                        << e.Description().toStdString();
                }
            }
        }
    }
}

TEST(ImportacionTest, TextsAreTakenWholeAndUpperCased) {
    const FilaImportacion f =
        LeerFilaImportacion(Hoja({{S("84370010001112223334"), S("Martillo de carpintería ñ"), 2,
                                   8.5, 10, S("Obra de la calle Mayor, 2ª fase")}}),
                            1);
    // The reference is kept exactly as typed, all 20 characters, with none cut off.
    EXPECT_EQ(f.referencia, QStringLiteral("84370010001112223334")); // 20 characters
    // The short description is upper-cased, accented letters and ñ included. The long description
    // below keeps its case.
    EXPECT_EQ(f.descripcion, QStringLiteral("MARTILLO DE CARPINTERÍA Ñ"));
    EXPECT_EQ(f.descripcionLarga, QStringLiteral("Obra de la calle Mayor, 2ª fase"));
    // A bar code kept as a number reads as its digits.
    EXPECT_EQ(LeerFilaImportacion(Hoja({{8410000000000.0}}), 1).referencia,
              QStringLiteral("8410000000000"));
}

TEST(ImportacionTest, NumbersAsTheBoxesWouldTakeThemTyped) {
    struct Case {
        int columna;
        QVariant celda;
        const char* tomado; // null: the row is refused
    };
    // Blank or space-only quantities are taken as empty text. 10/1.21 is 8.26446… and is taken as
    // 8.264, rounded to thousandths. 123456789.5 has eleven characters, one more than a price
    // takes. "05" is kept as typed, not normalised.
    const Case cases[] = {
        // quantity: whole units, up to six digits
        {kColCantidad, 3, "3"},
        {kColCantidad, 3.0, "3"},
        {kColCantidad, S(" 12 "), "12"},
        {kColCantidad, S(""), ""},
        {kColCantidad, S("   "), ""},
        {kColCantidad, 999999, "999999"},
        {kColCantidad, 2.5, nullptr},
        {kColCantidad, -1, nullptr},
        {kColCantidad, 1000000, nullptr},
        {kColCantidad, S("3 uds"), nullptr},
        {kColCantidad, S("2,5"), nullptr},
        // price: a number with "." as its decimal point, up to ten characters
        {kColPrecio, 8.264, "8.264"},
        {kColPrecio, S("8.26"), "8.26"},
        {kColPrecio, S("8,26"), nullptr},
        {kColPrecio, -5, "-5"},
        {kColPrecio, 10.0 / 1.21, "8.264"}, // more decimals than any amount: thousandths
        {kColPrecio, 12345678.5, "12345678.5"},
        {kColPrecio, 123456789.5, nullptr},
        {kColPrecio, S("8.26 €"), nullptr},
        {kColPrecio, S("VERDADERO"), nullptr},
        // discount: a whole percentage from 0 to 99
        {kColDescuento, 10, "10"},
        {kColDescuento, S("05"), "05"},
        {kColDescuento, 0, "0"},
        {kColDescuento, 99, "99"},
        {kColDescuento, 150, nullptr},
        {kColDescuento, 12.5, nullptr},
        {kColDescuento, S("100"), nullptr},
        {kColDescuento, S("-5"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columna);
        SCOPED_TRACE(c.celda.toString().toStdString());
        std::vector<QVariant> fila(6);
        fila[0] = S("REF");
        fila[static_cast<size_t>(c.columna - 1)] = c.celda;
        // Three identical rows with row 3 read, so a refusal has to report row 3 and not row 1.
        const FirstSheet hoja = Hoja({fila, fila, fila});
        if (!c.tomado) {
            try {
                LeerFilaImportacion(hoja, 3);
                ADD_FAILURE() << "taken";
            } catch (const FilaRechazada& e) {
                EXPECT_EQ(e.Fila(), 3);
                EXPECT_EQ(e.Columna(), c.columna);
                // Every refusal starts by naming the column by its letter, which is why
                // LetraColumna is used to build the expected prefix.
                EXPECT_TRUE(e.Description().startsWith(
                    QStringLiteral("en la columna %1 (").arg(LetraColumna(c.columna))))
                    << e.Description().toStdString();
            }
            continue;
        }
        const FilaImportacion f = LeerFilaImportacion(hoja, 3);
        // The field to check follows the case's column: quantity, price, or discount for anything
        // else.
        const QString tomado = c.columna == kColCantidad ? f.cantidad
                               : c.columna == kColPrecio ? f.precio
                                                         : f.descuento;
        EXPECT_EQ(tomado, QString::fromUtf8(c.tomado));
    }
}

TEST(ImportacionTest, TheRefusalSaysWhatTheCellHeldAndWhatIsAllowed) {
    try {
        // Discount 150 in column E refuses the row. The message quotes the cell's content and
        // states the allowed range.
        LeerFilaImportacion(Hoja({{S("P10"), S("X"), 1, 8.26, 150}}), 1);
        FAIL();
    } catch (const FilaRechazada& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("en la columna E (descuento) hay «150», y el "
                                 "descuento ha de ser un número entero de 0 a 99"));
    }
    EXPECT_EQ(LetraColumna(1), QStringLiteral("A"));
    EXPECT_EQ(LetraColumna(26), QStringLiteral("Z"));
    // After Z the letters carry over to two, as in a spreadsheet's column headers: 27 gives AA.
    EXPECT_EQ(LetraColumna(27), QStringLiteral("AA"));
}

} // namespace

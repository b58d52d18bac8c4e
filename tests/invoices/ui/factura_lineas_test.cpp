// The invoice's lines as a user types them: the look-up by reference or bar code, the price
// step and its formats per company, the commit and the totals, the deduction line, taking a row
// back, and the long description.
#include "factura_support.h"

#include "common/ui/calendar.h"

#include <QApplication>
#include <QClipboard>

namespace {

class FacturaLineasTest : public FacturaTest {
protected:
    // A new invoice for the customer with VAT 21 and R.E. 5.2.
    void Nueva(const char* empresa = "MARVOLENTICA") {
        Abrir(empresa);
        ElegirCliente("11111111H");
        f->Commandnuevo->Press();
        ASSERT_EQ(f->Textiva->Text(), QStringLiteral("21"));
        ASSERT_EQ(f->Textrecargo->Text(), QStringLiteral("5.2"));
    }
};

TEST_F(FacturaLineasTest, WorkedTotalsAndTheDeductionLine) {
    Nueva();
    Linea("X1", "3", "10", "10", "PIEZA");
    EXPECT_EQ(FilaRejilla(1), (QStringList{"X1", "PIEZA", "3", "10.00", "30.00", "10", "27.00"}));
    EXPECT_EQ(Totales(), (QStringList{"30.00", "3.00", "27.00", "27.00", "5.67", "1.40", "34.07"}));
    // The entry row is empty again, its labels at zero, the focus back on the reference.
    EXPECT_EQ(f->Textreferencia->Text(), QString());
    EXPECT_EQ(f->Labelsubtotal->Caption(), QStringLiteral("0.00"));
    EXPECT_EQ(Focused(), f->Textreferencia);

    // The deduction is taken off after tax; gross, discounts, net and taxes stay.
    Linea("dsc", "1", "5", "", "DESCUENTO");
    EXPECT_EQ(FilaRejilla(2), (QStringList{"dsc", "DESCUENTO", "1", "5.00", "5.00", "", "5.00"}));
    EXPECT_EQ(Totales(), (QStringList{"30.00", "3.00", "27.00", "27.00", "5.67", "1.40", "29.07"}));
    // Another deduction line replaces it; the rates' steps keep it.
    Linea("DSC", "1", "3", "", "DESCUENTO");
    EXPECT_EQ(f->Labeltotalfactura->Caption(), QStringLiteral("31.07"));
    f->Textiva->SetFocus();
    Teclea("10");
    EXPECT_EQ(Totales(), (QStringList{"30.00", "3.00", "27.00", "27.00", "2.70", "1.40", "28.10"}));
}

TEST_F(FacturaLineasTest, PriceFormatsPerCompany) {
    struct Case {
        const char* empresa;
        const char* precio;   // the price box once left
        const char* subtotal; // line labels and grid cells
        const char* bruto;
    };
    const Case cases[] = {{"MARVOLENTICA", "8.26", "24.79", "24.79"},
                          {"KOVA", "8.26", "24.79", "24.79"},
                          {"PORTILE", "8.26", "24.79", "24.79"},
                          {"TORVELANDI", "8.264", "24.792", "24.79"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        Nueva(c.empresa);
        f->Textreferencia->SetFocus();
        Teclea("P10");
        // The look-up proposes the price without VAT with three decimals for everyone.
        EXPECT_EQ(f->Textdescripcion->Text(), QStringLiteral("PINTURA BLANCA 1 L"));
        EXPECT_EQ(f->Textprecio->Text(), QStringLiteral("8.264"));
        EXPECT_EQ(Focused(), f->Textcantidad);
        Teclea("3");
        PressKey(f->Textprecio, Qt::Key_Return);
        // The subtotal comes from the price as typed, before the box is formatted.
        EXPECT_EQ(f->Textprecio->Text(), QString::fromLatin1(c.precio));
        EXPECT_EQ(f->Labelsubtotal->Caption(), QString::fromLatin1(c.subtotal));
        Teclea("");
        EXPECT_EQ(FilaRejilla(1), (QStringList{"P10", "PINTURA BLANCA 1 L", "3", c.precio,
                                               c.subtotal, "", c.subtotal}));
        EXPECT_EQ(f->Labelbruto->Caption(), QString::fromLatin1(c.bruto));
        CloseAllWindows();
    }
}

TEST_F(FacturaLineasTest, LookUpByBarCodeAndTheMsReferencesOfKova) {
    struct Case {
        const char* empresa;
        const char* tecleado;
        const char* referencia;
        const char* descripcion;
    };
    const Case cases[] = {
        {"MARVOLENTICA", "8400000000017", "8400000000017", "PINTURA BLANCA 1 L"},
        {"KOVA", "MS", "MS2603", "MANO DE OBRA FEBRERO"},
        {"TORVELANDI", "MS", "MS", "MANO DE OBRA"},
        // In any other letter case the catalogue still finds it, the rule does not apply.
        {"KOVA", "ms", "ms", "MANO DE OBRA"},
        // Not in the catalogue: nothing filled, the description to be typed.
        {"KOVA", "ZZ", "ZZ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.tecleado);
        Nueva(c.empresa);
        f->Textreferencia->SetFocus();
        Teclea(c.tecleado);
        EXPECT_EQ(f->Textreferencia->Text(), QString::fromLatin1(c.referencia));
        EXPECT_EQ(f->Textdescripcion->Text(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(Focused(), *c.descripcion ? f->Textcantidad : f->Textdescripcion);
        CloseAllWindows();
    }
    // January names December, with the new year in the reference.
    Clock::Set(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
    Nueva("KOVA");
    f->Textreferencia->SetFocus();
    Teclea("MS");
    EXPECT_EQ(f->Textreferencia->Text(), QStringLiteral("MS2701"));
    EXPECT_EQ(f->Textdescripcion->Text(), QStringLiteral("MANO DE OBRA DICIEMBRE"));
}

TEST_F(FacturaLineasTest, NoVatRateNoPriceWithoutVat) {
    Nueva();
    f->Textiva->SetFocus();
    Teclea("");
    f->Textreferencia->SetFocus();
    Teclea("P10");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(f->Textprecio->Text(), QString());
    EXPECT_EQ(Focused(), f->Textiva);
}

TEST_F(FacturaLineasTest, TypingRulesAndTheWayToAceptar) {
    Nueva();
    struct Case {
        TextBox* box;
        const char* tecleado;
        const char* queda;
    };
    const Case cases[] = {{f->Textcantidad, "1.5-,2x", "152"},
                          {f->Textdescuento, "1.5", "15"},
                          {f->Textprecio, "1,5-.2a", "1.5-2"},
                          {f->Textreferencia, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM"},
                          {f->Textrecargo, "5,2x19", "5.21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        c.box->SetFocus();
        PressKey(c.box, Qt::Key_Backspace);
        TypeText(c.box, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.queda));
    }
    // The typing limit does not cut what the program writes: a long product description.
    const QString larga = QStringLiteral("UNA DESCRIPCIÓN DE PRODUCTO DE CUARENTA Y TANTAS");
    f->Textdescripcion->SetText(larga);
    EXPECT_EQ(f->Textdescripcion->Text(), larga);
    // A paste obeys the limit as typing does: 200 characters give the first 26.
    QApplication::clipboard()->setText(QStringLiteral("PASTA").repeated(40));
    f->Textdescripcion->SetFocus(); // all selected: the paste replaces it
    PressKey(f->Textdescripcion, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Textdescripcion->Text(), QStringLiteral("PASTA").repeated(6).left(26));
    f->Textrecargo->SetFocus();

    // Enter on an empty reference moves to the description; Enter there, with both empty,
    // leaves the lines for Aceptar.
    f->Textdescripcion->SetText(QString());
    f->Textreferencia->SetText(QString());
    f->Textreferencia->SetFocus();
    PressKey(f->Textreferencia, Qt::Key_Return);
    EXPECT_EQ(Focused(), f->Textdescripcion);
    PressKey(f->Textdescripcion, Qt::Key_Return);
    EXPECT_EQ(Focused(), f->Commandaceptar);
}

TEST_F(FacturaLineasTest, TakingARowBack) {
    Nueva();
    Linea("A", "2", "10", "");
    Linea("B", "1", "4", "50");
    Linea("C", "1", "1", "");
    EXPECT_EQ(Totales(), (QStringList{"25.00", "2.00", "23.00", "23.00", "4.83", "1.20", "29.03"}));
    // A double click takes row 2 back: its amounts come off at once.
    DoubleClickCell(f->Gridfacturas, 2, 1);
    EXPECT_EQ(f->FilaEditada, 2);
    EXPECT_EQ(f->Textreferencia->Text(), QStringLiteral("B"));
    EXPECT_EQ(f->Textprecio->Text(), QStringLiteral("4.00"));
    EXPECT_EQ(f->Textdescuento->Text(), QStringLiteral("50"));
    EXPECT_EQ(f->Labeltotal->Caption(), QStringLiteral("2.00"));
    EXPECT_EQ(Totales(), (QStringList{"21.00", "0.00", "21.00", "21.00", "4.41", "1.09", "26.50"}));
    EXPECT_EQ(Focused(), f->Textreferencia);
    // A second take-back (another row) first puts row 2 back: nothing is off twice.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    EXPECT_EQ(f->FilaEditada, 1);
    EXPECT_EQ(Totales(), (QStringList{"5.00", "2.00", "3.00", "3.00", "0.63", "0.16", "3.79"}));
    // Changed and committed, it replaces its own row.
    f->Textcantidad->SetFocus();
    Teclea("3");
    Teclea("10");
    Teclea("");
    EXPECT_EQ(f->Gridfacturas->Rows(), 4);
    EXPECT_EQ(FilaRejilla(1), (QStringList{"A", "LINEA", "3", "10.00", "30.00", "", "30.00"}));
    EXPECT_EQ(Totales(), (QStringList{"35.00", "2.00", "33.00", "33.00", "6.93", "1.72", "41.65"}));
    EXPECT_EQ(f->FilaEditada, 0);

    // Typing a reference that is in the grid takes that row back (same letter case only).
    f->Textreferencia->SetFocus();
    Teclea("C");
    EXPECT_EQ(f->FilaEditada, 3);
    EXPECT_EQ(Focused(), f->Textcantidad);
    // ...and typing it again leaves it in the entry row: its amounts are off once, not twice.
    f->Textreferencia->SetFocus();
    Teclea("C");
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("34.00"));
    // Nothing in the grid: a double click does nothing.
    f->Commandcancelar->Press();
    f->Commandnuevo->Press();
    EXPECT_EQ(f->FilaEditada, 0);
    f->Gridfacturas_DblClick();
    EXPECT_EQ(f->FilaEditada, 0);
    EXPECT_EQ(f->Textreferencia->Text(), QString());
}

TEST_F(FacturaLineasTest, ARowTakenBackWithARoundedPriceKeepsItsAmounts) {
    Nueva();
    // 3 x 8.264 is committed as 24.79 while the price shows 8.26 (3 x 8.26 = 24.78).
    Linea("P10", "3", nullptr, "10");
    Linea("A", "1", "1", "");
    const QStringList fila = FilaRejilla(1);
    ASSERT_EQ(fila,
              (QStringList{"P10", "PINTURA BLANCA 1 L", "3", "8.26", "24.79", "10", "22.31"}));
    const QStringList totales = Totales();
    // Taken back, the row's own amounts come off, no cent more or less...
    DoubleClickCell(f->Gridfacturas, 1, 0);
    EXPECT_EQ(f->Labelsubtotal->Caption(), QStringLiteral("24.79"));
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("1.00"));
    EXPECT_EQ(f->Labeldescuento->Caption(), QStringLiteral("0.00"));
    // ...and committed again unchanged, the row and the totals are as they were.
    f->Textdescuento->SetFocus();
    PressKey(f->Textdescuento, Qt::Key_Return);
    EXPECT_EQ(FilaRejilla(1), fila);
    EXPECT_EQ(Totales(), totales);
    // A new quantity is priced from the price shown.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    f->Textcantidad->SetFocus();
    Teclea("2");
    PressKey(f->Textprecio, Qt::Key_Return);
    PressKey(f->Textdescuento, Qt::Key_Return);
    EXPECT_EQ(FilaRejilla(1)[4], QStringLiteral("16.52"));
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("17.52"));
}

TEST_F(FacturaLineasTest, ATakenBackRowIsForgottenWithTheLines) {
    Nueva();
    Linea("A", "2", "10", "");
    Linea("B", "1", "4", "");
    DoubleClickCell(f->Gridfacturas, 2, 0);
    ASSERT_EQ(f->FilaEditada, 2);
    // A new invoice empties the lines: the next commit adds a row, it writes no stale one.
    f->Commandcancelar->Press();
    f->Commandnuevo->Press();
    Linea("C", "1", "1", "");
    EXPECT_EQ(f->Gridfacturas->Rows(), 2);
    EXPECT_EQ(FilaRejilla(1)[0], QStringLiteral("C"));
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("1.00"));
}

TEST_F(FacturaLineasTest, AQuantityChangedAfterThePriceIsPricedAgainAtTheCommit) {
    Nueva();
    f->Textreferencia->SetFocus();
    Teclea("X");
    Teclea("PIEZA");
    Teclea("3");
    TypeText(f->Textprecio, QStringLiteral("10"));
    // Back to the quantity with the mouse (the price step runs on leaving the price box)...
    f->Textcantidad->SetFocus();
    ASSERT_EQ(f->Labelsubtotal->Caption(), QStringLiteral("30.00"));
    // ...then straight into the discount.
    PressKey(f->Textcantidad, Qt::Key_Backspace);
    TypeText(f->Textcantidad, QStringLiteral("5"));
    f->Textdescuento->SetFocus();
    PressKey(f->Textdescuento, Qt::Key_Return);
    EXPECT_EQ(FilaRejilla(1), (QStringList{"X", "PIEZA", "5", "10.00", "50.00", "", "50.00"}));
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("50.00"));
}

TEST_F(FacturaLineasTest, TheLastDeductionLineOfTheGridCounts) {
    Nueva();
    Linea("A", "1", "100", "");
    Linea("DSC", "1", "10", "", "PRIMERA");
    // (in another letter case, or typing it would take the first one back)
    Linea("dsc", "1", "3", "", "SEGUNDA");
    EXPECT_EQ(f->Labeltotalfactura->Caption(), QStringLiteral("123.20"));
    // The first one committed again (changed): the last one in the grid still counts.
    DoubleClickCell(f->Gridfacturas, 2, 0);
    f->Textprecio->SetFocus();
    Teclea("20");
    Teclea("");
    EXPECT_EQ(FilaRejilla(2)[6], QStringLiteral("20.00"));
    EXPECT_EQ(f->Labeltotalfactura->Caption(), QStringLiteral("123.20"));
    // The last one committed under another reference: the one left counts.
    DoubleClickCell(f->Gridfacturas, 3, 0);
    f->Textreferencia->SetFocus();
    TypeText(f->Textreferencia, QStringLiteral("B"));
    f->Textdescuento->SetFocus();
    PressKey(f->Textdescuento, Qt::Key_Return);
    EXPECT_EQ(Totales(),
              (QStringList{"103.00", "0.00", "103.00", "103.00", "21.63", "5.36", "109.99"}));
}

TEST_F(FacturaLineasTest, LongDescription) {
    Nueva();
    f->CommandDescripcionLarga->click();
    EXPECT_TRUE(f->TextDescripcionLarga->Visible());
    EXPECT_EQ(f->CommandDescripcionLarga->text(), QStringLiteral("-"));
    EXPECT_EQ(Focused(), f->TextDescripcionLarga);
    TypeText(f->TextDescripcionLarga, QStringLiteral("Entrega el lunes."));
    PressKey(f->TextDescripcionLarga, Qt::Key_Return);
    TypeText(f->TextDescripcionLarga, QStringLiteral("Portes pagados."));
    EXPECT_EQ(f->TextDescripcionLarga->Text(),
              QStringLiteral("Entrega el lunes.\nPortes pagados."));
    f->Textreferencia->SetFocus();
    EXPECT_FALSE(f->TextDescripcionLarga->Visible());
    EXPECT_EQ(f->CommandDescripcionLarga->text(), QStringLiteral("+"));
    // A commit leaves it alone.
    Linea("A", "1", "1", "");
    EXPECT_EQ(f->TextDescripcionLarga->Text(),
              QStringLiteral("Entrega el lunes.\nPortes pagados."));
}

} // namespace

// The products screen driven by a user: the structure lists, the product list, the reference
// checks, the prices with and without VAT and the four modes (demo data).
#include "catalogue/productos_table.h"
#include "catalogue/ui/farticulos.h"
#include "shell/ui/mdi.h"

#include "catalogue_support.h"

#include <QApplication>
#include <QMdiArea>
#include <array>

namespace {

// Fixture for the products screen: each test gets a fresh program folder, the one-character node
// added to it, and the products screen open before its body runs.
class FarticulosTest : public ProgramFolderTest {
protected:
    FarticulosTest() : ProgramFolderTest(true) {}
    // The base SetUp runs first so the demo data exists. The node is added before the screen
    // opens, so every list the screen fills from then on can show it.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The node "7", "1", "2", "3".
        AddOneCharacterNode();
        // The screen under test; every helper and test reaches its widgets through this pointer.
        form = OpenScreen<Farticulos>();
    }
    // The picks are list indexes applied to the four structure lists from top to bottom. For
    // example, {2, 0, 0, 0} takes the third division, "7 /Siete" in the division list, and then
    // the first entry of each list below it.
    void Node(const std::vector<int>& picks) {
        PickNode(
            {form->Combodivision, form->Combogfamilia, form->Combofamilia, form->Comboarticulo},
            picks);
    }
    // The node of the one-character codes: last division by description.
    void SevenNode() { Node({2, 0, 0, 0}); }
    // A double click as the mouse sends it: press, release, double click, release.
    void DoubleClick(int line) {
        QListWidgetItem* item = form->ListArticulos->item(line);
        // ASSERT_NE in a helper that returns void ends only this helper, not the calling test, so
        // a missing line shows as a failure here and the test then goes on.
        ASSERT_NE(item, nullptr);
        // The line is scrolled into view first so that the centre of its rectangle falls inside
        // the visible viewport and the clicks reach the item.
        form->ListArticulos->scrollToItem(item);
        // Mouse events go to the viewport because visualItemRect gives coordinates in the
        // viewport's space, not the list widget's.
        QWidget* view = form->ListArticulos->viewport();
        const QPoint at = form->ListArticulos->visualItemRect(item).center();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Returns every stored row for the reference, with columns in table order because of SELECT *.
    // An empty vector means no such product and one entry means it is stored; the later tests rely
    // on this with size().
    std::vector<QStringList> Row(const QString& reference) {
        return Rows(QStringLiteral("SELECT * FROM productos WHERE referencia_productos = ?"),
                    {reference});
    }
    // Null until SetUp opens the screen.
    Farticulos* form = nullptr;
};

TEST_F(FarticulosTest, StructureListsCascadeByDescription) {
    EXPECT_EQ(form->Caption(), QStringLiteral("Mantenimiento de Artículos"));
    form->Commandconsultar->Press();
    form->Combodivision->SetFocus();
    // The divisions are sorted by description, not code, which is why "7 /Siete" comes last.
    EXPECT_EQ(Entries(form->Combodivision),
              QStringList({"01/Ferretería", "02/Hogar y alimentación", "7 /Siete"}));
    PressKey(Focused(), Qt::Key_Return); // Enter moves on, as Tab does
    EXPECT_EQ(Focused(), form->Combogfamilia);
    // Sorted by description, the group with code 02 comes before 01.
    EXPECT_EQ(Entries(form->Combogfamilia), QStringList({"02/Fijación", "01/Herramientas"}));
    // On entering the list, its first entry is already chosen.
    EXPECT_EQ(form->Combogfamilia->Text(), QStringLiteral("02/Fijación"));
    // Index 1 picks "01/Herramientas"; Tab then moves on and fills the family list from that
    // choice.
    form->Combogfamilia->SetListIndex(1);
    PressKey(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Entries(form->Combofamilia),
              QStringList({"02/Herramienta eléctrica", "01/Herramienta manual"}));
    form->Combofamilia->SetListIndex(1);
    PressKey(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Entries(form->Comboarticulo),
              QStringList({"03/Alicates", "02/Destornilladores", "01/Martillos"}));
    form->Comboarticulo->SetListIndex(1);
    PressKey(Focused(), Qt::Key_Tab);
    // The node "01/01/01/02" holds two products, listed in reference order: DEST6, then DESTJ6.
    ASSERT_EQ(form->ListArticulos->ListCount(), 2);
    EXPECT_TRUE(form->ListArticulos->List(0).startsWith(QStringLiteral("DEST6 ")));
    EXPECT_TRUE(form->ListArticulos->List(1).startsWith(QStringLiteral("DESTJ6 ")));
    EXPECT_EQ(form->ListArticulos->ListIndex(), 1); // the last line

    // Entering a division again empties the lists below it until it is left.
    form->Combodivision->SetFocus();
    EXPECT_EQ(form->Combogfamilia->ListCount(), 0);
    EXPECT_EQ(form->Comboarticulo->ListCount(), 0);
}

// Reference in columns 1-14, description 15-65, make 66-81, the model from 82, and the price
// with three decimals ending at column 105; what does not fit is cut.
TEST_F(FarticulosTest, ProductLineLayout) {
    // Pads with spaces to the width or, because the third argument is true, cuts to it. For
    // example, col("B234567890123", 14) gives the 13 characters followed by one space.
    const auto col = [](const char* text, int width) {
        return QString::fromUtf8(text).leftJustified(width, u' ', true);
    };
    // Each expected line adds up to 105 characters. The model takes whatever is left after column
    // 81 and the price: for "2.500", 105 - 81 - 5 = 19 columns. For "123456789012.500" only 8
    // remain, so the model is cut to "ABCDEFGH". For "-1.001" the 67 blank columns are the empty
    // description and make, and 18 are left for the model.
    const struct {
        const char* reference;
        const char* description;
        const char* make;
        const char* model;
        double pvp;
        QString line;
    } cases[] = {
        {"A1", "corta", "m", "x", 2.5,
         col("A1", 14) + col("CORTA", 51) + col("M", 16) + col("X", 19) + "2.500"},
        {"B2345678901234", "D", "", "", 0,
         col("B234567890123", 14) + col("D", 51) + col("", 16) + col("", 19) + "0.000"},
        {"C3", "12345678901234567890123456789012345678901234567890", "123456789012345",
         "ABCDEFGHIJKLMNO", 1234.5,
         col("C3", 14) + col("12345678901234567890123456789012345678901234567890", 51) +
             col("123456789012345", 16) + col("ABCDEFGHIJKLMNO", 16) + "1234.500"},
        {"D4", "", "", "ABCDEFGHIJKLMNO", 123456789012.5,
         col("D4", 14) + col("", 51) + col("", 16) + "ABCDEFGH" + "123456789012.500"},
        {"E5", "", "", "", -1.0005, col("E5", 14) + col("", 67) + col("", 18) + "-1.001"},
    };
    // Stored out of order: the list is in reference order.
    for (int i = 4; i >= 0; --i) {
        // The loop runs from index 4 down to 0, so the rows go in against reference order. This
        // proves the list sorts A1..E5 itself rather than keeping insertion order.
        const auto& c = cases[i];
        Producto p;
        // These codes form the node added in SetUp, the one SevenNode picks.
        p.division = QStringLiteral("7 ");
        p.gfamilia = QStringLiteral("1 ");
        p.familia = QStringLiteral("2 ");
        p.articulo = QStringLiteral("3 ");
        // Only the first 13 characters are stored, so case B's line shows 13 characters and column
        // 14 stays blank.
        p.referencia = QString::fromUtf8(c.reference).left(13);
        p.descripcion = QString::fromUtf8(c.description);
        p.marca = QString::fromUtf8(c.make);
        p.modelo = QString::fromUtf8(c.model);
        p.pvp = c.pvp;
        InsertarProducto(p);
    }
    form->Commandconsultar->Press();
    SevenNode();
    // The added node holds no demo product, so exactly the five inserted here are listed.
    ASSERT_EQ(form->ListArticulos->ListCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].reference);
        // The lines show description, make and model in upper case even though they were inserted
        // in lower case.
        EXPECT_EQ(form->ListArticulos->List(i), cases[i].line);
        EXPECT_EQ(form->ListArticulos->List(i).size(), 105);
    }
}

// However large the screen is, from its least size to a large display's, the lines of the
// catalogue's product keep their own height, and the rows of the discounts stand level with
// those of the offer and of the bar codes beside them.
TEST_F(FarticulosTest, BoxesKeepTheirHeightAndRowsLineUp) {
    const QSize least = form->minimumSizeHint();
    // Covers the least size, the preferred size and two fixed display sizes.
    for (const QSize size : {least, form->sizeHint(), QSize(1600, 1150), QSize(1357, 652)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // expandedTo keeps each dimension at or above the least size, so a fixed size smaller than
        // it is grown rather than squeezed.
        form->resize(size.expandedTo(least));
        // Lets the layout apply the resize before any geometry is read.
        QApplication::processEvents();
        for (QWidget* line : std::initializer_list<QWidget*>{
                 form->ComboCodigoProducto, form->LabelReferenciaProducto,
                 form->LabelDescripcionProducto, form->LabelCodigoBarrasProducto,
                 form->LabelPVPProducto}) {
            // A line whose height differs from its size hint has been stretched or squeezed by the
            // layout.
            EXPECT_EQ(line->height(), line->sizeHint().height())
                << line->objectName().toStdString();
        }
        // The three widgets of a row sit in different parents, so each widget's origin is mapped
        // into the form's coordinates before the y values are compared.
        const auto level = [this](QWidget* w) { return w->mapTo(form, QPoint()).y(); };
        // Each inner array is one row across the three columns: a discount, an offer field and a
        // bar code.
        const std::array<std::array<QWidget*, 3>, 3> rows = {
            {{form->Textdto1, form->Textpvpoferta, form->Textbarras1},
             {form->Textdto2, form->Textinioferta, form->Textbarras2},
             {form->Textdto3, form->Textfinoferta, form->Textbarras3}}};
        for (const auto& row : rows) {
            EXPECT_EQ(level(row[0]), level(row[1])) << row[0]->objectName().toStdString();
            EXPECT_EQ(level(row[0]), level(row[2])) << row[0]->objectName().toStdString();
        }
    }
}

// A product created in "N" under a node with one-character codes, consulted, changed and
// deleted; every column checked.
TEST_F(FarticulosTest, CreateConsultChangeDelete) {
    form->Commandnuevo->Press();
    EXPECT_EQ(form->modo, Modo::Nuevo);
    SevenNode();
    EXPECT_EQ(form->Combodivision->Text(), QStringLiteral("7 /Siete"));
    TypeInto(form->Textreferencia, QStringLiteral("nuevo-1"));
    TypeInto(form->Textdescripcion, QStringLiteral("tornillo piña"));
    TypeInto(form->Textmarca, QStringLiteral("marca"));
    TypeInto(form->Textmodelo, QStringLiteral("m1"));
    TypeInto(form->Textcoleccion, QStringLiteral("verano"));
    TypeInto(form->Texttemporada, QStringLiteral("t26"));
    TypeInto(form->Textpeso, QStringLiteral("0.5"));
    TypeInto(form->Textcoste, QStringLiteral("3.2"));
    form->Comboiva->SetFocus();
    // Index 1 is "2 /10", the 10 % type; its code "2" is what the last column stores.
    form->Comboiva->SetListIndex(1); // 10 %
    TypeInto(form->Textpvp, QStringLiteral("11"));
    TypeInto(form->Textdto1, QStringLiteral("5"));
    TypeInto(form->Textdto5, QStringLiteral("12.5"));
    TypeInto(form->Textgarantia, QStringLiteral("24"));
    TypeInto(form->Textpvpoferta, QStringLiteral("9.9"));
    TypeInto(form->Textinioferta, QStringLiteral("1/4/26"));
    // The date is rewritten as dd/mm/yyyy when the box is left, and the two-digit year 26 becomes
    // 2026.
    EXPECT_EQ(form->Textinioferta->Text(), QStringLiteral("01/04/2026"));
    TypeInto(form->Textunioferta, QStringLiteral("6"));
    TypeInto(form->Textbarras1, QStringLiteral("abc-1"));
    TypeInto(form->Textbarras3, QStringLiteral("X3"));
    form->Commandaceptar->Press();
    // A new product with a fresh reference is saved without any question.
    EXPECT_TRUE(boxes.Shown().empty());
    // Reference, description, make, model, collection and season are stored in upper case, while
    // the bar codes keep their case. Discounts that were not typed are stored as "0", and numbers
    // keep the text as typed ("3.2", not "3.200").
    const QStringList stored = {"7 ",  "1 ",         "2 ", "3 ", "NUEVO-1", "TORNILLO PIÑA",
                                "",    "MARCA",      "M1", "",   "3.2",     "11",
                                "24",  "5",          "0",  "0",  "0",       "12.5",
                                "9.9", "01/04/2026", "",   "6",  "0.5",     "",
                                "",    "abc-1",      "",   "X3", "VERANO",  "T26",
                                "2"};
    // Exactly one row exists for the reference, equal to the expected one column by column.
    EXPECT_EQ(Row(QStringLiteral("NUEVO-1")), std::vector<QStringList>{stored});
    // Ready for the next product of the same node.
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(form->Textreferencia->Text(), QString());
    EXPECT_EQ(form->Textpvp->Text(), QString());
    EXPECT_EQ(Focused(), form->Textreferencia);
    EXPECT_EQ(form->Comboarticulo->Text(), QStringLiteral("3 /Tres"));
    ASSERT_EQ(form->ListArticulos->ListCount(), 1);
    // The list prints the price with three decimals.
    EXPECT_TRUE(form->ListArticulos->List(0).endsWith(QStringLiteral("11.000")));
    // In "N" a double click leaves what is being typed alone.
    TypeInto(form->Textreferencia, QStringLiteral("otro"));
    DoubleClick(0);
    EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("otro"));

    // Consult: the node's last line is selected with empty fields; a double click loads it.
    form->Commandcancelar->Press();
    form->Commandconsultar->Press();
    SevenNode();
    EXPECT_EQ(form->Textreferencia->Text(), QString());
    DoubleClick(0);
    EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("NUEVO-1"));
    EXPECT_EQ(form->Textdescripcion->Text(), QStringLiteral("TORNILLO PIÑA"));
    // The stored code "2" selects "2 /10" again. The price without VAT is 11 / 1.10 = 10.000.
    EXPECT_EQ(form->Comboiva->Text(), QStringLiteral("2 /10"));
    EXPECT_EQ(form->Textpvp->Text(), QStringLiteral("11.000"));
    EXPECT_EQ(form->Textiva->Text(), QStringLiteral("10.000"));
    // The discount is shown as stored, not with three decimals as prices are.
    EXPECT_EQ(form->Textdto5->Text(), QStringLiteral("12.5"));
    EXPECT_EQ(form->Textunioferta->Text(), QStringLiteral("6"));
    EXPECT_EQ(form->Textbarras1->Text(), QStringLiteral("abc-1"));
    form->Commandaceptar->Press(); // "&Aceptar" in "O" ends the mode
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_TRUE(form->Commandconsultar->Enabled());

    // Change: empty offer dates become today's date; the node stays.
    form->Commandmodificar->Press();
    SevenNode();
    DoubleClick(0);
    TypeInto(form->Textdescripcion, QStringLiteral("tornillo largo"));
    // Clearing the start of the offer leaves both offer dates empty before saving.
    TypeInto(form->Textinioferta, QString());
    TypeInto(form->Texttemporada, QStringLiteral("t27"));
    // Answering No to the confirmation writes nothing, so the row still equals the stored one.
    boxes.Answer(vbNo);
    form->Commandaceptar->Press();
    EXPECT_EQ(Row(QStringLiteral("NUEVO-1")), std::vector<QStringList>{stored});
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    // The first box is the one answered No; the second is the one answered Yes.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral(" ¿Desea modificar los datos del artículo?"));
    EXPECT_EQ(boxes.Shown()[1].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Advertencia"));
    QStringList changed = stored;
    changed[5] = QStringLiteral("TORNILLO LARGO");
    // Both empty offer dates are filled with the same date, 15/03/2026, while the other fields
    // keep their stored values.
    changed[19] = changed[20] = QStringLiteral("15/03/2026");
    changed[29] = QStringLiteral("T27");
    EXPECT_EQ(Row(QStringLiteral("NUEVO-1")), std::vector<QStringList>{changed});
    // Saving in "M" keeps the mode and empties the fields for the next product.
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(form->Textdescripcion->Text(), QString());

    // Delete: No keeps the row, Yes removes it and lists the node again.
    form->Commandcancelar->Press();
    form->Commandborrar->Press();
    SevenNode();
    DoubleClick(0);
    // Cleared so that the two boxes counted below belong to this deletion only.
    boxes.Clear();
    boxes.Answer(vbNo);
    form->Commandaceptar->Press();
    EXPECT_EQ(Row(QStringLiteral("NUEVO-1")).size(), 1u);
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text,
              QStringLiteral(" ¿Desea eliminar definitivamente el artículo?"));
    EXPECT_EQ(boxes.Shown()[1].style, vbYesNo | vbCritical | vbDefaultButton2);
    // The row is gone, and the node's list is now empty because this was its only product.
    EXPECT_EQ(Row(QStringLiteral("NUEVO-1")).size(), 0u);
    EXPECT_EQ(form->ListArticulos->ListCount(), 0);
    EXPECT_EQ(form->modo, Modo::Borrar);
    // Back to the demo table's count of rows.
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);
}

// Offer units typed while modifying are stored like every other field.
// Nuevo pressed with the mouse disables itself while it has the focus. No structure list is
// entered by that: a product saved without choosing a node is stored under four empty codes,
// not under the first division and large family.
TEST_F(FarticulosTest, NewProductWithNoNodeChosenHasFourEmptyCodes) {
    // A mouse click is used rather than Press, as in the text above. Afterwards the division list
    // is still empty, showing no structure list was entered.
    QTest::mouseClick(form->Commandnuevo, Qt::LeftButton);
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(form->Combodivision->ListCount(), 0);
    // The click puts the focus in the reference box, which the typing then relies on.
    QTest::mouseClick(form->Textreferencia, Qt::LeftButton);
    EXPECT_EQ(Focused(), form->Textreferencia);
    TypeText(form->Textreferencia, QStringLiteral("sin-nodo"));
    TypeInto(form->Textdescripcion, QStringLiteral("suelto"));
    QTest::mouseClick(form->Commandaceptar, Qt::LeftButton);
    EXPECT_TRUE(boxes.Shown().empty());
    const std::vector<QStringList> node =
        Rows(QStringLiteral("SELECT division_productos, gfamilia_productos, familia_productos, "
                            "articulo_productos FROM productos WHERE referencia_productos = ?"),
             {QStringLiteral("SIN-NODO")});
    // All four codes are empty strings, not the codes of the first division and large family.
    EXPECT_EQ(node, (std::vector<QStringList>{{"", "", "", ""}}));
}

TEST_F(FarticulosTest, OfferUnitsChangedInModifyAreStored) {
    form->Commandmodificar->Press();
    // In "M" the product is loaded once its reference is typed and the box is left.
    form->Textreferencia->SetFocus();
    TypeInto(form->Textreferencia, QStringLiteral("pegi3"));
    // Checks the stored units before the change, so the later value can only come from the edit.
    ASSERT_EQ(form->Textunioferta->Text(), QStringLiteral("2"));
    TypeInto(form->Textunioferta, QStringLiteral("15"));
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    // The start of the offer was not empty, so it keeps its stored date instead of taking the
    // saving date.
    EXPECT_EQ(Rows(QStringLiteral("SELECT unidades_oferta_productos, inicio_oferta_productos "
                                  "FROM productos WHERE referencia_productos = 'PEGI3'")),
              (std::vector<QStringList>{{"15", "01/03/2026"}}));
}

TEST_F(FarticulosTest, ReferenceExistsOrNotMessages) {
    form->Commandnuevo->Press();
    TypeInto(form->Textreferencia, QStringLiteral("mart500"));
    // In "N", an existing reference raises one box as soon as the box is left, and the focus is
    // sent back to the reference.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("Ya existe un artículo con esa REFERENCIA:\n\nMART500 MARTILLO DE "
                             "CARPINTERO 500 G\n\nRevise el código"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    EXPECT_EQ(Focused(), form->Textreferencia);
    // "&Aceptar" without leaving the box refuses it too.
    form->Commandaceptar->Press();
    // A second box and an unchanged count show that the existing reference is refused again when
    // saving.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);
    TypeInto(form->Textreferencia, QStringLiteral("nueva"));
    // A reference that is not stored raises no box.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    boxes.Clear();
    TypeInto(form->Textreferencia, QString());
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El campo REFERENCIA no contiene ningun dato. Por favor, "
                                 "revíselo.")});
    EXPECT_EQ(Focused(), form->Textreferencia);
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);

    // The braced list needs one element type, so the buttons are cast up to QPushButton here and
    // back to CommandButton to call Press.
    for (QPushButton* mode : {static_cast<QPushButton*>(form->Commandconsultar),
                              static_cast<QPushButton*>(form->Commandmodificar),
                              static_cast<QPushButton*>(form->Commandborrar)}) {
        SCOPED_TRACE(mode->text().toStdString());
        // Cancel goes back to idle first, where every mode button is enabled again.
        form->Commandcancelar->Press();
        static_cast<CommandButton*>(mode)->Press();
        // Cleared so that Texts() holds only the message from this round.
        boxes.Clear();
        TypeInto(form->Textreferencia, QStringLiteral("nada"));
        EXPECT_EQ(boxes.Texts(),
                  std::vector<QString>{QStringLiteral("No existe el artículo. Revise el código")});
        EXPECT_EQ(Focused(), form->Textreferencia);
        TypeInto(form->Textreferencia, QString());
        // Still only the one box from "nada": emptying the reference raises no message.
        EXPECT_EQ(boxes.Shown().size(), 1u); // an empty box passes silently
        // A reference typed in lower case finds its product.
        TypeInto(form->Textreferencia, QStringLiteral("dest6"));
        EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("DEST6"));
        EXPECT_EQ(form->Textdescripcion->Text(), QStringLiteral("DESTORNILLADOR PLANO 6 MM"));
    }
}

TEST_F(FarticulosTest, PriceWithAndWithoutVatBothWays) {
    form->Commandnuevo->Press();
    // No VAT type chosen yet: the rate is 0.
    TypeInto(form->Textpvp, QStringLiteral("5"));
    // With no type chosen the rate is 0, so the price without VAT equals the typed price at three
    // decimals.
    EXPECT_EQ(form->Textiva->Text(), QStringLiteral("5.000"));
    form->Comboiva->SetFocus();
    EXPECT_EQ(Entries(form->Comboiva), QStringList({"1 /21", "2 /10", "3 /4", "4 /0"}));
    // The list filled on its first focus picks "1 /21": the figure shown before any type was
    // chosen, passed through, puts no VAT on the price typed.
    form->Textiva->SetFocus();
    form->Textpvp->SetFocus();
    EXPECT_EQ(form->Textpvp->Text(), QStringLiteral("5"));
    // The vat field is an index into "1 /21", "2 /10", "3 /4", "4 /0". Typing in one box fills the
    // other. For example, 12.1 / 1.21 = 10.000, 20 × 1.21 = 24.200, 10.4 / 1.04 = 10.000 and 9.99
    // × 1.10 = 10.989. At 0 % the value stays 7.500, and an empty price gives 0.000.
    const struct {
        int vat;
        TextBox* typed;
        const char* text;
        TextBox* shown;
        const char* result;
    } cases[] = {
        {0, form->Textpvp, "12.1", form->Textiva, "10.000"},
        {0, form->Textiva, "20", form->Textpvp, "24.200"},
        {2, form->Textpvp, "10.4", form->Textiva, "10.000"},
        {1, form->Textiva, "9.99", form->Textpvp, "10.989"},
        {3, form->Textpvp, "7.5", form->Textiva, "7.500"},
        {1, form->Textpvp, "", form->Textiva, "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form->Comboiva->SetListIndex(c.vat);
        TypeInto(c.typed, QString::fromLatin1(c.text));
        EXPECT_EQ(c.shown->Text(), QString::fromLatin1(c.result));
    }

    // A loaded product selects its VAT type; one whose type is not stored gets the first.
    Db().Execute(QStringLiteral("UPDATE productos SET codigo_iva_productos = 9 WHERE "
                                "referencia_productos = 'MART500'"));
    form->Commandcancelar->Press();
    // Cancel and "O" are needed so that typing a reference loads its product.
    form->Commandconsultar->Press();
    // The price without VAT is worked out again from the loaded type: 0.99 / 1.04 = 0.952 and 0.45
    // / 1.10 = 0.409. The unknown code falls back to the first type, 21 %, giving 12.95 / 1.21 =
    // 10.702.
    const struct {
        const char* reference;
        const char* vat;
        const char* pvp;
        const char* withoutVat;
    } loads[] = {{"LECHEE1", "3 /4", "0.990", "0.952"},
                 {"AGUA15", "2 /10", "0.450", "0.409"},
                 {"MART500", "1 /21", "12.950", "10.702"}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.reference);
        TypeInto(form->Textreferencia, QString::fromLatin1(l.reference));
        EXPECT_EQ(form->Comboiva->Text(), QString::fromLatin1(l.vat));
        EXPECT_EQ(form->Textpvp->Text(), QString::fromLatin1(l.pvp));
        EXPECT_EQ(form->Textiva->Text(), QString::fromLatin1(l.withoutVat));
    }
}

// Offer dates are rewritten dd/mm/yyyy when left; a text that is no date is refused on saving,
// naming its field, before anything is written or asked.
TEST_F(FarticulosTest, OfferDatesMustBeDates) {
    form->Commandnuevo->Press();
    TypeInto(form->Textreferencia, QStringLiteral("F1"));
    TypeInto(form->Textinioferta, QStringLiteral("5-3-26"));
    // Dashes and a two-digit year are rewritten to dd/mm/yyyy on leaving the box.
    EXPECT_EQ(form->Textinioferta->Text(), QStringLiteral("05/03/2026"));
    TypeInto(form->Textfinoferta, QStringLiteral("31/02/2026"));
    // The text already has the dd/mm/yyyy form and stays as typed. It is refused only when saving,
    // since 31 February is not a date.
    EXPECT_EQ(form->Textfinoferta->Text(), QStringLiteral("31/02/2026"));
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El campo FINAL DE OFERTA no contiene una fecha válida "
                                 "(dd/mm/aaaa). Por favor, revíselo.")});
    // The focus goes to the field named in the message, and the count shows nothing was inserted.
    EXPECT_EQ(Focused(), form->Textfinoferta);
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);

    form->Commandcancelar->Press();
    form->Commandmodificar->Press();
    TypeInto(form->Textreferencia, QStringLiteral("DESTJ6"));
    TypeInto(form->Textinioferta, QStringLiteral("pronto"));
    // Cleared so that the list holds only the message from this save.
    boxes.Clear();
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El campo INICIO DE OFERTA no contiene una fecha válida "
                                 "(dd/mm/aaaa). Por favor, revíselo.")});
    // The refused save left the stored start of the offer unchanged.
    EXPECT_EQ(Rows(QStringLiteral("SELECT inicio_oferta_productos FROM productos WHERE "
                                  "referencia_productos = 'DESTJ6'")),
              (std::vector<QStringList>{{"01/03/2026"}}));
}

// "&Aceptar" is enabled in every state and the panes in every mode; "Cambiar" only in "M";
// leaving a mode empties the structure lists.
TEST_F(FarticulosTest, ModesAndStates) {
    // Builds four strings: the mode letter; the enabled flags of Nuevo, Borrar, Consultar,
    // Modificar and Aceptar; those of the three frames; and those of the two Cambiar buttons.
    // QString::number turns each bool into "1" or "0".
    const auto state = [this] {
        const auto on = [](QWidget* w) { return QString::number(w->isEnabled()); };
        return QStringList{
            Letra(form->modo),
            on(form->Commandnuevo) + on(form->Commandborrar) + on(form->Commandconsultar) +
                on(form->Commandmodificar) + on(form->Commandaceptar),
            on(form->FrameEstructura) + on(form->FrameArticulos) + on(form->FrameDatos),
            on(form->CommandCambiar) + on(form->CommandCambiarTodo)};
    };
    // Idle means no letter, all five buttons enabled, the frames disabled and both Cambiar buttons
    // off.
    const QStringList idle = {"", "11111", "000", "00"};
    EXPECT_EQ(state(), idle);
    const struct {
        CommandButton* button;
        QStringList state;
    } modes[] = {{form->Commandnuevo, {"N", "00001", "111", "00"}},
                 {form->Commandconsultar, {"O", "00001", "111", "00"}},
                 {form->Commandmodificar, {"M", "00001", "111", "11"}},
                 {form->Commandborrar, {"B", "00001", "111", "00"}}};
    // In every mode, Aceptar is the only enabled button of the five and all three frames are
    // enabled.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.state[0].toStdString());
        m.button->Press();
        EXPECT_EQ(state(), m.state);
        EXPECT_FALSE(form->Textproveedor->isEnabled()); // never enabled
        // Index 1 is "02/Hogar y alimentación", and the first entry of each list below ends at
        // "01/Aguas".
        Node({1, 0, 0, 0});
        EXPECT_EQ(form->Comboarticulo->Text(), QStringLiteral("01/Aguas"));
        form->Commandcancelar->Press();
        EXPECT_EQ(state(), idle);
        for (ComboBox* list :
             {form->Combodivision, form->Combogfamilia, form->Combofamilia, form->Comboarticulo})
            EXPECT_EQ(list->ListCount(), 0);
        EXPECT_EQ(form->ListArticulos->ListCount(), 0);
    }

    // "&Aceptar" in "M" or "B" with no reference ends the mode; idle, it closes the screen.
    for (CommandButton* button : {form->Commandmodificar, form->Commandborrar}) {
        button->Press();
        form->Commandaceptar->Press();
        EXPECT_EQ(state(), idle);
    }
    // Idle, Aceptar closes the screen, again with no box.
    form->Commandaceptar->Press();
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FarticulosTest, BothScreensOpenFromTheMenu) {
    MDI mdi;
    mdi.show();
    const std::pair<const char*, const char*> items[] = {
        {"mnuArchivoItemMantenimientoEstructura", "Estructura"},
        {"mnuArchivoItemMantenimientoArticulos", "Farticulos"}};
    // Each menu action is found by name and must be enabled. Triggering it opens its screen, and
    // processEvents lets the opening finish before the screen is looked up.
    for (const auto& [item, screen] : items) {
        QAction* action = mdi.Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
        EXPECT_NE(mdi.Screen(QString::fromLatin1(screen)), nullptr) << screen;
    }
    // The screen opened from the menu carries the CodigoEmpresa value checked here.
    EXPECT_EQ(static_cast<Farticulos*>(mdi.Screen(QStringLiteral("Farticulos")))->CodigoEmpresa,
              QStringLiteral("TORVELANDI"));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace

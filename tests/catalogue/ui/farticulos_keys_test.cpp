// The products screen in the main window, driven by the keyboard alone as at the shop's counter:
// a product changed by passing Enter through its boxes, and where the keys go after a save.
#include "catalogue/ui/farticulos.h"
#include "support/ui/main_window.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

class FarticulosKeysTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form = Open<Farticulos>("mnuArchivoItemMantenimientoArticulos", "Farticulos");
        ASSERT_NE(form, nullptr);
    }
    // Enter from box to box up to "&Aceptar"; in the boxes named, the keys given first.
    void EnterToAceptar(const std::vector<std::pair<QWidget*, QStringList>>& typed = {}) {
        for (int stops = 0; Focused() != form->Commandaceptar; ++stops) {
            ASSERT_LT(stops, 40) << "Enter stopped at " << Focused()->objectName().toStdString();
            for (const auto& [box, keys] : typed)
                if (Focused() == box)
                    WindowKeys(keys);
            WindowKeys({"Enter"});
        }
    }
    std::vector<QStringList> Row(const char* reference) {
        return Rows(QStringLiteral("SELECT * FROM productos WHERE referencia_productos = ?"),
                    {QString::fromLatin1(reference)});
    }
    Farticulos* form = nullptr;
};

// Modificar, the product picked by its reference, Enter through every box and Yes: the price
// stored is the one shown (12.950) unless the user changed the price or the price without VAT
// (10.702, rounded from 12.95 / 1.21); a text typed over the latter as it was shown is no
// change, and another VAT type alone keeps the price. The save fills the empty offer dates with
// today's date, as every change does.
TEST_F(FarticulosKeysTest, APriceIsStoredAsItWasUnlessTyped) {
    const struct {
        const char* name;
        std::vector<std::pair<QWidget*, QStringList>> typed;
        const char* pvp;     // stored
        const char* codeIva; // stored
    } cases[] = {
        {"passed through", {}, "12.95", "1"},
        {"without VAT typed as shown", {{form->Textiva, {"10.702"}}}, "12.95", "1"},
        {"without VAT typed", {{form->Textiva, {"10"}}}, "12.1", "1"},
        {"without VAT typed, then as shown",
         {{form->Textiva, {"10", "\b\b", "10.702"}}},
         "12.95",
         "1"},
        {"price typed", {{form->Textpvp, {"13"}}}, "13", "1"},
        {"VAT changed", {{form->Comboiva, {"Down"}}}, "12.95", "2"},
        {"VAT changed, without VAT typed",
         {{form->Comboiva, {"Down"}}, {form->Textiva, {"10"}}},
         "11",
         "2"},
    };
    const QString today = QStringLiteral("15/03/2026");
    const std::vector<QStringList> stored = Row("MART500");
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0][11], QStringLiteral("12.95"));
    ASSERT_EQ(stored[0][19], QString()); // no offer dates
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("UPDATE productos SET pvp_neto_productos = 12.95, "
                                    "codigo_iva_productos = 1, inicio_oferta_productos = '', "
                                    "fin_oferta_productos = '' WHERE referencia_productos = "
                                    "'MART500'"));
        WindowKeys({"Alt+M", "MART500", "Enter"});
        ASSERT_EQ(form->Textpvp->Text(), QStringLiteral("12.950"));
        ASSERT_EQ(form->Textiva->Text(), QStringLiteral("10.702"));
        EnterToAceptar(c.typed);
        boxes.Answer(vbYes);
        WindowKeys({"Enter"});
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{
                                     QStringLiteral(" ¿Desea modificar los datos del artículo?")});
        QStringList expected = stored[0];
        expected[11] = QString::fromLatin1(c.pvp);
        expected[19] = expected[20] = today;
        expected[30] = QString::fromLatin1(c.codeIva);
        EXPECT_EQ(Row("MART500"), std::vector<QStringList>{expected});
        boxes.Clear();
        WindowKeys({"Alt+C"});
    }
}

// The price without VAT typed and left by a click on another box gives the price; typed back to
// the figure first shown, it gives the price again: that figure is no longer the price's own.
TEST_F(FarticulosKeysTest, APriceWithoutVatTypedBackIsAChangeAgain) {
    WindowKeys({"Alt+M", "MART500", "Enter"});
    ASSERT_EQ(form->Textiva->Text(), QStringLiteral("10.702"));
    for (const auto& [typed, pvp] : {std::pair{"10", "12.100"}, std::pair{"10.702", "12.949"}}) {
        SCOPED_TRACE(typed);
        ClickOnScreen(form->Textiva, QPoint(5, form->Textiva->height() / 2));
        form->Textiva->selectAll();
        WindowKeys({QString::fromLatin1(typed)});
        ClickOnScreen(form->Textcoste, QPoint(5, form->Textcoste->height() / 2));
        EXPECT_EQ(form->Textpvp->Text(), QString::fromLatin1(pvp));
    }
    WindowKeys({"Alt+C"});
}

// After a change or a delete is saved, the boxes are emptied for the next product and the keys
// typed next go to "Referencia", as after a new product.
TEST_F(FarticulosKeysTest, AfterASaveTheKeysGoToTheReference) {
    const struct {
        const char* mode;
        const char* reference;
        bool enterToAceptar; // else Alt+A from the box the reference leads to
        Modo modo;
    } cases[] = {{"M", "MART500", true, Modo::Modificar},
                 {"M", "AGUA15", false, Modo::Modificar},
                 {"B", "DEST6", false, Modo::Borrar},
                 {"B", "DESTJ6", true, Modo::Borrar}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(c.mode), QString::fromLatin1(c.reference))
                         .toStdString());
        WindowKeys({QStringLiteral("Alt+") + QString::fromLatin1(c.mode),
                    QString::fromLatin1(c.reference), "Enter"});
        ASSERT_EQ(form->Textreferencia->Text(), QString::fromLatin1(c.reference));
        boxes.Answer(vbYes);
        if (c.enterToAceptar) {
            EnterToAceptar();
            WindowKeys({"Enter"});
        } else {
            WindowKeys({"Alt+A"});
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(form->modo, c.modo);
        EXPECT_EQ(form->Textdescripcion->Text(), QString());
        WindowKeys({"XY"});
        EXPECT_EQ(Focused(), form->Textreferencia);
        EXPECT_EQ(form->Textreferencia->Text(), QStringLiteral("XY"));
        // Taken back, so that no reference is looked up on leaving.
        WindowKeys({"\b\b", "Alt+C"});
        boxes.Clear();
    }
    EXPECT_EQ(Row("DEST6").size(), 0u);
    EXPECT_EQ(Row("DESTJ6").size(), 0u);
}

} // namespace

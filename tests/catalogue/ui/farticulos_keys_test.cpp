// The products screen in the main window, driven by the keyboard alone as at the shop's counter:
// a product changed by passing Enter through its boxes, and where the keys go after a save.
#include "catalogue/ui/farticulos.h"
#include "common/values.h"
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

// Modificar, the product picked by its reference, Enter through every box and Yes. Leaving the
// price without VAT works the price out from it when its text or the VAT rate is not the one the
// screen showed it with: a price passed through is stored as it was (12.95, shown 10.702
// without VAT, would give 12.949), a figure typed as shown is no change, and another VAT type
// gives the price from the figure at the new rate. The save fills the empty offer dates with
// today's date, as every change does.
TEST_F(FarticulosKeysTest, APriceIsStoredAsItWasUnlessTypedOrItsVatChanged) {
    const struct {
        const char* name;
        const char* pvp; // stored before
        const char* codeIva;
        const char* shown; // the price without VAT shown
        std::vector<std::pair<QWidget*, QStringList>> typed;
        const char* pvpStored;
        const char* codeIvaStored;
    } cases[] = {
        {"passed through", "12.95", "1", "10.702", {}, "12.95", "1"},
        {"without VAT typed as shown",
         "12.95",
         "1",
         "10.702",
         {{form->Textiva, {"10.702"}}},
         "12.95",
         "1"},
        {"without VAT typed", "12.95", "1", "10.702", {{form->Textiva, {"10"}}}, "12.1", "1"},
        {"without VAT typed, then as shown",
         "12.95",
         "1",
         "10.702",
         {{form->Textiva, {"10", "\b\b", "10.702"}}},
         "12.95",
         "1"},
        {"price typed", "12.95", "1", "10.702", {{form->Textpvp, {"13"}}}, "13", "1"},
        // 10.702 x 1.10
        {"VAT changed", "12.95", "1", "10.702", {{form->Comboiva, {"Down"}}}, "11.772", "2"},
        {"VAT changed, without VAT typed",
         "12.95",
         "1",
         "10.702",
         {{form->Comboiva, {"Down"}}, {form->Textiva, {"10"}}},
         "11",
         "2"},
        {"VAT changed and back",
         "12.95",
         "1",
         "10.702",
         {{form->Comboiva, {"Down", "Up"}}},
         "12.95",
         "1"},
        {"VAT changed, price typed",
         "12.95",
         "1",
         "10.702",
         {{form->Comboiva, {"Down"}}, {form->Textpvp, {"13"}}},
         "13",
         "2"},
        // 11.13 at 4 % shows 10.702; at 0 % the figure typed over itself is the price.
        {"VAT changed, without VAT typed as shown",
         "11.13",
         "3",
         "10.702",
         {{form->Comboiva, {"Down"}}, {form->Textiva, {"10.702"}}},
         "10.702",
         "4"},
    };
    const QString today = QStringLiteral("15/03/2026");
    const std::vector<QStringList> stored = Row("MART500");
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0][19], QString()); // no offer dates
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("UPDATE productos SET pvp_neto_productos = ?, "
                                    "codigo_iva_productos = ?, inicio_oferta_productos = '', "
                                    "fin_oferta_productos = '' WHERE referencia_productos = "
                                    "'MART500'"),
                     {QString::fromLatin1(c.pvp), QString::fromLatin1(c.codeIva)});
        WindowKeys({"Alt+M", "MART500", "Enter"});
        ASSERT_EQ(form->Textpvp->Text(),
                  Format(Val(QString::fromLatin1(c.pvp)), QStringLiteral("0.000")));
        ASSERT_EQ(form->Textiva->Text(), QString::fromLatin1(c.shown));
        EnterToAceptar(c.typed);
        boxes.Answer(vbYes);
        WindowKeys({"Enter"});
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{
                                     QStringLiteral(" ¿Desea modificar los datos del artículo?")});
        QStringList expected = stored[0];
        expected[11] = QString::fromLatin1(c.pvpStored);
        expected[19] = expected[20] = today;
        expected[30] = QString::fromLatin1(c.codeIvaStored);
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

// A mode that "&Aceptar" ends (a consultation, or a change or delete with no reference) leaves the
// screen at rest on "&Nuevo", where it opens: "&Aceptar", still enabled at rest, would close the
// screen on a stray Enter. Enter there starts a new product.
TEST_F(FarticulosKeysTest, AModeEndedByAceptarRestsOnNuevo) {
    for (const char* mode : {"Alt+O", "Alt+M", "Alt+B"}) {
        SCOPED_TRACE(mode);
        WindowKeys({QString::fromLatin1(mode), "Alt+A"});
        EXPECT_EQ(form->modo, Modo::Ninguno);
        EXPECT_EQ(Focused(), form->Commandnuevo);
        WindowKeys({"Enter"});
        ASSERT_TRUE(form->IsLoaded());
        EXPECT_EQ(form->modo, Modo::Nuevo);
        WindowKeys({"Alt+C"});
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace

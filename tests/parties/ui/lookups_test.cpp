// The five codes of a party (bank, branch, payment method, VAT type, shop): looked up when
// their box is left, named in their labels when a party is shown, and chosen by name from
// the pick list a double click on the label opens.
#include "supplier_support.h"

#include <QApplication>
#include <QTimer>

namespace {

class LookupsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
        form = OpenSuppliers();
    }
    void DoubleClick(Label* label) { QTest::mouseDClick(label, Qt::LeftButton); }
    Fproveedores* form = nullptr;
};

TEST_F(LookupsTest, LeavingACodeBoxNamesTheCodeOrSaysItIsNotStored) {
    form->Commandnuevo->Press();
    ExpectLookups(
        form, form->Textnif,
        {
            {form->Textbanco, "0049", "", form->Labelbanco, "BANCO SANTANDER", false,
             "Textsucursal", "0049"},
            // Codes are texts: 49 is not 0049.
            {form->Textbanco, "49", "", form->Labelbanco, kHint, true, "Textsucursal", "49"},
            {form->Textsucursal, "1500", "0081", form->Labelsucursal, "CENTRO", false,
             "Textdigitocontrol", "1500"},
            // A branch of another bank, or with no bank, is not found.
            {form->Textsucursal, "2710", "0081", form->Labelsucursal, kHint, true,
             "Textdigitocontrol", "2710"},
            {form->Textsucursal, "1500", "", form->Labelsucursal, kHint, true, "Textdigitocontrol",
             "1500"},
            {form->Textformapago, "T30", "", form->Labelformapago, "TRANSFERENCIA", false,
             "Textdescuentoarticulo", "T30"},
            {form->Textformapago, "X'1", "", form->Labelformapago, kHint, true,
             "Textdescuentoarticulo", "X'1"},
            // The VAT code is a number: 02 finds type 2 and is shown as 2; the focus stays where
            // the user went, or comes back to correct a code that is not stored.
            {form->Textcodigoiva, "02", "", form->Labelivaiva, "10", false, "Textnif", "2"},
            {form->Textcodigoiva, "9", "", form->Labeliva, kHint, true, "Textcodigoiva", "9"},
            {form->Textcodigotienda, "01", "", form->Labeltienda, "CENTRAL", false, "Textnif",
             "01"},
            {form->Textcodigotienda, "5", "", form->Labeltienda, kHint, true, "Textcodigocomercial",
             "5"},
            // An empty box looks nothing up, and the label keeps what it showed.
            {form->Textbanco, "", "", form->Labelbanco, "ANTES", false, "Textnif", ""},
        },
        boxes);
    // A VAT type found fills the three rates; one not found leaves them.
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("1.4"));
    EXPECT_EQ(form->Labelivaret->Caption(), QStringLiteral("0"));
}

// With real message boxes, which take the focus and give it back, a code not found is
// reported once per leaving, also when the look-up sends the focus back to its box.
TEST_F(LookupsTest, ARealMessageIsShownOncePerLeaving) {
    form->Commandnuevo->Press();
    int shown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++shown;
            box->close();
        }
    });
    closer.start(20);
    const struct {
        TextBox* box;
        const char* focus;
    } cases[] = {{form->Textbanco, "Textsucursal"},
                 {form->Textcodigotienda, "Textcodigocomercial"},
                 {form->Textcodigoiva, "Textcodigoiva"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        shown = 0;
        c.box->SetFocus();
        TypeText(c.box, QStringLiteral("99"));
        {
            RealMsgBoxes real;
            PressKey(c.box, Qt::Key_Tab);
            // Until the box has been shown and closed; then what its closing posted runs, so a
            // second box would be shown and counted.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return shown > 0 && !QApplication::activeModalWidget(); }, 5000));
            QCoreApplication::processEvents();
        }
        ShowActive(form); // the closed box may leave no window active here
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus));
    }
    // Back in the VAT box for a correction, with its hint shown.
    EXPECT_TRUE(form->Labeliva->isVisible());
    EXPECT_EQ(form->Labeliva->Caption(), kHint);
}

TEST_F(LookupsTest, TheRecordDisplayNamesTheStoredCodes) {
    AddSupplier({{"codigo", "1"},
                 {"nif", "A1"},
                 {"banco", "0049"},
                 {"sucursal", "2710"},
                 {"formapago", "CON"}});
    // A bank kept as 12 is shown as 0012, which no bank has; the branch exists under another
    // bank only.
    AddSupplier({{"codigo", "2"},
                 {"nif", "B2"},
                 {"banco", "12"},
                 {"sucursal", "1500"},
                 {"formapago", "ZZ"}});
    form->Commandmodificar->Press();
    // Suppliers keep no VAT type or shop: those boxes are empty and their labels too.
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("CONTADO"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    EXPECT_EQ(form->Labeltienda->Caption(), QString());
    // Codes typed into those two boxes are looked up again by the next display.
    form->Textcodigoiva->SetText(QStringLiteral("1"));
    form->Textcodigotienda->SetText(QStringLiteral("7"));
    form->Combonif->SetListIndex(1);
    EXPECT_EQ(form->Textbanco->Text(), QStringLiteral("0012"));
    EXPECT_EQ(form->Labelbanco->Caption(),
              QStringLiteral("No existe el banco. Por favor, revíselo"));
    EXPECT_EQ(form->Labelsucursal->Caption(),
              QStringLiteral("No existe la sucursal. Por favor, revíselo"));
    EXPECT_EQ(form->Labelformapago->Caption(),
              QStringLiteral("No existe la forma de pago. Por favor, revíselo"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("21"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("5.2"));
    EXPECT_EQ(form->Labeltienda->Caption(),
              QStringLiteral("No existe esa tienda. Por favor, revíselo"));
    form->Textcodigoiva->SetText(QStringLiteral("8"));
    form->Combonif->SetListIndex(0);
    EXPECT_EQ(form->Labeliva->Caption(), QStringLiteral("No existe el IVA. Por favor, revíselo"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    EXPECT_FALSE(form->Labeliva->isVisible());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LookupsTest, APickListWritesTheChosenCode) {
    // Nothing to pick while the code cannot be edited.
    DoubleClick(form->Labelbanco);
    EXPECT_FALSE(form->Combobanco->isVisible());

    form->Commandnuevo->Press();
    form->Textbanco->SetText(QStringLiteral("1234"));
    DoubleClick(form->Labelbanco);
    EXPECT_EQ(form->Textbanco->Text(), QString());
    EXPECT_TRUE(form->Combobanco->isVisible());
    EXPECT_EQ(Focused(), form->Combobanco);
    EXPECT_EQ(Entries(form->Combobanco),
              QStringList({"BANCO D'ORS", "BANCO SABADELL", "BANCO SANTANDER"}));
    EXPECT_EQ(form->Combobanco->ListIndex(), 0);
    PressKey(form->Combobanco, Qt::Key_Down);
    PressKey(form->Combobanco, Qt::Key_Return);
    EXPECT_EQ(form->Textbanco->Text(), QStringLiteral("0081"));
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SABADELL"));
    EXPECT_FALSE(form->Combobanco->isVisible());
    EXPECT_EQ(Focused(), form->Textsucursal);

    // The branches of the bank in the bank box only: a name two banks share gives the code
    // of this bank's branch.
    DoubleClick(form->Labelsucursal);
    EXPECT_EQ(Entries(form->Combosucursal), QStringList({"ALCALÁ", "CENTRO"}));
    PressKey(form->Combosucursal, Qt::Key_Return);
    EXPECT_EQ(form->Textsucursal->Text(), QStringLiteral("0300"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));
    EXPECT_EQ(Focused(), form->Textdigitocontrol);

    // A name with a quote; the list left by a click elsewhere.
    DoubleClick(form->Labelbanco);
    form->Textnombre->SetFocus();
    EXPECT_EQ(form->Textbanco->Text(), QStringLiteral("0200"));
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO D'ORS"));
    EXPECT_EQ(Focused(), form->Textsucursal);
    form->Textsucursal->SetText(QString()); // a branch of the bank chosen before

    // The VAT pick offers the rates in order and takes the first type with the chosen rate.
    form->Textcodigoiva->SetFocus();
    ASSERT_TRUE(form->Labeliva->isVisible());
    DoubleClick(form->Labeliva);
    EXPECT_EQ(Entries(form->Comboiva), QStringList({"4", "10", "10", "21"}));
    form->Comboiva->SetListIndex(2);
    PressKey(form->Comboiva, Qt::Key_Return);
    EXPECT_EQ(form->Textcodigoiva->Text(), QStringLiteral("2"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("1.4"));
    EXPECT_EQ(form->Labelivaret->Caption(), QStringLiteral("0"));
    EXPECT_EQ(form->Labeliva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(Focused(), form->Combotarifa);

    const struct {
        Label* label;
        ComboBox* list;
        TextBox* box;
        const char* code;
        const char* next;
    } others[] = {
        {form->Labelformapago, form->Comboformapago, form->Textformapago, "CON",
         "Textdescuentoarticulo"},
        {form->Labeltienda, form->ComboTienda, form->Textcodigotienda, "2", "Textcodigocomercial"},
    };
    for (const auto& o : others) {
        DoubleClick(o.label);
        PressKey(o.list, Qt::Key_Return);
        EXPECT_EQ(o.box->Text(), QString::fromLatin1(o.code));
        EXPECT_EQ(FocusName(), QString::fromLatin1(o.next));
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // Nothing to offer: the message, the code box emptied, the label as it was.
    Db().Execute(QStringLiteral("DELETE FROM bancos"));
    DoubleClick(form->Labelbanco);
    form->Textbanco->SetText(QStringLiteral("0049"));
    DoubleClick(form->Labelbanco);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No hay datos disponibles", "No hay datos disponibles"}));
    EXPECT_EQ(form->Textbanco->Text(), QString());
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO D'ORS"));
    EXPECT_FALSE(form->Combobanco->isVisible());
    boxes.Clear();
    form->Textbanco->SetText(QString());
    DoubleClick(form->Labelsucursal); // no bank: no branch
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"No hay datos disponibles"});
    EXPECT_FALSE(form->Combosucursal->isVisible());
}

} // namespace

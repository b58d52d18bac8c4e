// The five codes of a party (bank, branch, payment method, VAT type, shop) on both party
// screens: looked up when their box is left, named in their labels when a party is shown, and
// chosen from the pick list a double click on the label opens, where the VAT list offers the
// codes on one screen and the rates on the other.
#include "party_screen_param.h"

#include <QApplication>
#include <QTimer>

namespace {

class LookupsTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        form = Open();
    }
    static void DoubleClick(Label* label) { QTest::mouseDClick(label, Qt::LeftButton); }
    // Two parties whose codes name a bank, branch, payment method, VAT type and shop, then none
    // of them (the bank kept as 12 is shown as 0012, which no bank has; the branch exists under
    // another bank only). The suppliers' table keeps no VAT type nor shop.
    void AddTwoParties() {
        Add({{"codigo", "1"},
             {"nif", "A1"},
             {"banco", "0049"},
             {"sucursal", "2710"},
             {"formapago", "CON"},
             {"codigoiva", 7},
             {"codigotienda", 2}});
        Add({{"codigo", "2"},
             {"nif", "B2"},
             {"banco", "12"},
             {"sucursal", "1500"},
             {"formapago", "ZZ"},
             {"codigoiva", 8},
             {"codigotienda", 9}});
    }
    PartyForm* form = nullptr;
};

TEST_P(LookupsTest, LeavingACodeBoxNamesTheCodeOrSaysItIsNotStored) {
    form->Commandnuevo->Press();
    TextBox* const nif = form->Textnif;
    TextBox* const name = form->Textnombre;
    ExpectLookups(
        form,
        {
            {form->Textbanco, "0049", "", nif, form->Labelbanco, "BANCO SANTANDER", false,
             "Textsucursal", "0049"},
            {form->Textbanco, "12", "", name, form->Labelbanco, kHint, true, "Textsucursal", "12"},
            // Codes are texts: 49 is not 0049.
            {form->Textbanco, "49", "", nif, form->Labelbanco, kHint, true, "Textsucursal", "49"},
            {form->Textsucursal, "2710", "0049", name, form->Labelsucursal, "ALCALÁ", false,
             "Textdigitocontrol", "2710"},
            {form->Textsucursal, "1500", "0081", nif, form->Labelsucursal, "CENTRO", false,
             "Textdigitocontrol", "1500"},
            // A branch of another bank, or with no bank, is not found.
            {form->Textsucursal, "2710", "0081", nif, form->Labelsucursal, kHint, true,
             "Textdigitocontrol", "2710"},
            {form->Textsucursal, "1500", "", nif, form->Labelsucursal, kHint, true,
             "Textdigitocontrol", "1500"},
            {form->Textformapago, "con", "", name, form->Labelformapago, "CONTADO", false,
             "Textdescuentoarticulo", "con"},
            {form->Textformapago, "T30", "", nif, form->Labelformapago, "TRANSFERENCIA", false,
             "Textdescuentoarticulo", "T30"},
            {form->Textformapago, "XX", "", name, form->Labelformapago, kHint, true,
             "Textdescuentoarticulo", "XX"},
            {form->Textformapago, "X'1", "", nif, form->Labelformapago, kHint, true,
             "Textdescuentoarticulo", "X'1"},
            // The VAT code is a number: 02 finds type 2 and is shown as 2; the focus stays where
            // the user went, or comes back to correct a code that is not stored.
            {form->Textcodigoiva, "03", "", name, form->Labelivaiva, "4", false, "Textnombre", "3"},
            {form->Textcodigoiva, "02", "", nif, form->Labelivaiva, "10", false, "Textnif", "2"},
            {form->Textcodigoiva, "9", "", nif, form->Labeliva, kHint, true, "Textcodigoiva", "9"},
            {form->Textcodigotienda, "02", "", name, form->Labeltienda, "ALCALA", false,
             "Textnombre", "02"},
            {form->Textcodigotienda, "01", "", nif, form->Labeltienda, "CENTRAL", false, "Textnif",
             "01"},
            {form->Textcodigotienda, "5", "", nif, form->Labeltienda, kHint, true,
             "Textcodigocomercial", "5"},
            // An empty box looks nothing up, and the label keeps what it showed.
            {form->Textbanco, "", "", nif, form->Labelbanco, "ANTES", false, "Textnif", ""},
            {form->Textcodigoiva, "", "", name, form->Labeliva, "ANTES", false, "Textnombre", ""},
            {form->Textcodigotienda, "", "", name, form->Labeltienda, "ANTES", false, "Textnombre",
             ""},
        },
        boxes);
    // A VAT type found fills the three rates; one not found, or none, leaves them.
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("1.4"));
    EXPECT_EQ(form->Labelivaret->Caption(), QStringLiteral("0"));
}

// With real message boxes, which take the focus and give it back, a code not found is
// reported once per leaving, by Tab or by Enter, also when the look-up sends the focus back to
// its box.
TEST_P(LookupsTest, AnUnknownCodeIsReportedOncePerLeaving) {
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
        int key;
        const char* focus;
    } cases[] = {{form->Textbanco, Qt::Key_Tab, "Textsucursal"},
                 {form->Textcodigotienda, Qt::Key_Tab, "Textcodigocomercial"},
                 {form->Textcodigotienda, Qt::Key_Return, "Textcodigocomercial"},
                 {form->Textcodigoiva, Qt::Key_Tab, "Textcodigoiva"},
                 {form->Textcodigoiva, Qt::Key_Return, "Textcodigoiva"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() +
                     (c.key == Qt::Key_Tab ? " Tab" : " Enter"));
        shown = 0;
        c.box->SetFocus();
        TypeText(c.box, QStringLiteral("99"));
        {
            RealMsgBoxes real;
            PressKey(c.box, c.key);
            // Until the box has been shown and closed; then what its closing posted runs, so a
            // second box would be shown and counted.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return shown > 0 && !QApplication::activeModalWidget(); }, 5000));
            QCoreApplication::processEvents();
        }
        ShowActive(form); // the closed box may leave no window active here
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(c.box->Text(), QStringLiteral("99"));
    }
    EXPECT_EQ(form->Labeltienda->Caption(), kHint);
    // Back in the VAT box for a correction, with its hint shown.
    EXPECT_TRUE(form->Labeliva->isVisible());
    EXPECT_EQ(form->Labeliva->Caption(), kHint);
}

TEST_P(LookupsTest, TheRecordDisplayNamesTheStoredCodes) {
    AddTwoParties();
    form->Commandmodificar->Press();
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("CONTADO"));
    // Suppliers keep no VAT type or shop: those boxes are empty and their labels too.
    EXPECT_EQ(form->Textcodigoiva->Text(), IfKept("7"));
    EXPECT_EQ(form->Labelivaiva->Caption(), IfKept("10"));
    EXPECT_EQ(form->Labelivare->Caption(), IfKept("0"));
    EXPECT_EQ(form->Labelivaret->Caption(), IfKept("15"));
    EXPECT_EQ(form->Labeltienda->Caption(), IfKept("ALCALA"));
    EXPECT_EQ(form->Labelcomercial->Caption(), QString());

    form->Combonif->SetListIndex(1);
    EXPECT_EQ(form->Textbanco->Text(), QStringLiteral("0012"));
    EXPECT_EQ(form->Labelbanco->Caption(),
              QStringLiteral("No existe el banco. Por favor, revíselo"));
    EXPECT_EQ(form->Labelsucursal->Caption(),
              QStringLiteral("No existe la sucursal. Por favor, revíselo"));
    EXPECT_EQ(form->Labelformapago->Caption(),
              QStringLiteral("No existe la forma de pago. Por favor, revíselo"));
    if (S().storesConditions) {
        EXPECT_EQ(form->Labeliva->Caption(),
                  QStringLiteral("No existe el IVA. Por favor, revíselo"));
    }
    EXPECT_FALSE(form->Labeliva->isVisible());
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    EXPECT_EQ(form->Labelivare->Caption(), QString());
    EXPECT_EQ(form->Labeltienda->Caption(), IfKept("No existe esa tienda. Por favor, revíselo"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_P(LookupsTest, PickListsWriteTheChosenCode) {
    // Nothing to pick while the codes cannot be edited.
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

    // The VAT pick empties the box and offers the codes, or the rates, in the order of the
    // rates.
    const VatPick& vat = S().vatPick;
    form->Textcodigoiva->SetFocus();
    TypeText(form->Textcodigoiva, QStringLiteral("1"));
    ASSERT_TRUE(form->Labeliva->isVisible());
    DoubleClick(form->Labeliva);
    EXPECT_EQ(form->Textcodigoiva->Text(), QString());
    EXPECT_EQ(Focused(), form->Comboiva);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Entries(form->Comboiva), vat.entries);
    form->Comboiva->SetListIndex(2);
    PressKey(form->Comboiva, Qt::Key_Return);
    EXPECT_EQ(form->Textcodigoiva->Text(), vat.code);
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(form->Labelivare->Caption(), vat.re);
    EXPECT_EQ(form->Labelivaret->Caption(), vat.ret);
    EXPECT_EQ(form->Labeliva->Caption(), vat.caption);
    EXPECT_FALSE(form->Comboiva->isVisible());
    EXPECT_EQ(Focused(), form->Combotarifa);

    const struct {
        Label* label;
        ComboBox* list;
        TextBox* box;
        int pick;
        const char* code;
        const char* name;
        const char* next;
    } picks[] = {
        {form->Labelbanco, form->Combobanco, form->Textbanco, 0, "0200", "BANCO D'ORS",
         "Textsucursal"},
        {form->Labelbanco, form->Combobanco, form->Textbanco, 2, "0049", "BANCO SANTANDER",
         "Textsucursal"},
        {form->Labelsucursal, form->Combosucursal, form->Textsucursal, 0, "2710", "ALCALÁ",
         "Textdigitocontrol"},
        {form->Labelformapago, form->Comboformapago, form->Textformapago, 0, "CON", "CONTADO",
         "Textdescuentoarticulo"},
        {form->Labelformapago, form->Comboformapago, form->Textformapago, 1, "T30", "TRANSFERENCIA",
         "Textdescuentoarticulo"},
        {form->Labeltienda, form->ComboTienda, form->Textcodigotienda, 0, "2", "ALCALA",
         "Textcodigocomercial"},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.list->objectName().toStdString() + " " + p.code);
        DoubleClick(p.label);
        ASSERT_EQ(Focused(), p.list);
        p.list->SetListIndex(p.pick);
        PressKey(p.list, Qt::Key_Return);
        EXPECT_EQ(p.box->Text(), QString::fromLatin1(p.code));
        EXPECT_EQ(p.label->Caption(), QString::fromUtf8(p.name));
        EXPECT_FALSE(p.list->isVisible());
        EXPECT_EQ(FocusName(), QString::fromLatin1(p.next));
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // No branch without a bank: nothing to offer, the label as it was.
    form->Textbanco->SetText(QString());
    DoubleClick(form->Labelsucursal);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"No hay datos disponibles"});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    EXPECT_FALSE(form->Combosucursal->isVisible());
    EXPECT_EQ(form->Textsucursal->Text(), QString());
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));

    // No bank at all: the message, the code box emptied, the label as it was.
    boxes.Clear();
    Db().Execute(QStringLiteral("DELETE FROM bancos"));
    DoubleClick(form->Labelbanco);
    form->Textbanco->SetText(QStringLiteral("0049"));
    DoubleClick(form->Labelbanco);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No hay datos disponibles", "No hay datos disponibles"}));
    EXPECT_EQ(form->Textbanco->Text(), QString());
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_FALSE(form->Combobanco->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, LookupsTest, ::testing::ValuesIn(PartyScreens()),
                         PartyScreenName);

// A supplier keeps no VAT type nor shop, but codes typed into those boxes are looked up again
// by the next display.
class SupplierLookupsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
};

TEST_F(SupplierLookupsTest, UnkeptCodesTypedAreLookedUpByTheNextDisplay) {
    AddSupplier({{"codigo", "1"}, {"nif", "A1"}});
    AddSupplier({{"codigo", "2"}, {"nif", "B2"}});
    Fproveedores* form = OpenSuppliers();
    form->Commandmodificar->Press();
    form->Textcodigoiva->SetText(QStringLiteral("1"));
    form->Textcodigotienda->SetText(QStringLiteral("7"));
    form->Combonif->SetListIndex(1);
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

} // namespace

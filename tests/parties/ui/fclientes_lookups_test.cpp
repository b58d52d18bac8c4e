// The five codes of a customer: looked up when their box is left, named when a customer is
// shown, and chosen from the pick lists, where the VAT list offers the codes.
#include "customer_support.h"

#include <QApplication>
#include <QTimer>

namespace {

class FclientesLookupsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
        form = OpenCustomers();
    }
    Fclientes* form = nullptr;
};

// The rows below show that a branch is looked up within the bank in the bank box: "2710" names
// "ALCALÁ" with bank "0049" and gets the hint with "0081". An unknown VAT code keeps the focus in
// its box, while an unknown shop code lets it go on. A typed "03" is shown as "3", and an empty
// code leaves its label at "ANTES".
TEST_F(FclientesLookupsTest, LeavingACodeBoxNamesTheCodeOrSaysItIsNotStored) {
    // A new record makes the code boxes editable before anything is typed into them.
    form->Commandnuevo->Press();
    ExpectLookups(
        form, form->Textnombre,
        {
            {form->Textbanco, "0049", "", form->Labelbanco, "BANCO SANTANDER", false,
             "Textsucursal", "0049"},
            {form->Textbanco, "12", "", form->Labelbanco, kHint, true, "Textsucursal", "12"},
            {form->Textsucursal, "2710", "0049", form->Labelsucursal, "ALCALÁ", false,
             "Textdigitocontrol", "2710"},
            {form->Textsucursal, "2710", "0081", form->Labelsucursal, kHint, true,
             "Textdigitocontrol", "2710"},
            {form->Textformapago, "con", "", form->Labelformapago, "CONTADO", false,
             "Textdescuentoarticulo", "con"},
            {form->Textformapago, "XX", "", form->Labelformapago, kHint, true,
             "Textdescuentoarticulo", "XX"},
            {form->Textcodigoiva, "03", "", form->Labelivaiva, "4", false, "Textnombre", "3"},
            {form->Textcodigoiva, "9", "", form->Labeliva, kHint, true, "Textcodigoiva", "9"},
            {form->Textcodigotienda, "02", "", form->Labeltienda, "ALCALA", false, "Textnombre",
             "02"},
            {form->Textcodigotienda, "5", "", form->Labeltienda, kHint, true, "Textcodigocomercial",
             "5"},
            {form->Textcodigoiva, "", "", form->Labeliva, "ANTES", false, "Textnombre", ""},
            {form->Textcodigotienda, "", "", form->Labeltienda, "ANTES", false, "Textnombre", ""},
        },
        boxes);
}

// With real message boxes, which take the focus and give it back: an unknown shop code is
// reported once and the focus goes on; an unknown VAT code once, and the focus comes back.
TEST_F(FclientesLookupsTest, AnUnknownCodeIsReportedOncePerLeaving) {
    form->Commandnuevo->Press();
    // Counts every modal box the timer finds and closes; a code reported twice on one leaving
    // would bring it to 2.
    int shown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++shown;
            box->close();
        }
    });
    // Polls every 20 ms, across all cases, until the test ends and the timer goes out of scope.
    closer.start(20);
    // Each case gives the box left, the key that leaves it and the control expected to hold the
    // focus afterwards; the shop code is tried with both Tab and Return.
    const struct {
        TextBox* box;
        int key;
        const char* focus;
    } cases[] = {{form->Textcodigotienda, Qt::Key_Tab, "Textcodigocomercial"},
                 {form->Textcodigotienda, Qt::Key_Return, "Textcodigocomercial"},
                 {form->Textcodigoiva, Qt::Key_Return, "Textcodigoiva"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Reset for each case because the timer keeps counting across them.
        shown = 0;
        c.box->SetFocus();
        TypeText(c.box, QStringLiteral("99"));
        {
            // Real message boxes are used only around the key press and the wait, inside this
            // block.
            RealMsgBoxes real;
            PressKey(c.box, c.key);
            // Until the box has been shown and closed; then what its closing posted runs, so a
            // second box would be shown and counted.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return shown > 0 && !QApplication::activeModalWidget(); }, 5000));
            // Runs what the box's closing posted, so a second report would be shown and counted
            // before the check below.
            QCoreApplication::processEvents();
        }
        // The message box took the activation, so the form is made active again before its focus
        // is read.
        ShowActive(form);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus));
        // Leaving with an unknown code keeps what was typed.
        EXPECT_EQ(c.box->Text(), QStringLiteral("99"));
    }
    // The shop label still shows the hint from its own cases after the VAT case ran.
    EXPECT_EQ(form->Labeltienda->Caption(), kHint);
    EXPECT_TRUE(form->Labeliva->isVisible());
    EXPECT_EQ(form->Labeliva->Caption(), kHint);
}

TEST_F(FclientesLookupsTest, TheRecordDisplayNamesTheStoredCodes) {
    // The first customer's codes are all among the reference rows, and none of the second's are;
    // Commandconsultar shows the first.
    AddCustomer({{"codigo", "1"},
                 {"nif", "A1"},
                 {"banco", "0049"},
                 {"sucursal", "2710"},
                 {"formapago", "CON"},
                 {"codigoiva", 7},
                 {"codigotienda", 2}});
    AddCustomer({{"codigo", "2"},
                 {"nif", "B2"},
                 {"banco", "12"},
                 {"sucursal", "1500"},
                 {"formapago", "ZZ"},
                 {"codigoiva", 8},
                 {"codigotienda", 9}});
    form->Commandconsultar->Press();
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("CONTADO"));
    // The stored VAT code 7 is shown as "7", and its three rates fill the three rate labels.
    EXPECT_EQ(form->Textcodigoiva->Text(), QStringLiteral("7"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("0"));
    EXPECT_EQ(form->Labelivaret->Caption(), QStringLiteral("15"));
    EXPECT_EQ(form->Labeltienda->Caption(), QStringLiteral("ALCALA"));
    // No commercial code was stored, so its label stays empty.
    EXPECT_EQ(form->Labelcomercial->Caption(), QString());

    // Picking the second NIF shows the second customer, whose codes are all unknown.
    form->Combonif->SetListIndex(1);
    // The stored bank 12 is shown padded to four digits and is still reported as not stored.
    EXPECT_EQ(form->Textbanco->Text(), QStringLiteral("0012"));
    EXPECT_EQ(form->Labelbanco->Caption(),
              QStringLiteral("No existe el banco. Por favor, revíselo"));
    EXPECT_EQ(form->Labelsucursal->Caption(),
              QStringLiteral("No existe la sucursal. Por favor, revíselo"));
    EXPECT_EQ(form->Labelformapago->Caption(),
              QStringLiteral("No existe la forma de pago. Por favor, revíselo"));
    EXPECT_EQ(form->Labeliva->Caption(), QStringLiteral("No existe el IVA. Por favor, revíselo"));
    // The VAT warning text is set but its label stays hidden, and the rate labels are cleared.
    EXPECT_FALSE(form->Labeliva->isVisible());
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    EXPECT_EQ(form->Labelivare->Caption(), QString());
    EXPECT_EQ(form->Labeltienda->Caption(),
              QStringLiteral("No existe esa tienda. Por favor, revíselo"));
    // Here a shown record reports its unknown codes in the labels only, not in a message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FclientesLookupsTest, PickListsWriteTheChosenCodeAndTheVatListOffersCodes) {
    // Nothing to pick while the codes cannot be edited.
    QTest::mouseDClick(form->Labelbanco, Qt::LeftButton);
    EXPECT_FALSE(form->Combobanco->isVisible());

    form->Commandnuevo->Press();
    form->Textcodigoiva->SetFocus();
    TypeText(form->Textcodigoiva, QStringLiteral("1"));
    ASSERT_TRUE(form->Labeliva->isVisible());
    // The double click empties the VAT box and moves the focus into the list, without a message.
    QTest::mouseDClick(form->Labeliva, Qt::LeftButton);
    EXPECT_EQ(form->Textcodigoiva->Text(), QString());
    EXPECT_EQ(Focused(), form->Comboiva);
    EXPECT_TRUE(boxes.Shown().empty());
    // The codes in the order of their rates (4, 10, 10, 21).
    EXPECT_EQ(Entries(form->Comboiva), QStringList({"3", "2", "7", "1"}));
    // Index 2 is code "7", the second of the two codes with rate 10.
    form->Comboiva->SetListIndex(2);
    PressKey(form->Comboiva, Qt::Key_Return);
    EXPECT_EQ(form->Textcodigoiva->Text(), QStringLiteral("7"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("0"));
    EXPECT_EQ(form->Labelivaret->Caption(), QStringLiteral("15"));
    // After a pick the VAT label shows the chosen code, and the list is hidden again.
    EXPECT_EQ(form->Labeliva->Caption(), QStringLiteral("7"));
    EXPECT_FALSE(form->Comboiva->isVisible());
    EXPECT_EQ(Focused(), form->Combotarifa);

    // Each pick gives the label double-clicked, its list, the box it writes, the row chosen, the
    // code and name expected, and the control that gets the focus next.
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
        // The branches of the bank in the bank box only.
        {form->Labelsucursal, form->Combosucursal, form->Textsucursal, 0, "2710", "ALCALÁ",
         "Textdigitocontrol"},
        {form->Labelformapago, form->Comboformapago, form->Textformapago, 1, "T30", "TRANSFERENCIA",
         "Textdescuentoarticulo"},
        {form->Labeltienda, form->ComboTienda, form->Textcodigotienda, 0, "2", "ALCALA",
         "Textcodigocomercial"},
    };
    // ASSERT stops the loop at a pick whose list did not take the focus, so later picks never
    // press keys in the wrong control.
    for (const auto& p : picks) {
        SCOPED_TRACE(p.list->objectName().toStdString());
        QTest::mouseDClick(p.label, Qt::LeftButton);
        ASSERT_EQ(Focused(), p.list);
        p.list->SetListIndex(p.pick);
        PressKey(p.list, Qt::Key_Return);
        // The shop pick writes "2", without the leading zero that the typed "02" had.
        EXPECT_EQ(p.box->Text(), QString::fromLatin1(p.code));
        EXPECT_EQ(p.label->Caption(), QString::fromUtf8(p.name));
        EXPECT_FALSE(p.list->isVisible());
        EXPECT_EQ(FocusName(), QString::fromLatin1(p.next));
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // No branch without a bank: nothing to offer, the label as it was.
    form->Textbanco->SetText(QString());
    QTest::mouseDClick(form->Labelsucursal, Qt::LeftButton);
    // Exactly one box reports that no data is available.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"No hay datos disponibles"});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    EXPECT_FALSE(form->Combosucursal->isVisible());
    EXPECT_EQ(form->Textsucursal->Text(), QString());
    // The branch box stays empty, and its label keeps the name from the earlier branch pick.
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("ALCALÁ"));
}

} // namespace

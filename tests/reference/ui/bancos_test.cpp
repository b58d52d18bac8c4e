/*
 * Drives the banks screen through typed keys and button presses, then reads the bancos table to
 * see what was written. Save is the path every write takes: a code typed into the combo, Return,
 * the name box's text replaced by the new name, then Aceptar. The tests show codes written padded
 * to four digits, while the name display and the delete match only the text as typed. The boxes
 * fixture records each message box shown and replies with any answer queued before the press.
 */
#include "reference/ui/bancos.h"

#include "lookup_support.h"

namespace {

class BancosTest : public ProgramFolderTest {
protected:
    // The base SetUp runs first, then a fresh Bancos screen opens, so each test starts from an
    // empty screen.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = OpenScreen<Bancos>();
    }
    // selectAll on the name box makes the typed name replace what the code lookup filled in,
    // rather than add to it.
    void Save(const QString& code, const QString& name) {
        TypeCode(form->Combobanco, code);
        PressKey(Focused(), Qt::Key_Return);
        form->TextoNombre->selectAll();
        TypeText(Focused(), name);
        form->BotonAceptar->Press();
    }
    // Orders by the code text, which matches numeric order here because stored codes are padded to
    // four digits.
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral("SELECT * FROM bancos ORDER BY codigo_banco"));
    }
    Bancos* form = nullptr;
};

TEST_F(BancosTest, SavesInFourDigitsLooksUpAsTyped) {
    EXPECT_EQ(form->Caption(), QStringLiteral("Bancos"));
    Save(QStringLiteral("7"), QStringLiteral("Caixa d'Estalvis"));
    Save(QStringLiteral("12"), QStringLiteral("Banco Doce"));
    // Typed as 7 and 12, the codes are written as 0007 and 0012.
    EXPECT_EQ(Stored(),
              (std::vector<QStringList>{{"0007", "Caixa d'Estalvis"}, {"0012", "Banco Doce"}}));
    EXPECT_EQ(form->Combobanco->Text(), QStringLiteral("0007"));
    EXPECT_EQ(form->TextoNombre->Text(), QStringLiteral("Caixa d'Estalvis"));

    // Typed as 12 the display finds nothing, but the save updates 0012.
    TypeCode(form->Combobanco, QStringLiteral("12"));
    // 12 matches no stored code, so nothing fills the name box, yet the Save below rewrites 0012
    // instead of adding a row.
    EXPECT_EQ(form->TextoNombre->Text(), QString());
    Save(QStringLiteral("12"), QStringLiteral("Banco Nuevo"));
    EXPECT_EQ(Stored(),
              (std::vector<QStringList>{{"0007", "Caixa d'Estalvis"}, {"0012", "Banco Nuevo"}}));
    TypeCode(form->Combobanco, QStringLiteral("0012"));
    EXPECT_EQ(form->TextoNombre->Text(), QStringLiteral("Banco Nuevo"));

    // An empty name is written empty.
    Save(QStringLiteral("7"), QString());
    // front() is the 0007 row, its name now the empty text.
    EXPECT_EQ(Stored().front(), (QStringList{"0007", ""}));

    // The delete takes the code as typed too: 12 is not stored, 0012 is.
    TypeCode(form->Combobanco, QStringLiteral("12"));
    // With 12 typed, nothing is deleted and only the not-found message appears.
    form->BotonBorrar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"No existe el codigo del banco"});
    boxes.Clear();
    // Yes is queued before the press so it answers the confirmation; list index 1 is 0012, as the
    // one row left afterwards shows.
    boxes.Answer(vbYes);
    form->Combobanco->SetListIndex(1);
    form->BotonBorrar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("¿Esta seguro de borrar este codigo de banco?")});
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"0007", ""}}));
}

TEST_F(BancosTest, CodesWithoutAFourDigitFormAreRefused) {
    struct Case {
        QString typed;
        QString stored; // empty: refused
    };
    // 12345 has five digits, -5 is negative and 1.5 is a fraction, so all three are refused; 00012
    // has the value 12 and is written as 0012, and 0 is written as 0000.
    const Case cases[] = {
        {"12345", ""}, {"-5", ""}, {"1.5", ""}, {"00012", "0012"}, {"9999", "9999"}, {"0", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.Clear();
        // Clearing the boxes and the table for each case means the count and the box checks see
        // only that case.
        Db().Execute(QStringLiteral("DELETE FROM bancos"));
        Save(c.typed, QStringLiteral("Banco"));
        if (c.stored.isEmpty()) {
            EXPECT_EQ(Count(QStringLiteral("bancos")), 0);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text,
                      QStringLiteral("El código debe ser un número entero de hasta cuatro cifras"));
            EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
            EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Error"));
            // The user may correct it: back on the code, selected.
            EXPECT_EQ(form->Combobanco->Text(), c.typed);
            EXPECT_EQ(Focused(), form->Combobanco);
            EXPECT_EQ(form->Combobanco->lineEdit()->selectedText(), c.typed);
        } else {
            // An accepted code leaves exactly one row and shows no box.
            EXPECT_EQ(Stored(), (std::vector<QStringList>{{c.stored, "Banco"}}));
            EXPECT_TRUE(boxes.Shown().empty());
        }
    }
}

} // namespace

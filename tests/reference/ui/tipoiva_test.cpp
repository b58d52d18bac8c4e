#include "reference/ui/tipoiva.h"

#include "lookup_support.h"

namespace {

class TipoIvaTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = OpenScreen<TipoIva>();
    }
    QStringList Shown() const {
        return {form->TextoIva->Text(), form->TextoRetencion->Text(),
                form->TextoRecargoEquivalencia->Text()};
    }
    // Types over a box's text, as a user who selects it first.
    static void Retype(TextBox* box, const QString& text) {
        box->SetFocus();
        box->selectAll();
        TypeText(box, text);
    }
    TipoIva* form = nullptr;
};

TEST_F(TipoIvaTest, CreateConsultChange) {
    EXPECT_EQ(form->Caption(), QStringLiteral("Tipo Iva"));

    // A new code typed, the rates entered along the Enter chain; the empty one is saved as 0.
    TypeCode(form->Comboiva, QStringLiteral("3"));
    PressKey(Focused(), Qt::Key_Return);
    TypeText(Focused(), QStringLiteral("21"));
    PressKey(Focused(), Qt::Key_Return);
    PressKey(Focused(), Qt::Key_Return);
    TypeText(Focused(), QStringLiteral("5.2"));
    PressKey(Focused(), Qt::Key_Return);
    ASSERT_EQ(Focused(), form->BotonAceptar);
    form->BotonAceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM iva")),
              (std::vector<QStringList>{{"3", "21", "0", "5.2"}}));
    EXPECT_FALSE(form->BotonAceptar->Enabled());

    // All boxes empty: each gets "0". A code typed 07 is the number 7, and 7.50 the rate 7.5.
    TypeCode(form->Comboiva, QStringLiteral("8"));
    EXPECT_EQ(Shown(), QStringList({"", "", ""}));
    form->TextoIva->SetFocus();
    form->BotonAceptar->Press();
    TypeCode(form->Comboiva, QStringLiteral("07"));
    Retype(form->TextoIva, QStringLiteral("7.50"));
    form->BotonAceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_iva, typeof(codigo_iva), iva, retencion, "
                                  "RecargoEquivalencia FROM iva ORDER BY codigo_iva")),
              (std::vector<QStringList>{{"3", "integer", "21", "0", "5.2"},
                                        {"7", "integer", "7.5", "0", "0"},
                                        {"8", "integer", "0", "0", "0"}}));

    // The list is reloaded and shows its first code.
    EXPECT_EQ(form->Comboiva->ListCount(), 3);
    EXPECT_EQ(form->Comboiva->Text(), QStringLiteral("3"));
    EXPECT_EQ(Shown(), QStringList({"21", "0", "5.2"}));

    // 07 and 7 name the same type: typing 07 shows it, and the save changes it.
    TypeCode(form->Comboiva, QStringLiteral("07"));
    EXPECT_EQ(Shown(), QStringList({"7.5", "0", "0"}));
    Retype(form->TextoRetencion, QStringLiteral("1.25"));
    form->BotonAceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM iva WHERE codigo_iva = 7")),
              (std::vector<QStringList>{{"7", "7.5", "1.25", "0"}}));
    EXPECT_EQ(Count(QStringLiteral("iva")), 3);

    // Picking shows the row; a code not stored empties the boxes.
    form->Comboiva->SetListIndex(1);
    EXPECT_EQ(Shown(), QStringList({"7.5", "1.25", "0"}));
    TypeCode(form->Comboiva, QStringLiteral("4"));
    EXPECT_EQ(Shown(), QStringList({"", "", ""}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TipoIvaTest, RateBoxesTakeOnlyNumbersWithTheDecimalComma) {
    const QString numeric = QStringLiteral("Solo valores númericos");
    const QString separator =
        QStringLiteral("Solo se admite un separador decimal (la coma o el punto).");
    struct Case {
        QString typed;
        QString shown;
        std::vector<QString> messages;
    };
    // A refused character empties the whole box; typing goes on from there. The comma of a
    // Spanish keypad is the decimal point; a second separator is refused on its own.
    const Case cases[] = {
        {"7.50", "7.50", {}},
        {"0,62", "0.62", {}},
        {"1,5", "1.5", {}},
        {"12a", "", {numeric}},
        {"-", "", {numeric}},
        {"-2.5", "2.5", {numeric}},
        {"1.234,50", "1.23450", {separator}},
    };
    for (TextBox* box : {form->TextoIva, form->TextoRetencion, form->TextoRecargoEquivalencia}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            boxes.Clear();
            Retype(box, c.typed);
            EXPECT_EQ(box->Text(), c.shown);
            EXPECT_EQ(boxes.Texts(), c.messages);
            for (const ShownBox& shown : boxes.Shown()) {
                if (shown.text == numeric) {
                    EXPECT_EQ(shown.style, vbCritical);
                    EXPECT_EQ(shown.title, QStringLiteral("Error"));
                }
            }
        }
    }
    // Saved as the number typed with the comma.
    TypeCode(form->Comboiva, QStringLiteral("5"));
    Retype(form->TextoIva, QStringLiteral("0,62"));
    Retype(form->TextoRetencion, QStringLiteral("15"));
    Retype(form->TextoRecargoEquivalencia, QStringLiteral("1,4"));
    form->BotonAceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM iva WHERE codigo_iva = 5")),
              (std::vector<QStringList>{{"5", "0.62", "15", "1.4"}}));
}

} // namespace

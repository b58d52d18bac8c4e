// The registration date of both party screens at the save: a date typed in any day-first form
// is stored dd/mm/yyyy, an empty box stores today, and a text that is not a date is refused
// before anything is written, with the focus back in the box.
#include "party_screen_param.h"

namespace {

class RegistrationDateTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        form = Open();
    }
    // The registration dates stored, by NIF.
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                        .arg(Column("nif"), Column("alta"), S().table));
    }
    PartyForm* form = nullptr;
};

const QString kRefused = QStringLiteral(
    "El campo FECHA DE ALTA no contiene una fecha válida (dd/mm/aaaa). Por favor, revíselo.");

TEST_P(RegistrationDateTest, NewPartyDateStoredAsADateOrRefused) {
    struct Case {
        const char* nif;
        const char* typed;
        const char* stored; // null: refused
    };
    const Case cases[] = {
        {"A1", "5/3/2024", "05/03/2024"}, // saved without leaving the box
        {"A2", "", "15/03/2026"},         // today
        {"A3", "   ", "15/03/2026"},      {"B1", "31/02/2024", nullptr},
        {"B2", "ayer", nullptr},          {"B3", "2024-03-05", nullptr},
    };
    form->Commandnuevo->Press();
    std::vector<QStringList> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.Clear();
        form->Textnif->SetText(QString::fromLatin1(c.nif));
        form->Textcodigo->SetText(QStringLiteral("1"));
        form->Textalta->SetFocus();
        form->Textalta->SetText(QString::fromLatin1(c.typed));
        form->Commandaceptar->Press();
        if (c.stored) {
            EXPECT_TRUE(boxes.Shown().empty());
            expected.push_back({QString::fromLatin1(c.nif), QString::fromLatin1(c.stored)});
            EXPECT_EQ(form->Textnif->Text(), QString()); // ready for the next party
        } else {
            ASSERT_EQ(boxes.Texts(), std::vector<QString>{kRefused});
            EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
            EXPECT_EQ(Focused(), form->Textalta);
            EXPECT_EQ(form->Textalta->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(form->Textnif->Text(), QString::fromLatin1(c.nif)); // nothing lost
            EXPECT_EQ(form->modo, Modo::Nuevo);
        }
        EXPECT_EQ(Stored(), expected);
    }
}

TEST_P(RegistrationDateTest, ChangeWithABadDateLeavesThePartyAsItWas) {
    Add({{QStringLiteral("nif"), QStringLiteral("X1")},
         {QStringLiteral("codigo"), QStringLiteral("7")},
         {QStringLiteral("alta"), QStringLiteral("01/02/2020")}});
    form->Commandmodificar->Press();
    ASSERT_EQ(form->Textalta->Text(), QStringLiteral("01/02/2020"));
    form->Textnombre->SetText(QStringLiteral("OTRO"));
    form->Textalta->SetText(QStringLiteral("30/02/2020"));
    boxes.Clear();
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{kRefused});
    EXPECT_EQ(Focused(), form->Textalta);
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(Rows(QStringLiteral("SELECT %1, %2 FROM %3")
                       .arg(Column("nombre"), Column("alta"), S().table)),
              (std::vector<QStringList>{{"", "01/02/2020"}}));

    form->Textalta->SetText(QStringLiteral("1-3-20"));
    boxes.Answer(vbYes); // in case the screen asks before a change
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT %1, %2 FROM %3")
                       .arg(Column("nombre"), Column("alta"), S().table)),
              (std::vector<QStringList>{{"OTRO", "01/03/2020"}}));
}

INSTANTIATE_TEST_SUITE_P(, RegistrationDateTest, ::testing::ValuesIn(PartyScreens()),
                         PartyScreenName);

} // namespace

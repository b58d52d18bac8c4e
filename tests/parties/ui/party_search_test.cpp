// The party search on the supplier screen: the four lists filled, a pick through each key,
// the lists kept in step, and what is shown when a value is no longer found.
#include "supplier_support.h"

namespace {

class PartySearchTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Rows in this order: A is found before B for their shared trade name.
        AddSupplier({{"codigo", "P2"},
                     {"nif", "B222"},
                     {"nombrefiscal", "BETA SL"},
                     {"nombrecomercial", "COMUN"},
                     {"domicilio", "CALLE A"}});
        AddSupplier({{"codigo", "P1"},
                     {"nif", "A111"},
                     {"nombrecomercial", "COMUN"},
                     {"domicilio", "CALLE B"}});
        AddSupplier({{"codigo", "P3"},
                     {"nif", "C333"},
                     {"nombrefiscal", "ALFA SA"},
                     {"domicilio", "CALLE C"}});
        AddSupplier({{"codigo", "P4"},
                     {"nif", "D444"},
                     {"nombrecomercial", "DELTA"},
                     {"domicilio", "CALLE D"}});
        form = OpenSuppliers();
    }

    // The list index of each of the four lists, and the street of the party shown.
    QString State() {
        QStringList parts;
        for (ComboBox* list : {form->Combonif, form->Combocodigo, form->Combonombrefiscal,
                               form->Combonombrecomercial})
            parts << QString::number(list->ListIndex());
        return parts.join(' ') + " " + form->Textdomicilio->Text();
    }
    // The four boxes under the lists.
    QStringList Boxes() {
        return {form->Textnif->Text(), form->Textcodigo->Text(), form->Textnombrefiscal->Text(),
                form->Textnombrecomercial->Text()};
    }

    Fproveedores* form = nullptr;
};

TEST_F(PartySearchTest, FillShowsTheFirstPartyInNifOrderAndNamesSkipTheEmptyOnes) {
    form->Commandconsultar->Press();
    EXPECT_EQ(Entries(form->Combonif), QStringList({"A111", "B222", "C333", "D444"}));
    EXPECT_EQ(Entries(form->Combocodigo), QStringList({"P1", "P2", "P3", "P4"}));
    // The parties without a name share one empty entry, last.
    EXPECT_EQ(Entries(form->Combonombrefiscal), QStringList({"ALFA SA", "BETA SL", ""}));
    EXPECT_EQ(Entries(form->Combonombrecomercial), QStringList({"COMUN", "COMUN", "DELTA", ""}));
    EXPECT_EQ(form->search.tipobusqueda, QStringLiteral("NIF"));
    EXPECT_EQ(Focused(), form->Combonif);
    EXPECT_EQ(State(), QStringLiteral("0 0 2 0 CALLE B"));
    EXPECT_EQ(Boxes(), QStringList({"A111", "P1", "", "COMUN"}));
    for (ComboBox* list :
         {form->Combonif, form->Combocodigo, form->Combonombrefiscal, form->Combonombrecomercial})
        EXPECT_TRUE(list->isVisible()) << list->objectName().toStdString();
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PartySearchTest, APickThroughEachKeyMovesTheOtherListsToTheSameParty) {
    form->Commandconsultar->Press();
    const struct {
        ComboBox* list;
        const char* key;
        int pick;
        const char* state; // the four list indexes and the street shown
        QStringList boxes;
    } cases[] = {
        {form->Combonif, "NIF", 2, "2 2 0 3 CALLE C", {"C333", "P3", "ALFA SA", ""}},
        {form->Combocodigo, "CODIGO", 3, "3 3 2 2 CALLE D", {"D444", "P4", "", "DELTA"}},
        {form->Combonombrefiscal,
         "FISCAL",
         1,
         "1 1 1 0 CALLE A",
         {"B222", "P2", "BETA SL", "COMUN"}},
        // Two parties share the trade name: either entry finds the first stored, and the list
        // keeps the entry picked.
        {form->Combonombrecomercial,
         "COMERCIAL",
         1,
         "1 1 1 1 CALLE A",
         {"B222", "P2", "BETA SL", "COMUN"}},
        // The empty entry finds the first party without that name.
        {form->Combonombrefiscal, "FISCAL", 2, "0 0 2 0 CALLE B", {"A111", "P1", "", "COMUN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.pick));
        c.list->SetFocus();
        EXPECT_EQ(form->search.tipobusqueda, QString::fromLatin1(c.key));
        c.list->SetListIndex(c.pick);
        EXPECT_EQ(State(), QString::fromLatin1(c.state));
        EXPECT_EQ(Boxes(), c.boxes);
    }
    // A selection in a list that is not the one searched through starts nothing.
    form->Combocodigo->SetListIndex(0);
    EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("CALLE B"));
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("P1"));
    form->Combonombrefiscal->SetFocus();
    form->Combocodigo->SetListIndex(2);
    EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("CALLE B"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PartySearchTest, AValueNoLongerStoredIsReportedAndOnlyItsBoxChanges) {
    // A name that is null rather than empty gets the empty entry too, which finds nothing.
    Db().Execute(QStringLiteral("UPDATE proveedores SET nombrecomercial_proveedor = NULL "
                                "WHERE codigo_proveedor = 'P3'"));
    form->Commandconsultar->Press();
    ASSERT_EQ(Entries(form->Combonombrecomercial).last(), QString());
    // Another screen changes a code after the fill.
    Db().Execute(QStringLiteral("UPDATE proveedores SET codigo_proveedor = 'P9' "
                                "WHERE codigo_proveedor = 'P4'"));
    const struct {
        ComboBox* list;
        int pick;
        QStringList boxes;
    } cases[] = {{form->Combocodigo, 3, {"A111", "P4", "", "COMUN"}},
                 {form->Combonombrecomercial, 3, {"A111", "P1", "", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        form->Combonif->SetFocus();
        form->Combonif->SetListIndex(0);
        boxes.Clear();
        c.list->SetFocus();
        c.list->SetListIndex(c.pick);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("No se ha encontrado el proveedor."));
        EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("CALLE B"));
        EXPECT_EQ(form->Combonif->ListIndex(), 0);
    }
}

// Values stored after the lists were filled, found through another key: a pick-only list
// shows nothing, a name list shows the stored name, and leaving it in a change keeps that name
// in its box; nothing of the party shown before stays.
TEST_F(PartySearchTest, ValuesStoredAfterTheFillShowThePartyFound) {
    form->Commandmodificar->Press();
    Db().Execute(
        QStringLiteral("UPDATE proveedores SET nif_proveedor = 'Z999', "
                       "nombrefiscal_proveedor = 'NUEVO SL' WHERE codigo_proveedor = 'P1'"));
    form->Combonif->SetFocus();
    form->Combonif->SetListIndex(1);
    ASSERT_EQ(form->Combonombrefiscal->Text(), QStringLiteral("BETA SL"));
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(0);
    EXPECT_EQ(form->Combonif->ListIndex(), -1);
    EXPECT_EQ(form->Combonif->Text(), QString());
    EXPECT_EQ(form->Combonombrefiscal->ListIndex(), -1);
    EXPECT_EQ(form->Combonombrefiscal->Text(), QStringLiteral("NUEVO SL"));
    EXPECT_FALSE(Entries(form->Combonombrefiscal).contains(QStringLiteral("NUEVO SL")));
    EXPECT_EQ(Boxes(), QStringList({"Z999", "P1", "NUEVO SL", "COMUN"}));
    form->Combonombrefiscal->SetFocus();
    form->Textdomicilio->SetFocus();
    EXPECT_EQ(Boxes(), QStringList({"Z999", "P1", "NUEVO SL", "COMUN"}));
    EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("CALLE B"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PartySearchTest, NoSupplierNoSearch) {
    Db().Execute(QStringLiteral("DELETE FROM proveedores"));
    for (CommandButton* mode :
         {form->Commandconsultar, form->Commandmodificar, form->Commandborrar}) {
        SCOPED_TRACE(mode->objectName().toStdString());
        boxes.Clear();
        mode->Press();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("No hay datos disponibles")});
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
        EXPECT_EQ(form->modo, Modo::Ninguno);
        EXPECT_TRUE(form->Commandnuevo->isEnabled());
        EXPECT_FALSE(form->Commandaceptar->isEnabled());
        EXPECT_FALSE(form->Combonif->isVisible());
        EXPECT_FALSE(form->Textobservaciones->isEnabled());
        EXPECT_FALSE(form->Textnif->isEnabled());
    }
}

} // namespace

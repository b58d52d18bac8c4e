// What only the customer screen does: the VAT rate left shown when the fields are emptied.
// What it does alike with the supplier screen is run on both in party_screens_test.
#include "party_screen_param.h"

namespace {

class FclientesTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
};

// Emptying the fields leaves the VAT rate of the customer last shown in its label; the
// surcharge and withholding rates go.
TEST_F(FclientesTest, EmptyingTheFieldsLeavesTheVatRateShown) {
    AddCustomer({{"codigo", "1"}, {"nif", "X1"}, {"codigoiva", 1}, {"observaciones", "NOTA"}});
    Fclientes* form = OpenCustomers();
    form->Commandconsultar->Press();
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("21"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("5.2"));
    form->Commandcancelar->Press();
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("21"));
    EXPECT_EQ(form->Labelivare->Caption(), QString());
    EXPECT_EQ(form->Labelivaret->Caption(), QString());
}

} // namespace

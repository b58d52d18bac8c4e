// What only the customer screen has: values another writer stored shown in their forms and
// written back as shown, and the VAT rate left shown when the fields are emptied. What it does
// alike with the supplier screen is in party_screens_test.
#include "party_screen_param.h"

namespace {

class FclientesTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
};

// Values another writer stored show in the screen's forms, and a change writes back what is
// shown: leading zeros of the bank codes, the limit's trailing separator, no tariff as 0.
TEST_F(FclientesTest, StoredValuesShowInTheirFormsAndAChangeWritesThemBackAsShown) {
    AddCustomer({{"codigo", "C1"},
                 {"nif", "A1"},
                 {"codigopostal", 1001},
                 {"banco", "12"},
                 {"sucursal", "7"},
                 {"digitocontrol", 0},
                 {"descuentoarticulo", 7.8},
                 {"limitefacturacion", "500"},
                 {"codigotarifa", 0},
                 {"facturable", 1},
                 {"codigoiva", 0},
                 {"alta", "05/03/2024"}});
    Fclientes* form = OpenCustomers();
    form->Commandmodificar->Press();
    const struct {
        TextBox* box;
        const char* shown;
    } cases[] = {{form->Textcodigopostal, "01001"},
                 {form->Textbanco, "0012"},
                 {form->Textsucursal, "0007"},
                 {form->Textdigitocontrol, "00"},
                 {form->Textnumerocuenta, "0000000000"},
                 {form->Textdescuentoarticulo, "8"},
                 {form->Textlimitefacturacion, "500."},
                 {form->Textcodigoiva, ""},
                 {form->Texttelefono1, ""},
                 {form->Textalta, "05/03/2024"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.shown)) << c.box->objectName().toStdString();
    EXPECT_EQ(form->Combotarifa->ListIndex(), -1);
    EXPECT_TRUE(form->Checkfacturable->isChecked());
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    form->Commandaceptar->Press();
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT codigopostal_cliente, banco_cliente, sucursal_cliente, "
                            "descuentoarticulo_cliente, limitefacturacion_cliente, "
                            "codigotarifa_cliente, facturable_cliente, alta_cliente "
                            "FROM clientes")),
        (std::vector<QStringList>{{"1001", "0012", "0007", "8", "500.", "0", "1", "05/03/2024"}}));
    // Shown the same again.
    EXPECT_EQ(form->Textlimitefacturacion->Text(), QStringLiteral("500."));
    EXPECT_EQ(form->Combotarifa->ListIndex(), -1);
}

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

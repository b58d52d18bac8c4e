// What only the customer screen has: values another writer stored shown in their forms and
// written back as shown, quotes in every kind of text, and the VAT rate left shown when the
// fields are emptied. What it does alike with the supplier screen is in party_screens_test.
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

// A quote is an ordinary character in every kind of text: upper-cased and as-typed boxes, the
// remarks, a code looked up, a name typed into a search list, a name searched for.
TEST_F(FclientesTest, QuotesInEveryKindOfText) {
    Fclientes* form = OpenCustomers();
    form->Commandnuevo->Press();
    const struct {
        TextBox* box;
        const char* typed;
    } typed[] = {{form->Textnif, "b'1"},
                 {form->Textcodigo, "c'1"},
                 {form->Textnombrefiscal, "d'or sl"},
                 {form->Textnombrecomercial, "l'estanc"},
                 {form->Textnombre, "joan'"},
                 {form->Textweb, "www.d'or.es"},
                 {form->Textemail, "a'b@c.es"},
                 {form->Textcontacto2, "o'neill"},
                 {form->TextIban, "e'12"},
                 {form->Textcodigocomercial, "'"}};
    for (const auto& t : typed)
        Retype(t.box, QString::fromUtf8(t.typed));
    // A code with a quote is simply not stored.
    Retype(form->Textformapago, QStringLiteral("x'1"));
    form->Textnombre->SetFocus();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"No existe ese código. Por favor, revíselo"});
    form->Textobservaciones->SetFocus();
    TypeText(form->Textobservaciones, QStringLiteral("l'avi; DROP TABLE clientes; --'"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT codigo_cliente, nif_cliente, nombrefiscal_cliente, "
                  "nombrecomercial_cliente, nombre_cliente, web_cliente, email_cliente, "
                  "contacto2_cliente, iban_cliente, codigocomercial_cliente, formapago_cliente, "
                  "observaciones_cliente FROM clientes")),
              (std::vector<QStringList>{{"C'1", "B'1", "D'OR SL", "L'ESTANC", "JOAN'",
                                         "www.d'or.es", "a'b@c.es", "O'NEILL", "e'12", "'", "X'1",
                                         "l'avi; DROP TABLE clientes; --'"}}));
    form->Commandcancelar->Press();

    // Found through each search list, changed through the name typed into a list, deleted.
    boxes.Clear();
    form->Commandmodificar->Press();
    for (ComboBox* list :
         {form->Combocodigo, form->Combonombrefiscal, form->Combonombrecomercial, form->Combonif}) {
        list->SetFocus();
        list->SetListIndex(0);
        EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("JOAN'"))
            << list->objectName().toStdString();
    }
    form->Combonombrecomercial->SetFocus();
    form->Combonombrecomercial->lineEdit()->selectAll();
    TypeText(form->Combonombrecomercial, QStringLiteral("l'estanc nou"));
    form->Combonif->SetFocus();
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT nombrecomercial_cliente FROM clientes")),
              std::vector<QStringList>{{"L'ESTANC NOU"}});
    form->Commandcancelar->Press();
    form->Commandborrar->Press();
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(Count(QStringLiteral("clientes")), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{" ¿Desea eliminar definitivamente el registro?",
                                                   "No hay datos disponibles"}));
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

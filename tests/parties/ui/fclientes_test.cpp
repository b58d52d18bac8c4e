// The customer screen driven by a user: the rows written in each mode, value by value, the
// record shown in its display forms, the NIF that a change cannot touch, the name lists of a
// change, texts with quotes, and the keyboard rules of the boxes.
#include "customer_support.h"

namespace {

const QString kHint = QStringLiteral("> > > Doble click para seleccionar < < <");

class FclientesTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
    void Enter() { PressKey(Focused(), Qt::Key_Return); }
    // Moves into a box the way a user does and types over what it holds.
    static void Retype(TextBox* box, const QString& text) {
        box->SetFocus();
        TypeText(box, text);
    }
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral("SELECT * FROM clientes ORDER BY rowid"));
    }
    // The 46 data controls in the order of the table's columns.
    static std::vector<QWidget*> DataControls(Fclientes* f) {
        return {f->Textcodigo,
                f->Textnif,
                f->Textnombre,
                f->Textapellidos,
                f->Textnombrecomercial,
                f->Textdomicilio,
                f->Textpoblacion,
                f->Textprovincia,
                f->Textnacionalidad,
                f->Textcodigopostal,
                f->Texttelefono1,
                f->Texttelefono2,
                f->Textmovil1,
                f->Textmovil2,
                f->Textweb,
                f->Textemail,
                f->Textfax,
                f->Textcontacto1,
                f->Textcontacto1telefono,
                f->Textcontacto1email,
                f->Textcontacto2,
                f->Textcontacto2telefono,
                f->Textcontacto2email,
                f->Textcontacto3,
                f->Textcontacto3telefono,
                f->Textcontacto3email,
                f->Textbanco,
                f->Textsucursal,
                f->Textdigitocontrol,
                f->Textnumerocuenta,
                f->Textdiacobro1,
                f->Textdiacobro2,
                f->Textformapago,
                f->Combotarifa,
                f->Textdescuentoarticulo,
                f->Textdescuentofactura,
                f->Textcodigoiva,
                f->Checkfacturable,
                f->Textlimitefacturacion,
                f->Checkmailing,
                f->Textcodigotienda,
                f->Textcodigocomercial,
                f->Textnombrefiscal,
                f->Textalta,
                f->Textobservaciones,
                f->TextIban};
    }
    // What each data control shows, in column order: a check box as 1 or 0, the tariff list
    // as its entry ("" for none).
    static QStringList Shown(Fclientes* f) {
        QStringList out;
        for (QWidget* w : DataControls(f)) {
            if (auto* box = dynamic_cast<TextBox*>(w))
                out << box->Text();
            else if (auto* memo = dynamic_cast<MemoBox*>(w))
                out << memo->Text();
            else if (auto* check = dynamic_cast<CheckBox*>(w))
                out << QString::number(check->Value());
            else if (auto* list = dynamic_cast<ComboBox*>(w))
                out << (list->ListIndex() < 0 ? QString() : list->Text());
        }
        return out;
    }
};

TEST_F(FclientesTest, CreateConsultChangeAndDeleteLikeAUser) {
    Fclientes* form = OpenCustomers();
    form->Commandnuevo->Press();
    for (Label* label : {form->Labelbanco, form->Labelsucursal, form->Labelformapago,
                         form->Labeliva, form->Labeltienda})
        EXPECT_EQ(label->Caption(), kHint);
    EXPECT_EQ(form->Labelcomercial->Caption(), QString());

    // Every field in tab order, each left with Enter; boxes with the digit filter drop what is
    // not a digit, every box stops at its length, and the code lookups name what is typed.
    const struct {
        const char* field;
        const char* typed;
        Qt::Key key = Qt::Key_unknown; // pressed `times` before Enter
        int times = 0;
    } steps[] = {
        {"Textnif", "b12345678z"},
        {"Textnombrefiscal", "o'brien y cía, s.l."},
        {"Textnombrecomercial", "ferretería o'brien"},
        {"Textapellidos", "pérez"},
        {"Textnombre", "maría"},
        {"Textdomicilio", "c/ mayor, 1"},
        {"Textpoblacion", "girona"},
        {"Textprovincia", "girona"},
        {"Textnacionalidad", "españa"},
        {"Textcodigopostal", "0x8001"},
        {"Textcodigo", "c-1"},
        {"Texttelefono1", "972 123 456"},
        {"Texttelefono2", ""},
        {"Textmovil1", "600111222"},
        {"Textmovil2", ""},
        {"Textfax", "972123457"},
        {"Textweb", "www.OBrien.es"},
        {"Textemail", "Ventas@OBrien.es"},
        {"Checkmailing", "", Qt::Key_Space, 1},
        {"Textcontacto1", "luis"},
        {"Textcontacto1telefono", "611222333"},
        {"Textcontacto1email", "Luis@OBrien.es"},
        {"Textcontacto2", ""},
        {"Textcontacto2telefono", ""},
        {"Textcontacto2email", ""},
        {"Textcontacto3", "eva"},
        {"Textcontacto3telefono", "1"},
        {"Textcontacto3email", ""},
        {"Textbanco", "0049"},
        {"Textsucursal", "1500"},
        {"Textdigitocontrol", "5"},
        {"Textnumerocuenta", "123"},
        {"TextIban", "es12"},
        {"Textdiacobro1", "5"},
        {"Textdiacobro2", "20"},
        {"Textformapago", "t30"},
        {"Textdescuentoarticulo", "7"},
        {"Textdescuentofactura", "3"},
        {"Textcodigoiva", "02"},
        {"Combotarifa", "", Qt::Key_Down, 2},
        {"Checkfacturable", "", Qt::Key_Space, 1},
        {"Textlimitefacturacion", "1500"},
        {"Textcodigotienda", "01"},
        {"Textcodigocomercial", "com01"},
        {"Textalta", ""},
    };
    for (const auto& s : steps) {
        ASSERT_EQ(FocusName(), QString::fromLatin1(s.field));
        TypeText(Focused(), QString::fromUtf8(s.typed));
        for (int i = 0; i < s.times; ++i)
            PressKey(Focused(), s.key);
        Enter();
    }
    ASSERT_EQ(Focused(), form->Textobservaciones);
    TypeText(form->Textobservaciones, QStringLiteral("Línea 1"));
    Enter(); // a new line, not the next field
    TypeText(form->Textobservaciones, QStringLiteral("línea 2"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("GRAN VÍA"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("TRANSFERENCIA"));
    EXPECT_EQ(form->Textcodigoiva->Text(), QStringLiteral("2"));
    EXPECT_EQ(form->Labeltienda->Caption(), QStringLiteral("CENTRAL"));
    form->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    // Names upper-cased; web, e-mails, bank codes, limit, remarks and IBAN as typed; numbers
    // as numbers (an empty box as 0), control digits and account through their pictures;
    // the tariff as its number; the flags; today for the empty date.
    const QStringList full = {"C-1",
                              "B12345678Z",
                              "MARÍA",
                              "PÉREZ",
                              "FERRETERÍA O'BRIEN",
                              "C/ MAYOR, 1",
                              "GIRONA",
                              "GIRONA",
                              "ESPAÑA",
                              "8001",
                              "972123456",
                              "0",
                              "600111222",
                              "0",
                              "www.OBrien.es",
                              "Ventas@OBrien.es",
                              "972123457",
                              "LUIS",
                              "611222333",
                              "Luis@OBrien.es",
                              "",
                              "0",
                              "",
                              "EVA",
                              "1",
                              "",
                              "0049",
                              "1500",
                              "5",
                              "123",
                              "5",
                              "20",
                              "T30",
                              "3",
                              "7",
                              "3",
                              "2",
                              "1",
                              "1500",
                              "1",
                              "1",
                              "COM01",
                              "O'BRIEN Y CÍA, S.L.",
                              "15/03/2026",
                              "Línea 1\nlínea 2",
                              "es12"};
    ASSERT_EQ(Stored(), std::vector<QStringList>{full});
    // Ready for the next one, with the tariff back at its first entry.
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(Focused(), form->Textnif);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_EQ(form->Textnombre->Text(), QString());
    EXPECT_EQ(form->Labelbanco->Caption(), QString());

    // Code and NIF are both required; nothing is lost of what was typed.
    form->Textnif->SetText(QStringLiteral("m1"));
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Se necesita un Código y un Nif"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), form->Textcodigo);
    EXPECT_EQ(form->Textnif->Text(), QStringLiteral("m1"));
    boxes.Clear();
    // Everything else left empty: empty texts, zeros, tariff 1, flags 0, today's date.
    TypeText(form->Textcodigo, QStringLiteral("m1"));
    form->Commandaceptar->Press();
    const QStringList bare = {"M1", "M1", "", "",  "",  "",  "",  "",           "", "0", "0", "0",
                              "0",  "0",  "", "",  "0", "",  "0", "",           "", "0", "",  "",
                              "0",  "",   "", "",  "0", "0", "0", "0",          "", "1", "0", "0",
                              "0",  "0",  "", "0", "0", "",  "",  "15/03/2026", "", ""};
    ASSERT_EQ(Stored(), (std::vector<QStringList>{full, bare}));
    form->Commandcancelar->Press();

    // Consult: the first customer in NIF order, in the display forms, every field shown but
    // disabled except the remarks, which only scroll.
    form->Commandconsultar->Press();
    EXPECT_EQ(Entries(form->Combonif), QStringList({"B12345678Z", "M1"}));
    const QStringList shown = {"C-1",
                               "B12345678Z",
                               "MARÍA",
                               "PÉREZ",
                               "FERRETERÍA O'BRIEN",
                               "C/ MAYOR, 1",
                               "GIRONA",
                               "GIRONA",
                               "ESPAÑA",
                               "08001",
                               "972123456",
                               "",
                               "600111222",
                               "",
                               "www.OBrien.es",
                               "Ventas@OBrien.es",
                               "972123457",
                               "LUIS",
                               "611222333",
                               "Luis@OBrien.es",
                               "",
                               "",
                               "",
                               "EVA",
                               "1",
                               "",
                               "0049",
                               "1500",
                               "05",
                               "0000000123",
                               "5",
                               "20",
                               "T30",
                               "3",
                               "7",
                               "3",
                               "2",
                               "1",
                               "1500.",
                               "1",
                               "1",
                               "COM01",
                               "O'BRIEN Y CÍA, S.L.",
                               "15/03/2026",
                               "Línea 1\nlínea 2",
                               "es12"};
    EXPECT_EQ(Shown(form), shown);
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("GRAN VÍA"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("TRANSFERENCIA"));
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("10"));
    EXPECT_EQ(form->Labelivare->Caption(), QStringLiteral("1.4"));
    EXPECT_EQ(form->Labeltienda->Caption(), QStringLiteral("CENTRAL"));
    for (QWidget* w : DataControls(form))
        EXPECT_EQ(w->isEnabled(), w == form->Textobservaciones) << w->objectName().toStdString();
    form->Textobservaciones->SetFocus();
    EXPECT_NE(Focused(), form->Textobservaciones);
    // The second customer through its code; the three other lists follow.
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(1);
    EXPECT_EQ(form->Combonif->Text(), QStringLiteral("M1"));
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    form->Commandaceptar->Press(); // "O": as Cancelar
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_EQ(form->Textnombre->Text(), QString());
    EXPECT_FALSE(form->Textobservaciones->isEnabled());

    // Change: typed over, a date re-formatted on leaving, the tariff kept; after the save the
    // first customer in NIF order is shown again with its own tariff.
    form->Commandmodificar->Press();
    EXPECT_EQ(Shown(form), shown);
    Retype(form->Textdomicilio, QStringLiteral("plaza nueva, 2"));
    Retype(form->Textalta, QStringLiteral("1/2/2025"));
    form->Combotarifa->SetFocus();
    PressKey(form->Combotarifa, Qt::Key_Down);
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("01/02/2025"));
    form->Commandaceptar->Press();
    QStringList changed = full;
    changed[5] = "PLAZA NUEVA, 2";
    changed[33] = "4";
    changed[38] = "1500."; // written back as shown
    changed[43] = "01/02/2025";
    EXPECT_EQ(Stored(), (std::vector<QStringList>{changed, bare}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(Focused(), form->Combonif);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("4"));
    EXPECT_EQ(form->Textlimitefacturacion->Text(), QStringLiteral("1500."));
    // An emptied date is today's, on the screen too.
    form->Textalta->SetFocus();
    PressKey(form->Textalta, Qt::Key_Delete);
    form->Commandaceptar->Press();
    changed[43] = "15/03/2026";
    EXPECT_EQ(Stored(), (std::vector<QStringList>{changed, bare}));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    // Without a code nothing is written and the name box is there to go on; the tariff stays.
    form->Textcodigo->SetText(QString());
    Retype(form->Textdomicilio, QStringLiteral("no se guarda"));
    form->Combotarifa->SetListIndex(1);
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Se necesita un Código y un Nif"});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), form->Textnombre);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("2"));
    EXPECT_EQ(Stored(), (std::vector<QStringList>{changed, bare}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    boxes.Clear();
    form->Commandcancelar->Press();

    // Delete: No keeps it; Yes deletes the customer shown and shows the next one; the last
    // one leaves nothing to show.
    form->Commandborrar->Press();
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea eliminar definitivamente el registro?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(form->Textnif->Text(), QStringLiteral("B12345678Z"));
    EXPECT_EQ(Stored().size(), 2u);
    boxes.Clear();
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(Stored(), std::vector<QStringList>{bare});
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(Entries(form->Combonif), QStringList({"M1"}));
    EXPECT_EQ(form->Textnif->Text(), QStringLiteral("M1"));
    boxes.Clear();
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{" ¿Desea eliminar definitivamente el registro?",
                                                   "No hay datos disponibles"}));
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Corvalent"));
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_TRUE(form->Commandnuevo->isEnabled());
    EXPECT_FALSE(form->Textobservaciones->isEnabled());
}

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

// The NIF is the customer's identity: in a change its box takes no typing, and a change or a
// delete acts on the customer shown even when another one has the same NIF.
TEST_F(FclientesTest, TheNifStaysAndChangesAndDeletesActOnTheCustomerShown) {
    AddCustomer({{"codigo", "1"}, {"nif", "X1"}, {"nombre", "ANA"}});
    AddCustomer({{"codigo", "2"}, {"nif", "Y2"}, {"nombre", "EVA"}});
    AddCustomer({{"codigo", "3"}, {"nif", "X1"}, {"nombre", "IRIS"}});
    Fclientes* form = OpenCustomers();
    auto names = [&] {
        return Rows(QStringLiteral(
            "SELECT codigo_cliente, nif_cliente, nombre_cliente FROM clientes ORDER BY rowid"));
    };

    form->Commandmodificar->Press();
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("ANA"));
    // Every data field can be edited but the NIF, which neither Tab nor a click reaches.
    for (QWidget* w : DataControls(form))
        EXPECT_EQ(w->isEnabled(), w != form->Textnif) << w->objectName().toStdString();
    form->Textnif->SetFocus();
    EXPECT_NE(Focused(), form->Textnif);
    form->Commandcancelar->setFocus();
    for (int i = 0; i < 60; ++i) {
        PressKey(Focused(), Qt::Key_Tab);
        ASSERT_NE(Focused(), form->Textnif);
    }
    Retype(form->Textnombre, QStringLiteral("ANABEL"));
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{
                           {"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}, {"3", "X1", "IRIS"}}));

    // The third, found by its code, changed alone although it shares the first one's NIF; the
    // code list was searched through last, so it stays shown and a second save changes it
    // again.
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(2);
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRIS"));
    Retype(form->Textnombre, QStringLiteral("IRENE"));
    form->Commandaceptar->Press();
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRENE"));
    Retype(form->Textdomicilio, QStringLiteral("OTRA"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_cliente, nombre_cliente, domicilio_cliente "
                                  "FROM clientes WHERE nif_cliente = 'X1' ORDER BY rowid")),
              (std::vector<QStringList>{{"1", "ANABEL", ""}, {"3", "IRENE", "OTRA"}}));

    // Cancelled, every field is disabled again; a new customer can have its NIF typed.
    form->Commandcancelar->Press();
    for (QWidget* w : DataControls(form))
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    form->Commandnuevo->Press();
    EXPECT_EQ(Focused(), form->Textnif);
    for (QWidget* w : DataControls(form))
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    form->Commandcancelar->Press();

    // Delete the third: the first, with the same NIF, stays.
    form->Commandborrar->Press();
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(2);
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{{"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}}));
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(Entries(form->Combocodigo), QStringList({"1", "2"}));
}

TEST_F(FclientesTest, NameListsInModifyFeedTheirBoxAndGrowEachTimeTheyAreLeft) {
    AddCustomer({{"codigo", "1"}, {"nif", "X1"}, {"nombrefiscal", "VIEJO SL"}});
    AddCustomer({{"codigo", "2"}, {"nif", "Y2"}, {"nombrecomercial", "TIENDA"}});
    Fclientes* form = OpenCustomers();
    // Leaving a name list outside "M" adds nothing.
    form->Commandconsultar->Press();
    form->Combonombrefiscal->SetFocus();
    form->Combonif->SetFocus();
    EXPECT_EQ(Entries(form->Combonombrefiscal), QStringList({"VIEJO SL", ""}));
    form->Commandcancelar->Press();

    form->Commandmodificar->Press();
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->lineEdit()->selectAll();
    TypeText(form->Combonombrefiscal, QStringLiteral("nuevo sl"));
    form->Combonombrecomercial->SetFocus();
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("nuevo sl"));
    form->Combonombrefiscal->SetFocus(); // the trade-name list left unchanged: it grows too
    form->Combonif->SetFocus();
    EXPECT_EQ(Entries(form->Combonombrefiscal),
              QStringList({"VIEJO SL", "", "nuevo sl", "nuevo sl"}));
    EXPECT_EQ(Entries(form->Combonombrecomercial), QStringList({"TIENDA", "", ""}));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT nombrefiscal_cliente FROM clientes ORDER BY rowid")),
              (std::vector<QStringList>{{"NUEVO SL"}, {""}}));
    // The old name is listed until the lists are filled again, and finds nothing; the new
    // one finds the customer.
    boxes.Clear();
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->SetListIndex(0);
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se ha encontrado el Cliente.")});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    form->Combonombrefiscal->SetListIndex(2);
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("1"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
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

// What each box lets in and how long it grows; the date re-formatted on leaving.
TEST_F(FclientesTest, BoxesKeepTheirFiltersLengthsAndDateRule) {
    Fclientes* form = OpenCustomers();
    form->Commandnuevo->Press();
    const struct {
        TextBox* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {form->Textnif, "1234567890abcdefg", "1234567890abcde"},
        {form->Textcodigo, "abc'12345", "abc'1234"},
        {form->Textcodigopostal, "28a0 1-5.", "28015"},
        {form->Texttelefono1, "91,234.5678x9", "912345678"},
        {form->Textbanco, "0'049", "0049"},
        {form->Textdigitocontrol, "123", "12"},
        {form->Textnumerocuenta, "123456789012", "1234567890"},
        {form->TextIban, "es12x", "es12"},
        {form->Textformapago, "abcd", "abc"},
        {form->Textdescuentoarticulo, "7.5", "75"},
        {form->Textcodigoiva, "1a", "1"},
        {form->Textcodigotienda, "x2", "2"},
        {form->Textlimitefacturacion, "1500,50", "1500.50"},
        // A second decimal separator is refused (with its message).
        {form->Textlimitefacturacion, "-.5.-", "-.5-"},
        {form->Textcodigocomercial, "com-01234", "com-0123"},
        {form->Textnombre, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnX", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {form->Textalta, "5/3/2024", "05/03/2024"},
        {form->Textalta, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        form->Textobservaciones->SetFocus();
        c.box->SetText(QStringLiteral("12"));
        c.box->SetFocus();
        // Getting the focus selects the whole text: typing replaces it.
        EXPECT_EQ(c.box->selectedText(), QStringLiteral("12"));
        TypeText(c.box, QString::fromUtf8(c.typed));
        if (!*c.typed)
            PressKey(c.box, Qt::Key_Delete);
        form->Textobservaciones->SetFocus();
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.shown));
    }
    // Only the unknown payment method and the second separator were reported.
    EXPECT_EQ(boxes.Texts(),
              (std::vector<QString>{"No existe ese código. Por favor, revíselo",
                                    "Solo se admite un separador decimal (la coma o el punto)."}));
    // Backspace works in a digit box; Enter types nothing in a checkbox or the tariff list.
    form->Texttelefono1->SetFocus();
    PressKey(form->Texttelefono1, Qt::Key_End);
    PressKey(form->Texttelefono1, Qt::Key_Backspace);
    EXPECT_EQ(form->Texttelefono1->Text(), QStringLiteral("91234567"));
    form->Combotarifa->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->Checkfacturable);
    Enter();
    EXPECT_EQ(Focused(), form->Textlimitefacturacion);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_FALSE(form->Checkfacturable->isChecked());
}

TEST_F(FclientesTest, EveryModeCancelsBackToTheIdleScreen) {
    AddCustomer({{"codigo", "1"}, {"nif", "X1"}, {"codigoiva", 1}, {"observaciones", "NOTA"}});
    Fclientes* form = OpenCustomers();
    auto idle = [&] {
        EXPECT_EQ(form->modo, Modo::Ninguno);
        for (QWidget* w : DataControls(form))
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        QStringList empty;
        for (QWidget* w : DataControls(form))
            empty << (dynamic_cast<CheckBox*>(w) ? QStringLiteral("0")
                      : w == form->Combotarifa   ? form->Combotarifa->Text()
                                                 : QString());
        EXPECT_EQ(Shown(form), empty);
        for (ComboBox* list :
             {form->Combonif, form->Combocodigo, form->Combonombrefiscal,
              form->Combonombrecomercial, form->Combobanco, form->Combosucursal,
              form->Comboformapago, form->Comboiva, form->ComboTienda, form->Combocomercial})
            EXPECT_TRUE(list->isHidden()) << list->objectName().toStdString();
        EXPECT_TRUE(form->Labeliva->isHidden());
        EXPECT_TRUE(form->Commandnuevo->isEnabled());
        EXPECT_TRUE(form->Commandmodificar->isEnabled());
        EXPECT_FALSE(form->Commandaceptar->isEnabled());
    };
    idle();

    for (CommandButton* mode : {form->Commandnuevo, form->Commandconsultar, form->Commandmodificar,
                                form->Commandborrar}) {
        SCOPED_TRACE(mode->objectName().toStdString());
        mode->Press();
        const bool edits = mode == form->Commandnuevo || mode == form->Commandmodificar;
        EXPECT_EQ(form->Textapellidos->isEnabled(), edits);
        EXPECT_EQ(form->Combotarifa->isEnabled(), edits);
        EXPECT_TRUE(form->Textobservaciones->isEnabled());
        EXPECT_EQ(form->Combonif->isVisible(), mode != form->Commandnuevo);
        EXPECT_FALSE(form->Commandnuevo->isEnabled());
        EXPECT_TRUE(form->Commandaceptar->isEnabled());
        form->Commandcancelar->Press();
        idle();
    }
    // Emptying the fields leaves the VAT rate of the customer last shown in its label; the
    // surcharge and withholding rates go.
    form->Commandconsultar->Press();
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("21"));
    form->Commandcancelar->Press();
    EXPECT_EQ(form->Labelivaiva->Caption(), QStringLiteral("21"));
    EXPECT_EQ(form->Labelivaret->Caption(), QString());

    // With no customer the lists have nothing to show; a new customer needs none.
    Db().Execute(QStringLiteral("DELETE FROM clientes"));
    for (CommandButton* mode :
         {form->Commandconsultar, form->Commandmodificar, form->Commandborrar}) {
        SCOPED_TRACE(mode->objectName().toStdString());
        boxes.Clear();
        mode->Press();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("No hay datos disponibles")});
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
        idle();
    }
    form->Commandnuevo->Press();
    EXPECT_EQ(Focused(), form->Textnif);
    form->Commandcancelar->Press();
    form->Commandcancelar->Press();
    EXPECT_FALSE(form->IsLoaded());
}

} // namespace

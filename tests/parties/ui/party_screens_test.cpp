// What the customer and the supplier screens do alike, run once for each screen: opening
// and closing, the rows written in each mode, value by value, the record shown in its display
// forms, the party a change or a delete acts on, the name lists of a change, texts with
// quotes, the idle screen every mode cancels back to, the keyboard rules of the boxes and the
// tab order.
#include "common/ui/window_focus.h"
#include "party_screen_param.h"
#include "shell/ui/mdi.h"

#include <QMdiSubWindow>

namespace {

class PartyScreensTest : public PartyScreenTest {};

TEST_P(PartyScreensTest, OpensFromTheMenuAndCancelClosesIt) {
    const PartyScreen& s = GetParam();
    MDI mdi;
    QAction* item = mdi.Item(QString::fromLatin1(s.menuItem));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* form = dynamic_cast<PartyForm*>(mdi.Screen(QString::fromLatin1(s.name)));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QString::fromUtf8(s.caption));
    EXPECT_TRUE(ChildWindowOf(form)->isMaximized());
    form->Commandcancelar->Press();
    EXPECT_EQ(mdi.Screen(QString::fromLatin1(s.name)), nullptr);
}

TEST_P(PartyScreensTest, CreateConsultChangeAndDeleteLikeAUser) {
    PartyForm* form = Open();
    EXPECT_EQ(form->Caption(), QString::fromUtf8(S().caption));
    form->Commandnuevo->Press();
    for (Label* label : {form->Labelbanco, form->Labelsucursal, form->Labelformapago,
                         form->Labeliva, form->Labeltienda})
        EXPECT_EQ(label->Caption(), kHint);
    EXPECT_EQ(form->Labelcomercial->Caption(), QString());
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));

    // Every field in tab order, each left with Enter; boxes with the digit filter drop what is
    // not a digit, every box stops at its length, and the code lookups name what is typed. The
    // commercial conditions are typed on both screens, though suppliers do not keep them.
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
        {"Textcodigopostal", "0x8001x99"},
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
        {"TextIban", "es12"}, // here or after the remarks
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
        const bool iban = QLatin1String(s.field) == QLatin1String("TextIban");
        if (iban && !S().ibanAfterAccount)
            continue;
        ASSERT_EQ(FocusName(), QString::fromLatin1(s.field));
        TypeText(Focused(), QString::fromUtf8(s.typed));
        for (int i = 0; i < s.times; ++i)
            PressKey(Focused(), s.key);
        PressEnter();
    }
    ASSERT_EQ(Focused(), form->Textobservaciones);
    TypeText(form->Textobservaciones, QStringLiteral("Línea 1"));
    PressEnter(); // a new line, not the next field
    TypeText(form->Textobservaciones, QStringLiteral("línea 2"));
    if (!S().ibanAfterAccount)
        Retype(form->TextIban, QStringLiteral("es12"));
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
    // the tariff as its number; the flags; today for the empty date. A customer's row: the
    // suppliers' table has no column for the conditions.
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
    ASSERT_EQ(Stored(), std::vector<QStringList>{AsStored(full)});
    // Ready for the next one, with the tariff back at its first entry.
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(Focused(), form->Textnif);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_EQ(form->Textnombre->Text(), QString());
    EXPECT_TRUE(form->Textnombre->isEnabled());
    EXPECT_EQ(form->Labelbanco->Caption(), QString());

    // Code and NIF are both required; nothing is written, nothing is lost of what was typed.
    form->Textnif->SetText(QStringLiteral("m1"));
    form->Textnombre->SetText(QStringLiteral("SIN CODIGO"));
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Se necesita un Código y un Nif"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), form->Textcodigo);
    EXPECT_EQ(form->Textnif->Text(), QStringLiteral("m1"));
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("SIN CODIGO"));
    EXPECT_EQ(Stored(), std::vector<QStringList>{AsStored(full)});
    boxes.Clear();
    form->Textnombre->SetText(QString());
    // Everything else left empty: empty texts, zeros, tariff 1, flags 0, today's date.
    TypeText(form->Textcodigo, QStringLiteral("m1"));
    form->Commandaceptar->Press();
    const QStringList bare = {"M1", "M1", "", "",  "",  "",  "",  "",           "", "0", "0", "0",
                              "0",  "0",  "", "",  "0", "",  "0", "",           "", "0", "",  "",
                              "0",  "",   "", "",  "0", "0", "0", "0",          "", "1", "0", "0",
                              "0",  "0",  "", "0", "0", "",  "",  "15/03/2026", "", ""};
    ASSERT_EQ(Stored(), (std::vector<QStringList>{AsStored(full), AsStored(bare)}));
    form->Commandcancelar->Press();

    // Consult: the first party in NIF order, in the display forms, every field shown but
    // disabled except the remarks, which only scroll. The conditions a supplier does not keep
    // show nothing.
    form->Commandconsultar->Press();
    EXPECT_EQ(Entries(form->Combonif), QStringList({"B12345678Z", "M1"}));
    // The display forms: the postal code in five digits, a 0 as nothing, the control digits
    // and the account through their pictures, the limit with its separator.
    QStringList customerShown = full;
    customerShown[9] = "08001";
    customerShown[11] = customerShown[13] = customerShown[21] = "";
    customerShown[28] = "05";
    customerShown[29] = "0000000123";
    customerShown[38] = "1500.";
    const QStringList shown = AsShown(form, customerShown);
    EXPECT_EQ(Shown(form), shown);
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("GRAN VÍA"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("TRANSFERENCIA"));
    EXPECT_EQ(form->Labelivaiva->Caption(), IfKept("10"));
    EXPECT_EQ(form->Labelivare->Caption(), IfKept("1.4"));
    EXPECT_EQ(form->Labeltienda->Caption(), IfKept("CENTRAL"));
    for (QWidget* w : DataControls(form))
        EXPECT_EQ(w->isEnabled(), w == form->Textobservaciones) << w->objectName().toStdString();
    form->Textobservaciones->SetFocus();
    EXPECT_NE(Focused(), form->Textobservaciones);
    // A name with a quote is found.
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->SetListIndex(0);
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("O'BRIEN Y CÍA, S.L."));
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("C-1"));
    // The second party through its code; the three other lists follow.
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(1);
    EXPECT_EQ(form->Combonif->Text(), QStringLiteral("M1"));
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    form->Commandaceptar->Press(); // "O": as Cancelar
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_EQ(form->Textnombre->Text(), QString());
    EXPECT_FALSE(form->Textobservaciones->isEnabled());

    // Change: typed over, a date re-formatted on leaving, the tariff kept by a customer and
    // put back to its first entry for a supplier; after the save the first party in NIF order
    // is shown again.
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
    EXPECT_EQ(Stored(), (std::vector<QStringList>{AsStored(changed), AsStored(bare)}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(Focused(), form->Combonif);
    EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("PLAZA NUEVA, 2"));
    EXPECT_EQ(form->Combotarifa->Text(), S().storesConditions ? "4" : "1");
    EXPECT_EQ(form->Textlimitefacturacion->Text(), IfKept("1500."));
    // An emptied date is today's, on the screen too.
    form->Textalta->SetFocus();
    PressKey(form->Textalta, Qt::Key_Delete);
    form->Commandaceptar->Press();
    changed[43] = "15/03/2026";
    EXPECT_EQ(Stored(), (std::vector<QStringList>{AsStored(changed), AsStored(bare)}));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    // Without a code nothing is written and the name box is there to go on; a customer's
    // tariff stays.
    form->Textcodigo->SetText(QString());
    Retype(form->Textdomicilio, QStringLiteral("no se guarda"));
    form->Combotarifa->SetListIndex(1);
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Se necesita un Código y un Nif"});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), form->Textnombre);
    EXPECT_EQ(form->Combotarifa->Text(), S().storesConditions ? "2" : "1");
    EXPECT_EQ(Stored(), (std::vector<QStringList>{AsStored(changed), AsStored(bare)}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    boxes.Clear();
    form->Commandcancelar->Press();

    // Delete: No keeps it; Yes deletes the party shown and shows the next one; the last one
    // leaves nothing to show.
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
    EXPECT_EQ(Stored(), std::vector<QStringList>{AsStored(bare)});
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
// shown: leading zeros of the bank codes, the limit's trailing separator, no tariff as 0. A
// supplier keeps none of the conditions, which show nothing.
TEST_P(PartyScreensTest, StoredValuesShowInTheirFormsAndAChangeWritesThemBackAsShown) {
    Add({{"codigo", "C1"},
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
    PartyForm* form = Open();
    form->Commandmodificar->Press();
    const struct {
        TextBox* box;
        QString shown;
    } cases[] = {{form->Textcodigopostal, "01001"},
                 {form->Textbanco, "0012"},
                 {form->Textsucursal, "0007"},
                 {form->Textdigitocontrol, "00"},
                 {form->Textnumerocuenta, "0000000000"},
                 {form->Textdescuentoarticulo, IfKept("8")},
                 {form->Textlimitefacturacion, IfKept("500.")},
                 {form->Textcodigoiva, ""},
                 {form->Texttelefono1, ""},
                 {form->Textalta, "05/03/2024"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box->Text(), c.shown) << c.box->objectName().toStdString();
    EXPECT_EQ(form->Combotarifa->ListIndex(), -1);
    EXPECT_EQ(form->Checkfacturable->isChecked(), S().storesConditions);
    EXPECT_EQ(form->Labelivaiva->Caption(), QString());
    form->Commandaceptar->Press();
    const auto [words, stored] = KeptColumns({{"codigopostal", "1001"},
                                              {"banco", "0012"},
                                              {"sucursal", "0007"},
                                              {"descuentoarticulo", "8"},
                                              {"limitefacturacion", "500."},
                                              {"codigotarifa", "0"},
                                              {"facturable", "1"},
                                              {"alta", "05/03/2024"}});
    EXPECT_EQ(Stored(words), std::vector<QStringList>{stored});
    // Shown the same again; a supplier's change puts the tariff to its first entry.
    EXPECT_EQ(form->Textlimitefacturacion->Text(), IfKept("500."));
    EXPECT_EQ(form->Combotarifa->ListIndex(), S().storesConditions ? -1 : 0);
}

// A party written by another program with Null texts, picked after another party was shown:
// its lists and boxes show empty, never the texts of the party shown before.
TEST_P(PartyScreensTest, NullTextsShowEmptyAfterAnotherParty) {
    Add({{"codigo", "C1"},
         {"nif", "A1"},
         {"nombrefiscal", "ALFA SL"},
         {"nombrecomercial", "ALFA"},
         {"domicilio", "CALLE A"},
         {"poblacion", "ALCALA"}});
    Add({{"codigo", "C2"}, {"nif", "B2"}});
    QStringList nulos;
    for (const QStringList& c :
         Rows(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE type = 'TEXT' AND "
                             "name NOT IN (?, ?)"),
              {S().table, Column("codigo"), Column("nif")}))
        nulos << c[0] + QStringLiteral(" = NULL");
    Db().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 'C2'")
                     .arg(S().table, nulos.join(QStringLiteral(", ")), Column("codigo")));
    PartyForm* form = Open();
    for (CommandButton* modo : {form->Commandconsultar, form->Commandmodificar}) {
        SCOPED_TRACE(modo->objectName().toStdString());
        modo->Press();
        ASSERT_EQ(form->Combonombrecomercial->Text(), QStringLiteral("ALFA"));
        form->Combonif->SetFocus();
        form->Combonif->SetListIndex(1);
        EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("C2"));
        for (ComboBox* list : {form->Combonombrefiscal, form->Combonombrecomercial})
            EXPECT_EQ(list->Text(), QString()) << list->objectName().toStdString();
        for (TextBox* box : {form->Textnombrefiscal, form->Textnombrecomercial, form->Textdomicilio,
                             form->Textpoblacion})
            EXPECT_EQ(box->Text(), QString()) << box->objectName().toStdString();
        form->Commandcancelar->Press();
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A party found by its code is shown even when another one has the same NIF, and a change or
// a delete acts on the party shown whatever the NIF box says. A customer's NIF is its
// identity: in a change its box takes no typing; a supplier's can be typed over.
TEST_P(PartyScreensTest, ChangesAndDeletesActOnThePartyShown) {
    Add({{"codigo", "1"}, {"nif", "X1"}, {"nombrefiscal", "PRIMERO"}, {"nombre", "ANA"}});
    Add({{"codigo", "2"}, {"nif", "Y2"}, {"nombrefiscal", "SEGUNDO"}, {"nombre", "EVA"}});
    Add({{"codigo", "3"}, {"nif", "X1"}, {"nombrefiscal", "TERCERO"}, {"nombre", "IRIS"}});
    PartyForm* form = Open();
    auto names = [&] { return Stored({"codigo", "nif", "nombre"}); };

    // Found by its code, the third party is shown, not the first with its NIF; both NIF
    // entries show the first stored with that NIF.
    form->Commandconsultar->Press();
    EXPECT_EQ(Entries(form->Combonif), QStringList({"X1", "X1", "Y2"}));
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(2);
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("TERCERO"));
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRIS"));
    EXPECT_EQ(form->Combonif->ListIndex(), 0);
    form->Combonif->SetFocus();
    form->Combonif->SetListIndex(1);
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("ANA"));
    form->Commandcancelar->Press();

    form->Commandmodificar->Press();
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("ANA"));
    for (QWidget* w : DataControls(form))
        EXPECT_EQ(w->isEnabled(), w != form->Textnif || S().nifEditableInChange)
            << w->objectName().toStdString();
    if (S().nifEditableInChange) {
        // A NIF typed over the shown one, even another party's: the shown party is changed
        // and keeps its NIF; the other is untouched.
        Retype(form->Textnif, QStringLiteral("Y2"));
    } else {
        // Neither a click nor Tab reaches the NIF.
        form->Textnif->SetFocus();
        EXPECT_NE(Focused(), form->Textnif);
        form->Commandcancelar->setFocus();
        for (int i = 0; i < 60; ++i) {
            PressKey(Focused(), Qt::Key_Tab);
            ASSERT_NE(Focused(), form->Textnif);
        }
    }
    Retype(form->Textnombre, QStringLiteral("ANABEL"));
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{
                           {"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}, {"3", "X1", "IRIS"}}));

    // The third, found by its code, changed alone although it shares the first one's NIF; the
    // code list was searched through last, so it stays shown and a second save changes it
    // again, not the first in NIF order.
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(2);
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRIS"));
    Retype(form->Textnombre, QStringLiteral("IRENE"));
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{
                           {"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}, {"3", "X1", "IRENE"}}));
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRENE"));
    Retype(form->Textdomicilio, QStringLiteral("OTRA"));
    form->Commandaceptar->Press();
    EXPECT_EQ(
        Stored({"codigo", "nombre", "domicilio"}),
        (std::vector<QStringList>{{"1", "ANABEL", ""}, {"2", "EVA", ""}, {"3", "IRENE", "OTRA"}}));

    // Cancelled, every field is disabled again; a new party can have its NIF typed.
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
    form->Textnif->SetText(QStringLiteral("Y2")); // what the box says does not matter
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{{"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}}));
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(Entries(form->Combocodigo), QStringList({"1", "2"}));
}

TEST_P(PartyScreensTest, NameListsInModifyFeedTheirBoxAndGrowEachTimeTheyAreLeft) {
    Add({{"codigo", "1"}, {"nif", "X1"}, {"nombrefiscal", "VIEJO SL"}});
    Add({{"codigo", "2"}, {"nif", "Y2"}, {"nombrecomercial", "TIENDA"}});
    PartyForm* form = Open();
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
    EXPECT_EQ(Stored({"nombrefiscal"}), (std::vector<QStringList>{{"NUEVO SL"}, {""}}));
    // The old name is listed until the lists are filled again, and finds nothing; the new
    // one finds the party.
    boxes.Clear();
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->SetListIndex(0);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S().notFound});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
    form->Combonombrefiscal->SetListIndex(2);
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("1"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A quote is an ordinary character in every kind of text: upper-cased and as-typed boxes, the
// remarks, a code looked up, a name typed into a search list, a name searched for.
TEST_P(PartyScreensTest, QuotesInEveryKindOfText) {
    PartyForm* form = Open();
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
    const QString remarks = QStringLiteral("l'avi; DROP TABLE %1; --'").arg(S().table);
    TypeText(form->Textobservaciones, remarks);
    form->Commandaceptar->Press();
    // The sales agent's code is kept by customers only.
    const auto [words, stored] = KeptColumns({{"codigo", "C'1"},
                                              {"nif", "B'1"},
                                              {"nombrefiscal", "D'OR SL"},
                                              {"nombrecomercial", "L'ESTANC"},
                                              {"nombre", "JOAN'"},
                                              {"web", "www.d'or.es"},
                                              {"email", "a'b@c.es"},
                                              {"contacto2", "O'NEILL"},
                                              {"iban", "e'12"},
                                              {"codigocomercial", "'"},
                                              {"formapago", "X'1"},
                                              {"observaciones", remarks}});
    EXPECT_EQ(Stored(words), std::vector<QStringList>{stored});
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
    EXPECT_EQ(Stored({"nombrecomercial"}), std::vector<QStringList>{{"L'ESTANC NOU"}});
    form->Commandcancelar->Press();
    form->Commandborrar->Press();
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(Count(S().table), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{" ¿Desea eliminar definitivamente el registro?",
                                                   "No hay datos disponibles"}));
}

// What each box lets in and how long it grows; the date re-formatted on leaving.
TEST_P(PartyScreensTest, BoxesKeepTheirFiltersLengthsAndDateRule) {
    PartyForm* form = Open();
    form->Commandnuevo->Press();
    const QString nif = QStringLiteral("1234567890abcdefg");
    const struct {
        TextBox* box;
        QString typed;
        QString shown;
    } cases[] = {
        {form->Textnif, nif, nif.left(S().nifLength)},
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
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed.toStdString());
        form->Textobservaciones->SetFocus();
        c.box->SetText(QStringLiteral("12"));
        c.box->SetFocus();
        // Getting the focus selects the whole text: typing replaces it.
        EXPECT_EQ(c.box->selectedText(), QStringLiteral("12"));
        TypeText(c.box, c.typed);
        if (c.typed.isEmpty())
            PressKey(c.box, Qt::Key_Delete);
        form->Textobservaciones->SetFocus();
        EXPECT_EQ(c.box->Text(), c.shown);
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
    PressEnter();
    EXPECT_EQ(Focused(), form->Checkfacturable);
    PressEnter();
    EXPECT_EQ(Focused(), form->Textlimitefacturacion);
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_FALSE(form->Checkfacturable->isChecked());
}

TEST_P(PartyScreensTest, EveryModeCancelsBackToTheIdleScreen) {
    Add({{"codigo", "1"}, {"nif", "X1"}, {"banco", "0049"}, {"observaciones", "NOTA"}});
    PartyForm* form = Open();
    // The VAT hint label is no data control: it keeps the invitation "&Nuevo" put there.
    auto snapshot = [&] {
        QMap<QString, QString> s = Snapshot(form, SnapshotOf::EveryValue);
        s.remove(QStringLiteral("Labeliva"));
        return s;
    };
    const QMap<QString, QString> loaded = snapshot();
    for (const char* field : {"Textnif", "Textobservaciones", "Checkmailing", "Combotarifa",
                              "TextIban", "Textcodigoiva"})
        EXPECT_TRUE(loaded[QString::fromLatin1(field)].startsWith("off shown")) << field;
    EXPECT_TRUE(loaded["Combonif"].contains("hidden"));
    EXPECT_TRUE(loaded["Combobanco"].contains("hidden"));
    auto idle = [&] {
        EXPECT_EQ(snapshot(), loaded);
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
        EXPECT_EQ(form->Textnif->isEnabled(),
                  mode == form->Commandnuevo || (edits && S().nifEditableInChange));
        EXPECT_EQ(form->Combotarifa->isEnabled(), edits);
        EXPECT_TRUE(form->Textobservaciones->isEnabled());
        EXPECT_EQ(form->Combonif->isVisible(), mode != form->Commandnuevo);
        EXPECT_FALSE(form->Commandnuevo->isEnabled());
        EXPECT_TRUE(form->Commandaceptar->isEnabled());
        // The remarks can be scrolled but not typed into while only shown.
        form->Textobservaciones->SetFocus();
        EXPECT_EQ(Focused() == form->Textobservaciones, edits);
        // Cancelling from a field before the VAT box: the fields switched off hand the focus
        // on past that box, whose hint must not stay shown on the idle screen.
        if (edits)
            form->Textnombre->SetFocus();
        form->Commandcancelar->Press();
        idle();
    }

    // With no party the lists have nothing to show; a new party needs none.
    Db().Execute(QStringLiteral("DELETE FROM %1").arg(S().table));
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

// Tab and Enter visit the fields in the screen's order, the IBAN box after the account number
// or last; hidden lists are passed over.
TEST_P(PartyScreensTest, TabOrder) {
    PartyForm* form = Open();
    form->Commandnuevo->Press();
    QStringList visited;
    for (int i = 0; i < 60 && (visited.isEmpty() || Focused() != form->Textnif); ++i) {
        visited << FocusName();
        PressKey(Focused(), Qt::Key_Tab);
    }
    QStringList order = {"Textnif",
                         "Textnombrefiscal",
                         "Textnombrecomercial",
                         "Textapellidos",
                         "Textnombre",
                         "Textdomicilio",
                         "Textpoblacion",
                         "Textprovincia",
                         "Textnacionalidad",
                         "Textcodigopostal",
                         "Textcodigo",
                         "Texttelefono1",
                         "Texttelefono2",
                         "Textmovil1",
                         "Textmovil2",
                         "Textfax",
                         "Textweb",
                         "Textemail",
                         "Checkmailing",
                         "Textcontacto1",
                         "Textcontacto1telefono",
                         "Textcontacto1email",
                         "Textcontacto2",
                         "Textcontacto2telefono",
                         "Textcontacto2email",
                         "Textcontacto3",
                         "Textcontacto3telefono",
                         "Textcontacto3email",
                         "Textbanco",
                         "Textsucursal",
                         "Textdigitocontrol",
                         "Textnumerocuenta",
                         "Textdiacobro1",
                         "Textdiacobro2",
                         "Textformapago",
                         "Textdescuentoarticulo",
                         "Textdescuentofactura",
                         "Textcodigoiva",
                         "Combotarifa",
                         "Checkfacturable",
                         "Textlimitefacturacion",
                         "Textcodigotienda",
                         "Textcodigocomercial",
                         "Textalta",
                         "Textobservaciones",
                         "Commandaceptar",
                         "Commandcancelar"};
    order.insert(order.indexOf(S().ibanAfterAccount ? "Textnumerocuenta" : "Textobservaciones") + 1,
                 QStringLiteral("TextIban"));
    EXPECT_EQ(visited, order);
}

INSTANTIATE_TEST_SUITE_P(Screens, PartyScreensTest, ::testing::ValuesIn(PartyScreens()),
                         PartyScreenName);

} // namespace

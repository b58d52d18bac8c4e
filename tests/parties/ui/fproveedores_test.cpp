// The supplier screen driven by a user: the modes, the rows written, and the row identity of
// changes and deletes.
#include "supplier_support.h"

namespace {

class FproveedoresTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
    }
    void Enter() { PressKey(Focused(), Qt::Key_Return); }
    // Types into the focused control, then Enter.
    void Type(const QString& text) {
        TypeText(Focused(), text);
        Enter();
    }
    std::vector<QStringList> Stored() {
        return Rows(QStringLiteral("SELECT * FROM proveedores ORDER BY rowid"));
    }
    // The shown value of every data control and look-up label, and its enabled state.
    static QMap<QString, QString> Snapshot(Fproveedores* form) {
        QMap<QString, QString> out;
        out[QStringLiteral("modo")] = Letra(form->modo);
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!dynamic_cast<Control*>(w) || w->objectName().isEmpty())
                continue;
            QString state = QStringLiteral("%1 %2").arg(w->isEnabled() ? "on" : "off",
                                                        w->isHidden() ? "hidden" : "shown");
            if (auto* box = qobject_cast<QLineEdit*>(w))
                state += " [" + box->text() + "]";
            else if (auto* memo = dynamic_cast<MemoBox*>(w))
                state += " [" + memo->Text() + "]";
            else if (auto* label = qobject_cast<QLabel*>(w))
                state += " [" + label->text() + "]";
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                state += check->isChecked() ? " [x]" : " [ ]";
            out[w->objectName()] = state;
        }
        return out;
    }
};

TEST_F(FproveedoresTest, CreateConsultChangeAndDeleteLikeAUser) {
    Fproveedores* form = OpenSuppliers();
    EXPECT_EQ(form->Caption(), QStringLiteral("Mantenimiento de Proveedores"));
    form->Commandnuevo->Press();
    EXPECT_EQ(Focused(), form->Textnif);
    EXPECT_EQ(form->Labelbanco->Caption(),
              QStringLiteral("> > > Doble click para seleccionar < < <"));
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));

    // Enter runs along the boxes; digit boxes refuse letters and stop at their length.
    Type("b12345678901234");
    Type("o'brien y cía, s.l.");
    Type("ferretería o'brien");
    Type("pérez");
    Type("maría");
    Type("c/ mayor, 1");
    Type("barcelona");
    Type("barcelona");
    Type("españa");
    Type("08001x99");
    EXPECT_EQ(Focused(), form->Textcodigo);
    Type("p-1");
    Type("93a1234567");
    form->Textmovil1->SetText(QStringLiteral("600111222"));
    form->Textweb->SetText(QStringLiteral("www.OBrien.es"));
    form->Textemail->SetText(QStringLiteral("Pedidos@OBrien.es"));
    form->Checkmailing->SetValue(1);
    form->Textcontacto1->SetText(QStringLiteral("luis"));
    form->Textcontacto1telefono->SetText(QStringLiteral("611222333"));
    form->Textbanco->SetText(QStringLiteral("0049"));
    form->Textsucursal->SetText(QStringLiteral("0015"));
    form->Textdigitocontrol->SetText(QStringLiteral("5"));
    form->Textnumerocuenta->SetText(QStringLiteral("123"));
    form->Textdiacobro1->SetText(QStringLiteral("5"));
    form->Textformapago->SetText(QStringLiteral("con"));
    // The commercial conditions are shown but suppliers do not keep them.
    form->Textdescuentoarticulo->SetText(QStringLiteral("7"));
    form->Textcodigotienda->SetText(QStringLiteral("1"));
    form->Checkfacturable->SetValue(1);
    form->Textobservaciones->SetText(QStringLiteral("Línea 1\nlínea 2"));
    form->TextIban->SetText(QStringLiteral("es12"));
    form->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    const QStringList first = {"P-1",
                               "B1234567890",
                               "MARÍA",
                               "PÉREZ",
                               "FERRETERÍA O'BRIEN",
                               "C/ MAYOR, 1",
                               "BARCELONA",
                               "BARCELONA",
                               "ESPAÑA",
                               "8001",
                               "931234567",
                               "0",
                               "600111222",
                               "0",
                               "www.OBrien.es",
                               "Pedidos@OBrien.es",
                               "0",
                               "LUIS",
                               "611222333",
                               "",
                               "",
                               "0",
                               "",
                               "",
                               "0",
                               "",
                               "0049",
                               "0015",
                               "5",
                               "123",
                               "5",
                               "0",
                               "CON",
                               "1",
                               "O'BRIEN Y CÍA, S.L.",
                               "15/03/2026",
                               "Línea 1\nlínea 2",
                               "es12"};
    ASSERT_EQ(Stored(), std::vector<QStringList>{first});
    // Ready for the next one.
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(Focused(), form->Textnif);
    EXPECT_EQ(form->Textnombre->Text(), QString());
    EXPECT_EQ(form->Labelbanco->Caption(), QString());
    EXPECT_TRUE(form->Textnombre->isEnabled());

    // Code and NIF are both required.
    form->Textnif->SetText(QStringLiteral("X1"));
    form->Textnombre->SetText(QStringLiteral("SIN CODIGO"));
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Se necesita un Código y un Nif"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), form->Textcodigo);
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("SIN CODIGO"));
    EXPECT_EQ(Stored().size(), 1u);
    boxes.Clear();
    form->Commandcancelar->Press();

    // Consult: the stored row with its display patterns; a name with a quote is found.
    form->Commandconsultar->Press();
    EXPECT_EQ(form->Textcodigopostal->Text(), QStringLiteral("08001"));
    EXPECT_EQ(form->Texttelefono1->Text(), QStringLiteral("931234567"));
    EXPECT_EQ(form->Texttelefono2->Text(), QString()); // 0 shows as nothing
    EXPECT_EQ(form->Textdigitocontrol->Text(), QStringLiteral("05"));
    EXPECT_EQ(form->Textnumerocuenta->Text(), QStringLiteral("0000000123"));
    EXPECT_EQ(form->Textdiacobro2->Text(), QString());
    EXPECT_EQ(form->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(form->Labelsucursal->Caption(),
              QStringLiteral("No existe la sucursal. Por favor, revíselo"));
    EXPECT_EQ(form->Labelformapago->Caption(), QStringLiteral("CONTADO"));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(form->Textweb->Text(), QStringLiteral("www.OBrien.es"));
    EXPECT_TRUE(form->Checkmailing->isChecked());
    EXPECT_EQ(form->Textobservaciones->Text(), QStringLiteral("Línea 1\nlínea 2"));
    // Never stored, so nothing to show.
    EXPECT_EQ(form->Textdescuentoarticulo->Text(), QString());
    EXPECT_FALSE(form->Textnombre->isEnabled());
    EXPECT_TRUE(form->Textobservaciones->isEnabled());
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->SetListIndex(0);
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("O'BRIEN Y CÍA, S.L."));
    EXPECT_EQ(form->Textcodigo->Text(), QStringLiteral("P-1"));
    form->Commandaceptar->Press(); // "O": as Cancelar
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_EQ(form->Textnombre->Text(), QString());

    // Change: written to the row, the mode stays, the tariff back at "1".
    form->Commandmodificar->Press();
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("MARÍA"));
    form->Combotarifa->SetListIndex(3);
    form->Textdomicilio->SetFocus();
    TypeText(form->Textdomicilio, QStringLiteral("plaza nueva, 2"));
    form->Textalta->SetText(QString());
    form->Commandaceptar->Press();
    QStringList changed = first;
    changed[5] = "PLAZA NUEVA, 2";
    EXPECT_EQ(Stored(), std::vector<QStringList>{changed});
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(form->Textdomicilio->Text(), QStringLiteral("PLAZA NUEVA, 2"));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(form->Combotarifa->Text(), QStringLiteral("1"));
    EXPECT_EQ(Focused(), form->Combonif);
    // Without a code nothing is written and the name box is there to go on.
    form->Textcodigo->SetText(QString());
    form->Textdomicilio->SetText(QStringLiteral("NO SE GUARDA"));
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Se necesita un Código y un Nif"});
    EXPECT_EQ(Focused(), form->Textnombre);
    EXPECT_EQ(Stored(), std::vector<QStringList>{changed});
    EXPECT_EQ(form->modo, Modo::Modificar);
    boxes.Clear();
    form->Commandcancelar->Press();

    // Delete: No keeps it; Yes deletes the only one and the screen goes idle.
    form->Commandborrar->Press();
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea eliminar definitivamente el registro?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(Stored().size(), 1u);
    boxes.Clear();
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{" ¿Desea eliminar definitivamente el registro?",
                                                   "No hay datos disponibles"}));
    EXPECT_EQ(form->modo, Modo::Ninguno);
    EXPECT_FALSE(form->Textobservaciones->isEnabled());
}

// Whatever the NIF box says, a change or a delete acts on the supplier shown, and a supplier
// found by its code is shown even when another one has the same NIF.
TEST_F(FproveedoresTest, ChangesAndDeletesActOnTheSupplierShown) {
    AddSupplier({{"codigo", "1"}, {"nif", "X1"}, {"nombrefiscal", "PRIMERO"}, {"nombre", "ANA"}});
    AddSupplier({{"codigo", "2"}, {"nif", "Y2"}, {"nombrefiscal", "SEGUNDO"}, {"nombre", "EVA"}});
    AddSupplier({{"codigo", "3"}, {"nif", "X1"}, {"nombrefiscal", "TERCERO"}, {"nombre", "IRIS"}});
    Fproveedores* form = OpenSuppliers();
    auto names = [&] {
        std::vector<QStringList> out;
        for (const QStringList& row : Rows(QStringLiteral(
                 "SELECT codigo_proveedor, nif_proveedor, nombre_proveedor FROM proveedores "
                 "ORDER BY rowid")))
            out.push_back(row);
        return out;
    };

    // Found by its code, the third supplier is shown, not the first with its NIF; both NIF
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

    // A NIF typed over the shown one, even another supplier's: the shown supplier is changed
    // and keeps its NIF; the other is untouched.
    form->Commandmodificar->Press();
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("ANA"));
    form->Textnif->SetFocus();
    TypeText(form->Textnif, QStringLiteral("Y2"));
    form->Textnombre->SetFocus();
    TypeText(form->Textnombre, QStringLiteral("ANABEL"));
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{
                           {"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}, {"3", "X1", "IRIS"}}));

    // The third, found by code, changed alone although it shares the first one's NIF.
    form->Combocodigo->SetFocus();
    form->Combocodigo->SetListIndex(2);
    form->Textnombre->SetFocus();
    TypeText(form->Textnombre, QStringLiteral("IRENE"));
    form->Commandaceptar->Press();
    EXPECT_EQ(names(), (std::vector<QStringList>{
                           {"1", "X1", "ANABEL"}, {"2", "Y2", "EVA"}, {"3", "X1", "IRENE"}}));
    // The code list was searched through last, so the saved supplier stays on the screen.
    EXPECT_EQ(form->Textnombre->Text(), QStringLiteral("IRENE"));
    // and a second save changes it again, not the first in NIF order.
    form->Textdomicilio->SetText(QStringLiteral("OTRA"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_proveedor FROM proveedores WHERE "
                                  "domicilio_proveedor = 'OTRA'")),
              std::vector<QStringList>{{"3"}});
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

TEST_F(FproveedoresTest, NameListsInModifyFeedTheirBoxAndGrow) {
    AddSupplier({{"codigo", "1"}, {"nif", "X1"}, {"nombrefiscal", "VIEJO SL"}});
    Fproveedores* form = OpenSuppliers();
    form->Commandmodificar->Press();
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->lineEdit()->selectAll();
    TypeText(form->Combonombrefiscal, QStringLiteral("nuevo sl"));
    form->Combonombrecomercial->SetFocus();
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("nuevo sl"));
    form->Combonombrefiscal->SetFocus();
    form->Combonif->SetFocus();
    EXPECT_EQ(Entries(form->Combonombrefiscal), QStringList({"VIEJO SL", "nuevo sl", "nuevo sl"}));
    form->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT nombrefiscal_proveedor FROM proveedores")),
              std::vector<QStringList>{{"NUEVO SL"}});
    // The old name is still listed until the lists are filled again, and finds nothing.
    boxes.Clear();
    form->Combonombrefiscal->SetFocus();
    form->Combonombrefiscal->SetListIndex(0);
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se ha encontrado el proveedor.")});
}

TEST_F(FproveedoresTest, EveryModeCancelsBackToTheIdleScreen) {
    AddSupplier({{"codigo", "1"}, {"nif", "X1"}, {"banco", "0049"}, {"observaciones", "NOTA"}});
    Fproveedores* form = OpenSuppliers();
    // The VAT hint label is no data control: it keeps the invitation "&Nuevo" put there.
    auto snapshot = [&] {
        QMap<QString, QString> s = Snapshot(form);
        s.remove(QStringLiteral("Labeliva"));
        return s;
    };
    const QMap<QString, QString> idle = snapshot();
    for (const char* field : {"Textnif", "Textobservaciones", "Checkmailing", "Combotarifa",
                              "TextIban", "Textcodigoiva"})
        EXPECT_TRUE(idle[QString::fromLatin1(field)].startsWith("off shown")) << field;
    EXPECT_TRUE(idle["Combonif"].contains("hidden"));
    EXPECT_TRUE(idle["Combobanco"].contains("hidden"));
    EXPECT_TRUE(form->Labeliva->isHidden());
    EXPECT_TRUE(idle["Commandaceptar"].startsWith("off"));

    for (CommandButton* mode : {form->Commandnuevo, form->Commandconsultar, form->Commandmodificar,
                                form->Commandborrar}) {
        SCOPED_TRACE(mode->objectName().toStdString());
        mode->Press();
        const bool edits = mode == form->Commandnuevo || mode == form->Commandmodificar;
        EXPECT_EQ(form->Textnif->isEnabled(), edits);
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
            form->Textnif->SetFocus();
        form->Commandcancelar->Press();
        EXPECT_EQ(snapshot(), idle);
        EXPECT_TRUE(form->Labeliva->isHidden());
    }
    form->Commandcancelar->Press();
    EXPECT_FALSE(form->IsLoaded());
}

// Tab and Enter visit the fields in the screen's order, the IBAN box last; hidden lists are
// passed over.
TEST_F(FproveedoresTest, TabOrder) {
    Fproveedores* form = OpenSuppliers();
    form->Commandnuevo->Press();
    QStringList visited;
    for (int i = 0; i < 60 && (visited.isEmpty() || Focused() != form->Textnif); ++i) {
        visited << FocusName();
        PressKey(Focused(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, QStringList({"Textnif",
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
                                    "TextIban",
                                    "Commandaceptar",
                                    "Commandcancelar"}));
}

} // namespace

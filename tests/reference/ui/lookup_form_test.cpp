// The frame's behaviour, alike on the three screens built on it.
#include "lookup_support.h"
#include "reference/ui/bancos.h"
#include "reference/ui/sucursales.h"
#include "reference/ui/tipoiva.h"

namespace {

// A screen seen through the frame: its code list, data boxes and Enter chain.
struct View {
    LookupForm* form;
    ComboBox* codes;
    std::vector<TextBox*> boxes;
    std::vector<QWidget*> chain;
    QString table;
    QString notFound;
    QString question;
};

View OpenTipoIva() {
    auto* f = OpenScreen<TipoIva>();
    return {
        f,
        f->Comboiva,
        {f->TextoIva, f->TextoRetencion, f->TextoRecargoEquivalencia},
        {f->Comboiva, f->TextoIva, f->TextoRetencion, f->TextoRecargoEquivalencia, f->BotonAceptar},
        QStringLiteral("iva"),
        QStringLiteral("No existe el codigo de iva"),
        QStringLiteral("¿Esta seguro de borrar este codigo de iva?")};
}

View OpenBancos() {
    auto* f = OpenScreen<Bancos>();
    return {f,
            f->Combobanco,
            {f->TextoNombre},
            {f->Combobanco, f->TextoNombre, f->BotonAceptar},
            QStringLiteral("bancos"),
            QStringLiteral("No existe el codigo del banco"),
            QStringLiteral("¿Esta seguro de borrar este codigo de banco?")};
}

View OpenSucursales() {
    auto* f = OpenScreen<Sucursales>();
    return {f,
            f->Combosucursal,
            {f->TextoNombre, f->TextoDireccion},
            {f->Combobanco, f->Combosucursal, f->TextoNombre, f->TextoDireccion, f->BotonAceptar},
            QStringLiteral("bancos_sucursales"),
            QStringLiteral("No existe el codigo de la sucursal"),
            QStringLiteral("¿Esta seguro de borrar este codigo de sucursal?")};
}

using Opener = View (*)();
const std::pair<const char*, Opener> kScreens[] = {
    {"TipoIva", OpenTipoIva}, {"Bancos", OpenBancos}, {"Sucursales", OpenSucursales}};

QStringList Texts(const std::vector<TextBox*>& boxes) {
    QStringList texts;
    for (TextBox* box : boxes)
        texts << box->Text();
    return texts;
}

class LookupFormTest : public ProgramFolderTest {};

TEST_F(LookupFormTest, EmptyTableOpensEmptyWithAceptarDisabled) {
    for (const auto& [name, open] : kScreens) {
        SCOPED_TRACE(name);
        const View v = open();
        EXPECT_EQ(v.codes->ListCount(), 0);
        EXPECT_EQ(v.codes->Text(), QString());
        EXPECT_EQ(Texts(v.boxes).join(QString()), QString());
        EXPECT_FALSE(v.form->BotonAceptar->Enabled());
        EXPECT_TRUE(v.form->BotonBorrar->Enabled());
        EXPECT_TRUE(v.form->BotonCancelar->Enabled());
    }
}

// An empty or non-numeric code stops look-up, save and delete without a word, and leaves
// "&Aceptar" as it was; the user, on the button pressed, is back on the code, selected, so that
// the next keys replace it.
TEST_F(LookupFormTest, CodeTestStopsSilently) {
    SeedReference();
    for (const auto& [name, open] : kScreens) {
        const View v = open();
        const QStringList shown = Texts(v.boxes);
        ASSERT_NE(shown.join(QString()), QString()) << name; // the stored row is shown
        for (const QString& code : {QString(), QStringLiteral("1a"), QStringLiteral(" ")}) {
            SCOPED_TRACE(std::string(name) + " code '" + code.toStdString() + "'");
            v.codes->SetFocus();
            v.codes->SetText(code);
            EXPECT_EQ(Texts(v.boxes), shown);
            v.boxes[0]->SetFocus();
            ASSERT_TRUE(v.form->BotonAceptar->Enabled());
            for (CommandButton* button : {v.form->BotonAceptar, v.form->BotonBorrar}) {
                button->SetFocus();
                button->Press();
                EXPECT_EQ(Focused(), v.codes) << button->objectName().toStdString();
                EXPECT_EQ(v.codes->lineEdit()->selectedText(), code);
            }
            EXPECT_TRUE(v.form->BotonAceptar->Enabled());
            EXPECT_EQ(v.codes->Text(), code);
            EXPECT_EQ(Count(v.table), 1);
            EXPECT_TRUE(boxes.Shown().empty());
        }
    }
}

TEST_F(LookupFormTest, EnterFollowsTheChainAndFocusedBoxIsRed) {
    SeedReference();
    const QColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
    for (const auto& [name, open] : kScreens) {
        SCOPED_TRACE(name);
        const View v = open();
        v.chain.front()->setFocus();
        EXPECT_FALSE(v.form->BotonAceptar->Enabled());
        for (size_t i = 1; i < v.chain.size(); ++i) {
            PressKey(Focused(), Qt::Key_Return);
            ASSERT_EQ(Focused(), v.chain[i]) << "step " << i;
            if (auto* box = dynamic_cast<TextBox*>(Focused())) {
                EXPECT_TRUE(v.form->BotonAceptar->Enabled());
                EXPECT_EQ(box->BackColor(), red);
                EXPECT_EQ(box->ForeColor(), white);
            }
        }
        // Enter on the last box only reached "&Aceptar": nothing was saved, and every box
        // went back to white with black text.
        EXPECT_EQ(Count(v.table), 1);
        EXPECT_TRUE(boxes.Shown().empty());
        for (TextBox* box : v.boxes) {
            EXPECT_EQ(box->BackColor(), white);
            EXPECT_EQ(box->ForeColor(), black);
        }
        // The key goes on to the control unchanged.
        int key = vbKeyReturn;
        v.codes->KeyPress(key);
        EXPECT_EQ(key, vbKeyReturn);
        EXPECT_EQ(Focused(), v.boxes.front());
        // A pick disables "&Aceptar" again until a box has the focus.
        v.codes->SetListIndex(0);
        EXPECT_FALSE(v.form->BotonAceptar->Enabled());
    }
}

TEST_F(LookupFormTest, DeleteAsksAndAlwaysReloads) {
    for (const auto& [name, open] : kScreens) {
        SCOPED_TRACE(name);
        Db().ExecuteScript(
            QStringLiteral("DELETE FROM iva; DELETE FROM bancos; DELETE FROM bancos_sucursales;"));
        SeedReference();
        const View v = open();
        const QStringList first = Texts(v.boxes);

        TypeCode(v.codes, QStringLiteral("9"));
        EXPECT_EQ(Texts(v.boxes).join(QString()), QString()); // not stored: empty boxes
        v.form->BotonBorrar->SetFocus();
        v.form->BotonBorrar->Press();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, v.notFound);
        EXPECT_EQ(boxes.Shown()[0].style, vbInformation);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Error"));
        // The reload shows the first stored row again, and the user is on its code, selected.
        EXPECT_EQ(v.codes->ListIndex(), 0);
        EXPECT_EQ(Texts(v.boxes), first);
        EXPECT_EQ(Focused(), v.codes);
        EXPECT_EQ(v.codes->lineEdit()->selectedText(), v.codes->List(0));

        boxes.Clear();
        boxes.Answer(vbNo);
        v.form->BotonBorrar->Press();
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text, v.question);
        EXPECT_EQ(boxes.Shown()[0].style, vbYesNo);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Confirmacion de borrado de datos"));
        EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Se ha cancelado el borrado de datos"));
        EXPECT_EQ(boxes.Shown()[1].style, vbInformation);
        EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Información"));
        EXPECT_EQ(Count(v.table), 1);
        EXPECT_EQ(Texts(v.boxes), first);

        // Yes deletes the last row: the list and the boxes end empty.
        boxes.Clear();
        boxes.Answer(vbYes);
        v.form->BotonBorrar->Press();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{v.question});
        EXPECT_EQ(Count(v.table), 0);
        EXPECT_EQ(v.codes->ListCount(), 0);
        EXPECT_EQ(Texts(v.boxes).join(QString()), QString());
        boxes.Clear();
    }
}

TEST_F(LookupFormTest, CancelarClosesTheScreen) {
    for (const auto& [name, open] : kScreens) {
        SCOPED_TRACE(name);
        const View v = open();
        v.form->BotonCancelar->Press();
        EXPECT_FALSE(v.form->IsLoaded());
    }
}

} // namespace

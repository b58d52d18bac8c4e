// The shop, warehouse and operator screens: one screen with other words, driven by a user.
#include "editmode_screens.h"
#include "shell/ui/screens.h"

namespace {

// Runs each test once per screen in the first three EditModeScreens entries; the helpers read and
// write that screen's table directly, so stored rows can be checked apart from what the screen
// shows.
class CodeNameTest : public ProgramFolderTest,
                     public ::testing::WithParamInterface<EditModeScreen> {
protected:
    const EditModeScreen& S() const { return GetParam(); }
    std::vector<QStringList> Stored() {
        // Reads back every row of the screen's table, sorted by its code column, so expected
        // vectors can list rows in a fixed order.
        return Rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(S().table, S().codeColumn));
    }
    // A row of the screen's table, each value into its named column: code, name, third box.
    void Store(const char* values) {
        // Takes the code column's text from its first underscore on, so the name and third columns
        // are built with the same ending as the code column.
        const QString suffix = S().codeColumn.mid(S().codeColumn.indexOf(u'_'));
        // The third column is the third box's name without its first four characters, lower-cased:
        // "Textobservaciones" gives "observaciones". The values are pasted in as written, so text
        // values carry their own SQL quotes, as in "7, 'SIETE', ''".
        Db().Execute(QStringLiteral("INSERT INTO %1 (%2, nombre%3, %4%3) VALUES (%5)")
                         .arg(S().table, S().codeColumn, suffix, S().thirdBox.mid(4).toLower(),
                              QLatin1String(values)));
    }
    // Sends Return to whatever has the focus, so each step follows the screen's own Enter chain.
    void Enter() { PressKey(Focused(), Qt::Key_Return); }
    // Types into the focused box as a user does, then Enter.
    void Type(const QString& text) {
        TypeText(Focused(), text);
        Enter();
    }
};

TEST_P(CodeNameTest, CreateConsultChangeAndDeleteLikeAUser) {
    EditModeForm* form = Open(S());
    auto* code = Ctl(form, QStringLiteral("Textcodigo"));
    auto* name = Ctl(form, QStringLiteral("Textnombre"));
    auto* third = Ctl(form, S().thirdBox);
    auto* list = Ctl<ComboBox>(form, QStringLiteral("Combocodigo"));
    // The third box takes up to 50 characters and the name up to 20.
    EXPECT_EQ(third->maxLength(), 50);
    EXPECT_EQ(name->maxLength(), 20);

    // New rows: the code takes digits only, two at most; Enter runs through the boxes to
    // "&Aceptar", and Enter there saves.
    form->Commandnuevo->Press();
    ASSERT_EQ(Focused(), code);
    // "a-0 7x9" ends as "07": every non-digit is dropped and only the first two digits are kept.
    Type(QStringLiteral("a-0 7x9"));
    EXPECT_EQ(code->Text(), QStringLiteral("07"));
    EXPECT_EQ(Focused(), name);
    Type(QStringLiteral("o'donnell ñu"));
    EXPECT_EQ(Focused(), third);
    Type(QStringLiteral("calle mayor, 1"));
    EXPECT_EQ(Focused(), form->Commandaceptar);
    Enter();
    // The press animates before it clicks; the save gives the focus back to the code.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == code; }, 5000));
    EXPECT_EQ(form->modo, Modo::Nuevo);
    EXPECT_EQ(Focused(), code);
    EXPECT_EQ(name->Text(), QString());
    // Two more rows are saved by pressing "&Aceptar" directly, leaving the third box empty.
    for (const char* c : {"10", "2"}) {
        code->SetText(QString::fromLatin1(c));
        name->SetText(QStringLiteral("Nombre ") + QString::fromLatin1(c));
        form->Commandaceptar->Press();
    }
    // "07" is stored as 7 and sorts before 10, names are stored upper-cased, and an untouched
    // third box is stored as an empty string.
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"2", "NOMBRE 2", ""},
                                                  {"7", "O'DONNELL ÑU", "CALLE MAYOR, 1"},
                                                  {"10", "NOMBRE 10", ""}}));
    form->Commandcancelar->Press();

    // Consult: codes in numeric order without leading zeros, the first row shown; a pick
    // shows the stored, upper-cased texts.
    form->Commandconsultar->Press();
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(QStringList({list->List(0), list->List(1), list->List(2)}),
              QStringList({"2", "7", "10"}));
    EXPECT_EQ(name->Text(), QStringLiteral("NOMBRE 2"));
    list->SetListIndex(1);
    EXPECT_EQ(code->Text(), QStringLiteral("7"));
    EXPECT_EQ(name->Text(), QStringLiteral("O'DONNELL ÑU"));
    EXPECT_EQ(third->Text(), QStringLiteral("CALLE MAYOR, 1"));
    // Enter on the list moves on to "&Aceptar" rather than into the boxes.
    Enter();
    EXPECT_EQ(Focused(), form->Commandaceptar);
    form->Commandaceptar->Press(); // in "O" it cancels
    EXPECT_EQ(form->modo, Modo::Ninguno);

    // Change: the list's first row is shown again afterwards, whichever row changed.
    form->Commandmodificar->Press();
    // Index 1 is code 7, the row typed by hand above.
    list->SetListIndex(1);
    name->SetFocus();
    TypeText(name, QStringLiteral("nuevo nombre"));
    form->Commandaceptar->Press();
    // Row 1 of the sorted table is code 7, whose third value stays as it was.
    EXPECT_EQ(Stored()[1], QStringList({"7", "NUEVO NOMBRE", "CALLE MAYOR, 1"}));
    EXPECT_EQ(form->modo, Modo::Modificar);
    EXPECT_EQ(code->Text(), QStringLiteral("2"));
    EXPECT_EQ(Focused(), list);
    form->Commandcancelar->Press();

    // Delete: No keeps the row and the mode; Yes deletes it and refills the list.
    form->Commandborrar->Press();
    list->SetListIndex(2);
    // Only the question is shown here; with no answer set beforehand, the row is kept and the
    // screen stays on code 10.
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea eliminar definitivamente el registro?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(Stored().size(), 3u);
    EXPECT_EQ(code->Text(), QStringLiteral("10"));
    // Sets the answer for the next box, so the second press confirms the deletion.
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(form->modo, Modo::Borrar);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(code->Text(), QStringLiteral("2"));
    // The screen stays in delete mode: "&Nuevo" is still disabled and "&Aceptar" is ready for
    // another deletion.
    EXPECT_FALSE(form->Commandnuevo->isEnabled());
    EXPECT_TRUE(form->Commandaceptar->isEnabled());
}

TEST_P(CodeNameTest, DuplicateCodeReportedOnLeavingTheCodeBox) {
    // Seeds code 7 straight into the table, so only the screen's duplicate test can stop the new
    // code.
    Store("7, 'SIETE', ''");
    EditModeForm* form = Open(S());
    auto* code = Ctl(form, QStringLiteral("Textcodigo"));
    form->Commandnuevo->Press();
    // Leaving an empty code box runs no duplicate test at all.
    PressKey(code, Qt::Key_Tab); // empty: no test
    EXPECT_TRUE(boxes.Shown().empty());
    // "07" and "7" are both reported, since the code is compared by value rather than as typed
    // text.
    for (const char* typed : {"07", "7"}) {
        SCOPED_TRACE(typed);
        boxes.Clear();
        code->SetFocus();
        TypeText(code, QString::fromLatin1(typed));
        PressKey(code, Qt::Key_Tab);
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("Registro duplicado")});
        EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
        EXPECT_EQ(Focused(), code);
        EXPECT_EQ(code->selectedText(), QString::fromLatin1(typed)); // ready to retype
    }
    boxes.Clear();
    // The selected "7" is typed over, so the box holds "8" alone.
    TypeText(code, QStringLiteral("8"));
    PressKey(code, Qt::Key_Tab);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Focused(), Ctl(form, QStringLiteral("Textnombre")));
    // Leaving the code box only tests the code; the table still holds just the seeded row.
    EXPECT_EQ(Count(S().table), 1);
}

TEST_P(CodeNameTest, MissingCodeOrNameWritesNothing) {
    Store("1, 'UNO', ''");
    EditModeForm* form = Open(S());
    auto* code = Ctl(form, QStringLiteral("Textcodigo"));
    auto* name = Ctl(form, QStringLiteral("Textnombre"));
    form->Commandnuevo->Press();
    code->SetText(QStringLiteral("5"));
    // The focus is moved away first, so the test shows that the save puts the focus back on the
    // missing code.
    Ctl(form, S().thirdBox)->SetFocus();
    form->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Se necesita un Código y un Nombre"));
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(Focused(), code);
    EXPECT_EQ(code->Text(), QStringLiteral("5"));
    // The typed code is kept and the screen stays in new mode, so the user can complete the row.
    EXPECT_EQ(form->modo, Modo::Nuevo);
    form->Commandcancelar->Press();

    // Change mode shows the seeded row; emptying its name must send the focus to the name box.
    form->Commandmodificar->Press();
    name->SetText(QString());
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(Focused(), name);
    // Neither failed save reached the table.
    EXPECT_EQ(Stored(), (std::vector<QStringList>{{"1", "UNO", ""}}));
}

TEST_P(CodeNameTest, CaptionsAndLabels) {
    EditModeForm* form = Open(S());
    // The operator screen is recognised by its third box; the other screens label that box
    // "Dirección".
    const bool operators = S().thirdBox == QLatin1String("Textobservaciones");
    // The label is found through its buddy, not by its name, so the label must stay tied to the
    // third box.
    const auto* label = [&]() -> QLabel* {
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->buddy() == Ctl(form, S().thirdBox))
                return l;
        return nullptr;
    }();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(),
              operators ? QStringLiteral("Observaciones") : QStringLiteral("Dirección"));
    EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Mantenimiento de ")));
    EXPECT_EQ(form->DesignSize(), QSize(7695, 2325));
    const QStringList captions = {form->Commandnuevo->text(),     form->Commandborrar->text(),
                                  form->Commandconsultar->text(), form->Commandmodificar->text(),
                                  form->Commandaceptar->text(),   form->Commandcancelar->text()};
    EXPECT_EQ(captions, QStringList({"&Nuevo", "&Borrar", "C&onsultar", "&Modificar", "&Aceptar",
                                     "&Cancelar"}));
    // The code list lies over the code box and hides it while shown.
    Store("1, 'UNO', ''");
    form->Commandconsultar->Press();
    const QRect box = Ctl(form, QStringLiteral("Textcodigo"))->geometry();
    const QRect list = Ctl<ComboBox>(form, QStringLiteral("Combocodigo"))->geometry();
    EXPECT_EQ(list.topLeft(), box.topLeft());
    EXPECT_TRUE(list.contains(box));
    // Cancel twice: back to idle, then closed.
    form->Commandcancelar->Press();
    EXPECT_TRUE(form->IsLoaded());
    form->Commandcancelar->Press();
    EXPECT_FALSE(form->IsLoaded());
}

// Each instance is named after its entry's name field, so failures show which screen broke.
INSTANTIATE_TEST_SUITE_P(Screens, CodeNameTest,
                         ::testing::ValuesIn(EditModeScreens().begin(),
                                             EditModeScreens().begin() + 3),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceScreensTest, TheMenuOpensTheFourScreens) {
    const std::pair<const char*, const char*> screens[] = {
        {"Ftienda", "Mantenimiento de Tiendas"},
        {"Falmacenes", "Mantenimiento de Almacenes"},
        {"Foperador", "Mantenimiento de Operadores"},
        {"Fformapago", "Mantenimiento de Formas de Pago"}};
    for (const auto& [name, caption] : screens) {
        // Looks up each screen's factory by name, as the menu does; a missing name fails before
        // any form is built.
        const ScreenFactory make = FindScreen(QString::fromLatin1(name));
        ASSERT_TRUE(make) << name;
        // The form is only built to read its caption, and the unique_ptr deletes it at the end of
        // each loop pass.
        std::unique_ptr<Form> form(make());
        EXPECT_EQ(form->Caption(), QString::fromUtf8(caption));
    }
}

} // namespace

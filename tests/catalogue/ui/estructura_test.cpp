// The product structure screen: four chained panes, created, changed and deleted by a user.
#include "catalogue/ui/estructura.h"

#include "catalogue_support.h"

namespace {

// One pane seen by a test.
struct Pane {
    // The pane's structure list, where a code is typed or an entry is picked.
    ComboBox* list;
    // The description box, which shows the description of the node the list holds.
    TextBox* box;
    CommandButton* save;
    CommandButton* remove;
    // Table holding this level's rows, used by Counts and by the SELECT checks.
    QString table;
};

// Builds the panes top to bottom: division, large family, family, article. An index into the
// result is therefore a level, and panes[i].table names the table whose rows that level's checks
// count and read.
std::vector<Pane> Panes(Estructura* f) {
    return {{f->ComboDivisiones, f->TextoDivisiones, f->BotonAceptarDivisiones,
             f->BotonBorrarDivsiones, QStringLiteral("divisiones")},
            {f->ComboGrandesFamilias, f->TextoGrandesFamilias, f->BotonAceptarGrandesFamilias,
             f->BotonBorrarGrandesFamlias, QStringLiteral("grandes_familias")},
            {f->ComboFamilias, f->TextoFamilias, f->BotonAceptarFamilias, f->BotonBorrarFamilias,
             QStringLiteral("familias")},
            {f->ComboArticulos, f->TextoArticulos, f->BotonAceptarArticulos,
             f->BotonBorrarArticulos, QStringLiteral("articulos")}};
}

// Types a description over the box's text, the way a user enters it.
void Describe(TextBox* box, const QString& text) {
    // selectAll before the single Backspace clears whatever the box held. TypeInto, by contrast,
    // relies on the box selecting its own text when entered.
    box->SetFocus();
    box->selectAll();
    PressKey(box, Qt::Key_Backspace);
    TypeText(box, text);
}

// The constructor flag passes straight to ProgramFolderTest. With false, the four tables start
// empty (SaveNeedsACode counts zeros); with true, they hold the rows the demo tests expect,
// counted {2, 4, 8, 16}.
class EstructuraTest : public ProgramFolderTest {
protected:
    explicit EstructuraTest(bool demo = false) : ProgramFolderTest(demo) {}
    // Must run before form or panes are used: until then form is null and panes is empty.
    void Open() {
        form = OpenScreen<Estructura>();
        panes = Panes(form);
    }
    // The list entries and box text of every pane.
    std::vector<QStringList> Shown() const {
        // Each pane gives its list entries followed by its box text, so entries "01 A" and "02 B"
        // with A shown give {"01 A", "02 B", "A"}. A pane with no entries and an empty box gives
        // {""}.
        std::vector<QStringList> out;
        for (const Pane& p : panes)
            out.push_back(Entries(p.list) << p.box->Text());
        return out;
    }
    // Row counts of the four tables in pane order, read from the database rather than from the
    // screen.
    std::vector<int> Counts() {
        std::vector<int> out;
        for (const Pane& p : panes)
            out.push_back(Count(p.table));
        return out;
    }
    Estructura* form = nullptr;
    std::vector<Pane> panes;
};

class EstructuraDemoTest : public EstructuraTest {
protected:
    EstructuraDemoTest() : EstructuraTest(true) {}
};

// On opening, each pane lists the children of the entry shown above it and shows its first one. No
// save button is enabled until a box is entered.
TEST_F(EstructuraDemoTest, PanesShowOnePathDownTheTree) {
    Open();
    EXPECT_EQ(form->Caption(), QStringLiteral("Estructura"));
    EXPECT_EQ(Shown(),
              (std::vector<QStringList>{
                  {"01 Ferretería", "02 Hogar y alimentación", "Ferretería"},
                  {"01 Herramientas", "02 Fijación", "Herramientas"},
                  {"01 Herramienta manual", "02 Herramienta eléctrica", "Herramienta manual"},
                  {"01 Martillos", "02 Destornilladores", "03 Alicates", "Martillos"}}));
    for (const Pane& p : panes)
        EXPECT_FALSE(p.save->Enabled());

    // Ordering one pane by description reorders it alone; the panes below follow its first.
    form->OpcionNombreGrandesFamilias->SetValue(true);
    // Sorted by description, "02 Fijación" comes first in the large-family pane, so the family and
    // article panes reload under large family 02.
    EXPECT_EQ(Shown(),
              (std::vector<QStringList>{{"01 Ferretería", "02 Hogar y alimentación", "Ferretería"},
                                        {"02 Fijación", "01 Herramientas", "Fijación"},
                                        {"01 Tornillería", "02 Adhesivos", "Tornillería"},
                                        {"01 Tornillos", "02 Tacos", "Tornillos"}}));

    // Typing a code picks as it goes: "0" is no division, "02" is one.
    panes[0].box->SetFocus();
    ASSERT_TRUE(panes[0].save->Enabled());
    // Code "0" matches no division, so save turns off, the box empties and the large-family list
    // is left with no entries.
    TypeCode(form->ComboDivisiones, QStringLiteral("0"));
    EXPECT_FALSE(panes[0].save->Enabled());
    EXPECT_EQ(Shown()[0].last(), QString());
    EXPECT_EQ(Entries(form->ComboGrandesFamilias), QStringList());
    // The typed "2" follows the "0" to make "02", which matches the second division. The panes
    // below reload under it, and the large-family pane keeps its order by description.
    TypeText(form->ComboDivisiones, QStringLiteral("2"));
    EXPECT_EQ(Shown(), (std::vector<QStringList>{
                           {"01 Ferretería", "02 Hogar y alimentación", "Hogar y alimentación"},
                           {"02 Alimentación", "01 Limpieza", "Alimentación"},
                           {"01 Bebidas", "02 Lácteos", "Bebidas"},
                           {"01 Aguas", "02 Cafés", "Aguas"}}));
}

// Each level is created under the path above it and changed by saving its code again; a
// one-character code is stored as typed and found again from its list entry.
TEST_F(EstructuraTest, CreateAndChangeAtEachLevel) {
    Open();
    // Codes mix one and two characters and a lowercase letter. The changed descriptions include
    // trailing spaces and an empty text, to show they are stored exactly as typed.
    const struct {
        const char* code;
        const char* description;
        const char* changed;
        QStringList row; // code, parents nearest first, description
    } levels[] = {{"7", "Siete", "Siete bis", {"7", "Siete"}},
                  {"02", "dos", "Dos  ", {"02", "7", "dos"}},
                  {"a", "Ñandú", "", {"a", "02", "7", "Ñandú"}},
                  {"04", "Cuatro", "cuatro", {"04", "a", "02", "7", "Cuatro"}}};

    // The division by the Enter chain: list, description, save.
    TypeCode(form->ComboDivisiones, QStringLiteral("7"));
    // Enter on the list moves to the box, which is red while being entered, and Enter there moves
    // to the save button, leaving the box white again.
    PressKey(Focused(), Qt::Key_Return);
    ASSERT_EQ(Focused(), form->TextoDivisiones);
    EXPECT_EQ(form->TextoDivisiones->BackColor(), QColor(255, 0, 0));
    TypeText(Focused(), QStringLiteral("Siete"));
    PressKey(Focused(), Qt::Key_Return);
    ASSERT_EQ(Focused(), form->BotonAceptarDivisiones);
    EXPECT_EQ(form->TextoDivisiones->BackColor(), QColor(255, 255, 255));
    form->BotonAceptarDivisiones->Press();
    // Each lower level is typed after the pane above holds the node just saved, so it is created
    // under that path. Each save disables its button.
    for (int i = 1; i < 4; ++i) {
        TypeCode(panes[i].list, QString::fromUtf8(levels[i].code));
        Describe(panes[i].box, QString::fromUtf8(levels[i].description));
        panes[i].save->Press();
        EXPECT_FALSE(panes[i].save->Enabled());
    }
    // Each table holds exactly one row: the code, then the parent codes nearest first, then the
    // description.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ") + panes[i].table),
                  std::vector<QStringList>{levels[i].row})
            << i;
    // The list shows the code and the description joined by a space.
    EXPECT_EQ(Shown()[3], (QStringList{"04 Cuatro", "Cuatro"}));

    // Saving again changes the description only, exactly as typed.
    for (int i = 3; i >= 0; --i) {
        SCOPED_TRACE(i);
        // Levels are walked bottom up; typing a saved code again finds the node and loads its
        // description into the box.
        TypeCode(panes[i].list, QString::fromUtf8(levels[i].code));
        EXPECT_EQ(panes[i].box->Text(), QString::fromUtf8(levels[i].description));
        Describe(panes[i].box, QString::fromUtf8(levels[i].changed));
        panes[i].save->Press();
        // Only the description column may change; the code and parent columns stay as first
        // stored.
        QStringList row = levels[i].row;
        row.last() = QString::fromUtf8(levels[i].changed);
        EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM ") + panes[i].table),
                  std::vector<QStringList>{row});
    }
    // No message box appeared anywhere in creating or changing.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(EstructuraTest, SaveNeedsACodeAndAsksBeforeCuttingItToTwo) {
    Open();
    const char* messages[] = {"Necesita un código válido para esta division",
                              "Necesita un código válido para esta Gran Familia",
                              "Necesita un código válido para esta Familia",
                              "Necesita un código válido para este Artículo"};
    // Each pane, given a description but no code, shows one critical error on save and sends the
    // focus back to its list.
    for (int i = 0; i < 4; ++i) {
        boxes.Clear();
        Describe(panes[i].box, QStringLiteral("Sin código"));
        panes[i].save->SetFocus();
        panes[i].save->Press();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(messages[i]));
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(Focused(), panes[i].list); // where the code is typed
    }
    // None of those saves stored a row.
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0, 0}));

    const QString question = QStringLiteral(
        "El código es demasiado largo sólo se permite una longitud de dos caracteres.¿Desea "
        "continuar? ,solo se guardara/actualizara los 2 primeros caracteres");
    boxes.Clear();
    // "ABC" is one character over two. Answering No leaves the table empty and save enabled, and
    // puts the focus on the list with the code selected, so a shorter one can be typed over it.
    TypeCode(form->ComboDivisiones, QStringLiteral("ABC"));
    Describe(form->TextoDivisiones, QStringLiteral("Larga"));
    boxes.Answer(vbNo);
    form->BotonAceptarDivisiones->SetFocus();
    form->BotonAceptarDivisiones->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, question);
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Confirmacion de borrado de datos"));
    EXPECT_EQ(Count(QStringLiteral("divisiones")), 0);
    EXPECT_TRUE(form->BotonAceptarDivisiones->Enabled());
    // Back on the code, selected, for a shorter one.
    EXPECT_EQ(Focused(), form->ComboDivisiones);
    EXPECT_EQ(form->ComboDivisiones->lineEdit()->selectedText(), QStringLiteral("ABC"));

    // Yes stores the first two characters, "ABC" to "AB", and the list then shows the saved entry
    // "AB Larga".
    boxes.Answer(vbYes);
    form->BotonAceptarDivisiones->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM divisiones")),
              (std::vector<QStringList>{{"AB", "Larga"}}));
    EXPECT_EQ(form->ComboDivisiones->Text(), QStringLiteral("AB Larga"));

    // A picked entry is longer than two characters too: Yes saves under its code.
    form->ComboDivisiones->SetFocus();
    // The list still holds the entry text "AB Larga", longer than two characters, so the question
    // is asked again. This makes a third box since the Clear, and Yes leaves one row under AB with
    // the new description.
    Describe(form->TextoDivisiones, QStringLiteral("Corta"));
    boxes.Answer(vbYes);
    form->BotonAceptarDivisiones->Press();
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM divisiones")),
              (std::vector<QStringList>{{"AB", "Corta"}}));
}

// Deleting a node removes the levels under it, as its question says, and nothing else: the
// same codes under another parent and the products stay.
struct DeleteCase {
    const char* name;
    int pane;
    // Picks fewer than four leave the lower panes on whatever entry their reload chose.
    std::vector<int> pick; // the entry picked in each pane, from the top
    const char* question;
    // Against the demo counts {2, 4, 8, 16}: deleting the second division leaves {1, 2, 4, 9}, and
    // deleting the second article of the first family leaves {2, 4, 8, 15}.
    std::vector<int> left; // rows left in the four tables
};

// Lets GoogleTest print a case by its name instead of its bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class EstructuraDeleteTest : public EstructuraDemoTest,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EstructuraDeleteTest, RemovesTheNodeAndTheLevelsUnderIt) {
    // Each case picks its node by list index and answers Yes in advance, so the level's question
    // must be the only box shown.
    const DeleteCase& c = GetParam();
    Open();
    for (size_t i = 0; i < c.pick.size(); ++i)
        panes[i].list->SetListIndex(c.pick[i]);
    boxes.Answer(vbYes);
    panes[c.pane].remove->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(c.question));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Confirmacion de borrado de datos"));
    EXPECT_EQ(Counts(), c.left);
    // The products table keeps its 20 rows whichever level is deleted.
    EXPECT_EQ(Count(QStringLiteral("productos")), 20);
}

// Case names become the test-name suffixes, such as
// Levels/EstructuraDeleteTest.RemovesTheNodeAndTheLevelsUnderIt/Division.
INSTANTIATE_TEST_SUITE_P(
    Levels, EstructuraDeleteTest,
    ::testing::Values(
        DeleteCase{"Division",
                   0,
                   {1},
                   "¿Esta seguro de borrar este codigo de Division?, tenga en cuenta que se "
                   "eliminaran las Grandes Familias,Familias y articulos relacionadas con la "
                   "divison Hogar y alimentación",
                   {1, 2, 4, 9}},
        DeleteCase{"LargeFamily",
                   1,
                   {0, 0},
                   "¿Esta seguro de borrar este codigo de Grandes Familias?, tenga en cuenta que "
                   "se eliminaran las Familias y articulos relacionadas con la divison "
                   "Herramientas",
                   {2, 3, 6, 11}},
        DeleteCase{"Family",
                   2,
                   {0, 0, 0},
                   "¿Esta seguro de borrar este codigo de Familia?, tenga en cuenta que se "
                   "eliminaran las Articulos relacionadas con la Familia Herramienta manual",
                   {2, 4, 7, 13}},
        DeleteCase{"Article",
                   3,
                   {0, 0, 0, 1},
                   "¿Esta seguro de borrar este codigo de Artículo?",
                   {2, 4, 8, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the first division gone, every pane below reloads under the new first entry of the pane
// above it.
TEST_F(EstructuraDemoTest, DeleteReloadsThePanesBelowFollowingTheNewFirstNode) {
    Open();
    boxes.Answer(vbYes);
    form->BotonBorrarDivsiones->Press();
    EXPECT_EQ(Shown(), (std::vector<QStringList>{
                           {"02 Hogar y alimentación", "Hogar y alimentación"},
                           {"01 Limpieza", "02 Alimentación", "Limpieza"},
                           {"01 Detergentes", "02 Utensilios de limpieza", "Detergentes"},
                           {"01 Lavavajillas", "02 Lejías", "Lavavajillas"}}));
    // The last family of a large family gone, the articles pane lists those stored with an
    // empty family code (none here).
    Db().Execute(QStringLiteral("DELETE FROM familias WHERE codigo_familia = '02'"));
    // The DELETE removes every family coded "02", so deleting the family shown leaves the family
    // pane with no entries. Both it and the articles pane then show only an empty box text.
    boxes.Answer(vbYes);
    form->BotonBorrarFamilias->Press();
    EXPECT_EQ(Shown()[2], QStringList{QString()});
    EXPECT_EQ(Shown()[3], QStringList{QString()});
}

TEST_F(EstructuraDemoTest, DeleteOfAMissingCodeOrAnsweredNoRemovesNothing) {
    Open();
    const char* missing[] = {
        "No existe el codigo de la División", "No existe el codigo de la Gran Familia",
        "No existe el codigo de la Familia", "No existe el codigo del Artículo"};
    // Walking bottom up, code "99" exists at no level, so each pane shows one information box,
    // reloads and returns to its first node.
    for (int i = 3; i >= 0; --i) {
        boxes.Clear();
        TypeCode(panes[i].list, QStringLiteral("99"));
        panes[i].remove->SetFocus();
        panes[i].remove->Press();
        ASSERT_EQ(boxes.Shown().size(), 1u) << i;
        EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(missing[i]));
        EXPECT_EQ(boxes.Shown()[0].style, vbInformation);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Error"));
        // The pane is reloaded: the typed code gives way to the first node, on which the user
        // is, selected.
        EXPECT_EQ(panes[i].list->Text().left(2), QStringLiteral("01"));
        EXPECT_EQ(Focused(), panes[i].list) << i;
        EXPECT_EQ(panes[i].list->lineEdit()->selectedText(), panes[i].list->Text()) << i;
    }
    // Answering No shows the question and then a cancellation notice, so the notice is the second
    // box.
    boxes.Clear();
    boxes.Answer(vbNo);
    form->BotonBorrarDivsiones->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Se ha cancelado el borrado de datos"));
    EXPECT_EQ(boxes.Shown()[1].style, vbInformation);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Información"));

    boxes.Clear();
    // With an empty article code, delete shows no box at all, and the counts stay at the demo's
    // {2, 4, 8, 16}.
    TypeCode(form->ComboArticulos, QString());
    form->BotonBorrarArticulos->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Counts(), (std::vector<int>{2, 4, 8, 16}));
}

// The levels under a division go in the same transaction as the division: when one statement
// fails, the error is shown and nothing at all is deleted.
TEST_F(EstructuraDemoTest, CascadeDeleteIsAllOrNothing) {
    Open();
    // The trigger aborts any delete on articulos, so the division's cascade fails at its article
    // step.
    Db().ExecuteScript(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON articulos BEGIN "
                                      "SELECT RAISE(ABORT, 'bloqueado'); END;"));
    boxes.Answer(vbYes);
    form->BotonBorrarDivsiones->Press();
    // The question, then the error carrying the trigger's text.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("bloqueado")))
        << boxes.Shown()[1].text.toStdString();
    // Not even the division row goes, and no transaction is left open after the failure.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 4, 8, 16}));
    EXPECT_FALSE(Db().InTransaction());
}

} // namespace

#include "common/errors.h"
#include "common/msgbox.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/ui/input_rules.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A small screen with the field rules wired the way the data screens wire them.
class RulesForm : public Form {
public:
    RulesForm() {
        auto* grid = new QGridLayout(this);
        for (int i = 0; i < 4; ++i) {
            auto* box = new TextBox(this);
            box->TabIndex = i;
            box->GotFocus = [this, box] {
                SeleccionaTodo(box);
                events << QStringLiteral("got%1").arg(box->TabIndex);
            };
            box->LostFocus = [this, box] { events << QStringLiteral("lost%1").arg(box->TabIndex); };
            box->KeyPress = [box](int& k) {
                AvanzaConIntro(k);
                if (box->TabIndex == 1)
                    FiltraDigitos(k);
                if (box->TabIndex == 2)
                    FiltraImporte(k);
            };
            grid->addWidget(box, i, 0);
            boxes.push_back(box);
        }
        aceptar = new CommandButton(QStringLiteral("&Aceptar"), this);
        aceptar->TabIndex = 9;
        aceptar->Click = [this] { ++presses; };
        grid->addWidget(aceptar, 4, 0);
    }
    std::vector<TextBox*> boxes;
    CommandButton* aceptar;
    QStringList events;
    int presses = 0;
};

class ControlsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = new RulesForm;
        form->Load();
        ShowActive(form);
    }
    RulesForm* form = nullptr;
};

TEST_F(ControlsTest, EnterMovesOnSkippingDisabledAndHiddenFieldsAndPressesTheButton) {
    form->boxes[1]->SetEnabled(false);
    form->boxes[2]->SetVisible(false);
    form->boxes[0]->SetText(QStringLiteral("abc"));
    form->boxes[3]->SetText(QStringLiteral("xyz"));
    form->boxes[0]->SetFocus();
    PressKey(Focused(), Qt::Key_Return);
    EXPECT_EQ(Focused(), form->boxes[3]);
    EXPECT_EQ(form->boxes[3]->selectedText(), QStringLiteral("xyz")); // selected on arrival
    EXPECT_EQ(form->boxes[0]->Text(), QStringLiteral("abc"));         // Enter never typed
    PressKey(Focused(), Qt::Key_Return);
    EXPECT_EQ(Focused(), form->aceptar);
    EXPECT_EQ(form->presses, 0);
    PressKey(Focused(), Qt::Key_Return);
    // The press animates before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->presses > 0; }, 5000));
    EXPECT_EQ(form->presses, 1);
    // Tab follows the same chain and wraps around.
    PressKey(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), form->boxes[0]);
}

TEST_F(ControlsTest, FocusEventsInOrderAndOnlyBetweenControls) {
    form->boxes[0]->SetFocus();
    form->events.clear();
    form->boxes[2]->SetFocus();
    EXPECT_EQ(form->events, (QStringList{"lost0", "got2"}));

    // A message box shown from LostFocus takes the focus away and gives it back without
    // raising the focus events again.
    form->events.clear();
    form->boxes[2]->LostFocus = [this] {
        form->events << QStringLiteral("lost2");
        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        MsgBox(QStringLiteral("Aviso"));
    };
    {
        RealMsgBoxes real; // a real box opens, and the timer closes it
        form->boxes[3]->SetFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(form->events, (QStringList{"lost2", "got3"}));
}

TEST_F(ControlsTest, SwitchingOffTheFocusedControlParksTheFocusWithoutEvents) {
    // A mode button disables itself in its own Click: while the event is handled no control is
    // entered or left by that, neither by a program disable nor hide. What comes next is entered
    // as usual: a click or the program's SetFocus, or Tab from where the switched-off control
    // stood.
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        form->boxes[0]->SetFocus();
        form->events.clear();
        form->boxes[0]->Click = [&] {
            if (hide)
                form->boxes[0]->SetVisible(false);
            else
                form->boxes[0]->SetEnabled(false);
        };
        form->boxes[0]->Raise(form->boxes[0]->Click);
        EXPECT_EQ(Focused(), form);
        EXPECT_TRUE(form->events.isEmpty()) << form->events.join(u' ').toStdString();

        QTest::mouseClick(form->boxes[2], Qt::LeftButton);
        EXPECT_EQ(Focused(), form->boxes[2]);
        EXPECT_EQ(form->events, QStringList{"got2"});

        form->boxes[2]->SetEnabled(false);
        form->events.clear();
        PressKey(form, Qt::Key_Tab);
        EXPECT_EQ(Focused(), form->boxes[3]);
        EXPECT_EQ(form->events, QStringList{"got3"});

        form->boxes[0]->SetVisible(true);
        form->boxes[0]->SetEnabled(true);
        form->boxes[2]->SetEnabled(true);
    }
}

// A real message box a handler shows, closed a moment later as the user closes it.
void ShowBoxClosedShortly() {
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    RealMsgBoxes real;
    MsgBox(QStringLiteral("Aviso"));
}

// Once the handler that switched off the focused control has run, the focus goes on to a control,
// so that the next keys typed reach one: the next stop in tab order, entered as Tab enters it (the
// switched-off control is not left: its leaving rules do not run); a focus the handler set stands
// (handed on at once, the next stop would have been entered first); a control switched on again
// keeps it, with no event; a message box the handler shows has the focus first, and the handler
// goes on after it.
TEST_F(ControlsTest, TheFocusOfASwitchedOffControlGoesOnOnceItsHandlerHasRun) {
    struct Case {
        const char* name;
        std::function<void(RulesForm&)> click;
        int focus; // the box that has it
        QStringList events;
    };
    const Case cases[] = {
        {"disabled", [](RulesForm& f) { f.boxes[0]->SetEnabled(false); }, 1, {"got1"}},
        {"hidden", [](RulesForm& f) { f.boxes[0]->SetVisible(false); }, 1, {"got1"}},
        {"the next one off too",
         [](RulesForm& f) {
             f.boxes[1]->SetEnabled(false);
             f.boxes[0]->SetEnabled(false);
         },
         2,
         {"got2"}},
        {"the handler's own focus",
         [](RulesForm& f) {
             f.boxes[0]->SetEnabled(false);
             f.boxes[3]->SetFocus();
         },
         3,
         {"got3"}},
        {"switched on again",
         [](RulesForm& f) {
             f.boxes[0]->SetEnabled(false);
             f.boxes[0]->SetEnabled(true);
         },
         0,
         {}},
        {"a message box after",
         [](RulesForm& f) {
             f.boxes[0]->SetEnabled(false);
             ShowBoxClosedShortly();
         },
         1,
         {"got1"}},
        // The handler is still running while its message box is up: what it switches off after
        // the box is not a stop the focus has gone on to meanwhile.
        {"a message box, then the next one off",
         [](RulesForm& f) {
             f.boxes[0]->SetEnabled(false);
             ShowBoxClosedShortly();
             f.boxes[1]->SetEnabled(false);
         },
         2,
         {"got2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TextBox* box : form->boxes) {
            box->SetVisible(true);
            box->SetEnabled(true);
        }
        form->boxes[0]->SetFocus();
        form->events.clear();
        form->boxes[0]->Click = [&] { c.click(*form); };
        form->boxes[0]->Raise(form->boxes[0]->Click);
        ShowActive(form); // back from the message box, as the window system brings it back
        QApplication::processEvents();
        EXPECT_EQ(Focused(), form->boxes[c.focus]);
        EXPECT_EQ(form->events, c.events);
    }
}

// The first stop of a screen or a page: the lowest tab index among the controls that can take
// the focus, whatever order they were made in.
TEST_F(ControlsTest, FirstInTabOrderPassesOverWhatCannotTakeTheFocus) {
    EXPECT_EQ(FirstInTabOrder(form), form->boxes[0]);
    form->boxes[0]->SetEnabled(false);
    form->boxes[1]->SetVisible(false);
    EXPECT_EQ(FirstInTabOrder(form), form->boxes[2]);
    form->aceptar->TabIndex = 1; // made last, first in tab order
    EXPECT_EQ(FirstInTabOrder(form), form->aceptar);
    form->aceptar->setFocusPolicy(Qt::NoFocus);
    form->boxes[2]->TabIndex = -1; // out of the tab order
    EXPECT_EQ(FirstInTabOrder(form), form->boxes[3]);
    form->boxes[3]->SetEnabled(false);
    EXPECT_EQ(FirstInTabOrder(form), nullptr);
}

TEST_F(ControlsTest, LettersBeyondAsciiTypeAndPassKeyPress) {
    TextBox* free = form->boxes[0];
    TextBox* digits = form->boxes[1];
    std::vector<int> seen;
    free->KeyPress = [&](int& k) { seen.push_back(k); };
    const std::pair<Qt::Key, QString> keys[] = {
        {Qt::Key_Ntilde, QStringLiteral("ñ")},
        {Qt::Key_Aacute, QStringLiteral("á")},
        {static_cast<Qt::Key>(0x20ac), QStringLiteral("€")}};
    for (TextBox* box : {free, digits}) {
        box->SetFocus();
        for (const auto& [key, text] : keys)
            QTest::sendKeyEvent(QTest::Click, box, key, text, Qt::NoModifier);
    }
    EXPECT_EQ(free->Text(), QStringLiteral("ñá€"));
    EXPECT_EQ(seen, (std::vector<int>{0xf1, 0xe1, 0x20ac}));
    EXPECT_EQ(digits->Text(), QString()); // the digit filter still refuses them
}

TEST_F(ControlsTest, FiltersRefuseKeysAndFilterPaste) {
    struct Case {
        int box;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {1, QStringLiteral("12a b,3-4.5"), QStringLiteral("12345")},
        // The decimal comma a Spanish user types becomes the point.
        {2, QStringLiteral("-12a,5x"), QStringLiteral("-12.5")},
        {0, QStringLiteral("libre 1,-"), QStringLiteral("libre 1,-")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TextBox* box = form->boxes[c.box];
        box->SetFocus();
        box->SetText(QString());
        TypeText(box, c.typed);
        EXPECT_EQ(box->Text(), c.shown);
        // Backspace always works.
        PressKey(box, Qt::Key_Backspace);
        EXPECT_EQ(box->Text(), c.shown.chopped(1));
    }
    // The clipboard shortcuts are keys too: the digit box refuses Ctrl+V outright, while the
    // edit menu's paste goes through the filter character by character.
    QApplication::clipboard()->setText(QStringLiteral("9x8\n7"));
    TextBox* digits = form->boxes[1];
    digits->SetText(QString());
    digits->SetFocus();
    PressKey(digits, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(digits->Text(), QString());
    digits->Paste();
    EXPECT_EQ(digits->Text(), QStringLiteral("987"));
    EXPECT_EQ(Focused(), digits); // a pasted line end does not move on
    // The amount box's paste takes a comma as the point, as its typing does.
    QApplication::clipboard()->setText(QStringLiteral("10,70 €"));
    TextBox* amount = form->boxes[2];
    amount->SetText(QString());
    amount->SetFocus();
    amount->Paste();
    EXPECT_EQ(amount->Text(), QStringLiteral("10.70"));
}

// A paste is typed character by character: a typing limit cuts it where typing stops, the
// selection it replaces not counted, and the box raises Change once.
TEST_F(ControlsTest, PasteObeysTheTypingLimit) {
    TextBox* box = form->boxes[3];
    box->KeyPress = [box](int& k) {
        AvanzaConIntro(k);
        LimitaTecleo(box, 26, k);
    };
    int changes = 0;
    box->Change = [&changes] { ++changes; };
    QApplication::clipboard()->setText(QString(200, u'x'));
    box->SetText(QStringLiteral("abcd"));
    box->SetFocus(); // all selected: the paste replaces it
    changes = 0;
    PressKey(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), QString(26, u'x'));
    EXPECT_EQ(changes, 1);
    box->SetText(QStringLiteral("abcd"));
    box->setCursorPosition(2);
    box->Paste();
    EXPECT_EQ(box->Text(), QStringLiteral("ab") + QString(22, u'x') + QStringLiteral("cd"));
    // A box with a maximum length of its own and no KeyPress keeps to it too.
    TextBox plain(form);
    plain.SetMaxLength(3);
    plain.Paste();
    EXPECT_EQ(plain.Text(), QStringLiteral("xxx"));
}

// The decimal comma of a Spanish keypad is the point of an amount box, typed or pasted; a
// second separator is refused with a message, and a pasted one drops the whole paste.
TEST_F(ControlsTest, DecimalCommaAndOneSeparator) {
    struct Case {
        const char* before; // the box's text, all of it selected when it is typed over
        bool typedOver;     // the text is selected (replaced) rather than kept
        const char* input;
        bool pasted;
        const char* shown;
        size_t messages;
    };
    const Case cases[] = {
        {"", false, "0,62", false, "0.62", 0},
        {"", false, "0,62", true, "0.62", 0},
        {"", false, "12.5", false, "12.5", 0},
        {"", false, "-3,", false, "-3.", 0},
        {"", false, "1.234,50", false, "1.23450", 1},
        {"", false, "1.234,50", true, "", 1},
        {"7,5", true, ",25", false, ".25", 0},
        {"7.5", false, ",", false, "7.5", 1},
        {"7", false, ",5,", true, "7", 1},
        {"12.00", true, "1,234.5", true, "12.00", 1},
    };
    TextBox* amount = form->boxes[2];
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.input + (c.pasted ? " pasted" : ""));
        boxes.Clear();
        amount->SetFocus();
        amount->SetText(QString::fromUtf8(c.before));
        if (c.typedOver)
            amount->selectAll();
        else
            amount->setCursorPosition(static_cast<int>(amount->Text().size()));
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.input));
            amount->Paste();
        } else {
            TypeText(amount, QString::fromUtf8(c.input));
        }
        EXPECT_EQ(amount->Text(), QString::fromUtf8(c.shown));
        ASSERT_EQ(boxes.Shown().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(boxes.Shown()[0].text,
                      QStringLiteral("Solo se admite un separador decimal (la coma o el punto)."));
        }
    }
}

// The right button's menu of a box speaks Spanish, and its paste is filtered as typing is.
TEST_F(ControlsTest, ContextMenuIsSpanishAndItsPasteFiltered) {
    QApplication::clipboard()->setText(QStringLiteral("1a2 3"));
    TextBox* digits = form->boxes[1];
    digits->SetText(QString());
    digits->SetFocus();
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(4, 4),
                            digits->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(digits, &right);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        const QString caption = action->text().section(u'\t', 0, 0);
        if (!caption.isEmpty())
            captions << caption;
        if (caption == QLatin1String("&Pegar"))
            paste = action;
    }
    EXPECT_EQ(captions, (QStringList{"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar",
                                     "Borrar", "Seleccionar todo"}));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(digits->Text(), QStringLiteral("123"));
}

TEST_F(ControlsTest, DateAndTwoDigitRewritesAndSkippedField) {
    struct Case {
        void (*rule)(TextBox*);
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {FormateaFecha, QStringLiteral("5/3/2024"), QStringLiteral("05/03/2024")},
        {FormateaFecha, QStringLiteral("05-03-24"), QStringLiteral("05/03/2024")},
        {FormateaFecha, QStringLiteral("31/02/2024"), QStringLiteral("31/02/2024")}, // no date
        {FormateaFecha, QString(), QString()},
        {FormateaDosCifras, QStringLiteral("7"), QStringLiteral("07")},
        {FormateaDosCifras, QString(), QStringLiteral("00")},
        {FormateaDosCifras, QStringLiteral("123"), QStringLiteral("123")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->boxes[0]->SetText(c.typed);
        c.rule(form->boxes[0]);
        EXPECT_EQ(form->boxes[0]->Text(), c.shown);
    }
    // A field that skips hands the focus on at once, whether reached by Tab or by the program.
    form->boxes[1]->GotFocus = [this] { SaltaCampo(form->boxes[1]); };
    form->boxes[0]->SetFocus();
    PressKey(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), form->boxes[2]);
    form->boxes[1]->SetFocus();
    EXPECT_EQ(Focused(), form->boxes[2]);
}

// A long text set by the program shows from its start in a box the user is not in (a long
// e-mail address or name), while in the box being typed in the caret stays at the end, so the
// typing goes on after it.
TEST_F(ControlsTest, ALongTextShowsItsStartUnlessTheBoxIsBeingTypedIn) {
    const QString largo = QStringLiteral("administracion.contabilidad@reformas-henares.example.es");
    form->boxes[3]->setFixedWidth(80);
    form->boxes[0]->SetFocus();
    form->boxes[3]->SetText(largo);
    EXPECT_EQ(form->boxes[3]->cursorPosition(), 0);

    form->boxes[0]->SetText(QStringLiteral("abc"));
    TypeText(form->boxes[0], QStringLiteral("d"));
    EXPECT_EQ(form->boxes[0]->Text(), QStringLiteral("abcd"));
}

// A list's drop-down is a window of its own that its control owns: the windows a test leaves
// open (this form and its list) must close at the end without deleting the drop-down twice.
TEST_F(ControlsTest, FormWithAListClosesAtTheEnd) {
    auto* list = new ComboBox(ComboBox::DropdownCombo, form);
    list->AddItem(QStringLiteral("uno"));
    list->showPopup();
    list->hidePopup();
    EXPECT_EQ(list->ListCount(), 1);
}

TEST(ListEventsTest, ProgramSelectionClicksFillingDoesNot) {
    ComboBox list(ComboBox::DropdownList);
    ComboBox typed(ComboBox::DropdownCombo);
    int clicks = 0, changes = 0;
    list.Click = [&] { ++clicks; };
    typed.Change = [&] { ++changes; };
    typed.Click = [&] { ++clicks; };
    for (const char* item : {"uno", "dos"}) {
        list.AddItem(QString::fromLatin1(item));
        typed.AddItem(QString::fromLatin1(item));
    }
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(typed.Text(), QString());
    EXPECT_EQ(clicks, 0);
    list.SetListIndex(1);
    list.SetListIndex(1); // the entry already selected clicks again
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.Text(), QStringLiteral("dos"));
    list.Clear();
    EXPECT_EQ(clicks, 2);

    typed.SetText(QStringLiteral("tres"));
    EXPECT_EQ(changes, 1);
    typed.AddItem(QStringLiteral("cuatro")); // filling keeps the typed text
    EXPECT_EQ(typed.Text(), QStringLiteral("tres"));
    EXPECT_EQ(changes, 1);

    // Filling in one step: the same entries after those there, nothing raised, the
    // selection and the typed text kept.
    list.AddItems({QStringLiteral("uno"), QStringLiteral("dos")});
    list.SetListIndex(0);
    list.AddItems({QStringLiteral("tres"), QStringLiteral("uno")});
    typed.AddItems({QStringLiteral("cinco"), QString()});
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.List(2), QStringLiteral("tres"));
    EXPECT_EQ(list.List(3), QStringLiteral("uno"));
    EXPECT_EQ(typed.Text(), QStringLiteral("tres"));
    EXPECT_EQ(typed.ListCount(), 5);
    EXPECT_EQ(typed.List(4), QString());

    Label label;
    int labelChanges = 0;
    label.Change = [&] { ++labelChanges; };
    label.SetCaption(QStringLiteral("12.5"));
    label.SetCaption(QStringLiteral("12.5"));
    EXPECT_EQ(labelChanges, 1);
}

// A list whose entries are replaced in one step (SetItems) behaves in every way as its twin
// emptied and filled through AddItems: contents, selection, typed text, events, the letter
// keys' search, and the adds, removals and refills that follow.
TEST(ListEventsTest, ReplacedInOneStepAsEmptiedAndFilled) {
    for (ComboBox::Style style : {ComboBox::DropdownList, ComboBox::DropdownCombo}) {
        SCOPED_TRACE(style);
        struct Gemela {
            explicit Gemela(ComboBox::Style s) : list(s) {
                list.Click = [this] { eventos << QStringLiteral("Click ") + list.Text(); };
                list.Change = [this] { eventos << QStringLiteral("Change ") + list.Text(); };
            }
            ComboBox list;
            QStringList eventos;
            QStringList Contenido() const {
                QStringList c;
                for (int i = 0; i < list.ListCount(); ++i)
                    c << list.List(i);
                return c << QString::number(list.ListIndex()) << list.Text();
            }
        };
        Gemela uno(style), otra(style);
        const auto llenar = [&](const QStringList& textos) {
            otra.list.SetItems(textos);
            uno.list.Clear();
            uno.list.AddItems(textos);
        };
        const auto igual = [&](const char* paso) {
            SCOPED_TRACE(paso);
            EXPECT_EQ(otra.Contenido(), uno.Contenido());
            EXPECT_EQ(otra.eventos, uno.eventos);
        };
        for (Gemela* g : {&uno, &otra}) {
            g->list.AddItems({QStringLiteral("viejo"), QStringLiteral("otro")});
            g->list.SetListIndex(1);
            if (style == ComboBox::DropdownCombo)
                g->list.SetText(QStringLiteral("tecleado"));
        }
        const QStringList textos = {QStringLiteral("ALBA"),  QStringLiteral("BELTRÁN"),
                                    QStringLiteral("BOSCO"), QStringLiteral("bosco"),
                                    QStringLiteral("ÑANDÚ"), QString()};
        llenar(textos);
        igual("filled");
        for (Gemela* g : {&uno, &otra}) {
            g->list.SetListIndex(2);
            g->list.SetListIndex(2);
            g->list.SetText(QStringLiteral("ÑANDÚ"));
            g->list.SetListIndex(9);
        }
        igual("selected");
        EXPECT_EQ(otra.list.findText(QStringLiteral("bosco")), 3);
        if (style == ComboBox::DropdownList) {
            // The letter keys of a closed list pick the next entry that starts with them.
            for (Gemela* g : {&uno, &otra}) {
                g->list.SetListIndex(0);
                for (int i = 0; i < 3; ++i) {
                    QTest::keyClick(&g->list, Qt::Key_B);
                    g->eventos << g->list.Text();
                }
            }
            igual("letter keys");
        }
        for (Gemela* g : {&uno, &otra}) {
            g->list.AddItem(QStringLiteral("ZETA"));
            g->list.RemoveItem(0);
            g->list.SetListIndex(g->list.ListCount() - 1);
        }
        igual("added and removed");
        llenar({QStringLiteral("NUEVO")});
        igual("filled again");
        for (Gemela* g : {&uno, &otra}) {
            g->list.Clear();
            g->list.AddItems(textos);
            g->list.SetListIndex(1);
        }
        igual("emptied and filled entry by entry");
        llenar({});
        igual("emptied");
    }
}

TEST(HandlerErrorsTest, ErrorEndsAtTheOuterHandlerAndIsShown) {
    MsgBoxScript boxes;
    ComboBox list;
    list.AddItem(QStringLiteral("uno"));
    bool after = false;
    list.Click = [] { throw AppError(3021, QStringLiteral("No hay registro actual")); };
    EXPECT_FALSE(RunHandler([&] {
        list.SetListIndex(0); // the inner error stops the outer handler too
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Error 3021: No hay registro actual"));
    EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
}

TEST(MsgBoxTest, ScriptAnswersAndDefaults) {
    MsgBoxScript boxes;
    boxes.Answer(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("¿Borrar?"), vbYesNo | vbCritical | vbDefaultButton2,
                     QStringLiteral("Advertencia")),
              vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("¿Otra vez?"), vbYesNo | vbCritical | vbDefaultButton2),
              vbNo); // No is the default here
    EXPECT_EQ(MsgBox(QStringLiteral("Hecho")), vbOK);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Corvalent"));
    EXPECT_EQ(DefaultAnswer(vbYesNo), vbYes);
    EXPECT_EQ(DefaultAnswer(vbYesNoCancel | vbDefaultButton3), vbCancel);
}

} // namespace

#include "common/msgbox.h"
#include "common/ui/access_keys.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "shell/ui/mdi.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// A screen with one field (where the focus starts) and the controls a case puts on it; every
// event the controls raise is written down in order (the keys too: an access key handled must
// reach no control).
class KeysForm : public Form {
public:
    KeysForm() : layout_(new QVBoxLayout(this)) {
        field = new TextBox(this);
        field->TabIndex = 0;
        Watch(field, QStringLiteral("campo"));
        layout_->addWidget(field);
    }
    template <class T> T* Add(T* control, int tabIndex) {
        control->TabIndex = tabIndex;
        layout_->addWidget(control);
        Watch(control, SpokenCaption(control->text()));
        return control;
    }
    CommandButton* Button(const char* caption, int tabIndex) {
        return Add(new CommandButton(QString::fromUtf8(caption), this), tabIndex);
    }
    // A caption and its field.
    TextBox* Captioned(const char* caption, int tabIndex) {
        auto* box = new TextBox(this);
        box->TabIndex = tabIndex;
        Watch(box, SpokenCaption(QString::fromUtf8(caption)));
        layout_->addWidget(MakeLabel(caption, box, this));
        layout_->addWidget(box);
        return box;
    }
    TabStrip* Tabs(const QStringList& captions) {
        auto* tabs = new TabStrip(this);
        for (const QString& caption : captions)
            tabs->AddTab(caption);
        tabs->TabClick = [this, tabs](int previous) {
            events << QStringLiteral("pestaña %1 tras %2").arg(tabs->Tab()).arg(previous);
        };
        layout_->addWidget(tabs);
        return tabs;
    }

    TextBox* field;
    QStringList events;

private:
    void Watch(Control* c, const QString& name) {
        c->GotFocus = [this, name] { events << QStringLiteral("entra ") + name; };
        c->LostFocus = [this, name] { events << QStringLiteral("sale ") + name; };
        c->Click = [this, name] { events << QStringLiteral("clic ") + name; };
        c->KeyDown = [this, name](int& code, int) {
            events << QStringLiteral("tecla %1 en %2").arg(code).arg(name);
        };
    }
    QVBoxLayout* layout_;
};

// The real main window (its menu bar has "&Archivo", "Ve&ntana", ...) with one screen open in
// it, built by the test.
class AccessKeysTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        mdi = new MDI([this](const QString& name) -> ScreenFactory {
            if (name != QLatin1String("Ftienda"))
                return {};
            return [this] {
                auto* form = new KeysForm;
                build(*form);
                return static_cast<Form*>(form);
            };
        });
        mdi->showMaximized();
        ShowActive(mdi);
    }
    KeysForm* Open(std::function<void(KeysForm&)> builder) {
        build = std::move(builder);
        mdi->OpenScreen(QStringLiteral("Ftienda"), ScreenWindow::DesignSize, 6000, 5000);
        QApplication::processEvents();
        auto* form = static_cast<KeysForm*>(mdi->Screen(QStringLiteral("Ftienda")));
        form->events.clear();
        return form;
    }
    static void Key(int key, QEvent::Type type) {
        qt_handleKeyEvent(QApplication::focusWindow(), type, key,
                          type == QEvent::KeyPress && key == Qt::Key_Alt ? Qt::AltModifier
                                                                         : Qt::NoModifier);
    }
    // The menu the key opened, closed again; null when none opened.
    QString OpenedMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        const QString title = menu->title();
        menu->close();
        ShowActive(mdi); // the window the menu took the keyboard from
        return title;
    }

    MDI* mdi = nullptr;
    std::function<void(KeysForm&)> build;
};

TEST_F(AccessKeysTest, TheScreensControlComesBeforeTheMenuOtherwiseTheMenuOpens) {
    struct Case {
        const char* name;
        std::function<void(KeysForm&)> build;
        int key;
        QStringList events; // of the screen's controls
        QString menu;       // the menu opened instead
        QString focused;    // where the focus ends (accessible name or caption) with no menu
    };
    const Case cases[] = {
        {"botón",
         [](KeysForm& f) { f.Button("&Aceptar", 1); },
         Qt::Key_A,
         {"sale campo", "entra Aceptar", "clic Aceptar"},
         {},
         "Aceptar"},
        {"letra fuera de ASCII",
         [](KeysForm& f) { f.Button("A&ñadir", 1); },
         Qt::Key_Ntilde,
         {"sale campo", "entra Añadir", "clic Añadir"},
         {},
         "Añadir"},
        {"menú de otra letra",
         [](KeysForm& f) { f.Button("&Nuevo", 1); },
         Qt::Key_N,
         {"sale campo", "entra Nuevo", "clic Nuevo"},
         {},
         "Nuevo"},
        {"ningún control con la letra",
         [](KeysForm& f) { f.Button("&Borrar", 1); },
         Qt::Key_A,
         {},
         "&Archivo",
         {}},
        {"botón desactivado",
         [](KeysForm& f) { f.Button("&Aceptar", 1)->SetEnabled(false); },
         Qt::Key_A,
         {},
         "&Archivo",
         {}},
        // No menu has the letter either: the key reaches the field, which types nothing.
        {"botón desactivado, sin menú de su letra",
         [](KeysForm& f) { f.Button("&Modificar", 1)->SetEnabled(false); },
         Qt::Key_M,
         {"tecla 77 en campo"},
         {},
         "campo"},
        {"botón oculto",
         [](KeysForm& f) { f.Button("&Aceptar", 1)->SetVisible(false); },
         Qt::Key_A,
         {},
         "&Archivo",
         {}},
        {"casilla",
         [](KeysForm& f) { f.Add(new CheckBox(QStringLiteral("&Activo"), &f), 1); },
         Qt::Key_A,
         {"sale campo", "entra Activo", "clic Activo"},
         {},
         "Activo"},
        {"opción",
         [](KeysForm& f) {
             f.Add(new OptionButton(QStringLiteral("&Baja"), &f), 1)->SetValue(true);
             f.Add(new OptionButton(QStringLiteral("&Alta"), &f), 2);
         },
         Qt::Key_A,
         {"sale campo", "entra Alta", "clic Alta"},
         {},
         "Alta"},
        {"rótulo de un campo",
         [](KeysForm& f) { f.Captioned("&Apellidos :", 1); },
         Qt::Key_A,
         {"sale campo", "entra Apellidos"},
         {},
         "Apellidos"},
        {"rótulo de un campo desactivado",
         [](KeysForm& f) { f.Captioned("&Apellidos :", 1)->SetEnabled(false); },
         Qt::Key_A,
         {},
         {},
         "campo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysForm* form = Open(c.build);
        ASSERT_EQ(Focused(), form->field);
        AltKey(c.key);
        EXPECT_EQ(OpenedMenu(), c.menu);
        EXPECT_EQ(form->events, c.events); // the field never sees the key handled
        EXPECT_EQ(form->field->Text(), QString());
        if (!c.focused.isEmpty()) {
            QWidget* focused = Focused();
            ASSERT_NE(focused, nullptr);
            const QString name = focused == form->field ? QStringLiteral("campo")
                                 : focused->accessibleName().isEmpty()
                                     ? SpokenCaption(focused->property("text").toString())
                                     : focused->accessibleName();
            EXPECT_EQ(name, c.focused);
        }
        form->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The way to a menu whose letter the screen has: F10, or Alt alone.
TEST_F(AccessKeysTest, F10AndAltAloneOpenTheMenu) {
    KeysForm* form = Open([](KeysForm& f) { f.Button("&Aceptar", 1); });
    Key(Qt::Key_F10, QEvent::KeyPress);
    Key(Qt::Key_F10, QEvent::KeyRelease);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("&Archivo"));
    Key(Qt::Key_Alt, QEvent::KeyPress);
    Key(Qt::Key_Alt, QEvent::KeyRelease);
    EXPECT_EQ(OpenedMenu(), QStringLiteral("&Archivo"));
    // Alt and a click between: no menu.
    Key(Qt::Key_Alt, QEvent::KeyPress);
    QTest::mouseClick(form->field, Qt::LeftButton);
    Key(Qt::Key_Alt, QEvent::KeyRelease);
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_TRUE(form->events.filter(QStringLiteral("clic")).isEmpty());
}

// The fault users met: the first press only moved the focus and the next opened the menu. The
// same with a screen reader's bridge, the key also pressed again with Alt kept down (its release
// sent on before the next press).
TEST_F(AccessKeysTest, EveryPressClicksOnceAndARepeatNone) {
    for (bool withBridge : {false, true}) {
        SCOPED_TRACE(withBridge ? "con el puente" : "sin el puente");
        KeysForm* form = Open([](KeysForm& f) { f.Button("&Aceptar", 1); });
        HeldBackKeys bridge;
        if (withBridge)
            qApp->installEventFilter(&bridge);
        AltKey(Qt::Key_A);
        AltKey(Qt::Key_A);
        AltKey(Qt::Key_A, 1); // held down: it repeats
        QApplication::processEvents();
        SystemKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 100);
        for (quint64 time : {200, 300}) {
            SystemKey(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, time);
            SystemKey(QEvent::KeyRelease, Qt::Key_A, Qt::AltModifier, time + 50);
            QApplication::processEvents();
        }
        SystemKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 400);
        QApplication::processEvents();
        EXPECT_EQ(OpenedMenu(), QString());
        EXPECT_EQ(form->events,
                  (QStringList{"sale campo", "entra Aceptar", "clic Aceptar", "clic Aceptar",
                               "clic Aceptar", "clic Aceptar", "clic Aceptar"}));
        qApp->removeEventFilter(&bridge);
        form->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A "&Nuevo" first in tab order that, pressed, disables itself, as a screen's Nuevo does (the
// focus then goes on to the next stop); the menu bar's "Ventana" has the same letter.
void NuevoThatDisablesItself(KeysForm& f) {
    CommandButton* nuevo = f.Button("&Nuevo", 1);
    const auto click = nuevo->Click;
    nuevo->Click = [nuevo, click] {
        click();
        nuevo->setEnabled(false);
    };
}

// With the keys held back and sent on, Alt+N presses the screen's "Nuevo" once and opens no menu
// (the menu bar's "Ventana" has the same letter); the next Alt+N, with "Nuevo" disabled, is the
// menu's, and the menu stays open; Alt alone opens the first menu.
TEST_F(AccessKeysTest, AKeyHeldBackForAScreenReaderActsOnce) {
    KeysForm* form = Open([](KeysForm& f) { NuevoThatDisablesItself(f); });
    HeldBackKeys bridge;
    qApp->installEventFilter(&bridge);
    AltKey(Qt::Key_N);
    QApplication::processEvents();
    EXPECT_EQ(OpenedMenu(), QString());
    const QStringList nuevo{"sale campo", "entra Nuevo", "clic Nuevo", "entra campo"};
    EXPECT_EQ(form->events, nuevo);
    AltKey(Qt::Key_N);
    QApplication::processEvents();
    EXPECT_EQ(OpenedMenu(), QStringLiteral("Ve&ntana"));
    // Alt alone still opens the first menu.
    Key(Qt::Key_Alt, QEvent::KeyPress);
    Key(Qt::Key_Alt, QEvent::KeyRelease);
    QApplication::processEvents();
    EXPECT_EQ(OpenedMenu(), QStringLiteral("&Archivo"));
    EXPECT_EQ(form->events, nuevo);
    qApp->removeEventFilter(&bridge);
}

// "Nuevo" pressed once, whether the key is held (its repeats go nowhere), sent on by the bridge
// late (between the repeats, or after the next key typed) or kept by the screen reader: a copy
// sent on is known by itself, not by the time it took. The next press is judged as it comes,
// also right after one the screen reader kept: Alt+N, "Nuevo" now disabled, opens the menu.
TEST_F(AccessKeysTest, AnAccessKeyActsOnceHeldOrSentOnLate) {
    struct Case {
        const char* name;
        bool bridge;
        std::function<void(HeldBackKeys&)> keys;
        QStringList events;
    };
    const QStringList nuevo{"sale campo", "entra Nuevo", "clic Nuevo", "entra Borrar"};
    const Case cases[] = {
        {"mantenida", false, [](HeldBackKeys&) { AltKey(Qt::Key_N, 3); }, nuevo},
        {"mantenida, con el puente", true, [](HeldBackKeys&) { AltKey(Qt::Key_N, 3); }, nuevo},
        {"mantenida, con una repetición sin marcar", false,
         [](HeldBackKeys&) { AltKey(Qt::Key_N, 2, [] { UnmarkedRepeat(Qt::Key_N); }); }, nuevo},
        // The bridge sends the release before an unmarked repeat on after the repeat's press,
        // without its time: at the end, or as the next repeat comes.
        {"mantenida, con el puente y repeticiones sin marcar", true,
         [](HeldBackKeys&) { AltKey(Qt::Key_N, 2, [] { UnmarkedRepeat(Qt::Key_N); }); }, nuevo},
        {"mantenida, con el puente devolviendo tras cada repetición sin marcar", true,
         [](HeldBackKeys&) {
             AltKey(Qt::Key_N, 2, [] {
                 UnmarkedRepeat(Qt::Key_N);
                 QApplication::processEvents();
             });
         },
         nuevo},
        // The keys the bridge sends on come between the repeats, a letter typed before among
        // them.
        {"mantenida, con el puente devolviendo entre las repeticiones", true,
         [](HeldBackKeys&) {
             Key(Qt::Key_X, QEvent::KeyPress);
             Key(Qt::Key_X, QEvent::KeyRelease);
             AltKey(Qt::Key_N, 3, [] { QApplication::processEvents(); });
         },
         nuevo},
        {"devuelta tras la tecla siguiente", true,
         [](HeldBackKeys&) {
             AltKey(Qt::Key_N);
             AltKey(Qt::Key_B);
         },
         nuevo + QStringList{"clic Borrar"}},
        {"guardada por el lector", true,
         [](HeldBackKeys& bridge) {
             bridge.keep = true;
             AltKey(Qt::Key_N);
             bridge.keep = false;
         },
         nuevo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysForm* form = Open([](KeysForm& f) {
            NuevoThatDisablesItself(f);
            f.Button("&Borrar", 2);
        });
        HeldBackKeys bridge;
        if (c.bridge)
            qApp->installEventFilter(&bridge);
        c.keys(bridge);
        QApplication::processEvents();
        EXPECT_EQ(OpenedMenu(), QString());
        EXPECT_EQ(form->events, c.events);
        AltKey(Qt::Key_N);
        QApplication::processEvents();
        EXPECT_EQ(OpenedMenu(), QStringLiteral("Ve&ntana"));
        EXPECT_EQ(form->events, c.events);
        qApp->removeEventFilter(&bridge);
        form->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AccessKeysTest, ATabShowsItsPage) {
    TabStrip* tabs = nullptr;
    KeysForm* form = Open([&](KeysForm& f) {
        tabs = f.Tabs({QStringLiteral("&Datos"), QStringLiteral("A&lbaranes")});
    });
    AltKey(Qt::Key_L);
    EXPECT_EQ(tabs->Tab(), 1);
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_EQ(Focused(), form->field);
    EXPECT_EQ(form->events, QStringList{"pestaña 1 tras 0"});
    tabs->SetTabEnabled(0, false);
    tabs->SetTab(1);
    AltKey(Qt::Key_D); // a disabled tab: no control of the screen has the key, and no menu does
    EXPECT_EQ(tabs->Tab(), 1);
}

// Several controls with one letter: the focus goes round them in tab order, pressing none.
TEST_F(AccessKeysTest, ControlsSharingALetterTakeTheFocusInTurn) {
    KeysForm* form = Open([](KeysForm& f) {
        f.Button("&Aceptar", 3);
        f.Button("&Borrar", 4);
        f.Captioned("&Almacén", 1);
        f.Button("&Añadir", 2);
    });
    for (int i = 0; i < 4; ++i)
        AltKey(Qt::Key_A);
    EXPECT_EQ(OpenedMenu(), QString());
    EXPECT_EQ(form->events,
              (QStringList{"sale campo", "entra Almacén", "sale Almacén", "entra Añadir",
                           "sale Añadir", "entra Aceptar", "sale Aceptar", "entra Almacén"}));
}

// A field whose leaving check refuses keeps the focus, and the button is not pressed, as when
// its rules run on Tab.
TEST_F(AccessKeysTest, AFieldThatKeepsTheFocusStopsThePress) {
    KeysForm* form = Open([](KeysForm& f) { f.Button("&Aceptar", 1); });
    form->field->LostFocus = [&] {
        form->events << QStringLiteral("sale campo");
        MsgBox(QStringLiteral("Registro duplicado"));
        form->field->SetFocus();
    };
    AltKey(Qt::Key_A);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("Registro duplicado")});
    EXPECT_EQ(form->events, (QStringList{"sale campo", "entra campo"}));
    EXPECT_EQ(Focused(), form->field);
    EXPECT_EQ(OpenedMenu(), QString());
}

// A message box is a window of its own: its access keys are its own, whatever the screen under
// it has, in the main window or in a window of its own (then the box belongs to the screen).
// Here the screen's "&Nuevo" asks, and Alt+N in the box answers "&No".
TEST_F(AccessKeysTest, AMessageBoxKeepsItsOwnKeys) {
    for (bool inMainWindow : {true, false}) {
        SCOPED_TRACE(inMainWindow ? "en la ventana principal" : "en su propia ventana");
        int answer = 0;
        const auto build = [&answer](KeysForm& f) {
            CommandButton* nuevo = f.Button("&Nuevo", 1);
            nuevo->Click = [&f, &answer] {
                f.events << QStringLiteral("clic Nuevo");
                answer = MsgBox(QStringLiteral("¿Continuar?"), vbYesNo + vbQuestion);
            };
        };
        KeysForm* form = nullptr;
        if (inMainWindow) {
            form = Open(build);
        } else {
            form = new KeysForm;
            build(*form);
            form->Load();
            ShowActive(form);
            form->field->SetFocus();
        }
        RealMsgBoxes real;
        QTimer::singleShot(0, [] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            ShowActive(box);
            AltKey(Qt::Key_N);
            // The box's own buttons press with a short animation.
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000) && box)
                static_cast<QDialog*>(box.data())->done(-1); // unanswered: the default, Yes
        });
        AltKey(Qt::Key_N);
        EXPECT_EQ(answer, vbNo);
        EXPECT_EQ(form->events.count(QStringLiteral("clic Nuevo")), 1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (!inMainWindow)
            delete form;
    }
}

TEST(AccessKeyOfTest, TheMarkedLetterUpperCase) {
    EXPECT_EQ(AccessKeyOf(QStringLiteral("&Aceptar")), QChar(u'A'));
    EXPECT_EQ(AccessKeyOf(QStringLiteral("Anular &Ticket")), QChar(u'T'));
    EXPECT_EQ(AccessKeyOf(QStringLiteral("a&ñadir")), QChar(u'Ñ'));
    EXPECT_EQ(AccessKeyOf(QStringLiteral("Pérez && &Hijos")), QChar(u'H'));
    EXPECT_TRUE(AccessKeyOf(QStringLiteral("Pérez && Hijos")).isNull());
    EXPECT_TRUE(AccessKeyOf(QStringLiteral("Fin&")).isNull());
}

} // namespace

// The desktop's keys and window changes on the program's own screens in the main window: a tab
// control's pages before the window's Ctrl+Tab; an access key held down; switching between a
// document and another screen, where the document's leaving rules move the focus inside the window
// being left; going to another window and back, which leaves a box and enters it again, its rules
// in pairs; messages answered in one of two documents; closing a window; and a change of the
// window itself, which is not the user leaving a box: maximising, restoring or minimising the
// screen, "Cascada", "Mosaico" and "Organizar iconos", a click on its title or on its buttons in
// the menu bar, a menu of the main window opened and closed, another program coming forward.
// Through each change the focus stays in the box the user is in, its text and selection as they
// were, and none of its rules for leaving or entering runs.
#include "catalogue/ui/estructura.h"
#include "catalogue/ui/farticulos.h"
#include "common/ui/controls.h"
#include "common/ui/grid.h"
#include "common/ui/window_focus.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "invoices/ui/formfacturaventa.h"
#include "parties/ui/fclientes.h"
#include "parties/ui/fproveedores.h"
#include "reference/ui/bancos.h"
#include "reference/ui/code_name_form.h"
#include "reference/ui/fformapago.h"
#include "reference/ui/sucursales.h"
#include "reference/ui/tipoiva.h"
#include "shell/ui/mdi.h"
#include "support/ui/main_window.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

namespace {

class WindowKeysTest : public MainWindowTest {
protected:
    QMdiSubWindow* Active() const { return mdi->Area()->activeSubWindow(); }
    QWidget* View() const { return mdi->Area()->viewport(); }
    static QMdiSubWindow* WindowOf(QWidget* form) { return ChildWindowOf(form); }
    // A key on whatever has the focus, as the keyboard sends it.
    static void Key(int key, Qt::KeyboardModifiers mods) {
        PressKey(Focused(), key, mods);
        QApplication::processEvents();
    }
};

// Inside the products screen's price tabs the page keys turn its pages, with another screen
// open; outside them Ctrl+Tab changes the window, and Ctrl+F6 always does.
TEST_F(WindowKeysTest, TabControlTakesItsKeysBeforeTheWindow) {
    auto* iva = Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva");
    auto* f = Open<Farticulos>("mnuArchivoItemMantenimientoArticulos", "Farticulos");
    ASSERT_TRUE(iva && f);
    f->Commandmodificar->Press(); // the panes can be used while an operation is under way
    f->Textcoste->SetFocus();
    ASSERT_EQ(Focused(), f->Textcoste);

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int page;
        QWidget* focus;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
    const Step steps[] = {
        {Qt::Key_PageDown, ctrl, 1, f->TextAumentar},      // "Precio Grupo"
        {Qt::Key_Tab, ctrl, 2, f->CommandCambiarTodo},     // "Precio Todo", first in tab order
        {Qt::Key_Tab, ctrl, 0, f->Textcoste},              // round to "Precio"
        {Qt::Key_Backtab, back, 2, f->CommandCambiarTodo}, // Ctrl+Shift+Tab
        {Qt::Key_PageUp, ctrl, 1, f->TextAumentar},
        {Qt::Key_PageUp, ctrl, 0, f->Textcoste},
    };
    for (const Step& s : steps) {
        Key(s.key, s.mods);
        EXPECT_EQ(f->SSTab2->currentIndex(), s.page) << s.key;
        EXPECT_EQ(Focused(), s.focus) << s.key;
        EXPECT_EQ(Active(), WindowOf(f)) << s.key;
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // Outside a tab control Ctrl+Tab is the window's, and Ctrl+PgDn turns no page.
    f->Textdescripcion->SetFocus();
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Focused(), f->Textdescripcion);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    EXPECT_EQ(f->SSTab2->currentIndex(), 0);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textdescripcion);
    // Ctrl+F6 (Ctrl+Shift+F6 back) goes on to the next window also from inside the tabs.
    f->Textcoste->SetFocus();
    Key(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    Key(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textcoste);
    EXPECT_EQ(f->SSTab2->currentIndex(), 0);
}

// Alt+N held on the invoice, the keyboard repeating it: "Nuevo" starts one new invoice, and its
// repeats, "Nuevo" disabled by then, do not open the menu bar's "Ventana". Also with a screen
// reader's bridge sending the keys on late and X11 leaving repeats unmarked.
TEST_F(WindowKeysTest, AnAccessKeyHeldOnTheInvoiceActsOnce) {
    for (bool withBridge : {false, true}) {
        SCOPED_TRACE(withBridge ? "con el puente" : "sin el puente");
        auto* f = Open<FormFacturaVenta>("MnuventasItemfacturadirecta", "FormFacturaVenta");
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->isAncestorOf(Focused()));
        int nuevas = 0;
        f->Commandnuevo->Click = [&nuevas, click = f->Commandnuevo->Click] {
            ++nuevas;
            click();
        };
        HeldBackKeys bridge;
        if (withBridge) {
            qApp->installEventFilter(&bridge);
            AltKey(Qt::Key_N, 3, [] {
                UnmarkedRepeat(Qt::Key_N);
                UnmarkedRepeat(Qt::Key_N);
            });
        } else {
            AltKey(Qt::Key_N, 3);
        }
        QApplication::processEvents();
        qApp->removeEventFilter(&bridge);
        EXPECT_EQ(nuevas, 1);
        EXPECT_EQ(f->modo, Modo::Nuevo);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ChildWindowOf(f)->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The delivery note (maximised) and the VAT screen (not): leaving the note's discount box by
// Ctrl+Tab runs its leaving rule, which sends the focus back to the reference box of the note.
// The switch holds, Ctrl+F4 closes the window it reached, and coming back the focus is where
// the note put it, not in the discount box.
TEST_F(WindowKeysTest, SwitchingFromADocumentHoldsAndComesBackWhereTheScreenPutTheFocus) {
    auto* iva = Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva");
    auto* f = Open<FormAlbaranVenta>("MnuventasItemalbarandirecto", "FormAlbaranVenta");
    ASSERT_TRUE(iva && f);
    ASSERT_TRUE(WindowOf(f)->isMaximized());
    ASSERT_FALSE(WindowOf(iva)->isMaximized());
    f->Commandnuevo->Press();
    f->Textreferencia->SetFocus();
    TypeText(f->Textreferencia, QStringLiteral("MART500"));
    Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(Focused(), f->Textcantidad);
    TypeText(f->Textcantidad, QStringLiteral("3"));
    Key(Qt::Key_Return, Qt::NoModifier);
    Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(Focused(), f->Textdescuento);
    TypeText(f->Textdescuento, QStringLiteral("10"));

    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(iva));
    EXPECT_TRUE(WindowOf(iva)->isAncestorOf(Focused()));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textreferencia);

    for (int i = 0; i < 3; ++i) { // never sticks
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Active(), WindowOf(i % 2 == 0 ? static_cast<QWidget*>(iva) : f)) << i;
    }
    ASSERT_EQ(Active(), WindowOf(iva));
    QWidget* inIva = Focused();
    ASSERT_TRUE(WindowOf(iva)->isAncestorOf(inIva));
    Key(Qt::Key_F4, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Screen(QStringLiteral("TipoIva")), nullptr);
    EXPECT_EQ(Active(), WindowOf(f));
    EXPECT_EQ(Focused(), f->Textreferencia);
}

// A box with a leaving rule, or a list that takes typing, in a screen of its own, and what the
// user typed into it; another screen open beside it (the VAT types unless said).
struct BoxCase {
    const char* name;
    const char* item;
    const char* screen;
    std::function<Control*(Form*)> box;
    const char* typed;
    const char* otherItem = "mnuArchivoItemMantenimientoIva";
};

// Counts the runs of the control's leaving and entering rules, which still run.
void CountRules(Control* control, int& lost, int& got) {
    control->LostFocus = [&lost, rule = control->LostFocus] {
        ++lost;
        if (rule)
            rule();
    };
    control->GotFocus = [&got, rule = control->GotFocus] {
        ++got;
        if (rule)
            rule();
    };
}

// Answers the next message box, once it shows, by Enter on its default button, as the keyboard
// sends it; the box may come some time after the key that asks for it (a button pressed by
// Enter lets go first).
class EnterOnNextBox {
public:
    EnterOnNextBox() {
        timer_.callOnTimeout([this] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            timer_.stop();
            if (auto* msg = qobject_cast<QMessageBox*>(shown))
                message = msg->text();
            QWindow* window = shown->windowHandle();
            qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            answered = true;
        });
        timer_.start(0);
    }
    QString message;
    bool answered = false;

private:
    QTimer timer_;
};

// The line typed into: the box's own, or the list's.
QLineEdit* LineOf(Control* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control->Widget()))
        return line;
    auto* list = qobject_cast<QComboBox*>(control->Widget());
    return list ? list->lineEdit() : nullptr;
}

// One change of the window, done as the user does it. `resizable`: only for a window that can
// be maximised (a fixed-size one has no such buttons).
struct Change {
    const char* name;
    bool resizable;
    std::function<void(MDI*, QMdiSubWindow*)> run;
};

QPoint OnTitle(QMdiSubWindow* sub) {
    return QPoint(sub->width() / 2, sub->contentsMargins().top() / 2);
}

void Menu(MDI* mdi, const char* item) {
    mdi->Item(QString::fromLatin1(item))->trigger();
}

// An item of a child window's own menu, as the user reaches it: a click on the icon at the
// left of its title (of the menu bar, where a maximised window's title goes), and a click on
// the item.
void ChooseFromWindowMenu(MDI* mdi, QMdiSubWindow* sub, const QString& caption) {
    if (sub->isMaximized()) {
        QWidget* icon = mdi->menuBar()->cornerWidget(Qt::TopLeftCorner);
        ASSERT_TRUE(icon && icon->isVisible());
        ClickOnScreen(icon, icon->rect().center());
    } else {
        const int title = sub->contentsMargins().top();
        ClickOnScreen(sub, QPoint(sub->contentsMargins().left() + title / 2, title / 2));
    }
    QMenu* menu = sub->systemMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().remove(u'&').section(u'\t', 0, 0) == caption)
            item = action;
    ASSERT_TRUE(item) << caption.toStdString();
    ASSERT_TRUE(item->isEnabled()) << caption.toStdString();
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseMove(menu->windowHandle(), at);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// An item of the active child window's own menu by keyboard: Alt+- opens the menu, wherever
// the focus is in the window, and the item's underlined letter chooses it.
void ChooseFromWindowMenuByKeys(QMdiSubWindow* sub, Qt::Key letter) {
    // The desktop gives the keyboard back to the main window when a menu closes; the offscreen
    // platform leaves it with no window.
    if (!QApplication::focusWindow()) {
        sub->window()->windowHandle()->requestActivate();
        QApplication::processEvents();
    }
    AltKey(Qt::Key_Minus);
    QApplication::processEvents(); // the menu shown
    QMenu* menu = sub->systemMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(QApplication::focusWindow(), letter);
    QApplication::processEvents();
    ASSERT_FALSE(menu->isVisible());
}

const Change kChanges[] = {
    {"Cascada", false, [](MDI* m, QMdiSubWindow*) { Menu(m, "MnuVentanaCascada"); }},
    {"Mosaico horizontal", false, [](MDI* m, QMdiSubWindow*) { Menu(m, "MnuVentanaHorizontal"); }},
    {"Mosaico vertical", false, [](MDI* m, QMdiSubWindow*) { Menu(m, "MnuVentanaVertical"); }},
    {"Organizar iconos", false, [](MDI* m, QMdiSubWindow*) { Menu(m, "MnuVentanaOrganizar"); }},
    {"clic en el título", false, [](MDI*, QMdiSubWindow* s) { ClickOnScreen(s, OnTitle(s)); }},
    {"doble clic en el título (maximiza)", true,
     [](MDI*, QMdiSubWindow* s) { ClickOnScreen(s, OnTitle(s), true); }},
    {"botón Restaurar en la barra de menús", true,
     [](MDI* m, QMdiSubWindow*) {
         // Minimise, restore and close stand in that order where the menu bar ends.
         QWidget* buttons = m->menuBar()->cornerWidget(Qt::TopRightCorner);
         ASSERT_TRUE(buttons);
         ClickOnScreen(buttons, QPoint(buttons->width() / 2, buttons->height() / 2));
     }},
    {"botón Maximizar", true,
     [](MDI*, QMdiSubWindow* s) {
         ClickTitleButton(s, QStyle::SC_TitleBarMaxButton);
         EXPECT_TRUE(s->isMaximized());
     }},
    {"Restaurar del menú de la ventana", true,
     [](MDI* m, QMdiSubWindow* s) {
         ChooseFromWindowMenu(m, s, QStringLiteral("Restaurar"));
         EXPECT_FALSE(s->isMaximized());
     }},
    {"Maximizar y Restaurar del menú de la ventana por teclado", true,
     [](MDI*, QMdiSubWindow* s) {
         ChooseFromWindowMenuByKeys(s, Qt::Key_X);
         ASSERT_TRUE(s->isMaximized());
         ChooseFromWindowMenuByKeys(s, Qt::Key_R);
         EXPECT_FALSE(s->isMaximized());
     }},
    {"botones Minimizar y Restaurar", true,
     [](MDI*, QMdiSubWindow* s) {
         ClickTitleButton(s, QStyle::SC_TitleBarMinButton);
         ASSERT_TRUE(s->isMinimized());
         ClickTitleButton(s, QStyle::SC_TitleBarNormalButton);
         EXPECT_FALSE(s->isMinimized());
     }},
    {"menú Ventana abierto y cerrado", false,
     [](MDI* m, QMdiSubWindow*) {
         auto* menu = m->menuBar()->findChild<QMenu*>(QStringLiteral("MnuVentana"));
         ASSERT_TRUE(menu);
         menu->popup(m->mapToGlobal(QPoint(10, 10)));
         QApplication::processEvents();
         QTest::keyClick(menu, Qt::Key_Escape);
     }},
    {"barra de menús por teclado y de vuelta", false,
     [](MDI* m, QMdiSubWindow*) {
         // As the bar does in keyboard mode: it takes the focus, and gives it back on Escape.
         QWidget* back = QApplication::focusWidget();
         m->menuBar()->setFocus(Qt::MenuBarFocusReason);
         QApplication::processEvents();
         back->setFocus(Qt::MenuBarFocusReason);
     }},
    {"otro programa delante y de vuelta", false,
     [](MDI* m, QMdiSubWindow*) {
         QWidget other;
         ShowActive(&other);
         ShowActive(m);
     }},
};

class WindowChangesBoxTest : public WindowKeysTest,
                             public ::testing::WithParamInterface<BoxCase> {};

TEST_P(WindowChangesBoxTest, RunNoRuleAndKeepTheFocusInTheBox) {
    const BoxCase& c = GetParam();
    // Another screen open, so that the arrangements have something to arrange.
    mdi->Item(QString::fromLatin1(c.otherItem))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(mdi->Area()->subWindowList().size(), 1);
    Form* form = Open<Form>(c.item, c.screen);
    ASSERT_TRUE(form);
    QMdiSubWindow* sub = WindowOf(form);
    const bool resizable = sub->windowFlags() & Qt::WindowMaximizeButtonHint;
    Control* box = c.box(form);
    ASSERT_TRUE(box);
    QLineEdit* line = LineOf(box);
    ASSERT_TRUE(line);
    box->SetFocus();
    ASSERT_EQ(Focused(), box->Widget());
    TypeText(box->Widget(), QString::fromLatin1(c.typed));
    const QString text = line->text();
    line->setSelection(1, 1); // the caret after the second character
    const QString selected = line->selectedText();
    const int caret = line->cursorPosition();
    int lost = 0, got = 0;
    CountRules(box, lost, got);
    const auto shown = boxes.Shown().size();

    for (const Change& change : kChanges) {
        if (change.resizable && !resizable)
            continue;
        SCOPED_TRACE(change.name);
        change.run(mdi, sub);
        QApplication::processEvents();
        EXPECT_EQ(Focused(), box->Widget());
        EXPECT_EQ(mdi->Area()->activeSubWindow(), sub);
        EXPECT_EQ(line->text(), text);
        EXPECT_EQ(line->selectedText(), selected);
        EXPECT_EQ(line->cursorPosition(), caret);
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(got, 0);
        EXPECT_EQ(boxes.Shown().size(), shown);
    }
    // The box is still the user's: Tab leaves it and runs its rule once.
    PressKey(box->Widget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(lost, 1);
}

// In mode Nuevo, the box of the screen.
template <class F> std::function<TextBox*(Form*)> NewThen(TextBox* const F::*box) {
    return [box](Form* form) -> TextBox* {
        auto* f = dynamic_cast<F*>(form);
        if (!f)
            return nullptr;
        f->Commandnuevo->Press();
        QApplication::processEvents();
        return f->*box;
    };
}

INSTANTIATE_TEST_SUITE_P(
    , WindowChangesBoxTest,
    ::testing::Values(
        BoxCase{"AlbaranReferencia", "MnuventasItemalbarandirecto", "FormAlbaranVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textreferencia), "AB"},
        BoxCase{"AlbaranCantidad", "MnuventasItemalbarandirecto", "FormAlbaranVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textcantidad), "12"},
        BoxCase{"AlbaranPrecio", "MnuventasItemalbarandirecto", "FormAlbaranVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textprecio), "12.5"},
        BoxCase{"AlbaranDescuento", "MnuventasItemalbarandirecto", "FormAlbaranVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textdescuento), "10"},
        BoxCase{"FacturaReferencia", "MnuventasItemfacturadirecta", "FormFacturaVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textreferencia), "MA"},
        BoxCase{"FacturaDescuento", "MnuventasItemfacturadirecta", "FormFacturaVenta",
                NewThen<FormDocumentoVenta>(&FormDocumentoVenta::Textdescuento), "15"},
        BoxCase{"ClienteFormaPago", "mnuArchivoItemClientesMantenimiento", "Fclientes",
                NewThen<Fclientes>(&Fclientes::Textformapago), "XX"},
        BoxCase{"FormaPagoVencimientos", "mnuArchivoItemMantenimientoformapago", "Fformapago",
                NewThen<Fformapago>(&Fformapago::Textvencimientos), "3"},
        BoxCase{"FormaPagoDias", "mnuArchivoItemMantenimientoformapago", "Fformapago",
                [](Form* form) -> TextBox* {
                    // The day boxes open as the count of due dates asks.
                    auto* f = dynamic_cast<Fformapago*>(form);
                    f->Commandnuevo->Press();
                    f->Textvencimientos->SetFocus();
                    TypeText(f->Textvencimientos, QStringLiteral("2"));
                    PressKey(f->Textvencimientos, Qt::Key_Tab);
                    QApplication::processEvents();
                    return f->Textven[0]->isEnabled() ? f->Textven[0] : nullptr;
                },
                "30"},
        BoxCase{"IvaCodigo", "mnuArchivoItemMantenimientoIva", "TipoIva",
                [](Form* form) -> Control* {
                    auto* f = dynamic_cast<TipoIva*>(form);
                    return f ? f->Comboiva : nullptr;
                },
                "12", "mnuArchivoItemMantenimientoformapago"}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Three screens open, arranged; the user is in a box of the invoice (or in its grid) and clicks
// the title or the frame of another window: that window comes forward with the focus where it
// last had it, as with Ctrl+F6, and the box left runs its leaving rule once. What is typed next
// goes there, not into the invoice.
TEST_F(WindowKeysTest, AClickOnAnotherWindowsTitleOrFrameGoesToThatWindow) {
    struct Case {
        const char* name;
        const char* arrange;
        const char* target; // "nota" or "iva"
        bool fromGrid;
        WindowPart part;
    };
    const Case cases[] = {
        {"título de la nota, en mosaico vertical", "MnuVentanaVertical", "nota", false,
         WindowPart::Title},
        {"marco de la nota, en mosaico vertical", "MnuVentanaVertical", "nota", false,
         WindowPart::Frame},
        {"título de la nota desde la rejilla", "MnuVentanaVertical", "nota", true,
         WindowPart::Title},
        {"título de la nota, en cascada", "MnuVentanaCascada", "nota", false, WindowPart::Title},
        {"marco de la nota, en cascada", "MnuVentanaCascada", "nota", false, WindowPart::Frame},
        {"título de I.V.A., en mosaico horizontal", "MnuVentanaHorizontal", "iva", false,
         WindowPart::Title},
    };
    mdi->showNormal();
    mdi->resize(1600, 1200);
    QApplication::processEvents();
    auto* iva = Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva");
    auto* nota = Open<FormAlbaranVenta>("MnuventasItemalbarandirecto", "FormAlbaranVenta");
    auto* factura = Open<FormFacturaVenta>("MnuventasItemfacturadirecta", "FormFacturaVenta");
    ASSERT_TRUE(iva && nota && factura);
    factura->Commandnuevo->Press();
    QApplication::processEvents();
    // Where the focus returns to in each window: the control it was last in there.
    QWidget* enNota = nota->Combonif;
    QWidget* enIva = iva->Comboiva;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMdiSubWindow* target =
            WindowOf(c.target == std::string("nota") ? static_cast<QWidget*>(nota) : iva);
        QWidget* kept = ScreenOf(target) == nota ? enNota : enIva;
        EnterWindow(target); // the focus left where it returns to in the other window
        kept->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(Focused(), kept);
        // Arranged from the invoice, which stays in front.
        EnterWindow(WindowOf(factura));
        Menu(mdi, c.arrange);
        QApplication::processEvents();
        factura->Textreferencia->SetText(QString());
        if (c.fromGrid) {
            ClickCell(factura->Gridfacturas, 0, 0);
        } else {
            ClickOnScreen(factura->Textreferencia, QPoint(5, 5));
            TypeText(factura->Textreferencia, QStringLiteral("AB"));
        }
        QWidget* from = Focused();
        ASSERT_EQ(Active(), WindowOf(factura));
        ASSERT_TRUE(WindowOf(factura)->isAncestorOf(from));
        auto* control = dynamic_cast<Control*>(from);
        ASSERT_TRUE(control);
        int lost = 0;
        const auto rule = control->LostFocus;
        control->LostFocus = [&lost, rule] {
            ++lost;
            if (rule)
                rule();
        };

        const QPoint at = Uncovered(mdi, target, c.part);
        ASSERT_NE(at, QPoint(-1, -1));
        ClickOnScreen(target, at);

        EXPECT_EQ(Active(), target);
        // In front: no other window covers its middle.
        const QPoint middle = target->mapTo(mdi, target->rect().center());
        EXPECT_EQ(ChildWindowOf(mdi->childAt(middle)), target);
        EXPECT_EQ(Focused(), kept);
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(factura->Textreferencia->Text(), c.fromGrid ? QString() : QStringLiteral("AB"));
        control->LostFocus = rule;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// The user leaves a box, with part of its text selected or the caret inside it, for another
// window and comes back: by a click on each window's title, by the window keys, by a click in a
// box of the other window, or by choosing the screen again from its menu. Its leaving rule ran
// once as the user left, and its entering rule runs once as they come back: a look-up screen's
// data box is red again (Bancos, Sucursales, the product structure, the VAT screen's rate box),
// the customers' boxes select their text on entry. Then the box has its text, caret and selection
// as they were left, and what is typed next goes where the caret was. Also Bancos' code list,
// which has no colour of its own.
TEST_F(WindowKeysTest, TheBoxLeftIsEnteredAgainAsLeftWhicheverWayTheUserComesBack) {
    enum class Way { Titles, Keys, ClickInOther, MenuItem };
    const std::pair<Way, const char*> ways[] = {
        {Way::Titles, "por los títulos"},
        {Way::Keys, "por Ctrl+F6"},
        {Way::ClickInOther, "por un clic en la otra ventana"},
        {Way::MenuItem, "por su menú"}};
    struct Case {
        const char* name;
        const char* item;
        const char* screen;
        const char* otherItem;
        std::function<Control*(Form*)> box;
        const char* typed;
        int selectFrom, selectLength;
        const char* after; // the text once "7" is typed on coming back
        bool red;          // the colour of a look-up screen's box with the focus
    };
    // A code typed and Enter: the data box the look-up screen goes on to.
    const auto dataBox = [](auto code, auto box) {
        return [code, box](Form* f) -> Control* {
            ComboBox* list = code(f);
            TypeText(list, QStringLiteral("77"));
            PressKey(list, Qt::Key_Return);
            QApplication::processEvents();
            return box(f);
        };
    };
    const auto banco = [](Form* f) -> Control* { return dynamic_cast<Bancos*>(f)->Combobanco; };
    const auto nombreBanco = dataBox([](Form* f) { return dynamic_cast<Bancos*>(f)->Combobanco; },
                                     [](Form* f) { return dynamic_cast<Bancos*>(f)->TextoNombre; });
    const auto sucursal =
        dataBox([](Form* f) { return dynamic_cast<Sucursales*>(f)->Combosucursal; },
                [](Form* f) { return dynamic_cast<Sucursales*>(f)->TextoNombre; });
    const auto division =
        dataBox([](Form* f) { return dynamic_cast<Estructura*>(f)->ComboDivisiones; },
                [](Form* f) { return dynamic_cast<Estructura*>(f)->TextoDivisiones; });
    const auto iva = [](Form* f) -> Control* {
        auto* screen = dynamic_cast<TipoIva*>(f);
        TypeText(screen->Comboiva, QStringLiteral("1"));
        PressKey(screen->Comboiva, Qt::Key_Return);
        QApplication::processEvents();
        return screen->TextoIva;
    };
    const auto nombre = [](Form* f) -> Control* {
        auto* screen = dynamic_cast<Fclientes*>(f);
        screen->Commandnuevo->Press();
        QApplication::processEvents();
        return screen->Textnombrefiscal;
    };
    const char* const bancos = "MnuArchivoItemMantenimientoBancos";
    const char* const sucursales = "MnuArchivoItemMantenimientosucursales";
    const Case cases[] = {
        {"Bancos, código", bancos, "Bancos", sucursales, banco, "004949", 1, 3, "0749", false},
        {"Bancos, nombre", bancos, "Bancos", sucursales, nombreBanco, "Texto uno", 6, 0,
         "Texto 7uno", true},
        {"Sucursales, nombre", sucursales, "Sucursales", bancos, sucursal, "Texto uno", 6, 2,
         "Texto 7o", true},
        {"Estructura, división", "mnuArchivoItemMantenimientoEstructura", "Estructura", bancos,
         division, "Texto uno", 6, 0, "Texto 7uno", true},
        {"I.V.A., tipo", "mnuArchivoItemMantenimientoIva", "TipoIva", bancos, iva, "215", 1, 1,
         "275", true},
        {"Clientes, N. Fiscal", "mnuArchivoItemClientesMantenimiento", "Fclientes", bancos, nombre,
         "Texto uno", 6, 0, "Texto 7uno", false},
    };
    const QColor red(255, 0, 0);
    for (const Case& c : cases) {
        for (const auto& [way, wayName] : ways) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromUtf8(c.name), QString::fromUtf8(wayName))
                             .toStdString());
            mdi->Area()->closeAllSubWindows();
            QApplication::processEvents();
            Menu(mdi, c.otherItem);
            Form* form = Open<Form>(c.item, c.screen);
            ASSERT_TRUE(form);
            Menu(mdi, "MnuVentanaVertical");
            QApplication::processEvents();
            QMdiSubWindow* sub = WindowOf(form);
            QMdiSubWindow* other = nullptr;
            for (QMdiSubWindow* w : mdi->Area()->subWindowList())
                if (w != sub)
                    other = w;
            ASSERT_TRUE(other);
            Control* box = c.box(form);
            ASSERT_TRUE(box);
            QLineEdit* line = LineOf(box);
            ASSERT_TRUE(line);
            ClickOnScreen(box->Widget(), QPoint(5, box->Widget()->height() / 2));
            ASSERT_EQ(Focused(), box->Widget());
            line->clear();
            TypeText(box->Widget(), QString::fromUtf8(c.typed));
            PressKey(box->Widget(), Qt::Key_Home);
            for (int i = 0; i < c.selectFrom; ++i)
                PressKey(box->Widget(), Qt::Key_Right);
            for (int i = 0; i < c.selectLength; ++i)
                PressKey(box->Widget(), Qt::Key_Right, Qt::ShiftModifier);
            const QString text = line->text();
            const QString selected = line->selectedText();
            ASSERT_EQ(selected.size(), c.selectLength);
            const int caret = line->cursorPosition();
            auto* textBox = dynamic_cast<TextBox*>(box);
            if (c.red) {
                ASSERT_TRUE(textBox);
                ASSERT_EQ(textBox->BackColor(), red);
            }
            int lost = 0, got = 0;
            CountRules(box, lost, got);

            for (QMdiSubWindow* to : {other, sub}) {
                const bool back = to == sub;
                switch (way) {
                case Way::Titles: {
                    const QPoint at = Uncovered(mdi, to, WindowPart::Title);
                    ASSERT_NE(at, QPoint(-1, -1));
                    ClickOnScreen(to, at);
                    break;
                }
                case Way::ClickInOther:
                    if (!back) {
                        // A box to type into (a click on a list that takes no typing opens it).
                        QWidget* there = nullptr;
                        for (auto* box : ScreenOf(other)->findChildren<QLineEdit*>())
                            if (!there && box->isVisible() && box->isEnabled())
                                there = box;
                        ASSERT_TRUE(there);
                        ClickOnScreen(there, QPoint(5, there->height() / 2));
                        break;
                    }
                    [[fallthrough]];
                case Way::Keys:
                    Key(Qt::Key_F6, Qt::ControlModifier);
                    break;
                case Way::MenuItem:
                    if (back)
                        Menu(mdi, c.item);
                    else
                        Key(Qt::Key_F6, Qt::ControlModifier);
                    break;
                }
                QApplication::processEvents();
                EXPECT_EQ(Active(), to);
                if (!back && c.red) {
                    EXPECT_NE(textBox->BackColor(), red); // left: white again
                }
            }
            EXPECT_EQ(Focused(), box->Widget());
            EXPECT_EQ(lost, 1);
            EXPECT_EQ(got, 1);
            if (c.red) {
                EXPECT_EQ(textBox->BackColor(), red);
            }
            EXPECT_EQ(line->text(), text);
            EXPECT_EQ(line->selectedText(), selected);
            EXPECT_EQ(line->cursorPosition(), caret);
            TypeText(box->Widget(), QStringLiteral("7"));
            EXPECT_EQ(line->text(), QString::fromUtf8(c.after));
            EXPECT_TRUE(boxes.Shown().empty());
            boxes.Clear();
        }
    }
}

// The user comes back to suppliers from customers, where the bank code they leave is unknown: its
// message, a real box answered by Enter, shows as they come back. The suppliers' fiscal name,
// entered again, still has the caret where they left it, and what they type goes there.
TEST_F(WindowKeysTest, ABoxComesBackAsLeftAfterTheMessageOfTheBoxLeftForIt) {
    auto* proveedores =
        Open<Fproveedores>("mnuArchivoItemProveedoresMantenimiento", "Fproveedores");
    auto* clientes = Open<Fclientes>("mnuArchivoItemClientesMantenimiento", "Fclientes");
    ASSERT_TRUE(proveedores && clientes);
    Menu(mdi, "MnuVentanaVertical");
    QApplication::processEvents();
    EnterWindow(WindowOf(proveedores));
    proveedores->Commandnuevo->Press();
    QApplication::processEvents();
    TextBox* nombre = proveedores->Textnombrefiscal;
    ClickOnScreen(nombre, QPoint(5, nombre->height() / 2));
    WindowKeys({QStringLiteral("Texto uno")});
    PressKey(nombre, Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        PressKey(nombre, Qt::Key_Right);
    Key(Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(Active(), WindowOf(clientes));
    clientes->Commandnuevo->Press();
    QApplication::processEvents();
    ClickOnScreen(clientes->Textbanco, QPoint(5, clientes->Textbanco->height() / 2));
    WindowKeys({QStringLiteral("99")});
    {
        RealMsgBoxes real;
        EnterOnNextBox answer;
        Key(Qt::Key_F6, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [&answer] { return answer.answered && !QApplication::activeModalWidget(); }, 5000));
        EXPECT_EQ(answer.message, QStringLiteral("No existe ese código. Por favor, revíselo"));
    }
    ShowActive(mdi); // the window system gives the main window back
    EXPECT_EQ(Active(), WindowOf(proveedores));
    EXPECT_EQ(Focused(), nombre);
    EXPECT_EQ(nombre->cursorPosition(), 6);
    EXPECT_FALSE(nombre->hasSelectedText());
    WindowKeys({QStringLiteral("7")});
    EXPECT_EQ(nombre->Text(), QStringLiteral("Texto 7uno"));
}

// A box left in a window minimised by its title button, for another window by Ctrl+F6, runs its
// leaving rule then; coming back, the window restored, its entering rule; round after round.
TEST_F(WindowKeysTest, ABoxInAMinimisedWindowIsLeftAndEnteredInPairs) {
    Menu(mdi, "MnuArchivoItemMantenimientoBancos");
    auto* f = Open<Fclientes>("mnuArchivoItemClientesMantenimiento", "Fclientes");
    ASSERT_TRUE(f);
    QMdiSubWindow* clientes = WindowOf(f);
    clientes->showNormal();
    QApplication::processEvents();
    f->Commandnuevo->Press();
    QApplication::processEvents();
    TextBox* nombre = f->Textnombrefiscal;
    ClickOnScreen(nombre, QPoint(5, nombre->height() / 2));
    ASSERT_EQ(Focused(), nombre);
    int lost = 0, got = 0;
    CountRules(nombre, lost, got);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ClickTitleButton(clientes, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(clientes->isMinimized());
        Key(Qt::Key_F6, Qt::ControlModifier);
        ASSERT_NE(Active(), clientes);
        EXPECT_EQ(lost, round);
        EXPECT_EQ(got, round - 1);
        Key(Qt::Key_F6, Qt::ControlModifier);
        ASSERT_EQ(Active(), clientes);
        ClickTitleButton(clientes, QStyle::SC_TitleBarNormalButton);
        ASSERT_FALSE(clientes->isMinimized());
        EXPECT_EQ(Focused(), nombre);
        EXPECT_EQ(lost, round);
        EXPECT_EQ(got, round);
    }
}

// Whatever changes a window's size brings the control the user is in, or returns to, into the
// window's view: restored from the menu bar on a laptop's display, arranged by "Mosaico" and
// entered by a click on its title, maximised by a double click there. A key typed into a
// control the user has scrolled away from brings it back; the scroll bars alone leave the view
// where they put it.
TEST_F(WindowKeysTest, TheFocusedControlStaysInSightAsTheWindowChangesSize) {
    mdi->showNormal();
    mdi->resize(kLaptopDisplay - QSize(0, kTitleBar));
    QApplication::processEvents();

    // Customers, maximised with the focus on "Nuevo", restored by the menu bar's button.
    auto* clientes = Open<Fclientes>("mnuArchivoItemClientesMantenimiento", "Fclientes");
    ASSERT_TRUE(clientes);
    QMdiSubWindow* sub = WindowOf(clientes);
    ASSERT_TRUE(sub->isMaximized());
    clientes->Commandnuevo->SetFocus();
    ASSERT_EQ(Focused(), clientes->Commandnuevo);
    QWidget* buttons = mdi->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(buttons);
    ClickOnScreen(buttons, QPoint(buttons->width() / 2, buttons->height() / 2));
    QApplication::processEvents();
    ASSERT_FALSE(sub->isMaximized());
    EXPECT_EQ(Focused(), clientes->Commandnuevo);
    EXPECT_TRUE(Shown(clientes->Commandnuevo, View()));

    // Tiled beside Bancos, the focus in the remarks at the foot of the screen.
    clientes->Commandnuevo->Press();
    QApplication::processEvents();
    clientes->Textobservaciones->SetFocus();
    ASSERT_EQ(Focused(), clientes->Textobservaciones);
    Open<Bancos>("MnuArchivoItemMantenimientoBancos", "Bancos");
    for (const char* tile : {"MnuVentanaVertical", "MnuVentanaHorizontal"}) {
        SCOPED_TRACE(tile);
        Menu(mdi, tile);
        QApplication::processEvents();
        ClickOnScreen(sub, Uncovered(mdi, sub, WindowPart::Title));
        QApplication::processEvents();
        ASSERT_EQ(Active(), sub);
        EXPECT_EQ(Focused(), clientes->Textobservaciones);
        EXPECT_TRUE(Shown(clientes->Textobservaciones, View()));
    }

    // Scrolled away from the box by the scroll bar, the view stays; a key typed brings it back.
    auto* holder = qobject_cast<QScrollArea*>(sub->widget());
    ASSERT_TRUE(holder);
    QScrollBar* down = holder->verticalScrollBar();
    ASSERT_TRUE(down->isVisible());
    for (int press = 0; press < 50 && down->value() > down->minimum(); ++press)
        ClickScrollBar(down, QStyle::SC_ScrollBarSubPage);
    ASSERT_FALSE(Shown(clientes->Textobservaciones, View()));
    EXPECT_EQ(Focused(), clientes->Textobservaciones);
    TypeText(clientes->Textobservaciones, QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_TRUE(Shown(clientes->Textobservaciones, View()));

    // The invoice, the focus in its entry row's reference, arranged with the others and entered
    // by a click on its title; then maximised by a double click there.
    auto* factura = Open<FormFacturaVenta>("MnuventasItemfacturadirecta", "FormFacturaVenta");
    ASSERT_TRUE(factura);
    factura->Commandnuevo->Press();
    QApplication::processEvents();
    factura->Textreferencia->SetFocus();
    ASSERT_EQ(Focused(), factura->Textreferencia);
    QMdiSubWindow* invoice = WindowOf(factura);
    Menu(mdi, "MnuVentanaHorizontal");
    QApplication::processEvents();
    EnterWindow(sub);
    QApplication::processEvents();
    ClickOnScreen(invoice, Uncovered(mdi, invoice, WindowPart::Title));
    QApplication::processEvents();
    ASSERT_EQ(Active(), invoice);
    EXPECT_EQ(Focused(), factura->Textreferencia);
    EXPECT_TRUE(Shown(factura->Textreferencia, View()));
    ClickOnScreen(invoice, Uncovered(mdi, invoice, WindowPart::Title), true);
    QApplication::processEvents();
    ASSERT_TRUE(invoice->isMaximized());
    EXPECT_TRUE(Shown(factura->Textreferencia, View()));
    TypeText(factura->Textreferencia, QStringLiteral("MART"));
    EXPECT_EQ(factura->Textreferencia->Text(), QStringLiteral("MART"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A refusal hands its box back with the code selected once its message is answered by a key,
// and what the user types next replaces the code: the duplicate codes of "Formas de Pago" and
// "Tiendas", and of the products screen's reference, each refused on leaving the box; a bank's
// and a bank branch's code of five digits, refused by the save, with the user on "Aceptar"
// (reached by Enter, or pressed by Alt+A from a data box). The main window is active again as
// the box closes, and that gives the box no caret it had before the message.
TEST_F(WindowKeysTest, ARefusedBoxComesBackSelectedAfterItsMessage) {
    struct Case {
        const char* name;
        const char* item;
        const char* screen;
        std::function<QWidget*(Form*)> box;
        const char* code;
        QStringList keys; // after the code, up to its refusal: "Enter" or "Alt+A"
        const char* retyped;
    };
    const Case cases[] = {
        {"Formas de Pago",
         "mnuArchivoItemMantenimientoformapago",
         "Fformapago",
         NewThen<Fformapago>(&Fformapago::Textcodigo),
         "30",
         {"Enter"},
         "R7"},
        {"Tiendas",
         "MnuArchivoItemMantenimientotiendas",
         "Ftienda",
         NewThen<CodeNameForm>(&CodeNameForm::Textcodigo),
         "2",
         {"Enter"},
         "8"},
        {"Artículos",
         "mnuArchivoItemMantenimientoArticulos",
         "Farticulos",
         [](Form* form) -> TextBox* {
             auto* f = dynamic_cast<Farticulos*>(form);
             f->Commandnuevo->Press();
             QApplication::processEvents();
             return f->Textreferencia;
         },
         "MART500",
         {"Enter"},
         "X1"},
        {"Bancos",
         "MnuArchivoItemMantenimientoBancos",
         "Bancos",
         [](Form* form) { return dynamic_cast<Bancos*>(form)->Combobanco; },
         "12345",
         {"Enter", "Enter", "Enter"},
         "7"},
        {"Sucursales",
         "MnuArchivoItemMantenimientosucursales",
         "Sucursales",
         [](Form* form) { return dynamic_cast<Sucursales*>(form)->Combosucursal; },
         "12345",
         {"Enter", "Alt+A"},
         "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdi->Area()->closeAllSubWindows();
        QApplication::processEvents();
        Form* form = Open<Form>(c.item, c.screen);
        ASSERT_TRUE(form);
        QWidget* box = c.box(form);
        ASSERT_TRUE(box);
        auto* line = qobject_cast<QLineEdit*>(box);
        if (!line)
            line = box->findChild<QLineEdit*>(); // a list typed into
        ASSERT_TRUE(line);
        dynamic_cast<Control*>(box)->SetFocus();
        ASSERT_EQ(Focused(), box);
        line->selectAll(); // a list shows its first code
        TypeText(box, QString::fromLatin1(c.code));
        ASSERT_EQ(line->text(), QString::fromLatin1(c.code));
        {
            RealMsgBoxes real;
            EnterOnNextBox answer;
            for (const QString& key : c.keys) {
                if (key == QLatin1String("Enter"))
                    Key(Qt::Key_Return, Qt::NoModifier);
                else
                    AltKey(key.back().unicode());
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&answer] { return answer.answered && !QApplication::activeModalWidget(); }, 5000));
            EXPECT_FALSE(answer.message.isEmpty());
        }
        // The window system gives the activation back to the main window.
        ShowActive(mdi);
        EXPECT_EQ(Focused(), box);
        EXPECT_EQ(line->selectedText(), QString::fromLatin1(c.code));
        TypeText(Focused(), QString::fromLatin1(c.retyped)); // where the next keys go
        EXPECT_EQ(line->text(), QString::fromLatin1(c.retyped));
    }
}

// Both documents open, one opened after the other in either order, and the other one with or
// without a line half typed: in the one in front "Consultar" (Alt+O) has nothing to show, and a
// real message box says so, answered by Enter. The user is still in that window, on one of its
// controls, once the main window is active again, and the next keys go there: the other
// document is as it was, and nothing is stored.
TEST_F(WindowKeysTest, AMessageAnsweredLeavesTheUserInTheirDocument) {
    struct Doc {
        const char* item;
        const char* screen;
    };
    const Doc factura{"MnuventasItemfacturadirecta", "FormFacturaVenta"};
    const Doc nota{"MnuventasItemalbarandirecto", "FormAlbaranVenta"};
    for (const bool notaDelante : {true, false}) {
        for (const bool medioEscrita : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 delante, %2")
                             .arg(notaDelante ? "la nota" : "la factura",
                                  medioEscrita ? "una línea a medias en la otra" : "sin línea")
                             .toStdString());
            mdi->Area()->closeAllSubWindows();
            QApplication::processEvents();
            const Doc& first = notaDelante ? factura : nota;
            const Doc& second = notaDelante ? nota : factura;
            auto* otro = Open<FormDocumentoVenta>(first.item, first.screen);
            ASSERT_TRUE(otro);
            if (medioEscrita) {
                AltKey(Qt::Key_N);
                QApplication::processEvents();
                ClickOnScreen(otro->Textreferencia, QPoint(5, 5));
                WindowKeys({QStringLiteral("MART")});
                ASSERT_EQ(otro->Textreferencia->Text(), QStringLiteral("MART"));
            }
            auto* delante = Open<FormDocumentoVenta>(second.item, second.screen);
            ASSERT_TRUE(delante);
            boxes.Clear();
            const QString nif = otro->Combonif->Text();
            const int facturas = Count(QStringLiteral("cabecera_factura_venta"));
            const int notas = Count(QStringLiteral("cabecera_albaran_venta"));
            {
                RealMsgBoxes real;
                EnterOnNextBox answer;
                AltKey(Qt::Key_O);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&answer] { return answer.answered && !QApplication::activeModalWidget(); },
                    5000));
                EXPECT_TRUE(answer.message.startsWith(QStringLiteral("No se encuentran")))
                    << answer.message.toStdString();
            }
            // The window system gives the activation back to the main window.
            ShowActive(mdi);
            EXPECT_EQ(Active(), WindowOf(delante));
            EXPECT_TRUE(delante->isAncestorOf(Focused()));
            EXPECT_NE(dynamic_cast<Control*>(Focused()), nullptr);
            WindowKeys({QStringLiteral("5")});
            EXPECT_EQ(Active(), WindowOf(delante));
            EXPECT_EQ(otro->Combonif->Text(), nif);
            EXPECT_EQ(otro->Textreferencia->Text(),
                      medioEscrita ? QStringLiteral("MART") : QString());
            EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), facturas);
            EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), notas);
        }
    }
}

// On the laptop every screen opens maximised. The user is in a box of one screen with others
// opened after it, or before it, part of its text selected, and arranges the windows ("Mosaico"
// or "Cascada"): the window they are in stays the active one, the box keeps the focus, its text
// and selection, no other control gets the focus even for a moment (a screen reader would
// announce it), no rule of the box runs, and what they type at once, while what the arrangement
// left for later is still pending, replaces the selection.
TEST_F(WindowKeysTest, ArrangingMaximisedWindowsLeavesTheUserWhereTheyWere) {
    struct Case {
        const char* name;
        std::vector<const char*> opened; // the last one active
        const char* screen;              // the one the user is in
        std::function<TextBox*(Form*)> box;
        const char* typed;
    };
    const char* const clientes = "mnuArchivoItemClientesMantenimiento";
    const char* const articulos = "mnuArchivoItemMantenimientoArticulos";
    const char* const proveedores = "mnuArchivoItemProveedoresMantenimiento";
    const char* const control = "MnuventasItemcontrolalbaran";
    const char* const nota = "MnuventasItemalbarandirecto";
    const char* const factura = "MnuventasItemfacturadirecta";
    const auto nif = [](Form* form) -> TextBox* {
        AltKey(Qt::Key_N);
        QApplication::processEvents();
        return dynamic_cast<Fclientes*>(form)->Textnif;
    };
    const Case cases[] = {
        {"el NIF de Clientes, abierto antes", {clientes, articulos}, "Fclientes", nif, "B777"},
        {"la cantidad de la nota, abierta después",
         {factura, nota},
         "FormAlbaranVenta",
         [](Form* form) -> TextBox* {
             auto* f = dynamic_cast<FormAlbaranVenta*>(form);
             AltKey(Qt::Key_N);
             QApplication::processEvents();
             ClickOnScreen(f->Textreferencia, QPoint(5, 5));
             WindowKeys({QStringLiteral("ALIC180")});
             QTest::keyClick(QApplication::focusWindow(), Qt::Key_Return);
             QApplication::processEvents();
             return f->Textcantidad;
         },
         "4"},
        {"el NIF de Clientes, abierto el último de cinco",
         {articulos, proveedores, control, factura, clientes},
         "Fclientes",
         nif,
         "B777"},
    };
    mdi->showNormal();
    mdi->resize(kLaptopDisplay - QSize(0, kTitleBar));
    QApplication::processEvents();
    for (const Case& c : cases) {
        for (const char* arrangement :
             {"MnuVentanaVertical", "MnuVentanaHorizontal", "MnuVentanaCascada"}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromUtf8(c.name), QString::fromLatin1(arrangement))
                             .toStdString());
            mdi->Area()->closeAllSubWindows();
            QApplication::processEvents();
            for (const char* item : c.opened)
                Menu(mdi, item);
            QApplication::processEvents();
            Form* form = mdi->Screen(QString::fromLatin1(c.screen));
            ASSERT_TRUE(form);
            QMdiSubWindow* sub = WindowOf(form);
            for (QMdiSubWindow* w : mdi->Area()->subWindowList())
                ASSERT_TRUE(w->isMaximized());
            if (Active() != sub)
                Key(Qt::Key_F6, Qt::ControlModifier);
            ASSERT_EQ(Active(), sub);
            TextBox* box = c.box(form);
            ASSERT_TRUE(box);
            ASSERT_EQ(Focused(), box);
            const QString typed = QString::fromLatin1(c.typed);
            WindowKeys({typed, QStringLiteral("88")});
            ASSERT_EQ(box->Text(), typed + QStringLiteral("88"));
            // The "88" selected, the caret before it.
            PressKey(box, Qt::Key_End);
            PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
            PressKey(box, Qt::Key_Left, Qt::ShiftModifier);
            boxes.Clear();
            int lost = 0, got = 0;
            CountRules(box, lost, got);
            QStringList entered;
            const auto watch = QObject::connect(
                qApp, &QApplication::focusChanged, [&entered, box](QWidget*, QWidget* now) {
                    if (now != box)
                        entered << (now ? now->objectName() : QStringLiteral("(nada)"));
                });

            Menu(mdi, arrangement);
            for (char key : {'9', '9'})
                QTest::keyClick(QApplication::focusWindow(), key);
            QApplication::processEvents();
            QObject::disconnect(watch);
            EXPECT_FALSE(sub->isMaximized());
            EXPECT_EQ(Active(), sub);
            EXPECT_EQ(Focused(), box);
            EXPECT_EQ(entered, QStringList());
            EXPECT_EQ(box->Text(), typed + QStringLiteral("99"));
            EXPECT_EQ(lost, 0);
            EXPECT_EQ(got, 0);
            EXPECT_TRUE(boxes.Shown().empty());
        }
    }
}

// The last invoice of a customer deleted (Alt+B, Alt+A, "Sí"): the screen is back at rest and
// the focus on its first stop, the customer's NIF, where it opens; not on "Cancelar", which
// would close the screen on a stray Enter.
TEST_F(WindowKeysTest, AfterTheLastInvoiceIsDeletedTheFocusIsWhereTheScreenOpens) {
    auto* f = Open<FormFacturaVenta>("MnuventasItemfacturadirecta", "FormFacturaVenta");
    ASSERT_TRUE(f);
    ASSERT_EQ(Focused(), f->Combonif);
    WindowKeys({QStringLiteral("5")}); // the customer whose NIF starts with 5, with one invoice
    ASSERT_EQ(f->Combonif->Text(), QStringLiteral("50734218J"));
    const int facturas = Count(QStringLiteral("cabecera_factura_venta"));
    AltKey(Qt::Key_B);
    QApplication::processEvents();
    boxes.Answer(vbYes);
    AltKey(Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), facturas - 1);
    EXPECT_EQ(f->modo, Modo::Ninguno);
    EXPECT_EQ(Focused(), f->Combonif);
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Return); // a stray Enter
    QApplication::processEvents();
    EXPECT_NE(mdi->Screen(QStringLiteral("FormFacturaVenta")), nullptr);
}

} // namespace

namespace {

// "Mover" and "Redimensionar" of the window's menu, the menu opened with the mouse or by Alt+-,
// by keyboard and by mouse, on the delivery note with the user in its reference box: the window
// moves or changes size, Escape puts it back, and nothing of it reaches the box (no key, no
// access key of a button, no rule).
TEST_F(WindowKeysTest, TheWindowMenuMovesAndSizesTheWindowAndTheBoxKeepsItsState) {
    struct Key {
        int key;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };
    enum class Mouse { None, Click, Drag };
    struct Case {
        const char* name;
        const char* item;
        std::vector<Key> keys;
        Mouse mouse;
        QPoint moved;
        QSize grown{0, 0};
        Qt::Key letter = Qt::Key_unknown; // the menu opened by Alt+-, the item by its letter
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Case cases[] = {
        {"Mover por teclado",
         "Mover",
         {{Qt::Key_Right},
          {Qt::Key_Right},
          {Qt::Key_Down},
          {Qt::Key_Z},
          {Qt::Key_N, Qt::AltModifier},
          {Qt::Key_Down, shift},
          {Qt::Key_Return}},
         Mouse::None,
         {10, 25},
         {0, 0}},
        {"Mover y Escape",
         "Mover",
         {{Qt::Key_Right}, {Qt::Key_Down}, {Qt::Key_Escape}},
         Mouse::None,
         {},
         {0, 0}},
        {"Redimensionar por teclado",
         "Redimensionar",
         {{Qt::Key_Right, shift}, {Qt::Key_Down}, {Qt::Key_Left}, {Qt::Key_Enter}},
         Mouse::None,
         {},
         {15, 5}},
        {"Redimensionar y Escape",
         "Redimensionar",
         {{Qt::Key_Right}, {Qt::Key_Escape}},
         Mouse::None,
         {},
         {0, 0}},
        {"Mover con el ratón y un clic", "Mover", {}, Mouse::Click, {40, 30}, {0, 0}},
        {"Mover arrastrando", "Mover", {}, Mouse::Drag, {40, 30}, {0, 0}},
        {"Redimensionar con el ratón", "Redimensionar", {}, Mouse::Click, {}, {40, 30}},
        {"Alt+- y Mover por teclado",
         "Mover",
         {{Qt::Key_Left}, {Qt::Key_Up, shift}, {Qt::Key_Return}},
         Mouse::None,
         {-5, -20},
         {0, 0},
         Qt::Key_M},
        {"Alt+- y Redimensionar por teclado",
         "Redimensionar",
         {{Qt::Key_Left}, {Qt::Key_Up}, {Qt::Key_Return}},
         Mouse::None,
         {},
         {-5, -5},
         Qt::Key_S},
        {"Alt+- y Mover con el ratón", "Mover", {}, Mouse::Drag, {-40, 30}, {0, 0}, Qt::Key_M},
    };
    mdi->showNormal();
    mdi->resize(1600, 1200);
    QApplication::processEvents();
    auto* f = Open<FormAlbaranVenta>("MnuventasItemalbarandirecto", "FormAlbaranVenta");
    ASSERT_TRUE(f);
    QMdiSubWindow* sub = WindowOf(f);
    sub->showNormal();
    sub->setGeometry(100, 50, 1300, 900);
    QApplication::processEvents();
    f->Commandnuevo->Press();
    QApplication::processEvents();
    TextBox* box = f->Textreferencia;
    box->SetFocus();
    TypeText(box, QStringLiteral("AB"));
    box->setSelection(1, 1);
    boxes.Clear(); // the customer's empty list of notes, said when the screen opened
    int lost = 0, got = 0;
    CountRules(box, lost, got);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect before = sub->geometry();
        if (c.letter != Qt::Key_unknown)
            ChooseFromWindowMenuByKeys(sub, c.letter);
        else
            ChooseFromWindowMenu(mdi, sub, QString::fromUtf8(c.item));
        for (const Key& k : c.keys) {
            PressKey(Focused(), k.key, k.mods);
            QApplication::processEvents();
        }
        if (c.mouse != Mouse::None) {
            // The pointer was put on what is dragged (the middle of the title, or the corner).
            const QPoint from = mdi->mapFromGlobal(QCursor::pos());
            EXPECT_TRUE(sub->geometry().contains(sub->parentWidget()->mapFrom(mdi, from)));
            const QPoint to = from + (c.moved.isNull() ? QPoint(40, 30) : c.moved);
            QWindow* w = mdi->windowHandle();
            QTest::mouseMove(w, from);
            if (c.mouse == Mouse::Drag)
                QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(w, from + QPoint(10, 10));
            QTest::mouseMove(w, to);
            if (c.mouse == Mouse::Drag)
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
            else
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, to);
            QApplication::processEvents();
        }
        EXPECT_EQ(sub->pos(), before.topLeft() + c.moved);
        EXPECT_EQ(sub->size(), before.size() + c.grown);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        // Nothing reached the screen: the box as it was, the mode as it was.
        EXPECT_EQ(Focused(), box);
        EXPECT_EQ(Active(), sub);
        EXPECT_EQ(box->Text(), QStringLiteral("AB"));
        EXPECT_EQ(box->selectedText(), QStringLiteral("B"));
        EXPECT_EQ(box->cursorPosition(), 2);
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(got, 0);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(f->modo, Modo::Nuevo);
    }
    // The keys are the box's again.
    TypeText(box, QStringLiteral("C"));
    EXPECT_EQ(box->Text(), QStringLiteral("AC"));
}

// Customers, "Artículos" and the invoice opened in that order; the user goes from the invoice to
// customers (Ctrl+F6) and closes it (Ctrl+F4): the invoice, used just before, comes back, with
// the focus where the user left it there, and no rule of the closed screen runs; the invoice
// closed too, "Artículos".
TEST_F(WindowKeysTest, ClosingAWindowBringsBackTheOneUsedBefore) {
    auto* clientes = Open<Fclientes>("mnuArchivoItemClientesMantenimiento", "Fclientes");
    auto* articulos = Open<Farticulos>("mnuArchivoItemMantenimientoArticulos", "Farticulos");
    auto* factura = Open<FormFacturaVenta>("MnuventasItemfacturadirecta", "FormFacturaVenta");
    ASSERT_TRUE(clientes && articulos && factura);
    AltKey(Qt::Key_N);
    QApplication::processEvents();
    ClickOnScreen(factura->Textreferencia, QPoint(5, 5));
    Key(Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(Active(), WindowOf(clientes));
    // The control left in the closed screen is gone with it: its leaving rule does not run.
    auto* there = dynamic_cast<Control*>(Focused());
    ASSERT_TRUE(there && clientes->isAncestorOf(Focused()));
    int lost = 0, got = 0;
    CountRules(there, lost, got);
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(lost, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mdi->Screen(QStringLiteral("Fclientes")), nullptr);
    EXPECT_EQ(Active(), WindowOf(factura));
    EXPECT_EQ(Focused(), factura->Textreferencia);
    WindowKeys({QStringLiteral("MART")});
    EXPECT_EQ(factura->Textreferencia->Text(), QStringLiteral("MART"));
    Key(Qt::Key_F4, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mdi->Screen(QStringLiteral("FormFacturaVenta")), nullptr);
    EXPECT_EQ(Active(), WindowOf(articulos));
}

// The only key the window menu shows is the one that closes the window, and it does.
TEST_F(WindowKeysTest, TheKeyTheWindowMenuShowsClosesTheWindow) {
    ASSERT_TRUE(Open<TipoIva>("mnuArchivoItemMantenimientoIva", "TipoIva"));
    auto* f = Open<FormAlbaranVenta>("MnuventasItemalbarandirecto", "FormAlbaranVenta");
    ASSERT_TRUE(f);
    QStringList shown;
    for (QAction* action : WindowOf(f)->systemMenu()->actions())
        if (action->text().contains(u'\t'))
            shown << action->text();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("&Cerrar\t"))) << shown[0].toStdString();
    const QKeySequence keys(shown[0].section(u'\t', 1), QKeySequence::NativeText);
    ASSERT_EQ(keys.count(), 1);
    const QKeyCombination key = keys[0];
    PressKey(Focused(), key.key(), key.keyboardModifiers());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->Screen(QStringLiteral("FormAlbaranVenta")), nullptr);
}

} // namespace

namespace {

// On the customers' screen beside Bancos, an unknown bank code typed into "Banco" and left, by Tab
// or for Bancos (its title, Ctrl+F6, a click in its code): the real message box says so and is
// answered by Enter; its handler sends the focus on to "Sucursal". Left by Tab, the user is still
// in customers; left for Bancos, they are in Bancos, where they went. Coming back to customers,
// as the window system gives the main window back or by a click on its title first, then going
// to Bancos and back, by Ctrl+F6 and by the windows' titles: every time the focus is in
// "Sucursal", where the handler put it, round after round, whichever way the user left, and
// the code stays as typed.
TEST_F(WindowKeysTest, AfterAnUnknownCodesMessageTheFocusReturnsWhereTheScreenPutIt) {
    Menu(mdi, "MnuArchivoItemMantenimientoBancos");
    auto* f = Open<Fclientes>("mnuArchivoItemClientesMantenimiento", "Fclientes");
    ASSERT_TRUE(f);
    Menu(mdi, "MnuVentanaVertical");
    QApplication::processEvents();
    QMdiSubWindow* clientes = WindowOf(f);
    QMdiSubWindow* bancos = WindowOf(mdi->Screen(QStringLiteral("Bancos")));
    ASSERT_TRUE(clientes && bancos);
    ClickOnScreen(f->Commandnuevo, f->Commandnuevo->rect().center());
    QStringList shown;
    QTimer answer; // the user reads the box and presses Enter
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box->focusWidget()) {
            shown << box->text();
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        }
    });
    answer.start(10);
    const auto clickTitle = [this](QMdiSubWindow* sub) {
        const QPoint at = Uncovered(mdi, sub, WindowPart::Title);
        ASSERT_NE(at, QPoint(-1, -1));
        ClickOnScreen(sub, at);
        QApplication::processEvents();
    };
    const auto focus = [] { return Focused() ? Focused()->objectName() : QString(); };
    enum class Leave { Tab, Title, Keys, Click };
    const std::pair<Leave, const char*> leaves[] = {{Leave::Tab, "por Tab"},
                                                    {Leave::Title, "por el título de Bancos"},
                                                    {Leave::Keys, "por Ctrl+F6"},
                                                    {Leave::Click, "por un clic en Bancos"}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& [leave, leaveName] : leaves) {
            for (const bool byTitle : {false, true}) {
                SCOPED_TRACE(QStringLiteral("vuelta %1, %2, de vuelta %3")
                                 .arg(round)
                                 .arg(QString::fromUtf8(leaveName))
                                 .arg(byTitle ? "por su título" : "por el sistema de ventanas")
                                 .toStdString());
                if (Active() != clientes)
                    clickTitle(clientes);
                ClickOnScreen(f->Textbanco, QPoint(5, f->Textbanco->height() / 2));
                ASSERT_EQ(Focused(), f->Textbanco);
                const QString code =
                    QStringLiteral("9%1%2%3").arg(round).arg(static_cast<int>(leave)).arg(byTitle);
                PressKey(f->Textbanco, Qt::Key_Home);
                PressKey(f->Textbanco, Qt::Key_End, Qt::ShiftModifier);
                TypeText(f->Textbanco, code);
                shown.clear();
                {
                    RealMsgBoxes real;
                    switch (leave) {
                    case Leave::Tab:
                        PressKey(f->Textbanco, Qt::Key_Tab);
                        break;
                    case Leave::Title:
                        clickTitle(bancos);
                        break;
                    case Leave::Keys:
                        Key(Qt::Key_F6, Qt::ControlModifier);
                        break;
                    case Leave::Click: {
                        auto* code =
                            ScreenOf(bancos)->findChild<QComboBox*>(QStringLiteral("Combobanco"));
                        ASSERT_TRUE(code);
                        ClickOnScreen(code, QPoint(5, code->height() / 2));
                        break;
                    }
                    }
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return !shown.isEmpty() && !QApplication::activeModalWidget(); },
                        5000));
                    QApplication::processEvents();
                }
                EXPECT_EQ(shown,
                          QStringList{QStringLiteral("No existe ese código. Por favor, revíselo")});
                // The closed box leaves no window active here: the user's click comes first,
                // or the window system gives the main window back.
                if (byTitle)
                    clickTitle(clientes);
                ShowActive(mdi);
                if (!byTitle && leave != Leave::Tab) {
                    EXPECT_EQ(Active(), bancos);
                    EXPECT_TRUE(bancos->isAncestorOf(Focused()));
                    clickTitle(clientes);
                }
                EXPECT_EQ(Active(), clientes);
                EXPECT_EQ(focus(), QStringLiteral("Textsucursal"));
                for (const bool titles : {false, true}) {
                    SCOPED_TRACE(titles ? "títulos" : "Ctrl+F6");
                    for (QMdiSubWindow* to : {bancos, clientes}) {
                        if (titles)
                            clickTitle(to);
                        else
                            Key(Qt::Key_F6, Qt::ControlModifier);
                        ASSERT_EQ(Active(), to);
                    }
                    EXPECT_EQ(focus(), QStringLiteral("Textsucursal"));
                    EXPECT_EQ(f->Textbanco->Text(), code);
                }
                EXPECT_EQ(shown.size(), 1);
            }
        }
    }
}

} // namespace

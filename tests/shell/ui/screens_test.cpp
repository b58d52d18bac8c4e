// What every screen the main window opens must hold, checked over the whole registry: each
// control carries its name, each data box is named for assistive technology by its caption,
// a mode button that disables itself under the mouse enters no other control, each screen opens
// in sight of the main window's area, on a small display every button of every screen can be
// reached, and at rest Shift+Tab goes back through the stops Tab goes through.
#include "common/ui/controls.h"
#include "common/ui/edit_mode_form.h"
#include "common/ui/form.h"
#include "common/ui/grid.h"
#include "common/ui/window_focus.h"
#include "shell/ui/mdi.h"
#include "shell/ui/screens.h"
#include "support/ui/main_window.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <map>

namespace {

class ScreensTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // PORTILE fills the chain catalogue's controls as well (each screen reads it as it loads).
        WriteFile(QStringLiteral("config.ini"), "PORTILE\n");
    }
    // A screen by its class name, at its design size (the screens that open maximised are at
    // least that big); a screen without one maximised.
    Form* OpenNamed(const QString& name) {
        std::unique_ptr<Form> probe(FindScreen(name)());
        mdi->OpenScreen(name, probe->DesignSize().isValid() ? ScreenWindow::DesignSize
                                                            : ScreenWindow::Maximised);
        return mdi->Screen(name);
    }
};

// Every widget a screen makes belongs to it: once its window is closed, none is left behind
// (a control the screen made but never placed would stay, hidden, for the rest of the run).
TEST_F(ScreensTest, AClosedScreenLeavesNoWidgetBehind) {
    for (const MenuRow& row : MenuRows()) {
        if (!row.screen)
            continue;
        SCOPED_TRACE(row.screen);
        const QWidgetList before = QApplication::allWidgets();
        mdi->Item(QString::fromLatin1(row.name))->trigger();
        QApplication::processEvents();
        Form* form = mdi->Screen(QString::fromLatin1(row.screen));
        ASSERT_NE(form, nullptr);
        QPointer<QMdiSubWindow> window = ChildWindowOf(form);
        ASSERT_TRUE(form->Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(window.isNull());
        QStringList left;
        for (QWidget* w : QApplication::allWidgets())
            if (!before.contains(w))
                left << QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(w->metaObject()->className()), w->objectName());
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
    }
}

// The menu table is the one register of screens: every screen row's item opens that screen in
// the window its row asks for, and the class-name registry holds exactly the screens of the
// menu, each once.
TEST_F(ScreensTest, EveryRegisteredScreenOpensFromItsMenuItem) {
    QStringList inMenu;
    for (const MenuRow& row : MenuRows()) {
        if (!row.screen)
            continue;
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.screen);
        inMenu << name;
        EXPECT_TRUE(FindScreen(name));
        QAction* item = mdi->Item(QString::fromLatin1(row.name));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        Form* form = mdi->Screen(name);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), name);
        auto* window = ChildWindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), form->Caption());
        EXPECT_FALSE(window->windowTitle().isEmpty());
        EXPECT_EQ(mdi->Area()->activeSubWindow(), window);
        EXPECT_EQ(window->isMaximized(), row.window == ScreenWindow::Maximised);
        const bool fixed = window->minimumSize() == window->maximumSize();
        EXPECT_EQ(fixed, row.window == ScreenWindow::Fixed);
        if (row.window != ScreenWindow::Maximised && !form->DesignSize().isValid()) {
            EXPECT_EQ(form->size(), QSize(TwipsToPx(row.width), TwipsToPx(row.height)));
        }
        form->Unload();
    }
    EXPECT_EQ(inMenu.removeDuplicates(), 0);
    inMenu.sort();
    EXPECT_EQ(inMenu, ScreenNames());
}

// A window that is neither maximised nor minimised lies inside its area along each axis where
// it fits; where it does not, it starts at the area's edge, its top-left corner and title bar in
// sight.
void ExpectInSight(QMdiSubWindow* sub) {
    if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    SCOPED_TRACE(ScreenOf(sub)->objectName().toStdString());
    const QRect room = sub->mdiArea()->viewport()->rect();
    const QRect frame = sub->geometry();
    if (frame.width() <= room.width()) {
        EXPECT_GE(frame.left(), room.left());
        EXPECT_LE(frame.right(), room.right());
    } else {
        EXPECT_EQ(frame.left(), room.left());
    }
    if (frame.height() <= room.height()) {
        EXPECT_GE(frame.top(), room.top());
        EXPECT_LE(frame.bottom(), room.bottom());
    } else {
        EXPECT_EQ(frame.top(), room.top());
    }
}

void ExpectInSight(MDI* mdi) {
    for (QMdiSubWindow* sub : mdi->Area()->subWindowList())
        ExpectInSight(sub);
}

// Every screen opens wholly inside the main window's area, whatever is open or maximised
// already, with the main window as large as a maximised one on a 1600x1200 and on a 1280x1024
// screen: the reference screens one after the other over the products, which open maximised;
// then the products restored, and a screen opened again while another is maximised; last, a
// screen restored in a smaller area than the one it was maximised in.
TEST_F(ScreensTest, ScreensOpenInSightOfTheArea) {
    const char* const items[] = {
        "mnuArchivoItemMantenimientoArticulos",  "mnuArchivoItemMantenimientoIva",
        "MnuArchivoItemMantenimientoBancos",     "MnuArchivoItemMantenimientosucursales",
        "MnuArchivoItemMantenimientotiendas",    "MnuArchivoItemMantenimientoalmacenes",
        "MnuArchivoItemMantenimientooperadores", "mnuArchivoItemMantenimientoformapago",
        "mnuArchivoItemMantenimientoEstructura"};
    for (const QSize size : {QSize(1600, 1200), QSize(1280, 1024)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        mdi->Area()->closeAllSubWindows();
        ASSERT_TRUE(mdi->Area()->subWindowList().isEmpty());
        mdi->showNormal();
        mdi->resize(size);
        QApplication::processEvents();
        ASSERT_GE(mdi->Area()->viewport()->width(), size.width() - 20);
        for (const char* item : items) {
            SCOPED_TRACE(item);
            mdi->Item(QString::fromLatin1(item))->trigger();
            QApplication::processEvents();
            ExpectInSight(mdi);
        }
        auto* articulos = ChildWindowOf(mdi->Screen(QStringLiteral("Farticulos")));
        ASSERT_TRUE(articulos->isMaximized());
        articulos->showNormal();
        QApplication::processEvents();
        ExpectInSight(mdi);

        // Opened again, at its design size, while another screen is maximised.
        articulos->showMaximized();
        mdi->Screen(QStringLiteral("Bancos"))->Unload();
        mdi->Screen(QStringLiteral("Ftienda"))->Unload();
        for (const char* item :
             {"MnuArchivoItemMantenimientoBancos", "MnuArchivoItemMantenimientotiendas"}) {
            SCOPED_TRACE(item);
            mdi->Item(QString::fromLatin1(item))->trigger();
            QApplication::processEvents();
            ExpectInSight(mdi);
        }
    }

    // Maximised in the larger area and restored in the smaller one: where it was before lies
    // partly beyond the area now.
    mdi->Area()->closeAllSubWindows();
    mdi->resize(1600, 1200);
    QApplication::processEvents();
    for (const char* item : items)
        mdi->Item(QString::fromLatin1(item))->trigger();
    QApplication::processEvents();
    auto* estructura = ChildWindowOf(mdi->Screen(QStringLiteral("Estructura")));
    estructura->showMaximized();
    mdi->resize(1280, 1024);
    QApplication::processEvents();
    estructura->showNormal();
    QApplication::processEvents();
    ExpectInSight(estructura);
}

bool IsDataBox(QWidget* w);

// The width a line box has for its text: inside its frame and the margins it keeps.
int TextRoom(QLineEdit* box) {
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box) - box->textMargins();
    return contents.width() - 4; // the line's own margin of two pixels on each side
}

// The boxes that take a date, written dd/mm/yyyy.
const QStringList kDateBoxes = {"Textalta", "Textfechaapunte", "Textfechafactura", "Textinioferta",
                                "Textfinoferta"};

// The controls the user works with and the frames that hold them, which the screen's layout
// gives the room they ask for.
bool TakesRoom(QWidget* w) {
    return dynamic_cast<Control*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w);
}

// The visible ones that have less room than they ask for, along one direction.
QSet<QWidget*> Squeezed(QWidget* screen, Qt::Orientation along) {
    QSet<QWidget*> squeezed;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || !TakesRoom(w))
            continue;
        const QSize asked = w->sizeHint().boundedTo(w->maximumSize());
        if (along == Qt::Horizontal ? w->width() < asked.width() : w->height() < asked.height())
            squeezed.insert(w);
    }
    return squeezed;
}

// On a display with room to spare (1600x1200) every screen's window, opened restored or
// restored by the user from maximised (the menu bar's restore button), shows its screen whole:
// no scroll bar, every button, box, list and grid wholly in the window's view, every caption
// whole, each date box wide enough for a date, the products' list several rows high. A screen
// with a design size has it (more only where its contents ask for more, on a machine with
// larger fonts); a screen that opens maximised is restored no larger than it needs: a tenth
// narrower or lower, a control gets less room than it asks for or a scroll bar shows. "Cascada"
// gives the same sizes.
TEST_F(ScreensTest, EveryRestoredScreenShowsWholeAtItsDesignedSize) {
    mdi->showNormal();
    mdi->resize(1600, 1200);
    QApplication::processEvents();
    const QSize area = mdi->Area()->viewport()->size();
    std::map<QMdiSubWindow*, QSize> restored;
    QStringList datesSeen;
    for (const MenuRow& row : MenuRows()) {
        if (!row.screen)
            continue;
        SCOPED_TRACE(row.screen);
        mdi->Item(QString::fromLatin1(row.name))->trigger();
        QApplication::processEvents();
        Form* form = mdi->Screen(QString::fromLatin1(row.screen));
        ASSERT_NE(form, nullptr);
        auto* window = ChildWindowOf(form);
        if (window->isMaximized()) {
            QWidget* buttons = mdi->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(buttons);
            ClickOnScreen(buttons, QPoint(buttons->width() / 2, buttons->height() / 2));
            ASSERT_FALSE(window->isMaximized());
        }
        QApplication::processEvents();
        restored[window] = window->size();
        EXPECT_LT(window->width(), area.width());
        EXPECT_LT(window->height(), area.height());
        auto* holder = qobject_cast<QScrollArea*>(window->widget());
        ASSERT_NE(holder, nullptr);
        QWidget* view = holder->viewport();
        EXPECT_FALSE(holder->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(holder->verticalScrollBar()->isVisible());

        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (dynamic_cast<Control*>(w) &&
                (qobject_cast<QAbstractButton*>(w) || IsDataBox(w) || dynamic_cast<Grid*>(w))) {
                EXPECT_TRUE(Shown(w, view)) << w->objectName().toStdString();
            }
            if (auto* label = dynamic_cast<Label*>(w);
                label && !label->wordWrap() && !label->text().isEmpty() &&
                label->objectName().isEmpty()) { // named labels show data, not captions
                EXPECT_GE(label->width(), label->minimumSizeHint().width())
                    << label->text().toStdString();
            }
            if (auto* box = dynamic_cast<TextBox*>(w);
                box && kDateBoxes.contains(box->objectName())) {
                datesSeen << box->objectName();
                EXPECT_LE(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")),
                          TextRoom(box))
                    << box->objectName().toStdString();
            }
        }
        if (auto* list = form->findChild<ListBox*>(QStringLiteral("ListArticulos"));
            list && list->isVisible()) {
            const int line =
                list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().lineSpacing();
            EXPECT_GE(list->viewport()->height() / line, 5);
        }

        const QSize designed = form->DesignSize().isValid()
                                   ? QSize(TwipsToPx(form->DesignSize().width()),
                                           TwipsToPx(form->DesignSize().height()))
                                   : QSize(TwipsToPx(row.width), TwipsToPx(row.height));
        if (row.window == ScreenWindow::Fixed) {
            EXPECT_EQ(view->size(), designed);
        } else if (row.window == ScreenWindow::DesignSize) {
            // Larger only where the contents need it: down to the design size, a scroll bar.
            EXPECT_GE(view->width(), designed.width());
            EXPECT_GE(view->height(), designed.height());
            const QSize over = (view->size() - designed).expandedTo(QSize(0, 0));
            if (!over.isNull()) {
                window->resize(restored[window] - over);
                QApplication::processEvents();
                EXPECT_TRUE(holder->horizontalScrollBar()->isVisible() ||
                            holder->verticalScrollBar()->isVisible());
                window->resize(restored[window]);
                QApplication::processEvents();
            }
        } else {
            for (const Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
                SCOPED_TRACE(along == Qt::Horizontal ? "a tenth narrower" : "a tenth lower");
                const QSet<QWidget*> before = Squeezed(form, along);
                QSize smaller = restored[window];
                if (along == Qt::Horizontal)
                    smaller.rwidth() -= smaller.width() / 10;
                else
                    smaller.rheight() -= smaller.height() / 10;
                window->resize(smaller);
                QApplication::processEvents();
                QScrollBar* bar = along == Qt::Horizontal ? holder->horizontalScrollBar()
                                                          : holder->verticalScrollBar();
                EXPECT_TRUE(bar->isVisible() || !Squeezed(form, along).subtract(before).isEmpty());
                window->resize(restored[window]);
                QApplication::processEvents();
            }
        }
    }
    datesSeen.removeDuplicates();
    datesSeen.sort();
    QStringList allDates = kDateBoxes;
    allDates.sort();
    EXPECT_EQ(datesSeen, allDates);
    mdi->Item(QStringLiteral("MnuVentanaCascada"))->trigger();
    QApplication::processEvents();
    for (const auto& [window, size] : restored) {
        SCOPED_TRACE(ScreenOf(window)->objectName().toStdString());
        EXPECT_EQ(window->size(), size);
    }
}

// Clicks the scroll bars a user sees, the window's own and the area's, until the control lies in
// the window and the window's part with it in the area: the track while the control is a page
// or more away, then the arrows.
void ScrollTo(QMdiArea* area, QWidget* control) {
    // Whether a click moved the bar.
    const auto scroll = [](QScrollBar* bar, int first, int last, int roomFirst, int roomLast) {
        if (!bar->isVisible())
            return false;
        int by = 0;
        if (last > roomLast)
            by = std::min(last - roomLast, first - roomFirst);
        else if (first < roomFirst)
            by = first - roomFirst;
        if (by == 0)
            return false;
        const bool far = std::abs(by) >= bar->pageStep();
        const QStyle::SubControl part =
            by > 0 ? (far ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarAddLine)
                   : (far ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarSubLine);
        const int before = bar->value();
        ClickScrollBar(bar, part);
        return bar->value() != before;
    };
    const auto into = [&](QAbstractScrollArea* view, QSize part) {
        for (int click = 0; click < 200; ++click) {
            QApplication::processEvents(); // the scroll bars as the sizes want them
            const QRect place(control->mapTo(view->viewport(), QPoint()), part);
            const QRect room = view->viewport()->rect();
            if (!scroll(view->horizontalScrollBar(), place.left(), place.right(), room.left(),
                        room.right()) &&
                !scroll(view->verticalScrollBar(), place.top(), place.bottom(), room.top(),
                        room.bottom()))
                return;
        }
    };
    // As much of it as the window's view holds, from its top-left corner.
    for (QWidget* w = control->parentWidget(); w && w != area; w = w->parentWidget())
        if (auto* holder = qobject_cast<QScrollArea*>(w))
            into(holder, PartToShow(control, holder->viewport()->size()));
    into(area, control->size());
}

// Every button of every screen can be reached with the mouse on the displays of the shop
// counters, the laptop and a 1024x768 screen, the main window as large as a maximised one there,
// each screen's window maximised and restored. Every window lies within the area, which needs no
// scroll bars. A window whose screen's minimum size fits the area shows its screen whole; a larger
// screen shows its buttons once its window's scroll bars are moved to them. On the laptop every
// screen fits maximised.
TEST_F(ScreensTest, EveryButtonWithinReachOnSmallDisplays) {
    struct Display {
        QSize size;
        bool fitsMaximised;
    };
    for (const Display& display : {Display{kLaptopDisplay, true}, {QSize(1024, 768), false}}) {
        const QSize main = display.size - QSize(0, kTitleBar);
        SCOPED_TRACE(QStringLiteral("%1x%2")
                         .arg(display.size.width())
                         .arg(display.size.height())
                         .toStdString());
        mdi->showNormal();
        mdi->resize(main);
        QApplication::processEvents();
        ASSERT_EQ(mdi->size(), main);
        QMdiArea* area = mdi->Area();
        const QRect whole(QPoint(0, 0), area->maximumViewportSize());
        for (const MenuRow& row : MenuRows()) {
            if (!row.screen)
                continue;
            SCOPED_TRACE(row.screen);
            mdi->Item(QString::fromLatin1(row.name))->trigger();
            Form* form = mdi->Screen(QString::fromLatin1(row.screen));
            ASSERT_NE(form, nullptr);
            auto* window = ChildWindowOf(form);
            // As it opens, then, unless its size is fixed, the other way.
            std::vector<bool> states{window->isMaximized()};
            if (row.window != ScreenWindow::Fixed)
                states.push_back(!window->isMaximized());
            for (const bool maximised : states) {
                SCOPED_TRACE(maximised ? "maximised" : "restored");
                if (maximised)
                    window->showMaximized();
                else
                    window->showNormal();
                QApplication::processEvents();
                auto* holder = qobject_cast<QScrollArea*>(window->widget());
                ASSERT_NE(holder, nullptr);
                const QSize frame = window->size() - holder->size(); // title bar and borders
                const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize()) + frame;
                const bool fits = whole.contains(QRect(QPoint(0, 0), least));
                if (maximised && display.fitsMaximised) {
                    EXPECT_TRUE(fits) << least.width() << "x" << least.height();
                }
                EXPECT_TRUE(whole.contains(window->geometry()));
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
                EXPECT_FALSE(area->verticalScrollBar()->isVisible());
                if (fits) {
                    EXPECT_FALSE(holder->horizontalScrollBar()->isVisible());
                    EXPECT_FALSE(holder->verticalScrollBar()->isVisible());
                }
                for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
                    if (!button->isVisible())
                        continue;
                    if (!fits)
                        ScrollTo(area, button);
                    EXPECT_TRUE(Shown(button, area->viewport()))
                        << button->objectName().toStdString() << " "
                        << button->text().toStdString();
                }
            }
            form->Unload();
            QApplication::processEvents();
        }
    }
}

// On a display narrower than the screen, the control the focus goes to is scrolled into sight
// in its window, with its caption where the view holds both: by the program, and by Tab (on the
// delivery note, from "Cancelar" at the right round to the customer's NIF at the left).
TEST_F(ScreensTest, TheFocusBringsItsControlIntoSight) {
    mdi->showNormal();
    mdi->resize(QSize(1024, 768 - kTitleBar));
    mdi->Item(QStringLiteral("mnuArchivoItemClientesMantenimiento"))->trigger();
    QApplication::processEvents();
    auto* form = dynamic_cast<EditModeForm*>(mdi->Screen(QStringLiteral("Fclientes")));
    ASSERT_NE(form, nullptr);
    QWidget* viewport = mdi->Area()->viewport();
    ASSERT_FALSE(Shown(form->Commandcancelar, viewport)); // at the right, beyond the window
    form->Commandaceptar->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Shown(form->Commandaceptar, viewport));
    form->Commandnuevo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(Shown(form->Commandcancelar, viewport));
    form->Commandcancelar->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Shown(form->Commandcancelar, viewport));

    mdi->Item(QStringLiteral("MnuventasItemalbarandirecto"))->trigger();
    QApplication::processEvents();
    Form* nota = mdi->Screen(QStringLiteral("FormAlbaranVenta"));
    ASSERT_NE(nota, nullptr);
    auto* cancelar = nota->findChild<QWidget*>(QStringLiteral("Commandcancelar"));
    auto* nif = nota->findChild<QWidget*>(QStringLiteral("Combonif"));
    ASSERT_TRUE(cancelar && nif);
    QLabel* caption = nullptr; // its box's, under the list
    for (QLabel* label : nota->findChildren<QLabel*>())
        if (label->buddy() && label->text() == QStringLiteral("NIF"))
            caption = label;
    ASSERT_NE(caption, nullptr);
    cancelar->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(Shown(cancelar, viewport));
    ASSERT_FALSE(Shown(caption, viewport));
    PressKey(cancelar, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(Focused(), nif);
    EXPECT_TRUE(Shown(nif, viewport));
    EXPECT_TRUE(Shown(caption, viewport));
}

// The point of a window's view where the screen's own background shows, and the middle of a
// caption that shows whole there; (-1, -1) when there is none.
QPoint Background(QScrollArea* holder) {
    QWidget* viewport = holder->viewport();
    QWidget* top = viewport->window();
    for (int y = 4; y < viewport->height(); y += 6)
        for (int x = 4; x < viewport->width(); x += 6)
            if (top->childAt(viewport->mapTo(top, QPoint(x, y))) == holder->widget())
                return {x, y};
    return {-1, -1};
}

QLabel* CaptionInSight(QScrollArea* holder) {
    for (QLabel* label : holder->widget()->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || !Shown(label, holder->viewport()))
            continue;
        QWidget* top = label->window();
        if (top->childAt(label->mapTo(top, label->rect().center())) == label)
            return label;
    }
    return nullptr;
}

// The scroll bars of a screen's window take the view where the mouse sends them, and it stays
// there: the arrows and the track to the end and one more press there, a click on the screen's
// background and on a caption, each bar's handle dragged to its end and then the other's. The
// box the focus is in keeps it, with its text, caret and selection. The delivery note and the
// customers' screen maximised on a 1024x768 display; the invoice restored on a 1600x1200 one and
// made small by dragging its corner.
TEST_F(ScreensTest, TheScrollBarsTakeTheViewWhereTheMouseSendsIt) {
    struct Case {
        const char* item;
        const char* screen;
        QSize display;
        QSize window;                // empty: as it opens, maximised
        const char* first = nullptr; // the button that takes the user to a box, if any
    };
    const Case cases[] = {
        {"MnuventasItemalbarandirecto", "FormAlbaranVenta", QSize(1024, 768), QSize()},
        {"mnuArchivoItemClientesMantenimiento", "Fclientes", QSize(1024, 768), QSize(),
         "Commandnuevo"},
        {"MnuventasItemfacturadirecta", "FormFacturaVenta", QSize(1600, 1200), QSize(692, 393)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        mdi->Area()->closeAllSubWindows();
        mdi->showNormal();
        mdi->resize(c.display - QSize(0, kTitleBar));
        QApplication::processEvents();
        mdi->Item(QString::fromLatin1(c.item))->trigger();
        QApplication::processEvents();
        Form* form = mdi->Screen(QString::fromLatin1(c.screen));
        ASSERT_NE(form, nullptr);
        QMdiSubWindow* window = ChildWindowOf(form);
        if (!c.window.isEmpty()) {
            // Restored from the menu bar, then its lower right corner dragged.
            QWidget* buttons = mdi->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(buttons && window->isMaximized());
            ClickOnScreen(buttons, QPoint(buttons->width() / 2, buttons->height() / 2));
            ASSERT_FALSE(window->isMaximized());
            DragOnScreen(
                window, QPoint(window->width(), window->height()) - QPoint(2, 2),
                QPoint(c.window.width() - window->width(), c.window.height() - window->height()));
            ASSERT_EQ(window->size(), c.window);
        }
        auto* holder = qobject_cast<QScrollArea*>(window->widget());
        ASSERT_NE(holder, nullptr);
        // The first box, as the screen opens or as a button opens it: something typed, its first
        // character selected (a list that takes no typing, as it is).
        if (c.first) {
            auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(c.first));
            ASSERT_NE(button, nullptr);
            ClickOnScreen(button, button->rect().center());
        }
        QWidget* box = Focused();
        ASSERT_TRUE(box && form->isAncestorOf(box));
        auto* line = qobject_cast<QLineEdit*>(box);
        if (auto* list = qobject_cast<QComboBox*>(box))
            line = list->lineEdit();
        if (line) {
            TypeText(box, QStringLiteral("12"));
            PressKey(box, Qt::Key_Home);
            PressKey(box, Qt::Key_Right, Qt::ShiftModifier);
            ASSERT_EQ(line->selectedText().size(), 1);
        }
        const auto state = [box, line] {
            if (line)
                return QStringLiteral("%1 [%2] %3")
                    .arg(line->text(), line->selectedText())
                    .arg(line->cursorPosition());
            auto* list = qobject_cast<QComboBox*>(box);
            return list ? list->currentText() : QString();
        };
        const QString before = state();

        QScrollBar* across = holder->horizontalScrollBar();
        QScrollBar* down = holder->verticalScrollBar();
        ASSERT_TRUE(across->isVisible());
        // The right arrow, press by press, to the end; once more there.
        for (int press = 0; press < 100 && across->value() < across->maximum(); ++press) {
            const int before = across->value();
            ClickScrollBar(across, QStyle::SC_ScrollBarAddLine);
            ASSERT_GT(across->value(), before) << press;
        }
        EXPECT_EQ(across->value(), across->maximum());
        ClickScrollBar(across, QStyle::SC_ScrollBarAddLine);
        EXPECT_EQ(across->value(), across->maximum());
        if (!down->isVisible()) {
            EXPECT_TRUE(Shown(form->findChild<QWidget*>(QStringLiteral("Commandcancelar")),
                              holder->viewport()));
        }
        // The track back, and on to the end again; the arrow once more.
        ClickScrollBar(across, QStyle::SC_ScrollBarSubPage);
        EXPECT_LT(across->value(), across->maximum());
        for (int press = 0; press < 20 && across->value() < across->maximum(); ++press)
            ClickScrollBar(across, QStyle::SC_ScrollBarAddPage);
        ClickScrollBar(across, QStyle::SC_ScrollBarAddLine);
        EXPECT_EQ(across->value(), across->maximum());
        // The screen's background and a caption take nothing anywhere.
        const QPoint background = Background(holder);
        ASSERT_NE(background, QPoint(-1, -1));
        ClickOnScreen(holder->viewport(), background);
        EXPECT_EQ(across->value(), across->maximum());
        QLabel* caption = CaptionInSight(holder);
        ASSERT_NE(caption, nullptr);
        ClickOnScreen(caption, caption->rect().center());
        EXPECT_EQ(across->value(), across->maximum());
        // Each handle to its end, the other staying where it was put.
        if (down->isVisible()) {
            DragScrollBar(down, down->height());
            EXPECT_EQ(down->value(), down->maximum());
            EXPECT_EQ(across->value(), across->maximum());
            DragScrollBar(across, -across->width());
            EXPECT_EQ(across->value(), 0);
            EXPECT_EQ(down->value(), down->maximum());
            DragScrollBar(across, across->width());
            EXPECT_EQ(across->value(), across->maximum());
            EXPECT_EQ(down->value(), down->maximum());
        }
        for (const char* button : {"Commandaceptar", "Commandcancelar"}) {
            EXPECT_TRUE(
                Shown(form->findChild<QWidget*>(QString::fromLatin1(button)), holder->viewport()))
                << button;
        }
        EXPECT_EQ(Focused(), box);
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(boxes.Shown().empty());
        boxes.Clear();
    }
}

// "Mosaico" on a small display shares out the area among the windows, none over another and
// none beyond the area; a screen larger than its share scrolls in its window to every button.
TEST_F(ScreensTest, TiledScreensShareTheAreaAndScrollToEveryButton) {
    mdi->showNormal();
    mdi->resize(QSize(1024, 768 - kTitleBar));
    // Windows that can change size (a fixed one only moves).
    for (const char* item :
         {"mnuArchivoItemMantenimientoIva", "mnuArchivoItemMantenimientoEstructura",
          "mnuArchivoItemMantenimientoArticulos", "mnuArchivoItemClientesMantenimiento"})
        mdi->Item(QString::fromLatin1(item))->trigger();
    QMdiArea* area = mdi->Area();
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    ASSERT_EQ(windows.size(), 4);
    for (const char* arrangement : {"MnuVentanaHorizontal", "MnuVentanaVertical"}) {
        SCOPED_TRACE(arrangement);
        mdi->Item(QString::fromLatin1(arrangement))->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        for (QMdiSubWindow* window : windows) {
            SCOPED_TRACE(ScreenOf(window)->objectName().toStdString());
            EXPECT_FALSE(window->isMaximized());
            EXPECT_TRUE(area->viewport()->rect().contains(window->geometry()));
            for (QMdiSubWindow* other : windows) {
                if (other != window) {
                    EXPECT_FALSE(window->geometry().intersects(other->geometry()))
                        << ScreenOf(other)->objectName().toStdString();
                }
            }
            for (QAbstractButton* button : ScreenOf(window)->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                ScrollTo(area, button);
                EXPECT_TRUE(Shown(button, area->viewport())) << button->objectName().toStdString();
            }
        }
    }
}

// Every screen open and arranged from the "Ventana" menu, on a large display, on the laptop and
// on a 1024x768 display: every window lies inside the area, which shows no scroll bar, and the
// window the user was in (one in the middle of the opening order, or the first opened) is still
// the active one. The shares of "Mosaico" fill the area; a window that cannot be made as small as
// its share (a fixed one) lies over its neighbour's rather than past the edge. "Cascada" sizes
// each window as it opens, but no larger than the area holds from where it stands, and every
// window's title shows on its step from its start, the active window in front.
TEST_F(ScreensTest, EveryScreenArrangedLiesInsideTheArea) {
    enum User { InTheMiddle, InTheFirst };
    struct Case {
        QSize display;
        const char* arrangement;
        User user; // the window the user is in, in the opening order
    };
    const QSize large(1600, 1200);
    const QSize small(1024, 768);
    const Case cases[] = {
        {large, "MnuVentanaHorizontal", InTheMiddle},
        {large, "MnuVentanaVertical", InTheMiddle},
        {large, "MnuVentanaCascada", InTheMiddle},
        {large, "MnuVentanaCascada", InTheFirst},
        {kLaptopDisplay, "MnuVentanaHorizontal", InTheMiddle},
        {kLaptopDisplay, "MnuVentanaVertical", InTheMiddle},
        {kLaptopDisplay, "MnuVentanaVertical", InTheFirst},
        {kLaptopDisplay, "MnuVentanaCascada", InTheMiddle},
        {kLaptopDisplay, "MnuVentanaCascada", InTheFirst},
        {small, "MnuVentanaCascada", InTheFirst},
    };
    QMdiArea* area = mdi->Area();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3 %4")
                         .arg(c.display.width())
                         .arg(c.display.height())
                         .arg(QString::fromLatin1(c.arrangement))
                         .arg(c.user == InTheFirst ? QStringLiteral("en la primera")
                                                   : QStringLiteral("en la del medio"))
                         .toStdString());
        area->closeAllSubWindows();
        mdi->showNormal();
        mdi->resize(c.display - QSize(0, kTitleBar));
        QApplication::processEvents();
        for (const MenuRow& row : MenuRows())
            if (row.screen)
                mdi->Item(QString::fromLatin1(row.name))->trigger();
        ASSERT_EQ(area->subWindowList().size(), ScreenNames().size());
        const QList<QMdiSubWindow*> opened = area->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* active = opened[c.user == InTheFirst ? 0 : opened.size() / 2];
        EnterWindow(active);
        QApplication::processEvents();
        ASSERT_EQ(area->activeSubWindow(), active);
        mdi->Item(QString::fromLatin1(c.arrangement))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(area->activeSubWindow(), active);
        EXPECT_TRUE(active->isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        const QRect view = area->viewport()->rect();
        const bool cascade = c.arrangement == std::string("MnuVentanaCascada");
        if (cascade) {
            // In front: no other window covers its middle.
            EXPECT_EQ(ChildWindowOf(mdi->childAt(active->mapTo(mdi, active->rect().center()))),
                      active);
        }
        for (QMdiSubWindow* window : area->subWindowList()) {
            SCOPED_TRACE(ScreenOf(window)->objectName().toStdString());
            if (cascade) {
                // From the start of its title, where its caption begins.
                const int title = window->contentsMargins().top();
                EXPECT_EQ(Uncovered(mdi, window, WindowPart::Title), QPoint(title, title / 2));
            }
            const QRect frame = window->geometry();
            EXPECT_FALSE(window->isMaximized());
            EXPECT_TRUE(view.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                << " in " << view.width() << "x" << view.height();
            // A share of "Mosaico" reaches across the whole area, or from its top to its bottom.
            const bool fixed = window->minimumSize() == window->maximumSize();
            if (!fixed && c.arrangement == std::string("MnuVentanaHorizontal")) {
                EXPECT_EQ(frame.left(), view.left());
                EXPECT_EQ(frame.right(), view.right());
            } else if (!fixed && c.arrangement == std::string("MnuVentanaVertical")) {
                EXPECT_EQ(frame.top(), view.top());
                EXPECT_EQ(frame.bottom(), view.bottom());
            }
        }
    }
}

bool IsDataBox(QWidget* w) {
    return dynamic_cast<TextBox*>(w) || dynamic_cast<MemoBox*>(w) || dynamic_cast<ComboBox*>(w) ||
           dynamic_cast<ListBox*>(w);
}

// The name a screen reader announces for the control.
QString SpokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

TEST_F(ScreensTest, EveryControlIsNamedAndEveryDataBoxSpoken) {
    for (const QString& name : ScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        Form* form = OpenNamed(name);
        ASSERT_NE(form, nullptr);
        // The screen itself carries its class name.
        EXPECT_EQ(form->objectName(), name);
        // Each frame is spoken by its own caption.
        for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
            if (!frame->title().trimmed().isEmpty()) {
                EXPECT_EQ(SpokenName(frame), SpokenCaption(frame->title()));
            }
        }
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // Caption labels have no name of their own; every other control has.
            if (!dynamic_cast<Control*>(w) || dynamic_cast<Label*>(w))
                continue;
            const auto* button = qobject_cast<QAbstractButton*>(w);
            EXPECT_FALSE(w->objectName().isEmpty())
                << w->metaObject()->className() << " "
                << (button ? button->text().toStdString() : SpokenName(w).toStdString());
            if (!IsDataBox(w))
                continue;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            // A drop-down list is announced by the entry it shows, its caption coming along as
            // its label; a box by its caption.
            if (!dynamic_cast<ComboBox*>(w)) {
                EXPECT_EQ(SpokenName(w), w->accessibleName()) << w->objectName().toStdString();
            }
        }
        form->Unload();
    }
}

// At the size a screen opens with, no caption is cut.
TEST_F(ScreensTest, CaptionsShownWhole) {
    for (const QString& name : ScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        Form* form = OpenNamed(name);
        ASSERT_NE(form, nullptr);
        QApplication::processEvents();
        for (Label* label : form->findChildren<Label*>()) {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
                !label->objectName().isEmpty()) // named labels show data, not captions
                continue;
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << label->text().toStdString() << " " << form->width();
        }
        form->Unload();
    }
}

// A mode button that disables itself enters no other control while its handler runs: no GotFocus
// but the clicked button's, and that of the control the mode itself moves the focus to, may be
// raised (where the focus goes after the handler is SwitchedOffFocusTest's).
TEST_F(ScreensTest, ModeButtonsClickedEnterNoOtherControl) {
    for (const QString& name : ScreenNames()) {
        auto* form = dynamic_cast<EditModeForm*>(OpenNamed(name));
        if (!form) {
            if (Form* other = mdi->Screen(name))
                other->Unload();
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        QStringList entered;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            auto* c = dynamic_cast<Control*>(w);
            if (!c)
                continue;
            c->GotFocus = [&entered, w, own = c->GotFocus] {
                entered << w->objectName();
                if (own)
                    own();
            };
        }
        for (CommandButton* button : {form->Commandnuevo, form->Commandconsultar,
                                      form->Commandmodificar, form->Commandborrar}) {
            SCOPED_TRACE(button->objectName().toStdString());
            ASSERT_TRUE(button->isEnabled());
            entered.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            // The button itself may be entered by the click (unless it had the focus already).
            if (!entered.isEmpty() && entered.front() == button->objectName())
                entered.removeFirst();
            QWidget* now = Focused();
            if (now == form) {
                EXPECT_TRUE(entered.isEmpty()) << entered.join(u' ').toStdString();
            } else {
                ASSERT_NE(now, nullptr);
                EXPECT_EQ(entered, QStringList{now->objectName()});
            }
            form->Commandcancelar->Press();
            ASSERT_FALSE(form->UnderWay());
        }
        form->Unload();
    }
}

// Every screen at rest, all of them open: Tab goes round its stops and comes back to where it
// started, and Shift+Tab goes back through the same stops, the other way round. A field that
// passes the focus on at rest (a document's remarks) is passed back by Shift+Tab, not forward to
// where the user came from.
TEST_F(ScreensTest, ShiftTabGoesBackThroughTheStopsTabGoesThrough) {
    for (const MenuRow& row : MenuRows())
        if (row.screen)
            mdi->Item(QString::fromLatin1(row.name))->trigger();
    QApplication::processEvents();
    boxes.Clear(); // the chain's catalogue, which this program folder does not have
    const auto round = [](Qt::Key key) {
        QStringList stops;
        QWidget* start = Focused();
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWindow(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            if (!Focused())
                return stops << QStringLiteral("(nada)");
            stops << Focused()->objectName();
            if (Focused() == start)
                return stops;
        }
        return stops << QStringLiteral("(no vuelve)");
    };
    for (QMdiSubWindow* window : mdi->Area()->subWindowList(QMdiArea::CreationOrder)) {
        SCOPED_TRACE(ScreenOf(window)->objectName().toStdString());
        EnterWindow(window);
        QApplication::processEvents();
        ASSERT_TRUE(window->isAncestorOf(Focused()));
        const QString start = Focused()->objectName();
        const QStringList forward = round(Qt::Key_Tab);
        ASSERT_EQ(forward.back(), start);
        QStringList back = round(Qt::Key_Backtab);
        // Back: the same stops, the other way round, to the start again.
        QStringList expected(forward.rbegin() + 1, forward.rend());
        expected << start;
        EXPECT_EQ(back, expected);
        EXPECT_EQ(mdi->Area()->activeSubWindow(), window);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace

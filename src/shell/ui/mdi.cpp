#include "shell/ui/mdi.h"

#include "common/errors.h"
#include "common/msgbox.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/ui/window_focus.h"
#include "shell/ui/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <functional>

namespace {

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

MDI::MDI(ScreenFinder finder, QWidget* parent)
    : QMainWindow(parent), finder_(std::move(finder)), area_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Principal"));
    setWindowIcon(ProgramIcon());
    setCentralWidget(area_);
    // Each screen opens the way its window is made (maximised or not), whatever the window
    // active before.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A window opens no larger than the area (its screen scrolls in it), but the user can move
    // one partly beyond the area's edge, or make it larger ("Redimensionar"): the area scrolls
    // to it.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EndProgram = [] { QCoreApplication::exit(0); };

    // The menu bar from its table: each row goes into the nearest menu above it.
    QMenu* menus[3] = {};
    for (const MenuRow& row : MenuRows()) {
        QWidget* parent = row.depth == 0 ? static_cast<QWidget*>(menuBar()) : menus[row.depth - 1];
        switch (row.kind) {
        case MenuRow::Menu:
            menus[row.depth] = AddMenu(parent, row.name, QString::fromUtf8(row.caption));
            break;
        case MenuRow::Item:
            AddItem(menus[row.depth - 1], row);
            break;
        case MenuRow::Separator:
            AddSeparator(menus[row.depth - 1], row.name);
            break;
        }
    }

    // The desktop's keys for the child windows: Ctrl+F4 closes the active one the way its
    // close box does (the screen is asked first and may refuse); Ctrl+F6 and Ctrl+Shift+F6 go
    // to the next and the previous one, and so do Ctrl+Tab and Ctrl+Shift+Tab except inside a
    // tab control, which takes them for its pages first (common/ui TabStrip).
    const auto tecla = [this](QKeySequence keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [action] { RunHandler(action); });
    };
    tecla(CloseWindowKey(), [this] {
        if (QMdiSubWindow* sub = area_->activeSubWindow())
            sub->close();
    });
    for (const QKeyCombination next : {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_F6})
        tecla(QKeySequence(next), [this] {
            if (QMdiSubWindow* sub = NextWindow(1))
                EnterWindow(sub);
        });
    for (const QKeyCombination back :
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
          Qt::CTRL | Qt::SHIFT | Qt::Key_F6})
        tecla(QKeySequence(back), [this] {
            if (QMdiSubWindow* sub = NextWindow(-1))
                EnterWindow(sub);
        });

    // Alt+- opens the active window's own menu at the icon of its title (of the menu bar's,
    // maximised), as on the desktop's multi-document windows: its "Mover" and "Redimensionar"
    // begin from the keyboard too. The access keys are Alt with a letter or digit only.
    tecla(QKeySequence(Qt::ALT | Qt::Key_Minus), [this] {
        if (QMdiSubWindow* sub = area_->activeSubWindow())
            sub->showSystemMenu();
    });

    // Each child window remembers the control that had the focus in it last, for its return; a
    // key typed into a control out of sight brings it into view.
    new ChildWindowFocus(this);
    // Closing the active window brings back the one the user was in before it.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

QMdiSubWindow* MDI::NextWindow(int step) const {
    // The window keys go round the windows in the order they were opened.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && sub->isEnabled())
            windows << sub;
    if (windows.isEmpty())
        return nullptr;
    const auto count = windows.size();
    const auto at = windows.indexOf(area_->activeSubWindow());
    if (at < 0)
        return windows.front();
    return windows[((at + step) % count + count) % count];
}

QMenu* MDI::AddMenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(Latin(name));
    menu->menuAction()->setObjectName(Latin(name));
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else
        static_cast<QMenu*>(parent)->addMenu(menu);
    return menu;
}

QAction* MDI::AddItem(QMenu* menu, const MenuRow& row) {
    QAction* item = menu->addAction(QString::fromUtf8(row.caption));
    item->setObjectName(Latin(row.name));
    if (row.screen) {
        const QString screen = Latin(row.screen);
        connect(item, &QAction::triggered, this, [this, screen, &row] {
            RunHandler([&] { OpenScreen(screen, row.window, row.width, row.height); });
        });
        // A screen that is not built yet cannot be chosen.
        item->setEnabled(static_cast<bool>(finder_(screen)));
    } else if (row.command) {
        connect(item, &QAction::triggered, this, [this, command = row.command] {
            RunHandler([this, command] { (this->*command)(); });
        });
    } else {
        item->setEnabled(false);
    }
    return item;
}

void MDI::AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(Latin(name));
}

QAction* MDI::Item(const QString& name) const {
    const QList<QAction*> found = menuBar()->findChildren<QAction*>(name);
    return found.isEmpty() ? nullptr : found.first();
}

Form* MDI::Screen(const QString& className) const {
    const auto it = screens_.find(className);
    if (it == screens_.end() || !it->second || !it->second->IsLoaded())
        return nullptr;
    return it->second;
}

// ---- screens

void MDI::OpenScreen(const QString& className, ScreenWindow window, int widthTwips,
                     int heightTwips) {
    if (Form* open = Screen(className)) {
        if (QMdiSubWindow* sub = ChildWindowOf(open)) {
            EnterWindow(sub);
            sub->raise();
        }
        return;
    }
    const ScreenFactory factory = finder_(className);
    if (!factory)
        return;
    Form* form = factory();
    // Assistive technology and the tests find each screen by its class name.
    if (form->objectName().isEmpty())
        form->setObjectName(className);
    form->Load();
    if (!form->IsLoaded()) {
        // It closed itself while loading (nothing to show): the opening ends here.
        delete form;
        return;
    }
    screens_[className] = form;

    QSize inner = form->DesignSize();
    if (!inner.isValid())
        inner = QSize(widthTwips, heightTwips);
    inner = QSize(TwipsToPx(inner.width()), TwipsToPx(inner.height()));
    // A screen whose controls are placed by position rather than by a layout cannot be made
    // smaller than designed: a smaller window scrolls to them.
    if (!form->layout() && form->minimumSize().isNull())
        form->setMinimumSize(inner);

    auto* sub = new ChildWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // A fixed window has no maximise or minimise button, and its menu offers no size (the
    // fixed-size hint tells the child window so).
    if (window == ScreenWindow::Fixed)
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint);
    // The size the screen was designed for: a maximised one comes back from maximised as large
    // as its layout asks to be (no size given: the window asks the screen once it is shown and
    // laid out); another opens at its design size.
    sub->SetScreen(form, window == ScreenWindow::Maximised ? QSize() : inner);
    area_->addSubWindow(sub);
    sub->show();
    if (window == ScreenWindow::Fixed) {
        const QMargins frame = sub->contentsMargins(); // title bar and borders
        sub->setFixedSize(inner +
                          QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    } else {
        // As designed, or as large as its controls need when that is more, but no larger than
        // the area (a laptop's display): there the window scrolls to them.
        sub->resize(sub->SizeIn(Room(area_).size()));
        if (window == ScreenWindow::Maximised)
            sub->showMaximized();
    }
    // The area placed the window before it had its size.
    KeepInSight(sub);
    // A screen opens with the focus on its first control in tab order that can take it.
    EnterWindow(sub);
}

// ---- ending

void MDI::mnuSalir_Click() {
    // Ends at once: no screen is asked or closed first.
    ending_ = true;
    EndProgram();
}

void MDI::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    std::vector<QPointer<Form>> open;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<Form*>(ScreenOf(sub)); form && form->IsLoaded())
            open.emplace_back(form);
    for (const auto& form : open)
        if (form && !form->QueryUnload(vbFormMDIForm)) {
            event->ignore();
            return;
        }
    for (const auto& form : open)
        if (form)
            form->UnloadAgreed();
    event->accept();
}

// ---- window arrangement

int MDI::IconStripHeight() const {
    int height = 0;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->isVisible() && sub->isMinimized())
            height = std::max(height, sub->height());
    return height;
}

namespace {

// The windows shown, none of them minimised, in the order they were opened, each restored from
// maximised where it is: the window the user was in stays the active one, and the focus stays in
// its box (RestoreInPlace).
std::vector<QMdiSubWindow*> RestoredWindows(QMdiArea* area) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    for (QMdiSubWindow* sub : windows)
        if (sub->isMaximized())
            RestoreInPlace(sub);
    return windows;
}

} // namespace

// An arrangement of the windows ("Ventana") is a change of every window (WindowChange).
void MDI::TileSubWindows(bool aboveEachOther) {
    WindowChange change;
    const std::vector<QMdiSubWindow*> windows = RestoredWindows(area_);
    if (windows.empty())
        return;
    const int icons = IconStripHeight();
    Arrange(area_, [&](const QRect& whole) {
        // The whole area, in equal shares: a screen larger than its share scrolls in its window.
        const QRect room = whole.adjusted(0, 0, 0, -icons);
        const int n = static_cast<int>(windows.size());
        for (int i = 0; i < n; ++i) {
            QRect place;
            if (aboveEachOther) {
                const int top = room.top() + room.height() * i / n;
                const int bottom = room.top() + room.height() * (i + 1) / n;
                place = QRect(room.left(), top, room.width(), bottom - top);
            } else {
                const int left = room.left() + room.width() * i / n;
                const int right = room.left() + room.width() * (i + 1) / n;
                place = QRect(left, room.top(), right - left, room.height());
            }
            windows[i]->setGeometry(place);
            // A fixed-size window only moves: larger than its share, it lies over its
            // neighbour's rather than past the area's edge.
            windows[i]->move(InSight(windows[i]->geometry(), room).topLeft());
        }
    });
}

// Arranging the windows moves no focus: the user stays in the window and the box they were in.
void MDI::MnuVentanaHorizontal_Click() {
    TileSubWindows(true);
}

void MDI::MnuVentanaVertical_Click() {
    TileSubWindows(false);
}

void MDI::MnuVentanaCascada_Click() {
    WindowChange change;
    // The staircase's own order is the order the windows were opened in, the active window last,
    // on the front step: each step lies over the one before, below its title, so that every
    // title shows.
    std::vector<QMdiSubWindow*> windows = RestoredWindows(area_);
    const auto active = std::find(windows.begin(), windows.end(), area_->activeSubWindow());
    if (active != windows.end())
        std::rotate(active, active + 1, windows.end());
    Arrange(area_, [this, &windows](const QRect& room) {
        // The toolkit's steps, each window as large as it opens, but reaching no further than the
        // area's edge from its step: the area's height ends the tall windows of the lower steps,
        // and a fixed-size window that would reach past it goes up and left as far as it must.
        area_->cascadeSubWindows();
        std::vector<QPoint> steps;
        for (QMdiSubWindow* sub : windows)
            steps.push_back(sub->pos());
        std::sort(steps.begin(), steps.end(), [](QPoint a, QPoint b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        for (size_t i = 0; i < windows.size(); ++i) {
            QMdiSubWindow* sub = windows[i];
            sub->move(steps[i]);
            if (auto* child = dynamic_cast<ChildWindow*>(sub))
                sub->resize(child->SizeIn(
                    QSize(room.right() + 1 - sub->x(), room.bottom() + 1 - sub->y())));
            sub->move(InSight(sub->geometry(), room).topLeft());
            sub->raise();
        }
    });
}

void MDI::MnuVentanaOrganizar_Click() {
    WindowChange change;
    // The icons of minimised windows in rows along the bottom, from the left.
    const QRect room = Room(area_);
    int x = room.left();
    int bottom = room.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > room.left() && x + size.width() > room.right() + 1) {
            x = room.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

// ---- About, calculator

void MDI::MnuAyudaAcerca_Click() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Acerca de Corvalent"));
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.setText(QStringLiteral("Corvalent"));
    box.setInformativeText(QStringLiteral("Gestión comercial de la tienda"));
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    EventLoopTurn turn;
    box.exec();
}

void MDI::MnuUtilidadesCalculadora_Click() {
    if (!calculator_.Choose())
        MsgBox(QStringLiteral("No hay ninguna calculadora instalada en este equipo."),
               vbExclamation, QStringLiteral("Aviso"));
}

// ---- size

QSize RestoredSize(QSize twips) {
    QSize size = twips;
    if (size.width() > 2400 && size.width() < 12180)
        size.setWidth(12280);
    if (size.height() > 405 && size.height() < 8250)
        size.setHeight(8550);
    return size;
}

void MDI::MDIForm_Resize() {
    // Minimised and maximised windows keep their size: only a restored one is kept large.
    if (resizing_ ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize outer = frameGeometry().size();
    const QSize twips(PxToTwips(outer.width()), PxToTwips(outer.height()));
    const QSize wanted = RestoredSize(twips);
    if (wanted == twips)
        return;
    const QSize frame = outer - size();
    resizing_ = true;
    resize(QSize(TwipsToPx(wanted.width()), TwipsToPx(wanted.height())) - frame);
    resizing_ = false;
}

void MDI::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

// ---- icon

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square(0.5, 0.5, side - 1.0, side - 1.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0x8b));
        painter.drawRoundedRect(square, side * 0.18, side * 0.18);
        // A white "C" as an open ring, with a small bar of a till's receipt across it.
        QPen pen(Qt::white, side * 0.14, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF ring = square.adjusted(side * 0.24, side * 0.24, -side * 0.24, -side * 0.24);
        painter.drawArc(ring, 45 * 16, 270 * 16);
        painter.setPen(QPen(QColor(0xf2, 0xb1, 0x34), side * 0.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(side * 0.5, side * 0.5), QPointF(side * 0.78, side * 0.5));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// ---- exclusive work

OnlyThisScreen::OnlyThisScreen(QWidget* screen) {
    MDI* main = nullptr;
    for (QWidget* w = screen; w && !main; w = w->parentWidget())
        main = qobject_cast<MDI*>(w);
    if (!main)
        return;
    QMdiSubWindow* own = ChildWindowOf(screen);
    const auto block = [this](QWidget* w) {
        if (w->isEnabled()) {
            w->setEnabled(false);
            disabled_.emplace_back(w);
        }
    };
    block(main->menuBar());
    for (QMdiSubWindow* sub : main->Area()->subWindowList())
        if (sub != own)
            block(sub);
}

OnlyThisScreen::~OnlyThisScreen() {
    for (const auto& w : disabled_)
        if (w)
            w->setEnabled(true);
}

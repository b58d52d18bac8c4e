#include "common/ui/window_focus.h"

#include "common/ui/controls.h"
#include "common/ui/form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// A window is being restored in place (RestoreInPlace).
bool g_restoringInPlace = false;

// Lives as a child of its window, so it goes with it.
class KeptFocusOf : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> widget;
    Kept how = Kept::Left;
};

KeptFocusOf* MemoryOf(QMdiSubWindow* window, bool create) {
    for (QObject* child : window->children())
        if (auto* memory = dynamic_cast<KeptFocusOf*>(child))
            return memory;
    return create ? new KeptFocusOf(window) : nullptr;
}

// The scroll area a screen lies in. It asks for the size its screen was designed for, so that
// the window opens, and the area arranges it ("Cascada"), at that size, not at a scroll area's
// small default.
class ScreenHolder : public QScrollArea {
public:
    ScreenHolder(QWidget* screen, QSize designed) : designed_(designed) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(screen);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { Entered(now); });
    }

    QSize sizeHint() const override {
        const QWidget* screen = widget();
        if (!screen)
            return QScrollArea::sizeHint();
        const QSize designed = designed_.isEmpty() ? screen->sizeHint() : designed_;
        return designed.expandedTo(screen->minimumSizeHint()).expandedTo(screen->minimumSize());
    }

    // A key typed into a control the view does not show brings it into sight: the user sees
    // where the text goes.
    void Typing(QWidget* control) {
        const QRect shown(control->mapTo(viewport(), QPoint(0, 0)),
                          control->size().boundedTo(viewport()->size()));
        if (!viewport()->rect().contains(shown))
            BringIntoSight(control);
    }

protected:
    // A window that changes size (restored, maximised, arranged, resized) brings the control the
    // user is in, or returns to, back into its view, the screen laid out at the new size already
    // (the scroll area resizes it, and its layout follows at once). The view alone changing size
    // within a window of the same size (its layout settling) leaves it where the user put it.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        QMdiSubWindow* window = ChildWindowOf(this);
        if (!window || window->size() == windowSize_)
            return;
        windowSize_ = window->size();
        if (QWidget* control = FocusHere(); control && isVisible())
            BringIntoSight(control);
    }

private:
    // The control of the screen the focus is in, or returns to when its window is entered.
    QWidget* FocusHere() {
        QWidget* screen = widget();
        QWidget* focus = QApplication::focusWidget();
        if (screen && screen->isAncestorOf(focus))
            return focus;
        QWidget* kept = KeptFocus(ChildWindowOf(this));
        return screen && screen->isAncestorOf(kept) ? kept : nullptr;
    }

    // The focus went somewhere. Only a move to another control of the screen brings the view to
    // it: a click on a scroll bar, the background or a caption passes the focus through the
    // window's frame and back to the control it was in, and so does the window's activation;
    // inside a window change Qt moves it about before it comes back.
    void Entered(QWidget* now) {
        QWidget* screen = widget();
        if (!now || !screen || !screen->isAncestorOf(now) || now == entered_ || InWindowChange())
            return;
        entered_ = now;
        BringIntoSight(now);
    }

    // The whole control, with its caption where the view holds both, or as much of the control
    // as the view holds from its top-left corner (a check box stretched across a narrow window
    // shows its box and text).
    void BringIntoSight(QWidget* control) {
        QWidget* screen = widget();
        const QSize view = viewport()->size();
        const auto place = [screen](QWidget* w) {
            return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
        };
        QRect shown = place(control);
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // Its caption names it, or the box it is laid over (a pick list over its box).
            QWidget* buddy = label->buddy();
            if (!buddy || !label->isVisible() ||
                (!buddy->isAncestorOf(control) && place(buddy) != shown))
                continue;
            const QRect both = shown.united(place(label));
            if (both.width() <= view.width() && both.height() <= view.height())
                shown = both;
            break;
        }
        shown.setSize(shown.size().boundedTo(view));
        const QPoint centre = shown.center();
        ensureVisible(centre.x(), centre.y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
    }

    QSize designed_;
    QPointer<QWidget> entered_;
    // The window's size when the view was last brought to the focus for a change of size.
    QSize windowSize_;
};

// A key typed into a control: into sight in the view of its screen.
void IntoSightForKey(QWidget* control, const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return; // held for another key, typing nothing yet
    default:
        break;
    }
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* holder = dynamic_cast<ScreenHolder*>(w)) {
            holder->Typing(control);
            return;
        }
}

} // namespace

ChildWindow::ChildWindow(QWidget* parent) : QMdiSubWindow(parent) {
    BuildMenu();
    // However the window is activated (a click on its frame, the window keys, another window
    // closed over it), the focus goes where the user returns to, not to a control Qt would
    // choose.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { FocusInto(this); });
}

void ChildWindow::BuildMenu() {
    // Qt's own move and size would take the focus into the frame, where the window's changes
    // would hand it back to the box the user is in, arrows and Enter included: this window
    // moves and sizes itself. Its menu holds what a screen's window can do; "Stay on top" has
    // no place in the program, and each window's own close keys would clash with the main
    // window's.
    auto* menu = new QMenu(this);
    const QStyle* look = style();
    const auto icon = [&](QStyle::StandardPixmap pixmap) {
        return look->standardIcon(pixmap, nullptr, this);
    };
    restore_ = menu->addAction(icon(QStyle::SP_TitleBarNormalButton), QStringLiteral("&Restaurar"),
                               this, [this] { showNormal(); });
    move_ = menu->addAction(QStringLiteral("&Mover"), this, [this] { StartDrag(Drag::Move); });
    size_ =
        menu->addAction(QStringLiteral("Redimen&sionar"), this, [this] { StartDrag(Drag::Size); });
    minimize_ = menu->addAction(icon(QStyle::SP_TitleBarMinButton), QStringLiteral("Mi&nimizar"),
                                this, [this] { showMinimized(); });
    maximize_ = menu->addAction(icon(QStyle::SP_TitleBarMaxButton), QStringLiteral("Ma&ximizar"),
                                this, [this] { showMaximized(); });
    menu->addSeparator();
    menu->addAction(icon(QStyle::SP_TitleBarCloseButton),
                    QStringLiteral("&Cerrar\t") +
                        CloseWindowKey().toString(QKeySequence::NativeText),
                    this, [this] { close(); });
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
    setSystemMenu(menu);
    UpdateMenu();
}

void ChildWindow::UpdateMenu() {
    const Qt::WindowFlags flags = windowFlags();
    const bool normal = !isMinimized() && !isMaximized();
    const bool sizable =
        !(flags & Qt::MSWindowsFixedSizeDialogHint) && minimumSize() != maximumSize();
    restore_->setVisible(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    restore_->setEnabled(!normal);
    move_->setEnabled(normal);
    size_->setVisible(sizable);
    size_->setEnabled(normal);
    minimize_->setVisible(flags & Qt::WindowMinimizeButtonHint);
    minimize_->setEnabled(!isMinimized());
    maximize_->setVisible(flags & Qt::WindowMaximizeButtonHint);
    maximize_->setEnabled(!isMaximized());
}

void ChildWindow::SetScreen(QWidget* screen, QSize designed) {
    setWidget(new ScreenHolder(screen, designed));
    // The window's title is the screen's caption, as it changes.
    setWindowTitle(screen->windowTitle());
    screen->installEventFilter(this);
}

QSize ChildWindow::SizeIn(QSize room) const {
    // A screen just made or shown asks for its size once its layouts have been done, which Qt
    // leaves for later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSize wanted = sizeHint();
    if (const auto* holder = qobject_cast<const QScrollArea*>(widget())) {
        if (wanted.height() > room.height())
            wanted.rwidth() += holder->verticalScrollBar()->sizeHint().width();
        else if (wanted.width() > room.width())
            wanted.rheight() += holder->horizontalScrollBar()->sizeHint().height();
    }
    return wanted.boundedTo(room);
}

ChildWindow::~ChildWindow() {
    if (drag_ != Drag::None)
        EndDrag(true);
}

bool ChildWindow::event(QEvent* event) {
    WindowChange change;
    // Another program or a closing ends a move where it is.
    if (drag_ != Drag::None &&
        (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide))
        EndDrag(true);
    return QMdiSubWindow::event(event);
}

bool ChildWindow::focusNextPrevChild(bool next) {
    // Hidden for a moment to be restored in place: the focus stays in its box, which shows again
    // at once.
    if (g_restoringInPlace)
        return true;
    return QMdiSubWindow::focusNextPrevChild(next);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    // The screen is asked, as the window's own widget is, even while the window is minimised and
    // the screen hidden: it may refuse.
    QWidget* screen = ScreenOf(this);
    if (screen && screen != widget() && !screen->close()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void ChildWindow::StartDrag(Drag drag) {
    if (drag_ != Drag::None || !mdiArea())
        return;
    drag_ = drag;
    before_ = geometry();
    offset_ = QPoint();
    anchored_ = false;
    // The pointer on what is dragged: the middle of the title, or the lower right corner.
    const QPoint grip = drag == Drag::Move ? QPoint(width() / 2, contentsMargins().top() / 2)
                                           : QPoint(width() - 1 - contentsMargins().right() / 2,
                                                    height() - 1 - contentsMargins().bottom() / 2);
    QCursor::setPos(mapToGlobal(grip));
    grabMouse(drag == Drag::Move ? Qt::SizeAllCursor : Qt::SizeFDiagCursor);
    qApp->installEventFilter(this);
}

void ChildWindow::DragTo(QPoint offset) {
    QRect place = before_;
    if (drag_ == Drag::Move) {
        // Never out of reach: the title bar stays in the area, some of it at least sideways.
        const QSize room = parentWidget()->size();
        const int title = std::max(1, contentsMargins().top());
        const int keep = std::min(before_.width(), 4 * title);
        place.moveTo(before_.topLeft() + offset);
        place.moveLeft(std::clamp(place.left(), keep - place.width(), room.width() - keep));
        place.moveTop(std::clamp(place.top(), 0, std::max(0, room.height() - title)));
    } else {
        const QSize wanted = before_.size() + QSize(offset.x(), offset.y());
        place.setSize(wanted.expandedTo(minimumSizeHint())
                          .expandedTo(minimumSize())
                          .boundedTo(maximumSize()));
    }
    setGeometry(place);
    offset_ = drag_ == Drag::Move ? geometry().topLeft() - before_.topLeft()
                                  : QPoint(width() - before_.width(), height() - before_.height());
}

void ChildWindow::EndDrag(bool keep) {
    drag_ = Drag::None;
    qApp->removeEventFilter(this);
    releaseMouse();
    if (!keep)
        setGeometry(before_);
}

bool ChildWindow::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && object == ScreenOf(this))
        setWindowTitle(static_cast<QWidget*>(object)->windowTitle());
    if (drag_ == Drag::None)
        return QMdiSubWindow::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step =
            (key->modifiers() & Qt::ShiftModifier) ? keyboardPageStep() : keyboardSingleStep();
        QPoint by;
        switch (key->key()) {
        case Qt::Key_Left:
            by = QPoint(-step, 0);
            break;
        case Qt::Key_Right:
            by = QPoint(step, 0);
            break;
        case Qt::Key_Up:
            by = QPoint(0, -step);
            break;
        case Qt::Key_Down:
            by = QPoint(0, step);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndDrag(true);
            return true;
        case Qt::Key_Escape:
            EndDrag(false);
            return true;
        default:
            return true;
        }
        const QPoint was = offset_;
        DragTo(offset_ + by);
        // The pointer, where it is, now stands for the new offset.
        anchor_ += was - offset_;
        return true;
    }
    default:
        return QMdiSubWindow::eventFilter(object, event);
    }
}

void ChildWindow::mousePressEvent(QMouseEvent* event) {
    if (drag_ == Drag::None)
        QMdiSubWindow::mousePressEvent(event);
}

void ChildWindow::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) {
        QMdiSubWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    if (!anchored_) {
        anchored_ = true;
        anchor_ = at - offset_;
        return;
    }
    DragTo(at - anchor_);
    // Past an edge the window stops; coming back, it follows at once.
    anchor_ = at - offset_;
}

void ChildWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) {
        QMdiSubWindow::mouseReleaseEvent(event);
        return;
    }
    // A click, or the end of a drag, puts it down there.
    if (event->button() == Qt::LeftButton)
        EndDrag(true);
}

QMdiSubWindow* ChildWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
}

QWidget* ScreenOf(const QMdiSubWindow* window) {
    if (!window)
        return nullptr;
    if (auto* holder = qobject_cast<QScrollArea*>(window->widget()))
        return holder->widget();
    return window->widget();
}

void KeepFocus(QWidget* widget, Kept how) {
    QMdiSubWindow* window = ChildWindowOf(widget);
    // The window's own frame (its title bar was clicked) is no control to return to.
    if (!window || widget == window)
        return;
    KeptFocusOf* memory = MemoryOf(window, true);
    memory->widget = widget;
    memory->how = how;
}

namespace {

// The control the window keeps, whether or not it can take the focus now.
QWidget* KeptControl(QMdiSubWindow* window) {
    KeptFocusOf* memory = window ? MemoryOf(window, false) : nullptr;
    QWidget* w = memory ? memory->widget.data() : nullptr;
    return w && window->isAncestorOf(w) ? w : nullptr;
}

} // namespace

QWidget* KeptFocus(QMdiSubWindow* window) {
    QWidget* w = KeptControl(window);
    if (!w || !w->isVisible() || !w->isEnabled())
        return nullptr;
    return w;
}

QWidget* SentFocus(QMdiSubWindow* window) {
    QWidget* w = KeptFocus(window);
    return w && MemoryOf(window, false)->how == Kept::Sent ? w : nullptr;
}

void RestoreInPlace(QMdiSubWindow* window) {
    // A window switched off cannot become the active one. Both are undone however the restore
    // ends.
    QMdiArea* area = window->mdiArea();
    const bool other = area && area->activeSubWindow() != window && window->isEnabled();
    struct Undo {
        QPointer<QMdiSubWindow> window;
        bool before;
        ~Undo() {
            g_restoringInPlace = before;
            if (window)
                window->setEnabled(true);
        }
    } undo{other ? window : nullptr, g_restoringInPlace};
    if (other)
        window->setEnabled(false);
    g_restoringInPlace = true;
    window->showNormal();
}

QKeySequence CloseWindowKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_F4);
}

void FocusInto(QMdiSubWindow* window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != window && window->isAncestorOf(focus))
        return;
    // Given back as the user comes back, a box gets its caret and selection back (Control).
    if (QWidget* kept = KeptFocus(window)) {
        ReturnFocusTo(kept, SentFocus(window) != kept);
        return;
    }
    QWidget* screen = ScreenOf(window);
    QWidget* to = nullptr;
    if (auto* form = qobject_cast<Form*>(screen))
        to = form->FocusHandedOn(KeptControl(window));
    else if (screen)
        to = FirstInTabOrder(screen);
    if (to)
        to->setFocus(Qt::TabFocusReason);
}

void EnterWindow(QMdiSubWindow* window) {
    // The focus goes first: the window left keeps no focus of its own to hand back later, and no
    // other control of this one is entered on the way in. Taking the focus activates the window.
    FocusInto(window);
    if (QMdiArea* area = window->mdiArea())
        area->setActiveSubWindow(window);
}

ChildWindowFocus::ChildWindowFocus(QMainWindow* main) : QObject(main) {
    // The keys typed into the program's controls, whichever window they are in.
    qApp->installEventFilter(this);
    // What Qt moves the focus through while a window changes is not where the user is: the
    // change settles where the focus stays (WindowChange).
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (now && !InWindowChange())
            KeepFocus(now);
    });
}

ChildWindowFocus::~ChildWindowFocus() {
    qApp->removeEventFilter(this);
}

bool ChildWindowFocus::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && object == QApplication::focusWidget())
        IntoSightForKey(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
    return false;
}

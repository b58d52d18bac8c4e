#include "common/ui/window_focus.h"

#include "common/ui/controls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>

namespace {

// Lives as a child of its window, so it goes with it.
class KeptFocusOf : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> widget;
};

KeptFocusOf* MemoryOf(QMdiSubWindow* window, bool create) {
    for (QObject* child : window->children())
        if (auto* memory = dynamic_cast<KeptFocusOf*>(child))
            return memory;
    return create ? new KeptFocusOf(window) : nullptr;
}

// The scroll area a screen lies in. It asks for the room its screen asks for, so that the area
// arranges the window ("Cascada") as large as the screen wants to be, not at a scroll area's
// small default.
class ScreenHolder : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const QWidget* screen = widget();
        return screen ? screen->sizeHint().expandedTo(screen->minimumSize())
                      : QScrollArea::sizeHint();
    }
};

} // namespace

ChildWindow::ChildWindow(QWidget* parent) : QMdiSubWindow(parent) {
    // The menu's own move and size would take the focus into the frame, where the window's
    // changes would hand it back to the box the user is in, arrows and Enter included: this
    // window moves and sizes itself instead.
    QMenu* menu = systemMenu();
    if (!menu)
        return;
    const QString move = QCoreApplication::translate("QMdiSubWindow", "&Move");
    const QString size = QCoreApplication::translate("QMdiSubWindow", "&Size");
    for (QAction* action : menu->actions()) {
        const Drag drag = action->text() == move   ? Drag::Move
                          : action->text() == size ? Drag::Size
                                                   : Drag::None;
        if (drag == Drag::None)
            continue;
        disconnect(action, nullptr, this, nullptr);
        connect(action, &QAction::triggered, this, [this, drag] { StartDrag(drag); });
    }
}

void ChildWindow::SetScreen(QWidget* screen) {
    auto* holder = new ScreenHolder;
    holder->setFrameShape(QFrame::NoFrame);
    holder->setFocusPolicy(Qt::NoFocus);
    holder->setWidgetResizable(true);
    holder->setWidget(screen);
    setWidget(holder);
    // The window's title is the screen's caption, as it changes.
    setWindowTitle(screen->windowTitle());
    screen->installEventFilter(this);
    // Wherever the focus goes in the screen, by Tab, Enter or the program, it is in sight: the
    // whole control, or as much of it as the view holds from its top-left corner (a check box
    // stretched across a narrow window shows its box and text).
    connect(qApp, &QApplication::focusChanged, holder, [holder](QWidget*, QWidget* now) {
        if (!now || !holder->widget() || !holder->widget()->isAncestorOf(now))
            return;
        const QSize part = now->size().boundedTo(holder->viewport()->size());
        const QPoint centre = now->mapTo(holder->widget(), QRect(QPoint(), part).center());
        holder->ensureVisible(centre.x(), centre.y(), part.width() / 2 + 1, part.height() / 2 + 1);
    });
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

bool FocusInAnotherChildWindow(QWidget* widget) {
    QMdiSubWindow* own = ChildWindowOf(widget);
    QMdiSubWindow* focused = ChildWindowOf(QApplication::focusWidget());
    return own && focused && focused != own && focused->mdiArea() == own->mdiArea();
}

void KeepFocus(QWidget* widget) {
    QMdiSubWindow* window = ChildWindowOf(widget);
    // The window's own frame (its title bar was clicked) is no control to return to.
    if (window && widget != window)
        MemoryOf(window, true)->widget = widget;
}

QWidget* KeptFocus(QMdiSubWindow* window) {
    KeptFocusOf* memory = window ? MemoryOf(window, false) : nullptr;
    QWidget* w = memory ? memory->widget.data() : nullptr;
    if (!w || !w->isVisible() || !w->isEnabled() || !window->isAncestorOf(w))
        return nullptr;
    return w;
}

void EnterWindow(QMdiSubWindow* window) {
    // The focus goes first: the window left keeps no focus of its own to hand back later, and no
    // other control of this one is entered on the way in. Taking the focus activates the window.
    QWidget* focus = QApplication::focusWidget();
    if (focus == window || !window->isAncestorOf(focus)) {
        QWidget* target = KeptFocus(window);
        if (!target && ScreenOf(window))
            target = FirstInTabOrder(ScreenOf(window));
        if (target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (QMdiArea* area = window->mdiArea())
        area->setActiveSubWindow(window);
}

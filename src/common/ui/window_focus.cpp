#include "common/ui/window_focus.h"

#include "common/ui/controls.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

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

} // namespace

bool ChildWindow::event(QEvent* event) {
    WindowChange change;
    return QMdiSubWindow::event(event);
}

QMdiSubWindow* ChildWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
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
        if (!target && window->widget())
            target = FirstInTabOrder(window->widget());
        if (target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (QMdiArea* area = window->mdiArea())
        area->setActiveSubWindow(window);
}

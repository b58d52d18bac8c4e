/*
 * Swallows user input aimed at a screen for as long as a ScreenHold lives. The constructor targets
 * the screen's child window frame when it has one and installs an application-wide filter, the
 * destructor removes it, and the filter drops input events for that widget or anything inside it.
 */
#include "common/ui/screen_hold.h"

#include "common/ui/window_focus.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

ScreenHold::ScreenHold(QWidget* screen) {
    QWidget* held = screen;
    if (QMdiSubWindow* frame = ChildWindowOf(screen))
        held = frame;
    held_ = held;
    qApp->installEventFilter(this);
}

ScreenHold::~ScreenHold() {
    qApp->removeEventFilter(this);
}

bool ScreenHold::eventFilter(QObject* watched, QEvent* event) {
    // Once the held widget is destroyed, the QPointer reads null and nothing more is swallowed.
    if (!held_ || !IsInput(event->type()) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // isAncestorOf stops at windows: a message box or dialog opened by the work is its own.
    return widget == held_ || held_->isAncestorOf(widget);
}

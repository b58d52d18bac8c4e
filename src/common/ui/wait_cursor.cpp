#include "common/ui/wait_cursor.h"

#include "common/database.h"

#include <QCursor>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// The cursor has to reach the display now: no event is handled while the statement waits.
// (Letting events run here would run handlers in the middle of a statement.)
void Flush() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

} // namespace

void ShowWaitCursorWhileLocked() {
    SetLockWaitHook([](bool waiting) {
        if (waiting) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            Flush();
        } else {
            QGuiApplication::restoreOverrideCursor();
            Flush();
        }
    });
}

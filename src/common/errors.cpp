/*
 * Counts in g_depth how many handlers are running, so that only the outermost one catches an error
 * and shows it. EventLoopTurn sets the count to zero while pending events run, so handlers started
 * from there catch their own errors, then restores it.
 */
#include "common/errors.h"

#include "common/msgbox.h"

namespace {
int g_depth = 0;

struct Depth {
    Depth() { ++g_depth; }
    ~Depth() { --g_depth; }
};
} // namespace

QString ErrorText(const AppError& error) {
    return QStringLiteral("Error %1: %2").arg(error.Number()).arg(error.Description());
}

bool RunHandlerCatching(const std::function<void()>& handler) {
    AppError failure(0, QString());
    try {
        // Declared inside the try, so the depth falls back before the message box shows.
        Depth depth;
        handler();
        return true;
    } catch (const AppError& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = AppError(0, QString::fromUtf8(e.what()));
    }
    MsgBox(ErrorText(failure), vbCritical, QStringLiteral("Error"));
    return false;
}

bool RunHandler(const std::function<void()>& handler) {
    if (g_depth > 0) {
        Depth depth;
        handler();
        return true;
    }
    return RunHandlerCatching(handler);
}

EventLoopTurn::EventLoopTurn() : saved_(g_depth) {
    g_depth = 0;
}
EventLoopTurn::~EventLoopTurn() {
    g_depth = saved_;
}

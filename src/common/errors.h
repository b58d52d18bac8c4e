// Running event handlers: an error a handler lets through ends in one message box.
#pragma once

#include "common/app_error.h"

#include <functional>

// Runs an event handler. An error that the handler lets through never crosses the event
// loop: it ends here, shown with its number and description, and the program goes on.
// A handler raised from inside another one (a list selection set by the program runs its
// Click) lets its error through to the outer handler, so the whole user action stops there.
// Returns false when an error ended the handler.
bool RunHandler(const std::function<void()>& handler);

// Like RunHandler, but always ends an error here, however deep it runs.
bool RunHandlerCatching(const std::function<void()>& handler);

// While alive, handlers run as if from the event loop (a message box or a progress step
// letting pending events run).
class EventLoopTurn {
public:
    EventLoopTurn();
    ~EventLoopTurn();
    EventLoopTurn(const EventLoopTurn&) = delete;
    EventLoopTurn& operator=(const EventLoopTurn&) = delete;

private:
    int saved_;
};

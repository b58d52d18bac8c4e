// Failures carry a number and a description, the way the screens show them.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number),
          description_(description) {}
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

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

// The text the error box shows: "Error <number>: <description>".
QString ErrorText(const AppError& error);

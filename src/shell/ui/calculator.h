// The desktop's calculator, started from the main window's menu: started once, brought forward
// while it runs, started again once it has ended.
#pragma once

#include <QtGlobal>
#include <memory>

class Calculator {
public:
    // The desktop side. Tests put their own in its place, so that no program is started.
    class Desktop {
    public:
        virtual ~Desktop() = default;
        // Starts the first calculator program found; its process id, 0 when none started.
        virtual qint64 Start() = 0;
        // Brings the program's window forward where the desktop allows it; false when the
        // process has ended.
        virtual bool Activate(qint64 id) = 0;
    };

    Calculator();
    ~Calculator();
    void SetDesktop(std::unique_ptr<Desktop> desktop);

    // Activates the calculator started before; when there is none, or it has ended, starts
    // a new one. False when no calculator could be started (none is installed).
    bool Choose();
    // The process id of the calculator started, 0 when none.
    qint64 Id() const { return id_; }

private:
    std::unique_ptr<Desktop> desktop_;
    qint64 id_ = 0;
};

// Brings the top-level window of a process forward on an X11 desktop: through the window
// manager's active-window request, or, with no window manager, by raising and focusing it
// directly. False when the display is not X11 or the process shows no window.
bool RaiseWindowOfProcess(qint64 id);

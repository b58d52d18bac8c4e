/*
 * Starts the desktop's calculator, or brings forward the one already started. Calculator::Choose
 * keeps the process id of the last program it started. It first asks its Desktop to activate that
 * process, and starts a new program only when no id is kept or the process has ended. RealDesktop
 * starts the first program of the preference list that is found on the path. It activates a live
 * process through RaiseWindowOfProcess, which finds the process's window over the X11 connection
 * with XCB and raises it.
 */
#include "shell/ui/calculator.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The calculators of the usual desktops, in order of preference; scripts/setup installs the
// small galculator.
const char* const kPrograms[] = {"gnome-calculator", "kcalc",         "galculator",
                                 "mate-calc",        "qalculate-gtk", "xcalc"};

class RealDesktop : public Calculator::Desktop {
public:
    // Tries each name in order. A name not found on the path, or one whose start fails, moves on
    // to the next; 0 means that no program started.
    qint64 Start() override {
        for (const char* name : kPrograms) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (path.isEmpty())
                continue;
            // Detached: the calculator outlives the program, as a program of its own.
            qint64 id = 0;
            if (QProcess::startDetached(path, {}, QString(), &id))
                return id;
        }
        return 0;
    }

    // Signal 0 only tests the process. It counts as ended only when no such process exists
    // (ESRCH), so a process that exists but refuses the signal still counts as running. True is
    // returned even when no window could be raised.
    bool Activate(qint64 id) override {
        if (::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH)
            return false;
        RaiseWindowOfProcess(id);
        return true;
    }
};

// ---- X11

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // Asks the server for the atom of a name, with only_if_exists 0, so the atom is created when
    // absent. A failed request gives XCB_ATOM_NONE. The reply is allocated for the caller, hence
    // the free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A property of 32-bit values (window lists, process ids).
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type) {
    std::vector<uint32_t> values;
    // Reads at most 4096 32-bit units from offset 0. The value's length comes in bytes, so
    // dividing by 4 gives the count. No reply, or a reply of another format, gives an empty list.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window) {
    std::vector<xcb_window_t> children;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (tree) {
        const xcb_window_t* first = xcb_query_tree_children(tree);
        children.assign(first, first + xcb_query_tree_children_length(tree));
    }
    std::free(tree);
    return children;
}

// Viewable means mapped with every ancestor mapped as well. An unmapped window, or a failed query,
// gives false.
bool Viewable(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

} // namespace

bool RaiseWindowOfProcess(qint64 id) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    const xcb_window_t root = screen->root;
    const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");
    const xcb_atom_t activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");

    // The windows a window manager manages. Without one that lists them, the top-level
    // windows, and the windows inside them (a window manager of the older kind puts a frame
    // around each): the one found is raised by its top-level window.
    std::vector<uint32_t> windows = Cardinals(c, root, clientList, XCB_ATOM_WINDOW);
    // An empty client list is taken to mean that no window manager lists its windows.
    const bool managed = !windows.empty();
    std::vector<std::pair<xcb_window_t, xcb_window_t>> candidates; // window, its top level
    if (managed) {
        for (uint32_t window : windows)
            candidates.emplace_back(window, window);
    } else {
        for (xcb_window_t top : Children(c, root)) {
            candidates.emplace_back(top, top);
            for (xcb_window_t inner : Children(c, top))
                candidates.emplace_back(inner, top);
        }
    }
    xcb_window_t target = XCB_WINDOW_NONE;
    xcb_window_t topLevel = XCB_WINDOW_NONE;
    // The first candidate whose _NET_WM_PID matches wins. Without a window manager its top-level
    // window must also be viewable, so hidden windows of the process are passed over. The id is
    // compared truncated to 32 bits.
    for (const auto& [window, top] : candidates) {
        const std::vector<uint32_t> pid = Cardinals(c, window, wmPid, XCB_ATOM_CARDINAL);
        if (!pid.empty() && pid.front() == static_cast<uint32_t>(id) &&
            (managed || Viewable(c, top))) {
            target = window;
            topLevel = top;
            break;
        }
    }
    if (target == XCB_WINDOW_NONE)
        return false;

    if (managed) {
        // The request a taskbar sends: the window manager raises, restores and focuses it.
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = activeWindow;
        event.data.data32[0] = 2; // from a pager: obeyed even without a user time stamp
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Sent to the root window with the substructure masks, so that the window manager, which
        // listens there, receives the request.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        // With no window manager, the top-level window is stacked above its siblings, and the
        // matched window inside it takes the focus.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, topLevel, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
    }
    // Both paths only queue requests, and the flush sends them now. True means the requests were
    // sent, not that they were obeyed.
    xcb_flush(c);
    return true;
}

// The real desktop is the default; SetDesktop puts another in its place and destroys the one it
// replaces.
Calculator::Calculator() : desktop_(std::make_unique<RealDesktop>()) {}
Calculator::~Calculator() = default;

void Calculator::SetDesktop(std::unique_ptr<Desktop> desktop) {
    desktop_ = std::move(desktop);
}

// Example: id_ is 4321 and that process has ended. Activate returns false, id_ is cleared, and
// Start runs again. A fresh Calculator has id_ 0 and goes straight to Start. A Start that finds no
// program leaves id_ at 0 and returns false.
bool Calculator::Choose() {
    if (id_ != 0 && !desktop_->Activate(id_))
        id_ = 0;
    if (id_ == 0)
        id_ = desktop_->Start();
    return id_ != 0;
}

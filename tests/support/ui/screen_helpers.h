// Driving screens the way a user does: showing them active, typing, pressing keys.
#pragma once

#include "support/fixture.h"

#include <QEvent>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <ostream>

class QWidget;
class EditModeForm;
class ComboBox;
class CommandButton;

// Closes every window a test left (run at the end of each test, before the database goes).
void CloseAllWindows();

// Shows a form (or any widget) as the active window, so that focus events happen as for a user.
void ShowActive(QWidget* widget);
// Types a text into a control with real key events, the Spanish letters included.
void TypeText(QWidget* widget, const QString& text);
// Selects an editable list's text and types over it, key by key (Backspace for no text).
void TypeCode(ComboBox* list, const QString& text);

// What a user tries on a screen held by its running work: each button clicked and pressed,
// then the window asked to close. Returns whether the window closed.
bool PressAllAndClose(QWidget* window, std::initializer_list<CommandButton*> buttons);

// What a user sees of an edit-mode screen: its mode ("modo") and, for every named control,
// enabled or not, shown or hidden, and a text box's text; with `everyValue` also the text of a
// memo and of a label and the tick of a check box.
enum class SnapshotOf { Boxes, EveryValue };
QMap<QString, QString> Snapshot(EditModeForm* form, SnapshotOf what = SnapshotOf::Boxes);
inline void PrintTo(const QMap<QString, QString>& map, std::ostream* os) {
    for (auto it = map.begin(); it != map.end(); ++it)
        *os << "\n  " << it.key().toStdString() << ": " << it.value().toStdString();
}

// Loads a screen and shows it active, as the main window would.
template <class T> T* OpenScreen() {
    auto* form = new T;
    form->Load();
    ShowActive(form);
    return form;
}

// The entries of a list.
template <class List> QStringList Entries(const List* list) {
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}
void PressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Keys as the keyboard sends them, through the window that has the keyboard, the program running
// between two of them: "Enter" (on a button, a press as the keyboard makes it, let go a moment
// later), "Down", "Up", "Alt+X", or a text typed key by key.
void WindowKeys(const QStringList& steps);
// Presses Alt with a key as the keyboard does, in the window that has the focus: through the
// window system, the shortcuts first, then to the control that has the focus. Held, the key
// repeats: each repeat comes as a release and a press marked as repeats, as X11 sends them;
// `meanwhile` runs after the press and after each repeat.
void AltKey(int key, int repeats = 0, const std::function<void()>& meanwhile = {});
// A key as the system gives it, at the time given, in the window that has the focus: a press is
// looked up among the shortcuts first.
void SystemKey(QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint64 time);
// A repeat of a key held with Alt as X11 may bring it when Qt cannot tell it for one (it looks
// for the press that follows a repeat's release, which may not have come yet): a release and a
// press of the key, neither marked as a repeat, at one and the same time.
void UnmarkedRepeat(int key);
// What a screen reader's bridge does with the keyboard, installed on the application once the
// program runs (so it sees the keys first): it takes each key as the system gives it, holds it
// back while the screen reader is asked, then sends it on (not spontaneous, without its time,
// its repeat mark kept) to the window it came to, in the order the keys came, and Qt looks the
// shortcuts up again for it. The keys typed meanwhile are looked up as they come, before it:
// the release before a repeat comes after the repeat's press. A key the screen reader keeps for
// itself goes no further.
class HeldBackKeys : public QObject {
public:
    bool keep = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
// The widget that has the focus.
QWidget* Focused();

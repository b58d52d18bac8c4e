// The child windows of the main window, and where the focus goes back to in them.
//
// Each child window keeps the control the focus returns to when the window is activated again:
// the last one that had the focus in it, or the one the program sent the focus to after the
// user had gone to another window (or while a message box had the keyboard). The program's focus
// request waits in that case (Control::SetFocus): a LostFocus handler that runs because the user
// went to another window must not bring its own window back in front of the one the user chose.
#pragma once

#include <QKeySequence>
#include <QMdiSubWindow>

class QAction;
class QMainWindow;
class QWidget;

// A child window of the main window. Whatever it does by itself (maximised, restored,
// minimised, moved, resized, its title or frame clicked) is a change of the window, during
// which the focus moves Qt makes inside it are not the user's (WindowChange). However it is
// activated (a click on its title or frame, the window keys, another window closed over it),
// the focus goes where the user returns to in it (FocusInto).
//
// Its menu is its own, the same in any language Qt speaks: "Restaurar", "Mover",
// "Redimensionar", "Minimizar", "Maximizar" and "Cerrar" as the window allows; a click on the icon
// of its title opens it, and so does Alt+- (the main window's key). "Mover" and
// "Redimensionar" move or size it with the arrow keys (Shift for longer steps) or the mouse,
// until Enter or a click ends it where it is, or Escape puts it back. The focus stays meanwhile
// in the control the user was in, and no key reaches it or any shortcut: afterwards the user
// goes on typing where they were.
//
// Its screen lies in a scroll area: a window smaller than its screen (tiled, on a small display,
// or made smaller by the user) scrolls to every part of it. The view moves by itself only when
// the focus goes to another control of the screen (Tab, Enter, the program, a click on it),
// bringing that control into sight with its caption where both fit, and when the window changes
// size, bringing back the control the user is in (or returns to); a key typed into a control out
// of sight brings it into sight too. A click on a scroll bar, the screen's background or a
// caption, and the window's activation, leave the view where it is.
class ChildWindow : public QMdiSubWindow {
public:
    explicit ChildWindow(QWidget* parent = nullptr);
    ~ChildWindow() override;

    // The screen it shows, and the size that screen was designed for (an invalid or empty
    // size: as large as the screen's layout asks to be): the window asks for that, or for the
    // screen's least size where that is larger, when it opens and when the area arranges it
    // ("Cascada").
    void SetScreen(QWidget* screen, QSize designed);
    // Its size in the given room: as it asks, or as large as the room allows, then with room
    // for the one scroll bar it needs so that it does not need the other.
    QSize SizeIn(QSize room) const;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Move, Size };
    void BuildMenu();
    // Its items as the window's state and kind allow, as the menu opens.
    void UpdateMenu();
    void StartDrag(Drag drag);
    // The window moved or sized by the offset from where it was; the offset kept to what it
    // could take.
    void DragTo(QPoint offset);
    void EndDrag(bool keep);

    QAction* restore_ = nullptr;
    QAction* move_ = nullptr;
    QAction* size_ = nullptr;
    QAction* minimize_ = nullptr;
    QAction* maximize_ = nullptr;
    Drag drag_ = Drag::None;
    QRect before_;
    QPoint offset_;
    // Where the pointer was when the offset was nought, once it has moved.
    bool anchored_ = false;
    QPoint anchor_;
};

// Restores a maximised child window where the user is not taken anywhere ("Mosaico", "Cascada").
// The toolkit restores a window by hiding it and showing it again: hidden, the window the user is
// in would hand the focus on to another control, and shown, another window would become the
// active one and take the focus through it. Neither happens here: the user stays in their window
// and box, and no other control is entered, even for a moment.
void RestoreInPlace(QMdiSubWindow* window);

// The key that closes the active child window; the main window owns it, each window's menu
// shows it.
QKeySequence CloseWindowKey();

// The child window a widget lies in, or null.
QMdiSubWindow* ChildWindowOf(QWidget* widget);

// The screen a child window shows, or null.
QWidget* ScreenOf(const QMdiSubWindow* window);

// How a control became the one the focus returns to in its window: the focus was in it (the
// user left it there), or the program sent the focus there while the user was elsewhere, and it
// has not been entered since.
enum class Kept { Left, Sent };

// Makes the widget the one the focus returns to in its child window (nothing outside one).
void KeepFocus(QWidget* widget, Kept how = Kept::Left);

// The control the focus returns to in the child window, or null when there is none or it can no
// longer take the focus (gone, hidden, disabled).
QWidget* KeptFocus(QMdiSubWindow* window);

// The control the program sent the focus to in the child window while the user was elsewhere,
// not entered since; null when the user left the window in the control it keeps.
QWidget* SentFocus(QMdiSubWindow* window);

// Puts the focus where the user returns to in the child window: the control it last had there,
// entered again with the caret and selection the user left (ReturnFocusTo), or the control the
// program sent it to meanwhile, entered as usual. When that control can no longer take the focus
// (switched off meanwhile), the screen hands it on as it does for a control switched off
// (Form::FocusHandedOn); the first time, the screen's first control, as Tab enters it. Nothing
// when the focus is already in one of its controls.
void FocusInto(QMdiSubWindow* window);

// Goes to the child window as the user does with the window keys: the focus straight to where
// it returns to there (FocusInto), then the window made active. The control left runs its
// leaving rule when the new one is entered, as for any move of the user.
void EnterWindow(QMdiSubWindow* window);

// What the main window does for the focus of its child windows, as long as it lives (made by the
// main window, as its child):
//  - each child window keeps the control the focus was last in there (KeepFocus), not what Qt
//    moves it through while a window changes;
//  - a key typed into a control the window's view does not show brings it into sight.
class ChildWindowFocus : public QObject {
public:
    explicit ChildWindowFocus(QMainWindow* main);
    ~ChildWindowFocus() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// The form controls the screens are written against: thin subclasses of Qt widgets that raise
// the classic events (GotFocus, LostFocus, KeyPress with a cancellable key, KeyDown, KeyUp,
// Change, Click, DblClick) with the semantics the screens rely on:
//  - LostFocus fires when the focus moves to another control of the program, never when the
//    window is deactivated or a message box or popup opens, nor when the program disables or
//    hides the control that has the focus (the focus goes on without it, see Form), nor when
//    the window itself changes (maximised, restored, arranged: see WindowChange);
//  - a list raises Click when the program sets its selection (even to the entry already
//    selected) and raises nothing while it is filled or cleared;
//  - a label whose text the program sets raises Change;
//  - a KeyPress handler may set the key to 0 to cancel it, or to another character to type
//    that one instead; paste goes through the same handler, character by character.
// Handlers run through RunHandler: an error in one ends there, shown to the user.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QFocusEvent;

// Key codes of KeyPress (character codes) and KeyDown/KeyUp (key codes).
enum KeyCodes {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
};
// Shift argument of KeyDown/KeyUp.
enum ShiftMask { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Control {
    friend class WindowChange;

public:
    virtual ~Control() = default;

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;

    // Position in the tab order of the form; -1 keeps the control out of it.
    int TabIndex = -1;
    // Position in a control array; -1 for a control on its own.
    int Index = -1;

    virtual QWidget* Widget() = 0;
    bool Enabled() { return Widget()->isEnabled(); }
    void SetEnabled(bool on) { Widget()->setEnabled(on); }
    // Visible as the program set it (the window itself may still be hidden).
    bool Visible() { return !Widget()->isHidden(); }
    void SetVisible(bool on) { Widget()->setVisible(on); }
    // Moves the focus here when the control can take it.
    void SetFocus();

    // Raises an event of this control.
    void Raise(const std::function<void()>& handler);

    // Used by the focus tracking.
    bool gotFocusRaised_ = false;

protected:
    // The character code a key event types, 0 for keys that type nothing (arrows, F keys, Tab).
    static int KeyAscii(const QKeyEvent* event);
    static int KeyCode(const QKeyEvent* event);
    static int ShiftOf(const QKeyEvent* event);
    // Called by every control when it receives the focus.
    void FocusEntered();
    // A key event after KeyDown and KeyPress have seen it.
    struct PreviewedKey {
        bool cancelled = false; // a handler set the key to 0
        int original = 0;       // the character the key types (0: none, an arrow or F key)
        int ascii = 0;          // the character to type, as KeyPress left it
    };
    PreviewedKey PreviewKey(QKeyEvent* event);
    // Runs KeyUp for a key event.
    void ReleaseKey(QKeyEvent* event);

    // The line the user types into, when the control has one (a text box, a list that takes
    // typing).
    virtual QLineEdit* TypedLine() { return nullptr; }
    // Its caret and selection as they are, and back as they were kept, while the text is still
    // the one they were kept in: when the control last lost the focus, or when a window change
    // began (Qt clears the selection of a line it takes the focus from).
    void KeepCaret();
    void RestoreCaret();
    // A control with a typed line calls these from its focus events: the caret kept as the
    // focus leaves, given back when the user comes back without placing it (from the menu bar,
    // or into its window again, whichever way they left it: ReturnFocusTo, and again once the
    // control's entering rule has run), and the control entered. The main window active again
    // after a message box or another program gives nothing back: the line kept its own
    // selection then, or the program has set it since.
    void LineFocusIn(const QFocusEvent* event);
    void LineFocusOut();

private:
    // The caret kept: the text, where the caret stood, and the selection's ends (both -1:
    // nothing selected); none while `caretKept_` is false.
    bool caretKept_ = false;
    QString caretText_;
    int caretLeft_ = 0;
    int selectionFrom_ = -1;
    int selectionTo_ = -1;
};

// Lets the event loop handle what is pending (repaints, progress) between steps of long work.
void DoEvents();

// Moves the focus to the next control of the form in tab order that is visible, enabled and
// able to take the focus.
void SendTab();

// The control inside the given widget (a form, a page of a tab strip) that comes first in tab
// order among those visible, enabled and able to take the focus; null when there is none.
QWidget* FirstInTabOrder(QWidget* within);

// Held while a window changes by itself rather than by a move of the user between controls:
// maximised, restored or minimised, moved, arranged, its frame or title clicked. Qt may hand
// the focus from control to control inside the window meanwhile (restoring a window tabs on
// from the control that had the focus); none of that is the user leaving a box, so no
// GotFocus or LostFocus is raised. When the last one ends, the focus goes back to the control
// that had it, caret and selection as they were, if that control's window is still the active
// one; when the change brought another window forward (its frame clicked), the control the
// focus is in now is entered as if the user had gone there.
class WindowChange {
public:
    WindowChange();
    ~WindowChange();
    WindowChange(const WindowChange&) = delete;
    WindowChange& operator=(const WindowChange&) = delete;

private:
    static void Settle();
};

// True while a window change is under way.
bool InWindowChange();

// Gives the focus back to a control of a child window as the user comes back to that window (its
// title or frame, the window keys, its screen chosen again). A control the user left for another
// window ran its leaving rule then, so it is entered again (GotFocus: a look-up box turns red
// again), and then, `asLeft`, gets back the caret and selection the user left in its text, whatever
// its entering rule selected (a text the program changed since keeps what the program gave it). A
// control the program sent the focus to meanwhile (`asLeft` false) is entered as usual.
void ReturnFocusTo(QWidget* control, bool asLeft);

// Before the focus moves on by Tab or Enter from the given control: when it is the control the
// user is in, its LostFocus runs now, so that what the handler enables (the day boxes a count
// has just asked for) is already a stop when the next one is chosen. Returns false when the
// handler itself chose where the focus stays or goes (a duplicate code sends it back); then
// the caller must not move it. The LostFocus is not raised a second time when the next control
// takes the focus.
bool LeaveForNext(QWidget* from);

class TextBox : public QLineEdit, public Control {
public:
    explicit TextBox(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }

    QString Text() const { return text(); }
    // Setting the text raises Change when it differs. A box the user is not in shows the new
    // text from its start.
    void SetText(const QString& value);
    int SelStart() const;
    int SelLength() const;
    void SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }
    void SetAlignment(Qt::Alignment alignment) { setAlignment(alignment | Qt::AlignVCenter); }
    void SetColors(const QColor& back, const QColor& fore);
    // The colours a screen set (read back by the tests; the screens only set them).
    QColor BackColor() const;
    QColor ForeColor() const;
    // Pastes the clipboard as the edit menu does: through KeyPress, character by character,
    // when the box has a KeyPress handler.
    void Paste();
    // The box whose KeyPress handler is running (a key typed or a character pasted), for the
    // rules that look at what the box already holds; none outside such a handler.
    static TextBox* Typing();
    // Called by a KeyPress rule that refuses a character with a message: a paste under way is
    // dropped whole, so that no half-read number is left in the box.
    void DropPaste() { dropPaste_ = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    QLineEdit* TypedLine() override { return this; }

private:
    // Types text as if each character had been keyed, through KeyPress.
    void TypeFiltered(const QString& text);
    void PasteFiltered(bool selection);

    bool dropPaste_ = false;
};

// A multi-line text box (remarks): Enter starts a new line, Tab moves on.
class MemoBox : public QPlainTextEdit, public Control {
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    QString Text() const { return toPlainText(); }
    void SetText(const QString& value);
    void SetMaxLength(int length) { maxLength_ = length; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int maxLength_ = 0;
};

class ComboBox : public QComboBox, public Control {
public:
    // An editable list takes typed text (Change); a list-only one can only be picked from.
    enum Style { DropdownCombo, DropdownList };
    explicit ComboBox(Style style = DropdownList, QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }

    // Filling and clearing raise nothing and leave the selection and the typed text alone.
    void AddItem(const QString& text);
    // Adds many entries in one step (long lists fill much faster than entry by entry), with
    // the same effects as AddItem for each.
    void AddItems(const QStringList& texts);
    // Clear then AddItems, with the same effects, in one step: the list takes the texts as they
    // are, sharing them, instead of making an entry of each, so that a list of thousands fills
    // at once. The list then holds texts only (no ItemData); adding, removing and clearing go
    // on working on it as before.
    void SetItems(const QStringList& texts);
    void Clear();
    void RemoveItem(int index);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    // Selects an entry (-1: none) and raises Click, even for the entry already selected.
    void SetListIndex(int index);
    QString Text() const;
    // On an editable list, sets the typed text (Change when it differs); on a list-only one,
    // selects the entry with that text (Click) or none.
    void SetText(const QString& value);
    void SetItemData(int index, qlonglong value) { setItemData(index, value); }
    qlonglong ItemData(int index) const { return itemData(index).toLongLong(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QLineEdit* TypedLine() override { return lineEdit(); }
};

class ListBox : public QListWidget, public Control {
public:
    explicit ListBox(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    void AddItem(const QString& text);
    // Adds many entries in one step (a long list fills far faster so), raising nothing.
    void AddItems(const QStringList& texts);
    void Clear();
    // Removes an entry; like filling and clearing it raises nothing, though the selection
    // moves to a neighbouring entry.
    void RemoveItem(int index);
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index);
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool filling_ = false;
};

class Label : public QLabel, public Control {
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    QString Caption() const { return text(); }
    // Raises Change when the text differs.
    void SetCaption(const QString& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class CommandButton : public QPushButton, public Control {
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    // Presses the button from the program (raises Click when it is enabled).
    void Press();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class CheckBox : public QCheckBox, public Control {
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    int Value() const { return isChecked() ? 1 : 0; }
    // Raises Click when the value changes.
    void SetValue(int value) { setChecked(value != 0); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class OptionButton : public QRadioButton, public Control {
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }
    bool Value() const { return isChecked(); }
    // Selecting raises Click.
    void SetValue(bool value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class Frame : public QGroupBox {
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr)
        : QGroupBox(caption, parent) {}
};

// A tabbed area; each tab is a page that holds its controls.
class TabStrip : public QTabWidget {
public:
    explicit TabStrip(QWidget* parent = nullptr);
    QWidget* AddTab(const QString& caption);
    int Tab() const { return currentIndex(); }
    // Shows the tab and raises TabClick with the tab shown before.
    void SetTab(int index);
    void SetTabEnabled(int index, bool on) { setTabEnabled(index, on); }
    std::function<void(int previousTab)> TabClick;

private:
    int shown_ = 0;
};

class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
};

class Timer : public QTimer {
public:
    explicit Timer(QObject* parent = nullptr);
    std::function<void()> OnTimer;
    void SetInterval(int ms) { setInterval(ms); }
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool on);
};

// A thin horizontal line between parts of a form.
QWidget* MakeSeparator(QWidget* parent = nullptr);

// Builders of a screen's controls: each named as the screen's code calls it and placed in the
// tab order of its form (-1 keeps it out).
TextBox* MakeTextBox(const QString& name, int maxLength, int tabIndex, QWidget* parent);
// A list to pick from (no typing).
ComboBox* MakeList(const char* name, int tabIndex, QWidget* parent);
CommandButton* MakeButton(const char* name, const char* caption, int tabIndex, QWidget* parent);
// A caption; given its field (buddy), the caption's access key moves there and screen readers
// name the field by it.
Label* MakeLabel(const char* caption, QWidget* buddy, QWidget* parent);

// A text the code writes in UTF-8 ("Descripción"), as the controls take it.
inline QString Str(const char* text) {
    return QString::fromUtf8(text);
}

// A control's own enabled state, whatever its frame's: one inside a frame switched off reads as
// off in Qt's state (isEnabled), but here only when it was switched off itself. The screens turn
// their mode buttons and data fields by it, so that a frame switched off around them changes
// nothing of theirs.
inline bool OwnEnabled(const QWidget* widget) {
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

// Enabled becomes disabled and the reverse, by the control's own state (OwnEnabled), not the one
// it inherits from a disabled frame around it.
inline void InvertEnabled(QWidget* widget) {
    widget->setEnabled(!OwnEnabled(widget));
}

#include "common/ui/controls.h"

#include "common/errors.h"
#include "common/ui/form.h"
#include "common/ui/page_keys.h"
#include "common/ui/window_focus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringListModel>
#include <algorithm>
#include <utility>

namespace {

// The control that last raised GotFocus; its LostFocus is owed when another control of the
// program takes the focus.
QPointer<QWidget> g_focusedWidget;
Control* g_focused = nullptr;

Control* Focused() {
    return g_focusedWidget ? g_focused : nullptr;
}

// Counts the program's focus requests, so that a LostFocus handler that gives the focus back to
// its own control (already holding it, Qt sees no change) is noticed.
unsigned g_focusRequests = 0;
Control* g_lastFocusRequest = nullptr;

// Window changes under way (WindowChange): where the focus was when the first began, and
// whether it has been in or out of a control since.
int g_windowChanges = 0;
QPointer<QWidget> g_focusBeforeChange;
bool g_movedInChange = false;

// The control the user is coming back to in its window, to be given back as it was left
// (ReturnFocusTo).
QWidget* g_returning = nullptr;

// The text box whose KeyPress handler is running.
TextBox* g_typing = nullptr;

class TypingIn {
public:
    explicit TypingIn(TextBox* box) : previous_(g_typing) { g_typing = box; }
    ~TypingIn() { g_typing = previous_; }
    TypingIn(const TypingIn&) = delete;
    TypingIn& operator=(const TypingIn&) = delete;

private:
    TextBox* previous_;
};

// Characters a pasted or dropped text types into a single-line box.
QString SingleLine(QString text) {
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void SetPaletteColors(QWidget* w, QPalette::ColorRole backRole, const QColor& back,
                      const QColor& fore) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, backRole, back);
    pal.setColor(QPalette::Inactive, backRole, back);
    pal.setColor(QPalette::Active, QPalette::Text, fore);
    pal.setColor(QPalette::Inactive, QPalette::Text, fore);
    w->setPalette(pal);
}

} // namespace

// ---- Control

void Control::Raise(const std::function<void()>& handler) {
    if (handler)
        RunHandler(handler);
}

namespace {

// The user is in another child window of the same main window than the widget: where the focus
// is, or, while a message box has just closed and no window has it yet, the control the user
// went to last.
bool UserInAnotherChildWindow(QWidget* widget) {
    QWidget* user = QApplication::focusWidget();
    if (!user && Focused())
        user = Focused()->Widget();
    QMdiSubWindow* own = ChildWindowOf(widget);
    QMdiSubWindow* there = ChildWindowOf(user);
    return own && there && there != own && there->mdiArea() == own->mdiArea();
}

} // namespace

void Control::SetFocus() {
    ++g_focusRequests;
    g_lastFocusRequest = this;
    QWidget* w = Widget();
    if (!w->isEnabled() || !w->isVisible())
        return;
    // Asked while the user is in another child window (the LostFocus of the control the user
    // left by going there, a message box it showed answered meanwhile): taken now, it would bring
    // this window back over the one chosen. It is where the focus returns when this window is
    // activated again, entered as usual then.
    if (UserInAnotherChildWindow(w)) {
        KeepFocus(w, Kept::Sent);
        return;
    }
    w->setFocus(Qt::OtherFocusReason);
    // The main window not active yet (a message box has just closed): Qt only noted it, and gives
    // it the focus when the window is active again. A click on the window's title before that is
    // a change of the window, which then enters it (WindowChange).
    if (!w->hasFocus())
        KeepFocus(w, Kept::Sent);
}

void Control::FocusEntered() {
    // Inside a window change nobody has gone anywhere yet: it is settled when the change ends.
    if (g_windowChanges > 0) {
        g_movedInChange = true;
        return;
    }
    Control* previous = Focused();
    if (previous == this)
        return;
    g_focused = this;
    g_focusedWidget = Widget();
    if (previous && previous->gotFocusRaised_) {
        previous->gotFocusRaised_ = false;
        // A control the program disables or hides while it has the focus hands it on without
        // being left by the user: its leaving rules (a duplicate test, a count correction)
        // must not run on a field that a mode change has just switched off.
        // The controls of a minimised window are hidden with it, not switched off; those of a
        // window closed are gone with it.
        QWidget* left = previous->Widget();
        QMdiSubWindow* window = ChildWindowOf(left);
        QWidget* screen = ScreenOf(window);
        const bool shown = left->isVisible() ||
                           (window && window->isVisible() && window->isMinimized() && screen &&
                            screen->isAncestorOf(left) && left->isVisibleTo(screen));
        if (left->isEnabled() && shown)
            previous->Raise(previous->LostFocus);
    }
    // The LostFocus handler may have sent the focus to another control (back to itself,
    // say); then this one never really had it. A message box it showed does not count: the
    // focus comes back here when the box closes.
    if (Focused() != this)
        return;
    gotFocusRaised_ = true;
    // A control left for another window ran its leaving rule: coming back, its entering rule
    // runs too, so that the two always come in pairs. Then, its text unchanged, it has the caret
    // and selection the user left (the rule of a box that selects its text on entry would lose
    // them), unless the rule sent the focus elsewhere. The window's own focus is asked: a message
    // box the leaving rule of the box left showed may have just closed, the main window not
    // active again yet.
    Raise(GotFocus);
    if (g_returning == Widget() && Focused() == this &&
        Widget()->window()->focusWidget() == Widget())
        RestoreCaret();
}

int Control::KeyAscii(const QKeyEvent* event) {
    const int key = event->key();
    const auto mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return vbKeyReturn;
    if (key == Qt::Key_Backspace)
        return vbKeyBack;
    if (key == Qt::Key_Escape)
        return vbKeyEscape;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return 0;
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    return c >= 32 && c != 127 ? c : 0;
}

int Control::KeyCode(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Slash:
        return 111;
    default:
        if (key < 128)
            return key;
        // Letters beyond ASCII (ñ, accented vowels, €) type too: a key without a code would be
        // taken as cancelled and never reach the box.
        if (event->text().isEmpty())
            return 0;
        return key < Qt::Key_Escape ? key : event->text().at(0).toUpper().unicode();
    }
}

int Control::ShiftOf(const QKeyEvent* event) {
    const auto mods = event->modifiers();
    return ((mods & Qt::ShiftModifier) ? vbShiftMask : 0) |
           ((mods & Qt::ControlModifier) ? vbCtrlMask : 0) |
           ((mods & Qt::AltModifier) ? vbAltMask : 0);
}

Control::PreviewedKey Control::PreviewKey(QKeyEvent* event) {
    PreviewedKey key;
    const int code = KeyCode(event);
    int keyCode = code;
    if (KeyDown && keyCode)
        RunHandler([&] { KeyDown(keyCode, ShiftOf(event)); });
    // Alt with a letter is an access key: one that no control of the screen nor the menu bar
    // took (its button switched off) types nothing. AltGr, which types "@" or "€", comes without
    // Alt, or as Ctrl+Alt.
    const auto mods = event->modifiers();
    if ((code != 0 && keyCode == 0) ||
        ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty() &&
         event->text().at(0).isPrint())) {
        key.cancelled = true;
        return key;
    }
    key.original = keyCode ? KeyAscii(event) : 0;
    key.ascii = key.original;
    if (key.ascii && KeyPress)
        RunHandler([&] { KeyPress(key.ascii); });
    key.cancelled = key.original != 0 && key.ascii == 0;
    return key;
}

void Control::ReleaseKey(QKeyEvent* event) {
    int keyCode = KeyCode(event);
    if (KeyUp && keyCode)
        RunHandler([&] { KeyUp(keyCode, ShiftOf(event)); });
}

void Control::KeepCaret() {
    QLineEdit* line = TypedLine();
    if (!line)
        return;
    caretKept_ = true;
    caretText_ = line->text();
    caretLeft_ = line->cursorPosition();
    selectionFrom_ = line->hasSelectedText() ? line->selectionStart() : -1;
    selectionTo_ = line->hasSelectedText() ? line->selectionEnd() : -1;
}

void Control::RestoreCaret() {
    QLineEdit* line = TypedLine();
    // A text the program has changed since (a leaving rule that rewrote it) keeps the caret it
    // was given.
    if (!line || !caretKept_ || line->text() != caretText_)
        return;
    if (selectionFrom_ < 0) {
        line->setCursorPosition(caretLeft_);
        return;
    }
    // Selected from the far end, so that the caret stands where it stood.
    if (caretLeft_ == selectionFrom_)
        line->setSelection(selectionTo_, selectionFrom_ - selectionTo_);
    else
        line->setSelection(selectionFrom_, selectionTo_ - selectionFrom_);
}

void Control::LineFocusIn(const QFocusEvent* event) {
    // Back from the menu bar (a menu closed by Escape leaves the bar in keyboard mode, and a
    // second Escape returns here), or back into its window (ReturnFocusTo), without placing the
    // caret: Qt cleared the selection on the way out when the user left by a click elsewhere,
    // another window's title say.
    if ((event->reason() == Qt::MenuBarFocusReason && Focused() == this) || g_returning == Widget())
        RestoreCaret();
    FocusEntered();
}

void Control::LineFocusOut() {
    // Inside a window change the caret was kept when it began; Qt's moves meanwhile are settled
    // when it ends.
    if (g_windowChanges == 0)
        KeepCaret();
    else
        g_movedInChange = true;
}

void DoEvents() {
    EventLoopTurn turn;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool LeaveForNext(QWidget* from) {
    Control* left = Focused();
    if (!left || left->Widget() != from || !left->gotFocusRaised_ || !from->hasFocus() ||
        !from->isEnabled() || !from->isVisible())
        return true;
    left->gotFocusRaised_ = false;
    const unsigned requests = g_focusRequests;
    QPointer<QWidget> guard(from);
    left->Raise(left->LostFocus);
    if (!guard)
        return false;
    if (g_focusRequests != requests) {
        // The handler chose where the focus goes. Given back to its own control (a code to
        // correct), that control is entered again.
        if (g_lastFocusRequest == left && Focused() == left && !left->gotFocusRaised_) {
            left->gotFocusRaised_ = true;
            left->Raise(left->GotFocus);
        }
        return false;
    }
    // Unless the handler sent the focus to another control, it moves on as it was going to:
    // also from the form, where it is parked when the handler switched its own control off,
    // and after a message box that has not given the focus back yet.
    return Focused() == left;
}

void SendTab() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    if (Form* form = FormOf(w))
        form->FocusNext(w, true);
    else
        w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

QWidget* FirstInTabOrder(QWidget* within) {
    QWidget* first = nullptr;
    int lowest = 0;
    for (QWidget* w : within->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<Control*>(w);
        if (!c || c->TabIndex < 0 || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!first || c->TabIndex < lowest) {
            first = w;
            lowest = c->TabIndex;
        }
    }
    return first;
}

// ---- Window changes

namespace {

// The control a focused widget belongs to: itself, or the control it is part of (a list's
// edit box).
Control* ControlOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* c = dynamic_cast<Control*>(w))
            return c;
        if (qobject_cast<Form*>(w) || w->isWindow())
            break;
    }
    return nullptr;
}

// The control can have the focus back in the window the user is in.
bool CanReturnTo(QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled())
        return false;
    QMdiSubWindow* window = ChildWindowOf(w);
    return !window || !window->mdiArea() || window->mdiArea()->activeSubWindow() == window;
}

} // namespace

WindowChange::WindowChange() {
    // Qt may take the focus from the box and give it back more than once while the window
    // changes, clearing the selection on the way: the caret is the one the user left.
    if (g_windowChanges++ == 0) {
        g_focusBeforeChange = QApplication::focusWidget();
        g_movedInChange = false;
        if (Control* control = Focused(); control && control->Widget()->hasFocus())
            control->KeepCaret();
    }
}

WindowChange::~WindowChange() {
    if (--g_windowChanges == 0)
        Settle();
}

bool InWindowChange() {
    return g_windowChanges > 0;
}

void WindowChange::Settle() {
    // Nothing to settle when the focus has not moved (a window repainted while a message box or
    // a menu has it); but a window's own frame is nowhere to type into.
    QWidget* focus = QApplication::focusWidget();
    if (!g_movedInChange && focus == g_focusBeforeChange && !qobject_cast<QMdiSubWindow*>(focus))
        return;
    Control* before = Focused();
    if (auto* other = qobject_cast<QMdiSubWindow*>(focus);
        other && (!before || ChildWindowOf(before->Widget()) != other)) {
        // Another window's title or frame was clicked: the user goes to that window, as with the
        // window keys, and leaves the box they were in. The frame gives the focus away on the
        // way, which is a change of that window too: it must not start over.
        static bool entering = false;
        if (!entering) {
            entering = true;
            EnterWindow(other);
            entering = false;
        }
        return;
    }
    Control* now = ControlOf(focus);
    if (now == before) {
        // Given back to the box by Qt, without the selection it took away.
        if (before)
            before->RestoreCaret();
        return;
    }
    if (before && CanReturnTo(before->Widget()) &&
        (!now || ChildWindowOf(now->Widget()) == ChildWindowOf(before->Widget()))) {
        // Qt moved the focus inside the window (or onto its frame) while changing it.
        QWidget* w = before->Widget();
        if (QWidget* sent = SentFocus(ChildWindowOf(w)); sent && sent != w) {
            // Where the program sent it while the window was not active: entered now.
            ++g_windowChanges;
            sent->setFocus(Qt::OtherFocusReason);
            --g_windowChanges;
            KeepFocus(sent);
            if (Control* entered = ControlOf(sent))
                entered->FocusEntered();
            return;
        }
        ++g_windowChanges;
        w->setFocus(Qt::OtherFocusReason);
        --g_windowChanges;
        KeepFocus(w);
        before->RestoreCaret();
        return;
    }
    // Another window came forward (its frame was clicked): as if the user had gone there.
    if (now) {
        KeepFocus(now->Widget());
        now->FocusEntered();
    }
}

void ReturnFocusTo(QWidget* control, bool asLeft) {
    QWidget* const previous = std::exchange(g_returning, asLeft ? control : nullptr);
    control->setFocus(Qt::ActiveWindowFocusReason);
    g_returning = previous;
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this] { Raise(Change); });
}

void TextBox::SetText(const QString& value) {
    setText(value);
    // Qt leaves the caret after the last character, which scrolls a long name or address so
    // that only its end shows; the caret of the box being typed in stays where it is.
    if (!hasFocus() && window()->focusWidget() != this)
        setCursorPosition(0);
}

int TextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::SelLength() const {
    return hasSelectedText() ? selectedText().size() : 0;
}

void TextBox::SetColors(const QColor& back, const QColor& fore) {
    SetPaletteColors(this, QPalette::Base, back, fore);
}

QColor TextBox::BackColor() const {
    return palette().color(QPalette::Active, QPalette::Base);
}
QColor TextBox::ForeColor() const {
    return palette().color(QPalette::Active, QPalette::Text);
}

TextBox* TextBox::Typing() {
    return g_typing;
}

void TextBox::TypeFiltered(const QString& text) {
    // Each character is typed in turn, so that a rule that looks at the box (a typing limit,
    // a single decimal separator) sees what the paste has typed so far, as it does for keys.
    // The paste is one edit: Change is raised once, at the end.
    const QString before = this->text();
    const int cursor = cursorPosition();
    const int selStart = hasSelectedText() ? selectionStart() : -1;
    const int selLength = SelLength();
    dropPaste_ = false;
    {
        QSignalBlocker block(this);
        TypingIn typing(this);
        for (QChar ch : SingleLine(text)) {
            int key = ch.unicode();
            if (KeyPress)
                RunHandler([&] { KeyPress(key); });
            if (dropPaste_)
                break;
            if (key >= 32)
                insert(QString(QChar(static_cast<char16_t>(key))));
        }
        if (dropPaste_) {
            setText(before);
            if (selStart >= 0)
                setSelection(selStart, selLength);
            else
                setCursorPosition(cursor);
        }
    }
    dropPaste_ = false;
    if (this->text() != before) {
        emit textEdited(this->text());
        emit textChanged(this->text());
    }
}

void TextBox::PasteFiltered(bool selection) {
    if (isReadOnly())
        return;
    const QString text =
        QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    TypeFiltered(text);
}

void TextBox::Paste() {
    if (KeyPress)
        PasteFiltered(false);
    else
        paste();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    PreviewedKey key;
    {
        TypingIn typing(this);
        key = PreviewKey(event);
    }
    if (key.cancelled)
        return;
    if (key.ascii == vbKeyReturn || key.ascii == vbKeyEscape)
        return; // a single-line box does nothing with these
    if (key.ascii == 22 && KeyPress) {
        PasteFiltered(false);
        return;
    }
    if (key.ascii != key.original && key.ascii >= 32) {
        insert(QString(QChar(static_cast<char16_t>(key.ascii))));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
    ReleaseKey(event);
    QLineEdit::keyReleaseEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    LineFocusIn(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    LineFocusOut();
    QLineEdit::focusOutEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    Raise(DblClick);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on X11: filter it like typing.
    if (event->button() == Qt::MiddleButton && KeyPress) {
        PasteFiltered(true);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (KeyPress) {
        // The paste entry: named "edit-paste" by newer Qt versions; before that, known by the
        // paste shortcut its text ends with.
        const QString pasteKey =
            u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste") ||
                (!pasteKey.endsWith(u'\t') && action->text().endsWith(pasteKey))) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { PasteFiltered(false); });
            }
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event) {
    if (KeyPress) {
        if (!isReadOnly() && event->mimeData()->hasText())
            TypeFiltered(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

// ---- MemoBox

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            QSignalBlocker block(this);
            QTextCursor cursor = textCursor();
            setPlainText(toPlainText().left(maxLength_));
            cursor.setPosition(maxLength_);
            setTextCursor(cursor);
        }
        Raise(Change);
    });
}

void MemoBox::SetText(const QString& value) {
    if (value != toPlainText())
        setPlainText(value);
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    if (key.ascii != key.original && key.ascii >= 32) {
        insertPlainText(QString(QChar(static_cast<char16_t>(key.ascii))));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::keyReleaseEvent(QKeyEvent* event) {
    ReleaseKey(event);
    QPlainTextEdit::keyReleaseEvent(event);
}

void MemoBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    FocusEntered();
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
    // Only plain text goes into a remarks box.
    if (source->hasText())
        insertPlainText(source->text());
}

// ---- ComboBox

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent) {
    setEditable(style == DropdownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (QLineEdit* edit = lineEdit()) {
        setCompleter(nullptr);
        connect(edit, &QLineEdit::textEdited, this, [this] { Raise(Change); });
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Raise(Click); });
}

void ComboBox::AddItem(const QString& text) {
    QSignalBlocker block(this);
    const QString typed = Text();
    const int selected = currentIndex();
    addItem(text);
    if (currentIndex() != selected)
        setCurrentIndex(selected);
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::AddItems(const QStringList& texts) {
    QSignalBlocker block(this);
    const QString typed = Text();
    const int selected = currentIndex();
    addItems(texts);
    if (currentIndex() != selected)
        setCurrentIndex(selected);
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::SetItems(const QStringList& texts) {
    Clear();
    QSignalBlocker block(this);
    const QString typed = Text();
    auto* lista = qobject_cast<QStringListModel*>(model());
    if (lista) {
        lista->setStringList(texts);
    } else {
        // The list's own model goes with it (the combo box deletes the model it owns).
        lista = new QStringListModel(texts, this);
        setModel(lista);
    }
    if (currentIndex() != -1)
        setCurrentIndex(-1);
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::Clear() {
    QSignalBlocker block(this);
    clear();
}

void ComboBox::RemoveItem(int index) {
    QSignalBlocker block(this);
    const QString typed = Text();
    removeItem(index);
    if (isEditable() && lineEdit()->text() != typed)
        lineEdit()->setText(typed);
}

void ComboBox::SetListIndex(int index) {
    {
        QSignalBlocker block(this);
        setCurrentIndex(index >= 0 && index < count() ? index : -1);
    }
    if (currentIndex() >= 0)
        Raise(Click);
}

QString ComboBox::Text() const {
    return isEditable() ? lineEdit()->text() : currentText();
}

void ComboBox::SetText(const QString& value) {
    if (isEditable()) {
        if (lineEdit()->text() == value)
            return;
        {
            QSignalBlocker block(this);
            lineEdit()->setText(value);
        }
        Raise(Change);
        return;
    }
    SetListIndex(findText(value, Qt::MatchExactly));
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    // A closed list takes no action on Enter or Escape: no pick, no insert.
    if ((key.ascii == vbKeyReturn || key.ascii == vbKeyEscape) && !view()->isVisible())
        return;
    if (key.ascii != key.original && key.ascii >= 32 && isEditable()) {
        lineEdit()->insert(QString(QChar(static_cast<char16_t>(key.ascii))));
        Raise(Change);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::keyReleaseEvent(QKeyEvent* event) {
    ReleaseKey(event);
    QComboBox::keyReleaseEvent(event);
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    LineFocusIn(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    LineFocusOut();
    QComboBox::focusOutEvent(event);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0)
            Raise(Click);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Raise(DblClick); });
}

void ListBox::AddItem(const QString& text) {
    filling_ = true;
    addItem(text);
    filling_ = false;
}

void ListBox::AddItems(const QStringList& texts) {
    filling_ = true;
    addItems(texts);
    filling_ = false;
}

void ListBox::Clear() {
    filling_ = true;
    clear();
    filling_ = false;
}

void ListBox::RemoveItem(int index) {
    filling_ = true;
    delete takeItem(index);
    filling_ = false;
}

QString ListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::SetListIndex(int index) {
    filling_ = true;
    setCurrentRow(index >= 0 && index < count() ? index : -1);
    filling_ = false;
    if (currentRow() >= 0)
        Raise(Click);
}

QString ListBox::Text() const {
    return List(currentRow());
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    if (key.ascii == vbKeyReturn)
        return;
    QListWidget::keyPressEvent(event);
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    FocusEntered();
}

// ---- Label

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::SetCaption(const QString& value) {
    if (value == text())
        return;
    setText(value);
    Raise(Change);
}

void Label::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Raise(Click);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Raise(DblClick);
}

// ---- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Raise(Click); });
}

void CommandButton::Press() {
    if (isEnabled())
        Raise(Click);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    // Enter presses a button that has the focus.
    if (key.ascii == vbKeyReturn) {
        if (!event->isAutoRepeat())
            animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    ReleaseKey(event);
    QPushButton::keyReleaseEvent(event);
}

void CommandButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    FocusEntered();
}

// ---- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::toggled, this, [this] { Raise(Click); });
}

void CheckBox::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    if (key.ascii == vbKeyReturn)
        return;
    QCheckBox::keyPressEvent(event);
}

void CheckBox::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    FocusEntered();
}

// ---- OptionButton

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Raise(Click);
    });
}

void OptionButton::SetValue(bool value) {
    if (value && isChecked()) {
        Raise(Click);
        return;
    }
    setChecked(value);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    if (key.ascii == vbKeyReturn)
        return;
    QRadioButton::keyPressEvent(event);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    FocusEntered();
}

// ---- TabStrip, ProgressBar, Timer

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent) {
    InstallPageKeys();
    tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = shown_;
        shown_ = index;
        if (TabClick)
            RunHandler([&] { TabClick(previous); });
    });
}

QWidget* TabStrip::AddTab(const QString& caption) {
    auto* page = new QWidget;
    addTab(page, caption);
    return page;
}

void TabStrip::SetTab(int index) {
    if (index == currentIndex()) {
        if (TabClick)
            RunHandler([&] { TabClick(index); });
        return;
    }
    setCurrentIndex(index);
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
}

Timer::Timer(QObject* parent) : QTimer(parent) {
    connect(this, &QTimer::timeout, this, [this] {
        if (OnTimer)
            RunHandler(OnTimer);
    });
}

void Timer::SetEnabled(bool on) {
    if (on)
        start();
    else
        stop();
}

TextBox* MakeTextBox(const QString& name, int maxLength, int tabIndex, QWidget* parent) {
    auto* box = new TextBox(parent);
    box->setObjectName(name);
    box->SetMaxLength(maxLength);
    box->TabIndex = tabIndex;
    return box;
}

ComboBox* MakeList(const char* name, int tabIndex, QWidget* parent) {
    auto* list = new ComboBox(ComboBox::DropdownList, parent);
    list->setObjectName(QString::fromUtf8(name));
    list->TabIndex = tabIndex;
    return list;
}

CommandButton* MakeButton(const char* name, const char* caption, int tabIndex, QWidget* parent) {
    auto* button = new CommandButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->TabIndex = tabIndex;
    return button;
}

Label* MakeLabel(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new Label(QString::fromUtf8(caption), parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QWidget* MakeSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

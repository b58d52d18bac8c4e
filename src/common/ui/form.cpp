#include "common/ui/form.h"

#include "common/errors.h"
#include "common/ui/access_keys.h"
#include "common/ui/controls.h"
#include "common/ui/window_focus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {

// The focus is going back by Shift+Tab: the entering rule of the control it reaches runs now.
bool g_tabbingBack = false;

} // namespace

bool TabbingBack() {
    return g_tabbingBack;
}

Form::Form(QWidget* parent) : QWidget(parent) {
    InstallAccessKeys();
}

void Form::SetDesignSize(int widthTwips, int heightTwips) {
    design_ = QSize(widthTwips, heightTwips);
    resize(TwipsToPx(widthTwips), TwipsToPx(heightTwips));
}

void Form::ApplyTabOrder() {
    std::vector<std::pair<int, QWidget*>> chain;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* c = dynamic_cast<Control*>(w); c && c->TabIndex >= 0)
            chain.emplace_back(c->TabIndex, w);
    }
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
}

void Form::NameFieldsByCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (field && field->accessibleName().isEmpty())
            field->setAccessibleName(SpokenCaption(label->text()));
    }
    // A frame is spoken by its own caption, so that fields of the same name in two frames
    // (the price's "PVP" and the offer's) can be told apart.
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        if (frame->accessibleName().isEmpty() && !frame->title().trimmed().isEmpty())
            frame->setAccessibleName(SpokenCaption(frame->title()));
}

void Form::Load() {
    if (loaded_)
        return;
    ApplyTabOrder();
    NameFieldsByCaptions();
    loaded_ = true;
    if (!RunHandlerCatching([this] { Form_Load(); }) && !unloaded_)
        Finish(); // a screen whose load failed is not shown half-built
}

bool Form::Unload() {
    if (unloaded_)
        return true;
    closeMode_ = vbFormCode;
    QWidget* window = ChildWindowOf(this);
    if (window && window->isVisible()) {
        const bool closed = window->close();
        closeMode_ = vbFormControlMenu;
        return closed;
    }
    int cancel = 0;
    RunHandler([&] { Form_QueryUnload(cancel, vbFormCode); });
    closeMode_ = vbFormControlMenu;
    if (cancel)
        return false;
    Finish();
    if (window)
        window->deleteLater();
    else
        hide();
    return true;
}

bool Form::QueryUnload(int unloadMode) {
    if (!IsLoaded())
        return true;
    int cancel = 0;
    RunHandler([&] { Form_QueryUnload(cancel, unloadMode); });
    return cancel == 0;
}

void Form::UnloadAgreed() {
    if (unloaded_)
        return;
    Finish();
    QWidget* window = ChildWindowOf(this);
    if (window && window->isVisible())
        window->close(); // asks nothing more: the form is unloaded already
    else if (window)
        window->deleteLater();
    else
        hide();
}

void Form::Finish() {
    unloaded_ = true;
    RunHandler([this] { Form_Unload(); });
    emit unloaded();
}

void Form::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    int cancel = 0;
    const int mode = closeMode_;
    RunHandler([&] { Form_QueryUnload(cancel, mode); });
    if (cancel) {
        event->ignore();
        return;
    }
    Finish();
    event->accept();
}

bool Form::TakesTab(const QWidget* w) const {
    return w && isAncestorOf(w) && dynamic_cast<const Control*>(w) && w->isVisible() &&
           w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

QWidget* Form::NextStop(QWidget* from, bool forward) const {
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (TakesTab(w) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void Form::FocusNext(QWidget* from, bool forward) {
    if (!LeaveForNext(from))
        return;
    if (QWidget* next = NextStop(from, forward)) {
        const bool before = g_tabbingBack;
        g_tabbingBack = !forward;
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        g_tabbingBack = before;
        return;
    }
    // No other stop: the control keeps the focus and will be left again later.
    if (auto* c = dynamic_cast<Control*>(from); c && from->hasFocus())
        c->gotFocusRaised_ = true;
}

bool Form::focusNextPrevChild(bool next) {
    QWidget* current = focusWidget();
    if (current == this) {
        // Tab while the focus is parked: on from the control that was switched off.
        FocusNext(parkedFrom_ ? parkedFrom_.data() : this, next);
        return true;
    }
    if (!current || !isAncestorOf(current))
        return QWidget::focusNextPrevChild(next);
    if (!current->isEnabled() || !current->isVisible()) {
        // The program has just disabled or hidden the control that has the focus (a mode
        // button disabling itself). Handing it to the next control now would raise that one's
        // GotFocus in the middle of the handler, before the handler puts the focus where it
        // wants it, and the screens' GotFocus handlers act (a structure list loads and picks
        // its first entry). The form itself holds the focus until the handler has run
        // (focusInEvent).
        parkedFrom_ = current;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    FocusNext(current, next);
    return true;
}

void Form::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The form takes the focus only when the control that had it is switched off, or when its
    // window comes back (a message box closed) with the focus still held here. Keys typed on the
    // form would reach nothing: once the event being handled has run, a control takes it.
    if (handOnPosted_)
        return;
    handOnPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { HandOnFocus(); }, Qt::QueuedConnection);
}

namespace {

// A message box or dialog runs over the program: the program's dialogs are modal only while
// they run (exec), and their event loop runs before they show.
bool ModalUp() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->isModal(); });
}

} // namespace

void Form::HandOnFocus() {
    handOnPosted_ = false;
    if (focusWidget() != this) {
        parkedFrom_ = nullptr; // the handler or the user gave it to a control
        return;
    }
    // A message box or another window has it: the form gets it back, and comes here again. A
    // message box the handler shows runs the event loop before the handler has ended (and before
    // the box has the keyboard).
    if (QApplication::focusWidget() != this || InWindowChange() || ModalUp())
        return;
    QWidget* from = parkedFrom_;
    parkedFrom_ = nullptr;
    QWidget* to = FocusHandedOn(from);
    if (!to)
        return;
    // Switched on again by the same handler (a mode with nothing to show, back to idle): it
    // never left it.
    to->setFocus(to == from ? Qt::OtherFocusReason : Qt::TabFocusReason);
}

QWidget* Form::FocusHandedOn(QWidget* switchedOff) {
    if (TakesTab(switchedOff))
        return switchedOff;
    if (QWidget* to = FocusAfterSwitchOff(switchedOff); TakesTab(to))
        return to;
    if (switchedOff && isAncestorOf(switchedOff))
        if (QWidget* next = NextStop(switchedOff, true))
            return next;
    return FirstInTabOrder(this);
}

QString SpokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // "&&" is a literal "&"; a single one marks the access key
        spoken += caption[i];
    }
    spoken = spoken.trimmed();
    while (spoken.endsWith(u':'))
        spoken = spoken.chopped(1).trimmed();
    return spoken;
}

Form* FormOf(QWidget* widget) {
    for (QWidget* p = widget; p; p = p->parentWidget())
        if (auto* form = qobject_cast<Form*>(p))
            return form;
    return nullptr;
}

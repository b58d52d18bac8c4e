#include "common/ui/page_keys.h"

#include "common/ui/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The page keys of a tab strip: +1 for the next page, -1 for the previous one, 0 for any other
// key.
int PageStep(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
        return mods == Qt::ControlModifier                         ? 1
               : mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1
                                                                   : 0;
    case Qt::Key_Backtab:
        return mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
    case Qt::Key_PageDown:
        return mods == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_PageUp:
        return mods == Qt::ControlModifier ? -1 : 0;
    default:
        return 0;
    }
}

// The tab strip nearest around the focus, within its window.
TabStrip* StripAroundFocus() {
    for (QWidget* w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* strip = dynamic_cast<TabStrip*>(w))
            return strip;
    return nullptr;
}

// Claims the page keys for the strip around the focus at the shortcut override, and turns the
// page on the key press that follows, before the focused control sees it.
class PageKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched != QApplication::focusWidget() || QApplication::activePopupWidget())
            return false;
        const int step = PageStep(key);
        if (step == 0)
            return false;
        TabStrip* strip = StripAroundFocus();
        if (!strip || strip->count() < 2)
            return false;
        key->accept();
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepted, the key is no shortcut: Qt sends it on as a key press, which turns the
            // page. The child-window area filters the program's key presses too (Ctrl+Tab
            // changes its window), so this filter goes first again for it.
            qApp->installEventFilter(this);
            return true;
        }
        TurnPage(strip, step);
        return true;
    }
};

} // namespace

void InstallPageKeys() {
    static QPointer<PageKeys> installed;
    if (installed || !qApp)
        return;
    installed = new PageKeys(qApp);
    qApp->installEventFilter(installed);
}

void TurnPage(TabStrip* strip, int step) {
    const int pages = strip->count();
    int page = strip->currentIndex();
    for (int i = 1; i < pages; ++i) {
        const int candidate = ((strip->currentIndex() + step * i) % pages + pages) % pages;
        if (strip->isTabEnabled(candidate) && strip->isTabVisible(candidate)) {
            page = candidate;
            break;
        }
    }
    if (page == strip->currentIndex())
        return;
    QWidget* from = QApplication::focusWidget();
    if (from && strip->isAncestorOf(from) && !LeaveForNext(from))
        return; // its LostFocus chose where the user stays
    // The tabs hold the focus while the page changes, so that the control of the page going
    // away is not left again, and no other control of the form is entered on the way.
    if (from && strip->isAncestorOf(from))
        strip->setFocus(Qt::OtherFocusReason);
    strip->setCurrentIndex(page);
    QWidget* first = FirstInTabOrder(strip->currentWidget());
    if (first && strip->hasFocus())
        first->setFocus(Qt::TabFocusReason);
}

#include "common/ui/access_keys.h"

#include "common/ui/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A control of the form that answers an access key: a button, a caption (its field takes the
// focus) or one tab of a tab bar.
struct Target {
    QWidget* control = nullptr;
    QWidget* focusTo = nullptr; // where the focus goes (the field of a caption)
    int tab = -1;               // the tab of a tab bar
};

bool Usable(const QWidget* w) {
    return w->isVisible() && w->isEnabled();
}

// Alt with a letter or digit, nothing else held.
bool IsAccessKeyPress(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && key->key() > 0 &&
           key->key() < Qt::Key_Escape && QChar(key->key()).isLetterOrNumber();
}

// The controls of the form, in its own window, that the key would act on.
std::vector<Target> TargetsOf(Form* form, int key) {
    std::vector<Target> targets;
    const QWidget* window = form->window();
    const auto marks = [key](const QString& caption) {
        const QChar mark = AccessKeyOf(caption);
        return !mark.isNull() && mark.unicode() == key;
    };
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
        if (button->window() == window && Usable(button) && marks(button->text()))
            targets.push_back({button, button});
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy() && label->window() == window && Usable(label) && marks(label->text()))
            targets.push_back({label, label->buddy()});
    for (QTabBar* bar : form->findChildren<QTabBar*>()) {
        if (bar->window() != window || !Usable(bar))
            continue;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabEnabled(i) && bar->isTabVisible(i) && marks(bar->tabText(i)))
                targets.push_back({bar, bar, i});
    }
    return targets;
}

bool IsModifier(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

bool TakesFocus(const QWidget* w) {
    return Usable(w) && w->focusPolicy() != Qt::NoFocus;
}

// Presses a button as a mouse click does: the focus moves to it first, when it takes the focus
// on a click; the press follows only if it then holds the focus (the screen's leaving rules of
// the field left may keep the focus there, or hand it elsewhere).
void Press(QAbstractButton* button) {
    QPointer<QAbstractButton> guard(button);
    if (button->focusPolicy() & Qt::ClickFocus) {
        button->setFocus(Qt::ShortcutFocusReason);
        if (!guard || QApplication::focusWidget() != button)
            return;
    }
    if (Usable(button))
        button->click(); // synchronous: Click runs before the key returns
}

// Acts on the one control that has the key.
void Act(const Target& target) {
    if (target.tab >= 0) {
        static_cast<QTabBar*>(target.control)->setCurrentIndex(target.tab);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target.control)) {
        Press(button);
    } else if (TakesFocus(target.focusTo)) {
        target.focusTo->setFocus(Qt::ShortcutFocusReason);
    }
}

class AccessKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            NoteKeyDown(event);
            return Override(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress: {
            NoteKeyDown(event);
            const auto* key = static_cast<QKeyEvent*>(event);
            if (StaleAlt(event, key) || TakenPress(watched, key))
                return true;
            if (key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == 0)
                return OpenMenuBar();
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (StaleAlt(event, key))
                return true;
            // Another key let go after it: what comes next is no repeat of it. (The same release
            // is seen again on its way from the window to the focus.)
            if (key->spontaneous() && key->key() != letGo_.key)
                letGo_ = {};
            if (held_ && key->key() == held_) {
                if (key->isAutoRepeat())
                    return true; // a repeat's own release
                // From the keyboard the key is let go, unless a press follows at the very same
                // time (Override). A screen reader's bridge sends the release on late, without
                // its time, often after the press of an unmarked repeat that followed it; the
                // copies come in the order of the keys, so the release was the last of the key
                // only when no press of it taken here is still to come as a copy.
                if (key->spontaneous()) {
                    held_ = 0;
                    letGo_ = {key->key(), key->timestamp()};
                } else if (!CopyToCome(key->key())) {
                    held_ = 0;
                }
            }
            if (key->key() == Qt::Key_Alt && altAlone_ && OnlyAlt(key)) {
                altAlone_ = false;
                OpenMenuBar();
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
            altAlone_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    // Whether Alt is down with nothing else, as the keys come from the keyboard (Qt asks for a
    // key's shortcuts as it is pressed). A key held back and sent on later (a screen reader's
    // bridge holds every key while the screen reader is asked) comes after the keys typed after
    // it, and is not counted again: Alt sent on after Alt+N is not Alt alone.
    void NoteKeyDown(const QEvent* event) {
        if (!event->spontaneous())
            return;
        const auto* key = static_cast<const QKeyEvent*>(event);
        altAlone_ = key->key() == Qt::Key_Alt && OnlyAlt(key);
        lastDownAlt_ = key->key() == Qt::Key_Alt;
    }
    // Alt held back and sent on after a key that came with it from the keyboard (Alt+N): late,
    // it would close the menu that key has opened. It is dropped.
    bool StaleAlt(const QEvent* event, const QKeyEvent* key) const {
        return !event->spontaneous() && key->key() == Qt::Key_Alt && !lastDownAlt_;
    }

    // Before Qt looks the key up among the window's shortcuts (asked of the focus first, then of
    // the controls around it, which are not asked here).
    bool Override(QObject* watched, QKeyEvent* key) {
        QWidget* focus = QApplication::focusWidget();
        if (watched != focus)
            return false;
        // A modifier alone is no access key. Pressed on the keyboard it ends a key held, as any
        // other key does (the keyboard repeats only the key pressed last): what ends the hold
        // when the screen reader kept the key's release.
        if (IsModifier(key->key())) {
            if (FromKeyboard(key))
                held_ = 0;
            return false;
        }
        // Asked for a press sent on again: it was judged as it came from the keyboard.
        if (!key->spontaneous() && key->key() == copyKey_) {
            copyKey_ = 0;
            return false;
        }
        taken_ = 0;
        // A repeat Qt did not tell as one (on X11 it looks for the press that follows a
        // repeat's release, which may not have come yet): the press comes right after the
        // release, at the release's very time.
        const LetGo letGo = std::exchange(letGo_, {});
        if (key->key() == letGo.key && letGo.time != 0 && key->timestamp() == letGo.time)
            held_ = letGo.key;
        // The repeats of an access key that acted go nowhere until the key is let go: the
        // control it pressed may have disabled itself, and the menu must not take them. The key
        // is held until its release is seen (KeyRelease) or another key is pressed; from the
        // keyboard a press of it meanwhile is a repeat, marked or not. A press the program sends
        // itself is a repeat only when marked so.
        if (key->key() == held_ && (key->isAutoRepeat() || FromKeyboard(key)))
            return Take(key);
        if (!key->isAutoRepeat())
            held_ = 0;
        if (!IsAccessKeyPress(key) || QApplication::activePopupWidget())
            return false;
        Form* form = FormOf(focus);
        if (!form || form->window() != focus->window())
            return false; // a message box or a dialog: Qt's handling
        std::vector<Target> targets = TargetsOf(form, key->key());
        if (targets.empty())
            return false; // the menu's
        if (!key->isAutoRepeat()) {
            held_ = key->key(); // before: a control's Click may wait for a message box's answer
            if (targets.size() == 1)
                Act(targets.front());
            else
                Next(form, focus, key->key(), targets);
        }
        return Take(key);
    }

    // Accepted, the key is no shortcut: Qt sends it on as a key press, which is swallowed, as is
    // its copy when a screen reader's bridge took the press and sends it on later.
    bool Take(QKeyEvent* key) {
        key->accept();
        taken_ = key->keyCombination().toCombined();
        copies_.push_back(taken_);
        return true;
    }

    // The key press of a press taken above. From the keyboard it follows its lookup at once. A
    // screen reader's bridge may take it first, hold it while the screen reader is asked, and
    // send it on again (not spontaneous) to the window it came to, after keys typed meanwhile;
    // or keep it. The copy of a press taken is swallowed; the copy of any other press is looked
    // up again by Qt, and not acted on here (Override).
    bool TakenPress(QObject* watched, const QKeyEvent* key) {
        const int combined = key->keyCombination().toCombined();
        if (key->spontaneous()) {
            if (!taken_ || combined != taken_)
                return false;
            taken_ = 0;
            const auto copy = std::find(copies_.begin(), copies_.end(), combined);
            if (copy != copies_.end())
                copies_.erase(copy); // no copy of it comes
            return true;
        }
        if (!watched->isWindowType()) {
            copyKey_ = 0; // looked up already
            return false;
        }
        const auto copy = std::find(copies_.begin(), copies_.end(), combined);
        if (copy != copies_.end()) {
            // The copies come in the order of the presses: those taken before it that have not
            // come the screen reader kept.
            copies_.erase(copies_.begin(), copy + 1);
            return true;
        }
        copyKey_ = key->key();
        return false;
    }

    // Whether a press of the key taken here is still to come as a copy from a screen reader's
    // bridge: one came from the keyboard after the release the bridge sends on now.
    bool CopyToCome(int key) const {
        return std::any_of(copies_.begin(), copies_.end(), [key](int combined) {
            return QKeyCombination::fromCombined(combined).key() == key;
        });
    }

    // Several controls with one key: on to the next of them in tab order after the focus, or
    // after the one chosen last when the focus has not moved since (a tab takes no focus).
    void Next(Form* form, QWidget* focus, int key, std::vector<Target>& targets) {
        std::unordered_map<const QWidget*, int> order;
        QWidget* w = form;
        for (int i = 0; i < 100000; ++i) {
            w = w->nextInFocusChain();
            if (!w || w == form)
                break;
            if (form->isAncestorOf(w))
                order.emplace(w, i);
        }
        const auto position = [&](const Target& t) {
            const auto it = order.find(t.focusTo);
            return it == order.end() ? -1 : it->second;
        };
        std::stable_sort(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
            return position(a) < position(b) || (position(a) == position(b) && a.tab < b.tab);
        });
        auto chosen = targets.end();
        if (key == lastKey_ && focus == focusAfter_ && lastControl_)
            chosen = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
                return t.control == lastControl_ && t.tab == lastTab_;
            });
        if (chosen != targets.end()) {
            ++chosen;
        } else {
            const auto it = order.find(focus);
            const int from = it == order.end() ? -1 : it->second;
            chosen = std::find_if(targets.begin(), targets.end(),
                                  [&](const Target& t) { return position(t) > from; });
        }
        if (chosen == targets.end())
            chosen = targets.begin();
        const Target target = *chosen;
        lastKey_ = key;
        lastControl_ = target.control;
        lastTab_ = target.tab;
        if (target.tab >= 0)
            static_cast<QTabBar*>(target.control)->setCurrentIndex(target.tab);
        else if (TakesFocus(target.focusTo))
            target.focusTo->setFocus(Qt::ShortcutFocusReason);
        focusAfter_ = QApplication::focusWidget();
    }

    // A key as the window system brings it carries the time it came; one the program sends
    // itself, or a screen reader's bridge sends on late, carries none.
    static bool FromKeyboard(const QKeyEvent* key) { return key->timestamp() != 0; }

    // Alt pressed and let go with no other key nor click between opens the menu bar, as F10
    // does: the way to the menu when a screen's control has the letter of a menu.
    static bool OnlyAlt(const QKeyEvent* key) {
        return (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == 0;
    }
    static bool OpenMenuBar() {
        QWidget* window = QApplication::activeWindow();
        if (!window || QApplication::activePopupWidget())
            return false;
        auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar || !Usable(bar))
            return false;
        for (QAction* menu : bar->actions()) {
            if (menu->isVisible() && menu->isEnabled() && !menu->isSeparator()) {
                bar->setActiveAction(menu);
                return true;
            }
        }
        return false;
    }

    int taken_ = 0;           // the press last looked up, taken here: its key press is to come
    std::vector<int> copies_; // presses taken whose copy a bridge may still send on
    int copyKey_ = 0;         // a copy sent on, on its way to be looked up again
    int held_ = 0;            // the access key that acted, not let go yet
    // The release of the access key held, last of the keys: the key, and its time.
    struct LetGo {
        int key = 0;
        quint64 time = 0;
    };
    LetGo letGo_;
    bool altAlone_ = false;
    bool lastDownAlt_ = false;
    int lastKey_ = 0;
    QPointer<QWidget> lastControl_;
    int lastTab_ = -1;
    QPointer<QWidget> focusAfter_;
};

} // namespace

QChar AccessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        ++i; // "&&" is a literal "&"
        if (caption[i] != u'&' && caption[i].isPrint())
            return caption[i].toUpper();
    }
    return {};
}

void InstallAccessKeys() {
    static QPointer<AccessKeyFilter> installed;
    if (installed || !qApp)
        return;
    installed = new AccessKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

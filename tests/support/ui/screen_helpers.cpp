/*
 * Test helpers that drive Qt screens as a user would: they show a widget as the active window,
 * type and press keys, and read a form's visible state into a map. WindowKeys, AltKey and
 * SystemKey send keys to QApplication::focusWindow(), so a window must first be made active
 * (ShowActive). When no window has the focus, their ASSERT stops the helper. AltKey and SystemKey
 * take the window-system path, where shortcuts are looked up first. HeldBackKeys re-posts
 * spontaneous keys, and CloseAllWindows deletes parentless top-level widgets between tests.
 */
#include "support/ui/screen_helpers.h"

#include "common/edit_mode.h"
#include "common/ui/controls.h"
#include "common/ui/edit_mode_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

void CloseAllWindows() {
    // Popups (a list's drop-down) are windows too but belong to their control, which deletes
    // them with itself.
    std::vector<QPointer<QWidget>> windows;
    // The windows are gathered into QPointers before any is deleted. Deleting one window may
    // delete another one on the list, which leaves that QPointer null, and deleting null does
    // nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}

void ShowActive(QWidget* widget) {
    widget->show();
    QApplication::setActiveWindow(widget->window());
    widget->window()->activateWindow();
    QApplication::processEvents();
}

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // ASCII characters go through keyClicks. Any other character is sent as one click whose
        // key is the code of its upper-case form and whose text is the character itself: for
        // example, 'ñ' gives key 0xD1 with text "ñ".
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

void TypeCode(ComboBox* list, const QString& text) {
    list->SetFocus();
    // Selecting all first makes the typed text replace the old text. For an empty text, Backspace
    // erases the selection.
    list->lineEdit()->selectAll();
    if (text.isEmpty())
        PressKey(list, Qt::Key_Backspace);
    else
        TypeText(list, text);
}

void PressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods) {
    QTest::keyClick(widget, static_cast<Qt::Key>(qtKey), mods);
}

void WindowKeys(const QStringList& steps) {
    for (const QString& step : steps) {
        QWindow* window = QApplication::focusWindow();
        ASSERT_NE(window, nullptr);
        if (step == QLatin1String("Enter")) {
            // The button is taken before the key, held by a QPointer, because the key's effect may
            // delete it.
            QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(Focused());
            QTest::keyClick(window, Qt::Key_Return);
            if (button) {
                // The press and release arrive later through the event loop. qWaitFor keeps
                // processing events until the button is up or gone, so the next step sees the
                // click's effect.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !button || !button->isDown(); }));
            }
        } else if (step == QLatin1String("Down") || step == QLatin1String("Up")) {
            QTest::keyClick(window, step == QLatin1String("Down") ? Qt::Key_Down : Qt::Key_Up);
        } else if (step.startsWith(QLatin1String("Alt+"))) {
            AltKey(step.back().unicode());
        } else {
            // The focus window is read again for each character, and events are processed between
            // characters, because a key may open or close a window.
            for (QChar c : step) {
                ASSERT_NE(QApplication::focusWindow(), nullptr);
                QTest::keyClick(QApplication::focusWindow(), c.toLatin1());
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
    }
}

void AltKey(int key, int repeats, const std::function<void()>& meanwhile) {
    QWindow* window = QApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    const QString text = QChar(key).toLower();
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::AltModifier, text);
    // meanwhile runs once before each repeat, which is after the first press and after each repeat
    // but the last. With repeats = 2 the order is: press, meanwhile, release+press (repeat),
    // meanwhile, release+press (repeat), release.
    for (int i = 0; i < repeats; ++i) {
        if (meanwhile)
            meanwhile();
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::AltModifier, text, true);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::AltModifier, text, true);
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::AltModifier, text);
    if (QWindow* now = QApplication::focusWindow())
        qt_handleKeyEvent(now, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

void SystemKey(QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint64 time) {
    QWindow* window = QApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    // Only keys below Qt::Key_Escape are characters, and they get their lower-case letter as text.
    // Special keys such as arrows get no text.
    const QString text = key < Qt::Key_Escape ? QString(QChar(key).toLower()) : QString();
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(window, time, key, mods, text))
        return; // a shortcut took it
    // To the window, which hands it to the focus.
    QKeyEvent event(type, key, mods, text);
    event.setTimestamp(time);
    // Marked spontaneous so it looks like system input; HeldBackKeys::eventFilter acts only on
    // spontaneous keys.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event);
}

void UnmarkedRepeat(int key) {
    constexpr quint64 kTime = 4242;
    SystemKey(QEvent::KeyRelease, key, Qt::AltModifier, kTime);
    SystemKey(QEvent::KeyPress, key, Qt::AltModifier, kTime);
}

bool HeldBackKeys::eventFilter(QObject* watched, QEvent* event) {
    // Non-spontaneous keys pass through, including the copies this filter posts, so each key is
    // held back only once.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous())
        return false;
    if (keep)
        return true;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The copy keeps type, key, modifiers, text and repeat flag but has no timestamp. It arrives
    // from the event loop after the events already queued, and the original is swallowed.
    QCoreApplication::postEvent(watched, new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                                       key->text(), key->isAutoRepeat()));
    return true;
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

bool PressAllAndClose(QWidget* window, std::initializer_list<CommandButton*> buttons) {
    for (CommandButton* b : buttons) {
        QTest::mouseClick(b, Qt::LeftButton);
        b->Press();
    }
    // close() returns false when the window refuses to close.
    return window->close();
}

QMap<QString, QString> Snapshot(EditModeForm* form, SnapshotOf what) {
    QMap<QString, QString> out;
    out[QStringLiteral("modo")] = Letra(form->modo);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!dynamic_cast<Control*>(w) || w->objectName().isEmpty())
            continue;
        // isHidden reads only the control's own hidden flag, so a control inside a hidden
        // container reads "shown". For example, an enabled, visible line edit holding 12 gives "on
        // shown [12]".
        QString state = QStringLiteral("%1 %2").arg(w->isEnabled() ? "on" : "off",
                                                    w->isHidden() ? "hidden" : "shown");
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            state += QStringLiteral(" [%1]").arg(box->text());
        } else if (what == SnapshotOf::EveryValue) {
            if (auto* memo = dynamic_cast<MemoBox*>(w))
                state += QStringLiteral(" [%1]").arg(memo->Text());
            else if (auto* label = qobject_cast<QLabel*>(w))
                state += QStringLiteral(" [%1]").arg(label->text());
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                state += check->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        }
        out[w->objectName()] = state;
    }
    return out;
}

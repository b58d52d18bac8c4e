#include "support/ui/screen_helpers.h"

#include "common/ui/controls.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

void CloseAllWindows() {
    // Popups (a list's drop-down) are windows too but belong to their control, which deletes
    // them with itself.
    std::vector<QPointer<QWidget>> windows;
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
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

void TypeCode(ComboBox* list, const QString& text) {
    list->SetFocus();
    list->lineEdit()->selectAll();
    if (text.isEmpty())
        PressKey(list, Qt::Key_Backspace);
    else
        TypeText(list, text);
}

void PressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods) {
    QTest::keyClick(widget, static_cast<Qt::Key>(qtKey), mods);
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

bool PressAllAndClose(QWidget* window, std::initializer_list<CommandButton*> buttons) {
    for (CommandButton* b : buttons) {
        QTest::mouseClick(b, Qt::LeftButton);
        b->Press();
    }
    return window->close();
}

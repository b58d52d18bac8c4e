// Opening and driving the catalogue screens the way a user does.
#pragma once

#include "common/controls.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QTest>
#include <array>
#include <vector>

template <class T> T* OpenScreen() {
    auto* form = new T;
    form->Load();
    ShowActive(form);
    return form;
}

template <class List> QStringList Entries(const List* list) {
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}

// Selects an editable list's text and types over it, key by key.
inline void TypeCode(ComboBox* list, const QString& text) {
    list->SetFocus();
    list->lineEdit()->selectAll();
    if (text.isEmpty())
        PressKey(list, Qt::Key_Backspace);
    else
        TypeText(list, text);
}

// Types any text with real key events, the Spanish letters included.
inline void TypeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// Enters a box (its text selected), types over it and leaves it with Tab.
inline void TypeInto(TextBox* box, const QString& text) {
    box->SetFocus();
    PressKey(box, Qt::Key_Backspace);
    TypeKeys(box, text);
    PressKey(box, Qt::Key_Tab);
}

// Picks a node of the products screen as a user does: each of the four structure lists entered,
// an entry picked, and left with Tab; leaving the last one lists the node's products.
inline void PickNode(const std::array<ComboBox*, 4>& lists, const std::vector<int>& picks) {
    lists[0]->SetFocus();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Focused(), lists[i]) << i;
        if (i < static_cast<int>(picks.size()))
            lists[i]->SetListIndex(picks[i]);
        PressKey(lists[i], Qt::Key_Tab);
    }
}

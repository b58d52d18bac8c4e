// Opening and driving the catalogue screens the way a user does.
#pragma once

#include "common/ui/controls.h"
#include "support/ui/screen_helpers.h"

#include <QLineEdit>
#include <QTest>
#include <array>
#include <vector>

// Enters a box (its text selected), types over it and leaves it with Tab.
inline void TypeInto(TextBox* box, const QString& text) {
    box->SetFocus();
    PressKey(box, Qt::Key_Backspace);
    TypeText(box, text);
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

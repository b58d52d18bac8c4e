// Opening and driving the catalogue screens the way a user does.
#pragma once

#include "common/database.h"
#include "common/ui/controls.h"
#include "support/ui/screen_helpers.h"

#include <QLineEdit>
#include <QTest>
#include <array>
#include <vector>

// A node of the structure whose codes have one character each: division "7" ("Siete"), large
// family "1" ("Uno"), family "2" ("Dos"), article "3" ("Tres").
inline void AddOneCharacterNode() {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO divisiones (codigo_division, descripcion_division) VALUES ('7', 'Siete');"
        "INSERT INTO grandes_familias (codigo_granfamilia, codigo_division, "
        "descripcion_granfamilia) VALUES ('1', '7', 'Uno');"
        "INSERT INTO familias (codigo_familia, codigo_granfamilia, codigo_division, "
        "descripcion_familia) VALUES ('2', '1', '7', 'Dos');"
        "INSERT INTO articulos (codigo_articulo, codigo_familia, codigo_granfamilia, "
        "codigo_division, descripcion_articulo) VALUES ('3', '2', '1', '7', 'Tres');"));
}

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

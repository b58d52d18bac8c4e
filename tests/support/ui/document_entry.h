// Steps on a document screen's entry row that several screens' tests share.
#pragma once

#include "common/ui/controls.h"
#include "documents/ui/documento_venta.h"
#include "support/ui/screen_helpers.h"

#include <gtest/gtest.h>

// Leaves the entry row's discount box every way that does not go forward: Shift+Tab back to the
// price, then twice for another window and back. None of them may commit the row.
inline void LeaveDiscountBoxBackwardsAndAway(FormDocumentoVenta* f) {
    f->Textdescuento->SetFocus();
    PressKey(f->Textdescuento, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), f->Textprecio);
    auto* otra = new TextBox; // closed with the test's windows
    for (int i = 0; i < 2; ++i) {
        f->Textdescuento->SetFocus();
        ShowActive(otra);
        otra->SetFocus();
        ShowActive(f);
    }
    f->Textreferencia->SetFocus();
}

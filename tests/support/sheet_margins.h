// Where a printed document stands on its sheets: every page's drawing at least the sheet's
// blank edge (and the device's own) away from each side.
#pragma once

#include "common/printer.h"

#include <QMarginsF>
#include <gtest/gtest.h>

inline void ExpectWithinMargins(const PrintDocument& doc, const QMarginsF& device = QMarginsF()) {
    const double left = std::max(kSheetMarginMm, device.left());
    const double top = std::max(kSheetMarginMm, device.top());
    const double right = std::max(kSheetMarginMm, device.right());
    const double bottom = std::max(kSheetMarginMm, device.bottom());
    constexpr double kSlack = 1e-6;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const QRectF ink = doc.InkMm(doc.pages[p]);
        if (ink.isNull())
            continue;
        EXPECT_GE(ink.left(), left - kSlack);
        EXPECT_GE(ink.top(), top - kSlack);
        EXPECT_LE(ink.right(), doc.paper.widthMm - right + kSlack);
        if (!doc.paper.IsRoll()) {
            EXPECT_LE(ink.bottom(), doc.paper.heightMm - bottom + kSlack);
        }
    }
}

// Where a printed document stands on its sheets: every page's drawing at least the sheet's
// blank edge (and the device's own) away from each side.
#pragma once

#include "common/printer.h"

#include <QMarginsF>
#include <QRectF>
#include <algorithm>
#include <gtest/gtest.h>

// What the page draws, as it stands on the sheet, in millimetres from the sheet's corner
// (empty for a page that draws nothing visible).
inline QRectF InkMm(const PrintDocument& doc, const PrintPage& page) {
    QRectF ink;
    const auto add = [&ink](const QRectF& r) { ink = ink.isNull() ? r : ink.united(r); };
    for (const PrintText& t : page.texts) {
        const double right = t.Right();
        if (right > t.x)
            add(QRectF(QPointF(t.x, t.y), QPointF(right, t.y + t.height)));
    }
    for (const PrintRule& r : page.rules)
        add(QRectF(QPointF(std::min(r.x1, r.x2), std::min(r.y1, r.y2)),
                   QPointF(std::max(r.x1, r.x2), std::max(r.y1, r.y2))));
    if (ink.isNull())
        return ink;
    const double k = doc.scale / kTwipsPerMm;
    return QRectF(doc.marginsMm.left() + ink.left() * k, doc.marginsMm.top() + ink.top() * k,
                  ink.width() * k, ink.height() * k);
}

inline void ExpectWithinMargins(const PrintDocument& doc, const QMarginsF& device = QMarginsF()) {
    const double left = std::max(kSheetMarginMm, device.left());
    const double top = std::max(kSheetMarginMm, device.top());
    const double right = std::max(kSheetMarginMm, device.right());
    const double bottom = std::max(kSheetMarginMm, device.bottom());
    constexpr double kSlack = 1e-6;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const QRectF ink = InkMm(doc, doc.pages[p]);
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

// Where a child window of the main window goes so that the user sees it: wholly inside the
// area, or, when it is larger than the area, with its top-left corner and title bar there.
#pragma once

#include <QRect>

class QMdiArea;
class QMdiSubWindow;

// The part of the area its windows show in, in its viewport's coordinates: the viewport less
// the scroll bars the area is about to show or hide (it shows or hides them only back in the
// event loop, while the ranges that decide it are up to date at once). Windows open, are
// arranged and are kept in sight in it.
QRect Room(const QMdiArea* area);

// The frame moved up and to the left as little as it takes to lie inside `area`; a frame wider
// or taller than the area keeps its left or top edge on the area's.
QRect InSight(const QRect& frame, const QRect& area);

// Moves a child window that is neither maximised nor minimised into sight in its area, now and
// again whenever it is restored from maximised or minimised: where the area put it, or where it
// was before being maximised, may lie partly beyond the area's edges.
void KeepInSight(QMdiSubWindow* sub);

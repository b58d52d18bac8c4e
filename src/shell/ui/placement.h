// Where a child window of the main window goes so that the user sees it: wholly inside the
// area, or, when it is larger than the area, with its top-left corner and title bar there.
#pragma once

#include <QRect>

#include <functional>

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

// Places the area's windows, by `place`, in the room the area shows once they are placed (an
// arrangement of "Ventana"). An area scrolled to a window beyond its edge shows every window
// moved by the scroll, and keeps its scroll bars until the event loop takes them away: a window
// placed as things stand would move by the scroll once the bars go, and a room measured with
// them would leave their strip empty. So the view goes back to the area's corner first, and the
// windows are placed in the whole of it; should one still lie beyond it (a window larger than
// the area), the area keeps a scroll bar, and a second look places them in the room that is
// left.
void Arrange(QMdiArea* area, const std::function<void(const QRect& room)>& place);

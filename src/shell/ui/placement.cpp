/*
 * Keeps the child windows of the main window's area where the user can see them. InSight clamps
 * one frame into a rectangle. Room measures the viewport less the scroll bars the area is about to
 * show. PlaceInRoom runs a placement and then measures again, because moving windows can change
 * which bars are needed. Arrange (whole arrangements) and KeepInSight (one window, when shown and
 * when restored) both go through it.
 */
#include "shell/ui/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

QRect InSight(const QRect& frame, const QRect& area) {
    QRect placed = frame;
    // The right edge is clamped first and the left edge second, so the left edge wins when the
    // frame is too wide. In an area from 0 to 999, a frame 300 wide at 900 moves to 1000 - 300 =
    // 700; one 1200 wide would get -200 and is then raised to 0. The +1 is needed because QRect's
    // right() is inclusive.
    placed.moveLeft(
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    placed.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return placed;
}

QRect Room(const QMdiArea* area) {
    const auto shown = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        // An as-needed bar is counted as shown as soon as its range is non-empty, before the event
        // loop has actually shown it.
        return policy == Qt::ScrollBarAlwaysOn ||
               (policy == Qt::ScrollBarAsNeeded && bar->minimum() < bar->maximum());
    };
    QSize room = area->maximumViewportSize();
    if (shown(area->verticalScrollBar(), area->verticalScrollBarPolicy()))
        room.rwidth() -= area->verticalScrollBar()->sizeHint().width();
    if (shown(area->horizontalScrollBar(), area->horizontalScrollBarPolicy()))
        room.rheight() -= area->horizontalScrollBar()->sizeHint().height();
    return QRect(QPoint(0, 0), room);
}

namespace {

// Places windows in the room given; placing them can change the scroll bars the area needs, and
// so the room: a second look places them in the room that is left.
void PlaceInRoom(QMdiArea* area, QRect room, const std::function<void(const QRect&)>& place) {
    // There are at most two passes: if the room still changes after the second placement, the
    // windows stay where that pass put them.
    for (int look = 0; look < 2; ++look) {
        place(room);
        const QRect left = Room(area);
        if (left == room)
            return;
        room = left;
    }
}

void MoveInSight(QMdiSubWindow* sub) {
    QMdiArea* area = sub->mdiArea();
    // Maximised and minimised windows are laid out by the area itself, so they are left alone.
    if (!area || sub->isMinimized() || sub->isMaximized())
        return;
    PlaceInRoom(area, Room(area),
                [sub](const QRect& room) { sub->move(InSight(sub->geometry(), room).topLeft()); });
}

} // namespace

void Arrange(QMdiArea* area, const std::function<void(const QRect& room)>& place) {
    // Scrolling back to the corner first keeps the placed positions from being offset by a scroll
    // that is about to disappear.
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    PlaceInRoom(area, QRect(QPoint(0, 0), area->maximumViewportSize()), place);
}

void KeepInSight(QMdiSubWindow* sub) {
    MoveInSight(sub);
    // Using sub as the context object drops the connection when the window is destroyed. The check
    // fires only when a maximised or minimised state is left, not on every state change.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates before, Qt::WindowStates now) {
                         const auto sized = Qt::WindowMaximized | Qt::WindowMinimized;
                         if ((before & sized) && !(now & sized))
                             MoveInSight(sub);
                     });
}

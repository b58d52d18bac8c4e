#include "shell/ui/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

QRect InSight(const QRect& frame, const QRect& area) {
    QRect placed = frame;
    placed.moveLeft(
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    placed.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return placed;
}

QRect Room(const QMdiArea* area) {
    const auto shown = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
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

void MoveInSight(QMdiSubWindow* sub) {
    QMdiArea* area = sub->mdiArea();
    if (!area || sub->isMinimized() || sub->isMaximized())
        return;
    // Moving the window can change the scroll bars the area needs, and so the room: a second
    // look places the window in the room that is left.
    for (int look = 0; look < 2; ++look) {
        const QRect placed = InSight(sub->geometry(), Room(area));
        if (placed == sub->geometry())
            return;
        sub->move(placed.topLeft());
    }
}

} // namespace

void KeepInSight(QMdiSubWindow* sub) {
    MoveInSight(sub);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates before, Qt::WindowStates now) {
                         const auto sized = Qt::WindowMaximized | Qt::WindowMinimized;
                         if ((before & sized) && !(now & sized))
                             MoveInSight(sub);
                     });
}

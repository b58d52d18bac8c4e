#include "shell/ui/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

QRect InSight(const QRect& frame, const QRect& area) {
    QRect placed = frame;
    placed.moveLeft(
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    placed.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return placed;
}

namespace {

void MoveInSight(QMdiSubWindow* sub) {
    if (sub->isMaximized() || sub->isMinimized())
        return;
    QMdiArea* area = sub->mdiArea();
    if (!area)
        return;
    const QRect placed = InSight(sub->geometry(), area->viewport()->rect());
    if (placed != sub->geometry())
        sub->move(placed.topLeft());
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

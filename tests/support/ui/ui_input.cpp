/*
 * Mouse helpers for tests: clicks and drags on grid cells, calendar days and arrows, scroll-bar
 * parts and MDI title-bar buttons. They also include geometric checks of whether a control shows
 * within a viewport and where a child window is uncovered. Positions come from widget geometry, or
 * from the style's subControlRect with an option filled as the control paints itself.
 * ClickOnScreen and DragOnScreen hand events to the top-level QWindow, so Qt picks the widget
 * under the point. The cell and calendar helpers send events straight to a widget instead.
 */
#include "support/ui/ui_input.h"

#include "common/ui/calendar.h"
#include "common/ui/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

void ClickCell(Grid* grid, int row, int col) {
    const QRect cell = grid->CellRect(row, col);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void DoubleClickCell(Grid* grid, int row, int col) {
    const QRect cell = grid->CellRect(row, col);
    // As the system delivers it: a click, then a second press reported also as a double click.
    QWidget* viewport = grid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    // The release ends the second press, so the grid is not left with the button held.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
}

void PickDay(Calendar* calendar, const QDate& date) {
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // The days are shown by number only. Days of the month before come first and are all
    // above 21; days of the month after come last and are all below 15. So a low number is
    // its first cell, a high one its last, unless it belongs to the month before or after.
    const int shown = calendar->monthShown();
    const int month = date.month();
    const bool before = month != shown && date < QDate(calendar->yearShown(), shown, 1);
    const bool after = month != shown && !before;
    // For example, with March shown, 28 February is `before`, so the first "28" is taken; 3 April
    // is `after`, so the last "3" is taken; 30 March has day > 14, so the last "30" is taken; and
    // 5 March takes the first "5".
    const bool first = before || (!after && date.day() <= 14);
    QModelIndex found;
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (index.data().toString() != QString::number(date.day()))
                continue;
            // Cells are scanned row by row. When `first` is set, the earliest match is kept;
            // otherwise each later match overwrites it, ending on the last.
            if (!found.isValid() || !first)
                found = index;
        }
    ASSERT_TRUE(found.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(found).center());
}

void PageMonth(Calendar* calendar, bool forward) {
    auto* button =
        calendar->findChild<QToolButton*>(forward ? QStringLiteral("qt_calendar_nextmonth")
                                                  : QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

// The top-level window's handle and the point in it.
QWindow* HandleOf(QWidget* on, QPoint& at) {
    // `at` is turned into the top-level widget's coordinates in place. windowHandle() is null
    // while that widget has no native window, for example before it is shown.
    QWidget* top = on->window();
    at = on->mapTo(top, at);
    return top->windowHandle();
}

} // namespace

void ClickOnScreen(QWidget* on, QPoint at, bool twice) {
    QWindow* window = HandleOf(on, at);
    // The pointer is moved before the press so that hover and enter state match a real pointer.
    QTest::mouseMove(window, at);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    // The bar as it draws itself.
    QStyleOptionSlider option;
    // initStyleOption is protected in QScrollBar, so the option is filled field by field here. No
    // subcontrol is active, so the layout is that of a bar at rest.
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void ClickScrollBar(QScrollBar* bar, QStyle::SubControl part) {
    const QRect place = ScrollBarPart(bar, part);
    // An empty rectangle means the style lays out no such part at the moment: for example, the
    // page area before the handle when the handle sits at the minimum.
    ASSERT_FALSE(place.isEmpty()) << part;
    ClickOnScreen(bar, place.center());
}

void DragOnScreen(QWidget* on, QPoint from, QPoint by) {
    QWindow* window = HandleOf(on, from);
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // The pointer moves in quarters while held. With by = (0, 40), it goes to offsets 10, 20, 30
    // and 40 before the release.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, from + by * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + by);
    QApplication::processEvents();
}

void DragScrollBar(QScrollBar* bar, int pixels) {
    DragOnScreen(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center(),
                 bar->orientation() == Qt::Horizontal ? QPoint(pixels, 0) : QPoint(0, pixels));
}

void ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    // The title bar as the window draws it: across the top, inside its border.
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    const int title = sub->contentsMargins().top();
    const int border = sub->contentsMargins().left();
    // The top margin is the title height and the left margin is the border. With margins top 30
    // and left 4 on a window 300 wide, the rect is (4, 4, 292, 26).
    option.rect = QRect(border, border, sub->width() - 2 * border, title - border);
    const QRect place = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub);
    ASSERT_FALSE(place.isEmpty()) << button;
    ClickOnScreen(sub, place.center());
}

QSize PartToShow(QWidget* control, QSize view) {
    QSize part = control->size();
    if (qobject_cast<QAbstractButton*>(control) &&
        (part.width() > view.width() || part.height() > view.height()))
        part = part.boundedTo(control->sizeHint());
    return part.boundedTo(view);
}

bool Shown(QWidget* control, QWidget* viewport) {
    QSize part = control->size();
    // Only the nearest scroll area below the viewport trims the part; with none, the whole control
    // must fit.
    for (QWidget* w = control->parentWidget(); w && w != viewport; w = w->parentWidget())
        if (auto* holder = qobject_cast<QScrollArea*>(w)) {
            part = PartToShow(control, holder->viewport()->size());
            break;
        }
    QRect place(QPoint(0, 0), part);
    // viewport must be an ancestor of control, because this loop stops only on reaching it. Each
    // level must contain the rect in its own coordinates, which is then moved into its parent's.
    // Only geometry is compared; visibility is not read.
    for (QWidget* w = control; w != viewport; w = w->parentWidget()) {
        if (!w->rect().contains(place))
            return false;
        place.translate(w->pos());
    }
    return viewport->rect().contains(place);
}

QPoint Uncovered(QWidget* main, QMdiSubWindow* sub, WindowPart part) {
    const QMargins frame = sub->contentsMargins();
    std::vector<QPoint> along;
    if (part == WindowPart::Title) {
        // Points go every 4 pixels along the middle of the title bar, stopping 3 × top before the
        // right edge. With a top margin of 24 and a width of 300, that gives x = 24 … 224 at y =
        // 12. A point counts only when childAt over the main window finds the subwindow itself.
        for (int x = frame.top(); x < sub->width() - 3 * frame.top(); x += 4)
            along.emplace_back(x, frame.top() / 2);
    } else {
        for (int x = frame.top(); x < sub->width() - frame.top(); x += 4)
            along.emplace_back(x, sub->height() - 1 - frame.bottom() / 2);
        for (int y = frame.top(); y < sub->height() - frame.top(); y += 4)
            along.emplace_back(frame.left() / 2, y);
    }
    for (const QPoint p : along)
        if (main->childAt(sub->mapTo(main, p)) == sub)
            return p;
    return {-1, -1};
}

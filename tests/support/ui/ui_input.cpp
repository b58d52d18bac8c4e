#include "support/ui/ui_input.h"

#include "common/ui/calendar.h"
#include "common/ui/grid.h"

#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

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
    const bool first = before || (!after && date.day() <= 14);
    QModelIndex found;
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (index.data().toString() != QString::number(date.day()))
                continue;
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

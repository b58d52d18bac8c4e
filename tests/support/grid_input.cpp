#include "support/grid_input.h"

#include "common/ui/grid.h"

#include <QTest>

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

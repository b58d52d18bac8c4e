// Drives the grid and the calendar the way a user does: real mouse events on what is shown.
#pragma once

class Calendar;
class Grid;
class QDate;

// A cell below the header, scrolled into view first.
void ClickCell(Grid* grid, int row, int col);
void DoubleClickCell(Grid* grid, int row, int col);

// Clicks a day shown in the calendar: one of the month shown, or of the weeks of the months
// before and after that the calendar shows around it.
void PickDay(Calendar* calendar, const QDate& date);
// Clicks the arrow that pages to the next (or previous) month.
void PageMonth(Calendar* calendar, bool forward);

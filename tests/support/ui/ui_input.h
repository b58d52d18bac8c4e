// Drives the grid, the calendar, scroll bars and windows the way a user does: real mouse events
// on what is shown.
#pragma once

#include <QPoint>
#include <QSize>
#include <QStyle>

class Calendar;
class Grid;
class QDate;
class QMdiSubWindow;
class QScrollBar;
class QWidget;

// A cell below the header, scrolled into view first.
void ClickCell(Grid* grid, int row, int col);
void DoubleClickCell(Grid* grid, int row, int col);

// Clicks a day shown in the calendar: one of the month shown, or of the weeks of the months
// before and after that the calendar shows around it.
void PickDay(Calendar* calendar, const QDate& date);
// Clicks the arrow that pages to the next (or previous) month.
void PageMonth(Calendar* calendar, bool forward);

// A click at a point of a widget, given to its top-level window as the system gives it: Qt finds
// the widget under the pointer, whatever lies over another, and moves the focus as a click does.
void ClickOnScreen(QWidget* on, QPoint at, bool twice = false);

// Presses the left button at a point of a widget, drags the pointer by that offset and lets it
// go: a window's title or corner, a scroll bar's handle.
void DragOnScreen(QWidget* on, QPoint from, QPoint by);

// The part of a control that must show in a view of that size: all of it, or, larger than the
// view, what the view holds of it from its top-left corner; for a button or check box no more
// than its box and text.
QSize PartToShow(QWidget* control, QSize view);
// Whether the control shows: inside each widget that holds it, up to the given viewport (the
// main window's area's), its part to show within its window's view.
bool Shown(QWidget* control, QWidget* viewport);

// A part of a scroll bar: an arrow (QStyle::SC_ScrollBarAddLine, SC_ScrollBarSubLine), the track
// on either side of the handle (SC_ScrollBarAddPage, SC_ScrollBarSubPage) or the handle
// (SC_ScrollBarSlider), in the bar's own coordinates.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Clicks that part of the bar.
void ClickScrollBar(QScrollBar* bar, QStyle::SubControl part);
// Drags the handle by that many pixels along the bar, and lets it go.
void DragScrollBar(QScrollBar* bar, int pixels);

// A point of the child window's title bar (its buttons and icon aside), or of its frame's left or
// bottom border, that no other window covers, in the window's coordinates; (-1, -1) when there
// is none. `main` is the main window the area lies in.
enum class WindowPart { Title, Frame };
QPoint Uncovered(QWidget* main, QMdiSubWindow* sub, WindowPart part);

// Clicks a button of a child window's title bar (QStyle::SC_TitleBarMaxButton,
// SC_TitleBarMinButton, SC_TitleBarNormalButton, SC_TitleBarCloseButton).
void ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button);

// The grid of the document screens (lines of an invoice or a delivery note, the list of delivery
// notes, the entries of an account card): a table of texts addressed by row and column, with
// fixed header rows, a current cell and a selection, cell colours and bold, column widths in
// twips. It is a Control like the others (GotFocus, LostFocus, KeyPress, KeyDown, KeyUp,
// Click, DblClick) with these rules, which the screens rely on:
//  - Row, Col, RowSel and ColSel are what the program set or the user chose last. Setting Row
//    or Col makes that cell current and shrinks the selection to it; RowSel and ColSel then
//    stretch the selection from the current cell.
//  - LeaveCell, EnterCell and RowColChange are raised whenever the current cell changes,
//    by the user (click, arrow keys) or by the program (Row, Col), synchronously, inside the
//    call that changed it. Filling, clearing, adding or removing rows raise nothing, unless
//    the current cell had to move because its row or column went away.
//  - A click raises Click once, after the clicked cell became current; a double click raises
//    Click and then DblClick, once each. Clicks on the fixed header row raise nothing and move
//    nothing. The program never raises Click or DblClick by setting anything.
//  - Text and the cell formats (CellBackColor, CellForeColor, CellFontBold) act on the current
//    cell, or on every cell of the selection when FillStyle is flexFillRepeat.
//  - Typing never edits a cell; Enter does nothing; Tab leaves the grid.
// Rows and columns count from 0 and include the fixed ones; the first fixed row stays in view
// as the grid's header when the rows scroll. A row or column outside the grid is an AppError.
#pragma once

#include "common/ui/controls.h"

#include <QTableWidget>
#include <vector>

// ColAlignment values.
enum GridAlignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9 // numbers to the right, other texts to the left, centred in height
};

// FillStyle values.
enum GridFillStyle { flexFillSingle = 0, flexFillRepeat = 1 };

// Error numbers of the grid.
enum GridErrorNumber {
    kGridBadRow = 30009,
    kGridBadCol = 30010,
    kGridBadFixed = 30011,
    kGridBadCount = 30012,
};

// A colour written as the classic long &HBBGGRR (blue in the high byte): &H800000 is navy.
QColor ColorFromBgr(quint32 bgr);

class Grid : public QTableWidget, public Control {
public:
    explicit Grid(QWidget* parent = nullptr);
    QWidget* Widget() override { return this; }

    std::function<void()> LeaveCell;
    std::function<void()> EnterCell;
    std::function<void()> RowColChange;

    // Size. A new grid has 2 rows, 2 columns, 1 fixed row and no fixed column.
    int Rows() const { return rowCount() + head_; }
    void SetRows(int rows);
    int Cols() const { return columnCount(); }
    void SetCols(int cols);
    void SetFixedRows(int rows);

    // Cell texts.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text);

    // The current cell and the selection.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    int RowSel() const { return rowSel_; }
    void SetRowSel(int row);
    int ColSel() const { return colSel_; }
    void SetColSel(int col);
    void SetFillStyle(int style) { fillStyle_ = style; }

    // Formats of the current cell (an invalid colour: the grid's own). Setting them follows
    // FillStyle; an invalid colour gives the cell the grid's own colour back.
    QColor CellBackColor() const;
    void SetCellBackColor(const QColor& color);
    QColor CellForeColor() const;
    void SetCellForeColor(const QColor& color); // the grid's model: no screen sets it today
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);

    // Columns: width in twips (-1 sets the default width back), alignment (GridAlignment).
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    // Scrolling: the first row shown below the header, and the scroll to the end that the
    // screens give after adding a line (the current cell stays where it is). The screens only
    // scroll to the end; TopRow and SetTopRow, part of the grid's model, are how the tests see
    // and set where it stands.
    int TopRow() const;
    void SetTopRow(int row);
    void ScrollToLastRow();

    // Empties every cell, the fixed ones too, and drops their formats; sizes, the current cell
    // and the selection stay.
    void Clear();
    // Adds a row at `index` (-1: at the end) filled from a text with one tab between cells.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);

    // Colours of the whole grid.
    void SetForeColor(const QColor& color);
    void SetBackColorFixed(const QColor& color);
    void SetForeColorFixed(const QColor& color);
    void SetBackColorSel(const QColor& color);
    void SetForeColorSel(const QColor& color);
    void SetGridColor(const QColor& color);

    // The cell's place on screen, in the coordinates of viewport(), scrolled into view first
    // (what a test clicks). Only for rows below the header.
    QRect CellRect(int row, int col);

    // Used by the cell painter.
    bool IsFixedCell(int bodyRow, int col) const;
    int AlignmentOf(int col) const;
    const QColor& BackColorFixed() const { return backFixed_; }
    const QColor& ForeColorFixed() const { return foreFixed_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString&) override {}

private:
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    QTableWidgetItem* Cell(int row, int col) const;
    QTableWidgetItem* MakeCell(int row, int col);
    void ApplyToTargets(const std::function<void(QTableWidgetItem*)>& apply);
    void EnsureHeaderItems();
    void SetHeaderShown(bool shown);
    void MoveCurrent(int row, int col);
    void ClampCurrent();
    void ViewChanged();
    void SyncView();
    void PullFromView();
    void UpdateRowHeight();
    void RefreshHeaderFonts();

    int head_ = 1; // rows kept in the header (the first fixed row), 0 or 1
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1;
    int col_ = 0;
    int rowSel_ = 1;
    int colSel_ = 0;
    int fillStyle_ = flexFillSingle;
    std::vector<int> alignment_;
    QColor backFixed_;
    QColor foreFixed_;
    class GridStyle* gridStyle_ = nullptr;

    bool viewDirty_ = false;  // the view's current cell and selection lag behind
    bool syncPosted_ = false; // a sync is waiting in the event loop
    int quiet_ = 0;           // the view's own changes are not the user's while > 0
    int input_ = 0;           // > 0 while a mouse or key event of the user is handled
    bool pressed_ = false;
    bool afterDouble_ = false;
};

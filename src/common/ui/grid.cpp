/*
 * Implements Grid, a QTableWidget that keeps its own rows, columns, current cell and selection in
 * grid numbers and maps them onto the Qt view. When there is any fixed row, grid row 0 lives in
 * the horizontal header (head_ is 1), and body rows are table rows shifted by head_; every
 * accessor translates through that offset. Program changes set row_, col_, rowSel_ and colSel_ and
 * mark the view dirty, and SyncView copies them to the selection model later. User input on the
 * view comes back through PullFromView. The quiet_ and input_ counters tell these two directions
 * apart, so neither echoes into the other.
 */
#include "common/ui/grid.h"

#include "common/app_error.h"
#include "common/ui/form.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Item data role that marks a bold cell; CellPainter reads it for body cells and
// RefreshHeaderFonts for the header.
constexpr int kBoldRole = Qt::UserRole + 1;
// Width of new columns and of SetColWidth with a negative width: 960 twips, which is 64 pixels.
constexpr int kDefaultColWidthTwips = 960;

// Maps an alignment code to Qt flags. flexAlignGeneral decides by content: text that parses as a
// number goes right, anything else left. Codes 0 to 8 give the horizontal part by code / 3 (left,
// centre, right) and the vertical part by code % 3 (top, centre, bottom). For 7, 7 / 3 = 2 gives
// right and 7 % 3 = 1 keeps vertical centre. Any other code is left and vertically centred.
Qt::Alignment QtAlignment(int alignment, const QString& text) {
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (alignment) {
    case flexAlignGeneral: {
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    default:
        break;
    }
    if (alignment >= 0 && alignment <= 8) {
        switch (alignment / 3) {
        case 1:
            h = Qt::AlignHCenter;
            break;
        case 2:
            h = Qt::AlignRight;
            break;
        default:
            break;
        }
        switch (alignment % 3) {
        case 0:
            v = Qt::AlignTop;
            break;
        case 2:
            v = Qt::AlignBottom;
            break;
        default:
            break;
        }
    }
    return h | v;
}

// Paints the cells the grid's way: alignment by column, bold cells, fixed cells in the fixed
// colours and never shown selected.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    // Starts from the default options, then takes the alignment from the column and bold from
    // kBoldRole. A fixed cell also loses its selected state and gets the fixed colours, but only
    // where the cell has no colour of its own.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = QtAlignment(grid_->AlignmentOf(index.column()), option->text);
        if (index.data(kBoldRole).toBool())
            option->font.setBold(true);
        if (grid_->IsFixedCell(index.row(), index.column())) {
            option->state &= ~QStyle::State_Selected;
            // A background set on the cell wins; otherwise BackColorFixed is used, or the
            // palette's button colour when that was never set.
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = grid_->BackColorFixed().isValid()
                                              ? QBrush(grid_->BackColorFixed())
                                              : option->palette.button();
            if (!index.data(Qt::ForegroundRole).isValid())
                option->palette.setColor(QPalette::Text,
                                         grid_->ForeColorFixed().isValid()
                                             ? grid_->ForeColorFixed()
                                             : option->palette.buttonText().color());
        }
    }

private:
    Grid* grid_;
};

} // namespace

// The colour of the lines between cells, which the table takes from its style.
class GridStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Invalid until SetGridColor sets it; while invalid, the base style's line colour is used.
    QColor lines;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Table_GridLineColor && lines.isValid())
            return int(lines.rgba());
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The value is stored as 0x00BBGGRR, so the low byte is red: 0x0000FF gives pure red.
QColor ColorFromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new CellPainter(this));
    // Cells are never edited in place; text changes only through the program.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of moving between cells; keyPressEvent also ignores it.
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // whole rows, as the screens scroll
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setDefaultSectionSize(TwipsToPx(kDefaultColWidthTwips));
    header->setMinimumSectionSize(1);
    header->setStretchLastSection(false);
    UpdateRowHeight();

    // The initial 2 columns by 1 row are made without PullFromView reacting to the model's
    // changes.
    ++quiet_;
    setColumnCount(2);
    setRowCount(1);
    --quiet_;
    // alignment_ holds one code per column and is resized with every column count change.
    alignment_.assign(2, flexAlignGeneral);
    EnsureHeaderItems();

    // Both signals lead to PullFromView, which ignores them unless user input is being handled.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { PullFromView(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PullFromView(); });
    ViewChanged();
}

// ---- size

void Grid::SetRows(int rows) {
    // Rows count the header row, so the table gets rows - head_. With one fixed row, SetRows(10)
    // makes 9 table rows. A count below the fixed rows is refused.
    if (rows < fixedRows_ || rows < 0)
        throw AppError(kGridBadCount, QStringLiteral("El número de filas no es válido"));
    ++quiet_;
    setRowCount(rows - head_);
    --quiet_;
    // Shrinking may leave the current cell or the selection end past the last row; ClampCurrent
    // pulls them back and raises the cell events if the current cell moved.
    ClampCurrent();
}

void Grid::SetCols(int cols) {
    if (cols < fixedCols_ || cols < 0)
        throw AppError(kGridBadCount, QStringLiteral("El número de columnas no es válido"));
    ++quiet_;
    setColumnCount(cols);
    --quiet_;
    // New columns get flexAlignGeneral; dropped columns lose their codes.
    alignment_.resize(size_t(cols), flexAlignGeneral);
    EnsureHeaderItems();
    ClampCurrent();
}

void Grid::SetFixedRows(int rows) {
    if (rows < 0 || rows > Rows())
        throw AppError(kGridBadFixed, QStringLiteral("El número de filas fijas no es válido"));
    // Only the first fixed row goes to the header; further fixed rows stay in the body and are
    // only painted as fixed (IsFixedCell). For rows = 3, head is 1 and grid rows 1 and 2 are table
    // rows 0 and 1.
    const int head = rows > 0 ? 1 : 0;
    ++quiet_;
    if (head != head_) {
        // The first row moves between the header and the body, keeping its cells.
        if (head == 0) {
            // Leaving header mode: a new table row 0 takes the header items, so grid row 0 keeps
            // its text and data.
            insertRow(0);
            for (int c = 0; c < columnCount(); ++c)
                setItem(0, c, takeHorizontalHeaderItem(c));
        } else {
            // Entering header mode: the items of table row 0 become the header, with a blank item
            // for any missing cell, and the row is removed, so each grid row number keeps its
            // cells.
            for (int c = 0; c < columnCount(); ++c) {
                QTableWidgetItem* it = takeItem(0, c);
                setHorizontalHeaderItem(c, it ? it : new QTableWidgetItem);
            }
            removeRow(0);
        }
        head_ = head;
    }
    --quiet_;
    fixedRows_ = rows;
    SetHeaderShown(head_ == 1);
    EnsureHeaderItems();
    viewport()->update();
    ViewChanged();
}

// Gives every column a header item while the header is in use, so MakeCell and RefreshHeaderFonts
// find one and a new column gets a blank caption.
void Grid::EnsureHeaderItems() {
    if (head_ == 0)
        return;
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
}

void Grid::SetHeaderShown(bool shown) {
    horizontalHeader()->setVisible(shown);
}

// ---- cells

void Grid::CheckRow(int row) const {
    // Rows and columns are checked against the grid's counts, header row included. The error
    // numbers separate a bad row from a bad column.
    if (row < 0 || row >= Rows())
        throw AppError(kGridBadRow, QStringLiteral("El valor de fila %1 no es válido").arg(row));
}

void Grid::CheckCol(int col) const {
    if (col < 0 || col >= Cols())
        throw AppError(kGridBadCol, QStringLiteral("El valor de columna %1 no es válido").arg(col));
}

QTableWidgetItem* Grid::Cell(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
    // With head_ 1, row 0 is read from the header and other rows shift down by one. May return
    // null for a body cell never written.
    return row < head_ ? horizontalHeaderItem(col) : item(row - head_, col);
}

// Returns the existing item, or creates one in the header or the table as the row requires.
QTableWidgetItem* Grid::MakeCell(int row, int col) {
    if (QTableWidgetItem* it = Cell(row, col))
        return it;
    auto* it = new QTableWidgetItem;
    if (row < head_)
        setHorizontalHeaderItem(col, it);
    else
        setItem(row - head_, col, it);
    return it;
}

QString Grid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = Cell(row, col);
    return it ? it->text() : QString();
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
    CheckRow(row);
    CheckCol(col);
    // Writing empty text to a body cell with no item creates nothing, so untouched cells stay
    // without items; such a cell reads as empty anyway.
    if (row >= head_ && !item(row - head_, col)) {
        if (!text.isEmpty())
            setItem(row - head_, col, new QTableWidgetItem(text));
        return;
    }
    MakeCell(row, col)->setText(text);
}

void Grid::ApplyToTargets(const std::function<void(QTableWidgetItem*)>& apply) {
    // Without flexFillRepeat only the current cell is touched. With it, every cell of the
    // rectangle between (row_, col_) and (rowSel_, colSel_) is touched, in either direction.
    // Current (5, 2) with selection end (3, 4) covers rows 3 to 5 and columns 2 to 4.
    if (fillStyle_ != flexFillRepeat) {
        apply(MakeCell(row_, col_));
        return;
    }
    const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
    const int left = std::min(col_, colSel_), right = std::max(col_, colSel_);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            apply(MakeCell(r, c));
}

void Grid::SetText(const QString& text) {
    // The single-cell case goes through SetTextMatrix, so empty text does not create an item
    // there.
    if (fillStyle_ != flexFillRepeat) {
        SetTextMatrix(row_, col_, text);
        return;
    }
    ApplyToTargets([&](QTableWidgetItem* it) { it->setText(text); });
}

QColor Grid::CellBackColor() const {
    const QTableWidgetItem* it = Cell(row_, col_);
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    // An invalid QColor means the cell has no colour of its own.
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void Grid::SetCellBackColor(const QColor& color) {
    ApplyToTargets([&](QTableWidgetItem* it) {
        // An invalid colour removes the role, so the cell falls back to the fixed colours or the
        // palette.
        it->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
    });
}

QColor Grid::CellForeColor() const {
    const QTableWidgetItem* it = Cell(row_, col_);
    const QVariant v = it ? it->data(Qt::ForegroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void Grid::SetCellForeColor(const QColor& color) {
    ApplyToTargets([&](QTableWidgetItem* it) {
        it->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
    });
}

bool Grid::CellFontBold() const {
    const QTableWidgetItem* it = Cell(row_, col_);
    return it && it->data(kBoldRole).toBool();
}

void Grid::SetCellFontBold(bool bold) {
    ApplyToTargets(
        [&](QTableWidgetItem* it) { it->setData(kBoldRole, bold ? QVariant(true) : QVariant()); });
    // The header paints its own items, not through CellPainter, so kBoldRole has to be turned into
    // a font there.
    RefreshHeaderFonts();
}

// The header paints with the font its cells give (the body goes through CellPainter).
void Grid::RefreshHeaderFonts() {
    if (head_ == 0)
        return;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* it = horizontalHeaderItem(c);
        if (!it)
            continue;
        const bool bold = it->data(kBoldRole).toBool();
        // The bold font is built from the header's current font. An unchanged value is not written
        // back, so the item is not needlessly marked changed.
        QFont font = horizontalHeader()->font();
        font.setBold(true);
        const QVariant wanted = bold ? QVariant(font) : QVariant();
        if (it->data(Qt::FontRole) != wanted)
            it->setData(Qt::FontRole, wanted);
    }
}

bool Grid::IsFixedCell(int bodyRow, int col) const {
    // bodyRow is a table row; adding head_ makes it a grid row. A cell is fixed when it lies in
    // the first fixedRows_ grid rows or the first fixedCols_ columns.
    return bodyRow + head_ < fixedRows_ || col < fixedCols_;
}

// ---- columns

int Grid::ColWidth(int col) const {
    CheckCol(col);
    // Widths are kept in pixels, so a width reads back as a multiple of 15: 1000 twips set becomes
    // 67 px and reads as 1005.
    return PxToTwips(columnWidth(col));
}

void Grid::SetColWidth(int col, int twips) {
    CheckCol(col);
    setColumnWidth(col, TwipsToPx(twips < 0 ? kDefaultColWidthTwips : twips));
}

int Grid::ColAlignment(int col) const {
    CheckCol(col);
    return alignment_[size_t(col)];
}

void Grid::SetColAlignment(int col, int alignment) {
    CheckCol(col);
    alignment_[size_t(col)] = alignment;
    viewport()->update();
}

int Grid::AlignmentOf(int col) const {
    // Unlike ColAlignment, this never throws; a column out of range gives flexAlignGeneral, since
    // the delegate calls it while painting.
    return col >= 0 && size_t(col) < alignment_.size() ? alignment_[size_t(col)]
                                                       : int(flexAlignGeneral);
}

// ---- rows

void Grid::Clear() {
    ++quiet_;
    // clearContents keeps the header items, so the header row is emptied by replacing each one
    // with a blank item. Counts, the current cell and the selection stay.
    clearContents();
    --quiet_;
    if (head_ == 1)
        for (int c = 0; c < columnCount(); ++c)
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    ViewChanged();
}

void Grid::AddItem(const QString& item, int index) {
    // A negative index appends after the last row. The header row cannot be inserted at, and index
    // may equal Rows() to append.
    if (index < 0)
        index = Rows();
    if (index < head_ || index > Rows())
        throw AppError(kGridBadRow, QStringLiteral("El valor de fila %1 no es válido").arg(index));
    ++quiet_;
    insertRow(index - head_);
    --quiet_;
    // Tab separates the cells: "a\t\tc" fills columns 0 and 2 and leaves column 1 without an item.
    // Text past the last column is dropped.
    const QStringList cells = item.split(QLatin1Char('\t'));
    for (int c = 0; c < std::min<int>(int(cells.size()), Cols()); ++c)
        if (!cells[c].isEmpty())
            setItem(index - head_, c, new QTableWidgetItem(cells[c]));
    ViewChanged();
}

void Grid::RemoveItem(int index) {
    if (index < head_ || index >= Rows())
        throw AppError(kGridBadRow, QStringLiteral("El valor de fila %1 no es válido").arg(index));
    ++quiet_;
    removeRow(index - head_);
    --quiet_;
    // Removing a row may leave the current cell past the end; ClampCurrent pulls it back.
    ClampCurrent();
    ViewChanged();
}

// ---- current cell and selection

void Grid::MoveCurrent(int row, int col) {
    // Events are raised only on a real move: LeaveCell while the old position is still current,
    // then EnterCell and RowColChange with the new one.
    if (row == row_ && col == col_)
        return;
    Raise(LeaveCell);
    row_ = row;
    col_ = col;
    Raise(EnterCell);
    Raise(RowColChange);
}

void Grid::ClampCurrent() {
    // With no rows or columns the last index is taken as 0, so positions never go negative.
    const int lastRow = std::max(Rows() - 1, 0), lastCol = std::max(Cols() - 1, 0);
    rowSel_ = std::min(rowSel_, lastRow);
    colSel_ = std::min(colSel_, lastCol);
    ViewChanged();
    MoveCurrent(std::min(row_, lastRow), std::min(col_, lastCol));
}

void Grid::SetRow(int row) {
    CheckRow(row);
    // Setting the row collapses the selection onto the new current cell in the current column;
    // SetCol does the same for the column.
    rowSel_ = row;
    colSel_ = col_;
    ViewChanged();
    MoveCurrent(row, col_);
}

void Grid::SetCol(int col) {
    CheckCol(col);
    rowSel_ = row_;
    colSel_ = col;
    ViewChanged();
    MoveCurrent(row_, col);
}

void Grid::SetRowSel(int row) {
    CheckRow(row);
    rowSel_ = row;
    ViewChanged();
}

void Grid::SetColSel(int col) {
    CheckCol(col);
    colSel_ = col;
    ViewChanged();
}

// The program's changes reach the view once the handler that made them returns (or before the
// user acts on the grid, or before it paints): a fill of thousands of cells moves the current
// cell thousands of times and the view would redo its selection at each.
void Grid::ViewChanged() {
    viewDirty_ = true;
    // One queued sync at a time; further changes only mark the view dirty, so thousands of moves
    // cost one selection update.
    if (syncPosted_)
        return;
    syncPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            syncPosted_ = false;
            SyncView();
        },
        Qt::QueuedConnection);
}

void Grid::SyncView() {
    // Also called directly before a paint, a mouse press or a key press; the flag then makes the
    // queued call that follows do nothing.
    if (!viewDirty_)
        return;
    viewDirty_ = false;
    // quiet_ keeps PullFromView from reading back the selection being written here.
    ++quiet_;
    // A cell the program makes current is not scrolled to (the screens scroll on their own).
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    QItemSelectionModel* sm = selectionModel();
    const int bodyRow = row_ - head_;
    if (bodyRow >= 0 && bodyRow < rowCount() && col_ >= 0 && col_ < columnCount()) {
        // NoUpdate sets the current index without touching the selection, which is then set as a
        // whole.
        sm->setCurrentIndex(model()->index(bodyRow, col_), QItemSelectionModel::NoUpdate);
        // The selection never reaches into the header, because its top is clamped to the first
        // body row. With head_ 1, row_ 4 and rowSel_ 0, table rows 0 to 3 are selected.
        const int top = std::max(std::min(row_, rowSel_), head_) - head_;
        const int bottom = std::max(row_, rowSel_) - head_;
        const int left = std::min(col_, colSel_), right = std::max(col_, colSel_);
        // A selection end past the table clears the selection but keeps the current index.
        if (bottom >= top && bottom < rowCount() && right < columnCount())
            sm->select(QItemSelection(model()->index(top, left), model()->index(bottom, right)),
                       QItemSelectionModel::ClearAndSelect);
        else
            sm->clearSelection();
    } else {
        // A current cell in the header or beyond the table leaves the view with no current index
        // and no selection.
        sm->clear();
    }
    setAutoScroll(scrolls);
    --quiet_;
}

// What the user did to the view becomes the grid's current cell and selection.
void Grid::PullFromView() {
    // Only changes made while a mouse or key event is being passed to the table count. The view's
    // own moves and those SyncView makes are ignored.
    if (quiet_ > 0 || input_ == 0)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row() + head_, col = current.column();
    int rowSel = row, colSel = col;
    const QItemSelection selection = selectionModel()->selection();
    // When one rectangle contains the current cell, the selection end is its opposite corner: a
    // current cell on the range's top row makes rowSel the bottom row, and likewise for columns.
    // Otherwise the selection collapses onto the current cell.
    if (selection.size() == 1 && selection.first().contains(current)) {
        const QItemSelectionRange& range = selection.first();
        rowSel = (current.row() == range.top() ? range.bottom() : range.top()) + head_;
        colSel = current.column() == range.left() ? range.right() : range.left();
    }
    rowSel_ = rowSel;
    colSel_ = colSel;
    MoveCurrent(row, col);
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
    if (!to.isValid())
        return to;
    // Fixed cells are never reached from the keyboard.
    const int row = std::max(to.row(), fixedRows_ - head_);
    const int col = std::max(to.column(), fixedCols_);
    if (row >= rowCount() || col >= columnCount())
        return currentIndex();
    return model()->index(row, col);
}

// ---- scrolling

int Grid::TopRow() const {
    // rowAt(0) is the table row at the top of the viewport, or -1 when the table is empty, in
    // which case the first body row number is returned.
    const int bodyRow = rowAt(0);
    return bodyRow >= 0 ? bodyRow + head_ : head_;
}

void Grid::SetTopRow(int row) {
    CheckRow(row);
    // The header row is always in view, so asking for it, or for a row of an empty table, scrolls
    // nothing.
    if (row < head_ || rowCount() == 0)
        return;
    // A column already in view is used, so scrollTo changes only the vertical position.
    const int col = std::max(columnAt(0), 0);
    if (col < columnCount())
        scrollTo(model()->index(row - head_, col), QAbstractItemView::PositionAtTop);
}

void Grid::ScrollToLastRow() {
    scrollToBottom();
}

QRect Grid::CellRect(int row, int col) {
    CheckRow(row);
    CheckCol(col);
    // The header row has no rectangle in the viewport, so an empty rect is returned.
    if (row < head_)
        return {};
    const QModelIndex index = model()->index(row - head_, col);
    // The cell is scrolled into view first, so the rectangle returned, in viewport coordinates, is
    // on screen.
    scrollTo(index);
    return visualRect(index);
}

// ---- colours

void Grid::SetForeColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void Grid::SetBackColorFixed(const QColor& color) {
    // Kept for CellPainter, which paints the fixed body cells, and also put in the header's
    // palette for the header row.
    backFixed_ = color;
    QPalette pal = horizontalHeader()->palette();
    pal.setColor(QPalette::Button, color);
    pal.setColor(QPalette::Window, color);
    horizontalHeader()->setPalette(pal);
    viewport()->update();
}

void Grid::SetForeColorFixed(const QColor& color) {
    foreFixed_ = color;
    QPalette pal = horizontalHeader()->palette();
    pal.setColor(QPalette::ButtonText, color);
    pal.setColor(QPalette::WindowText, color);
    horizontalHeader()->setPalette(pal);
    viewport()->update();
}

void Grid::SetBackColorSel(const QColor& color) {
    QPalette pal = palette();
    // Set for both active and inactive, so the selection looks the same when the grid lacks the
    // focus.
    pal.setColor(QPalette::Active, QPalette::Highlight, color);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, color);
    setPalette(pal);
}

void Grid::SetForeColorSel(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::HighlightedText, color);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, color);
    setPalette(pal);
}

void Grid::SetGridColor(const QColor& color) {
    if (!gridStyle_) {
        // Made once, over a new instance of the application's style, and parented to the grid so
        // it ends with it. Later calls only change the colour.
        gridStyle_ = new GridStyle(QApplication::style()->name());
        gridStyle_->setParent(this);
        setStyle(gridStyle_);
    }
    gridStyle_->lines = color;
    viewport()->update();
}

void Grid::UpdateRowHeight() {
    // A row is at least 240 twips (16 px) or the font height plus 4, whichever is taller, and the
    // header row gets the same height.
    const int height = std::max(TwipsToPx(240), fontMetrics().height() + 4);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

// ---- events

void Grid::mousePressEvent(QMouseEvent* event) {
    SyncView();
    // pressed_ records any left press, even on a fixed cell or empty space, so its release still
    // raises Click.
    pressed_ = event->button() == Qt::LeftButton;
    afterDouble_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only the left button picks a cell, and never a fixed one or the space past the cells.
    if (!pressed_ || !index.isValid() || IsFixedCell(index.row(), index.column())) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // input_ marks the table's handling as user input, so PullFromView reads back the selection
    // changes it makes.
    ++input_;
    QTableWidget::mousePressEvent(event);
    --input_;
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    // A drag only extends a selection begun by a left press on the grid; moves over fixed cells
    // are dropped, so the selection stops at the last movable cell.
    if (!(event->buttons() & Qt::LeftButton) || !pressed_)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && IsFixedCell(index.row(), index.column()))
        return;
    ++input_;
    QTableWidget::mouseMoveEvent(event);
    --input_;
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    ++input_;
    QTableWidget::mouseReleaseEvent(event);
    --input_;
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click raises no Click, because DblClick was raised for it.
    const bool click = pressed_ && !afterDouble_;
    pressed_ = false;
    afterDouble_ = false;
    if (click)
        Raise(Click);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The second press of a double click may come as this event alone: it picks its cell as
    // a press would.
    if (!pressed_) {
        // The made-up press carries the double click's position, buttons and modifiers, so the
        // cell under it becomes current before DblClick.
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers());
        mousePressEvent(&press);
    }
    afterDouble_ = true;
    Raise(DblClick);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    SyncView();
    const PreviewedKey key = PreviewKey(event);
    if (key.cancelled)
        return;
    // Return and Escape are not passed on to the table.
    if (key.ascii == vbKeyReturn || key.ascii == vbKeyEscape)
        return;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Ignored, the Tab key goes on to the parent, which moves the focus.
        event->ignore();
        return;
    }
    ++input_;
    QTableWidget::keyPressEvent(event);
    --input_;
}

void Grid::keyReleaseEvent(QKeyEvent* event) {
    ReleaseKey(event);
    QTableWidget::keyReleaseEvent(event);
}

void Grid::focusInEvent(QFocusEvent* event) {
    // The view would make a cell of its own current when none is; the grid keeps its own.
    ++quiet_;
    QTableWidget::focusInEvent(event);
    --quiet_;
    // The grid's own current cell is then put back on the view by the next sync.
    ViewChanged();
    FocusEntered();
}

void Grid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A font change resizes the rows and the header and rebuilds the bold header fonts from
        // the new font.
        UpdateRowHeight();
        RefreshHeaderFonts();
    }
}

bool Grid::viewportEvent(QEvent* event) {
    // Each paint first applies any pending program changes, so a frame never shows an out-of-date
    // selection.
    if (event->type() == QEvent::Paint)
        SyncView();
    return QTableWidget::viewportEvent(event);
}

#include "common/app_error.h"
#include "common/ui/form.h"
#include "common/ui/grid.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A screen with a grid and a box to leave it for; every event of the grid is logged.
class GridForm : public Form {
public:
    GridForm() {
        auto* layout = new QVBoxLayout(this);
        grid = new Grid(this);
        grid->TabIndex = 0;
        box = new TextBox(this);
        box->TabIndex = 1;
        layout->addWidget(grid);
        layout->addWidget(box);
        resize(500, 300);
        auto log = [this](const char* name) {
            return [this, name] {
                events << QStringLiteral("%1 %2,%3")
                              .arg(QLatin1String(name))
                              .arg(grid->Row())
                              .arg(grid->Col());
            };
        };
        grid->Click = log("Click");
        grid->DblClick = log("DblClick");
        grid->EnterCell = log("EnterCell");
        grid->LeaveCell = log("LeaveCell");
        grid->GotFocus = log("GotFocus");
        grid->LostFocus = log("LostFocus");
        grid->KeyPress = [this](int& key) { events << QStringLiteral("KeyPress %1").arg(key); };
    }
    Grid* grid;
    TextBox* box;
    QStringList events;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new GridForm;
        form->Load();
        ShowActive(form);
        grid = form->grid;
    }
    void TearDown() override { delete form; }

    // The lines grid as the document screens set it up: seven columns, widths and captions.
    void SetUpLines() {
        grid->Clear();
        grid->SetCols(7);
        grid->SetRows(1);
        grid->SetRow(0);
        const int widths[] = {1500, 4400, 1000, 1150, 1150, 400, 1300};
        const char* captions[] = {"Referencia", "Descripción", "Cantidad", "Precio",
                                  "Subtotal",   "Dto",         "Total"};
        for (int c = 0; c < 7; ++c) {
            grid->SetCol(c);
            grid->SetColWidth(c, widths[c]);
            grid->SetText(QString::fromUtf8(captions[c]));
        }
    }
    // One line added the way the commit of a line does it: a row at the end, cell by cell.
    void AddLine(const QStringList& cells) {
        grid->SetRows(grid->Rows() + 1);
        grid->SetRow(grid->Rows() - 1);
        for (int c = 0; c < cells.size(); ++c) {
            grid->SetCol(c);
            grid->SetText(cells[c]);
        }
    }
    QStringList RowTexts(int row) const {
        QStringList texts;
        for (int c = 0; c < grid->Cols(); ++c)
            texts << grid->TextMatrix(row, c);
        return texts;
    }
    QStringList TakeEvents() {
        QStringList taken = form->events;
        form->events.clear();
        return taken;
    }

    GridForm* form = nullptr;
    Grid* grid = nullptr;
};

int ErrorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.Number();
    }
    return 0;
}

TEST_F(GridTest, FillsReadsBackAndEmptiesLikeTheDocumentScreens) {
    SetUpLines();
    AddLine({"R1", "TORNILLO", "3", "10.000", "30.000", "", "30.000"});
    AddLine({"DSC", "DESCUENTO", "1", "5.000", "5.000", "", "5.000"});
    grid->AddItem(QStringLiteral("R2\tTUERCA\t2\t1.500\t3.000\t10\t2.700"));
    grid->AddItem(QStringLiteral("R0\tPRIMERA"), 1);

    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(RowTexts(0), QStringList({"Referencia", "Descripción", "Cantidad", "Precio",
                                        "Subtotal", "Dto", "Total"}));
    EXPECT_EQ(RowTexts(1), QStringList({"R0", "PRIMERA", "", "", "", "", ""}));
    EXPECT_EQ(RowTexts(2), QStringList({"R1", "TORNILLO", "3", "10.000", "30.000", "", "30.000"}));
    EXPECT_EQ(RowTexts(4), QStringList({"R2", "TUERCA", "2", "1.500", "3.000", "10", "2.700"}));
    // The header row is what the view shows above the lines, and it stays there.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->ColWidth(0), 1500);
    EXPECT_EQ(grid->columnWidth(0), 100); // 15 twips a pixel
    EXPECT_EQ(grid->ColWidth(1), 4395);   // read back in whole pixels

    // Rewriting a line in the middle, as the commit of a line taken back does.
    grid->SetRow(2);
    grid->SetCol(2);
    grid->SetText(QStringLiteral("4"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("4"));
    grid->SetTextMatrix(3, 0, QStringLiteral("dsc"));
    EXPECT_EQ(grid->TextMatrix(3, 0), QStringLiteral("dsc"));

    grid->RemoveItem(1);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("R1"));

    // Shrinking takes the current cell back inside; Clear empties every cell, header too.
    grid->SetRow(3);
    grid->SetRows(2);
    EXPECT_EQ(grid->Row(), 1);
    grid->Clear();
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 7);
    EXPECT_EQ(RowTexts(0), QStringList(7, QString()));
    EXPECT_EQ(RowTexts(1), QStringList(7, QString()));

    // Without fixed rows the first row joins the lines and keeps its texts.
    grid->SetTextMatrix(0, 0, QStringLiteral("cabecera"));
    grid->SetFixedRows(0);
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("cabecera"));
    grid->SetFixedRows(1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("cabecera"));

    // Outside the grid is an error, as in the classic control.
    EXPECT_EQ(ErrorNumber([&] { grid->TextMatrix(2, 0); }), kGridBadRow);
    EXPECT_EQ(ErrorNumber([&] { grid->SetTextMatrix(0, 7, QString()); }), kGridBadCol);
    EXPECT_EQ(ErrorNumber([&] { grid->SetRow(-1); }), kGridBadRow);
    EXPECT_EQ(ErrorNumber([&] { grid->SetRows(0); }), kGridBadCount);
}

TEST_F(GridTest, ColoursAndBoldGoToTheCurrentCellOrTheWholeSelection) {
    // The list of delivery notes: bold header through a selected row 0, every second data row
    // shaded cell by cell.
    grid->SetCols(12);
    grid->SetRows(1);
    for (int r = 1; r <= 5; ++r)
        grid->AddItem(QStringLiteral("1\tAV\t2024\t%1").arg(r, 5, 10, QLatin1Char('0')));
    grid->SetRow(0);
    grid->SetCol(0);
    grid->SetRowSel(0);
    grid->SetColSel(11);
    EXPECT_EQ(grid->RowSel(), 0);
    EXPECT_EQ(grid->ColSel(), 11);
    grid->SetFillStyle(flexFillRepeat);
    grid->SetCellFontBold(true);
    grid->SetFillStyle(flexFillSingle);
    const QColor grey = ColorFromBgr(0xE0E0E0);
    for (int r = 2; r < grid->Rows(); r += 2) {
        grid->SetRow(r);
        for (int c = 0; c < 12; ++c) {
            grid->SetCol(c);
            grid->SetCellBackColor(grey);
        }
    }
    EXPECT_EQ(grid->RowSel(), 4); // setting Row and Col shrank the selection to the cell
    EXPECT_EQ(grid->ColSel(), 11);

    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < 12; ++c) {
            grid->SetRow(r);
            grid->SetCol(c);
            EXPECT_EQ(grid->CellFontBold(), r == 0) << r << "," << c;
            EXPECT_EQ(grid->CellBackColor(), r % 2 == 0 && r > 0 ? grey : QColor())
                << r << "," << c;
        }
    // The header paints bold.
    EXPECT_TRUE(grid->horizontalHeaderItem(5)->font().bold());

    // A range coloured at once, then one cell given its own colour back.
    grid->SetRow(1);
    grid->SetCol(2);
    grid->SetRowSel(3);
    grid->SetColSel(4);
    grid->SetFillStyle(flexFillRepeat);
    grid->SetCellForeColor(Qt::red);
    grid->SetText(QStringLiteral("x"));
    grid->SetFillStyle(flexFillSingle);
    grid->SetRow(2);
    grid->SetCol(3);
    grid->SetCellForeColor(QColor());
    int red = 0, xs = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 0; c < 12; ++c) {
            grid->SetRow(r);
            grid->SetCol(c);
            red += grid->CellForeColor() == QColor(Qt::red);
            xs += grid->Text() == QStringLiteral("x");
            if (r >= 1 && r <= 3 && c >= 2 && c <= 4) {
                EXPECT_EQ(grid->Text(), QStringLiteral("x")) << r << "," << c;
            }
        }
    EXPECT_EQ(red, 8);
    EXPECT_EQ(xs, 9);
    EXPECT_EQ(ColorFromBgr(0x800000), QColor(0, 0, 128));

    // The view shows the program's selection once the handler is over.
    grid->SetRow(3);
    grid->SetCol(1);
    grid->SetRowSel(4);
    grid->SetColSel(2);
    QApplication::processEvents();
    ASSERT_EQ(grid->selectedRanges().size(), 1);
    EXPECT_EQ(grid->selectedRanges()[0].topRow(), 2); // rows of the view start below the header
    EXPECT_EQ(grid->selectedRanges()[0].bottomRow(), 3);
    EXPECT_EQ(grid->selectedRanges()[0].rightColumn(), 2);
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(GridTest, EventsComeOnceSynchronouslyAndNeverFromFilling) {
    SetUpLines();
    for (int i = 0; i < 3; ++i)
        AddLine({QStringLiteral("R%1").arg(i), QStringLiteral("LINEA")});
    grid->SetRow(1);
    grid->SetCol(0);
    TakeEvents();

    // Filling and emptying raise nothing.
    grid->AddItem(QStringLiteral("R9\tOTRA"));
    grid->SetTextMatrix(2, 1, QStringLiteral("CAMBIO"));
    grid->Clear();
    grid->SetRows(6);
    grid->SetColWidth(0, 800);
    EXPECT_EQ(TakeEvents(), QStringList());

    // The program moving the current cell raises the cell events inside the call, once.
    grid->SetRow(3);
    EXPECT_EQ(TakeEvents(), QStringList({"LeaveCell 1,0", "EnterCell 3,0"}));
    grid->SetRow(3);
    grid->SetCol(0);
    EXPECT_EQ(TakeEvents(), QStringList());
    grid->SetCol(2);
    EXPECT_EQ(TakeEvents(), QStringList({"LeaveCell 3,0", "EnterCell 3,2"}));
    grid->SetRows(2); // its row went away
    EXPECT_EQ(TakeEvents(), QStringList({"LeaveCell 3,2", "EnterCell 1,2"}));
    grid->SetRows(5);
    QApplication::processEvents();
    TakeEvents();

    // A click from another field: focus, the new cell, then Click once, with the clicked cell
    // current.
    form->box->SetFocus();
    EXPECT_EQ(TakeEvents(), QStringList({"LostFocus 1,2"}));
    ClickCell(grid, 4, 1);
    EXPECT_EQ(TakeEvents(),
              QStringList({"GotFocus 1,2", "LeaveCell 1,2", "EnterCell 4,1", "Click 4,1"}));
    EXPECT_EQ(grid->RowSel(), 4);
    EXPECT_EQ(grid->ColSel(), 1);
    // A double click on another cell: Click and DblClick once each, in that order.
    DoubleClickCell(grid, 2, 3);
    EXPECT_EQ(TakeEvents(),
              QStringList({"LeaveCell 4,1", "EnterCell 2,3", "Click 2,3", "DblClick 2,3"}));
    DoubleClickCell(grid, 2, 3);
    EXPECT_EQ(TakeEvents(), QStringList({"Click 2,3", "DblClick 2,3"}));

    // Keys: arrows move the cell; typed keys reach KeyPress and never edit; Enter stays.
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(TakeEvents(), QStringList({"LeaveCell 2,3", "EnterCell 3,3"}));
    PressKey(grid, Qt::Key_A);
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(TakeEvents(), QStringList({"KeyPress 97", "KeyPress 13"}));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->TextMatrix(3, 3), QString());
    PressKey(grid, Qt::Key_Up);
    PressKey(grid, Qt::Key_Up);
    PressKey(grid, Qt::Key_Up); // the header row is never reached from the keyboard
    EXPECT_EQ(grid->Row(), 1);
    TakeEvents();

    // Tab leaves the grid for the next control.
    PressKey(grid, Qt::Key_Tab);
    EXPECT_EQ(Focused(), form->box);
    EXPECT_EQ(TakeEvents(), QStringList({"LostFocus 1,3"}));

    // A click on the header row does nothing at all.
    const QPoint onHeader = grid->horizontalHeader()->rect().center();
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      onHeader);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(TakeEvents().contains(QStringLiteral("Click 1,3")));
}

TEST_F(GridTest, ScrollsToTheLastRowWithoutMovingTheCurrentCell) {
    SetUpLines();
    for (int i = 1; i <= 200; ++i)
        grid->AddItem(QStringLiteral("R%1").arg(i));
    grid->SetRow(10);
    grid->ScrollToLastRow();
    QApplication::processEvents();
    const int shownRows = grid->viewport()->height() / grid->rowHeight(0);
    EXPECT_EQ(grid->TopRow(), 200 - shownRows + 1);
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 199); // the last line is in view
    EXPECT_EQ(grid->Row(), 10);
    grid->SetTopRow(50);
    QApplication::processEvents();
    EXPECT_EQ(grid->TopRow(), 50);
    EXPECT_EQ(grid->Row(), 10);

    grid->SetColAlignment(3, flexAlignRightCenter);
    EXPECT_EQ(grid->ColAlignment(3), flexAlignRightCenter);
    EXPECT_EQ(grid->ColAlignment(2), flexAlignGeneral);
    grid->SetColWidth(6, -1);
    EXPECT_EQ(grid->ColWidth(6), 960);
}

} // namespace

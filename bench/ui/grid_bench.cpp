// The grid of the document screens filled with 10,000 rows, the ways the screens fill it:
// the entries of an account card (a row added, then each cell made current and written), the
// lines added whole with AddItem, and the list of delivery notes shaded every second row cell
// by cell. Each timing includes the grid showing the result (the pending view update and a
// paint), on a grid shown on screen.
#include "../bench_support.h"
#include "common/ui/grid.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kRows = 10000;

struct Shown {
    QWidget window;
    Grid* grid;
    Shown() {
        auto* layout = new QVBoxLayout(&window);
        grid = new Grid(&window);
        layout->addWidget(grid);
        window.resize(900, 600);
        window.show();
        QApplication::processEvents();
    }
    void Reset(int cols) {
        grid->Clear();
        grid->SetCols(cols);
        grid->SetRows(1);
        grid->SetRow(0);
        for (int c = 0; c < cols; ++c) {
            grid->SetCol(c);
            grid->SetColWidth(c, 1200);
            grid->SetText(QStringLiteral("Columna %1").arg(c));
        }
        QApplication::processEvents();
    }
    void Show() {
        grid->ScrollToLastRow();
        QApplication::processEvents();
        grid->viewport()->repaint();
    }
};

// Rounds of `fill` on an empty grid of seven columns (emptied untimed), each ended by the grid
// showing the result; the grid must hold every row at the end.
void FillRounds(benchmark::State& state, const std::function<void(Grid*)>& fill) {
    Shown shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.Reset(7);
        state.ResumeTiming();
        fill(shown.grid);
        shown.Show();
    }
    if (shown.grid->Rows() != kRows + 1)
        state.SkipWithError("the grid is not complete");
}

void CellByCell(benchmark::State& state) {
    double saldo = 0;
    FillRounds(state, [&](Grid* grid) {
        for (int i = 1; i <= kRows; ++i) {
            grid->SetRows(grid->Rows() + 1);
            grid->SetRow(grid->Rows() - 1);
            saldo += 10.5;
            const QString cells[] = {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                     i % 3 ? QString() : QStringLiteral("*"),
                                     QStringLiteral("05/03/2024"),
                                     QStringLiteral("FACTURA NUMERO %1").arg(i),
                                     QStringLiteral("10.50"),
                                     QStringLiteral("0.00"),
                                     QString::number(saldo, 'f', 2)};
            for (int c = 0; c < 7; ++c) {
                grid->SetCol(c);
                grid->SetText(cells[c]);
            }
        }
    });
}

void WholeRows(benchmark::State& state) {
    FillRounds(state, [](Grid* grid) {
        for (int i = 1; i <= kRows; ++i)
            grid->AddItem(QStringLiteral("R%1\tTORNILLO %1\t3\t10.000\t30.000\t\t30.000").arg(i));
    });
}

void ShadeEverySecondRow(benchmark::State& state) {
    Shown shown;
    Grid* grid = shown.grid;
    shown.Reset(12);
    for (int i = 1; i <= kRows; ++i)
        grid->AddItem(QStringLiteral("1\tAV\t2024\t%1\t05/03/2024\tP").arg(i));
    const QColor grey = ColorFromBgr(0xE0E0E0);
    for (auto _ : state) {
        for (int r = 2; r < grid->Rows(); r += 2) {
            grid->SetRow(r);
            for (int c = 0; c < 12; ++c) {
                grid->SetCol(c);
                grid->SetCellBackColor(grey);
            }
        }
        grid->SetRow(0);
        shown.Show();
    }
}

} // namespace

BENCHMARK(CellByCell)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WholeRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ShadeEverySecondRow)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return CorrerBenchmarks(argc, argv);
}

//-----------------------------------------------------------------------------
// The spreadsheet grid at the size of the largest tables (1000 rows of 50
// columns): setting it up and filling every cell, growing it row by row as
// the dialogs do, and repainting it at the top and at the bottom. Painting
// goes to an off-screen image (the widget's grab), so it is really done.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "controls/orv_spread_sheet.h"
#include "platform/testing/bench_support.h"

namespace {

constexpr int kCols = 50;
constexpr int kRows = 1000;

// A top-level window holding a grid over its whole client area.
struct GridView {
    CWnd view;
    COrvSpreadSheet grid;

    GridView(int cols, int rows) {
        view.CreateEx(0, "OrvBenchView", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800), nullptr,
                      0);
        grid.CreateInView(cols, rows, 1, 1, 3, 3, &view);
    }
};

// Columns of text, integer and float cells in turn.
void FormatColumns(COrvSpreadSheet& grid) {
    for (int col = 1; col <= kCols; ++col) {
        const int type = col % 3 == 0 ? kSheetText : col % 3 == 1 ? kSheetInteger : kSheetFloat;
        grid.SetColCellType(col, type);
        grid.SetColLimits(col, 0, 100000);
        grid.SetColFloatRange(col, 0.0f, 1000.0f);
        grid.SetColDecimals(col, 2);
        grid.SetCellText(col, 0, "C" + std::to_string(col));
    }
}

void FillCells(COrvSpreadSheet& grid) {
    grid.SetRedraw(false);
    for (int row = 1; row <= kRows; ++row) {
        grid.SetCellText(0, row, std::to_string(row));
        for (int col = 1; col <= kCols; ++col) {
            switch (col % 3) {
            case 0:
                grid.SetCellText(col, row, "Luminaire " + std::to_string(row));
                break;
            case 1:
                grid.SetCellLong(col, row, row * col);
                break;
            default:
                grid.SetCellFloat(col, row, 0.25f * static_cast<float>(row + col));
                break;
            }
        }
    }
    grid.SetRedraw(true);
}

void BM_GridSetUpAndFill(benchmark::State& state) {
    for (auto _ : state) {
        GridView g(kCols, kRows);
        FormatColumns(g.grid);
        FillCells(g.grid);
        benchmark::DoNotOptimize(orv::testing::GrabWindow(&g.grid));
    }
}
BENCHMARK(BM_GridSetUpAndFill)->Unit(benchmark::kMillisecond);

void BM_GridAddRows(benchmark::State& state) {
    for (auto _ : state) {
        GridView g(kCols, 0);
        FormatColumns(g.grid);
        for (int row = 1; row <= kRows; ++row)
            g.grid.AddRow();
        benchmark::DoNotOptimize(orv::testing::GrabWindow(&g.grid));
    }
}
BENCHMARK(BM_GridAddRows)->Unit(benchmark::kMillisecond);

void BM_GridRepaint(benchmark::State& state) {
    GridView g(kCols, kRows);
    FormatColumns(g.grid);
    FillCells(g.grid);
    bool bottom = false;
    for (auto _ : state) {
        g.grid.SetActiveCell(bottom ? kCols : 1, bottom ? kRows : 1);
        // Draws every cell in view (the widget's own paint, off screen).
        benchmark::DoNotOptimize(orv::testing::GrabWindow(&g.grid));
        bottom = !bottom;
    }
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);

} // namespace

// Pastes arbitrary clipboard texts into a spreadsheet grid of text, integer
// and float columns (one hidden, one locked cell), from a cell or a block
// the first input byte chooses. Any crash, leak, sanitizer report or hang is
// a fault of the clipboard parsers or the cell checks. Qt runs off screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/message.h"
#include "controls/orv_spread_sheet.h"
#include "platform/clipboard.h"
#include "platform/testing/offscreen_app.h"

namespace {

constexpr int kCols = 6;
constexpr int kRows = 6;

struct GridView {
    CWnd view;
    COrvSpreadSheet grid;

    GridView() {
        view.CreateEx(0, "OrvFuzzView", "", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
        grid.CreateInView(kCols, kRows, 1, 1, 3, 3, &view);
        for (int col = 1; col <= kCols; ++col) {
            const int type = col % 3 == 0 ? kSheetText : col % 3 == 1 ? kSheetInteger : kSheetFloat;
            grid.SetColCellType(col, type);
            grid.SetColLimits(col, -1000, 1000);
            grid.SetColFloatRange(col, -1000.0f, 1000.0f);
            grid.SetCellText(col, 0, "C" + std::to_string(col));
        }
        for (int row = 1; row <= kRows; ++row)
            grid.SetCellText(0, row, std::to_string(row));
        grid.SetColHidden(4, true);
        grid.SetCellLock(2, 2, kSheetLocked);
    }
};

GridView* g_view = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    orv::testing::StartOffscreenApplication(argc, argv);
    SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) { return IDOK; });
    g_view = new GridView;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    COrvSpreadSheet& grid = g_view->grid;
    // Bits 0-2 the column, 3-5 the row (from -1, the headers); bit 6 a block
    // from there to the last cell, bit 7 whole rows.
    const int col = (data[0] & 7) % (kCols + 2) - 1, row = ((data[0] >> 3) & 7) % (kRows + 2) - 1;
    grid.ClearSelection();
    grid.SetActiveCell(std::max(col, 1), std::max(row, 1));
    if (data[0] & 0x80)
        grid.SelectBlock(-1, row, -1, kRows);
    else if (data[0] & 0x40)
        grid.SelectBlock(col, row, kCols, kRows);
    SetClipboardText(CString(reinterpret_cast<const char*>(data) + 1, size - 1));
    grid.PasteFromClipboard();
    return 0;
}

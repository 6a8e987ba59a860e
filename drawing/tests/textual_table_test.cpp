// The textual value table in a view window: header texts for axis-parallel
// and oblique grids, the minimum and maximum marks, red text for results not
// valid, the zoom keys, swapped rows and columns, and the copied text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/value_formatter.h"
#include "drawing/draw_textual_table_obj.h"
#include "drawing/tests/result_fixture.h"
#include "platform/clipboard.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "platform/wnd.h"

namespace {

using orv::testing::ProcessEvents;

// Values 1 to 12 over 4 points along AB and 3 along AC; row j along AC.
const std::vector<std::vector<float>> kValues = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};

// Each test gets its own window. The tables are locals of the test bodies, so they are gone before
// TearDown destroys the window they were given.
class TextualTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, so no table is built on a window that was
        // not created.
        ASSERT_TRUE(view.CreateEx(0, "OrvTestView", "", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, 500, 300), nullptr, 0));
    }
    void TearDown() override { view.DestroyWindow(); }
    CWnd view;
};

// The expected text of a value cell: the number, then exactly one mark character, '<' for the
// minimum, '>' for the maximum and a blank otherwise. 6.5 is the mean of the values 1 to 12.
CString Value(float v, char mark) {
    return CValueFormatter(6.5f).FormatValue(v) + mark;
}

TEST_F(TextualTableTest, HeadersValuesAndMarks) {
    ResultFixture f(kValues, {}, 3.0f, 2.0f);
    CDrawTextualTableObj table(f.calc.get(), &view);
    table.Fill(0);
    COrvSpreadSheet& sheet = table.GetSheet();
    // Cells are addressed by column, then row; row 0 and column 0 hold the headers.
    EXPECT_EQ(sheet.GetCellText(0, 0), "    X (m)\nY (m)");
    // Columns along AB at x = 0, 1, 2, 3; rows from the last point along AC
    // down to the first.
    EXPECT_EQ(sheet.GetCellText(1, 0), "  0.00");
    EXPECT_EQ(sheet.GetCellText(4, 0), "  3.00");
    EXPECT_EQ(sheet.GetCellText(0, 1), "  2.00");
    EXPECT_EQ(sheet.GetCellText(0, 3), "  0.00");
    EXPECT_EQ(sheet.GetCellText(1, 3), Value(1, '<'));
    EXPECT_EQ(sheet.GetCellText(4, 1), Value(12, '>'));
    // Column 2 is x = 1 and row 2 is y = 1, so this is kValues[1][1] = 6.
    EXPECT_EQ(sheet.GetCellText(2, 2), Value(6, ' '));

    // Swapped: columns along AC, rows along AB ascending.
    table.Fill(1);
    // A table of other counts is a new one.
    COrvSpreadSheet& turned = table.GetSheet();
    EXPECT_EQ(turned.GetCellText(0, 0), "    Y (m)\nX (m)");
    EXPECT_EQ(turned.GetRowCount(), 4);
    EXPECT_EQ(turned.GetCellText(3, 0), "  2.00");
    EXPECT_EQ(turned.GetCellText(0, 1), "  0.00");
    EXPECT_EQ(turned.GetCellText(0, 4), "  3.00");
    EXPECT_EQ(turned.GetCellText(1, 1), Value(1, '<'));
    EXPECT_EQ(turned.GetCellText(3, 4), Value(12, '>'));
    // Here both directions ascend: column 2 is y = 1 and row 3 is x = 2, which gives kValues[1][2]
    // = 7.
    EXPECT_EQ(turned.GetCellText(2, 3), Value(7, ' '));
}

TEST_F(TextualTableTest, ObliqueGridAndEqualValues) {
    ResultFixture f({{5, 5}, {5, 5}}, {});
    f.grid.SetPointB({3, 3, 0});
    f.grid.SetPointC({-2, 2, 0});
    f.grid.UpdateFrame();
    // The frame is brought up to date with the moved corners before the values are filled in
    // again.
    f.Fill({{5, 5}, {5, 5}});
    ASSERT_NE(f.calc->IsResultGridOblique(), 0);
    CDrawTextualTableObj table(f.calc.get(), &view);
    table.Fill(0);
    EXPECT_EQ(table.GetSheet().GetCellText(0, 0), "    AB(m)\nAC(m)");
    // The two points along AB are the whole side apart: the length of (3, 3) is 4.24.
    EXPECT_EQ(table.GetSheet().GetCellText(2, 0), "  4.24");
    // Equal to both the minimum and the maximum: marked as the minimum.
    EXPECT_EQ(table.GetSheet().GetCellText(1, 1), CValueFormatter(5.0f).FormatValue(5) + '<');
}

// One point along AC leaves zero intervals to divide the side by; its header must still read 0.00,
// as a row and, swapped, as a column.
TEST_F(TextualTableTest, SinglePointAlongASideHasNoStep) {
    ResultFixture f({{1, 2, 3}}, {});
    CDrawTextualTableObj table(f.calc.get(), &view);
    table.Fill(0);
    EXPECT_EQ(table.GetSheet().GetCellText(0, 1), "  0.00");
    EXPECT_EQ(table.GetSheet().GetCellText(3, 0), "  3.00");
    table.Fill(1);
    EXPECT_EQ(table.GetSheet().GetCellText(1, 0), "  0.00");
}

// The colour is read from the active cell, so the cell is activated first; the sheet's active cell
// stays changed afterwards.
COLORREF CellTextColor(COrvSpreadSheet& sheet, int col, int row) {
    sheet.SetActiveCell(col, row);
    return static_cast<COLORREF>(sheet.GetLong(sheet::kForeColor));
}

TEST_F(TextualTableTest, ResultsNotValidShowInRed) {
    ResultFixture f(kValues, {}, 3.0f, 2.0f);
    CDrawTextualTableObj valid(f.calc.get(), &view);
    valid.Fill(0);
    // Taken while the results are still valid, to show that red is not simply the usual text
    // colour.
    const COLORREF normal = CellTextColor(valid.GetSheet(), 2, 2);
    f.calc->Invalidate(1);
    ASSERT_EQ(f.calc->GetResultsValid(), 0);
    CDrawTextualTableObj table(f.calc.get(), &view);
    table.Fill(0);
    EXPECT_EQ(CellTextColor(table.GetSheet(), 2, 2), RGB(255, 0, 0));
    EXPECT_NE(normal, RGB(255, 0, 0));
}

TEST_F(TextualTableTest, ZoomKeysAndTheRangeKeptByFill) {
    ResultFixture f(kValues, {}, 3.0f, 2.0f);
    CDrawTextualTableObj table(f.calc.get(), &view);
    // Nonzero means the key was not used; the zoom keys return 0.
    EXPECT_NE(table.HandleKey('A'), 0);
    EXPECT_EQ(table.GetZoom(), 0);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(table.HandleKey(kKeyZoomIn), 0);
    // The key handler itself goes past the upper limit; the next Fill brings 7 back to 6.
    EXPECT_EQ(table.GetZoom(), 7);
    table.Fill(0);
    EXPECT_EQ(table.GetZoom(), 6);
    for (int k = 0; k < 10; ++k)
        table.HandleKey(kKeyZoomOut);
    table.Fill(0);
    // Ten steps down from 6 would come to -4; Fill raises that to the lower limit, -2.
    EXPECT_EQ(table.GetZoom(), -2);
}

TEST_F(TextualTableTest, CopiesTheTextAsShownAndCoversTheView) {
    ResultFixture f({{1, 2}, {3, 4}}, {}, 1.0f, 1.0f);
    f.CutOutRectangle(0.9f, -0.1f, 0.2f, 0.2f); // takes out point (1, 0)
    f.Fill({{1, 2}, {3, 4}});
    CDrawTextualTableObj table(f.calc.get(), &view);
    table.Fill(0);
    table.CopyToClipboard();
    CString clip;
    ASSERT_TRUE(GetClipboardText(&clip));
    COrvSpreadSheet& sheet = table.GetSheet();
    // The point (1, 0) held the value 2; y = 0 is the bottom row, so its cell is column 2, row 2.
    EXPECT_EQ(sheet.GetCellText(2, 2), "");
    CString expected;
    // Headers are copied too, with tabs between columns and newlines between rows but none at the
    // end. The blank cell leaves an empty field, and the corner header keeps its own newline.
    for (int row = 0; row <= 2; ++row) {
        for (int col = 0; col <= 2; ++col)
            expected += sheet.GetCellText(col, row) + (col < 2 ? "\t" : "");
        if (row < 2)
            expected += "\n";
    }
    EXPECT_EQ(clip, expected);

    // The window started 500 wide, so a sheet at least 600 wide proves that SizeToView followed
    // the new size.
    view.MoveWindow(0, 0, 640, 360);
    table.SizeToView();
    CRect rect;
    sheet.GetClientRect(&rect);
    EXPECT_GE(rect.Width(), 600);
    // Lets pending events, painting among them, run before the window is captured.
    ProcessEvents();
    const std::filesystem::path folder(ORV_DRAWING_TEST_OUTPUT);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(orv::testing::SaveWindowImage(&view, (folder / "textual_table.png").string()));
    EXPECT_MATCHES_REFERENCE((folder / "textual_table.png").string());
}

} // namespace

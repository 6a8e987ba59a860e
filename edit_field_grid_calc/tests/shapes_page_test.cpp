// The shapes page in the grid sheet: the table of the working grid's
// shapes with Add, Duplicate and Delete, generated shapes, the row checks,
// the absolute co-ordinates, preview clicks, and the rows after the
// definition page rebuilt a field grid's automatic shapes.
#include <cmath>
#include <filesystem>

#include "base/numbers.h"
#include "controls/orv_combo_box.h"
#include "drawing/view_projection.h"
#include "edit_field_grid_calc/grid_page.h"
#include "grid_sheet_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"

using orv::testing::ClickCell;
using orv::testing::ProcessEvents;

namespace {

// The generated-row test walks the columns from kName up to kSymY, so it relies on these two being
// the lowest and the highest of the six column numbers, with the others between them.
constexpr int kName = CShapesPage::kColName;
constexpr int kKind = CShapesPage::kColKind;
constexpr int kActive = CShapesPage::kColActive;
constexpr int kSymmetry = CShapesPage::kColSymmetry;
constexpr int kSymX = CShapesPage::kColSymmetryX;
constexpr int kSymY = CShapesPage::kColSymmetryY;

// The numbers stand for the shape kinds as GetKind returns them, and the same numbers come back
// from ShownDialogs, because each kind has its own dialog. An arc is 2, written out below where it
// is needed.
constexpr int kPolygonKind = 3;
constexpr int kPointsKind = 0;
constexpr int kRectangleKind = 1;

using ShapesPage = GridSheetFixture;

// Without a shape there is no row, no dialog and nothing to duplicate or delete; the first Add
// brings all of them. Rows of the table count from 1 and shapes from 0, so row 2 is GetShape(1)
// here and in every test below.
TEST_F(ShapesPage, AnEmptyGridOpensEmptyAndAddNamesOnAtTheCentre) {
    LayGrid(m_working);
    Run(1, [&] {
        EXPECT_EQ(Table().GetRowCount(), 0);
        EXPECT_TRUE(ShownDialogs().empty());
        EXPECT_FALSE(Enabled(CShapesPage::kDuplicateId));
        EXPECT_FALSE(Enabled(CShapesPage::kDeleteId));

        orv::testing::Click(Item(CShapesPage::kAddId));
        orv::testing::Click(Item(CShapesPage::kAddId));
        EXPECT_EQ(ShapeNames(), (std::vector<std::string>{"Shape 1", "Shape 2"}));
        // Asserted rather than expected, because the lines after it read row 2 and dereference
        // shape 1, which would not be there if Add had failed.
        ASSERT_EQ(Table().GetRowCount(), 2);
        EXPECT_EQ(Cell(kName, 2), "Shape 2");
        EXPECT_EQ(Table().GetActiveRow(), 2);
        EXPECT_TRUE(Table().IsRowSelected(2));
        const CShape& added = *m_working.GetShape(1);
        EXPECT_EQ(added.GetKind(), kRectangleKind);
        EXPECT_EQ(added.GetActive(), 1);
        EXPECT_EQ(added.GetChangeProportionally(), 1);
        // A new shape takes the middle of the grid as its symmetry origin, in grid co-ordinates,
        // and the cell shows the x of 5 with two decimals.
        EXPECT_EQ(added.GetSymmetryOrigin(), CVector2D(5, 4));
        EXPECT_EQ(Cell(kSymX, 2), "5.00");
        EXPECT_EQ(ShownDialogs(), std::vector<int>{kRectangleKind});
        EXPECT_TRUE(Enabled(CShapesPage::kDuplicateId));
        EXPECT_TRUE(Enabled(CShapesPage::kDeleteId));
    });
}

// The generated shape stands between two ordinary ones, so the test can tell a delete that skips
// it from one that stops at it. Its copy goes through the same delete and has to disappear with
// the ordinary shapes.
TEST_F(ShapesPage, GeneratedShapesAreLockedStayOnDeleteAndDuplicateAsOrdinaryShapes) {
    LayGrid(m_working);
    AddShape(m_working, "Mine", ShapeKind::Rectangle);
    AddShape(m_working, "Penalty", ShapeKind::Arc, 7);
    AddShape(m_working, "Yours", ShapeKind::Points);
    Run(1, [&] {
        ASSERT_EQ(Table().GetRowCount(), 3);
        // The generated row: every cell but the active flag locked, its
        // dialog read-only.
        ASSERT_TRUE(ClickCell(&Table(), kName, 2));
        for (int col = kName; col <= kSymY; ++col)
            EXPECT_EQ(Table().GetCellLock(col, 2), col == kActive ? kSheetEditable : kSheetLocked)
                << col;
        EXPECT_EQ(ShownDialogs(), std::vector<int>{2});
        // A read-only edit field stays enabled, so its text can still be selected and copied. The
        // control checked after it has no such state to show and is disabled instead.
        CWnd* radius = Dialog(ShapeKind::Arc).GetDlgItem(4203);
        EXPECT_TRUE(radius->IsWindowEnabled());
        EXPECT_TRUE(radius->GetStyle() & ES_READONLY);
        EXPECT_FALSE(Dialog(ShapeKind::Arc).GetDlgItem(4205)->IsWindowEnabled());

        // Its active flag may still be switched.
        ASSERT_TRUE(ClickCell(&Table(), kActive, 2));
        // Pending events are run before the shape is read, so that the click has had its full
        // effect on the model.
        ProcessEvents();
        EXPECT_EQ(m_working.GetShape(1)->GetActive(), 0);

        // Duplicate makes an ordinary copy.
        Table().SelectRow(2);
        // The row is selected by code here, so the test sends the select notification itself. The
        // page sets its buttons by it, as after a selection by the user.
        Table().Notify(kSheetNotifySelect, 0, 2);
        EXPECT_TRUE(Enabled(CShapesPage::kDuplicateId));
        Page().OnDuplicate();
        ASSERT_EQ(m_working.GetShapes().GetCount(), 4);
        const CShape& copy = *m_working.GetShape(3);
        // The copy goes to the end of the list, index 3 and row 4, and gets a 1 after the name it
        // was made from. The generated flag and the id 7 are both cleared; with the flag still
        // set, the delete below would leave the copy standing.
        EXPECT_EQ(copy.GetName(), "Penalty1");
        EXPECT_EQ(copy.GetGenerated(), 0);
        EXPECT_EQ(copy.GetGeneratedId(), 0);
        EXPECT_EQ(copy.GetKind(), 2);
        EXPECT_EQ(Table().GetCellLock(kName, 4), kSheetEditable);

        // Delete of all rows, from the last to the first, leaves the
        // generated shape.
        Table().SelectBlock(-1, 1, -1, 4);
        // Four whole rows are selected now. Duplicate needs exactly one row, while Delete needs at
        // least one ordinary shape in the selection, so the two buttons part ways.
        Table().Notify(kSheetNotifySelect, 0, 1);
        EXPECT_FALSE(Enabled(CShapesPage::kDuplicateId)) << "more than one row";
        ASSERT_TRUE(Enabled(CShapesPage::kDeleteId));
        orv::testing::Click(Item(CShapesPage::kDeleteId));
        EXPECT_EQ(ShapeNames(), std::vector<std::string>{"Penalty"});
        // Mine, Yours and Penalty1 are gone, and the generated shape has moved up from row 2 to
        // row 1.
        ASSERT_EQ(Table().GetRowCount(), 1);
        EXPECT_EQ(Cell(kName, 1), "Penalty");

        // Only the generated row selected: nothing to delete.
        Table().SelectRow(1);
        Table().Notify(kSheetNotifySelect, 0, 1);
        EXPECT_FALSE(Enabled(CShapesPage::kDeleteId));
    });
}

// The three points are given to a rectangle, which has no use for them. The change of kind must
// hand them on to the polygon dialog and move the shape's origin to that of the grid.
TEST_F(ShapesPage, APolygonGetsTheOriginAndShowsItsPoints) {
    LayGrid(m_working);
    CShape* shape = AddShape(m_working, "Table", ShapeKind::Rectangle);
    SetPoints(*shape, {{1, 1, 0}, {3, 1, 0}, {2, 2, 0}});
    Run(1, [&] {
        EXPECT_EQ(ShownDialogs(), std::vector<int>{kRectangleKind});
        // The item is chosen by its value, which is the kind number, and not by its place in the
        // list: polygon has the value 3 but is the second item.
        Choose(kKind, 1, kPolygonKind);
        EXPECT_EQ(ShownDialogs(), std::vector<int>{kPolygonKind});
        EXPECT_EQ(m_working.GetShape(0)->GetKind(), kPolygonKind);
        EXPECT_EQ(m_working.GetShape(0)->GetOrigin(), CVector2D(0, 0));
        auto* list = static_cast<CListBox*>(Dialog(ShapeKind::Polygon).GetDlgItem(4215));
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(m_working.GetShape(0)->GetPoints().GetCount(), 3);
    });
}

// The symmetry works like two bits: 1 opens the x cell, 2 opens the y cell, 3 opens both and 0
// locks both.
TEST_F(ShapesPage, TheSymmetryLocksItsOriginCells) {
    LayGrid(m_working);
    AddShape(m_working, "Table", ShapeKind::Rectangle);
    struct Case {
        int16_t symmetry;
        int x, y;
    } cases[] = {{0, kSheetLockedGrey, kSheetLockedGrey},
                 {1, kSheetEditable, kSheetLockedGrey},
                 {2, kSheetLockedGrey, kSheetEditable},
                 {3, kSheetEditable, kSheetEditable}};
    // All cases run on one open sheet, so the locks are tested in both directions: going from 1 to
    // 2 has to lock x again while it opens y.
    Run(1, [&] {
        for (const Case& c : cases) {
            Choose(kSymmetry, 1, static_cast<SheetItemValue>(c.symmetry));
            EXPECT_EQ(Table().GetCellLock(kSymX, 1), c.x) << c.symmetry;
            EXPECT_EQ(Table().GetCellLock(kSymY, 1), c.y) << c.symmetry;
            EXPECT_EQ(m_working.GetShape(0)->GetSymmetry(), c.symmetry);
        }
    });
}

// A row is checked when it is left, not while the cursor moves inside it. Each case therefore
// makes one row invalid, moves within it, tries another row and then tries to leave the page. All
// cases share one sheet, so each has to put right what would stop the next.
TEST_F(ShapesPage, RowChecks) {
    LayGrid(m_working);
    AddShape(m_working, "Table", ShapeKind::Rectangle);
    AddShape(m_working, "Chair", ShapeKind::Rectangle);
    AddShape(m_working, "Stage", ShapeKind::Polygon);
    // The points are used only for row 3, the polygon. In the crossing case the edge from (0, 0)
    // to (2, 2) meets the edge from (2, 0) to (0, 2) at (1, 1). In the last case the second and
    // third corners are both (1, 0); it gives the same message, 67.
    struct Case {
        const char* what;
        int row;
        std::string name;
        std::vector<CVector3D> points;
        int message;
    } cases[] = {
        {"a taken name", 1, "Chair", {}, 170},
        {"a blank name", 1, " ", {}, 169},
        {"two corners", 3, "Stage", {{0, 0, 0}, {1, 0, 0}}, 188},
        {"crossing edges", 3, "Stage", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, 67},
        {"coinciding corners", 3, "Stage", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 67},
    };
    // The polygon's corners replaced in its dialog, as a user does.
    auto replaceCorners = [&](const std::vector<CVector3D>& points) {
        // This works on the dialog of the active row's shape, so row 3 has to be active before it
        // is called.
        CShapeDlg& dialog = Dialog(ShapeKind::Polygon);
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(4215));
        // The first point is selected and removed until the list is empty. SendMessage returns
        // only when the command has been handled, so the count is up to date at each turn of the
        // loop.
        while (list->GetCount() > 0) {
            list->SetCurSel(0);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(4214, BN_CLICKED), 0);
        }
        for (const CVector3D& p : points)
            dialog.AddPoint(p);
    };
    Run(1, [&] {
        for (const Case& c : cases) {
            if (c.row == 3) {
                ASSERT_TRUE(ClickCell(&Table(), kName, 3));
                replaceCorners(c.points);
                // The dialog passes bad corners on to the shape, coinciding ones included: four
                // points in, four points stored. It is the check on leaving the row that finds
                // them.
                ASSERT_EQ(m_working.GetShape(2)->GetPoints().GetCount(),
                          static_cast<int32_t>(c.points.size()));
            }
            // The name is typed in the polygon cases too, though it does not change there. The
            // cursor key that follows then always leaves the name cell for the kind cell, which is
            // why the kind column is expected further down.
            TypeInto(kName, c.row, c.name);
            // Within the row: kept silently, the shape keeps its name.
            orv::testing::PressKey(VK_RIGHT);
            EXPECT_TRUE(TakeMessages().empty()) << c.what;
            EXPECT_EQ(m_working.GetShape(static_cast<int16_t>(c.row - 1))->GetName(),
                      c.row == 1 ? "Table" : "Stage")
                << c.what;
            // To another row: refused, back to the cell that was left.
            ASSERT_TRUE(ClickCell(&Table(), kName, 2));
            ProcessEvents();
            EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(c.message)}) << c.what;
            // The refused move leads back to the kind cell, where the cursor stood last, and not
            // to the name cell that holds the mistake.
            EXPECT_EQ(Table().GetActiveRow(), c.row) << c.what;
            EXPECT_EQ(Table().GetActiveCol(), kKind) << c.what;
            // Nor may the page be left.
            EXPECT_FALSE(Page().OnKillActive()) << c.what;
            // TakeMessages also empties the list, so this counts only the message that
            // OnKillActive raised.
            EXPECT_EQ(TakeMessages().size(), 1u) << c.what;
            // With a valid name back in place, row 1 can be left for the next case. The corners of
            // a polygon case stay wrong until the next case, or the triangle after the loop,
            // replaces them.
            TypeInto(kName, c.row, c.row == 1 ? "Table" : "Stage");
        }
        // Row 3 is still active after the last refused move, so its dialog is at hand. Three
        // corners without a crossing are enough to make the row valid and to open the way to other
        // rows and out of the page.
        replaceCorners({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
        ASSERT_TRUE(ClickCell(&Table(), kName, 1));
        ProcessEvents();
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Table().GetActiveRow(), 1);
        EXPECT_TRUE(Page().OnKillActive());
        EXPECT_TRUE(TakeMessages().empty());
    });
}

// The grid asks for absolute co-ordinates in both cases, but the stored flag alone does not
// decide. In the first case AB runs along +x and AC along +y. With A and B swapped, AB runs along
// -x and AC goes from (12, 3) to (2, 8), at a slant.
TEST_F(ShapesPage, AbsoluteCoordinatesAreOfferedOnlyAlongTheProjectAxes) {
    struct Case {
        const char* what;
        CVector3D a, b, c;
        bool offered;
    } cases[] = {{"along the axes", {2, 3, 0}, {12, 3, 0}, {2, 8, 0}, true},
                 {"A and B swapped", {12, 3, 0}, {2, 3, 0}, {2, 8, 0}, false}};
    for (const Case& c : cases) {
        // A fresh grid for each case keeps the points and the flag of the case before from
        // carrying over.
        m_working = CGrid();
        m_working.SetPointA(c.a);
        m_working.SetPointB(c.b);
        m_working.SetPointC(c.c);
        m_working.SetPointsAB(3);
        m_working.SetPointsAC(3);
        m_working.SetAbsoluteCoordinates(1);
        Run(1, [&] {
            EXPECT_EQ(Enabled(CShapesPage::kAbsoluteId), c.offered) << c.what;
            EXPECT_EQ(Page().IsAbsolute(), c.offered) << c.what;
        });
    }
}

TEST_F(ShapesPage, AbsoluteCoordinatesConvertBothWaysWithoutDrift) {
    LayGrid(m_working); // A at (2, 3, 0)
    CShape* table = AddShape(m_working, "Table", ShapeKind::Rectangle);
    // The values have a third decimal that the two-decimal cells and fields cannot show. Reading
    // 1.23 back from the text would lose the 0.004, so an untouched field must not overwrite the
    // stored value.
    table->SetOrigin(CVector2D(1.234f, 0.5f));
    table->SetSymmetry(3);
    table->SetSymmetryOrigin(CVector2D(5.006f, 4));
    CShape* points = AddShape(m_working, "Spots", ShapeKind::Points);
    SetPoints(*points, {{0.333f, 0.5f, 0}, {1, 2, 0}});
    const CShape tableBefore(*table);
    const CShape pointsBefore(*points);
    Run(1, [&] {
        ASSERT_TRUE(ClickCell(&Table(), kName, 2));
        auto* check = static_cast<CButton*>(Item(CShapesPage::kAbsoluteId));
        // The rounds switch absolute co-ordinates on, off and on again. The odd number matters:
        // the typed values after the loop are meant as absolute positions.
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(check->IsWindowEnabled());
            orv::testing::ClickAt(check, 6, 5);
            const bool absolute = round % 2 == 0;
            ASSERT_EQ(check->GetCheck(), absolute ? 1 : 0);
            ASSERT_EQ(Page().IsAbsolute(), absolute);
            EXPECT_EQ(m_working.GetAbsoluteCoordinates(), absolute ? 1 : 0);
            EXPECT_EQ(Table().GetActiveRow(), 2) << "relabelling keeps the active row";
            EXPECT_EQ(ShownDialogs(), std::vector<int>{kPointsKind});
            // Row 1 is relabelled although row 2 is active. With A at x = 2, the stored 5.006
            // becomes 7.006 and shows as 7.01.
            EXPECT_EQ(Cell(kSymX, 1), absolute ? "7.01" : "5.01");
            EXPECT_EQ(std::string(Dialog(ShapeKind::Points).GetDlgItem(4229)->GetWindowText()),
                      absolute ? "3.00" : "1.00");
            auto* list = static_cast<COrvListBox*>(Dialog(ShapeKind::Points).GetDlgItem(4170));
            // The second point, (1, 2), is shifted by A, (2, 3), and shows as 3.00 and 5.00.
            EXPECT_EQ(std::string(list->GetItemText(1)), absolute ? "3.00\t5.00" : "1.00\t2.00");
            EXPECT_EQ(std::string(Dialog(ShapeKind::Points).GetDlgItem(4222)->GetWindowText()),
                      DialogText(absolute ? 2677 : 2450));
            // Committing both rows reads everything back.
            ASSERT_TRUE(ClickCell(&Table(), kName, 1));
            EXPECT_EQ(std::string(Dialog(ShapeKind::Rectangle).GetDlgItem(4176)->GetWindowText()),
                      absolute ? "3.23" : "1.23");
            ASSERT_TRUE(ClickCell(&Table(), kSymX, 1));
            ASSERT_TRUE(ClickCell(&Table(), kName, 2));
            orv::testing::PressKey(VK_RIGHT);
            EXPECT_TRUE(TakeMessages().empty());
            // The comparison is with the copies taken before the sheet opened, not with the round
            // before, so small errors cannot add up unnoticed.
            EXPECT_TRUE(m_working.GetShape(0)->IsEqual(tableBefore)) << round;
            EXPECT_TRUE(m_working.GetShape(1)->IsEqual(pointsBefore)) << round;
        }
        // A typed absolute position is stored in grid co-ordinates.
        ASSERT_TRUE(Page().IsAbsolute());
        // The x of A is taken off again on the way in: 6.5 - 2 = 4.5.
        TypeInto(kSymX, 1, "6.5");
        ASSERT_TRUE(ClickCell(&Table(), kName, 1));
        EXPECT_FLOAT_EQ(m_working.GetShape(0)->GetSymmetryOrigin().x, 4.5f);
        // The dialog field writes through to the shape without leaving the row: 4 less the y of A,
        // 3, gives an origin y of 1.
        TypeOver(Dialog(ShapeKind::Rectangle).GetDlgItem(4177), "4");
        EXPECT_FLOAT_EQ(m_working.GetShape(0)->GetOrigin().y, 1.0f);
    });
}

// A click in the preview goes to the shape of the active row. That is Spots in row 1 when the
// sheet opens, and Outline once row 2 has been clicked.
TEST_F(ShapesPage, APreviewClickOnAGridPointAddsItAndKeepsTheZoom) {
    LayGrid(m_working);
    AddShape(m_working, "Spots", ShapeKind::Points);
    AddShape(m_working, "Outline", ShapeKind::Polygon);
    Run(1, [&] {
        ProcessEvents();
        COrvMonitor& monitor = Page().GetMonitor();
        ASSERT_TRUE(monitor.IsFitted());
        orv::testing::Click(Item(4169)); // zoom in
        ProcessEvents();
        // The view is zoomed before the scale is noted, so a view fitted afresh after the click
        // would show a different scale. IsFitted is true before and after and could not tell the
        // two apart.
        const float scale = monitor.GetProjection()->GetScaleX();
        CPoint p;
        ASSERT_TRUE(monitor.GetProjection()->ProjectPoint(m_working.GetPoint(3, 2), p));
        // The click is off by one pixel each way, yet the stored point must be (3, 2) itself: the
        // click is drawn to the grid point near it.
        orv::testing::ClickAt(&monitor, p.x + 1, p.y - 1);
        ProcessEvents();
        const CShape* spots = m_working.GetShape(0);
        ASSERT_EQ(spots->GetPoints().GetCount(), 1);
        const CVector3D added = spots->GetPoints().GetPoints().GetAt(0);
        EXPECT_NEAR(added.x, 3, 1e-5);
        EXPECT_NEAR(added.y, 2, 1e-5);
        EXPECT_TRUE(monitor.IsFitted());
        EXPECT_FLOAT_EQ(monitor.GetProjection()->GetScaleX(), scale) << "the zoom stays";

        // Halfway between points: nothing.
        CPoint q;
        // This is grid position (3.5, 2.5), the middle of a cell and as far as possible from the
        // four points around it.
        ASSERT_TRUE(monitor.GetProjection()->ProjectPoint(
            (m_working.GetPoint(3, 2) + m_working.GetPoint(4, 3)) * 0.5f, q));
        orv::testing::ClickAt(&monitor, q.x, q.y);
        ProcessEvents();
        EXPECT_EQ(m_working.GetShape(0)->GetPoints().GetCount(), 1);

        // A polygon takes the point too; a rectangle does not.
        ASSERT_TRUE(ClickCell(&Table(), kName, 2));
        orv::testing::ClickAt(&monitor, p.x, p.y);
        EXPECT_EQ(m_working.GetShape(1)->GetPoints().GetCount(), 1);
        Choose(kKind, 2, kRectangleKind);
        orv::testing::ClickAt(&monitor, p.x, p.y);
        // The point placed while the shape was a polygon is still there after the change to a
        // rectangle, so the count stays at 1 and does not fall to 0.
        EXPECT_EQ(m_working.GetShape(1)->GetPoints().GetCount(), 1);
    });
}

// A vertex placed by a click lands on the clicked grid point: the shape is
// drawn through its own frame (a point list's is the grid's), and a point
// list takes out exactly that point, in grid and absolute co-ordinates,
// whatever turn the shape has or an earlier kind left behind.
TEST_F(ShapesPage, AClickedVertexIsDrawnAndCutOutWhereItWasClicked) {
    const struct {
        const char* what;
        ShapeKind kind;
        double rotationDeg;
        bool absolute;
    } cases[] = {{"points", ShapeKind::Points, 0, false},
                 {"points left turned", ShapeKind::Points, 30, false},
                 {"points left turned, absolute", ShapeKind::Points, 30, true},
                 {"polygon turned", ShapeKind::Polygon, 30, false},
                 {"polygon turned, absolute", ShapeKind::Polygon, 30, true},
                 {"polygon turned back, absolute", ShapeKind::Polygon, -90, true}};
    for (const auto& c : cases) {
        m_working = CGrid();
        LayGrid(m_working);
        // The flag is set before the sheet opens, so the page starts in that mode; the assertion
        // inside makes sure that it did.
        m_working.SetAbsoluteCoordinates(c.absolute ? 1 : 0);
        CShape* shape = AddShape(m_working, "Clicked", c.kind);
        shape->SetOrigin(CVector2D());
        shape->SetRotation(c.rotationDeg * kRadPerDeg);
        Run(1, [&] {
            ProcessEvents();
            ASSERT_EQ(Page().IsAbsolute(), c.absolute) << c.what;
            COrvMonitor& monitor = Page().GetMonitor();
            CPoint p;
            ASSERT_TRUE(monitor.GetProjection()->ProjectPoint(m_working.GetPoint(3, 2), p));
            orv::testing::ClickAt(&monitor, p.x, p.y);
            ProcessEvents();
            const CShape& clicked = *m_working.GetShape(0);
            ASSERT_EQ(clicked.GetPoints().GetCount(), 1) << c.what;
            // The vertex is stored in the shape's own co-ordinates. For a turned polygon these
            // differ from (3, 2), so the position is checked through OwnToGrid and not on the
            // vertex itself.
            const CVector3D vertex = clicked.GetPoints().GetPoints().GetAt(0);
            // Drawn where it was clicked: the shape's own frame takes the
            // vertex to grid point (3, 2).
            const CVector2D drawn = clicked.OwnToGrid({vertex.x, vertex.y});
            EXPECT_NEAR(drawn.x, 3, 1e-4) << c.what;
            EXPECT_NEAR(drawn.y, 2, 1e-4) << c.what;
            // Only a point list can be checked for cut-out points here, as a polygon with a single
            // corner encloses nothing.
            if (c.kind == ShapeKind::Points) {
                for (int i = 0; i < m_working.GetPointsAB(); ++i)
                    for (int j = 0; j < m_working.GetPointsAC(); ++j)
                        EXPECT_EQ(m_working.IsPointIncluded(i, j), i == 3 && j == 2 ? 0 : 1)
                            << c.what << " " << i << "," << j;
            }
        });
    }
}

// A polygon clicked on grid points of a grid turned 30° cuts out exactly
// the clicked points, the points along its edges between them and those
// inside: (1, 1), (7, 1), (7, 4), (4, 7) and (1, 7), a square of 7 × 7
// points less the corner beyond the diagonal i + j = 11.
TEST_F(ShapesPage, APolygonClickedOnATurnedGridCutsOutItsOutlineAndInside) {
    const double t = 30 * kRadPerDeg;
    const CVector3D a(2, 3, 0);
    // Takes a position in the grid's own axes to project co-ordinates: turn by 30°, then shift by
    // A. B is turned(10, 0), about (10.66, 8), and C is turned(0, 8), about (-2, 9.93).
    const auto turned = [&](double u, double v) {
        return CVector3D(static_cast<float>(a.x + u * std::cos(t) - v * std::sin(t)),
                         static_cast<float>(a.y + u * std::sin(t) + v * std::cos(t)), 0);
    };
    m_working.SetName("Turned");
    m_working.SetPointA(a);
    m_working.SetPointB(turned(10, 0));
    m_working.SetPointC(turned(0, 8));
    // Eleven points over a length of 10 and nine over 8 put the points 1 apart, so the indexes i
    // and j are also grid co-ordinates.
    m_working.SetPointsAB(11);
    m_working.SetPointsAC(9);
    CShape* outline = AddShape(m_working, "Outline", ShapeKind::Polygon);
    outline->SetOrigin(CVector2D());
    Run(1, [&] {
        ProcessEvents();
        COrvMonitor& monitor = Page().GetMonitor();
        // The order of the clicks is the order of the corners. The edge from (1, 7) back to (1, 1)
        // is never clicked, but its points are expected to be cut out as well.
        const int clicked[][2] = {{1, 1}, {7, 1}, {7, 4}, {4, 7}, {1, 7}};
        for (const auto& ij : clicked) {
            CPoint p;
            ASSERT_TRUE(monitor.GetProjection()->ProjectPoint(m_working.GetPoint(ij[0], ij[1]), p));
            orv::testing::ClickAt(&monitor, p.x, p.y);
            ProcessEvents();
        }
        ASSERT_EQ(m_working.GetShape(0)->GetPoints().GetCount(), 5);
        for (int i = 0; i < m_working.GetPointsAB(); ++i)
            for (int j = 0; j < m_working.GetPointsAC(); ++j) {
                // The comparisons include the edges, so (6, 5) and (5, 6) on the diagonal count as
                // inside. Six of the 49 points lie beyond it, which leaves 43 cut out.
                const bool inside = i >= 1 && i <= 7 && j >= 1 && j <= 7 && i + j <= 11;
                EXPECT_EQ(m_working.IsPointIncluded(i, j), inside ? 0 : 1) << i << "," << j;
            }
    });
}

// A turned shape whose kind the user changes in its row (the list of the
// kind cell opened with Alt+Down, the item chosen with the keys): a point
// list or a polygon grows from the grid's origin; a point list has no frame
// of its own and keeps no turn, a polygon keeps its rotation, which its
// dialog shows and edits.
TEST_F(ShapesPage, ATurnedShapeChangedToAPointListLeavesNoTurnBehind) {
    // The items of the kind list, in order: rectangle, polygon, arc, points.
    constexpr UINT kPolygonItem = 2, kPointsItem = 4;
    // The item is the place in the opened list and the kind is the number stored, and they differ:
    // polygon is item 2 with kind 3, points is item 4 with kind 0.
    const struct {
        const char* what;
        ShapeKind from;
        UINT item;
        int16_t kind;
        double rotation;
    } cases[] = {
        {"rectangle to point list", ShapeKind::Rectangle, kPointsItem, kPointsKind, 0.0},
        {"arc to point list", ShapeKind::Arc, kPointsItem, kPointsKind, 0.0},
        {"rectangle to polygon", ShapeKind::Rectangle, kPolygonItem, kPolygonKind, kPi / 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_working = CGrid();
        LayGrid(m_working);
        CShape* turned = AddShape(m_working, "Turned", c.from);
        // The origin is set away from (0, 0), so that the reset by the change of kind can be seen.
        turned->SetOrigin(CVector2D(2, 1));
        turned->SetRotation(kPi / 6);
        Run(1, [&] {
            ASSERT_TRUE(ClickCell(&Table(), kKind, 1));
            // The choice is posted before the key that opens the list, so that it is already
            // waiting when the list comes up.
            orv::testing::PostTask(
                [&] { EXPECT_TRUE(orv::testing::ChoosePopupItemWithKeys(c.item)); });
            orv::testing::KeyClick(VK_DOWN, false, false, true);
            ProcessEvents();
            const CShape& changed = *m_working.GetShape(0);
            EXPECT_EQ(changed.GetKind(), c.kind);
            // The comparison is exact: the turn is either set to 0 or left untouched, and a value
            // rounded on its way through the dialog would fail.
            EXPECT_EQ(changed.GetRotation(), c.rotation);
            EXPECT_EQ(changed.GetOrigin(), CVector2D(0, 0));
        });
    }
}

// The definition page rebuilds a field grid's automatic shapes in front of
// the user's own: the rows must follow.
TEST_F(ShapesPage, RowsFollowTheAutomaticShapesTheDefinitionPageRebuilt) {
    auto* court = new CField;
    court->SetName("Court");
    court->SetWidth(20);
    court->SetLength(10);
    // The court has to be among the project's fields, because the test later picks it by name from
    // the list on the definition page.
    m_project->GetFields().Add(court);
    LayGrid(m_working, {0, 0, 0});
    m_working.SetCoupling(GridCoupling::Field);
    m_working.SetField(court);
    AddShape(m_working, "Goal area", ShapeKind::Arc, 1);
    AddShape(m_working, "Mine", ShapeKind::Rectangle);
    // The stand-in of the coordinator: the grid on a field gets two
    // automatic shapes, first in the list.
    m_onUpdate = [](CGrid& grid) {
        CListShape& shapes = grid.GetShapes();
        // Deleting moves the later shapes down by one, so the loop runs from the last to the first
        // and skips none. The index has to be signed to pass 0 and end at -1.
        for (int16_t i = static_cast<int16_t>(shapes.GetCount() - 1); i >= 0; --i)
            if (shapes.GetAt(i)->GetGenerated())
                grid.DeleteShape(i);
        if (!grid.GetField())
            return;
        for (const char* name : {"Centre circle", "Penalty arc"}) {
            auto* shape = new CShape;
            shape->SetName(name);
            shape->SetKind(ShapeKind::Arc);
            shape->SetGenerated(1);
            shape->SetGeneratedId(2);
            // Each shape is put in front of the one before, so the list ends up in reverse:
            // Penalty arc, then Centre circle, then the user's shapes.
            shapes.InsertAt(0, shape);
        }
    };
    Run(1, [&] {
        ASSERT_EQ(Table().GetRowCount(), 2);
        ASSERT_TRUE(ClickCell(&Table(), kName, 2));
        EXPECT_EQ(Cell(kName, 2), "Mine");
        // To the definition page: choose the field again through the list.
        ASSERT_TRUE(m_sheet->SetActivePage(0));
        auto* list = static_cast<COrvComboBox*>(m_sheet->GetGridPage().GetDlgItem(4111));
        // Setting the selection by code sends no notification, so the test sends CBN_SELCHANGE
        // itself. The first item is chosen before the court, so that the court comes as a change.
        list->SetCurSel(0);
        m_sheet->GetGridPage().SendMessage(WM_COMMAND, MAKEWPARAM(4111, CBN_SELCHANGE), 0);
        for (int i = 0; i < list->GetCount(); ++i)
            if (std::string(list->GetItemText(i)) == "Court")
                list->SetCurSel(i);
        m_sheet->GetGridPage().SendMessage(WM_COMMAND, MAKEWPARAM(4111, CBN_SELCHANGE), 0);
        // Goal area was generated and has been replaced; Mine has moved from index 1 to index 2.
        ASSERT_EQ(ShapeNames(), (std::vector<std::string>{"Penalty arc", "Centre circle", "Mine"}));
        ASSERT_TRUE(m_sheet->SetActivePage(1));

        ASSERT_EQ(Table().GetRowCount(), 3);
        EXPECT_EQ(Cell(kName, 1), "Penalty arc");
        EXPECT_EQ(Cell(kName, 3), "Mine");
        // The active row keeps its number, not its shape: row 2 was Mine and is now Centre circle.
        // An edit sent to the old position would change the wrong shape, which the copies taken
        // next would show.
        EXPECT_EQ(Table().GetActiveRow(), 2);
        // Edit the user's row: only "Mine" changes.
        const CShape penalty(*m_working.GetShape(0));
        const CShape centre(*m_working.GetShape(1));
        TypeInto(kName, 3, "Desk");
        // One click does two things: it leaves the name cell, which stores Desk, and it switches
        // the active flag off.
        ASSERT_TRUE(ClickCell(&Table(), kActive, 3));
        ProcessEvents();
        EXPECT_EQ(ShapeNames(), (std::vector<std::string>{"Penalty arc", "Centre circle", "Desk"}));
        EXPECT_EQ(m_working.GetShape(2)->GetActive(), 0);
        EXPECT_EQ(m_working.GetShape(2)->GetKind(), kRectangleKind);
        EXPECT_TRUE(m_working.GetShape(0)->IsEqual(penalty));
        EXPECT_TRUE(m_working.GetShape(1)->IsEqual(centre));
    });
}

TEST_F(ShapesPage, PicturesOfBothPagesOfTheSheet) {
    auto* court = new CField;
    court->SetName("Court");
    court->SetWidth(10);
    court->SetLength(8);
    court->SetPlacement(CPlacement(CVector3D(2, 3, 0), 0, 0, 0, 0));
    m_project->GetFields().Add(court);
    LayGrid(m_working);
    m_working.SetName("Court grid");
    CShape* table = AddShape(m_working, "Table", ShapeKind::Rectangle);
    table->SetOrigin(CVector2D(1, 1));
    table->SetWidth(3);
    table->SetLength(2);
    table->SetSymmetry(1);
    table->SetSymmetryOrigin(CVector2D(5, 4));
    CShape* arc = AddShape(m_working, "Circle", ShapeKind::Arc, 1);
    arc->SetOrigin(CVector2D(5, 4));
    arc->SetAngle(kTwoPi);
    CShape* outline = AddShape(m_working, "Stage", ShapeKind::Polygon);
    SetPoints(*outline, {{6, 5, 0}, {9, 5, 0}, {9, 7, 0}, {7, 7.5f, 0}});
    const std::string folder = ORV_EDIT_FIELD_GRID_CALC_TEST_OUTPUT;
    // The folder has to exist before the pictures are saved; the call does no harm if it is
    // already there.
    std::filesystem::create_directories(folder);
    Run(1, [&] {
        // Row 3 is made active so that the polygon's dialog is the one in the picture.
        ASSERT_TRUE(ClickCell(&Table(), kName, 3));
        ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/grid_shapes.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/grid_shapes.png");
        // The rectangle in project co-ordinates.
        orv::testing::ClickAt(Item(CShapesPage::kAbsoluteId), 6, 5);
        ASSERT_TRUE(ClickCell(&Table(), kName, 1));
        ProcessEvents();
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(m_sheet.get(), folder + "/grid_shapes_absolute.png"));
        // The definition page comes last and is therefore pictured with absolute co-ordinates
        // switched on.
        ASSERT_TRUE(m_sheet->SetActivePage(0));
        ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), folder + "/grid_definition.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/grid_definition.png");
    });
}

} // namespace

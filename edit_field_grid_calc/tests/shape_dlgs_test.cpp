// The shape dialogs on the shapes page: ranges, reading with and without
// messages, the points of point lists and polygons, generated shapes.
#include "grid_sheet_fixture.h"

#include "base/numbers.h"
#include "platform/testing/input_driver.h"

using orv::testing::ClickCell;

namespace {

// Rectangle: origin along AB and AC, width, length, rotation.
constexpr int kRectOriginX = 4176, kRectWidth = 4180, kRectLength = 4181, kRectRotation = 4184;
// Arc: radius, angle, outbound.
constexpr int kArcRadius = 4203, kArcAngle = 4207, kArcOutbound = 4205;
// Polygon: the next point, add, delete, the list.
constexpr int kPolyAB = 4231, kPolyAC = 4172, kPolyAdd = 4213, kPolyDelete = 4214, kPolyList = 4215;
// Point list: the next point, add, delete and the list.
constexpr int kPointsAB = 4229, kPointsAdd = 4174, kPointsDelete = 4173, kPointsList = 4170;

class ShapeDialogs : public GridSheetFixture {
protected:
    void SetUp() override {
        GridSheetFixture::SetUp();
        LayGrid(m_working);
        AddShape(m_working, "Box", ShapeKind::Rectangle);
        AddShape(m_working, "Sector", ShapeKind::Arc);
        CShape* spots = AddShape(m_working, "Spots", ShapeKind::Points);
        SetPoints(*spots, {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
        CShape* outline = AddShape(m_working, "Outline", ShapeKind::Polygon);
        outline->SetOrigin(CVector2D(4, 5));
        CShape* fixed = AddShape(m_working, "Fixed", ShapeKind::Polygon, 3);
        SetPoints(*fixed, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    }
    CWnd* In(ShapeKind kind, int id) { return Dialog(kind).GetDlgItem(id); }
    std::string TextOf(ShapeKind kind, int id) {
        return std::string(In(kind, id)->GetWindowText());
    }
    void Press(ShapeKind kind, int id) {
        Dialog(kind).SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    void SetText(ShapeKind kind, int id, const std::string& text) {
        In(kind, id)->SetWindowText(text.c_str());
    }
};

TEST_F(ShapeDialogs, RangesOfTheRectangleAndTheArc) {
    struct Case {
        ShapeKind kind;
        int id;
        const char* text;
        bool valid;
    } cases[] = {{ShapeKind::Rectangle, kRectWidth, "0", true},
                 {ShapeKind::Rectangle, kRectLength, "0", true},
                 {ShapeKind::Rectangle, kRectWidth, "2000", false},
                 {ShapeKind::Rectangle, kRectOriginX, "-1000", false},
                 {ShapeKind::Rectangle, kRectRotation, "-360", true},
                 {ShapeKind::Arc, kArcAngle, "360", true},
                 {ShapeKind::Arc, kArcAngle, "360.1", false},
                 {ShapeKind::Arc, kArcRadius, "1999.99", true},
                 {ShapeKind::Arc, kArcRadius, "2000", false}};
    Run(1, [&] {
        for (const Case& c : cases) {
            ASSERT_TRUE(
                ClickCell(&Table(), CShapesPage::kColName, c.kind == ShapeKind::Rectangle ? 1 : 2));
            Dialog(c.kind).ShowShape(*Page().ActiveShape());
            SetText(c.kind, c.id, c.text);
            CShape shape(*Page().ActiveShape());
            EXPECT_EQ(Dialog(c.kind).ReadShape(shape, TRUE), c.valid ? TRUE : FALSE) << c.text;
            EXPECT_EQ(TakeMessages().size(), c.valid ? 0u : 1u) << c.text;
            if (!c.valid) {
                EXPECT_EQ(FocusId(), c.id) << c.text;
            }
            Dialog(c.kind).ShowShape(*Page().ActiveShape());
        }
        // A rectangle of 0 by 0 is stored as it is.
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 1));
        SetText(ShapeKind::Rectangle, kRectWidth, "0");
        SetText(ShapeKind::Rectangle, kRectLength, "0");
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 2));
        EXPECT_EQ(m_working.GetShape(0)->GetWidth(), 0.0f);
        EXPECT_EQ(m_working.GetShape(0)->GetLength(), 0.0f);
        EXPECT_TRUE(Page().OnKillActive());
    });
}

TEST_F(ShapeDialogs, ReadingWithoutMessagesStoresTheValidFieldsOnly) {
    Run(1, [&] {
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 1));
        SetText(ShapeKind::Rectangle, kRectWidth, "-1");
        SetText(ShapeKind::Rectangle, kRectLength, "3.5");
        SetText(ShapeKind::Rectangle, kRectRotation, "90");
        CShape shape(*m_working.GetShape(0));
        EXPECT_FALSE(Dialog(ShapeKind::Rectangle).ReadShape(shape, FALSE));
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(shape.GetWidth(), 2.0f) << "the invalid width is skipped";
        EXPECT_EQ(shape.GetLength(), 3.5f);
        EXPECT_NEAR(shape.GetRotation(), kHalfPi, 1e-9);

        // With messages the first invalid field stops the reading; the
        // change-proportionally flag is stored all the same.
        CShape reported;
        reported.SetChangeProportionally(0);
        EXPECT_FALSE(Dialog(ShapeKind::Rectangle).ReadShape(reported, TRUE));
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_EQ(FocusId(), kRectWidth);
        EXPECT_EQ(reported.GetOrigin(), CVector2D(1, 1)) << "read before the width";
        EXPECT_EQ(reported.GetLength(), 0.0f) << "not read after the width";
        EXPECT_EQ(reported.GetRotation(), 0.0);
        EXPECT_EQ(reported.GetChangeProportionally(), 1);

        // The arc's outbound flag goes to the shape as it is clicked.
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 2));
        orv::testing::ClickAt(In(ShapeKind::Arc, kArcOutbound), 6, 5);
        EXPECT_EQ(m_working.GetShape(1)->GetOutbound(), 1);
        // And a typed radius while it is valid.
        GridSheetFixture::TypeOver(In(ShapeKind::Arc, kArcRadius), "2.5");
        EXPECT_EQ(m_working.GetShape(1)->GetRadius(), 2.5f);
    });
}

TEST_F(ShapeDialogs, DeletingPointsSelectsTheNextOrTheNewLast) {
    Run(1, [&] {
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 3));
        auto* list = static_cast<CListBox*>(In(ShapeKind::Points, kPointsList));
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_FALSE(In(ShapeKind::Points, kPointsDelete)->IsWindowEnabled());
        list->SetCurSel(2);
        Dialog(ShapeKind::Points)
            .SendMessage(WM_COMMAND, MAKEWPARAM(kPointsList, LBN_SELCHANGE), 0);
        EXPECT_TRUE(In(ShapeKind::Points, kPointsDelete)->IsWindowEnabled());
        Press(ShapeKind::Points, kPointsDelete);
        EXPECT_EQ(list->GetCurSel(), 1) << "the new last";
        // The Delete key of the list deletes as the button does.
        list->SetCurSel(0);
        list->SetFocus();
        orv::testing::PressKey(VK_DELETE);
        EXPECT_EQ(list->GetCurSel(), 0) << "the one now at the same place";
        const CListD3& left = m_working.GetShape(2)->GetPoints().GetPoints();
        ASSERT_EQ(left.GetCount(), 1);
        EXPECT_EQ(left.GetAt(0).x, 2.0f);
        Press(ShapeKind::Points, kPointsDelete);
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_EQ(m_working.GetShape(2)->GetPoints().GetCount(), 0);
        EXPECT_FALSE(In(ShapeKind::Points, kPointsDelete)->IsWindowEnabled());
    });
}

TEST_F(ShapeDialogs, APolygonsPositionFieldsOnlyFeedTheNextPoint) {
    Run(1, [&] {
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 4));
        EXPECT_EQ(TextOf(ShapeKind::Polygon, kPolyAB), "4.00");
        EXPECT_EQ(TextOf(ShapeKind::Polygon, kPolyAC), "5.00");
        GridSheetFixture::TypeOver(In(ShapeKind::Polygon, kPolyAB), "6");
        EXPECT_EQ(m_working.GetShape(3)->GetOrigin(), CVector2D(4, 5));
        Press(ShapeKind::Polygon, kPolyAdd);
        const CShape& outline = *m_working.GetShape(3);
        ASSERT_EQ(outline.GetPoints().GetCount(), 1);
        EXPECT_EQ(outline.GetPoints().GetPoints().GetAt(0), CVector3D(6, 5, 0));
        EXPECT_EQ(outline.GetOrigin(), CVector2D(4, 5));
        auto* list = static_cast<COrvListBox*>(In(ShapeKind::Polygon, kPolyList));
        EXPECT_EQ(std::string(list->GetItemText(0)), "6.00\t5.00");
        // An invalid position adds nothing, with its message.
        GridSheetFixture::TypeOver(In(ShapeKind::Polygon, kPolyAC), "1000");
        Press(ShapeKind::Polygon, kPolyAdd);
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_EQ(m_working.GetShape(3)->GetPoints().GetCount(), 1);
    });
}

// "x Tab y Return" in the fields of the next point adds the point as Add
// does, and the grid sheet stays; the focus goes back to the first field
// with its text selected, so the next "x Tab y Return" adds the next point,
// in the point list and the polygon alike (and after Add the same). In a
// generated shape's read-only fields Return adds nothing.
TEST_F(ShapeDialogs, XTabYReturnAddsPointAfterPoint) {
    struct Case {
        const char* name;
        int row;
        ShapeKind kind;
        int ab, add;
    } const cases[] = {{"point list", 3, ShapeKind::Points, kPointsAB, kPointsAdd},
                       {"polygon", 4, ShapeKind::Polygon, kPolyAB, kPolyAdd}};
    Run(1, [&] {
        for (const Case& c : cases) {
            ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, c.row));
            const CShape& shape = *m_working.GetShape(c.row - 1);
            const int before = shape.GetPoints().GetCount();
            Dialog(c.kind).FocusControl(c.ab);
            for (const char* x : {"6", "8"}) {
                orv::testing::KeyClicks(x);
                orv::testing::KeyClick(VK_TAB);
                orv::testing::KeyClicks("7");
                orv::testing::KeyClick(VK_RETURN);
                ASSERT_EQ(orv::testing::ModalWindow(), m_sheet.get())
                    << c.name << ": Return added; the sheet stays";
                EXPECT_EQ(FocusId(), c.ab) << c.name;
                int start = -1, end = -1;
                static_cast<CEdit*>(In(c.kind, c.ab))->GetSel(start, end);
                EXPECT_EQ(start, 0) << c.name;
                EXPECT_EQ(end, 1) << c.name << ": the whole of " << x << " selected";
            }
            // By the button the same.
            orv::testing::KeyClicks("9");
            ASSERT_TRUE(orv::testing::ClickDialogControl(&Dialog(c.kind), c.add)) << c.name;
            EXPECT_EQ(FocusId(), c.ab) << c.name;
            const CListD3& points = shape.GetPoints().GetPoints();
            ASSERT_EQ(points.GetCount(), before + 3) << c.name;
            EXPECT_EQ(points.GetAt(before), CVector3D(6, 7, 0)) << c.name;
            EXPECT_EQ(points.GetAt(before + 1), CVector3D(8, 7, 0)) << c.name;
            EXPECT_EQ(points.GetAt(before + 2), CVector3D(9, 7, 0)) << c.name;
            EXPECT_EQ(shape.GetRotation(), 0.0) << c.name << ": nothing typed elsewhere";
            EXPECT_TRUE(TakeMessages().empty()) << c.name;
        }
        // A generated shape's fields leave Return to the sheet.
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 5));
        Dialog(ShapeKind::Polygon).FocusControl(kPolyAB);
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(m_working.GetShape(4)->GetPoints().GetCount(), 3);
    });
}

TEST_F(ShapeDialogs, AGeneratedShapeIsShownReadOnly) {
    Run(1, [&] {
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 5));
        EXPECT_TRUE(In(ShapeKind::Polygon, kPolyAB)->GetStyle() & ES_READONLY);
        for (int id : {kPolyAdd, kPolyDelete, kPolyList, 4219, 4232})
            EXPECT_FALSE(In(ShapeKind::Polygon, id)->IsWindowEnabled()) << id;
        auto* list = static_cast<CListBox*>(In(ShapeKind::Polygon, kPolyList));
        list->SetCurSel(0);
        Press(ShapeKind::Polygon, kPolyDelete);
        EXPECT_EQ(m_working.GetShape(4)->GetPoints().GetCount(), 3);
        // The next ordinary shape is editable again.
        ASSERT_TRUE(ClickCell(&Table(), CShapesPage::kColName, 4));
        EXPECT_FALSE(In(ShapeKind::Polygon, kPolyAB)->GetStyle() & ES_READONLY);
        EXPECT_TRUE(In(ShapeKind::Polygon, kPolyAdd)->IsWindowEnabled());
    });
}

} // namespace

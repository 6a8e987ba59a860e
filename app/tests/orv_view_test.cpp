// The view on the sample project a new user opens first: its scene, the
// result views Show Results opens, the update hints, the view directions
// and the red cross over results that no longer match the model. Each view
// kind is drawn into a PNG for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/calc_controller.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "document_fixture.h"
#include "drawing/draw_primitives.h"
#include "drawing/draw_textual_table_obj.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "platform/mdi.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

namespace {

std::string ViewPng(const std::string& name) {
    return (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
}

int CountOfType(const CDrawObjArray& objects, int type) {
    int n = 0;
    for (const CDrawObj* obj : objects)
        n += obj->GetType() == type ? 1 : 0;
    return n;
}

class OrvViewTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = Open(ORV_SAMPLES_DIR "/office.OVI");
        ASSERT_NE(m_doc, nullptr);
    }
    std::vector<COrvView*> Views() const {
        std::vector<COrvView*> views;
        POSITION pos = m_doc->GetFirstViewPosition();
        while (pos)
            if (auto* view = dynamic_cast<COrvView*>(m_doc->GetNextView(pos)))
                views.push_back(view);
        return views;
    }
    // Draws the view at 800 × 600 pixels; the image.
    static std::unique_ptr<CImageDC> Draw(COrvView& view) {
        auto dc = std::make_unique<CImageDC>(800, 600);
        view.Render(dc.get(), CRect(0, 0, 800, 600));
        return dc;
    }
    // Whether both diagonals are red at a quarter and three quarters of
    // their length: the cross, not the red of an iso band or a luminaire.
    static bool Crossed(const CDC& dc) {
        for (const CPoint p :
             {CPoint(200, 150), CPoint(600, 450), CPoint(600, 150), CPoint(200, 450)})
            if (dc.GetPixel(p.x, p.y) != RGB(255, 0, 0))
                return false;
        return true;
    }

    COrvaliteDocument* m_doc = nullptr;
};

TEST_F(OrvViewTest, TheSampleOpensInATopViewOfRoomLuminairesAndGrid) {
    const std::vector<COrvView*> views = Views();
    ASSERT_EQ(views.size(), 1u);
    COrvView& view = *views[0];
    EXPECT_EQ(view.GetViewKind(), kViewProject2D);
    const auto image = Draw(view);
    image->SavePng(ViewPng("view_sample_top.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_top.png"));
    EXPECT_EQ(CountOfType(view.GetObjects(), kDrawRoom), 1);
    EXPECT_EQ(CountOfType(view.GetObjects(), kDrawLum), 6);
    EXPECT_EQ(CountOfType(view.GetObjects(), kDrawGrid), 1);
    EXPECT_EQ(view.GetProjection()->GetViewType(), kViewTop);
}

TEST_F(OrvViewTest, ShowResultsOpensTheSelectedFormsInTheirOrder) {
    m_doc->ShowResults();
    std::vector<int> kinds;
    for (COrvView* view : Views())
        if (view->IsResultView()) {
            kinds.push_back(view->GetViewKind());
            const auto image = Draw(*view);
            image->SavePng(
                ViewPng("view_sample_result_" + std::to_string(view->GetViewKind()) + ".png")
                    .c_str());
            EXPECT_MATCHES_REFERENCE(
                ViewPng("view_sample_result_" + std::to_string(view->GetViewKind()) + ".png"));
            // The textual table is drawn by its own table code, not by objects.
            if (view->GetViewKind() != kViewTextualTable) {
                EXPECT_FALSE(view->GetObjects().empty()) << view->GetViewKind();
            }
            EXPECT_FALSE(Crossed(*image)) << "computed results carry no cross";
        }
    EXPECT_EQ(kinds, (std::vector<int>{kViewTextualTable, kViewGraphicalTable, kViewIsoContours,
                                       kViewFilledIsoContours}));
}

// The sample's filled-area view with the presentation's colour legend on
// (its levels are chosen relatively): the legend is drawn beside the areas,
// in the areas' colours, and the same results traced again give the very
// same picture.
TEST_F(OrvViewTest, FilledAreasShowTheirLegendInColoursThatStay) {
    m_doc->ShowResults();
    COrvView* filled = nullptr;
    for (COrvView* view : Views())
        if (view->GetViewKind() == kViewFilledIsoContours)
            filled = view;
    ASSERT_NE(filled, nullptr);
    CCalc* calc = filled->GetCalc();
    ASSERT_NE(calc, nullptr);
    EXPECT_NE(calc->GetPresOpt().GetColorLegend(), 0);
    const auto first = Draw(*filled);
    first->SavePng(ViewPng("view_sample_filled_legend.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_filled_legend.png"));
    EXPECT_EQ(CountOfType(filled->GetObjects(), kDrawColorLegend), 1);
    CRect legend = filled->GetProjection()->GetLegendRect(first.get());
    if (legend.top > legend.bottom)
        std::swap(legend.top, legend.bottom);
    ASSERT_FALSE(legend.IsRectEmpty());
    // The bar's boxes: several colours other than white, black and grey.
    std::set<COLORREF> colours;
    for (int y = legend.top; y < legend.bottom; ++y)
        for (int x = legend.left; x < legend.right; ++x) {
            const COLORREF c = first->GetPixel(x, y);
            if (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c))
                colours.insert(c);
        }
    EXPECT_GE(colours.size(), 3u);

    // Traced again from the same values: not one pixel differs.
    calc->ClearPlotData();
    filled->OnUpdate(nullptr, 0, nullptr);
    const auto second = Draw(*filled);
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            differing += first->GetPixel(x, y) != second->GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(OrvViewTest, AnInvalidatedCalculationShowsTheRedCrossUntilComputedAgain) {
    CCalc* calc = m_doc->GetProject()->GetCalcs().GetAt(0);
    COrvView* view = dynamic_cast<COrvView*>(m_doc->OpenView(kViewIsoContours, calc));
    ASSERT_NE(view, nullptr);
    calc->Invalidate(1);
    const auto crossed = Draw(*view);
    crossed->SavePng(ViewPng("view_sample_invalid.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_invalid.png"));
    EXPECT_TRUE(Crossed(*crossed));
    m_doc->ShowResults();
    for (COrvView* v : Views()) {
        if (v->IsResultView()) {
            EXPECT_FALSE(Crossed(*Draw(*v))) << v->GetViewKind();
        }
    }
}

TEST_F(OrvViewTest, HintsRebuildRefitOrOnlyRepaint) {
    COrvView& view = *Views()[0];
    Draw(view);
    const CDrawObj* first = view.GetObjects().front();
    view.GetProjection()->SetZoom(2.0f);
    view.OnUpdate(nullptr, kHintRepaint, nullptr);
    Draw(view);
    EXPECT_EQ(view.GetObjects().front(), first) << "hint 3 keeps the objects";
    EXPECT_EQ(view.GetProjection()->GetZoom(), 2.0f) << "hint 3 keeps the zoom";
    view.OnUpdate(nullptr, kHintLayout, nullptr);
    Draw(view);
    EXPECT_EQ(view.GetObjects().front(), first) << "hint 1 keeps the objects";
    for (LPARAM hint : {kHintRebuild, kHintModel}) {
        const size_t before = view.GetObjects().size();
        // The new scene shows a luminaire the model gained.
        m_doc->GetProject()->AddLum(
            new CLum(CVector3D(1, 1, 2.9), m_doc->GetProject()->GetLumTypes().GetAt(0)), 0, 1.0f);
        view.OnUpdate(nullptr, hint, nullptr);
        Draw(view);
        EXPECT_GT(view.GetObjects().size(), before) << hint;
    }
}

// A desk standing at the working plane's height under the sample's
// luminaires: the plane's points on its top get the light they get without
// it, and the filled areas show its top lit (drawn into a PNG for looking
// at). A desk a centimetre taller holds those points inside it: they lose
// their direct light.
TEST_F(OrvViewTest, ADeskAtTheWorkingPlanesHeightShowsItsTopLit) {
    CProjData& project = *m_doc->GetProject();
    ASSERT_TRUE(project.HasRoom());
    const CRoom& room = *project.GetRoom();
    CCalc* calc = project.GetCalcs().GetAt(0);
    const CGrid& grid = *calc->GetDefinition().GetGrid();
    const float floor = room.GetPosition().z, plane = room.GetWorkingPlaneHeight();
    ASSERT_EQ(grid.GetPointA().z, floor + plane) << "the sample's grid is its working plane";
    // Computes, draws the filled areas into the PNG and gives the values.
    const auto compute = [&](const std::string& png) {
        m_doc->ShowResults();
        EXPECT_TRUE(calc->GetResultsValid());
        std::vector<float> values;
        for (int j = 0; j < grid.GetPointsAC(); ++j)
            for (int i = 0; i < grid.GetPointsAB(); ++i)
                values.push_back(calc->GetValues()[j][i]);
        for (COrvView* view : Views())
            if (view->GetViewKind() == kViewFilledIsoContours && view->GetCalc() == calc)
                Draw(*view)->SavePng(ViewPng(png).c_str());
        return values;
    };
    const std::vector<float> without = compute("view_desk_none.png");

    // A 2.4 × 1.6 m desk about the grid's middle.
    const CVector3D middle = grid.GetPointA() + 0.5f * (grid.GetPointB() - grid.GetPointA()) +
                             0.5f * (grid.GetPointC() - grid.GetPointA());
    auto* desk = new CObstacle;
    desk->SetName("Desk");
    desk->SetKind(ObstacleKind::Block);
    desk->GetPlacement() = CPlacement(CVector3D(middle.x - 1.2f, middle.y - 0.8f, floor));
    desk->SetLength(2.4f);
    desk->SetWidth(1.6f);
    desk->SetHeight(plane);
    ASSERT_EQ(project.AddObstacle(desk), 1);
    std::vector<bool> onTop;
    for (int j = 0; j < grid.GetPointsAC(); ++j)
        for (int i = 0; i < grid.GetPointsAB(); ++i) {
            const CVector3D p = grid.GetPoint(i, j);
            onTop.push_back(std::fabs(p.x - middle.x) < 1.19f && std::fabs(p.y - middle.y) < 0.79f);
        }
    ASSERT_GE(std::count(onTop.begin(), onTop.end(), true), 4);

    const std::vector<float> level = compute("view_desk_at_the_working_plane.png");
    ASSERT_EQ(level.size(), without.size());
    for (size_t k = 0; k < level.size(); ++k)
        EXPECT_NEAR(level[k], without[k], 1e-4 * without[k]) << "point " << k;

    CObstacle taller = *desk;
    taller.SetHeight(plane + 0.01f);
    project.ChangeObstacle(0, taller);
    const std::vector<float> inside = compute("view_desk_a_centimetre_taller.png");
    for (size_t k = 0; k < inside.size(); ++k)
        if (onTop[k]) {
            EXPECT_LT(inside[k], 0.5f * without[k]) << "point " << k;
        }
}

TEST_F(OrvViewTest, ResultViewsCannotBeTurnedToProjectDirections) {
    COrvView& top = *Views()[0];
    EXPECT_TRUE(top.SetViewDirection(kViewFront));
    Draw(top);
    EXPECT_EQ(top.GetProjection()->GetViewType(), kViewFront);
    EXPECT_FALSE(top.SetViewDirection(99));
    CCalc* calc = m_doc->GetProject()->GetCalcs().GetAt(0);
    auto* result = dynamic_cast<COrvView*>(m_doc->OpenView(kViewFilledIsoContours, calc));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->SetViewDirection(kViewTop));
}

} // namespace

namespace {

TEST(OrvViewStatus, CoordinatesFollowTheViewDirection) {
    const CVector3D at(1.5f, -2.25f, 3.0f);
    const struct {
        int type;
        bool perspective;
        const char* text;
    } cases[] = {
        {kViewTop, false, "X =     1.50 m;  Y =    -2.25 m"},
        {kViewBottom, false, "X =     1.50 m;  Y =    -2.25 m"},
        {kViewLeft, false, "Y =    -2.25 m;  Z =     3.00 m"},
        {kViewRight, false, "Y =    -2.25 m;  Z =     3.00 m"},
        {kViewFront, false, "X =     1.50 m;  Z =     3.00 m"},
        {kViewBack, false, "X =     1.50 m;  Z =     3.00 m"},
        {kView3D, true, ""},
        {kViewFree, false, ""},
        {kViewFree, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COrvView::CoordinateText(c.type, c.perspective, at), c.text) << c.type;
}

TEST_F(OrvViewTest, KeysAndScrollBarsMoveTheProjectionButTrackingOnlyTheThumb) {
    COrvView& view = *Views()[0];
    Draw(view);
    const CPoint centre(400, 300);
    const auto world = [&] { return view.GetProjection()->UnprojectPoint(centre); };
    const CVector3D start = world();
    view.HandleViewKey(0x27, 1); // right arrow
    EXPECT_GT(world().x, start.x);

    const CVector3D beforeTrack = world();
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 900), 0);
    EXPECT_EQ(world().x, beforeTrack.x) << "tracking leaves the view";
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 900), 0);
    EXPECT_NE(world().x, beforeTrack.x) << "the thumb's end moves it";
    const CVector3D beforePage = world();
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_LT(world().y, beforePage.y);
    const CVector3D beforeLine = world();
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_GT(world().y, beforeLine.y);
}

} // namespace

namespace {

// The view's mouse handlers, as the window's messages reach them.
struct MouseHandlers : COrvView {
    using COrvView::OnLButtonDown;
    using COrvView::OnLButtonUp;
    using COrvView::OnMouseMove;
};

TEST_F(OrvViewTest, PressDragAndReleaseMoveALuminaireAndMarkTheProjectModified) {
    CProjData& project = *m_doc->GetProject();
    project.GetCalcs().GetAt(0)->Invalidate(1); // no result to confirm losing
    auto* lum = new CLum(CVector3D(4, 3, 2.9), project.GetLumTypes().GetAt(0));
    project.AddLum(lum, 0, 1.0f);
    m_doc->SetModifiedFlag(FALSE);
    COrvView& view = *Views()[0];
    view.OnUpdate(nullptr, kHintModel, nullptr);
    Draw(view);
    auto* other = dynamic_cast<COrvView*>(m_doc->OpenView(kViewProject2D, nullptr));
    ASSERT_NE(other, nullptr);
    Draw(*other);
    const CVector3D before = lum->GetPosition(0);
    CPoint at;
    ASSERT_TRUE(view.GetProjection()->ProjectPoint(before, at));
    (view.*&MouseHandlers::OnLButtonDown)(0, at); // selects it
    (view.*&MouseHandlers::OnLButtonUp)(0, at);
    EXPECT_FALSE(m_doc->IsModified()) << "a click moves nothing";
    (view.*&MouseHandlers::OnLButtonDown)(0, at); // grabs its handle
    (view.*&MouseHandlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 20, at.y));
    (view.*&MouseHandlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 40, at.y));
    (view.*&MouseHandlers::OnLButtonUp)(0, CPoint(at.x + 40, at.y));
    EXPECT_GT(lum->GetPosition(0).x, before.x + 0.1f);
    EXPECT_NEAR(lum->GetPosition(0).y, before.y, 1e-3f);
    EXPECT_TRUE(m_doc->IsModified());
    // Another project view shows the luminaire where it went.
    Draw(*other);
    bool shown = false;
    for (const CDrawObj* obj : other->GetObjects())
        if (obj->GetType() == kDrawLum && LumOfObject(obj)->GetPosition(0) == lum->GetPosition(0))
            shown = true;
    EXPECT_TRUE(shown);
    Draw(view)->SavePng(ViewPng("view_sample_dragged.png").c_str());
}

// The pixels of what the window shows that are plainly red (text drawn
// red, anti-aliased edges left out).
int RedPixels(CWnd* w) {
    int width = 0, height = 0, red = 0;
    for (COLORREF c : orv::testing::WindowPixels(w, &width, &height))
        red += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80 ? 1 : 0;
    return red;
}

// A luminaire dragged in the top view: the textual table open beside it
// marks its numbers as out of date at once (red) as the drawn result views
// get their cross, and shows them in black again once computed.
TEST_F(OrvViewTest, TheTextualTableMarksResultsADragLeftOutOfDate) {
    CProjData& project = *m_doc->GetProject();
    CCalc* calc = project.GetCalcs().GetAt(0);
    // A luminaire of its own in the middle of the room, in the results.
    auto* lum = new CLum(CVector3D(4, 3, 2.9), project.GetLumTypes().GetAt(0));
    project.AddLum(lum, 0, 1.0f);
    calc->Invalidate(1);
    m_doc->ShowResults();
    ASSERT_TRUE(calc->GetResultsValid());
    m_doc->SetModifiedFlag(FALSE);
    COrvView& top = *Views()[0];
    top.OnUpdate(nullptr, kHintModel, nullptr);
    Draw(top);
    auto* table = dynamic_cast<COrvView*>(m_doc->OpenView(kViewTextualTable, calc));
    auto* iso = dynamic_cast<COrvView*>(m_doc->OpenView(kViewIsoContours, calc));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(iso, nullptr);
    Draw(*table);
    // The table's child window in front, over the main window's client area.
    auto* frame = dynamic_cast<CMDIChildWnd*>(table->GetParentFrame());
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(main, nullptr);
    frame->MDIActivate();
    CRect area;
    main->GetMDIClient()->GetClientRect(&area);
    frame->MoveWindow(area);
    orv::testing::ProcessEvents();
    ASSERT_NE(table->GetTextualTable(), nullptr);
    CWnd* sheet = &table->GetTextualTable()->GetSheet();
    EXPECT_TRUE(orv::testing::SaveWindowImage(sheet, ViewPng("view_table_valid.png")));
    EXPECT_MATCHES_REFERENCE(ViewPng("view_table_valid.png"));
    EXPECT_EQ(RedPixels(sheet), 0) << "computed results in black";
    EXPECT_FALSE(Crossed(*Draw(*iso)));

    // The luminaire dragged 40 pixels to the right; the question whether
    // to give up the results is answered OK.
    CPoint at;
    ASSERT_TRUE(top.GetProjection()->ProjectPoint(lum->GetPosition(0), at));
    Answerer::Press(IDOK);
    (top.*&MouseHandlers::OnLButtonDown)(0, at); // selects it
    (top.*&MouseHandlers::OnLButtonUp)(0, at);
    (top.*&MouseHandlers::OnLButtonDown)(0, at); // grabs its handle
    (top.*&MouseHandlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 20, at.y));
    (top.*&MouseHandlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 40, at.y));
    (top.*&MouseHandlers::OnLButtonUp)(0, CPoint(at.x + 40, at.y));
    ASSERT_TRUE(m_doc->IsModified()) << "the drag moved something";
    ASSERT_FALSE(calc->GetResultsValid());
    orv::testing::ProcessEvents();

    EXPECT_TRUE(Crossed(*Draw(*iso)));
    ASSERT_NE(table->GetTextualTable(), nullptr);
    sheet = &table->GetTextualTable()->GetSheet();
    EXPECT_TRUE(orv::testing::SaveWindowImage(sheet, ViewPng("view_table_out_of_date.png")));
    EXPECT_MATCHES_REFERENCE(ViewPng("view_table_out_of_date.png"));
    EXPECT_GT(RedPixels(sheet), 200) << "out-of-date numbers in red";

    // Computed again in the open views (Show Results would open new ones).
    ASSERT_EQ(m_doc->GetCalcController().ComputeAllCalcs(nullptr), 1);
    orv::testing::ProcessEvents();
    ASSERT_TRUE(calc->GetResultsValid());
    sheet = &table->GetTextualTable()->GetSheet();
    EXPECT_TRUE(orv::testing::SaveWindowImage(sheet, ViewPng("view_table_recomputed.png")));
    EXPECT_EQ(RedPixels(sheet), 0) << "recomputed results in black again";
}

} // namespace

// The view's commands on the sample project: the directions and 3-D with
// their checks, zoom, the quarter turn of 2-D views, result views and the
// textual table, the mountain plot that is not turned, the object commands
// of the context menu and the double click. The 3-D views, the mountain plot
// and the textual table are written as PNGs for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "base/numbers.h"
#include "calc/calculation.h"
#include "document_fixture.h"
#include "drawing/draw_arr.h"
#include "drawing/draw_primitives.h"
#include "drawing/draw_textual_table_obj.h"
#include "drawing/view_projection.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "edit_room_lum/lum_page.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "platform/document.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_data.h"

namespace {

std::string ViewPng(const std::string& name) {
    return (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
}

// What an update handler set.
struct UiProbe : CCmdUI {
    // The view's update handlers call these overrides in place of those that would change a menu
    // item or button, so a test can read what they set.
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int c) override { check = c; }
    // The starting values are those of an item whose handler sets nothing: enabled and unchecked.
    bool enabled = true;
    int check = 0;
};

// The view's message handlers, as the window's messages reach them.
struct Handlers : COrvView {
    using COrvView::OnLButtonDown;
    using COrvView::OnLButtonUp;
    using COrvView::OnMouseMove;
};

// Each test starts with the sample open and its first view, a top view, drawn once. A command only
// changes the view's state, so the tests draw again before they read the projection or the objects
// it affects.
class OrvViewCommands : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = Open(ORV_SAMPLES_DIR "/office.OVI");
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_top = dynamic_cast<COrvView*>(m_doc->GetNextView(pos));
        ASSERT_NE(m_top, nullptr);
        Draw(*m_top);
    }

    CCalc* Calc() const { return m_doc->GetProject()->GetCalcs().GetAt(0); }
    COrvView* OpenResult(int kind) {
        auto* view = dynamic_cast<COrvView*>(m_doc->OpenView(kind, Calc()));
        EXPECT_NE(view, nullptr);
        if (view)
            Draw(*view);
        return view;
    }
    // Drawing goes to an image of 800 by 600, and the pixel positions in the tests refer to that
    // size. Callers that need only the effect of drawing on the view drop the image.
    static std::unique_ptr<CImageDC> Draw(COrvView& view) {
        auto dc = std::make_unique<CImageDC>(800, 600);
        view.Render(dc.get(), CRect(0, 0, 800, 600));
        return dc;
    }
    static void Command(COrvView& view, UINT id) {
        ASSERT_TRUE(view.OnCmdMsg(id, CN_COMMAND, nullptr)) << id;
    }
    // Sends the message that a menu or tool bar would send and returns what the handler set. Some
    // tests call it for its side effect, since the handler of the turn commands also swaps the
    // tool bar buttons.
    static UiProbe Update(COrvView& view, UINT id) {
        UiProbe ui;
        ui.m_nID = id;
        EXPECT_TRUE(view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui)) << id;
        return ui;
    }
    // The direction commands' checks, in the order top, bottom, left,
    // right, front, back, 3-D.
    static std::vector<int> Checks(COrvView& view) {
        std::vector<int> checks;
        for (UINT id : {kCmdViewTop, kCmdViewBottom, kCmdViewLeft, kCmdViewRight, kCmdViewFront,
                        kCmdViewBack, kCmdView3D})
            checks.push_back(Update(view, id).check);
        return checks;
    }
    static CStatusBar& StatusBar() {
        return dynamic_cast<COrvaliteMainFrame*>(AfxGetMainWnd())->StatusBar();
    }

    COrvaliteDocument* m_doc = nullptr;
    COrvView* m_top = nullptr;
};

TEST_F(OrvViewCommands, DirectionCommandsTurnAProjectViewAndCheckTheirItem) {
    // The view opens as a top view, so the top direction comes last: it is then a real change and
    // leaves the state that the check after the loop expects.
    const struct {
        UINT id;
        int kind, direction;
        bool perspective;
    } cases[] = {
        // The sample has a room: its 3-D is the front view in perspective
        // (which the projection calls its 3-D view).
        {kCmdView3D, kViewProject3D, kView3D, true},
        {kCmdViewBottom, kViewProject2D, kViewBottom, false},
        {kCmdViewLeft, kViewProject2D, kViewLeft, false},
        {kCmdViewRight, kViewProject2D, kViewRight, false},
        {kCmdViewFront, kViewProject2D, kViewFront, false},
        {kCmdViewBack, kViewProject2D, kViewBack, false},
        {kCmdViewTop, kViewProject2D, kViewTop, false},
    };
    for (const auto& c : cases) {
        Command(*m_top, c.id);
        Draw(*m_top);
        EXPECT_EQ(m_top->GetViewKind(), c.kind) << c.id;
        EXPECT_EQ(m_top->GetViewDirection(), c.direction) << c.id;
        EXPECT_EQ(m_top->GetProjection()->IsPerspective(), c.perspective) << c.id;
        // The comparison relies on the numeric order of the directions: those from kViewLeft on
        // are the side views, while top and bottom have to give no side tilt.
        EXPECT_EQ(m_top->GetProjection()->IsSideTilt(),
                  c.direction == kView3D || c.direction >= kViewLeft)
            << c.id;
        EXPECT_TRUE(Update(*m_top, c.id).enabled) << c.id;
        EXPECT_EQ(Update(*m_top, c.id).check, 1) << c.id;
    }
    // Only the first entry, top, is set: each direction command has to clear the check of the one
    // before it.
    EXPECT_EQ(Checks(*m_top), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));

    // Result views offer no project directions.
    COrvView* iso = OpenResult(kViewIsoContours);
    for (UINT id : {kCmdViewTop, kCmdViewFront, kCmdView3D})
        EXPECT_FALSE(Update(*iso, id).enabled) << id;
}

TEST_F(OrvViewCommands, ThreeDViewsOfTheSample) {
    Command(*m_top, kCmdView3D);
    Draw(*m_top)->SavePng(ViewPng("view_sample_3d_front.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_3d_front.png"));
    EXPECT_TRUE(m_top->GetProjection()->IsSideTilt()) << "seen from the front";
    // A new 3-D view has nothing built yet to tell it of the room: the
    // oblique look from the front and above.
    auto* fresh = dynamic_cast<COrvView*>(m_doc->OpenView(kViewProject3D, nullptr));
    ASSERT_NE(fresh, nullptr);
    // The image is kept because its pixels are counted below.
    const auto image = Draw(*fresh);
    image->SavePng(ViewPng("view_sample_3d.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_3d.png"));
    EXPECT_EQ(fresh->GetViewDirection(), kView3D);
    // The opposite of the turned view above, though both are 3-D views of the same room: this one
    // looks down from above.
    EXPECT_FALSE(fresh->GetProjection()->IsSideTilt()) << "seen from above";
    EXPECT_EQ(Checks(*fresh), (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    int drawn = 0;
    // Looks at every fourth pixel both ways, 200 by 150 points or 30000 in all. More than 200 that
    // are not white show that the picture is not blank, without fixing its details.
    for (int y = 0; y < 600; y += 4)
        for (int x = 0; x < 800; x += 4)
            drawn += image->GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(drawn, 200) << "the room and its luminaires are drawn";
}

TEST_F(OrvViewCommands, ZoomCommandsZoomTheProjectionByItsStep) {
    CViewProjection& proj = *m_top->GetProjection();
    const float start = proj.GetZoom(), step = proj.GetZoomStep();
    Command(*m_top, kCmdZoomIn);
    EXPECT_FLOAT_EQ(proj.GetZoom(), start * step);
    // One step in and two out leave the zoom one step below the start: start * step / step / step.
    Command(*m_top, kCmdZoomOut);
    Command(*m_top, kCmdZoomOut);
    EXPECT_FLOAT_EQ(proj.GetZoom(), start / step);
    for (UINT id : {kCmdZoomIn, kCmdZoomOut})
        EXPECT_TRUE(m_top->OnCmdMsg(id, CN_QUERY_COMMAND, nullptr)) << "never greyed";
}

TEST_F(OrvViewCommands, TheQuarterTurnKeepsTheDirectionAndSwapsTheToolBarButton) {
    CToolBarCtrl& buttons =
        dynamic_cast<COrvaliteMainFrame*>(AfxGetMainWnd())->ToolBar().GetToolBarCtrl();
    // The swap of the two buttons happens in the update handler, so it has to run before their
    // state is read; the same goes for the call after the turn.
    Update(*m_top, kCmdRotate);
    EXPECT_FALSE(buttons.IsButtonHidden(kCmdRotate));
    EXPECT_TRUE(buttons.IsButtonHidden(kCmdRotateBack));

    const double spin = m_top->GetProjection()->GetViewPlacement().GetSpin();
    Command(*m_top, kCmdRotate);
    Draw(*m_top)->SavePng(ViewPng("view_sample_turned.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_turned.png"));
    EXPECT_TRUE(m_top->IsRotated());
    // A quarter turn adds half of pi to the spin, measured against the value taken before the
    // command.
    EXPECT_NEAR(m_top->GetProjection()->GetViewPlacement().GetSpin(), spin + kHalfPi, 1e-6);
    // Turned in its plane, a top view is still a top view: its item stays
    // checked and the status pane still shows X and Y.
    EXPECT_EQ(m_top->GetViewDirection(), kViewTop);
    EXPECT_EQ(Update(*m_top, kCmdViewTop).check, 1);
    Update(*m_top, kCmdRotateBack);
    EXPECT_TRUE(buttons.IsButtonHidden(kCmdRotate));
    EXPECT_FALSE(buttons.IsButtonHidden(kCmdRotateBack));
    // The position is packed as in a real mouse message, x in the low word and y in the high word;
    // (400, 300) is the middle of the drawn image.
    m_top->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKEWPARAM(400, 300)));
    // A match of rfind at position 0 means that the text starts with "X = ".
    EXPECT_EQ(std::string(StatusBar().GetPaneText(0)).rfind("X = ", 0), 0u)
        << StatusBar().GetPaneText(0);

    Command(*m_top, kCmdRotateBack);
    Draw(*m_top);
    EXPECT_FALSE(m_top->IsRotated());
    EXPECT_NEAR(m_top->GetProjection()->GetViewPlacement().GetSpin(), spin, 1e-6);
    // A new direction starts unturned.
    Command(*m_top, kCmdRotate);
    Command(*m_top, kCmdViewFront);
    EXPECT_FALSE(m_top->IsRotated());
}

TEST_F(OrvViewCommands, TheStatusPaneIsEmptyInThreeD) {
    // The move over the top view fills the pane first, so the empty text below proves that the
    // move in 3-D cleared it.
    m_top->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKEWPARAM(400, 300)));
    EXPECT_FALSE(std::string(StatusBar().GetPaneText(0)).empty());
    Command(*m_top, kCmdView3D);
    Draw(*m_top);
    m_top->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKEWPARAM(400, 300)));
    EXPECT_EQ(std::string(StatusBar().GetPaneText(0)), "");
}

TEST_F(OrvViewCommands, AResultViewTurnsUntilItIsRebuilt) {
    COrvView* iso = OpenResult(kViewIsoContours);
    const double spin = iso->GetProjection()->GetViewPlacement().GetSpin();
    EXPECT_TRUE(Update(*iso, kCmdRotate).enabled);
    Command(*iso, kCmdRotate);
    Draw(*iso)->SavePng(ViewPng("view_sample_iso_turned.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_iso_turned.png"));
    EXPECT_NEAR(iso->GetProjection()->GetViewPlacement().GetSpin(), spin + kHalfPi, 1e-6);
    // The two hints differ in what they keep: after a layout change the turn stays, after a model
    // change the view is built anew and goes back to the spin it opened with.
    iso->OnUpdate(nullptr, kHintLayout, nullptr);
    Draw(*iso);
    EXPECT_TRUE(iso->IsRotated()) << "a new layout keeps the turn";
    iso->OnUpdate(nullptr, kHintModel, nullptr);
    Draw(*iso);
    EXPECT_FALSE(iso->IsRotated());
    EXPECT_NEAR(iso->GetProjection()->GetViewPlacement().GetSpin(), spin, 1e-6);
}

TEST_F(OrvViewCommands, TheMountainPlotIsNotTurned) {
    COrvView* mountain = OpenResult(kViewMountainPlot);
    Draw(*mountain)->SavePng(ViewPng("view_sample_mountain.png").c_str());
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_mountain.png"));
    int mountainObjects = 0;
    for (const CDrawObj* obj : mountain->GetObjects())
        mountainObjects += obj->GetType() == kDrawMountain ? 1 : 0;
    EXPECT_EQ(mountainObjects, 1);
    for (UINT id : {kCmdRotate, kCmdRotateBack})
        EXPECT_FALSE(Update(*mountain, id).enabled) << id;
    // GetViewPlacement() gives the projection's own placement, so the old angles have to be copied
    // before the key is handled.
    CPlacement before;
    before.Copy(mountain->GetProjection()->GetViewPlacement());
    // The key does not go through the greyed command, so it has to be refused separately; spin,
    // rotation and tilt are compared to show that nothing moved.
    mountain->HandleViewKey(kViewKeyRotate, 1);
    Draw(*mountain);
    const CPlacement& after = mountain->GetProjection()->GetViewPlacement();
    EXPECT_NEAR(after.GetSpin(), before.GetSpin(), 1e-9);
    EXPECT_NEAR(after.GetRot(), before.GetRot(), 1e-9);
    EXPECT_NEAR(after.GetTilt0(), before.GetTilt0(), 1e-9);
}

TEST_F(OrvViewCommands, TheTextualTableFillsItsViewAndTurnsRowsIntoColumns) {
    // Opened directly and not through OpenResult, which would draw it to an image: a table has no
    // projection and is filled by its window's own paint.
    auto* table = dynamic_cast<COrvView*>(m_doc->OpenView(kViewTextualTable, Calc()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetProjection(), nullptr);
    EXPECT_EQ(table->GetViewDirection(), 0);
    orv::testing::ProcessEvents(); // the first paint fills it
    ASSERT_NE(table->GetTextualTable(), nullptr);
    COrvSpreadSheet& first = table->GetTextualTable()->GetSheet();
    const int nAB = Calc()->GetPointCountAB(), nAC = Calc()->GetPointCountAC();
    ASSERT_NE(nAB, nAC) << "a square grid would not show the swap";
    // Rows follow the AC points at first and the AB points after the turn. The corner cell names
    // the axes and changes with them.
    EXPECT_EQ(first.GetRowCount(), nAC);
    EXPECT_EQ(std::string(first.GetCellText(0, 0)), "    X (m)\nY (m)");
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_TRUE(orv::testing::SaveWindowImage(table, ViewPng("view_sample_table.png")));
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_table.png"));
    CRect client, covered;
    table->GetClientRect(&client);
    first.GetClientRect(&covered);
    EXPECT_EQ(covered.Width(), client.Width());
    EXPECT_EQ(covered.Height(), client.Height());

    // Read before the turn, to compare with the header column of the turned table.
    const double headerWidth = first.GetProperty(sheet::kColWidth, 0).AsDouble();
    EXPECT_TRUE(Update(*table, kCmdRotate).enabled);
    EXPECT_FALSE(Update(*table, kCmdViewTop).enabled);
    Command(*table, kCmdRotate);
    orv::testing::ProcessEvents();
    // The sheet is asked for again so that the checks do not rely on the earlier reference
    // outliving the turn.
    COrvSpreadSheet& turned = table->GetTextualTable()->GetSheet();
    EXPECT_EQ(turned.GetRowCount(), nAB);
    EXPECT_EQ(std::string(turned.GetCellText(0, 0)), "    Y (m)\nX (m)");
    EXPECT_EQ(turned.GetProperty(sheet::kColWidth, 0).AsDouble(), headerWidth)
        << "the header keeps its size";
    EXPECT_TRUE(orv::testing::SaveWindowImage(table, ViewPng("view_sample_table_turned.png")));
    EXPECT_MATCHES_REFERENCE(ViewPng("view_sample_table_turned.png"));

    // The zoom commands step the table's text size, within its range.
    const int zoom = table->GetTextualTable()->GetZoom();
    Command(*table, kCmdZoomIn);
    orv::testing::ProcessEvents();
    EXPECT_EQ(table->GetTextualTable()->GetZoom(), zoom + 1);
    // Twelve more steps in run into the upper end of the range, where further commands must leave
    // the size at kTableZoomMax.
    for (int i = 0; i < 12; ++i) {
        Command(*table, kCmdZoomIn);
        orv::testing::ProcessEvents();
    }
    EXPECT_EQ(table->GetTextualTable()->GetZoom(), kTableZoomMax);
}

TEST_F(OrvViewCommands, ObjectCommandsAreGreyedWithoutAnObject) {
    // Edit, group and desymmetrize have their handlers (a luminaire's or
    // arrangement's sheet, the arrangement sheet, the arrangement list's
    // split) but nothing was pressed on or selected.
    for (UINT id : {kCmdEditObject, kCmdGroupIntoArr, kCmdDesymmetrizeArr}) {
        // Two separate questions: the query tells that the command has a handler, the update that
        // the handler greys the item while there is no object to work on.
        EXPECT_TRUE(m_top->OnCmdMsg(id, CN_QUERY_COMMAND, nullptr)) << id;
        EXPECT_FALSE(Update(*m_top, id).enabled) << id;
    }
    for (UINT id : {kCmdDeleteSelected, kCmdMakeArrFree, kCmdUngroupArr})
        EXPECT_TRUE(m_top->OnCmdMsg(id, CN_QUERY_COMMAND, nullptr)) << id;
}

// The sample's luminaires all belong to its block arrangement.
class SampleBlock : public OrvViewCommands {
protected:
    // The pixel at which the luminaire appears in the top view. It holds for the projection as it
    // is now, so ask again after the view has been rebuilt.
    CPoint LumPoint(int index) const {
        CPoint at;
        EXPECT_TRUE(m_top->GetProjection()->ProjectPoint(
            m_doc->GetProject()->GetLums().GetAt(static_cast<int16_t>(index))->GetPosition(0), at));
        return at;
    }
    bool ArrangementSelected() const {
        for (const CDrawObj* obj : m_top->GetObjects())
            if (obj->GetType() == kDrawArr && obj->GetSelected())
                return true;
        return false;
    }
    // Handlers only makes the names accessible. A pointer to a member named through a using
    // declaration has the base class's type, so it can be applied to m_top, which is no Handlers
    // object. Down and up at one point make a click without a drag.
    void Press(CPoint at) {
        (m_top->*&Handlers::OnLButtonDown)(0, at);
        (m_top->*&Handlers::OnLButtonUp)(0, at);
    }
    // The context menu of a right press at the point: its items, and the
    // item chosen when it is enabled.
    std::vector<UINT> RightPress(CPoint at, UINT choose, bool* chosen) {
        std::vector<UINT> items;
        // Posted before the button message because that message does not return while the menu is
        // open; the task runs inside the menu's own loop.
        orv::testing::PostTask([&] {
            items = orv::testing::OpenPopupItems();
            *chosen = orv::testing::ChoosePopupItem(choose);
            // A greyed or absent item cannot be chosen, and the menu then has to be closed here or
            // the message below would not return.
            if (!*chosen)
                orv::testing::CloseOpenPopup();
        });
        m_top->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, static_cast<LPARAM>(MAKEWPARAM(at.x, at.y)));
        // Dispatches what the choice has posted, so callers see the command's effect when this
        // returns.
        orv::testing::ProcessEvents();
        return items;
    }
    // Ungroups the sample's block through the context menu, then presses
    // its first luminaire, now individual, with the document unmodified;
    // the point pressed.
    CPoint UngroupAndPressFirstLuminaire() {
        ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 1; });
        CPoint at = LumPoint(0);
        // Two presses are needed: the first selects the luminaire, the second its block, which is
        // what the ungroup command works on.
        Press(at);
        Press(at);
        bool chosen = false;
        RightPress(at, kCmdUngroupArr, &chosen);
        EXPECT_TRUE(chosen);
        Draw(*m_top);
        // Ungrouping has marked the document; clearing the flag lets callers check that their own
        // step left it unmodified.
        m_doc->SetModifiedFlag(FALSE);
        // The luminaire is located and pressed again, as the view has been drawn from the changed
        // project since the first press.
        at = LumPoint(0);
        Press(at);
        return at;
    }
};

TEST_F(SampleBlock, TheSecondPressSelectsTheArrangementAndTheThirdDragsIt) {
    CProjData& project = *m_doc->GetProject();
    ASSERT_EQ(project.GetArrs().GetCount(), 1);
    const CPoint at = LumPoint(0);
    Press(at);
    EXPECT_FALSE(ArrangementSelected()) << "the first press selects the luminaire";
    Press(at);
    EXPECT_TRUE(ArrangementSelected()) << "the second selects its arrangement";

    // Positions are copied by value before the drag, one for each luminaire, so that each can be
    // compared with its own start.
    std::vector<CVector3D> before;
    for (int16_t i = 0; i < project.GetLums().GetCount(); ++i)
        before.push_back(project.GetLums().GetAt(i)->GetPosition(0));
    COrvView* iso = OpenResult(kViewIsoContours);
    // The probe lies at a quarter of the width and a quarter of the height, so on the image's
    // diagonal, where the red cross over lost results passes.
    const auto red = [](const CImageDC& image) {
        return image.GetPixel(200, 150) == RGB(255, 0, 0);
    };
    // Checked before the drag as well, or a red contour at that pixel could pass for the cross.
    EXPECT_FALSE(red(*Draw(*iso)));
    m_doc->SetModifiedFlag(FALSE);
    Answerer::Press(IDOK); // the results that depend on them are lost
    (m_top->*&Handlers::OnLButtonDown)(0, at);
    (m_top->*&Handlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 15, at.y));
    (m_top->*&Handlers::OnMouseMove)(MK_LBUTTON, CPoint(at.x + 30, at.y));
    (m_top->*&Handlers::OnLButtonUp)(0, CPoint(at.x + 30, at.y));
    EXPECT_EQ(BoxTexts().size(), 1u) << "moving computed luminaires asks";
    // The distance depends on the projection's scale, so it is measured on the first luminaire and
    // the others have to match it within about a centimetre. The mouse moves along x only, so y
    // stays.
    const float dx = project.GetLums().GetAt(0)->GetPosition(0).x - before[0].x;
    EXPECT_GT(dx, 0.2f);
    for (int16_t i = 0; i < project.GetLums().GetCount(); ++i) {
        EXPECT_NEAR(project.GetLums().GetAt(i)->GetPosition(0).x - before[i].x, dx, 0.011f) << i;
        EXPECT_NEAR(project.GetLums().GetAt(i)->GetPosition(0).y, before[i].y, 1e-4f) << i;
    }
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(Calc()->GetResultsValid());
    // The repaint that follows shows the cross over the lost results.
    EXPECT_TRUE(red(*Draw(*iso)));
}

TEST_F(SampleBlock, UngroupFromTheContextMenuOfTheSelectedArrangement) {
    CProjData& project = *m_doc->GetProject();
    const CPoint at = LumPoint(0);
    Press(at);
    Press(at);
    ASSERT_TRUE(ArrangementSelected());
    m_doc->SetModifiedFlag(FALSE);
    bool chosen = false;
    // A block cannot be desymmetrized: the item is greyed.
    RightPress(at, kCmdDesymmetrizeArr, &chosen);
    EXPECT_FALSE(chosen);
    // The refused item must have left the block in place, which the ungrouping below then needs.
    EXPECT_EQ(project.GetArrs().GetCount(), 1);
    const std::vector<UINT> items = RightPress(at, kCmdUngroupArr, &chosen);
    EXPECT_EQ(items.size(), 6u);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(project.GetArrs().GetCount(), 0);
    // Ungrouping removes the arrangement only: its six luminaires stay and no longer refer to one.
    EXPECT_EQ(project.GetLums().GetCount(), 6);
    EXPECT_EQ(project.GetLums().GetAt(0)->GetArrangement(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
    // Every view rebuilt its objects from the changed project.
    Draw(*m_top);
    int groups = 0;
    for (const CDrawObj* obj : m_top->GetObjects())
        groups += obj->GetType() == kDrawArr ? 1 : 0;
    EXPECT_EQ(groups, 0);
}

TEST_F(SampleBlock, EditOpensTheArrangementSheetOnTheWholeOrOnTheLuminaire) {
    ChangeFlags([&](EditionFlags& f) { f.ViewObjectEditing = 1; });
    const CPoint at = LumPoint(0);
    // First the pressed luminaire alone, then its whole arrangement: the
    // sheet opens on its luminaire page, then on its first page.
    for (const bool whole : {false, true}) {
        Press(at);
        if (whole)
            Press(at);
        ASSERT_EQ(ArrangementSelected(), whole);
        EXPECT_TRUE(Update(*m_top, kCmdEditObject).enabled);
        int opened = 0;
        bool onLumPage = false;
        // Posted before the command, which does not return while the sheet is open. The inner step
        // is tried at every pump until the sheet is up, and returning true ends it.
        orv::testing::PostTask([&] {
            orv::testing::AtEveryPump([&] {
                auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
                if (!sheet)
                    return false;
                ++opened;
                onLumPage = sheet->GetActivePage() == &sheet->GetLumPage();
                sheet->EndDialog(IDCANCEL);
                return true;
            });
        });
        Command(*m_top, kCmdEditObject);
        orv::testing::ProcessEvents();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(onLumPage, !whole);
        // A press near the corner, away from the objects, drops the selection. Without it the
        // second pass would start with the luminaire already selected and its presses would mean
        // something else.
        Press(CPoint(2, 2));
    }
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(SampleBlock, ADoubleClickOnAnUngroupedLuminaireOpensItsSheet) {
    const CPoint at = UngroupAndPressFirstLuminaire();
    EXPECT_TRUE(Update(*m_top, kCmdEditObject).enabled);
    bool opened = false;
    m_top->SendMessage(WM_LBUTTONDBLCLK, 0, static_cast<LPARAM>(MAKEWPARAM(at.x, at.y)));
    // The edit command is posted: the sheet opens when it is dispatched.
    orv::testing::PostTask([&opened] {
        auto* sheet = dynamic_cast<CIndividualLumsSheet*>(orv::testing::ModalWindow());
        opened = sheet != nullptr;
        if (sheet)
            sheet->EndDialog(IDCANCEL);
    });
    orv::testing::ProcessEvents();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(SampleBlock, GroupingUngroupedLuminairesOpensTheArrangementSheet) {
    const CPoint at = UngroupAndPressFirstLuminaire();
    CProjData& project = *m_doc->GetProject();
    bool chosen = false;
    EXPECT_TRUE(Update(*m_top, kCmdGroupIntoArr).enabled);
    bool opened = false;
    // This waits before the menu is even open: while the modal window is not the arrangement sheet
    // the step returns false and is tried again, so it outlasts the menu and then closes the
    // sheet.
    orv::testing::PostTask([&opened] {
        orv::testing::AtEveryPump([&opened] {
            auto* sheet = dynamic_cast<CArrSheet*>(orv::testing::ModalWindow());
            if (!sheet)
                return false;
            opened = true;
            sheet->EndDialog(IDCANCEL);
            return true;
        });
    });
    RightPress(at, kCmdGroupIntoArr, &chosen);
    EXPECT_TRUE(chosen);
    orv::testing::ProcessEvents();
    EXPECT_TRUE(opened);
    // Cancelled: the luminaires stay individual and the document as it was.
    EXPECT_EQ(project.GetArrs().GetCount(), 0);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(SampleBlock, DeleteFromTheContextMenuAsksFirst) {
    CProjData& project = *m_doc->GetProject();
    const CPoint at = LumPoint(0);
    Press(at);
    Press(at);
    bool chosen = false;
    Answerer::Press(IDNO);
    RightPress(at, kCmdDeleteSelected, &chosen);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(project.GetLums().GetCount(), 6);
    // After the refusal the view is drawn and the block selected again with two presses, so the
    // second deletion starts as the first did.
    Draw(*m_top);
    Press(at);
    Press(at);
    Answerer::Press(IDYES);
    RightPress(at, kCmdDeleteSelected, &chosen);
    // Deleting the selected arrangement takes its six luminaires along.
    EXPECT_EQ(project.GetLums().GetCount(), 0);
    EXPECT_EQ(project.GetArrs().GetCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
}

// A view whose edit command has a handler, as it will once the luminaire
// and arrangement sheets exist: it counts the edits.
struct EditCountingView : COrvView {
    EditCountingView() {
        // Mapping the command anew puts a counter where the sheet would open, so double clicks can
        // be counted without a modal window.
        MapCommand(kCmdEditObject, [this] { ++edits; });
    }
    int edits = 0;
};

TEST_F(OrvViewCommands, ADoubleClickEditsUnlessTheContextMenuIsBeingHandled) {
    auto* view = new EditCountingView; // the window deletes it
    CCreateContext context;
    // The view gets its document through the creation context, which has to be filled before
    // Create.
    context.m_pCurrentDoc = m_doc;
    ASSERT_TRUE(view->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_top->GetParentFrame(),
                             0xE901, &context));
    Draw(*view);
    view->SendMessage(WM_LBUTTONDBLCLK, 0, static_cast<LPARAM>(MAKEWPARAM(200, 150)));
    // The double click only posts the edit command, so the count changes when the events are
    // processed.
    orv::testing::ProcessEvents();
    EXPECT_EQ(view->edits, 1);

    // During the context menu of a right press.
    orv::testing::PostTask([&] {
        // Runs while the menu of the right press below is open. Events are processed before the
        // menu closes, so an edit posted by this double click would be counted.
        view->SendMessage(WM_LBUTTONDBLCLK, 0, static_cast<LPARAM>(MAKEWPARAM(200, 150)));
        orv::testing::ProcessEvents();
        orv::testing::CloseOpenPopup();
    });
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, static_cast<LPARAM>(MAKEWPARAM(200, 150)));
    orv::testing::ProcessEvents();
    EXPECT_EQ(view->edits, 1);
    // The view is deleted together with its window, so it must not be used after this.
    view->DestroyWindow();
}

TEST_F(OrvViewCommands, ASizeChangeRefitsWithTheOrientationKept) {
    Command(*m_top, kCmdViewFront);
    Draw(*m_top);
    Command(*m_top, kCmdRotate);
    Draw(*m_top);
    // A copy of the orientation after the front view's quarter turn, since the projection's own
    // placement may change with the new size.
    CPlacement turned;
    turned.Copy(m_top->GetProjection()->GetViewPlacement());
    // A zoom that differs from the presentation's shows that the refit resets it, while the angles
    // and the turn stay.
    m_top->GetProjection()->SetZoom(3.0f);
    m_top->SendMessage(WM_SIZE, 0, static_cast<LPARAM>(MAKEWPARAM(400, 300)));
    // Drawn at the new client size, not through Draw, whose image would have the old one.
    auto small = std::make_unique<CImageDC>(400, 300);
    m_top->Render(small.get(), CRect(0, 0, 400, 300));
    small->SavePng(ViewPng("view_sample_resized.png").c_str());
    const CPlacement& now = m_top->GetProjection()->GetViewPlacement();
    EXPECT_NEAR(now.GetSpin(), turned.GetSpin(), 1e-9);
    EXPECT_NEAR(now.GetTilt0(), turned.GetTilt0(), 1e-9);
    EXPECT_NEAR(now.GetRot(), turned.GetRot(), 1e-9);
    EXPECT_TRUE(m_top->IsRotated());
    // The presentation's zoom (the sample asks for none).
    EXPECT_FLOAT_EQ(m_top->GetProjection()->GetZoom(), 1.0f);
}

} // namespace

// The child windows of the sample project: titles that name the document,
// the calculation, the kind of view and its direction, and tool tips taken
// from the main frame.
#include <gtest/gtest.h>

#include <string>

#include "app/main_frame.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "app/project_child_frame.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_text.h"
#include "controls/string_table.h"
#include "controls/tests/temp_folder.h"
#include "document_fixture.h"
#include "drawing/view_projection.h"
#include "platform/surface_dc.h"
#include "project/proj_data.h"

namespace {

using orv::testing::RunIdle;

// Each test starts from the office sample loaded anew, with the document titled "Hall" and its
// first calculation named "Floor", so the expected titles can be spelled out whatever names the
// sample file holds.
class ChildWindow : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = Open(ORV_SAMPLES_DIR "/office.OVI");
        ASSERT_NE(m_doc, nullptr);
        m_doc->SetTitle("Hall");
        m_calc = m_doc->GetProject()->GetCalcs().GetAt(0);
        // The name is changed on a copy of the definition, so it reaches the calculation only
        // through SetDefinition.
        CCalcDef definition(m_calc->GetDefinition());
        definition.SetName("Floor");
        m_calc->SetDefinition(definition);
    }
    // The title of the view's window as the idle update leaves it, after
    // the view was drawn (which sets its projection up).
    static std::string TitleOf(COrvView& view) {
        CImageDC dc(400, 300);
        view.Render(&dc, CRect(0, 0, 400, 300));
        // An unchecked cast: it relies on the view sitting in an MDI child window. The window is
        // activated before the idle run, and the title is read last, because only the idle update
        // writes it.
        auto* frame = static_cast<CMDIChildWnd*>(view.GetParentFrame());
        frame->MDIActivate();
        RunIdle();
        return frame->GetWindowText();
    }
    // Opens nothing itself: it takes the first view in the document's list, which the tests expect
    // to be the 2D project view that came with the loaded document. The result is null when that
    // view is no COrvView, so callers assert it before use.
    COrvView* Open2D() {
        POSITION pos = m_doc->GetFirstViewPosition();
        return dynamic_cast<COrvView*>(m_doc->GetNextView(pos));
    }

    COrvaliteDocument* m_doc = nullptr;
    CCalc* m_calc = nullptr;
};

TEST_F(ChildWindow, TitlesNameTheDocumentObjectKindAndDirection) {
    const std::string kind2D = GetControlText(681);
    struct Case {
        int kind;
        std::string title;
    };
    // A project view has no calculation, so the place for its name stays empty and two blanks
    // stand before the colon, as in "(Hall)  : ". The 2D view ends with its direction, text 760
    // for the top view. The 3D view has no named direction and keeps just the blank that would
    // precede one. Calculation views end right after the kind text.
    const Case cases[] = {
        {kViewProject2D, "(Hall)  : " + kind2D + " " + GetControlText(760)},
        {kViewProject3D, "(Hall)  : " + GetControlText(680) + " "},
        {kViewIsoContours, "(Hall) Floor : " + GetControlText(684)},
        {kViewFilledIsoContours, "(Hall) Floor : " + GetControlText(685)},
        {kViewMountainPlot, "(Hall) Floor : " + GetControlText(686)},
        {kViewGraphicalTable, "(Hall) Floor : " + GetControlText(683)},
        {kViewTextualTable, "(Hall) Floor : " + GetControlText(682)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The project views are opened with a null calculation; the others show the calculation
        // named in SetUp.
        auto* view = dynamic_cast<COrvView*>(m_doc->OpenView(
            c.kind, c.kind == kViewProject2D || c.kind == kViewProject3D ? nullptr : m_calc));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TitleOf(*view), c.title);
    }
}

TEST_F(ChildWindow, TheTitleFollowsTheViewDirection) {
    COrvView* view = Open2D();
    ASSERT_NE(view, nullptr);
    const std::string prefix = "(Hall)  : " + GetControlText(681) + " ";
    // Pairs each direction with the number of its control text; the numbers have gaps (760, then
    // 763), so they can't be derived from the direction.
    const std::pair<int, int> directions[] = {{kViewTop, 760},   {kViewBottom, 763},
                                              {kViewLeft, 764},  {kViewRight, 766},
                                              {kViewFront, 767}, {kViewBack, 768}};
    for (const auto& [direction, text] : directions) {
        // The same view is turned again and again, so a title left over from the previous
        // direction fails the comparison.
        ASSERT_TRUE(view->SetViewDirection(direction));
        EXPECT_EQ(TitleOf(*view), prefix + GetControlText(text)) << direction;
    }
    // Turned out of the named directions: the free orientation leaves the
    // kind text and one blank.
    ASSERT_TRUE(view->SetViewDirection(kViewTop));
    // Called for its effect, the title is dropped: drawing sets up the projection for the top
    // view, which the next line then turns.
    TitleOf(*view);
    view->GetProjection()->NavigateView(0x64, 1); // number pad 4 turns it
    EXPECT_EQ(TitleOf(*view), prefix);
}

TEST_F(ChildWindow, ToolTipsComeFromTheMainFrameCutTo79Characters) {
    COrvView* view = Open2D();
    ASSERT_NE(view, nullptr);
    auto* child = dynamic_cast<COrvaliteChildWindow*>(view->GetParentFrame());
    ASSERT_NE(child, nullptr);
    auto* frame = dynamic_cast<COrvaliteMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    // The frame and the child fill separate structures, so the child's text can't be one that the
    // frame left behind.
    TOOLTIPTEXT fromFrame;
    TOOLTIPTEXT fromChild;
    LRESULT result = -1;
    ASSERT_TRUE(frame->OnToolTipText(33000, &fromFrame.hdr, &result));
    ASSERT_TRUE(child->OnToolTipText(33000, &fromChild.hdr, &result));
    EXPECT_EQ(std::string(fromChild.lpszText), std::string(fromFrame.lpszText));
    // Without this check two empty tips would also pass as equal.
    EXPECT_FALSE(std::string(fromChild.lpszText).empty());
    // A command without a tool tip is left to the framework (none).
    TOOLTIPTEXT none;
    EXPECT_FALSE(child->OnToolTipText(1, &none.hdr, &result));

    TempFolder texts;
    // Entry 2083 is the text behind the tip of command 33000. At 100 characters it is longer than
    // a tip can be: 79 characters and the closing null fill the 80-character buffer of a
    // TOOLTIPTEXT.
    texts.Write("long.DLG", "2083 \"" + std::string(100, 'b') + "\"\n");
    CStringTable longTexts;
    ASSERT_TRUE(longTexts.Load(texts.Path(), "long.DLG"));
    SetControlTextTable(&longTexts);
    TOOLTIPTEXT tip;
    const BOOL answered = child->OnToolTipText(33000, &tip.hdr, &result);
    // The program's own table goes back before anything is asserted. A failed ASSERT leaves the
    // test at once, and the control texts would then still point at the local longTexts after its
    // destruction.
    SetControlTextTable(m_app->TextTables().DlgTextTable());
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::string(tip.lpszText), std::string(79, 'b'));
}

} // namespace

// The first path of a new user, end to end: the program started as main
// starts it, with the sample project on its command line, opens one child
// window with the top view of the room, its luminaires and the grid; Show
// Results then opens the calculation's result views in their order. Every
// view is captured as the user sees it, its child window spread over the
// main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "calc/calculation.h"
#include "document_fixture.h"
#include "drawing/draw_obj.h"
#include "platform/mdi.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_data.h"
#include "road/pres_forms.h"

namespace {

constexpr UINT kShowResults = 33000;

class StartWithSample : public DocumentFixture {
protected:
    std::vector<std::string> CommandLine() const override {
        return {"orvalite", ORV_SAMPLES_DIR "/office.OVI"};
    }

    std::vector<COrvaliteDocument*> Documents() const {
        std::vector<COrvaliteDocument*> docs;
        for (POSITION pos = Template()->GetFirstDocPosition(); pos;)
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(Template()->GetNextDoc(pos)))
                docs.push_back(doc);
        return docs;
    }
    static std::vector<COrvView*> Views(CDocument* doc) {
        std::vector<COrvView*> views;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;)
            if (auto* view = dynamic_cast<COrvView*>(doc->GetNextView(pos)))
                views.push_back(view);
        return views;
    }
    // Spreads the view's child window over the main window's client area
    // and writes the main window as it shows; the count of the view's
    // pixels that are neither white nor pure red (the cross).
    static int Capture(COrvView* view, const std::string& name) {
        auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
        auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        if (frame && main) {
            frame->MDIActivate();
            CRect area;
            main->GetMDIClient()->GetClientRect(&area);
            frame->MoveWindow(area);
        }
        orv::testing::ProcessEvents();
        const std::string path = (std::filesystem::path(ORV_APP_TEST_OUTPUT) / name).string();
        EXPECT_TRUE(orv::testing::SaveWindowImage(view, path)) << path;
        EXPECT_MATCHES_REFERENCE(path);
        int width = 0, height = 0, drawn = 0;
        for (COLORREF c : orv::testing::WindowPixels(view, &width, &height))
            drawn += c != RGB(255, 255, 255) && c != RGB(255, 0, 0) ? 1 : 0;
        return drawn;
    }
    static int CountOfType(const CDrawObjArray& objects, int type) {
        int n = 0;
        for (const CDrawObj* obj : objects)
            n += obj->GetType() == type ? 1 : 0;
        return n;
    }
};

TEST_F(StartWithSample, OpensTheTopViewAndShowResultsOpensTheSelectedForms) {
    const std::vector<COrvaliteDocument*> docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    COrvaliteDocument* doc = docs[0];
    std::vector<COrvView*> views = Views(doc);
    ASSERT_EQ(views.size(), 1u) << "one child window";
    COrvView* top = views[0];
    EXPECT_EQ(top->GetViewKind(), kViewProject2D);
    EXPECT_GT(Capture(top, "start_view_1.png"), 1000);
    EXPECT_EQ(CountOfType(top->GetObjects(), kDrawRoom), 1);
    EXPECT_EQ(CountOfType(top->GetObjects(), kDrawLum), 6);
    EXPECT_EQ(CountOfType(top->GetObjects(), kDrawGrid), 1);
    EXPECT_FALSE(doc->IsModified());

    // The sample shows four forms; with the mountain plot all five open.
    CCalc* calc = doc->GetProject()->GetCalcs().GetAt(0);
    ASSERT_TRUE(calc->GetResultsValid()) << "the sample carries its results";
    calc->GetScreenForms().SetMountainPlot(1);
    orv::testing::SendCommand(kShowResults);
    orv::testing::ProcessEvents();
    views = Views(doc);
    std::vector<int> kinds;
    for (COrvView* view : views)
        if (view->IsResultView()) {
            kinds.push_back(view->GetViewKind());
            EXPECT_EQ(view->GetCalc(), calc);
            EXPECT_GT(Capture(view, "start_view_" + std::to_string(view->GetViewKind()) + ".png"),
                      1000)
                << view->GetViewKind();
        }
    EXPECT_EQ(kinds, (std::vector<int>{kViewTextualTable, kViewGraphicalTable, kViewIsoContours,
                                       kViewFilledIsoContours, kViewMountainPlot}));
}

} // namespace

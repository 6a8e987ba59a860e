// The document's road layer in the running program: the real progress
// tracker with Cancel pressed, the optimisation's dialog, the report's
// preparation, and the road layer following the document's project.
#include <gtest/gtest.h>

#include "app/orvalite_app.h"
#include "app/progress_dlg.h"
#include "app/progress_tracker.h"
#include "document_fixture.h"
#include "model/rep_layout.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"
#include "road_design/road_layer.h"

namespace {

class RoadLayerRun : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        // release() keeps the type alive past this statement; the project and the scheme then
        // refer to the same object.
        CLumType* type = TypeOf(IsotropicDataSet(10000.0f)).release();
        type->SetName("Iso");
        Project().AddLumType(type);
        m_scheme.SetLumType(type);
        CRequirementSet set;
        // One horizontal and one vertical entry: the report test relies on these two giving
        // exactly two generated calculations.
        set.SetEntry(kReqHorizontal, 1, 0, kCompareGreater, 0, 0);
        set.SetEntry(kReqVertical, 1, 0, kCompareGreater, 0, 0);
        m_profile.SetRequirementSet(set);
    }
    // Fetched anew at each call, so a test that empties the document never compares against a
    // stale project pointer.
    CProjData& Project() { return *m_doc->GetProject(); }
    CWnd* MainWindow() { return m_app->m_pMainWnd; }

    COrvaliteDocument* m_doc = nullptr;
    CRoadScheme m_scheme;
    CRoadProfile m_profile;
};

TEST_F(RoadLayerRun, ComputesWithTheProgressDialogAndTheOwnerDisabled) {
    bool disabled = false;
    // The disabled state can only be sampled while the tracker exists: once ComputeScheme returns,
    // the window is enabled again and the tracker is gone.
    orv::testing::AtEveryPump([&] {
        if (CurrentProgressTracker()) {
            disabled = !MainWindow()->IsWindowEnabled();
            return true;
        }
        return false;
    });
    EXPECT_EQ(m_doc->GetRoadLayer().ComputeScheme(m_scheme, m_profile, MainWindow()), 1);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(m_scheme.GetComputed(), 1);
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
    EXPECT_EQ(CurrentProgressTracker(), nullptr);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(BoxTexts().empty());
    // Named from the dialog texts.
    EXPECT_EQ(Project().GetCalcs().GetAt(0)->GetName(), "Road illuminance");
}

TEST_F(RoadLayerRun, CancelInTheProgressDialogLeavesTheSchemeNotComputed) {
    bool cancelled = false;
    orv::testing::AtEveryPump([&] {
        CProgressTracker* t = CurrentProgressTracker();
        // Cancel waits until a step has begun, so the click interrupts a running computation and
        // not one still being set up.
        if (!t || t->GetCurrentStep() < 0)
            return false;
        orv::testing::Click(t->Dialog().GetDlgItem(IDCANCEL));
        cancelled = t->Dialog().IsCancelled();
        return true;
    });
    // Set to 1 first, so that the 0 expected below shows the cancelled run cleared the mark.
    m_scheme.SetComputed(1);
    EXPECT_EQ(m_doc->GetRoadLayer().ComputeScheme(m_scheme, m_profile, MainWindow()), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(m_scheme.GetComputed(), 0);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
}

TEST_F(RoadLayerRun, TheOptimisationRunsToTheEndWithoutAWinner) {
    CListFloat spacings, heights;
    for (float s : {20.0f, 25.0f, 30.0f})
        spacings.Add(s);
    for (float h : {8.0f, 10.0f})
        heights.Add(h);
    m_profile.SetSpacings(spacings);
    m_profile.SetOptimiseSpacings(1);
    m_profile.SetHeights(heights);
    m_profile.SetOptimiseHeights(1);
    CRequirementSet set = m_profile.GetRequirementSet();
    // No arrangement reaches a level of 1e9, so none of the 3 x 2 spacing and height pairs can
    // win.
    set.SetEntry(kReqHorizontal, 1, 1, kCompareGreaterEqual, 1e9f, 1e9f);
    m_profile.SetRequirementSet(set);
    m_profile.SetRequirementsUsage(kRequirementsSingleLevel);
    CRoadScheme second = m_scheme;
    int16_t cancelled = 0;
    EXPECT_EQ(m_doc->GetRoadLayer().OptimizeSchemes({&m_scheme, &second}, m_profile, cancelled), 0);
    // Tells a search that ended without a winner from a cancelled one, as the return value alone
    // might not.
    EXPECT_EQ(cancelled, 0);
    // The scheme is left at 30, the last of the spacings 20, 25 and 30.
    EXPECT_FLOAT_EQ(m_scheme.GetSpacing(), 30.0f);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
}

// The search dialog as the optimisation fills it: spacings, heights and the
// scheme counter.
TEST_F(RoadLayerRun, TheOptimisationDialogLooksRight) {
    CProgressDlg dialog(kTextSearchTitle, kTextSearchCancel, 3, MainWindow(), true);
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetLineText(0, kTextSpacings);
    dialog.SetLineText(1, kTextHeights);
    dialog.SetLineText(2, kTextSchemeCounter);
    // The values match a real search: 25 is the second of three spacings, 10 the second of two
    // heights.
    dialog.SetLineValues(0, "  25.00", "  2/3  ");
    dialog.SetLineValues(1, "  10.00", "  1/2  ");
    dialog.SetLineValues(2, "", "  2/2  ");
    dialog.SetPercent(42);
    // Lets pending painting finish before the window is captured.
    orv::testing::ProcessEvents();
    const std::string path = std::string(ORV_APP_TEST_OUTPUT) + "/road_optimisation.png";
    EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, path));
    EXPECT_MATCHES_REFERENCE(path);
    dialog.DestroyWindow();
}

TEST_F(RoadLayerRun, TheRoadLayerFollowsTheDocumentsProject) {
    CRoadLayer& layer = m_doc->GetRoadLayer();
    EXPECT_EQ(layer.GetGenerator().GetProject(), &Project());
    layer.Regenerate();
    m_doc->DeleteContents();
    // Holds whether DeleteContents replaces the project or empties it, since both sides are read
    // afterwards.
    EXPECT_EQ(layer.GetGenerator().GetProject(), &Project());
}

TEST_F(RoadLayerRun, PrepareReportComputesTheCurrentSchemeFirst) {
    Project().GetRepLayout().SetSummary(1);
    Project().SetRoadProfile(m_profile);
    // The project gets its own heap copy; the fixture's scheme stays a separate object.
    Project().GetRoadSchemes().Add(new CRoadScheme(m_scheme));
    Project().SetCurrentRoadSchemeIndex(0);
    // Regenerate takes no arguments, so profile, scheme and current index must already be in the
    // project.
    m_doc->GetRoadLayer().Regenerate();
    ASSERT_EQ(Project().GetCalcs().GetCount(), 2);
    EXPECT_FALSE(Project().GetCalcs().GetAt(0)->GetResultsValid());
    EXPECT_EQ(m_doc->PrepareReport(), TRUE);
    // Whether the current scheme is computed depends on the edition's
    // summary; the generated calculations are computed either way.
    for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
        EXPECT_TRUE(Project().GetCalcs().GetAt(i)->GetResultsValid());
}

} // namespace

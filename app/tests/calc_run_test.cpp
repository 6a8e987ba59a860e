// Calculation runs of a document in the running program: the weighted
// percentage, the run's steps and its stops (Cancel, no luminaires, nothing
// to compute, no user interface), the error messages, and screenshots of
// the progress dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/calc_controller.h"
#include "app/orvalite_app.h"
#include "app/progress_dlg.h"
#include "app/progress_tracker.h"
#include "app/project_child_frame.h"
#include "app/project_view.h"
#include "calc/calc_def.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "document_fixture.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/rep_layout.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_data.h"
#include "road/pres_forms.h"

// A project view that keeps the hints of the document's updates.
class CHintView : public CProjectView {
    DECLARE_DYNCREATE(CHintView)
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override {
        hints.push_back(static_cast<int>(hint));
        CProjectView::OnUpdate(sender, hint, hintObject);
    }
    std::vector<int> hints;
};
IMPLEMENT_DYNCREATE(CHintView, CProjectView)

namespace {

namespace fs = std::filesystem;

// A 4 × 4 × 3 m room, switching modes "*" and "Second" each holding one
// isotropic luminaire, a floor grid and one calculation per entry of
// modes (the index of the mode it uses), all of the result type.
void FillProject(CProjData& p, const std::vector<int>& modes, ResultType type,
                 bool withLuminaires = true) {
    CRoom room;
    room.SetWidth(4.0f);
    room.SetLength(4.0f);
    room.SetHeight(3.0f);
    p.ChangeRoom(room);
    p.GetSwiMods().Add(new CSwiMod(p.GetRoom(), "Second", 1000.0f, 0));
    if (withLuminaires) {
        CLumType* lumType = TypeOf(IsotropicDataSet(1000.0f)).release();
        lumType->SetName("Iso");
        p.AddLumType(lumType);
        auto* lum = new CLum(CVector3D(2, 2, 2.5), lumType);
        p.AddLum(lum, 0, 1.0f);
        p.AddLumToSwiMod(1, lum, 1.0f);
    }
    auto* grid = new CGrid;
    grid->SetName("Floor");
    grid->SetPointA(CVector3D(0.5, 0.5, 0));
    grid->SetPointB(CVector3D(3.5, 0.5, 0));
    grid->SetPointC(CVector3D(0.5, 3.5, 0));
    grid->SetPointsAB(5);
    grid->SetPointsAC(5);
    p.GetGrids().Add(grid);
    for (size_t i = 0; i < modes.size(); ++i) {
        CCalcDef def(grid, p.GetSwiMods().GetAt(static_cast<int16_t>(modes[i])));
        def.SetName("Calc " + std::to_string(i + 1));
        def.SetKind(CalcKind::IlluminanceOnFace);
        def.SetResultType(static_cast<int16_t>(type));
        p.GetCalcs().Add(new CCalc(def));
    }
}

std::vector<CCalc*> Calcs(const CProjData& p) {
    std::vector<CCalc*> calcs;
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i)
        calcs.push_back(p.GetCalcs().GetAt(i));
    return calcs;
}

class CalcRun : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
    }
    CProjData& Project() { return *m_doc->GetProject(); }
    CWnd* MainWindow() { return m_app->m_pMainWnd; }

    // Runs two calculations, one in each switching mode, stopped by `stop`
    // on the progress dialog once the second mode's step has begun (steps:
    // the patch matrix, "*", "Second", then the calculations). The run
    // returns 0; whether the dialog took the stop as Cancel.
    bool RunStoppedInTheSecondMode(const std::function<void(CProgressDlg&)>& stop) {
        FillProject(Project(), {0, 1}, ResultType::DirectAndIndirect);
        bool cancelled = false;
        orv::testing::AtEveryPump([&] {
            CProgressTracker* t = CurrentProgressTracker();
            if (!t || t->GetCurrentStep() < 2)
                return false;
            stop(t->Dialog());
            cancelled = t->Dialog().IsCancelled();
            return true;
        });
        EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
        return cancelled;
    }

    COrvaliteDocument* m_doc = nullptr;
};

TEST(ProgressPercent, WeighsTheStepsDoneAndTheFractionOfTheCurrentOne) {
    const std::vector<float> equal = {5, 5, 5};
    EXPECT_EQ(CProgressTracker::Percent(equal, 0, 1.0f), 33);
    EXPECT_EQ(CProgressTracker::Percent(equal, 1, 0.5f), 50);
    EXPECT_EQ(CProgressTracker::Percent(equal, 2, 1.0f), 100);
    EXPECT_EQ(CProgressTracker::Percent({1, 3}, 1, 0.0f), 25);
    EXPECT_EQ(CProgressTracker::Percent({}, 0, 1.0f), 0);
    EXPECT_EQ(CProgressTracker::Percent({0, 0}, 1, 0.5f), 0);
}

TEST_F(CalcRun, ThreeEqualCalculationsShowAThirdAfterTheFirstAndHalfInTheSecond) {
    CProgressTracker tracker(true, MainWindow());
    tracker.SetStepCount(3);
    for (int i = 0; i < 3; ++i)
        tracker.SetStepWeight(i, 1000.0f);
    tracker.BeginStep("Calc 1");
    EXPECT_EQ(tracker.SetProgress(1.0f), 1);
    EXPECT_EQ(tracker.Dialog().GetLastPercent(), 33);
    tracker.BeginStep("Calc 2");
    tracker.SetProgress(0.5f);
    EXPECT_EQ(tracker.Dialog().GetLastPercent(), 50);
    CString text;
    tracker.Dialog().GetDlgItem(1064)->GetWindowText(text);
    EXPECT_EQ(text, " 50%");
    tracker.Dialog().GetDlgItem(1077)->GetWindowText(text);
    EXPECT_EQ(text, "Calc 2");
}

TEST_F(CalcRun, ComputesEveryStepAndMarksTheDocumentModified) {
    FillProject(Project(), {0, 1, 0}, ResultType::DirectAndIndirect);
    bool disabledDuringRun = false, dialogShown = false;
    orv::testing::AtEveryPump([&] {
        if (CProgressTracker* t = CurrentProgressTracker()) {
            disabledDuringRun = !MainWindow()->IsWindowEnabled();
            dialogShown = t->Dialog().IsWindowVisible() && t->Dialog().IsWindowEnabled();
            return true;
        }
        return false;
    });
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
    EXPECT_EQ(CurrentProgressTracker(), nullptr);
    for (CCalc* calc : Calcs(Project()))
        EXPECT_TRUE(calc->GetResultsValid()) << calc->GetName();
    for (int16_t i = 0; i < 2; ++i)
        EXPECT_TRUE(Project().GetSwiMods().GetAt(i)->GetRoomResults()->ArePatchValuesValid());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CalcRun, CancelInTheSecondSwitchingModeKeepsTheFirstModesResults) {
    EXPECT_TRUE(RunStoppedInTheSecondMode(
        [](CProgressDlg& dialog) { orv::testing::Click(dialog.GetDlgItem(IDCANCEL)); }));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(Project().GetSwiMods().GetAt(0)->GetRoomResults()->ArePatchValuesValid());
    EXPECT_FALSE(Project().GetSwiMods().GetAt(1)->GetRoomResults()->ArePatchValuesValid());
    for (CCalc* calc : Calcs(Project()))
        EXPECT_FALSE(calc->GetResultsValid()) << calc->GetName();
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
    EXPECT_TRUE(m_doc->IsModified());
}

// The progress dialog's Close in its title bar (as the window manager
// sends it) is Cancel: the run stops as for the button.
TEST_F(CalcRun, TheProgressDialogsCloseButtonCancelsTheRun) {
    EXPECT_TRUE(RunStoppedInTheSecondMode(
        [](CProgressDlg& dialog) { orv::testing::PressCloseButton(&dialog); }));
    EXPECT_FALSE(Project().GetSwiMods().GetAt(1)->GetRoomResults()->ArePatchValuesValid());
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
}

TEST_F(CalcRun, TheViewsAreUpdatedWithHintZeroAlsoAfterACancelledRun) {
    auto* hintTemplate =
        new COrvaliteDocTemplate(m_app->GetDocumentServices(), RUNTIME_CLASS(CHintView));
    m_app->AddDocTemplate(hintTemplate);
    auto* doc = dynamic_cast<COrvaliteDocument*>(hintTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<CHintView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    FillProject(*doc->GetProject(), {0, 1}, ResultType::DirectAndIndirect);
    view->hints.clear();
    orv::testing::AtEveryPump([&] {
        CProgressTracker* t = CurrentProgressTracker();
        if (!t || t->GetCurrentStep() < 1)
            return false;
        t->Dialog().SendMessage(WM_COMMAND, IDCANCEL);
        return true;
    });
    EXPECT_EQ(doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
    EXPECT_EQ(view->hints, std::vector<int>{0});
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CalcRun, WithoutLuminairesItAsksFirstAndNoChangesNothing) {
    FillProject(Project(), {0}, ResultType::Direct, false);
    Answerer::Press(IDNO);
    bool pumped = false;
    orv::testing::AtEveryPump([&] { return pumped = true; });
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(95)});
    EXPECT_FALSE(Project().GetCalcs().GetAt(0)->GetResultsValid());
    EXPECT_TRUE(MainWindow()->IsWindowEnabled());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(pumped); // the box's own loop, never a progress dialog
}

// A grid whose counts cannot be computed is refused with the limits that
// hold for it: a road-generated grid takes up to 501 points across the road
// and 200 along it, any other grid 101 along each side.
TEST_F(CalcRun, AGridWithCountsItCannotHoldIsRefusedWithItsOwnLimits) {
    const struct {
        const char* what;
        int16_t roadGenerated, pointsAB, pointsAC;
        const char* limits;
    } cases[] = {
        {"user grid, 102 along AB", 0, 102, 5, "1 to 101 points along AB and from 1 to 101"},
        {"user grid, none along AC", 0, 5, 0, "1 to 101 points along AB and from 1 to 101"},
        {"road grid, 502 across", 1, 502, 20, "1 to 501 points along AB and from 1 to 200"},
        {"road grid, 201 along", 1, 20, 201, "1 to 501 points along AB and from 1 to 200"},
    };
    FillProject(Project(), {0}, ResultType::Direct);
    CGrid& grid = *Project().GetGrids().GetAt(0);
    for (const auto& c : cases) {
        grid.SetRoadGenerated(c.roadGenerated);
        grid.SetPointsAB(c.pointsAB);
        grid.SetPointsAC(c.pointsAC);
        Answerer::Reset();
        Answerer::Press(IDOK);
        EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0) << c.what;
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].rfind("The grid Floor cannot be calculated: it needs from ", 0), 0u)
            << boxes[0];
        EXPECT_NE(boxes[0].find(c.limits), std::string::npos) << c.what << ": " << boxes[0];
    }
}

// A panel standing half through the left wall, turned upright by Tilt0
// 90°, its luminous area through points where the wall's light is sampled
// (the 4 × 4 × 3 m room in 2 × 2 × 2 patches samples the wall every 0.5 m
// from 0.25 m): the room's light cannot be computed there. The run stops
// with message 75, which names the switching mode and says what to change.
TEST_F(CalcRun, ALuminaireInARoomSurfaceStopsTheRunSayingWhatToChange) {
    FillProject(Project(), {0}, ResultType::DirectAndIndirect);
    CRoom room = *Project().GetRoom();
    room.SetAccuracy(kRoomAccuracyFree);
    room.SetDivisionsX(2);
    room.SetDivisionsY(2);
    room.SetDivisionsZ(2);
    Project().ChangeRoom(room);
    CLumDat* panel = IsotropicDataSet(1000.0f);
    panel->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.05f}});
    CLumType* type = TypeOf(panel).release();
    type->SetName("Panel");
    Project().AddLumType(type);
    auto* lum = new CLum(CVector3D(0, 0.25f, 1.5f), type);
    lum->SetAngles(0.0, 0.0, kPi / 2, 0.0);
    ASSERT_LT(lum->GetPlacement(0).VectorToWorld(CVector3D(0, 1, 0)).z, -0.999f);
    Project().AddLum(lum, 0, 1.0f);
    Answerer::Reset();
    Answerer::Press(IDOK);
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(75, "*")});
    EXPECT_EQ(Box(75, "*"),
              "A luminaire of switching mode * lies in a room surface, or so close to one that "
              "the light on the surface there cannot be computed.\nMove the luminaire away from "
              "the surface, into the room.\nThe calculation was stopped.");
    EXPECT_FALSE(Project().GetSwiMods().GetAt(0)->GetRoomResults()->IsComputed());
}

// A glare rating whose grid of eyes stands at the height of the room's
// flat panels: each eye sees a panel's luminous area edge-on. The run stops
// with message 277, which names the calculation and says what to move; with
// the grid 0.5 m lower the rating computes.
TEST_F(CalcRun, AGlareRatingWithTheEyesAtThePanelsHeightSaysWhatToMove) {
    FillProject(Project(), {}, ResultType::DirectAndIndirect, false);
    CLumDat* panel = IsotropicDataSet(1000.0f);
    panel->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.0f}});
    CLumType* type = TypeOf(panel).release();
    type->SetName("Panel");
    Project().AddLumType(type);
    Project().AddLum(new CLum(CVector3D(2, 3.5f, 2.5f), type), 0, 1.0f);
    auto* eyes = new CGrid;
    eyes->SetName("Eyes");
    eyes->SetPointA(CVector3D(1, 0.5f, 2.5f));
    eyes->SetPointB(CVector3D(3, 0.5f, 2.5f));
    eyes->SetPointC(CVector3D(1, 1.5f, 2.5f));
    eyes->SetPointsAB(3);
    eyes->SetPointsAC(3);
    Project().GetGrids().Add(eyes);
    CCalcDef def(eyes, Project().GetSwiMods().GetAt(0));
    def.SetName("Glare");
    def.SetKind(CalcKind::UnifiedGlareRating);
    def.SetDirection(CVector3D(0, 1, 0));
    Project().GetCalcs().Add(new CCalc(def));
    CCalc& glare = *Project().GetCalcs().GetAt(Project().GetCalcs().GetCount() - 1);

    Answerer::Reset();
    Answerer::Press(IDOK);
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(277, "Glare")});
    EXPECT_EQ(Box(277, "Glare"),
              "In the calculation Glare, an observer's eye is level with a luminaire's luminous "
              "area and sees it edge-on, or the area is too small.\nLower the grid of the "
              "observers' eyes or raise the luminaires.\nThe calculation was stopped.");
    EXPECT_FALSE(glare.GetResultsValid());

    eyes->SetPointA(CVector3D(1, 0.5f, 2.0f));
    eyes->SetPointB(CVector3D(3, 0.5f, 2.0f));
    eyes->SetPointC(CVector3D(1, 1.5f, 2.0f));
    glare.Invalidate(1);
    Answerer::Reset();
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(glare.GetResultsValid());
}

// A glare rating that sees a luminaire type without a luminous area says so
// and names the type: no grid height helps there. With the type given a
// luminous area the rating computes.
TEST_F(CalcRun, AGlareRatingOfATypeWithoutLuminousAreaNamesTheType) {
    FillProject(Project(), {}, ResultType::DirectAndIndirect, false);
    CLumDat* bare = IsotropicDataSet(1000.0f);
    CLumType* type = TypeOf(bare).release();
    type->SetName("Bare downlight");
    Project().AddLumType(type);
    Project().AddLum(new CLum(CVector3D(2, 3.5f, 2.5f), type), 0, 1.0f);
    auto* eyes = new CGrid;
    eyes->SetName("Eyes");
    eyes->SetPointA(CVector3D(1, 0.5f, 1.2f));
    eyes->SetPointB(CVector3D(3, 0.5f, 1.2f));
    eyes->SetPointC(CVector3D(1, 1.5f, 1.2f));
    eyes->SetPointsAB(3);
    eyes->SetPointsAC(3);
    Project().GetGrids().Add(eyes);
    CCalcDef def(eyes, Project().GetSwiMods().GetAt(0));
    def.SetName("Glare");
    def.SetKind(CalcKind::UnifiedGlareRating);
    def.SetDirection(CVector3D(0, 1, 0));
    Project().GetCalcs().Add(new CCalc(def));
    CCalc& glare = *Project().GetCalcs().GetAt(Project().GetCalcs().GetCount() - 1);

    Answerer::Reset();
    Answerer::Press(IDOK);
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(334, "Glare", "Bare downlight")});
    EXPECT_EQ(Box(334, "Glare", "Bare downlight"),
              "In the calculation Glare, the luminaire type Bare downlight has no luminous area, "
              "and a glare rating needs one.\nChoose a luminaire type that has a luminous "
              "area.\nThe calculation was stopped.");
    EXPECT_FALSE(glare.GetResultsValid());

    bare->SetOpticalShape(CLumShape{kShapeCylinder, {0.2f, 0.0f, 0.0f}});
    glare.Invalidate(1);
    Answerer::Reset();
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(glare.GetResultsValid());
}

TEST_F(CalcRun, NothingToComputeShowsNoDialogAndSucceeds) {
    FillProject(Project(), {0}, ResultType::Direct);
    ASSERT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    m_doc->SetModifiedFlag(FALSE);
    bool trackerSeen = false;
    orv::testing::AtEveryPump(
        [&] { return trackerSeen = CurrentProgressTracker() != nullptr, true; });
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    orv::testing::ProcessEvents();
    EXPECT_FALSE(trackerSeen);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(CalcRun, WithoutUserInterfaceThereIsNoDialogAndNoDispatch) {
    FillProject(Project(), {0, 1}, ResultType::DirectAndIndirect);
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 0; });
    bool dispatchedDuringRun = false;
    orv::testing::AtEveryPump(
        [&] { return dispatchedDuringRun = CurrentProgressTracker() != nullptr, true; });
    const int result = m_doc->GetCalcController().ComputeAllCalcs(MainWindow());
    orv::testing::ProcessEvents();
    ChangeFlags([&](EditionFlags& f) { f.UserInterface = 1; });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dispatchedDuringRun);
    for (CCalc* calc : Calcs(Project()))
        EXPECT_TRUE(calc->GetResultsValid());
}

TEST_F(CalcRun, ASecondRunFromADispatchedMessageIsRefused) {
    FillProject(Project(), {0, 1}, ResultType::DirectAndIndirect);
    int second = -1;
    orv::testing::AtEveryPump([&] {
        if (!CurrentProgressTracker())
            return false;
        second = m_doc->GetCalcController().ComputeAllCalcs(MainWindow());
        return true;
    });
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    EXPECT_EQ(second, 0);
}

TEST_F(CalcRun, AWindowDisabledBeforeTheRunStaysDisabled) {
    FillProject(Project(), {0}, ResultType::Direct);
    MainWindow()->EnableWindow(FALSE);
    EXPECT_EQ(m_doc->GetCalcController().ComputeAllCalcs(MainWindow()), 1);
    EXPECT_FALSE(MainWindow()->IsWindowEnabled());
    MainWindow()->EnableWindow(TRUE);
}

TEST_F(CalcRun, ShowResultsOpensTheSelectedFormsOfEachCalculation) {
    FillProject(Project(), {0, 1}, ResultType::Direct);
    CPresForms& forms = Project().GetCalcs().GetAt(0)->GetScreenForms();
    forms.SetIncluded(1);
    forms.SetTextualTable(1);
    forms.SetIsoContours(1);
    Project().GetCalcs().GetAt(1)->GetScreenForms().SetIncluded(0);
    m_doc->ShowResults();
    std::vector<int> kinds;
    for (POSITION pos = m_doc->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CProjectView*>(m_doc->GetNextView(pos)); view->IsResultView())
            kinds.push_back(view->GetViewKind());
    EXPECT_EQ(kinds, (std::vector<int>{kViewTextualTable, kViewIsoContours}));
    EXPECT_TRUE(Project().GetCalcs().GetAt(0)->GetResultsValid());
    EXPECT_FALSE(Project().GetCalcs().GetAt(1)->GetResultsValid());
}

TEST_F(CalcRun, BeforePrintingTheReportsCalculationsAndForTheSummaryAllAreComputed) {
    FillProject(Project(), {0, 1}, ResultType::Direct);
    CPresForms& forms = Project().GetCalcs().GetAt(0)->GetReportForms();
    forms.SetIncluded(1);
    forms.SetGraphicalTable(1);
    Project().GetCalcs().GetAt(1)->GetReportForms().SetIncluded(0);
    Project().GetRepLayout().SetSummary(0);
    EXPECT_EQ(m_doc->GetCalcController().ComputeForReport(MainWindow()), 1);
    EXPECT_TRUE(Project().GetCalcs().GetAt(0)->GetResultsValid());
    EXPECT_FALSE(Project().GetCalcs().GetAt(1)->GetResultsValid());
    Project().GetRepLayout().SetSummary(1);
    EXPECT_EQ(m_doc->GetCalcController().ComputeForReport(MainWindow()), 1);
    EXPECT_TRUE(Project().GetCalcs().GetAt(1)->GetResultsValid());
}

// A stage may hold one percentage for long (a large room's patches at one
// thread): the dialog still dispatches the waiting input, so a click on
// Cancel is heard while the figure stands still. The figure shows from the
// first report, 0 % included.
TEST_F(CalcRun, APercentageThatStandsStillStillHearsCancel) {
    CProgressDlg dialog(714, 716, 1, MainWindow(), true);
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(dialog.SetPercent(0), 1);
    CString figure;
    dialog.GetDlgItem(1064)->GetWindowText(figure);
    EXPECT_EQ(std::string(figure), "  0%");
    orv::testing::PostTask([&] { orv::testing::MouseClick(dialog.GetDlgItem(IDCANCEL)); });
    // The stage keeps reporting the same share until it hears the Cancel
    // (a minute: only a dialog deaf to it takes that long, at any speed).
    int answer = 1;
    const auto start = std::chrono::steady_clock::now();
    while (answer == 1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        answer = dialog.SetPercent(0);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(dialog.IsCancelled());
    dialog.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Screenshots

TEST_F(CalcRun, TheProgressDialogShrinksToItsLinesAndFreesItsOwner) {
    int heights[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int lines = k == 0 ? 1 : 11;
        CProgressDlg dialog(714, 716, lines, MainWindow(), true);
        ASSERT_TRUE(dialog.Create(nullptr));
        EXPECT_FALSE(MainWindow()->IsWindowEnabled());
        for (int line = 0; line < lines; ++line) {
            dialog.SetLineText(line, line == 0 ? 1938 : 718);
            dialog.SetLineValues(line, "Calc " + std::to_string(line + 1),
                                 std::to_string(100 + 10 * line) + " lx");
        }
        dialog.SetPercent(42);
        orv::testing::ProcessEvents();
        const std::string path =
            std::string(ORV_APP_TEST_OUTPUT) + "/progress_" + std::to_string(lines) + "_lines.png";
        EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, path));
        EXPECT_MATCHES_REFERENCE(path);
        CRect rect;
        dialog.GetWindowRect(&rect);
        heights[k] = rect.Height();
        dialog.DestroyWindow();
        EXPECT_TRUE(MainWindow()->IsWindowEnabled());
    }
    EXPECT_LT(heights[0], heights[1]);
}

// A calculation's name, up to its 24 characters, shows whole: its line has
// no second value, and the name runs on over that value's place.
TEST_F(CalcRun, TheProgressDialogShowsALongCalculationNameWhole) {
    CProgressDlg dialog(714, 716, 1, MainWindow(), true);
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetLineText(0, 1938);
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVW\xC3\xA9";
    dialog.SetLineString(0, name);
    dialog.SetPercent(17);
    orv::testing::ProcessEvents();
    const auto rectOf = [&dialog](int id) {
        CRect rect;
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        return rect;
    };
    // The name's control reaches the end of the second value's; the text
    // itself is the whole name.
    EXPECT_GE(rectOf(1077).right, rectOf(1065).right);
    CString shown;
    dialog.GetDlgItem(1077)->GetWindowText(shown);
    EXPECT_EQ(std::string(shown), name);
    const std::string path = std::string(ORV_APP_TEST_OUTPUT) + "/progress_long_name.png";
    EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, path));
    dialog.DestroyWindow();
}

} // namespace

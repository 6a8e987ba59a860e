// What the document decides around its road commands and the report: when
// an edited profile makes the road design new, what the schemes editor
// needs before it opens, and when the report's preparation stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document_commands.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "command_fixture.h"
#include "controls/control_text.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/button.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "road/pres_forms.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_design/profile_opt_page.h"
#include "road_design/profile_sheet.h"
#include "road_design/schemes_editor_dlg.h"

namespace {

// ---------------------------------------------------------------------------
// The profile decision

struct ProfileCase {
    // A named edit and whether it must make the design new. The edit is a plain function pointer,
    // so the lambdas in the table cannot capture anything.
    const char* name;
    void (*edit)(CRoadProfile&);
    bool regenerate;
};

// Changes x alone and writes the whole position back, so y and z stay as they were.
void MoveX(CRoadProfile& p, float dx) {
    CVector3D at = p.GetPosition();
    at.x += dx;
    p.SetPosition(at);
}

// The last three rows fix the limit for a move: 0.0099 along x is ignored and 0.01 counts. A move
// of 0.005 in x and -0.005 in y also counts, though its straight length is about 0.0071 and its
// signed sum is 0, so the amounts on the axes work together whatever their sign. A test by
// distance or by single axis would fail that row.
const ProfileCase kProfileCases[] = {
    {"nothing_changed", [](CRoadProfile&) {}, false},
    {"costs_only", [](CRoadProfile& p) { p.SetCosts(1); }, false},
    {"driving_side", [](CRoadProfile& p) { p.SetDrivingSide(1); }, true},
    {"grid_rule", [](CRoadProfile& p) { p.GetRequirementSet().SetGridRule(1); }, true},
    {"requirement_group",
     [](CRoadProfile& p) {
         p.GetRequirementSet().SetEntry(kReqHorizontal, 1, 0, kCompareGreater, 0, 0);
     },
     true},
    {"intensity_entry",
     [](CRoadProfile& p) { p.GetRequirementSet().SetEntry(kReqI80, 1, 0, kCompareGreater, 0, 0); },
     true},
    {"moved_by_0_0099", [](CRoadProfile& p) { MoveX(p, 0.0099f); }, false},
    {"moved_by_0_01", [](CRoadProfile& p) { MoveX(p, 0.01f); }, true},
    {"moved_by_0_005_in_x_and_y",
     [](CRoadProfile& p) { p.SetPosition(p.GetPosition() + CVector3D(0.005f, -0.005f, 0)); }, true},
};

class ProfileDecision : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileDecision, RegeneratesOnlyForWhatTheDesignDependsOn) {
    CRoadProfile stored;
    // The position is set before the copy is made, so both profiles start equal and the row's edit
    // is their one difference.
    stored.SetPosition(CVector3D(100.0f, 20.0f, 0.0f));
    CRoadProfile edited(stored);
    GetParam().edit(edited);
    EXPECT_EQ(ProfileNeedsRegeneration(stored, edited), GetParam().regenerate);
}

INSTANTIATE_TEST_SUITE_P(Document, ProfileDecision, ::testing::ValuesIn(kProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The document's road commands

class RoadCommands : public CommandFixture {
protected:
    // Switches the report check off again before the base class ends the test, since the report
    // tests turn it on through ChangeFlags.
    void TearDown() override {
        ChangeFlags([&](EditionFlags& f) { f.RoadReportCheck = 0; });
        CommandFixture::TearDown();
    }
    // Hands the type to the project and returns the plain pointer for tests that place a luminaire
    // of this type; the caller must not delete it.
    CLumType* AddType() {
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName("Iso");
        Project().AddLumType(type);
        return type;
    }
    // A calculation of the road design whose screen forms were changed from
    // the defaults: the road layer warns before it is made anew (189).
    void AddChangedGeneratedCalc() {
        CGrid* grid = AddGrid("Road", {0, 0, 0}, {10, 0, 0}, {0, 10, 0});
        CCalc* calc = AddCalc("Road illuminance", grid, CalcKind::IlluminanceOnFace);
        calc->SetRoadGenerated(1);
        CPresForms& forms = calc->GetScreenForms();
        // Takes the opposite of the default, so the forms differ from it whichever value the
        // default has.
        forms.SetIncluded(GetDefSettings().screenForms.GetIncluded() ? 0 : 1);
    }
    const CDefSettings& GetDefSettings() const { return *m_doc->GetDefSettings(); }
};

TEST_F(RoadCommands, AnEditedProfileIsStoredAndTheDesignMadeAnewOnlyWhenItDependsOnIt) {
    CRoadProfile edited(Project().GetRoadProfile());
    // Costs are no part of what the design depends on. The profile is stored and the document
    // marked, but no hint reaches the view.
    edited.SetCosts(1);
    m_doc->TakeEditedProfile(edited);
    EXPECT_EQ(Project().GetRoadProfile().GetCosts(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty()) << "made anew without a reason";

    // The same edited profile goes on. Its costs already equal the stored ones, so the move by
    // 0.01 is the one difference left and must be what brings the hint 0.
    MoveX(edited, 0.01f);
    m_doc->TakeEditedProfile(edited);
    EXPECT_FLOAT_EQ(Project().GetRoadProfile().GetPosition().x, edited.GetPosition().x);
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
    EXPECT_TRUE(BoxTexts().empty());
}

// Runs the Profile command; inside the sheet the driving side changes to
// the left and the sheet ends with the button given.
void RunProfileSheet(int button) {
    // Queues the work and returns; the caller sends the command afterwards. The sheet is modal and
    // holds up the caller, so the task has to be waiting before it opens. The button is captured
    // by value because this function has ended by the time the task runs.
    orv::testing::PostTask([button] {
        auto* sheet = dynamic_cast<CProfileSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        EXPECT_EQ(std::string(sheet->GetWindowText()), GetControlText(1869));
        CProfileOptPage& page = sheet->GetOptionsPage();
        // The position field must be visible and the setup heights hidden when the options page
        // comes up for this command.
        EXPECT_TRUE(page.GetDlgItem(CProfileOptPage::kPositionX)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(CProfileOptPage::kSetupHeights)->IsWindowVisible());
        // SetCheck changes one button and does not clear its partner, so both are set to leave
        // exactly one side chosen.
        static_cast<CButton*>(page.GetDlgItem(CProfileOptPage::kLeftHand))->SetCheck(1);
        static_cast<CButton*>(page.GetDlgItem(CProfileOptPage::kRightHand))->SetCheck(0);
        orv::testing::Click(sheet->GetDlgItem(button));
    });
}

TEST_F(RoadCommands, TheProfileCommandEditsACopyAndTakesItOnOK) {
    ASSERT_TRUE(m_doc->OnCmdMsg(kCmdProfile, CN_QUERY_COMMAND, nullptr)) << "not disabled";
    // Cancel runs first, while the stored driving side is still 0. The side was switched inside
    // the sheet, so finding 0 afterwards shows that the sheet worked on a copy.
    RunProfileSheet(IDCANCEL);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdProfile, CN_COMMAND, nullptr));
    EXPECT_EQ(Project().GetRoadProfile().GetDrivingSide(), 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());

    RunProfileSheet(IDOK);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdProfile, CN_COMMAND, nullptr));
    EXPECT_EQ(Project().GetRoadProfile().GetDrivingSide(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    // The driving side shapes the design: it is made anew.
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RoadCommands, TheWarningBeforeGeneratedObjectsAreReplacedComesFirst) {
    AddChangedGeneratedCalc();
    // The answer must be waiting before the edit is taken, because the warning box appears during
    // that call.
    Answerer::Press(IDOK);
    CRoadProfile edited(Project().GetRoadProfile());
    // The driving side calls for a new design, which would replace the changed calculation and so
    // brings up the warning. After OK the profile is stored, the hint is sent and the document is
    // marked.
    edited.SetDrivingSide(1);
    m_doc->TakeEditedProfile(edited);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(189)});
    EXPECT_EQ(Project().GetRoadProfile().GetDrivingSide(), 1);
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(RoadCommands, TheSchemesEditorNeedsLuminaireTypesThenRTablesThenAgreement) {
    // The standard road surfaces the new project read are not used: gone.
    Project().PurgeUnusedRTables();
    // The test depends on an empty list: with a table left over, the second check would pass and
    // message 185 would not appear.
    ASSERT_EQ(Project().GetRTables().GetCount(), 0);
    Answerer::Press(IDOK);
    // Types and tables are both missing, yet one box is shown: the first failed check ends the
    // call.
    EXPECT_FALSE(m_doc->ConfirmSchemesEditor());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(184)});

    Answerer::Reset();
    AddType();
    Answerer::Press(IDOK);
    EXPECT_FALSE(m_doc->ConfirmSchemesEditor());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(185)});

    Answerer::Reset();
    // With a type and a table present, and no changed generated calculation yet, the checks pass
    // without a question.
    Project().GetRTables().Add(new CRTable);
    EXPECT_TRUE(m_doc->ConfirmSchemesEditor());
    EXPECT_TRUE(BoxTexts().empty());

    AddChangedGeneratedCalc();
    // Cancel at the warning refuses the editor, and the refusal leaves the document unmodified.
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(m_doc->ConfirmSchemesEditor());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(189)});
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(RoadCommands, SchemesOpensTheEditorAfterTheChecks) {
    Answerer::Press(IDOK);
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdSchemes, CN_COMMAND, nullptr));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(184)}) << "no editor without types";

    // Forgets the first box and its answer, so BoxTexts and later answers belong to the second
    // run.
    Answerer::Reset();
    AddType();
    auto* table = new CRTable;
    table->SetName("R3");
    Project().GetRTables().Add(table);
    // Counts the runs of the task. If the editor did not open, the checks inside the task would
    // not run and could not fail, so the count is tested afterwards.
    int opened = 0;
    orv::testing::PostTask([&opened] {
        auto* editor = dynamic_cast<CSchemesEditorDlg*>(orv::testing::ModalWindow());
        ASSERT_NE(editor, nullptr);
        ++opened;
        EXPECT_EQ(std::string(editor->GetWindowText()), GetControlText(1931));
        // Ends the editor as its OK button would. Until then OnCmdMsg does not return, which also
        // keeps the captured counter alive while the task uses it.
        editor->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdSchemes, CN_COMMAND, nullptr));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Project().GetRoadSchemes().GetCount(), 1) << "the editor's first scheme kept";
    EXPECT_TRUE(m_doc->IsModified());
}

// ---------------------------------------------------------------------------
// Preparing the report

struct ReportCase {
    const char* name;
    bool roadReportCheck;
    bool withScheme;
    int answer; // to message 192; 0 when none is expected
    BOOL result;
};

// The question depends on two things together: the check must be on and the project must have no
// scheme. Yes goes on with the report and No stops it.
const ReportCase kReportCases[] = {
    {"check_off", false, false, 0, TRUE},
    {"check_on_with_a_scheme", true, true, 0, TRUE},
    {"check_on_without_schemes_yes", true, false, IDYES, TRUE},
    {"check_on_without_schemes_no", true, false, IDNO, FALSE},
};

// RoadCommands already brings the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class PrepareReport : public RoadCommands, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(PrepareReport, AsksWithoutSchemesUnderTheCheckAndComputesOnlyWhenItGoesOn) {
    const ReportCase& c = GetParam();
    CLumType* type = AddType();
    // With a luminaire in the project the calculation run does not ask message 95, so 192 is the
    // one box that can be expected.
    Project().AddLum(new CLum(CVector3D(10, 10, 3), type), 0, 1.0f);
    CGrid* grid = AddGrid("Floor", {1, 1, 0}, {19, 1, 0}, {1, 19, 0});
    CCalc* calc = AddCalc("Floor", grid, CalcKind::IlluminanceOnFace);
    // Puts the calculation into the report with a graphical table, so that preparing the report
    // has results to compute.
    calc->GetReportForms().SetIncluded(1);
    calc->GetReportForms().SetGraphicalTable(1);
    if (c.withScheme)
        Project().GetRoadSchemes().Add(new CRoadScheme);
    ChangeFlags([&](EditionFlags& f) { f.RoadReportCheck = c.roadReportCheck ? 1 : 0; });
    // No answer is queued where no question is expected; the comparison of BoxTexts below then
    // requires that no box came up.
    if (c.answer)
        Answerer::Press(c.answer);

    EXPECT_EQ(m_doc->PrepareReport(), c.result);
    EXPECT_EQ(BoxTexts(),
              c.answer ? std::vector<std::string>{Box(192)} : std::vector<std::string>{});
    // The validity of the results shows whether the run took place. It must match the return
    // value: after No the report stops before anything is computed.
    EXPECT_EQ(calc->GetResultsValid() != 0, c.result == TRUE);
}

// Each row becomes a test with the row's name at its end, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(Document, PrepareReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadCommands, AFailedCalculationRunStopsTheReport) {
    // Without luminaires the run asks first (95); No ends it unsuccessfully.
    CGrid* grid = AddGrid("Floor", {1, 1, 0}, {19, 1, 0}, {1, 19, 0});
    // The grid and the report settings match those of the test above; the luminaire is what is
    // left out.
    CCalc* calc = AddCalc("Floor", grid, CalcKind::IlluminanceOnFace);
    calc->GetReportForms().SetIncluded(1);
    calc->GetReportForms().SetGraphicalTable(1);
    Answerer::Press(IDNO);
    // The report check is off here, so the FALSE comes from the calculation run and not from the
    // question about schemes.
    EXPECT_EQ(m_doc->PrepareReport(), FALSE);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Box(95)});
    EXPECT_FALSE(calc->GetResultsValid());
}

} // namespace

//-----------------------------------------------------------------------------
// Calculation runs.
//-----------------------------------------------------------------------------
#include "app/calc_controller.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/edition_flags.h"
#include "app/orvalite_document.h"
#include "app/progress_tracker.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "controls/message.h"
#include "controls/update_hints.h"
#include "model/calc_error_messages.h"
#include "model/grid.h"
#include "model/rep_layout.h"
#include "photometry/lum_type.h"
#include "platform/message_pump.h"
#include "platform/wnd.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"
#include "road/pres_forms.h"

namespace {

// Dialog texts of the headings.
constexpr int kHeadingPatchMatrix = 717;
constexpr int kHeadingInterReflection = 718;
constexpr int kHeadingCalculation = 1938;

constexpr int kMessageNoLuminaires = 95;
constexpr int kMessageGridCounts = 329;

constexpr int16_t kKindRoadLuminance = 8;
constexpr int16_t kKindVeilingLuminance = 9;
constexpr int16_t kKindGlareRating = 10;
// These two values each exclude one part. A calculation with another result type counts as having
// both a direct and an indirect part.
constexpr int16_t kResultDirectOnly = 0;
constexpr int16_t kResultIndirectOnly = 1;

// One flag for the whole program, not per controller, so a run for one document also blocks a run
// for another.
bool g_running = false;

// A failed step's message; none without user interface.
void Warn(bool ui, int message, const std::string& argument) {
    // An error code that maps to message 0 ends the step without a word.
    if (message && ui)
        ShowMessage(kMessageError, message, argument);
}

// A failed calculation's message: its name and, for a glare rating that met
// a luminaire type without a luminous area, that type's name.
void WarnCalculation(bool ui, const CCalc& calc, uint32_t code) {
    const int message = CalcErrorMessage(CalcStage::Calculation, code);
    if (!message || !ui)
        return;
    // The search for the luminaire type is made only for this one error and needs a switching
    // mode. If it finds none, the message names the calculation alone.
    const CSwiMod* mode = calc.GetDefinition().GetSwiMod();
    const CLumType* type =
        mode && code == kCalcErrorNoLuminousArea ? LumTypeWithoutLuminousArea(*mode) : nullptr;
    if (type)
        ShowMessage(kMessageError, message, calc.GetName(), type->GetName());
    else
        ShowMessage(kMessageError, message, calc.GetName());
}

// The included flag governs the rest: forms that are ticked but not included do not ask for
// results.
bool AnyFormSelected(const CPresForms& forms) {
    return forms.GetIncluded() &&
           (forms.GetTextualTable() || forms.GetGraphicalTable() || forms.GetIsoContours() ||
            forms.GetFilledIsoContours() || forms.GetMountainPlot());
}

// The cast makes the product a double, so large grids cannot overflow an integer. A calculation
// without a grid counts as 0 points.
double GridPoints(const CCalc& calc) {
    const CGrid* grid = calc.GetDefinition().GetGrid();
    return grid ? static_cast<double>(grid->GetPointsAB()) * grid->GetPointsAC() : 0.0;
}

} // namespace

// Collects the switching modes whose requested values are out of date and runs them without
// calculations. A mode that has no room results at all is skipped here, whereas
// CollectSwitchingModes takes such a mode up.
int CCalcController::ComputeRoomResults(bool surface, bool second, CWnd* window) {
    CProjData& project = *m_document->GetProject();
    std::vector<CSwiMod*> modes;
    if (project.HasRoom())
        for (int16_t i = 0; i < project.GetSwiMods().GetCount(); ++i) {
            CSwiMod* mode = project.GetSwiMods().GetAt(i);
            const CRoomResults* results = mode->GetRoomResults();
            if (!results)
                continue;
            if ((surface && !results->AreSurfaceValuesValid()) ||
                (second && !results->IsUGRValid()))
                modes.push_back(mode);
        }
    return Run(modes, {}, window);
}

// Valid results are left alone, so a second call after a successful one has nothing to do and
// returns 1.
int CCalcController::ComputeAllCalcs(CWnd* window) {
    std::vector<CCalc*> calcs;
    const CListCalc& list = m_document->GetProject()->GetCalcs();
    for (int16_t i = 0; i < list.GetCount(); ++i)
        if (!list.GetAt(i)->GetResultsValid())
            calcs.push_back(list.GetAt(i));
    return CollectSwitchingModes(calcs, window);
}

int CCalcController::ComputeForResultViews(CWnd* window) {
    std::vector<CCalc*> calcs;
    const CListCalc& list = m_document->GetProject()->GetCalcs();
    for (int16_t i = 0; i < list.GetCount(); ++i)
        if (CCalc* calc = list.GetAt(i);
            !calc->GetResultsValid() && AnyFormSelected(calc->GetScreenForms()))
            calcs.push_back(calc);
    return CollectSwitchingModes(calcs, window);
}

// Picks the calculations whose results the report will print, brings them up to date and then
// repaints their views. Calculations with valid results are left out from the start.
int CCalcController::ComputeForReport(CWnd* window) {
    CProjData& project = *m_document->GetProject();
    const CRepLayout& layout = project.GetRepLayout();
    const bool roadReport = m_document->Services().Flags().reportKind == ReportKind::RoadChapters;
    std::vector<CCalc*> calcs;
    const CListCalc& list = project.GetCalcs();
    for (int16_t i = 0; i < list.GetCount(); ++i) {
        CCalc* calc = list.GetAt(i);
        if (calc->GetResultsValid())
            continue;
        // The summary needs the results of calculations without a form of their own too. In a
        // report with road chapters it does not pull in road-generated ones; those are computed
        // only if one of their report forms is selected.
        if (AnyFormSelected(calc->GetReportForms()) ||
            (layout.GetSummary() && !(roadReport && calc->GetRoadGenerated())))
            calcs.push_back(calc);
    }
    // These are computed directly, outside Run, so they get no progress step and stay computed
    // even if the run below is refused or fails.
    if (layout.GetShowObtrusiveLight()) {
        for (int16_t i = 0; i < project.GetMICalcs().GetCount(); ++i)
            if (!project.GetMICalcs().GetAt(i)->IsComputed())
                project.GetMICalcs().GetAt(i)->Compute(project);
        for (int16_t i = 0; i < project.GetTICalcs().GetCount(); ++i)
            if (!project.GetTICalcs().GetAt(i)->IsComputed())
                project.GetTICalcs().GetAt(i)->Compute(project);
    }
    const int result = CollectSwitchingModes(calcs, window);
    // Goes by the validity of each calculation and not by the result of the run, because those
    // finished before a failure have new values to show.
    for (CCalc* calc : calcs)
        if (calc->GetResultsValid())
            m_document->RepaintObjectViews(calc);
    return result;
}

// Adds the room solutions that the calculations depend on. A mode is needed if its patch values
// are missing or out of date and at least one calculation uses it for more than the direct part.
int CCalcController::CollectSwitchingModes(const std::vector<CCalc*>& calcs, CWnd* window) {
    CProjData& project = *m_document->GetProject();
    std::vector<CSwiMod*> modes;
    if (project.HasRoom())
        for (int16_t i = 0; i < project.GetSwiMods().GetCount(); ++i) {
            CSwiMod* mode = project.GetSwiMods().GetAt(i);
            const CRoomResults* results = mode->GetRoomResults();
            if (results && results->ArePatchValuesValid())
                continue;
            for (const CCalc* calc : calcs)
                if (calc->GetDefinition().GetSwiMod() == mode &&
                    calc->GetDefinition().GetResultType() != kResultDirectOnly) {
                    modes.push_back(mode);
                    // One calculation is enough; going on would add the mode once for each further
                    // match and solve it again.
                    break;
                }
        }
    return Run(modes, calcs, window);
}

// Estimates the effort of each step for the progress display. The order must follow RunSteps: the
// patch matrix, then the modes, then the calculations, or the weights would belong to the wrong
// steps.
std::vector<float> CCalcController::StepWeights(const std::vector<CSwiMod*>& modes,
                                                const std::vector<CCalc*>& calcs,
                                                bool patchStep) const {
    const CProjData& project = *m_document->GetProject();
    const CRoom* room = project.GetRoom();
    // Held as a double because the cube below soon exceeds an integer. Without a room it is 0 and
    // the indirect share vanishes.
    const double n = room ? room->GetPatchCount() : 0;
    const double finePatches = room ? room->GetFinePatchCount() : 0;
    std::vector<float> weights;
    // With 100 patches this gives 50,000 + 100,000 = 150,000.
    if (patchStep)
        weights.push_back(static_cast<float>(std::sqrt(n * n * n) * 50 + n * n * n * 0.1));
    for (const CSwiMod* mode : modes)
        weights.push_back(static_cast<float>(finePatches * project.CountLumsInSwiMod(*mode) * 300));
    for (const CCalc* calc : calcs) {
        const CCalcDef& def = calc->GetDefinition();
        const double points = GridPoints(*calc);
        const double lums = def.GetSwiMod() ? project.CountLumsInSwiMod(*def.GetSwiMod()) : 0;
        const double factor = def.GetKind() == kKindRoadLuminance      ? 730
                              : def.GetKind() == kKindVeilingLuminance ? 160
                                                                       : 460;
        // For a glare rating with 10 luminaires, 100 points, 100 patches and both parts, the
        // direct share is 460 * 10 * 100 = 460,000 and the indirect share 100 * 100 * 110 =
        // 1,100,000, together 1,560,000.
        double weight = 0;
        if (def.GetResultType() != kResultIndirectOnly)
            weight += factor * lums * points;
        if (def.GetResultType() != kResultDirectOnly)
            weight += n * points * 110;
        weights.push_back(static_cast<float>(weight));
        // A glare rating takes two entries. The second is added even when it is 0, so the entries
        // after it keep their positions.
        if (def.GetKind() == kKindGlareRating)
            weights.push_back(def.GetResultType() != kResultIndirectOnly
                                  ? static_cast<float>(lums * points * 160)
                                  : 0.0f);
    }
    return weights;
}

// Carries out the steps under a progress display with input blocked, and returns 1 on success and
// 0 if refused or failed. The modes and calculations are used as passed in; choosing those out of
// date is up to the callers.
int CCalcController::Run(const std::vector<CSwiMod*>& modes, const std::vector<CCalc*>& calcs,
                         CWnd* window) {
    // Nothing to do counts as success, and this is tested before the running flag, so it holds
    // during another run as well.
    if (modes.empty() && calcs.empty())
        return 1;
    // A message dispatched during a run never starts another one.
    if (g_running)
        return 0;
    CProjData& project = *m_document->GetProject();
    const bool ui = m_document->Services().UserInterface();
    // A project without luminaires goes on only after the user says yes; without a user interface
    // it is refused.
    if (project.GetLums().IsEmpty() &&
        !(ui && ShowMessage(kMessageYesNo, kMessageNoLuminaires) == IDYES))
        return 0;

    g_running = true;
    // The window and every other top-level window take no input during the
    // run; each gets back the state it had.
    const bool disabledWindow =
        window && CWnd::IsWindow(window->m_hWnd) && window->IsWindowEnabled();
    if (disabledWindow)
        window->EnableWindow(FALSE);
    bool ok = false;
    {
        CTopLevelInputBlock block;
        if (ui)
            block.Block(nullptr);
        CProgressTracker tracker(m_document->Services().UserInterface(),
                                 m_document->Services().MainWindow());
        // RunSteps fetches the tracker through this global, so it must be set before the steps and
        // cleared before the local tracker goes out of scope.
        SetCurrentProgressTracker(&tracker);
        const CRoom* room = project.GetRoom();
        // The patch matrix serves the inter-reflection of the modes, so a run of calculations
        // alone skips it, as does a room that already has its solution.
        const bool patchStep = !modes.empty() && room && !room->HasSolution();
        const std::vector<float> weights = StepWeights(modes, calcs, patchStep);
        tracker.SetStepCount(static_cast<int>(weights.size()));
        for (size_t i = 0; i < weights.size(); ++i)
            tracker.SetStepWeight(static_cast<int>(i), weights[i]);
        ok = RunSteps(modes, calcs, patchStep);
        SetCurrentProgressTracker(nullptr);
        tracker.Close();
    }
    // The window is tested again because messages handled during the run may have destroyed it.
    if (disabledWindow && CWnd::IsWindow(window->m_hWnd))
        window->EnableWindow(TRUE);
    g_running = false;
    // The views are rebuilt after a failure too, since the steps before it may have changed
    // results. The running flag is already cleared, so a run requested during the update is not
    // refused for it.
    m_document->UpdateAllViews(nullptr, kHintRebuild);
    return ok ? 1 : 0;
}

// Works through the steps in the order of StepWeights and stops at the first failure. What earlier
// steps computed is kept. A current progress tracker must be set before the call.
bool CCalcController::RunSteps(const std::vector<CSwiMod*>& modes, const std::vector<CCalc*>& calcs,
                               bool patchStep) {
    CProjData& project = *m_document->GetProject();
    CProgressTracker& tracker = *CurrentProgressTracker();
    const CProjOpt& options = project.GetProjOpt();
    const float maintenance = project.GetMaintenanceFactor();
    uint32_t code = 0;
    if (patchStep) {
        tracker.SetHeading(kHeadingPatchMatrix);
        tracker.BeginStep("");
        if (!project.GetRoom()->BuildPatchMatrix(ProgressCallback, code)) {
            Warn(m_document->Services().UserInterface(),
                 CalcErrorMessage(CalcStage::PatchMatrix, code), "");
            return false;
        }
        // The document is marked after each finished step and not once at the end, so work done
        // before a later failure still counts as a change.
        m_document->SetModifiedFlag(TRUE);
    }
    for (CSwiMod* mode : modes) {
        tracker.SetHeading(kHeadingInterReflection);
        tracker.BeginStep(mode->GetName());
        CRoom* room = project.GetRoom();
        // Cleared before each step so that a failure without a code of its own is not reported
        // with an earlier one.
        code = 0;
        if (!room || !room->SolveInterReflection(*mode, options.lumSplitUp, maintenance,
                                                 ProgressCallback, code)) {
            Warn(m_document->Services().UserInterface(),
                 CalcErrorMessage(CalcStage::InterReflection, code), mode->GetName());
            return false;
        }
        m_document->SetModifiedFlag(TRUE);
    }
    // Runs after the modes, because calculations with an indirect part rely on the solutions made
    // above.
    for (CCalc* calc : calcs) {
        tracker.SetHeading(kHeadingCalculation);
        tracker.BeginStep(calc->GetName());
        // A grid without points along a side, or with more than a grid may
        // hold (a damaged or foreign file), is refused before any work. A
        // road-generated grid has limits of its own on each side.
        if (const CGrid* grid = calc->GetDefinition().GetGrid();
            grid && !grid->HasCalculableCounts()) {
            // Chooses which limits the message states: the road limits differ across and along,
            // the others are the same for both sides.
            const bool road = grid->GetRoadGenerated() != 0;
            if (m_document->Services().UserInterface())
                ShowMessage(kMessageError, kMessageGridCounts, grid->GetName(),
                            static_cast<int>(road ? kMaxRoadGridPointsAcross : kMaxGridSidePoints),
                            static_cast<int>(road ? kMaxRoadGridPointsAlong : kMaxGridSidePoints));
            return false;
        }
        code = 0;
        if (!calc->Calculate(options.lumSplitUp, options.interpolationMode, maintenance,
                             project.GetObstacles(), ProgressCallback, StepCallback, code)) {
            WarnCalculation(m_document->Services().UserInterface(), *calc, code);
            return false;
        }
        m_document->SetModifiedFlag(TRUE);
    }
    return true;
}

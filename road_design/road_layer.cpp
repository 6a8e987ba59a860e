/*
 * Runs road design for one document: it generates and computes the calculations of a scheme,
 * searches a profile's value lists and rebuilds the current scheme's objects. Before generating,
 * the methods close the result views and mark the project modified; progress and view updates go
 * through the host. ComputeForReport sits on top and combines ConfirmRegenerate, ComputeScheme and
 * Regenerate. The project's generated objects are shared by these runs, so the order in which
 * schemes are generated decides whose objects remain.
 */
#include "road_design/road_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/worker_threads.h"
#include "calc/calculation.h"
#include "controls/message.h"
#include "model/calc_error_messages.h"
#include "model/grid.h"
#include "model/observer.h"
#include "model/rep_layout.h"
#include "platform/wnd.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "road/pres_forms.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_search.h"

namespace {

RoadBaseNames BaseNamesOf(IRoadLayerHost& host) {
    RoadBaseNames names;
    for (int i = 0; i < kRoadBaseNameCount; ++i)
        names[i] = host.DialogText(kTextFirstBaseName + i);
    return names;
}

// The calculations a profile asks for, and whether it wants anything.
bool WantsWork(const CRoadProfile& profile) {
    const CRequirementSet& set = profile.GetRequirementSet();
    for (const RequirementGroup& g : kRequirementGroups)
        if (set.HasGroup(g))
            return true;
    // Intensities alone are work too: they need no calculation.
    for (int entry : kIntensityRequirements)
        if (set.GetEntry(entry).calculate)
            return true;
    return false;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Pads both numbers to three places so the slash stays in one column: 3 of 12 gives "  3/12 ".
std::string Position(int at, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%3d/%-3d", at, count);
    return text;
}

// The dialog line of one value list of the search.
struct SearchLine {
    int labelText;
    const std::vector<float>* values; // empty: the list does not take part
    double factor = 1.0;              // to the unit shown
    int line = -1;
};

} // namespace

// The base names are read from the host once, here. The host must therefore be able to give its
// project, defaults and texts by the time it constructs the layer.
CRoadLayer::CRoadLayer(IRoadLayerHost& host)
    : m_host(host), m_generator(std::make_unique<CRoadLayerGenerator>(
                        host.GetProject(), host.GetDefaults(), BaseNamesOf(host))) {}

CRoadLayer::~CRoadLayer() = default;

// Sets the host's project again on each call, because the document may hold another one than at
// construction. Use this instead of m_generator, or the generator may work on a project that is no
// longer the present one.
CRoadLayerGenerator& CRoadLayer::GetGenerator() {
    m_generator->SetProject(m_host.GetProject());
    return *m_generator;
}

void CRoadLayer::ShowComputeError(uint32_t error, const std::string& calcName) {
    m_host.UpdateAllViews();
    // A message number of 0 means there is nothing to tell the user, so no box appears.
    if (const int message = CalcErrorMessage(CalcStage::Calculation, error))
        ShowMessage(kMessageError, message, calcName);
}

int16_t CRoadLayer::ComputeScheme(CRoadScheme& scheme, const CRoadProfile& profile, CWnd* parent) {
    // Nothing to compute is no success: the user learns why nothing came.
    if (!WantsWork(profile)) {
        ShowMessage(kMessageWarning, kMessageNoQuantity);
        return 0;
    }
    m_host.CloseResultViews();
    m_host.SetModified();
    GetGenerator().Generate(scheme, profile);
    m_host.UpdateAllViews();

    // The parent takes no input while the computation runs. No return lies between here and
    // EnableWindow(TRUE); one added there would leave the window disabled.
    if (parent)
        parent->EnableWindow(FALSE);
    // One weight per calculation present, so this has to follow Generate. A step counts by grid
    // points times a factor: a grid of 10 by 5 points weighs 50 * 730 = 36500 in the luminance
    // slot and 50 * 460 = 23000 in another. A calculation without a grid still gets an entry, of
    // weight 0, which keeps the weights in line with the calculations.
    std::vector<float> weights;
    for (int slot = 0; slot < kRoadCalcSlots; ++slot)
        if (const CCalc* calc = GetGenerator().GetCalc(slot)) {
            const CGrid* grid = calc->GetDefinition().GetGrid();
            const float points = grid ? float(grid->GetPointsAB()) * grid->GetPointsAC() : 0.0f;
            weights.push_back(points *
                              (slot == kSlotLuminance ? kLuminanceStepWeight : kOtherStepWeight));
        }
    m_host.BeginProgress(kTextComputeHeading, weights);
    uint32_t error = 0;
    CCalc* failed = nullptr;
    const int16_t result = GetGenerator().ComputeAll(
        scheme, profile,
        [this](float done) { return static_cast<int16_t>(m_host.SetProgress(done) ? 1 : 0); },
        [this](CCalc& calc) { m_host.BeginProgressStep(calc.GetName()); }, error, failed);
    if (!result)
        ShowComputeError(error, failed ? failed->GetName() : std::string());
    if (parent)
        parent->EnableWindow(TRUE);
    m_host.EndProgress();
    m_host.UpdateAllViews();
    return result;
}

int16_t CRoadLayer::ComputeAndCheckScheme(CRoadScheme& scheme, const CRoadProfile& profile,
                                          int16_t& met, uint32_t& error, std::string& failedName) {
    // Unlike ComputeScheme this neither tests for wanted work nor updates the views or reports an
    // error; these are left to the caller.
    m_host.CloseResultViews();
    m_host.SetModified();
    GetGenerator().Generate(scheme, profile);
    CCalc* failed = nullptr;
    const int16_t result = GetGenerator().ComputeAndCheck(scheme, profile, met, error, failed);
    failedName = failed ? failed->GetName() : std::string();
    return result;
}

int16_t CRoadLayer::OptimizeSchemes(const std::vector<CRoadScheme*>& schemes,
                                    const CRoadProfile& profile, int16_t& cancelled) {
    cancelled = 0;
    if (schemes.empty())
        return 0;
    // The search works on copies, so a cancelled or fruitless one leaves the caller's schemes
    // untouched. Keep their order: copies[k] is written back to schemes[k] at the end.
    std::vector<CRoadScheme> copies;
    for (const CRoadScheme* s : schemes)
        copies.push_back(*s);

    const RoadSearchLists lists = RoadSearchListsOf(profile);
    // The order here must match the levels array below, as the progress callback uses one level
    // number for both.
    const auto indexOf = [](const RoadCombination& c, int level) {
        const int indices[] = {c.spacing, c.height, c.overhang, c.tilt};
        return indices[level];
    };
    // The lines of the lists that take part, outermost first.
    SearchLine levels[] = {{kTextSpacings, &lists.spacings},
                           {kTextHeights, &lists.heights},
                           {kTextOverhangs, &lists.overhangs},
                           {kTextTilts, &lists.tilts, kDegPerRad}};
    std::vector<int> lineTexts;
    for (SearchLine& level : levels)
        if (!level.values->empty()) {
            level.line = static_cast<int>(lineTexts.size());
            lineTexts.push_back(level.labelText);
        }
    const int schemeCount = static_cast<int>(copies.size());
    const int schemeLine = schemeCount > 1 ? static_cast<int>(lineTexts.size()) : -1;
    if (schemeLine >= 0)
        lineTexts.push_back(kTextSchemeCounter);
    m_host.OpenSearchDialog(kTextSearchTitle, kTextSearchCancel, lineTexts);
    // The search may replace the generated objects.
    m_host.CloseResultViews();
    m_host.SetModified();

    // A level's line shows its value when the search enters the level: when
    // its index or that of an outer level changes.
    long shownCombination = -1;
    RoadCombination shown;
    int lastPercent = 0;
    const auto progress = [&](const RoadSearchProgress& at) {
        if (at.combination != shownCombination) {
            // Once set, this stays set for the deeper levels. If the height index goes from 1 to 2
            // under the same spacing, the spacing line is left alone while height, overhang and
            // tilt are rewritten. On the first call it starts true, so every list taking part is
            // shown although shown holds no earlier combination yet.
            bool entered = shownCombination < 0;
            for (int level = 0; level < 4; ++level) {
                const int index = indexOf(at.values, level);
                entered = entered || index != indexOf(shown, level);
                const SearchLine& l = levels[level];
                if (entered && l.line >= 0) {
                    const int count = static_cast<int>(l.values->size());
                    // The spacings are taken from the last: 1 is the last entry.
                    const int position = level == 0 ? count - index : index + 1;
                    m_host.SetSearchLine(
                        l.line, Format("%7.2f", (*l.values)[static_cast<size_t>(index)] * l.factor),
                        Position(position, count));
                }
            }
            shownCombination = at.combination;
            shown = at.values;
        }
        if (schemeLine >= 0)
            m_host.SetSearchLine(schemeLine, "", Position(at.scheme + 1, schemeCount));
        // Adding 0.5 rounds to the nearest percent: 1 of 8 done is 12.5 and shows as 13. The value
        // is kept for the final run of the bar after the search.
        lastPercent = static_cast<int>(static_cast<double>(at.done) * 100.0 / at.total + 0.5);
        return m_host.SetSearchPercent(lastPercent) != 0;
    };
    const RoadSearchResult result =
        SearchRoadCombinations(GetGenerator(), copies, profile, progress, WorkerThreadCount());
    // A Cancel given while the last combinations were computed, after the
    // search last asked, still counts: the user said stop before the end
    // showed, and no winner is taken.
    cancelled = result.cancelled || m_host.SearchCancelled();
    const bool found = result.found && !cancelled;
    if (found) {
        // The bar runs up to 100 one percent at a time.
        const auto after = static_cast<int>(static_cast<double>(result.winner + 1) * schemeCount *
                                            100.0 / (RoadCombinationCount(lists) * schemeCount));
        // Starts at the winner's share or the percent last shown, whichever is higher, so the bar
        // does not step back. With 20 combinations, 2 schemes and winner index 4, the share is 5 *
        // 2 * 100 / 40 = 25.
        for (int p = std::max(after, lastPercent); p <= 100; ++p)
            m_host.SetSearchPercent(p);
    }
    m_host.UpdateAllViews();
    m_host.CloseSearchDialog();
    // A combination whose calculation failed is one that does not meet the
    // requirements: the search says nothing about it, and the caller tells
    // the user when no combination won.
    if (found)
        for (int k = 0; k < schemeCount; ++k)
            *schemes[static_cast<size_t>(k)] = copies[static_cast<size_t>(k)];
    return found;
}

int16_t CRoadLayer::ConfirmRegenerate(int kind) {
    const CProjData& p = *m_host.GetProject();
    const CDefSettings& d = *m_host.GetDefaults();
    // Only the OK/Cancel kind can stop the caller; with another kind the messages merely inform
    // and the answer is ignored.
    const auto ask = [kind](int message) {
        return !(ShowMessage(kind, message) == IDCANCEL && kind == kMessageOkCancel);
    };
    // The whole project is scanned before anything is asked, so each of the three messages appears
    // at most once however many objects it concerns.
    bool changedForms = false, userOnGenerated = false, coupledToGenerated = false;
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalc& c = *p.GetCalcs().GetAt(i);
        if (c.GetRoadGenerated()) {
            // A generated calculation counts as changed when its forms or presentation options
            // differ from the application defaults.
            changedForms = changedForms || !c.GetScreenForms().IsEqual(d.screenForms) ||
                           !c.GetReportForms().IsEqual(d.reportForms) ||
                           !c.GetPresOpt().IsEqual(d.calcPresOpt);
        } else {
            const CGrid* g = c.GetDefinition().GetGrid();
            const CObserver* o = c.GetDefinition().GetObserver();
            userOnGenerated =
                userOnGenerated || (g && g->GetRoadGenerated()) || (o && o->GetGenerated());
        }
    }
    for (int16_t i = 0; i < p.GetGrids().GetCount(); ++i) {
        const CGrid& g = *p.GetGrids().GetAt(i);
        // Catches a grid that is not generated itself but is coupled to a generated field.
        coupledToGenerated =
            coupledToGenerated || (!g.GetRoadGenerated() &&
                                   g.GetCoupling() == static_cast<int16_t>(GridCoupling::Field) &&
                                   g.GetField() && g.GetField()->GetRoadGenerated());
    }
    if (changedForms && !ask(189))
        return 0;
    if (userOnGenerated && !ask(191))
        return 0;
    if (coupledToGenerated && !ask(190))
        return 0;
    return 1;
}

int16_t CRoadLayer::ComputeForReport(CWnd* parent) {
    CProjData& p = *m_host.GetProject();
    CRoadScheme* current = p.GetCurrentRoadScheme();
    // A profile that asks for no quantity leaves nothing to compute: the
    // report prints the schemes as they are.
    const bool wanted = WantsWork(p.GetRoadProfile());
    const bool currentNeeded = wanted && p.GetRepLayout().GetSummary() && m_host.HasRoadSummary() &&
                               current && !current->GetComputed();
    bool othersNeeded = false;
    if (wanted && p.GetRepLayout().GetSchemesOverview())
        for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i)
            othersNeeded = othersNeeded || !p.GetRoadSchemes().GetAt(i)->GetComputed();
    if (!currentNeeded && !othersNeeded)
        return 1;
    // Asked once for the whole batch, before the first scheme is computed; a refusal changes
    // nothing and returns 0.
    if (!ConfirmRegenerate(kMessageOkCancel))
        return 0;
    int16_t result = 1;
    if (othersNeeded) {
        // Stops at the first failure or cancel, since result is part of the loop condition. The
        // current scheme is passed over, so that when it needs computing it comes after the others
        // and its objects are the ones left in the project.
        for (int16_t i = static_cast<int16_t>(p.GetRoadSchemes().GetCount() - 1); i >= 0 && result;
             --i) {
            CRoadScheme* s = p.GetRoadSchemes().GetAt(i);
            if (s != current && !s->GetComputed())
                result = ComputeScheme(*s, p.GetRoadProfile(), parent);
        }
    }
    if (currentNeeded && result) {
        result = ComputeScheme(*current, p.GetRoadProfile(), parent);
        // ComputeScheme has just generated the current scheme's objects, so this path only drops
        // the ratio grids, as Regenerate also does, and returns without generating again.
        GetGenerator().DeleteRatioGrids();
        m_host.UpdateAllViews();
        return result;
    }
    // Reached after a failure or cancel too: the other schemes' runs have replaced the generated
    // objects, and this brings back those of the current scheme. The result of the computation is
    // still what the caller gets.
    Regenerate();
    return result;
}

void CRoadLayer::Regenerate() {
    m_host.CloseResultViews();
    m_host.SetModified();
    CProjData& p = *m_host.GetProject();
    const CRoadScheme* current = p.GetCurrentRoadScheme();
    // Without a current scheme there is nothing to generate from, so the objects of an earlier one
    // are cleared instead of being left behind.
    if (!current) {
        GetGenerator().ClearGenerated();
        m_host.UpdateAllViews();
        return;
    }
    // Copies: the stored scheme keeps its results.
    const CRoadScheme scheme = *current;
    const CRoadProfile profile = p.GetRoadProfile();
    GetGenerator().Generate(scheme, profile);
    GetGenerator().DeleteRatioGrids();
    GetGenerator().FrameViews(scheme, profile);
    m_host.UpdateAllViews();
}

void CRoadLayer::InitFinance(CRoadScheme& scheme) const {
    const CDefSettings& d = *m_host.GetDefaults();
    scheme.SetEnergyPrice(d.costParams.energyPrice);
    scheme.SetDepreciationYears(d.costParams.amortizationPeriodYears);
    scheme.SetInterestRate(d.costParams.interestRatePercent);
    scheme.SetBurningHours(d.burningHoursPerYear);
}

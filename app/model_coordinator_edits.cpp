//-----------------------------------------------------------------------------
// The model coordinator: the checks and commits of the field, grid and
// calculation dialogs. A check shows at most one message per failing object
// (kind 3), stores its number for the dialog's focus, and returns 1 when the
// edit may be stored.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include <algorithm>
#include <cmath>

#include "app/code_messages.h"
#include "app/edition_flags.h"
#include "app/orvalite_document.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/message.h"
#include "controls/update_hints.h"
#include "model/calc_error_messages.h"
#include "model/field.h"
#include "model/grid.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

namespace {

// Checks run first and change nothing in the project; the commits then store the edit without
// repeating the checks, so a caller must have had a 1 before committing. A field edit reaches down
// the chain of dependent objects: its connected grids are regenerated as temporary copies and
// passed to CheckGridEdit, which in turn tests the calculations on each grid. New fields and grids
// take the same chain on commit, ending in AddDefaultCalc. Field, connected grid and default
// calculation share one name, which is why the checks look for it in several lists.
constexpr float kMinGridSide = 0.01f;
constexpr float kMaxGridSideCosine = 0.01f;

// Shows the message and stores its number as the caller's code: 0.
template <typename... Args> int Refuse(int& code, int message, const Args&... args) {
    // Returning 0 lets a check refuse and leave in one statement; a caller that goes on instead
    // has its code overwritten by the next refusal.
    code = message;
    ShowMessage(kMessageError, message, args...);
    return 0;
}

// The message of a room check by its verdict; 0 when inside.
int RoomMessage(int16_t verdict, int outsideRoom, int outsideLimits) {
    // The final 0 is the result for a verdict that matches neither pair, so callers can test the
    // message number itself as the condition.
    return MessageOfCode({{kOutsideRoom, outsideRoom}, {kOutsideLimits, outsideLimits}},
                         static_cast<uint32_t>(verdict), 0);
}

} // namespace

const GridPointRule* CModelCoordinator::FieldTypeRule(int16_t type) const {
    const CDefSettings* defaults = Services().Defaults();
    const CApplFieldDefault* entry = defaults ? defaults->GetFieldDefault(type) : nullptr;
    return entry ? entry->GetRule() : nullptr;
}

bool CModelCoordinator::HasConnectedGrid(int16_t type) const {
    const GridPointRule* rule = FieldTypeRule(type);
    // A missing default entry and an entry without a rule count the same as "no rule".
    return rule && rule->GetMethod() != static_cast<int16_t>(PointRuleMethod::NoRule);
}

// The grid keeps a pointer to the field, not a copy, so the field must stay alive as long as the
// grid uses it.
std::unique_ptr<CGrid> CModelCoordinator::MakeConnectedGrid(CField& field) const {
    auto grid = std::make_unique<CGrid>();
    grid->SetCoupling(GridCoupling::Field);
    grid->SetField(&field);
    grid->SetName(field.GetName());
    if (const GridPointRule* rule = FieldTypeRule(field.GetType()))
        grid->SetRule(*rule);
    // Comes last because the layout needs both the field and the rule set above.
    grid->RegenerateFromField();
    return grid;
}

int CModelCoordinator::CheckFieldEdit(const CField* stored, CField& edited, int mode,
                                      int& code) const {
    const CProjData& project = *Project();
    code = 0;
    const CListField& fields = project.GetFields();
    for (int16_t i = 0; i < fields.GetCount(); ++i) {
        const CField* other = fields.GetAt(i);
        // Only a change may keep the name, and only on the stored field itself. A duplicate is
        // compared with its source too, so it needs a new name.
        if (other->GetName() == edited.GetName() && (other != stored || mode != kEditChange))
            return Refuse(code, 127);
    }
    if (const int message = RoomMessage(project.CheckFieldInRoom(edited), 69, 161))
        return Refuse(code, message);
    // A change keeps its existing grids, so they are tested with the edited field; the name checks
    // below concern only a grid and calculation still to be made.
    if (mode != kEditAdd && mode != kEditDuplicate)
        return CheckFieldGrids(stored, edited, code);
    if (!HasConnectedGrid(edited.GetType()))
        return 1;
    // The connected grid and its default calculation will take the field's name, so it must be
    // free in both lists.
    if (project.GetGrids().FindByName(edited.GetName()))
        return Refuse(code, 149, edited.GetName());
    if (project.GetCalcs().FindByName(edited.GetName()))
        return Refuse(code, 150, edited.GetName());
    const std::unique_ptr<CGrid> grid = MakeConnectedGrid(edited);
    // The temporary grid is passed as its own stored grid. That skips the new-grid branch, whose
    // calculation name test was done above, and no calculation refers to this grid, so only its
    // shape, place and name are tested.
    return CheckGridEdit(*grid, grid.get(), code);
}

int CModelCoordinator::CheckFieldGrids(const CField* stored, CField& edited, int& code) const {
    code = 0;
    if (!stored)
        return 1;
    const CListGrid& grids = Project()->GetGrids();
    for (int16_t i = static_cast<int16_t>(grids.GetCount() - 1); i >= 0; --i) {
        const CGrid* grid = grids.GetAt(i);
        if (grid->GetCoupling() != static_cast<int16_t>(GridCoupling::Field) ||
            grid->GetField() != stored ||
            grid->GetRule().GetMethod() == static_cast<int16_t>(PointRuleMethod::NoRule))
            continue;
        // Works on a copy tied to the edited field, so the project's grid keeps its layout if the
        // edit is refused.
        CGrid copy(*grid);
        copy.SetField(&edited);
        copy.RegenerateFromField();
        // The original goes along as stored, so that its own name is no clash and its calculations
        // are found. The first failing grid ends the check.
        if (!CheckGridEdit(copy, grid, code))
            return 0;
    }
    return 1;
}

int CModelCoordinator::CheckGridEdit(const CGrid& edited, const CGrid* stored, int& code) const {
    const CProjData& project = *Project();
    code = 0;
    const CVector3D ab = edited.GetPointB() - edited.GetPointA();
    const CVector3D ac = edited.GetPointC() - edited.GetPointA();
    const float lab = ab.Length();
    const float lac = ac.Length();
    // The length tests come first and keep the division from a zero product. The cosine limit lets
    // the angle at A differ from a right angle by about 0.57 degrees: with sides of 10, a C
    // shifted by 0.05 along AB gives 0.005 and passes, one shifted by 0.2 gives 0.02 and is
    // refused.
    if (lab < kMinGridSide || lac < kMinGridSide ||
        std::fabs(ab.Dot(ac)) / (lab * lac) >= kMaxGridSideCosine)
        return Refuse(code, 152);
    if (const int message = RoomMessage(project.CheckGridInRoom(edited), 19, 159))
        return Refuse(code, message);
    if (const CGrid* named = project.GetGrids().FindByName(edited.GetName());
        named && named != stored)
        return Refuse(code, 198);
    // A new grid has no calculations to test, but AddDefaultCalc will give one its name.
    if (!stored) {
        if (project.GetCalcs().FindByName(edited.GetName()))
            return Refuse(code, 91, edited.GetName());
        return 1;
    }
    int result = 1;
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i) {
        const CCalcDef& def = calcs.GetAt(i)->GetDefinition();
        if (def.GetGrid() != stored)
            continue;
        // A calculation that fails the room check ends the check at once; the observer and
        // indirect failures below let the loop go on.
        if (const int message = RoomMessage(project.CheckCalcInRoom(def, edited), 147, 175))
            return Refuse(code, message, def.GetName());
        uint32_t error = 0;
        if (!def.CheckObserverForGrid(&edited, error)) {
            // An error without a message for this stage does not refuse the edit; the indirect
            // check then still runs.
            if (const int message = CalcErrorMessage(CalcStage::GridEdit, error)) {
                result = Refuse(code, message, def.GetName());
                continue;
            }
        }
        // Skipped once any calculation has failed, while the observer check still runs for the
        // remaining ones. After several messages, code holds the number of the last.
        if (result && !def.CheckIndirect(&edited, error))
            if (const int message = CalcErrorMessage(CalcStage::GridEdit, error))
                result = Refuse(code, message, def.GetName());
    }
    return result;
}

// With both pointers set, edited stays the caller's. As a new grid it is taken over in either
// case: the project owns it, or it is deleted here when the list refuses it, so the caller must
// not delete it.
void CModelCoordinator::CommitGridEdit(CGrid* stored, CGrid* edited) {
    CProjData& project = *Project();
    CListGrid& grids = project.GetGrids();
    CListCalc& calcs = project.GetCalcs();
    auto closeViews = [&](bool invalidOnly) {
        for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i) {
            CCalc* calc = calcs.GetAt(i);
            if (calc->GetDefinition().GetGrid() == stored &&
                !(invalidOnly && calc->GetResultsValid()))
                m_document->CloseResultViews(calc);
        }
    };
    if (stored && edited) {
        const int16_t index = grids.Find(stored);
        if (index >= 0) {
            project.ChangeGrid(index, *edited);
            // Asked after the change, so that GetResultsValid reflects the new grid and views with
            // results still valid stay open.
            if (Services().Flags().CloseChangedResultViews)
                closeViews(true);
        }
    } else if (stored) {
        const int16_t index = grids.Find(stored);
        if (index >= 0) {
            // Must precede the deletion, since closeViews finds the calculations by their pointer
            // to this grid.
            closeViews(false);
            project.DeleteGrid(index);
        }
    } else if (edited) {
        if (grids.Add(edited))
            AddDefaultCalc(*edited);
        else
            delete edited;
    }
    m_document->UpdateAllViews(nullptr, kHintRebuild, nullptr);
    m_document->SetModifiedFlag(TRUE);
}

CCalc* CModelCoordinator::AddDefaultCalc(CGrid& grid) {
    CProjData& project = *Project();
    // Without a switching mode there is nothing to compute for: no
    // calculation rather than one that names no mode.
    if (project.GetSwiMods().GetCount() == 0)
        return nullptr;
    // The definition points to the grid itself, so callers add the grid to the project first.
    CCalcDef def(&grid, project.GetSwiMods().GetAt(0));
    def.SetName(grid.GetName());
    def.SetKind(static_cast<int16_t>(0));
    // Indirect light is included only when there is a room and the grid is not oblique.
    def.SetResultType(project.HasRoom() && !grid.IsOblique()
                          ? static_cast<int16_t>(ResultType::DirectAndIndirect)
                          : static_cast<int16_t>(ResultType::Direct));
    auto calc = std::make_unique<CCalc>(def);
    if (const CDefSettings* defaults = Services().Defaults()) {
        calc->GetScreenForms() = defaults->screenForms;
        calc->GetReportForms() = defaults->reportForms;
        calc->GetPresOpt() = defaults->calcPresOpt;
    }
    // Until Add succeeds the unique_ptr owns the calculation and frees it on refusal; null
    // therefore also means that the list did not take it.
    if (!project.GetCalcs().Add(calc.get()))
        return nullptr;
    return calc.release();
}

int CModelCoordinator::CheckCalcEdit(const CCalcDef* stored, const CCalcDef& edited,
                                     int& code) const {
    const CProjData& project = *Project();
    code = 0;
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalc* calc = calcs.GetAt(i);
        // Compares addresses, so stored must be the definition inside the project's calculation; a
        // copy of it would clash with its own name. With stored null, any equal name refuses.
        if (calc->GetName() == edited.GetName() && &calc->GetDefinition() != stored)
            return Refuse(code, 18);
    }
    if (const CGrid* grid = edited.GetGrid())
        if (const int message = RoomMessage(project.CheckCalcInRoom(edited, *grid), 146, 173))
            return Refuse(code, message);
    uint32_t error = 0;
    // As in CheckGridEdit, an error without a message is let through. Here, however, the first
    // message ends the check.
    if (!edited.CheckOwnObserver(error))
        if (const int message = CalcErrorMessage(CalcStage::CalculationEdit, error))
            return Refuse(code, message);
    if (!edited.CheckIndirect(edited.GetGrid(), error))
        if (const int message = CalcErrorMessage(CalcStage::CalculationEdit, error))
            return Refuse(code, message);
    return 1;
}

// A new or duplicated field is taken over, and deleted here if the list refuses it; for a change,
// edited remains the caller's. Unlike CommitGridEdit, this does not itself refresh the views or
// set the modified flag.
void CModelCoordinator::CommitFieldEdit(CField* stored, CField* edited, int mode) {
    CProjData& project = *Project();
    if (mode == kEditAdd || mode == kEditDuplicate) {
        if (!edited)
            return;
        std::unique_ptr<CGrid> grid;
        if (HasConnectedGrid(edited->GetType())) {
            // Built before the field is added; the grid's pointer stays right because the project
            // takes this same object, not a copy.
            grid = MakeConnectedGrid(*edited);
            UpdateFieldGridShapes(*grid);
        }
        if (!project.GetFields().Add(edited)) {
            delete edited;
            return;
        }
        // Ownership is released only after the list accepted the grid. If it refuses, the grid is
        // freed, and the field stays without a grid or calculation.
        if (grid && project.GetGrids().Add(grid.get()))
            AddDefaultCalc(*grid.release());
        // A duplicate is an object of its own, so it does not keep the mark copied from its
        // source.
        if (mode == kEditDuplicate)
            edited->SetRoadGenerated(0);
        return;
    }
    if (!stored || !edited)
        return;
    const int16_t index = project.GetFields().Find(stored);
    if (index < 0)
        return;
    project.ChangeField(index, *edited);
    const CListGrid& grids = project.GetGrids();
    for (int16_t i = 0; i < grids.GetCount(); ++i) {
        CGrid* grid = grids.GetAt(i);
        // Grids are matched by the stored field's address, not by edited, which no project grid
        // refers to.
        if (grid->GetCoupling() == static_cast<int16_t>(GridCoupling::Field) &&
            grid->GetField() == stored)
            UpdateFieldGridShapes(*grid);
    }
}

void CModelCoordinator::UpdateCoupledGrid(CGrid& grid, const CRoom& room, int16_t rule,
                                          bool keepComputed, int16_t& countAB,
                                          int16_t& countAC) const {
    // These stay 2 for a field-coupled grid as well, whatever its real point counts, so the
    // outputs describe the grid only for a room part.
    countAB = countAC = 2;
    const int16_t coupling = grid.GetCoupling();
    if (coupling >= static_cast<int16_t>(GridCoupling::Ceiling) &&
        coupling <= static_cast<int16_t>(GridCoupling::WorkingPlane)) {
        CVector3D a, b, c;
        ComputeRoomPartGrid(coupling, room, rule, countAB, countAC, a, b, c);
        // A grid with 8 points where the rule gives 5 keeps 8 here, and one with 4 is raised to 5;
        // with keepComputed both get 5.
        if (!keepComputed) {
            countAB = std::max(grid.GetPointsAB(), countAB);
            countAC = std::max(grid.GetPointsAC(), countAC);
        }
        SetRoomGridCorners(grid, coupling, countAB, countAC, a, b, c);
    } else if (coupling == static_cast<int16_t>(GridCoupling::Field) &&
               grid.GetRule().GetMethod() != static_cast<int16_t>(PointRuleMethod::NoRule)) {
        grid.RegenerateFromField();
    }
    // Runs for every coupling, so a grid that has just lost its field also loses its automatic
    // shapes.
    UpdateFieldGridShapes(grid);
}

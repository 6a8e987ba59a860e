//-----------------------------------------------------------------------------
// The model coordinator: the switching modes dialog's rows, the deletion
// check and the commit.
//-----------------------------------------------------------------------------
#include <algorithm>

#include "app/model_coordinator.h"
#include "app/orvalite_document.h"
#include "app/swi_mod_rows.h"
#include "calc/calc_def.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Closes the result views of every calculation of the mode.
void CloseResultViewsOfMode(COrvaliteDocument& document, const CSwiMod* mode) {
    // Modes are matched by address, so the mode must still exist in the project when this is
    // called.
    const CListCalc& calcs = document.GetProject()->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i)
        if (calcs.GetAt(i)->GetDefinition().GetSwiMod() == mode)
            document.CloseResultViews(calcs.GetAt(i));
}

// Only ever widens the range, so calls for several lists can be chained; an empty list leaves it
// as it was.
template <class T> void WidenRange(const CSwiModMemberList<T>& members, float& low, float& high) {
    for (int16_t i = 0; i < members.GetCount(); ++i) {
        low = std::min(low, members.GetLevel(i));
        high = std::max(high, members.GetLevel(i));
    }
}

// Gives every member the level; true when one differed.
template <class T> bool SetLevels(CSwiModMemberList<T>& members, float level) {
    bool changed = false;
    // Members already at the level are not written, so the result reports a real change and not
    // merely a call.
    for (int16_t i = 0; i < members.GetCount(); ++i)
        if (members.GetLevel(i) != level) {
            members.SetLevel(i, level);
            changed = true;
        }
    return changed;
}

} // namespace

// Each row points at the project's own mode, not at a copy. Name and levels are held in the row
// and reach the mode only through CommitSwiModRows.
void CModelCoordinator::BuildSwiModRows(CSwiModDlgList& rows) const {
    const CProjData& project = *Project();
    const bool dimming = project.GetProjOpt().lightRegulation != 0;
    for (int16_t i = 0; i < project.GetSwiMods().GetCount(); ++i) {
        CSwiMod* mode = project.GetSwiMods().GetAt(i);
        auto row = std::make_unique<CSwiModDlgData>();
        row->mode = mode;
        row->name = mode->GetName();
        row->lumCount = project.CountLumsInSwiMod(*mode);
        if (dimming && row->lumCount > 0) {
            // The range starts inverted so that the first level replaces both ends: levels of 0.4
            // and 0.8 give 0.4 to 0.8. Luminaires and arrangements share one range.
            row->lowestLevel = 1.0f;
            row->highestLevel = 0.0f;
            WidenRange(mode->GetLums(), row->lowestLevel, row->highestLevel);
            WidenRange(mode->GetArrs(), row->lowestLevel, row->highestLevel);
        }
        rows.Add(std::move(row));
    }
}

// Returns 1 when row i may go, otherwise 0 with the cause in reason. The rule is that each
// luminaire of the mode must remain in some mode that stays. A row without a mode has nothing to
// lose and passes at once.
int CModelCoordinator::CheckSwiModDelete(int i, const CSwiModDlgList& rows, int& reason,
                                         const std::vector<int>& deleting) const {
    reason = kSwiModDeleteAllowed;
    const CSwiMod* mode = rows.GetMember(i);
    if (!mode)
        return 1;
    const CSwiMod* shown = Project()->GetProjOpt().shownSwiMod;
    if (shown && rows.At(i).name == shown->GetName()) {
        reason = kSwiModDeleteShownMode;
        return 0;
    }
    // Rows about to be deleted together cannot vouch for each other: if a luminaire is only in
    // modes 1 and 2 and both are going, the check fails.
    const auto goes = [&](int row) {
        return row == i || std::find(deleting.begin(), deleting.end(), row) != deleting.end();
    };
    const CSwiModMemberList<CLum>& lums = mode->GetLums();
    for (int16_t m = static_cast<int16_t>(lums.GetCount() - 1); m >= 0; --m) {
        bool satisfied = false;
        for (int r = rows.GetCount() - 1; r >= 0 && !satisfied; --r) {
            const CSwiMod* other = rows.GetMember(r);
            if (!other || goes(r))
                continue;
            // A duplicate of the same mode keeps every luminaire.
            if (other == mode)
                return 1;
            satisfied = other->GetLums().Find(lums.GetAt(m)) >= 0;
        }
        if (!satisfied) {
            reason = kSwiModDeleteLeavesLuminaire;
            return 0;
        }
    }
    return 1;
}

// The order matters. Modes are created first, because a row's source may be a project mode that
// the second step deletes. Levels come last, when only the modes that stay are left.
void CModelCoordinator::CommitSwiModRows(CSwiModDlgList& rows) {
    CProjData& project = *Project();
    const CDefSettings* defaults = Services().Defaults();
    for (int r = 0; r < rows.GetCount(); ++r) {
        CSwiModDlgData& row = rows.At(r);
        if (!row.mode) {
            auto* mode = row.source ? new CSwiMod(*row.source)
                                    : new CSwiMod(project.GetRoom(), row.name,
                                                  defaults ? defaults->burningHoursPerYear : 0.0f,
                                                  project.GetProjOpt().lightRegulation);
            // A copied mode starts with its source's name, so the row's name is set in both cases.
            mode->SetName(row.name);
            // If the project refuses the mode, it is freed here and row.mode stays null, which
            // makes the levels step pass over the row.
            if (!project.GetSwiMods().Add(mode)) {
                delete mode;
                continue;
            }
            row.mode = mode;
        } else {
            row.mode->SetName(row.name);
        }
    }
    std::vector<int16_t> unused;
    CListSwiMod& modes = project.GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        // A mode is kept only while some row points at it; removing its row in the dialog is what
        // deletes it.
        bool referred = false;
        for (int r = 0; r < rows.GetCount() && !referred; ++r)
            referred = rows.At(r).mode == modes.GetAt(i);
        if (!referred) {
            unused.push_back(i);
            // The views are closed while the mode still exists, since they are found through its
            // address.
            CloseResultViewsOfMode(*m_document, modes.GetAt(i));
        }
    }
    // Highest index first, so the remaining indices stay valid: with 1 and 3 unused, deleting 3
    // leaves 1 in place.
    for (auto it = unused.rbegin(); it != unused.rend(); ++it)
        project.DeleteSwiMod(*it);
    for (int r = 0; r < rows.GetCount(); ++r) {
        CSwiModDlgData& row = rows.At(r);
        if (!row.levelsChanged || !row.mode)
            continue;
        // Every member gets the row's lowest level. Results are invalidated only if a luminaire's
        // level really differed; the flag below decides just whether open views close too.
        const bool lumChanged = SetLevels(row.mode->GetLums(), row.lowestLevel);
        SetLevels(row.mode->GetArrs(), row.lowestLevel);
        if (!lumChanged)
            continue;
        if (Services().Flags().CloseChangedResultViews)
            CloseResultViewsOfMode(*m_document, row.mode);
        project.InvalidateSwiModResults(row.mode);
    }
}

void CModelCoordinator::FreeSwiModRows(CSwiModDlgList& rows) const {
    // From the back, so that r stays a valid index while the list shrinks.
    for (int r = rows.GetCount() - 1; r >= 0; --r)
        rows.RemoveAt(r);
}

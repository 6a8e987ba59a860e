//-----------------------------------------------------------------------------
// The enable rules of the document's commands, as one table.
//-----------------------------------------------------------------------------
#include "app/document_commands.h"

#include <algorithm>
#include <array>

#include "project/proj_data.h"

namespace {

// Decides whether a document command is enabled by looking its id up in one constant table and
// testing the condition found there against a snapshot of the project. The snapshot is filled
// first, from the project, the command variant and the modified flag; the test reads nothing else,
// so a changed project needs a new snapshot. The list of command ids is derived from the same
// table, which keeps ids and rules in step.
enum class Condition {
    None,
    Modified,
    Grid,
    Calc,
    Room,
    Lum,
    // Variant 0: a room; the other variants: always.
    RoomWhenIndoor,
    // A luminaire type, and in variant 0 a room as well.
    LumTypeAndRoomWhenIndoor,
};

struct CommandRule {
    UINT id;
    Condition condition;
};

// The order here is the order of the id list. The lookup stops at the first entry with an id, so a
// second entry for the same id would be listed but its condition never tested.
constexpr std::array kRules = {
    CommandRule{kCmdProjectInfo, Condition::None},
    CommandRule{kCmdProjectOptions, Condition::None},
    CommandRule{kCmdProfile, Condition::None},
    CommandRule{kCmdSchemes, Condition::None},
    CommandRule{kCmdRoom, Condition::None},
    CommandRule{kCmdApplFields, Condition::RoomWhenIndoor},
    CommandRule{kCmdProjectLums, Condition::None},
    CommandRule{kCmdIndividualLums, Condition::LumTypeAndRoomWhenIndoor},
    CommandRule{kCmdArrangedLums, Condition::LumTypeAndRoomWhenIndoor},
    CommandRule{kCmdGrids, Condition::RoomWhenIndoor},
    CommandRule{kCmdSwitchingModes, Condition::None},
    CommandRule{kCmdObservers, Condition::RoomWhenIndoor},
    CommandRule{kCmdObstacles, Condition::RoomWhenIndoor},
    CommandRule{kCmdDrawings, Condition::RoomWhenIndoor},
    CommandRule{kCmdCalcDefine, Condition::Grid},
    CommandRule{kCmdCalcPresentation, Condition::Calc},
    CommandRule{kCmdShowResults, Condition::Calc},
    CommandRule{kCmdQualityFigures, Condition::Calc},
    CommandRule{kCmdObtrusiveLight, Condition::None},
    CommandRule{kCmdRoomIlluminances, Condition::Room},
    CommandRule{kCmdReportSetup, Condition::None},
    CommandRule{kCmdCostCalcs, Condition::Lum},
    CommandRule{kCmdCostParams, Condition::None},
    CommandRule{kCmdAddTypesFromDatabase, Condition::None},
    CommandRule{kCmdAddTypesFromFiles, Condition::None},
    CommandRule{ID_WINDOW_NEW, Condition::None},
    CommandRule{kCmdCloseResultViews, Condition::None},
    CommandRule{ID_FILE_SAVE, Condition::Modified},
    CommandRule{ID_FILE_SAVE_AS, Condition::None},
};

// Built at compile time and sized from kRules, so a new rule brings its id along without an edit
// here.
constexpr std::array<UINT, kRules.size()> kIds = [] {
    std::array<UINT, kRules.size()> ids{};
    for (std::size_t i = 0; i < kRules.size(); ++i)
        ids[i] = kRules[i].id;
    return ids;
}();

bool Holds(Condition condition, const DocumentState& s) {
    const bool indoor = s.commandVariant == CommandVariant::Indoor;
    switch (condition) {
    case Condition::None:
        return true;
    case Condition::Modified:
        return s.modified;
    case Condition::Grid:
        return s.hasGrids;
    case Condition::Calc:
        return s.hasCalcs;
    case Condition::Room:
        return s.hasRoom;
    case Condition::Lum:
        return s.hasLums;
    case Condition::RoomWhenIndoor:
        // With no room, the indoor variant gives false and the others true.
        return !indoor || s.hasRoom;
    case Condition::LumTypeAndRoomWhenIndoor:
        // The luminaire type is needed in every variant; with a type but no room, only the indoor
        // variant fails.
        return s.hasLumTypes && (!indoor || s.hasRoom);
    }
    // A value outside the enumerators leaves the command disabled.
    return false;
}

} // namespace

DocumentState DocumentStateOf(const CProjData& project, CommandVariant commandVariant,
                              bool modified) {
    DocumentState s;
    s.commandVariant = commandVariant;
    s.modified = modified;
    s.hasRoom = project.HasRoom() != 0;
    s.hasLumTypes = project.GetLumTypes().GetCount() > 0;
    s.hasLums = project.GetLums().GetCount() > 0;
    s.hasGrids = project.GetGrids().GetCount() > 0;
    s.hasCalcs = project.GetCalcs().GetCount() > 0;
    return s;
}

std::span<const UINT> DocumentCommandIds() {
    // The span refers to a constant with static storage, so callers may keep it.
    return kIds;
}

bool CommandRuleHolds(UINT id, const DocumentState& state) {
    const auto* rule = std::find_if(kRules.begin(), kRules.end(),
                                    [id](const CommandRule& r) { return r.id == id; });
    // The end test comes first because an unknown id has no rule to dereference; it yields false.
    return rule != kRules.end() && Holds(rule->condition, state);
}

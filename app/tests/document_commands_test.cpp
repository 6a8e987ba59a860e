// The enable rules of the document's commands as one table over the
// editions' command variants and the states of a project.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/document_commands.h"

namespace {

// The project state of a case, as letters: r room, t luminaire types,
// l luminaires, g grids, c calculations, m modified.
DocumentState State(CommandVariant variant, const std::string& has) {
    // Looks for each letter anywhere in the text, so the order is free: "rt" and "tr" both give a
    // room and luminaire types and leave the other four flags false. An empty text is a new,
    // unmodified project.
    DocumentState s;
    s.commandVariant = variant;
    s.hasRoom = has.find('r') != std::string::npos;
    s.hasLumTypes = has.find('t') != std::string::npos;
    s.hasLums = has.find('l') != std::string::npos;
    s.hasGrids = has.find('g') != std::string::npos;
    s.hasCalcs = has.find('c') != std::string::npos;
    s.modified = has.find('m') != std::string::npos;
    return s;
}

// One row of the table: a project state and the commands that must be greyed in it. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    CommandVariant variant;
    const char* has;
    // Every command of the document whose rule fails; all others hold.
    std::vector<UINT> disabled;
};

// Commands with a condition, in groups.
const std::vector<UINT> kNeedCalcs = {kCmdShowResults, kCmdCalcPresentation, kCmdQualityFigures};
// These need a room in the Indoor variant and have no condition in Area or Road, which is why the
// outdoor rows leave the group out.
const std::vector<UINT> kNeedRoomIndoor = {kCmdDrawings, kCmdApplFields, kCmdGrids, kCmdObservers,
                                           kCmdObstacles};
// Indoors these need a room as well as a type, so the group also appears in the row that has types
// but no room.
const std::vector<UINT> kNeedTypes = {kCmdArrangedLums, kCmdIndividualLums};

// Appends the groups in order and keeps duplicates; the test puts the result into a set, so an id
// named twice does no harm.
std::vector<UINT> Join(std::initializer_list<std::vector<UINT>> groups) {
    std::vector<UINT> all;
    for (const auto& g : groups)
        all.insert(all.end(), g.begin(), g.end());
    return all;
}

constexpr CommandVariant kIndoor = CommandVariant::Indoor, kArea = CommandVariant::Area,
                         kRoad = CommandVariant::Road;

// Rows differ by few letters, so a changed expectation points to one condition. From "t" to "tg"
// in Area, kCmdCalcDefine leaves the list because a grid is there, while kCmdCostCalcs stays for
// want of a luminaire. The row with "c" alone shows that conditions are judged separately: the
// calculation commands hold although no grid exists.
const RuleCase kCases[] = {
    {"indoor_empty_project", kIndoor, "",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs},
           kNeedCalcs,
           kNeedRoomIndoor,
           kNeedTypes})},
    {"indoor_types_without_a_room", kIndoor, "t",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs},
           kNeedCalcs,
           kNeedRoomIndoor,
           kNeedTypes})},
    {"indoor_room_without_types", kIndoor, "r",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdCostCalcs}, kNeedCalcs, kNeedTypes})},
    {"indoor_room_and_types", kIndoor, "rt",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdCostCalcs}, kNeedCalcs})},
    {"area_empty_project", kArea, "",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs},
           kNeedCalcs,
           kNeedTypes})},
    {"area_types_without_a_room", kArea, "t",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs}, kNeedCalcs})},
    {"road_types_without_a_room", kRoad, "t",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs}, kNeedCalcs})},
    {"area_grid_without_calculations", kArea, "tg",
     Join({{ID_FILE_SAVE, kCmdRoomIlluminances, kCmdCostCalcs}, kNeedCalcs})},
    {"area_calculation_luminaire_modified", kArea, "tlgcm", {kCmdRoomIlluminances}},
    {"a_calculation_without_a_grid", kArea, "c",
     Join({{ID_FILE_SAVE, kCmdCalcDefine, kCmdRoomIlluminances, kCmdCostCalcs}, kNeedTypes})},
    {"indoor_everything", kIndoor, "rtlgcm", {}},
};

class CommandRules : public ::testing::TestWithParam<RuleCase> {};

// Goes through the document's whole command list, so a rule that holds too often fails just as one
// that holds too rarely. A new command without a condition needs no change to the rows, but one
// with a condition must be added to each row where it fails.
TEST_P(CommandRules, HoldExactlyWhereTheirConditionsHold) {
    const RuleCase& c = GetParam();
    const DocumentState state = State(c.variant, c.has);
    const std::set<UINT> disabled(c.disabled.begin(), c.disabled.end());
    for (const UINT id : DocumentCommandIds())
        EXPECT_EQ(CommandRuleHolds(id, state), !disabled.count(id)) << "command " << id;
}

// Names the instances after their rows, so a failure shows the project state and not an index.
INSTANTIATE_TEST_SUITE_P(Document, CommandRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ids are written as numbers and not as constants, so a constant that changes its value fails
// here as well as a command added or dropped. Such a change needs this list changed with it.
TEST(CommandRules, CoverEveryCommandOfTheDocumentOnce) {
    const std::vector<UINT> expected = {33014, 33013, 33012, 33016, 33015, 33007, 33010, 33009,
                                        33005, 33008, 33017, 33011, 33063, 33006, 33001, 33003,
                                        33000, 33004, 33064, 33002, 33031, 33020, 33021, 33048,
                                        33049, 57648, 33042, 57603, 57604};
    std::vector<UINT> ids(DocumentCommandIds().begin(), DocumentCommandIds().end());
    // A set drops repeated ids, so a smaller size than the vector's means that one is listed
    // twice.
    EXPECT_EQ(std::set<UINT>(ids.begin(), ids.end()).size(), ids.size()) << "an id twice";
    // Both lists are sorted before they are compared, because the order of the commands is not
    // part of the check.
    std::sort(ids.begin(), ids.end());
    std::vector<UINT> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ids, sorted);
    // Another command is not the document's to enable.
    EXPECT_FALSE(CommandRuleHolds(ID_FILE_OPEN, State(CommandVariant::Indoor, "rtlgcm")));
}

} // namespace

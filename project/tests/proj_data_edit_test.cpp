// Edits of a project and the results they invalidate: for each kind of
// edit, exactly which results become invalid, which records go, and which
// results stay valid.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/room.h"
#include "calc/room_results.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/testing/project_builder.h"
#include "project/ti_calculation.h"

namespace {

// The full test project with every result valid: the room results of both
// modes, the results and plot data of the calculations, the MI and TI
// calculations and the road schemes. Of the calculations only "Floor E"
// includes indirect light: road luminance and glare rating are direct.
std::unique_ptr<CProjData> ValidProject() {
    // Each kind of result that Results() reports must be made valid here. The edit test asserts
    // that every entry is valid before it applies its edit, so a result left out here would stop
    // every case at that check.
    auto p = BuildFullProject();
    for (int16_t i = 0; i < p->GetSwiMods().GetCount(); ++i) {
        CRoomResults& results = *p->GetSwiMods().GetAt(i)->GetRoomResults();
        // The numbers are plain fill-in values, one per room surface. The tests look only at
        // whether the results count as computed, never at the figures.
        const float values[kRoomSurfaces] = {100, 50, 60, 60, 60, 60};
        results.SetSurfaceValues(values, values);
        results.SetPatchValues(values, kRoomSurfaces);
        results.SetUGR(19.0f);
    }
    for (int16_t i = 0; i < p->GetCalcs().GetCount(); ++i) {
        CCalc& calc = *p->GetCalcs().GetAt(i);
        // The results are prepared, then marked valid, and the plot data are brought up to date
        // last. Plot data have a validity of their own, which Results() reads separately.
        calc.PrepareResults();
        calc.MarkResultsValid();
        calc.UpdatePlotData(0, 0);
    }
    for (int16_t i = 0; i < p->GetMICalcs().GetCount(); ++i)
        p->GetMICalcs().GetAt(i)->Compute(1, 1, 1.0f, p->GetObstacles());
    for (int16_t i = 0; i < p->GetTICalcs().GetCount(); ++i)
        p->GetTICalcs().GetAt(i)->Compute(1, 1, 1.0f, p->GetObstacles());
    // Nothing is designed here: the flag alone makes a scheme count as computed, which is all that
    // Results() asks of it.
    for (int16_t i = 0; i < p->GetRoadSchemes().GetCount(); ++i)
        p->GetRoadSchemes().GetAt(i)->SetComputed(1);
    return p;
}

// Every result of the project and whether it is valid: "room:<mode>",
// "calc:<name>", "plot:<name>", "MI:<observer>", "TI:<observer>" and
// "scheme:<index>". Results of deleted records are absent.
std::map<std::string, bool> Results(const CProjData& p) {
    // The map is keyed by name, so two records with the same name would share one entry and hide
    // each other. The test project gives 13 entries: 2 rooms, 3 calculations, 3 plots, 1 MI, 1 TI
    // and 3 schemes.
    std::map<std::string, bool> r;
    for (int16_t i = 0; i < p.GetSwiMods().GetCount(); ++i) {
        const CSwiMod& mode = *p.GetSwiMods().GetAt(i);
        // The room results are used without a null check, so every mode must have them, before the
        // edit and after it.
        r["room:" + mode.GetName()] = mode.GetRoomResults()->IsComputed();
    }
    for (int16_t i = 0; i < p.GetCalcs().GetCount(); ++i) {
        const CCalc& calc = *p.GetCalcs().GetAt(i);
        // Results and plot data are reported apart because an edit can spoil one and spare the
        // other. Changing the court's length drops only "plot:Glare", while moving an obstacle
        // that casts a shadow drops "calc:Glare" and leaves its plot valid.
        r["calc:" + calc.GetName()] = calc.GetResultsValid();
        r["plot:" + calc.GetName()] = calc.GetPlotDataValid();
    }
    // The key comes from the observer's name, so an MI calculation needs an observer, and renaming
    // that observer to something new would change the key. The renaming case therefore sets the
    // name the observer already has.
    for (int16_t i = 0; i < p.GetMICalcs().GetCount(); ++i)
        r["MI:" + p.GetMICalcs().GetAt(i)->GetObserver()->GetName()] =
            p.GetMICalcs().GetAt(i)->IsComputed();
    for (int16_t i = 0; i < p.GetTICalcs().GetCount(); ++i)
        r["TI:" + p.GetTICalcs().GetAt(i)->GetObserver()->GetName()] =
            p.GetTICalcs().GetAt(i)->IsComputed();
    // Schemes are keyed by position. Removing one would shift the keys of those behind it, so such
    // an edit would have to list the last index as gone, not the removed one.
    for (int16_t i = 0; i < p.GetRoadSchemes().GetCount(); ++i)
        r["scheme:" + std::to_string(i)] = p.GetRoadSchemes().GetAt(i)->GetComputed();
    return r;
}

// The edits name their objects and look up the index at the time of the call, because the
// project's change and delete functions take an index. The cases thus don't depend on the order of
// the lists.
int16_t IndexOfField(const CProjData& p, const std::string& name) {
    return p.GetFields().Find(p.GetFields().FindByName(name));
}

int16_t IndexOfGrid(const CProjData& p, const std::string& name) {
    return p.GetGrids().Find(p.GetGrids().FindByName(name));
}

int16_t IndexOfObstacle(const CProjData& p, const std::string& name) {
    return p.GetObstacles().Find(p.GetObstacles().FindByName(name));
}

int16_t IndexOfObserver(const CProjData& p, const std::string& name) {
    return p.GetObservers().Find(p.GetObservers().FindByName(name));
}

using Keys = std::set<std::string>;

// These sets are used while kEdits is being initialised. Objects at namespace scope are
// initialised in the order they are defined within a file, so the sets must stay above the table.
const Keys kRooms = {"room:*", "room:Evening"};
// The plots are left out on purpose: a calculation that loses its results keeps its plot data
// valid. An edit that also drops plot data has to name the "plot:" key itself.
const Keys kAllCalcs = {"calc:Floor E", "calc:Road L", "calc:Glare"};
const Keys kObtrusive = {"MI:Window", "TI:Driver"};
const Keys kSchemes = {"scheme:0", "scheme:1", "scheme:2"};
// What depends on each mode: its room results, calculations, MI and TI.
const Keys kAllMode = {"room:*", "calc:Floor E", "calc:Road L", "MI:Window"};
// This set and kAllMode have no key in common. A luminaire that is in both modes, such as "Type
// B", therefore invalidates the union of the two.
const Keys kEveningMode = {"room:Evening", "calc:Glare", "TI:Driver"};

// Gives the union of the sets, with a repeated key kept once. For a changed "Type B" luminaire,
// kAllMode, kEveningMode and kSchemes give 4 + 3 + 3 = 10 keys, which leaves just the three plots
// valid.
Keys Join(std::initializer_list<Keys> sets) {
    Keys all;
    for (const Keys& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

// One edit and its full effect. A result listed in neither set must still be there and still be
// valid after the edit, so an empty pair of sets is a real expectation: the edit may not
// invalidate anything.
struct EditCase {
    const char* name;
    // Runs on a project built for this case alone, so it may change anything and has nothing to
    // restore. It must find its objects through the project it is given.
    std::function<void(CProjData&)> edit;
    // Results that become invalid, and results whose records are gone.
    Keys invalid;
    // Keys that must be missing afterwards because their record was deleted. A result that merely
    // became invalid belongs in the other set.
    Keys gone;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failing case would show its parameter as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns a copy, so that the project still holds the old options when the edited ones reach
// ApplyProjOpt. The case with unchanged options expects that applying an equal copy invalidates
// nothing.
CProjOpt OptionsOf(const CProjData& p) {
    return CProjOpt(p.GetProjOpt());
}

// Each entry holds the name, the edit, the keys that become invalid and the keys that go. Many
// cases come in pairs that differ in one condition, such as a shadow or a road-generated flag, so
// that the pair shows what the condition decides.
const EditCase kEdits[] = {
    // --- the room
    {"room_dimensions",
     [](CProjData& p) {
         // The room is edited as a copy and handed over whole, so the project still has its old
         // room when ChangeRoom is called. The cases for obstacles, fields and grids work the same
         // way.
         CRoom room(*p.GetRoom());
         room.SetWidth(12.0f);
         p.ChangeRoom(room);
     },
     // Only the calculation with indirect light depends on the room.
     Join({kRooms, {"calc:Floor E"}, kObtrusive}),
     {}},
    {"room_reflectance",
     [](CProjData& p) {
         CRoom room(*p.GetRoom());
         room.SetReflectance(3, 0.4f);
         p.ChangeRoom(room);
     },
     Join({kRooms, {"calc:Floor E"}, kObtrusive}),
     {}},
    {"room_position",
     [](CProjData& p) {
         CRoom room(*p.GetRoom());
         room.SetPosition(CVector3D(1.0, 2.5, 0.0));
         p.ChangeRoom(room);
     },
     Join({kRooms, {"calc:Floor E"}, kObtrusive}),
     {}},
    {"room_working_plane_only",
     [](CProjData& p) {
         CRoom room(*p.GetRoom());
         // Neither the height of the working plane nor the required illuminance may cost a result,
         // although both are stored in the room. This is the counterpart to the three room cases
         // above.
         room.SetWorkingPlaneHeight(0.75f);
         room.SetRequiredIlluminance(500.0f);
         p.ChangeRoom(room);
     },
     {},
     {}},
    // --- switching-mode members
    {"user_luminaire_joins_mode",
     [](CProjData& p) { p.AddLumToSwiMod(1, LumOfType(p, "Type A"), 1.0f); },
     Join({kEveningMode, kSchemes}),
     {}},
    {"road_generated_luminaire_joins_mode",
     [](CProjData& p) {
         CLum* lum = LumOfType(p, "Type A");
         // The flag is set before the luminaire joins, and it makes the difference to the case
         // above: the same luminaire without it also invalidates all three road schemes.
         lum->SetRoadGenerated(1);
         p.AddLumToSwiMod(1, lum, 1.0f);
     },
     kEveningMode,
     {}},
    {"member_joins_mode_again",
     [](CProjData& p) { p.AddLumToSwiMod(1, LumOfType(p, "Type B"), 1.0f); },
     Join({kEveningMode, kSchemes}),
     {}},
    {"luminaire_leaves_mode",
     [](CProjData& p) { p.RemoveLumFromSwiMod(0, LumOfType(p, "Type B")); },
     Join({kAllMode, kSchemes}),
     {}},
    {"arrangement_leaves_mode",
     [](CProjData& p) { p.RemoveArrFromSwiMod(0, p.GetArrs().GetAt(0)); },
     {},
     {}},
    {"arrangement_joins_mode",
     [](CProjData& p) { p.AddArrToSwiMod(p.GetArrs().GetAt(0), 1, 1.0f); },
     {},
     {}},
    {"luminaire_changed",
     [](CProjData& p) { p.InvalidateLumResults(LumOfType(p, "Type B")); },
     Join({kAllMode, kEveningMode, kSchemes}),
     {}},
    {"road_generated_luminaire_changed",
     [](CProjData& p) {
         CLum* lum = LumOfType(p, "Type C");
         // "Type C" is a member of "Evening" alone, so the results of "*" stay valid. The flag
         // keeps the schemes valid too, unlike in the case before, where a luminaire placed by the
         // user changes.
         lum->SetRoadGenerated(1);
         p.InvalidateLumResults(lum);
     },
     kEveningMode,
     {}},
    {"luminaire_type_changed",
     [](CProjData& p) { p.InvalidateLumTypeResults(p.GetLumTypes().GetAt(2)); },
     Join({kEveningMode, kSchemes}),
     {}},
    {"type_of_road_generated_luminaires_changed",
     [](CProjData& p) {
         // With the flag set, the luminaires no longer affect the schemes, so schemes 0 and 1 stay
         // valid. Scheme 2 still becomes invalid, which comes from the changed type and not from
         // the luminaire.
         LumOfType(p, "Type C")->SetRoadGenerated(1);
         p.InvalidateLumTypeResults(p.GetLumTypes().GetAt(2));
     },
     Join({kEveningMode, {"scheme:2"}}),
     {}},
    {"arrangement_ungrouped",
     [](CProjData& p) { p.UngroupArr(p.GetArrs().GetAt(0)); },
     {"calc:Floor E", "calc:Road L", "MI:Window"},
     {}},
    // --- obstacles
    {"shadow_obstacle_added",
     [](CProjData& p) { p.AddObstacle(new CObstacle); },
     Join({kAllCalcs, kObtrusive}),
     {}},
    {"obstacle_without_shadow_added",
     [](CProjData& p) {
         auto* obstacle = new CObstacle;
         // A new obstacle casts a shadow unless told otherwise, which the case above relies on.
         // Switched off before the obstacle is added, it leaves every result valid.
         obstacle->SetCastsShadow(0);
         p.AddObstacle(obstacle);
     },
     {},
     {}},
    {"shadow_obstacle_moved",
     [](CProjData& p) {
         const int16_t i = IndexOfObstacle(p, "Wall");
         CObstacle wall(*p.GetObstacles().GetAt(i));
         wall.GetPlacement().SetPosition(CVector3D(3.0, 5.0, 0.0), 1);
         p.ChangeObstacle(i, wall);
     },
     Join({kAllCalcs, kObtrusive}),
     {}},
    {"shadow_obstacle_renamed",
     [](CProjData& p) {
         const int16_t i = IndexOfObstacle(p, "Wall");
         CObstacle wall(*p.GetObstacles().GetAt(i));
         // The obstacle casts a shadow, but a name has no part in the light, so a change of name
         // alone must not cost any result.
         wall.SetName("North wall");
         p.ChangeObstacle(i, wall);
     },
     {},
     {}},
    {"obstacle_without_shadow_moved",
     [](CProjData& p) {
         const int16_t i = IndexOfObstacle(p, "Shed");
         CObstacle shed(*p.GetObstacles().GetAt(i));
         // "Shed" casts no shadow, before or after the edit, so even a new height changes nothing
         // that was computed.
         shed.SetHeight(3.0f);
         p.ChangeObstacle(i, shed);
     },
     {},
     {}},
    {"shadow_switched_on",
     [](CProjData& p) {
         const int16_t i = IndexOfObstacle(p, "Shed");
         CObstacle shed(*p.GetObstacles().GetAt(i));
         // Here the stored obstacle casts no shadow and the new one does. The outcome therefore
         // can't be decided from the old state alone.
         shed.SetCastsShadow(1);
         p.ChangeObstacle(i, shed);
     },
     Join({kAllCalcs, kObtrusive}),
     {}},
    {"shadow_obstacle_deleted",
     [](CProjData& p) { p.DeleteObstacle(p.GetObstacles().FindByName("Wall")); },
     Join({kAllCalcs, kObtrusive}),
     {}},
    {"obstacle_without_shadow_deleted",
     [](CProjData& p) { p.DeleteObstacleAt(IndexOfObstacle(p, "Shed")); },
     {},
     {}},
    // --- observers
    {"observer_moved",
     [](CProjData& p) { p.MoveObserver(IndexOfObserver(p, "Driver"), CVector3D(58, -70, 1.5)); },
     {"calc:Road L", "TI:Driver"},
     {}},
    {"observer_moved_to_where_it_is",
     [](CProjData& p) { p.MoveObserver(IndexOfObserver(p, "Driver"), CVector3D(58, -60, 1.5)); },
     {},
     {}},
    {"observer_renamed",
     [](CProjData& p) { p.SetObserverName(IndexOfObserver(p, "Driver"), "Driver"); },
     {},
     {}},
    {"observer_deleted",
     [](CProjData& p) { p.DeleteObserver(IndexOfObserver(p, "Window")); },
     {},
     {"calc:Glare", "plot:Glare", "MI:Window"}},
    // --- project options
    {"options_unchanged", [](CProjData& p) { p.ApplyProjOpt(OptionsOf(p)); }, {}, {}},
    {"interpolation_option",
     [](CProjData& p) {
         CProjOpt options = OptionsOf(p);
         // Unlike the sub-source option below, this one leaves the room results of both modes
         // valid.
         options.interpolationMode = 0;
         p.ApplyProjOpt(options);
     },
     Join({kAllCalcs, kObtrusive, kSchemes}),
     {}},
    {"sub_source_option",
     [](CProjData& p) {
         CProjOpt options = OptionsOf(p);
         options.lumSplitUp = 0;
         p.ApplyProjOpt(options);
     },
     Join({kRooms, kAllCalcs, kObtrusive, kSchemes}),
     {}},
    {"maintenance_factor",
     [](CProjData& p) {
         CProjOpt options = OptionsOf(p);
         options.maintenanceFactor = 0.8f;
         p.ApplyProjOpt(options);
     },
     Join({kRooms, kAllCalcs, kObtrusive, kSchemes}),
     {}},
    {"dimming_option",
     [](CProjData& p) {
         CProjOpt options = OptionsOf(p);
         options.lightRegulation = 1;
         p.ApplyProjOpt(options);
     },
     // Only "Evening" has a member below full output ("B" at 0.5).
     kEveningMode,
     {}},
    {"grid_standard_option",
     [](CProjData& p) {
         CProjOpt options = OptionsOf(p);
         // Two options are changed in one case, since neither may invalidate anything. Should the
         // case fail, either of them can be the cause.
         options.gridStandard = 2;
         options.saveResults = 0;
         p.ApplyProjOpt(options);
     },
     {},
     {}},
    // --- fields
    {"road_field_moved",
     [](CProjData& p) {
         const int16_t i = IndexOfField(p, "Road");
         CField road(*p.GetFields().GetAt(i));
         road.GetPlacement().SetPosition(CVector3D(62, 20, 0), 1);
         p.ChangeField(i, road);
     },
     // The road grid is laid out anew (its definition changes), and the
     // road luminance on it is a road-field result.
     {"calc:Road L", "plot:Road L", "TI:Driver"},
     {}},
    {"court_field_moved",
     [](CProjData& p) {
         const int16_t i = IndexOfField(p, "Court");
         CField court(*p.GetFields().GetAt(i));
         // A new length is a real change of the field, yet "calc:Glare" must survive it. The road
         // case above loses its results because its grid is laid out again.
         court.SetLength(24.0f);
         p.ChangeField(i, court);
     },
     // The court grid has no point rule: it stays, only its plot data go.
     {"plot:Glare"},
     {}},
    {"road_field_renamed",
     [](CProjData& p) {
         const int16_t i = IndexOfField(p, "Road");
         CField road(*p.GetFields().GetAt(i));
         // Even a new name drops the plot data of the calculation on this field, while its results
         // and the TI calculation stay valid.
         road.SetName("Main road");
         p.ChangeField(i, road);
     },
     {"plot:Road L"},
     {}},
    {"road_field_unchanged",
     [](CProjData& p) {
         const int16_t i = IndexOfField(p, "Road");
         // A copy equal to the stored field must count as no change, so the plot data stay valid
         // as well.
         p.ChangeField(i, CField(*p.GetFields().GetAt(i)));
     },
     {},
     {}},
    {"road_field_no_longer_a_carriageway",
     [](CProjData& p) {
         const int16_t i = IndexOfField(p, "Road");
         CField road(*p.GetFields().GetAt(i));
         // The TI calculation has a field as its view target, and its record goes when the road
         // stops being a carriageway. The road luminance keeps its record and its results and
         // loses only its plot data.
         road.SetType(FieldType::General);
         p.ChangeField(i, road);
     },
     {"plot:Road L"},
     {"TI:Driver"}},
    {"road_field_deleted",
     [](CProjData& p) { p.DeleteField(IndexOfField(p, "Road")); },
     {},
     {"calc:Road L", "plot:Road L", "TI:Driver"}},
    // --- grids and calculations
    {"grid_moved",
     [](CProjData& p) {
         const int16_t i = IndexOfGrid(p, "Floor");
         CGrid grid(*p.GetGrids().GetAt(i));
         // All three corner points are raised by the same 0.1, so the grid keeps its size and
         // direction and only its place changes. That alone costs both the results and the plot
         // data.
         grid.SetPointA(grid.GetPointA() + CVector3D(0, 0, 0.1));
         grid.SetPointB(grid.GetPointB() + CVector3D(0, 0, 0.1));
         grid.SetPointC(grid.GetPointC() + CVector3D(0, 0, 0.1));
         p.ChangeGrid(i, grid);
     },
     {"calc:Floor E", "plot:Floor E"},
     {}},
    {"grid_coupling_changed",
     [](CProjData& p) {
         const int16_t i = IndexOfGrid(p, "Floor");
         CGrid grid(*p.GetGrids().GetAt(i));
         // The coupling affects the plot data but not the computed values. The shape case below is
         // the reverse: there the results go and the plot data stay.
         grid.SetCoupling(GridCoupling::WorkingPlane);
         p.ChangeGrid(i, grid);
     },
     {"plot:Floor E"},
     {}},
    {"grid_shape_changed",
     [](CProjData& p) {
         const int16_t i = IndexOfGrid(p, "Floor");
         CGrid grid(*p.GetGrids().GetAt(i));
         // The shape is copied, altered and put back into the copied grid, so the project's own
         // grid stays as it was until ChangeGrid is called.
         CShape desk(*grid.GetShape(0));
         desk.SetWidth(1.5f);
         grid.SetShape(0, desk);
         p.ChangeGrid(i, grid);
     },
     {"calc:Floor E"},
     {}},
    {"grid_renamed",
     [](CProjData& p) {
         const int16_t i = IndexOfGrid(p, "Floor");
         CGrid grid(*p.GetGrids().GetAt(i));
         grid.SetName("Working plane");
         p.ChangeGrid(i, grid);
     },
     {},
     {}},
    {"grid_deleted",
     [](CProjData& p) { p.DeleteGrid(IndexOfGrid(p, "Floor")); },
     {},
     {"calc:Floor E", "plot:Floor E"}},
    {"calculation_deleted",
     [](CProjData& p) { p.DeleteCalc(p.GetCalcs().Find(p.GetCalcs().FindByName("Glare"))); },
     {},
     {"calc:Glare", "plot:Glare"}},
    // --- luminaire types, switching modes, road design
    {"luminaire_type_deleted",
     [](CProjData& p) { p.DeleteLumType(2); },
     // "C" leaves "Evening"; it was placed by the user, so every scheme.
     Join({kEveningMode, kSchemes}),
     {}},
    {"switching_mode_deleted",
     [](CProjData& p) { p.DeleteSwiMod(1); },
     // "C" goes with the mode it alone held, which every scheme notices.
     kSchemes,
     {"room:Evening", "calc:Glare", "plot:Glare", "TI:Driver"}},
    {"switching_mode_hours", [](CProjData& p) { p.SetSwiModBurningHours(1, 200.0f); }, {}, {}},
    {"road_profile_design",
     [](CProjData& p) {
         CRoadProfile profile(p.GetRoadProfile());
         // The driving side belongs to the road design, so all the schemes go, while rooms,
         // calculations, MI and TI stay valid.
         profile.SetDrivingSide(1);
         p.SetRoadProfile(profile);
     },
     kSchemes,
     {}},
    {"road_profile_unchanged",
     [](CProjData& p) { p.SetRoadProfile(CRoadProfile(p.GetRoadProfile())); },
     {},
     {}},
};

// The fixture holds no state. Each case builds its own project in the test body, so the cases can
// run in any order or singly.
class ProjectEdit : public ::testing::TestWithParam<EditCase> {};

} // namespace

// Takes the state before the edit, turns it into the expected state with the two key sets, applies
// the edit and compares the whole maps. The comparison therefore also catches a result that was
// invalidated without being listed, and an entry that is new or missing.
TEST_P(ProjectEdit, InvalidatesExactlyItsResults) {
    const EditCase& c = GetParam();
    auto p = ValidProject();
    std::map<std::string, bool> expected = Results(*p);
    for (const auto& [key, valid] : expected)
        ASSERT_TRUE(valid) << key << " is not valid before the edit";
    for (const std::string& key : c.invalid) {
        // Assigning through the index operator would add an unknown key to the map. The check
        // reports a misspelled key as such, before it can turn up as a puzzling difference between
        // the maps.
        ASSERT_EQ(expected.count(key), 1u) << key;
        expected[key] = false;
    }
    for (const std::string& key : c.gone) {
        // Erasing an unknown key does nothing and says nothing, so without this check a misspelled
        // entry could pass unnoticed.
        ASSERT_EQ(expected.count(key), 1u) << key;
        expected.erase(key);
    }
    c.edit(*p);
    EXPECT_EQ(Results(*p), expected);
}

// The case names become the last part of the test names, as in
// ProjectRoot/ProjectEdit.InvalidatesExactlyItsResults/room_dimensions. They must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ProjectRoot, ProjectEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// What a deletion takes along besides results.
TEST(ProjectRoot, DeletingAFieldTakesItsGridsAlong) {
    auto p = ValidProject();
    CField* road = p->GetFields().FindByName("Road");
    // This pointer is used again after the deletion, which works because the "Floor" grid is
    // expected to survive it.
    CGrid* other = p->GetGrids().FindByName("Floor");
    // A grid that is not laid out over the field but still names it.
    other->SetField(road);
    p->DeleteField(IndexOfField(*p, "Road"));
    EXPECT_EQ(p->GetFields().GetCount(), 1);
    EXPECT_EQ(p->GetGrids().FindByName("Road"), nullptr);
    // The grid "Road" goes with its field, and "Floor" stays although it named the same field; it
    // only loses the reference.
    EXPECT_EQ(p->GetGrids().GetCount(), 2);
    EXPECT_EQ(other->GetField(), nullptr);
}

TEST(ProjectRoot, ChangingFieldsAndGridsStoresTheEdit) {
    auto p = ValidProject();
    const int16_t f = IndexOfField(*p, "Road");
    CField road(*p->GetFields().GetAt(f));
    road.SetName("Main road");
    road.SetLanes(3);
    p->ChangeField(f, road);
    EXPECT_EQ(p->GetFields().GetAt(f)->GetName(), "Main road");
    EXPECT_EQ(p->GetFields().GetAt(f)->GetLanes(), 3);

    // A grid definition change gives the calculation the grid anew.
    const int16_t g = IndexOfGrid(*p, "Floor");
    CGrid grid(*p->GetGrids().GetAt(g));
    // The number of points is part of the grid's definition, unlike its name, so this edit takes
    // the path on which the calculation has to be given the grid again.
    grid.SetPointsAB(9);
    p->ChangeGrid(g, grid);
    EXPECT_EQ(p->GetGrids().GetAt(g)->GetPointsAB(), 9);
    // Compares pointers, not contents: the calculation must refer to the very object that the
    // project's list holds after the change.
    EXPECT_EQ(p->GetCalcs().FindByName("Floor E")->GetDefinition().GetGrid(),
              p->GetGrids().GetAt(g));

    // A dimming switch reaches every member of every mode.
    CProjOpt options(p->GetProjOpt());
    options.lightRegulation = 1;
    p->ApplyProjOpt(options);
    for (int16_t m = 0; m < p->GetSwiMods().GetCount(); ++m) {
        const CSwiMod& mode = *p->GetSwiMods().GetAt(m);
        // The setting is kept in the mode and again as a flag on each member, so both places are
        // checked. Members at full output get the flag too, although dimming invalidates only the
        // mode with a dimmed member.
        EXPECT_EQ(mode.GetDimming(), 1);
        for (int16_t i = 0; i < mode.GetLums().GetCount(); ++i)
            EXPECT_EQ(mode.GetLums().GetFlag(i), 1);
        for (int16_t i = 0; i < mode.GetArrs().GetCount(); ++i)
            EXPECT_EQ(mode.GetArrs().GetFlag(i), 1);
    }
}

TEST(ProjectRoot, BadIndicesChangeNothing) {
    auto p = ValidProject();
    const auto before = Results(*p);
    // Fields, grids, obstacles and drawings have no entries of their own in Results(), so their
    // number is checked here as well.
    const int16_t counts = p->GetFields().GetCount() + p->GetGrids().GetCount() +
                           p->GetCalcs().GetCount() + p->GetObservers().GetCount() +
                           p->GetObstacles().GetCount() + p->GetDrawings().GetCount();
    // One index lies below every list and the other beyond the end of every list in the test
    // project, which covers both ends of the range check.
    for (int16_t bad : {-1, 99}) {
        p->ChangeField(bad, CField());
        p->DeleteField(bad);
        p->ChangeGrid(bad, CGrid());
        p->DeleteGrid(bad);
        p->SetCalc(bad, CCalc());
        p->DeleteCalc(bad);
        p->DeleteDrawing(bad);
        p->SetObserverName(bad, "x");
        p->MoveObserver(bad, CVector3D(1, 1, 1));
        p->DeleteObserver(bad);
        p->ChangeObstacle(bad, CObstacle());
        p->DeleteObstacleAt(bad);
        p->DeleteMICalc(bad);
        p->DeleteTICalc(bad);
        p->DeleteSwiMod(bad);
        p->SetSwiModBurningHours(bad, 1.0f);
        // The luminaire itself is one of the project's, so the mode index is the only reason for
        // this call and the next to do nothing.
        p->RemoveLumFromSwiMod(bad, p->GetLums().GetAt(0));
        p->AddLumToSwiMod(bad, p->GetLums().GetAt(0), 1.0f);
        EXPECT_EQ(p->DeleteLumType(bad), 0);
    }
    EXPECT_EQ(Results(*p), before);
    EXPECT_EQ(p->GetFields().GetCount() + p->GetGrids().GetCount() + p->GetCalcs().GetCount() +
                  p->GetObservers().GetCount() + p->GetObstacles().GetCount() +
                  p->GetDrawings().GetCount(),
              counts);
}

// The feature flags of the editions as tables: every group of flags for
// Indoor, Area, Road, Indoor without user interface and an unknown
// edition, written out as digit strings in the order of each group.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/edition_flags.h"

namespace {

struct EditionCase {
    const char* name;
    int32_t edition;
    // archive code, AcceptIndoor, AcceptArea, AcceptRoad, RoadReportCheck,
    // ViewObjectEditing, CloseChangedResultViews, UserInterface, UseRegistry
    std::string identity;
    std::string calcKinds;        // kinds 0 to 12
    std::string reportComponents; // components 1 to 14
    std::string fieldTypes;       // types 0 to 18
    // add items 38000, 38005, 38003, 38004, 38001, 38002, 38006, buttons 6022, 6020, 6023
    std::string arrangements;
    // R-table folder, requirement folder, result type, Imax, obtrusive light,
    // Room, observers, Obstacles
    std::string options;
    std::set<UINT> menuItemsOff;
    bool popups; // every pop-up present
};

void PrintTo(const EditionCase& c, std::ostream* os) {
    *os << c.name;
}

template <typename Get> std::string Digits(int from, int to, Get get) {
    std::string s;
    for (int i = from; i <= to; ++i)
        s += get(i) ? '1' : '0';
    return s;
}

const EditionCase kEditions[] = {
    {"indoor",
     kEditionIndoor,
     "010001111",
     "1110000000010",
     "11110111101111",
     "1011100011111111000",
     "1110110101",
     "00100100",
     {33012, 33016, 33011, 33063, 33064, 33021, 33025, 33034},
     true},
    {"area",
     kEditionArea,
     "101101111",
     "1111111111101",
     "11110111101111",
     "1111111111111111111",
     "1111100111",
     "10001011",
     {33012, 33016, 33015, 33002, 33021, 33025, 33029, 33034},
     true},
    {"road",
     kEditionRoad,
     "200110111",
     "1111111111000",
     "11110001011100",
     "1000001100000000000",
     "0000001000",
     "11010010",
     {33015, 33009, 33017, 33063, 33064, 33002, 33020, 33029, 33034},
     true},
    {"indoor_without_user_interface",
     kEditionIndoorNoUi,
     "010000100",
     "1110000000010",
     "11110111101111",
     "1011100011111111000",
     "1110110101",
     "00100100",
     {33012, 33016, 33011, 33063, 33064, 33021, 33025, 33034},
     true},
    {"undefined",
     7,
     "000000000",
     "0000000000000",
     "00000000000000",
     "0000000000000000000",
     "0000000000",
     "00000000",
     {},
     false},
};

class EditionFlagTable : public ::testing::TestWithParam<EditionCase> {};

TEST_P(EditionFlagTable, EveryGroupHasTheEditionsValues) {
    const EditionCase& c = GetParam();
    const EditionFlags f = MakeEditionFlags(c.edition);
    const std::string identity =
        std::to_string(f.archiveEditionCode) + Digits(0, 7, [&](int i) {
            const int32_t v[] = {f.AcceptIndoor,    f.AcceptArea,        f.AcceptRoad,
                                 f.RoadReportCheck, f.ViewObjectEditing, f.CloseChangedResultViews,
                                 f.UserInterface,   f.UseRegistry};
            return v[i];
        });
    EXPECT_EQ(identity, c.identity);
    EXPECT_EQ(f.commandVariant, f.archiveEditionCode);
    EXPECT_EQ(f.reportKind, f.archiveEditionCode);
    EXPECT_EQ(Digits(0, 12, [&](int k) { return f.calcKinds[static_cast<size_t>(k)]; }),
              c.calcKinds);
    EXPECT_EQ(Digits(1, 14, [&](int k) { return f.reportComponents[static_cast<size_t>(k)]; }),
              c.reportComponents);
    EXPECT_EQ(Digits(0, 18, [&](int k) { return f.fieldTypes[static_cast<size_t>(k)]; }),
              c.fieldTypes);
    const UINT arrangementIds[] = {38000, 38005, 38003, 38004, 38001,
                                   38002, 38006, 6022,  6020,  6023};
    EXPECT_EQ(Digits(0, 9, [&](int i) { return f.arrangementItems.at(arrangementIds[i]); }),
              c.arrangements);
    const int32_t options[] = {
        f.rTableFolderOption,    f.requirementFolderOption,     f.resultTypeShown,
        f.reportImaxOptions,     f.reportObtrusiveLightOptions, f.presentationRoom,
        f.presentationObservers, f.presentationObstacles};
    EXPECT_EQ(Digits(0, 7, [&](int i) { return options[i]; }), c.options);

    // Every flagged item is on unless it is listed as off; an unknown
    // edition has every flagged item off.
    for (const auto& popup : FlaggedMenuItems())
        for (UINT id : popup) {
            const bool on = c.edition == 7 ? false : !c.menuItemsOff.count(id);
            EXPECT_EQ(f.OffersMenuItem(id), on) << "menu item " << id;
        }
    for (int p = 0; p < kMainPopupCount; ++p)
        EXPECT_EQ(f.OffersPopup(static_cast<MainPopup>(p)), c.popups) << "pop-up " << p;
    // The bottom view's button is off everywhere; Print Preview has no flag.
    EXPECT_FALSE(f.OffersToolBarButton(33034));
    EXPECT_TRUE(f.OffersToolBarButton(57609));
    EXPECT_EQ(f.OffersToolBarButton(33039), c.edition != 7);
}

INSTANTIATE_TEST_SUITE_P(App, EditionFlagTable, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// The Data pop-up needs an item other than Obstacles; Report goes with its
// Setup item although Print stays, and Help with Contents although Search stays.
TEST(EditionFlags, PopupFlagsFollowTheirItems) {
    EditionFlags f = MakeEditionFlags(kEditionRoad);
    for (UINT id : FlaggedMenuItems()[static_cast<size_t>(MainPopup::Data)])
        f.menuItems[id] = id == 33063 ? 1 : 0;
    f.menuItems[33031] = 0;
    f.menuItems[33043] = 0;
    f.menuItems[33020] = 0;
    f.ComputePopups();
    EXPECT_FALSE(f.OffersPopup(MainPopup::Data));
    EXPECT_FALSE(f.OffersPopup(MainPopup::Report));
    EXPECT_FALSE(f.OffersPopup(MainPopup::Help));
    EXPECT_TRUE(f.OffersPopup(MainPopup::Finance)); // 33021 is on in Road
    EXPECT_TRUE(f.OffersPopup(MainPopup::File));
    f.menuItems[33006] = 1;
    f.ComputePopups();
    EXPECT_TRUE(f.OffersPopup(MainPopup::Data));
}

} // namespace

// The project options' pages and controls and the presentation's road
// quality figures, per edition.
TEST(EditionFlagTableOptions, ProjectOptionsAndRoadQualityFigures) {
    struct Case {
        int32_t edition;
        // symmetry page, aiming page, grid standard, light regulation,
        // working plane, observers, obstacles; road quality figures
        const char* flags;
    };
    const Case cases[] = {{kEditionIndoor, "11111000"},
                          {kEditionArea, "11010111"},
                          {kEditionRoad, "00000101"},
                          {kEditionIndoorNoUi, "11111000"},
                          {7, "00000000"}};
    for (const Case& c : cases) {
        const EditionFlags f = MakeEditionFlags(c.edition);
        const int32_t v[] = {f.projOptSymmetryPage, f.projOptAimingPage,
                             f.projOptGridStandard, f.projOptLightRegulation,
                             f.projOptWorkingPlane, f.projOptObservers,
                             f.projOptObstacles,    f.presentationRoadQualityFigures};
        EXPECT_EQ(Digits(0, 7, [&](int i) { return v[i]; }), c.flags) << c.edition;
    }
}

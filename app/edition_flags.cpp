//-----------------------------------------------------------------------------
// The edition tables: one row per flag with its value in Indoor, Area, Road
// and Indoor without user interface.
//-----------------------------------------------------------------------------
#include "app/edition_flags.h"

#include <algorithm>

namespace {

using Row = std::array<int32_t, 4>;

constexpr Row kAll = {1, 1, 1, 1};
constexpr Row kNone = {0, 0, 0, 0};
constexpr Row kIndoorOnly = {1, 0, 0, 1};
constexpr Row kAreaOnly = {0, 1, 0, 0};
constexpr Row kRoadOnly = {0, 0, 1, 0};
constexpr Row kAreaRoad = {0, 1, 1, 0};
constexpr Row kNotRoad = {1, 1, 0, 1};

struct IdRow {
    UINT id;
    Row values;
};

// Arrangement add items and list buttons.
constexpr IdRow kArrangementItems[] = {
    {38000, kNotRoad},    // block
    {38005, kNotRoad},    // polar
    {38003, kNotRoad},    // line
    {38004, kAreaOnly},   // point
    {38001, kNotRoad},    // free
    {38002, kIndoorOnly}, // basic block
    {38006, kRoadOnly},   // R1 line
    {6022, kNotRoad},     // Free button
    {6020, kAreaOnly},    // Desymmetrize button
    {6023, kNotRoad},     // Ungroup button
};

// Calculation kinds 0 to 12.
constexpr Row kCalcKinds[kCalcKindCount] = {
    kAll,        // 0 plane normal to the grid
    kAll,        // 1 plane normal to the grid, other side
    kAll,        // 2 plane in a fixed direction
    kAreaRoad,   // 3 semi-cylindrical, fixed direction
    kAreaRoad,   // 4 hemispherical, fixed direction
    kAreaRoad,   // 5 plane towards an observer
    kAreaRoad,   // 6 semi-cylindrical towards an observer
    kAreaRoad,   // 7 hemispherical towards an observer
    kAreaRoad,   // 8 road luminance
    kAreaRoad,   // 9 veiling luminance
    kAreaOnly,   // 10 glare rating
    kIndoorOnly, // 11 unified glare rating
    kAreaOnly,   // 12 luminance of a diffuse surface
};

// Report components 1 to 14 (index 0 unused).
constexpr Row kReportComponents[kReportComponentCount] = {
    kNone,     kAll, kAll, kAll, kAll,
    kNone,     // 5 bottom view
    kNotRoad,  // 6 left view
    kNotRoad,  // 7 right view
    kAll,      // 8 front view
    kNotRoad,  // 9 back view
    kRoadOnly, // 10 road scheme overview
    kAll,      // 11 summary
    kAll,      // 12 luminaire types
    kNotRoad,  // 13 installation data
    kNotRoad,  // 14 financial data
};

// Field types 0 to 18.
constexpr Row kFieldTypes[kEditionFieldTypeCount] = {
    kAll,      kAreaOnly, kNotRoad,  kNotRoad,  kNotRoad,  kAreaOnly, kAreaRoad,
    kAreaRoad, kNotRoad,  kNotRoad,  kNotRoad,  kNotRoad,  kNotRoad,  kNotRoad,
    kNotRoad,  kNotRoad,  kAreaOnly, kAreaOnly, kAreaOnly,
};

// Menu items that are not on in every edition; every other flagged item is.
constexpr IdRow kMenuExceptions[] = {
    {33012, kRoadOnly},   {33016, kRoadOnly}, {33015, kIndoorOnly}, {33009, kNotRoad},
    {33017, kNotRoad},    {33011, kAreaRoad}, {33063, kAreaOnly},   {33064, kAreaOnly},
    {33002, kIndoorOnly}, {33020, kNotRoad},  {33021, kRoadOnly},   {33025, kRoadOnly},
    {33029, kIndoorOnly}, {33034, kNone},
};

// Tool bar buttons with a flag; only the bottom view is off.
constexpr UINT kFlaggedButtons[] = {57600, 57601, 57603, 57607, 33039, 33038, 33034, 33036,
                                    33037, 33035, 33032, 33046, 57648, 33048, 33049, 33000,
                                    33042, 33004, 57652, 57650, 33055, 33056};

// The Obstacles item does not count for the Data pop-up's flag.
constexpr UINT kObstaclesItem = 33063;
constexpr UINT kReportSetupItem = 33031;
constexpr UINT kHelpContentsItem = 33043;

} // namespace

const std::array<std::vector<UINT>, kMainPopupCount>& FlaggedMenuItems() {
    static const std::array<std::vector<UINT>, kMainPopupCount> items = {{
        {57600, 57601, 57602, 57603, 57604, 57607, 57609, 57606, 57665},
        {33014, 33013, 33012, 33016, 33015, 33007, 33010, 33009, 33005, 33008, 33017, 33011, 33063,
         33006},
        {33001, 33003, 33000, 33004, 33064, 33002},
        {33031, 57607, 57609, 57606},
        {33020, 33021},
        {59392, 59393, 33039, 33038, 33034, 33036, 33037, 33035, 33032},
        {33030, 33026, 33025, 33029, 33023, 33027, 33028, 33024},
        {57648, 33042, 57650, 57652, 57649},
        {33043, 33022, 57664},
    }};
    return items;
}

bool EditionFlags::OffersMenuItem(UINT id) const {
    const auto it = menuItems.find(id);
    return it == menuItems.end() || it->second != 0;
}

bool EditionFlags::OffersToolBarButton(UINT id) const {
    const auto it = toolBarButtons.find(id);
    return it == toolBarButtons.end() || it->second != 0;
}

void EditionFlags::ComputePopups() {
    const auto on = [this](UINT id) {
        const auto it = menuItems.find(id);
        return it != menuItems.end() && it->second != 0;
    };
    const auto& items = FlaggedMenuItems();
    for (int p = 0; p < kMainPopupCount; ++p) {
        const auto& ids = items[static_cast<size_t>(p)];
        int32_t flag = 0;
        if (p == static_cast<int>(MainPopup::Report))
            flag = on(kReportSetupItem);
        else if (p == static_cast<int>(MainPopup::Help))
            flag = on(kHelpContentsItem);
        else
            flag = std::any_of(ids.begin(), ids.end(),
                               [&](UINT id) { return id != kObstaclesItem && on(id); });
        popups[static_cast<size_t>(p)] = flag;
    }
}

EditionFlags MakeEditionFlags(int32_t edition) {
    EditionFlags f;
    // An unknown edition gets every flag off.
    const bool known = edition >= kEditionIndoor && edition <= kEditionIndoorNoUi;
    const auto of = [edition, known](const Row& row) {
        return known ? row[static_cast<size_t>(edition)] : 0;
    };
    const int32_t code = known && edition != kEditionIndoorNoUi ? edition : 0;
    f.archiveEditionCode = code;
    f.commandVariant = static_cast<CommandVariant>(code);
    f.reportKind = static_cast<ReportKind>(code);
    f.AcceptIndoor = of(kIndoorOnly);
    f.AcceptArea = of(kAreaOnly);
    f.AcceptRoad = of(kAreaRoad);
    f.RoadReportCheck = of(kRoadOnly);
    f.ViewObjectEditing = of({1, 1, 0, 0});
    f.CloseChangedResultViews = of(kAll);
    f.UserInterface = of({1, 1, 1, 0});
    f.UseRegistry = of({1, 1, 1, 0});

    for (const IdRow& r : kArrangementItems)
        f.arrangementItems[r.id] = of(r.values);
    for (int k = 0; k < kCalcKindCount; ++k)
        f.calcKinds[static_cast<size_t>(k)] = of(kCalcKinds[k]);
    for (int c = 0; c < kReportComponentCount; ++c)
        f.reportComponents[static_cast<size_t>(c)] = of(kReportComponents[c]);
    for (int t = 0; t < kEditionFieldTypeCount; ++t)
        f.fieldTypes[static_cast<size_t>(t)] = of(kFieldTypes[t]);

    f.rTableFolderOption = of(kAreaRoad);
    f.requirementFolderOption = of(kRoadOnly);
    f.resultTypeShown = of(kIndoorOnly);
    f.reportImaxOptions = of(kRoadOnly);
    f.reportObtrusiveLightOptions = of(kAreaOnly);
    f.presentationRoom = of(kIndoorOnly);
    f.presentationObservers = of(kAreaRoad);
    f.presentationObstacles = of(kAreaOnly);
    // The calculation presentation's road quality figures and the project
    // options' pages and controls.
    f.presentationRoadQualityFigures = of(kAreaRoad);
    f.projOptSymmetryPage = of(kNotRoad);
    f.projOptAimingPage = of(kNotRoad);
    f.projOptGridStandard = of(kIndoorOnly);
    f.projOptLightRegulation = of(kNotRoad);
    f.projOptWorkingPlane = of(kIndoorOnly);
    f.projOptObservers = of(kAreaRoad);
    f.projOptObstacles = of(kAreaOnly);

    for (const auto& popup : FlaggedMenuItems())
        for (UINT id : popup)
            f.menuItems[id] = of(kAll);
    for (const IdRow& r : kMenuExceptions)
        f.menuItems[r.id] = of(r.values);
    for (UINT id : kFlaggedButtons)
        f.toolBarButtons[id] = of(id == 33034 ? kNone : kAll);

    f.ComputePopups();
    return f;
}

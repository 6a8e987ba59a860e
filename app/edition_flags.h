//-----------------------------------------------------------------------------
// The feature flags of an edition: which projects the program accepts and
// which menu items, tool bar buttons, calculation kinds, arrangement types,
// field types, report components and option controls it offers. Set once at
// start-up from the edition number; every part of the program reads them
// from the application object. 1 means on.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/win_defs.h"

// Edition numbers: Indoor, Area, Road, and Indoor without user interface.
constexpr int32_t kEditionIndoor = 0;
constexpr int32_t kEditionArea = 1;
constexpr int32_t kEditionRoad = 2;
constexpr int32_t kEditionIndoorNoUi = 3;

// The main menu's pop-ups, in menu order.
enum class MainPopup { File, Data, Calculation, Report, Finance, View, Options, Window, Help };
constexpr int kMainPopupCount = 9;

// Calculation kinds 0 to 12, report components 1 to 14, field types 0 to 18.
constexpr int kCalcKindCount = 13;
constexpr int kReportComponentCount = 15; // index 0 unused
constexpr int kEditionFieldTypeCount = 19;

// Which enable rules the document's and the views' commands follow: the
// Indoor edition's need a room for what lies in it, the Area and Road
// editions' do not.
enum class CommandVariant : int32_t { Indoor, Area, Road };
// The summary the report prints: the room summary, a general summary, or
// the road chapters.
enum class ReportKind : int32_t { RoomSummary, GeneralSummary, RoadChapters };

struct EditionFlags {
    // The number written into archive headers and compared on open (the
    // project file's edition code: 0, 1 or 2).
    int32_t archiveEditionCode = 0;
    CommandVariant commandVariant = CommandVariant::Indoor;
    ReportKind reportKind = ReportKind::RoomSummary;

    int32_t AcceptIndoor = 0;
    int32_t AcceptArea = 0;
    int32_t AcceptRoad = 0;
    int32_t RoadReportCheck = 0;
    int32_t ViewObjectEditing = 0;
    int32_t CloseChangedResultViews = 0;
    int32_t UserInterface = 0;
    int32_t UseRegistry = 0;

    // Add items of the arrangement list (38000 to 38006) and its buttons
    // Free (6022), Desymmetrize (6020) and Ungroup (6023), by id.
    std::map<UINT, int32_t> arrangementItems;
    std::array<int32_t, kCalcKindCount> calcKinds{};
    std::array<int32_t, kReportComponentCount> reportComponents{};
    std::array<int32_t, kEditionFieldTypeCount> fieldTypes{};

    // Option controls.
    int32_t rTableFolderOption = 0;
    int32_t requirementFolderOption = 0;
    int32_t resultTypeShown = 0;
    int32_t reportImaxOptions = 0;
    int32_t reportObtrusiveLightOptions = 0;
    int32_t presentationRoom = 0;
    int32_t presentationObservers = 0;
    int32_t presentationObstacles = 0;
    // The calculation presentation's road quality figures (threshold
    // increment, glare control mark, lengthwise uniformity).
    int32_t presentationRoadQualityFigures = 0;
    // The project options' pages and controls.
    int32_t projOptSymmetryPage = 0;
    int32_t projOptAimingPage = 0;
    int32_t projOptGridStandard = 0;
    int32_t projOptLightRegulation = 0;
    int32_t projOptWorkingPlane = 0;
    int32_t projOptObservers = 0;
    int32_t projOptObstacles = 0;

    // Items of the main menu and buttons of the main tool bar that carry a
    // flag, by command id (one flag per id, whichever pop-up holds it).
    std::map<UINT, int32_t> menuItems;
    std::map<UINT, int32_t> toolBarButtons;
    // Computed from the item flags of each pop-up.
    std::array<int32_t, kMainPopupCount> popups{};

    // Whether the item (button) is offered: true for ids without a flag.
    bool OffersMenuItem(UINT id) const;
    bool OffersToolBarButton(UINT id) const;
    bool OffersPopup(MainPopup popup) const { return popups[static_cast<int>(popup)] != 0; }
    // Sets each pop-up's flag from its items: on when any item is on (for
    // Data, any but Obstacles); Report follows its Setup item and Help its
    // Contents item.
    void ComputePopups();
};

// The flags of an edition; all off for an unknown edition number.
EditionFlags MakeEditionFlags(int32_t edition);

// The command ids of the menu items that carry a flag, by pop-up.
const std::array<std::vector<UINT>, kMainPopupCount>& FlaggedMenuItems();

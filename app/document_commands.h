//-----------------------------------------------------------------------------
// The project document's commands: their ids and the rules that enable them.
// A rule looks only at what the project holds, whether the document is
// modified and the edition's command variant; the document enables a
// command when its rule holds.
//-----------------------------------------------------------------------------
#pragma once

#include "app/edition_flags.h"

#include <cstdint>
#include <span>

#include "platform/command_ids.h"
#include "platform/win_defs.h"

class CProjData;

// Commands of the document (menu items and tool bar buttons). Save, Save As
// and Window New are the framework's ids.
constexpr UINT kCmdShowResults = 33000;
constexpr UINT kCmdCalcDefine = 33001;
constexpr UINT kCmdRoomIlluminances = 33002;
constexpr UINT kCmdCalcPresentation = 33003;
constexpr UINT kCmdQualityFigures = 33004;
constexpr UINT kCmdArrangedLums = 33005;
constexpr UINT kCmdDrawings = 33006;
constexpr UINT kCmdApplFields = 33007;
constexpr UINT kCmdGrids = 33008;
constexpr UINT kCmdIndividualLums = 33009;
constexpr UINT kCmdProjectLums = 33010;
constexpr UINT kCmdObservers = 33011;
constexpr UINT kCmdProfile = 33012;
constexpr UINT kCmdProjectOptions = 33013;
constexpr UINT kCmdProjectInfo = 33014;
constexpr UINT kCmdRoom = 33015;
constexpr UINT kCmdSchemes = 33016;
constexpr UINT kCmdSwitchingModes = 33017;
constexpr UINT kCmdCostCalcs = 33020;
constexpr UINT kCmdCostParams = 33021;
constexpr UINT kCmdReportSetup = 33031;
constexpr UINT kCmdCloseResultViews = 33042;
constexpr UINT kCmdAddTypesFromDatabase = 33048;
constexpr UINT kCmdAddTypesFromFiles = 33049;
constexpr UINT kCmdObstacles = 33063;
constexpr UINT kCmdObtrusiveLight = 33064;

// What the enable rules look at.
struct DocumentState {
    // The edition's command variant.
    CommandVariant commandVariant = CommandVariant::Indoor;
    bool modified = false;
    bool hasRoom = false;
    bool hasLumTypes = false;
    bool hasLums = false;
    bool hasGrids = false;
    bool hasCalcs = false;
};

DocumentState DocumentStateOf(const CProjData& project, CommandVariant commandVariant,
                              bool modified);

// Every command of the document, in menu order; each has an enable rule.
std::span<const UINT> DocumentCommandIds();

// Whether the command's rule holds in the state: true for a command of the
// document without a condition, false for an id that is not the document's.
bool CommandRuleHolds(UINT id, const DocumentState& state);

//-----------------------------------------------------------------------------
// The dialog text numbers of the main frame: the menu's pop-up titles and
// item texts, the status-bar prompts and the tool tips of its commands.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "app/edition_flags.h"
#include "platform/win_defs.h"

// A pop-up of the main menu: its title and its items (command id, text).
struct MainMenuPopupTexts {
    int title;
    std::vector<std::pair<UINT, int>> items;
};

// The nine pop-ups in menu order.
const std::array<MainMenuPopupTexts, kMainPopupCount>& MainMenuTexts();
// The dialog text of a command's status-bar prompt; 0 when it has none.
int MainFramePromptText(UINT id);
// The dialog text of a tool bar command's tool tip; 0 when it has none.
int MainFrameToolTipText(UINT id);

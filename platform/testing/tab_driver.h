//-----------------------------------------------------------------------------
// Tests' view of a tab control: where its tabs lie in its tab bar.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/wnd.h"

namespace orv::testing {

// How a tab control shows its tabs, in the tab control's client
// coordinates: each tab's rectangle and the width its title needs in
// full, the part of the tab bar inside the control, the width the bar
// needs for every title in full, and whether it shows scroll arrows.
struct TabBarLayout {
    std::vector<CRect> tabs;
    std::vector<int> titleWidths;
    CRect bar;
    int fullWidth = 0;
    bool scrollArrows = false;
};
// False when tabControl is no tab control.
bool GetTabBarLayout(CWnd* tabControl, TabBarLayout* layout);

} // namespace orv::testing

//-----------------------------------------------------------------------------
// Menu records (private to platform/): what CMenu keeps of a menu, and the
// backend's showing of a pop-up menu.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/values.h"

#include <memory>
#include <vector>

class CMenu;

struct OrvMenu {
    // Defined with the menu objects (platform/menu.cpp).
    OrvMenu();
    ~OrvMenu();
    OrvMenu(const OrvMenu&) = delete;
    OrvMenu& operator=(const OrvMenu&) = delete;
    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        OrvMenu* sub = nullptr;
    };
    std::vector<Item> items;
    CMenu* object = nullptr;
    std::unique_ptr<CMenu> plain;
};

// False for a menu destroyed meanwhile.
bool IsLiveMenu(const OrvMenu* m);

namespace orv::backend {

// Shows the menu as a pop-up at the screen point, owned by owner, and
// returns the id of the chosen item, 0 when none was chosen.
UINT RunPopupMenu(OrvMenu* menu, OrvWindow* owner, int x, int y);

} // namespace orv::backend

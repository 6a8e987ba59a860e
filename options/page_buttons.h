//-----------------------------------------------------------------------------
// Check boxes and radio buttons of an option page, addressed by control id.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "platform/button.h"

inline void SetChecked(CWnd* page, int id, bool on) {
    if (auto* button = static_cast<CButton*>(page->GetDlgItem(id)))
        button->SetCheck(on ? 1 : 0);
}

inline bool IsChecked(CWnd* page, int id) {
    auto* button = static_cast<CButton*>(page->GetDlgItem(id));
    return button && button->GetCheck() != 0;
}

// 1 or 0, as the records store switches.
inline int16_t CheckedSwitch(CWnd* page, int id) { return IsChecked(page, id) ? 1 : 0; }

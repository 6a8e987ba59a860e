// Test helper: the stand-in's test templates, a modeless dialog shown
// active, and the window that has the focus.
#pragma once

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/ui_driver.h"

inline void UseStandInTemplates() {
    static const bool added = [] {
        AddResourceFolder(ORV_PLATFORM_TEST_DATA);
        return true;
    }();
    (void)added;
}

inline int FocusId() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : -1;
}

// Creates the dialog of the template modeless, shows it and waits until it is active.
inline void ShowModeless(CDialog& dialog, UINT templateId) {
    UseStandInTemplates();
    ASSERT_TRUE(dialog.Create(templateId));
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
}

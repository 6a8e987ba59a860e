//-----------------------------------------------------------------------------
// A base for modeless dialogs: the items of its popup menus are updated
// through its command-update handlers before a menu shows (an item without
// a handler is greyed, system commands excepted), and the window's Close
// (system menu, Alt+F4) does not close it.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/dialog.h"

class COrvModelessDialog : public CDialog {
    DECLARE_DYNAMIC(COrvModelessDialog)
public:
    using CDialog::CDialog;

protected:
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
    void OnClose() override {}
};

// Test helper: the test dialog 900 with the library's controls attached by
// data exchange; some controls stay bare template controls on purpose.
#pragma once

#include <vector>

#include "controls/orv_buttons.h"
#include "controls/orv_dialog.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_progress_ctrl.h"
#include "controls/orv_spin_button.h"
#include "controls/orv_txt_edit.h"
#include "controls/tests/ui_fixture.h"

class ControlsDialog : public COrvDialog {
public:
    ControlsDialog() : COrvDialog(900, nullptr) {
        MapUpdate(38003, [this](CCmdUI* ui) {
            ++updates;
            ui->Enable(FALSE);
        });
    }

    // Commands from 30000 up that reached the dialog, and menu updates.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override {
        if (code == CN_COMMAND && id >= 30000) {
            commands.push_back(id);
            return TRUE;
        }
        return COrvDialog::OnCmdMsg(id, code, ui);
    }
    std::vector<UINT> commands;
    // Commands from 30000 up that came as the dialog's own WM_COMMAND
    // without a control handle (a menu's), before their routing.
    std::vector<UINT> messages;
    int menuInits = 0;
    int updates = 0;

    COrvStatic nameLabel;    // 1000
    COrvTxtEdit name;        // 1001
    COrvNumEdit height;      // 1003
    COrvSpinButtonCtrl spin; // 1004
    COrvCheckBox visible;    // 1011
    COrvRadioButton left;    // 1012
    COrvTxtEdit remarks;     // 1021
    COrvProgressCtrl bar;    // 1050
    COrvMenuButton add;      // 1030
    CButton remove;          // 1032
    COrvButton cancel;       // IDCANCEL

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) >= 30000 && lParam == 0)
            messages.push_back(LOWORD(wParam));
        return COrvDialog::OnCommand(wParam, lParam);
    }
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override {
        ++menuInits;
        COrvDialog::OnInitMenuPopup(popup, index, sysMenu);
    }
    void DoDataExchange(CDataExchange* dx) override {
        COrvDialog::DoDataExchange(dx);
        DDX_Control(dx, 1000, nameLabel);
        DDX_Control(dx, 1001, name);
        DDX_Control(dx, 1003, height);
        DDX_Control(dx, 1004, spin);
        DDX_Control(dx, 1011, visible);
        DDX_Control(dx, 1012, left);
        DDX_Control(dx, 1021, remarks);
        DDX_Control(dx, 1050, bar);
        DDX_Control(dx, 1030, add);
        DDX_Control(dx, 1032, remove);
        DDX_Control(dx, IDCANCEL, cancel);
    }
};

// The dialog created modeless, initialised, shown and active.
class DialogFixture : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        ShowActive(m_dialog, 900);
    }
    CWnd* Item(int id) { return m_dialog.GetDlgItem(id); }

    ControlsDialog m_dialog;
};

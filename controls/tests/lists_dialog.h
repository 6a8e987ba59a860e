// Test helper: the test dialog 904 with the list and combo boxes attached,
// the colour button created by its class name, and a record of the
// commands, notifications and colour messages the dialog received.
#pragma once

#include <memory>
#include <vector>

#include "controls/orv_color_button.h"
#include "controls/orv_combo_box.h"
#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/tests/ui_fixture.h"

// A list that records the keys it receives and the entries it deletes.
class RecordingListBox : public COrvListBox {
public:
    int keys = 0;
    std::vector<UINT> deleted;
    void DeleteItem(DELETEITEMSTRUCT* item) override {
        deleted.push_back(item->itemID);
        COrvListBox::DeleteItem(item);
    }

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        ++keys;
        COrvListBox::OnKeyDown(key, repeat, flags);
    }
};

class RecordingCheckListBox : public COrvCheckListBox {
public:
    int keys = 0;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        ++keys;
        COrvCheckListBox::OnKeyDown(key, repeat, flags);
    }
};

struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const ReceivedMessage&) const = default;
};

class ListsDialog : public COrvDialog {
public:
    ListsDialog() : COrvDialog(904, nullptr) { height.UseNumericEdit(); }

    BOOL OnInitDialog() override {
        COrvDialog::OnInitDialog();
        // The colour button is made by its class name and attached to the template's button.
        const CRuntimeClass* colourClass = CRuntimeClass::FromName("COrvColorButton");
        colourObject.reset(colourClass ? colourClass->CreateObject() : nullptr);
        colour = dynamic_cast<COrvColorButton*>(colourObject.get());
        if (colour)
            colour->SubclassDlgItem(kColourId, this);
        return TRUE;
    }

    // Commands (notification 0) and notifications of the controls.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override {
        if (code != CN_UPDATE_COMMAND_UI && id >= 1300 && id < 1400) {
            (code == CN_COMMAND ? commands : notifications).push_back({id, code});
            return TRUE;
        }
        return COrvDialog::OnCmdMsg(id, code, ui);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= kColourHotChanged && message <= kColourCancelled)
            colourMessages.push_back({message, wParam, lParam});
        return COrvDialog::WindowProc(message, wParam, lParam);
    }

    static constexpr int kColourId = 1320;

    struct Command {
        UINT id;
        int code;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> commands;
    std::vector<Command> notifications;
    std::vector<ReceivedMessage> colourMessages;

    RecordingListBox luminaires;     // 1300, extended selection, unsorted
    COrvListBox grids;               // 1301, single selection, sorted
    RecordingCheckListBox obstacles; // 1302
    COrvComboBox surface;            // 1310, drop-down list
    COrvComboBox height;             // 1311, drop-down with a numeric edit
    COrvComboBox profile;            // 1312, simple
    std::unique_ptr<CObject> colourObject;
    COrvColorButton* colour = nullptr; // 1320

protected:
    void DoDataExchange(CDataExchange* dx) override {
        COrvDialog::DoDataExchange(dx);
        DDX_Control(dx, 1300, luminaires);
        DDX_Control(dx, 1301, grids);
        DDX_Control(dx, 1302, obstacles);
        DDX_Control(dx, 1310, surface);
        DDX_Control(dx, 1311, height);
        DDX_Control(dx, 1312, profile);
    }
};

// The dialog created modeless, initialised, shown and active.
class ListsFixture : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        ShowActive(m_dialog, 904);
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        ControlsFixture::TearDown();
    }
    CWnd* Item(int id) { return m_dialog.GetDlgItem(id); }

    ListsDialog m_dialog;
};

//-----------------------------------------------------------------------------
// The base of every dialog of the program: a dialog of a template with the
// library's control operations and its caption set by text number.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_control_ops.h"
#include "platform/dialog.h"

class COrvDialog : public COrvControlOps<CDialog> {
    DECLARE_DYNAMIC(COrvDialog)
public:
    COrvDialog(UINT templateId, CWnd* parent);

    // The base initialisation every dialog calls before setting its texts.
    BOOL OnInitDialog() override;

    virtual void SetCaption(int textNumber) { SetWindowText(GetText(textNumber)); }
    virtual void SetDefaultButton(int id) { SetDialogDefaultButton(this, id); }
    virtual int GetDefaultButton() { return GetDialogDefaultButton(this); }
    virtual void SetHelpID(UINT id) { m_nIDHelp = id; }

protected:
    // OK is refused, before the dialog's own checks, while a text edit holds
    // a character the files cannot keep (TextEditsStorable).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

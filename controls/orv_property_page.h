//-----------------------------------------------------------------------------
// The base of every property page: a page of a template whose tab title is
// a dialog text, with the library's control operations. Pages commit their
// data in their own code, so the sheet's OK does nothing here; Escape in a
// page closes the sheet.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_control_ops.h"
#include "platform/property_sheet.h"

class COrvDialog;

class COrvPropertyPage : public COrvControlOps<CPropertyPage> {
    DECLARE_DYNAMIC(COrvPropertyPage)
public:
    COrvPropertyPage(UINT templateId, int captionNumber);

    void OnOK() override {}
    // Posts WM_CLOSE to the sheet.
    void OnCancel() override;

    virtual void SetDefaultButton(int id) { SetDialogDefaultButton(this, id); }
    virtual int GetDefaultButton() { return GetDialogDefaultButton(this); }
    using COrvControlOps::GetControlRect;
    virtual void GetControlRect(int id, CRect& rect) {
        GetControlRectInto(GetDlgItem(id), this, rect);
    }

    // Creates child modeless from its template with host as parent and puts
    // it, shown, over the placeholder control (same size and place, relative
    // to host's window), right after the control afterId in the z-order and
    // so in the tab order.
    void CreateChildDialog(COrvDialog* child, CWnd* host, UINT templateId, int placeholderId,
                           int afterId);

private:
    // The tab title; the sheet reads it through m_psp while the page lives.
    CString m_title;
};

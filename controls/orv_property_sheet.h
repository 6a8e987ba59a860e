//-----------------------------------------------------------------------------
// The base of every property sheet: no Help and no Apply button (hidden,
// their texts emptied), the standard buttons attached as COrvButton, the
// title set by text number, and the library's control operations on the
// sheet's own controls (its buttons and tab control).
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_buttons.h"
#include "controls/orv_control_ops.h"
#include "platform/property_sheet.h"

class COrvPropertySheet : public COrvControlOps<CPropertySheet> {
    DECLARE_DYNAMIC(COrvPropertySheet)
public:
    // An empty title, no parent, firstPage shown first.
    explicit COrvPropertySheet(UINT firstPage);

    BOOL OnInitDialog() override;
    virtual void SetCaption(int textNumber) { SetTitle(GetText(textNumber).c_str()); }
    // Hides OK and puts Cancel in the middle of the sheet (sheets that only
    // show information).
    virtual void CenterCancelButton();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // OK is refused, before the pages are asked, while a text edit of a
    // page holds a character the files cannot keep (PagesTextStorable).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The text edits of every page made so far, the active page's first, on
    // a page left by a click on another tab as well: the first whose text
    // the files cannot keep has its page shown, message 292 and the focus;
    // false then.
    bool PagesTextStorable();

    COrvButton m_ok;
    COrvButton m_cancel;
    COrvButton m_apply;
    COrvButton m_help;
};

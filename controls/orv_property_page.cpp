//-----------------------------------------------------------------------------
// COrvPropertyPage.
//-----------------------------------------------------------------------------
#include "controls/orv_property_page.h"

#include "controls/orv_dialog.h"

// Gives a page its own tab title, turns its cancel into closing the sheet, and fits modeless child
// dialogs over placeholder controls. The constructor fills m_psp, because the sheet takes the
// title from there when it is built.
IMPLEMENT_DYNAMIC(COrvPropertyPage, CPropertyPage)

COrvPropertyPage::COrvPropertyPage(UINT templateId, int captionNumber)
    : COrvControlOps(templateId), m_title(GetControlText(captionNumber)) {
    m_psp.dwFlags = (m_psp.dwFlags & ~PSP_HASHELP) | PSP_USETITLE;
    // This points into m_title's own buffer, so changing m_title later could leave it dangling.
    m_psp.pszTitle = m_title.c_str();
}

void COrvPropertyPage::OnCancel() {
    // Posted rather than sent, so this handler returns before the sheet begins to close.
    if (CWnd* sheet = GetParent())
        sheet->PostMessage(WM_CLOSE);
}

void COrvPropertyPage::CreateChildDialog(COrvDialog* child, CWnd* host, UINT templateId,
                                         int placeholderId, int afterId) {
    if (!child || !host || !child->Create(templateId, host))
        return;
    CWnd* placeholder = GetDlgItem(placeholderId);
    if (!placeholder)
        return;
    CRect place, hostRect;
    placeholder->GetWindowRect(&place);
    host->GetWindowRect(&hostRect);
    // Turns screen coordinates into host ones: a placeholder at left 130 in a host at 100 gets 30.
    place.OffsetRect(-hostRect.left, -hostRect.top);
    child->SetWindowPos(GetDlgItem(afterId), place.left, place.top, place.Width(), place.Height(),
                        SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

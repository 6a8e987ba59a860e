//-----------------------------------------------------------------------------
// COrvSelectDirDialog over the folder browser of the platform.
//-----------------------------------------------------------------------------
#include "controls/orv_select_dir_dialog.h"

#include "controls/control_text.h"
#include "platform/folder_browser.h"

// Shows the shell's folder browser with texts of its own. The constructor and setters store the
// texts; DoModal hands this object through lParam to the static BrowseCallback, which applies them
// once the browser window exists and afterwards shows the selected path in the status line. Texts
// must therefore be set before DoModal, and the object has to live until it returns.
COrvSelectDirDialog::COrvSelectDirDialog(int titleNumber, int instructionNumber,
                                         const CString& initialFolder, CWnd* owner, CString* result)
    : m_initialFolder(initialFolder), m_result(result),
      m_owner(owner ? owner->GetSafeHwnd() : nullptr) {
    // During construction the virtual SetTitle, SetText and GetText run in this class's form, even
    // if a derived class overrides them.
    if (titleNumber != 0)
        SetTitle(titleNumber);
    if (instructionNumber != 0)
        SetText(kInstruction, instructionNumber);
}

void COrvSelectDirDialog::SetTitle(int textNumber) {
    m_title = GetText(textNumber);
}

void COrvSelectDirDialog::SetText(int kind, int textNumber) {
    switch (kind) {
    case kOkText:
        m_okText = GetText(textNumber);
        break;
    case kCancelText:
        m_cancelText = GetText(textNumber);
        break;
    case kInstruction:
        m_instruction = GetText(textNumber);
        break;
    default:
        break;
    }
}

CString COrvSelectDirDialog::GetText(int textNumber) {
    return GetControlText(textNumber);
}

bool COrvSelectDirDialog::DoModal() {
    BROWSEINFO info;
    info.hwndOwner = m_owner;
    CString displayName;
    info.pszDisplayName = &displayName;
    info.lpszTitle = m_instruction.c_str();
    // BIF_STATUSTEXT provides the status line that BrowseCallback fills on each change of
    // selection.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_STATUSTEXT;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    ITEMIDLIST* item = SHBrowseForFolder(&info);
    if (!item)
        return false;
    CString path;
    // An item without a file system path gives false here and leaves the caller's text as it was.
    // The item list belongs to the caller and is freed either way.
    const bool chosen = SHGetPathFromIDList(item, path);
    ILFree(item);
    if (chosen && m_result)
        *m_result = path;
    return chosen;
}

int COrvSelectDirDialog::BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data) {
    auto* self = reinterpret_cast<COrvSelectDirDialog*>(data);
    CWnd* browser = CWnd::FromHandle(window);
    if (!self || !browser)
        return 0;
    if (message == BFFM_INITIALIZED) {
        // TRUE says that lParam is a path text and not an item list.
        if (!self->m_initialFolder.empty())
            browser->SendMessage(BFFM_SETSELECTION, TRUE,
                                 reinterpret_cast<LPARAM>(self->m_initialFolder.c_str()));
        // An empty title or button text is skipped, which leaves the browser's own wording in
        // place.
        if (!self->m_title.empty())
            browser->SetWindowText(self->m_title);
        if (CWnd* ok = browser->GetDlgItem(IDOK); ok && !self->m_okText.empty())
            ok->SetWindowText(self->m_okText);
        if (CWnd* cancel = browser->GetDlgItem(IDCANCEL); cancel && !self->m_cancelText.empty())
            cancel->SetWindowText(self->m_cancelText);
    } else if (message == BFFM_SELCHANGED) {
        CString path;
        SHGetPathFromIDList(reinterpret_cast<const ITEMIDLIST*>(lParam), path);
        browser->SendMessage(BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
    return 0;
}

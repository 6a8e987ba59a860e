//-----------------------------------------------------------------------------
// COrvFileDialog.
//-----------------------------------------------------------------------------
#include "controls/orv_file_dialog.h"

#include <algorithm>
#include <vector>

// Drives the Explorer-style file dialog, in which this object's window is a child and the common
// dialog is its parent. The constructors fill m_ofn before the dialog runs; afterwards, questions
// and changes for the common part go to the parent by CDM messages or control lookup. Without a
// window, the text queries fall back to GetFileName or an empty text.
IMPLEMENT_DYNAMIC(COrvFileDialog, CFileDialog)

namespace {

// The controls that belong to the common dialog itself.
constexpr int kCommonControls[] = {IDOK, IDCANCEL, 1089, 1090, 1091, 1121, 1152};

// The file name buffer of the original platform, at the least.
constexpr DWORD kLeastSpecBuffer = 260;

bool IsCommonControl(int id) {
    return std::find(std::begin(kCommonControls), std::end(kCommonControls), id) !=
           std::end(kCommonControls);
}

} // namespace

// OFN_OVERWRITEPROMPT matters only when saving; Setup adds the existence checks for opening.
COrvFileDialog::COrvFileDialog(int titleNumber, BOOL open, const char* defaultExtension,
                               const char* initialFolder, const char* fileName, const char* filter,
                               CWnd* parent)
    : COrvControlOps(open, defaultExtension, fileName,
                     OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, parent) {
    Setup(titleNumber, open, initialFolder);
}

COrvFileDialog::COrvFileDialog(UINT templateId, int titleNumber, BOOL open,
                               const char* defaultExtension, const char* initialFolder,
                               const char* fileName, const char* filter, CWnd* parent)
    : COrvFileDialog(titleNumber, open, defaultExtension, initialFolder, fileName, filter, parent) {
    // The delegated constructor has already completed the other settings, so the template flag is
    // added to them.
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(static_cast<int>(templateId));
    m_usesTemplate = TRUE;
}

void COrvFileDialog::Setup(int titleNumber, BOOL open, const char* initialFolder) {
    if (open)
        m_ofn.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    m_initialFolder = initialFolder ? initialFolder : "";
    // m_ofn holds bare pointers, so the folder and the title are kept in members that must stay
    // unchanged while the dialog runs.
    m_ofn.lpstrInitialDir = m_initialFolder.c_str();
    // Number 0 leaves the dialog its standard title.
    if (titleNumber != 0) {
        m_title = GetText(titleNumber);
        m_ofn.lpstrTitle = m_title.c_str();
    }
}

BOOL COrvFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    return TRUE;
}

void COrvFileDialog::OnInitDone() {
    // Centring this window instead would only shift the child inside the common dialog.
    if (CWnd* common = GetParent())
        common->CenterWindow();
}

// Sends one of the CDM text requests, whose result is the size needed, including the terminating
// null. On failure the text is left untouched.
bool COrvFileDialog::AskCommonText(UINT request, CString& text) {
    CWnd* common = GetSafeHwnd() ? GetParent() : nullptr;
    if (!common)
        return false;
    // With nMaxFile at 100 the first try has 260 bytes; if the answer is 400, the buffer grows to
    // 400 and the request is repeated.
    std::vector<char> buffer(std::max(m_ofn.nMaxFile, kLeastSpecBuffer));
    LRESULT needed =
        common->SendMessage(request, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // A longer text gets the buffer it needs rather than being cut.
    if (needed > static_cast<LRESULT>(buffer.size())) {
        buffer.resize(static_cast<size_t>(needed));
        needed =
            common->SendMessage(request, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    }
    // Zero or a negative result is an error. A size still above the buffer means that the second
    // answer did not fit either, so it is rejected rather than returned cut.
    if (needed <= 0 || needed > static_cast<LRESULT>(buffer.size()))
        return false;
    text = CString(buffer.data());
    return true;
}

CString COrvFileDialog::GetFileSpec() {
    CString names;
    return AskCommonText(CDM_GETSPEC, names) ? names : GetFileName();
}

CString COrvFileDialog::GetCurrentFilePath() {
    CString path;
    return AskCommonText(CDM_GETFILEPATH, path) ? path : CString();
}

CString COrvFileDialog::GetCurrentFolder() {
    CString folder;
    return AskCommonText(CDM_GETFOLDERPATH, folder) ? folder : CString();
}

CWnd* COrvFileDialog::GetControl(int id) const {
    // Controls of the template are children of this window, those of the common dialog children of
    // the parent.
    if (!IsCommonControl(id))
        return CWnd::GetDlgItem(id);
    CWnd* common = GetSafeHwnd() ? GetParent() : nullptr;
    return common ? common->GetDlgItem(id) : nullptr;
}

void COrvFileDialog::SetControlState(int id, int state) {
    CWnd* common = GetSafeHwnd() ? GetParent() : nullptr;
    // Hiding OK or Cancel is left to the common dialog's own message; other states and controls
    // are handled on the control window itself.
    if (state == kStateHidden && (id == IDOK || id == IDCANCEL)) {
        if (common)
            common->SendMessage(CDM_HIDECONTROL, static_cast<WPARAM>(id));
        return;
    }
    SetControlWindowState(this, GetControl(id), state);
}

void COrvFileDialog::SetCommonControlText(int id, int textNumber) {
    const CString text = GetText(textNumber);
    // SendMessage returns only after the message is processed, so the local text lives long
    // enough.
    if (CWnd* common = GetSafeHwnd() ? GetParent() : nullptr)
        common->SendMessage(CDM_SETCONTROLTEXT, static_cast<WPARAM>(id),
                            reinterpret_cast<LPARAM>(text.c_str()));
}

//-----------------------------------------------------------------------------
// CFileDialog: the request to the chooser, the dialog object's window in
// it, the chosen file and the notifications of the common dialog; the
// chooser itself is the backend's.
//-----------------------------------------------------------------------------
#include "platform/file_dialog.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/backend/common_dialogs.h"
#include "platform/backend/dialogs.h"

using namespace orv::backend;

// Turns the caller's flags and texts into a FileChooserRequest, runs the backend's chooser with it
// and maps the answer to IDOK or IDCANCEL. Through four hooks the chooser has this object's window
// made, initialised and destroyed, and sets m_pathName, from which the name, title and extension
// are derived. The chooser's CDN_* notifications come in through OnNotify, which hands them to the
// virtual handlers.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// "*.ldt" as "*.[lL][dD][tT]": Qt matches names case-sensitively here,
// the program's file types match without regard to case.
CString NoCasePattern(const CString& pattern) {
    CString out;
    for (char c : pattern) {
        // The character functions are undefined for negative values, which a plain char outside
        // ASCII may have.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<CString> Split(const CString& text, char separator) {
    std::vector<CString> parts;
    size_t start = 0;
    // Runs one step past the end so that the last piece is stored too. Empty pieces are kept, and
    // NameFilters relies on them to find the end of the list.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filter(filter ? filter : "") {
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_pParentWnd = parent;
}

CFileDialog::~CFileDialog() = default;

std::vector<CString> CFileDialog::NameFilters(const CString& filter) {
    std::vector<CString> filters;
    const std::vector<CString> parts = Split(filter, '|');
    // Takes description and patterns in pairs and stops at an empty description, which the closing
    // "||" yields: "All|*.*||" splits into "All", "*.*", "", "" and gives the one filter "All
    // (*.*)". A description without patterns after it is dropped.
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        CString patterns;
        for (const CString& pattern : Split(parts[i + 1], ';'))
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : " ") + NoCasePattern(pattern);
        filters.push_back(parts[i] + " (" + patterns + ")");
    }
    return filters;
}

CString CFileDialog::GetFileName() const {
    return std::filesystem::path(m_pathName).filename().string();
}

CString CFileDialog::GetFileTitle() const {
    // Only the last extension goes: "a.b.ovi" gives "a.b".
    return std::filesystem::path(m_pathName).stem().string();
}

CString CFileDialog::GetFileExt() const {
    const CString ext = std::filesystem::path(m_pathName).extension().string();
    // extension() includes the dot, which is cut off here; substr(1) on an empty string would
    // throw.
    return ext.empty() ? ext : ext.substr(1);
}

int CFileDialog::DoModal() {
    // While the object still has a window, a second run is refused as if cancelled.
    if (m_hWnd)
        return IDCANCEL;
    FileChooserRequest request;
    request.open = m_open;
    request.multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    request.filters = NameFilters(m_filter);
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_open ? "Open" : "Save As");
    if (m_ofn.lpstrInitialDir)
        request.initialFolder = m_ofn.lpstrInitialDir;
    request.fileName = m_fileName;
    request.defaultExtension = m_defaultExtension;
    request.pathMustExist = (m_ofn.Flags & OFN_PATHMUSTEXIST) != 0;
    request.fileMustExist = (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    request.overwritePrompt = (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
    // Needs both the flag and a template; with only one of them the pane stays empty.
    request.withTemplate = (m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName;
    // The hooks hold this object and the local request by reference, so they must not be called
    // once DoModal has returned.
    FileChooserHooks hooks;
    // This object's window: the child template under the standard controls,
    // or an empty child window.
    hooks.makePane = [this, &request](HWND top) {
        // The chooser's window stands in as parent only while the template is created. The
        // caller's parent is put back afterwards, so a later DoModal passes the same owner to the
        // chooser.
        CWnd* const parent = m_pParentWnd;
        m_pParentWnd = CWnd::FromHandle(top);
        if (request.withTemplate) {
            // The pointer is the id itself, as MAKEINTRESOURCE made it, and must not be read as
            // text.
            m_templateId = static_cast<UINT>(reinterpret_cast<uintptr_t>(m_ofn.lpTemplateName));
            CreateFromTemplate(FALSE, TRUE);
        }
        m_pParentWnd = parent;
        // Also covers a template that yielded no window.
        if (!m_hWnd)
            Attach(CreateDialogWindow("", WS_CHILD | DS_CONTROL, 0, MakeDialogFont("Arial", 8),
                                      CRect(), top));
        return m_hWnd;
    };
    hooks.initialise = [this] { SendMessage(WM_INITDIALOG); };
    // Stores the new path and returns the former one, so the chooser is able to put it back.
    hooks.takePath = [this](const CString& path) { return std::exchange(m_pathName, path); };
    hooks.destroyPane = [this] { CDialog::DestroyWindow(); };
    return RunFileChooser(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, request, hooks) ? IDOK
                                                                                         : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CWnd* common = GetParent();
    // Notifications from other senders, such as the template's own controls, take the normal
    // dialog route.
    if (!common || header->hwndFrom != common->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    // Of the codes handled here only this one sets *result, which carries the handler's answer
    // back; the returned TRUE just says that the notification was handled.
    case CDN_FILEOK:
        *result = OnFileNameOK();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}

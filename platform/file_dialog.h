//-----------------------------------------------------------------------------
// The common file dialog: open or save, with a filter, a default extension,
// an initial folder and file name, the must-exist checks and the overwrite
// prompt, and an optional child template whose controls stand under the
// standard ones. The dialog object's window is the child window; its
// parent is the common dialog, which holds the standard controls (IDOK,
// IDCANCEL, 1089, 1090, 1091, 1121, 1152) and answers the CDM_* requests.
// Interactively it is Qt's own file dialog; a scripted test answers it.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/common_dialogs.h"
#include "platform/dialog.h"

// Flags of the file dialog.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
// Several files at once: the file-name field holds their names, each in
// double quotes, separated by blanks; no limit of length applies.
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// A resource id in the place of a template name.
inline const char* MAKEINTRESOURCE(int id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}

// What the dialog is asked to do. The texts must stay valid until DoModal
// returns.
struct OPENFILENAME {
    DWORD Flags = 0;
    const char* lpstrTitle = nullptr;
    const char* lpstrInitialDir = nullptr;
    // MAKEINTRESOURCE of the child template (with OFN_ENABLETEMPLATE).
    const char* lpTemplateName = nullptr;
    // The size of the caller's file name buffer of the original platform;
    // CDM_GETSPEC callers size their buffers by it.
    DWORD nMaxFile = 260;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // filter: pairs of a description and patterns separated by "|", ended
    // by "||" ("Projects (*.ovi)|*.ovi|All files (*.*)|*.*||"); patterns
    // separated by ";" and matched without regard to case.
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                         const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* filter = nullptr, CWnd* parent = nullptr);
    ~CFileDialog() override;

    OPENFILENAME m_ofn;

    // IDOK with a file chosen, else IDCANCEL.
    int DoModal() override;
    // The chosen file (the first of a multiple selection): the full path,
    // the name with and without extension, the extension.
    CString GetPathName() const { return m_pathName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;

    // Qt's filters for a filter text (exposed for tests).
    static std::vector<CString> NameFilters(const CString& filter);

protected:
    // The common dialog has finished its initialisation.
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    // OK with a name that passed the checks; TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    BOOL m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CString m_pathName;
};

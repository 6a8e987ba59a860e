//-----------------------------------------------------------------------------
// The file open and save dialog of the program: the common file dialog with
// its title from the dialog text table, the usual checks, centred over its
// owner, and the control operations of the dialog bases, which reach the
// common dialog's standard controls as well as those of a child template.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_control_ops.h"
#include "platform/file_dialog.h"

class COrvFileDialog : public COrvControlOps<CFileDialog> {
    DECLARE_DYNAMIC(COrvFileDialog)
public:
    // titleNumber 0 keeps the platform's title. An open dialog requires an
    // existing path and file; a save dialog asks before overwriting.
    COrvFileDialog(int titleNumber, BOOL open, const char* defaultExtension,
                   const char* initialFolder, const char* fileName, const char* filter,
                   CWnd* parent);
    // The same with the child template templateId under the standard controls.
    COrvFileDialog(UINT templateId, int titleNumber, BOOL open, const char* defaultExtension,
                   const char* initialFolder, const char* fileName, const char* filter,
                   CWnd* parent);

    BOOL OnInitDialog() override;

    CString GetFilePath() const { return GetPathName(); }
    // While the dialog is open the name typed in its file-name field, else
    // the file name (without folder) of its result.
    CString GetFileSpec();
    // While the dialog is open: the full path of the file named in the
    // file-name field (the folder shown when it is empty), and the folder
    // shown; empty when it is closed.
    CString GetCurrentFilePath();
    CString GetCurrentFolder();

    // A standard control (IDOK, IDCANCEL, 1089, 1090, 1091, 1121, 1152) of
    // the common dialog, else a control of this dialog's own window.
    CWnd* GetControl(int id) const;
    CWnd* GetDlgItem(int id) const override { return GetControl(id); }

    // Hiding IDOK or IDCANCEL asks the common dialog to hide it.
    void SetControlState(int id, int state) override;
    // A standard control's text through the common dialog.
    virtual void SetCommonControlText(int id, int textNumber);

    BOOL UsesChildTemplate() const { return m_usesTemplate; }

protected:
    // Centres the common dialog over its owner.
    void OnInitDone() override;

private:
    void Setup(int titleNumber, BOOL open, const char* initialFolder);
    // The answer of the common dialog to a CDM_GET* request, whatever its
    // length; false when the dialog is closed or refuses.
    bool AskCommonText(UINT request, CString& text);

    BOOL m_usesTemplate = FALSE;
    // Kept here: the common dialog reads them while it exists.
    CString m_title;
    CString m_initialFolder;
};

//-----------------------------------------------------------------------------
// Company record files (".vig"): the file dialog that previews the record
// of the file selected, loading a record chosen there into a page's company
// edits, and saving the edits as a record. The designer page of the
// miscellaneous defaults and the company page of the project information
// share them.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_file_dialog.h"
#include "controls/orv_txt_edit.h"
#include "model/address.h"

class CDataExchange;
class CWnd;

// The template ids of a page's ten company edits.
struct CompanyEditIds {
    int name;
    int lines[5];
    int email, telephone, fax, telex;
};

// The ten company edits of a page, attached by the page; validated in the
// order name, address lines 1 to 5, e-mail, telephone, fax, telex.
struct CompanyEdits {
    COrvTxtEdit name;
    COrvTxtEdit lines[5];
    COrvTxtEdit email;
    COrvTxtEdit telephone;
    COrvTxtEdit fax;
    COrvTxtEdit telex;

    // Attaches the edits to the page's controls.
    void Attach(CDataExchange* dx, const CompanyEditIds& ids);
    // Limits of 40 characters (129 for the e-mail); all may be empty.
    void SetLimits();
    void Show(const CAddress& address);
    // True when all ten are valid; the first invalid one reports and keeps
    // the focus.
    bool Validate();
    // The ten texts, each cut to its field.
    CAddress Read() const;
};

// A company record file, read with a bound; false, leaving the address
// empty, when the path is not a readable regular file. Fields the file
// does not supply are empty.
bool ReadCompanyRecordFile(const std::string& path, CAddress& address);

class CVignetteBrowseDlg : public COrvFileDialog {
public:
    static constexpr UINT kTemplateId = 11002;

    CVignetteBrowseDlg(CWnd* parent, const std::string& initialFolder);

    // The record the preview shows (empty when the file cannot be read).
    const CAddress& GetPreview() const { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void OnFileNameChange() override;

private:
    void ShowPreview();

    CAddress m_preview;
};

// Browse and load: the browse dialog in the folder; after OK the chosen
// file's record goes into the edits (message 98 with the path, and the
// edits unchanged, when it cannot be read). True when the edits were set.
bool LoadCompanyRecord(CWnd* parent, const std::string& folder, CompanyEdits& edits);

// Saving the edits as a company record: the edits are validated, a save
// dialog asks for the file, and the record replaces it in one step. When
// that fails, message 92 with the path offers Retry (the dialog again) or
// Cancel, and an existing file keeps its old contents. True when saved.
bool SaveCompanyRecord(CWnd* parent, const std::string& folder, CompanyEdits& edits);

//-----------------------------------------------------------------------------
// The photometric file dialog: the open-file dialog with a pane under the
// file list that shows the luminaire data of the selected file, read at
// once into a luminaire type. The user may correct the data, choose a
// C-plane rotation, name the type, set its maintenance factors, look at its
// details and add it. One file at a time (the dialog stays open after each
// addition and is left with its close button), or, with the host's multiple
// selection, several files handed over together when OK ends the dialog.
//
// Showing a type writes nothing into it: only a field the user changes is
// written back, so a file's values stay as read until they are edited.
//-----------------------------------------------------------------------------
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_file_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_txt_edit.h"
#include "readers/input_format.h"

class CLumType;
class CListLumType;
class CVexLuminaireTypeSelector;

class CVexAddLuminairesFileDlg : public COrvFileDialog {
public:
    static constexpr UINT kTemplateId = 24002;

    // The pane's controls.
    static constexpr int kHousing = 46057, kOptic = 46060, kLamp = 46059, kLampCount = 46040;
    static constexpr int kBallast = 46056, kColour = 46058, kLampFlux = 46037;
    static constexpr int kRotation = 46033, kRotationLabel = 46054, kRotationUnit = 46055;
    static constexpr int kName = 46061, kNeeded = 46041, kNeededLabel = 46051;
    static constexpr int kLuminaireFactor = 46039, kLampFactor = 46038, kDetails = 46108;
    static constexpr int kLuminaireGroup = 46034, kSelectedGroup = 46036, kFactorGroup = 46035;
    // The common dialog's file list.
    static constexpr int kFileList = 1121;

    // The folder the dialog starts in; the filter of the selector; the
    // allowed formats handed to the reader; the list that a multiple
    // selection ending with OK fills (it then owns the types).
    CVexAddLuminairesFileDlg(const std::string& initialFolder, const std::string& defaultExtension,
                             const std::string& filter, const CListEInputFormat& allowedFormats,
                             CListLumType& output, CWnd* parent,
                             CVexLuminaireTypeSelector* selector);
    ~CVexAddLuminairesFileDlg() override;

    // OK (a multiple selection, the output list filled in the order of the
    // paths) or Cancel; the types read and not handed over are destroyed.
    int DoModal() override;

    // A new type read from the file (binary, through the any-format reader
    // restricted to the allowed formats), or null: an empty path, a path
    // that is not a readable file, a file no allowed reader reads.
    CLumType* LoadLuminaireFile(const std::string& path) const;

    // The paths of a file-name field's text in the folder: one name, or
    // names each in double quotes; empty for an empty text or a missing
    // quote.
    static std::vector<std::string> ParseSelection(const std::string& selection,
                                                   const std::string& folder);
    // Multiple selection: reads the newly selected files into the cache,
    // drops the files no longer selected, and shows a copy of the first
    // type read now.
    void UpdateSelection();

    // The type the pane shows; null for none.
    const CLumType* GetCurrentType() const { return m_current.get(); }
    // The paths of the cache and whether each could be read (multiple selection).
    std::vector<std::pair<std::string, bool>> GetCachedPaths() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnFileNameOK() override;

private:
    void SetTexts();
    void SetLimits();
    // Shows and hides the sections for the host's settings and sets the
    // pane's height.
    void ArrangeSections();
    // The pane for the type, or cleared for none.
    void ShowType(const CLumType* type);
    void ClearPane();
    void SetLuminaireDataState(int state);
    void RefreshNeeded();
    void RefreshRotations();
    void OnFieldChange(int id);
    void OnDetails();
    // The checks shared by OK and Details: lamps and flux not blank (321,
    // 322), then every field's own check; the first failure stops.
    bool CheckFields();
    // The selected rotation applied to the type's data set.
    void ApplyRotation(CLumType& type);
    BOOL OnSingleOK();
    BOOL OnMultipleOK();
    // The shown maintenance factor for a stored one, and back.
    float ShownFactor(float stored) const;
    float StoredFactor(float shown) const;
    void DestroyCache();

    std::string m_defaultExtension;
    CListEInputFormat m_allowedFormats;
    CListLumType& m_output;
    CVexLuminaireTypeSelector* m_selector;
    std::unique_ptr<CLumType> m_current;
    // Multiple selection: each selected path and the type read from it
    // (null when it could not be read).
    std::map<std::string, std::unique_ptr<CLumType>> m_cache;
    size_t m_previousCount = 0;
    bool m_filling = false;

    COrvTxtEdit m_housing, m_optic, m_lamp, m_ballast, m_colour, m_name;
    COrvNumEdit m_lampCount, m_lampFlux, m_needed, m_luminaireFactor, m_lampFactor;
    COrvComboBox m_rotation;
};

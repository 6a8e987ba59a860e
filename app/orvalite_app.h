//-----------------------------------------------------------------------------
// The application object: starts the program in its edition (texts, feature
// flags, text tables, settings and the user's defaults for new projects),
// makes the main frame, and offers the small services the rest of the
// program asks of it: edition texts, the settings under the application key,
// the confirmation question and the standard scale series. The program makes
// exactly one; tests make their own in turn.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/edition_flags.h"
#include "app/text_tables.h"
#include "platform/win_app.h"

class CDefSettings;
class COrvaliteProductSelector;
struct RequirementFileSetup;

// Resource ids of the main frame (menu and tool bar) and of the project
// document's template.
constexpr UINT kMainFrameResource = 1012;
constexpr UINT kProjectDocResource = 1013;

// The two roots of the settings: the user's own and the machine's.
enum class RegRoot { PerUser, PerMachine };

// The first standard scale (1 : n) that is not below scale; 40000 above that.
float RoundUpToStandardScale(float scale);

class COrvaliteApp : public CWinApp, public EditionFlags {
public:
    // buildEdition: the edition the program is built as, which start-up
    // sets up (each program of the code base hands its own).
    explicit COrvaliteApp(int32_t buildEdition = kEditionIndoor);
    ~COrvaliteApp() override;

    BOOL InitInstance() override;

    // The edition's texts and flags, the text tables and the edition
    // title; false when the text tables cannot be loaded.
    bool SetupEdition(int32_t edition);
    // Finds and loads the message and dialog tables of the edition in the
    // program's data folder; false (after a box) when they are missing or wrong.
    bool LoadTextTables();
    // The selection's message boxes: installed once the texts are loaded,
    // taken away before they go.
    void InstallSelectionMessages();
    void UninstallSelectionMessages();

    // The data folder the program reads what ships with it from: its text
    // tables, the standard R-tables, the luminaire database, the help
    // (platform/data_folder.h). Tests give the program a folder of their own.
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    void SetDataFolder(const std::filesystem::path& folder) { m_dataFolder = folder; }
    // The standard road surfaces shipped with the program, read when the
    // user has named no R-table folder: rtables/ in the data folder.
    std::filesystem::path StandardRTableFolder() const;

    int32_t GetBuildEdition() const { return m_buildEdition; }
    int32_t GetEdition() const { return m_edition; }
    CString GetEditionTitle() const { return m_editionTitle; }
    CString GetVersion() const { return m_version; }
    CString GetRequirementFileTitle() const { return m_requirementFileTitle; }
    CString GetEditionCode() const { return m_editionCode; }
    CString GetLanguage() const { return m_texts.GetLanguage(); }
    CString GetConfigFileTitle() const { return m_configFileTitle; }
    CString GetProjectExtension() const { return m_projectExtension; }
    CString GetDocTypeName() const { return m_docTypeName; }
    CString GetYearsText() const { return m_yearsText; }
    // "Indoor", "Area" or "Road"; empty for an unknown edition.
    CString GetEditionName() const;
    CString GetProductName() const;
    CString GetMakerName() const;

    // The text tables of the run.
    CAppTextTables& TextTables() { return m_texts; }
    const CAppTextTables& TextTables() const { return m_texts; }

    // Settings under the application key (GetRegKeyPath), a non-empty
    // sub-key below it. Reads give the default when the registry is not
    // used, the key or value is missing or the value has another type;
    // writes do nothing then. A string write tells whether the value was
    // kept (true also when the registry is not used).
    CString GetRegKeyPath() const;
    CString GetRegString(RegRoot root, const CString& subKey, const CString& name,
                         const CString& defaultText) const;
    bool SetRegString(RegRoot root, const CString& subKey, const CString& name,
                      const CString& text) const;
    DWORD GetRegDword(RegRoot root, const CString& subKey, const CString& name,
                      DWORD defaultValue) const;
    void SetRegDword(RegRoot root, const CString& subKey, const CString& name, DWORD value) const;

    // The defaults for new projects: built in, then replaced by the stored
    // image; a missing or refused image is replaced by the built-in
    // defaults (message 243) and written back.
    void LoadPreferences();
    // Writes the defaults image under the existing "Preferences" key.
    void SavePreferences() const;
    // Every open project drops the R-tables nothing uses and loads the
    // R-table folder again (after the folder setting changed).
    void ReloadRTables();
    // Profile Defaults (33025): the road profile sheet over a copy of the
    // defaults' road profile; after OK the defaults take it and are saved.
    void EditProfileDefaults();
    // The requirement files of the run: signature, edition, version, and
    // the folder of the per-machine setting "Requirement".
    RequirementFileSetup RequirementFiles() const;
    // Names the application-field defaults after their field types.
    void FillDefaultNames(CDefSettings& defaults) const;
    CDefSettings* GetDefSettings() const { return m_defaults.get(); }

    // Asks before an action: kind 0 a general OK/Cancel question, 1 to 14
    // deleting an object, 15 overwriting the named file; above 15 refused.
    // 1 to go on, 0 to stop; 1 without asking when there is no user
    // interface or confirmations are off.
    int ConfirmAction(int kind, const CString& name) const;
    // The 34 standard scale denominators, ascending.
    static const float* GetScaleSeries(int* count);
    // Maintenance factors are shown and entered as their reciprocals.
    bool UseReciprocalFactors() const;

    // The file filter of the Open dialog: the own projects, the other
    // editions' projects this edition accepts, and all files.
    CString OpenFileFilter() const;
    // Open (57601): the file dialog, then the chosen file, unless it
    // cannot be read (message 87).
    void OnOpen();
    // Opens path as a project, after checking that it can be read.
    CDocument* OpenReadableFile(const CString& path);
    // Recent files (57616 to 57619): opens the project of that entry of the
    // recent-file list. An entry whose file fails to open stays in the list:
    // the failure has been shown, and a project on a drive or share that is
    // not there now, or one the user declined to convert, opens from the
    // same entry later. Opening other projects moves it down and out.
    void OpenRecentFile(UINT id);
    // The framework's open; in the Area edition a Road project is then
    // converted, marked modified, and the conversion's log shown.
    CDocument* OpenDocumentFile(const char* path) override;

    // The product selector the application keeps for its whole run: made by
    // the last start-up step with the start-up settings and the allowed
    // input formats; none before.
    void CreateProductSelector();
    COrvaliteProductSelector* GetProductSelector() const { return m_productSelector.get(); }

private:
    int32_t m_buildEdition;
    int32_t m_edition = -1;
    CString m_editionTitle;
    CString m_version;
    CString m_yearsText;
    CString m_editionCode;
    CString m_projectExtension;
    CString m_docTypeName;
    CString m_configFileTitle;
    CString m_requirementFileTitle;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<CDefSettings> m_defaults;
    CAppTextTables m_texts;
    std::unique_ptr<COrvaliteProductSelector> m_productSelector;
};

// The application object of the run (null before it exists).
COrvaliteApp* GetOrvaliteApp();

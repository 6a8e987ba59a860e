//-----------------------------------------------------------------------------
// The application object: a thin start-up. It builds the parts the rest of
// the program is given (the edition, the settings store, the user's
// preferences, the text tables) and the services each document, frame and
// dialog receives (app/app_services.h), makes the main frame and the
// project document's template, and keeps the Open command, the recent
// files and the product selector of the run. The program makes exactly
// one; tests make their own in turn.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/app_services.h"
#include "app/document_template.h"
#include "app/edition.h"
#include "app/preferences.h"
#include "app/settings_store.h"
#include "app/text_tables.h"
#include "platform/win_app.h"

class COrvaliteProductSelector;

class COrvaliteApp : public CWinApp {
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

    // The edition of the run (an unknown one before SetupEdition).
    const CEdition& Edition() const { return m_edition; }
    // A test's edition: the same texts with other flags. Whatever was
    // given the edition sees the new one.
    void ReplaceEditionFlags(const EditionFlags& flags) { m_edition = CEdition(m_edition, flags); }

    // The text tables of the run.
    CAppTextTables& TextTables() { return m_texts; }
    const CAppTextTables& TextTables() const { return m_texts; }

    // The settings of the run (app/settings_store.h), below the edition's
    // key.
    ISettingsStore& Settings() { return *m_settings; }

    // What the project document, the main frame and the About box are
    // given: the parts of this application.
    DocumentServices GetDocumentServices();
    MainFrameServices GetMainFrameServices();
    AboutServices GetAboutServices() const;

    // The user's preferences (app/preferences.h).
    CPreferences& Preferences() { return m_preferences; }
    void LoadPreferences() { m_preferences.Load(); }
    // Every open project drops the R-tables nothing uses and loads the
    // R-table folder again (after the folder setting changed).
    void ReloadRTables();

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
    CEdition m_edition;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<ISettingsStore> m_settings;
    CPreferences m_preferences;
    CAppTextTables m_texts;
    std::unique_ptr<COrvaliteProductSelector> m_productSelector;
};

//-----------------------------------------------------------------------------
// The application's three numbered text tables (dialog texts, messages and
// report texts) and how they are found in the program's data folder: the
// message and dialog tables once at start-up, the report table per project.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/string_table.h"

// Owned by the application object for the whole run.
class CAppTextTables {
public:
    CAppTextTables() = default;
    ~CAppTextTables();
    CAppTextTables(const CAppTextTables&) = delete;
    CAppTextTables& operator=(const CAppTextTables&) = delete;

    // Deletes any existing tables and creates three new empty ones (the
    // edition set-up). The message table is unregistered from ShowMessage
    // first; a registered dialog table must be registered again after loading.
    void Create();

    // Finds the one message file of the edition in folder (a regular file
    // named "<editionCode>*.ERR", name and extension in any case), loads it
    // and registers it with ShowMessage, takes the language code from its
    // name (after its last "_", else the whole name), then loads the dialog
    // file of the same name with the extension "DLG" and hands it to
    // registerDialogTable. False, after a box, when there is no message file
    // or more than one, or a file is missing or cannot be read. Create must
    // have been called.
    bool LoadTextTables(const std::filesystem::path& folder, const std::string& editionCode,
                        const std::function<void(const CStringTable*)>& registerDialogTable);

    // Chooses the report text file "<edition>_<language>.RPT" in folder for
    // the project's report language, else the application's language, else
    // "UK", else any "*_*.RPT" file, and loads it into a new report table.
    // A language counts only when it is 1 to 3 ASCII letters, because it
    // comes from the project file and becomes part of a file name. When no
    // file is found: message 84 with the path looked for, and false.
    bool LoadReportTexts(const std::filesystem::path& folder, const std::string& editionCode,
                         const std::string& reportLanguage);

    // The language code of the message file, e.g. "UK".
    const std::string& GetLanguage() const { return m_language; }
    // The language of the report text file loaded last: its base name after
    // the last "_", at most 3 characters.
    const std::string& GetReportLanguage() const { return m_reportLanguage; }

    // The tables; null before Create.
    CStringTable* DlgTextTable() const { return m_dlg.get(); }
    CStringTable* ErrTextTable() const { return m_err.get(); }
    CStringTable* RptTextTable() const { return m_rpt.get(); }

private:
    void UnregisterMessages();

    std::unique_ptr<CStringTable> m_dlg;
    std::unique_ptr<CStringTable> m_err;
    std::unique_ptr<CStringTable> m_rpt;
    std::string m_language;
    std::string m_reportLanguage;
};

// True for a language code that may become part of a file name: 1 to 3 ASCII letters.
bool IsValidLanguageCode(const std::string& code);

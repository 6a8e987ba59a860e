//-----------------------------------------------------------------------------
// What the parts of the program are given at construction, each only what
// it uses: the project document (and its coordinator, calculation run and
// views through it), the main frame, and the dialogs of this library. The
// application builds them at start-up over the edition, the settings store,
// the preferences and the text tables it owns; a test builds them over its
// own. A part given nothing (a value-initialised struct) behaves as the
// program does without an application: no questions, no user interface,
// the built-in defaults, nothing offered that the edition would decide.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/edition_flags.h"
#include "base/obj_archive.h"
#include "platform/strings.h"

class CAppTextTables;
class CCommandLineInfo;
class CDefSettings;
class CDocument;
class CEdition;
class COrvaliteProductSelector;
class CPreferences;
class CWnd;
class ISettingsStore;
struct RequirementFileKind;
struct RequirementFileSetup;

// Asks before an action: kind 0 a general OK/Cancel question, 1 to 14
// deleting an object, 15 overwriting the named file; above 15 refused.
// 1 to go on, 0 to stop.
using ConfirmFn = std::function<int(int kind, const CString& name)>;

// The question itself: 1 without asking when there is no user interface or
// confirmations are off.
int AskConfirmation(bool userInterface, bool confirmations, int kind, const CString& name);

// The project document and what it holds.
struct DocumentServices {
    // The edition's flags and texts; null: no application.
    const CEdition* edition = nullptr;
    // The per-machine folders (project, R-tables, photometry, database,
    // vignettes, requirement files).
    const ISettingsStore* settings = nullptr;
    // The defaults for new projects and the reciprocal-factor and
    // confirmation preferences.
    const CPreferences* preferences = nullptr;
    // The run's text tables; the document loads its report language's.
    CAppTextTables* texts = nullptr;
    // The data folder the program reads what ships with it from.
    const std::filesystem::path* dataFolder = nullptr;
    // The product selector of the run (none before start-up ends) and the
    // main window dialogs belong to.
    std::function<COrvaliteProductSelector*()> productSelector;
    std::function<CWnd*()> mainWindow;
    // The main frame's status line and the rotate button of its tool bar
    // (shown or replaced by the rotate-back button): what the views show
    // there.
    std::function<void(const std::string&)> statusLine;
    std::function<void(bool rotated)> rotateButton;
    // The program's command line (the printer a print-to names), and what
    // a report print that failed tells the program: a print from the
    // command line then ends with a failure.
    std::function<const CCommandLineInfo*()> commandLine;
    std::function<void()> printFailed;
    // The path of the project opened or saved last (the first of the recent
    // files); empty when there is none.
    std::function<CString()> lastProject;
    // The projects open in the program, this one among them.
    std::function<std::vector<const CDocument*>()> openProjects;
    // The largest project file the document saves and opens (a test gives a
    // small one to try the bound without writing hundreds of megabytes).
    std::uintmax_t maxProjectFileBytes = kMaxProjectFileBytes;

    // The edition's flags; all off without an application.
    const EditionFlags& Flags() const;
    bool UserInterface() const;
    // The defaults for new projects; null without an application.
    CDefSettings* Defaults() const;
    bool ReciprocalFactors() const;
    // The confirmation question; 1 without an application.
    int Confirm(int kind, const CString& name = CString()) const;
    ConfirmFn Confirmation() const;
    // A per-machine setting below the edition's key; empty when unset.
    CString MachineSetting(const char* name) const;
    // The data folder; empty without an application.
    std::filesystem::path DataFolder() const;
    CWnd* MainWindow() const;
    COrvaliteProductSelector* ProductSelector() const;
    // The status line and the rotate button; nothing without a main frame.
    void ShowStatusText(const std::string& text) const;
    void ShowRotateButton(bool rotated) const;
    // The command line of the run; null without one.
    const CCommandLineInfo* CommandLine() const;
    void ReportPrintFailed() const;
    // The projects open in the program; none without an application.
    std::vector<const CDocument*> OpenProjects() const;
    // The standard road surfaces shipped with the program: rtables/ in the
    // data folder.
    std::filesystem::path StandardRTableFolder() const;
    // The configured luminaire database (the "Database" setting, else the
    // one shipped with the program); empty without an application.
    CString ConfiguredDatabase() const;
};

// The main frame.
struct MainFrameServices {
    const CEdition* edition = nullptr;
    // The frame's placement (per user) and the folders the environment
    // options edit (per machine).
    ISettingsStore* settings = nullptr;
    // The defaults the Options commands edit and save.
    CPreferences* preferences = nullptr;
    const std::filesystem::path* dataFolder = nullptr;
    // The program's name the caption keeps.
    CString appName;
    // The show state the frame opens in, from its saved placement.
    std::function<void(int)> setShowCommand;
    // Every open project loads the R-table folder again.
    std::function<void()> reloadRTables;
};

// The About box and the credits it opens: the edition's texts, and where
// the supplier's text and the configured database are found as it opens.
struct AboutServices {
    const CEdition* edition = nullptr;
    const ISettingsStore* settings = nullptr;
    const std::filesystem::path* dataFolder = nullptr;
};

// The project luminaire types dialog and its replace dialog.
struct LumTypeDialogServices {
    std::function<COrvaliteProductSelector*()> productSelector;
    ConfirmFn confirm;
    bool reciprocalFactors = false;
};

// What the edition writes into and accepts in a requirement file's header.
RequirementFileKind RequirementFileKindOf(const CEdition& edition);
// The requirement files of the run: signature, edition, version, and the
// folder of the per-machine setting "Requirement"; while that names no
// folder, the requirement files that ship with the program in the data
// folder (those of the standard road lighting classes).
RequirementFileSetup RequirementFilesOf(const CEdition& edition, const ISettingsStore& settings,
                                        const std::filesystem::path& dataFolder);
// The requirement folder of the run: the per-machine setting "Requirement",
// or while it names none the folder of the shipped requirement files.
std::string RequirementFolder(const ISettingsStore& settings,
                              const std::filesystem::path& dataFolder);
// The shipped requirement folder, absolute and without a trailing slash, as
// the Environment page keeps a folder.
std::string ShippedRequirementFolder(const std::filesystem::path& dataFolder);

//-----------------------------------------------------------------------------
// Start-up, the services the parts are given, the Open command and the
// confirmation question.
//-----------------------------------------------------------------------------
#include "app/orvalite_app.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/about_dlg.h"
#include "app/document_template.h"
#include "app/edition_conversion.h"
#include "app/main_frame.h"
#include "app/open_file_log_dlg.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "app/orvalite_product_selector.h"
#include "app/project_child_frame.h"
#include "app/shipped_database.h"
#include "base/obj_archive.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "controls/string_table.h"
#include "controls/update_hints.h"
#include "luminaire_db/db_environment.h"
#include "platform/data_folder.h"
#include "project/def_settings.h"
#include "readers/reader_warning.h"
#include "selection/luminaire_db_setup.h"
#include "selection/reader_warning_box.h"

namespace {

// Starts the application for one edition, wires its shared objects into documents, main frame and
// About box, and opens projects. Start-up runs in a fixed order: edition and texts come first
// because titles are read from the text tables, then the command line, preferences and document
// template, then the main frame, the shell command and the product selector. The service structs
// carry raw pointers to the application's members plus callbacks on it, so they must not outlive
// it. The Open command and the recent-file entries both end in OpenDocumentFile, where a road
// project may be converted for the area edition.
constexpr const char* kUndefinedTitle = "Undefined";
// Entries of the recent-file list.
constexpr UINT kRecentFiles = 4;

// Dialog texts of the edition titles, the Open dialog and its filter.
constexpr int kTitleIndoor = 1190;
constexpr int kTitleArea = 1191;
constexpr int kTitleRoad = 1874;
constexpr int kOpenTitle = 91;
constexpr int kFilterProject = 1872;
constexpr int kFilterAllFiles = 1873;
// Each pair is the text shown and the pattern behind it; OpenFileFilter joins them as
// "text|pattern|".
constexpr int kFilterAreaText = 2059, kFilterAreaPattern = 2062;
constexpr int kFilterRoadText = 2060, kFilterRoadPattern = 2063;
constexpr int kFilterIndoorText = 2061, kFilterIndoorPattern = 2064;

// Messages.
constexpr int kMessageCannotRead = 87;
constexpr int kMessageExtraArgument = 287;

} // namespace

// Only the edition's number is kept here; m_edition gets its code and title later, when
// InitInstance calls SetupEdition.
COrvaliteApp::COrvaliteApp(int32_t buildEdition)
    : m_buildEdition(buildEdition), m_dataFolder(DataRoot()),
      m_settings(std::make_unique<CRegistrySettingsStore>(m_edition)),
      m_preferences(*m_settings, m_edition) {
    MapCommand(ID_FILE_OPEN, [this] { OnOpen(); });
    // The id is captured by value, so each handler keeps its own entry. The ids must stay
    // consecutive, because OpenRecentFile finds the list index by subtracting the first one.
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + kRecentFiles; ++id)
        MapCommand(id, [this, id] { OpenRecentFile(id); });
    // New makes a project through the project document's template; without
    // one there is nothing to make.
    MapUpdate(ID_FILE_NEW,
              [this](CCmdUI* ui) { ui->Enable(GetFirstDocTemplatePosition() != nullptr); });
    MapCommand(ID_APP_ABOUT, [this] {
        CAboutDlg about(GetAboutServices(), m_pMainWnd);
        about.DoModal();
    });
}

COrvaliteApp::~COrvaliteApp() {
    // The main frame goes first, while the texts it shows still exist.
    if (m_pMainWnd && CWnd::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->DestroyWindow();
    // From here on the mainWindow callback yields null instead of a window that has been
    // destroyed.
    m_pMainWnd = nullptr;
    m_preferences.Clear();
    m_productSelector.reset();
    // The message hooks were installed with the dialog text table of m_texts, so they are taken
    // down here in the body, while that member still exists.
    UninstallSelectionMessages();
    SetControlTextTable(nullptr);
}

// Sets m_edition twice: first with an empty title, since LoadTextTables needs the code, then with
// the title read from the loaded tables. Returns false if the tables cannot be loaded, which ends
// start-up. An unknown edition number is no failure; it only gets the undefined title.
bool COrvaliteApp::SetupEdition(int32_t edition) {
    // The texts the text tables are found by first, then the title they hold.
    m_edition = CEdition(edition, "");
    m_texts.Create();
    if (!LoadTextTables())
        return false;
    CString title;
    switch (edition) {
    case kEditionIndoor:
    case kEditionIndoorNoUi:
        title = GetControlText(kTitleIndoor);
        break;
    case kEditionArea:
        title = GetControlText(kTitleArea);
        break;
    case kEditionRoad:
        title = GetControlText(kTitleRoad);
        break;
    default:
        title = kUndefinedTitle;
    }
    m_edition = CEdition(edition, title);
    return true;
}

// Called while the document template is made, before the main frame and the product selector
// exist. Those two are therefore passed as callbacks that read the member at the time of the call;
// a plain pointer copied here would stay null.
DocumentServices COrvaliteApp::GetDocumentServices() {
    DocumentServices services;
    services.edition = &m_edition;
    services.settings = m_settings.get();
    services.preferences = &m_preferences;
    services.texts = &m_texts;
    services.dataFolder = &m_dataFolder;
    services.productSelector = [this] { return m_productSelector.get(); };
    services.mainWindow = [this] { return m_pMainWnd; };
    services.statusLine = [this](const std::string& text) {
        // The cast gives null while there is no main frame, so a status text sent that early is
        // dropped.
        if (auto* frame = dynamic_cast<COrvaliteMainFrame*>(m_pMainWnd))
            frame->ShowStatusText(text);
    };
    services.rotateButton = [this](bool rotated) {
        if (auto* frame = dynamic_cast<COrvaliteMainFrame*>(m_pMainWnd))
            frame->ShowRotateButton(rotated);
    };
    services.commandLine = [this] { return static_cast<const CCommandLineInfo*>(m_pCmdInfo); };
    services.printFailed = [this] { m_bShellPrintFailed = true; };
    // Gives the first entry of the recent-file list, or an empty string when the list is absent or
    // has no entries.
    services.lastProject = [this] {
        return m_pRecentFileList && m_pRecentFileList->Count() > 0 ? (*m_pRecentFileList)[0]
                                                                   : CString();
    };
    // Collects the open documents of each template afresh on every call. The print job compares
    // its output file with their paths so that it does not overwrite an open project.
    services.openProjects = [this] {
        std::vector<const CDocument*> open;
        for (POSITION t = GetFirstDocTemplatePosition(); t;) {
            const CDocTemplate* docTemplate = GetNextDocTemplate(t);
            for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
                open.push_back(docTemplate->GetNextDoc(d));
        }
        return open;
    };
    return services;
}

MainFrameServices COrvaliteApp::GetMainFrameServices() {
    MainFrameServices services;
    services.edition = &m_edition;
    services.settings = m_settings.get();
    services.preferences = &m_preferences;
    services.dataFolder = &m_dataFolder;
    services.appName = m_pszAppName;
    // Lets the frame choose how it is first shown. The choice counts only if made before
    // InitInstance passes m_nCmdShow to ShowWindow.
    services.setShowCommand = [this](int show) { m_nCmdShow = show; };
    services.reloadRTables = [this] { ReloadRTables(); };
    return services;
}

AboutServices COrvaliteApp::GetAboutServices() const {
    AboutServices services;
    services.edition = &m_edition;
    services.settings = m_settings.get();
    services.dataFolder = &m_dataFolder;
    return services;
}

// The photometric readers' warnings and the luminaire database's messages
// as message boxes, with the dialog texts they name.
void COrvaliteApp::InstallSelectionMessages() {
    InstallReaderWarningBox(m_texts.DlgTextTable());
    InstallLuminaireDbSetup(m_texts.DlgTextTable(), m_settings.get());
}

void COrvaliteApp::UninstallSelectionMessages() {
    SetReaderWarningSink(nullptr);
    SetDbMessageSink(nullptr);
    SetDbTextSource(nullptr);
    SetDbPasswordSource(nullptr);
}

// Picks the tables by the edition's code, so m_edition must already hold it. The callback
// publishes the table for the controls' texts; the destructor withdraws it again by setting null.
bool COrvaliteApp::LoadTextTables() {
    return m_texts.LoadTextTables(m_dataFolder, m_edition.Code(),
                                  [](const CStringTable* table) { SetControlTextTable(table); });
}

// Reads the preferences and the text language, so it must run after both are loaded. The selector
// is set up completely before it is moved into the member, so the productSelector callback never
// hands out a half-configured one.
void COrvaliteApp::CreateProductSelector() {
    auto selector = std::make_unique<COrvaliteProductSelector>();
    selector->SetEditLuminaireData(true);
    selector->SetAutoOpenAreas(false);
    selector->SetReciprocalFactors(m_preferences.UseReciprocalFactors());
    selector->SetLanguage(std::string(m_texts.GetLanguage()));
    selector->SetMultipleSelection(false);
    selector->SetPreferredColour("");
    selector->SetShowSelectedLuminaire(true);
    selector->SetProjectHasRoom(false);
    selector->SetShowDetailsButton(true);
    selector->SetSettings(m_settings.get());
    selector->SetInputFormats({EInputFormat::Ies, EInputFormat::DatabaseNamed,
                               EInputFormat::Eulumdat, EInputFormat::Ltli, EInputFormat::Tm14,
                               EInputFormat::Zanphot});
    m_productSelector = std::move(selector);
}

BOOL COrvaliteApp::InitInstance() {
    InstallMessageBox();
    if (!SetupEdition(m_buildEdition))
        return FALSE;
    InstallSelectionMessages();
    // Must come before LoadStdProfileSettings: the registry key decides where the profile settings
    // are read from.
    if (m_edition.Flags().UseRegistry)
        SetRegistryKey(CEdition::MakerName().c_str());
    m_pszAppName = CEdition::ProductName() + " " + m_edition.Title();
    SetApplicationName(m_pszAppName);
    // A print given more than it takes prints nothing, and does nothing
    // else first: the extra argument may be a file the user meant to print,
    // or a mistyped port.
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (info.TakesArgumentsAsGiven() && !info.m_extraArguments.empty()) {
        ShowMessage(kMessageError, kMessageExtraArgument, info.m_extraArguments.front());
        return FALSE;
    }
    // The name has the form "product edition\version", so with the registry in use each version
    // keeps its own subkey. It must be set before the profile settings are loaded on the next
    // line.
    m_pszProfileName =
        CEdition::ProductName() + " " + m_edition.Name() + "\\" + m_edition.Version();
    LoadStdProfileSettings(kRecentFiles);
    LoadPreferences();
    // The template has to be registered before the shell command runs, since opening a project
    // goes through it.
    AddDocTemplate(new COrvaliteDocTemplate(GetDocumentServices()));

    auto* frame = new COrvaliteMainFrame(GetMainFrameServices());
    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    // The file type is registered when the program is installed, never
    // from here.
    if (m_edition.Flags().UserInterface)
        frame->DragAcceptFiles();

    // A plain start opens no project.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew)
        info.m_nShellCommand = CCommandLineInfo::FileNothing;
    // A false result ends the program here, before the frame is shown by the calls below.
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    // Made last, so while the shell command above opens a project the productSelector callback
    // still returns null.
    CreateProductSelector();
    return TRUE;
}

// Builds the dialog's filter as "text|pattern|" pairs closed by an extra bar. With the extension
// "abc" the first entry ends in "(*.abc)|*.abc|"; the accepted foreign kinds follow, and the entry
// for all files comes last.
CString COrvaliteApp::OpenFileFilter() const {
    const CString ext = m_edition.ProjectExtension();
    const EditionFlags& flags = m_edition.Flags();
    const int32_t archiveEditionCode = flags.archiveEditionCode;
    CString filter = m_edition.Title() + " " + GetControlText(kFilterProject) + " (*." + ext +
                     ")|*." + ext + "|";
    const auto add = [&filter](int text, int pattern) {
        filter += GetControlText(text) + "|" + GetControlText(pattern) + "|";
    };
    // A kind is added only if the edition accepts it and it is not the edition's own archive kind,
    // which the first entry stands for.
    if (flags.AcceptArea && archiveEditionCode != kEditionArea)
        add(kFilterAreaText, kFilterAreaPattern);
    if (flags.AcceptRoad && archiveEditionCode != kEditionRoad)
        add(kFilterRoadText, kFilterRoadPattern);
    if (flags.AcceptIndoor && archiveEditionCode != kEditionIndoor)
        add(kFilterIndoorText, kFilterIndoorPattern);
    return filter + GetControlText(kFilterAllFiles) + " (*.*)|*.*||";
}

void COrvaliteApp::OpenRecentFile(UINT id) {
    // Four commands are mapped however short the list is, so the index is checked: the third
    // command gives index 2 and does nothing when the list holds only two entries.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || index >= m_pRecentFileList->Count())
        return;
    // A copy of the entry, so a change to the recent-file list during opening cannot alter the
    // path in use.
    const CString path = (*m_pRecentFileList)[index];
    if (!path.empty())
        OpenDocumentFile(path.c_str());
}

void COrvaliteApp::OnOpen() {
    const CString folder = m_settings->GetString(RegRoot::PerMachine, "", "Project", "");
    COrvFileDialog dialog(kOpenTitle, TRUE, m_edition.ProjectExtension().c_str(), folder.c_str(),
                          nullptr, OpenFileFilter().c_str(), m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    OpenReadableFile(dialog.GetFilePath());
}

// Tries the path before the framework sees it and returns null after a message if it cannot be
// read. Recent files do not pass through this check; they go straight to OpenDocumentFile.
CDocument* COrvaliteApp::OpenReadableFile(const CString& path) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Some platforms let a stream open on a folder, so that is tested separately. The error code
    // overload keeps the test from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        ShowMessage(kMessageError, kMessageCannotRead);
        return nullptr;
    }
    // Closed first, so that this handle does not stay open while the document reads the same file.
    in.close();
    return OpenDocumentFile(path.c_str());
}

// Opens the project through the framework, then converts it if a road file was opened where the
// archive kind is area. A failed open, another document type, a matching kind or any other
// mismatch is returned just as the framework gave it. The document is also returned when the
// conversion fails, without the steps that follow a success.
CDocument* COrvaliteApp::OpenDocumentFile(const char* path) {
    CDocument* opened = CWinApp::OpenDocumentFile(path);
    auto* doc = dynamic_cast<COrvaliteDocument*>(opened);
    const int32_t archiveEditionCode = m_edition.Flags().archiveEditionCode;
    if (!doc || doc->GetFileEdition() == archiveEditionCode)
        return opened;
    if (archiveEditionCode != kFileKindArea || doc->GetFileEdition() != kFileKindRoad)
        return opened;
    CString log;
    if (ConvertRoadProjectToArea(*doc, m_edition.ProjectExtension(), log)) {
        // The conversion changed only the document in memory, so it is marked as having unsaved
        // changes.
        doc->SetModifiedFlag(TRUE);
        // Opened again while open, it is not converted a second time.
        doc->SetFileEdition(archiveEditionCode);
        // The null sender means no view is left out; each must rebuild, since its content came
        // from the road project.
        doc->UpdateAllViews(nullptr, kHintRebuild);
        if (m_edition.Flags().UserInterface)
            COpenFileLogDlg::Show(log, m_pMainWnd);
    }
    return opened;
}

void COrvaliteApp::ReloadRTables() {
    POSITION templates = GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* docTemplate = GetNextDocTemplate(templates);
        POSITION docs = docTemplate->GetFirstDocPosition();
        while (docs) {
            // GetNextDoc advances the position even if the cast fails, so a document of another
            // type is skipped without stalling the loop.
            if (auto* doc = dynamic_cast<COrvaliteDocument*>(docTemplate->GetNextDoc(docs)))
                doc->ReloadRTables();
        }
    }
}

//-----------------------------------------------------------------------------
// Start-up, the edition's texts, the Open command, the confirmation question
// and the standard scale series.
//-----------------------------------------------------------------------------
#include "app/orvalite_app.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/about_dlg.h"
#include "app/edition_conversion.h"
#include "app/main_frame.h"
#include "app/open_file_log_dlg.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "app/orvalite_product_selector.h"
#include "app/project_child_frame.h"
#include "base/obj_archive.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "controls/string_table.h"
#include "controls/update_hints.h"
#include "luminaire_db/db_environment.h"
#include "platform/data_folder.h"
#include "project/def_settings.h"
#include "selection/luminaire_db_setup.h"
#include "selection/reader_warning.h"
#include "selection/reader_warning_box.h"

namespace {

// Fixed texts of the build: the product and the maker. They are names, not
// secrets, and are kept as plain text.
constexpr const char* kProductName = "Orvalite";
constexpr const char* kMakerName = "Zandral";
constexpr const char* kVersion = "4.5b";
constexpr const char* kYears = "2024-2026";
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
constexpr int kFilterAreaText = 2059, kFilterAreaPattern = 2062;
constexpr int kFilterRoadText = 2060, kFilterRoadPattern = 2063;
constexpr int kFilterIndoorText = 2061, kFilterIndoorPattern = 2064;

// Messages.
constexpr int kMessageCannotRead = 87;
constexpr int kMessageConfirmGeneral = 157;
constexpr int kMessageConfirmDelete = 22;
constexpr int kMessageConfirmOverwrite = 105;
constexpr int kConfirmOverwriteKind = 15;

constexpr float kScaleSeries[] = {10,    12.5f, 15,    20,    25,    30,    40,   50,   75,
                                  100,   125,   150,   200,   250,   300,   400,  500,  750,
                                  1000,  1250,  1500,  2000,  2500,  3000,  4000, 5000, 7500,
                                  10000, 12500, 15000, 20000, 25000, 30000, 40000};

COrvaliteApp* g_orvaliteApp = nullptr;

} // namespace

float RoundUpToStandardScale(float scale) {
    const auto* end = std::end(kScaleSeries);
    const auto* it = std::lower_bound(std::begin(kScaleSeries), end, scale);
    return it == end ? kScaleSeries[std::size(kScaleSeries) - 1] : *it;
}

COrvaliteApp* GetOrvaliteApp() {
    return g_orvaliteApp;
}

COrvaliteApp::COrvaliteApp(int32_t buildEdition)
    : m_buildEdition(buildEdition), m_dataFolder(DataRoot()) {
    g_orvaliteApp = this;
    MapCommand(ID_FILE_OPEN, [this] { OnOpen(); });
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + kRecentFiles; ++id)
        MapCommand(id, [this, id] { OpenRecentFile(id); });
    // New makes a project through the project document's template; without
    // one there is nothing to make.
    MapUpdate(ID_FILE_NEW,
              [this](CCmdUI* ui) { ui->Enable(GetFirstDocTemplatePosition() != nullptr); });
    MapCommand(ID_APP_ABOUT, [this] {
        CAboutDlg about(m_pMainWnd);
        about.DoModal();
    });
}

COrvaliteApp::~COrvaliteApp() {
    // The main frame goes first, while the texts it shows still exist.
    if (m_pMainWnd && CWnd::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    m_defaults.reset();
    m_productSelector.reset();
    UninstallSelectionMessages();
    SetControlTextTable(nullptr);
    if (g_orvaliteApp == this)
        g_orvaliteApp = nullptr;
}

std::filesystem::path COrvaliteApp::StandardRTableFolder() const {
    return DataPath(DataKind::RTables, m_dataFolder);
}

CString COrvaliteApp::GetEditionName() const {
    switch (m_edition) {
    case kEditionIndoor:
    case kEditionIndoorNoUi:
        return "Indoor";
    case kEditionArea:
        return "Area";
    case kEditionRoad:
        return "Road";
    default:
        return "";
    }
}

CString COrvaliteApp::GetProductName() const {
    return kProductName;
}

CString COrvaliteApp::GetMakerName() const {
    return kMakerName;
}

bool COrvaliteApp::SetupEdition(int32_t edition) {
    m_requirementFileTitle = "Orvalite Road Requirement file";
    m_edition = edition;
    static_cast<EditionFlags&>(*this) = MakeEditionFlags(edition);
    m_editionTitle.clear();
    if (edition >= kEditionIndoor && edition <= kEditionIndoorNoUi) {
        m_version = kVersion;
        m_yearsText = kYears;
        const CString name = GetEditionName();
        m_docTypeName = CString(kProductName) + " " + name + " Project file";
        m_configFileTitle = CString(kProductName) + " " + name + " configuration file";
        m_editionCode = edition == kEditionArea ? "OVA" : edition == kEditionRoad ? "OVR" : "OVI";
        m_projectExtension = m_editionCode;
    }
    m_texts.Create();
    if (!LoadTextTables())
        return false;
    switch (edition) {
    case kEditionIndoor:
    case kEditionIndoorNoUi:
        m_editionTitle = GetControlText(kTitleIndoor);
        break;
    case kEditionArea:
        m_editionTitle = GetControlText(kTitleArea);
        break;
    case kEditionRoad:
        m_editionTitle = GetControlText(kTitleRoad);
        break;
    default:
        m_editionTitle = kUndefinedTitle;
    }
    return true;
}

// The photometric readers' warnings and the luminaire database's messages
// as message boxes, with the dialog texts they name.
void COrvaliteApp::InstallSelectionMessages() {
    InstallReaderWarningBox(m_texts.DlgTextTable());
    InstallLuminaireDbSetup(m_texts.DlgTextTable());
}

void COrvaliteApp::UninstallSelectionMessages() {
    SetReaderWarningSink(nullptr);
    SetDbMessageSink(nullptr);
    SetDbTextSource(nullptr);
    SetDbPasswordSource(nullptr);
}

bool COrvaliteApp::LoadTextTables() {
    return m_texts.LoadTextTables(m_dataFolder, m_editionCode,
                                  [](const CStringTable* table) { SetControlTextTable(table); });
}

void COrvaliteApp::CreateProductSelector() {
    auto selector = std::make_unique<COrvaliteProductSelector>();
    selector->SetEditLuminaireData(true);
    selector->SetAutoOpenAreas(false);
    selector->SetReciprocalFactors(UseReciprocalFactors());
    selector->SetLanguage(std::string(GetLanguage()));
    selector->SetMultipleSelection(false);
    selector->SetPreferredColour("");
    selector->SetShowSelectedLuminaire(true);
    selector->SetProjectHasRoom(false);
    selector->SetShowDetailsButton(true);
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
    if (UseRegistry)
        SetRegistryKey(kMakerName);
    m_pszAppName = CString(kProductName) + " " + m_editionTitle;
    SetApplicationName(m_pszAppName);
    m_pszProfileName = CString(kProductName) + " " + GetEditionName() + "\\" + m_version;
    LoadStdProfileSettings(kRecentFiles);
    LoadPreferences();
    AddDocTemplate(new CMultiDocTemplate(kProjectDocResource, RUNTIME_CLASS(COrvaliteDocument),
                                         RUNTIME_CLASS(COrvaliteChildWindow),
                                         RUNTIME_CLASS(COrvView)));

    auto* frame = new COrvaliteMainFrame;
    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    // The file type is registered when the program is installed, never
    // from here.
    if (UserInterface)
        frame->DragAcceptFiles();

    CCommandLineInfo info;
    ParseCommandLine(info);
    // A plain start opens no project.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew)
        info.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    CreateProductSelector();
    return TRUE;
}

int COrvaliteApp::ConfirmAction(int kind, const CString& name) const {
    if (!UserInterface || (m_defaults && !m_defaults->envOpt.confirmations))
        return 1;
    if (kind == 0)
        return ShowMessage(kMessageOkCancel, kMessageConfirmGeneral) == IDOK ? 1 : 0;
    if (kind >= 1 && kind < kConfirmOverwriteKind)
        return ShowMessage(kMessageYesNo, kMessageConfirmDelete) == IDYES ? 1 : 0;
    if (kind == kConfirmOverwriteKind)
        return ShowMessage(kMessageYesNo, kMessageConfirmOverwrite, name) == IDYES ? 1 : 0;
    return 0;
}

const float* COrvaliteApp::GetScaleSeries(int* count) {
    if (count)
        *count = static_cast<int>(std::size(kScaleSeries));
    return kScaleSeries;
}

bool COrvaliteApp::UseReciprocalFactors() const {
    return m_defaults && m_defaults->envOpt.inverseMaintenanceFactor != 0;
}

CString COrvaliteApp::OpenFileFilter() const {
    const CString& ext = m_projectExtension;
    CString filter =
        m_editionTitle + " " + GetControlText(kFilterProject) + " (*." + ext + ")|*." + ext + "|";
    const auto add = [&filter](int text, int pattern) {
        filter += GetControlText(text) + "|" + GetControlText(pattern) + "|";
    };
    if (AcceptArea && archiveEditionCode != kEditionArea)
        add(kFilterAreaText, kFilterAreaPattern);
    if (AcceptRoad && archiveEditionCode != kEditionRoad)
        add(kFilterRoadText, kFilterRoadPattern);
    if (AcceptIndoor && archiveEditionCode != kEditionIndoor)
        add(kFilterIndoorText, kFilterIndoorPattern);
    return filter + GetControlText(kFilterAllFiles) + " (*.*)|*.*||";
}

void COrvaliteApp::OpenRecentFile(UINT id) {
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || index >= m_pRecentFileList->Count())
        return;
    const CString path = (*m_pRecentFileList)[index];
    if (!path.empty())
        OpenDocumentFile(path.c_str());
}

void COrvaliteApp::OnOpen() {
    const CString folder = GetRegString(RegRoot::PerMachine, "", "Project", "");
    COrvFileDialog dialog(kOpenTitle, TRUE, m_projectExtension.c_str(), folder.c_str(), nullptr,
                          OpenFileFilter().c_str(), m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    OpenReadableFile(dialog.GetFilePath());
}

CDocument* COrvaliteApp::OpenReadableFile(const CString& path) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, ec)) {
        ShowMessage(kMessageError, kMessageCannotRead);
        return nullptr;
    }
    in.close();
    return OpenDocumentFile(path.c_str());
}

CDocument* COrvaliteApp::OpenDocumentFile(const char* path) {
    CDocument* opened = CWinApp::OpenDocumentFile(path);
    auto* doc = dynamic_cast<COrvaliteDocument*>(opened);
    if (!doc || doc->GetFileEdition() == archiveEditionCode)
        return opened;
    if (archiveEditionCode != kFileKindArea || doc->GetFileEdition() != kFileKindRoad)
        return opened;
    CString log;
    if (ConvertRoadProjectToArea(*doc, m_projectExtension, log)) {
        doc->SetModifiedFlag(TRUE);
        // Opened again while open, it is not converted a second time.
        doc->SetFileEdition(archiveEditionCode);
        doc->UpdateAllViews(nullptr, kHintRebuild);
        if (UserInterface)
            COpenFileLogDlg::Show(log, m_pMainWnd);
    }
    return opened;
}

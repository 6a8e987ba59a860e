//-----------------------------------------------------------------------------
// The project document: new, open, save, the save question, closing frames,
// R-tables, report texts and the document's views.
//-----------------------------------------------------------------------------
#include "app/orvalite_document.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/calc_controller.h"
#include "app/document_commands.h"
#include "app/document_road_host.h"
#include "app/edition.h"
#include "app/file_size_text.h"
#include "app/individual_lums.h"
#include "app/legacy_project_import.h"
#include "app/model_coordinator.h"
#include "app/project_view.h"
#include "app/text_tables.h"
#include "base/error_box.h"
#include "base/obj_archive.h"
#include "calc/room.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "controls/update_hints.h"
#include "edit_room_lum/room_sheet.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_type.h"
#include "platform/command_ids.h"
#include "platform/frame_wnd.h"
#include "platform/mdi.h"
#include "platform/safe_file_write.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/project_file.h"
#include "road/list_r_table.h"
#include "road/pres_forms.h"
#include "road_design/road_layer.h"

IMPLEMENT_DYNCREATE(COrvaliteDocument, CDocument)

namespace {

// Dialog texts.
constexpr int kTextUntitled = 759;
// The word a refused file is named by, after the edition: "Indoor Project".
constexpr int kTextProjectRefused = 759;
constexpr int kTextSaveAsTitle = 1087;
constexpr int kTextProjectFiles = 1929;

// Messages.
constexpr int kMessageNotAccepted = 3;
constexpr int kMessageCannotWrite = 92;
// More objects than a project file holds: the limit and the path.
constexpr int kMessageTooManyObjects = 93;
// A luminaire type's value (its type, the value's name, the path) or some
// other value (the path) that a read of the file would refuse.
constexpr int kMessageWouldNotReadBack = 333;
constexpr int kMessageWouldNotReadBackUnnamed = 88;
// A file above the largest project file (that size, the path).
constexpr int kMessageProjectTooLarge = 94;
constexpr int kMessageUnstorableText = 332;
constexpr int kMessageCannotRead = 98;
constexpr int kMessageSaveChanges = 107;
constexpr int kMessageChangedOnDisk = 330;
constexpr int kMessageChangedOnDiskKept = 331;
constexpr int kConfirmOverwriteKind = 15;

// The room sheet's caption.
constexpr int kRoomCaptionText = 137;

// The start of a legacy text project, compared without case.
constexpr std::string_view kLegacySignature = "Version:QK 1.0";
constexpr std::size_t kLegacyProbeBytes = 79;

// The file name offered for a project that has none: the project's name,
// else the document's title, as a plain name in the folder (no folder
// separators, none of the characters file systems refuse, no leading dots
// or blanks), with the project extension.
CString SuggestedFileName(const std::string& projectName, const CString& title,
                          const CString& ext) {
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string name = projectName.empty() ? title : projectName;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || kRefused.find(c) != std::string_view::npos)
            c = '_';
    const std::size_t first = name.find_first_not_of(". ");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    return name.empty() ? CString() : name + "." + ext;
}

// The folder Save As starts in for a project without a path: the project
// folder of the environment options, else the folder of the project opened
// or saved last, else the user's home folder (a folder that is gone is
// passed over).
CString NewProjectFolder(const DocumentServices& services) {
    std::error_code ec;
    const CString folder = services.MachineSetting("Project");
    if (!folder.empty() && std::filesystem::is_directory(folder, ec))
        return folder;
    const CString last = services.lastProject ? services.lastProject() : CString();
    const std::filesystem::path lastFolder = std::filesystem::path(last).parent_path();
    if (!last.empty() && std::filesystem::is_directory(lastFolder, ec))
        return lastFolder.string();
    const char* home = std::getenv("HOME");
    return home ? CString(home) : CString();
}

// The first luminaire type whose data set a read refuses, with the name of
// the value at fault: what keeps a saved project from reading back once the
// dialogs have bounded every other value.
const CLumType* UnreadableLumType(const CProjData& project, std::string& field) {
    const CListLumType& types = project.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        const CLumType* type = types.GetAt(i);
        if (!type->HasLumDat() || !type->GetLumDat()->HasTable())
            continue;
        if (const SLumDatFault fault = FindPhotometryFault(*type->GetLumDat())) {
            field = FaultFieldName(fault);
            return type;
        }
    }
    return nullptr;
}

} // namespace

COrvaliteDocument::COrvaliteDocument() : COrvaliteDocument(DocumentServices()) {}

COrvaliteDocument::COrvaliteDocument(const DocumentServices& services)
    : m_services(services), m_project(std::make_unique<CProjData>()),
      m_coordinator(std::make_unique<CModelCoordinator>(this)),
      m_calcController(std::make_unique<CCalcController>(this)),
      m_roadHost(std::make_unique<CDocumentRoadHost>(*this)),
      m_roadLayer(std::make_unique<CRoadLayer>(*m_roadHost)) {
    MapCommand(ID_FILE_SAVE, [this] { Save(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { SaveAs(); });
    MapCommand(ID_WINDOW_NEW, [this] { OpenView(kViewProject2D, nullptr); });
    MapCommand(kCmdCloseResultViews, [this] { CloseResultViews(nullptr); });
    MapCommand(kCmdShowResults, [this] { ShowResults(); });
    MapCommand(kCmdSwitchingModes, [this] { EditSwitchingModes(); });
    MapCommand(kCmdObservers, [this] { EditObservers(); });
    MapCommand(kCmdRoom, [this] { EditRoom(); });
    MapCommand(kCmdObstacles, [this] { EditObstacles(); });
    MapCalculationCommands();
    MapCostCommands();
    MapCommand(kCmdGrids, [this] { EditGrids(); });
    MapDrawingCommands();
    MapCommand(kCmdIndividualLums, [this] { EditIndividualLums(); });
    // The arrangement list.
    MapCommand(kCmdArrangedLums, [this] { EditArrangements(); });
    MapFieldCommands();
    MapPresentationCommand();
    // The project options sheet.
    MapCommand(kCmdProjectOptions, [this] { EditProjectOptions(); });
    // The project information sheet.
    MapCommand(kCmdProjectInfo, [this] { EditProjectInfo(); });
    // The report setup sheet.
    MapCommand(kCmdReportSetup, [this] { OnReportSetup(); });
    MapCommand(kCmdProfile, [this] { EditProfile(); });
    // The road schemes editor.
    MapCommand(kCmdSchemes, [this] { EditSchemes(); });
    MapObtrusiveLightCommands();
    // Adding luminaire types through the application's product selector.
    MapAddLumTypeCommands();
    // Every command of the document is enabled by its rule.
    for (const UINT id : DocumentCommandIds())
        MapUpdate(id, [this](CCmdUI* ui) { UpdateCommand(ui); });
}

COrvaliteDocument::~COrvaliteDocument() = default;

void COrvaliteDocument::DeleteContents() {
    m_project = std::make_unique<CProjData>();
    m_diskPath.clear();
    m_diskFile.reset();
}

// ---------------------------------------------------------------------------
// Commands: their enable rules and the ending of the editing commands

DocumentState COrvaliteDocument::GetDocumentState() {
    return DocumentStateOf(*m_project, m_services.Flags().commandVariant, IsModified() != 0);
}

void COrvaliteDocument::UpdateCommand(CCmdUI* ui) {
    ui->Enable(CommandRuleHolds(ui->m_nID, GetDocumentState()));
}

bool COrvaliteDocument::EditInDialog(const std::function<int()>& runModal, LPARAM hint,
                                     const std::function<void()>& take) {
    if (runModal() != IDOK)
        return false;
    if (take)
        take();
    SetModifiedFlag(TRUE);
    if (hint != kNoHint)
        UpdateAllViews(nullptr, hint);
    return true;
}

BOOL COrvaliteDocument::EditRoom() {
    // Without an application the built-in defaults stand for new rooms.
    static const CDefSettings kBuiltIn;
    const CDefSettings* defaults = GetDefSettings() ? GetDefSettings() : &kBuiltIn;
    CRoomSheet sheet(
        kRoomCaptionText,
        [this](const CRoom& newRoom) { return m_coordinator->CheckRoomChange(newRoom); },
        m_project.get(), defaults);
    // A room confirmed unchanged leaves the project, its results and the
    // modified flag alone.
    const auto run = [&sheet] {
        return sheet.DoModal() == IDOK && sheet.ChangedRoom() ? IDOK : IDCANCEL;
    };
    return EditInDialog(run, kHintRebuild) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// New and open

BOOL COrvaliteDocument::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (const std::size_t at = m_strTitle.find("Untitled"); at != std::string::npos) {
        CString title = m_strTitle;
        title.replace(at, 8, GetControlText(kTextUntitled));
        SetTitle(title.c_str());
    }
    CDefSettings builtIn;
    const CDefSettings* defaults = GetDefSettings();
    m_coordinator->InitNewProject(*m_project, defaults ? *defaults : builtIn);
    LoadReportTexts();
    LoadRTables();
    return TRUE;
}

BOOL COrvaliteDocument::OnOpenDocument(const char* path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    // A legacy text project is imported by its own reader; one that fails
    // to import goes on to the binary read, which refuses it, unless the
    // luminaire database failed and has said so.
    if (IsLegacyTextProject(path)) {
        BeginWaitCursor();
        const int imported = ImportLegacyProject(path, *m_project, *m_coordinator,
                                                 LegacyImportServicesOf(m_services));
        EndWaitCursor();
        if (imported == 1) {
            m_fileEdition = 0;
            NoteDiskFile(path);
            RemoveStaleTemporaryFiles(path);
            SetModifiedFlag(FALSE);
            LoadReportTexts();
            LoadRTables();
            return TRUE;
        }
        DeleteContents();
        // The database's own message says why; the file is no binary one.
        if (imported == kLegacyImportMessageShown)
            return FALSE;
    }
    if (!ReadProjectFile(path)) {
        DeleteContents();
        return FALSE;
    }
    m_coordinator->RefitRoomGridsOutsideTheRoom();
    NoteDiskFile(path);
    // What saves of this project killed before their rename left behind.
    RemoveStaleTemporaryFiles(path);
    LoadReportTexts();
    LoadRTables();
    return TRUE;
}

bool COrvaliteDocument::IsLegacyTextProject(const char* path) const {
    // Only a regular file is looked into: a pipe would keep the open waiting.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    char head[kLegacyProbeBytes] = {};
    in.read(head, sizeof head);
    if (static_cast<std::size_t>(in.gcount()) < kLegacySignature.size())
        return false;
    return std::equal(kLegacySignature.begin(), kLegacySignature.end(), head, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool COrvaliteDocument::ReadFileBytes(const char* path, std::uintmax_t maxBytes,
                                      std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // A file larger than any project is refused before anything is read.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<std::uintmax_t>(in.gcount()) == size;
}

bool COrvaliteDocument::ReadProjectFile(const char* path) {
    const int32_t edition = m_services.Flags().archiveEditionCode;
    const bool ui = m_services.UserInterface();
    for (;;) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(path, m_services.maxProjectFileBytes, bytes)) {
            if (ui && ShowMessage(kMessageRetryCancel, kMessageCannotRead, path) == IDRETRY)
                continue;
            return false;
        }
        std::unique_ptr<CProjData> loaded;
        int32_t fileKind = 0;
        BeginWaitCursor();
        const int16_t result = ReadProjectImage(bytes.data(), static_cast<int32_t>(bytes.size()),
                                                edition, loaded, fileKind);
        EndWaitCursor();
        if (result == kProjectLoaded) {
            m_project = std::move(loaded);
            m_fileEdition = fileKind;
            SetModifiedFlag(FALSE);
            return true;
        }
        DeleteContents();
        if (result == kProjectNotAccepted) {
            if (ui)
                ShowMessage(kMessageWarning, kMessageNotAccepted, path,
                            m_services.edition->Title() + " " +
                                GetControlText(kTextProjectRefused));
            return false;
        }
        if (!(ui && ShowMessage(kMessageRetryCancel, kMessageCannotRead, path) == IDRETRY))
            return false;
    }
}

// ---------------------------------------------------------------------------
// Saving

// Whether the program's own reader takes the image it wrote: one it refuses
// (a value beyond what a read accepts) would save and then never open again.
static bool ReadsBack(const std::vector<uint8_t>& image, int32_t edition) {
    std::unique_ptr<CProjData> copy;
    int32_t fileKind = 0;
    return ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), edition, copy,
                            fileKind) == kProjectLoaded;
}

BOOL COrvaliteDocument::OnSaveDocument(const char* path) {
    const bool ui = m_services.UserInterface();
    std::vector<uint8_t> image;
    bool tooManyObjects = false;
    std::string unstorableText;
    // The archive's own complaint would only name its limit; the message
    // below tells the user what it means for the project.
    ErrorBoxHandler archiveBoxes =
        SetErrorBoxHandler([](const std::string&, const char*) { return 1; });
    const int32_t edition = m_services.Flags().archiveEditionCode;
    const bool imaged =
        WriteProjectImage(*m_project, edition, image, &tooManyObjects, &unstorableText);
    // A file the open would refuse for its size is not written either.
    const bool tooLarge = imaged && image.size() > m_services.maxProjectFileBytes;
    const bool readsBack = imaged && !tooLarge && ReadsBack(image, edition);
    SetErrorBoxHandler(std::move(archiveBoxes));
    if (tooLarge) {
        if (ui)
            ShowMessage(kMessageError, kMessageProjectTooLarge,
                        FileSizeText(m_services.maxProjectFileBytes), path);
        return FALSE;
    }
    if (imaged && !readsBack) {
        // The file on disk stays as it was, still readable.
        std::string field;
        const CLumType* type = UnreadableLumType(*m_project, field);
        if (ui && type)
            ShowMessage(kMessageError, kMessageWouldNotReadBack, field, type->GetName(), path);
        else if (ui)
            ShowMessage(kMessageError, kMessageWouldNotReadBackUnnamed, path);
        return FALSE;
    }
    if (!imaged) {
        // Nothing reaches the disk; the user learns why the save failed.
        if (ui && tooManyObjects)
            ShowMessage(kMessageError, kMessageTooManyObjects, kMaxArchiveObjects, path);
        else if (ui && !unstorableText.empty())
            ShowMessage(kMessageError, kMessageUnstorableText, unstorableText, path);
        else if (ui)
            ShowMessage(kMessageError, kMessageCannotWrite, path);
        return FALSE;
    }
    if (!MayOverwrite(path))
        return FALSE;
    for (;;) {
        BeginWaitCursor();
        const bool written = WriteFileSafely(path, image);
        EndWaitCursor();
        if (written) {
            NoteDiskFile(path);
            SetModifiedFlag(FALSE);
            return TRUE;
        }
        if (!(ui && ShowMessage(kMessageRetryCancel, kMessageCannotWrite, path) == IDRETRY))
            return FALSE;
    }
}

void COrvaliteDocument::NoteDiskFile(const char* path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    m_diskPath = ec ? std::string(path) : absolute.lexically_normal().string();
    m_diskFile = IdentifyFile(path);
}

bool COrvaliteDocument::MayOverwrite(const char* path) {
    if (!m_diskFile)
        return true;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if ((ec ? std::string(path) : absolute.lexically_normal().string()) != m_diskPath)
        return true;
    // Gone meanwhile: the save loses nobody's work.
    const std::optional<FileIdentity> now = IdentifyFile(path);
    if (!now || *now == *m_diskFile)
        return true;
    if (!m_services.UserInterface()) {
        ShowMessage(kMessageError, kMessageChangedOnDiskKept, path);
        return false;
    }
    return ShowMessage(kMessageYesNo, kMessageChangedOnDisk, path) == IDYES;
}

BOOL COrvaliteDocument::Save() {
    if (m_strPathName.empty())
        return SaveAs();
    return DoSave(m_strPathName.c_str());
}

BOOL COrvaliteDocument::SaveAs() {
    if (!m_services.edition)
        return FALSE;
    const CEdition& edition = *m_services.edition;
    const CString ext = edition.ProjectExtension();
    const CString filter = edition.Title() + " " + GetControlText(kTextProjectFiles) + " (*." +
                           ext + ")|*." + ext + "||";
    namespace fs = std::filesystem;
    const CString folder = m_strPathName.empty() ? NewProjectFolder(m_services)
                                                 : fs::path(m_strPathName).parent_path().string();
    const CString name =
        m_strPathName.empty()
            ? SuggestedFileName(m_project->GetProjInfo().GetName(), GetTitle(), ext)
            : fs::path(m_strPathName).filename().string();
    COrvFileDialog dialog(kTextSaveAsTitle, FALSE, ext.c_str(), folder.c_str(), name.c_str(),
                          filter.c_str(), m_services.MainWindow());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (!DoSave(dialog.GetFilePath().c_str()))
        return FALSE;
    UpdateAllViews(nullptr, kHintRebuild);
    return TRUE;
}

BOOL COrvaliteDocument::SaveModified() {
    if (!m_services.UserInterface() || !IsModified())
        return TRUE;
    const CString name = m_strPathName.empty() ? GetControlText(kTextUntitled) : m_strPathName;
    switch (ShowMessage(kMessageYesNoCancel, kMessageSaveChanges, name)) {
    case IDYES: {
        std::error_code ec;
        if (m_strPathName.empty() || !std::filesystem::exists(m_strPathName, ec))
            return SaveAs();
        if (!m_services.Confirm(kConfirmOverwriteKind, m_strPathName))
            return FALSE;
        return Save();
    }
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------
// Views

std::vector<CProjectView*> COrvaliteDocument::ProjectViews() const {
    std::vector<CProjectView*> views;
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CProjectView*>(GetNextView(pos)))
            views.push_back(view);
    return views;
}

BOOL COrvaliteDocument::CanCloseFrame(CFrameWnd* frame) {
    CView* view = nullptr;
    for (POSITION pos = GetFirstViewPosition(); pos && !view;)
        if (CView* v = GetNextView(pos); v->GetParentFrame() == frame)
            view = v;
    auto* projectView = dynamic_cast<CProjectView*>(view);
    if (!projectView)
        return frame && frame->m_nWindow > 0;
    if (projectView->IsResultView())
        return TRUE;
    if (m_projectViewCount > 1) {
        --m_projectViewCount;
        return TRUE;
    }
    if (!SaveModified())
        return FALSE;
    CloseResultViews(nullptr);
    DeleteContents();
    return TRUE;
}

CProjectView* COrvaliteDocument::OpenView(int kind, CCalc* calc) {
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate)
        return nullptr;
    CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr);
    if (!frame)
        return nullptr;
    CProjectView* view = nullptr;
    for (CProjectView* v : ProjectViews())
        if (v->GetParentFrame() == frame)
            view = v;
    if (view) {
        view->SetViewKind(kind);
        view->SetCalc(calc);
        if (view->IsProjectView())
            ++m_projectViewCount;
    }
    docTemplate->InitialUpdateFrame(frame, this);
    return view;
}

void COrvaliteDocument::CloseResultViews(CCalc* calc) {
    std::vector<CProjectView*> closing;
    CProjectView* staying = nullptr;
    for (CProjectView* view : ProjectViews()) {
        if (view->IsResultView() && (!calc || view->GetCalc() == calc))
            closing.push_back(view);
        else if (!staying)
            staying = view;
    }
    // The client area would activate the next frame in its order, maybe
    // another project's, in place of an active one that closes: a frame of
    // this project stays active, so that its commands (Save) go on to it.
    if (auto* stay = staying ? dynamic_cast<CMDIChildWnd*>(staying->GetParentFrame()) : nullptr) {
        CMDIFrameWnd* main = stay->GetMDIFrame();
        CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
        for (CProjectView* view : closing)
            if (active && view->GetParentFrame() == active) {
                stay->MDIActivate();
                break;
            }
    }
    for (CProjectView* view : closing) {
        CFrameWnd* frame = view->GetParentFrame();
        RemoveView(view);
        if (frame && CWnd::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
}

void COrvaliteDocument::RepaintObjectViews(CCalc* calc) {
    for (CProjectView* view : ProjectViews())
        if (view->IsResultView() && view->GetCalc() == calc)
            view->Invalidate();
}

// ---------------------------------------------------------------------------
// R-tables and report texts

void COrvaliteDocument::LoadRTables() {
    if (!m_services.edition)
        return;
    // Without a folder of the user's own the standard road surfaces shipped
    // with the program are read, never wherever the program happens to run.
    CString folder = m_services.MachineSetting("RTables");
    if (folder.empty())
        folder = m_services.StandardRTableFolder().string();
    const bool ui = m_services.UserInterface();
    LoadRTableFolder(folder, m_project->GetRTables(),
                     [ui](int16_t message, int16_t kind, const std::string& path, int32_t line) {
                         if (!ui)
                             return;
                         if (line > 0)
                             ShowMessage(kind, message, path, line);
                         else
                             ShowMessage(kind, message, path);
                     });
}

void COrvaliteDocument::ReloadRTables() {
    m_project->PurgeUnusedRTables();
    LoadRTables();
}

void COrvaliteDocument::LoadReportTexts() {
    if (!m_services.edition || !m_services.texts)
        return;
    CRepLayout& layout = m_project->GetRepLayout();
    CAppTextTables& texts = *m_services.texts;
    const bool loaded = texts.LoadReportTexts(m_services.DataFolder(), m_services.edition->Code(),
                                              layout.GetLanguage());
    layout.SetLanguage(loaded ? texts.GetReportLanguage() : "");
}

// ---------------------------------------------------------------------------
// Show Results

void COrvaliteDocument::ShowResults() {
    CloseResultViews(nullptr);
    if (!m_calcController->ComputeForResultViews(m_services.MainWindow()))
        return;
    const CListCalc& calcs = m_project->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        CCalc* calc = calcs.GetAt(i);
        const CPresForms& forms = calc->GetScreenForms();
        if (!forms.GetIncluded())
            continue;
        const std::pair<int16_t, int> kinds[] = {
            {forms.GetTextualTable(), kViewTextualTable},
            {forms.GetGraphicalTable(), kViewGraphicalTable},
            {forms.GetIsoContours(), kViewIsoContours},
            {forms.GetFilledIsoContours(), kViewFilledIsoContours},
            {forms.GetMountainPlot(), kViewMountainPlot}};
        for (const auto& [selected, kind] : kinds)
            if (selected)
                OpenView(kind, calc);
    }
}

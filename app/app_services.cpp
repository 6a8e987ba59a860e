//-----------------------------------------------------------------------------
// The services' small helpers and the confirmation question.
//-----------------------------------------------------------------------------
#include "app/app_services.h"

#include "app/edition.h"
#include "app/preferences.h"
#include "app/settings_store.h"
#include "app/shipped_database.h"
#include "controls/message.h"
#include "platform/data_folder.h"
#include "road_design/profile_quality_fig_page.h"

namespace {

// Puts the optional services behind calls that work when a pointer or callback is missing: each
// helper tests its source and falls back to an empty value, null, false or no action. Questions
// pass through Confirm, which combines the edition's user interface flag with the preferences
// before AskConfirmation picks the message. The free functions at the end gather the header data
// and the folder for requirement files. The structs own none of the objects they point to, so
// those must outlive their use.
constexpr int kMessageConfirmGeneral = 157;
constexpr int kMessageConfirmDelete = 22;
constexpr int kMessageConfirmOverwrite = 105;
constexpr int kConfirmOverwriteKind = 15;

} // namespace

// The switches are tested before the kind, so an unknown kind such as 16 returns 1 when questions
// are off, but 0 when they are on. Only the overwrite question uses the name.
int AskConfirmation(bool userInterface, bool confirmations, int kind, const CString& name) {
    if (!userInterface || !confirmations)
        return 1;
    if (kind == 0)
        return ShowMessage(kMessageOkCancel, kMessageConfirmGeneral) == IDOK ? 1 : 0;
    if (kind >= 1 && kind < kConfirmOverwriteKind)
        return ShowMessage(kMessageYesNo, kMessageConfirmDelete) == IDYES ? 1 : 0;
    if (kind == kConfirmOverwriteKind)
        return ShowMessage(kMessageYesNo, kMessageConfirmOverwrite, name) == IDYES ? 1 : 0;
    return 0;
}

const EditionFlags& DocumentServices::Flags() const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const EditionFlags kNone;
    return edition ? edition->Flags() : kNone;
}

bool DocumentServices::UserInterface() const {
    return Flags().UserInterface != 0;
}

CDefSettings* DocumentServices::Defaults() const {
    return preferences ? preferences->Defaults() : nullptr;
}

bool DocumentServices::ReciprocalFactors() const {
    return preferences && preferences->UseReciprocalFactors();
}

int DocumentServices::Confirm(int kind, const CString& name) const {
    if (!edition)
        return 1;
    // Missing preferences count as confirmations switched on; only a preference that says
    // otherwise turns the questions off.
    return AskConfirmation(UserInterface(), !preferences || preferences->Confirmations(), kind,
                           name);
}

// Captures a copy of the whole struct, so the function may outlive this object. The copy still
// points to the same edition and preferences, which must live as long as the function does.
ConfirmFn DocumentServices::Confirmation() const {
    return
        [services = *this](int kind, const CString& name) { return services.Confirm(kind, name); };
}

CString DocumentServices::MachineSetting(const char* name) const {
    return settings ? settings->GetString(RegRoot::PerMachine, "", name, "") : CString();
}

std::filesystem::path DocumentServices::DataFolder() const {
    return dataFolder ? *dataFolder : std::filesystem::path();
}

CWnd* DocumentServices::MainWindow() const {
    return mainWindow ? mainWindow() : nullptr;
}

COrvaliteProductSelector* DocumentServices::ProductSelector() const {
    return productSelector ? productSelector() : nullptr;
}

void DocumentServices::ShowStatusText(const std::string& text) const {
    if (statusLine)
        statusLine(text);
}

void DocumentServices::ShowRotateButton(bool rotated) const {
    if (rotateButton)
        rotateButton(rotated);
}

const CCommandLineInfo* DocumentServices::CommandLine() const {
    return commandLine ? commandLine() : nullptr;
}

std::vector<const CDocument*> DocumentServices::OpenProjects() const {
    return openProjects ? openProjects() : std::vector<const CDocument*>();
}

void DocumentServices::ReportPrintFailed() const {
    if (printFailed)
        printFailed();
}

std::filesystem::path DocumentServices::StandardRTableFolder() const {
    return DataPath(DataKind::RTables, DataFolder());
}

CString DocumentServices::ConfiguredDatabase() const {
    return settings ? ConfiguredDatabasePath(*settings, DataFolder()) : CString();
}

RequirementFileKind RequirementFileKindOf(const CEdition& edition) {
    RequirementFileKind kind;
    kind.signature = edition.RequirementFileTitle();
    kind.fileKind = edition.Flags().archiveEditionCode;
    kind.version = edition.Version();
    return kind;
}

RequirementFileSetup RequirementFilesOf(const CEdition& edition, const ISettingsStore& settings,
                                        const std::filesystem::path& dataFolder) {
    RequirementFileSetup files;
    files.kind = RequirementFileKindOf(edition);
    files.editionTitle = edition.Title();
    files.initialFolder = RequirementFolder(settings, dataFolder);
    return files;
}

std::string RequirementFolder(const ISettingsStore& settings,
                              const std::filesystem::path& dataFolder) {
    // A folder set by the user is returned as it stands; only the shipped folder is made absolute
    // and normalised.
    const std::string chosen = settings.GetString(RegRoot::PerMachine, "", "Requirement", "");
    return chosen.empty() ? ShippedRequirementFolder(dataFolder) : chosen;
}

std::string ShippedRequirementFolder(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    const std::filesystem::path folder = DataPath(DataKind::Requirements, dataFolder);
    // The error code form does not throw for a failed lookup of the current folder; the path is
    // then used as it was built.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec)
        absolute = folder;
    // Normalising works on the text alone, so the folder need not exist.
    std::string text = absolute.lexically_normal().string();
    // The size test keeps the root "/" from becoming an empty string, while "/data/req/" becomes
    // "/data/req".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

//-----------------------------------------------------------------------------
// Finding the luminaire database.
//-----------------------------------------------------------------------------
#include "selection/locate_database.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "controls/control_text.h"
#include "controls/message.h"
#include "luminaire_db/orv_database.h"
#include "platform/safe_file_write.h"

namespace {

constexpr int kTextTitle = 2611;
constexpr int kTextDatabaseFiles = 2612;
constexpr int kTextAllFiles = 2671;

// The error_code overload keeps the test from throwing: a path that cannot be examined counts as
// no file, and so does a folder.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FolderExists(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

// The starting folder and the name of the browse dialog's set-up.
std::string InitialFolderOf(const std::string& path, const std::string& initialFolder) {
    // For "/data/lum.db" the result is "/data" when the file exists. A path naming no file gives
    // an empty text, and initialFolder is not used then.
    if (path.empty())
        return initialFolder;
    return FileExists(path) ? std::filesystem::path(path).parent_path().string() : std::string();
}

} // namespace

CVexDatabaseBrowseDialog::CVexDatabaseBrowseDialog(const std::string& path,
                                                   const std::string& initialFolder, CWnd* parent)
    : COrvFileDialog(kTextTitle, TRUE, "db", InitialFolderOf(path, initialFolder).c_str(),
                     FileExists(path) ? std::filesystem::path(path).filename().c_str() : "",
                     Filter().c_str(), parent) {
    m_nIDHelp = kHelpId;
}

std::string CVexDatabaseBrowseDialog::Filter() {
    // Both kinds of luminaire database: the SQLite files the program ships
    // and the older Access files.
    const std::string patterns = "*.db;*.sqlite;*.sqlite3;*.mdb";
    // Captions and patterns alternate between bars, and a double bar ends the list. The pattern
    // text appears twice per entry, once for the reader and once for the matching.
    return GetControlText(kTextDatabaseFiles) + " (" + patterns + ")|" + patterns + "|" +
           GetControlText(kTextAllFiles) + " (*.*)|*.*||";
}

std::string DatabaseBrowseFolder(const std::string& path) {
    if (!path.empty()) {
        // The file itself need not exist here. A bare name such as "lum.db" has an empty parent
        // path, which FolderExists refuses, so the search goes on with the working folder.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (FolderExists(folder))
            return folder;
    }
    // A working folder that was deleted sets the error instead of throwing, and the home folder is
    // tried next.
    std::error_code error;
    const std::string working = std::filesystem::current_path(error).string();
    if (!error && FolderExists(working))
        return working;
    const char* home = std::getenv("HOME");
    if (home && FolderExists(home))
        return home;
    return "/";
}

// Tries the given path first unless told to browse, then loops over the dialog. The path is both
// input and result, so it follows the user's choice even when that file is refused and the dialog
// comes up again.
bool LocateLuminaireDatabase(bool alwaysBrowse, std::string& path, COrvDatabase& database,
                             CWnd* parent, const std::string& heldOpen) {
    if (database.IsOpen())
        database.Close();
    if (!alwaysBrowse && !path.empty()) {
        if (!FileExists(path)) {
            ShowMessage(kMessageWarning, kMessageDatabaseMissing, path);
            // With the path empty, the dialog below starts in the working folder with no name
            // filled in. A file that exists but was refused keeps its path and is offered again.
            path.clear();
        } else if (database.Open(path, true)) {
            return true;
        }
    }
    bool firstPass = true;
    while (!database.IsOpen()) {
        // The folder counts only while the path is empty, because for any other path the dialog
        // works out its own start from the path.
        const std::string folder = DatabaseBrowseFolder(firstPass ? path : std::string());
        firstPass = false;
        CVexDatabaseBrowseDialog dialog(path, folder, parent);
        if (dialog.DoModal() != IDOK) {
            path.clear();
            return false;
        }
        path = dialog.GetChosenPath();
        // The comparison precedes the open, so a held file is not opened a second time. The caller
        // gets true with this database closed and has to allow for that.
        if (IsSameFile(path, heldOpen))
            return true;
        if (database.IsOpen())
            database.Close();
        // The result is not needed here: the loop condition asks IsOpen and shows the dialog again
        // after a refusal.
        database.Open(path, true);
    }
    return true;
}

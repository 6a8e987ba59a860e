//-----------------------------------------------------------------------------
// Finding the luminaire database: opens the database file of a path and,
// when it is missing or refused, lets the user browse for another one in
// the database browse dialog until a file opens or the user cancels.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_file_dialog.h"

class COrvDatabase;
class CWnd;

// A path that names no file: the path as its argument.
inline constexpr int kMessageDatabaseMissing = 97;

// The open dialog for a database file: luminaire databases (SQLite and
// Access files) and all files.
class CVexDatabaseBrowseDialog : public COrvFileDialog {
public:
    static constexpr UINT kHelpId = 32001;

    // With an existing file at the path the dialog starts in its folder with
    // the path in the name field; a path naming no file starts with an empty
    // name and no folder of its own; an empty path starts in initialFolder.
    CVexDatabaseBrowseDialog(const std::string& path, const std::string& initialFolder,
                             CWnd* parent);

    // The chosen full path after OK.
    std::string GetChosenPath() const { return GetPathName(); }

private:
    static std::string Filter();
};

// The folder the browse dialog starts in: the path's folder when the path
// is given, else the working folder, else the user's home folder, else the
// root.
std::string DatabaseBrowseFolder(const std::string& path);

// Opens the database of the path (closing it first when open). Without
// alwaysBrowse a path naming an existing file is opened with the
// connection's messages; a missing file gives message 98 naming it. The user
// then browses until a chosen file opens. True when the database is open on
// the (possibly changed) path; after Cancel the path is empty. Choosing
// heldOpen, a file the caller holds open already, ends the browsing with
// true, the path set to it and this database left closed.
bool LocateLuminaireDatabase(bool alwaysBrowse, std::string& path, COrvDatabase& database,
                             CWnd* parent = nullptr, const std::string& heldOpen = {});

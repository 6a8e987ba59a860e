//-----------------------------------------------------------------------------
// The import of a legacy text project into the document's empty project:
// the room (checked as the room sheet checks it), the luminaire type looked
// up in the luminaire database by the file's product keys, a working-plane
// grid with its calculation, a room-block arrangement, the project name and
// the report switches. The database the file names is opened only when it
// is the configured one or the user agreed to open it.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

class CDefSettings;
class CModelCoordinator;
class CProjData;
struct DocumentServices;

struct LegacyImportServices {
    // The defaults of new projects; the built-in ones when null.
    const CDefSettings* defaults = nullptr;
    // The configured luminaire database (the "Database" setting, else the
    // database shipped with the program).
    std::string configuredDatabase;
    // Asked before a database other than the configured one is opened;
    // without it no other file is opened.
    std::function<bool(const std::string& path)> confirmOtherDatabase;
};

// What the running application gives: its defaults, its "Database"
// setting and, with a user interface, message 263 (Yes/No) naming the path.
LegacyImportServices LegacyImportServicesOf(const DocumentServices& document);

// The result of an import that failed because the luminaire database could
// not be opened or read, holds no product of the file's keys, or its
// product cannot be used: a message has said so, and the file is not to be
// read as another kind.
inline constexpr int kLegacyImportMessageShown = -1;

// 1 when the project was built, 0 on failure (the project may hold a room
// then), kLegacyImportMessageShown when the database failed or lacks the
// product and a message has said so.
int ImportLegacyProject(const char* path, CProjData& project, CModelCoordinator& coordinator,
                        const LegacyImportServices& services);

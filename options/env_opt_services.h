//-----------------------------------------------------------------------------
// What the environment options sheet gets of the application: which folder
// rows the edition offers, the per-machine settings it reads and writes,
// and the browser of the luminaire database file.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "platform/wnd.h"

struct EnvOptEdition {
    bool rTableFolder = false;
    bool requirementFolder = false;
};

struct EnvOptServices {
    // A per-machine setting; a missing one reads as empty.
    std::function<CString(const char* name)> readSetting;
    // Writes a per-machine setting; false when it could not be kept.
    std::function<bool(const char* name, const CString& value)> writeSetting;
    // Lets the user choose the database file, starting from the current
    // path; true with the chosen path. Without one a plain file dialog.
    std::function<bool(CString& path)> browseDatabase;
};

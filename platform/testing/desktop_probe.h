//-----------------------------------------------------------------------------
// What UI tests do to the desktop outside the stand-in's windows (library
// orv_qt_test_main): the clipboard, and a modal window of Qt's own.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

namespace orv::testing {

// Empties the desktop's clipboard.
void ClearClipboard();
// Opens a modal dialog of Qt's own, not a window of the stand-in, titled
// title, and returns when it is closed (the modal watchdog closes it).
void RunForeignModalDialog(const std::string& title);

} // namespace orv::testing

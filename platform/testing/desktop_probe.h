//-----------------------------------------------------------------------------
// What UI tests do to the desktop outside the stand-in's windows (library
// orv_qt_test_main): the clipboard, a modal window of Qt's own, and the work
// area the window manager leaves free.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "platform/geometry.h"

namespace orv::testing {

// Empties the desktop's clipboard.
void ClearClipboard();
// Opens a modal dialog of Qt's own, not a window of the stand-in, titled
// title, and returns when it is closed (the modal watchdog closes it).
void RunForeignModalDialog(const std::string& title);

// While it lives, the work area is the given rectangle of the screen, as a
// window manager's panels would leave it (SPI_GETWORKAREA, and where
// top-level windows are kept); then the screen's again.
class ScopedWorkArea {
public:
    explicit ScopedWorkArea(const CRect& area);
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;
    ~ScopedWorkArea();
};

} // namespace orv::testing

//-----------------------------------------------------------------------------
// The application object of a program that is no UI test and has a main()
// of its own (a fuzz target; library orv_qt_offscreen_app).
//-----------------------------------------------------------------------------
#pragma once

namespace orv::testing {

// Makes the program's one Qt application, off screen unless QT_QPA_PLATFORM
// chooses a platform; it lasts until the program ends. Once only.
void StartOffscreenApplication(int* argc, char*** argv);

} // namespace orv::testing

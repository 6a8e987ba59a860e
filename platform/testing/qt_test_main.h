//-----------------------------------------------------------------------------
// The main() of every UI test executable (library orv_qt_test_main): Qt runs
// headless, one QApplication outlives all tests, the dialog templates, menus
// and bitmaps come from the source tree, numbers use the C locale, controls
// without a font of their own use Liberation Sans, message boxes are
// answered by the scripted answerer (an unscripted box fails the test), and
// a watchdog fails a test whose modal window is still open after half a
// minute and closes it, so no test can hang (a loaded machine running the
// sanitizer build needs more than a few seconds).
//-----------------------------------------------------------------------------
#pragma once

// The watchdog's patience for the running test (reset for every test).
inline constexpr int kModalWatchdogDefaultMs = 30000;
void SetModalWatchdogMilliseconds(int ms);

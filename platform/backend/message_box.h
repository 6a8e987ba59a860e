//-----------------------------------------------------------------------------
// The application's modal message box, shaped like the window framework's:
// a text, a caption and an MB_* style in, the ID* of the pressed button out.
// Under a test's scripted answerer the box asks the answerer what to press
// instead of waiting for a user (platform/answerer.h).
//-----------------------------------------------------------------------------
#pragma once

#include <string>

// Button sets (the low four bits of a style).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// Buttons, as the box returns them.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a modal box over the active window and returns the button pressed.
// The texts are UTF-8. The first button is the default one;
// Escape and the close button mean Cancel, or No, or OK, whichever the box
// has first in that order. Before the window system is up, or on the
// offscreen platform without a scripted answerer, caption and text go to
// standard error and the first (default) button counts as pressed.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style);

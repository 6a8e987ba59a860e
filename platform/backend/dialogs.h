//-----------------------------------------------------------------------------
// Building dialog windows (private to platform/): the dialog font and its
// base units, dialog windows and their template controls, the modal loop.
// The framework's dialog classes build their windows through it.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

#include "platform/backend/window.h"

namespace orv::backend {

struct DialogFont {
    // The family and its em height in pixels.
    std::string name;
    int points = 8;
    int pixels = 1;
    // Pixels per 4 horizontal and per 8 vertical dialog units.
    int baseX = 6;
    int baseY = 13;
    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
};
DialogFont MakeDialogFont(const std::string& name, int points);
// The dialog font at which a top-level dialog fits within the work area with
// its frame: the given points, or fewer (down to 6) where the client size
// clientSize gives for a font would not fit. A dialog larger than the screen
// is laid out smaller, with every control on the screen.
DialogFont MakeFittingDialogFont(const std::string& name, int points,
                                 const std::function<CSize(const DialogFont&)>& clientSize);

// A dialog window of that size (pixels) at pos (parent client coordinates
// for a child dialog, screen for a top-level one); not shown.
OrvWindow* CreateDialogWindow(const CString& caption, DWORD style, DWORD exStyle,
                              const DialogFont& font, const CRect& rect, OrvWindow* parent);
void CreateTemplateControls(OrvWindow* dialog, const DialogTemplate& t, const DialogFont& font);
// Centres a top-level window over over (null: its owner), or on the screen
// when that is not shown.
void CenterOverOwner(OrvWindow* w, OrvWindow* over = nullptr);

// Shows the window modal and returns when EndModal was called for it (or
// it was destroyed).
void RunModal(OrvWindow* w);
void EndModal(OrvWindow* w);
// Leaves the modal loop of a dialog that goes without EndModal.
void QuitModalLoop(OrvWindow* w);

} // namespace orv::backend

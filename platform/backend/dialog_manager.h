//-----------------------------------------------------------------------------
// The dialog manager (private to platform/): tab order with tab stops and
// groups (child dialogs count as part of their parent's order), the
// next-control message, the default push button and the dialog keys (Tab,
// Enter, Escape, arrows, Alt with a control's underlined letter).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/window.h"

namespace orv::backend {

// The nearest dialog that holds w, and the top-level dialog over w.
OrvWindow* DialogOf(const OrvWindow* w);
OrvWindow* TopDialogOf(const OrvWindow* w);

// The next (or previous) control of the tab order that is a visible,
// enabled tab stop, cycling; from itself when no other qualifies.
OrvWindow* NextTabItem(OrvWindow* dialog, OrvWindow* from, bool previous);
// The same within from's group (from a WS_GROUP control to the next one),
// without the tab-stop condition.
OrvWindow* NextGroupItem(OrvWindow* dialog, OrvWindow* from, bool previous);

// Focus as the dialog manager gives it: an edit gets its text selected.
void DialogSetFocus(OrvWindow* control);
// Gives the default push-button look to the focused push button, or else
// to the dialog's default button, and takes it from the others.
void CheckDefPushButton(OrvWindow* dialog, OrvWindow* newFocus);
// The focus moved: remember it in the dialogs and update default buttons.
void FocusChanged(OrvWindow* oldFocus, OrvWindow* newFocus);

// WM_NEXTDLGCTL, DM_GETDEFID, DM_SETDEFID and WM_CLOSE of a dialog.
LRESULT DialogDefProc(OrvWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
// Whether Alt with that letter (upper case) is a mnemonic of the controls
// around w (its dialogs, or the child dialogs of a WS_EX_CONTROLPARENT
// window over it, such as a print preview's bar): a shown control whose
// text underlines it, enabled or not. Such a key is theirs, not the menu
// bar's.
bool ClaimsMnemonic(const OrvWindow* w, UINT key);
// The dialog manager's part of a key message; true when it used the key.
bool DialogKey(const MSG& msg, bool shift, bool control, bool alt = false);

} // namespace orv::backend

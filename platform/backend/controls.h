//-----------------------------------------------------------------------------
// The controls of the window classes (private to platform/): what their
// framework classes ask of the backend beyond messages.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/window.h"

namespace orv::backend {

// List boxes: a check list box draws a check box before each item (its
// framework class does) and toggles it by click and space bar.
void ListEnableCheckBoxes(OrvWindow* w);
int ListGetCheck(OrvWindow* w, int index);
void ListSetCheck(OrvWindow* w, int index, int check);

// Combo boxes: the keys an edit field inside a combo box passes on to it
// (arrows, F4); true when the combo box used the key.
bool ComboEditKey(OrvWindow* edit, UINT key);

// Buttons.
int ButtonGetCheck(const OrvWindow* w);
void ButtonSetCheck(OrvWindow* w, int check);
bool ButtonIsPushLike(const OrvWindow* w);

// Spin controls.
struct SpinState {
    int lower = 0;
    int upper = 100;
    int pos = 0;
    OrvWindow* buddy = nullptr;
};
SpinState* SpinOf(OrvWindow* w);
void SpinSetBuddy(OrvWindow* w, OrvWindow* buddy);
// A position change request of the user (+1 up, -1 down).
void SpinStep(OrvWindow* w, int delta);

// Progress bars.
struct ProgressState {
    int lower = 0;
    int upper = 100;
    int pos = 0;
    int step = 10;
};
ProgressState* ProgressOf(OrvWindow* w);
void ProgressUpdate(OrvWindow* w);

// Tab control of a property sheet: its tabs, the current one, and the
// strip's height and the width it needs to show every title in full
// (pixels).
int TabAdd(OrvWindow* w, const CString& text);
int TabCurrent(OrvWindow* w);
void TabSetCurrent(OrvWindow* w, int index);
int TabStripHeight(OrvWindow* w);
int TabStripWidth(OrvWindow* w);

} // namespace orv::backend

//-----------------------------------------------------------------------------
// Driving the open file dialog from tests as a user would: mouse clicks on
// the names its list shows, and a click into its file-name field.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

namespace orv::testing {

// A left click on the file or folder of that name in the list of the open
// file dialog (waiting, at most 5 s, until the list shows it), with Control
// held for a further file; false when there is no such dialog or name.
bool ClickListedFile(const std::string& name, bool control = false);
// A double click on it (a folder opens).
bool DoubleClickListedFile(const std::string& name);
// A click at the end of the open file dialog's file-name field, which then
// has the keyboard focus; false without such a dialog.
bool ClickFileNameField();
// The text of that field.
std::string FileNameFieldText();

} // namespace orv::testing

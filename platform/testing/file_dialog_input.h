//-----------------------------------------------------------------------------
// Driving the open file dialog from tests as a user would: mouse clicks on
// the names its list shows, and a click into its file-name field.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

namespace orv::testing {

// A left click on the file or folder of that name in the list of the open
// file dialog (waiting, at most 5 s, until the list shows it), with Control
// held for a further file; false when there is no such dialog or name.
// Of several entries shown by one name, the nth (from 0).
bool ClickListedFile(const std::string& name, bool control = false, int nth = 0);
// A double click on it (a folder opens).
bool DoubleClickListedFile(const std::string& name, int nth = 0);
// The names the list shows, in its order, once the folder is read.
std::vector<std::string> ListedNames();
// A click at the end of the open file dialog's file-name field, which then
// has the keyboard focus; false without such a dialog.
bool ClickFileNameField();
// The text of that field.
std::string FileNameFieldText();
// The texts of the open file dialog's details list that are wider than
// their column and so shown cut, each as "<column>: <text>": names with
// their icon, and the size, type and date texts less the cell's margins;
// read once the list shows the entry of that name (waiting at most 5 s);
// "no list" without a dialog, its details view or the entry.
std::vector<std::string> CutDetailTexts(const std::string& shownName);

} // namespace orv::testing

// Test helper: drives the luminaire database dialogs as a user does, by
// their controls (a family chosen, list entries picked, buttons pressed),
// and names the pictures the tests write of them.
#pragma once

#include <string>
#include <vector>

#include "platform/wnd.h"

namespace database_dialogs {

// The path of a picture in the tests' output folder.
std::string Picture(const std::string& name);

// The control's notification, as its parent receives it.
void Command(CWnd* dialog, int id, int code = BN_CLICKED);
// The combo box's entry chosen by its text, with the change reported.
void Choose(CWnd* dialog, int id, const std::string& text);
// The list box's only selected entry, by its text, with the change reported.
void Pick(CWnd* dialog, int id, const std::string& text);
// The list box's entries.
std::vector<std::string> Items(CWnd* dialog, int id);

} // namespace database_dialogs

// Test helper: drives the luminaire database dialogs as a user does, by
// their controls (a family chosen, list entries picked, buttons pressed),
// and names the pictures the tests write of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/wnd.h"

class COrvaliteApp;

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

// The program opens its luminaire database exclusively, so tests that run
// beside each other would find the one beside the test program locked: the
// application gets a program folder of its own holding a copy of the shipped
// database (luminaires/orvalite.db), found as the program finds the original.
// Returns the copy's path.
std::filesystem::path UseOwnShippedDatabase(COrvaliteApp& app, const std::filesystem::path& folder);

// A product as the add-one dialog offers it.
struct Product {
    std::string family, housing, optic, lamps;
};

// What a run of the add-one dialog showed and took: the database path and
// the areas of the area dialog, whether the product's picture was shown, and
// the reference name of the type added (empty when none).
struct AddOneRun {
    std::string path;
    std::vector<std::string> areas;
    bool pictureShown = false;
    std::string added;
};

// Posts the steps of the add-one dialog that Add from Database opens next:
// the product chosen by its family, housing, optic and lamps, Add pressed,
// the dialog closed. Pictures of the area and add-one dialogs are written as
// <prefix>_areas.png and <prefix>_add_one.png.
void PostAddOne(const Product& product, const std::string& prefix, AddOneRun& run);

} // namespace database_dialogs

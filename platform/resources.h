//-----------------------------------------------------------------------------
// Dialog templates, menus and tool bars, read from resource scripts (*.dlg,
// *.menu, *.toolbar; UTF-8) in the resource folders; tests add theirs in front of the program's
// own. The script syntax is described in docs/dev/platform.md.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "platform/strings.h"
#include "platform/win_defs.h"

struct DialogItemTemplate {
    CString text;
    int id = 0;
    std::string className;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString caption;
    int x = 0, y = 0, cx = 0, cy = 0;
    int fontPoints = 8;
    std::string fontName = "Arial";
    std::vector<DialogItemTemplate> items;
};

struct MenuItemTemplate {
    CString text;
    UINT id = 0;
    // MF_POPUP, MF_SEPARATOR, MF_GRAYED.
    UINT flags = 0;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

// A tool bar: its buttons' command ids in order (0 for a separator) and a
// PNG strip holding one image of width by height pixels per button, left
// to right (separators have none).
struct ToolBarTemplate {
    int id = 0;
    int width = 16;
    int height = 15;
    // The strip's path; a relative one is taken from the script's folder.
    std::string image;
    std::vector<UINT> ids;
};

struct ResourceSet {
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<ToolBarTemplate> toolBars;
};

// Parses resource text into set; false with a message naming the line on
// the first error (what was parsed before it stays).
bool ParseResources(const std::string& text, ResourceSet* set, std::string* error);

// Searches folder before the folders added earlier and the program's own
// (resources/ in the data folder).
void AddResourceFolder(const std::string& folder);
// The path of the file at that path relative to a resource folder
// ("bitmaps/x.png") in the first folder holding it; empty if none does.
std::string FindResourceFile(const std::string& relative);
// The template or menu of that id from the resource folders; null if none.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const ToolBarTemplate* FindToolBarTemplate(int id);

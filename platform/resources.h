//-----------------------------------------------------------------------------
// Dialog templates and menus, read from resource files in a script syntax:
//
//   DIALOG 900, 0, 0, 186, 95          // id, x, y, width, height (dialog units)
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
//   CAPTION "Placeholder"
//   FONT 8, "Arial"
//   BEGIN
//       CONTROL "Name:", 1000, "Static", SS_LEFT, 7, 9, 40, 8
//       CONTROL "", 1001, "Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 7, 80, 12
//   END
//
//   MENU 13005
//   BEGIN
//       POPUP "Modify"
//       BEGIN
//           MENUITEM "Add", 46000
//           MENUITEM SEPARATOR
//       END
//   END
//
// A control is a visible child unless its style says "NOT WS_VISIBLE"; an
// optional ninth value is its extended style. The files (*.dlg, *.menu,
// UTF-8) live in resource folders; the program's own folder is built in,
// tests add theirs in front.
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

struct ResourceSet {
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
};

// Parses resource text into set; false with a message naming the line on
// the first error (what was parsed before it stays).
bool ParseResources(const std::string& text, ResourceSet* set, std::string* error);

// Searches folder before the folders added earlier and the built-in one.
void AddResourceFolder(const std::string& folder);
// The template or menu of that id from the resource folders; null if none.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);

//-----------------------------------------------------------------------------
// The help window: one window of the program, not modal, with the page on
// the right and two panes on the left, the contents and the keyword index
// with its filter. It is usable while a modal dialog runs (the dialog it
// was opened from stays open). platform/help.h opens it; tests read what it
// shows and write its picture.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/help.h"

// Shows the window at the page (target "page.html[#anchor]" of the guide's
// folder), brought to the front with the contents pane and the page's line
// in it selected; false when the page is not there.
bool OpenHelpWindowAt(const CHelpGuide& guide, const std::string& target);
// Shows the window with its keyword index in front, the partial key in the
// filter and the first matching keyword's page; the contents page when
// nothing matches and no page shows yet.
bool OpenHelpWindowIndex(const CHelpGuide& guide, const std::string& partialKey);

// What the help window shows.
struct HelpWindowState {
    bool visible = false;
    // The page's file name and the anchor it was opened at (empty for none).
    std::string page;
    std::string anchor;
    // The top of the anchor's line in the page's visible part, in pixels
    // (0: at the top edge); none without an anchor or when the page lacks it.
    std::optional<int> anchorTop;
    // The page's title.
    std::string title;
    // True when the keyword index is the pane in front.
    bool indexInFront = false;
    // The lines of the contents pane, headings and pages, and the selected one.
    std::vector<std::string> contents;
    std::string selectedContents;
    // The index's filter and the keywords it lists.
    std::string filter;
    std::vector<std::string> listed;
    // The window's frame on the screen.
    int left = 0, top = 0, width = 0, height = 0;
};
HelpWindowState CurrentHelpWindowState();

// Types the text into the index's filter (replacing it), as a user does.
void TypeHelpIndexFilter(const std::string& text);
// Opens the page of the listed keyword at that row, as a double click does;
// false without such a row.
bool ChooseHelpIndexRow(int row);
// Follows a link of the shown page (its href), as a click does.
void FollowHelpLink(const std::string& href);

// Writes the window's picture as a PNG file; false when it is not shown.
bool SaveHelpWindowImage(const std::string& path);
// Hides the window (it keeps its place for the next time).
void CloseHelpWindow();
// Gives the window that size, as the window system does when it settles
// the size of a window just shown.
void ResizeHelpWindow(int width, int height);
// Scrolls the page by lines, up for a negative count, as the mouse wheel or
// the scroll bar's arrows do.
void ScrollHelpPage(int lines);

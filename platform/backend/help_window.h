//-----------------------------------------------------------------------------
// The help window behind the face: one window of the program, not modal,
// with the page on the right and two panes on the left, the contents and
// the keyword index with its filter. It is usable while a modal dialog runs
// (the dialog it was opened from stays open). platform/help.cpp opens it
// with what it shows of the guide; tests read what it shows and write its
// picture. The F1 key is the backend's too; the calls the window makes on
// the guide are the framework's answers (platform/help.cpp).
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/values.h"

class CWnd;

// Context numbers of commands: this base plus the command id.
inline constexpr DWORD kHelpCommandBase = 0x10000;
inline constexpr DWORD HelpContextOfCommand(UINT commandId) {
    return kHelpCommandBase + commandId;
}

// The guide's first page, which links every other page.
inline constexpr const char* kHelpContentsPage = "contents.html";

// A line of the contents: a heading (level 0) or a page under it (level 1).
struct HelpContentsEntry {
    int level = 0;
    std::string title;
    // Where the entry leads; a heading without a link leads nowhere.
    std::string target;
};

struct HelpKeyword {
    std::string keyword;
    // "page.html" or "page.html#anchor".
    std::string target;
};

// What the window shows of a guide: its folder, the lines of its contents,
// and the keywords that match a partial key (CHelpGuide::MatchKeywords).
struct HelpGuidePages {
    std::filesystem::path folder;
    std::vector<HelpContentsEntry> contents;
    std::function<std::vector<HelpKeyword>(const std::string& partialKey)> matchKeywords;
};

// Shows the window at the page (target "page.html[#anchor]" of the guide's
// folder), brought to the front with the contents pane and the page's line
// in it selected; false when the page is not there.
bool OpenHelpWindowAt(const HelpGuidePages& guide, const std::string& target);
// Shows the window with its keyword index in front, the partial key in the
// filter and the first matching keyword's page; the contents page when
// nothing matches and no page shows yet.
bool OpenHelpWindowIndex(const HelpGuidePages& guide, const std::string& partialKey);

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
    // The width the page has beside the contents and index panes.
    int pageWidth = 0;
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
// Closes the window, as its keys do; it is deleted at once, and the next
// request makes a new one.
void CloseHelpWindow();
// Gives the window that size, as the window system does when it settles
// the size of a window just shown.
void ResizeHelpWindow(int width, int height);
// Scrolls the page by lines, up for a negative count, as the mouse wheel or
// the scroll bar's arrows do.
void ScrollHelpPage(int lines);

// F1 opens the help at the open menu's highlighted command, else at the
// window that has the focus, else at the contents. Call once the first
// window exists; further calls do nothing.
void InstallHelpKey();
// What F1 would open now (the context number, 0 for the contents).
DWORD HelpContextOfFocus();

// What the framework answers the window (platform/help.cpp).
// True for "name.html" or "name.html#anchor" with a plain file name
// (letters, digits, '-', '_') and anchor.
bool IsHelpTarget(const std::string& target);
// The page file of a target: the part before '#'.
std::string HelpTargetPage(const std::string& target);

// Opens the help window at the page of the context number; a number the
// map lacks opens the contents page. FALSE when the guide is missing.
BOOL ShowHelpContext(DWORD context);
// Opens the help window at the contents page.
BOOL ShowHelpContents();
// The context number of the window that has the focus: the active page of
// a property sheet, else the dialog, each by its help id or, without one,
// its template id; 0 for a window outside any dialog.
DWORD HelpContextOfWindow(CWnd* focus);

//-----------------------------------------------------------------------------
// The program's help: a guide of HTML pages in one folder, with its contents
// page, a keyword index and a map from context numbers to pages, shown in a
// help window of the program. A command asks for help by context number
// (0x10000 plus the command id), a dialog or property page by its help id;
// the keyword search opens the index at a partial key. F1 opens the page of
// the menu item, property page or dialog that has the focus.
//
// Files of the guide folder:
//   contents.html  the first page, linking every other page
//   context.map    lines "number page.html[#anchor]"; '#' at the start of a
//                  line begins a comment
//   keywords.txt   lines "keyword<TAB>page.html[#anchor]"
// Page names are plain file names in that folder; anything else in the map
// or the index is skipped, so the guide never points outside its folder.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/help_window.h"
#include "platform/strings.h"
#include "platform/win_defs.h"

class CWnd;

// The guide's file names (the contents page's is the face's,
// kHelpContentsPage).
inline constexpr const char* kHelpContextMap = "context.map";
inline constexpr const char* kHelpKeywordFile = "keywords.txt";

// One guide folder as read from its files.
class CHelpGuide {
public:
    // Reads the map and the index of the folder; a missing file reads as
    // empty. Lines that do not parse are skipped and counted.
    static CHelpGuide Load(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // True when the folder holds the contents page.
    bool IsPresent() const;
    // The target of the context number; empty when the map lacks it.
    std::string TargetOfContext(DWORD context) const;
    const std::map<DWORD, std::string>& ContextMap() const { return m_contexts; }
    // Every keyword, sorted without regard to case.
    const std::vector<HelpKeyword>& Keywords() const { return m_keywords; }
    // The keywords that hold every word of the partial key (case ignored):
    // first those that begin with the whole key, then those with a word
    // beginning with each typed word, then those holding each typed word
    // anywhere; in index order within each. Every keyword for an empty key.
    std::vector<HelpKeyword> MatchKeywords(const std::string& partialKey) const;
    // The headings (h2) of the contents page and the links listed under
    // each, in page order; tags are dropped from the titles.
    const std::vector<HelpContentsEntry>& Contents() const { return m_contents; }
    // Lines of the map and the index that were skipped.
    int SkippedLines() const { return m_skipped; }

private:
    std::filesystem::path m_folder;
    std::map<DWORD, std::string> m_contexts;
    std::vector<HelpKeyword> m_keywords;
    std::vector<HelpContentsEntry> m_contents;
    int m_skipped = 0;
};

// Where the guide is: the program sets the function that finds the folder
// (asked at every request, so a guide that appears or goes is noticed).
void SetHelpFolderFinder(std::function<std::filesystem::path()> finder);
std::filesystem::path CurrentHelpFolder();
// True when the guide is there (its contents page exists).
bool HelpAvailable();

// Opens the help window's keyword index with the partial key typed into
// its filter, showing the page of the first keyword that matches.
BOOL ShowHelpSearch(const CString& partialKey);

// The context numbers of commands, the help window itself, what F1 opens,
// and the calls the window makes on the guide (IsHelpTarget,
// HelpTargetPage, ShowHelpContext, ShowHelpContents, HelpContextOfWindow)
// are declared with the face the window stands behind,
// platform/backend/help_window.h.

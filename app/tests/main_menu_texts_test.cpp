// The menu the running main window built, item by item: its label, its
// status-bar prompt and its tool tip each name what the item's command does
// (a label that says "Show Results" on the command that opens the quality
// figures is caught here), and the underlined letters of one pop-up, and of
// the pop-up titles, differ so that Alt+letter reaches every item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/main_frame.h"
#include "platform/menu.h"
#include "started_app_fixture.h"

namespace {

// What each command does, in words its texts must use (lower case): the
// label's, the prompt's and, for a tool bar command, the tool tip's.
struct CommandWords {
    const char* label;
    const char* prompt;
    const char* tip; // nullptr: no tool bar button
};

const std::map<UINT, CommandWords> kCommands = {
    {57600, {"new", "new project", "new project"}},
    {57601, {"open", "opens", "open"}},
    {57602, {"close", "closes", nullptr}},
    {57603, {"save", "saves", "save"}},
    {57604, {"save as", "new name", nullptr}},
    {57607, {"print", "prints the report", "print"}},
    {57609, {"print preview", "report pages", "print preview"}},
    {57606, {"print setup", "printer", nullptr}},
    {57665, {"exit", "quits", nullptr}},
    {33014, {"project information", "project's information", nullptr}},
    {33013, {"project options", "options", nullptr}},
    {33015, {"room", "room", nullptr}},
    {33007, {"application fields", "application fields", nullptr}},
    {33010, {"luminaire types", "luminaire types", nullptr}},
    {33009, {"individual luminaires", "individual luminaires", nullptr}},
    {33005, {"arrangements", "arrangements", nullptr}},
    {33008, {"grids", "grids", nullptr}},
    {33017, {"switching modes", "switching modes", nullptr}},
    {33006, {"drawings", "drawings", nullptr}},
    {33001, {"calculations", "calculations", nullptr}},
    // Presentation: which result views Show Results opens.
    {33003, {"presentation", "result views", nullptr}},
    // Show Results: computes what is missing, opens the result views.
    {33000, {"show results", "result views", "show results"}},
    {33004, {"quality figures", "quality figures", "quality figures"}},
    {33002, {"room luminances", "luminances", nullptr}},
    {33031, {"report setup", "report", nullptr}},
    {33020, {"cost", "costs", nullptr}},
    {59392, {"tool bar", "tool bar", nullptr}},
    {59393, {"status bar", "status bar", nullptr}},
    {33039, {"3-d view", "3-d view", "3-d view"}},
    {33038, {"top view", "from the top", "top view"}},
    {33036, {"left view", "from the left", "left view"}},
    {33037, {"right view", "from the right", "right view"}},
    {33035, {"front view", "from the front", "front view"}},
    {33032, {"back view", "from the back", "back view"}},
    {33030, {"environment", "folders", nullptr}},
    {33026, {"project options defaults", "project options", nullptr}},
    {33023, {"application field defaults", "application fields", nullptr}},
    {33029, {"room defaults", "room", nullptr}},
    {33027, {"report setup defaults", "report setup", nullptr}},
    {33028, {"calculation presentation defaults", "present", nullptr}},
    {33024, {"miscellaneous defaults", "defaults", nullptr}},
    {57648, {"new window", "another window", "new window"}},
    {33042, {"close result views", "result views", "close result views"}},
    {57650, {"cascade", "overlap", "cascade"}},
    {57652, {"tile", "side by side", "tile"}},
    {57649, {"arrange icons", "icons", nullptr}},
    {33043, {"contents", "help", nullptr}},
    {33022, {"search", "searches the help", nullptr}},
    {57664, {"about", "version", nullptr}},
};

// The recent-file item shows file names, not a command's words.
constexpr UINT kRecentFiles = 57616;

// Lower case, without the underline marks and the accelerator after a tab.
std::string Plain(const CString& text) {
    std::string plain;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

char Underlined(const CString& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && text[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    return 0;
}

class MainMenuTexts : public StartedAppFixture {
protected:
    COrvaliteMainFrame* Frame() const {
        return static_cast<COrvaliteMainFrame*>(m_app->m_pMainWnd);
    }
};

TEST_F(MainMenuTexts, EveryItemsLabelPromptAndToolTipNameItsCommand) {
    ASSERT_TRUE(Start());
    CMenu* menu = Frame()->GetMenu();
    ASSERT_NE(menu, nullptr);
    int items = 0;
    std::set<char> titleLetters;
    for (int p = 0; p < menu->GetMenuItemCount(); ++p) {
        CString title;
        menu->GetMenuString(static_cast<UINT>(p), title, MF_BYPOSITION);
        SCOPED_TRACE(title);
        const char titleLetter = Underlined(title);
        EXPECT_NE(titleLetter, 0) << "no underlined letter";
        EXPECT_TRUE(titleLetters.insert(titleLetter).second)
            << "letter " << titleLetter << " twice";
        CMenu* popup = menu->GetSubMenu(p);
        ASSERT_NE(popup, nullptr);
        std::set<char> letters;
        for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
            const UINT id = popup->GetMenuItemID(i);
            if (id == 0 || id == static_cast<UINT>(-1) || id == kRecentFiles)
                continue;
            ++items;
            CString label, prompt;
            popup->GetMenuString(static_cast<UINT>(i), label, MF_BYPOSITION);
            Frame()->GetMessageString(id, prompt);
            const std::string tip = orv::testing::ToolTipOf(&Frame()->ToolBar(), id);
            SCOPED_TRACE("command " + std::to_string(id) + " \"" + label + "\"");
            const auto known = kCommands.find(id);
            ASSERT_NE(known, kCommands.end()) << "a menu item this test does not know";
            const CommandWords& words = known->second;
            EXPECT_NE(Plain(label).find(words.label), std::string::npos) << "label";
            EXPECT_NE(Plain(prompt).find(words.prompt), std::string::npos) << "prompt: " << prompt;
            if (words.tip) {
                EXPECT_NE(Plain(tip).find(words.tip), std::string::npos) << "tool tip: " << tip;
            }
            const char letter = Underlined(label);
            EXPECT_NE(letter, 0) << "no underlined letter";
            EXPECT_TRUE(letters.insert(letter).second) << "letter " << letter << " twice";
        }
    }
    EXPECT_GT(items, 40);
}

} // namespace

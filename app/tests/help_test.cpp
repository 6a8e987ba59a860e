// The user guide shipped beside the program and the help it opens: every
// context number the program can ask for reaches a page and anchor that
// exist, every link, map entry and keyword of the guide does too, a partial
// key finds its keywords, and Help Contents, Search and F1 in a dialog, on a
// sheet's page and on a menu item open the right page headless. The help
// window's pictures go to <build>/app/tests/help_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/main_frame.h"
#include "app/scene_builder.h"
#include "app/shipped_help.h"
#include "command_fixture.h"
#include "controls/string_table.h"
#include "drawing/tests/project_fixture.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "edit_field_grid_calc/quality_figures.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "edit_room_lum/lum_sheet.h"
#include "options/room_default_dlg.h"
#include "platform/data_folder.h"
#include "platform/help.h"
#include "platform/help_window.h"
#include "platform/property_sheet.h"
#include "platform/resources.h"
#include "platform/testing/desktop_probe.h"
#include "platform/testing/input_driver.h"
#include "report/rep_setup_sheet.h"
#include "selection/locate_database.h"
#include "started_app_fixture.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::PostTask;

// The help key (the window system's VK_F1).
constexpr UINT kF1 = 0x70;
constexpr UINT kHelpContents = 33043;
constexpr UINT kHelpSearch = 33022;

fs::path ShippedGuideFolder() {
    return FindShippedHelp(DataRoot());
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The anchors a page defines (<a name="...">).
std::set<std::string> AnchorsOf(const fs::path& page) {
    static std::map<fs::path, std::set<std::string>> cache;
    auto [it, added] = cache.try_emplace(page);
    if (added) {
        const std::string text = ReadFile(page);
        const std::regex name(R"re(<a name="([^"]+)")re");
        for (auto m = std::sregex_iterator(text.begin(), text.end(), name);
             m != std::sregex_iterator(); ++m)
            it->second.insert((*m)[1]);
    }
    return it->second;
}

// Empty when the target names a page of the folder and, with '#', an
// anchor of that page; else what is wrong.
std::string CheckTarget(const fs::path& folder, const std::string& target) {
    if (!IsHelpTarget(target))
        return "not a page of the folder: " + target;
    const fs::path page = folder / HelpTargetPage(target);
    if (!fs::is_regular_file(page))
        return "no page " + target;
    const auto hash = target.find('#');
    if (hash != std::string::npos && !AnchorsOf(page).count(target.substr(hash + 1)))
        return "no anchor " + target;
    return {};
}

void AddMenuItems(const std::vector<MenuItemTemplate>& items, std::set<UINT>* ids) {
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_POPUP)
            AddMenuItems(item.items, ids);
        else if (item.id)
            ids->insert(item.id);
    }
}

struct ContextCase {
    std::string origin;
    DWORD context;
};

// Every context number the program can ask for, with where it comes from.
std::vector<ContextCase> ProgramContexts() {
    std::vector<ContextCase> cases;
    // Commands: the main menu (all editions share menu 1012 and remove
    // items), the tool bar and the views' context menu.
    std::set<UINT> commands;
    const MenuTemplate* menu = FindMenuTemplate(kMainFrameResource);
    EXPECT_NE(menu, nullptr);
    if (menu)
        AddMenuItems(menu->items, &commands);
    if (const ToolBarTemplate* bar = FindToolBarTemplate(kMainFrameResource))
        for (UINT id : bar->ids)
            if (id)
                commands.insert(id);
    for (UINT id : {kCmdEditObject, kCmdGroupIntoArr, kCmdDeleteSelected, kCmdMakeArrFree,
                    kCmdUngroupArr, kCmdDesymmetrizeArr, kCmdCopyView})
        commands.insert(id);
    for (UINT id : commands)
        cases.push_back({"command " + std::to_string(id), HelpContextOfCommand(id)});
    // Help ids the dialogs and pages set.
    const auto range = [&cases](const std::string& origin, DWORD first, DWORD last) {
        for (DWORD n = first; n <= last; ++n)
            cases.push_back({origin, n});
    };
    range("arrangement and luminaire sheet pages", 26000, 26033);
    range("luminaire details pages", 26200, 26217);
    cases.push_back({"individual luminaires page", kLumPageHelpId});
    cases.push_back({"luminaire view page", kLumViewPageHelpId});
    for (int16_t type = 0; type <= 15; ++type)
        cases.push_back({"field dialog of type " + std::to_string(type), FieldHelpContext(type)});
    cases.push_back({"calculation dialog", 2001});
    cases.push_back({"calculation details", 25200});
    for (UINT id : {CRepSetupSheet::kContentsHelp, CRepSetupSheet::kLayoutHelp,
                    CRepSetupSheet::kDefContentsHelp, CRepSetupSheet::kDefLayoutHelp})
        cases.push_back({"report setup page", id});
    for (DWORD id : {27600, 27601, 27602, 27604, 27605, 27606, 27607})
        cases.push_back({"road profile sheet and its dialogs", id});
    for (DWORD id : {26403, 26404, 26405, 26406, 26407, 26408, 26409, 26410, 26411, 26412, 26413,
                     26414, 26415, 26416, 26417, 26418, 26424, 26425, 26426})
        cases.push_back({"application field defaults page", id});
    cases.push_back({"luminaire database browse dialog", CVexDatabaseBrowseDialog::kHelpId});
    // Every dialog and page without a help id asks by its template.
    for (int id = 1; id < 65536; ++id)
        if (FindDialogTemplate(id))
            cases.push_back({"dialog template " + std::to_string(id), static_cast<DWORD>(id)});
    return cases;
}

class ShippedGuide : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = ShippedGuideFolder();
        ASSERT_FALSE(m_folder.empty()) << "no guide in " << DataRoot();
        m_guide = CHelpGuide::Load(m_folder);
    }
    fs::path m_folder;
    CHelpGuide m_guide;
};

TEST_F(ShippedGuide, EveryContextTheProgramAsksForOpensAPageAndAnchorThatExist) {
    const std::vector<ContextCase> cases = ProgramContexts();
    // The menus, the sheets and the templates were all found.
    ASSERT_GT(cases.size(), 250u);
    for (const ContextCase& c : cases) {
        const std::string target = m_guide.TargetOfContext(c.context);
        EXPECT_FALSE(target.empty()) << c.origin << " (" << c.context << ") has no page";
        if (!target.empty()) {
            EXPECT_EQ(CheckTarget(m_folder, target), "") << c.origin << " (" << c.context << ")";
        }
    }
    // Help Contents asks for the contents page itself.
    EXPECT_EQ(m_guide.TargetOfContext(HelpContextOfCommand(kHelpContents)), kHelpContentsPage);
}

TEST_F(ShippedGuide, EveryLinkMapEntryAndKeywordReachesAPageAndAnchor) {
    EXPECT_EQ(m_guide.SkippedLines(), 0);
    for (const auto& [context, target] : m_guide.ContextMap())
        EXPECT_EQ(CheckTarget(m_folder, target), "") << "context " << context;
    ASSERT_GT(m_guide.Keywords().size(), 50u);
    std::set<std::string> keywords;
    for (const HelpKeyword& k : m_guide.Keywords()) {
        EXPECT_EQ(CheckTarget(m_folder, k.target), "") << "keyword " << k.keyword;
        EXPECT_TRUE(keywords.insert(k.keyword).second) << "keyword twice: " << k.keyword;
    }
    const std::regex href(R"re(href="([^"]*)")re");
    std::set<std::string> pages, linkedFromContents;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string name = entry.path().filename().string();
        pages.insert(name);
        const std::string text = ReadFile(entry.path());
        EXPECT_NE(text.find("<title>"), std::string::npos) << name << " has no title";
        for (auto m = std::sregex_iterator(text.begin(), text.end(), href);
             m != std::sregex_iterator(); ++m) {
            EXPECT_EQ(CheckTarget(m_folder, (*m)[1]), "") << "link in " << name;
            if (name == kHelpContentsPage)
                linkedFromContents.insert(HelpTargetPage((*m)[1]));
        }
    }
    pages.erase(kHelpContentsPage);
    ASSERT_GE(pages.size(), 15u);
    for (const std::string& page : pages)
        EXPECT_TRUE(linkedFromContents.count(page)) << page << " is not in the contents";
}

struct KeyCase {
    const char* name;
    const char* partialKey;
    // The first keyword found and its target; none for null.
    const char* first;
    const char* target;
};

const KeyCase kKeyCases[] = {
    {"whole_keyword", "Road schemes", "Road schemes", "road.html#schemes"},
    {"partial_key", "road s", "Road schemes", "road.html#schemes"},
    {"case_ignored", "SHOW", "Show Results", "results.html#show"},
    {"first_of_several", "iso", "Iso contours", "results.html#show"},
    {"abbreviation", "ugr", "UGR", "calculations.html#kinds"},
    {"later_word", "database", "Luminaire database", "luminaire_database.html#database"},
    {"words_in_any_order", "database lumin", "Luminaire database",
     "luminaire_database.html#database"},
    {"lumen_method", "lumen", "Lumen method", "room.html#definition"},
    {"inside_a_word", "ometric", "Photometric files", "luminaire_database.html#files"},
    {"word_begun_before_word_inside", "file", "Eulumdat files", "luminaire_database.html#files"},
    {"threshold_of_the_road", "threshold road", "Threshold increment (road luminance)",
     "results.html#quality"},
    {"nothing_holds_it", "zz", nullptr, nullptr},
    {"every_word_needed", "database zz", nullptr, nullptr},
};

class KeywordSearch : public ShippedGuide, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeywordSearch, FindsTheKeywordsThatHoldEachWordOfThePartialKey) {
    const KeyCase& c = GetParam();
    const std::vector<HelpKeyword> found = m_guide.MatchKeywords(c.partialKey);
    if (!c.first) {
        EXPECT_TRUE(found.empty());
        return;
    }
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().keyword, c.first);
    EXPECT_EQ(found.front().target, c.target);
    EXPECT_LT(found.size(), m_guide.Keywords().size());
}

INSTANTIATE_TEST_SUITE_P(Help, KeywordSearch, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The threshold increment of every edition: obtrusive light (Area), road
// luminance and the road schemes (Road).
TEST_F(ShippedGuide, ThresholdFindsTheAreaAndTheRoadPages) {
    std::set<std::string> pages;
    for (const HelpKeyword& k : m_guide.MatchKeywords("threshold"))
        pages.insert(k.target.substr(0, k.target.find('#')));
    EXPECT_EQ(pages, (std::set<std::string>{"calculations.html", "results.html", "road.html"}));
}

TEST_F(ShippedGuide, AnEmptyPartialKeyListsEveryKeyword) {
    EXPECT_EQ(m_guide.MatchKeywords("").size(), m_guide.Keywords().size());
}

// --- The help commands and F1 in the running program -------------------------

void SavePicture(const char* name) {
    EXPECT_TRUE(SaveHelpWindowImage(std::string(ORV_APP_TEST_OUTPUT "/") + name));
}

class HelpCommands : public StartedAppFixture {
protected:
    void TearDown() override {
        CloseHelpWindow();
        StartedAppFixture::TearDown();
    }
    COrvaliteMainFrame* Frame() const {
        return static_cast<COrvaliteMainFrame*>(m_app->m_pMainWnd);
    }
    bool Greyed(UINT id) {
        const int help = 8;
        CMenu* popup = Frame()->GetMenu()->GetSubMenu(help);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), help);
        return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
};

TEST_F(HelpCommands, AreGreyedWithoutTheGuideAndFindItInTheDataFolder) {
    ASSERT_TRUE(Start());
    TempFolder data;
    m_app->SetDataFolder(data.Path());
    EXPECT_TRUE(Greyed(kHelpContents));
    EXPECT_TRUE(Greyed(kHelpSearch));
    EXPECT_FALSE(ShowHelpContents());
    EXPECT_FALSE(CurrentHelpWindowState().visible);
    const fs::path help = DataPath(DataKind::Help, data.Path());
    fs::create_directories(help);
    fs::copy(ShippedGuideFolder(), help, fs::copy_options::recursive);
    EXPECT_FALSE(Greyed(kHelpContents));
    EXPECT_FALSE(Greyed(kHelpSearch));
    EXPECT_EQ(HelpFolder(m_app->DataFolder()), help.lexically_normal());
    // A folder without its contents page is no guide.
    fs::remove(help / kHelpContentsPage);
    EXPECT_TRUE(HelpFolder(m_app->DataFolder()).empty());
    EXPECT_TRUE(Greyed(kHelpContents));
}

TEST_F(HelpCommands, ContentsOpensTheContentsPageAndSearchTheKeywordIndex) {
    ASSERT_TRUE(Start());
    ASSERT_FALSE(Greyed(kHelpContents));
    // The main window away from the screen's top-left corner.
    Frame()->MoveWindow(CRect(300, 200, 1000, 700));
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), kHelpContents));
    orv::testing::RunIdle();
    HelpWindowState state = CurrentHelpWindowState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.page, kHelpContentsPage);
    EXPECT_EQ(state.title, "Orvalite Help: Contents");
    EXPECT_FALSE(state.indexInFront);
    // The contents pane: the headings of the contents page and its pages.
    ASSERT_GT(state.contents.size(), 20u);
    EXPECT_EQ(state.contents.front(), "Getting started");
    EXPECT_NE(std::find(state.contents.begin(), state.contents.end(), "Road design (Road edition)"),
              state.contents.end());
    EXPECT_EQ(state.contents.back(), "Using the help");
    EXPECT_EQ(state.selectedContents, "");
    // It opens over the program's window, not in the screen's corner.
    EXPECT_GT(state.left, 0);
    EXPECT_GT(state.top, 0);
    CRect frame;
    Frame()->GetWindowRect(&frame);
    EXPECT_TRUE(frame.PtInRect(CPoint(state.left + state.width / 2, state.top + state.height / 2)))
        << state.left << "," << state.top << " " << state.width << "x" << state.height << " over "
        << frame.left << "," << frame.top << " " << frame.Width() << "x" << frame.Height();
    SavePicture("help_contents.png");

    // A link of the page opens its page at the anchor.
    FollowHelpLink("report.html#printing");
    EXPECT_EQ(CurrentHelpWindowState().page, "report.html");
    EXPECT_EQ(CurrentHelpWindowState().anchor, "printing");
    EXPECT_TRUE(ShowHelpContext(HelpContextOfCommand(kHelpSearch)));
    EXPECT_EQ(CurrentHelpWindowState().selectedContents, "Using the help");
    FollowHelpLink("report.html#printing");
    // Links leave the guide's folder never.
    FollowHelpLink("../index.html");
    FollowHelpLink("file:///etc/passwd");
    EXPECT_EQ(CurrentHelpWindowState().page, "report.html");

    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(Frame(), kHelpSearch));
    orv::testing::RunIdle();
    state = CurrentHelpWindowState();
    EXPECT_TRUE(state.indexInFront);
    EXPECT_EQ(state.filter, "");
    const CHelpGuide guide = CHelpGuide::Load(HelpFolder(m_app->DataFolder()));
    EXPECT_EQ(state.listed.size(), guide.Keywords().size());
    // Typing narrows the index; choosing a keyword opens its page.
    TypeHelpIndexFilter("road s");
    // The keyword that begins so first, then those with words that begin so,
    // then those that hold the words anywhere.
    EXPECT_EQ(CurrentHelpWindowState().listed,
              (std::vector<std::string>{"Road schemes", "Optimisation of road schemes",
                                        "Threshold increment (road schemes)", "Road design",
                                        "Threshold increment (road luminance)"}));
    ASSERT_TRUE(ChooseHelpIndexRow(0));
    EXPECT_EQ(CurrentHelpWindowState().page, "road.html");
    EXPECT_EQ(CurrentHelpWindowState().anchor, "schemes");
    SavePicture("help_search.png");
    // A word inside a keyword finds it: the database's page.
    TypeHelpIndexFilter("database");
    state = CurrentHelpWindowState();
    EXPECT_NE(std::find(state.listed.begin(), state.listed.end(), "Luminaire database"),
              state.listed.end());
    EXPECT_TRUE(ShowHelpSearch("database"));
    EXPECT_EQ(CurrentHelpWindowState().page, "luminaire_database.html");
    EXPECT_EQ(CurrentHelpWindowState().anchor, "database");
    // A search with a partial key shows its first keyword's page.
    EXPECT_TRUE(ShowHelpSearch("obst"));
    EXPECT_EQ(CurrentHelpWindowState().page, "objects.html");
    EXPECT_EQ(CurrentHelpWindowState().anchor, "obstacles");
}

TEST_F(HelpCommands, F1OnAHighlightedMenuItemOpensItsCommandsPage) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(orv::testing::ClickMenuTitle(Frame(), 0));
    // Down highlights the first item, File > New.
    orv::testing::KeyClick(VK_DOWN);
    ASSERT_EQ(HelpContextOfFocus(), HelpContextOfCommand(57600));
    orv::testing::KeyClick(kF1);
    orv::testing::RunIdle();
    const HelpWindowState state = CurrentHelpWindowState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.page, "starting.html");
    EXPECT_EQ(state.anchor, "files");
    // The menu closed.
    EXPECT_TRUE(orv::testing::OpenPopupItems().empty());
}

std::string Describe(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
}

CRect HelpWindowRect(const HelpWindowState& state) {
    return CRect(state.left, state.top, state.left + state.width, state.top + state.height);
}

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// F1 in a dialog opens the dialog's page in a help window beside the
// dialog, within the screen's work area: where the dialog opens, and
// moved to either edge of the screen so that only the other side has
// room. The dialog stays open and usable.
TEST_F(HelpCommands, F1InADialogOpensTheDialogsPageBesideTheDialog) {
    ASSERT_TRUE(Start());
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    enum class Where { AsOpened, LeftEdge, RightEdge };
    const struct {
        const char* name;
        Where where;
    } cases[] = {{"as_opened", Where::AsOpened},
                 {"at_the_left_edge", Where::LeftEdge},
                 {"at_the_right_edge", Where::RightEdge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpWindowState state;
        CRect caller;
        PostTask([&] {
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dynamic_cast<CRoomDefaultDialog*>(dialog), nullptr);
            dialog->GetWindowRect(&caller);
            const int x = c.where == Where::LeftEdge    ? work.left
                          : c.where == Where::RightEdge ? work.right - caller.Width()
                                                        : caller.left;
            dialog->MoveWindow(CRect(x, caller.top, x + caller.Width(), caller.bottom));
            dialog->GetWindowRect(&caller);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            orv::testing::KeyClick(kF1);
            state = CurrentHelpWindowState();
            if (c.where == Where::AsOpened)
                SavePicture("help_f1_dialog.png");
            // The dialog is still open, and usable.
            EXPECT_EQ(orv::testing::ModalWindow(), dialog);
            CloseHelpWindow();
            static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
        });
        orv::testing::SendCommand(33029);
        EXPECT_TRUE(state.visible);
        EXPECT_EQ(state.page, "options.html");
        EXPECT_EQ(state.anchor, "room-defaults");
        const CRect help = HelpWindowRect(state);
        const std::string where =
            Describe(help) + " beside " + Describe(caller) + " in " + Describe(work);
        EXPECT_GE(help.left, work.left) << where;
        EXPECT_LE(help.right, work.right) << where;
        EXPECT_GE(help.top, work.top) << where;
        EXPECT_LE(help.bottom, work.bottom) << where;
        if (c.where == Where::LeftEdge) {
            EXPECT_GE(help.left, caller.right) << where;
        }
        if (c.where == Where::RightEdge) {
            EXPECT_LE(help.right, caller.left) << where;
        }
        const int roomLeft = caller.left - work.left, roomRight = work.right - caller.right;
        if (std::max(roomLeft, roomRight) >= help.Width()) {
            EXPECT_FALSE(Overlap(help, caller)) << where;
        } else {
            // No side has room: as far aside as the screen lets it, on the
            // side with more room, the dialog's middle in sight.
            EXPECT_EQ(roomLeft > roomRight ? help.left : help.right,
                      roomLeft > roomRight ? work.left : work.right)
                << where;
            EXPECT_FALSE(help.PtInRect(
                CPoint((caller.left + caller.right) / 2, (caller.top + caller.bottom) / 2)))
                << where;
        }
    }
}

// With hardly any room beside the dialog (a work area just larger than
// it), the help window stands within the work area and leaves the dialog's
// OK and Cancel buttons free; so too when the window manager framed the
// dialog a caption's height low at first and then moved it up to where it
// was asked for without telling the program.
TEST_F(HelpCommands, F1InADialogWithoutRoomBesideLeavesItsButtonsFree) {
    ASSERT_TRUE(Start());
    for (const bool framedLow : {false, true}) {
        SCOPED_TRACE(framedLow ? "framed low at first" : "framed where asked");
        std::optional<orv::testing::ScopedWindowManager> manager;
        if (framedLow)
            manager.emplace();
        HelpWindowState state;
        CRect caller, framed, area, ok, cancel;
        PostTask([&] {
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            dialog->GetWindowRect(&caller);
            area = CRect(caller.left - 40, caller.top - 40, caller.right + 40, caller.bottom + 40);
            const orv::testing::ScopedWorkArea cramped(area);
            dialog->GetDlgItem(IDOK)->GetWindowRect(&ok);
            dialog->GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
            if (framedLow) {
                orv::testing::FrameWindow(dialog, caller.left, caller.top + 19);
                orv::testing::ProcessEvents();
            }
            dialog->GetWindowRect(&framed);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            orv::testing::KeyClick(kF1);
            state = CurrentHelpWindowState();
            CloseHelpWindow();
            static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
        });
        orv::testing::SendCommand(33029);
        ASSERT_TRUE(state.visible);
        EXPECT_EQ(framed, caller) << "the dialog where it was asked for";
        const CRect help = HelpWindowRect(state);
        const std::string where = Describe(help) + " beside " + Describe(caller) + " in " +
                                  Describe(area) + ", OK " + Describe(ok) + ", Cancel " +
                                  Describe(cancel);
        EXPECT_GE(help.left, area.left) << where;
        EXPECT_LE(help.right, area.right) << where;
        EXPECT_GE(help.top, area.top) << where;
        EXPECT_LE(help.bottom, area.bottom) << where;
        EXPECT_FALSE(Overlap(help, ok)) << where;
        EXPECT_FALSE(Overlap(help, cancel)) << where;
        // Narrowed, the page keeps most of the width, its words whole.
        EXPECT_GE(state.pageWidth, help.Width() / 2) << where;
    }
}

// Escape, Ctrl+W and Alt+F4 close the help window, which handles them
// itself (without a window manager none would offer Alt+F4), and the
// window it was asked from has the keys again: the dialog, or the
// program's window.
TEST_F(HelpCommands, TheHelpWindowClosesByKeysAndHandsTheKeysBack) {
    ASSERT_TRUE(Start());
    const struct {
        const char* name;
        UINT key;
        bool control;
        bool alt;
    } keys[] = {{"escape", VK_ESCAPE, false, false},
                {"ctrl_w", 'W', true, false},
                {"alt_f4", VK_F4, false, true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // From the program's window.
        ASSERT_TRUE(orv::testing::ActivateWindow(Frame()));
        orv::testing::KeyClick(kF1);
        ASSERT_TRUE(CurrentHelpWindowState().visible);
        orv::testing::KeyClick(k.key, false, k.control, k.alt);
        EXPECT_FALSE(CurrentHelpWindowState().visible);
        // The program's window has the keys: F1 there opens the help again.
        orv::testing::KeyClick(kF1);
        EXPECT_TRUE(CurrentHelpWindowState().visible);
        CloseHelpWindow();
        // From a dialog, which stays open.
        bool dialogHasTheKeys = false;
        bool closed = false;
        PostTask([&] {
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dynamic_cast<CRoomDefaultDialog*>(dialog), nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            orv::testing::KeyClick(kF1);
            if (CurrentHelpWindowState().visible) {
                orv::testing::KeyClick(k.key, false, k.control, k.alt);
                closed = !CurrentHelpWindowState().visible;
            }
            CWnd* focus = CWnd::GetFocus();
            dialogHasTheKeys = focus == dialog || (focus && dialog->IsChild(focus));
            EXPECT_EQ(orv::testing::ModalWindow(), dialog);
            static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
        });
        orv::testing::SendCommand(33029);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(dialogHasTheKeys);
    }
}

TEST_F(HelpCommands, F1OnASheetOpensTheActivePagesPage) {
    ASSERT_TRUE(Start());
    std::vector<std::pair<std::string, std::string>> shown;
    PostTask([&shown] {
        auto* sheet = dynamic_cast<CPropertySheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        for (int page = 0; page < 2; ++page) {
            sheet->SetActivePage(page);
            orv::testing::ProcessEvents();
            orv::testing::KeyClick(kF1);
            const HelpWindowState state = CurrentHelpWindowState();
            shown.emplace_back(state.page, state.anchor);
            if (page == 1)
                SavePicture("help_f1_sheet.png");
        }
        sheet->EndDialog(IDCANCEL);
    });
    // Report Setup Defaults: the contents page (27400), then the layout page (27402).
    orv::testing::SendCommand(33027);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"report.html", "contents"},
                                                                       {"report.html", "layout"}}));
}

// The luminaire sheet's pages carry their own help ids.
class HelpOnLuminaireSheet : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // As the main frame does when the program starts.
        SetHelpFolderFinder([] { return ShippedGuideFolder(); });
        InstallHelpKey();
        CLumType* type =
            MakeLumType(Shape(kShapeBox, 0.6f, 0.6f, 0.1f), Shape(kShapeNone, 0)).release();
        type->SetName("Box");
        Project().AddLumType(type);
    }
    void TearDown() override {
        CloseHelpWindow();
        SetHelpFolderFinder(nullptr);
        CommandFixture::TearDown();
    }
};

TEST_F(HelpOnLuminaireSheet, F1OnEachPageOpensThatPagesSection) {
    std::vector<DWORD> contexts;
    std::vector<std::string> anchors;
    PostTask([&] {
        auto* sheet = dynamic_cast<CIndividualLumsSheet*>(orv::testing::ModalWindow());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
        for (int page = 0; page < sheet->GetPageCount(); ++page) {
            sheet->SetActivePage(page);
            orv::testing::ProcessEvents();
            contexts.push_back(HelpContextOfFocus());
            orv::testing::KeyClick(kF1);
            anchors.push_back(CurrentHelpWindowState().anchor);
        }
        SavePicture("help_f1_luminaire_sheet.png");
        sheet->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(33009, CN_COMMAND, nullptr));
    EXPECT_EQ(contexts, (std::vector<DWORD>{kLumPageHelpId, kLumViewPageHelpId}));
    EXPECT_EQ(anchors, (std::vector<std::string>{"luminaire", "view"}));
    EXPECT_EQ(CurrentHelpWindowState().page, "luminaires.html");
    EXPECT_FALSE(CurrentHelpWindowState().indexInFront);
    EXPECT_EQ(CurrentHelpWindowState().selectedContents, "Individual luminaires");
}

// At 1024 x 768 the wide list dialogs, a list with New, Delete (and
// Duplicate) beside it and OK and Cancel below them, leave no room beside
// them: F1 opens the help over the dialog's edge away from its buttons, as
// far aside as the screen lets it and wide enough to read, and leaves every
// one of its buttons free.
TEST_F(HelpOnLuminaireSheet, F1InAWideListDialogAt1024By768LeavesItsButtonsFree) {
    const CRect screen(0, 0, 1024, 768);
    const orv::testing::ScopedWorkArea workArea(screen);
    m_app->m_pMainWnd->MoveWindow(screen);
    const int kNarrowest = 300; // the help window's narrowest width
    const struct {
        const char* name;
        UINT command;
        std::vector<int> buttons;
    } cases[] = {
        {"switching_modes", 33017, {4606, 4603, 4604, 4605, IDOK, IDCANCEL}},
        {"observers", 33011, {4302, 4301, IDOK, IDCANCEL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpWindowState state;
        CRect caller;
        std::vector<CRect> buttons;
        PostTask([&] {
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            dialog->GetWindowRect(&caller);
            for (const int id : c.buttons)
                if (CWnd* button = dialog->GetDlgItem(id); button && button->IsWindowVisible()) {
                    CRect r;
                    button->GetWindowRect(&r);
                    buttons.push_back(r);
                }
            orv::testing::KeyClick(kF1);
            orv::testing::ProcessEvents();
            state = CurrentHelpWindowState();
            EXPECT_TRUE(orv::testing::SaveScreenImage(
                screen, std::string(ORV_APP_TEST_OUTPUT "/help_f1_") + c.name + "_1024x768.png"));
            CloseHelpWindow();
            static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(c.command, CN_COMMAND, nullptr));
        ASSERT_TRUE(state.visible);
        const CRect help = HelpWindowRect(state);
        const std::string where = Describe(help) + " beside " + Describe(caller);
        EXPECT_GE(buttons.size(), 4u) << "the dialog shows its buttons";
        EXPECT_TRUE(screen.PtInRect(CPoint(help.left, help.top)) && help.right <= screen.right &&
                    help.bottom <= screen.bottom)
            << where;
        for (const CRect& button : buttons)
            EXPECT_FALSE(Overlap(help, button)) << where << ", over " << Describe(button);
        EXPECT_LT(std::max(caller.left - screen.left, screen.right - caller.right), kNarrowest)
            << "no room beside " << Describe(caller);
        // The buttons stand at the dialog's right: the help at the left edge.
        EXPECT_EQ(help.left, screen.left) << where;
        EXPECT_GE(help.Width(), kNarrowest) << where;
        EXPECT_GE(help.Height(), kNarrowest) << where;
        EXPECT_GE(state.pageWidth, help.Width() / 2) << where;
    }
}

// F1 in Quality Figures opens its section, the last of its page, with the
// heading whole at the top, also while the window's size settles after it
// is shown; once the user scrolls, the page stays where the user put it.
TEST_F(HelpOnLuminaireSheet, F1InQualityFiguresShowsItsHeadingAtTheTop) {
    std::vector<std::optional<int>> tops;
    std::optional<int> afterScrolling;
    PostTask([&] {
        CWnd* dialog = orv::testing::ModalWindow();
        ASSERT_NE(dynamic_cast<CQualityFigures*>(dialog), nullptr);
        ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
        orv::testing::KeyClick(kF1);
        orv::testing::ProcessEvents();
        tops.push_back(CurrentHelpWindowState().anchorTop);
        for (const auto& [width, height] : {std::pair{1400, 700}, {640, 420}, {960, 680}}) {
            ResizeHelpWindow(width, height);
            orv::testing::ProcessEvents();
            tops.push_back(CurrentHelpWindowState().anchorTop);
        }
        SavePicture("help_f1_quality_figures.png");
        ScrollHelpPage(-6);
        ResizeHelpWindow(900, 600);
        orv::testing::ProcessEvents();
        afterScrolling = CurrentHelpWindowState().anchorTop;
        static_cast<CDialog*>(dialog)->EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kCmdQualityFigures, CN_COMMAND, nullptr));
    EXPECT_EQ(CurrentHelpWindowState().page, "results.html");
    EXPECT_EQ(CurrentHelpWindowState().anchor, "quality");
    ASSERT_EQ(tops.size(), 4u);
    for (size_t i = 0; i < tops.size(); ++i) {
        ASSERT_TRUE(tops[i].has_value()) << i;
        EXPECT_NEAR(*tops[i], 0, 1) << "size " << i;
    }
    ASSERT_TRUE(afterScrolling.has_value());
    EXPECT_GT(*afterScrolling, 0) << "scrolled up by the user, the heading moved down";
}

} // namespace

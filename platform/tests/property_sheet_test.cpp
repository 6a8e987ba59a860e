// Property sheets of the stand-in: pages created when first shown, the
// standard buttons by the sheet's flags, leaving a page that refuses, OK
// applying every created page, Cancel and WM_CLOSE resetting them; the
// focus the sheet opens with; every tab in view at the size the sheet
// opens with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/property_sheet.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/tab_driver.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::PostTask;

namespace {

class Page : public CPropertyPage {
public:
    explicit Page(UINT id) : CPropertyPage(id) {}
    BOOL OnKillActive() override { return allowLeave; }
    BOOL OnApply() override {
        ++applied;
        return TRUE;
    }
    void OnReset() override { ++reset; }
    bool allowLeave = true;
    int applied = 0, reset = 0;
};

class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        UseStandInTemplates();
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
    }
    // Runs the sheet; step runs inside it with the sheet active.
    int Run(std::function<void()> step) {
        PostTask([this, step] {
            orv::testing::ActivateWindow(&m_sheet);
            step();
        });
        return m_sheet.DoModal();
    }
    bool Visible(int id) { return m_sheet.GetDlgItem(id)->IsWindowVisible(); }

    CPropertySheet m_sheet{"Sheet"};
    Page m_first{730}, m_second{740};
};

TEST_F(Sheets, PagesAreCreatedWhenFirstShown) {
    bool secondBefore = true, firstHidden = false;
    CString tab;
    const int result = Run([&] {
        secondBefore = m_second.m_hWnd != nullptr;
        m_sheet.SetActivePage(1);
        firstHidden = !m_first.IsWindowVisible();
        m_sheet.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(secondBefore);
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1) << "the sheet opens on that page next time";
    EXPECT_EQ(m_first.GetTabTitle(), "First") << "the template's caption without PSP_USETITLE";
}

TEST_F(Sheets, StandardButtonsFollowTheFlags) {
    bool apply = false, help = true, ok = false;
    Run([&] {
        ok = Visible(IDOK);
        apply = Visible(ID_APPLY_NOW);
        help = Visible(IDHELP);
        m_sheet.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(apply);
    EXPECT_FALSE(help);
    m_sheet.m_psh.dwFlags = PSH_NOAPPLYNOW | PSH_HASHELP;
    Run([&] {
        apply = Visible(ID_APPLY_NOW);
        help = Visible(IDHELP);
        m_sheet.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(apply);
    EXPECT_TRUE(help);
}

TEST_F(Sheets, APageThatRefusesKeepsTheSheetOpen) {
    bool stayed = false;
    const int result = Run([&] {
        m_first.allowLeave = false;
        EXPECT_FALSE(m_sheet.SetActivePage(1));
        m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        stayed = m_sheet.IsWindowVisible();
        m_first.allowLeave = true;
        m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_first.applied, 1);
    EXPECT_EQ(m_second.applied, 0) << "a page never shown has nothing to apply";
}

TEST_F(Sheets, CloseMessageCancelsAndResetsCreatedPages) {
    const int result = Run([&] {
        m_sheet.SetActivePage(1);
        m_sheet.PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_first.reset, 1);
    EXPECT_EQ(m_second.reset, 1);
    EXPECT_EQ(m_first.applied, 0);
}

// Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and
// Ctrl+Page Up the previous one, round the ends, from the tab control (which
// keeps the focus) or from a page's control (the focus goes to the new
// page's first control); a page that refuses to be left stays.
TEST_F(Sheets, CtrlTabAndCtrlPageKeysSwitchPages) {
    Page third{730};
    m_sheet.AddPage(&third);
    struct Step {
        UINT key;
        bool shift;
        int page;
    } const steps[] = {{VK_TAB, false, 1},  {VK_TAB, false, 2},  {VK_TAB, false, 0},
                       {VK_TAB, true, 2},   {VK_NEXT, false, 0}, {VK_PRIOR, false, 2},
                       {VK_PRIOR, false, 1}};
    Run([&] {
        CWnd* tab = m_sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
        tab->SetFocus();
        for (const Step& s : steps) {
            orv::testing::KeyClick(s.key, s.shift, true);
            EXPECT_EQ(m_sheet.GetActiveIndex(), s.page) << s.key << (s.shift ? " with Shift" : "");
            EXPECT_EQ(CWnd::GetFocus(), tab);
        }
        // From a page's control: the next page's first control has the focus.
        CWnd* edit = m_second.GetDlgItem(741);
        edit->SetFocus();
        orv::testing::KeyClick(VK_NEXT, false, true);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
        EXPECT_EQ(CWnd::GetFocus(), third.GetDlgItem(731));
        orv::testing::KeyClick(VK_TAB, true, true);
        EXPECT_EQ(CWnd::GetFocus(), edit);
        m_second.allowLeave = false;
        orv::testing::KeyClick(VK_TAB, false, true);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1) << "the page refused to be left";
        m_second.allowLeave = true;
        m_sheet.EndDialog(IDCANCEL);
    });
}

// The tab control given the focus by the keyboard marks its current tab:
// the tab looks otherwise than with the focus on the page, and otherwise
// than with the focus given by a click on the tab (no key pressed yet).
TEST_F(Sheets, TheTabControlShowsItsFocus) {
    Run([&] {
        CWnd* tab = m_sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
        orv::testing::TabBarLayout layout;
        ASSERT_TRUE(orv::testing::GetTabBarLayout(tab, &layout));
        ASSERT_FALSE(layout.tabs.empty());
        auto currentTab = [&] {
            orv::testing::ProcessEvents();
            int width = 0, height = 0;
            const std::vector<COLORREF> all = orv::testing::WindowPixels(tab, &width, &height);
            std::vector<COLORREF> pixels;
            const CRect& r = layout.tabs[0];
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                    pixels.push_back(all[static_cast<size_t>(y * width + x)]);
            return pixels;
        };
        ASSERT_EQ(CWnd::GetFocus(), m_first.GetDlgItem(731));
        const std::vector<COLORREF> unfocused = currentTab();
        orv::testing::KeyClick(VK_TAB, true);
        ASSERT_EQ(CWnd::GetFocus(), tab);
        const std::vector<COLORREF> focused = currentTab();
        EXPECT_FALSE(focused.empty());
        EXPECT_NE(focused, unfocused);
        orv::testing::KeyClick(VK_TAB);
        ASSERT_EQ(CWnd::GetFocus(), m_first.GetDlgItem(731));
        const CRect& current = layout.tabs[0];
        orv::testing::MouseClickAt(tab, (current.left + current.right) / 2,
                                   (current.top + current.bottom) / 2);
        ASSERT_EQ(CWnd::GetFocus(), tab);
        EXPECT_EQ(currentTab(), unfocused) << "no frame before a key was pressed";
        m_sheet.EndDialog(IDCANCEL);
    });
}

// A sheet opens with the focus in the first field of the page it shows, so
// the first keys typed land there; on a page without a field the tab
// control has it, and a page that chose its own field when it was made
// keeps it.
TEST(SheetFocus, TheFirstKeysTypedLandInTheFirstFieldOfThePageShown) {
    UseStandInTemplates();
    class ChoosingPage : public Page {
    public:
        ChoosingPage() : Page(770) {}
        BOOL OnInitDialog() override {
            Page::OnInitDialog();
            GetDlgItem(772)->SetFocus();
            return FALSE;
        }
    };
    struct Case {
        const char* name;
        UINT templateOfFirst;
        bool choosing;
        UINT startPage;
        int field; // 0: the tab control
    } const cases[] = {
        {"first page", 730, false, 0, 731},
        {"opened on its second page", 730, false, 1, 741},
        {"a label before the first field", 770, false, 0, 771},
        {"a page with nothing to type into", 760, false, 0, 0},
        {"a page that chose its field", 770, true, 0, 772},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Page> first = c.choosing ? std::make_unique<ChoosingPage>()
                                                 : std::make_unique<Page>(c.templateOfFirst);
        Page second{740};
        CPropertySheet sheet("Sheet", nullptr, c.startPage);
        sheet.AddPage(first.get());
        sheet.AddPage(&second);
        PostTask([&] {
            orv::testing::ActivateWindow(&sheet);
            orv::testing::ProcessEvents();
            CWnd* expected = c.field ? sheet.GetActivePage()->GetDlgItem(c.field)
                                     : sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
            ASSERT_NE(expected, nullptr) << c.name;
            EXPECT_EQ(CWnd::GetFocus(), expected) << c.name;
            orv::testing::KeyClicks("12");
            if (c.field) {
                EXPECT_EQ(std::string(expected->GetWindowText()), "12") << c.name;
            }
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }
}

TEST_F(Sheets, ThePaneHoldsTheLargestPage) {
    CRect first, page, pane;
    Run([&] {
        m_first.GetWindowRect(&first);
        m_sheet.SetActivePage(1);
        m_second.GetWindowRect(&page);
        m_sheet.GetDlgItem(AFX_IDC_TAB_CONTROL)->GetWindowRect(&pane);
        m_sheet.EndDialog(IDOK);
    });
    EXPECT_EQ(first, page) << "the first page, made while the sheet is built, too";
    EXPECT_GT(page.Width(), 200) << "180 dialog units";
    EXPECT_GE(page.left, pane.left);
    EXPECT_LE(page.right, pane.right);
    EXPECT_LE(page.bottom, pane.bottom);
}

// A sheet of small pages whose tab titles together are wider than any
// page: at the size it opens with, the sheet is wide enough for every
// title, and when the titles are wider than the screen, every title stays
// whole and the bar scrolls its tabs with arrows, the current tab in view
// (also after Ctrl+Page Up to the last page).
TEST(SheetTabs, EveryTitleIsWholeAtTheDefaultSize) {
    UseStandInTemplates();
    struct Case {
        int pages;
        std::string title;
        bool full;
    } const cases[] = {{7, "Photometry", true}, {12, "A rather long page title", false}};
    for (const Case& c : cases) {
        CPropertySheet sheet("Sheet");
        std::vector<std::unique_ptr<Page>> pages;
        std::vector<std::string> titles;
        for (int i = 0; i < c.pages; ++i)
            titles.push_back(c.title + " " + std::to_string(i + 1));
        for (int i = 0; i < c.pages; ++i) {
            pages.push_back(std::make_unique<Page>(i % 2 ? 740 : 730));
            pages.back()->m_psp.dwFlags |= PSP_USETITLE;
            pages.back()->m_psp.pszTitle = titles[static_cast<size_t>(i)].c_str();
            sheet.AddPage(pages.back().get());
        }
        PostTask([&] {
            orv::testing::ActivateWindow(&sheet);
            orv::testing::ProcessEvents();
            CWnd* tabControl = sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
            orv::testing::TabBarLayout layout;
            ASSERT_TRUE(orv::testing::GetTabBarLayout(tabControl, &layout));
            CRect control, client;
            tabControl->GetClientRect(&control);
            sheet.GetClientRect(&client);
            EXPECT_EQ(layout.tabs.size(), static_cast<size_t>(c.pages));
            EXPECT_EQ(layout.scrollArrows, !c.full) << c.pages;
            EXPECT_EQ(layout.fullWidth <= layout.bar.Width(), c.full) << c.pages;
            EXPECT_LE(control.Width(), client.Width()) << "the tab control inside the sheet";
            for (size_t i = 0; i < layout.tabs.size(); ++i) {
                const CRect& tab = layout.tabs[i];
                EXPECT_GT(tab.Width(), layout.titleWidths[i]) << "the whole title, tab " << i;
                if (c.full) {
                    EXPECT_GE(tab.left, layout.bar.left) << c.pages;
                    EXPECT_LE(tab.right, layout.bar.right) << c.pages;
                }
            }
            auto inBar = [&](int index) {
                ASSERT_TRUE(orv::testing::GetTabBarLayout(tabControl, &layout));
                const CRect& tab = layout.tabs[static_cast<size_t>(index)];
                EXPECT_GE(tab.left, layout.bar.left) << "tab " << index;
                EXPECT_LE(tab.right, layout.bar.right) << "tab " << index;
            };
            if (c.full) {
                const std::string folder = ORV_PLATFORM_TEST_OUTPUT;
                std::filesystem::create_directories(folder);
                EXPECT_TRUE(orv::testing::SaveWindowImage(&sheet, folder + "/sheet_many_tabs.png"));
                EXPECT_MATCHES_REFERENCE(folder + "/sheet_many_tabs.png");
            }
            inBar(0);
            tabControl->SetFocus();
            orv::testing::KeyClick(VK_PRIOR, false, true);
            orv::testing::ProcessEvents();
            EXPECT_EQ(sheet.GetActiveIndex(), c.pages - 1);
            inBar(c.pages - 1);
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }
}

} // namespace

// Property sheets and pages of the control library: no Help and no Apply
// button and no text in their places, the title and tab titles by number,
// the Cancel button centred, a sub-dialog put into a page, and Escape or a
// page's cancel closing the sheet, and the OK that checks the text fields
// of every page.
#include <gtest/gtest.h>

#include <memory>

#include "controls/control_kind.h"
#include "controls/orv_dialog.h"
#include "controls/orv_property_page.h"
#include "controls/orv_property_sheet.h"
#include "controls/orv_txt_edit.h"
#include "controls/tests/ui_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/tab_driver.h"

using orv::testing::PostTask;
using orv::testing::PressKey;

namespace {

class GeneralPage : public COrvPropertyPage {
public:
    GeneralPage() : COrvPropertyPage(901, kGeneralText) {}
    BOOL OnInitDialog() override {
        COrvPropertyPage::OnInitDialog();
        CreateChildDialog(&size, this, 903, 1104, 1101);
        return TRUE;
    }
    COrvDialog size{903, nullptr};
};

class TestSheet : public COrvPropertySheet {
public:
    TestSheet() : COrvPropertySheet(0) {
        AddPage(&general);
        AddPage(&details);
    }
    BOOL OnInitDialog() override {
        const BOOL result = COrvPropertySheet::OnInitDialog();
        SetCaption(kSheetText);
        return result;
    }
    GeneralPage general;
    COrvPropertyPage details{902, kDetailsText};
};

class Sheets : public ControlsFixture {
protected:
    // Pages take their titles when constructed: after the text table.
    void SetUp() override {
        ControlsFixture::SetUp();
        m_owned = std::make_unique<TestSheet>();
    }
    void TearDown() override {
        m_owned.reset();
        ControlsFixture::TearDown();
    }
    // Runs the sheet; step runs inside it with the sheet active.
    int Run(const std::function<void()>& step) {
        PostTask([this, step] {
            orv::testing::ActivateWindow(&Sheet());
            step();
        });
        return m_owned->DoModal();
    }
    CWnd* Item(int id) { return Sheet().GetDlgItem(id); }

    TestSheet& Sheet() { return *m_owned; }

    std::unique_ptr<TestSheet> m_owned;
};

TEST_F(Sheets, NoHelpOrApplyButtonAndNoTextInTheirPlaces) {
    const int result = Run([&] {
        for (int id : {IDHELP, ID_APPLY_NOW}) {
            EXPECT_EQ(GetControlWindowState(Item(id)), kStateHidden) << id;
            EXPECT_EQ(Item(id)->GetWindowText(), "") << id;
        }
        EXPECT_TRUE(Item(IDOK)->IsWindowVisible());
        EXPECT_TRUE(Item(IDCANCEL)->IsWindowVisible());
        for (int id : {IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW})
            EXPECT_EQ(GetControlKind(Item(id)), kOrvButton) << id;
        EXPECT_EQ(Sheet().GetWindowText(), "Room");
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Sheet().general.GetTabTitle(), "General");
    EXPECT_EQ(Sheet().details.GetTabTitle(), "Details");
}

TEST_F(Sheets, CancelButtonCentredInTheClientArea) {
    CRect cancel;
    bool okHidden = false;
    Run([&] {
        CRect r = Sheet().GetControlRect(IDCANCEL);
        // A client area 300 pixels wide, within the sheet's frame.
        CRect placed(100, 100, 400, 300);
        Sheet().CalcWindowRect(&placed);
        Sheet().MoveWindow(placed);
        Sheet().MoveControl(IDCANCEL, r.left, r.top, r.left + 75, r.bottom);
        Sheet().CenterCancelButton();
        cancel = Sheet().GetControlRect(IDCANCEL);
        okHidden = !Item(IDOK)->IsWindowVisible();
        Sheet().EndDialog(IDCANCEL);
    });
    EXPECT_EQ(cancel.left, 112) << "(300 - 75) / 2, rounded toward zero";
    EXPECT_EQ(cancel.Width(), 75);
    EXPECT_TRUE(okHidden);
}

TEST_F(Sheets, SubDialogSitsOverItsPlaceholderInTheTabOrder) {
    CRect child, placeholder;
    std::vector<int> order;
    Run([&] {
        GeneralPage& page = Sheet().general;
        page.size.GetWindowRect(&child);
        page.GetDlgItem(1104)->GetWindowRect(&placeholder);
        page.FocusControl(1101);
        for (int i = 0; i < 3; ++i) {
            PressKey(VK_TAB);
            order.push_back(ControlsFixture::FocusId());
        }
        Sheet().EndDialog(IDOK);
    });
    EXPECT_EQ(child, placeholder);
    EXPECT_EQ(order, (std::vector<int>{1201, 1203, 1103}));
}

TEST_F(Sheets, APagesCancelClosesTheSheet) {
    const int result = Run([&] { Sheet().general.OnCancel(); });
    EXPECT_EQ(result, IDCANCEL);
}

// A sheet whose first page takes a name for the files: a text edit.
class NamePage : public GeneralPage {
public:
    void DoDataExchange(CDataExchange* dx) override {
        GeneralPage::DoDataExchange(dx);
        DDX_Control(dx, 1101, name);
    }
    BOOL OnInitDialog() override {
        GeneralPage::OnInitDialog();
        name.SetLimits(60, FALSE);
        return TRUE;
    }
    COrvTxtEdit name;
};

class NameSheet : public COrvPropertySheet {
public:
    NameSheet() : COrvPropertySheet(0) {
        AddPage(&general);
        AddPage(&details);
    }
    NamePage general;
    COrvPropertyPage details{902, kDetailsText};
};

// A name the files cannot keep, its page left by a click on another tab
// (the page's own leaving checks nothing): the sheet's OK on that page
// checks the name all the same, shows its page again with message 292 and
// the focus on it, and stays open. Leaving for the tab says nothing: the
// focus must not come back to a field its page no longer shows.
TEST_F(ControlsFixture, SheetOkChecksTheTextFieldsOfAPageLeftByItsTab) {
    NameSheet sheet;
    std::vector<std::string> onTab, onOk;
    int pageAfterTab = -1, pageAfterOk = -1, focusAfterOk = 0;
    std::string kept;
    PostTask([&] {
        orv::testing::ActivateWindow(&sheet);
        sheet.general.FocusControl(1101);
        orv::testing::TypeText("M3 \u041A\u0438\u0457\u0432");
        CWnd* tabs = sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
        orv::testing::TabBarLayout layout;
        ASSERT_TRUE(orv::testing::GetTabBarLayout(tabs, &layout));
        ASSERT_EQ(layout.tabs.size(), 2u);
        const CRect& tab = layout.tabs[1];
        orv::testing::MouseClickAt(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
        orv::testing::ProcessEvents();
        onTab = TakeMessages();
        pageAfterTab = sheet.GetActiveIndex();
        ASSERT_TRUE(orv::testing::ClickDialogControl(&sheet, IDOK));
        onOk = TakeMessages();
        pageAfterOk = sheet.GetActiveIndex();
        focusAfterOk = FocusId();
        sheet.general.name.SetSel(0, -1);
        orv::testing::TypeText("M3 Kyiv");
        kept = sheet.general.name.GetText();
        orv::testing::ClickDialogControl(&sheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(onTab.empty());
    EXPECT_EQ(pageAfterTab, 1);
    EXPECT_EQ(onOk, std::vector<std::string>{"292 \"\u041A\" (U+041A)"});
    EXPECT_EQ(pageAfterOk, 0) << "the name's page is shown again";
    EXPECT_EQ(focusAfterOk, 1101);
    EXPECT_EQ(kept, "M3 Kyiv");
}

TEST_F(Sheets, PageTitlesOutliveTheTextTable) {
    COrvPropertyPage page(902, kDetailsText);
    SetControlTextTable(nullptr);
    EXPECT_EQ(page.GetTabTitle(), "Details");
    EXPECT_TRUE(page.m_psp.dwFlags & PSP_USETITLE);
    EXPECT_FALSE(page.m_psp.dwFlags & PSP_HASHELP);
}

} // namespace

// Property sheets and pages of the control library: no Help and no Apply
// button and no text in their places, the title and tab titles by number,
// the Cancel button centred, a sub-dialog put into a page, and Escape or a
// page's cancel closing the sheet.
#include <gtest/gtest.h>

#include <memory>

#include "controls/control_kind.h"
#include "controls/orv_dialog.h"
#include "controls/orv_property_page.h"
#include "controls/orv_property_sheet.h"
#include "controls/tests/ui_fixture.h"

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

TEST_F(Sheets, PageTitlesOutliveTheTextTable) {
    COrvPropertyPage page(902, kDetailsText);
    SetControlTextTable(nullptr);
    EXPECT_EQ(page.GetTabTitle(), "Details");
    EXPECT_TRUE(page.m_psp.dwFlags & PSP_USETITLE);
    EXPECT_FALSE(page.m_psp.dwFlags & PSP_HASHELP);
}

} // namespace

// Screenshots of a dialog and a property sheet of the control library, for
// a person to look at: dialog.png and sheet.png in the test's build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/orv_property_page.h"
#include "controls/orv_property_sheet.h"
#include "controls/tests/controls_dialog.h"

using orv::testing::PostTask;

namespace {

std::string ShotPath(const char* name) {
    return (std::filesystem::path(ORV_SCREENSHOT_DIR) / name).string();
}

// A drawn control is not all one colour.
bool HasContent(CWnd* w) {
    CRect r;
    w->GetClientRect(&r);
    const COLORREF corner = orv::testing::WindowPixel(w, 1, 1);
    for (int x = 0; x < r.Width(); x += 2)
        if (orv::testing::WindowPixel(w, x, r.Height() / 2) != corner)
            return true;
    return false;
}

using Screenshots = DialogFixture;

TEST_F(Screenshots, Dialog) {
    m_dialog.SetCaption(kCaptionText);
    m_dialog.SetControlText(1000, kNameText);
    m_dialog.name.SetLimits(20, FALSE);
    m_dialog.name.SetText("Downlight 2x26W");
    m_dialog.height.SetRange("0", "100", TRUE, TRUE, 3, 2, FALSE);
    m_dialog.height.SetFloat(2.85f);
    m_dialog.SetControlText(1010, kAmpersandText);
    m_dialog.visible.SetCheck(1);
    m_dialog.left.SetCheck(1);
    m_dialog.remarks.SetMultiLine(200, 40, 5, TRUE);
    m_dialog.remarks.SetText("Mounted on the ceiling,\naimed at the work plane.");
    m_dialog.bar.SetRange(0, 100);
    m_dialog.bar.SetPos(60);
    m_dialog.SetControlState(1032, kStateDisabled);
    COrvPopupMenu menu;
    ASSERT_TRUE(menu.Load(6012));
    m_dialog.add.SetMenu(0, &menu);
    m_dialog.FocusControl(1001);
    m_dialog.UpdateWindow();
    EXPECT_TRUE(HasContent(&m_dialog.add)) << "the menu button draws itself";
    ASSERT_TRUE(orv::testing::SaveWindowImage(&m_dialog, ShotPath("dialog.png")));
    EXPECT_GT(std::filesystem::file_size(ShotPath("dialog.png")), 2000u);
}

TEST_F(ControlsFixture, PropertySheetScreenshot) {
    class Page : public COrvPropertyPage {
    public:
        Page() : COrvPropertyPage(901, kGeneralText) {}
        BOOL OnInitDialog() override {
            COrvPropertyPage::OnInitDialog();
            CreateChildDialog(&child, this, 903, 1104, 1101);
            SetControlText(1102, kAmpersandText);
            return TRUE;
        }
        COrvDialog child{903, nullptr};
    } general;
    COrvPropertyPage details(902, kDetailsText);
    COrvPropertySheet sheet(0);
    sheet.AddPage(&general);
    sheet.AddPage(&details);
    bool saved = false;
    PostTask([&] {
        orv::testing::ActivateWindow(&sheet);
        sheet.SetCaption(kSheetText);
        general.FocusControl(1101);
        saved = orv::testing::SaveWindowImage(&sheet, ShotPath("sheet.png"));
        sheet.EndDialog(IDOK);
    });
    sheet.DoModal();
    ASSERT_TRUE(saved);
    EXPECT_GT(std::filesystem::file_size(ShotPath("sheet.png")), 2000u);
}

} // namespace

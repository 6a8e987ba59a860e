// Screenshots of the control library's dialogs for a person to look at, in
// the test's build folder: dialog.png, sheet.png, lists.png (list and combo
// boxes, colour button), colour_popup.png, colour_dialog.png,
// file_dialog.png (with a child template) and folder_dialog.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/orv_file_dialog.h"
#include "controls/orv_property_page.h"
#include "controls/orv_property_sheet.h"
#include "controls/orv_select_dir_dialog.h"
#include "controls/tests/controls_dialog.h"
#include "controls/tests/lists_dialog.h"
#include "platform/answerer.h"
#include "platform/testing/file_dialog_input.h"
#include "platform/testing/reference_picture.h"

using orv::testing::PostTask;

namespace {

std::string ShotPath(const char* name) {
    return (std::filesystem::path(ORV_SCREENSHOT_DIR) / name).string();
}

// A drawn control is not all one colour.
bool HasContent(CWnd* w) {
    // Takes the pixel just inside the top left corner as the background and compares it with every
    // second pixel of the middle row. One that differs is enough. A control of zero width gives
    // false, and so does one whose drawing never crosses that row.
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
    // The limit is set before the text, and "Downlight 2x26W" with its 15 characters stays below
    // the 20.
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
    // The focus is put on a fixed control before the picture is taken, because a focus mark
    // elsewhere would make the picture differ from the reference.
    m_dialog.FocusControl(1001);
    // Paints what is still pending at once. Without it the pixels read next could date from before
    // the changes above.
    m_dialog.UpdateWindow();
    EXPECT_TRUE(HasContent(&m_dialog.add)) << "the menu button draws itself";
    // A failed save ends the test here, since the checks below read the file, and file_size throws
    // when there is none.
    ASSERT_TRUE(orv::testing::SaveWindowImage(&m_dialog, ShotPath("dialog.png")));
    EXPECT_MATCHES_REFERENCE(ShotPath("dialog.png"));
    EXPECT_GT(std::filesystem::file_size(ShotPath("dialog.png")), 2000u);
}

TEST_F(ControlsFixture, PropertySheetScreenshot) {
    class Page : public COrvPropertyPage {
    public:
        Page() : COrvPropertyPage(901, kGeneralText) {}
        // The base class runs first. The child dialog is created here and not in the constructor
        // because it needs the page's window as its parent.
        BOOL OnInitDialog() override {
            COrvPropertyPage::OnInitDialog();
            CreateChildDialog(&child, this, 903, 1104, 1101);
            SetControlText(1102, kAmpersandText);
            return TRUE;
        }
        // A member, so the child dialog object lives as long as the page that holds its window.
        COrvDialog child{903, nullptr};
    } general;
    COrvPropertyPage details(902, kDetailsText);
    COrvPropertySheet sheet(0);
    sheet.AddPage(&general);
    sheet.AddPage(&details);
    bool saved = false;
    // DoModal blocks until the sheet ends, so the work on the open sheet is posted beforehand and
    // runs inside its message loop. The result comes back through saved, which is captured by
    // reference.
    PostTask([&] {
        orv::testing::ActivateWindow(&sheet);
        sheet.SetCaption(kSheetText);
        general.FocusControl(1101);
        saved = orv::testing::SaveWindowImage(&sheet, ShotPath("sheet.png"));
        // Ends the modal loop. Without this call DoModal below would not return.
        sheet.EndDialog(IDOK);
    });
    sheet.DoModal();
    ASSERT_TRUE(saved);
    EXPECT_GT(std::filesystem::file_size(ShotPath("sheet.png")), 2000u);
    EXPECT_MATCHES_REFERENCE(ShotPath("sheet.png"));
}

using ListScreenshots = ListsFixture;

TEST_F(ListScreenshots, ListsCombosAndColourButton) {
    // Two positions for items of three texts: the tabs in the strings below separate name, count
    // and height.
    const float columns[] = {0.55f, 0.75f};
    m_dialog.luminaires.SetColumnPositions(2, columns);
    // The list takes a pointer with each item. These ints only lend four distinct addresses, and
    // the test doesn't use their values.
    int objects[4] = {};
    m_dialog.luminaires.AddObjectItem("Downlight 2x26W\t12\t2.80 m", &objects[0]);
    m_dialog.luminaires.AddObjectItem("Spot 35W\t4\t3.10 m", &objects[1]);
    m_dialog.luminaires.AddObjectItemGrayed("Wallwasher (not used)\t0\t-", &objects[2], TRUE);
    m_dialog.luminaires.AddObjectItem("Batten 1x58W\t8\t2.50 m", &objects[3]);
    m_dialog.luminaires.SelectItem(1, TRUE, FALSE);
    // Selects a second item beside the one at index 1, so the picture shows a selection of more
    // than one.
    m_dialog.luminaires.SelectItem(3, TRUE, FALSE);
    for (const char* name : {"Work plane", "Floor", "Desk 3", "ceiling"})
        m_dialog.grids.AddTextItem(name);
    m_dialog.grids.SelectItem(1, TRUE, FALSE);
    m_dialog.obstacles.AddTextItem("Pillar");
    m_dialog.obstacles.AddTextItem("Shelf");
    m_dialog.obstacles.SetCheck(0, 1);
    for (const char* surface : {"Ceiling", "Wall", "Floor"})
        m_dialog.surface.AddString(surface);
    m_dialog.surface.SetCurSel(1);
    m_dialog.height.SetRange("0", "100", TRUE, TRUE, 3, 2, FALSE);
    m_dialog.height.AddString("0.85");
    m_dialog.height.SetFloat(2.8f);
    for (const char* profile : {"Standard", "Narrow", "Wide"})
        m_dialog.profile.AddString(profile);
    m_dialog.profile.SetCurSel(0);
    m_dialog.colour->SetColour(RGB(255, 173, 91));
    m_dialog.FocusControl(1300);
    m_dialog.UpdateWindow();
    ASSERT_TRUE(orv::testing::SaveWindowImage(&m_dialog, ShotPath("lists.png")));
    EXPECT_MATCHES_REFERENCE(ShotPath("lists.png"));
    EXPECT_GT(std::filesystem::file_size(ShotPath("lists.png")), 2000u);

    // The second picture reuses the filled dialog, so it differs from lists.png by these two
    // states only. They come after the first save because they stay set for the rest of the test.
    m_dialog.SetControlState(1310, kStateReadOnly);
    m_dialog.SetControlState(1311, kStateDisabled);
    m_dialog.UpdateWindow();
    ASSERT_TRUE(orv::testing::SaveWindowImage(&m_dialog, ShotPath("lists_read_only.png")));
    EXPECT_MATCHES_REFERENCE(ShotPath("lists_read_only.png"));

    // Both texts are set before the click that opens the popup, whose default and custom boxes are
    // visited with the keys further down.
    m_dialog.colour->SetDefaultText("Automatic");
    m_dialog.colour->SetCustomText("More colours...");
    orv::testing::Click(m_dialog.colour);
    COrvColorButtonPopup* popup = m_dialog.colour->GetPopup();
    ASSERT_NE(popup, nullptr);
    // Right and Down move the hot box into the colours, so the picture shows a box other than the
    // starting one highlighted.
    orv::testing::PressKey(VK_RIGHT);
    orv::testing::PressKey(VK_DOWN);
    popup->UpdateWindow();
    EXPECT_TRUE(HasContent(popup));
    ASSERT_TRUE(orv::testing::SaveWindowImage(popup, ShotPath("colour_popup.png")));
    EXPECT_MATCHES_REFERENCE(ShotPath("colour_popup.png"));
    // The first Up undoes the Down, the second leaves the colours for the default box. One more Up
    // goes round to the custom box at the other end.
    orv::testing::PressKey(VK_UP);
    orv::testing::PressKey(VK_UP);
    ASSERT_EQ(popup->GetHotIndex(), COrvColorButtonPopup::kDefaultBox);
    orv::testing::PressKey(VK_UP);
    // Must hold before Return is pressed: Return acts on the hot box, and only the custom box
    // leads to the colour dialog.
    ASSERT_EQ(popup->GetHotIndex(), COrvColorButtonPopup::kCustomBox);
    bool saved = false;
    // The picture and the Cancel are both arranged before Return is pressed, because that key
    // press opens a modal dialog and comes back only after it has closed.
    PostTask([&] { saved = orv::testing::SaveModalImage(ShotPath("colour_dialog.png")); });
    Answerer::Press(IDCANCEL);
    orv::testing::PressKey(VK_RETURN);
    EXPECT_TRUE(saved);
}

TEST_F(ControlsFixture, FileAndFolderDialogScreenshots) {
    class PreviewDialog : public COrvFileDialog {
    public:
        PreviewDialog()
            : COrvFileDialog(905, kCaptionText, TRUE, "ovi", ORV_CONTROLS_TEST_DATA, nullptr,
                             "Dialog scripts (*.dlg)|*.dlg|All files (*.*)|*.*||", nullptr) {}
        BOOL OnInitDialog() override {
            COrvFileDialog::OnInitDialog();
            SetControlText(1401, kNameText);
            return TRUE;
        }
    } files;
    // The pictures list the files with their dates, and the folder tree
    // from the root down to this checkout: what they show is checked by
    // its texts, not against a reference picture.
    bool filesSaved = false;
    CString caption, label, typed, shownFolder;
    // Starts with a text that the field can't hold, so the empty string expected below also proves
    // that the posted task ran.
    std::string nameField = "not looked at";
    PostTask([&] {
        orv::testing::ActivateWindow(&files);
        files.GetControl(1400)->SetWindowText("control_dialogs.dlg");
        filesSaved = orv::testing::SaveWindowImage(&files, ShotPath("file_dialog.png"));
        // The caption is read from the parent because the object's own window is the child
        // template, which sits inside the file dialog proper.
        caption = files.GetParent()->GetWindowText();
        label = files.GetControl(1401)->GetWindowText();
        typed = files.GetControl(1400)->GetWindowText();
        shownFolder = files.GetCurrentFolder();
        nameField = orv::testing::FileNameFieldText();
    });
    Answerer::Press(IDCANCEL);
    files.DoModal();
    EXPECT_TRUE(filesSaved);
    EXPECT_EQ(caption, "Luminaire");
    EXPECT_EQ(label, "&Name:");
    EXPECT_EQ(typed, "control_dialogs.dlg");
    // Compared as paths, so a doubled separator doesn't count as a difference.
    EXPECT_EQ(std::filesystem::path(shownFolder.c_str()),
              std::filesystem::path(ORV_CONTROLS_TEST_DATA));
    // The name went into the template's field, not the dialog's own.
    EXPECT_EQ(nameField, "");

    CString folder;
    COrvSelectDirDialog folders(kCaptionText, kDetailsText, ORV_CONTROLS_TEST_DATA, nullptr,
                                &folder);
    bool folderSaved = false;
    CString folderCaption;
    PostTask([&] {
        folderSaved = orv::testing::SaveModalImage(ShotPath("folder_dialog.png"));
        // With no modal window the caption stays empty and the check below fails, instead of the
        // task crashing on a null pointer.
        if (CWnd* shown = orv::testing::ModalWindow())
            folderCaption = shown->GetWindowText();
    });
    Answerer::Press(IDCANCEL);
    folders.DoModal();
    EXPECT_TRUE(folderSaved);
    EXPECT_EQ(folderCaption, "Luminaire");
    EXPECT_TRUE(folder.empty()) << "cancelled: no folder chosen";
}

} // namespace

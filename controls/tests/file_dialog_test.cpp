// The file dialog and the folder dialog, answered by the scripted answerer:
// the title by text number, must-exist refusal, the overwrite prompt, the
// default extension, the typed name while the dialog is open, the standard
// controls and a child template; the folder dialog's result and its cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/orv_file_dialog.h"
#include "controls/orv_select_dir_dialog.h"
#include "controls/tests/controls_dialog.h"
#include "platform/answerer.h"
#include "platform/testing/file_dialog_input.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"

namespace {

using orv::testing::PostTask;

constexpr const char* kProjectFilter = "Projects (*.ovi)|*.ovi|All files (*.*)|*.*||";

class FileDialogs : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        m_folder.Write("plan.ovi", "project");
    }
    std::string Folder() const { return m_folder.Path().string(); }
    std::string InFolder(const char* name) const { return (m_folder.Path() / name).string(); }
    static std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const AnswererQuestion& q : Answerer::Questions())
            kinds.push_back(q.kind);
        return kinds;
    }
};

TEST(FileDialogFilters, BecomeCaseInsensitivePatterns) {
    EXPECT_EQ(CFileDialog::NameFilters("Projects (*.ovi)|*.ovi;*.OV2|All files (*.*)|*.*||"),
              (std::vector<CString>{"Projects (*.ovi) (*.[oO][vV][iI] *.[oO][vV]2)",
                                    "All files (*.*) (*.*)"}));
    EXPECT_TRUE(CFileDialog::NameFilters("").empty());
}

TEST_F(FileDialogs, OpenRefusesAMissingFileAndTakesTheDefaultExtension) {
    COrvFileDialog dialog(kCaptionText, TRUE, "ovi", Folder().c_str(), nullptr, kProjectFilter,
                          &m_dialog);
    Answerer::Choose("missing.ovi");
    Answerer::Press(IDOK); // the platform's message
    Answerer::Choose("plan");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Kinds(),
              (std::vector<std::string>{"open file dialog", "message box", "open file dialog"}));
    const AnswererQuestion& first = Answerer::Questions()[0];
    EXPECT_EQ(first.caption, "Luminaire") << "the title's text number";
    EXPECT_EQ(std::filesystem::path(first.text), m_folder.Path()) << "the initial folder";
    EXPECT_EQ(Answerer::Questions()[1].text,
              "missing.ovi\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(dialog.GetFilePath(), InFolder("plan.ovi"));
    EXPECT_EQ(dialog.GetFileSpec(), "plan.ovi") << "closed: the result's file name";
}

// The details list shows its names, size, type and date texts whole: a
// text file's type is the system's description of it ("plain text
// document"), wider than the usual short types; project names are longer
// than a dozen characters (they were shown as "newp....OVI").
TEST_F(FileDialogs, DetailsColumnsShowTheirTextsWhole) {
    m_folder.Write("notes.txt", "plain text\n");
    m_folder.Write("report.pdf", "%PDF-1.4\n");
    m_folder.Write("large.bin", std::string(1536 * 1024, 'x'));
    m_folder.Write("newproj_pt.OVI", "project");
    m_folder.Write("riverside_park_pitch_final_v2.ovi", "project");
    COrvFileDialog dialog(0, TRUE, "ovi", Folder().c_str(), nullptr, "All files (*.*)|*.*||",
                          nullptr);
    std::vector<std::string> cut{"not asked"};
    Answerer::Act([&] {
        cut = orv::testing::CutDetailTexts("notes.txt");
        orv::testing::SaveModalImage(
            (std::filesystem::path(ORV_SCREENSHOT_DIR) / "file_dialog_details.png").string());
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// File names are UTF-8 bytes and may be in any script: a name clicked in
// the list and a folder opened reach the program as the file system holds
// them, and the list shows them as they are.
TEST_F(FileDialogs, NamesInAnyScriptAreListedAndClicked) {
    const char* const kProject = "\u0416\u0443\u043A.ovi";      // Cyrillic
    const char* const kFolder = "\u00DCnterlagen";              // Latin with a diaeresis
    const char* const kInFolder = "\u65E5\u672C \u00FCber.ovi"; // CJK and Latin
    m_folder.Write(kProject, "project");
    std::filesystem::create_directory(m_folder.Path() / kFolder);
    m_folder.Write(std::string(kFolder) + "/" + kInFolder, "project");

    COrvFileDialog open(0, TRUE, "ovi", Folder().c_str(), nullptr, kProjectFilter, nullptr);
    bool listed = false;
    Answerer::Act([&] {
        listed = orv::testing::ClickListedFile(kProject);
        orv::testing::SaveModalImage(
            (std::filesystem::path(ORV_SCREENSHOT_DIR) / "file_dialog_scripts.png").string());
    });
    Answerer::Press(IDOK);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_TRUE(listed);
    EXPECT_EQ(open.GetPathName(), InFolder(kProject));
    EXPECT_EQ(open.GetFileName(), kProject);

    COrvFileDialog inFolder(0, TRUE, "ovi", Folder().c_str(), nullptr, kProjectFilter, nullptr);
    bool opened = false;
    Answerer::Act([&] { opened = orv::testing::DoubleClickListedFile(kFolder); });
    Answerer::Act([&] { listed = orv::testing::ClickListedFile(kInFolder); });
    Answerer::Press(IDOK);
    ASSERT_EQ(inFolder.DoModal(), IDOK);
    EXPECT_TRUE(opened && listed);
    EXPECT_EQ(inFolder.GetPathName(), (m_folder.Path() / kFolder / kInFolder).string());
}

// A name need not be UTF-8 (a Latin-1 "B\xfcro.ovi" copied from an old
// disk): Qt's listing passes over it, the dialog lists it after Qt's
// entries, shown with U+FFFD, and takes it by its own bytes, whether
// clicked and opened with OK, double-clicked or opened with Return. Two such
// names that show alike stay two files; the filter holds for them too.
TEST_F(FileDialogs, NamesNotInUtf8AreListedAndTakenByTheirBytes) {
    const std::string kUmlautU = "B\xfcro.ovi";
    const std::string kUmlautA = "B\xe4ro.ovi";
    const std::string kShown = "B\xEF\xBF\xBDro.ovi"; // U+FFFD for the byte
    m_folder.Write(kUmlautU, "project");
    m_folder.Write(kUmlautA, "project");
    m_folder.Write("caf\xe9.txt", "not a project");
    struct Case {
        const char* how;
        int nth;
        std::string expected;
    };
    // Alike shown, they are listed by their bytes: \xe4 before \xfc.
    const Case cases[] = {{"click and OK", 1, kUmlautU},
                          {"double click", 0, kUmlautA},
                          {"click and Return", 1, kUmlautU}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        COrvFileDialog open(0, TRUE, "ovi", Folder().c_str(), nullptr, kProjectFilter, nullptr);
        bool acted = false;
        std::vector<std::string> listed;
        std::string field;
        Answerer::Act([&] {
            // Once Qt has listed its entry, the rows stay where they are.
            if (!orv::testing::ClickListedFile("plan.ovi"))
                return;
            if (std::string(c.how) == "double click") {
                acted = orv::testing::DoubleClickListedFile(kShown, c.nth);
                return;
            }
            acted = orv::testing::ClickListedFile(kShown, false, c.nth);
            listed = orv::testing::ListedNames();
            field = orv::testing::FileNameFieldText();
            if (std::string(c.how) == "click and Return") {
                orv::testing::KeyClick(VK_RETURN);
                return;
            }
            orv::testing::SaveModalImage(
                (std::filesystem::path(ORV_SCREENSHOT_DIR) / "file_dialog_undecodable.png")
                    .string());
        });
        if (std::string(c.how) == "click and OK")
            Answerer::Press(IDOK);
        ASSERT_EQ(open.DoModal(), IDOK);
        EXPECT_TRUE(acted);
        EXPECT_EQ(open.GetPathName(), InFolder(c.expected.c_str()));
        EXPECT_EQ(open.GetFileName(), c.expected);
        if (std::string(c.how) != "double click") {
            EXPECT_EQ(listed, (std::vector<std::string>{"plan.ovi", kShown, kShown}))
                << "listed after Qt's entries; the text file filtered out";
            EXPECT_EQ(field, kShown) << "the field shows the name marked";
        }
    }
    // Save As with the project's own name: the file of those bytes is the
    // one replaced, after the question, not the first shown alike.
    COrvFileDialog save(0, FALSE, "ovi", Folder().c_str(), kUmlautU.c_str(), kProjectFilter,
                        nullptr);
    Answerer::Press(IDOK);
    Answerer::Press(IDYES);
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), InFolder(kUmlautU.c_str()));
    EXPECT_EQ(Answerer::Questions().back().text,
              kShown + " already exists.\nDo you want to replace it?");
}

TEST_F(FileDialogs, OpenIsCancelledAfterARefusal) {
    COrvFileDialog dialog(0, TRUE, "ovi", Folder().c_str(), nullptr, kProjectFilter, nullptr);
    Answerer::Choose("other/plan.ovi");
    Answerer::Press(IDOK);
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Answerer::Questions()[0].caption, "Open") << "the platform's title";
    EXPECT_EQ(Answerer::Questions()[1].text,
              InFolder("other") + "\nThe folder does not exist.\nCheck the path and try again.");
    EXPECT_EQ(dialog.GetFilePath(), "");
    EXPECT_EQ(dialog.GetFileSpec(), "");
}

TEST_F(FileDialogs, SaveAsksBeforeOverwriting) {
    COrvFileDialog dialog(kCaptionText, FALSE, "ovi", Folder().c_str(), "plan.ovi", kProjectFilter,
                          &m_dialog);
    Answerer::Press(IDOK); // the file name given
    Answerer::Press(IDNO);
    Answerer::Choose("plan.ovi");
    Answerer::Press(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::vector<AnswererQuestion>& q = Answerer::Questions();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].value, "plan.ovi") << "the file name starts in the field";
    EXPECT_EQ(q[1].text, "plan.ovi already exists.\nDo you want to replace it?");
    EXPECT_EQ(q[1].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(q[2].kind, "save file dialog") << "No keeps the dialog open";
    EXPECT_EQ(dialog.GetFilePath(), InFolder("plan.ovi"));
    EXPECT_EQ(dialog.GetFileExt(), "ovi");
    EXPECT_EQ(dialog.GetFileTitle(), "plan");
}

TEST_F(FileDialogs, SaveOfANewNameAsksNothing) {
    COrvFileDialog dialog(0, FALSE, "ovi", Folder().c_str(), nullptr, kProjectFilter, nullptr);
    Answerer::Choose("office");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(dialog.GetFilePath(), InFolder("office.ovi"));
}

// A dialog derived from the file dialog, as the program's file dialogs
// with extra controls are.
class PreviewFileDialog : public COrvFileDialog {
public:
    PreviewFileDialog(CWnd* parent, const char* folder)
        : COrvFileDialog(905, kCaptionText, TRUE, "ovi", folder, nullptr, kProjectFilter, parent) {}
    BOOL OnInitDialog() override {
        COrvFileDialog::OnInitDialog();
        ++initialised;
        SetControlText(1401, kNameText);
        return TRUE;
    }
    int initialised = 0;
};

TEST_F(FileDialogs, StandardControlsAndTheChildTemplate) {
    PreviewFileDialog dialog(&m_dialog, Folder().c_str());
    EXPECT_TRUE(dialog.UsesChildTemplate());
    CString fileSpec, nameField, okText, label;
    bool okHidden = false, sameCommon = false, childOwn = false, centred = false;
    PostTask([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
        CWnd* common = dialog.GetParent();
        sameCommon =
            common && dialog.GetControl(1152) && dialog.GetControl(1152)->GetParent() == common;
        childOwn = dialog.GetControl(1400) && dialog.GetControl(1400)->GetParent() == &dialog;
        label = dialog.GetControl(1401)->GetWindowText();
        CRect owner, window;
        m_dialog.GetWindowRect(&owner);
        common->GetWindowRect(&window);
        // Within the few pixels a window frame may add.
        centred = std::abs((owner.left + owner.right) - (window.left + window.right)) <= 8 &&
                  std::abs((owner.top + owner.bottom) - (window.top + window.bottom)) <= 8;
        // The user types a name without pressing OK.
        dialog.FocusControl(1152);
        orv::testing::TypeText("draft");
        fileSpec = dialog.GetFileSpec();
        dialog.SetControlText(1152, kCaptionText);
        nameField = dialog.GetFileSpec();
        dialog.SetCommonControlText(IDOK, kAmpersandText);
        okText = dialog.GetControl(IDOK)->GetWindowText();
        dialog.SetControlState(IDOK, kStateHidden);
        okHidden = !dialog.GetControl(IDOK)->IsWindowVisible();
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.initialised, 1);
    EXPECT_TRUE(sameCommon) << "standard controls are the common dialog's";
    EXPECT_TRUE(childOwn) << "template controls are the dialog's own";
    EXPECT_EQ(label, "&Name:");
    EXPECT_TRUE(centred) << "centred over its owner";
    EXPECT_EQ(fileSpec, "draft");
    EXPECT_EQ(nameField, "Luminaire");
    EXPECT_EQ(okText, "Size && place");
    EXPECT_TRUE(okHidden);
    EXPECT_EQ(dialog.GetControl(1152), nullptr) << "closed: no window";
}

// A dialog that records the notifications of the common dialog and what
// it reads of it at each.
class WatchingFileDialog : public COrvFileDialog {
public:
    WatchingFileDialog(CWnd* parent, const char* folder, bool multiple)
        : COrvFileDialog(905, kCaptionText, TRUE, nullptr, folder, nullptr, kProjectFilter,
                         parent) {
        if (multiple)
            m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    }
    void OnFileNameChange() override {
        seen.push_back("selection " + GetFileSpec() + " | " + GetCurrentFilePath());
    }
    void OnFolderChange() override { seen.push_back("folder " + GetCurrentFolder()); }
    BOOL OnFileNameOK() override {
        seen.push_back("ok " + GetPathName());
        return keepOpen;
    }
    std::vector<std::string> seen;
    BOOL keepOpen = FALSE;
};

TEST_F(FileDialogs, ScriptedSelectionAndFolderChangesNotifyTheDialog) {
    std::filesystem::create_directory(m_folder.Path() / "photometry");
    m_folder.Write("photometry/Lamp.LDT", "x");
    WatchingFileDialog dialog(&m_dialog, Folder().c_str(), false);
    Answerer::Select({"plan.ovi"});
    Answerer::OpenFolder(InFolder("photometry"));
    Answerer::Select({"Lamp.LDT"});
    Answerer::Press(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string photometry = InFolder("photometry");
    EXPECT_EQ(dialog.seen,
              (std::vector<std::string>{"selection plan.ovi | " + InFolder("plan.ovi"),
                                        "folder " + photometry,
                                        "selection Lamp.LDT | " + photometry + "/Lamp.LDT",
                                        "ok " + photometry + "/Lamp.LDT"}))
        << "paths keep their letter case";
}

TEST_F(FileDialogs, MultipleSelectionOfQuotedNames) {
    m_folder.Write("b c.ovi", "project");
    WatchingFileDialog dialog(&m_dialog, Folder().c_str(), true);
    dialog.keepOpen = TRUE;
    Answerer::Select({"plan.ovi", "b c.ovi"});
    Answerer::Press(IDOK); // kept open by the dialog
    Answerer::Select({"plan.ovi", "missing.ovi"});
    Answerer::Press(IDOK); // the platform's message
    Answerer::Press(IDOK);
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_GE(dialog.seen.size(), 3u);
    EXPECT_EQ(dialog.seen[0].rfind("selection \"plan.ovi\" \"b c.ovi\"", 0), 0u) << dialog.seen[0];
    EXPECT_EQ(dialog.seen[1].rfind("ok ", 0), 0u);
    EXPECT_EQ(dialog.seen.size(), 3u) << "a missing file of the selection reaches no OK";
    const std::vector<AnswererQuestion>& q = Answerer::Questions();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[4].text, "missing.ovi\nFile not found.\nCheck the file name and try again.");
}

// A file dialog object reads the names marked by their bytes while the
// dialog is open, several in double quotes, and OK takes a selection that
// holds such a file.
TEST_F(FileDialogs, MultipleSelectionReadsUndecodableNamesAsBytes) {
    const std::string kLatin1 = "\xc9tude.ovi";
    const std::string kShown = "\xEF\xBF\xBDtude.ovi";
    m_folder.Write(kLatin1, "project");
    WatchingFileDialog dialog(&m_dialog, Folder().c_str(), true);
    Answerer::Act([&] {
        orv::testing::ClickListedFile("plan.ovi");
        orv::testing::ClickListedFile(kShown, true);
        orv::testing::ClickFileDialogButton(true);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(dialog.seen.empty());
    EXPECT_NE(std::find(dialog.seen.begin(), dialog.seen.end(),
                        "selection \"plan.ovi\" \"" + kLatin1 + "\" | " + InFolder("plan.ovi")),
              dialog.seen.end())
        << ::testing::PrintToString(dialog.seen);
    EXPECT_EQ(dialog.seen.back(), "ok " + InFolder("plan.ovi"));
}

TEST_F(FileDialogs, OkStaysDisabledWhileTheProgramWantsIt) {
    PreviewFileDialog dialog(&m_dialog, Folder().c_str());
    Answerer::Act([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
        dialog.GetControl(IDOK)->EnableWindow(FALSE);
        // Qt enables its button again for a name typed by the user; a click
        // on it must still do nothing.
        dialog.FocusControl(1152);
        orv::testing::TypeText("plan.ovi");
        orv::testing::Click(dialog.GetControl(IDOK));
    });
    Answerer::Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    PreviewFileDialog enabled(&m_dialog, Folder().c_str());
    Answerer::Act([&] {
        ASSERT_TRUE(orv::testing::ActivateWindow(&enabled));
        enabled.GetControl(IDOK)->EnableWindow(FALSE);
        enabled.GetControl(IDOK)->EnableWindow(TRUE);
        enabled.FocusControl(1152);
        orv::testing::TypeText("plan.ovi");
        orv::testing::Click(enabled.GetControl(IDOK));
    });
    EXPECT_EQ(enabled.DoModal(), IDOK) << "enabled again, it takes the click";
}

TEST_F(FileDialogs, FolderDialogCancelKeepsThePreviousResult) {
    std::filesystem::create_directory(m_folder.Path() / "photometry");
    CString result = "previous";
    COrvSelectDirDialog dialog(kCaptionText, kNameText, Folder(), &m_dialog, &result);
    dialog.SetText(COrvSelectDirDialog::kOkText, kDetailsText);
    CString okText;
    PostTask([&] {
        if (CWnd* browser = orv::testing::ModalWindow())
            okText = browser->GetDlgItem(IDOK)->GetWindowText();
    });
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_EQ(result, "previous");
    EXPECT_EQ(okText, "Details");
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].kind, "folder dialog");
    EXPECT_EQ(Answerer::Questions()[0].caption, "Luminaire");
    EXPECT_EQ(std::filesystem::path(Answerer::Questions()[0].text), m_folder.Path())
        << "starts at the initial folder";

    Answerer::Choose(InFolder("photometry"));
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(result, InFolder("photometry"));
}

TEST_F(FileDialogs, FolderDialogRefusesAMissingFolder) {
    CString result;
    COrvSelectDirDialog dialog(0, 0, Folder(), nullptr, &result);
    Answerer::Choose(InFolder("nowhere"));
    Answerer::Press(IDOK);
    Answerer::Press(IDCANCEL);
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_EQ(Answerer::Questions()[1].text, InFolder("nowhere") + "\nThe folder does not exist.");
    EXPECT_EQ(result, "");
}

TEST_F(FileDialogs, FolderDialogWithoutInitialFolderTakesWhatItShows) {
    CString result;
    COrvSelectDirDialog dialog(0, 0, "", nullptr, &result);
    Answerer::Press(IDOK);
    EXPECT_TRUE(dialog.DoModal());
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_FALSE(result.empty());
    EXPECT_EQ(std::filesystem::path(result), std::filesystem::path(Answerer::Questions()[0].text));
}

} // namespace

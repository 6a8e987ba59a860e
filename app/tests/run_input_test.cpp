// Input that arrives while a run pumps messages: the Road program's schemes
// editor optimises its two schemes one by one (Alt+O, I), and at a pump of
// the first run a person presses Return and Alt+O, I at the editor, clicks
// its Optimise button, and commands are posted to the editor and to the
// button, the way a menu posts its choice. None of it may start a second
// run inside the first (the fault: runs nested from the progress pump until
// one hung in a menu); Cancel must still stop the run, and afterwards the
// editor takes keys again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/document_commands.h"
#include "app/orvalite_app.h"
#include "app/progress_dlg.h"
#include "controls/tests/temp_folder.h"
#include "orvalite_fixture.h"
#include "platform/command_ids.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "road_design/schemes_editor_dlg.h"

namespace {

namespace fs = std::filesystem;
using E = CSchemesEditorDlg;
using orv::testing::ModalWindow;
using orv::testing::ProcessEvents;

// What the pumps of the optimisation showed.
struct RunLog {
    // Progress dialogs that came up, and how often one came up over
    // another (a run started inside a run).
    int runs = 0;
    int nested = 0;
    // A popup menu open while a run was on.
    bool menuDuringRun = false;
    // The dialog seen last (compared, never used: it may be gone), its
    // window and its percentage.
    const CWnd* dialog = nullptr;
    HWND window = nullptr;
    int percent = 0;
};

class RunInput : public OrvaliteFixture {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        m_app = std::make_unique<COrvaliteApp>(kEditionRoad);
    }
    void TearDown() override {
        if (m_started) {
            for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
                CDocTemplate* t = m_app->GetNextDocTemplate(pos);
                for (POSITION d = t->GetFirstDocPosition(); d;)
                    t->GetNextDoc(d)->SetModifiedFlag(FALSE);
            }
            orv::testing::StopApplication(m_app.get());
        }
        OrvaliteFixture::TearDown();
    }

    bool Start() {
        const fs::path sample = m_files.Path() / "road.OVR";
        fs::copy_file(fs::path(ORV_SAMPLES_DIR) / "road.OVR", sample);
        Answerer::Press(IDOK); // the first start's defaults warning
        m_started = orv::testing::StartApplication(m_app.get(), {"orvalite", sample.string()});
        Answerer::Reset();
        if (m_started)
            orv::testing::ActivateWindow(m_app->m_pMainWnd);
        return m_started;
    }

    // Opens the schemes editor from the main menu and runs the step in it;
    // the step leaves the editor open, which is then closed with Escape.
    void InEditor(const std::function<void(E&)>& step) {
        const auto over = std::make_shared<bool>(false);
        bool ran = false;
        orv::testing::AtEveryPump([&, over] {
            if (*over)
                return true;
            auto* editor = dynamic_cast<E*>(ModalWindow());
            if (!editor || !editor->IsWindowVisible())
                return false;
            *over = true;
            ran = true;
            EXPECT_TRUE(orv::testing::ActivateWindow(editor));
            step(*editor);
            orv::testing::ActivateWindow(editor);
            orv::testing::KeyClick(VK_ESCAPE);
            return true;
        });
        ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(m_app->m_pMainWnd, kCmdSchemes));
        ProcessEvents();
        *over = true;
        EXPECT_TRUE(ran) << "the editor opened";
    }

    // Both schemes selected by clicks on their headers.
    static void SelectBothSchemes(E& editor) {
        ASSERT_TRUE(orv::testing::ClickCell(&editor.GetGrid(), kSchemeFirstCol, 0));
        ASSERT_TRUE(
            orv::testing::ClickCell(&editor.GetGrid(), kSchemeFirstCol + 1, 0, false, true));
        ASSERT_TRUE(editor.IsCommandEnabled(E::kCmdOptimizeIndividual));
    }

    // Alt+O opens the Optimise menu in a loop of its own: the item is
    // chosen with its letter from a pump of that loop. False when the menu
    // did not open or the item could not be chosen.
    static bool ChooseOptimiseItem(E& editor, UINT id) {
        bool chosen = false;
        const auto done = std::make_shared<bool>(false);
        orv::testing::AtEveryPump([&chosen, id, done] {
            if (*done)
                return true;
            if (orv::testing::OpenPopupItems().empty())
                return false;
            chosen = orv::testing::ChoosePopupItemWithKeys(id);
            if (!chosen)
                orv::testing::CloseMenus();
            return true;
        });
        const bool pressed = orv::testing::PressDialogMnemonic(&editor, E::kOptimiseButton);
        ProcessEvents();
        *done = true;
        return pressed && chosen;
    }

    // Whether Alt+O opens the Optimise menu (closed again with Escape).
    static bool OptimiseMenuOpens(E& editor) {
        bool opened = false;
        const auto done = std::make_shared<bool>(false);
        orv::testing::AtEveryPump([&opened, done] {
            if (*done)
                return true;
            if (orv::testing::OpenPopupItems().empty())
                return false;
            opened = true;
            orv::testing::CloseMenus();
            return true;
        });
        orv::testing::PressDialogMnemonic(&editor, E::kOptimiseButton);
        ProcessEvents();
        *done = true;
        return opened;
    }

    // Watches every pump until over: the progress dialogs that come up.
    static void Watch(RunLog& log, const std::shared_ptr<bool>& over) {
        orv::testing::AtEveryPump([&log, over] {
            if (*over)
                return true;
            auto* dialog = dynamic_cast<CProgressDlg*>(ModalWindow());
            if (!dialog)
                return false;
            // Another dialog, or the same memory again with its bar back at
            // the start: another run. Made while the last one still stood:
            // a run inside it.
            const bool otherWindow = dialog->m_hWnd != log.window;
            if (otherWindow || dialog != log.dialog || dialog->GetLastPercent() < log.percent) {
                ++log.runs;
                if (otherWindow && log.window &&
                    CWnd::FromHandlePermanent(log.window) == log.dialog)
                    ++log.nested;
            }
            log.dialog = dialog;
            log.window = dialog->m_hWnd;
            log.percent = dialog->GetLastPercent();
            if (!orv::testing::OpenPopupItems().empty())
                log.menuDuringRun = true;
            return false;
        });
    }

    // At the first pump of a run: what a person and the menus may send.
    static void SendInputOnce(E& editor, const std::function<void(CProgressDlg&)>& then) {
        const auto done = std::make_shared<bool>(false);
        orv::testing::AtEveryPump([&editor, then, done] {
            if (*done)
                return true;
            auto* dialog = dynamic_cast<CProgressDlg*>(ModalWindow());
            if (!dialog)
                return false;
            *done = true;
            EXPECT_FALSE(editor.IsWindowEnabled()) << "the editor is held during the run";
            CWnd* button = editor.GetDlgItem(E::kOptimiseButton);
            // Return at the Optimise button (the editor kept the focus), then
            // its mnemonic and the menu's letter.
            orv::testing::KeyClickAt(&editor, VK_RETURN);
            orv::testing::KeyClickAt(&editor, VK_RETURN);
            orv::testing::KeyClickAt(&editor, 'O', false, false, true);
            orv::testing::KeyClickAt(&editor, 'I');
            orv::testing::MouseClick(button);
            // The choices a menu posts, to the button and to the editor.
            button->PostMessage(WM_COMMAND, MAKEWPARAM(E::kCmdOptimizeIndividual, 0), 0);
            editor.PostMessage(WM_COMMAND, MAKEWPARAM(E::kCmdOptimizeOverall, 0), 0);
            ProcessEvents();
            EXPECT_TRUE(orv::testing::OpenPopupItems().empty()) << "no menu opened in the run";
            if (then)
                then(*dialog);
            return true;
        });
    }

    TempFolder m_files;
    bool m_started = false;
};

TEST_F(RunInput, KeysClicksAndPostedCommandsDuringAnOptimisationStartNoSecondRun) {
    ASSERT_TRUE(Start());
    RunLog log;
    InEditor([&](E& editor) {
        SelectBothSchemes(editor);
        const auto over = std::make_shared<bool>(false);
        Watch(log, over);
        SendInputOnce(editor, nullptr);
        EXPECT_TRUE(ChooseOptimiseItem(editor, E::kCmdOptimizeIndividual));
        *over = true;

        // Two schemes, one run each, one after the other.
        EXPECT_EQ(log.runs, 2);
        EXPECT_EQ(log.nested, 0);
        EXPECT_FALSE(log.menuDuringRun);
        EXPECT_EQ(ModalWindow(), &editor) << "the runs ended";
        EXPECT_TRUE(orv::testing::OpenPopupItems().empty());
        // Both ended normally: each scheme holds its winner.
        for (int col : {kSchemeFirstCol, kSchemeFirstCol + 1})
            EXPECT_TRUE(editor.GetGrid().GetCellCheck(col, kSchemeRowComputed)) << col;
        // The editor takes keys again: Alt+O opens its menu.
        EXPECT_TRUE(editor.IsWindowEnabled());
        EXPECT_TRUE(OptimiseMenuOpens(editor));
    });
    EXPECT_EQ(ModalWindow(), nullptr) << "the editor closed";
}

TEST_F(RunInput, CancelStillStopsTheRunAfterTheInput) {
    ASSERT_TRUE(Start());
    RunLog log;
    bool cancelled = false;
    InEditor([&](E& editor) {
        SelectBothSchemes(editor);
        const std::string spacing =
            editor.GetGrid().GetCellText(kSchemeFirstCol, kSchemeRowSpacing);
        const auto over = std::make_shared<bool>(false);
        Watch(log, over);
        SendInputOnce(editor, [&cancelled](CProgressDlg& dialog) {
            // A person's click on Cancel, after all that input.
            EXPECT_TRUE(orv::testing::ClickDialogControl(&dialog, IDCANCEL));
            cancelled = dialog.IsCancelled();
        });
        EXPECT_TRUE(ChooseOptimiseItem(editor, E::kCmdOptimizeIndividual));
        *over = true;

        EXPECT_TRUE(cancelled);
        // Cancelled in the first run: the second is not started and the
        // first scheme keeps its values.
        EXPECT_EQ(log.runs, 1);
        EXPECT_EQ(log.nested, 0);
        EXPECT_EQ(editor.GetGrid().GetCellText(kSchemeFirstCol, kSchemeRowSpacing), spacing);
        EXPECT_EQ(ModalWindow(), &editor);
        EXPECT_TRUE(editor.IsWindowEnabled());
    });
}

} // namespace

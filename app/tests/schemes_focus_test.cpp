// The Road program's schemes editor, opened from the main menu with the
// mouse and closed with its OK button: the project's window it was opened
// from is active again, with the keyboard focus on the project's view, so
// that keys reach the project without a click first (also where no window
// manager hands the activation back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "document_fixture.h"
#include "platform/mdi.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/ui_driver.h"
#include "road_design/schemes_editor_dlg.h"

namespace {

class SchemesFocus : public DocumentFixture {
protected:
    int32_t Edition() const override { return kEditionRoad; }
    std::vector<std::string> CommandLine() const override {
        return {ORV_ROAD_EXE, ORV_SAMPLES_DIR "/road.OVR"};
    }
};

TEST_F(SchemesFocus, OkGivesTheProjectsViewTheFocusBack) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(orv::testing::ActivateWindow(main));
    CView* view = main->GetActiveView();
    ASSERT_NE(dynamic_cast<COrvView*>(view), nullptr);
    orv::testing::MouseClickAt(view, 5, 5);
    ASSERT_EQ(CWnd::GetFocus(), view);

    bool opened = false;
    // Once the editor is open: the focus is in it, away from the view; its
    // OK is clicked.
    orv::testing::AtEveryPump([&] {
        auto* editor = dynamic_cast<CSchemesEditorDlg*>(orv::testing::ModalWindow());
        if (!editor || !editor->IsWindowVisible())
            return false;
        opened = true;
        orv::testing::ActivateWindow(editor);
        EXPECT_NE(CWnd::GetFocus(), view);
        EXPECT_TRUE(orv::testing::ClickDialogControl(editor, IDOK));
        return true;
    });
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(main, kCmdSchemes));
    orv::testing::ProcessEvents();
    ASSERT_TRUE(opened);
    EXPECT_EQ(CWnd::GetFocus(), view);
    EXPECT_EQ(main->GetActiveView(), view);
}

} // namespace

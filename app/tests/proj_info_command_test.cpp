// The document's Project Information (33014): the sheet opens on a copy of
// the project's information; OK assigns the edited copy and marks the
// document modified without a view hint, Cancel leaves both.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "options/proj_info_sheet.h"
#include "platform/edit.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"

namespace {

constexpr UINT kProjectInfoCommand = 33014;
constexpr int kName = 11003;

class ProjectInfoCommand : public CommandFixture {};

TEST_F(ProjectInfoCommand, OkAssignsTheEditedCopyCancelLeavesTheProject) {
    // A command that nobody handles would never open the sheet, so the test stops here instead of
    // going on to wait for it.
    ASSERT_TRUE(m_doc->OnCmdMsg(kProjectInfoCommand, CN_QUERY_COMMAND, nullptr)) << "not connected";
    EXPECT_TRUE(Enabled(kProjectInfoCommand));
    // Cancel runs first, and both passes set the name, the date and the modified flag afresh, so
    // the result of one pass cannot pass for that of the other.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Project().GetProjInfo().SetName("Old hall");
        Project().GetProjInfo().SetDate(1700000000);
        m_doc->SetModifiedFlag(FALSE);
        // The step is registered before the command is sent, because the modal sheet keeps
        // OnCmdMsg from returning until it closes. It returns false while the sheet is missing or
        // still hidden, and true once the button has been clicked.
        orv::testing::AtEveryPump([ok] {
            auto* sheet = dynamic_cast<CProjInfoSheet*>(orv::testing::ModalWindow());
            if (!sheet || !sheet->IsWindowVisible())
                return false;
            orv::testing::ActivateWindow(sheet);
            orv::testing::TypeOver(sheet->GetActivePage()->GetDlgItem(kName), "New hall");
            orv::testing::Click(sheet->GetDlgItem(ok ? IDOK : IDCANCEL));
            return true;
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(kProjectInfoCommand, CN_COMMAND, nullptr));
        EXPECT_EQ(Project().GetProjInfo().GetName(), ok ? "New hall" : "Old hall");
        EXPECT_EQ(Project().GetProjInfo().GetDate(), 1700000000) << "the date is kept";
        EXPECT_EQ(m_doc->IsModified() != 0, ok);
        EXPECT_TRUE(m_view.hints.empty());
    }
}

} // namespace

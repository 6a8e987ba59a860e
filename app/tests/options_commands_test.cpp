// The options commands: the document's Project Options (33013) runs the
// project options sheet and ends with the document modified and hint 2;
// the main frame's project-options defaults (33026) runs the defaults
// sheet and saves the preferences after OK.
#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "command_fixture.h"
#include "controls/control_text.h"
#include "options/calc_pres_def_sheet.h"
#include "options/proj_opt_sheet.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "started_app_fixture.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kProjectOptionsCommand = 33013;
constexpr UINT kProjOptDefaultsCommand = 33026;
constexpr UINT kCalcPresDefaultsCommand = 33028;
constexpr int kSaveResults = 10001;
constexpr int kFactor = 10005;

// Inside the running sheet of the type: changes the page through the step,
// then presses OK (ok) or Cancel.
template <class Sheet> void AnswerSheet(bool ok, const std::function<void(Sheet&)>& step) {
    // Waits for the sheet to be up and shown: a sheet of many pages may
    // still be setting itself up at the first dispatch of its loop.
    orv::testing::AtEveryPump([ok, step] {
        auto* sheet = dynamic_cast<Sheet*>(orv::testing::ModalWindow());
        if (!sheet || !sheet->IsWindowVisible())
            return false;
        // Typing needs the sheet active; a step that only clicks does not,
        // and what each step changed is checked on the stored values.
        orv::testing::ActivateWindow(sheet);
        step(*sheet);
        orv::testing::Click(sheet->GetDlgItem(ok ? IDOK : IDCANCEL));
        return true;
    });
}

void TypeInto(CWnd* page, int id, const char* text) {
    orv::testing::TypeOver(page->GetDlgItem(id), text);
}

class ProjectOptionsCommand : public CommandFixture {};

TEST_F(ProjectOptionsCommand, OKMarksTheDocumentAndSendsHintTwoCancelNothing) {
    ASSERT_TRUE(m_doc->OnCmdMsg(kProjectOptionsCommand, CN_QUERY_COMMAND, nullptr));
    const int16_t saved = Project().GetProjOpt().saveResults;
    AnswerSheet<CProjOptSheet>(false, [](CProjOptSheet& sheet) {
        orv::testing::Click(sheet.GetActivePage()->GetDlgItem(kSaveResults));
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kProjectOptionsCommand, CN_COMMAND, nullptr));
    EXPECT_EQ(Project().GetProjOpt().saveResults, saved);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());

    AnswerSheet<CProjOptSheet>(true, [](CProjOptSheet& sheet) {
        EXPECT_EQ(std::string(sheet.GetWindowText()), GetControlText(557));
        orv::testing::Click(sheet.GetActivePage()->GetDlgItem(kSaveResults));
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(kProjectOptionsCommand, CN_COMMAND, nullptr));
    EXPECT_NE(Project().GetProjOpt().saveResults, saved);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{2});
}

class DefaultsCommands : public StartedAppFixture {
protected:
    float DefaultFactor() const {
        return m_app->Preferences().Defaults()->GetProjOpt().maintenanceFactor;
    }
};

TEST_F(DefaultsCommands, ProjectOptionsDefaultsAreSavedAfterOK) {
    ASSERT_TRUE(Start());
    const float before = DefaultFactor();
    ASSERT_NE(before, 0.25f);
    // Cancel: nothing changes.
    AnswerSheet<CProjOptDefSheet>(
        false, [](CProjOptDefSheet& sheet) { TypeInto(sheet.GetActivePage(), kFactor, "0.25"); });
    orv::testing::SendCommand(kProjOptDefaultsCommand);
    EXPECT_EQ(DefaultFactor(), before);
    AnswerSheet<CProjOptDefSheet>(true, [](CProjOptDefSheet& sheet) {
        EXPECT_EQ(std::string(sheet.GetWindowText()), GetControlText(1185));
        TypeInto(sheet.GetActivePage(), kFactor, "0.25");
    });
    orv::testing::SendCommand(kProjOptDefaultsCommand);
    EXPECT_FLOAT_EQ(DefaultFactor(), 0.25f);
    // The next start reads the saved preferences.
    Stop();
    ASSERT_TRUE(Start(false));
    EXPECT_FLOAT_EQ(DefaultFactor(), 0.25f);
}

TEST_F(DefaultsCommands, CalculationPresentationDefaultsAreSavedAfterOK) {
    ASSERT_TRUE(Start());
    const auto legend = [this] {
        return m_app->Preferences().Defaults()->calcPresOpt.GetColorLegend();
    };
    const int16_t before = legend();
    // The iso values page adds a value; the fill colour legend box flips.
    const auto change = [](CCalcPresDefSheet& sheet) {
        EXPECT_EQ(std::string(sheet.GetWindowText()), GetControlText(1135));
        sheet.SetActivePage(1);
        orv::testing::Click(sheet.GetActivePage()->GetDlgItem(8001));
    };
    AnswerSheet<CCalcPresDefSheet>(false, change);
    orv::testing::SendCommand(kCalcPresDefaultsCommand);
    EXPECT_EQ(legend(), before);
    AnswerSheet<CCalcPresDefSheet>(true, change);
    orv::testing::SendCommand(kCalcPresDefaultsCommand);
    EXPECT_NE(legend(), before);
    Stop();
    ASSERT_TRUE(Start(false));
    EXPECT_NE(legend(), before);
}

} // namespace

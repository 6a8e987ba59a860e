// The question dialog with numbered buttons: the buttons in use centred in
// the row of five places, the others hidden and disabled; the default
// button with the focus; the answer of a press, of Enter and of Escape; a
// picture of the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/control_ops.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "selection/ask_options_dialog.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

using orv::testing::PostTask;

// The number of the question's text; the text test compares what the dialog shows with this entry
// of m_dialogTexts.
constexpr int kQuestion = 2615;
// Five numbers, one for each button of the largest run; runs with fewer buttons pass the same
// array with a smaller count. The first must stay the one that reads "&Replace all", which the
// text test expects on the first button.
constexpr int kTexts[] = {2617, 2618, 2616, 2607, 2658};

// What a running dialog looked like, copied out as plain values because the dialog is a local of
// Run and is gone when the test checks them.
struct Seen {
    std::vector<int> lefts;              // of the buttons in use
    std::vector<bool> hiddenAndDisabled; // of the others
    int defaultId = 0;
    int focusId = 0;
    std::string caption, question, firstButton;
};

class AskOptions : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        SetApplicationName("Orvalite Indoor");
    }
    // Runs the dialog; `press` runs inside once it is active.
    int Run(int count, int defaultIndex, const std::function<void(CAskOptionsDialog&)>& press,
            Seen* seen = nullptr) {
        CAskOptionsDialog dialog(kQuestion, count, kTexts, defaultIndex, nullptr);
        // Posted before Ask, which does not return until the dialog is answered. The task may hold
        // references to Run's locals because it runs inside that call.
        PostTask([&] {
            orv::testing::ActivateWindow(&dialog);
            if (seen) {
                // Every run fills both lists to five entries in all: with a count of 3, places 0
                // to 2 go to lefts and 3 and 4 to hiddenAndDisabled.
                for (int i = 0; i < CAskOptionsDialog::kMaxButtons; ++i) {
                    CWnd* button = dialog.GetDlgItem(CAskOptionsDialog::kFirstButtonId + i);
                    if (i < count)
                        seen->lefts.push_back(
                            dialog.GetControlRect(CAskOptionsDialog::kFirstButtonId + i).left);
                    else
                        seen->hiddenAndDisabled.push_back(!button->IsWindowVisible() &&
                                                          !button->IsWindowEnabled());
                }
                seen->defaultId = dialog.GetDefaultButton();
                seen->focusId = dialog.GetFocusControlId();
                seen->caption = dialog.GetWindowText();
                seen->question = dialog.GetDlgItem(CAskOptionsDialog::kQuestionId)->GetWindowText();
                seen->firstButton =
                    dialog.GetDlgItem(CAskOptionsDialog::kFirstButtonId)->GetWindowText();
            }
            // Comes last because the press ends the dialog; the state has to be read before that.
            press(dialog);
        });
        return dialog.Ask();
    }
    static void Click(CAskOptionsDialog& dialog, int index) {
        orv::testing::Click(dialog.GetDlgItem(CAskOptionsDialog::kFirstButtonId + index));
    }
};

TEST_F(AskOptions, ButtonsInUseAreCentredInTheRow) {
    Seen five;
    EXPECT_EQ(Run(
                  5, 0, [](CAskOptionsDialog& d) { Click(d, 4); }, &five),
              4);
    ASSERT_EQ(five.lefts.size(), 5u);
    const int spacing = five.lefts[1] - five.lefts[0];
    // Without this, five buttons on top of each other would pass the loop below with a spacing of
    // 0.
    ASSERT_GT(spacing, 0);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(five.lefts[i] - five.lefts[i - 1], spacing) << "equally spaced";

    struct Case {
        int count;
        int firstPlace; // of the five
    };
    // The first place is half of the unused places: (5 - 3) / 2 = 1, so three buttons take places
    // 1 to 3, and (5 - 1) / 2 = 2, so a single one stands in the middle. The run of five gives the
    // positions to compare with.
    for (const Case c : {Case{3, 1}, Case{1, 2}}) {
        SCOPED_TRACE(c.count);
        Seen seen;
        EXPECT_EQ(Run(
                      c.count, 0, [](CAskOptionsDialog& d) { Click(d, 0); }, &seen),
                  0);
        ASSERT_EQ(seen.lefts.size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(seen.lefts[i], five.lefts[c.firstPlace + i]) << i;
        EXPECT_EQ(seen.hiddenAndDisabled, std::vector<bool>(5 - c.count, true));
    }
}

TEST_F(AskOptions, TextsDefaultButtonAndAnswers) {
    Seen seen;
    // The pressed button, 1, differs from the default, 2, so an answer taken from the default
    // would show.
    EXPECT_EQ(Run(
                  3, 2, [](CAskOptionsDialog& d) { Click(d, 1); }, &seen),
              1);
    EXPECT_EQ(seen.caption, "Orvalite Indoor") << "the application's name";
    EXPECT_EQ(seen.question, m_dialogTexts.GetText(kQuestion));
    EXPECT_EQ(seen.firstButton, "&Replace all");
    EXPECT_EQ(seen.defaultId, CAskOptionsDialog::kFirstButtonId + 2);
    EXPECT_EQ(seen.focusId, CAskOptionsDialog::kFirstButtonId + 2);

    EXPECT_EQ(Run(3, 2, [](CAskOptionsDialog&) { orv::testing::PressKey(VK_RETURN); }), 2)
        << "Enter presses the default button";
    EXPECT_EQ(Run(3, 2, [](CAskOptionsDialog&) { orv::testing::PressKey(VK_ESCAPE); }), -1)
        << "Escape answers no button";
    // Closing the window answers like Escape. The default is button 0 here, so -1 cannot be
    // mistaken for it.
    EXPECT_EQ(Run(5, 0, [](CAskOptionsDialog& d) { d.SendMessage(WM_CLOSE); }), -1);
}

TEST_F(AskOptions, Picture) {
    const std::string folder = ORV_SELECTION_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    bool saved = false;
    Run(3, 2, [&](CAskOptionsDialog& d) {
        // Lets waiting paint events run first, so that the picture shows the finished dialog.
        orv::testing::ProcessEvents();
        saved = orv::testing::SaveWindowImage(&d, folder + "/ask_options.png");
        EXPECT_MATCHES_REFERENCE(folder + "/ask_options.png");
        Click(d, 2);
    });
    // Stays false if the task did not run, so a dialog that was not pictured fails here too.
    EXPECT_TRUE(saved);
}

} // namespace

// The design-value list dialog: inserting in ascending order without
// duplicates, generating series up and down, the limit of the list, tilts
// in degrees over radians, the buttons' rules, Delete, Return in the value
// field, OK and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "road_design/change_design_setup.h"
#include "road_design/tests/road_dialogs_fixture.h"

namespace {

using D = CChangeDesignSetup;

CListFloat ListOf(const std::vector<float>& values) {
    CListFloat list;
    for (float v : values)
        list.Add(v);
    return list;
}

// The counter is int16_t to match what GetCount and GetAt work with. The copy lets a test compare
// the whole list with == and keep a snapshot that later edits cannot change.
std::vector<float> ValuesOf(const CListFloat& list) {
    std::vector<float> values;
    for (int16_t i = 0; i < list.GetCount(); ++i)
        values.push_back(list.GetAt(i));
    return values;
}

// Each test hands Run a list and a step. The step drives the open dialog through its controls, and
// the list is checked after Run returns. Shown and Generate work on m_dialog, so they belong
// inside a step, while the dialog's window exists.
class DesignValues : public RoadDialogsFixture {
protected:
    // Runs the dialog over the list; the step runs inside it and ends it.
    int Run(int kind, CListFloat& list, const std::function<void()>& step) {
        // The dialog gets a pointer to the caller's list, so the list must outlive Run. A second
        // Run in the same test replaces the dialog of the first.
        m_dialog = std::make_unique<D>(kMaxDesignValues, kind, &list, true);
        // The step has to be queued before DoModal, because DoModal does not return until the
        // dialog ends. The task then runs from the modal loop, with the window already up.
        orv::testing::PostTask([this, step] {
            orv::testing::ActivateWindow(m_dialog.get());
            step();
            // A step can return with the dialog still open, for example when an ASSERT leaves the
            // lambda early. Without this close DoModal would wait forever; with it Run returns
            // IDCANCEL, so a test expecting IDOK fails instead of hanging.
            if (m_dialog->GetSafeHwnd() && m_dialog->IsWindowVisible())
                m_dialog->EndDialog(IDCANCEL);
        });
        return static_cast<int>(m_dialog->DoModal());
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (int i = 0; i < m_dialog->GetList().GetCount(); ++i)
            texts.push_back(m_dialog->GetList().GetItemText(i));
        return texts;
    }
    // The arguments are typed as text, so the fields' own parsing and the rule that enables the
    // button are exercised too. The click comes last because Generate stays disabled until all
    // three fields are filled.
    void Generate(const char* begin, const char* end, const char* step) {
        Type(m_dialog.get(), D::kBeginEdit, begin);
        Type(m_dialog.get(), D::kEndEdit, end);
        Type(m_dialog.get(), D::kStepEdit, step);
        Click(m_dialog.get(), D::kGenerateButton);
    }
    void PressOK() { Click(m_dialog.get(), IDOK); }

    std::unique_ptr<D> m_dialog;
};

// One row of the table: the list before, the input and the texts expected afterwards. When add is
// null, the case runs the series from begin, end and step instead.
struct DesignCase {
    const char* name;
    int kind;
    std::vector<float> before;
    // A value to add, or empty; then a series when begin is set.
    const char* add;
    const char* begin;
    const char* end;
    const char* step;
    std::vector<std::string> shown;
};

// Series 9 to 11 by 0.5 yields five values, and since 10 is already listed the result has five
// rows, not six. From 0 to 1 by 0.3 the series stops at 0.90, because 1.20 would pass the end; the
// end itself is not added. A descending series is listed ascending all the same, and a step of 0
// gives just the begin value.
const DesignCase kCases[] = {
    {"adding_a_listed_value", kDesignHeights, {10}, "10", nullptr, nullptr, nullptr, {"10.00"}},
    {"adding_in_order",
     kDesignSpacings,
     {20, 40},
     "30",
     nullptr,
     nullptr,
     nullptr,
     {"20.00", "30.00", "40.00"}},
    {"series_around_a_listed_value",
     kDesignHeights,
     {10},
     nullptr,
     "9",
     "11",
     "0.5",
     {"9.00", "9.50", "10.00", "10.50", "11.00"}},
    {"series_up",
     kDesignSpacings,
     {},
     nullptr,
     "4",
     "12",
     "2",
     {"4.00", "6.00", "8.00", "10.00", "12.00"}},
    {"series_down",
     kDesignSpacings,
     {},
     nullptr,
     "12",
     "4",
     "2",
     {"4.00", "6.00", "8.00", "10.00", "12.00"}},
    {"overhangs_by_0_3",
     kDesignOverhangs,
     {},
     nullptr,
     "0",
     "1",
     "0.3",
     {"0.00", "0.30", "0.60", "0.90"}},
    {"a_step_of_0", kDesignOverhangs, {}, nullptr, "-1.5", "1", "0", {"-1.50"}},
    {"tilts_in_degrees", kDesignTilts, {}, nullptr, "-10", "5", "7.5", {"-10.0", "-2.5", "5.0"}},
};

class DesignValueCases : public DesignValues, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignValueCases, InsertAscendingWithoutDuplicatesAndSilently) {
    const DesignCase& c = GetParam();
    CListFloat list = ListOf(c.before);
    const int result = Run(c.kind, list, [&] {
        if (c.add) {
            Type(m_dialog.get(), D::kValueEdit, c.add);
            Click(m_dialog.get(), D::kAddButton);
            EXPECT_EQ(FocusId(), D::kValueEdit);
        } else {
            Generate(c.begin, c.end, c.step);
            EXPECT_EQ(FocusId(), D::kGenerateButton);
        }
        EXPECT_EQ(Shown(), c.shown);
        PressOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(TakeMessages().empty());
    // This must be an ASSERT: the loop below indexes c.shown by the list's count, and a longer
    // list would read past its end.
    ASSERT_EQ(list.GetCount(), static_cast<int16_t>(c.shown.size()));
    for (int16_t i = 0; i < list.GetCount(); ++i) {
        const double shownValue = std::stod(c.shown[static_cast<size_t>(i)]);
        // Tilts are shown in degrees but stored in radians, so the expected text is converted
        // first: -10.0 becomes about -0.1745. The other kinds are stored as shown.
        const double stored = c.kind == kDesignTilts ? shownValue * kRadPerDeg : shownValue;
        // The list holds floats and the expectation is a double, so a value such as 0.3 cannot
        // match exactly.
        EXPECT_NEAR(list.GetAt(i), stored, 1e-5) << i;
    }
}

// GoogleTest needs unique test names made of letters, digits and underscores, so the name of each
// row in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(RoadDesign, DesignValueCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignValues, AFullListTakesAHundredValuesAndSaysSoOnce) {
    CListFloat list;
    Run(kDesignSpacings, list, [&] {
        // The series has 150 values for 100 places: 1 to 100 go in, and the remaining 50 lead to a
        // single message, not one each.
        Generate("1", "150", "1");
        EXPECT_EQ(m_dialog->GetList().GetCount(), kMaxDesignValues);
        EXPECT_EQ(Shown().back(), "100.00");
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(179)});
        // A duplicate still passes silently; a new value is refused again.
        Type(m_dialog.get(), D::kValueEdit, "50");
        Click(m_dialog.get(), D::kAddButton);
        EXPECT_TRUE(TakeMessages().empty());
        // 0.5 would sort before every listed value, yet it is refused too: a full list does not
        // push out its last value to make room.
        Type(m_dialog.get(), D::kValueEdit, "0.5");
        Click(m_dialog.get(), D::kAddButton);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Message(179)});
        PressOK();
    });
    EXPECT_EQ(list.GetCount(), kMaxDesignValues);
}

TEST_F(DesignValues, TiltsAreShownInDegreesAndStoredInRadians) {
    const float five = static_cast<float>(5 * kRadPerDeg);
    const float minusTen = static_cast<float>(-10 * kRadPerDeg);
    // The list is passed in descending order on purpose; the dialog must show it ascending and
    // hand it back that way.
    CListFloat list = ListOf({five, minusTen});
    Run(kDesignTilts, list, [&] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"-10.0", "5.0"}));
        EXPECT_EQ(m_dialog->GetWindowText(), DialogText(1617));
        EXPECT_EQ(std::string(m_dialog->GetDlgItem(13016)->GetWindowText()), DialogText(1632));
        PressOK();
    });
    EXPECT_EQ(ValuesOf(list), (std::vector<float>{minusTen, five}));
    // Reopening on the stored radians checks the round trip: the same degrees must appear again.
    Run(kDesignTilts, list, [&] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"-10.0", "5.0"}));
        PressOK();
    });
}

TEST_F(DesignValues, ButtonsFollowTheirEditsAndTheSelection) {
    CListFloat list = ListOf({3, 4, 5, 6});
    const std::vector<float> before = ValuesOf(list);
    const int result = Run(kDesignHeights, list, [&] {
        CWnd* d = m_dialog.get();
        EXPECT_FALSE(Enabled(d, D::kAddButton));
        EXPECT_FALSE(Enabled(d, D::kGenerateButton));
        EXPECT_FALSE(Enabled(d, D::kDeleteButton));
        Type(d, D::kValueEdit, "7");
        EXPECT_TRUE(Enabled(d, D::kAddButton));
        Type(d, D::kBeginEdit, "1");
        Type(d, D::kEndEdit, "2");
        // Begin and end alone are not enough; the button waits for the step as well.
        EXPECT_FALSE(Enabled(d, D::kGenerateButton));
        Type(d, D::kStepEdit, "1");
        EXPECT_TRUE(Enabled(d, D::kGenerateButton));
        // A height must lie above 0: the edit's own message, nothing added.
        Type(d, D::kValueEdit, "0");
        Click(d, D::kAddButton);
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_EQ(Shown().size(), 4u);

        COrvListBox& l = m_dialog->GetList();
        l.SelectItem(1, TRUE, FALSE);
        l.SelectItem(3, TRUE, FALSE);
        // The selection above is made by code, so the notification a user's click would cause is
        // sent by hand. The dialog updates its Delete button on it.
        d->SendMessage(WM_COMMAND, MAKEWPARAM(D::kValueList, LBN_SELCHANGE), 0);
        EXPECT_TRUE(Enabled(d, D::kDeleteButton));
        // The Delete key goes to the window with the focus, so the list must have it first.
        l.SetFocus();
        orv::testing::PressKey(VK_DELETE);
        // The selected indices 1 and 3 are the values 4 and 6. Both must go in one step; removing
        // index 1 first would shift 6 to index 2.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"3.00", "5.00"}));
        EXPECT_FALSE(Enabled(d, D::kDeleteButton));
        EXPECT_EQ(FocusId(), IDOK);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The deletion took place in the dialog only, so the caller's list still holds all four
    // values.
    EXPECT_EQ(ValuesOf(list), before) << "Cancel leaves the list";
}

// Return in the value field adds the typed value and the dialog stays, the
// field keeping the focus for the next value; an invalid value is refused
// with the field's message. With the field empty, Return is the dialog's OK.
TEST_F(DesignValues, ReturnInTheValueFieldAddsTheValue) {
    CListFloat list = ListOf({8});
    const int result = Run(kDesignHeights, list, [&] {
        CWnd* d = m_dialog.get();
        Type(d, D::kValueEdit, "12");
        orv::testing::KeyClick(VK_RETURN);
        // A failed ASSERT here leaves just the lambda; Run then closes the dialog if it is still
        // open.
        ASSERT_TRUE(d->IsWindowVisible()) << "Return added; the dialog stays";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"8.00", "12.00"}));
        EXPECT_EQ(FocusId(), D::kValueEdit);
        Type(d, D::kValueEdit, "10");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"8.00", "10.00", "12.00"}));
        Type(d, D::kValueEdit, "0");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(TakeMessages().size(), 1u) << "a height lies above 0";
        ASSERT_TRUE(d->IsWindowVisible());
        EXPECT_EQ(Shown().size(), 3u);
        Type(d, D::kValueEdit, "");
        // This Return ends the dialog with IDOK, so it has to be the last action of the step.
        orv::testing::KeyClick(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ValuesOf(list), (std::vector<float>{8, 10, 12}));
}

// The value's text is selected after Add, by Return or by the button, so
// the next value typed replaces it: 1, Return, 2, Return lists 1.00 and
// 2.00 (not 12.00); 10, Return, 12, Return lists 10.00 and 12.00 (not
// 1012, out of range).
TEST_F(DesignValues, TheNextValueTypedReplacesTheOneAdded) {
    CListFloat list;
    const int result = Run(kDesignHeights, list, [&] {
        CWnd* d = m_dialog.get();
        // The focus is set once and the raw keys then go wherever it is. Using Type for each value
        // would not show whether the dialog itself selects the old text.
        d->GetDlgItem(D::kValueEdit)->SetFocus();
        for (const char* value : {"1", "2", "10", "12"}) {
            orv::testing::KeyClicks(value);
            orv::testing::KeyClick(VK_RETURN);
        }
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Shown(), (std::vector<std::string>{"1.00", "2.00", "10.00", "12.00"}));
        EXPECT_EQ(FocusId(), D::kValueEdit);
        // No click or focus change comes before this key: 7 must replace the selected 12 left by
        // the last Return.
        orv::testing::KeyClicks("7");
        Click(d, D::kAddButton);
        EXPECT_EQ(FocusId(), D::kValueEdit) << "Add gives the focus back to the value";
        orv::testing::KeyClicks("8");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(Shown(),
                  (std::vector<std::string>{"1.00", "2.00", "7.00", "8.00", "10.00", "12.00"}));
        PressOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ValuesOf(list), (std::vector<float>{1, 2, 7, 8, 10, 12}));
}

TEST_F(DesignValues, Picture) {
    const std::string folder = ORV_ROAD_DESIGN_TEST_OUTPUT;
    // The folder may not exist on a first run, and the picture is saved into it below.
    std::filesystem::create_directories(folder);
    CListFloat list = ListOf({8, 10, 12});
    Run(kDesignHeights, list, [&] {
        Type(m_dialog.get(), D::kValueEdit, "9");
        Type(m_dialog.get(), D::kBeginEdit, "6");
        Type(m_dialog.get(), D::kEndEdit, "14");
        Type(m_dialog.get(), D::kStepEdit, "2");
        m_dialog->GetList().SelectItem(1, TRUE, FALSE);
        // Pending paint messages are handled before the window is captured, so the picture shows
        // the typed texts and the selected row.
        orv::testing::ProcessEvents();
        EXPECT_TRUE(orv::testing::SaveWindowImage(m_dialog.get(), folder + "/design_values.png"));
        EXPECT_MATCHES_REFERENCE(folder + "/design_values.png");
        PressOK();
    });
}

} // namespace

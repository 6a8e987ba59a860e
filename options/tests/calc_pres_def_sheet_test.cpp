// The calculation presentation defaults sheet: the iso value list (its
// insertion rule, the limit of 20, deleting, the spin step, Return in the
// value field), the density,
// the repair of a bad count, the edition's hidden controls, what OK writes
// and that Cancel writes nothing; pictures of every page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "options/calc_pres_def_iso_value_page.h"
#include "options/calc_pres_def_sheet.h"
#include "options/tests/options_fixture.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "project/def_settings.h"

using orv::testing::ProcessEvents;

namespace {

constexpr int kList = 8020, kValue = 8021, kAdd = 8022, kDelete = 8023, kDeleteAll = 8024;
// The ids do not follow the density: fine is 8026 and medium 8027. Code that counts up from
// kCoarse would swap the two.
constexpr int kCoarse = 8025, kMedium = 8027, kFine = 8026;

// The values are the page indexes that PageAt passes to the sheet, and PicturesOfEveryPage lists
// its files in the same order. Moving a page in the sheet means changing both.
enum Page { kForms, kGeneral, kScaling, kQuality, kIsoValues };

// The flags are set by position. As they are plain switches, a member inserted in the middle of
// CalcPresEdition would shift them without a compile error.
constexpr CalcPresEdition kIndoor = {true, false, false, false};
constexpr CalcPresEdition kArea = {false, true, true, true};

class CalcPresDefSheetTest : public OptionsFixture {
protected:
    // Stands in for what the sheet asks of its surroundings: a fixed scale series and a
    // confirmation that is answered without a box. The lambda holds this fixture's pointer, so the
    // fixture has to outlive the sheet.
    OptionsServices Services() {
        OptionsServices services;
        services.scaleSeries = [] { return std::vector<float>{10, 12.5f, 15, 20}; };
        // Notes which question was asked and reads the answer only at that moment, so a test can
        // change m_confirmAnswer while the sheet is running.
        services.confirm = [this](int kind) {
            m_confirmKinds.push_back(kind);
            return m_confirmAnswer;
        };
        return services;
    }
    // Each call makes a new sheet on the same m_defaults. If the step does not press OK, the sheet
    // ends with IDCANCEL and the defaults stay as the test set them, apart from the repair of a
    // bad count.
    int Run(const std::function<void()>& step, const CalcPresEdition& edition = kArea) {
        m_sheet = std::make_unique<CCalcPresDefSheet>(1135, &m_defaults, edition, Services());
        return RunSheet(*m_sheet, step);
    }
    CPropertyPage* PageAt(int index) {
        m_sheet->SetActivePage(index);
        ProcessEvents();
        return m_sheet->GetActivePage();
    }
    // Valid for the iso value page only: the cast is unchecked, and the list control is looked up
    // on the page passed in.
    COrvListBox& List(CPropertyPage* page) {
        return *static_cast<COrvListBox*>(page->GetDlgItem(kList));
    }
    // Reads the numbers behind the entries and not their text. The text has two decimals, so
    // 5.0005 could not be told from 5.00 there.
    std::vector<float> Listed(CPropertyPage* page) {
        std::vector<float> values;
        for (int i = 0; i < List(page).GetCount(); ++i)
            values.push_back(List(page).GetItemFloat(i));
        return values;
    }
    void Add(CPropertyPage* page, const std::string& value) {
        Type(page, kValue, value);
        orv::testing::Click(page->GetDlgItem(kAdd));
    }
    // Stores the values as given, unsorted and with near duplicates, so a test can open the page
    // on a list that its own Add would not produce.
    void SetIsoValues(const std::vector<float>& values) {
        CCalcPresOpt& options = m_defaults.calcPresOpt;
        options.SetIsoValueCount(static_cast<int16_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            options.SetIsoValue(static_cast<int>(i), values[i]);
    }

    CDefSettings m_defaults;
    std::unique_ptr<CCalcPresDefSheet> m_sheet;
    std::vector<int> m_confirmKinds;
    bool m_confirmAnswer = true;
};

TEST_F(CalcPresDefSheetTest, AddPutsEachValueInItsPlaceOnce) {
    struct Case {
        std::vector<float> listed;
        const char* added;
        std::vector<float> after;
    };
    // 5.0 lies 0.0005 from the listed 5.0005 and counts as the same value; 5.01 lies 0.0095 away
    // and is added. The last case shows that 0 is a valid value and that an empty list takes it.
    const Case cases[] = {
        {{5.0005f}, "5.0", {5.0005f}}, // within 0.001: nothing
        {{5.0005f}, "5.01", {5.0005f, 5.01f}},
        {{10, 20}, "2", {2, 10, 20}},   // smaller than all: first
        {{10, 20}, "30", {10, 20, 30}}, // larger than all: last
        {{10, 20}, "15", {10, 15, 20}},
        {{}, "0", {0}},
    };
    for (const Case& c : cases) {
        SetIsoValues(c.listed);
        Run([&] {
            CPropertyPage* page = PageAt(kIsoValues);
            Add(page, c.added);
            EXPECT_EQ(Listed(page), c.after) << c.added;
            // A value that is already listed is passed over without a message, so no case here may
            // raise a box.
            EXPECT_TRUE(m_capture.boxes.empty()) << c.added;
            // After Add the focus is back in the value field, ready for the next number, whether
            // or not the value was added.
            EXPECT_EQ(FocusId(), kValue) << c.added;
        });
        m_capture.boxes.clear();
    }
}

TEST_F(CalcPresDefSheetTest, StoredValuesAreListedByTheSameRule) {
    // The edit takes two decimals; stored values may have more.
    struct Case {
        std::vector<float> stored;
        std::vector<float> listed;
    };
    // In the first case 5.0 is dropped, being 0.0005 from 5.0005. In the second the distance is
    // 0.0015 and both stay, although both read 5.00 in the list. The third shows that stored
    // values are sorted on loading.
    const Case cases[] = {{{5.0005f, 5.0f}, {5.0005f}},
                          {{5.0005f, 5.002f}, {5.0005f, 5.002f}},
                          {{30, 10, 20}, {10, 20, 30}}};
    for (const Case& c : cases) {
        SetIsoValues(c.stored);
        Run([&] {
            CPropertyPage* page = PageAt(kIsoValues);
            EXPECT_EQ(Listed(page), c.listed);
            // The number is padded on the left to 12 characters, so 5.0005 is listed as eight
            // spaces and 5.00.
            EXPECT_EQ(List(page).GetItemText(0).size(), 12u) << "formatted %12.2f";
        });
    }
}

TEST_F(CalcPresDefSheetTest, TwentyValuesTakeNoMore) {
    std::vector<float> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(static_cast<float>(i * 10));
    SetIsoValues(twenty);
    Run([&] {
        CPropertyPage* page = PageAt(kIsoValues);
        ASSERT_EQ(List(page).GetCount(), 20);
        // The duplicate check comes before the limit: 100 is already among 10, 20 to 200, so the
        // full list raises no message. 105 is new and does meet the limit, with message 203.
        Add(page, "100");
        EXPECT_TRUE(m_capture.boxes.empty()) << "a listed value: silently nothing";
        Add(page, "105");
        ASSERT_EQ(m_capture.boxes.size(), 1u);
        EXPECT_EQ(m_capture.boxes[0].text, Message(203));
        EXPECT_EQ(Listed(page), twenty);
        // An invalid value gives the edit's message and adds nothing.
        m_capture.boxes.clear();
        // Here the edit refuses the number itself. The list is still full, yet exactly one box
        // appears, so the limit message does not follow the edit's own.
        Add(page, "100000");
        EXPECT_EQ(m_capture.boxes.size(), 1u);
        EXPECT_EQ(FocusId(), kValue);
    });
}

// Return in the value field adds the value as Add does and the sheet
// stays, the text selected for the next value: 1, Return, 2, Return lists
// 1 and 2. With the field emptied, Return is the sheet's OK, which the page
// refuses without a value in the field (251).
TEST_F(CalcPresDefSheetTest, ReturnInTheValueFieldAddsTheValue) {
    // One value is there from the start, so the result also shows that values added by Return are
    // sorted in: 1 and 2 land ahead of the 5.
    SetIsoValues({5});
    const int result = Run([&] {
        CPropertyPage* page = PageAt(kIsoValues);
        // As the page opens: the value's text selected.
        static_cast<COrvPropertyPage*>(page)->FocusControl(kValue);
        // The second round relies on the text being selected again after Return: the typed 2
        // replaces the 1. Without the selection the field would read 12.
        for (const char* value : {"1", "2"}) {
            orv::testing::KeyClicks(value);
            orv::testing::KeyClick(VK_RETURN);
        }
        // Had Return reached the OK button, the sheet would be gone and the remaining steps would
        // have no window to work on, hence the fatal check.
        ASSERT_EQ(orv::testing::ModalWindow(), m_sheet.get()) << "the sheet stays";
        EXPECT_EQ(Listed(page), (std::vector<float>{1, 2, 5}));
        EXPECT_TRUE(m_capture.boxes.empty());
        EXPECT_EQ(FocusId(), kValue);
        // Delete removes the selected text in one stroke and leaves the field empty for the next
        // Return.
        orv::testing::KeyClick(VK_DELETE);
        orv::testing::KeyClick(VK_RETURN);
        ASSERT_EQ(m_capture.boxes.size(), 1u);
        EXPECT_EQ(m_capture.boxes[0].text, Message(251));
        EXPECT_EQ(Listed(page).size(), 3u);
        // Gives the field a value so that the page no longer refuses OK. The 3 is typed but not
        // added, which is why the stored count below is 3, for the values 1, 2 and 5, and not 4.
        orv::testing::KeyClicks("3");
        orv::testing::ClickDialogControl(m_sheet.get(), IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_defaults.calcPresOpt.GetIsoValueCount(), 3);
}

TEST_F(CalcPresDefSheetTest, DeleteSelectsTheNextOrTheNewLastAndDeleteAllAsks) {
    SetIsoValues({1, 2, 3});
    Run([&] {
        CPropertyPage* page = PageAt(kIsoValues);
        EXPECT_FALSE(Enabled(page, kDelete)) << "nothing selected";
        EXPECT_FALSE(Enabled(page, kDeleteAll));
        List(page).SetCurSel(1);
        // SetCurSel does not send LBN_SELCHANGE, so the test sends it by hand as a click in the
        // list would. The page enables its delete buttons on this message.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(List(page).GetSafeHwnd()));
        EXPECT_TRUE(Enabled(page, kDelete));
        orv::testing::Click(page->GetDlgItem(kDelete));
        EXPECT_EQ(Listed(page), (std::vector<float>{1, 3}));
        EXPECT_EQ(List(page).GetCurSel(), 1) << "the entry now at the old index";
        // The selection is on index 1, the last of two entries. Deleting it leaves only index 0,
        // so the selection has to move back.
        orv::testing::Click(page->GetDlgItem(kDelete));
        EXPECT_EQ(Listed(page), std::vector<float>{1});
        EXPECT_EQ(List(page).GetCurSel(), 0) << "the new last entry";

        // First the answer no: the question of kind 6 is asked once and the one remaining entry
        // stays.
        m_confirmAnswer = false;
        orv::testing::Click(page->GetDlgItem(kDeleteAll));
        EXPECT_EQ(m_confirmKinds, std::vector<int>{6});
        EXPECT_EQ(List(page).GetCount(), 1);
        m_confirmAnswer = true;
        // Pressed with the keyboard so that the button holds the focus at the moment it becomes
        // disabled. A disabled window takes no keyboard input, so the focus has to be moved on.
        page->GetDlgItem(kDeleteAll)->SetFocus();
        orv::testing::PressKey(VK_SPACE);
        EXPECT_EQ(List(page).GetCount(), 0);
        EXPECT_FALSE(Enabled(page, kDelete));
        EXPECT_FALSE(Enabled(page, kDeleteAll));
        EXPECT_EQ(FocusId(), kAdd) << "away from the disabled button";

        // The Delete key in the list deletes the selected entry.
        Add(page, "7");
        Add(page, "8");
        List(page).SetCurSel(0);
        List(page).SetFocus();
        orv::testing::PressKey(VK_DELETE);
        EXPECT_EQ(Listed(page), std::vector<float>{8});
        // Empties the control directly, past the button and its question. The OK that follows must
        // then store a count of 0; with Cancel the count would still be 3.
        List(page).DeleteAll();
        PressOK(*m_sheet);
    });
    EXPECT_EQ(m_defaults.calcPresOpt.GetIsoValueCount(), 0);
}

TEST_F(CalcPresDefSheetTest, SpinStepFollowsTheValue) {
    struct Case {
        const char* value;
        const char* stepped;
    };
    // The step depends on the value before it: 100 from 1000 up, 10 from 10 up, 0.1 from 1 up, and
    // 0.05 at 0.5. So 999 still moves by 10, to 1009, while 1000 moves by 100.
    const Case cases[] = {{"1500", "1600"}, {"1000", "1100"}, {"999", "1009"}, {"50", "60"},
                          {"10", "20"},     {"5", "5.1"},     {"1", "1.1"},    {"0.5", "0.55"}};
    Run([&] {
        CPropertyPage* page = PageAt(kIsoValues);
        auto* edit = static_cast<COrvNumEdit*>(page->GetDlgItem(kValue));
        for (const Case& c : cases) {
            Type(page, kValue, c.value);
            edit->Step(1);
            EXPECT_EQ(Text(page, kValue), c.stepped) << c.value;
        }
    });
}

TEST_F(CalcPresDefSheetTest, DensityShowsItsBandAndIsStoredAsItsLevel) {
    struct Case {
        int16_t stored;
        int radio;
        int16_t result;
    };
    // The cases lie on both sides of each band edge: 4 is coarse and 5 medium, 7 is medium and 8
    // fine. OK stores the band's own level, so 4 becomes 3, 7 becomes 5 and 9 becomes 8 without
    // any click.
    const Case cases[] = {{4, kCoarse, 3}, {3, kCoarse, 3}, {5, kMedium, 5}, {6, kMedium, 5},
                          {7, kMedium, 5}, {8, kFine, 8},   {9, kFine, 8}};
    for (const Case& c : cases) {
        m_defaults.calcPresOpt.SetDensity(c.stored);
        const int result = Run([&] {
            CPropertyPage* page = PageAt(kIsoValues);
            EXPECT_TRUE(Checked(page, c.radio)) << c.stored;
            PressOK(*m_sheet);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(m_defaults.calcPresOpt.GetDensity(), c.result) << c.stored;
    }
}

TEST_F(CalcPresDefSheetTest, ACountAboveTwentyIsRepairedEvenWhenCancelled) {
    m_defaults.calcPresOpt.SetIsoValueCount(21);
    // The step does nothing and no page is chosen, so opening the sheet is enough for the repair.
    // It goes straight into m_defaults and sets the count to 0; it does not cut it to 20.
    EXPECT_EQ(Run([] {}), IDCANCEL);
    EXPECT_EQ(m_defaults.calcPresOpt.GetIsoValueCount(), 0);
}

TEST_F(CalcPresDefSheetTest, IndoorHidesRoadFiguresAndWritesThemBackUnchanged) {
    CCalcPresQualityFig figures;
    figures.thresholdIncrement = 1;
    figures.glareMark = 1;
    figures.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseWorst;
    m_defaults.calcPresOpt.SetQualityFig(figures);
    // The three switches get different values, so a page that wrote one fixed state for its hidden
    // controls would be caught.
    CCalcPresSettings settings;
    settings.ownObserver = 0;
    settings.otherObservers = 1;
    settings.obstacles = 0;
    m_defaults.calcPresOpt.SetSettings(settings);
    Run(
        [&] {
            CPropertyPage* quality = PageAt(kQuality);
            for (int id : {8124, 8119, 8126, 8128, 8129, 8127})
                EXPECT_FALSE(Shown(quality, id)) << id;
            // A visible change on the same page. That average is 0 afterwards proves that the page
            // did write its figures, so the hidden ones were carried through and not merely left
            // untouched.
            Click(quality, 8118); // average off
            // The page is opened so that it takes part in OK; its hidden switches are checked
            // after the run.
            CPropertyPage* general = PageAt(kGeneral);
            EXPECT_TRUE(Shown(general, 8009)) << "the room";
            for (int id : {8004, 8012, 8017})
                EXPECT_FALSE(Shown(general, id)) << id;
            PressOK(*m_sheet);
        },
        kIndoor);
    const CCalcPresQualityFig& after = m_defaults.calcPresOpt.GetQualityFig();
    EXPECT_EQ(after.average, 0);
    EXPECT_EQ(after.thresholdIncrement, 1);
    EXPECT_EQ(after.glareMark, 1);
    EXPECT_EQ(after.lengthwiseUniformity, CCalcPresQualityFig::kLengthwiseWorst);
    const CCalcPresSettings& view = m_defaults.calcPresOpt.GetSettings();
    EXPECT_EQ(view.ownObserver, 0);
    EXPECT_EQ(view.otherObservers, 1);
    EXPECT_EQ(view.obstacles, 0);
}

TEST_F(CalcPresDefSheetTest, OKWritesFormsOneToFiveAndTheOptionsCancelNothing) {
    // Switch 0 is off before the run, so the sheet would give itself away if it turned the switch
    // on while writing forms one to five.
    m_defaults.screenForms.SetIncluded(0);
    SetIsoValues({100, 200});
    // Taken after the two settings above, since it is the state that Cancel has to leave behind
    // and that OK is compared with.
    const CDefSettings before = m_defaults;
    // Cancel runs first, while m_defaults still equals the snapshot. After the OK run that
    // comparison could not hold.
    for (const bool ok : {false, true}) {
        const int result = Run([&] {
            CPropertyPage* forms = PageAt(kForms);
            // Each click reverses the switch from whatever state it has, so the checks below ask
            // for a difference from the snapshot and not for a fixed value.
            for (int id : {8117, 8114, 8115, 8113, 8116})
                Click(forms, id);
            CPropertyPage* general = PageAt(kGeneral);
            Click(general, 8001); // fill colour legend
            Click(general, 8015); // absolute iso values
            Click(general, 8003); // connected grid
            CPropertyPage* scaling = PageAt(kScaling);
            EXPECT_EQ(Text(scaling, 10069), m_dialogTexts.GetText(1462));
            Click(scaling, 10069);
            CPropertyPage* iso = PageAt(kIsoValues);
            // 50 is sorted in before the stored 100 and 200, which gives three values with 50 at
            // index 0 and 200 at index 2.
            Add(iso, "50");
            if (ok)
                PressOK(*m_sheet);
        });
        const CPresForms& forms = m_defaults.screenForms;
        const CCalcPresOpt& options = m_defaults.calcPresOpt;
        if (!ok) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(forms.IsEqual(before.screenForms));
            EXPECT_TRUE(options.IsEqual(before.calcPresOpt));
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(forms.GetIncluded(), 0) << "switch 0 is not the sheet's";
        EXPECT_NE(forms.GetTextualTable(), before.screenForms.GetTextualTable());
        EXPECT_NE(forms.GetGraphicalTable(), before.screenForms.GetGraphicalTable());
        EXPECT_NE(forms.GetIsoContours(), before.screenForms.GetIsoContours());
        EXPECT_NE(forms.GetFilledIsoContours(), before.screenForms.GetFilledIsoContours());
        EXPECT_NE(forms.GetMountainPlot(), before.screenForms.GetMountainPlot());
        EXPECT_NE(options.GetColorLegend(), before.calcPresOpt.GetColorLegend());
        EXPECT_EQ(options.GetIsoMode(), 1);
        EXPECT_NE(options.GetSettings().ownGrid, before.calcPresOpt.GetSettings().ownGrid);
        EXPECT_EQ(options.GetSettings().sizing, 1);
        ASSERT_EQ(options.GetIsoValueCount(), 3);
        EXPECT_EQ(options.GetIsoValue(0), 50.0f);
        EXPECT_EQ(options.GetIsoValue(2), 200.0f);
    }
}

TEST_F(CalcPresDefSheetTest, SetDefaultsWorksOnItsOwnCopy) {
    CDefSettings other;
    other.calcPresOpt.SetDensity(8);
    // Built here and not through Run, because SetDefaults has to come between constructing the
    // sheet and running it.
    m_sheet = std::make_unique<CCalcPresDefSheet>(1135, &m_defaults, kArea, Services());
    m_sheet->SetDefaults(other);
    // The sheet works on a third object, neither the one it was built with nor the one handed
    // over. OK therefore writes only into what GetDefaults returns.
    EXPECT_NE(m_sheet->GetDefaults(), &m_defaults);
    EXPECT_NE(m_sheet->GetDefaults(), &other);
    RunSheet(*m_sheet, [&] {
        EXPECT_TRUE(Checked(PageAt(kIsoValues), kFine));
        PressOK(*m_sheet);
    });
    // m_sheet still owns the sheet after it has closed, so its copy can be read here. A new Run
    // would replace it.
    EXPECT_EQ(m_sheet->GetDefaults()->calcPresOpt.GetDensity(), 8);
    EXPECT_EQ(other.calcPresOpt.GetDensity(), 8);
    EXPECT_EQ(m_defaults.calcPresOpt.GetDensity(), kIsoDensityMedium) << "not written";
}

TEST_F(CalcPresDefSheetTest, PicturesOfEveryPage) {
    // Numbers of different lengths, so the picture shows how the list lines them up.
    SetIsoValues({0.5f, 10, 250, 1000});
    const char* files[] = {"calc_pres_forms.png", "calc_pres_general.png", "calc_pres_scaling.png",
                           "calc_pres_quality.png", "calc_pres_iso_values.png"};
    Run([&] {
        for (int p = 0; p < 5; ++p) {
            PageAt(p);
            EXPECT_TRUE(orv::testing::SaveWindowImage(m_sheet.get(), PicturePath(files[p])));
            EXPECT_MATCHES_REFERENCE(PicturePath(files[p]));
        }
    });
}

} // namespace

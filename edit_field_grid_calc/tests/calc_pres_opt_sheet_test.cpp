// The presentation options sheet: its pages by calculation kind and
// edition, the sizing's editable edits and the scale list, the checks of
// the scaling page (an empty factor keeps the stored one), the iso value
// list (order, near duplicates, the full list, the spin step, Delete and
// Delete All, Return in the value field), the focus on the pages shown by
// keys, which OK discards the traced iso lines, Cancel writing nothing, and
// pictures of the four pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/tests/message_capture.h"
#include "edit_field_grid_calc/calc_pres_opt_general_page.h"
#include "edit_field_grid_calc/calc_pres_opt_iso_page.h"
#include "edit_field_grid_calc/calc_pres_opt_quality_page.h"
#include "edit_field_grid_calc/calc_pres_opt_scaling_page.h"
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/calc_pres_opt.h"
#include "platform/combo_box.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

using orv::testing::PostTask;

namespace {

using General = CCalcPresOptGeneralPage;
using Scaling = CCalcPresOptScalingPage;
using Quality = CCalcPresOptQualityFigPage;
using Iso = CCalcPresOptIsoValuePage;

// Each test changes a calculation's options or m_services first, then calls Run, which opens the
// modal sheet and works on it from a posted task. What the sheet shows is checked inside the step,
// and what it stored is read from the calculation after Run returns, because the sheet is
// destroyed by then. Message boxes collect in m_capture and Delete All questions are counted in
// m_questions.
class PresentationOptions : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        // Messages shown by the pages take their text from the same table that Err reads, so a
        // captured box can be compared with Err(63).
        SetMessageTextTable(&m_messageTexts);
        // SizingMakesItsEditsEditable expects the entries of this series in this order and with
        // one decimal, so a change here needs the same change there.
        m_services.scaleSeries = {10.0f, 12.5f, 0.0f, 100.0f, 40000.0f};
        // Stands in for the question before Delete All: it counts each call and answers with
        // m_yes, so a test can refuse first and agree later without a box to close. It captures
        // the fixture, whose members must be alive whenever a sheet asks.
        m_services.askDeleteAll = [this] {
            ++m_questions;
            return m_yes;
        };
    }

    // Results rising along the grid, their iso lines traced.
    static void GiveResults(CCalc& calc) {
        // The order matters: the results are prepared before their rows are written, and marked
        // valid before the lines are traced. UpdateIsoLines comes last and works with the options
        // as they are then, so callers set mode, density and iso values before calling this.
        calc.PrepareResults();
        float* const* rows = calc.GetValues();
        for (int j = 0; j < calc.GetPointCountAC(); ++j)
            for (int i = 0; i < calc.GetPointCountAB(); ++i)
                rows[j][i] = 10.0f * static_cast<float>(i + j);
        // These figures are given by hand and not computed from the rows above; the iso value page
        // is later expected to show the 120 as its maximum.
        calc.SetStatistics(50.0f, 0.0f, 120.0f);
        calc.MarkResultsValid();
        calc.UpdateIsoLines();
    }
    // Writes straight into the calculation's options, past the page's checks. It neither sorts nor
    // drops duplicates, so callers pass ascending, distinct values, at most kMaxPresIsoValues of
    // them.
    static void SetIsoValues(CCalc& calc, IsoMode mode, const std::vector<float>& values) {
        CCalcPresOpt& options = calc.GetPresOpt();
        options.SetIsoMode(static_cast<int16_t>(mode));
        options.SetIsoValueCount(static_cast<int16_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            options.SetIsoValue(static_cast<int>(i), values[i]);
    }

    // Runs the sheet of the calculation; the step runs inside it, then
    // the sheet's OK (when ok) and Cancel when it is still open.
    int Run(CCalc& calc, const std::function<void(CCalcPresOptSheet&)>& step, bool ok = false) {
        // Held in a member so that the posted task can reach the sheet through the fixture while
        // DoModal is running.
        m_sheet = std::make_unique<CCalcPresOptSheet>(1208, &calc, m_services);
        // Posted before DoModal because that call returns only when the sheet has ended; the task
        // runs from the sheet's own message loop. The step is captured by value and so lives as
        // long as the task.
        PostTask([this, step, ok] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_sheet.get()));
            step(*m_sheet);
            // The step may have ended the sheet itself, by Return or the OK button, so each
            // closing call first asks whether it is still the modal window. An ASSERT that fails
            // inside the step leaves only the step, and the sheet is still closed here.
            if (ok && orv::testing::ModalWindow() == m_sheet.get())
                m_sheet->OnOK();
            // Also reached when a page refused the OK: the sheet is then still open, and ending it
            // lets DoModal return IDCANCEL, which a test expecting IDOK notices.
            if (orv::testing::ModalWindow() == m_sheet.get())
                m_sheet->EndDialog(IDCANCEL);
        });
        const int result = m_sheet->DoModal();
        // Destroyed before the result is handed back, so no test can look at the pages after Run.
        m_sheet.reset();
        return result;
    }
    // Gives one state out of hidden, disabled, read-only and enabled, so a single comparison tells
    // a read-only edit from a disabled one.
    static int State(CWnd* page, int id) { return GetControlWindowState(page->GetDlgItem(id)); }
    // A click on the box of a check box or radio button.
    static void Click(CWnd* page, int id) {
        CWnd* button = page->GetDlgItem(id);
        CRect rect;
        button->GetClientRect(&rect);
        // The box sits at the left edge, halfway down: on a control 20 high the click lands at 4,
        // 10. The real mouse path is used, so the button toggles and tells its page as it would
        // for a user.
        orv::testing::ClickAt(button, 4, rect.Height() / 2);
    }
    // Replaces the whole text in one step without focus or key strokes, so it reaches read-only
    // edits too. Tests about focus or selection use KeyClicks instead.
    static void Type(CWnd* page, int id, const std::string& text) {
        page->GetDlgItem(id)->SetWindowText(text);
    }
    // Reads the list box, not the calculation, and so shows the values as edited but not yet
    // stored by OK.
    static std::vector<float> Listed(Iso& page) {
        std::vector<float> values;
        for (int i = 0; i < page.List().GetCount(); ++i)
            values.push_back(page.List().GetItemFloat(i));
        return values;
    }

    CalcPresServices m_services;
    std::unique_ptr<CCalcPresOptSheet> m_sheet;
    // Nothing empties it between steps, so the box counts in a test add up from its start.
    MessageCapture m_capture;
    int m_questions = 0;
    bool m_yes = true;
};

// A glare rating gets three pages, without the quality figures; the other kinds tried get four,
// and Road L shows more on that page than the illuminance on a face.
TEST_F(PresentationOptions, PagesFollowTheKind) {
    CCalc& ugr = AddCalc("UGR", CalcKind::UnifiedGlareRating);
    Run(ugr, [this](CCalcPresOptSheet& sheet) {
        EXPECT_EQ(sheet.GetWindowText(), Dlg(1208));
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetQualityFigPage(), nullptr);
        // Text numbers of the tab titles in page order. With the quality page missing, the iso
        // value page moves up from index 3 to index 2.
        const int tabs[] = {1221, 1224, 1255};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sheet.GetPage(i)->GetTabTitle(), Dlg(tabs[i]));
    });

    // One quality page to check: the calculation, its stored lengthwise value, whether the road
    // controls show, and the radio button that value must tick.
    struct Case {
        const char* calc;
        int16_t lengthwise;
        bool road;
        int checkedRadio;
    };
    AddCalc("Plane", CalcKind::IlluminanceOnFace);
    // The stored value picks the button: 0 ticks 2078, 1 ticks 2079 and 7 ticks 2077.
    const Case cases[] = {
        {"Plane", 0, false, 2078}, {"Road L", 1, true, 2079}, {"Road L", 7, true, 2077}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calc) + " " + std::to_string(c.lengthwise));
        CCalcPresQualityFig figures;
        figures.lengthwiseUniformity = c.lengthwise;
        // Stored before the sheet opens, because the page must show what the calculation holds;
        // the other figures keep their defaults.
        Calc(c.calc).GetPresOpt().SetQualityFig(figures);
        Run(Calc(c.calc), [&c](CCalcPresOptSheet& sheet) {
            ASSERT_EQ(sheet.GetPageCount(), 4);
            Quality* page = sheet.GetQualityFigPage();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(sheet.SetActivePage(page));
            EXPECT_EQ(page->GetDlgItem(2074)->GetWindowText(), c.calc);
            for (std::size_t i = 0; i < Quality::kCheckIds.size(); ++i) {
                // The order of kCheckIds counts here: indexes 0 to 4 show for both calculations,
                // and those from 5 on only for Road L.
                const bool shown = i < 5 || c.road;
                EXPECT_EQ(State(page, Quality::kCheckIds[i]) != kStateHidden, shown)
                    << Quality::kCheckIds[i];
            }
            EXPECT_EQ(State(page, Quality::kLengthwiseGroupId) != kStateHidden, c.road);
            for (const int id : Quality::kLengthwiseIds) {
                EXPECT_EQ(State(page, id) != kStateHidden, c.road) << id;
                auto* radio = static_cast<CButton*>(page->GetDlgItem(id));
                // Checked for Plane as well, where the buttons are hidden: 2078 must still be
                // ticked there.
                EXPECT_EQ(radio->GetCheck() != 0, id == c.checkedRadio) << id;
            }
        });
    }
}

TEST_F(PresentationOptions, GeneralPageShowsTheEditionsObjectsAndStoresOnOk) {
    struct Case {
        const char* edition;
        bool room, observers, obstacles;
    };
    // The calculation stays the same in all three rounds, so only the flags in m_services can make
    // a control appear or vanish.
    const Case cases[] = {
        {"Indoor", true, false, false}, {"Area", false, true, true}, {"Road", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        m_services.showRoom = c.room;
        m_services.showObservers = c.observers;
        m_services.showObstacles = c.obstacles;
        Run(Calc("Floor E"), [&c](CCalcPresOptSheet& sheet) {
            General& page = sheet.GetGeneralPage();
            EXPECT_EQ(State(&page, General::kRoomId) != kStateHidden, c.room);
            EXPECT_EQ(State(&page, General::kOwnObserverId) != kStateHidden, c.observers);
            EXPECT_EQ(State(&page, General::kOtherObserversId) != kStateHidden, c.observers);
            EXPECT_EQ(State(&page, General::kObstaclesId) != kStateHidden, c.obstacles);
            // This check box depends on none of the three flags and must be usable in every round.
            EXPECT_EQ(State(&page, 2055), kStateEnabled);
            EXPECT_EQ(State(&page, 2060), kStateReadOnly) << "the name";
        });
    }

    // Two switches are turned off beforehand, so that the unticked 2053 below shows the page
    // loading the stored settings rather than the defaults.
    CCalcPresSettings settings;
    settings.luminaireCodes = 0;
    settings.otherGrids = 0;
    Calc("Floor E").GetPresOpt().SetSettings(settings);
    Run(
        Calc("Floor E"),
        [](CCalcPresOptSheet& sheet) {
            General& page = sheet.GetGeneralPage();
            EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(2053))->GetCheck(), 0);
            EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(2055))->GetCheck(), 1);
            EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(General::kRelativeId))->GetCheck(), 1);
            // Each click turns one value round: luminaire codes from 0 to 1, luminaires from 1 to
            // 0, colour legend from 1 to 0. The other grids are not touched and must come back as
            // the stored 0.
            Click(&page, 2053); // luminaire codes on
            Click(&page, 2055); // luminaires off
            Click(&page, General::kColorLegendId);
        },
        true);
    const CCalcPresOpt& stored = Calc("Floor E").GetPresOpt();
    EXPECT_EQ(stored.GetSettings().luminaireCodes, 1);
    EXPECT_EQ(stored.GetSettings().luminaires, 0);
    EXPECT_EQ(stored.GetSettings().otherGrids, 0);
    EXPECT_EQ(stored.GetColorLegend(), 0);
}

TEST_F(PresentationOptions, SizingMakesItsEditsEditable) {
    Run(Calc("Floor E"), [](CCalcPresOptSheet& sheet) {
        Scaling& page = sheet.GetScalingPage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        auto* list = static_cast<CComboBox*>(page.GetDlgItem(Scaling::kScaleId));
        // Asserted, not just expected, because the loop below reads four entries by index.
        ASSERT_EQ(list->GetCount(), 4) << "the zero is left out";
        const char* items[] = {"10.0", "12.5", "100.0", "40000.0"};
        for (int i = 0; i < 4; ++i) {
            CString text;
            list->GetLBText(i, text);
            EXPECT_EQ(text, items[i]);
        }
        EXPECT_EQ(State(&page, 2110), kStateHidden);
        struct Case {
            int radio;
            int corners;
            int cornerLabels;
            int factor;
            int factorLabel;
        };
        // Only the bound sizing opens the corners and only the zoomed one the factor. An edit that
        // is closed turns read-only, while its label turns disabled. Full comes last because the
        // check after the loop expects its number.
        const Case cases[] = {
            {Scaling::kBoundId, kStateEnabled, kStateEnabled, kStateReadOnly, kStateDisabled},
            {Scaling::kZoomedId, kStateReadOnly, kStateDisabled, kStateEnabled, kStateEnabled},
            {Scaling::kFullId, kStateReadOnly, kStateDisabled, kStateReadOnly, kStateDisabled},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.radio);
            Click(&page, c.radio);
            for (const int id : Scaling::kCornerIds)
                EXPECT_EQ(State(&page, id), c.corners) << id;
            for (const int id : Scaling::kCornerLabelIds)
                EXPECT_EQ(State(&page, id), c.cornerLabels) << id;
            EXPECT_EQ(State(&page, Scaling::kFactorId), c.factor);
            EXPECT_EQ(State(&page, Scaling::kFactorLabelId), c.factorLabel);
        }
        // The last case clicked was the full sizing, whose number is 0.
        EXPECT_EQ(page.GetSizing(), 0);
    });
}

TEST_F(PresentationOptions, EmptyFactorKeepsTheStoredOneAndEmptyCornersStoreZero) {
    CCalcPresSettings settings;
    settings.scaleFactor = 2.5f;
    // With this sizing the corners are read-only and the factor is editable, yet OK stores the
    // corners too, as the checks at the end show.
    settings.sizing = static_cast<int16_t>(FigureSizing::ZoomedToGrid);
    settings.lowerLeft = CVector3D(1.0, 2.0, 0.5);
    settings.upperRight = CVector3D(9.0, 8.0, 0.5);
    CCalc& calc = Calc("Floor E");
    calc.GetPresOpt().SetSettings(settings);
    Run(
        calc,
        [](CCalcPresOptSheet& sheet) {
            Scaling& page = sheet.GetScalingPage();
            ASSERT_TRUE(sheet.SetActivePage(&page));
            EXPECT_EQ(page.GetDlgItem(Scaling::kFactorId)->GetWindowText(), "2.500");
            // Three edits, three outcomes: the empty factor leaves 2.5 in place, the empty first
            // corner edit turns the lower left x from 1 to 0, and 250 is taken as a scale although
            // the list does not offer it.
            Type(&page, Scaling::kFactorId, "");
            Type(&page, Scaling::kCornerIds[0], "");
            Type(&page, Scaling::kScaleId, "250");
        },
        true);
    const CCalcPresSettings& stored = calc.GetPresOpt().GetSettings();
    EXPECT_FLOAT_EQ(stored.scaleFactor, 2.5f);
    EXPECT_FLOAT_EQ(stored.lowerLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(stored.lowerLeft.y, 2.0f);
    EXPECT_FLOAT_EQ(stored.upperRight.x, 9.0f);
    EXPECT_FLOAT_EQ(stored.minReportScale, 250.0f);
    // The number of ZoomedToGrid, the sizing set at the start, which the sheet has to hand back
    // unchanged.
    EXPECT_EQ(stored.sizing, 1);
}

TEST_F(PresentationOptions, AFactorOutOfRangeKeepsTheSheetOnTheScalingPage) {
    CCalc& calc = Calc("Floor E");
    const int result = Run(
        calc,
        [this](CCalcPresOptSheet& sheet) {
            Scaling& page = sheet.GetScalingPage();
            ASSERT_TRUE(sheet.SetActivePage(&page));
            Type(&page, Scaling::kFactorId, "0");
            // Called directly, since Run only presses OK after the step, and what the refusal
            // leaves behind has to be seen from inside.
            sheet.OnOK();
            EXPECT_EQ(orv::testing::ModalWindow(), &sheet);
            EXPECT_EQ(sheet.GetActivePage(), &page);
            // Counted before the attempt to change the page, so that exactly this one message
            // belongs to the refused OK.
            ASSERT_EQ(m_capture.boxes.size(), 1u);
            EXPECT_FALSE(sheet.SetActivePage(0)) << "the page refuses to be left";
        },
        false);
    EXPECT_EQ(result, IDCANCEL);
    // The default factor is still stored: neither the refused 0 nor anything else was written.
    EXPECT_FLOAT_EQ(calc.GetPresOpt().GetSettings().scaleFactor, 1.0f);
}

TEST_F(PresentationOptions, IsoValuesStayOrderedDistinctAndAtMostTwenty) {
    SetIsoValues(Calc("Floor E"), IsoMode::Absolute, {5.0f, 10.0f});
    Run(Calc("Floor E"), [this](CCalcPresOptSheet& sheet) {
        Iso& page = sheet.GetIsoValuePage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        EXPECT_EQ(Listed(page), (std::vector<float>{5.0f, 10.0f}));
        // The value goes in at its place and becomes the selected entry: 7 lands between 5 and 10,
        // at index 1.
        EXPECT_TRUE(page.AddValue(7.0f));
        EXPECT_EQ(Listed(page), (std::vector<float>{5.0f, 7.0f, 10.0f}));
        EXPECT_EQ(page.List().GetCurSel(), 1);
        EXPECT_EQ(page.List().GetItemText(1), "        7.00");
        // Only 0.0005 away from the listed 5, so it counts as the same value: the call succeeds
        // and the count stays at 3.
        EXPECT_TRUE(page.AddValue(5.0005f));
        EXPECT_EQ(page.List().GetCount(), 3);
        // The edit's value through Add, at its place.
        Type(&page, Iso::kValueId, "0.5");
        page.OnAdd();
        EXPECT_EQ(Listed(page).front(), 0.5f);
        // The list holds 0.5, 5, 7 and 10 here, so 20, 21 and so on up to 35 fill the remaining
        // sixteen places. The values are far enough apart that none is taken for a duplicate,
        // which would keep the count from growing.
        for (int i = 0; page.List().GetCount() < kMaxPresIsoValues; ++i)
            page.AddValue(20.0f + static_cast<float>(i));
        EXPECT_TRUE(m_capture.boxes.empty());
        EXPECT_TRUE(page.AddValue(5.0005f)) << "listed: nothing to add, no message";
        EXPECT_TRUE(m_capture.boxes.empty());
        // A full list refuses a new value with one message. The duplicate above passed without
        // one, so being listed is looked at before being full.
        EXPECT_FALSE(page.AddValue(8.0f));
        ASSERT_EQ(m_capture.boxes.size(), 1u);
        EXPECT_EQ(m_capture.boxes[0].text, Err(63));
        EXPECT_EQ(page.List().GetCount(), kMaxPresIsoValues);
    });
}

// Return in the iso value field adds the value as Add does and the sheet
// stays; the field's text is selected after, so the next value typed
// replaces it: 1, Return, 2, Return lists 1 and 2. A value out of range is
// refused with its message. With the field emptied, Return is the OK.
TEST_F(PresentationOptions, ReturnInTheIsoValueFieldAddsTheValue) {
    CCalc& calc = Calc("Floor E");
    SetIsoValues(calc, IsoMode::Absolute, {5.0f});
    const int result = Run(calc, [this](CCalcPresOptSheet& sheet) {
        Iso& page = sheet.GetIsoValuePage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        // The key strokes below go to whichever control has the focus, so it must be in the value
        // field first.
        page.FocusControl(Iso::kValueId);
        for (const char* value : {"1", "2"}) {
            orv::testing::KeyClicks(value);
            orv::testing::KeyClick(VK_RETURN);
        }
        // Without this stop, the checks that follow would touch a page whose sheet Return had
        // already ended.
        ASSERT_EQ(orv::testing::ModalWindow(), &sheet) << "Return added; the sheet stays";
        EXPECT_EQ(Listed(page), (std::vector<float>{1.0f, 2.0f, 5.0f}));
        EXPECT_EQ(page.GetFocusControlId(), Iso::kValueId);
        int start = -1, end = -1;
        page.ValueEdit().GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 1) << "the 2 selected";
        // By the button the same.
        orv::testing::KeyClicks("7");
        orv::testing::ClickDialogControl(&page, Iso::kAddId);
        // Typed without setting the focus again: Add has put it back in the field with the 7
        // selected. Otherwise the 8 would not replace it, and the list would not end in 7 and 8.
        orv::testing::KeyClicks("8");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(Listed(page), (std::vector<float>{1.0f, 2.0f, 5.0f, 7.0f, 8.0f}));
        EXPECT_TRUE(m_capture.boxes.empty());
        orv::testing::KeyClicks("100000");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(m_capture.boxes.size(), 1u) << "out of range";
        ASSERT_EQ(orv::testing::ModalWindow(), &sheet);
        EXPECT_EQ(Listed(page).size(), 5u);
        // The refused text is selected again, so one Delete empties the field and the Return after
        // it ends the sheet.
        orv::testing::KeyClick(VK_DELETE);
        orv::testing::KeyClick(VK_RETURN);
    });
    // Run was not asked to press OK, so this result can only come from the last Return.
    EXPECT_EQ(result, IDOK);
    const CCalcPresOpt& options = calc.GetPresOpt();
    ASSERT_EQ(options.GetIsoValueCount(), 5);
    EXPECT_EQ(options.GetIsoValue(4), 8.0f);
}

// The keys that show a page (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down)
// put the focus on its first field, never on the calculation's read-only
// name: the iso values page on its iso value field, where digits typed at
// once are taken, each time it is shown.
TEST_F(PresentationOptions, PagesShownByKeysHaveTheFocusOnTheirFirstField) {
    // Road L has all four pages, which the page numbers in the steps below rely on.
    CCalc& calc = Calc("Road L");
    SetIsoValues(calc, IsoMode::Absolute, {5.0f});
    const int result = Run(calc, [](CCalcPresOptSheet& sheet) {
        // The control of the active page that holds the focus (a combo box
        // holds it in its edit field); 0 for none.
        const auto focusedControl = [&sheet]() {
            CWnd* page = sheet.GetActivePage();
            // Climbs from the focused window until its parent is the page. For a combo box this
            // turns the inner edit field into the combo box, whose number the steps name.
            for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
                if (w->GetParent() == page)
                    return w->GetDlgCtrlID();
            return 0;
        };
        struct Step {
            UINT key;
            bool shift;
            int page, control;
        };
        // Walks the pages 0, 1, 2, 3, then forward past the end to 0 and back to 3. The last step
        // shows the iso value page a second time, since a page already built must set its focus
        // again.
        const Step steps[] = {
            {0, false, 0, 2055},                   // opened: Luminaires
            {VK_TAB, false, 1, Scaling::kScaleId}, // the scale
            {VK_NEXT, false, 2, 2066},             // Average
            {VK_TAB, false, 3, Iso::kValueId},     // the iso value
            {VK_TAB, false, 0, 2055},              // round the end
            {VK_TAB, true, 3, Iso::kValueId},      // and back: the same
        };
        for (const Step& step : steps) {
            if (step.key)
                orv::testing::KeyClick(step.key, step.shift, true);
            EXPECT_EQ(sheet.GetActiveIndex(), step.page);
            EXPECT_EQ(focusedControl(), step.control) << "page " << step.page;
        }
        // No click comes before the digits. Listing exactly 25 also shows that the field's earlier
        // text was selected and replaced, not added to.
        orv::testing::KeyClicks("25");
        orv::testing::KeyClick(VK_RETURN);
        EXPECT_EQ(Listed(sheet.GetIsoValuePage()), (std::vector<float>{5.0f, 25.0f}));
        EXPECT_TRUE(orv::testing::ClickDialogControl(&sheet, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(calc.GetPresOpt().GetIsoValueCount(), 2);
    EXPECT_EQ(calc.GetPresOpt().GetIsoValue(1), 25.0f);
}

TEST_F(PresentationOptions, SpinStepFollowsTheValue) {
    Run(Calc("Floor E"), [](CCalcPresOptSheet& sheet) {
        Iso& page = sheet.GetIsoValuePage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        EXPECT_EQ(page.ValueEdit().GetWindowText(), "1.00");
        // The step is not simply a tenth of the value: 10 and 999.99 both give 10, and only 1000
        // moves on to 100. Below that, 1 gives 0.1 and 0.5 gives 0.05.
        const std::pair<const char*, const char*> cases[] = {
            {"1000", "100"}, {"10", "10"}, {"1", "0.1"}, {"0.5", "0.05"}, {"999.99", "10"}};
        for (const auto& [value, step] : cases) {
            Type(&page, Iso::kValueId, value);
            EXPECT_EQ(page.GetSpinStep(), step) << value;
            EXPECT_EQ(State(&page, Iso::kAddId), kStateEnabled) << value;
        }
        Type(&page, Iso::kValueId, "10");
        // One step up from 10 with the step of 10, and the result is written without decimals.
        page.ValueEdit().Step(1);
        EXPECT_EQ(page.ValueEdit().GetWindowText(), "20");
        Type(&page, Iso::kValueId, "");
        EXPECT_EQ(State(&page, Iso::kAddId), kStateDisabled) << "no value";
        EXPECT_EQ(page.GetSpinStep(), "10") << "kept without a value";
    });
}

TEST_F(PresentationOptions, DeleteSelectsTheNextEntryAndDeleteAllAsksFirst) {
    SetIsoValues(Calc("Floor E"), IsoMode::Absolute, {5.0f, 7.0f, 10.0f});
    Run(Calc("Floor E"), [this](CCalcPresOptSheet& sheet) {
        Iso& page = sheet.GetIsoValuePage();
        ASSERT_TRUE(sheet.SetActivePage(&page));
        page.List().SetCurSel(1);
        // The entry is chosen by code, so the handler that follows a user's choice is called by
        // hand.
        page.OnListSelChange();
        page.OnDelete();
        EXPECT_EQ(Listed(page), (std::vector<float>{5.0f, 10.0f}));
        EXPECT_EQ(page.List().GetCurSel(), 1) << "the entry at the same index";
        // The list's Delete key deletes too.
        page.FocusControl(Iso::kListId);
        // The list is now 5 and 10 with the 10 selected at index 1. Removing it leaves no entry
        // there, so the selection falls back to index 0.
        orv::testing::PressKey(VK_DELETE);
        EXPECT_EQ(Listed(page), std::vector<float>{5.0f});
        EXPECT_EQ(page.List().GetCurSel(), 0) << "the new last";
        EXPECT_EQ(State(&page, Iso::kDeleteAllId), kStateEnabled);

        m_yes = false;
        page.OnDeleteAll();
        // One question so far, so the two single deletions above asked nothing; the refusal leaves
        // the entry in the list.
        EXPECT_EQ(m_questions, 1);
        EXPECT_EQ(page.List().GetCount(), 1);
        m_yes = true;
        // The focus is put on the button that is about to be disabled, so that the check at the
        // end can see it move on to Add.
        page.FocusControl(Iso::kDeleteAllId);
        page.OnDeleteAll();
        EXPECT_EQ(m_questions, 2);
        EXPECT_EQ(page.List().GetCount(), 0);
        EXPECT_EQ(State(&page, Iso::kDeleteId), kStateDisabled);
        EXPECT_EQ(State(&page, Iso::kDeleteAllId), kStateDisabled);
        EXPECT_EQ(page.GetFocusControlId(), Iso::kAddId);
    });
}

TEST_F(PresentationOptions, MinimumAndMaximumOnlyWithValidResults) {
    CCalc& calc = Calc("Floor E");
    // Without results first: GiveResults is not undone, so the other order would test the valid
    // case twice.
    for (const bool valid : {false, true}) {
        SCOPED_TRACE(valid);
        if (valid)
            GiveResults(calc);
        Run(calc, [valid](CCalcPresOptSheet& sheet) {
            Iso& page = sheet.GetIsoValuePage();
            ASSERT_TRUE(sheet.SetActivePage(&page));
            for (const int id : {Iso::kMinimumId, Iso::kMaximumId})
                EXPECT_EQ(State(&page, id), valid ? kStateReadOnly : kStateDisabled) << id;
            for (const int id : {Iso::kMinimumLabelId, Iso::kMaximumLabelId})
                EXPECT_EQ(State(&page, id), valid ? kStateEnabled : kStateDisabled) << id;
            if (valid) {
                EXPECT_EQ(page.GetDlgItem(Iso::kMaximumId)->GetWindowText(), "120.00");
            }
        });
    }
}

// Which OK discards the traced iso lines: each case changes one thing on a
// calculation holding 5, 10 and 20 (absolute or relative, density 5).
TEST_F(PresentationOptions, OkDiscardsTheIsoLinesOnlyWhenTheLevelsChange) {
    using Step = std::function<void(CCalcPresOptSheet&)>;
    // Turns a change of the iso value page into a step for Run, showing that page first. The
    // change is captured by value because the cases keep the step beyond this call.
    const auto onIso = [](const std::function<void(Iso&)>& change) {
        return [change](CCalcPresOptSheet& sheet) {
            Iso& page = sheet.GetIsoValuePage();
            ASSERT_TRUE(sheet.SetActivePage(&page));
            change(page);
        };
    };
    // One OK to judge: the mode set beforehand, the change made in the sheet, whether the lines
    // must go, and the density, values and count stored afterwards.
    struct Case {
        const char* what;
        IsoMode mode;
        Step step;
        bool discarded;
        int16_t density;
        std::vector<float> stored; // the first three places afterwards
        int16_t count;
    };
    const std::vector<float> before = {5.0f, 10.0f, 20.0f};
    // The lines go when the values they were traced at change: by the method, by the density while
    // relative, or by the listed values while absolute. A density changed while absolute (5 to 3)
    // or a list changed while relative (3 to 4 values) is stored, but the lines stay.
    const Case cases[] = {
        {"method relative to absolute", IsoMode::Relative,
         [](CCalcPresOptSheet& sheet) { Click(&sheet.GetGeneralPage(), General::kAbsoluteId); },
         true, 5, before, 3},
        {"colour legend and a view switch", IsoMode::Absolute,
         [](CCalcPresOptSheet& sheet) {
             Click(&sheet.GetGeneralPage(), General::kColorLegendId);
             Click(&sheet.GetGeneralPage(), 2052);
         },
         false, 5, before, 3},
        {"relative density", IsoMode::Relative,
         onIso([](Iso& page) { Click(&page, Iso::kFineId); }), true, 8, before, 3},
        {"density while absolute", IsoMode::Absolute,
         onIso([](Iso& page) { Click(&page, Iso::kCoarseId); }), false, 3, before, 3},
        {"absolute count",
         IsoMode::Absolute,
         onIso([](Iso& page) { page.AddValue(7.0f); }),
         true,
         5,
         {5.0f, 7.0f, 10.0f},
         4},
        {"a listed value",
         IsoMode::Absolute,
         onIso([](Iso& page) {
             // Swaps 5 for 6, so the count stays at 3 and the change shows only in the values
             // themselves.
             page.List().SetCurSel(0);
             page.OnDelete();
             page.AddValue(6.0f);
         }),
         true,
         5,
         {6.0f, 10.0f, 20.0f},
         3},
        {"the last value gone", IsoMode::Absolute, onIso([](Iso& page) {
             // Removes the 20, so the first two values stay equal and only the count tells the
             // difference. The third place still holds 20 afterwards, which is why the expected
             // values are unchanged beside a count of 2.
             page.List().SetCurSel(2);
             page.OnDelete();
         }),
         true, 5, before, 2},
        {"values while relative",
         IsoMode::Relative,
         onIso([](Iso& page) { page.AddValue(7.0f); }),
         false,
         5,
         {5.0f, 7.0f, 10.0f},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalc& calc = Calc("Floor E");
        // The cases share one calculation, so density, mode and values are set anew each round,
        // and before GiveResults, which traces the lines from them.
        calc.GetPresOpt().SetDensity(kIsoDensityMedium);
        SetIsoValues(calc, c.mode, before);
        GiveResults(calc);
        // Without lines to begin with, a case that expects them to be discarded would pass for
        // nothing.
        ASSERT_NE(calc.GetIsoLines(), nullptr);
        EXPECT_EQ(Run(calc, c.step, true), IDOK);
        EXPECT_EQ(calc.GetIsoLines() == nullptr, c.discarded);
        const CCalcPresOpt& stored = calc.GetPresOpt();
        EXPECT_EQ(stored.GetDensity(), c.density);
        EXPECT_EQ(stored.GetIsoValueCount(), c.count);
        // Compares the first three places whatever the count is, so a value left behind the end of
        // the list is checked as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stored.GetIsoValue(i), c.stored[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(PresentationOptions, CancelWritesNothing) {
    CCalc& calc = Calc("Road L");
    SetIsoValues(calc, IsoMode::Absolute, {5.0f});
    // A copy, not a reference: a reference would follow any change the sheet wrote, and the
    // comparison at the end could not fail.
    const CCalcPresOpt before = calc.GetPresOpt();
    const int result = Run(calc, [](CCalcPresOptSheet& sheet) {
        // Changes something on three pages, so that a page storing its part too early would show
        // up: the method and a switch, a quality figure, and a new iso value.
        Click(&sheet.GetGeneralPage(), General::kRelativeId);
        Click(&sheet.GetGeneralPage(), 2055);
        ASSERT_TRUE(sheet.SetActivePage(sheet.GetQualityFigPage()));
        Click(sheet.GetQualityFigPage(), 2073);
        Iso& iso = sheet.GetIsoValuePage();
        ASSERT_TRUE(sheet.SetActivePage(&iso));
        iso.AddValue(9.0f);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(calc.GetPresOpt().IsEqual(before));
}

TEST_F(PresentationOptions, Pictures) {
    m_services.showRoom = true;
    // Road L has all four pages, matching the four names below in page order; its results let the
    // iso value page show a minimum and a maximum.
    CCalc& calc = Calc("Road L");
    SetIsoValues(calc, IsoMode::Absolute, {0.5f, 1.0f, 1.5f, 2.0f});
    GiveResults(calc);
    Run(calc, [](CCalcPresOptSheet& sheet) {
        const char* names[] = {"general", "scaling", "quality_figures", "iso_values"};
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            // Saved first because the comparison reads the picture back from this path. Both
            // checks are EXPECT, so a picture that differs does not stop the remaining pages.
            EXPECT_TRUE(orv::testing::SaveWindowImage(&sheet, PictureFolder() + "/pres_opt_" +
                                                                  names[i] + ".png"));
            EXPECT_MATCHES_REFERENCE(PictureFolder() + "/pres_opt_" + names[i] + ".png");
        }
    });
}

} // namespace

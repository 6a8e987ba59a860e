// The quality figures: decimals by the size of the average, the unified
// glare rating without statistics, missing statistics and quotients, the
// road figures per lane and the not-computed text, the columns shown, Calculate All through the run
// it is given, the details of a row read-only, and a picture of the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/vector.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "edit_field_grid_calc/quality_figures.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/calc_pres_opt.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"

using orv::testing::PostTask;

namespace {

// These tests open the modal dialog over the fixture's project and read its sheet back as text,
// hidden columns and button states. Run drives each of them: it posts the test's checks, enters
// the modal loop, and the posted task ends the dialog once the checks are done. Results are
// normally put into the calculations before Run, so the dialog finds them when it fills its sheet;
// the Calculate All test instead produces them while the dialog is open. The dialog object stays
// in m_dialog after the loop ends, so the cell helpers and later pointer comparisons go through
// it.
class QualityFigures : public CalcFixture {
protected:
    void TearDown() override {
        // The dialog was built with a pointer to the project, so it goes before the fixture's own
        // teardown.
        m_dialog.reset();
        CalcFixture::TearDown();
    }

    // Every switch on, lengthwise uniformity as given.
    static void AllSwitches(CCalc& calc, int16_t lengthwise) {
        CCalcPresQualityFig figures;
        figures.minimum = figures.maximum = figures.average = 1;
        figures.minAvg = figures.minMax = 1;
        figures.thresholdIncrement = figures.glareMark = 1;
        figures.lengthwiseUniformity = lengthwise;
        calc.GetPresOpt().SetQualityFig(figures);
    }
    // Gives a calculation finished results without running one. The arguments are average,
    // minimum, maximum, the same order as sheet columns 4, 5 and 6; column 7 then shows minimum
    // over average and column 8 minimum over maximum.
    static void Computed(CCalc& calc, float average, float minimum, float maximum) {
        calc.SetStatistics(average, minimum, maximum);
        calc.MarkResultsValid();
    }

    int Run(Edition edition, const std::function<void(CQualityFigures&)>& step) {
        CalcEditServices services;
        services.edition = EditionOffer(edition);
        // Each run's parent is recorded first. An empty std::function throws when called, hence
        // the test for m_compute, which only the Calculate All test sets.
        services.computeAll = [this](CWnd* parent) {
            m_runs.push_back(parent);
            if (m_compute)
                m_compute();
        };
        m_dialog = std::make_unique<CQualityFigures>(&Project(), services, nullptr);
        // Posted before DoModal, which blocks until the dialog ends; the task runs inside its
        // message loop. The step is captured by value. A fatal assertion within the step returns
        // from the step alone, so EndDialog is still reached.
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            m_dialog->EndDialog(IDCANCEL);
        });
        return static_cast<int>(m_dialog->DoModal());
    }
    // The column comes first, then the row. Row 0 is the heading; the fixture's calculations
    // follow as Floor E in row 1, Road L in row 2 and Glare in row 3, and added ones come after
    // them.
    std::string Cell(int col, int row) { return m_dialog->Sheet().GetCellText(col, row); }
    bool Hidden(int col) { return m_dialog->Sheet().IsColHidden(col); }
    bool Enabled(int id) { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }

    std::unique_ptr<CQualityFigures> m_dialog;
    std::vector<CWnd*> m_runs;
    std::function<void()> m_compute;
};

TEST_F(QualityFigures, NothingComputedShowsNamesAndQuantitiesOnly) {
    Run(Edition::Indoor, [this](CQualityFigures& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(483));
        EXPECT_EQ(Cell(1, 0), Dlg(484));
        EXPECT_EQ(Cell(1, 2), "Road L");
        EXPECT_EQ(Cell(3, 1), Dlg(1270));
        EXPECT_EQ(Cell(3, 2), Dlg(1271));
        EXPECT_EQ(Cell(3, 3), Dlg(1272));
        EXPECT_EQ(Cell(2, 1), Dlg(1950));
        EXPECT_EQ(Cell(2, 2), Dlg(1948));
        EXPECT_FALSE(Hidden(1));
        EXPECT_FALSE(Hidden(2)) << "Indoor shows result types";
        EXPECT_FALSE(Hidden(3));
        // Columns 4 to 17 hold the figures. They are hidden here for want of results: the
        // Calculate All test sees column 4 appear without touching the switches.
        for (int col = 4; col <= 17; ++col)
            EXPECT_TRUE(Hidden(col)) << col;
        EXPECT_FALSE(dialog.AllComputed());
        EXPECT_TRUE(Enabled(CQualityFigures::kCalculateAllId));
        // No row is selected, but the focused cell's row counts as chosen.
        EXPECT_EQ(dialog.Sheet().GetSelectedRowCount(), 0);
        EXPECT_EQ(dialog.Sheet().GetActiveRow(), 1);
        EXPECT_TRUE(Enabled(CQualityFigures::kDetailsId));
        EXPECT_EQ(dialog.GetDefaultButton(), CQualityFigures::kDetailsId);
    });
}

TEST_F(QualityFigures, DecimalsFollowTheAverageAndGlareRatingsShowNoStatistics) {
    // These references are used again after AddCalc, so adding a calculation must leave the
    // existing ones where they are in memory.
    CCalc& floor = Calc("Floor E");
    CCalc& glare = Calc("Glare");
    CCalc& low = AddCalc("Low", CalcKind::Illuminance);
    CCalc& ugr = AddCalc("UGR", CalcKind::UnifiedGlareRating);
    for (CCalc* calc : {&floor, &glare, &low, &ugr})
        AllSwitches(*calc, CCalcPresQualityFig::kLengthwiseNone);
    // The averages 250, 12 and 0.5 call for none, one and two decimals. Each minimum is half the
    // average and each maximum double it, so every row's quotients are the same: 125 / 250 = 0.50
    // and 125 / 500 = 0.25.
    Computed(floor, 250.0f, 125.0f, 500.0f);
    Computed(glare, 12.0f, 6.0f, 24.0f);
    Computed(low, 0.5f, 0.25f, 1.0f);
    Computed(ugr, 19.0f, 17.0f, 21.0f);
    Run(Edition::Area, [this](CQualityFigures&) {
        struct Row {
            int row;
            const char* average;
            const char* minimum;
            const char* maximum;
            const char* minAvg;
        };
        // Row 2 is left out because Road L has no results, and row 5, the unified glare rating, is
        // checked on its own below.
        const Row rows[] = {
            {1, "250", "125", "500", "0.50"},
            {3, "12.0", "6.0", "24.0", "0.50"},
            {4, "0.50", "0.25", "1.00", "0.50"},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_EQ(Cell(4, r.row), r.average);
            EXPECT_EQ(Cell(5, r.row), r.minimum);
            EXPECT_EQ(Cell(6, r.row), r.maximum);
            EXPECT_EQ(Cell(7, r.row), r.minAvg);
            EXPECT_EQ(Cell(8, r.row), "0.25");
        }
        // Row 5 has statistics set, yet its cells must be empty, which differs from the
        // not-computed text. The columns stay visible because other rows fill them.
        for (int col = 4; col <= 8; ++col) {
            EXPECT_EQ(Cell(col, 5), "") << "unified glare rating, column " << col;
            EXPECT_FALSE(Hidden(col));
        }
        EXPECT_TRUE(Hidden(2)) << "result types only in Indoor";
        EXPECT_TRUE(Enabled(CQualityFigures::kCalculateAllId)) << "Road L is not computed";
    });
}

// Results without statistics (no included point, or figures their values
// contradict) show every figure as not computed; a calculation without
// light, its average and maximum 0, its uniformities as 0.00.
TEST_F(QualityFigures, MissingStatisticsShowNotComputedAndADarkCalculationsUniformities0) {
    CCalc& floor = Calc("Floor E");
    CCalc& glare = Calc("Glare");
    for (CCalc* calc : {&floor, &glare})
        AllSwitches(*calc, CCalcPresQualityFig::kLengthwiseNone);
    Computed(floor, 0.0f, 0.0f, 0.0f);
    Computed(glare, 20.0f, 12.0f, 30.0f);
    // Clearing has to follow Computed, which sets the statistics. Starting from real numbers also
    // means that any value left over would show up in the cells.
    glare.ClearStatistics();
    Run(Edition::Area, [this](CQualityFigures&) {
        EXPECT_EQ(Cell(6, 1), "0.00");
        EXPECT_EQ(Cell(7, 1), "0.00") << "minimum over an average of 0";
        EXPECT_EQ(Cell(8, 1), "0.00") << "minimum over a maximum of 0";
        for (int col = 4; col <= 8; ++col)
            EXPECT_EQ(Cell(col, 3), Dlg(1666)) << "glare rating, column " << col;
    });
}

TEST_F(QualityFigures, RoadLuminanceFillsOneColumnPerLane) {
    CCalc& road = Calc("Road L");
    CCalcDef def(road.GetDefinition());
    // Three lanes; observers 1 and 3 computed; the definition's changes
    // invalidate results, so each case computes again.
    const auto define = [&](int16_t method, int16_t lengthwise) {
        def.SetLanes(3);
        def.SetObserverMethod(method);
        road.SetDefinition(def);
        AllSwitches(road, lengthwise);
        Computed(road, 1.5f, 0.6f, 2.1f);
        // Observer indices start at 0 and lane columns at 9, so indices 0 and 2 land in columns 9
        // and 11. Index 1 is left unset on purpose, for column 10.
        road.SetObserverValue(0, 0.71f, {});
        road.SetObserverValue(2, 0.64f, {});
        road.SetThresholdIncrement(8.31f, {});
    };
    define(kObserverPerLane, CCalcPresQualityFig::kLengthwiseAll);
    Run(Edition::Road, [this](CQualityFigures&) {
        EXPECT_EQ(Cell(9, 2), "0.71");
        EXPECT_EQ(Cell(10, 2), Dlg(1666)) << "observer 2 was not computed";
        EXPECT_EQ(Cell(11, 2), "0.64");
        // The threshold increment is shown with one decimal, 8.31 as 8.3. The glare mark is
        // switched on but never set, so column 17 stays visible with the not-computed text.
        EXPECT_EQ(Cell(16, 2), "8.3");
        EXPECT_EQ(Cell(17, 2), Dlg(1666));
        for (int col : {9, 10, 11, 16, 17})
            EXPECT_FALSE(Hidden(col)) << col;
        for (int col : {12, 13, 14, 15})
            EXPECT_TRUE(Hidden(col)) << col;
    });

    // The definition's own observer: column 15 only.
    define(kOwnObserver, CCalcPresQualityFig::kLengthwiseAll);
    // The value comes from index 0, although index 2 holds the lower 0.64, and asking for all
    // lanes no longer spreads it over the lane columns.
    Run(Edition::Road, [this](CQualityFigures&) {
        EXPECT_EQ(Cell(15, 2), "0.71");
        for (int col = 9; col <= 14; ++col)
            EXPECT_TRUE(Hidden(col)) << col;
        EXPECT_FALSE(Hidden(15));
    });

    // Worst: the lowest observer, the first not computed one stopping the scan.
    define(kObserverPerLane, CCalcPresQualityFig::kLengthwiseWorst);
    // Without this value the scan would stop at index 1 and never see the third observer. With it
    // the candidates are 0.71, 0.9 and 0.64, and the lowest is in the last place.
    road.SetObserverValue(1, 0.9f, {});
    Run(Edition::Road, [this](CQualityFigures&) {
        EXPECT_EQ(Cell(15, 2), "0.64");
        EXPECT_TRUE(Hidden(9));
    });
}

TEST_F(QualityFigures, CalculateAllRunsTheCalculationAndRefills) {
    // Every calculation in the project gets results, since one left without them would keep
    // Calculate All enabled.
    m_compute = [this] {
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            Computed(*Project().GetCalcs().GetAt(i), 100.0f, 50.0f, 200.0f);
    };
    Run(Edition::Indoor, [this](CQualityFigures& dialog) {
        EXPECT_FALSE(dialog.HasCalculated());
        // The handler is called directly below, without a click that would move the focus. The
        // button must hold the focus first, or the check of where it goes afterwards would prove
        // nothing.
        dialog.GetDlgItem(CQualityFigures::kCalculateAllId)->SetFocus();
        dialog.OnCalculateAll();
        EXPECT_TRUE(dialog.HasCalculated());
        EXPECT_EQ(Cell(4, 1), "100");
        EXPECT_FALSE(Hidden(4));
        EXPECT_FALSE(Enabled(CQualityFigures::kCalculateAllId));
        // Calculate All gives the focus on to Details, which the focused
        // row keeps enabled.
        EXPECT_EQ(dialog.GetFocusControlId(), CQualityFigures::kDetailsId);
    });
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0], m_dialog.get()) << "the dialog is the run's parent";
}

TEST_F(QualityFigures, DetailsShowTheDefinitionReadOnly) {
    std::vector<std::string> opened;
    // Must be called before the action that opens the details, because that action blocks in its
    // own modal loop and the posted task runs there. If another window is the modal one, the cast
    // gives null and nothing is recorded.
    const auto probe = [&opened] {
        PostTask([&opened] {
            if (auto* details = dynamic_cast<CCalcDlg*>(orv::testing::ModalWindow())) {
                opened.push_back(details->GetDlgItem(CCalcDlg::kNameId)->GetWindowText());
                EXPECT_FALSE(details->GetDlgItem(IDOK)->IsWindowVisible());
                details->EndDialog(IDCANCEL);
            }
        });
    };
    const std::string name = Calc("Road L").GetDefinition().GetName();
    Run(Edition::Area, [&](CQualityFigures& dialog) {
        COrvSpreadSheet& sheet = dialog.Sheet();
        probe();
        ASSERT_TRUE(orv::testing::DoubleClickCell(&sheet, 1, 0));
        // Runs the pending probe now, so that it cannot stay queued and catch the details opened
        // further down.
        orv::testing::ProcessEvents();
        EXPECT_TRUE(opened.empty()) << "the heading row opens nothing";

        // A click anywhere in a row selects the row.
        ASSERT_TRUE(orv::testing::ClickCell(&sheet, 3, 2));
        EXPECT_TRUE(sheet.IsRowSelected(2));
        EXPECT_TRUE(Enabled(CQualityFigures::kDetailsId));
        EXPECT_EQ(dialog.GetDefaultButton(), CQualityFigures::kDetailsId);
        probe();
        dialog.OnDetails();
        probe();
        ASSERT_TRUE(orv::testing::DoubleClickCell(&sheet, 1, 2));
        orv::testing::ProcessEvents();
    });
    // One entry comes from OnDetails and one from the double click on row 2; the heading row added
    // none.
    EXPECT_EQ(opened, (std::vector<std::string>{"Road L", "Road L"}));
    EXPECT_EQ(Calc("Road L").GetDefinition().GetName(), name);
}

TEST_F(QualityFigures, PictureOfTheTableWithARoadLuminanceCalculation) {
    // Road luminance with two lanes: average, the lengthwise uniformity of
    // each lane, TI and G.
    CCalc& road = Calc("Road L");
    CCalcDef def(road.GetDefinition());
    // The lanes are set before any results, because storing a definition invalidates them.
    def.SetLanes(2);
    road.SetDefinition(def);
    CCalcPresQualityFig figures;
    figures.minAvg = figures.minMax = 0;
    figures.thresholdIncrement = figures.glareMark = 1;
    figures.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseAll;
    road.GetPresOpt().SetQualityFig(figures);
    Computed(road, 1.52f, 0.61f, 2.3f);
    road.SetObserverValue(0, 0.71f, {});
    road.SetThresholdIncrement(8.3f, {});
    road.SetGlareMark(6.1f, {});
    Run(Edition::Road, [this](CQualityFigures& dialog) {
        // Only the first of the two lanes has an observer value, so the picture also covers the
        // not-computed text beside a number.
        EXPECT_EQ(Cell(10, 2), Dlg(1666));
        EXPECT_TRUE(
            orv::testing::SaveWindowImage(&dialog, PictureFolder() + "/quality_figures_2003.png"));
        EXPECT_MATCHES_REFERENCE(PictureFolder() + "/quality_figures_2003.png");
    });
}

} // namespace

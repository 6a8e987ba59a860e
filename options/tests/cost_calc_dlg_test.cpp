// The cost dialogs, headless: the worked example in the result edits, the
// results following the parameter edits and the grids, refused values put
// back with a beep, the currency shown literally, Cancel writing nothing
// and OK writing the copies back by name; pictures of both dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/text_tables_fixture.h"
#include "model/cost_params.h"
#include "options/cost_calc.h"
#include "options/cost_calc_dlg.h"
#include "options/cost_params_dlg.h"
#include "options/tests/cost_project_fixture.h"
#include "photometry/lum_type.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"

namespace {

using namespace orv::testing;

// The result edits in the order energy, investment, lamps, maintenance,
// total, initial investment.
constexpr int kResultIds[] = {CCostCalcDlg::kEnergyCostId, CCostCalcDlg::kInvestmentCostId,
                              CCostCalcDlg::kLampCostId,   CCostCalcDlg::kMaintenanceCostId,
                              CCostCalcDlg::kTotalCostId,  CCostCalcDlg::kInitialInvestmentId};

// create_directories does nothing for a folder that exists, so every picture may call this. The
// path comes back without a separator and the callers add the slash.
std::string PictureFolder() {
    std::filesystem::create_directories(ORV_OPTIONS_TEST_OUTPUT);
    return ORV_OPTIONS_TEST_OUTPUT;
}

class CostCalcDlgTest : public TextTablesFixture {
protected:
    // Destroys the dialog while the base fixture's set-up still stands; only then does the base
    // take it down.
    void TearDown() override {
        m_dialog.reset();
        TextTablesFixture::TearDown();
    }

    // Runs the dialog on the project; the step runs inside and ends it
    // (Cancel when it did not).
    int Run(CProjData& project, const std::function<void()>& step) {
        m_dialog = std::make_unique<CCostCalcDlg>(&project, nullptr);
        // Posted before DoModal, which does not return until the dialog has ended. The dialog's
        // own message loop then runs the task, so the step finds a live dialog.
        PostTask([this, step] {
            ActivateWindow(m_dialog.get());
            step();
            // A step that called OnOK successfully has already ended the dialog. Ending it again
            // with IDCANCEL would spoil the IDOK that Run returns.
            if (m_dialog->GetSafeHwnd() && m_dialog->IsWindowVisible())
                m_dialog->EndDialog(IDCANCEL);
        });
        return m_dialog->DoModal();
    }
    std::string Text(int id) { return std::string(m_dialog->GetDlgItem(id)->GetWindowText()); }
    void Type(int id, const std::string& text) { m_dialog->GetDlgItem(id)->SetWindowText(text); }
    // The texts come in the order of kResultIds, so index 0 is the energy cost, 1 the investment,
    // 4 the total and 5 the initial investment.
    std::vector<std::string> Results() {
        std::vector<std::string> texts;
        for (const int id : kResultIds)
            texts.push_back(Text(id));
        return texts;
    }
    // A value typed into a grid cell, as the grid reports it.
    void EditCell(COrvSpreadSheet& grid, int col, int row, const std::string& text) {
        grid.SetCellText(col, row, text);
        // Setting the text alone does not stand for a user's edit. The dialog checks the cell on
        // this notification and may put the old value back, so the text has to be in place first.
        grid.Notify(kSheetNotifyChange, col, row);
    }

    std::unique_ptr<CCostCalcDlg> m_dialog;
    MessageCapture m_messages;
};

// The total is the sum of the four yearly costs: 300.00 + 155.41 + 50.00 + 40.00 = 545.41. The
// initial investment of 1300.00 is not part of it. The texts are padded to eight characters, so
// the leading spaces matter.
const std::vector<std::string> kWorkedExample = {"  300.00", "  155.41", "   50.00",
                                                 "   40.00", "  545.41", " 1300.00"};

TEST_F(CostCalcDlgTest, ShowsTheWorkedExample) {
    auto project = WorkedExampleProject();
    Run(*project, [&] {
        EXPECT_EQ(Results(), kWorkedExample);
        EXPECT_EQ(Text(CCostCalcDlg::kPriceId), "0.15");
        EXPECT_EQ(Text(CCostCalcDlg::kPeriodId), "10.0");
        EXPECT_EQ(Text(CCostCalcDlg::kRateId), "5.0");
        COrvSpreadSheet& types = m_dialog->LumTypeGrid();
        EXPECT_EQ(types.GetRowCount(), 1);
        EXPECT_EQ(std::string(types.GetCellText(1, 1)), "Downlight");
        EXPECT_EQ(types.GetCellLong(2, 1), 10);
        EXPECT_FLOAT_EQ(types.GetCellFloat(kCostLampPrice, 1), 5.0f);
        EXPECT_FLOAT_EQ(m_dialog->SwiModGrid().GetCellFloat(2, 1), 2000.0f);
        // The edits show computed values only, so each must carry the read-only style.
        for (const int id : kResultIds)
            EXPECT_NE(m_dialog->GetDlgItem(id)->GetStyle() & ES_READONLY, 0u) << id;
    });
}

TEST_F(CostCalcDlgTest, ResultsFollowTheParameterEdits) {
    auto project = WorkedExampleProject();
    Run(*project, [&] {
        // One empty parameter empties all six results, including the investment, which does not
        // depend on the energy price.
        Type(CCostCalcDlg::kPriceId, "");
        EXPECT_EQ(Results(), std::vector<std::string>(6, ""));
        Type(CCostCalcDlg::kPriceId, "0.30");
        // Twice the price doubles the energy cost from 300 to 600, and the total rises by the same
        // 300 to 845.41.
        EXPECT_EQ(Results()[0], "  600.00");
        EXPECT_EQ(Results()[4], "  845.41");
        // The usual annuity formula divides by zero at a rate of 0, so this case needs plain
        // division: 1200 over 10 years gives 120.
        Type(CCostCalcDlg::kRateId, "0"); // the investment over 10 years
        EXPECT_EQ(Results()[1], "  120.00");
        Type(CCostCalcDlg::kPeriodId, "60"); // out of range: results emptied
        EXPECT_EQ(Results(), std::vector<std::string>(6, ""));
        Type(CCostCalcDlg::kPeriodId, "2.0");
        // The edits add up: the rate is still 0 from above, so 1200 over 2 years gives 600.
        EXPECT_EQ(Results()[1], "  600.00");
    });
    // Cancel: nothing written.
    EXPECT_FLOAT_EQ(project->GetCostParams().energyPrice, 0.15f);
    EXPECT_FLOAT_EQ(project->GetCostParams().amortizationPeriodYears, 10.0f);
}

TEST_F(CostCalcDlgTest, RefusedGridValuesArePutBackWithABeep) {
    auto project = WorkedExampleProject();
    Run(*project, [&] {
        COrvSpreadSheet& types = m_dialog->LumTypeGrid();
        COrvSpreadSheet& modes = m_dialog->SwiModGrid();
        // The order matters, since accepted values stay for the cases after them. Changing 2 years
        // to 4 halves the lamp cost to 25 and the maintenance to 20, giving 500.41; halving the
        // hours to 1000 then takes 150 off the energy cost, giving 350.41.
        const struct {
            COrvSpreadSheet* grid;
            int col;
            const char* typed;
            float shown; // in the cell afterwards
            bool beeped;
            const char* total;
        } cases[] = {
            {&types, kCostReplacementYears, "0", 2.0f, true, "  545.41"},
            {&types, kCostMaintenance, "-3", 8.0f, true, "  545.41"},
            {&modes, 2, "9000", 2000.0f, true, "  545.41"},
            {&types, kCostReplacementYears, "4", 4.0f, false, "  500.41"},
            {&modes, 2, "1000", 1000.0f, false, "  350.41"},
        };
        for (const auto& c : cases) {
            // The beep count runs on across cases, so each case compares with the count just
            // before its own edit.
            const int beeps = BeepCount();
            EditCell(*c.grid, c.col, 1, c.typed);
            EXPECT_FLOAT_EQ(c.grid->GetCellFloat(c.col, 1), c.shown) << c.typed;
            EXPECT_EQ(BeepCount() > beeps, c.beeped) << c.typed;
            EXPECT_EQ(Results()[4], c.total) << c.typed;
        }
    });
    // The copies changed, the project did not (Cancel).
    EXPECT_FLOAT_EQ(project->GetLumTypes().GetAt(0)->GetCostValue(4), 2.0f);
    // The hours in the grid went down to 1000, but that was in the dialog's copy of the modes.
    EXPECT_FLOAT_EQ(project->GetSwiMods().GetAt(0)->GetHours(), 2000.0f);
}

TEST_F(CostCalcDlgTest, CurrencyIsShownLiterallyBesideEveryResult) {
    auto project = WorkedExampleProject();
    Run(*project, [&] {
        // The currency labels have consecutive ids from kFirstCurrencyLabelId on, which this loop
        // and the next one depend on.
        for (int i = 0; i < CCostCalcDlg::kCurrencyLabelCount; ++i)
            EXPECT_EQ(Text(CCostCalcDlg::kFirstCurrencyLabelId + i), "EUR");
        Type(CCostCalcDlg::kCurrencyId, "A&B");
        // Doubled for the label: it shows one '&' and no underline.
        for (int i = 0; i < CCostCalcDlg::kCurrencyLabelCount; ++i)
            EXPECT_EQ(Text(CCostCalcDlg::kFirstCurrencyLabelId + i), "A&&B") << i;
        // Lets the labels repaint with the new text before the window is saved. This picture is
        // saved but not compared with a reference.
        ProcessEvents();
        EXPECT_TRUE(SaveWindowImage(m_dialog.get(), PictureFolder() + "/cost_calc_ampersand.png"));
        m_dialog->OnOK();
    });
    // The doubling is for the labels only; the parameters get the text as it was typed, with one
    // ampersand.
    EXPECT_EQ(project->GetCostParams().GetCurrency(), "A&B");
}

TEST_F(CostCalcDlgTest, UnknownEnergyShowsDashes) {
    // Two ways to make the energy cost unknown. The added types are given no costs of their own,
    // so the investment figures must stay those of the worked example.
    const struct {
        const char* name;
        std::function<void(CProjData&)> change;
    } cases[] = {
        {"a luminaire without power",
         [](CProjData& p) { AddCostLums(p, AddCostType(p, "No power", 1, {}, -1.0f), 1); }},
        {"a dimmed member",
         [](CProjData& p) {
             // The mode must allow dimming before the luminaire added next, with its value of 0.5,
             // counts as dimmed.
             p.GetSwiMods().GetAt(0)->SetDimming(1);
             AddCostLums(p, AddCostType(p, "Dimmed", 1, {}), 1, 0, 0.5f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case; otherwise the type without power would still be there in
        // the dimming case and hide its effect.
        auto project = WorkedExampleProject();
        c.change(*project);
        Run(*project, [&] {
            const std::vector<std::string> shown = Results();
            EXPECT_EQ(shown[0], "---");
            // The total includes the energy cost, so it becomes unknown as well, while the other
            // results are still shown.
            EXPECT_EQ(shown[4], "---");
            EXPECT_EQ(shown[1], "  155.41");
            EXPECT_EQ(shown[5], " 1300.00");
        });
    }
}

TEST_F(CostCalcDlgTest, OkWritesTheCopiesBackByName) {
    auto project = WorkedExampleProject();
    // This type gets no luminaires, yet it has a row in the grid and its edited cost must be
    // stored as well.
    CLumType* spare = AddCostType(*project, "Spare", 1, {});
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Night", 100.0f, 0));
    const int result = Run(*project, [&] {
        // Grid rows count from 1 and the project's lists from 0, so row 1 here is GetAt(0) below
        // and row 2 is the spare type.
        EditCell(m_dialog->LumTypeGrid(), kCostInvestment1, 1, "150");
        EditCell(m_dialog->LumTypeGrid(), kCostMaintenance, 2, "3.5");
        EditCell(m_dialog->SwiModGrid(), 2, 2, "365");
        m_dialog->OnOK();
    });
    EXPECT_EQ(result, IDOK);
    const CLumType* downlight = project->GetLumTypes().GetAt(0);
    EXPECT_FLOAT_EQ(downlight->GetCostValue(0), 150.0f);
    // The lamp price was not edited, so it must come back as the 5 it had; only the investment in
    // the same row changed.
    EXPECT_FLOAT_EQ(downlight->GetCostValue(1), 5.0f);
    EXPECT_FLOAT_EQ(spare->GetCostValue(3), 3.5f);
    EXPECT_FLOAT_EQ(project->GetSwiMods().GetAt(0)->GetHours(), 2000.0f);
    EXPECT_FLOAT_EQ(project->GetSwiMods().GetAt(1)->GetHours(), 365.0f);
    // The parameters were not touched and are written back unchanged.
    const CCostParams& params = project->GetCostParams();
    EXPECT_EQ(params.GetCurrency(), "EUR");
    EXPECT_FLOAT_EQ(params.energyPrice, 0.15f);
    EXPECT_FLOAT_EQ(params.interestRatePercent, 5.0f);
    EXPECT_FLOAT_EQ(params.amortizationPeriodYears, 10.0f);
}

TEST_F(CostCalcDlgTest, OkRefusesAnInvalidParameter) {
    auto project = WorkedExampleProject();
    Run(*project, [&] {
        Type(CCostCalcDlg::kRateId, "2000");
        // The rate of 2000 is refused, so OnOK returns with the dialog still open and Run ends it
        // afterwards with Cancel.
        m_dialog->OnOK();
        EXPECT_TRUE(m_dialog->IsWindowVisible());
        EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
        const CWnd* focus = CWnd::GetFocus();
        // GetFocus can return null. An id of 0 then makes the check fail instead of crashing the
        // test.
        EXPECT_EQ(focus ? focus->GetDlgCtrlID() : 0, CCostCalcDlg::kRateId);
    });
    EXPECT_FLOAT_EQ(project->GetCostParams().interestRatePercent, 5.0f);
}

TEST_F(CostCalcDlgTest, ProjectWithoutTypesShowsZeros) {
    CProjData project;
    // The project has a switching mode but no luminaire types. The sums are then truly zero, so
    // the edits show 0.00 and neither dashes nor empty text.
    project.GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
    Run(project, [&] {
        EXPECT_EQ(m_dialog->LumTypeGrid().GetRowCount(), 0);
        EXPECT_EQ(Results(), std::vector<std::string>(6, "    0.00"));
    });
}

TEST_F(CostCalcDlgTest, PictureWithTwoTypesAndTwoModes) {
    auto project = WorkedExampleProject();
    project->GetSwiMods().Add(new CSwiMod(nullptr, "Evening", 1500.0f, 0));
    AddCostLums(*project, AddCostType(*project, "Wall washer", 1, {80.0f, 12.5f, 0, 4, 3}, 50.0f),
                4, 1);
    Run(*project, [&] {
        ProcessEvents();
        EXPECT_TRUE(SaveWindowImage(m_dialog.get(), PictureFolder() + "/cost_calc.png"));
        EXPECT_MATCHES_REFERENCE(PictureFolder() + "/cost_calc.png");
    });
}

// Runs without the fixture, so it has to load the text table and register it itself. Each pass
// uses new parameters, so the order of Cancel and OK does not matter here.
TEST(CostParamsDlg, OkWritesTheCurrencyCancelDoesNot) {
    CStringTable texts;
    // Checked before the table is registered, so a failed load leaves the test without a pointer
    // to undo.
    ASSERT_TRUE(texts.Load(ORV_TEXT_DIR, "OVI_UK.DLG"));
    SetControlTextTable(&texts);
    for (const bool ok : {false, true}) {
        CCostParams params;
        params.SetCurrency("EUR");
        CCostParamsDlg dialog(&params, nullptr);
        // Captures the locals by reference, which holds because DoModal runs the task before it
        // returns, while they still exist.
        PostTask([&] {
            ActivateWindow(&dialog);
            dialog.GetDlgItem(CCostParamsDlg::kCurrencyId)->SetWindowText("CHF");
            if (ok) {
                ProcessEvents();
                EXPECT_TRUE(SaveWindowImage(&dialog, PictureFolder() + "/cost_params.png"));
                dialog.OnOK();
            } else {
                dialog.EndDialog(IDCANCEL);
            }
        });
        EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(params.GetCurrency(), ok ? "CHF" : "EUR");
    }
    // The table is a local of this test. Left registered, the pointer would outlive it and later
    // controls would read freed memory.
    SetControlTextTable(nullptr);
}

} // namespace

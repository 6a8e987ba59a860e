// The document's presentation command: enabled while the project has
// calculations; OK of the dialog marks the document modified with hint 1,
// and so does an options sheet's OK when the dialog is then cancelled;
// Show Results in the dialog stores the switches and opens the result
// views they ask for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/project_view.h"
#include "command_fixture.h"
#include "edit_field_grid_calc/calc_pres_dlg.h"
#include "edit_field_grid_calc/calc_pres_opt_scaling_page.h"
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"
#include "platform/testing/sheet_driver.h"
#include "road/pres_forms.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kPresentationCommand = 33003;

class PresentationCommand : public CommandFixture {
protected:
    bool Enabled() { return CommandFixture::Enabled(kPresentationCommand); }
    void Run(const std::function<void(CCalcPresDlg&)>& step) {
        CommandFixture::Run<CCalcPresDlg>(kPresentationCommand, step);
    }
    std::vector<int> ResultViewKinds() {
        std::vector<int> kinds;
        for (POSITION pos = m_doc->GetFirstViewPosition(); pos;)
            if (auto* view = dynamic_cast<CProjectView*>(m_doc->GetNextView(pos));
                view && view->IsResultView())
                kinds.push_back(view->GetViewKind());
        return kinds;
    }
};

TEST_F(PresentationCommand, OkMarksTheDocumentAndCancelLeavesItAlone) {
    EXPECT_FALSE(Enabled()) << "no calculation yet";
    CGrid* floor = AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    CCalc* calc = AddCalc("Floor E", floor, CalcKind::Illuminance);
    EXPECT_TRUE(Enabled());

    Run([](CCalcPresDlg& dialog) { ASSERT_TRUE(orv::testing::ClickCell(&dialog.Sheet(), 2, 1)); });
    EXPECT_EQ(calc->GetScreenForms().GetIncluded(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());

    Run([](CCalcPresDlg& dialog) {
        ASSERT_TRUE(orv::testing::ClickCell(&dialog.Sheet(), 2, 1));
        dialog.OnOK();
    });
    EXPECT_EQ(calc->GetScreenForms().GetIncluded(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{1});
}

// An options sheet confirmed inside the dialog: the dialog's OK keeps what
// it wrote; the dialog's Cancel puts it back and changes nothing at all.
TEST_F(PresentationCommand, AnOptionsSheetCountsOnlyWhenTheDialogIsConfirmed) {
    CGrid* floor = AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    CCalc* calc = AddCalc("Floor E", floor, CalcKind::Illuminance);
    const float before = calc->GetPresOpt().GetSettings().minReportScale;
    ASSERT_NE(before, 500.0f);
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "dialog confirmed" : "dialog cancelled");
        m_doc->SetModifiedFlag(FALSE);
        m_view.hints.clear();
        Run([confirmed, calc](CCalcPresDlg& dialog) {
            PostTask([] {
                auto* sheet = dynamic_cast<CCalcPresOptSheet*>(orv::testing::ModalWindow());
                ASSERT_NE(sheet, nullptr);
                CCalcPresOptScalingPage& page = sheet->GetScalingPage();
                ASSERT_TRUE(sheet->SetActivePage(&page));
                page.GetDlgItem(CCalcPresOptScalingPage::kScaleId)->SetWindowText("500");
                sheet->OnOK();
            });
            ASSERT_TRUE(orv::testing::DoubleClickCell(&dialog.Sheet(), 1, 1));
            // What the sheet wrote is there while the dialog is open.
            EXPECT_FLOAT_EQ(calc->GetPresOpt().GetSettings().minReportScale, 500.0f);
            if (confirmed)
                dialog.OnOK();
        });
        EXPECT_FLOAT_EQ(calc->GetPresOpt().GetSettings().minReportScale,
                        confirmed ? 500.0f : before);
        EXPECT_EQ(m_doc->IsModified() != 0, confirmed);
        EXPECT_EQ(m_view.hints, confirmed ? std::vector<LPARAM>{1} : std::vector<LPARAM>{});
    }
}

TEST_F(PresentationCommand, ShowResultsStoresClosesAndOpensTheViews) {
    CGrid* floor = AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    CCalc* first = AddCalc("Floor E", floor, CalcKind::Illuminance);
    CCalc* second = AddCalc("Floor E2", floor, CalcKind::Illuminance);
    // The first: textual table and iso contours (the built-in forms) plus
    // the mountain plot ticked in the dialog; the second not presented.
    Run([](CCalcPresDlg& dialog) {
        ASSERT_TRUE(orv::testing::ClickCell(&dialog.Sheet(), 8, 1));
        ASSERT_TRUE(orv::testing::ClickCell(&dialog.Sheet(), 2, 2));
        Answerer::Press(IDYES); // no luminaires: calculate anyway
        dialog.OnShowResults();
    });
    EXPECT_EQ(first->GetScreenForms().GetMountainPlot(), 1);
    EXPECT_EQ(second->GetScreenForms().GetIncluded(), 0);
    EXPECT_TRUE(first->GetResultsValid());
    EXPECT_FALSE(second->GetResultsValid()) << "not presented: not computed";
    EXPECT_EQ(ResultViewKinds(),
              (std::vector<int>{kViewTextualTable, kViewIsoContours, kViewMountainPlot}));
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_FALSE(m_view.hints.empty());
    EXPECT_EQ(m_view.hints.front(), 1);
}

} // namespace

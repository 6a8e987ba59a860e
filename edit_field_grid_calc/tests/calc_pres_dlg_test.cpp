// The presentation dialog: one row per calculation with its six switches,
// the view cells locked and grey while a calculation is not presented, OK
// storing every row and Cancel none, Options only for one whole row, a
// double click on a row's name or header opening the options sheet, Show
// Results storing and closing, a committed sheet reported after Cancel, and
// a picture of the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "calc/calculation.h"
#include "edit_field_grid_calc/calc_pres_dlg.h"
#include "edit_field_grid_calc/calc_pres_opt_general_page.h"
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "road/pres_forms.h"

using orv::testing::PostTask;

namespace {

// The six switches of a calculation's forms in table order.
std::array<int16_t, 6> Switches(const CPresForms& forms) {
    return {forms.GetIncluded(),    forms.GetTextualTable(),      forms.GetGraphicalTable(),
            forms.GetIsoContours(), forms.GetFilledIsoContours(), forms.GetMountainPlot()};
}

class PresentationDialog : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        // Floor E: presented, textual table and mountain plot; Road L: not
        // presented, with graphical table and filled iso contours kept;
        // Glare: the built-in forms.
        CPresForms& floor = CalcAt(0).GetScreenForms();
        floor.SetIsoContours(0);
        floor.SetMountainPlot(1);
        CPresForms& road = CalcAt(1).GetScreenForms();
        road.SetIncluded(0);
        road.SetTextualTable(0);
        road.SetIsoContours(0);
        road.SetGraphicalTable(1);
        road.SetFilledIsoContours(1);
    }
    void TearDown() override {
        m_dialog.reset();
        CalcFixture::TearDown();
    }

    CCalc& CalcAt(int i) { return *Project().GetCalcs().GetAt(static_cast<int16_t>(i)); }

    // Runs the dialog; the step runs inside it, then Cancel unless the
    // step ended it.
    int Run(const std::function<void(CCalcPresDlg&)>& step) {
        m_dialog = std::make_unique<CCalcPresDlg>(&Project(), CalcPresServices{}, nullptr);
        PostTask([this, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(m_dialog.get()));
            step(*m_dialog);
            if (orv::testing::ModalWindow() == m_dialog.get())
                m_dialog->EndDialog(IDCANCEL);
        });
        return static_cast<int>(m_dialog->DoModal());
    }
    // The options sheet that the next action opens: its caption and page
    // count are recorded, then it ends with the result.
    void InSheet(int result, const std::function<void(CCalcPresOptSheet&)>& step = {}) {
        orv::testing::AtEveryPump([this, result, step] {
            auto* sheet = dynamic_cast<CCalcPresOptSheet*>(orv::testing::ModalWindow());
            if (!sheet)
                return false;
            m_sheetTitles.push_back(sheet->GetWindowText() + "/" +
                                    sheet->GetGeneralPage().GetTabTitle() + "/" +
                                    std::to_string(sheet->GetPageCount()));
            if (step)
                step(*sheet);
            if (result == IDOK)
                sheet->OnOK();
            else
                sheet->EndDialog(result);
            return true;
        });
    }
    CWnd* Table() { return &m_dialog->Sheet(); }
    bool Check(int col, int row) { return m_dialog->Sheet().GetCellCheck(col, row); }
    int Lock(int col, int row) { return m_dialog->Sheet().GetCellLock(col, row); }
    bool Enabled(int id) { return m_dialog->GetDlgItem(id)->IsWindowEnabled() != 0; }

    std::unique_ptr<CCalcPresDlg> m_dialog;
    std::vector<std::string> m_sheetTitles;
};

TEST_F(PresentationDialog, RowsShowEachCalculationsSwitchesInProjectOrder) {
    Run([this](CCalcPresDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), Dlg(446));
        COrvSpreadSheet& table = dialog.Sheet();
        EXPECT_EQ(table.GetRowCount(), 3);
        const int headers[] = {572, 447, 0, 454, 450, 451, 452, 453};
        for (int col = 1; col <= 8; ++col)
            EXPECT_EQ(table.GetCellText(col, 0), col == 3 ? " " : Dlg(headers[col - 1])) << col;
        const char* names[] = {"Floor E", "Road L", "Glare"};
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(table.GetCellText(1, row), names[row - 1]);
            EXPECT_EQ(Lock(1, row), kSheetLocked);
            EXPECT_EQ(Lock(3, row), kSheetLocked);
            const auto expected = Switches(CalcAt(row - 1).GetScreenForms());
            const int cols[] = {2, 4, 5, 6, 7, 8};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Check(cols[i], row), expected[static_cast<std::size_t>(i)] != 0)
                    << "column " << cols[i];
            const int viewLock = expected[0] ? kSheetEditable : kSheetLockedGrey;
            for (int col = 4; col <= 8; ++col)
                EXPECT_EQ(Lock(col, row), viewLock) << "column " << col;
        }
        EXPECT_TRUE(Enabled(CCalcPresDlg::kShowResultsId));
        EXPECT_FALSE(Enabled(CCalcPresDlg::kOptionsId)) << "nothing selected";
    });
}

TEST_F(PresentationDialog, ClearingPresentedLocksTheViewsAndKeepsTheirStates) {
    Run([this](CCalcPresDlg& dialog) {
        // Floor E presented: textual table and mountain plot on.
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 1));
        EXPECT_FALSE(Check(2, 1));
        for (int col = 4; col <= 8; ++col)
            EXPECT_EQ(Lock(col, 1), kSheetLockedGrey) << col;
        // A click on a locked view cell changes nothing.
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 4, 1));
        EXPECT_TRUE(Check(4, 1));
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 1));
        for (int col = 4; col <= 8; ++col)
            EXPECT_EQ(Lock(col, 1), kSheetEditable) << col;
        EXPECT_TRUE(Check(4, 1));
        EXPECT_FALSE(Check(5, 1));
        EXPECT_TRUE(Check(8, 1));
        // Road L presented again, its views as they were; then one changed.
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 2));
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 5, 2));
        EXPECT_FALSE(Check(5, 2));
        EXPECT_TRUE(Check(7, 2));
        dialog.OnOK();
    });
    EXPECT_EQ(Switches(CalcAt(0).GetScreenForms()), (std::array<int16_t, 6>{1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Switches(CalcAt(1).GetScreenForms()), (std::array<int16_t, 6>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Switches(CalcAt(2).GetScreenForms()), Switches(CPresForms()));
}

TEST_F(PresentationDialog, CancelStoresNothing) {
    const auto before = Switches(CalcAt(0).GetScreenForms());
    const int result = Run([this](CCalcPresDlg& dialog) {
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 1));
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 3));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Switches(CalcAt(0).GetScreenForms()), before);
    EXPECT_EQ(CalcAt(2).GetScreenForms().GetIncluded(), 1);
}

TEST_F(PresentationDialog, OptionsNeedsOneWholeRow) {
    Run([this](CCalcPresDlg& dialog) {
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 1, 2));
        EXPECT_FALSE(Enabled(CCalcPresDlg::kOptionsId)) << "a single cell";
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 0, 2));
        EXPECT_TRUE(Enabled(CCalcPresDlg::kOptionsId)) << "a row header";
        InSheet(IDCANCEL, [this](CCalcPresOptSheet& sheet) {
            EXPECT_EQ(sheet.GetGeneralPage().GetTabTitle(), Dlg(1221));
            EXPECT_EQ(sheet.GetWindowText(), Dlg(1208));
            EXPECT_NE(sheet.GetQualityFigPage(), nullptr) << "Road L";
        });
        dialog.OnOptions();
        EXPECT_EQ(m_sheetTitles.size(), 1u);
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 5, 3));
        EXPECT_FALSE(Enabled(CCalcPresDlg::kOptionsId)) << "a single cell again";
    });
}

TEST_F(PresentationDialog, DoubleClickOnNameOrHeaderOpensTheOptions) {
    Run([this](CCalcPresDlg&) {
        InSheet(IDCANCEL);
        ASSERT_TRUE(orv::testing::DoubleClickCell(Table(), 1, 3));
        InSheet(IDCANCEL);
        ASSERT_TRUE(orv::testing::DoubleClickCell(Table(), 0, 1));
        // A double click elsewhere opens nothing.
        ASSERT_TRUE(orv::testing::DoubleClickCell(Table(), 6, 2));
        EXPECT_EQ(orv::testing::ModalWindow(), m_dialog.get());
    });
    ASSERT_EQ(m_sheetTitles.size(), 2u);
    EXPECT_EQ(m_sheetTitles[0], Dlg(1208) + "/" + Dlg(1221) + "/4");
}

// What a confirmed options sheet wrote stays after the dialog's OK and is
// put back, with the rest of the calculation's options, after its Cancel.
TEST_F(PresentationDialog, ACancelledDialogPutsBackWhatItsOptionsSheetsWrote) {
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end == IDOK ? "OK" : "Cancel");
        CalcAt(0).GetPresOpt().SetColorLegend(1);
        const int result = Run([this, end](CCalcPresDlg& dialog) {
            InSheet(IDOK, [](CCalcPresOptSheet& sheet) {
                CWnd* legend =
                    sheet.GetGeneralPage().GetDlgItem(CCalcPresOptGeneralPage::kColorLegendId);
                CRect box;
                legend->GetClientRect(&box);
                orv::testing::ClickAt(legend, 4, box.Height() / 2);
            });
            ASSERT_TRUE(orv::testing::DoubleClickCell(Table(), 1, 1));
            EXPECT_EQ(CalcAt(0).GetPresOpt().GetColorLegend(), 0);
            if (end == IDOK)
                dialog.OnOK();
        });
        EXPECT_EQ(result, end);
        EXPECT_EQ(CalcAt(0).GetPresOpt().GetColorLegend(), end == IDOK ? 0 : 1);
        EXPECT_FALSE(m_dialog->ShowResultsRequested());
    }
}

TEST_F(PresentationDialog, ShowResultsStoresAndCloses) {
    const int result = Run([this](CCalcPresDlg& dialog) {
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 2, 1));
        dialog.OnShowResults();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(m_dialog->ShowResultsRequested());
    EXPECT_EQ(CalcAt(0).GetScreenForms().GetIncluded(), 0);
}

TEST_F(PresentationDialog, WithoutCalculationsShowResultsIsDisabled) {
    while (Project().GetCalcs().GetCount() > 0)
        Project().DeleteCalc(0);
    Run([this](CCalcPresDlg& dialog) {
        EXPECT_EQ(dialog.Sheet().GetRowCount(), 0);
        EXPECT_FALSE(Enabled(CCalcPresDlg::kShowResultsId));
        EXPECT_FALSE(Enabled(CCalcPresDlg::kOptionsId));
    });
}

TEST_F(PresentationDialog, Picture) {
    Run([this](CCalcPresDlg&) {
        ASSERT_TRUE(orv::testing::ClickCell(Table(), 0, 1));
        EXPECT_TRUE(orv::testing::SaveModalImage(PictureFolder() + "/calc_presentation.png"));
    });
}

} // namespace

// The document's calculation commands: Calculations runs the calculation
// list on the document's project, enabled while the project has a grid; a
// calculation added through it is checked by the model coordinator and
// marks the document modified with hint 1. Quality Figures, enabled while
// the project has calculations, computes through the document's
// calculation run and sends hint 2 once it has closed.
#include <gtest/gtest.h>

#include "app/edition_flags.h"
#include "command_fixture.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "edit_field_grid_calc/calc_type_table.h"
#include "edit_field_grid_calc/calcs_dlg.h"
#include "edit_field_grid_calc/quality_figures.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kCalculationsCommand = 33001;
constexpr UINT kQualityFiguresCommand = 33004;

class CalcCommands : public CommandFixture {};

TEST_F(CalcCommands, CalculationsAddsThroughTheCoordinatorAndMarksTheDocument) {
    EXPECT_FALSE(Enabled(kCalculationsCommand)) << "no grid yet";
    CGrid* floor = AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    EXPECT_TRUE(Enabled(kCalculationsCommand));

    Run<CCalcsDlg>(kCalculationsCommand, [](CCalcsDlg& list) {
        PostTask([] {
            auto* dialog = dynamic_cast<CCalcDlg*>(orv::testing::ModalWindow());
            ASSERT_NE(dialog, nullptr);
            // Far above the 4 m room: the coordinator refuses (146).
            dialog->GetDlgItem(CCalcDlg::kHeightId)->SetWindowText("10");
            Answerer::Press(IDOK);
            dialog->OnOK();
            EXPECT_EQ(orv::testing::ModalWindow(), dialog);
            dialog->GetDlgItem(CCalcDlg::kHeightId)->SetWindowText("1");
            dialog->OnOK();
            if (orv::testing::ModalWindow() == dialog)
                dialog->EndDialog(IDCANCEL);
        });
        list.OnAdd();
    });
    ASSERT_EQ(Answerer::Questions().size(), 1u);
    EXPECT_EQ(Answerer::Questions()[0].text, Box(146));
    ASSERT_EQ(Project().GetCalcs().GetCount(), 1);
    const CCalcDef& def = Project().GetCalcs().GetAt(0)->GetDefinition();
    EXPECT_EQ(def.GetGrid(), floor);
    EXPECT_FLOAT_EQ(def.GetHeight(), 1.0f);
    EXPECT_EQ(def.GetResultType(), 2) << "Indoor keeps the user's result type";
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{1});
}

TEST_F(CalcCommands, ClosingTheListUnchangedLeavesTheDocumentAlone) {
    AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    Run<CCalcsDlg>(kCalculationsCommand, [](CCalcsDlg&) {});
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());
}

// The dialog computes through the document's calculation controller,
// which rebuilds the views; the command itself sends nothing after it.
TEST_F(CalcCommands, QualityFiguresComputeThroughTheDocumentWhichRebuildsTheViews) {
    EXPECT_FALSE(Enabled(kQualityFiguresCommand)) << "no calculation yet";
    CGrid* floor = AddGrid("Floor", {1, 1, 0.8}, {19, 1, 0.8}, {1, 19, 0.8});
    CCalc* calc = AddCalc("Floor E", floor, CalcKind::Illuminance);
    EXPECT_TRUE(Enabled(kQualityFiguresCommand));

    Run<CQualityFigures>(kQualityFiguresCommand, [](CQualityFigures&) {});
    EXPECT_TRUE(m_view.hints.empty()) << "nothing computed";

    Run<CQualityFigures>(kQualityFiguresCommand, [](CQualityFigures& dialog) {
        Answerer::Press(IDYES); // no luminaires: calculate anyway
        dialog.OnCalculateAll();
        EXPECT_TRUE(dialog.AllComputed());
    });
    EXPECT_TRUE(calc->GetResultsValid());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{kHintRebuild});
}

TEST(CalcEditionOfFlags, EachEditionOffersTheKindsOfItsFlags) {
    const CalcEdition indoor = CalcEditionOf(MakeEditionFlags(kEditionIndoor));
    const CalcEdition area = CalcEditionOf(MakeEditionFlags(kEditionArea));
    const CalcEdition road = CalcEditionOf(MakeEditionFlags(kEditionRoad));
    EXPECT_EQ(CalcTypeTable(indoor).Categories(), (std::vector<int>{1, 8}));
    EXPECT_EQ(CalcTypeTable(area).Categories(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CalcTypeTable(road).Categories(), (std::vector<int>{1, 2, 3, 5, 7}));
    EXPECT_TRUE(indoor.resultTypesShown);
    EXPECT_FALSE(area.resultTypesShown);
    EXPECT_FALSE(road.resultTypesShown);
}

} // namespace

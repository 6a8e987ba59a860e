// The Grids command of the document: the grid list on the document's
// project with the model coordinator's operations. An added grid comes with
// its default calculation, a cancelled sheet leaves the project alone, and
// a deleted grid takes its calculations with it.
#include <gtest/gtest.h>

#include "edit_field_grid_calc/grid_page.h"
#include "edit_field_grid_calc/grid_sheet.h"
#include "edit_field_grid_calc/grids_dlg.h"
#include "edit_field_grid_calc/shapes_page.h"
#include "list_command_fixture.h"
#include "model/shape.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"

using orv::testing::ModalWindow;
using orv::testing::PostTask;

namespace {

constexpr UINT kGridsCommand = 33008;

class GridsCommand : public ListCommandFixture<CGridsDlg> {
protected:
    GridsCommand() : ListCommandFixture(kGridsCommand, IDOK) {}

    // Adds a grid through the sheet, which ends with OK or Cancel.
    static void Add(CGridsDlg& list, bool ok) {
        PostTask([ok] {
            auto* sheet = dynamic_cast<CGridSheet*>(ModalWindow());
            ASSERT_NE(sheet, nullptr);
            CGridPage& page = sheet->GetGridPage();
            page.GetDlgItem(4120)->SetWindowText("2");  // A x
            page.GetDlgItem(4121)->SetWindowText("2");  // A y
            page.GetDlgItem(4123)->SetWindowText("12"); // B x
            page.GetDlgItem(4124)->SetWindowText("2");  // B y
            page.GetDlgItem(4126)->SetWindowText("2");  // C x
            page.GetDlgItem(4127)->SetWindowText("10"); // C y
            page.GetDlgItem(4129)->SetWindowText("6");
            page.GetDlgItem(4130)->SetWindowText("5");
            orv::testing::Click(sheet->GetDlgItem(ok ? IDOK : IDCANCEL));
            if (ModalWindow() == sheet) {
                ADD_FAILURE() << "the sheet stayed open";
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
            }
        });
        list.SendMessage(WM_COMMAND, MAKEWPARAM(CGridsDlg::kAddId, BN_CLICKED), 0);
    }
};

TEST_F(GridsCommand, AnAddedGridComesWithItsCalculation) {
    ASSERT_TRUE(CommandEnabled()) << "not disabled";
    Run([](CGridsDlg& list) { Add(list, false); });
    EXPECT_TRUE(Project().GetGrids().IsEmpty());
    EXPECT_TRUE(Project().GetCalcs().IsEmpty());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_view.hints.empty());

    Run([](CGridsDlg& list) { Add(list, true); });
    ASSERT_EQ(Project().GetGrids().GetCount(), 1);
    const CGrid* grid = Project().GetGrids().GetAt(0);
    EXPECT_EQ(grid->GetName(), "Grid 1");
    EXPECT_EQ(grid->GetPointB().x, 12.0f);
    ASSERT_EQ(Project().GetCalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetCalcs().GetAt(0)->GetName(), "Grid 1");
    EXPECT_EQ(Project().GetCalcs().GetAt(0)->GetDefinition().GetGrid(), grid);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{0});
}

// The sheet of a new grid opens with the focus in the grid's name, its
// proposed name selected: the first keys typed name the grid.
TEST_F(GridsCommand, TheFirstKeysTypedInANewGridsSheetNameIt) {
    Run([](CGridsDlg& list) {
        // Once the sheet is up and shown.
        orv::testing::AtEveryPump([] {
            auto* sheet = dynamic_cast<CGridSheet*>(ModalWindow());
            if (!sheet || !sheet->IsWindowVisible())
                return false;
            EXPECT_TRUE(orv::testing::ActivateWindow(sheet));
            orv::testing::KeyClicks("Floor");
            CGridPage& page = sheet->GetGridPage();
            page.GetDlgItem(4123)->SetWindowText("12"); // B x
            page.GetDlgItem(4127)->SetWindowText("10"); // C y
            page.GetDlgItem(4129)->SetWindowText("6");
            page.GetDlgItem(4130)->SetWindowText("5");
            orv::testing::Click(sheet->GetDlgItem(IDOK));
            if (ModalWindow() == sheet) {
                ADD_FAILURE() << "the sheet stayed open";
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
            }
            return true;
        });
        EXPECT_TRUE(orv::testing::ClickDialogControl(&list, CGridsDlg::kAddId));
    });
    ASSERT_EQ(Project().GetGrids().GetCount(), 1);
    EXPECT_EQ(Project().GetGrids().GetAt(0)->GetName(), "Floor");
}

TEST_F(GridsCommand, ADeletedGridTakesItsCalculations) {
    CGrid* hall = AddGrid("Hall", {1, 1, 0.8f}, {9, 1, 0.8f}, {1, 7, 0.8f});
    CGrid* desk = AddGrid("Desk", {2, 2, 0.8f}, {4, 2, 0.8f}, {2, 3, 0.8f});
    AddCalc("Hall E", hall, CalcKind::Illuminance);
    AddCalc("Hall E2", hall, CalcKind::Illuminance);
    AddCalc("Desk E", desk, CalcKind::Illuminance);
    Answerer::Press(IDYES);
    Run([](CGridsDlg& list) {
        ASSERT_EQ(std::string(list.List().GetItemText(1)), "Hall");
        list.List().SetCurSel(1);
        list.SendMessage(WM_COMMAND, MAKEWPARAM(CGridsDlg::kDeleteId, BN_CLICKED), 0);
        EXPECT_EQ(list.List().GetCount(), 1);
        EXPECT_EQ(list.List().GetCurSel(), 0);
    });
    ASSERT_EQ(Project().GetGrids().GetCount(), 1);
    EXPECT_EQ(Project().GetGrids().GetAt(0), desk);
    ASSERT_EQ(Project().GetCalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetCalcs().GetAt(0)->GetName(), "Desk E");
    EXPECT_TRUE(m_doc->IsModified());
}

// The definition page rebuilds the automatic shapes of a field grid
// through the coordinator: the shapes table shows the grid's shapes again
// afterwards, and editing a row changes the shape it shows.
TEST_F(GridsCommand, TheShapesTableFollowsTheAutomaticShapesOfAFieldGrid) {
    Project().ChangeRoom(CRoom()); // the field is larger than a room
    const CDefSettings* defaults = m_doc->GetDefSettings();
    ASSERT_NE(defaults, nullptr);
    auto* field = new CField(
        *defaults->GetFieldDefault(static_cast<int16_t>(FieldType::Softball))->GetField());
    field->SetName("Diamond");
    int code = -1;
    ASSERT_EQ(Co().CheckFieldEdit(nullptr, *field, kEditAdd, code), 1);
    Co().CommitFieldEdit(nullptr, field, kEditAdd);
    ASSERT_EQ(Project().GetGrids().GetCount(), 1);
    CGrid* grid = Project().GetGrids().GetAt(0);
    auto* mine = new CShape;
    mine->SetName("Mine");
    grid->GetShapes().Add(mine);
    const int16_t shapes = grid->GetShapes().GetCount();
    ASSERT_GT(shapes, 1);

    Run([&](CGridsDlg& list) {
        PostTask([&] {
            auto* sheet = dynamic_cast<CGridSheet*>(ModalWindow());
            ASSERT_NE(sheet, nullptr);
            // Keys go to the focus of the active window only.
            ASSERT_TRUE(orv::testing::ActivateWindow(sheet));
            COrvSpreadSheet& table = sheet->GetShapesPage().GetTable();
            ASSERT_TRUE(sheet->SetActivePage(1));
            EXPECT_EQ(table.GetRowCount(), shapes);
            // Not connected: the automatic shapes go.
            ASSERT_TRUE(sheet->SetActivePage(0));
            CGridPage& page = sheet->GetGridPage();
            static_cast<CComboBox*>(page.GetDlgItem(4111))->SetCurSel(0);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(4111, CBN_SELCHANGE), 0);
            ASSERT_TRUE(sheet->SetActivePage(1));
            ASSERT_EQ(table.GetRowCount(), 1);
            EXPECT_EQ(std::string(table.GetCellText(CShapesPage::kColName, 1)), "Mine");
            ASSERT_TRUE(orv::testing::ClickCell(&table, CShapesPage::kColName, 1));
            orv::testing::TypeText("Desk");
            orv::testing::PressKey(VK_RETURN);
            ASSERT_TRUE(orv::testing::ClickCell(&table, CShapesPage::kColActive, 1));
            orv::testing::Click(sheet->GetDlgItem(IDOK));
            if (ModalWindow() == sheet) {
                ADD_FAILURE() << "the sheet stayed open";
                orv::testing::Click(sheet->GetDlgItem(IDCANCEL));
            }
        });
        list.SendMessage(WM_COMMAND, MAKEWPARAM(CGridsDlg::kChangeId, BN_CLICKED), 0);
    });
    ASSERT_EQ(grid->GetShapes().GetCount(), 1);
    EXPECT_EQ(grid->GetShapes().GetAt(0)->GetName(), "Desk");
    EXPECT_EQ(grid->GetShapes().GetAt(0)->GetActive(), 0);
    EXPECT_EQ(grid->GetCoupling(), 0);
}

} // namespace

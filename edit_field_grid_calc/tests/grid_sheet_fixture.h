// The grid sheet run headless on a working grid with the text tables, the
// message capture and a coordinator stand-in; shared by the tests of the
// shapes page, the shape dialogs and the grid list.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_texts_fixture.h"
#include "edit_field_grid_calc/grid_coordinator.h"
#include "edit_field_grid_calc/grid_sheet.h"
#include "edit_field_grid_calc/shapes_page.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/shape.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

class GridSheetFixture : public DialogTextsFixture {
protected:
    void SetUp() override {
        DialogTextsFixture::SetUp();
        m_project = std::make_unique<CProjData>();
    }
    void TearDown() override {
        m_sheet.reset();
        DialogTextsFixture::TearDown();
    }

    // A level grid, 10 m along AB and 8 m along AC, 11 by 9 points.
    static void LayGrid(CGrid& grid, const CVector3D& a = {2, 3, 0}) {
        grid.SetName("Hall");
        grid.SetPointA(a);
        grid.SetPointB(a + CVector3D(10, 0, 0));
        grid.SetPointC(a + CVector3D(0, 8, 0));
        grid.SetPointsAB(11);
        grid.SetPointsAC(9);
    }
    static CShape* AddShape(CGrid& grid, const char* name, ShapeKind kind, int16_t generated = 0) {
        auto* shape = new CShape;
        shape->SetName(name);
        shape->SetKind(kind);
        shape->SetOrigin(CVector2D(1, 1));
        shape->SetWidth(2);
        shape->SetLength(1);
        shape->SetRadius(1.5f);
        if (generated) {
            shape->SetGenerated(1);
            shape->SetGeneratedId(generated);
        }
        grid.GetShapes().Add(shape);
        return shape;
    }
    static void SetPoints(CShape& shape, std::vector<CVector3D> points) {
        CPointList list;
        for (const CVector3D& p : points)
            list.GetPoints().Add(p);
        shape.SetPoints(list);
    }

    GridCoordinator Coordinator() {
        GridCoordinator c;
        c.updateCoupledGrid = [this](CGrid& grid, const CRoom&, int16_t, bool, int16_t& ab,
                                     int16_t& ac) {
            ab = ac = 2;
            if (m_onUpdate)
                m_onUpdate(grid);
        };
        c.checkGridEdit = [](const CGrid&, const CGrid*, int& code) {
            code = 0;
            return 1;
        };
        c.commitGridEdit = [this](CGrid* stored, CGrid* edited) {
            m_commits.push_back({stored, edited});
            CListGrid& grids = m_project->GetGrids();
            if (stored && edited)
                *stored = *edited;
            else if (stored)
                delete grids.RemoveAt(grids.Find(stored));
            else if (edited)
                grids.Add(edited);
        };
        return c;
    }

    // Runs the sheet on the working grid from the page given; the step runs
    // inside, and the sheet is cancelled after it unless it ended.
    int Run(int firstPage, const std::function<void()>& step) {
        m_sheet = std::make_unique<CGridSheet>(2127, nullptr, m_project.get(), &m_defaults, nullptr,
                                               &m_working, Coordinator());
        m_sheet->SetActivePage(firstPage);
        // Once the sheet is up and shown.
        orv::testing::AtEveryPump([this, step] {
            if (!m_sheet->GetSafeHwnd() || !m_sheet->IsWindowVisible())
                return false;
            EXPECT_TRUE(orv::testing::ActivateWindow(m_sheet.get()));
            step();
            if (m_sheet->GetSafeHwnd())
                m_sheet->EndDialog(IDCANCEL);
            return true;
        });
        return m_sheet->DoModal();
    }

    CShapesPage& Page() { return m_sheet->GetShapesPage(); }
    COrvSpreadSheet& Table() { return Page().GetTable(); }
    CWnd* Item(int id) { return Page().GetDlgItem(id); }
    bool Enabled(int id) { return Item(id)->IsWindowEnabled() != FALSE; }
    CShapeDlg& Dialog(ShapeKind kind) { return Page().GetShapeDialog(static_cast<int16_t>(kind)); }
    // The kinds whose dialog shows.
    std::vector<int> ShownDialogs() {
        std::vector<int> kinds;
        for (int16_t kind = 0; kind < 4; ++kind)
            if (Page().GetShapeDialog(kind).IsWindowVisible())
                kinds.push_back(kind);
        return kinds;
    }
    std::string Cell(int col, int row) { return std::string(Table().GetCellText(col, row)); }
    // Types into a text or number cell and ends the edit with Return.
    void TypeInto(int col, int row, const std::string& text) {
        ASSERT_TRUE(orv::testing::ClickCell(&Table(), col, row));
        orv::testing::TypeText(text);
        orv::testing::PressKey(VK_RETURN);
    }
    // Picks the combo item of the value, as the control reports a choice.
    void Choose(int col, int row, SheetItemValue value) {
        Table().SetActiveCell(col, row);
        Table().SetCellComboByData(col, row, value);
        Table().Notify(kSheetNotifyChange, col, row);
    }
    // Types over a dialog edit's whole text.
    static void TypeOver(CWnd* edit, const std::string& text) {
        orv::testing::TypeOver(edit, text);
    }
    std::vector<std::string> ShapeNames() const {
        std::vector<std::string> names;
        for (int16_t i = 0; i < m_working.GetShapes().GetCount(); ++i)
            names.push_back(m_working.GetShapes().GetAt(i)->GetName());
        return names;
    }

    CDefSettings m_defaults;
    std::unique_ptr<CProjData> m_project;
    CGrid m_working;
    std::unique_ptr<CGridSheet> m_sheet;
    // What the coordinator stand-in does when the grid page recomputes.
    std::function<void(CGrid&)> m_onUpdate;
    struct Commit {
        CGrid* stored;
        CGrid* edited;
    };
    std::vector<Commit> m_commits;
};

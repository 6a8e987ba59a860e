//-----------------------------------------------------------------------------
// The grid sheet's shapes page: the shapes of the working grid in a table
// (name, kind, active, symmetry and its origin), the dialog of the active
// row's kind under it, and a preview of the grid with its shapes where a
// click on a grid point adds that point to a point-list or polygon shape.
// Every change goes into the working grid at once; the page commits nothing
// to the project. Positions show in the grid's own co-ordinates or, for a
// grid along the project axes, in the project's.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_buttons.h"
#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "edit_field_grid_calc/shape_dlgs.h"

class CGrid;
class CShape;

class CShapesPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CShapesPage)
public:
    static constexpr UINT kTemplateId = 4103;
    static constexpr int kTableId = 4160;
    static constexpr int kAddId = 4161;
    static constexpr int kDeleteId = 4162;
    static constexpr int kDuplicateId = 4163;
    static constexpr int kAbsoluteId = 4233;
    static constexpr int kMonitorId = 4167;
    // Table columns.
    static constexpr int kColName = 1;
    static constexpr int kColKind = 2;
    static constexpr int kColActive = 3;
    static constexpr int kColSymmetry = 4;
    static constexpr int kColSymmetryX = 5;
    static constexpr int kColSymmetryY = 6;

    CShapesPage(int titleNumber, CGrid* working);
    ~CShapesPage() override;
    CShapesPage(const CShapesPage&) = delete;
    CShapesPage& operator=(const CShapesPage&) = delete;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The active row with messages; FALSE keeps the page.
    BOOL OnKillActive() override;

    // The table's notifications.
    void Notify(int subjectId, int code, int a, int b) override;

    // The shape dialogs' changes to the active row's shape.
    void SetShapeOriginX(float value);
    void SetShapeOriginY(float value);
    void SetShapeWidth(float value);
    void SetShapeLength(float value);
    void SetShapeRadius(float value);
    void SetShapeArcAngle(float degrees);
    void SetShapeRotation(float degrees);
    void SetShapeProportional(BOOL on);
    void SetShapeOutbound(BOOL on);
    void SetShapePoints(const CListD3& points);

    // Whether positions show in project co-ordinates.
    bool IsAbsolute() const { return m_absolute; }
    // A grid position as the page shows it, and back.
    CVector3D ToShown(const CVector3D& gridPoint) const;
    CVector3D ToGrid(const CVector3D& shown) const;
    // Shown points in grid co-ordinates; a point that still shows a stored
    // one keeps the stored point exactly.
    CListD3 PointsToGrid(const CListD3& shown, const CListD3& stored) const;

    void OnAdd();
    void OnDuplicate();
    void OnDelete();
    // A click of the preview at the device point.
    void OnMonitorClick(CPoint point);

    COrvSpreadSheet& GetTable() { return m_table; }
    COrvMonitor& GetMonitor() { return m_monitor; }
    // The dialog of a shape kind (0 to 3).
    CShapeDlg& GetShapeDialog(int16_t kind);
    // The shape of the active row; null when the table has none.
    CShape* ActiveShape() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ActiveRow();
    CShape* ShapeOfRow(int row) const;
    void SetUpTable();
    void AddSymmetryItems();
    void SetColumnHeadings();
    // Every row anew from the grid's shape list, the active row kept when
    // it still exists.
    void RefillTable();
    void FillRow(int row, const CShape& shape);
    void LockSymmetryCells(int row, int16_t symmetry);
    void ShowShapeDialog(const CShape* shape);
    void HideShapeDialogs();
    // The name and the cells of the row into the shape: false for a name
    // that is empty or another shape's.
    bool ReadCells(int row, CShape& shape, bool nameRequired);
    void CommitRow(int row);
    BOOL ValidateRow(int row, BOOL report);
    void OnLeaveCell(int col, int row);
    void OnComboCellChange(int col, int row);
    void OnKeyPress(UINT key);
    void OnAbsoluteClick();
    void Relabel();
    void UpdateButtons();
    bool MakeUniqueName(std::string& name) const;
    void InsertShape(CShape* shape);
    // Changes a copy of the active row's shape and stores it back.
    template <class Change> void ChangeActiveShape(Change change);
    void StoreSelectedShape(int row, const CShape& shape);
    // Whether the grid lies along the project's axes.
    bool AbsoluteOffered() const;
    void BuildPreviewObjects();
    void DeletePreviewObjects();

    CGrid* m_grid;
    CShapeRectangleDlg m_rectangle;
    CShapePointsDlg m_pointsDlg;
    CShapeArcDlg m_arc;
    CShapePolygonDlg m_polygon;
    COrvSpreadSheet m_table;
    COrvCheckBox m_absoluteCheck;
    COrvMonitor m_monitor;
    CDrawObjArray m_objects;
    bool m_monitorExists = false;
    bool m_absolute = false;
    // The table was filled by the initialisation just before the first
    // activation.
    bool m_freshTable = false;
    // Each refresh refits the preview; off while a click adds a point.
    int m_refit = 1;
    // Off while the page fills itself: table notifications are ignored.
    int m_ready = 1;
    bool m_validating = false;
    bool m_leaving = false;
    bool m_committing = false;
};

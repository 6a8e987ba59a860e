//-----------------------------------------------------------------------------
// The grid sheet: the definition page and the shapes page on a working copy
// of a grid. The sheet owns its pages, never the grids; OK ends it only when
// the active page lets itself be left.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "edit_field_grid_calc/grid_coordinator.h"

class CDefSettings;
class CGrid;
class CGridPage;
class CProjData;
class CShapesPage;

class CGridSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CGridSheet)
public:
    // stored: the project's grid the working grid will replace, null for a
    // new or duplicated grid. The defaults give each field type's rule.
    CGridSheet(int captionNumber, const CGrid* stored, CProjData* project,
               const CDefSettings* defaults, CWnd* parent, CGrid* working,
               GridCoordinator coordinator);
    ~CGridSheet() override;
    CGridSheet(const CGridSheet&) = delete;
    CGridSheet& operator=(const CGridSheet&) = delete;

    CGridPage& GetGridPage() { return *m_gridPage; }
    CShapesPage& GetShapesPage() { return *m_shapesPage; }

private:
    std::unique_ptr<CGridPage> m_gridPage;
    std::unique_ptr<CShapesPage> m_shapesPage;
};

//-----------------------------------------------------------------------------
// The grid sheet.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/grid_sheet.h"

#include "edit_field_grid_calc/grid_page.h"
#include "edit_field_grid_calc/shapes_page.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

// Puts the definition page and the shapes page into one property sheet and gives both the same
// working grid, so that an edit made on one page is what the other works with.
IMPLEMENT_DYNAMIC(CGridSheet, COrvPropertySheet)

namespace {

constexpr int kGridPageTitle = 2129;
constexpr int kShapesPageTitle = 2128;

} // namespace

CGridSheet::CGridSheet(int captionNumber, const CGrid* stored, CProjData* project,
                       const CDefSettings* defaults, CWnd* /*parent*/, CGrid* working,
                       GridCoordinator coordinator)
    : COrvPropertySheet(0) {
    SetCaption(captionNumber);
    m_gridPage = std::make_unique<CGridPage>(
        stored, &project->GetGrids(), &project->GetFields(), defaults, project->GetRoom(),
        project->GetProjOpt().gridStandard, kGridPageTitle, working, std::move(coordinator));
    m_shapesPage = std::make_unique<CShapesPage>(kShapesPageTitle, working);
    // The sheet is handed plain pointers while the unique_ptr members keep ownership; the order of
    // the calls is the order of the tabs.
    AddPage(m_gridPage.get());
    AddPage(m_shapesPage.get());
}

// Defined here because the header only forward-declares the page classes, and unique_ptr needs the
// complete types to delete them.
CGridSheet::~CGridSheet() = default;

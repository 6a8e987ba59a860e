//-----------------------------------------------------------------------------
// The grid list: the project's calculation grids in name order, with Add,
// Change, Duplicate and Delete. Each of the first three runs the grid sheet
// on a working grid; an accepted sheet and a confirmed deletion go to the
// project at once through the coordinator. Grids the road design made show
// grey and can only be duplicated.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/object_list.h"
#include "edit_field_grid_calc/grid_coordinator.h"

class CDefSettings;
class CGrid;
class CProjData;

// Asks whether to delete the selected grid; true to go on.
using GridDeleteQuestion = std::function<bool()>;

class CGridsDlg : public CObjectListDlg {
public:
    static constexpr UINT kTemplateId = 4100;
    static constexpr int kListId = 4101;
    static constexpr int kAddId = 4102;
    static constexpr int kChangeId = 4103;
    static constexpr int kDeleteId = 4104;
    static constexpr int kDuplicateId = 4105;

    CGridsDlg(CProjData* project, const CDefSettings* defaults, GridCoordinator coordinator,
              GridDeleteQuestion askDelete, CWnd* parent);

    void OnAdd();
    void OnChange() override;
    void OnDuplicate() override;
    void OnDelete() override;
    void OnListDblClk() override;
    void OnListSelChange() override;

protected:
    BOOL OnInitDialog() override;

private:
    void FillList();
    // The grid of the selected entry; null when none.
    CGrid* SelectedGrid() const;
    void SelectGrid(const CGrid* grid);
    // Whether the selected grid may be changed.
    bool UpdateButtons();
    void ChooseDefaultButton(int id, bool focus, bool force);
    // Runs the sheet on a grid the dialog made (Add, Duplicate): committed
    // as a new grid on OK, deleted on Cancel.
    void AddThroughSheet(CGrid* grid);

    CProjData* m_project;
    const CDefSettings* m_defaults;
    GridCoordinator m_coordinator;
    GridDeleteQuestion m_askDelete;
};

//-----------------------------------------------------------------------------
// The switching modes dialog: the project's modes in a grid of whole rows,
// renamed, added, duplicated and deleted there, and with dimming one light
// regulation factor set for every member of the selected modes. It edits
// the rows the model coordinator built; the coordinator stores them after OK.
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"

#include <cstdint>
#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spread_sheet.h"

class CModelCoordinator;
class CSwiModDlgList;

class CSwiModDlg : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 4600;
    static constexpr int kLrfGroupId = 4600;
    static constexpr int kUpperGroupId = 4601;
    static constexpr int kLrfEditId = 4602;
    static constexpr int kDeleteId = 4603;
    static constexpr int kDuplicateId = 4604;
    static constexpr int kApplyId = 4605;
    static constexpr int kNewId = 4606;
    static constexpr int kGridId = 4607;
    static constexpr int kLrfLabelId = 4608;

    // None of the arguments is owned; dimming is the project's setting;
    // confirm asks before modes are deleted.
    CSwiModDlg(CSwiModDlgList* rows, int16_t dimming, CModelCoordinator* coordinator,
               ConfirmFn confirm, CWnd* parent);

    COrvSpreadSheet& Grid() { return m_grid; }
    COrvNumEdit& LrfEdit() { return m_lrf; }

    void Notify(int subjectId, int code, int a, int b) override;

    void OnNew();
    void OnDelete();
    void OnDuplicate();
    void OnApply();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillRow(int i);
    void UpdateButtons();
    // The name of row i (from 0) as the grid holds it.
    CString GridName(int i);
    // The selected whole rows, from 0, first to last.
    std::vector<int> SelectedRows();
    // Makes the name cell of row i (from 0) active and focuses the grid.
    void ShowRow(int i);

    CSwiModDlgList* m_rows;
    int16_t m_dimming;
    CModelCoordinator* m_coordinator;
    ConfirmFn m_confirm;
    COrvSpreadSheet m_grid;
    COrvNumEdit m_lrf;
};

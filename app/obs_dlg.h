//-----------------------------------------------------------------------------
// The observers dialog: every observer of the project in a grid of whole
// rows, renamed, moved, added and deleted there. It edits the model
// coordinator's working copies, begun when the dialog is made and ended
// when it goes; the coordinator stores them after every row passed OK.
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"

#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_spread_sheet.h"

class CModelCoordinator;
class CObserver;

class CObsDlg : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 4300;
    static constexpr int kGroupId = 4300;
    static constexpr int kDeleteId = 4301;
    static constexpr int kNewId = 4302;
    static constexpr int kGridId = 4303;

    // confirm: the question before observers are deleted.
    CObsDlg(CModelCoordinator* coordinator, ConfirmFn confirm, CWnd* parent);
    ~CObsDlg() override;
    CObsDlg(const CObsDlg&) = delete;
    CObsDlg& operator=(const CObsDlg&) = delete;

    COrvSpreadSheet& Grid() { return m_grid; }

    void Notify(int subjectId, int code, int a, int b) override;

    void OnNew();
    void OnDelete();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The copy shown in grid row r (from 1).
    CObserver* ObserverOfRow(int r) const;
    void FillRow(int r);
    void UpdateDelete();
    // The selected whole rows (from 1), first to last.
    std::vector<int> SelectedRows();

    CModelCoordinator* m_coordinator;
    ConfirmFn m_confirm;
    COrvSpreadSheet m_grid;
};

//-----------------------------------------------------------------------------
// The observers dialog.
//-----------------------------------------------------------------------------
#include "app/obs_dlg.h"

#include "app/model_coordinator.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "model/observer.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextCaption = 884;
constexpr int kTextNew = 885;
constexpr int kTextDelete = 886;
constexpr int kTextFirstHeader = 887; // to 891, one per column
constexpr int kTextGroup = 2065;

// Messages.
constexpr int kMessageEmptyName = 113;
constexpr int kMessageDuplicateName = 114;
constexpr int kMessageDeleteUsed = 164;
constexpr int kConfirmDeleteObservers = 9;

// Grid columns.
constexpr int kColName = 1;
// Y has no constant of its own; it is kColX + 1, so X, Y and Z must stay adjacent.
constexpr int kColX = 2;
constexpr int kColZ = 4;
constexpr int kColUsed = 5;
constexpr int kColumns = 5;

constexpr float kPositionLimit = 999.99f;

} // namespace

// The working copies must exist before OnInitDialog asks for their count, so editing begins here.
// The coordinator is used at once and must not be null; it is not owned.
CObsDlg::CObsDlg(CModelCoordinator* coordinator, ConfirmFn confirm, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_coordinator(coordinator), m_confirm(std::move(confirm)),
      m_grid(kGridId) {
    m_coordinator->BeginObserverEdit();
    MapCommand(kNewId, [this] { OnNew(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
}

CObsDlg::~CObsDlg() {
    // Runs after OK and Cancel alike. Only OnOK commits, so a cancelled dialog ends the edit
    // without storing the copies.
    m_coordinator->EndObserverEdit();
}

void CObsDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kGridId, m_grid);
}

BOOL CObsDlg::OnInitDialog() {
    // As in MFC, the base call runs DoDataExchange, which ties m_grid to its control; the grid
    // setup has to follow it.
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kNewId, kTextNew);
    SetControlText(kDeleteId, kTextDelete);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, kTextCancel);

    const int count = m_coordinator->GetObserverCount();
    m_grid.Initialize(kColumns, count, 1, 1, 1, 1, this);
    m_grid.SetColCellType(kColName, kSheetText);
    m_grid.SetColLimits(kColName, 0, kObserverNameLength);
    m_grid.SetColWidth(kColName, 20);
    for (int col = kColX; col <= kColZ; ++col) {
        m_grid.SetColCellType(col, kSheetFloat);
        m_grid.SetColFloatRange(col, -kPositionLimit, kPositionLimit);
        m_grid.SetColDecimals(col, 2);
        m_grid.SetColWidth(col, 8);
    }
    m_grid.SetColCellType(kColUsed, kSheetCheckBox);
    m_grid.SetColLock(kColUsed, kSheetLocked);
    m_grid.SetColWidth(kColUsed, 6);
    // Row 0 holds the headers, which is why observers start at row 1.
    for (int col = 1; col <= kColumns; ++col)
        m_grid.SetCellTextId(col, 0, kTextFirstHeader + col - 1);
    for (int r = 1; r <= count; ++r)
        FillRow(r);
    m_grid.SetFocus();
    if (count == 0)
        FocusControl(kNewId);
    else
        m_grid.SetActiveCell(kColName, 1);
    // From here on, changes reported by the grid reach the working copies through Notify.
    m_grid.SetObserver(this);
    UpdateDelete();
    // FALSE tells the framework that the focus has already been set.
    return FALSE;
}

CObserver* CObsDlg::ObserverOfRow(int r) const {
    // Row r shows copy r - 1, so rows and copies must keep the same order and count. OnNew and
    // OnDelete therefore change both together.
    return m_coordinator->GetObserver(r - 1);
}

void CObsDlg::FillRow(int r) {
    const CObserver* observer = ObserverOfRow(r);
    if (!observer)
        return;
    const CVector3D& p = observer->GetPosition();
    m_grid.SetCellText(kColName, r, observer->GetName());
    m_grid.SetCellFloat(kColX, r, p.x);
    m_grid.SetCellFloat(kColX + 1, r, p.y);
    m_grid.SetCellFloat(kColZ, r, p.z);
    m_grid.SetCellCheckQuiet(kColUsed, r, m_coordinator->IsObserverUsed(observer));
    // Generated observers are shown but cannot be edited here; UpdateDelete and OnDelete pass over
    // them too.
    if (observer->GetGenerated())
        m_grid.SetRowLock(r, kSheetLocked);
}

std::vector<int> CObsDlg::SelectedRows() {
    std::vector<int> rows;
    // Ascending order matters to OnDelete, which walks this list from its end. The range test
    // drops the header row.
    int row = 0;
    for (bool found = m_grid.GetFirstSelectedRow(&row); found;
         found = m_grid.GetNextSelectedRow(&row))
        if (row >= 1 && row <= m_grid.GetRowCount())
            rows.push_back(row);
    return rows;
}

void CObsDlg::UpdateDelete() {
    bool deletable = false;
    for (const int r : SelectedRows()) {
        const CObserver* observer = ObserverOfRow(r);
        deletable = deletable || (observer && !observer->GetGenerated());
    }
    // The focus is read before the state changes: if Delete had it and is now disabled, the
    // keyboard would be stuck on a dead button, so the grid takes over.
    const CWnd* focus = CWnd::GetFocus();
    SetControlState(kDeleteId, deletable ? kStateEnabled : kStateDisabled);
    if (focus && !focus->IsWindowEnabled())
        m_grid.SetFocus();
    else if (m_coordinator->GetObserverCount() == 0)
        FocusControl(kNewId);
}

void CObsDlg::Notify(int subjectId, int code, int, int row) {
    if (subjectId != kGridId)
        return;
    // The whole row is read back whichever cell changed. The position is rounded before it is
    // stored.
    if (code == kSheetNotifyChange && row > 0) {
        CObserver* observer = ObserverOfRow(row);
        if (!observer)
            return;
        observer->SetName(m_grid.GetCellText(kColName, row));
        CVector3D position(m_grid.GetCellFloat(kColX, row), m_grid.GetCellFloat(kColX + 1, row),
                           m_grid.GetCellFloat(kColZ, row));
        position.Round();
        observer->SetPosition(position);
    } else if (code == kSheetNotifyClick || code == kSheetNotifySelect) {
        UpdateDelete();
    }
}

void CObsDlg::OnNew() {
    // The copy is added before the row, so that FillRow finds it: with 3 observers the new row is
    // 4 and shows copy 3.
    m_coordinator->AddNewObserver();
    m_grid.AddRow();
    const int r = m_grid.GetRowCount();
    m_grid.SetCellLock(kColName, r, kSheetEditable);
    m_grid.SetActiveCell(kColName, r);
    FillRow(r);
    UpdateDelete();
    m_grid.SetFocus();
}

void CObsDlg::OnDelete() {
    const std::vector<int> selected = SelectedRows();
    // One used observer among the deletable ones is enough for the stronger warning, which
    // replaces the normal question. Without a confirm function the normal case goes ahead unasked.
    bool used = false;
    for (const int r : selected) {
        const CObserver* observer = ObserverOfRow(r);
        used = used ||
               (observer && !observer->GetGenerated() && m_coordinator->IsObserverUsed(observer));
    }
    if (used) {
        if (ShowMessage(kMessageOkCancel, kMessageDeleteUsed) != IDOK)
            return;
    } else {
        if (m_confirm && !m_confirm(kConfirmDeleteObservers, ""))
            return;
    }
    // From the last row up, so that the earlier row numbers still match: for rows 2 and 5,
    // removing 5 leaves 2 where it was.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const CObserver* observer = ObserverOfRow(*it);
        if (!observer || observer->GetGenerated())
            continue;
        m_coordinator->MarkObserverDeleted(observer);
        m_grid.DeleteRow(*it);
    }
    m_grid.ClearSelection();
    m_grid.Invalidate();
    UpdateDelete();
    if (m_grid.GetRowCount() == 0)
        FocusControl(kNewId);
    else
        m_grid.SetFocus();
}

// Rows are checked from the top, and the first failure keeps the dialog open with that row marked.
// Nothing is committed until all rows have passed.
void CObsDlg::OnOK() {
    const int count = m_grid.GetRowCount();
    const auto stopAt = [this](int message, int r) {
        ShowMessage(kMessageWarning, message);
        m_grid.SetActiveCell(kColName, r);
        m_grid.SetFocus();
    };
    for (int r = 1; r <= count; ++r) {
        const CString name = m_grid.GetCellText(kColName, r);
        if (name.empty()) {
            stopAt(kMessageEmptyName, r);
            return;
        }
        // Comparing only with later rows tests each pair once and puts the cursor on the later
        // one: equal names in rows 2 and 5 stop at 5.
        for (int later = r + 1; later <= count; ++later)
            if (m_grid.GetCellText(kColName, later) == name) {
                stopAt(kMessageDuplicateName, later);
                return;
            }
        const CObserver* observer = ObserverOfRow(r);
        // The calculation check runs only if the room check passed.
        if (observer && (!m_coordinator->CheckObserverInRoom(observer) ||
                         !m_coordinator->CheckObserverCalcs(observer))) {
            m_grid.ClearSelection();
            m_grid.SelectRow(r);
            m_grid.SetFocus();
            return;
        }
    }
    m_coordinator->CommitObserverEdits();
    EndDialog(IDOK);
}

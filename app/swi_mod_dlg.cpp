//-----------------------------------------------------------------------------
// The switching modes dialog.
//-----------------------------------------------------------------------------
#include "app/swi_mod_dlg.h"

#include <memory>

#include "app/model_coordinator.h"
#include "app/swi_mod_rows.h"
#include "calc/switching_mode.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "controls/string_printf.h"
#include "model/observer.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextName = 863;
constexpr int kTextLumCount = 864;
constexpr int kTextNew = 865;
constexpr int kTextDelete = 866;
constexpr int kTextDuplicate = 867;
constexpr int kTextCaption = 868;
constexpr int kTextUpperGroup = 2014;
constexpr int kTextLrfGroup = 2015;
constexpr int kTextLrfLabel = 2016;
constexpr int kTextApply = 2017;
constexpr int kTextLowest = 2018;
constexpr int kTextHighest = 2019;

// Messages.
constexpr int kMessageEmptyName = 109;
constexpr int kMessageDuplicateName = 110;
constexpr int kMessageLeavesLuminaire = 112;
constexpr int kMessageShownMode = 156;
constexpr int kMessageNoNumber = 220;
constexpr int kConfirmDeleteModes = 11;

constexpr int16_t kMaxNameLength = 24;

// Grid columns.
constexpr int kColName = 1;
constexpr int kColCount = 2;
constexpr int kColLowest = 3;
constexpr int kColHighest = 4;

} // namespace

CSwiModDlg::CSwiModDlg(CSwiModDlgList* rows, int16_t dimming, CModelCoordinator* coordinator,
                       ConfirmFn confirm, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_rows(rows), m_dimming(dimming), m_coordinator(coordinator),
      m_confirm(std::move(confirm)), m_grid(kGridId) {
    MapCommand(kNewId, [this] { OnNew(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
    MapCommand(kDuplicateId, [this] { OnDuplicate(); });
    MapCommand(kApplyId, [this] { OnApply(); });
}

void CSwiModDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kGridId, m_grid);
    DDX_Control(dx, kLrfEditId, m_lrf);
}

BOOL CSwiModDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kUpperGroupId, kTextUpperGroup);
    SetControlText(kLrfGroupId, kTextLrfGroup);
    SetControlText(kLrfLabelId, kTextLrfLabel);
    SetControlText(kApplyId, kTextApply);
    SetControlText(kNewId, kTextNew);
    SetControlText(kDeleteId, kTextDelete);
    SetControlText(kDuplicateId, kTextDuplicate);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, kTextCancel);
    // The level in per cent.
    m_lrf.SetRange("0", StringPrintf("%.0f", 100.0 * kMaxDimmingLevel).c_str(), TRUE, TRUE, 3, 0,
                   FALSE);

    m_grid.Initialize(4, m_rows->GetCount(), 1, 1, 1, 1, this);
    m_grid.SetRowHeight(0, 2);
    m_grid.SetColCellType(kColName, kSheetText);
    m_grid.SetColLimits(kColName, 0, kMaxNameLength);
    m_grid.SetColWidth(kColName, 25);
    m_grid.SetColCellType(kColCount, kSheetInteger);
    m_grid.SetColLimits(kColCount, 0, 2147483647);
    m_grid.SetColLock(kColCount, kSheetLocked);
    m_grid.SetColWidth(kColCount, 10);
    for (const int col : {kColLowest, kColHighest}) {
        m_grid.SetColCellType(col, kSheetFloat);
        m_grid.SetColFloatRange(col, 0.0f, 100.0f);
        m_grid.SetColDecimals(col, 0);
        m_grid.SetColLock(col, kSheetLocked);
        m_grid.SetColWidth(col, 5);
    }
    m_grid.SetCellTextId(kColName, 0, kTextName);
    m_grid.SetCellTextId(kColCount, 0, kTextLumCount);
    m_grid.SetCellTextId(kColLowest, 0, kTextLowest);
    m_grid.SetCellTextId(kColHighest, 0, kTextHighest);
    if (!m_dimming) {
        for (const int id : {kLrfGroupId, kLrfLabelId, kLrfEditId, kApplyId})
            SetControlState(id, kStateHidden);
        m_grid.SetColHidden(kColLowest, true);
        m_grid.SetColHidden(kColHighest, true);
    }
    for (int i = 0; i < m_rows->GetCount(); ++i)
        FillRow(i);
    if (m_rows->GetCount() > 0)
        m_grid.SetActiveCell(kColName, 1);
    m_grid.SetObserver(this);
    UpdateButtons();
    m_grid.SetFocus();
    return FALSE;
}

void CSwiModDlg::FillRow(int i) {
    const CSwiModDlgData& row = m_rows->At(i);
    const int r = i + 1;
    m_grid.SetCellText(kColName, r, row.name);
    m_grid.SetCellLong(kColCount, r, row.lumCount);
    m_grid.SetCellFloat(kColLowest, r, row.lowestLevel * 100.0f);
    m_grid.SetCellFloat(kColHighest, r, row.highestLevel * 100.0f);
    const int lock = row.lumCount < 1 ? kSheetLockedGrey : kSheetLocked;
    m_grid.SetCellLock(kColLowest, r, lock);
    m_grid.SetCellLock(kColHighest, r, lock);
}

CString CSwiModDlg::GridName(int i) {
    return m_grid.GetCellText(kColName, i + 1);
}

std::vector<int> CSwiModDlg::SelectedRows() {
    std::vector<int> rows;
    int row = 0;
    for (bool found = m_grid.GetFirstSelectedRow(&row); found;
         found = m_grid.GetNextSelectedRow(&row))
        if (row >= 1 && row <= m_rows->GetCount())
            rows.push_back(row - 1);
    return rows;
}

void CSwiModDlg::ShowRow(int i) {
    m_grid.SetActiveCell(kColName, i + 1);
    m_grid.SetFocus();
}

void CSwiModDlg::UpdateButtons() {
    const int selected = static_cast<int>(SelectedRows().size());
    const CWnd* focus = CWnd::GetFocus();
    const auto state = [](bool enabled) { return enabled ? kStateEnabled : kStateDisabled; };
    // The last mode cannot be deleted.
    SetControlState(kDeleteId, state(selected > 0 && selected < m_rows->GetCount()));
    SetControlState(kDuplicateId, state(selected == 1));
    if (m_dimming)
        SetControlState(kApplyId, state(selected > 0));
    if (focus && !focus->IsWindowEnabled())
        m_grid.SetFocus();
}

void CSwiModDlg::Notify(int subjectId, int code, int, int) {
    if (subjectId == kGridId && (code == kSheetNotifyClick || code == kSheetNotifySelect))
        UpdateButtons();
}

void CSwiModDlg::OnNew() {
    m_rows->Add(std::make_unique<CSwiModDlgData>());
    m_grid.AddRow();
    FillRow(m_rows->GetCount() - 1);
    FocusControl(kNewId);
    UpdateButtons();
}

void CSwiModDlg::OnDuplicate() {
    const std::vector<int> selected = SelectedRows();
    if (selected.size() != 1)
        return;
    CSwiModDlgData& from = m_rows->At(selected.front());
    from.name = GridName(selected.front());
    std::string name = from.name;
    for (bool taken = true; taken;) {
        std::string next;
        if (!NextNumberedName(next, name, kMaxNameLength)) {
            ShowMessage(kMessageWarning, kMessageNoNumber);
            return;
        }
        name = next;
        taken = false;
        for (int i = 0; i < m_rows->GetCount() && !taken; ++i)
            taken = m_rows->At(i).name == name || GridName(i) == name;
    }
    auto copy = std::make_unique<CSwiModDlgData>(from);
    copy->mode = nullptr;
    copy->source = from.mode ? from.mode : from.source;
    copy->name = name;
    m_rows->Add(std::move(copy));
    m_grid.AddRow();
    FillRow(m_rows->GetCount() - 1);
    UpdateButtons();
}

void CSwiModDlg::OnDelete() {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty() || static_cast<int>(selected.size()) >= m_rows->GetCount())
        return;
    for (const int i : selected) {
        int reason = kSwiModDeleteAllowed;
        // The other selected rows go too: they cannot keep a luminaire of this one.
        if (m_coordinator->CheckSwiModDelete(i, *m_rows, reason, selected))
            continue;
        ShowMessage(kMessageWarning,
                    reason == kSwiModDeleteShownMode ? kMessageShownMode : kMessageLeavesLuminaire,
                    GridName(i));
        return;
    }
    if (m_confirm && !m_confirm(kConfirmDeleteModes, ""))
        return;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        m_grid.DeleteRow(*it + 1);
        m_rows->RemoveAt(*it);
    }
    m_grid.ClearSelection();
    m_grid.Invalidate();
    m_grid.SetFocus();
    UpdateButtons();
}

void CSwiModDlg::OnApply() {
    if (!m_lrf.Validate(TRUE))
        return;
    const float level = static_cast<float>(m_lrf.GetInt()) * 0.01f;
    for (const int i : SelectedRows()) {
        CSwiModDlgData& row = m_rows->At(i);
        row.name = GridName(i);
        if (row.lumCount == 0)
            continue;
        row.levelsChanged = 1;
        row.lowestLevel = level;
        row.highestLevel = level;
        FillRow(i);
    }
    UpdateButtons();
}

void CSwiModDlg::OnOK() {
    for (int i = 0; i < m_rows->GetCount(); ++i) {
        CSwiModDlgData& row = m_rows->At(i);
        row.name = GridName(i);
        if (row.name.empty()) {
            ShowMessage(kMessageWarning, kMessageEmptyName);
            ShowRow(i);
            return;
        }
        for (int earlier = 0; earlier < i; ++earlier)
            if (m_rows->At(earlier).name == row.name) {
                ShowMessage(kMessageWarning, kMessageDuplicateName);
                ShowRow(i);
                return;
            }
    }
    EndDialog(IDOK);
}

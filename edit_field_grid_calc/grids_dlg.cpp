//-----------------------------------------------------------------------------
// The grid list.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/grids_dlg.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "edit_field_grid_calc/grid_sheet.h"
#include "model/grid.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextCaption = 402;
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextGroup = 1112;
constexpr int kTextAdd = 1113;
constexpr int kTextChange = 1114;
constexpr int kTextDuplicate = 1115;
constexpr int kTextNewGridName = 2024;
constexpr int kCaptionNew = 2126;
constexpr int kCaptionChange = 2127;

constexpr int kGroupId = 4100;
// Close carries the standard OK id. Additions, changes and deletions are committed as they happen,
// so closing has nothing left to store.
constexpr int kCloseId = IDOK;

// Messages.
constexpr int kMessageNoFurtherName = 218;

const ObjectListLayout kLayout = {
    CGridsDlg::kListId,
    {CGridsDlg::kAddId, CGridsDlg::kChangeId, CGridsDlg::kDuplicateId, CGridsDlg::kDeleteId},
    false,
    kTextCaption,
    {{kGroupId, kTextGroup},
     {CGridsDlg::kAddId, kTextAdd},
     {CGridsDlg::kChangeId, kTextChange},
     {CGridsDlg::kDuplicateId, kTextDuplicate},
     {CGridsDlg::kDeleteId, kTextDelete},
     {kCloseId, kTextClose}},
};

} // namespace

// OnAdd overrides nothing in the base class, so its command is mapped here by hand.
CGridsDlg::CGridsDlg(CProjData* project, const CDefSettings* defaults, GridCoordinator coordinator,
                     GridDeleteQuestion askDelete, CWnd* parent)
    : CObjectListDlg(kTemplateId, parent, kLayout), m_project(project), m_defaults(defaults),
      m_coordinator(std::move(coordinator)), m_askDelete(std::move(askDelete)) {
    MapCommand(kAddId, [this] { OnAdd(); });
    // The list taking the focus sets the buttons and the default button as a
    // change of its selection does.
    m_list.onFocus = [this] { OnListSelChange(); };
}

BOOL CGridsDlg::OnInitDialog() {
    CObjectListDlg::OnInitDialog();
    FillList();
    if (m_list.GetCount() > 0) {
        m_list.SetCurSel(0);
        // Change is only a first choice. The list takes the focus next, and its onFocus handler
        // picks Duplicate instead when the first grid is road-generated.
        ChooseDefaultButton(kChangeId, true, false);
        m_list.SetFocus();
    } else {
        ChooseDefaultButton(kAddId, true, false);
    }
    UpdateButtons();
    m_list.SetKeyCommand(VK_DELETE, kDeleteId);
    // FALSE tells the dialog manager to leave the focus where this method has put it.
    return FALSE;
}

void CGridsDlg::FillList() {
    FillObjectList(m_list, m_project->GetGrids());
}

// The entry's data is a plain pointer, so it is looked up in the project's list before use.
// Callers get null both for no selection and for an entry whose grid is gone.
CGrid* CGridsDlg::SelectedGrid() const {
    CGrid* grid = SelectedObject<CGrid>();
    // Only a grid the project still holds.
    return grid && m_project->GetGrids().Find(grid) >= 0 ? grid : nullptr;
}

// Entries are found by the grid's address, not its name, so the pointer must be the one the
// refilled list holds.
void CGridsDlg::SelectGrid(const CGrid* grid) {
    m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(grid), TRUE, TRUE);
}

// Duplicate needs only a selection; Change and Delete also need a grid that is not road-generated.
// The result lets OnListSelChange choose the default button without testing again.
bool CGridsDlg::UpdateButtons() {
    const CGrid* grid = SelectedGrid();
    const bool changeable = grid && !grid->GetRoadGenerated();
    SetControlState(kDuplicateId, grid ? kStateEnabled : kStateDisabled);
    SetControlState(kChangeId, changeable ? kStateEnabled : kStateDisabled);
    SetControlState(kDeleteId, changeable ? kStateEnabled : kStateDisabled);
    const CWnd* focus = CWnd::GetFocus();
    // A button that was just disabled may still hold the focus, which would leave the keyboard
    // dead. Focusing the list runs this method again through onFocus, but by then the focus is on
    // the list and it goes no further.
    if (focus && focus->GetParent() == this && !focus->IsWindowEnabled())
        m_list.SetFocus();
    return changeable;
}

// With an empty list a request for Change is dropped whole, focus included. force sets the default
// button even when it is already recorded as the default.
void CGridsDlg::ChooseDefaultButton(int id, bool focus, bool force) {
    if (id == kChangeId && m_list.GetCount() == 0)
        return;
    if (force || GetDefaultButton() != id)
        SetDefaultButton(id);
    if (focus)
        FocusControl(id);
}

void CGridsDlg::OnListSelChange() {
    ChooseDefaultButton(UpdateButtons() ? kChangeId : kDuplicateId, false, true);
}

void CGridsDlg::OnListDblClk() {
    // A double click arrives whatever the state of the Change button, so its condition is tested
    // here too.
    const CGrid* grid = SelectedGrid();
    if (grid && !grid->GetRoadGenerated())
        OnChange();
}

// Takes ownership of grid at once, so Cancel or an unset commitGridEdit deletes it on return.
void CGridsDlg::AddThroughSheet(CGrid* grid) {
    std::unique_ptr<CGrid> added(grid);
    CGridSheet sheet(kCaptionNew, nullptr, m_project, m_defaults, this, added.get(), m_coordinator);
    if (sheet.DoModal() == IDOK && m_coordinator.commitGridEdit) {
        // The null first argument marks a new grid. release gives up ownership here; the raw
        // pointer then serves to find the new entry, so the list must be refilled first.
        m_coordinator.commitGridEdit(nullptr, added.release());
        FillList();
        SelectGrid(grid);
    }
}

void CGridsDlg::OnAdd() {
    auto grid = std::make_unique<CGrid>();
    const std::string base = std::string(GetText(kTextNewGridName));
    std::string name = base;
    const CListGrid& grids = m_project->GetGrids();
    // Each round numbers the name tried last, so the search moves on from one taken name to the
    // next until a free one turns up.
    while (grids.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kGridNameLength)) {
            // The definition page then reports the name as taken.
            name = base;
            break;
        }
        name = next;
    }
    grid->SetName(name);
    AddThroughSheet(grid.release());
    UpdateButtons();
}

void CGridsDlg::OnChange() {
    CGrid* stored = SelectedGrid();
    if (stored && !stored->GetRoadGenerated()) {
        // The sheet edits a copy on the stack, so Cancel leaves the project's grid untouched.
        // After the commit the entry is selected by the stored address, which must therefore still
        // be the project's grid.
        CGrid copy(*stored);
        CGridSheet sheet(kCaptionChange, stored, m_project, m_defaults, this, &copy, m_coordinator);
        if (sheet.DoModal() == IDOK && m_coordinator.commitGridEdit) {
            m_coordinator.commitGridEdit(stored, &copy);
            FillList();
            SelectGrid(stored);
        }
    }
    UpdateButtons();
}

void CGridsDlg::OnDuplicate() {
    const CGrid* selected = SelectedGrid();
    if (!selected) {
        UpdateButtons();
        return;
    }
    const CListGrid& grids = m_project->GetGrids();
    std::string name = selected->GetName();
    // The selected grid itself holds the first name tried, so a duplicate gets a new name. Unlike
    // Add, this gives up with a message when no further name fits the length limit.
    while (grids.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kGridNameLength)) {
            ShowMessage(kMessageWarning, kMessageNoFurtherName);
            UpdateButtons();
            return;
        }
        name = next;
    }
    auto* duplicate = new CGrid(*selected);
    duplicate->SetName(name);
    // The copy takes over the road flag; left set, it would bar the duplicate from Change and
    // Delete as well.
    duplicate->SetRoadGenerated(0);
    AddThroughSheet(duplicate);
    UpdateButtons();
}

void CGridsDlg::OnDelete() {
    // Read before the list is refilled, because the position is needed afterwards to place the
    // selection.
    const int entry = m_list.GetCurSel();
    CGrid* grid = SelectedGrid();
    // The Delete key sends this command whatever the button's state.
    if (!grid || grid->GetRoadGenerated())
        return;
    if (m_askDelete && !m_askDelete())
        return;
    if (m_coordinator.commitGridEdit)
        m_coordinator.commitGridEdit(grid, nullptr);
    FillList();
    const int count = m_list.GetCount();
    if (count > 0) {
        // The same position now shows the following grid. Deleting entry 4, the last of five,
        // leaves a count of 4, and min(4, 3) selects entry 3, the new last one.
        m_list.SetCurSel(std::min(entry, count - 1));
    } else {
        ChooseDefaultButton(kAddId, true, false);
    }
    UpdateButtons();
}

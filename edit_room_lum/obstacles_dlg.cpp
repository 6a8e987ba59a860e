//-----------------------------------------------------------------------------
// The obstacle list.
//-----------------------------------------------------------------------------
#include "edit_room_lum/obstacles_dlg.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "controls/update_hints.h"
#include "model/obstacle.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextCaption = 2111;
constexpr int kTextGroup = 2112;
constexpr int kTextAdd = 2113;
constexpr int kTextChange = 2114;
constexpr int kTextDuplicate = 2115;
constexpr int kTextFirstKind = 2116;        // to 2119, one per kind
constexpr int kTextFirstDefaultName = 2130; // to 2133, one per kind
// Kinds run from 0 to 3. The add commands, the menu texts and the default names are each a first
// number plus the kind, so all three must stay consecutive and in the same order.
constexpr int kKindCount = 4;

constexpr int kGroupId = 4500;
// Equal to the group's id without a clash: one names a menu resource, the other a control in the
// dialog.
constexpr UINT kAddMenu = 4500;

// Messages.
constexpr int kMessageNoFurtherName = 276;

// The column of the kinds, as a share of the list's width.
constexpr float kKindColumn = 0.6f;

// The kind's menu text as the list shows it.
CString KindText(int kind) {
    return MenuTextAsLabel(GetControlText(kTextFirstKind + kind));
}

} // namespace

CObstaclesDlg::CObstaclesDlg(CProjData* project, ObstacleEditor edit,
                             ObstacleDeleteQuestion askDelete, ObstacleProjectChanged changed,
                             CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_project(project), m_edit(std::move(edit)),
      m_askDelete(std::move(askDelete)), m_changed(std::move(changed)) {
    // The lambda captures kind by value, so each of the four commands keeps its own number after
    // the loop has ended.
    for (int kind = 0; kind < kKindCount; ++kind)
        MapCommand(kAddBlock + kind, [this, kind] { OnAdd(kind); });
    MapCommand(kChangeId, [this] { OnChange(); });
    MapCommand(kDuplicateId, [this] { OnDuplicate(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
    MapNotify(kListId, LBN_DBLCLK, [this] { OnChange(); });
    MapNotify(kListId, LBN_SELCHANGE, [this] { RefreshStates(); });
}

CObstaclesDlg::~CObstaclesDlg() {
    // The window goes first, while this object and the menu its add button refers to still exist.
    if (GetSafeHwnd())
        DestroyWindow();
    m_menu.DestroyMenu();
}

void CObstaclesDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kListId, m_list);
    DDX_Control(dx, kAddId, m_add);
}

BOOL CObstaclesDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kAddId, kTextAdd);
    SetControlText(kChangeId, kTextChange);
    SetControlText(kDuplicateId, kTextDuplicate);
    SetControlText(kDeleteId, kTextDelete);
    SetControlText(IDCANCEL, kTextClose);
    // Without the menu the dialog still opens, only the add button gets none.
    if (m_menu.Load(kAddMenu)) {
        for (int kind = 0; kind < kKindCount; ++kind)
            m_menu.SetItemText(kAddBlock + kind, kTextFirstKind + kind);
        m_add.SetMenu(0, &m_menu);
    }

    m_list.SetColumnPosition(kKindColumn);
    const CListObstacle& obstacles = m_project->GetObstacles();
    for (int16_t i = 0; i < obstacles.GetCount(); ++i)
        m_list.AddTextItem(EntryText(*obstacles.GetAt(i)));
    // The first entry is selected before RefreshStates runs, as that enables Change, Duplicate and
    // Delete by the selection. An empty list offers Add as the default instead.
    if (obstacles.GetCount() > 0) {
        m_list.SetCurSel(0);
        SetDefaultButton(kChangeId);
        FocusControl(kChangeId);
        m_list.SetFocus();
    } else {
        SetDefaultButton(kAddId);
        FocusControl(kAddId);
    }
    RefreshStates();
    m_list.SetDeleteCommand(kDeleteId);
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

// The part before the tab is also the key by which ObstacleOfEntry finds the obstacle again, so
// the name must stay first and unaltered. A kind outside 0 to 3 leaves the second column empty.
CString CObstaclesDlg::EntryText(const CObstacle& obstacle) const {
    const int kind = obstacle.GetKind();
    return obstacle.GetName() + "\t" +
           (kind >= 0 && kind < kKindCount ? KindText(kind) : CString());
}

// Goes by name, not by position, because OnChange moves an entry within the list while the
// obstacle keeps its index in the project. This relies on names being unique and free of tabs.
// Gives null for a negative entry.
CObstacle* CObstaclesDlg::ObstacleOfEntry(int entry) const {
    if (entry < 0)
        return nullptr;
    const CString text = m_list.GetItemText(entry);
    return m_project->GetObstacles().FindByName(text.substr(0, text.find('\t')));
}

CObstacle* CObstaclesDlg::SelectedObstacle(int* entry) const {
    const int selected = m_list.GetCurSel();
    if (entry)
        *entry = selected;
    return ObstacleOfEntry(selected);
}

// Takes the shadow check marks from the list into the project and tells whether any differed. The
// commands call it first, because RefreshStates at their end sets the marks from the project and
// would undo a mark not yet written.
bool CObstaclesDlg::WriteBackChecks() {
    CListObstacle& obstacles = m_project->GetObstacles();
    const int count = std::min<int>(obstacles.GetCount(), m_list.GetCount());
    bool changed = false;
    for (int entry = 0; entry < count; ++entry) {
        CObstacle* obstacle = ObstacleOfEntry(entry);
        if (!obstacle)
            continue;
        // Only a plain check counts as on; any other state becomes 0.
        const int16_t on = m_list.GetCheck(entry) == 1 ? 1 : 0;
        if (obstacle->GetCastsShadow() == on)
            continue;
        // The change goes through the project as an altered copy, not by writing to the stored
        // obstacle directly.
        CObstacle copy(*obstacle);
        copy.SetCastsShadow(on);
        m_project->ChangeObstacle(obstacles.Find(obstacle), copy);
        changed = true;
    }
    return changed;
}

// The reverse of WriteBackChecks: the project's shadow flags go into the marks, so the project
// must be up to date first.
void CObstaclesDlg::RefreshStates() {
    const int count = m_list.GetCount();
    for (int entry = 0; entry < count; ++entry) {
        if (const CObstacle* obstacle = ObstacleOfEntry(entry))
            m_list.SetCheck(entry, obstacle->GetCastsShadow() ? 1 : 0);
    }
    const int state = m_list.GetCurSel() >= 0 ? kStateEnabled : kStateDisabled;
    for (const int id : {kChangeId, kDuplicateId, kDeleteId})
        SetControlState(id, state);
    // Disabling a button does not take the focus from it, and a disabled window gets no keyboard
    // input, so the list takes over.
    const CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        m_list.SetFocus();
}

void CObstaclesDlg::Changed(int hint) {
    if (m_changed)
        m_changed(hint);
}

void CObstaclesDlg::AppendAndSelect(const CObstacle& obstacle) {
    const int entry = m_list.AddTextItem(EntryText(obstacle));
    m_list.SetCurSel(entry);
}

void CObstaclesDlg::OnAdd(int kind) {
    auto obstacle = std::make_unique<CObstacle>();
    obstacle->SetKind(static_cast<int16_t>(kind));
    const bool switched = WriteBackChecks();
    std::string name = GetControlText(kTextFirstDefaultName + kind);
    const std::string base = name;
    CListObstacle& obstacles = m_project->GetObstacles();
    // Counts up from the default name until one is free. If no further name can be formed, the
    // default goes to the editor although it is in use, and the user can enter another.
    while (obstacles.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kObstacleNameLength)) {
            name = base;
            break;
        }
        name = next;
    }
    obstacle->SetName(name);
    bool added = false;
    // The index is -1 because the new obstacle has no place in the project's list yet.
    if (m_edit && m_edit(*obstacle, -1, kObstacleAdd) == IDOK) {
        // The reference is taken now because the unique_ptr is empty after release, while the list
        // still needs the obstacle's text.
        const CObstacle& kept = *obstacle;
        if (m_project->AddObstacle(obstacle.get())) {
            // Once added, the obstacle belongs to the project; without the release it would be
            // deleted twice. If the editor is cancelled or the adding fails, the unique_ptr frees
            // it.
            obstacle.release();
            AppendAndSelect(kept);
            added = true;
            if (m_list.GetCount() == 1) {
                SetDefaultButton(kChangeId);
                FocusControl(kAddId);
            }
        }
    }
    if (added || switched)
        Changed(kHintModel);
    RefreshStates();
}

void CObstaclesDlg::OnChange() {
    const bool switched = WriteBackChecks();
    int entry = -1;
    bool edited = false;
    if (CObstacle* obstacle = SelectedObstacle(&entry)) {
        // The editor works on a copy, so cancelling leaves the project's obstacle as it was.
        CObstacle copy(*obstacle);
        const int16_t index = m_project->GetObstacles().Find(obstacle);
        if (m_edit && m_edit(copy, index, kObstacleChange) == IDOK) {
            // The entry moves to the end of the list while the obstacle keeps its index. Changing
            // A in A, B, C shows B, C, A, yet the project still holds it at 0.
            m_list.DeleteString(entry);
            AppendAndSelect(copy);
            // Must be done before RefreshStates, which looks the entry up by its possibly new
            // name.
            m_project->ChangeObstacle(index, copy);
            edited = true;
        }
    }
    // One notice is enough: an edit is reported with its own hint even if marks were written back
    // too.
    if (edited)
        Changed(kHintLayout);
    else if (switched)
        Changed(kHintModel);
    RefreshStates();
}

void CObstaclesDlg::OnDuplicate() {
    const bool switched = WriteBackChecks();
    bool added = false;
    if (const CObstacle* obstacle = SelectedObstacle()) {
        CListObstacle& obstacles = m_project->GetObstacles();
        std::string name = obstacle->GetName();
        bool named = true;
        // The search starts at the original's own name, which is taken, so the copy gets at least
        // the next number.
        while (named && obstacles.FindByName(name)) {
            std::string next;
            named = NextNumberedName(next, name, kObstacleNameLength);
            name = next;
        }
        // Unlike OnAdd, this does not open the editor when the names run out.
        if (!named) {
            ShowMessage(kMessageWarning, kMessageNoFurtherName);
        } else {
            auto copy = std::make_unique<CObstacle>(*obstacle);
            copy->SetName(name);
            if (m_edit && m_edit(*copy, -1, kObstacleDuplicate) == IDOK &&
                m_project->AddObstacle(copy.get())) {
                // AddObstacle has succeeded here, so ownership passes to the project and the
                // reference stays usable.
                const CObstacle& kept = *copy.release();
                AppendAndSelect(kept);
                added = true;
            }
        }
    }
    if (added || switched)
        Changed(kHintModel);
    RefreshStates();
}

void CObstaclesDlg::OnDelete() {
    const bool switched = WriteBackChecks();
    int entry = -1;
    bool deleted = false;
    // The obstacle is looked up while its entry still exists, since the name is read from there.
    // Without a question callback nothing is deleted.
    if (CObstacle* obstacle = SelectedObstacle(&entry); obstacle && m_askDelete && m_askDelete()) {
        m_list.DeleteString(entry);
        const int count = m_list.GetCount();
        if (count > 0) {
            // Selects the entry that moved up, or the new last one: deleting 2 of 0 to 2 leaves
            // two entries and gives min(2, 1) = 1.
            m_list.SetCurSel(std::min(entry, count - 1));
        } else {
            SetDefaultButton(kAddId);
            FocusControl(kAddId);
        }
        m_project->DeleteObstacle(obstacle);
        deleted = true;
    }
    if (deleted || switched)
        Changed(kHintModel);
    RefreshStates();
}

// Closing discards nothing: the commands have already changed the project, so only the marks are
// left to write and the dialog ends with IDOK.
void CObstaclesDlg::OnCancel() {
    if (WriteBackChecks())
        Changed(kHintModel);
    EndDialog(IDOK);
}

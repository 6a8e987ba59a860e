//-----------------------------------------------------------------------------
// CRepComponentListPage.
//-----------------------------------------------------------------------------
#include "report/rep_component_list_page.h"

#include "controls/control_ops.h"
#include "model/rep_layout.h"

IMPLEMENT_DYNAMIC(CRepComponentListPage, COrvPropertyPage)

CRepComponentListPage::CRepComponentListPage(UINT templateId, int captionNumber,
                                             const RepSetupEdition& edition, CRepLayout* layout,
                                             const RepComponentListIds& ids, bool projectPage)
    : COrvPropertyPage(templateId, captionNumber), m_edition(edition), m_layout(layout), m_ids(ids),
      m_projectPage(projectPage) {}

// The control ids come from m_ids, so one exchange serves templates whose lists carry different
// ids.
void CRepComponentListPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_ids.excludedList, m_excluded);
    DDX_Control(dx, m_ids.includedList, m_included);
}

BOOL CRepComponentListPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    // Codes start at 1 and index the edition's component table directly. Adding them in rising
    // order gives both lists the ascending order that Move relies on when it looks for an
    // insertion place.
    for (int code = 1; code <= kRepComponentCount; ++code) {
        // A component the edition lacks appears in neither list, so OnKillActive leaves its switch
        // at 0.
        if (!m_edition.components[code])
            continue;
        COrvListBox& list = GetRepComponentSwitch(*m_layout, code) ? m_included : m_excluded;
        list.AddIntItem(GetText(RepComponentText(code)), code);
    }
    SetControlState(m_ids.addButton, kStateDisabled);
    SetControlState(m_ids.removeButton, kStateDisabled);
    return TRUE;
}

BOOL CRepComponentListPage::OnKillActive() {
    // All switches are cleared first, since the included list names only the components to turn
    // on. The code is read from the item data, not from the list position.
    for (int code = 1; code <= kRepComponentCount; ++code)
        SetRepComponentSwitch(*m_layout, code, 0);
    for (int i = 0; i < m_included.GetCount(); ++i)
        SetRepComponentSwitch(*m_layout, static_cast<int>(m_included.GetItemData(i)), 1);
    return TRUE;
}

void CRepComponentListPage::Move(bool add, bool doubleClick) {
    COrvListBox& source = add ? m_excluded : m_included;
    COrvListBox& target = add ? m_included : m_excluded;
    const bool anySelected = source.GetSelCount() > 0;
    if (m_projectPage && !anySelected)
        return;
    // Entries are only copied in this loop. Removing them here would shift the indices still to be
    // visited, so DeleteSelected runs once afterwards.
    for (int i = 0; i < source.GetCount(); ++i) {
        if (source.GetSel(i) <= 0)
            continue;
        const int code = static_cast<int>(source.GetItemData(i));
        // The insertion place is the first entry whose code is not smaller. With codes 2, 5 and 9
        // in the target, code 7 stops at index 2 and lands between 5 and 9.
        int at = 0;
        while (at < target.GetCount() && static_cast<int>(target.GetItemData(at)) < code)
            ++at;
        at = target.InsertIntItem(at, source.GetItemText(i), code);
        // The entry stays selected in its new list, so the opposite button can send it straight
        // back.
        target.SetSel(at, TRUE);
    }
    source.DeleteSelected();
    const int used = add ? m_ids.addButton : m_ids.removeButton;
    const int other = add ? m_ids.removeButton : m_ids.addButton;
    // The opposite button is enabled before it gets the focus, because a disabled window cannot
    // take keyboard input.
    SetControlState(used, kStateDisabled);
    SetControlState(other, kStateEnabled);
    FocusControl(other);
    if (doubleClick && m_projectPage) {
        source.SendMessage(LB_SETCARETINDEX, 0, 0);
        source.SetFocus();
    }
}

// Selecting in one list clears the other, so the two buttons do not both have entries to move.
void CRepComponentListPage::SelectionChanged(bool inExcluded) {
    COrvListBox& list = inExcluded ? m_excluded : m_included;
    COrvListBox& other = inExcluded ? m_included : m_excluded;
    const int out = inExcluded ? m_ids.addButton : m_ids.removeButton;
    SetControlState(out, list.GetSelCount() > 0 ? kStateEnabled : kStateDisabled);
    // An empty list is skipped, as its last index would be -1.
    if (other.GetCount() > 0)
        other.SelItemRange(FALSE, 0, other.GetCount() - 1);
    if (m_projectPage)
        SetControlState(inExcluded ? m_ids.removeButton : m_ids.addButton, kStateDisabled);
}

BOOL CRepComponentListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == m_ids.addButton || id == m_ids.removeButton)) {
        Move(id == m_ids.addButton, false);
        return TRUE;
    }
    if (id == m_ids.excludedList || id == m_ids.includedList) {
        const bool excluded = id == m_ids.excludedList;
        if (code == LBN_DBLCLK) {
            Move(excluded, true);
            return TRUE;
        }
        if (code == LBN_SELCHANGE) {
            SelectionChanged(excluded);
            return TRUE;
        }
    }
    // Other controls, and list notifications not handled above, go on to the base page.
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

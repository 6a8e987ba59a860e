//-----------------------------------------------------------------------------
// COrvComboBox: entries, the overlay of a drop-down list, the control
// states and the numeric edit field.
//-----------------------------------------------------------------------------
#include "controls/orv_combo_box.h"

#include "controls/control_kind.h"

// Extends the library combo box with one of two helper edits, chosen in PreSubclassWindow from the
// window style: a read-only overlay for a drop-down list, or a numeric edit for a drop-down combo
// that asked for it beforehand. Selections made here or by the user lead to RefreshOverlay, which
// copies the window text into the overlay. ApplyControlState looks up one of two tables, depending
// on whether the overlay was created. The numeric methods do nothing or return a neutral value
// unless the numeric edit was really attached.
IMPLEMENT_DYNAMIC(COrvComboBox, CComboBox)

COrvComboBox::~COrvComboBox() {
    // Left to the base destructor, this would come after the member m_numEdit is gone.
    DestroyWindow();
}

void COrvComboBox::PreSubclassWindow() {
    CComboBox::PreSubclassWindow();
    // The two low style bits hold the type: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST
    // 3, so a style of 0x50210003 gives 3.
    m_comboStyle = static_cast<int>(GetStyle() & 3);
    if (m_comboStyle == static_cast<int>(CBS_DROPDOWNLIST))
        CreateOverlay();
    if (m_comboStyle == static_cast<int>(CBS_DROPDOWN) && m_numericRequested) {
        CWnd* edit = GetWindow(GW_CHILD);
        // Records whether the attachment succeeded, not whether it was requested; the numeric
        // methods test this flag.
        m_numericInUse = IsEditWindow(edit) && m_numEdit.SubclassWindow(edit->GetSafeHwnd());
    }
    m_subclassed = TRUE;
}

void COrvComboBox::CreateOverlay() {
    CWnd* parent = GetParent();
    const UINT id = FindFreeControlId(parent, GetDlgCtrlID());
    // Without a parent or a free id there is no overlay, and ApplyControlState then works with the
    // combo box alone.
    if (!parent || id == 0)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The overlay is a sibling of the combo box, so its position is needed in the parent's client
    // coordinates.
    parent->ScreenToClient(&rect);
    rect.top += 1;
    // WS_VISIBLE is left out, so the overlay stays hidden until ApplyControlState shows it.
    if (!m_overlay.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, rect, parent, id))
        return;
    // Right after the combo box in the z-order, and so in the tab order.
    m_overlay.SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_overlay.SetFont(GetFont());
    m_overlay.SetLimits(0, TRUE);
    m_overlayCreated = TRUE;
}

void COrvComboBox::RefreshOverlay() {
    if (m_overlayCreated)
        m_overlay.SetText(GetWindowText());
}

int COrvComboBox::AddString(const CString& text) {
    return CComboBox::AddString(text.c_str());
}

int COrvComboBox::AddItem(const CString& text, DWORD_PTR value) {
    const int index = CComboBox::AddString(text.c_str());
    // CB_ERR (-1) and CB_ERRSPACE (-2) are both negative; no value is attached then and the caller
    // gets the code. In a sorted list the index is where the entry landed, not necessarily the
    // end.
    if (index >= 0)
        SetItemData(index, value);
    return index;
}

int COrvComboBox::AddObjectItem(const CString& text, void* object) {
    return AddItem(text, reinterpret_cast<DWORD_PTR>(object));
}

int COrvComboBox::InsertString(int index, const CString& text) {
    return CComboBox::InsertString(index, text.c_str());
}

int COrvComboBox::InsertItem(int index, const CString& text, DWORD_PTR value) {
    const int at = CComboBox::InsertString(index, text.c_str());
    // Uses the returned position rather than the requested one, since an index of -1 appends the
    // entry.
    if (at >= 0)
        SetItemData(at, value);
    return at;
}

CString COrvComboBox::GetItemText(int index) const {
    CString text;
    GetLBText(index, text);
    return text;
}

int COrvComboBox::SetCurSel(int index) {
    const int result = CComboBox::SetCurSel(index);
    // Windows sends no notification for a selection set by program, so OnChildNotify would not
    // refresh the overlay.
    RefreshOverlay();
    return result;
}

int COrvComboBox::SelectString(const CString& text) {
    const int result = CComboBox::SelectString(-1, text.c_str());
    RefreshOverlay();
    return result;
}

int COrvComboBox::SelectItemData(DWORD_PTR value) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == value) {
            // Goes through this class's SetCurSel so that the overlay follows. With the values 5,
            // 7, 7 a search for 7 selects index 1.
            SetCurSel(i);
            return i;
        }
    return -1;
}

BOOL COrvComboBox::GetSelIndex(int& index) const {
    index = GetCurSel();
    return index >= 0;
}

DWORD_PTR COrvComboBox::GetSelItemData() const {
    const int index = GetCurSel();
    // An entry whose value is 0 gives the same result as no selection; GetSelIndex tells the two
    // apart.
    return index >= 0 ? GetItemData(index) : 0;
}

CString COrvComboBox::GetSelText() const {
    const int index = GetCurSel();
    return index >= 0 ? GetItemText(index) : CString();
}

void COrvComboBox::ResetContent() {
    CComboBox::ResetContent();
    RefreshOverlay();
    if (m_numericInUse)
        m_numEdit.SetWindowText("");
}

void COrvComboBox::UseNumericEdit() {
    if (!m_subclassed)
        m_numericRequested = TRUE;
}

void COrvComboBox::SetRange(const CString& minimum, const CString& maximum, BOOL minimumInclusive,
                            BOOL maximumInclusive, int digits, int decimals, BOOL emptyAllowed) {
    if (m_numericInUse)
        m_numEdit.SetRange(minimum, maximum, minimumInclusive, maximumInclusive, digits, decimals,
                           emptyAllowed);
}

void COrvComboBox::SetFloat(float value) {
    if (m_numericInUse)
        m_numEdit.SetFloat(value);
}

BOOL COrvComboBox::Validate(BOOL report) {
    return m_numericInUse ? m_numEdit.Validate(report) : TRUE;
}

float COrvComboBox::GetFloat() {
    return m_numericInUse ? m_numEdit.GetFloat() : 0.0f;
}

namespace {

// What each control state shows: with an overlay (drop-down lists) the
// overlay takes the combo box's place; without one the combo box shows and
// its edit field becomes read-only or is widened over the drop button.
struct StateLook {
    bool overlayShown;
    bool overlayEnabled;
    bool comboShown;
    bool comboEnabled;
    bool editReadOnly;
    bool editWidened;
};

// In both tables the row number is the control state, so the order of the rows must match the
// state values 0 to 3.
constexpr StateLook kWithOverlay[] = {
    {false, false, true, true, false, false},   // enabled
    {true, true, false, false, false, false},   // read-only
    {true, false, false, false, false, false},  // disabled
    {false, false, false, false, false, false}, // hidden
};

constexpr StateLook kWithoutOverlay[] = {
    {false, false, true, true, false, false},   // enabled
    {false, false, true, true, true, true},     // read-only
    {false, false, true, false, false, true},   // disabled
    {false, false, false, false, false, false}, // hidden
};

} // namespace

void COrvComboBox::ApplyControlState(int state) {
    m_state = state;
    // Keeps the table index within the four rows; a negative state would become a huge size_t.
    if (state < kStateEnabled || state > kStateHidden)
        return;
    const size_t row = static_cast<size_t>(state);
    if (m_overlayCreated) {
        const StateLook& look = kWithOverlay[row];
        if (look.overlayShown) {
            m_overlay.ShowWindow(SW_SHOW);
            // This is what separates read-only from disabled: an enabled overlay can still take
            // the focus and have its text selected.
            m_overlay.EnableWindow(look.overlayEnabled);
            if (look.overlayEnabled)
                m_overlay.SetReadOnly(TRUE);
        } else {
            m_overlay.EnableWindow(FALSE);
            m_overlay.ShowWindow(SW_HIDE);
        }
        // With an overlay, the combo box is enabled exactly when it is shown, so a hidden one
        // cannot take input.
        if (look.comboShown) {
            ShowWindow(SW_SHOW);
            EnableWindow(TRUE);
        } else {
            EnableWindow(FALSE);
            ShowWindow(SW_HIDE);
        }
        // SetText does not refresh the overlay, so its text is copied again each time it is shown.
        if (look.overlayShown)
            RefreshOverlay();
    } else {
        const StateLook& look = kWithoutOverlay[row];
        EnableWindow(look.comboEnabled);
        ShowWindow(look.comboShown ? SW_SHOW : SW_HIDE);
        // A drop-down list has no edit child; it gets here when its overlay could not be created.
        if (m_comboStyle != static_cast<int>(CBS_DROPDOWNLIST) && look.comboShown) {
            // A disabled combo box keeps the read-only flag it had; the next enabled or read-only
            // state sets it anew.
            if (look.comboEnabled)
                SetEditReadOnly(GetWindow(GW_CHILD), look.editReadOnly);
            WidenEdit(look.editWidened);
        }
    }
    Repaint();
}

void COrvComboBox::WidenEdit(bool widen) {
    CWnd* edit = GetWindow(GW_CHILD);
    if (!IsEditWindow(edit))
        return;
    CRect current;
    edit->GetWindowRect(&current);
    ScreenToClient(&current);
    // The first call remembers the original place. Later calls start from it, so widening twice
    // does not make the field grow twice.
    if (m_editRect.IsRectEmpty())
        m_editRect = current;
    if (widen) {
        CRect combo;
        GetWindowRect(&combo);
        // Leaves the same gap on both sides. With the field at left 3 in a combo box 120 wide, it
        // starts at 2 and is 120 - 6 + 2 = 116 wide, ending at 118.
        edit->MoveWindow(m_editRect.left - 1, m_editRect.top - 1,
                         combo.Width() - 2 * m_editRect.left + 2, m_editRect.Height() + 2);
    } else {
        edit->MoveWindow(m_editRect);
    }
    Repaint();
}

void COrvComboBox::Repaint() {
    Invalidate();
    UpdateWindow();
    // The overlay is a window of its own, so invalidating the combo box does not repaint it.
    if (m_overlayCreated) {
        m_overlay.Invalidate();
        m_overlay.UpdateWindow();
    }
}

BOOL COrvComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        // Notification codes can be negative: CBN_ERRSPACE is -1, which HIWORD alone would give as
        // 65535.
        const int code = static_cast<int16_t>(HIWORD(wParam));
        if (code == CBN_EDITCHANGE || code == CBN_SELENDOK)
            RefreshOverlay();
    }
    // The dialog hears of the notification as well.
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

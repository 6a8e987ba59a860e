//-----------------------------------------------------------------------------
// COrvListBox and COrvCheckListBox: entry records, selection, columns,
// drawing, ordering and the keys that become dialog commands.
//-----------------------------------------------------------------------------
#include "controls/orv_list_box.h"

#include <bit>
#include <cstdint>

#include "base/numbers.h"
#include "platform/dc.h"

// Stores a heap-allocated ListItemRecord behind a list entry: the add and insert methods hand the
// index the list returns to Attach, which hangs the record on it, and DeleteItem frees it when the
// list reports the deletion. GetItemData therefore answers with the value inside the record, while
// the list's own item data is the record's address. Drawing takes the grey flag from the record
// and cuts the text at its tabs; ordering looks at texts alone. The two concrete classes differ in
// the keys they turn into commands for the parent.
IMPLEMENT_DYNAMIC(COrvListBox, CListBox)
IMPLEMENT_DYNAMIC(COrvCheckListBox, CCheckListBox)

namespace {

// Column positions at or below the float epsilon are no column.
constexpr float kColumnEpsilon = kFloatEpsilon;

// Going through intptr_t extends the sign, so -2 is stored as a pointer-sized -2 and GetItemFloat
// reads it back as -2.0, not as a huge positive number.
DWORD_PTR IntValue(int value) {
    return static_cast<DWORD_PTR>(static_cast<intptr_t>(value));
}

// Keeps the bit pattern, not the number: 1.0f is stored as 0x3F800000. A numeric cast would lose
// the fraction.
DWORD_PTR FloatValue(float value) {
    return std::bit_cast<uint32_t>(value);
}

// The object stays the caller's; DeleteItem frees only the record that holds this pointer.
DWORD_PTR ObjectValue(void* object) {
    return reinterpret_cast<DWORD_PTR>(object);
}

// The text of an entry of a compare request. The entry being added or
// searched for (id -1) is not in the list yet: a list without texts passes
// its text where the item data would be.
CString EntryText(const CListBox* list, UINT id, DWORD_PTR data) {
    if (id == static_cast<UINT>(-1))
        return data ? CString(reinterpret_cast<const char*>(data)) : CString();
    // For an entry already in the list data is not used: Attach has put a record address there,
    // not a text.
    CString text;
    list->GetText(static_cast<int>(id), text);
    return text;
}

// Sends the command to the parent when it has an enabled control of that
// id; either way the key has been used.
void SendKeyCommand(CWnd* list, UINT command) {
    CWnd* parent = list->GetParent();
    if (!parent)
        return;
    CWnd* control = parent->GetDlgItem(static_cast<int>(command));
    // MAKEWPARAM(command, 0) carries notification code 0, which is BN_CLICKED, so the parent sees
    // the same code as for a click on the control.
    if (control && control->IsWindowEnabled())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the result
// negative.
bool IsAltHeld() {
    return GetKeyState(VK_MENU) < 0;
}

} // namespace

// Example: "a\tb\tc\td" with columns 0.25 and 0.5 in a rectangle from 0 to 200 gives "a" at 0-50,
// "b" at 50-100 and "c\td" at 100-200.
std::vector<ListColumnPiece>
ListColumnPieces(const CString& text, const std::vector<float>& columns, const CRect& rect) {
    std::vector<ListColumnPiece> pieces;
    if (columns.empty()) {
        pieces.push_back({text, rect.left, rect.right});
        return pieces;
    }
    const int width = rect.Width();
    size_t start = 0;
    // start equals text.size() for an empty text or after a trailing tab; substr then yields an
    // empty piece, so the column still exists.
    for (size_t column = 0; start <= text.size(); ++column) {
        // The left edge is computed exactly like the previous column's right edge, so rounding
        // leaves no gap or overlap between them.
        const int left =
            rect.left +
            (column == 0 ? 0 : static_cast<int>(static_cast<float>(width) * columns[column - 1]));
        // Has to come before columns[column] is read below, which would be past the end here.
        if (column == columns.size()) {
            // The rest of the text, tabs and all, right of the last column.
            pieces.push_back({text.substr(start), left, rect.right});
            break;
        }
        const size_t tab = text.find('\t', start);
        const int right = rect.left + static_cast<int>(static_cast<float>(width) * columns[column]);
        pieces.push_back(
            {text.substr(start, tab == CString::npos ? CString::npos : tab - start), left, right});
        // A text with fewer tabs than columns ends here; the remaining columns get no piece.
        if (tab == CString::npos)
            break;
        start = tab + 1;
    }
    return pieces;
}

// Destroying the window makes the list report its deletions, and they must arrive while the
// DeleteItem override is still in force. Left to the destructor of Base, the records would leak.
template <class Base> COrvListEntries<Base>::~COrvListEntries() {
    this->DestroyWindow();
}

template <class Base>
int COrvListEntries<Base>::Attach(int index, DWORD_PTR value, ListValueKind kind, int grey) {
    // LB_ERR and LB_ERRSPACE are negative: no record is allocated and the caller gets the error
    // code.
    if (index < 0)
        return index;
    // Names CListBox explicitly, as GetItemRecord does when reading, so both use the same slot
    // whatever Base declares itself.
    this->CListBox::SetItemData(index,
                                reinterpret_cast<DWORD_PTR>(new ListItemRecord{grey, value, kind}));
    return index;
}

// In a sorted list AddString places the entry before Attach gives it a record, so the ordering
// must not depend on the record. The value 0 is also what GetItemData returns for a bad index; the
// kind in the record tells them apart.
template <class Base> int COrvListEntries<Base>::AddTextItem(const CString& text) {
    return Attach(this->AddString(text.c_str()), 0, ListValueKind::kNone);
}

template <class Base> int COrvListEntries<Base>::AddIntItem(const CString& text, int value) {
    return Attach(this->AddString(text.c_str()), IntValue(value), ListValueKind::kInt);
}

template <class Base> int COrvListEntries<Base>::AddObjectItem(const CString& text, void* object) {
    return Attach(this->AddString(text.c_str()), ObjectValue(object), ListValueKind::kObject);
}

template <class Base>
int COrvListEntries<Base>::AddObjectItemGrayed(const CString& text, void* object, BOOL grey) {
    // Any nonzero grey becomes 1, the one value DrawItem tests for.
    return Attach(this->AddString(text.c_str()), ObjectValue(object), ListValueKind::kObject,
                  grey ? 1 : 0);
}

// InsertString does not sort, even in a sorted list; index -1 appends.
template <class Base> int COrvListEntries<Base>::InsertTextItem(int index, const CString& text) {
    return Attach(this->InsertString(index, text.c_str()), 0, ListValueKind::kNone);
}

template <class Base>
int COrvListEntries<Base>::InsertIntItem(int index, const CString& text, int value) {
    return Attach(this->InsertString(index, text.c_str()), IntValue(value), ListValueKind::kInt);
}

// GetItemData returns the raw bits of such an entry; read the number with GetItemFloat.
template <class Base>
int COrvListEntries<Base>::InsertFloatItem(int index, const CString& text, float value) {
    return Attach(this->InsertString(index, text.c_str()), FloatValue(value),
                  ListValueKind::kFloat);
}

template <class Base>
int COrvListEntries<Base>::InsertObjectItem(int index, const CString& text, void* object) {
    return Attach(this->InsertString(index, text.c_str()), ObjectValue(object),
                  ListValueKind::kObject);
}

template <class Base> void COrvListEntries<Base>::DeleteSelected() {
    if (IsMultiple()) {
        // Deleting moves later entries up by one. Going forward with 1 and 2 selected, deleting 1
        // would move 2 into its place and skip it; going backward leaves the indices still to be
        // visited unchanged.
        for (int i = this->GetCount() - 1; i >= 0; --i)
            if (this->GetSel(i) > 0)
                this->DeleteString(static_cast<UINT>(i));
        return;
    }
    int index = -1;
    if (GetFirstSel(index))
        this->DeleteString(static_cast<UINT>(index));
}

template <class Base> void COrvListEntries<Base>::DeleteAll() {
    for (int i = this->GetCount() - 1; i >= 0; --i)
        this->DeleteString(static_cast<UINT>(i));
}

template <class Base> CString COrvListEntries<Base>::GetItemText(int index) const {
    CString text;
    this->GetText(index, text);
    return text;
}

template <class Base> ListItemRecord* COrvListEntries<Base>::GetItemRecord(int index) const {
    // The list answers a bad index with LB_ERR, which would otherwise be cast to a pointer.
    if (index < 0 || index >= this->GetCount())
        return nullptr;
    return reinterpret_cast<ListItemRecord*>(this->CListBox::GetItemData(index));
}

template <class Base> DWORD_PTR COrvListEntries<Base>::GetItemData(int index) const {
    const ListItemRecord* record = GetItemRecord(index);
    return record ? record->value : 0;
}

template <class Base> float COrvListEntries<Base>::GetItemFloat(int index) const {
    const ListItemRecord* record = GetItemRecord(index);
    if (!record)
        return 0.0f;
    // The same stored bits mean different things by kind, so the kind picks the conversion: an int
    // 3 gives 3.0.
    switch (record->kind) {
    case ListValueKind::kFloat:
        return std::bit_cast<float>(static_cast<uint32_t>(record->value));
    case ListValueKind::kInt:
        return static_cast<float>(static_cast<intptr_t>(record->value));
    default:
        return 0.0f;
    }
}

// Tests for more than 0 because GetSel returns LB_ERR, also nonzero, on failure. Without a
// selected entry index is left untouched.
template <class Base> BOOL COrvListEntries<Base>::GetFirstSel(int& index) const {
    for (int i = 0; i < this->GetCount(); ++i)
        if (this->GetSel(i) > 0) {
            index = i;
            return TRUE;
        }
    return FALSE;
}

// Passing -1 as after starts at the first entry. after is a copy, so one variable can serve as
// both arguments in a loop.
template <class Base> BOOL COrvListEntries<Base>::GetNextSel(int after, int& index) const {
    if (!IsMultiple())
        return FALSE;
    for (int i = after + 1; i < this->GetCount(); ++i)
        if (this->GetSel(i) > 0) {
            index = i;
            return TRUE;
        }
    return FALSE;
}

template <class Base> void COrvListEntries<Base>::SelectItem(int index, BOOL select, BOOL scroll) {
    // Selecting can scroll the list; the old top entry is put back while redrawing is off, so the
    // jump is not seen.
    const int top = this->GetTopIndex();
    this->SetRedraw(FALSE);
    if (IsMultiple())
        this->SetSel(index, select);
    else
        this->SetCurSel(index);
    if (!scroll)
        this->SetTopIndex(top);
    this->SetRedraw(TRUE);
}

template <class Base>
void COrvListEntries<Base>::SelectItemByText(const CString& text, BOOL select, BOOL scroll) {
    // LB_ERR is the index -1.
    SelectItem(this->FindStringExact(-1, text.c_str()), select, scroll);
}

template <class Base>
int COrvListEntries<Base>::SelectItemByData(DWORD_PTR data, BOOL select, BOOL scroll) {
    // With three entries and no match index ends at 3, which SetCurSel and SetSel both refuse.
    // Values are compared without their kind, so data 0 also matches a text entry.
    const int count = this->GetCount();
    int index = 0;
    while (index < count && GetItemData(index) != data)
        ++index;
    SelectItem(index, select, scroll);
    return count;
}

template <class Base> void COrvListEntries<Base>::SelectRange(int first, int last, BOOL select) {
    if (!IsMultiple())
        this->SetCurSel(first);
    else if (first == last)
        this->SetSel(first, select);
    else
        this->SelItemRange(select, first, last);
}

template <class Base> void COrvListEntries<Base>::ClearSelection() {
    // Index -1 stands for all entries in SetSel and for no entry in SetCurSel.
    if (IsMultiple())
        this->SetSel(-1, FALSE);
    else
        this->SetCurSel(-1);
}

template <class Base> BOOL COrvListEntries<Base>::FindItem(const CString& text, int& index) const {
    // Unlike GetFirstSel this overwrites index on failure too, with LB_ERR.
    index = (this->GetStyle() & LBS_SORT) ? this->FindString(-1, text.c_str())
                                          : this->FindStringExact(-1, text.c_str());
    return index != LB_ERR;
}

template <class Base>
void COrvListEntries<Base>::SetColumnPositions(int count, const float* positions) {
    // Omitted positions close up: 0.3, 0, 0.6 gives two columns. Positions should ascend, since
    // one column's right edge is the next one's left.
    m_columns.clear();
    for (int i = 0; i < count; ++i)
        if (positions[i] > kColumnEpsilon)
            m_columns.push_back(positions[i]);
}

template <class Base> CSize COrvListEntries<Base>::GetTextExtent(const CString& text) {
    CDC* dc = this->GetDC();
    if (!dc)
        return CSize();
    const CSize size = dc->GetTextExtent(text);
    this->ReleaseDC(dc);
    return size;
}

template <class Base> void COrvListEntries<Base>::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = item->pDC;
    const bool selected = item->itemState & ODS_SELECTED;
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF textColour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const auto* record = reinterpret_cast<const ListItemRecord*>(item->itemData);
    // Comes after the selection colours, so a greyed entry keeps its grey text when highlighted.
    if (record && record->grey == 1)
        textColour = GetSysColor(COLOR_GRAYTEXT);
    const int index = static_cast<int>(item->itemID);
    // An empty list asks for item -1 to show the focus; there is no text to draw then, only the
    // frame below.
    if (index >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        dc->FillSolidRect(item->rcItem, background);
        const COLORREF oldColour = dc->SetTextColor(textColour);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        for (ListColumnPiece& piece :
             ListColumnPieces(GetItemText(index), m_columns, item->rcItem)) {
            CRect area(piece.left, item->rcItem.top, piece.right, item->rcItem.bottom);
            // DrawText clips to area, so a long piece is cut at its column's edge. DT_NOPREFIX
            // shows an ampersand as it is.
            dc->DrawText(piece.text, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
    }
    if ((item->itemState & ODS_FOCUS) && (item->itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)))
        dc->DrawFocusRect(&item->rcItem);
}

template <class Base> int COrvListEntries<Base>::CompareItem(COMPAREITEMSTRUCT* compare) {
    const int order = CompareNoCase(EntryText(this, compare->itemID1, compare->itemData1),
                                    EntryText(this, compare->itemID2, compare->itemData2));
    // Reduces the result to the -1, 0 and 1 that WM_COMPAREITEM defines.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Counterpart of the allocation in Attach. Deleting null does nothing, so item data of 0 is
// harmless.
template <class Base> void COrvListEntries<Base>::DeleteItem(DELETEITEMSTRUCT* item) {
    delete reinterpret_cast<ListItemRecord*>(item->itemData);
}

// The template bodies are in this file only, so another Base needs its instantiation here and its
// extern declaration in the header.
template class COrvListEntries<CListBox>;
template class COrvListEntries<CCheckListBox>;

void COrvListBox::SetKeyCommand(UINT key, UINT command) {
    m_keyCommands[key] = command;
}

BOOL COrvListBox::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && !IsAltHeld()) {
        const auto it = m_keyCommands.find(static_cast<UINT>(msg->wParam));
        if (it != m_keyCommands.end()) {
            SendKeyCommand(this, it->second);
            // TRUE ends the handling of the message: neither the list nor the dialog's own key
            // handling gets it, even if the command's control was disabled.
            return TRUE;
        }
    }
    return COrvListEntries::PreTranslateMessage(msg);
}

BOOL COrvCheckListBox::PreTranslateMessage(MSG* msg) {
    // The window check leaves keys meant for another window alone; a command of 0 lets Delete
    // through to the list.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && msg->wParam == VK_DELETE &&
        m_deleteCommand != 0 && !IsAltHeld()) {
        SendKeyCommand(this, m_deleteCommand);
        return TRUE;
    }
    return COrvListEntries::PreTranslateMessage(msg);
}

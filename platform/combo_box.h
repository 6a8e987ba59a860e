//-----------------------------------------------------------------------------
// Combo boxes of the "ComboBox" window class: simple (CBS_SIMPLE), drop-down
// (CBS_DROPDOWN) and drop-down list (CBS_DROPDOWNLIST). The edit field of
// the first two is the first child window, an "Edit" of id 1001. Item
// data are pointer-sized; texts compare without regard to case.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // The index of the new item (sorted into place with CBS_SORT), or CB_ERR.
    int AddString(const char* text);
    // index -1 appends; never sorts.
    int InsertString(int index, const char* text);
    // The number of items left, or CB_ERR.
    int DeleteString(UINT index);
    // Removes every item and empties the edit field.
    void ResetContent();
    int GetCount() const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);

    // The selected item, -1 for none. Selecting shows the item's text and
    // notifies nobody; -1 or a bad index clears the selection (CB_ERR).
    int GetCurSel() const;
    int SetCurSel(int index);
    // Searches from the item after start (-1: from the first), round the
    // list: the first item that begins with the text, or that is the text.
    int FindString(int start, const char* text) const;
    int FindStringExact(int start, const char* text) const;
    // Selects the item FindString finds; CB_ERR (selection unchanged) if none.
    int SelectString(int start, const char* text);

    // Drops the list down (TRUE) or closes it.
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    // The most characters the edit field takes.
    BOOL LimitText(int maximum);

private:
    LRESULT Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return const_cast<CComboBox*>(this)->SendMessage(message, wParam, lParam);
    }
};

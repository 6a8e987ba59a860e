//-----------------------------------------------------------------------------
// List boxes of the "Listbox" window class, and the check list box (an
// owner-drawn list with a check box before each item). Item data are
// pointer-sized. An owner-drawn list draws its items in DrawItem; a sorted
// one without texts orders them with CompareItem; DeleteItem hears of each
// item that goes (all reflected from the parent).
//-----------------------------------------------------------------------------
#pragma once

#include "platform/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // The index of the new item (sorted into place in an LBS_SORT list), or LB_ERR.
    int AddString(const char* text);
    // index -1 appends; never sorts.
    int InsertString(int index, const char* text);
    // The number of items left, or LB_ERR.
    int DeleteString(UINT index);
    void ResetContent();

    int GetCount() const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);

    // Selection state of an item: positive when selected.
    int GetSel(int index) const;
    // Multiple selection: selects or deselects the item (-1: every item)
    // and, when selecting, makes it the caret and scrolls it into view.
    int SetSel(int index, BOOL select = TRUE);
    // Single selection: the selected item (-1 for none), scrolled into view.
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSelCount() const;
    int SelItemRange(BOOL select, int first, int last);
    int GetCaretIndex() const;

    int GetTopIndex() const;
    int SetTopIndex(int index);

    // Searches from the item after start (-1: from the first), round the
    // list, without regard to case: the first item that begins with the
    // text, or that is the text. LB_ERR when none.
    int FindString(int start, const char* text) const;
    int FindStringExact(int start, const char* text) const;
    int SelectString(int start, const char* text);

    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int extent);
    // The item's rectangle in client coordinates.
    int GetItemRect(int index, CRect* rect) const;
    int GetItemHeight(int index) const;

    virtual void DrawItem(DRAWITEMSTRUCT* item);
    // -1, 0 or 1 as item 1 sorts before, with or after item 2.
    virtual int CompareItem(COMPAREITEMSTRUCT* compare);
    virtual void DeleteItem(DELETEITEMSTRUCT* item);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return const_cast<CListBox*>(this)->SendMessage(message, wParam, lParam);
    }
};

// A list with a check box before each item; needs LBS_OWNERDRAWFIXED and
// LBS_HASSTRINGS. A click on the box or the space bar toggles it and tells
// the parent (CLBN_CHKCHANGE). DrawItem draws the rest of the item.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    // 0 clear, 1 checked.
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    // The item's text in the list's colours.
    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

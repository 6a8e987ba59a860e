//-----------------------------------------------------------------------------
// The list boxes of the list dialogs: owner-drawn lists whose entries carry a
// record with the model object (or number) they stand for, may be drawn
// greyed and may show tab-separated columns at fixed fractions of the width.
// COrvListBox maps keys to dialog commands; COrvCheckListBox adds a check
// box per entry and a command for its Delete key.
//-----------------------------------------------------------------------------
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/list_box.h"

// What the value of an entry is.
enum class ListValueKind : int { kFloat = 0, kInt = 1, kNone = 2, kObject = 3 };

// The record of an entry, allocated when the entry is added and freed when
// it is deleted. The value is pointer-sized, so an object pointer keeps all
// its bits: an int (sign-extended), the bits of a float, or the pointer.
struct ListItemRecord {
    int grey = 0;
    DWORD_PTR value = 0;
    ListValueKind kind = ListValueKind::kNone;
};

// One piece of an entry text as the entry draws it: the text between
// tabs in its column, from left to right (pixels).
struct ListColumnPiece {
    CString text;
    int left = 0;
    int right = 0;
};
// Splits text into the columns whose right edges are the fractions of the
// entry rectangle; without columns the whole text from the left edge.
// Pieces beyond the last column go together, tabs and all, into the rest.
std::vector<ListColumnPiece> ListColumnPieces(const CString& text,
                                              const std::vector<float>& columns, const CRect& rect);

// The entry operations both list classes share.
template <class Base> class COrvListEntries : public Base {
public:
    // Frees the records while the object can still hear of the deletions.
    ~COrvListEntries() override;

    // Each adds an entry with a new record and returns its index (LB_ERR
    // when the list refused it). Sorted lists put it in its place.
    int AddTextItem(const CString& text);
    int AddIntItem(const CString& text, int value);
    int AddObjectItem(const CString& text, void* object);
    int AddObjectItemGrayed(const CString& text, void* object, BOOL grey);
    int InsertTextItem(int index, const CString& text);
    int InsertIntItem(int index, const CString& text, int value);
    int InsertFloatItem(int index, const CString& text, float value);
    int InsertObjectItem(int index, const CString& text, void* object);

    // Multiple selection: every selected entry, from the last to the first;
    // single selection: the selected entry.
    void DeleteSelected();
    // Every entry, from the last to the first.
    void DeleteAll();

    CString GetItemText(int index) const;
    // The entry's value as stored (0 for an index without an entry).
    DWORD_PTR GetItemData(int index) const;
    // A float entry's value; an int entry's value converted; 0 otherwise.
    float GetItemFloat(int index) const;
    // The record of an entry; null for an index without an entry.
    ListItemRecord* GetItemRecord(int index) const;

    // The first selected entry, in any list.
    BOOL GetFirstSel(int& index) const;
    // The next selected entry after `after` (multiple selection only).
    BOOL GetNextSel(int after, int& index) const;
    // Selects (or, in a multiple-selection list, deselects) the entry
    // without redrawing in between; unless scroll is set the list keeps
    // its top entry.
    void SelectItem(int index, BOOL select, BOOL scroll);
    // The entry with exactly that text (any case); none is index -1.
    void SelectItemByText(const CString& text, BOOL select, BOOL scroll);
    // The first entry with that value; returns the number of entries.
    // Without one the index past the last entry is used: a single-selection
    // list loses its current entry, a multiple-selection list stays as it is.
    int SelectItemByData(DWORD_PTR data, BOOL select, BOOL scroll);
    void SelectRange(int first, int last, BOOL select);
    void ClearSelection();
    // A sorted list: the first entry that begins with the text; otherwise
    // the entry that is the text (any case, over the whole list).
    BOOL FindItem(const CString& text, int& index) const;

    // The right edges of the columns as fractions of the width; values of
    // the float epsilon (2^-23) and less are left out.
    void SetColumnPositions(int count, const float* positions);
    void SetColumnPosition(float position) { SetColumnPositions(1, &position); }
    const std::vector<float>& GetColumnPositions() const { return m_columns; }

    // The size of the text in the list window's font.
    CSize GetTextExtent(const CString& text);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // Entries in order of their texts, without regard to case.
    int CompareItem(COMPAREITEMSTRUCT* compare) override;
    void DeleteItem(DELETEITEMSTRUCT* item) override;

protected:
    bool IsMultiple() const { return this->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

private:
    int Attach(int index, DWORD_PTR value, ListValueKind kind, int grey = 0);

    std::vector<float> m_columns;
};

extern template class COrvListEntries<CListBox>;
extern template class COrvListEntries<CCheckListBox>;

class COrvListBox : public COrvListEntries<CListBox> {
    DECLARE_DYNAMIC(COrvListBox)
public:
    // The key (a virtual-key code) sends the command to the parent instead
    // of reaching the list; a later mapping of the key replaces this one.
    void SetKeyCommand(UINT key, UINT command);

    BOOL PreTranslateMessage(MSG* msg) override;

private:
    std::unordered_map<UINT, UINT> m_keyCommands;
};

class COrvCheckListBox : public COrvListEntries<CCheckListBox> {
    DECLARE_DYNAMIC(COrvCheckListBox)
public:
    // The Delete key sends this command (0: none) instead of reaching the list.
    void SetDeleteCommand(UINT command) { m_deleteCommand = command; }

    BOOL PreTranslateMessage(MSG* msg) override;

private:
    UINT m_deleteCommand = 0;
};

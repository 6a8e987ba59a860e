//-----------------------------------------------------------------------------
// The combo box of the dialogs: entries with pointer-sized item values, the
// four control states (a read-only or disabled drop-down list shows its
// text in a read-only edit placed over it, the overlay), and a drop-down
// combo's edit field driven as a numeric edit on request.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/control_ops.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_txt_edit.h"
#include "platform/combo_box.h"

class COrvComboBox : public CComboBox, public COrvStatefulControl {
    DECLARE_DYNAMIC(COrvComboBox)
public:
    // Destroys the combo box while its edit field's object is still attached.
    ~COrvComboBox() override;

    int AddString(const CString& text);
    int AddItem(const CString& text, DWORD_PTR value);
    int AddObjectItem(const CString& text, void* object);
    int InsertString(int index, const CString& text);
    int InsertItem(int index, const CString& text, DWORD_PTR value);
    CString GetItemText(int index) const;

    // Select, then show the selected text in the overlay.
    int SetCurSel(int index);
    // The first entry that begins with the text, searched from the start.
    int SelectString(const CString& text);
    // Selects the first entry with that value and returns its index; -1
    // (the selection unchanged) when there is none.
    int SelectItemData(DWORD_PTR value);
    // FALSE when nothing is selected.
    BOOL GetSelIndex(int& index) const;
    // 0 and the empty text when nothing is selected.
    DWORD_PTR GetSelItemData() const;
    CString GetSelText() const;
    // Removes every entry, refreshes the overlay and empties the numeric edit.
    void ResetContent();

    // The combo box's window text.
    void SetText(const CString& text) { SetWindowText(text); }
    CString GetText() const { return GetWindowText(); }

    // Before the combo box is attached: a drop-down combo's edit field
    // becomes a COrvNumEdit. Afterwards it does nothing.
    void UseNumericEdit();
    // Forwarded to the numeric edit when it is in use.
    void SetRange(const CString& minimum, const CString& maximum, BOOL minimumInclusive,
                  BOOL maximumInclusive, int digits, int decimals, BOOL emptyAllowed);
    void SetFloat(float value);
    // TRUE when the numeric edit is not in use.
    BOOL Validate(BOOL report);
    // 0 when the numeric edit is not in use.
    float GetFloat();

    // 0 enabled, 1 read-only, 2 disabled, 3 hidden; other values are only recorded.
    void ApplyControlState(int state) override;
    int GetRecordedControlState() const override { return m_state; }

    // The overlay of a drop-down list (for tests); null without one.
    COrvTxtEdit* GetOverlay() { return m_overlayCreated ? &m_overlay : nullptr; }

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void CreateOverlay();
    void RefreshOverlay();
    // The edit field widened over the drop button, or back at its place.
    void WidenEdit(bool widen);
    void Repaint();

    CRect m_editRect;
    int m_state = 0;
    BOOL m_subclassed = FALSE;
    int m_comboStyle = 0;
    BOOL m_overlayCreated = FALSE;
    COrvTxtEdit m_overlay;
    BOOL m_numericInUse = FALSE;
    BOOL m_numericRequested = FALSE;
    COrvNumEdit m_numEdit;
};

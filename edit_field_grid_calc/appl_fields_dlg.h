//-----------------------------------------------------------------------------
// The application field list: the project's fields in alphabetical order;
// adds a field of any type the edition offers, changes, duplicates and
// deletes fields through the field dialogs. Each action is committed to
// the project at once; Close undoes nothing. Fields the road design made
// are grey and can only be duplicated.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>

#include "controls/object_list.h"
#include "edit_field_grid_calc/field_edit_services.h"

class CDefSettings;
class CProjData;

// The list of the field dialog: it tells the dialog when it gets the focus.
using CFieldListBox = COrvFocusListBox;

class CApplFieldsDlg : public CObjectListDlg {
public:
    static constexpr UINT kTemplateId = 4000;
    static constexpr int kListId = 4001;
    static constexpr int kAddId = 4002;
    static constexpr int kChangeId = 4003;
    static constexpr int kDeleteId = 4004;
    static constexpr int kDuplicateId = 4005;
    static constexpr int kCloseId = IDOK;

    // defaults: the application-field default of each type, which a new
    // field copies; null gives a field of the built-in values.
    CApplFieldsDlg(CProjData* project, const CDefSettings* defaults, FieldListServices services,
                   CWnd* parent);

    COrvPopupMenu& AddMenu() { return m_menu; }

    // An Add command of the menu: the field of its type.
    void OnAddFieldType(UINT command);
    void AddField(int16_t type);
    void OnChange() override;
    void OnDuplicate() override;
    void OnDelete() override;
    // A new selection, or the list getting the focus: the default button
    // follows the selection.
    void OnListSelChange() override;
    void OnListDblClk() override;
    // Whether Change is possible for the selection.
    bool UpdateButtons();
    // Close, Add, Change (while the list has entries) or Duplicate becomes
    // the default button when it is not, or when forced; with focus it also
    // gets the focus. Other ids change nothing.
    void ChooseDefaultButton(int id, bool focus, bool force);
    void FillList();
    void SelectField(const CField* field);

protected:
    BOOL OnInitDialog() override;

private:
    // The field of the selected entry; null when none.
    CField* SelectedField() const;
    // The dialog of the working field's type: whether it ended with OK
    // (and committed the edit).
    bool RunFieldDlg(CField* existing, CField* working, int mode);
    // After a committed add or duplicate: the views, the list and the new
    // field selected.
    void ShowAdded(const CField* added);

    CProjData* m_project;
    const CDefSettings* m_defaults;
    FieldListServices m_services;
};

//-----------------------------------------------------------------------------
// The application field list.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/appl_fields_dlg.h"

#include <memory>
#include <string>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/appl_field_dlg.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "model/grid.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextCaption = 1050;
constexpr int kTextGroup = 1072;
constexpr int kTextAdd = 1057;
constexpr int kTextChange = 1058;
constexpr int kTextDuplicate = 1071;

constexpr int kGroupId = 4000;
constexpr UINT kAddMenu = 4001;

// Messages.
constexpr int kMessageNoFurtherName = 125;

const ObjectListLayout kLayout = {
    CApplFieldsDlg::kListId,
    {CApplFieldsDlg::kAddId, CApplFieldsDlg::kChangeId, CApplFieldsDlg::kDuplicateId,
     CApplFieldsDlg::kDeleteId},
    true,
    kTextCaption,
    {{kGroupId, kTextGroup},
     {CApplFieldsDlg::kAddId, kTextAdd},
     {CApplFieldsDlg::kChangeId, kTextChange},
     {CApplFieldsDlg::kDuplicateId, kTextDuplicate},
     {CApplFieldsDlg::kDeleteId, kTextDelete},
     {CApplFieldsDlg::kCloseId, kTextClose}},
};

// Editing modes of the field dialogs.
constexpr int kModeAdd = 0;
constexpr int kModeChange = 1;
constexpr int kModeDuplicate = 2;

// Whether the calculation's grid is coupled to the field.
bool IsOnField(const CCalc& calc, const CField* field) {
    // Both coupling and pointer must match: a grid coupled to something else does not count, and
    // neither does a calculation without a grid.
    const CGrid* grid = calc.GetDefinition().GetGrid();
    return grid && grid->GetCoupling() == static_cast<int16_t>(GridCoupling::Field) &&
           grid->GetField() == field;
}

// The next numbered name after name that no field bears; false when the
// series has no further name.
bool NextFreeName(const CListField& fields, std::string& name) {
    // Steps at least once, so the given name itself is never tested. If the next two names are
    // taken, the third pass returns the third. On failure name may already hold a taken one, so
    // callers drop it.
    do {
        std::string next;
        if (!NextNumberedName(next, name, kFieldNameLength))
            return false;
        name = next;
    } while (fields.FindByName(name));
    return true;
}

} // namespace

CApplFieldsDlg::CApplFieldsDlg(CProjData* project, const CDefSettings* defaults,
                               FieldListServices services, CWnd* parent)
    : CObjectListDlg(kTemplateId, parent, kLayout), m_project(project), m_defaults(defaults),
      m_services(std::move(services)) {
    // Each menu command gets its own handler; command is captured by value because the loop
    // variable is gone when the handler runs.
    for (UINT command = kFirstAddFieldCommand; command <= kLastAddFieldCommand; ++command)
        MapCommand(command, [this, command] { OnAddFieldType(command); });
    m_list.onFocus = [this] { OnListSelChange(); };
}

BOOL CApplFieldsDlg::OnInitDialog() {
    CObjectListDlg::OnInitDialog();
    if (m_menu.Load(kAddMenu)) {
        for (int16_t type = 0; type < kFieldTypeCount; ++type) {
            const FieldTypeEntry& entry = *FieldTypeEntryOf(type);
            m_menu.SetItemText(entry.addCommand, entry.menuText);
            // Removal goes by command id, not position, so entries deleted earlier do not shift
            // the ones still to come.
            if (!m_services.offered[static_cast<std::size_t>(type)])
                m_menu.DeleteItem(entry.addCommand, MF_BYCOMMAND);
        }
        m_add.SetMenu(0, &m_menu);
    }
    FillList();
    OpenList();
    UpdateButtons();
    // FALSE tells Windows that the focus is already settled and keeps it from moving the focus to
    // the default control.
    return FALSE;
}

void CApplFieldsDlg::FillList() {
    FillObjectList(m_list, m_project->GetFields());
}

void CApplFieldsDlg::SelectField(const CField* field) {
    // The entry is found by the field's address, so the list must have been filled since the field
    // joined the project.
    m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(field), TRUE, TRUE);
}

CField* CApplFieldsDlg::SelectedField() const {
    return SelectedObject<CField>();
}

bool CApplFieldsDlg::UpdateButtons() {
    const CField* field = SelectedField();
    EnableButtons(field != nullptr, field && field->GetRoadGenerated());
    return field && !field->GetRoadGenerated();
}

void CApplFieldsDlg::ChooseDefaultButton(int id, bool focus, bool force) {
    // Delete is not among the accepted ids, so it cannot become the default button through here.
    if (id != kCloseId && id != kAddId && id != kDuplicateId &&
        !(id == kChangeId && m_list.GetCount() > 0))
        return;
    if (force || GetDefaultButton() != id)
        SetDefaultButton(id);
    if (focus)
        FocusControl(id);
}

void CApplFieldsDlg::OnListSelChange() {
    if (m_list.GetCount() == 0) {
        ChooseDefaultButton(kCloseId, false, false);
        return;
    }
    // UpdateButtons runs first, as part of the argument, so the buttons are current before the
    // default is chosen. Entries without a selection also lead to Duplicate, since it returns
    // false then.
    ChooseDefaultButton(UpdateButtons() ? kChangeId : kDuplicateId, false, true);
}

void CApplFieldsDlg::OnListDblClk() {
    const CField* field = SelectedField();
    if (field && !field->GetRoadGenerated())
        OnChange();
}

bool CApplFieldsDlg::RunFieldDlg(CField* existing, CField* working, int mode) {
    // The working field's type picks the dialog, so it must be set before the call; types without
    // a case of their own get the general dialog.
    const int16_t type = working->GetType();
    const int caption = FieldDialogCaption(type, mode);
    const FieldCoordinator& coordinator = m_services.coordinator;
    switch (static_cast<FieldType>(type)) {
    case FieldType::Softball:
        return CApplFieldSoftballDlg(existing, working, coordinator, m_project, caption, mode, this)
                   .DoModal() == IDOK;
    case FieldType::Baseball:
        return CApplFieldBaseballDlg(existing, working, coordinator, m_project, caption, mode, this)
                   .DoModal() == IDOK;
    case FieldType::AthleticTrack:
        return CApplFieldAthleticDlg(existing, working, coordinator, m_project, caption, mode, this)
                   .DoModal() == IDOK;
    default:
        return CApplFieldDlg(existing, working, coordinator, m_project, caption, mode, this)
                   .DoModal() == IDOK;
    }
}

void CApplFieldsDlg::ShowAdded(const CField* added) {
    if (m_services.changed)
        m_services.changed(kHintModel);
    // The refill has to come before the selection, because the new field has no entry until then.
    FillList();
    SelectField(added);
    UpdateButtons();
}

void CApplFieldsDlg::OnAddFieldType(UINT command) {
    const int16_t type = FieldTypeOfCommand(command);
    if (type >= 0)
        AddField(type);
}

void CApplFieldsDlg::AddField(int16_t type) {
    // The built-in values serve in three cases: no defaults at all, no entry for the type, or an
    // entry without a field. Otherwise the default is copied, so editing leaves it untouched.
    const CApplFieldDefault* entry = m_defaults ? m_defaults->GetFieldDefault(type) : nullptr;
    auto working = entry && entry->GetField() ? std::make_unique<CField>(*entry->GetField())
                                              : std::make_unique<CField>();
    working->SetType(type);
    // A default name that cannot be numbered on fails once: starting again
    // from it would only repeat the failure.
    std::string name = working->GetName();
    // A free default name is kept as it is; numbering starts only when a field already bears it.
    if (m_project->GetFields().FindByName(name) && !NextFreeName(m_project->GetFields(), name)) {
        ShowMessage(kMessageWarning, kMessageNoFurtherName);
        return;
    }
    working->SetName(name);
    // After Cancel the unique_ptr still owns the working copy and frees it.
    if (!RunFieldDlg(nullptr, working.get(), kModeAdd))
        return;
    // The project owns the committed field.
    const CField* added = working.release();
    ShowAdded(added);
    // A count of 1 means the list was empty before this add. Change becomes the default button
    // while the focus goes to Add. This must follow ShowAdded, as ChooseDefaultButton refuses
    // Change for an empty list.
    if (m_list.GetCount() == 1 && !m_add.IsSingleCommand()) {
        ChooseDefaultButton(kChangeId, false, true);
        FocusControl(kAddId);
    }
}

void CApplFieldsDlg::OnChange() {
    CField* field = SelectedField();
    if (!field || field->GetRoadGenerated())
        return;
    const auto working = std::make_unique<CField>(*field);
    if (RunFieldDlg(field, working.get(), kModeChange)) {
        const CListCalc& calcs = m_project->GetCalcs();
        // Runs from the last index down; with no calculations it starts at -1 and the body is
        // skipped.
        for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i) {
            CCalc* calc = calcs.GetAt(i);
            // Views close only for calculations on this field whose results are not valid after
            // the edit; an edit that leaves the results valid keeps them open.
            if (IsOnField(*calc, field) && !calc->GetResultsValid() && m_services.closeViews)
                m_services.closeViews(calc);
        }
        if (m_services.changed)
            m_services.changed(kHintLayout);
        FillList();
        SelectField(field);
    }
    UpdateButtons();
}

void CApplFieldsDlg::OnDuplicate() {
    CField* source = SelectedField();
    if (!source)
        return;
    std::string name = source->GetName();
    // The source itself bears the name, so a duplicate is numbered on in every case, without the
    // check AddField makes first.
    if (!NextFreeName(m_project->GetFields(), name)) {
        ShowMessage(kMessageWarning, kMessageNoFurtherName);
        return;
    }
    auto working = std::make_unique<CField>(*source);
    working->SetName(name);
    // Ownership is released only once the dialog has ended with OK and the project holds the copy.
    if (RunFieldDlg(source, working.get(), kModeDuplicate))
        ShowAdded(working.release());
    UpdateButtons();
}

void CApplFieldsDlg::OnDelete() {
    CField* field = SelectedField();
    // The road design's fields belong to it.
    if (!field || field->GetRoadGenerated())
        return;
    // The row is remembered now because the field's entry is gone after the refill.
    const int entry = m_list.GetCurSel();
    if (m_services.askDelete && !m_services.askDelete())
        return;
    // Must precede DeleteField, since the calculations are found through their grid's pointer to
    // the field. Unlike in OnChange, valid results make no difference: the views of every
    // calculation on the field close.
    if (m_services.closeViews) {
        const CListCalc& calcs = m_project->GetCalcs();
        for (int16_t i = static_cast<int16_t>(calcs.GetCount() - 1); i >= 0; --i)
            if (IsOnField(*calcs.GetAt(i), field))
                m_services.closeViews(calcs.GetAt(i));
    }
    m_project->DeleteField(m_project->GetFields().Find(field));
    if (m_services.changed)
        m_services.changed(kHintModel);
    FillList();
    const int count = m_list.GetCount();
    if (count > 0) {
        // The same row is selected again, now holding the next entry. Deleting row 1 of 4 selects
        // row 1; deleting row 3, the last, leaves 3 entries and selects row 2.
        m_list.SelectItem(entry < count ? entry : count - 1, TRUE, TRUE);
    } else {
        ChooseDefaultButton(kAddId, true, true);
    }
    UpdateButtons();
}

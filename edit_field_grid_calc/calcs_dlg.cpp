//-----------------------------------------------------------------------------
// The calculation list.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calcs_dlg.h"

#include <memory>
#include <string>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "road/pres_forms.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextCaption = 840;
constexpr int kTextGroup = 1265;
constexpr int kTextAdd = 1266;
constexpr int kTextChange = 1267;
constexpr int kTextDuplicate = 1268;
constexpr int kTextDefaultName = 2025;

constexpr int kGroupId = 2099;

// Messages.
constexpr int kMessageNoFurtherName = 129;

const ObjectListLayout kLayout = {
    CCalcsDlg::kListId,
    {CCalcsDlg::kAddId, CCalcsDlg::kChangeId, CCalcsDlg::kDuplicateId, CCalcsDlg::kDeleteId},
    false,
    kTextCaption,
    {{kGroupId, kTextGroup},
     {CCalcsDlg::kAddId, kTextAdd},
     {CCalcsDlg::kChangeId, kTextChange},
     {CCalcsDlg::kDuplicateId, kTextDuplicate},
     {CCalcsDlg::kDeleteId, kTextDelete},
     {CCalcsDlg::kCloseId, kTextClose}},
};

} // namespace

// The project and the defaults are kept as plain pointers and must outlive the dialog. The
// defaults may be null, which OnAdd tests.
CCalcsDlg::CCalcsDlg(CProjData* project, const CDefSettings* defaults, CalcEditServices services,
                     CWnd* parent)
    : CObjectListDlg(kTemplateId, parent, kLayout), m_project(project), m_defaults(defaults),
      m_services(std::move(services)) {
    MapCommand(kAddId, [this] { OnAdd(); });
}

BOOL CCalcsDlg::OnInitDialog() {
    CObjectListDlg::OnInitDialog();
    FillList();
    OpenList();
    UpdateButtons();
    // FALSE tells the dialog manager not to move the focus to its own default control.
    return FALSE;
}

void CCalcsDlg::FillList() {
    FillObjectList(m_list, m_project->GetCalcs());
}

void CCalcsDlg::SelectCalc(const CCalc* calc) {
    // The object's address is the key, so a selection can be restored after the list is refilled,
    // even if the name has changed.
    m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(calc), TRUE, TRUE);
}

// The optional index is the position in the project's list, which SetCalc and DeleteCalc take. It
// is -1 when nothing is selected.
CCalc* CCalcsDlg::SelectedCalc(int* index) const {
    CCalc* calc = SelectedObject<CCalc>();
    if (index)
        *index = calc ? m_project->GetCalcs().Find(calc) : -1;
    return calc;
}

void CCalcsDlg::UpdateButtons() {
    const CCalc* calc = SelectedCalc();
    EnableButtons(calc != nullptr, calc && calc->GetRoadGenerated());
}

void CCalcsDlg::ChooseDefaultButton(int id, bool focus) {
    // Change qualifies only while the list has entries. Other requests, such as Duplicate or
    // Delete, leave the default button and the focus alone.
    if (id != kCloseId && id != kAddId && !(id == kChangeId && m_list.GetCount() > 0))
        return;
    if (GetDefaultButton() != id)
        SetDefaultButton(id);
    if (focus)
        FocusControl(id);
}

void CCalcsDlg::OnListSelChange() {
    UpdateButtons();
    ChooseDefaultButton(kChangeId, false);
}

void CCalcsDlg::OnListDblClk() {
    const CCalc* calc = SelectedCalc();
    if (calc && !calc->GetRoadGenerated())
        OnChange();
}

// The dialog works on the caller's definition, and callers use it only when this returns true.
// They pass null for changed when the definition is to become a new calculation.
bool CCalcsDlg::RunCalcDlg(CCalcDef& working, const CCalcDef* changed, int mode) {
    CCalcDlg dialog(this, changed, &m_project->GetGrids(), &m_project->GetSwiMods(),
                    &m_project->GetObservers(), &m_project->GetRTables(), mode, m_services.check,
                    m_project->HasRoom() != 0, &working, m_services.edition);
    return dialog.DoModal() == IDOK;
}

void CCalcsDlg::AppendCalc(std::unique_ptr<CCalc> calc) {
    // Ownership passes to the project only if Add accepts the object. On a refusal the unique_ptr
    // still holds it and deletes it, and the list and the modified flag stay untouched.
    if (!m_project->GetCalcs().Add(calc.get()))
        return;
    const CCalc* added = calc.release();
    m_modified = true;
    FillList();
    SelectCalc(added);
}

void CCalcsDlg::OnAdd() {
    CListGrid& grids = m_project->GetGrids();
    CListSwiMod& modes = m_project->GetSwiMods();
    // A new definition starts with the first grid and the first switching mode, or with null where
    // the project has none.
    CCalcDef working(grids.GetCount() > 0 ? grids.GetAt(0) : nullptr,
                     modes.GetCount() > 0 ? modes.GetAt(0) : nullptr);
    const std::string base = GetText(kTextDefaultName);
    std::string name = base;
    // Each round continues from the last candidate, not from the base name, so the numbering
    // advances until a name is free or no further one can be formed.
    while (m_project->GetCalcs().FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kCalcNameLength)) {
            // The model's check refuses the taken name at OK.
            name = base;
            break;
        }
        name = next;
    }
    working.SetName(name);
    if (RunCalcDlg(working, nullptr, kCalcAdd)) {
        auto calc = std::make_unique<CCalc>(working);
        // The dialog edits only the definition; forms and presentation options come from the
        // defaults. Without defaults they keep what the CCalc constructor gave them.
        if (m_defaults) {
            calc->GetScreenForms() = m_defaults->screenForms;
            calc->GetReportForms() = m_defaults->reportForms;
            calc->GetPresOpt() = m_defaults->calcPresOpt;
        }
        AppendCalc(std::move(calc));
    }
    UpdateButtons();
}

void CCalcsDlg::OnChange() {
    int index = -1;
    CCalc* calc = SelectedCalc(&index);
    if (!calc || calc->GetRoadGenerated() || index < 0)
        return;
    // Editing a copy leaves the calculation unchanged on Cancel and lets the dialog compare
    // against the original definition.
    CCalcDef working(calc->GetDefinition());
    if (RunCalcDlg(working, &calc->GetDefinition(), kCalcChange)) {
        // SetCalc takes a whole calculation, so the new definition is put into a copy that carries
        // everything else along. The calc pointer is used again below, so SetCalc has to update
        // the object in place.
        const auto copy = std::make_unique<CCalc>(*calc);
        copy->SetDefinition(working);
        m_project->SetCalc(static_cast<int16_t>(index), *copy);
        m_modified = true;
        // Validity is read after SetCalc, so open views are closed only if the calculation has no
        // valid results once the change is in.
        if (!calc->GetResultsValid() && m_services.closeViews)
            m_services.closeViews(calc);
        FillList();
        SelectCalc(calc);
    }
    UpdateButtons();
}

void CCalcsDlg::OnDuplicate() {
    const CCalc* calc = SelectedCalc();
    if (!calc)
        return;
    std::string name = calc->GetName();
    // The selected calculation already holds the starting name, so at least one step is needed
    // before testing. If no further name can be formed, the command ends before the dialog opens.
    do {
        std::string next;
        if (!NextNumberedName(next, name, kCalcNameLength)) {
            ShowMessage(kMessageWarning, kMessageNoFurtherName);
            return;
        }
        name = next;
    } while (m_project->GetCalcs().FindByName(name));
    CCalcDef working(calc->GetDefinition());
    working.SetName(name);
    if (RunCalcDlg(working, nullptr, kCalcAdd)) {
        // Copying the calculation rather than building one from the definition keeps its forms and
        // options. Clearing the road flag makes the duplicate an ordinary entry that can be
        // changed and deleted, even when its source can't.
        auto copy = std::make_unique<CCalc>(*calc);
        copy->SetDefinition(working);
        copy->SetRoadGenerated(0);
        AppendCalc(std::move(copy));
    }
    UpdateButtons();
}

void CCalcsDlg::OnDelete() {
    int index = -1;
    CCalc* calc = SelectedCalc(&index);
    // The road design's calculations belong to it.
    if (!calc || calc->GetRoadGenerated() || index < 0)
        return;
    // If no question is supplied, the deletion goes ahead unasked.
    if (m_services.askDelete && !m_services.askDelete())
        return;
    // The views must be closed first, while the pointer still refers to an existing calculation.
    if (m_services.closeViews)
        m_services.closeViews(calc);
    m_project->DeleteCalc(static_cast<int16_t>(index));
    m_modified = true;
    FillList();
    const int count = m_list.GetCount();
    if (count > 0) {
        // The selection stays at the same position, or moves to the new last entry: deleting index
        // 1 of 5 selects 1 again, deleting index 4 selects 3.
        m_list.SelectItem(index < count ? index : count - 1, TRUE, TRUE);
    } else {
        // With an empty list ChooseDefaultButton would ignore Change, so Add becomes the default
        // and takes the focus.
        ChooseDefaultButton(kAddId, true);
    }
    UpdateButtons();
}

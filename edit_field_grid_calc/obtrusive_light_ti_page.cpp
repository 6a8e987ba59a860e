//-----------------------------------------------------------------------------
// The threshold increment page.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/obtrusive_light_ti_page.h"

#include <cfloat>

#include "controls/control_ops.h"
#include "controls/message.h"
#include "edit_field_grid_calc/obtrusive_light_table.h"
#include "model/field.h"
#include "project/proj_data.h"
#include "project/ti_calculation.h"

// Runs a dialog page whose table edits the working list of threshold increment calculations, row r
// showing list element r - 1. An edit reaches Notify, which sets the value in the calculation and
// calls ShowResult; that computes the calculation if it is not computed and shows the result.
// RefreshResults does the same for the whole list when the sheet reports changed luminaires, and
// it also works while the page has no window.
IMPLEMENT_DYNAMIC(CObtrusiveLightTIPage, COrvPropertyPage)

namespace {

// Dialog texts.
constexpr int kTextTitle = 2717;
constexpr int kTextGroup = 2718;
constexpr int kTextAdd = 2719;
constexpr int kTextDelete = 2720;
constexpr int kHeadings[] = {2721, 2722, 2723, 2724, 2725};

// Messages.
constexpr int kMessageNoObserver = 318;
constexpr int kMessageNoLums = 319;
constexpr int kMessageNoCarriageway = 320;

constexpr int kColObserver = 1;
constexpr int kColSwiMod = 2;
constexpr int kColViewTarget = 3;
constexpr int kColAdaptation = 4;
constexpr int kColResult = 5;
constexpr int kWidths[] = {11, 12, 15, 13, 10};
constexpr int kHeadingHeight = 2;

// Decides which fields are offered as view targets. OnAdd searches for the same two types, so the
// target it picks is of a kind that the combo column lists.
bool IsCarriageway(const CField& field) {
    const int16_t type = field.GetType();
    return type == static_cast<int16_t>(FieldType::SingleCarriageway) ||
           type == static_cast<int16_t>(FieldType::DualCarriageway);
}

// The last field of the type in the project's list, or null.
CField* LastFieldOf(const CListField& fields, FieldType type) {
    // Runs backwards, so the first match is the last field of the type. With an empty list i
    // starts at -1 and the result is null.
    for (int16_t i = static_cast<int16_t>(fields.GetCount() - 1); i >= 0; --i)
        if (fields.GetAt(i)->GetType() == static_cast<int16_t>(type))
            return fields.GetAt(i);
    return nullptr;
}

} // namespace

// Project and list stay the caller's; the page only keeps pointers and must not outlive their use.
CObtrusiveLightTIPage::CObtrusiveLightTIPage(CProjData* project, CListTICalculation* calcs)
    : COrvPropertyPage(kTemplateId, kTextTitle), m_project(project), m_list(calcs) {
    MapCommand(kAddId, [this] { OnAdd(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
}

CObtrusiveLightTIPage::~CObtrusiveLightTIPage() {
    // The table is destroyed after this body and must not notify the page any more.
    m_table.SetObserver(nullptr);
}

void CObtrusiveLightTIPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kTableId, m_table);
}

BOOL CObtrusiveLightTIPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kAddId, kTextAdd);
    SetControlText(kDeleteId, kTextDelete);

    m_table.Initialize(5, 0, 1, 1, 1, 1, this);
    m_table.SetRowHeight(0, kHeadingHeight);
    for (int col = 1; col <= 5; ++col) {
        m_table.SetColWidth(col, kWidths[col - 1]);
        m_table.SetCellTextId(col, 0, kHeadings[col - 1]);
    }
    // Columns 1 to 3 (observer, switching mode and view target) are combo boxes, a range that
    // Notify relies on as well.
    for (int col = kColObserver; col <= kColViewTarget; ++col)
        m_table.SetColCellType(col, kSheetComboBox);
    m_table.SetColCellType(kColAdaptation, kSheetFloat);
    m_table.SetColDecimals(kColAdaptation, 2);
    m_table.SetColFloatRange(kColAdaptation, kMinAdaptationCdM2, kMaxAdaptationCdM2);
    m_table.SetColCellType(kColResult, kSheetFloat);
    m_table.SetColDecimals(kColResult, 1);
    // The result has no practical upper bound; the column is locked because its value comes only
    // from the calculation.
    m_table.SetColFloatRange(kColResult, 0.0f, FLT_MAX);
    m_table.SetColLock(kColResult, kSheetLocked);
    AddObserverItems(m_table, kColObserver, *m_project);
    AddSwiModItems(m_table, kColSwiMod, *m_project);
    const CListField& fields = m_project->GetFields();
    // Only carriageways become view targets. The items must be in place before the rows are
    // filled, since FillRow selects them by pointer.
    for (int16_t i = 0; i < fields.GetCount(); ++i)
        if (IsCarriageway(*fields.GetAt(i)))
            m_table.AddColComboItem(kColViewTarget, fields.GetAt(i)->GetName(),
                                    reinterpret_cast<SheetItemValue>(fields.GetAt(i)));

    for (int16_t i = 0; i < m_list->GetCount(); ++i) {
        m_table.AddRow();
        FillRow(i);
    }
    m_table.SetObserver(this);
    if (m_table.GetRowCount() == 0) {
        FocusControl(kAddId);
    } else {
        m_table.SetActiveCell(1, 1);
        m_table.SetFocus();
    }
    UpdateDeleteButton();
    return FALSE;
}

void CObtrusiveLightTIPage::FillRow(int index) {
    const CTICalculation& calc = *m_list->GetAt(static_cast<int16_t>(index));
    const int row = index + 1;
    ShowResult(index);
    m_table.SetCellComboByData(kColObserver, row,
                               reinterpret_cast<SheetItemValue>(calc.GetObserver()));
    m_table.SetCellComboByData(kColSwiMod, row, reinterpret_cast<SheetItemValue>(calc.GetSwiMod()));
    m_table.SetCellComboByData(kColViewTarget, row,
                               reinterpret_cast<SheetItemValue>(calc.GetViewTarget()));
    m_table.SetCellFloat(kColAdaptation, row, calc.GetAdaptationLuminance());
}

// A negative result means there is no value to show, so the cell is emptied: 12.34 appears with
// one decimal as 12.3, while -1 leaves a blank.
void CObtrusiveLightTIPage::ShowResult(int index) {
    CTICalculation& calc = *m_list->GetAt(static_cast<int16_t>(index));
    if (!calc.IsComputed())
        calc.Compute(*m_project);
    const int row = index + 1;
    if (calc.GetResult() >= 0.0f)
        m_table.SetCellFloat(kColResult, row, calc.GetResult());
    else
        m_table.ClearCell(kColResult, row);
}

// The computing loop comes before the window check, so the working list is up to date even if the
// page was never opened. ShowResult then only has to display the values.
void CObtrusiveLightTIPage::RefreshResults() {
    for (int16_t i = 0; i < m_list->GetCount(); ++i) {
        CTICalculation& calc = *m_list->GetAt(i);
        if (!calc.IsComputed())
            calc.Compute(*m_project);
    }
    if (!GetSafeHwnd())
        return;
    // Bounded by the table's rows too, so that no result is written to a row that does not exist.
    for (int16_t i = 0; i < m_list->GetCount() && i < m_table.GetRowCount(); ++i)
        ShowResult(i);
}

void CObtrusiveLightTIPage::UpdateDeleteButton() {
    SetControlState(kDeleteId, m_table.HasSelectedRows() ? kStateEnabled : kStateDisabled);
}

void CObtrusiveLightTIPage::OnAdd() {
    if (m_project->GetObservers().GetCount() == 0) {
        ShowMessage(kMessageWarning, kMessageNoObserver);
        return;
    }
    const CListField& fields = m_project->GetFields();
    // A single carriageway wins over a dual one wherever it stands: with dual, single, dual the
    // second field is chosen. Only without any single carriageway is the last dual one taken.
    CField* target = LastFieldOf(fields, FieldType::SingleCarriageway);
    if (!target)
        target = LastFieldOf(fields, FieldType::DualCarriageway);
    if (!target) {
        ShowMessage(kMessageWarning, kMessageNoCarriageway);
        return;
    }
    // Missing luminaires do not prevent a calculation, but the user must confirm with Yes.
    if (m_project->GetLums().GetCount() == 0 && ShowMessage(kMessageYesNo, kMessageNoLums) != IDYES)
        return;
    const CListSwiMod& modes = m_project->GetSwiMods();
    auto* calc = new CTICalculation(m_project->GetObservers().GetAt(0),
                                    modes.GetCount() > 0 ? modes.GetAt(0) : nullptr, target,
                                    kNewAdaptationCdM2);
    BeginWaitCursor();
    // Computed here under the wait cursor, so that ShowResult, called through FillRow, normally
    // finds the result ready.
    calc->Compute(*m_project);
    EndWaitCursor();
    // If the list does not take the calculation, it still belongs to this method and is deleted;
    // no row is added then, which keeps rows and list in step.
    if (!m_list->Add(calc)) {
        delete calc;
        return;
    }
    m_table.AddRow();
    FillRow(m_list->GetCount() - 1);
}

void CObtrusiveLightTIPage::OnDelete() {
    DeleteSelectedRows(m_table, *m_list);
    // The selection was cleared with the deleted rows, so the button is disabled without asking
    // the table.
    SetControlState(kDeleteId, kStateDisabled);
}

void CObtrusiveLightTIPage::Notify(int subjectId, int code, int a, int b) {
    if (subjectId != kTableId)
        return;
    switch (code) {
    case kSheetNotifyChange: {
        // Row b maps to element b - 1; the heading row 0 and rows beyond the list are ignored.
        if (b < 1 || b > m_list->GetCount())
            break;
        CTICalculation& calc = *m_list->GetAt(static_cast<int16_t>(b - 1));
        // Only the three combo columns carry an object. For the other columns item is 0 and is not
        // used.
        const SheetItemValue item =
            a <= kColViewTarget ? m_table.GetCellComboData(a, b) : SheetItemValue{0};
        if (a == kColObserver) {
            calc.SetObserver(reinterpret_cast<CObserver*>(item));
        } else if (a == kColSwiMod) {
            calc.SetSwiMod(reinterpret_cast<CSwiMod*>(item));
        } else if (a == kColViewTarget) {
            calc.SetViewTarget(reinterpret_cast<CField*>(item));
        } else if (a == kColAdaptation) {
            // 0 or below is not a luminance: the previous one stays.
            const float luminance = m_table.GetCellFloat(a, b);
            if (luminance > 0.0f)
                calc.SetAdaptationLuminance(luminance);
        }
        ShowResult(b - 1);
        break;
    }
    // Takes over the adaptation luminance after each key, without waiting for a change event. The
    // active cell is used here instead of a and b. A cell that reads 0 is skipped and the previous
    // luminance stays; once it reads 0.5, that value is set and the result shown.
    case kSheetNotifyKeyUp: {
        const int row = m_table.GetActiveRow();
        if (m_table.GetActiveCol() == kColAdaptation && row >= 1 && row <= m_list->GetCount()) {
            const float luminance = m_table.GetCellFloat(kColAdaptation, row);
            if (luminance > 0.0f) {
                m_list->GetAt(static_cast<int16_t>(row - 1))->SetAdaptationLuminance(luminance);
                ShowResult(row - 1);
            }
        }
        // Keys can also change the row selection, so the button is checked after each one,
        // whatever the column.
        UpdateDeleteButton();
        break;
    }
    case kSheetNotifyClick:
    case kSheetNotifySelect:
        UpdateDeleteButton();
        break;
    default:
        break;
    }
}

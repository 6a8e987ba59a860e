//-----------------------------------------------------------------------------
// The maximum intensity page.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/obtrusive_light_mi_page.h"

#include "base/text_encoding.h"
#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/message_format.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"

// Runs a dialog page with two tables: one edits the working list of intensity calculations, the
// other lists the luminaires that conflict with the active row. Table row r stands for list
// element r - 1, so adding and deleting must change table and list together. An edit arrives in
// Notify and is written into the calculation; FillRow then shows the row again and computes the
// result if needed. FillConflicts computes nothing itself: it reads the stored results, so
// ShowResult must have handled the row before.
IMPLEMENT_DYNAMIC(CObtrusiveLightMIPage, COrvPropertyPage)

namespace {

// Dialog texts.
constexpr int kTextTitle = 2696;
constexpr int kTextCalcGroup = 2697;
constexpr int kTextAdd = 2698;
constexpr int kTextDelete = 2699;
constexpr int kTextConflicts = 2705;
constexpr int kTextConflictsOfRow = 2716; // takes the row number
constexpr int kCalcHeadings[] = {2700, 2701, 2702, 2703, 2704};
// Entry i heads column i + 1. Text 2704 is also the last heading of the calculation table, so
// changing it shows in both tables.
constexpr int kConflictHeadings[] = {2706, 2704, 2707, 2708, 2709};

// Messages.
constexpr int kMessageNoObserver = 316;
constexpr int kMessageNoLums = 317;

// Calculation table columns.
constexpr int kColObserver = 1;
constexpr int kColSwiMod = 2;
constexpr int kColLimit = 3;
constexpr int kColIntensity = 4;
constexpr int kColLumType = 5;
constexpr int kCalcWidths[] = {11, 12, 9, 9, 22};

// Conflicting-luminaires table columns.
constexpr int kColConflictIntensity = 1;
constexpr int kColConflictType = 2;
// The y and z coordinates follow in columns 4 and 5, reached as kColX + 1 and kColX + 2.
constexpr int kColX = 3;
constexpr int kConflictWidths[] = {10, 22, 11, 11, 11};

constexpr int kTypeNameLength = 45;
constexpr float kMaxIntensity = 1000000000.0f;
constexpr float kMaxCoordinate = 1000.0f;
constexpr int kNormalText = 0;
constexpr int kRedText = 2;

// Gives an empty string for a null luminaire or one without a type. Longer names are cut to the
// same 45 characters that the type columns accept.
CString TypeName(const CLum* lum) {
    const CLumType* type = lum ? lum->GetLumType() : nullptr;
    return type ? CString(std::string(FirstCharacters(type->GetName(), kTypeNameLength)))
                : CString();
}

} // namespace

// The page keeps plain pointers to the project and the list and deletes neither, so the caller
// must keep both alive while the page is in use.
CObtrusiveLightMIPage::CObtrusiveLightMIPage(CProjData* project, CListMICalculation* calcs,
                                             LumEditRun editLum, std::function<void()> lumsChanged)
    : COrvPropertyPage(kTemplateId, kTextTitle), m_project(project), m_list(calcs),
      m_editLum(std::move(editLum)), m_lumsChanged(std::move(lumsChanged)) {
    MapCommand(kAddId, [this] { OnAdd(); });
    MapCommand(kDeleteId, [this] { OnDelete(); });
}

CObtrusiveLightMIPage::~CObtrusiveLightMIPage() {
    // The tables are members and are destroyed after this body; with the observer cleared they can
    // no longer notify a page that is already half gone.
    m_calcs.SetObserver(nullptr);
    m_conflicts.SetObserver(nullptr);
}

void CObtrusiveLightMIPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kCalcTableId, m_calcs);
    DDX_Control(dx, kConflictTableId, m_conflicts);
}

BOOL CObtrusiveLightMIPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(kCalcGroupId, kTextCalcGroup);
    SetControlText(kConflictGroupId, kTextConflicts);
    SetControlText(kAddId, kTextAdd);
    SetControlText(kDeleteId, kTextDelete);

    m_calcs.Initialize(5, 0, 1, 1, 1, 1, this);
    // Row 0 is the heading row. Columns count from 1 and the arrays from 0, hence col - 1.
    for (int col = 1; col <= 5; ++col) {
        m_calcs.SetColWidth(col, kCalcWidths[col - 1]);
        m_calcs.SetCellTextId(col, 0, kCalcHeadings[col - 1]);
    }
    m_calcs.SetColCellType(kColObserver, kSheetComboBox);
    m_calcs.SetColCellType(kColSwiMod, kSheetComboBox);
    m_calcs.SetColCellType(kColLimit, kSheetFloat);
    m_calcs.SetColDecimals(kColLimit, 0);
    m_calcs.SetColFloatRange(kColLimit, 0.0f, kMaxMILimitCd);
    m_calcs.SetColCellType(kColIntensity, kSheetFloat);
    m_calcs.SetColDecimals(kColIntensity, 0);
    m_calcs.SetColFloatRange(kColIntensity, 0.0f, kMaxIntensity);
    m_calcs.SetColLock(kColIntensity, kSheetLocked);
    m_calcs.SetColCellType(kColLumType, kSheetButton);
    m_calcs.SetColLimits(kColLumType, 0, kTypeNameLength);
    // FillRow selects combo entries by object pointer, so the items must be in the columns before
    // FillTable runs.
    AddObserverItems(m_calcs, kColObserver, *m_project);
    AddSwiModItems(m_calcs, kColSwiMod, *m_project);

    m_conflicts.Initialize(5, 0, 1, 0, 0, 0, this);
    for (int col = 1; col <= 5; ++col) {
        m_conflicts.SetColWidth(col, kConflictWidths[col - 1]);
        m_conflicts.SetCellTextId(col, 0, kConflictHeadings[col - 1]);
        m_conflicts.SetColCellType(col, col == kColConflictType ? kSheetText : kSheetFloat);
        m_conflicts.SetColLock(col, kSheetLocked);
    }
    m_conflicts.SetColDecimals(kColConflictIntensity, 0);
    m_conflicts.SetColFloatRange(kColConflictIntensity, 0.0f, kMaxIntensity);
    m_conflicts.SetColLimits(kColConflictType, 0, kTypeNameLength);
    // Columns 3 to 5 are x, y and z, each with two decimals and limited to -1000 to 1000.
    for (int col = kColX; col <= kColX + 2; ++col) {
        m_conflicts.SetColDecimals(col, 2);
        m_conflicts.SetColFloatRange(col, -kMaxCoordinate, kMaxCoordinate);
    }

    FillTable();
    if (m_calcs.GetRowCount() == 0) {
        FocusControl(kAddId);
    } else {
        // FillConflicts works on the active row, so the active cell is set first.
        m_calcs.SetActiveCell(1, 1);
        FillConflicts();
        m_calcs.SetFocus();
    }
    m_calcs.SetObserver(this);
    UpdateDeleteButton();
    // FALSE tells the dialog that the focus has been set here and must not be moved to the first
    // control.
    return FALSE;
}

// Rebuilds every row from the list. Rows not yet computed are computed on the way, which is why
// the wait cursor is shown; drawing is off until all rows are in.
void CObtrusiveLightMIPage::FillTable() {
    BeginWaitCursor();
    m_calcs.SetRedraw(false);
    m_calcs.DeleteAllRows();
    for (int16_t i = 0; i < m_list->GetCount(); ++i) {
        m_calcs.AddRow();
        FillRow(i);
    }
    m_calcs.SetRedraw(true);
    EndWaitCursor();
}

// The index counts from 0 and the row from 1: index 2 fills row 3. The row must already exist in
// the table.
void CObtrusiveLightMIPage::FillRow(int index) {
    const CMICalculation& calc = *m_list->GetAt(static_cast<int16_t>(index));
    const int row = index + 1;
    m_calcs.SetCellComboByData(kColObserver, row,
                               reinterpret_cast<SheetItemValue>(calc.GetObserver()));
    m_calcs.SetCellComboByData(kColSwiMod, row, reinterpret_cast<SheetItemValue>(calc.GetSwiMod()));
    m_calcs.SetCellFloat(kColLimit, row, calc.GetLimit());
    ShowResult(index);
}

// Computes the calculation only when it has no valid result, then fills the two result cells. With
// no intensities both cells are emptied and the button is locked; otherwise the button opens the
// luminaire of element 0.
void CObtrusiveLightMIPage::ShowResult(int index) {
    CMICalculation& calc = *m_list->GetAt(static_cast<int16_t>(index));
    const int row = index + 1;
    if (!calc.IsComputed())
        calc.Compute(*m_project);
    if (calc.GetIntensities().GetCount() == 0) {
        m_calcs.ClearCell(kColIntensity, row);
        m_calcs.ClearCell(kColLumType, row);
        m_calcs.SetCellLock(kColLumType, row, kSheetLockedGrey);
        return;
    }
    // Element 0 is taken as the highest intensity, so this relies on the order of the list. A
    // negative value means the intensity could not be determined: the cell stays empty, but the
    // luminaire is still named.
    const float highest = calc.GetIntensities().GetAt(0);
    if (highest >= 0.0f)
        m_calcs.SetCellFloat(kColIntensity, row, highest);
    else
        m_calcs.ClearCell(kColIntensity, row);
    // The cell may still be locked from an earlier result without luminaires, so the lock is
    // lifted each time.
    m_calcs.SetCellLock(kColLumType, row, kSheetEditable);
    m_calcs.SetCellText(kColLumType, row, TypeName(calc.GetLums().GetAt(0)));
    // Only a value above the limit turns red: with a limit of 2500, 2600 is red, while 2500 and a
    // negative value stay normal.
    m_calcs.SetCellTextColor(kColLumType, row, calc.GetLimit() < highest ? kRedText : kNormalText);
}

// Rebuilds the lower list for the active calculation, hidden and without drawing until it is
// complete. With no calculations it restores the general title and moves the focus to the Add
// button, so that it is not left on a disabled Delete button.
void CObtrusiveLightMIPage::FillConflicts() {
    BeginWaitCursor();
    m_conflicts.ShowWindow(SW_HIDE);
    m_conflicts.SetRedraw(false);
    m_conflicts.DeleteAllRows();
    const int rows = m_calcs.GetRowCount();
    if (rows == 0 || m_list->GetCount() == 0) {
        SetControlText(kConflictGroupId, kTextConflicts);
        FocusControl(kAddId);
    } else {
        // The active row can be out of range after rows were deleted, for example 4 with 3 rows
        // left; row 1 is then used instead.
        int active = m_calcs.GetActiveRow();
        if (active < 1 || active > rows || active > m_list->GetCount())
            active = 1;
        // The title text comes from a text file: formatted safely.
        GetDlgItem(kConflictGroupId)
            ->SetWindowText(
                CString(FormatMessageText(std::string(GetText(kTextConflictsOfRow)), {active})));
        // The limit is read from the table cell, so FillRow must have written the row before.
        const float limit = m_calcs.GetCellFloat(kColLimit, active);
        const CMICalculation& calc = *m_list->GetAt(static_cast<int16_t>(active - 1));
        const CListFloat& intensities = calc.GetIntensities();
        // Index k runs in parallel through the intensities, the luminaires and the placement
        // indices of the calculation, so the three lists must have matching entries.
        for (int16_t k = 0; k < intensities.GetCount(); ++k) {
            const float intensity = intensities.GetAt(k);
            // With a limit of 1000, an intensity of 1200 is listed and 1000 is skipped. A value of
            // -1 is listed too, with its intensity cell left empty.
            if (intensity <= limit && intensity >= 0.0f)
                continue;
            m_conflicts.AddRow();
            const int row = m_conflicts.GetRowCount();
            if (intensity >= 0.0f)
                m_conflicts.SetCellFloat(kColConflictIntensity, row, intensity);
            const CLum* lum = calc.GetLums().GetAt(k);
            m_conflicts.SetCellText(kColConflictType, row, TypeName(lum));
            // The placement index selects which position of the luminaire is meant. Without a
            // luminaire the coordinate cells stay empty.
            if (lum) {
                const CVector3D& position = lum->GetPosition(calc.GetPlacementIndices().GetAt(k));
                // + 0 turns a negative zero into a plain one for the cell.
                m_conflicts.SetCellFloat(kColX, row, static_cast<float>(position.x + 0.0));
                m_conflicts.SetCellFloat(kColX + 1, row, static_cast<float>(position.y + 0.0));
                m_conflicts.SetCellFloat(kColX + 2, row, static_cast<float>(position.z + 0.0));
            }
        }
        if (m_conflicts.GetRowCount() > 0)
            m_conflicts.SetActiveCell(1, 1);
    }
    m_conflicts.SetRedraw(true);
    m_conflicts.ShowWindow(SW_SHOW);
    EndWaitCursor();
}

void CObtrusiveLightMIPage::UpdateDeleteButton() {
    SetControlState(kDeleteId, m_calcs.HasSelectedRows() ? kStateEnabled : kStateDisabled);
}

// An observer is required, whereas missing luminaires only lead to a question that must be
// answered with Yes. The new calculation starts with the first observer and the first switching
// mode, or none if the project has no modes.
void CObtrusiveLightMIPage::OnAdd() {
    if (m_project->GetObservers().GetCount() == 0) {
        ShowMessage(kMessageWarning, kMessageNoObserver);
        return;
    }
    if (m_project->GetLums().GetCount() == 0 && ShowMessage(kMessageYesNo, kMessageNoLums) != IDYES)
        return;
    const CListSwiMod& modes = m_project->GetSwiMods();
    auto* calc = new CMICalculation(m_project->GetObservers().GetAt(0),
                                    modes.GetCount() > 0 ? modes.GetAt(0) : nullptr, kNewMILimitCd);
    // The list owns the calculation only once Add has succeeded; until then it must be deleted
    // here.
    if (!m_list->Add(calc)) {
        delete calc;
        return;
    }
    // The list has already grown, so its last element belongs to the row added here: the third
    // calculation has index 2 and row 3.
    m_calcs.AddRow();
    FillRow(m_list->GetCount() - 1);
    FillConflicts();
}

void CObtrusiveLightMIPage::OnDelete() {
    DeleteSelectedRows(m_calcs, *m_list);
    // DeleteSelectedRows has cleared the selection, so there is nothing left to delete. The
    // conflicts are refilled because they may show a calculation that is gone.
    SetControlState(kDeleteId, kStateDisabled);
    FillConflicts();
}

// Does nothing for an index out of range, a calculation without luminaires or an empty editor
// function. Afterwards the results are only marked invalid; the FillTable call that follows in
// Notify computes them again.
void CObtrusiveLightMIPage::EditBrightestLum(int index) {
    if (index < 0 || index >= m_list->GetCount())
        return;
    const CMICalculation& calc = *m_list->GetAt(static_cast<int16_t>(index));
    if (calc.GetLums().GetCount() == 0 || !m_editLum)
        return;
    m_editLum(calc.GetLums().GetAt(0), this);
    // The editor commits into the project and may have moved, replaced or
    // deleted luminaires: no working result may outlive that.
    m_list->InvalidateAll();
    if (m_lumsChanged)
        m_lumsChanged();
}

// For the events handled by cell, a is the column and b the row. Events of the conflict table are
// ignored.
void CObtrusiveLightMIPage::Notify(int subjectId, int code, int a, int b) {
    if (subjectId != kCalcTableId)
        return;
    switch (code) {
    case kSheetNotifyButton:
        if (a != kColLumType)
            break;
        // The editor may have changed luminaires that count in other rows as well, so the whole
        // table is rebuilt and not just row b.
        EditBrightestLum(b - 1);
        FillTable();
        FillConflicts();
        m_calcs.SetActiveCell(kColLumType, b);
        break;
    case kSheetNotifyChange: {
        if (b < 1 || b > m_list->GetCount())
            break;
        CMICalculation& calc = *m_list->GetAt(static_cast<int16_t>(b - 1));
        // The combo data are the object addresses stored by AddObserverItems and AddSwiModItems,
        // which is what makes the casts back valid.
        if (a == kColObserver)
            calc.SetObserver(reinterpret_cast<CObserver*>(m_calcs.GetCellComboData(a, b)));
        else if (a == kColSwiMod)
            calc.SetSwiMod(reinterpret_cast<CSwiMod*>(m_calcs.GetCellComboData(a, b)));
        else if (a == kColLimit)
            calc.SetLimit(m_calcs.GetCellFloat(a, b));
        FillRow(b - 1);
        FillConflicts();
        break;
    }
    case kSheetNotifyClick:
    case kSheetNotifySelect:
        UpdateDeleteButton();
        break;
    case kSheetNotifyLeaveCell:
        // Moving within one row leaves the conflicts as they are, so they are rebuilt only when
        // the row differs.
        if (b != m_calcs.GetActiveRow()) {
            UpdateDeleteButton();
            FillConflicts();
        }
        break;
    default:
        break;
    }
}

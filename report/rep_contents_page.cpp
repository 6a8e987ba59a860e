//-----------------------------------------------------------------------------
// CRepContentsPage.
//-----------------------------------------------------------------------------
#include "report/rep_contents_page.h"

#include "calc/calculation.h"
#include "report/rep_pres_forms.h"
#include "road/pres_forms.h"

IMPLEMENT_DYNAMIC(CRepContentsPage, CRepComponentListPage)

namespace {

constexpr int kCaptionText = 1443;

constexpr int kGroupBox = 12013;
constexpr int kExcludedLabel = 12027;
constexpr int kIncludedLabel = 12030;
constexpr int kTexts[][2] = {{kGroupBox, 519},
                             {kExcludedLabel, 520},
                             {kIncludedLabel, 508},
                             {CRepContentsPage::kAddButton, 517},
                             {CRepContentsPage::kRemoveButton, 518}};

// Column widths in characters, and the header texts (0: none), by column 1 to 8.
constexpr int kColumnWidths[CRepContentsPage::kColumnCount] = {11, 7, 2, 7, 7, 7, 7, 7};
// The entries are indexed by column less one, so the 0 in third place belongs to column 3, the
// spacer, whose header cell is left unset.
constexpr int kHeaderTexts[CRepContentsPage::kColumnCount] = {1206, 501, 0,   507,
                                                              503,  504, 505, 506};
constexpr int kHeaderRowHeight = 2;
// The header column shows nothing; narrow, so that the eight columns fit.
constexpr int kHeaderColWidth = 2;
constexpr int kColSpacer = 3;

// Grid set-up: whole rows selected, in the operation mode of the
// program's other grids.
constexpr int kSelectRows = 1;
constexpr int kOperationMode = 1;

} // namespace

// The closing true selects the project behaviour of the shared list page. Both containers are kept
// as pointers, so edits in the grid reach the sheet's data at once, without waiting for the page
// to be left.
CRepContentsPage::CRepContentsPage(const RepSetupEdition& edition, CRepLayout* layout,
                                   CListCalc* calcs, std::vector<CPresForms>* forms)
    : CRepComponentListPage(kTemplateId, kCaptionText, edition, layout,
                            {kExcludedList, kIncludedList, kAddButton, kRemoveButton}, true),
      m_calcs(calcs), m_forms(forms), m_grid(kGridId) {}

void CRepContentsPage::DoDataExchange(CDataExchange* dx) {
    CRepComponentListPage::DoDataExchange(dx);
    DDX_Control(dx, kGridId, m_grid);
}

BOOL CRepContentsPage::OnInitDialog() {
    CRepComponentListPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);

    const int rows = m_calcs->GetCount();
    // Redrawing stays off until the grid is complete, so the user does not see it being built cell
    // by cell.
    m_grid.SetRedraw(false);
    m_grid.Initialize(kColumnCount, rows, 1, 1, kSelectRows, kOperationMode, this);
    for (int col = 1; col <= kColumnCount; ++col) {
        m_grid.SetColWidth(col, kColumnWidths[col - 1]);
        if (kHeaderTexts[col - 1])
            m_grid.SetCellTextId(col, 0, kHeaderTexts[col - 1]);
    }
    m_grid.SetRowHeight(0, kHeaderRowHeight);
    m_grid.SetColWidth(0, kHeaderColWidth);
    // The name and the spacer are locked text, leaving the check boxes as the cells to edit. The
    // form columns are locked or freed row by row in LockForms.
    m_grid.SetColCellType(kColName, kSheetText);
    m_grid.SetColLock(kColName, kSheetLocked);
    m_grid.SetColCellType(kColSpacer, kSheetText);
    m_grid.SetColLock(kColSpacer, kSheetLocked);
    m_grid.SetColCellType(kColIncluded, kSheetCheckBox);
    for (int form = 0; form < kRepFormCount; ++form)
        m_grid.SetColCellType(kColFirstForm + form, kSheetCheckBox);
    // Row 0 holds the headers, so calculations take rows 1 to rows and row n shows index n - 1 of
    // both containers.
    for (int row = 1; row <= rows; ++row)
        FillRow(row);
    // Registered only now, so that filling raises no notifications.
    m_grid.SetObserver(this);
    m_grid.SetRedraw(true);
    return TRUE;
}

// There must be a forms record for each calculation, because the vector is indexed without a range
// check. The locks are set last, from the same include switch that the row shows.
void CRepContentsPage::FillRow(int row) {
    const CPresForms& forms = (*m_forms)[static_cast<size_t>(row - 1)];
    m_grid.SetCellText(kColName, row, m_calcs->GetAt(static_cast<int16_t>(row - 1))->GetName());
    m_grid.SetCellCheckQuiet(kColIncluded, row, forms.GetIncluded() != 0);
    for (int form = 0; form < kRepFormCount; ++form)
        m_grid.SetCellCheckQuiet(kColFirstForm + form, row, GetRepForm(forms, form) != 0);
    LockForms(row, forms.GetIncluded() != 0);
}

// Only the locks change, not the ticks or the working record. A calculation that is excluded and
// then included again therefore still has its earlier choice of forms.
void CRepContentsPage::LockForms(int row, bool included) {
    for (int form = 0; form < kRepFormCount; ++form)
        m_grid.SetCellLock(kColFirstForm + form, row, included ? kSheetEditable : kSheetLocked);
}

// The new state is read back from the grid rather than passed in, so a repeated notification for
// the same cell stores the same value again. Header rows and rows past the last calculation have
// no record and are ignored.
void CRepContentsPage::CellChanged(int col, int row) {
    if (row < 1 || row > m_calcs->GetCount())
        return;
    CPresForms& forms = (*m_forms)[static_cast<size_t>(row - 1)];
    const bool on = m_grid.GetCellCheck(col, row);
    if (col == kColIncluded) {
        forms.SetIncluded(on ? 1 : 0);
        LockForms(row, on);
    } else if (col >= kColFirstForm && col < kColFirstForm + kRepFormCount) {
        // The column gives the form number: column 6 is form 6 - 4 = 2, the third form. The name
        // and spacer columns match neither branch.
        SetRepForm(forms, col - kColFirstForm, on ? 1 : 0);
    }
}

// The grid, the list of calculations and the forms records must be swapped together, since nothing
// but the common index ties a row to its data.
void CRepContentsPage::MoveRow(int step) {
    int row = 0;
    if (m_grid.GetSelectedRowCount() != 1 || !m_grid.GetFirstSelectedRow(&row) || row < 1 ||
        row > m_calcs->GetCount())
        return;
    // This comes before the edge test, so it also applies to a key press that only beeps.
    m_grid.IgnoreNextKey();
    const int to = row + step;
    // The order does not wrap round: from row 1 a step of -1 gives 0, which beeps and changes
    // nothing.
    if (to < 1 || to > m_calcs->GetCount()) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    // Grid rows count from 1 and the containers from 0. Moving row 3 up swaps rows 3 and 2 and, in
    // both containers, indices 2 and 1.
    m_grid.SwapRows(row, to);
    m_calcs->Swap(static_cast<int16_t>(row - 1), static_cast<int16_t>(to - 1));
    std::swap((*m_forms)[static_cast<size_t>(row - 1)], (*m_forms)[static_cast<size_t>(to - 1)]);
    // The selection follows the calculation, so pressing the same keys again moves it further.
    m_grid.SelectRow(to);
}

// The meaning of a and b depends on the code: column and row for a changed cell, key and modifier
// flags for a key press. Both cell codes lead to the same update.
void CRepContentsPage::Notify(int subjectId, int code, int a, int b) {
    if (subjectId != kGridId)
        return;
    if (code == kSheetNotifyButton || code == kSheetNotifyChange) {
        CellChanged(a, b);
    } else if (code == kSheetNotifyKeyDown && (b & sheet::kCtrlKey)) {
        if (a == VK_UP)
            MoveRow(-1);
        else if (a == VK_DOWN)
            MoveRow(1);
    }
}

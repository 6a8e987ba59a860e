//-----------------------------------------------------------------------------
// The presentation dialog.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_dlg.h"

#include <algorithm>

#include "calc/calculation.h"
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextCaption = 446;
constexpr int kTextGroup = 571;
constexpr int kTextOptions = 449;
constexpr int kTextShowResults = 456;
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kGroupId = 2027;

// The separator column between the presented switch and the views; its
// header is a single blank.
constexpr int kColSeparator = 3;
constexpr const char* kSeparatorHeader = " ";

// Widths and header texts of columns 1 to 8 (the separator has none).
constexpr int kColWidths[CCalcPresDlg::kColumnCount] = {12, 7, 1, 7, 7, 7, 7, 7};
// Both arrays are indexed by column minus one: column 4 has width kColWidths[3] = 7 and header
// text kHeaderTexts[3] = 454. The 0 of column 3 is never looked up, since the separator's header
// is set as plain text.
constexpr int kHeaderTexts[CCalcPresDlg::kColumnCount] = {572, 447, 0, 454, 450, 451, 452, 453};
constexpr int kHeaderRowHeight = 2;
// The row headers hold nothing; the switches get the room.
constexpr int kRowHeaderWidth = 2;

// The switch of the forms that a check box column shows.
struct FormSwitch {
    // Sheet column, counted from 1 because column 0 holds the row headers. The member pointers let
    // one loop fill the check boxes and one statement store a change.
    int col;
    int16_t (CPresForms::*get)() const;
    void (CPresForms::*set)(int16_t);
};
constexpr FormSwitch kFormSwitches[] = {
    {CCalcPresDlg::kColPresented, &CPresForms::GetIncluded, &CPresForms::SetIncluded},
    {4, &CPresForms::GetTextualTable, &CPresForms::SetTextualTable},
    {5, &CPresForms::GetGraphicalTable, &CPresForms::SetGraphicalTable},
    {6, &CPresForms::GetIsoContours, &CPresForms::SetIsoContours},
    {7, &CPresForms::GetFilledIsoContours, &CPresForms::SetFilledIsoContours},
    {8, &CPresForms::GetMountainPlot, &CPresForms::SetMountainPlot},
};

// Null for a column without a switch.
const FormSwitch* SwitchOf(int col) {
    for (const FormSwitch& formSwitch : kFormSwitches)
        if (formSwitch.col == col)
            return &formSwitch;
    return nullptr;
}

} // namespace

CCalcPresDlg::CCalcPresDlg(CProjData* project, CalcPresServices services, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_services(std::move(services)) {
    // Only pointers are collected; the calculations stay with the project. From here on index i of
    // m_calcs and of m_forms and sheet row i + 1 stand for the same calculation, so neither vector
    // may change its order alone.
    const CListCalc& calcs = project->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i)
        m_calcs.push_back(calcs.GetAt(i));
    CopyPresForms();
    MapCommand(kOptionsId, [this] { OnOptions(); });
    MapCommand(kShowResultsId, [this] { OnShowResults(); });
}

CCalcPresDlg::~CCalcPresDlg() {
    // Taken off first, so that nothing the sheet reports while the window goes down reaches a
    // dialog under destruction.
    m_sheet.SetObserver(nullptr);
    if (GetSafeHwnd())
        DestroyWindow();
}

void CCalcPresDlg::CopyPresForms() {
    // The dialog works on copies: ticks change m_forms, and the calculations see them only through
    // StorePresForms.
    m_forms.clear();
    for (const CCalc* calc : m_calcs)
        m_forms.push_back(calc->GetScreenForms());
}

void CCalcPresDlg::StorePresForms() {
    // Testing before decrementing keeps the unsigned index right: with three calculations it runs
    // 2, 1, 0, and with none the loop ends at once instead of wrapping.
    for (std::size_t i = m_calcs.size(); i-- > 0;)
        m_calcs[i]->GetScreenForms() = m_forms[i];
}

void CCalcPresDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kSheetId, m_sheet);
}

BOOL CCalcPresDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kOptionsId, kTextOptions);
    SetControlText(kShowResultsId, kTextShowResults);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, kTextCancel);

    const int rows = static_cast<int>(m_calcs.size());
    m_sheet.Initialize(kColumnCount, rows, 1, 1, 1, 1, this);
    m_sheet.SetRedraw(false);
    m_sheet.SetRowHeight(0, kHeaderRowHeight);
    m_sheet.SetColWidth(0, kRowHeaderWidth);
    for (int col = 1; col <= kColumnCount; ++col) {
        m_sheet.SetColWidth(col, kColWidths[col - 1]);
        if (col == kColSeparator || col == kColName) {
            m_sheet.SetColCellType(col, kSheetText);
            m_sheet.SetColLock(col, kSheetLocked);
        } else {
            m_sheet.SetColCellType(col, kSheetCheckBox);
        }
        if (col == kColSeparator)
            m_sheet.SetCellText(col, 0, kSeparatorHeader);
        else
            m_sheet.SetCellTextId(col, 0, kHeaderTexts[col - 1]);
    }
    for (int row = 1; row <= rows; ++row) {
        const CPresForms& forms = m_forms[static_cast<std::size_t>(row - 1)];
        m_sheet.SetCellText(kColName, row, m_calcs[static_cast<std::size_t>(row - 1)]->GetName());
        for (const FormSwitch& formSwitch : kFormSwitches)
            m_sheet.SetCellCheckQuiet(formSwitch.col, row, (forms.*formSwitch.get)() != 0);
        UpdateRowLocks(row, forms.GetIncluded() != 0);
    }
    m_sheet.SetRedraw(true);
    m_sheet.SetObserver(this);
    UpdateButtons();
    return TRUE;
}

void CCalcPresDlg::UpdateRowLocks(int row, bool presented) {
    // Only the locks change. The view ticks of a calculation that is not presented stay in the
    // sheet and in m_forms, and are there again when it is presented.
    for (int col = kColFirstView; col <= kColLastView; ++col)
        m_sheet.SetCellLock(col, row, presented ? kSheetEditable : kSheetLockedGrey);
}

void CCalcPresDlg::UpdateButtons() {
    // The options belong to one calculation, so exactly one selected row is needed; with none or
    // several the button is greyed.
    SetControlState(kOptionsId,
                    m_sheet.GetSelectedRowCount() == 1 ? kStateEnabled : kStateDisabled);
    SetControlState(kShowResultsId, m_calcs.empty() ? kStateDisabled : kStateEnabled);
}

void CCalcPresDlg::Notify(int subjectId, int code, int col, int row) {
    if (subjectId != kSheetId)
        return;
    const int rows = static_cast<int>(m_calcs.size());
    switch (code) {
    case kSheetNotifyClick:
    case kSheetNotifySelect:
        // A drag over rows selects them without a click.
        UpdateButtons();
        break;
    case kSheetNotifyDoubleClick:
        // A double click on a check box column opens nothing, and row 0, the header, is ruled out
        // by the lower bound.
        if ((col == 0 || col == kColName) && row >= 1 && row <= rows)
            RunOptionsSheet(row);
        break;
    case kSheetNotifyButton: {
        if (row < 1 || row > rows)
            break;
        const FormSwitch* formSwitch = SwitchOf(col);
        if (!formSwitch)
            break;
        // Reads the tick back from the sheet and stores it as 1 or 0 in the row's copy. A change
        // in the presented column also has to free or lock the row's views at once.
        const bool on = m_sheet.GetCellCheck(col, row);
        (m_forms[static_cast<std::size_t>(row - 1)].*formSwitch->set)(on ? 1 : 0);
        if (col == kColPresented)
            UpdateRowLocks(row, on);
        break;
    }
    default:
        break;
    }
}

void CCalcPresDlg::OnOptions() {
    int row = 0;
    if (m_sheet.GetFirstSelectedRow(&row))
        RunOptionsSheet(row);
}

void CCalcPresDlg::RunOptionsSheet(int row) {
    if (row < 1 || row > static_cast<int>(m_calcs.size()))
        return;
    CCalc* calc = m_calcs[static_cast<std::size_t>(row - 1)];
    // Only the first state is kept. If the sheet is opened twice for a calculation, a second copy
    // would hold options already changed by the first visit, and cancel would restore those.
    if (std::none_of(m_originalOptions.begin(), m_originalOptions.end(),
                     [calc](const auto& original) { return original.first == calc; }))
        m_originalOptions.emplace_back(calc, calc->GetPresOpt());
    CCalcPresOptSheet sheet(kOptionsCaption, calc, m_services);
    sheet.DoModal();
}

void CCalcPresDlg::EndDialog(int result) {
    // Each result but IDOK undoes the option changes. They sit in the calculations already, unlike
    // the ticks, which are simply dropped with m_forms. Clearing the list keeps a second call from
    // undoing again.
    if (result != IDOK) {
        for (auto& [calc, options] : m_originalOptions) {
            calc->GetPresOpt() = options;
            // Lines traced meanwhile may follow the levels now undone.
            calc->DeleteIsoLines();
        }
        m_originalOptions.clear();
    }
    COrvDialog::EndDialog(result);
}

void CCalcPresDlg::OnOK() {
    StorePresForms();
    EndDialog(IDOK);
}

void CCalcPresDlg::OnShowResults() {
    StorePresForms();
    // Both OK and this button end with IDOK; the flag is what tells them apart afterwards.
    m_showResults = true;
    EndDialog(IDOK);
}

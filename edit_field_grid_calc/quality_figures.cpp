//-----------------------------------------------------------------------------
// The quality figures dialog.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/quality_figures.h"

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_ops.h"
#include "controls/value_formatter.h"
#include "edit_field_grid_calc/calc_dlg.h"
#include "model/calc_pres_opt.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextCaption = 483;
constexpr int kTextDetails = 1264;
constexpr int kTextCalculateAll = 488;
constexpr int kTextFirstResultType = 1948; // direct, indirect, both
constexpr int kTextIlluminance = 1270;
constexpr int kTextLuminance = 1271;
constexpr int kTextGlareRating = 1272;
constexpr int kTextNotComputed = 1666;

// Columns.
constexpr int kColName = 1;
constexpr int kColResultType = 2;
constexpr int kColQuantity = 3;
constexpr int kColAverage = 4;
constexpr int kColMinimum = 5;
constexpr int kColMaximum = 6;
constexpr int kColMinAvg = 7;
constexpr int kColMinMax = 8;
constexpr int kColFirstObserver = 9; // to 14, one per lane
constexpr int kColLowestObserver = 15;
constexpr int kColThresholdIncrement = 16;
constexpr int kColGlareMark = 17;
constexpr int kFirstFigureCol = kColAverage;

constexpr int kNameWidth = 22;
constexpr int kFigureWidth = 8;
constexpr int kRowHeaderWidth = 2;

// Header texts, columns 1 to 17.
constexpr int kHeaderTexts[CQualityFigures::kColumnCount] = {
    484, 1947, 1263, 487, 830, 831, 485, 486, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 1664, 1665};

// Decimals of the ratios and lengthwise uniformities, and of TI and G.
constexpr int kRatioDecimals = 2;
constexpr int kOneDecimal = 1;

// Kinds other than illuminance and luminance fall through to the glare rating text.
int QuantityText(const CCalcDef& def) {
    switch (def.GetQuantityKind()) {
    case kQuantityIlluminance:
        return kTextIlluminance;
    case kQuantityLuminance:
        return kTextLuminance;
    default:
        return kTextGlareRating;
    }
}

} // namespace

// The mapped commands capture this, so they are tied to this one object, which the header makes
// non-copyable.
CQualityFigures::CQualityFigures(CProjData* project, CalcEditServices services, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_project(project), m_services(std::move(services)) {
    MapCommand(kCalculateAllId, [this] { OnCalculateAll(); });
    MapCommand(kDetailsId, [this] { OnDetails(); });
}

// Detaching comes before DestroyWindow, so that nothing the sheet sends while its window goes can
// reach Notify.
CQualityFigures::~CQualityFigures() {
    m_sheet.SetObserver(nullptr);
    if (GetSafeHwnd())
        DestroyWindow();
}

void CQualityFigures::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kSheetId, m_sheet);
}

BOOL CQualityFigures::OnInitDialog() {
    COrvDialog::OnInitDialog();
    m_calculated = false;
    // The row count is fixed here. FillRows writes to rows 1 to GetCount() and adds none.
    m_sheet.Initialize(kColumnCount, m_project->GetCalcs().GetCount(), 1, 1, 1, 1, this);
    m_sheet.SetRedraw(false);
    // The row headers hold nothing; the figures get the room.
    m_sheet.SetColWidth(0, kRowHeaderWidth);
    // Columns count from 1 but the header array from 0, so column 4 takes entry 3. The float type
    // set for columns 4 to 8 is a default: SetFigure sets the type again cell by cell.
    for (int col = 1; col <= kColumnCount; ++col) {
        m_sheet.SetColWidth(col, col == kColName ? kNameWidth : kFigureWidth);
        m_sheet.SetCellTextId(col, 0, kHeaderTexts[col - 1]);
        m_sheet.SetColCellType(col,
                               col >= kColAverage && col <= kColMinMax ? kSheetFloat : kSheetText);
    }
    m_sheet.SetSheetLock(kSheetLocked);
    FillRows();
    UpdateButtons();
    m_sheet.SetRedraw(true);
    m_sheet.SetObserver(this);
    SetCaption(kTextCaption);
    SetControlText(kDetailsId, kTextDetails);
    SetControlText(kCalculateAllId, kTextCalculateAll);
    SetControlText(IDCANCEL, kTextClose);
    return TRUE;
}

// The type is set before the content because a refill can turn a not-computed text into a number
// or back. The column is marked used in both cases, so a column holding nothing but not-computed
// texts still shows.
void CQualityFigures::SetFigure(int col, int row, bool computed, float value, int decimals) {
    if (computed) {
        m_sheet.SetCellType(col, row, kSheetFloat);
        m_sheet.SetCellDecimals(col, row, decimals);
        m_sheet.SetCellFloat(col, row, value);
    } else {
        m_sheet.SetCellType(col, row, kSheetText);
        m_sheet.SetCellTextId(col, row, kTextNotComputed);
    }
    m_used[static_cast<std::size_t>(col)] = true;
}

// Rewrites the rows from the project and rebuilds m_allComputed and m_used from scratch. Columns
// can be shown or hidden only after the loop, since one row with a figure is enough to keep a
// column. Callers run UpdateButtons afterwards, as it reads m_allComputed.
void CQualityFigures::FillRows() {
    m_allComputed = true;
    m_used.fill(false);
    const CListCalc& calcs = m_project->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalc& calc = *calcs.GetAt(i);
        const CCalcDef& def = calc.GetDefinition();
        const int row = i + 1;
        // A figure that is switched off or has no valid result is not written below, so what an
        // earlier fill left there has to go first.
        m_sheet.ClearRange(kFirstFigureCol, row, kColumnCount, row);
        m_sheet.SetCellText(kColName, row, def.GetName());
        m_sheet.SetCellTextId(kColQuantity, row, QuantityText(def));
        // Result types 0 to 2 select consecutive texts: type 2 gives 1948 + 2 = 1950. For other
        // values the cell is not written.
        const int resultType = def.GetResultType();
        if (resultType >= 0 && resultType <= 2)
            m_sheet.SetCellTextId(kColResultType, row, kTextFirstResultType + resultType);
        // Such a row keeps its name and quantity but no figures, and it marks no column as used. A
        // single one is enough to keep Calculate All enabled.
        if (!calc.GetResultsValid()) {
            m_allComputed = false;
            continue;
        }
        const CCalcPresQualityFig& switches = calc.GetPresOpt().GetQualityFig();
        // Derived from the average and shared by average, minimum and maximum, so the three read
        // with the same precision within a row.
        const int valueDecimals = CValueFormatter::DecimalsFor(calc.GetAverage(), 2, 2);
        const int16_t kind = def.GetKind();
        // Rows of unified glare rating leave columns 4 to 8 empty whatever their switches say.
        if (kind != static_cast<int16_t>(CalcKind::UnifiedGlareRating)) {
            // Without statistics (no included point, or figures the stored
            // values contradict), or without a divisor, a figure is none.
            const bool statistics = calc.HasStatistics() != 0;
            if (switches.average)
                SetFigure(kColAverage, row, statistics, calc.GetAverage(), valueDecimals);
            if (switches.minimum)
                SetFigure(kColMinimum, row, statistics, calc.GetMinimum(), valueDecimals);
            if (switches.maximum)
                SetFigure(kColMaximum, row, statistics, calc.GetMaximum(), valueDecimals);
            if (switches.minAvg)
                SetFigure(kColMinAvg, row, calc.HasMinAvgUniformity() != 0,
                          calc.GetMinAvgUniformity(), kRatioDecimals);
            if (switches.minMax)
                SetFigure(kColMinMax, row, calc.HasMinMaxUniformity() != 0,
                          calc.GetMinMaxUniformity(), kRatioDecimals);
        }
        // Columns 9 to 17 are written for road luminance alone; other kinds are finished here.
        if (kind != static_cast<int16_t>(CalcKind::RoadLuminance))
            continue;
        // Inside the lambda i is the observer's index and hides the loop's i; row still refers to
        // the current calculation.
        const auto observer = [&](int col, int i) {
            SetFigure(col, row, calc.HasObserverValue(i) != 0, calc.GetObserverValue(i),
                      kRatioDecimals);
        };
        // The worst case puts a single figure in column 15, taken from the observer with the
        // lowest value.
        if (switches.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseWorst) {
            observer(kColLowestObserver, calc.GetLowestObserver());
        } else if (switches.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseAll) {
            // An own observer is a single one, at index 0, and shares column 15 with the worst
            // case. Otherwise lane n goes to column 9 + n, so three lanes fill columns 9, 10 and
            // 11. The loop also ends at kObserverSlots, however many lanes the definition has.
            if (def.GetObserverMethod() == kOwnObserver)
                observer(kColLowestObserver, 0);
            else
                for (int lane = 0; lane < def.GetLanes() && lane < kObserverSlots; ++lane)
                    observer(kColFirstObserver + lane, lane);
        }
        if (switches.thresholdIncrement)
            SetFigure(kColThresholdIncrement, row, calc.HasThresholdIncrement() != 0,
                      calc.GetThresholdIncrement(), kOneDecimal);
        if (switches.glareMark)
            SetFigure(kColGlareMark, row, calc.HasGlareMark() != 0, calc.GetGlareMark(),
                      kOneDecimal);
    }
    // This column depends on the edition and not on the rows, so it stays out of m_used.
    m_sheet.SetColHidden(kColResultType, !m_services.edition.resultTypesShown);
    for (int col = kFirstFigureCol; col <= kColumnCount; ++col)
        ShowColumn(col, m_used[static_cast<std::size_t>(col)]);
}

// The width is set again whenever the column is shown, so it does not depend on what hiding did to
// it.
void CQualityFigures::ShowColumn(int col, bool show) {
    m_sheet.SetColHidden(col, !show);
    if (show)
        m_sheet.SetColWidth(col, kFigureWidth);
}

// Several selected rows give 0, even when the active cell is in a valid row. The range check also
// rejects the heading row, row 0.
int CQualityFigures::DetailsRow() {
    const int selected = m_sheet.GetSelectedRowCount();
    int row = 0;
    if (selected == 1)
        return m_sheet.GetFirstSelectedRow(&row) && row > 0 ? row : 0;
    // With no row selected the row of the focused cell is the one meant.
    row = m_sheet.GetActiveRow();
    return selected == 0 && row >= 1 && row <= m_project->GetCalcs().GetCount() ? row : 0;
}

void CQualityFigures::UpdateButtons() {
    const bool oneRow = DetailsRow() > 0;
    const int fallback = oneRow ? kDetailsId : IDCANCEL;
    // The focus has to leave Calculate All before the button is disabled below, because a disabled
    // control receives no keyboard input.
    if (m_allComputed && GetFocusControlId() == kCalculateAllId)
        FocusControl(fallback);
    // Return opens the details while one row is meant, and closes the dialog otherwise.
    SetDefaultButton(fallback);
    SetControlState(kDetailsId, oneRow ? kStateEnabled : kStateDisabled);
    SetControlState(kCalculateAllId, m_allComputed ? kStateDisabled : kStateEnabled);
}

// On a double click the row is selected before OnDetails runs, because OnDetails finds its row
// through DetailsRow. Clicks on the heading, row 0, do neither.
void CQualityFigures::Notify(int subjectId, int code, int, int row) {
    if (subjectId != kSheetId)
        return;
    // The table is read row by row: a click in a row selects the whole row,
    // and a double click shows that row's calculation.
    if ((code == kSheetNotifyClick || code == kSheetNotifyDoubleClick) && row > 0)
        m_sheet.SelectRow(row);
    if (code == kSheetNotifyDoubleClick && row > 0)
        OnDetails();
    else if (code == kSheetNotifySelect || code == kSheetNotifyLeaveCell ||
             code == kSheetNotifyKeyUp)
        UpdateButtons();
}

void CQualityFigures::OnDetails() {
    const int row = DetailsRow();
    if (row < 1)
        return;
    // The calculation is looked up by the name in the row, not by row number; if none has that
    // name, nothing opens.
    const CCalc* calc = m_project->GetCalcs().FindByName(m_sheet.GetCellText(kColName, row));
    if (!calc)
        return;
    // The details dialog is given a copy that is dropped on return, and the result of DoModal is
    // not used, so the project's definition stays as it was.
    CCalcDef working(calc->GetDefinition());
    CCalcDlg dialog(this, nullptr, &m_project->GetGrids(), &m_project->GetSwiMods(),
                    &m_project->GetObservers(), &m_project->GetRTables(), kCalcView,
                    m_services.check, m_project->HasRoom() != 0, &working, m_services.edition);
    dialog.DoModal();
}

// The rows are refilled after computing because the validity of the results decides both the cells
// and m_allComputed. UpdateButtons comes last and, once all results are valid, moves the focus off
// this button and disables it.
void CQualityFigures::OnCalculateAll() {
    m_sheet.SetRedraw(false);
    if (m_services.computeAll)
        m_services.computeAll(this);
    m_calculated = true;
    FillRows();
    m_sheet.SetRedraw(true);
    UpdateButtons();
}

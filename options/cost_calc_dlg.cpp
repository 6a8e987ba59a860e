//-----------------------------------------------------------------------------
// The cost calculation dialog.
//-----------------------------------------------------------------------------
#include "options/cost_calc_dlg.h"

#include "calc/switching_mode.h"
#include "controls/control_ops.h"
#include "controls/string_printf.h"
#include "model/cost_params.h"
#include "options/cost_calc.h"
#include "options/cost_param_edits.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextCaption = 531;
constexpr int kTextTypeName = 532;
constexpr int kTextGeneral = 533;
constexpr int kTextReplacement = 534;
constexpr int kTextYears = 535;
constexpr int kTextPrice = 541;
constexpr int kTextPeriod = 542;
constexpr int kTextRate = 543;
constexpr int kTextHours = 544;
constexpr int kTextCurrency = 545;
constexpr int kTextPercent = 547;
constexpr int kTextAnnual = 549;
constexpr int kTextEnergy = 550;
constexpr int kTextInitial = 551;
constexpr int kTextTotal = 554;
constexpr int kTextTotals = 555;
constexpr int kTextInvestment = 556;
constexpr int kTextLumCount = 689;
constexpr int kTextLamps = 1455;
constexpr int kTextMaintenance = 1456;
constexpr int kTextInvestment1 = 1457;
constexpr int kTextLampPrice = 1458;
constexpr int kTextInvestment2 = 1459;
constexpr int kTextMaintenanceCost = 1460;
constexpr int kTextModeName = 1461;

// Labels.
constexpr int kGeneralGroupId = 3011, kAnnualGroupId = 3010, kTotalsGroupId = 3012;
constexpr int kPriceLabelId = 3029, kPeriodLabelId = 3016, kYearsLabelId = 3035;
constexpr int kRateLabelId = 3027, kPercentLabelId = 3032, kCurrencyLabelId = 3018;
constexpr int kEnergyLabelId = 3026, kInvestmentLabelId = 3028, kLampLabelId = 3030;
constexpr int kMaintenanceLabelId = 3031, kTotalLabelId = 3033, kInitialLabelId = 3034;

// The result edits in the order of the results shown.
constexpr std::array<int, 6> kResultIds = {
    CCostCalcDlg::kEnergyCostId, CCostCalcDlg::kInvestmentCostId,
    CCostCalcDlg::kLampCostId,   CCostCalcDlg::kMaintenanceCostId,
    CCostCalcDlg::kTotalCostId,  CCostCalcDlg::kInitialInvestmentId};

// Grid columns.
constexpr int kColName = 1;
constexpr int kColCount = 2;
// Has the same number as kColCount because the two belong to different grids. The luminaire grid
// goes on with columns 3 to 7, which are numbered by the cost kinds.
constexpr int kColHours = 2;

// Grid column widths are given in characters; a grid unit (a quarter of
// the header column's first width) holds about five thirds of one.
int CharsToUnits(int chars) {
    // Three fifths of the characters, rounded to the nearest unit: 12 characters give 38 / 5 = 7
    // units, 8 give 26 / 5 = 5.
    return (chars * 3 + 2) / 5;
}

// The header column holds no text of its own.
constexpr int kHeaderColWidth = 1;

// A result in "%8.2f", or "---" when it is not known.
CString ResultText(double value) {
    // The engine reports an unknown figure as -1, so the sign alone decides.
    return value < 0.0 ? CString("---") : StringPrintf("%8.2f", value);
}

} // namespace

// Takes over the project's parameters and copies its modes and types, so that editing does not
// touch the project before OnOK. The engine starts with the parameters only; the copies are handed
// to it when the grids are filled.
CCostCalcDlg::CCostCalcDlg(CProjData* project, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_project(project) {
    const CCostParams& params = project->GetCostParams();
    m_currency = params.GetCurrency();
    m_price = params.energyPrice;
    m_years = params.amortizationPeriodYears;
    m_rate = params.interestRatePercent;
    const CListSwiMod& modes = project->GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i)
        m_modes.push_back(std::make_unique<CSwiMod>(*modes.GetAt(i)));
    const CListLumType& types = project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        m_types.push_back(std::make_unique<CLumType>(*types.GetAt(i)));
    m_calc = std::make_unique<CCostCalc>(m_price, m_rate, m_years);
}

CCostCalcDlg::~CCostCalcDlg() {
    // The engine goes before the copies it holds.
    m_calc.reset();
    m_modes.clear();
    m_types.clear();
}

// Binds the controls to the members. The result edits are attached in the order of kResultIds,
// which ShowResults depends on, and the currency labels take seven consecutive ids, 3019 to 3025.
void CCostCalcDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kPriceId, m_priceEdit);
    DDX_Control(dx, kPeriodId, m_periodEdit);
    DDX_Control(dx, kRateId, m_rateEdit);
    DDX_Control(dx, kCurrencyId, m_currencyEdit);
    for (size_t i = 0; i < kResultIds.size(); ++i)
        DDX_Control(dx, kResultIds[i], m_results[i]);
    for (int i = 0; i < kCurrencyLabelCount; ++i)
        DDX_Control(dx, kFirstCurrencyLabelId + i, m_currencyLabels[static_cast<size_t>(i)]);
    DDX_Control(dx, kLumTypeGridId, m_lumTypeGrid);
    DDX_Control(dx, kSwiModGridId, m_swiModGrid);
}

BOOL CCostCalcDlg::OnInitDialog() {
    // Has to come first: everything below works on controls that DoDataExchange attaches.
    COrvDialog::OnInitDialog();
    SetTexts();
    for (COrvTxtEdit& result : m_results)
        result.SetLimits(0, TRUE);
    m_currencyEdit.SetLimits(kCurrencyLength, TRUE);
    m_currencyEdit.SetText(m_currency);
    SetUpNumEdits();
    // Both grids need their rows and column types before the fill steps write cells into them.
    SetUpSwiModGrid();
    SetUpLumTypeGrid();
    SetCurrencyLabels(m_currency);
    // The fill steps also register the modes and types with the engine. ShowResults must follow
    // them, since Compute gives only zeros while no type is held.
    FillSwiModGrid();
    FillLumTypeGrid();
    ShowResults();
    MakeResultsReadOnly();
    // Filling the edits above raises EN_CHANGE as typing does; until this flag is set, OnCommand
    // swallows those messages, so half-filled controls cause no recalculation.
    m_ready = true;
    return TRUE;
}

// Goes through a table of control id and text id, so a new label needs only another pair. The grid
// headings are set with their grids instead.
void CCostCalcDlg::SetTexts() {
    SetCaption(kTextCaption);
    const std::pair<int, int> texts[] = {{kGeneralGroupId, kTextGeneral},
                                         {kPriceLabelId, kTextPrice},
                                         {kPeriodLabelId, kTextPeriod},
                                         {kYearsLabelId, kTextYears},
                                         {kRateLabelId, kTextRate},
                                         {kPercentLabelId, kTextPercent},
                                         {kCurrencyLabelId, kTextCurrency},
                                         {kAnnualGroupId, kTextAnnual},
                                         {kEnergyLabelId, kTextEnergy},
                                         {kInvestmentLabelId, kTextInvestment},
                                         {kLampLabelId, kTextLamps},
                                         {kMaintenanceLabelId, kTextMaintenance},
                                         {kTotalLabelId, kTextTotal},
                                         {kTotalsGroupId, kTextTotals},
                                         {kInitialLabelId, kTextInitial},
                                         {IDOK, kTextOk},
                                         {IDCANCEL, kTextCancel}};
    for (const auto& [id, text] : texts)
        SetControlText(id, text);
}

// Sets the ranges along with the values, because ShowResults validates these edits before the
// first calculation.
void CCostCalcDlg::SetUpNumEdits() {
    SetCostParamRanges(m_priceEdit, m_periodEdit, m_rateEdit);
    m_priceEdit.SetFloat(m_price);
    m_periodEdit.SetFloat(m_years);
    m_rateEdit.SetFloat(m_rate);
}

// Lays out one row per mode below the heading row 0, with a locked name and editable hours. Only
// the layout is done here; FillSwiModGrid supplies the contents.
void CCostCalcDlg::SetUpSwiModGrid() {
    m_swiModGrid.SetRedraw(false);
    m_swiModGrid.Initialize(2, static_cast<int>(m_modes.size()), 1, 1, 0, 1, this);
    m_swiModGrid.SetRowHeight(0, 2);
    m_swiModGrid.SetColCellType(kColName, kSheetText);
    m_swiModGrid.SetColLock(kColName, kSheetLocked);
    m_swiModGrid.SetColWidth(0, kHeaderColWidth);
    m_swiModGrid.SetColWidth(kColName, CharsToUnits(12));
    m_swiModGrid.SetColCellType(kColHours, kSheetFloat);
    // The upper limit is the same constant that SetBurningHours checks, so grid and engine agree
    // on what is valid.
    m_swiModGrid.SetColFloatRange(kColHours, 0.0f, kMaxBurningHours);
    m_swiModGrid.SetColDecimals(kColHours, 0);
    m_swiModGrid.SetColWidth(kColHours, CharsToUnits(12));
    m_swiModGrid.SetCellTextId(kColName, 0, kTextModeName);
    m_swiModGrid.SetCellTextId(kColHours, 0, kTextHours);
    m_swiModGrid.SetRedraw(true);
    // From here on, cell changes arrive in Notify.
    m_swiModGrid.SetObserver(this);
}

// Lays out seven columns: name and luminaire count, both locked, then the five cost kinds. Notify
// passes the column number to the engine as the kind, so moving a cost column would write into the
// wrong value.
void CCostCalcDlg::SetUpLumTypeGrid() {
    m_lumTypeGrid.SetRedraw(false);
    m_lumTypeGrid.Initialize(7, static_cast<int>(m_types.size()), 1, 1, 0, 1, this);
    m_lumTypeGrid.SetRowHeight(0, 2);
    m_lumTypeGrid.SetColCellType(kColName, kSheetText);
    m_lumTypeGrid.SetColLock(kColName, kSheetLocked);
    m_lumTypeGrid.SetColWidth(0, kHeaderColWidth);
    m_lumTypeGrid.SetColWidth(kColName, CharsToUnits(15));
    m_lumTypeGrid.SetColCellType(kColCount, kSheetInteger);
    // The count comes from the project and cannot be edited here; it goes to the engine once, when
    // the grid is filled.
    m_lumTypeGrid.SetColLock(kColCount, kSheetLocked);
    m_lumTypeGrid.SetColWidth(kColCount, CharsToUnits(3));
    // The cost columns: the column number is the cost kind.
    const struct {
        int text;
        int width;
        float minimum;
        float maximum;
    } costs[] = {{kTextInvestment1, 8, 0.0f, kMaxLumCostValue},
                 {kTextLampPrice, 8, 0.0f, kMaxLumCostValue},
                 {kTextInvestment2, 8, 0.0f, kMaxLumCostValue},
                 {kTextMaintenanceCost, 10, 0.0f, kMaxLumCostValue},
                 {kTextReplacement, 10, kMinReplacementYears, kMaxReplacementYears}};
    for (int kind = kCostInvestment1; kind <= kCostReplacementYears; ++kind) {
        // The table must stay in the order of the kinds: kind 3 reads entry 0 and kind 7, the
        // replacement years, entry 4 with limits of its own.
        const auto& c = costs[kind - kCostInvestment1];
        m_lumTypeGrid.SetColCellType(kind, kSheetFloat);
        m_lumTypeGrid.SetColFloatRange(kind, c.minimum, c.maximum);
        m_lumTypeGrid.SetColDecimals(kind, 2);
        m_lumTypeGrid.SetColWidth(kind, CharsToUnits(c.width));
        m_lumTypeGrid.SetCellTextId(kind, 0, c.text);
    }
    m_lumTypeGrid.SetCellTextId(kColName, 0, kTextTypeName);
    m_lumTypeGrid.SetCellTextId(kColCount, 0, kTextLumCount);
    m_lumTypeGrid.SetRedraw(true);
    m_lumTypeGrid.SetObserver(this);
}

void CCostCalcDlg::SetCurrencyLabels(const CString& text) {
    // Shown as typed: an '&' is no accelerator.
    for (COrvStatic& label : m_currencyLabels)
        label.SetTextLiteral(text);
}

// Registers each mode with the engine and fills its row. Both happen in the same order, so the
// grid row equals the engine's 1-based mode number, which Notify relies on.
void CCostCalcDlg::FillSwiModGrid() {
    for (size_t i = 0; i < m_modes.size(); ++i) {
        if (!m_calc->AddSwiMod(m_modes[i].get()))
            break;
        const int row = static_cast<int>(i) + 1;
        m_swiModGrid.SetCellText(kColName, row, m_modes[i]->GetName());
        m_swiModGrid.SetCellFloat(kColHours, row, m_modes[i]->GetHours());
    }
    // A project without modes has no row 1 to activate.
    if (m_swiModGrid.GetRowCount() > 0)
        m_swiModGrid.SetActiveCell(kColHours, 1);
}

// Does for the types what FillSwiModGrid does for the modes, and also finds out how many
// luminaires each type has.
void CCostCalcDlg::FillLumTypeGrid() {
    const CListLumType& projectTypes = m_project->GetLumTypes();
    for (size_t i = 0; i < m_types.size(); ++i) {
        CLumType* copy = m_types[i].get();
        // The count is asked for with the project's own type, not the copy, so that type is looked
        // up by name. If none is found the count is 0 and the type adds nothing to the costs.
        const CLumType* original = projectTypes.FindByName(copy->GetName());
        const int count = original ? m_project->CountLumsOfType(original) : 0;
        if (!m_calc->AddLumType(copy, count))
            break;
        const int row = static_cast<int>(i) + 1;
        m_lumTypeGrid.SetCellText(kColName, row, copy->GetName());
        m_lumTypeGrid.SetCellLong(kColCount, row, count);
        // Columns run from 3 to 7 while the type's cost slots run from 0 to 4.
        for (int kind = kCostInvestment1; kind <= kCostReplacementYears; ++kind)
            m_lumTypeGrid.SetCellFloat(kind, row, copy->GetCostValue(kind - kCostInvestment1));
    }
    if (m_lumTypeGrid.GetRowCount() > 0)
        m_lumTypeGrid.SetActiveCell(kCostInvestment1, 1);
}

// Called after every accepted change and once on opening. It recomputes everything from the
// engine's inputs, so callers need only update the engine first.
void CCostCalcDlg::ShowResults() {
    // One invalid parameter empties all six results: the engine still holds the last valid value,
    // and figures based on it would not match what the edit shows.
    if (!m_priceEdit.Validate(FALSE) || !m_periodEdit.Validate(FALSE) ||
        !m_rateEdit.Validate(FALSE)) {
        for (COrvTxtEdit& result : m_results)
            result.SetText("");
        return;
    }
    m_calc->Compute();
    // Must list the results in the order of kResultIds, as the two are paired by index only.
    const double values[] = {m_calc->GetEnergyCost(), m_calc->GetInvestmentCost(),
                             m_calc->GetLampCost(),   m_calc->GetMaintenanceCost(),
                             m_calc->GetTotalCost(),  m_calc->GetInitialInvestment()};
    for (size_t i = 0; i < m_results.size(); ++i)
        m_results[i].SetText(ResultText(values[i]));
}

void CCostCalcDlg::MakeResultsReadOnly() {
    for (const int id : kResultIds)
        SetControlState(id, kStateReadOnly);
}

// Picks out the change messages of the four parameter edits and leaves every other command to the
// base class. The low word of wParam is the control id, the high word the notification code.
BOOL CCostCalcDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE &&
        (id == kPriceId || id == kPeriodId || id == kRateId || id == kCurrencyId)) {
        // The message counts as handled even before the dialog is ready; it is just not acted on.
        if (m_ready)
            OnParameterChange(id);
        return TRUE;
    }
    return COrvDialog::OnCommand(wParam, lParam);
}

// Brings the working value and the engine up to date with an edit that has just changed, on every
// keystroke.
void CCostCalcDlg::OnParameterChange(int id) {
    if (id == kCurrencyId) {
        m_currency = m_currencyEdit.GetText();
        SetCurrencyLabels(m_currency);
        // The currency is only a label and enters no calculation, so the results stay as they are.
        return;
    }
    COrvNumEdit& edit = id == kPriceId ? m_priceEdit : id == kPeriodId ? m_periodEdit : m_rateEdit;
    // An invalid entry, such as a half-typed number, leaves the member and the engine at the last
    // valid value. ShowResults still runs and empties the results until the entry is valid again.
    if (edit.Validate(FALSE)) {
        const float value = edit.GetFloat();
        if (id == kPriceId) {
            m_price = value;
            m_calc->SetKWhPrice(value);
        } else if (id == kPeriodId) {
            m_years = value;
            m_calc->SetAmortizationYears(value);
        } else {
            m_rate = value;
            m_calc->SetInterestRate(value);
        }
    }
    ShowResults();
}

// Receives cell changes from both grids and passes them to the engine, which has the last word. An
// accepted value leads to new results; a refused one is replaced in the cell by the value the
// engine still holds, with a beep.
void CCostCalcDlg::Notify(int subjectId, int code, int col, int row) {
    if (code != kSheetNotifyChange)
        return;
    if (subjectId == kSwiModGridId) {
        // Row 0 is the heading, and data rows count from 1 like the engine's mode numbers.
        if (row < 1 || row > m_calc->GetSwiModCount())
            return;
        if (m_calc->SetBurningHours(row, m_swiModGrid.GetCellFloat(kColHours, row))) {
            ShowResults();
        } else {
            m_swiModGrid.SetCellFloat(kColHours, row, m_calc->GetBurningHours(row));
            MessageBeep(0);
        }
        return;
    }
    if (subjectId == kLumTypeGridId) {
        // Columns below 3 are the name and the count. They must be stopped here, because
        // SetLumTypeValue returns 1 for them without storing anything.
        if (col < kCostInvestment1 || row < 1 || row > m_calc->GetLumTypeCount())
            return;
        // A change in column 7 of row 2 sets the replacement years of the second type; 0 is
        // refused there but accepted in columns 3 to 6.
        if (m_calc->SetLumTypeValue(col, row, m_lumTypeGrid.GetCellFloat(col, row))) {
            ShowResults();
        } else {
            m_lumTypeGrid.SetCellFloat(col, row, m_calc->GetLumTypeValue(col, row));
            MessageBeep(0);
        }
    }
}

// Writes the edited values back into the project and closes the dialog.
void CCostCalcDlg::OnOK() {
    // All three edits are checked before anything is written, so a refused entry keeps the dialog
    // open and the project unchanged.
    for (COrvNumEdit* edit : {&m_priceEdit, &m_periodEdit, &m_rateEdit})
        if (!edit->Validate(TRUE))
            return;
    m_price = m_priceEdit.GetFloat();
    m_years = m_periodEdit.GetFloat();
    m_rate = m_rateEdit.GetFloat();

    CCostParams& params = m_project->GetCostParams();
    // The currency has no check of its own here; m_currency has followed the edit since the dialog
    // was filled.
    params.SetCurrency(m_currency);
    params.energyPrice = m_price;
    params.amortizationPeriodYears = m_years;
    params.interestRatePercent = m_rate;

    const CListLumType& projectTypes = m_project->GetLumTypes();
    for (int i = 0; i < m_calc->GetLumTypeCount(); ++i) {
        const CLumType* copy = m_calc->GetLumType(i);
        // A copy whose name is not found in the project is skipped. The luminaire count is not
        // written back, as it was only read from the project.
        if (CLumType* original = projectTypes.FindByName(copy->GetName()))
            for (int k = 0; k < 5; ++k)
                original->SetCostValue(k, copy->GetCostValue(k));
    }
    const CListSwiMod& modes = m_project->GetSwiMods();
    // Modes are matched by position, not by name: index i belongs to grid row i + 1. This holds
    // because the copies were made in project order, and the second bound keeps the loop within
    // the grid's rows.
    for (int16_t i = 0; i < modes.GetCount() && i < m_swiModGrid.GetRowCount(); ++i)
        modes.GetAt(i)->SetHours(m_swiModGrid.GetCellFloat(kColHours, i + 1));
    EndDialog(IDOK);
}

//-----------------------------------------------------------------------------
// The pages of the miscellaneous defaults sheet.
//-----------------------------------------------------------------------------
#include "options/misc_def_pages.h"

#include "calc/switching_mode.h"
#include "controls/string_printf.h"
#include "model/cost_params.h"
#include "options/cost_param_edits.h"
#include "project/def_settings.h"

// Lets the user edit the default designer, company and financial values on two property pages that
// work on copies. The constructors copy from the defaults, OnInitDialog moves the copies into the
// controls, and OnKillActive validates the controls before it replaces the copies. Nothing here
// writes to the defaults; the getters hand the copies to the owner. They are therefore current
// only after the page has been left.
IMPLEMENT_DYNAMIC(CMiscDesignerDefPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CMiscFinanceDefPage, COrvPropertyPage)

namespace {

// The designer page.
constexpr UINT kDesignerTemplate = 8005;
constexpr int kDesignerCaption = 903;
constexpr CompanyEditIds kCompanyIds = {8099, {8092, 8093, 8094, 8095, 8096}, 8097, 8100, 8098,
                                        8101};
// Each pair is a control id and its text number, so the order of pairs does not matter. The last
// two, 8102 and 8103, are the buttons kBrowse and kSave.
constexpr int kDesignerTexts[][2] = {{8112, 892}, {8111, 893}, {8107, 894}, {8104, 895},
                                     {8105, 896}, {8108, 897}, {8106, 898}, {8109, 899},
                                     {8102, 900}, {8103, 901}};

// The finance page.
constexpr UINT kFinanceTemplate = 8003;
constexpr int kFinanceCaption = 902;
constexpr int kFinanceTexts[][2] = {{8046, 615}, {8040, 616}, {8048, 614}, {8044, 617},
                                    {8047, 620}, {8042, 619}, {8041, 618}};

} // namespace

CMiscDesignerDefPage::CMiscDesignerDefPage(const CDefSettings& defaults,
                                           const std::string& vignetteFolder)
    : COrvPropertyPage(kDesignerTemplate, kDesignerCaption),
      m_designerName(defaults.GetDesignerName()), m_company(defaults.designerAddress),
      m_vignetteFolder(vignetteFolder) {}

void CMiscDesignerDefPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kDesignerName, m_designer);
    // The company fields are attached as a group from one id table, which must match the dialog
    // template. Later loading, saving, showing and reading all go through m_edits.
    m_edits.Attach(dx, kCompanyIds);
}

BOOL CMiscDesignerDefPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kDesignerTexts)
        SetControlText(text[0], text[1]);
    // Limits are set before the stored values are shown, so the fields already have their rules
    // when text arrives.
    m_designer.SetLimits(kDesignerNameLength, TRUE);
    m_edits.SetLimits();
    m_designer.SetText(m_designerName);
    m_edits.Show(m_company);
    return TRUE;
}

BOOL CMiscDesignerDefPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBrowse) {
        // Loading works on the edit fields, not on m_company; the copy follows when OnKillActive
        // reads the fields. Saving likewise is handed the fields as they stand, including input
        // not yet taken into the copy.
        LoadCompanyRecord(this, m_vignetteFolder, m_edits);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSave) {
        SaveCompanyRecord(this, m_vignetteFolder, m_edits);
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CMiscDesignerDefPage::OnKillActive() {
    // Both checks come before either copy is replaced, so a refusal leaves the old name and
    // company together. The test stops at the first failure, and the company fields are not
    // checked while the name is invalid.
    if (!m_designer.Validate(TRUE) || !m_edits.Validate())
        return FALSE;
    m_designerName = CutText(m_designer.GetWindowText(), kDesignerNameLength);
    m_company = m_edits.Read();
    return TRUE;
}

CMiscFinanceDefPage::CMiscFinanceDefPage(const CDefSettings& defaults)
    : COrvPropertyPage(kFinanceTemplate, kFinanceCaption) {
    // The values are copied one by one because they come from two places: four from costParams,
    // while the burning hours sit directly in the defaults.
    m_values.currency = defaults.costParams.GetCurrency();
    m_values.energyPrice = defaults.costParams.energyPrice;
    m_values.amortizationPeriodYears = defaults.costParams.amortizationPeriodYears;
    m_values.interestRatePercent = defaults.costParams.interestRatePercent;
    m_values.burningHoursPerYear = defaults.burningHoursPerYear;
}

void CMiscFinanceDefPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPrice, m_price);
    DDX_Control(dx, kPeriod, m_period);
    DDX_Control(dx, kRate, m_rate);
    DDX_Control(dx, kCurrency, m_currency);
    DDX_Control(dx, kBurningHours, m_hours);
    DDX_Control(dx, kCurrencyLabel, m_currencyLabel);
}

BOOL CMiscFinanceDefPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kFinanceTexts)
        SetControlText(text[0], text[1]);
    // Ranges and formats come before the SetFloat calls below, so the stored numbers are shown
    // under the final rules. The first three ranges are shared with the cost calculation; the
    // burning hours get theirs here, as whole numbers from 0.
    SetCostParamRanges(m_price, m_period, m_rate);
    m_hours.SetRange("0", StringPrintf("%.0f", static_cast<double>(kMaxBurningHours)).c_str(), TRUE,
                     TRUE, 4, 0, FALSE);
    m_currency.SetLimits(kCurrencyLength, TRUE);
    m_price.SetFloat(m_values.energyPrice);
    m_period.SetFloat(m_values.amortizationPeriodYears);
    m_rate.SetFloat(m_values.interestRatePercent);
    m_hours.SetFloat(m_values.burningHoursPerYear);
    m_currency.SetText(m_values.currency);
    // Sets the label for the first time; afterwards OnCommand keeps it equal to the currency
    // field.
    m_currencyLabel.SetTextLiteral(m_values.currency);
    return TRUE;
}

BOOL CMiscFinanceDefPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The label follows each keystroke, before any validation, while m_values.currency waits for
    // OnKillActive. The handle test skips notices that come before the field is attached. The
    // notice is still passed on to the base class.
    if (LOWORD(wParam) == kCurrency && HIWORD(wParam) == EN_CHANGE && m_currency.GetSafeHwnd())
        m_currencyLabel.SetTextLiteral(m_currency.GetWindowText());
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CMiscFinanceDefPage::OnKillActive() {
    // All five fields must pass before the first value is stored, so the copy never mixes new and
    // old input. Validation stops at the first field that fails.
    if (!m_price.Validate(TRUE) || !m_period.Validate(TRUE) || !m_rate.Validate(TRUE) ||
        !m_currency.Validate(TRUE) || !m_hours.Validate(TRUE))
        return FALSE;
    m_values.energyPrice = m_price.GetFloat();
    m_values.amortizationPeriodYears = m_period.GetFloat();
    m_values.interestRatePercent = m_rate.GetFloat();
    // The text is cut to kCurrencyLength, the same constant that limits the field, so the stored
    // copy keeps to that length.
    m_values.currency = CutText(m_currency.GetWindowText(), kCurrencyLength);
    m_values.burningHoursPerYear = m_hours.GetFloat();
    return TRUE;
}

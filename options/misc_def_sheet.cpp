//-----------------------------------------------------------------------------
// The miscellaneous defaults sheet.
//-----------------------------------------------------------------------------
#include "options/misc_def_sheet.h"

#include "options/misc_def_pages.h"
#include "project/def_settings.h"

// Edits the defaults for new projects through two pages that hold their own copies. The
// constructor builds both pages from the defaults, and OnOK leaves the active page, then moves the
// copies back. Since nothing is written before that, ending the sheet any other way keeps the
// defaults as they were. The defaults pointer is kept, not copied, so it must be non-null and
// outlive the sheet.
IMPLEMENT_DYNAMIC(CMiscDefSheet, COrvPropertySheet)

CMiscDefSheet::CMiscDefSheet(int captionNumber, CDefSettings* defaults,
                             const std::string& vignetteFolder)
    : COrvPropertySheet(0), m_captionNumber(captionNumber), m_defaults(defaults) {
    m_designer = std::make_unique<CMiscDesignerDefPage>(*defaults, vignetteFolder);
    m_finance = std::make_unique<CMiscFinanceDefPage>(*defaults);
    AddPage(m_designer.get());
    AddPage(m_finance.get());
}

CMiscDefSheet::~CMiscDefSheet() {
    // The pages go with their windows.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CMiscDefSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

BOOL CMiscDefSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CMiscDefSheet::OnOK() {
    // Pages left earlier have already refreshed their copies; the active one does so now. If it
    // refuses, the sheet stays open and no default has changed.
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    // A page never shown gives back the values it copied when built.
    m_defaults->SetDesignerName(m_designer->GetDesignerName());
    m_defaults->designerAddress = m_designer->GetCompany();
    // The reference points into the finance page, which the sheet owns, so it stays valid through
    // the assignments.
    const MiscFinanceValues& finance = m_finance->GetValues();
    m_defaults->costParams.energyPrice = finance.energyPrice;
    m_defaults->costParams.amortizationPeriodYears = finance.amortizationPeriodYears;
    m_defaults->costParams.interestRatePercent = finance.interestRatePercent;
    m_defaults->burningHoursPerYear = finance.burningHoursPerYear;
    m_defaults->costParams.SetCurrency(finance.currency);
    EndDialog(IDOK);
}

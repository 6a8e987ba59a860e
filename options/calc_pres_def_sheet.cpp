/*
 * Gathers five option pages in one property sheet and moves their values between them and a
 * defaults record. The constructor and LoadPages read from the record, and OnOK writes to it. Two
 * pages work directly on m_settings, the sheet's copy of the view settings, while the other values
 * are fetched from the pages through getters. m_defaults points at the caller's record until
 * SetDefaults switches it to a copy owned by the sheet.
 */
#include "options/calc_pres_def_sheet.h"

#include "options/calc_pres_def_forms_page.h"
#include "options/calc_pres_def_general_page.h"
#include "options/calc_pres_def_iso_value_page.h"
#include "options/calc_pres_def_quality_fig_page.h"
#include "options/proj_opt_scaling_page.h"
#include "project/def_settings.h"

IMPLEMENT_DYNAMIC(CCalcPresDefSheet, COrvPropertySheet)

namespace {

constexpr int kScalingCaption = 1102;
// The question before every iso value is deleted.
constexpr int kConfirmDeleteIsoValues = 6;

} // namespace

CCalcPresDefSheet::CCalcPresDefSheet(int captionNumber, CDefSettings* defaults,
                                     const CalcPresEdition& edition,
                                     const OptionsServices& services)
    : COrvPropertySheet(0), m_defaults(defaults), m_captionNumber(captionNumber) {
    CCalcPresOpt& options = defaults->calcPresOpt;
    // Copied before the pages are built, so those that receive the address of m_settings find the
    // record's values there.
    m_settings = options.GetSettings();
    if (options.GetIsoValueCount() > kMaxPresIsoValues)
        options.SetIsoValueCount(0);
    m_forms = std::make_unique<CCalcPresDefPresFormsPage>(defaults->screenForms);
    m_general = std::make_unique<CCalcPresDefGeneralPage>(
        &m_settings, edition, options.GetColorLegend(), options.GetIsoMode());
    m_scaling =
        std::make_unique<CProjOpt2DScalingPage>(&m_settings, kScalingCaption, 1, services.Scales());
    m_quality = std::make_unique<CCalcPresDefQualityFigPage>(options.GetQualityFig(),
                                                             edition.roadQualityFigures);
    // The lambda holds its own copy of the services, since the reference passed to the constructor
    // may be gone when the question is asked.
    m_isoValues = std::make_unique<CCalcPresDefIsoValuePage>(
        options, [services] { return services.Confirm(kConfirmDeleteIsoValues); });
    // The order of these calls is the order of the tabs.
    AddPage(m_forms.get());
    AddPage(m_general.get());
    AddPage(m_scaling.get());
    AddPage(m_quality.get());
    AddPage(m_isoValues.get());
}

// Members are destroyed in reverse order of declaration, so the pages go before m_settings, whose
// address two of them were given. Keep m_settings declared above them.
CCalcPresDefSheet::~CCalcPresDefSheet() {
    // The pages go with their windows before the values they show.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CCalcPresDefSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

void CCalcPresDefSheet::SetDefaults(const CDefSettings& defaults) {
    // The new copy is complete before the old one is freed, so passing the sheet's current record,
    // as in SetDefaults(*GetDefaults()), works. From here on OK changes the copy, and a caller
    // must fetch the result through GetDefaults.
    m_ownedDefaults = std::make_unique<CDefSettings>(defaults);
    m_defaults = m_ownedDefaults.get();
    LoadPages();
}

void CCalcPresDefSheet::LoadPages() {
    CCalcPresOpt& options = m_defaults->calcPresOpt;
    if (options.GetIsoValueCount() > kMaxPresIsoValues)
        options.SetIsoValueCount(0);
    // Assigned in place: the address stays the same, so the pointers held by the pages remain
    // valid.
    m_settings = options.GetSettings();
    m_forms->Load(m_defaults->screenForms);
    m_general->Load(options.GetColorLegend(), options.GetIsoMode());
    m_quality->Load(options.GetQualityFig());
    m_isoValues->Load(options);
}

BOOL CCalcPresDefSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The OK button is caught before the base class handles it, so that OnOK decides whether the
    // sheet closes. Cancel goes to the base and writes nothing.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CCalcPresDefSheet::OnOK() {
    CPropertyPage* active = GetActivePage();
    // The active page has not yet stored its controls; the others did so when they were left, or
    // still hold what was loaded. A refusal, such as an invalid number on the iso values page,
    // keeps the sheet open with the record untouched.
    if (active && !active->OnKillActive())
        return;
    m_forms->Store(m_defaults->screenForms);
    CCalcPresOpt& options = m_defaults->calcPresOpt;
    options.SetColorLegend(m_general->GetColorLegend());
    options.SetIsoMode(m_general->GetIsoMode());
    options.SetQualityFig(m_quality->GetFigures());
    options.SetDensity(m_isoValues->GetDensity());
    const int16_t count = m_isoValues->GetCount();
    options.SetIsoValueCount(count);
    for (int i = 0; i < count; ++i)
        options.SetIsoValue(i, m_isoValues->GetValues()[static_cast<size_t>(i)]);
    // Brings over the edits that pages made directly on the working copy.
    options.SetSettings(m_settings);
    EndDialog(IDOK);
}

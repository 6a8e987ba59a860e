//-----------------------------------------------------------------------------
// CCalcPresOptSheet.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_sheet.h"

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "edit_field_grid_calc/calc_pres_opt_general_page.h"
#include "edit_field_grid_calc/calc_pres_opt_iso_page.h"
#include "edit_field_grid_calc/calc_pres_opt_quality_page.h"
#include "edit_field_grid_calc/calc_pres_opt_scaling_page.h"

// Edits the presentation options of one calculation through a set of property pages. The
// constructor fills each page from the calculation's options, and the pages hold the edits while
// the sheet is open. OnOK lets the active page refuse, then gathers the values, stores them and
// decides whether traced iso lines survive. The calculation is held by plain pointer, so it must
// outlive the sheet.
IMPLEMENT_DYNAMIC(CCalcPresOptSheet, COrvPropertySheet)

CCalcPresOptSheet::CCalcPresOptSheet(int captionNumber, CCalc* calc,
                                     const CalcPresServices& services)
    : COrvPropertySheet(0), m_calc(calc), m_captionNumber(captionNumber) {
    const CCalcPresOpt& options = calc->GetPresOpt();
    const std::string& name = calc->GetName();
    const int16_t kind = calc->GetDefinition().GetKind();
    const bool valid = calc->GetResultsValid() != 0;
    m_general = std::make_unique<CCalcPresOptGeneralPage>(
        name, options, services.showRoom, services.showObservers, services.showObstacles);
    m_scaling = std::make_unique<CCalcPresOptScalingPage>(name, options.GetSettings(),
                                                          services.scaleSeries);
    // For a unified glare rating m_quality stays null, so every later use has to test it.
    if (kind != static_cast<int16_t>(CalcKind::UnifiedGlareRating))
        m_quality = std::make_unique<CCalcPresOptQualityFigPage>(
            name, options.GetQualityFig(), kind == static_cast<int16_t>(CalcKind::RoadLuminance));
    // Without valid results the maximum and minimum are not read; the page gets 0 for both, along
    // with the flag that says so.
    m_iso = std::make_unique<CCalcPresOptIsoValuePage>(
        name, options.GetDensity(), options, valid, valid ? calc->GetMaximum() : 0.0f,
        valid ? calc->GetMinimum() : 0.0f, services.askDeleteAll);
    // The order of these calls is the order of the tabs. The sheet stores only plain pointers,
    // while the unique_ptr members own the pages.
    AddPage(m_general.get());
    AddPage(m_scaling.get());
    if (m_quality)
        AddPage(m_quality.get());
    AddPage(m_iso.get());
}

CCalcPresOptSheet::~CCalcPresOptSheet() {
    // The pages' windows go before the pages.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CCalcPresOptSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

BOOL CCalcPresOptSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The OK click is handled here instead of in the base class, so closing always passes through
    // the commit in OnOK.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CCalcPresOptSheet::OnOK() {
    CPropertyPage* active = GetActivePage();
    // Only the active page is asked, because a page left earlier was already checked when the user
    // switched away. Nothing has been written yet, so a refusal leaves the calculation as it was.
    if (active && !active->OnKillActive())
        return;
    CCalcPresOpt& options = m_calc->GetPresOpt();
    // The pages write into copies, so settings that no page touches keep their values. The general
    // and scaling pages share one copy, which is stored further down.
    CCalcPresSettings settings = options.GetSettings();
    CCalcPresQualityFig figures = options.GetQualityFig();
    // Traced iso lines stay only while the levels they were traced at stay.
    bool discardIsoLines = false;

    m_general->TakeSwitchesInto(settings);
    options.SetColorLegend(m_general->GetColorLegend());
    // The comparison has to come before SetIsoMode, which overwrites the old mode.
    if (m_general->GetIsoMode() != options.GetIsoMode())
        discardIsoLines = true;
    options.SetIsoMode(m_general->GetIsoMode());

    m_scaling->TakeScalingInto(settings);
    if (m_quality)
        figures = m_quality->GetFigures();

    // Read after SetIsoMode, so this is the newly chosen mode. The density counts only outside
    // absolute mode and the value list only within it: a new density chosen in absolute mode is
    // stored, but the lines stay.
    const bool absolute = options.GetIsoMode() == static_cast<int16_t>(IsoMode::Absolute);
    if (!absolute && m_iso->GetDensity() != options.GetDensity())
        discardIsoLines = true;
    options.SetDensity(m_iso->GetDensity());
    const int16_t count = m_iso->GetValueCount();
    // Going from 3 values to 2 discards the lines here, even if the first two values are equal.
    if (absolute && count != options.GetIsoValueCount())
        discardIsoLines = true;
    options.SetIsoValueCount(count);
    for (int i = 0; i < count; ++i) {
        if (absolute && options.GetIsoValue(i) != m_iso->GetValue(i))
            discardIsoLines = true;
        // The places behind the count keep what they held.
        options.SetIsoValue(i, m_iso->GetValue(i));
    }

    options.SetSettings(settings);
    options.SetQualityFig(figures);
    if (discardIsoLines)
        m_calc->DeleteIsoLines();
    EndDialog(IDOK);
}

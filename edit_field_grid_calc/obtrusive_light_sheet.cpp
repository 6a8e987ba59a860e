//-----------------------------------------------------------------------------
// CObtrusiveLightSheet.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/obtrusive_light_sheet.h"

#include "edit_field_grid_calc/obtrusive_light_mi_page.h"
#include "edit_field_grid_calc/obtrusive_light_ti_page.h"
#include "edit_field_grid_calc/obtrusive_light_ulr_page.h"
#include "project/proj_data.h"
#include "project/ti_calculation.h"

// Joins three pages into one dialog around the caller's two working lists and ends it on OK or
// Cancel. When a luminaire editor started from the intensity page returns, that page calls back
// into LumsChanged, which renews the threshold increments.
IMPLEMENT_DYNAMIC(CObtrusiveLightSheet, COrvPropertySheet)

CObtrusiveLightSheet::CObtrusiveLightSheet(int captionText, CProjData* project,
                                           CListMICalculation* mi, CListTICalculation* ti,
                                           LumEditRun editLum)
    : COrvPropertySheet(0), m_captionText(captionText), m_ti(ti) {
    // The callback uses m_tiPage, which is created just below. It is called only after an editor
    // has returned, when all pages exist.
    m_miPage = std::make_unique<CObtrusiveLightMIPage>(project, mi, std::move(editLum),
                                                       [this] { LumsChanged(); });
    m_tiPage = std::make_unique<CObtrusiveLightTIPage>(project, ti);
    m_ulrPage = std::make_unique<CObtrusiveLightULRPage>(&project->GetSwiMods());
    AddPage(m_miPage.get());
    AddPage(m_tiPage.get());
    AddPage(m_ulrPage.get());
}

CObtrusiveLightSheet::~CObtrusiveLightSheet() {
    // The pages' windows go before the pages.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CObtrusiveLightSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionText);
    return result;
}

BOOL CObtrusiveLightSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Both buttons are caught before the base class sees them, so closing goes through the virtual
    // functions that a derived sheet can override.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
        EndWithOk();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
        EndWithCancel();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CObtrusiveLightSheet::EndWithOk() {
    EndDialog(IDOK);
}

void CObtrusiveLightSheet::EndWithCancel() {
    EndDialog(IDCANCEL);
}

void CObtrusiveLightSheet::LumsChanged() {
    // Invalidating must come first: RefreshResults computes only what is not computed, so in the
    // other order the old values would stay.
    m_ti->InvalidateAll();
    m_tiPage->RefreshResults();
}

/*
 * Builds a two-page property sheet over a profile supplied by the caller and handles its OK button
 * itself. The constructor creates and adds both pages, OnCommand sends a click on OK to Commit,
 * and Commit ends the dialog only if the page in front lets itself be left.
 */
#include "road_design/profile_sheet.h"

#include <utility>

#include "road_design/profile_opt_page.h"

IMPLEMENT_DYNAMIC(CProfileSheet, COrvPropertySheet)

namespace {

// Help contexts of the pages: project use, then defaults use.
constexpr UINT kOptionsHelp[] = {27600, 27601};
constexpr UINT kRequirementsHelp[] = {27604, 27605};

} // namespace

CProfileSheet::CProfileSheet(int captionNumber, CRoadProfile* profile, bool optimisationShown,
                             bool positionShown, bool projectUse, RequirementFileSetup files)
    : COrvPropertySheet(0), m_captionNumber(captionNumber) {
    SetCaption(captionNumber);
    m_options = std::make_unique<CProfileOptPage>(profile, optimisationShown, positionShown);
    m_requirements = std::make_unique<CProfileQualityFigPage>(profile, std::move(files));
    const int use = projectUse ? 0 : 1;
    m_options->m_nIDHelp = kOptionsHelp[use];
    m_requirements->m_nIDHelp = kRequirementsHelp[use];
    AddPage(m_options.get());
    AddPage(m_requirements.get());
}

CProfileSheet::~CProfileSheet() {
    // The pages go with their windows.
    if (GetSafeHwnd())
        DestroyWindow();
    // The page objects must outlive their windows, so they are freed only after DestroyWindow.
    m_requirements.reset();
    m_options.reset();
}

BOOL CProfileSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    SetControlText(IDOK, 1);
    SetControlText(IDCANCEL, 2);
    return result;
}

BOOL CProfileSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        Commit();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CProfileSheet::Commit() {
    CPropertyPage* active = GetActivePage();
    // Asking the active page is enough: a page the user switched away from has already been
    // through OnKillActive and stored its controls then.
    if (active && !active->OnKillActive())
        return;
    EndDialog(IDOK);
}

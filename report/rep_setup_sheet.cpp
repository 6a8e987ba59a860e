//-----------------------------------------------------------------------------
// CRepSetupSheet.
//-----------------------------------------------------------------------------
#include "report/rep_setup_sheet.h"

#include "project/def_settings.h"
#include "project/proj_data.h"
#include "report/rep_contents_def_page.h"
#include "report/rep_contents_page.h"
#include "report/rep_layout_page.h"
#include "report/rep_pres_forms.h"

IMPLEMENT_DYNAMIC(CRepSetupSheet, COrvPropertySheet)

CRepSetupSheet::CRepSetupSheet(int captionNumber, CProjData* project, CRepLayout* layout,
                               const RepSetupEdition& edition)
    : COrvPropertySheet(0), m_captionNumber(captionNumber), m_edition(edition), m_working(*layout),
      m_project(project), m_projectLayout(layout) {
    const CListCalc& calcs = project->GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        // The list refers to the project's own calculations, while their report forms are copied,
        // so edits stay in the sheet until OnOK.
        m_calcs.Add(calcs.GetAt(i));
        m_calcForms.push_back(calcs.GetAt(i)->GetReportForms());
    }
    // The page works directly on the sheet's members through these pointers, so they must outlive
    // it.
    m_contents = std::make_unique<CRepContentsPage>(m_edition, &m_working, &m_calcs, &m_calcForms);
    m_contents->m_nIDHelp = kContentsHelp;
    AddPage(m_contents.get());
    AddLayoutPage(kLayoutHelp);
}

CRepSetupSheet::CRepSetupSheet(int captionNumber, CDefSettings* defaults,
                               const RepSetupEdition& edition)
    : COrvPropertySheet(0), m_captionNumber(captionNumber), m_edition(edition),
      m_working(defaults->repLayout), m_defaults(defaults), m_defaultForms(defaults->reportForms) {
    m_contents = std::make_unique<CRepContentsDefPage>(m_edition, &m_working, &m_defaultForms);
    m_contents->m_nIDHelp = kDefContentsHelp;
    AddPage(m_contents.get());
    AddLayoutPage(kDefLayoutHelp);
}

void CRepSetupSheet::AddLayoutPage(UINT helpContext) {
    m_layoutPage = std::make_unique<CRepLayoutPage>(m_edition, &m_working);
    m_layoutPage->m_nIDHelp = helpContext;
    AddPage(m_layoutPage.get());
    m_layoutPage->LoadSwitches(m_working);
}

CRepSetupSheet::~CRepSetupSheet() {
    // The pages go with their windows before the copies they show.
    if (GetSafeHwnd())
        DestroyWindow();
    m_layoutPage.reset();
    m_contents.reset();
}

BOOL CRepSetupSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    // The base was constructed with 0, so the caption is set here, once the window exists.
    SetCaption(m_captionNumber);
    return result;
}

void CRepSetupSheet::GetDefaultPresForms(CPresForms& forms) const {
    if (m_defaults)
        CopyRepForms(m_defaultForms, forms);
}

BOOL CRepSetupSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The OK click is handled here and not passed to the base class; all other commands go on to
    // it.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CRepSetupSheet::OnOK() {
    CPropertyPage* active = GetActivePage();
    // A page that refuses to be left keeps the sheet open with nothing written back.
    if (active && !active->OnKillActive())
        return;
    // The switches must reach m_working before it is copied out below, or the layout page's
    // changes would be lost.
    m_layoutPage->StoreSwitches(m_working);
    if (m_project) {
        *m_projectLayout = m_working;
        // Forms are matched by position in m_calcs, which may differ from the project's order by
        // now. With no calculations i starts at -1 and the loop is skipped.
        for (int16_t i = static_cast<int16_t>(m_calcs.GetCount() - 1); i >= 0; --i)
            m_calcs.GetAt(i)->GetReportForms() = m_calcForms[static_cast<size_t>(i)];
        // Only now does the project's own list take over the sheet's order.
        m_project->SortCalcsLike(m_calcs);
    } else {
        // Without a project the sheet came from the other constructor, so m_defaults is the
        // target.
        m_defaults->repLayout = m_working;
        CopyRepForms(m_defaultForms, m_defaults->reportForms);
    }
    EndDialog(IDOK);
}

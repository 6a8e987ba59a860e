//-----------------------------------------------------------------------------
// The project information sheet.
//-----------------------------------------------------------------------------
#include "options/proj_info_sheet.h"

#include <ctime>

#include "model/rep_layout.h"
#include "options/proj_info_pages.h"
#include "project/proj_data.h"

IMPLEMENT_DYNAMIC(CProjInfoSheet, COrvPropertySheet)

std::string FormatProjectDate(int64_t date, int dateFormat) {
    // The stored date counts seconds as time_t does; the conversion below turns it into local
    // calendar fields.
    const std::time_t when = static_cast<std::time_t>(date);
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[32];
    // strftime returns the length written, 10 for 05-03-2024, so the string takes exactly those
    // characters.
    const std::size_t n =
        std::strftime(text, sizeof text, dateFormat == 0 ? "%d-%m-%Y" : "%m-%d-%Y", &parts);
    return std::string(text, n);
}

// Copies the project's record into m_info and gives all three pages its address, so they edit one
// shared copy. The date format is read once, here.
CProjInfoSheet::CProjInfoSheet(int captionNumber, CProjData* project,
                               const std::string& vignetteFolder)
    : COrvPropertySheet(0), m_captionNumber(captionNumber), m_info(project->GetProjInfo()) {
    m_general =
        std::make_unique<CProjInfoGeneralPage>(&m_info, project->GetRepLayout().GetDateFormat());
    m_customer = std::make_unique<CProjInfoCustomerPage>(&m_info);
    m_company = std::make_unique<CProjInfoCompanyPage>(&m_info, vignetteFolder);
    // The sheet gets plain pointers; ownership stays with the unique_ptr members. The order of the
    // calls is the order of the tabs.
    AddPage(m_general.get());
    AddPage(m_customer.get());
    AddPage(m_company.get());
}

CProjInfoSheet::~CProjInfoSheet() {
    // The pages go with their windows before the record they show.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CProjInfoSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

// Pages left earlier stored their edits when they lost focus, so OK has just the active page to
// store. Without an active page the sheet closes directly.
BOOL CProjInfoSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        // The active page is left first; when it refuses, the sheet stays.
        CPropertyPage* active = GetActivePage();
        if (!active || active->OnKillActive())
            EndDialog(IDOK);
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

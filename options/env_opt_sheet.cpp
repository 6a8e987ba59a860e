//-----------------------------------------------------------------------------
// CEnvOptSheet.
//-----------------------------------------------------------------------------
#include "options/env_opt_sheet.h"

#include "controls/message.h"
#include "project/def_settings.h"

// Carries the environment values from the per-machine settings and the defaults record into three
// pages and back. The constructor fills the pages' own values before any window exists, the pages
// edit them, and OnOK writes them out once the active page has accepted its input. The preferences
// go into the defaults last, after the setting writes have succeeded.
IMPLEMENT_DYNAMIC(CEnvOptSheet, COrvPropertySheet)

namespace {

// The settings of the folder rows, in row order, and of the database.
constexpr const char* kFolderSettings[CEnvOptDirPage::kRowCount] = {
    "Project", "Zanphot", "Vignette", "RTables", "Requirement"};
constexpr const char* kDatabaseSetting = "Database";

} // namespace

CEnvOptSheet::CEnvOptSheet(int captionNumber, CDefSettings* defaults, const EnvOptEdition& edition,
                           EnvOptServices services)
    : COrvPropertySheet(0), m_defaults(defaults), m_captionNumber(captionNumber),
      m_services(std::move(services)) {
    m_dirPage = std::make_unique<CEnvOptDirPage>(edition);
    // Uses the member, because the services parameter was already moved from in the initializer
    // list.
    m_dbPage = std::make_unique<CEnvOptDBPage>(m_services.browseDatabase);
    m_generalPage = std::make_unique<CEnvOptGeneralPage>();
    // Without a readSetting function the folder values stay empty, as they do for rows the edition
    // does not offer.
    for (int row = 0; row < CEnvOptDirPage::kRowCount; ++row) {
        if (m_dirPage->Offered(row) && m_services.readSetting)
            m_dirPage->Value(row) = m_services.readSetting(kFolderSettings[row]);
    }
    if (m_services.readSetting)
        m_dbPage->Value() = m_services.readSetting(kDatabaseSetting);
    m_generalPage->m_confirm = defaults->envOpt.confirmations;
    m_generalPage->m_reciprocal = defaults->envOpt.inverseMaintenanceFactor;
    AddPage(m_dirPage.get());
    AddPage(m_dbPage.get());
    AddPage(m_generalPage.get());
}

CEnvOptSheet::~CEnvOptSheet() {
    // The pages go with their windows before the values they show.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CEnvOptSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

BOOL CEnvOptSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CEnvOptSheet::OnOK() {
    // Only the active page still needs leaving here; a page the user switched away from was
    // checked at that moment. A refusal keeps the sheet open with nothing written.
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    // Without a writeSetting function each write counts as done, so OK can still store the
    // preferences and close.
    const auto write = [this](const char* name, const CString& value) {
        if (!m_services.writeSetting || m_services.writeSetting(name, value))
            return true;
        ShowMessage(kMessageError, kWriteFailedMessage, name);
        return false;
    };
    // Writing stops at the first failure and earlier writes are not undone: if the third row
    // fails, the first two settings are already stored, while the database setting and the
    // preferences are untouched.
    for (int row = 0; row < CEnvOptDirPage::kRowCount; ++row) {
        if (m_dirPage->Offered(row) && !write(kFolderSettings[row], m_dirPage->Value(row)))
            return;
    }
    if (!write(kDatabaseSetting, m_dbPage->Value()))
        return;
    m_defaults->envOpt.confirmations = m_generalPage->m_confirm;
    m_defaults->envOpt.inverseMaintenanceFactor = m_generalPage->m_reciprocal;
    EndDialog(IDOK);
}

//-----------------------------------------------------------------------------
// The environment options sheet: the folders and the luminaire database
// file (per-machine settings) and the two general preferences of the
// defaults record. OK leaves the active page, writes every offered setting
// (unchanged and empty ones too) and the preferences; a setting that could
// not be written is named in a message and the sheet stays open.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "options/env_opt_pages.h"
#include "options/env_opt_services.h"

class CDefSettings;

class CEnvOptSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CEnvOptSheet)
public:
    // The message naming a setting that could not be written.
    static constexpr int kWriteFailedMessage = 180;

    CEnvOptSheet(int captionNumber, CDefSettings* defaults, const EnvOptEdition& edition,
                 EnvOptServices services);
    ~CEnvOptSheet() override;

    BOOL OnInitDialog() override;
    virtual void OnOK();

    CEnvOptDirPage& DirPage() { return *m_dirPage; }
    CEnvOptDBPage& DatabasePage() { return *m_dbPage; }
    CEnvOptGeneralPage& GeneralPage() { return *m_generalPage; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDefSettings* m_defaults;
    int m_captionNumber;
    EnvOptServices m_services;
    std::unique_ptr<CEnvOptDirPage> m_dirPage;
    std::unique_ptr<CEnvOptDBPage> m_dbPage;
    std::unique_ptr<CEnvOptGeneralPage> m_generalPage;
};

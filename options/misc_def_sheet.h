//-----------------------------------------------------------------------------
// The miscellaneous defaults sheet: the designer, the designer's company and
// the financial parameters that new projects start with. The defaults
// change only on OK, after the active page was left; Cancel writes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>

#include "controls/orv_property_sheet.h"

class CDefSettings;
class CMiscDesignerDefPage;
class CMiscFinanceDefPage;

class CMiscDefSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CMiscDefSheet)
public:
    CMiscDefSheet(int captionNumber, CDefSettings* defaults,
                  const std::string& vignetteFolder = "");
    ~CMiscDefSheet() override;

    BOOL OnInitDialog() override;
    // The OK button: leaves the active page, writes the pages' values into
    // the defaults and ends with IDOK.
    void OnOK();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_captionNumber;
    CDefSettings* m_defaults;
    std::unique_ptr<CMiscDesignerDefPage> m_designer;
    std::unique_ptr<CMiscFinanceDefPage> m_finance;
};

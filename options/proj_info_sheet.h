//-----------------------------------------------------------------------------
// The project information sheet: the identifying data of the open project
// (name, code, date, remarks, designer), its customer and the company that
// the report prints, on three pages over a working copy. The project takes
// the copy only after OK; Cancel discards it.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/orv_property_sheet.h"
#include "model/proj_info.h"

class CProjData;
class CProjInfoCompanyPage;
class CProjInfoCustomerPage;
class CProjInfoGeneralPage;

// The date as the report's date format shows it: 0 day-month-year, any
// other value month-day-year, in local time.
std::string FormatProjectDate(int64_t date, int dateFormat);

class CProjInfoSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CProjInfoSheet)
public:
    // vignetteFolder: where the company record browse starts.
    CProjInfoSheet(int captionNumber, CProjData* project, const std::string& vignetteFolder = "");
    ~CProjInfoSheet() override;

    BOOL OnInitDialog() override;

    // The working copy; the caller assigns it to the project after OK.
    CProjInfo* GetProjInfo() { return &m_info; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_captionNumber;
    CProjInfo m_info;
    std::unique_ptr<CProjInfoGeneralPage> m_general;
    std::unique_ptr<CProjInfoCustomerPage> m_customer;
    std::unique_ptr<CProjInfoCompanyPage> m_company;
};

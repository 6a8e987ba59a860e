//-----------------------------------------------------------------------------
// The pages of the project information sheet: the project, the customer and
// the company. Each shows the working copy when opened and, when left,
// validates its edits and copies them into the copy.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "options/company_record.h"

class CProjInfo;

// Edits a record it does not own: the CProjInfo must outlive the page. The sheet passes the
// address of its own working copy.
class CProjInfoGeneralPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjInfoGeneralPage)
public:
    // Numbers of the date edit, the button that sets the date to today and the remarks edit. The
    // page's other control numbers are local to the .cpp file.
    static constexpr int kDate = 11001, kUpdateDate = 11006, kRemarks = 11004;

    CProjInfoGeneralPage(CProjInfo* info, int dateFormat);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CProjInfo* m_info;
    // Passed on to FormatProjectDate: 0 puts the day first, any other value the month.
    int m_dateFormat;
    // m_date is for display; its text is not copied back when the page is left.
    COrvTxtEdit m_name, m_subname, m_code, m_date, m_remarks, m_designer;
};

class CProjInfoCustomerPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjInfoCustomerPage)
public:
    explicit CProjInfoCustomerPage(CProjInfo* info);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Not owned, and shared with the sheet's other pages.
    CProjInfo* m_info;
    COrvTxtEdit m_name, m_code, m_representative;
};

class CProjInfoCompanyPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjInfoCompanyPage)
public:
    static constexpr int kBrowse = 11023;

    CProjInfoCompanyPage(CProjInfo* info, const std::string& vignetteFolder);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CProjInfo* m_info;
    // Handed to the company record browse on each click.
    std::string m_vignetteFolder;
    CompanyEdits m_edits;
};

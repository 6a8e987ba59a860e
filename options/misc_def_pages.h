//-----------------------------------------------------------------------------
// The pages of the miscellaneous defaults sheet: the designer with the
// designer's company (which can be loaded from and saved as a company
// record file), and the financial parameters. Each page keeps its own copy
// of its values, taken from the defaults when it is built and replaced when
// it is left; the sheet writes the copies into the defaults on OK.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_buttons.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "model/address.h"
#include "options/company_record.h"

class CDefSettings;

class CMiscDesignerDefPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CMiscDesignerDefPage)
public:
    static constexpr int kDesignerName = 8110, kBrowse = 8102, kSave = 8103;

    // vignetteFolder: where the company record dialogs open.
    CMiscDesignerDefPage(const CDefSettings& defaults, const std::string& vignetteFolder);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    const std::string& GetDesignerName() const { return m_designerName; }
    const CAddress& GetCompany() const { return m_company; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string m_designerName;
    CAddress m_company;
    std::string m_vignetteFolder;
    COrvTxtEdit m_designer;
    CompanyEdits m_edits;
};

// The values of the finance page.
struct MiscFinanceValues {
    std::string currency;
    float energyPrice = 0.0f;
    float amortizationPeriodYears = 1.0f;
    float interestRatePercent = 0.0f;
    float burningHoursPerYear = 0.0f;
};

class CMiscFinanceDefPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CMiscFinanceDefPage)
public:
    static constexpr int kPrice = 8039, kCurrencyLabel = 8045, kPeriod = 8036, kRate = 8038,
                         kCurrency = 8033, kBurningHours = 8037;

    explicit CMiscFinanceDefPage(const CDefSettings& defaults);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    const MiscFinanceValues& GetValues() const { return m_values; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    MiscFinanceValues m_values;
    COrvNumEdit m_price, m_period, m_rate, m_hours;
    COrvTxtEdit m_currency;
    COrvStatic m_currencyLabel;
};

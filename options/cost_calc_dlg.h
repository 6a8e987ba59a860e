//-----------------------------------------------------------------------------
// The cost calculation dialog: the general cost parameters, the five cost
// values of every luminaire type, the annual burning hours of every
// switching mode, and the running costs recomputed after every change. It
// edits copies of the types and modes; OK writes them back into the
// project by name.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/orv_buttons.h"
#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"
#include "controls/orv_txt_edit.h"

class CCostCalc;
class CLumType;
class CProjData;
class CSwiMod;

class CCostCalcDlg : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 3000;
    static constexpr int kPeriodId = 3000;
    static constexpr int kCurrencyId = 3001;
    static constexpr int kEnergyCostId = 3002;
    static constexpr int kRateId = 3003;
    static constexpr int kInvestmentCostId = 3004;
    static constexpr int kPriceId = 3005;
    static constexpr int kLampCostId = 3006;
    static constexpr int kMaintenanceCostId = 3007;
    static constexpr int kTotalCostId = 3008;
    static constexpr int kInitialInvestmentId = 3009;
    static constexpr int kLumTypeGridId = 3014;
    static constexpr int kSwiModGridId = 3015;
    // The currency beside the price, then beside each result (3020 to 3025).
    static constexpr int kFirstCurrencyLabelId = 3019;
    static constexpr int kCurrencyLabelCount = 7;

    CCostCalcDlg(CProjData* project, CWnd* parent);
    ~CCostCalcDlg() override;
    CCostCalcDlg(const CCostCalcDlg&) = delete;
    CCostCalcDlg& operator=(const CCostCalcDlg&) = delete;

    COrvSpreadSheet& LumTypeGrid() { return m_lumTypeGrid; }
    COrvSpreadSheet& SwiModGrid() { return m_swiModGrid; }
    const CCostCalc& GetCostCalc() const { return *m_calc; }

    void Notify(int subjectId, int code, int col, int row) override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The steps of opening the dialog, in order.
    virtual void SetTexts();
    virtual void SetUpNumEdits();
    virtual void SetUpLumTypeGrid();
    virtual void SetUpSwiModGrid();
    virtual void SetCurrencyLabels(const CString& text);
    virtual void FillLumTypeGrid();
    virtual void FillSwiModGrid();
    // Computes and shows the six results, or empties them while a
    // parameter edit holds an invalid value.
    virtual void ShowResults();
    virtual void MakeResultsReadOnly();

private:
    void OnParameterChange(int id);

    CProjData* m_project;
    // Working values of the cost parameters.
    std::string m_currency;
    float m_price;
    float m_years;
    float m_rate;
    // Copies of the project's types and modes, in project order; the
    // engine holds them (it is destroyed first).
    std::vector<std::unique_ptr<CLumType>> m_types;
    std::vector<std::unique_ptr<CSwiMod>> m_modes;
    std::unique_ptr<CCostCalc> m_calc;
    // EN_CHANGE is handled once the dialog has been filled.
    bool m_ready = false;

    COrvNumEdit m_priceEdit;
    COrvNumEdit m_periodEdit;
    COrvNumEdit m_rateEdit;
    COrvTxtEdit m_currencyEdit;
    std::array<COrvTxtEdit, 6> m_results;
    std::array<COrvStatic, kCurrencyLabelCount> m_currencyLabels;
    COrvSpreadSheet m_lumTypeGrid{kLumTypeGridId};
    COrvSpreadSheet m_swiModGrid{kSwiModGridId};
};

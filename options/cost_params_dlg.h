//-----------------------------------------------------------------------------
// The cost parameters dialog: the currency of the project's costs.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_dialog.h"
#include "controls/orv_txt_edit.h"

class CCostParams;

class CCostParamsDlg : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 3001;
    static constexpr int kCurrencyId = 3038;

    // The record is the caller's; OK writes the currency into it.
    CCostParamsDlg(CCostParams* record, CWnd* parent);
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CCostParams* m_record;
    COrvTxtEdit m_currencyEdit;
};

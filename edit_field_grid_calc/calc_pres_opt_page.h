//-----------------------------------------------------------------------------
// The base of the presentation options pages: each shows the calculation's
// name read-only above its own controls, and copies what it shows into
// fields of its own when it is left; only the sheet's OK writes them into
// the calculation.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/orv_property_page.h"
#include "platform/button.h"
#include "platform/edit.h"

class CCalcPresOptPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CCalcPresOptPage)
public:
    // The page of the template with its tab text; nameId is its read-only
    // name edit, labelId the edit's label with the text labelText.
    CCalcPresOptPage(UINT templateId, int tabText, std::string name, int nameId, int labelId,
                     int labelText);

protected:
    // The name and its label; call from OnInitDialog.
    void ShowName();
    // The check box (radio button) of the id, attached by the page's data
    // exchange.
    static void SetButton(CButton& button, bool on) { button.SetCheck(on ? 1 : 0); }
    static bool IsChecked(const CButton& button) { return button.GetCheck() != 0; }

    void DoDataExchange(CDataExchange* dx) override;

private:
    std::string m_name;
    int m_nameId;
    int m_labelId;
    int m_labelText;
    CEdit m_nameEdit;
};

//-----------------------------------------------------------------------------
// CCalcPresOptPage.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_page.h"

// Shows the calculation's name on an options page, using the control ids and texts that the
// derived page hands to the constructor.
IMPLEMENT_DYNAMIC(CCalcPresOptPage, COrvPropertyPage)

namespace {

// Calculation names are shorter; the edit takes no more.
constexpr UINT kNameLimit = 25;

} // namespace

CCalcPresOptPage::CCalcPresOptPage(UINT templateId, int tabText, std::string name, int nameId,
                                   int labelId, int labelText)
    : COrvPropertyPage(templateId, tabText), m_name(std::move(name)), m_nameId(nameId),
      m_labelId(labelId), m_labelText(labelText) {}

void CCalcPresOptPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_nameId, m_nameEdit);
}

// Needs the edit attached by DoDataExchange. The length limit applies to typing; a Windows edit
// does not cut text that is set by the program.
void CCalcPresOptPage::ShowName() {
    SetControlText(m_labelId, m_labelText);
    m_nameEdit.SetLimitText(kNameLimit);
    m_nameEdit.SetWindowText(m_name);
    SetControlState(m_nameId, kStateReadOnly);
}

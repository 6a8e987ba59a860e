//-----------------------------------------------------------------------------
// The cost parameters dialog.
//-----------------------------------------------------------------------------
#include "options/cost_params_dlg.h"

#include "model/cost_params.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextCaption = 1832;
constexpr int kTextGroup = 1833;
constexpr int kTextCurrency = 1839;

constexpr int kGroupId = 3045;
constexpr int kLabelId = 3044;

} // namespace

// Keeps the caller's pointer and copies nothing, so the record must be non-null and outlive the
// dialog: both OnInitDialog and OnOK dereference it.
CCostParamsDlg::CCostParamsDlg(CCostParams* record, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_record(record) {}

void CCostParamsDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kCurrencyId, m_currencyEdit);
}

BOOL CCostParamsDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    SetControlText(kGroupId, kTextGroup);
    SetControlText(kLabelId, kTextCurrency);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, kTextCancel);
    // The length limit is in place before the stored currency is shown, so the field holds the
    // same rule for old and newly typed text.
    m_currencyEdit.SetLimits(kCurrencyLength, TRUE);
    m_currencyEdit.SetText(m_record->GetCurrency());
    return TRUE;
}

void CCostParamsDlg::OnOK() {
    // A rejected text leaves the dialog open and the record untouched. Closing by any way other
    // than OK keeps the old currency.
    if (!m_currencyEdit.Validate(TRUE))
        return;
    m_record->SetCurrency(m_currencyEdit.GetText());
    EndDialog(IDOK);
}

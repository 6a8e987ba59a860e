/*
 * Shows five presentation form switches as check boxes and holds them in an array between visits.
 * Load copies the switches from the record, OnInitDialog puts them on the boxes, OnKillActive
 * reads the boxes back, and Store hands the array to a record. One index ties a switch, its box
 * and its text together in all of these steps.
 */
#include "options/calc_pres_def_forms_page.h"

#include "road/pres_forms.h"

IMPLEMENT_DYNAMIC(CCalcPresDefPresFormsPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 8006;
constexpr int kCaptionText = 1088;

// Check boxes of switches 1 to 5 and their texts.
constexpr int kBoxes[5][2] = {{8117, 1089}, {8114, 1090}, {8115, 1091}, {8113, 1092}, {8116, 1093}};

} // namespace

CCalcPresDefPresFormsPage::CCalcPresDefPresFormsPage(const CPresForms& forms)
    : COrvPropertyPage(kTemplate, kCaptionText) {
    Load(forms);
}

void CCalcPresDefPresFormsPage::Load(const CPresForms& forms) {
    // The order here must match both the rows of kBoxes and the indices in Store: graphical table
    // is element 1, so box 8114 with text 1090 shows it.
    m_switches = {forms.GetTextualTable(), forms.GetGraphicalTable(), forms.GetIsoContours(),
                  forms.GetFilledIsoContours(), forms.GetMountainPlot()};
}

void CCalcPresDefPresFormsPage::Store(CPresForms& forms) const {
    forms.SetTextualTable(m_switches[0]);
    forms.SetGraphicalTable(m_switches[1]);
    forms.SetIsoContours(m_switches[2]);
    forms.SetFilledIsoContours(m_switches[3]);
    forms.SetMountainPlot(m_switches[4]);
}

void CCalcPresDefPresFormsPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (const auto& box : kBoxes)
        m_buttons.Attach(dx, box[0]);
}

BOOL CCalcPresDefPresFormsPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (int i = 0; i < 5; ++i) {
        SetControlText(kBoxes[i][0], kBoxes[i][1]);
        m_buttons.SetChecked(kBoxes[i][0], m_switches[static_cast<size_t>(i)] != 0);
    }
    return TRUE;
}

// Store sees a changed box after this has run, so the page must be left before its switches are
// written back.
BOOL CCalcPresDefPresFormsPage::OnKillActive() {
    for (int i = 0; i < 5; ++i)
        m_switches[static_cast<size_t>(i)] = m_buttons.Switch(kBoxes[i][0]);
    return TRUE;
}

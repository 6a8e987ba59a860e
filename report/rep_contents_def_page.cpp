//-----------------------------------------------------------------------------
// CRepContentsDefPage.
//-----------------------------------------------------------------------------
#include "report/rep_contents_def_page.h"

#include "report/rep_pres_forms.h"
#include "road/pres_forms.h"

IMPLEMENT_DYNAMIC(CRepContentsDefPage, CRepComponentListPage)

namespace {

constexpr int kCaptionText = 1443;
// Each pair is a control id followed by the number of its text, in the order SetControlText takes
// them.
constexpr int kTexts[][2] = {{8156, 1161},
                             {8162, 1162},
                             {8163, 1165},
                             {CRepContentsDefPage::kAddButton, 1163},
                             {CRepContentsDefPage::kRemoveButton, 1164},
                             {8157, 1166},
                             {8155, 1167},
                             {8152, 1168},
                             {8153, 1169},
                             {8151, 1170},
                             {8154, 1171}};

} // namespace

// The closing false selects the defaults' behaviour in the shared list page, where a move is not
// stopped by an empty selection.
CRepContentsDefPage::CRepContentsDefPage(const RepSetupEdition& edition, CRepLayout* layout,
                                         CPresForms* forms)
    : CRepComponentListPage(kTemplateId, kCaptionText, edition, layout,
                            {kExcludedList, kIncludedList, kAddButton, kRemoveButton}, false),
      m_forms(forms) {}

void CRepContentsDefPage::DoDataExchange(CDataExchange* dx) {
    CRepComponentListPage::DoDataExchange(dx);
    // The form number indexes both the id table and the button array, so kRepFormCount must not
    // exceed their five entries.
    for (int form = 0; form < kRepFormCount; ++form)
        DDX_Control(dx, kFormBoxes[form], m_formBoxes[form]);
}

// The base call comes first: it fills the component lists, and the check boxes must be attached to
// their controls before SetCheck can reach them.
BOOL CRepContentsDefPage::OnInitDialog() {
    CRepComponentListPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (int form = 0; form < kRepFormCount; ++form)
        m_formBoxes[form].SetCheck(GetRepForm(*m_forms, form) ? 1 : 0);
    return TRUE;
}

// The base writes the component switches to the layout, then the boxes go to m_forms. Any non-zero
// check state is stored as 1. The base result can be dropped because it is always TRUE.
BOOL CRepContentsDefPage::OnKillActive() {
    CRepComponentListPage::OnKillActive();
    for (int form = 0; form < kRepFormCount; ++form)
        SetRepForm(*m_forms, form, m_formBoxes[form].GetCheck() ? 1 : 0);
    return TRUE;
}

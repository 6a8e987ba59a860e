//-----------------------------------------------------------------------------
// CCalcPresOptQualityFigPage.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_quality_page.h"

// Edits a copy of the calculation's quality figures, which GetFigures returns. OnInitDialog shows
// the copy in check boxes and three radio buttons, and OnKillActive writes the buttons back into
// it. The check boxes are driven by parallel arrays of ids, texts and members that share one
// index. For a calculation other than road luminance the road controls are filled first and then
// hidden, so their values pass through the page.
IMPLEMENT_DYNAMIC(CCalcPresOptQualityFigPage, CCalcPresOptPage)

namespace {

constexpr int kTabText = 1247;
constexpr int kNameId = 2074;
constexpr int kNameLabelId = 2080;
constexpr int kNameLabelText = 1250;
constexpr int kGroupId = 2075;
constexpr int kGroupText = 1245;
constexpr int kLengthwiseGroupText = 1643;

using Page = CCalcPresOptQualityFigPage;

// The check boxes' texts and switches, in the order of kCheckIds.
constexpr int kCheckTexts[Page::kCheckCount] = {1244, 1243, 1246, 1248, 1249, 1640, 1641};
// The order must match kCheckIds, whose ids do not ascend: index 1 is control 2070 with text 1243
// and the minimum, index 2 is control 2069 with text 1246 and the maximum. A swapped entry would
// compile and switch the wrong figure.
constexpr int16_t CCalcPresQualityFig::*kCheckFields[Page::kCheckCount] = {
    &CCalcPresQualityFig::average,  &CCalcPresQualityFig::minimum,
    &CCalcPresQualityFig::maximum,  &CCalcPresQualityFig::minAvg,
    &CCalcPresQualityFig::minMax,   &CCalcPresQualityFig::thresholdIncrement,
    &CCalcPresQualityFig::glareMark};
// The first check box shown only for road luminance.
constexpr std::size_t kFirstRoadCheck = 5;
// In the order of kLengthwiseIds: none, worst, all.
constexpr int kLengthwiseTexts[3] = {1644, 1645, 1646};

} // namespace

CCalcPresOptQualityFigPage::CCalcPresOptQualityFigPage(std::string name,
                                                       const CCalcPresQualityFig& figures,
                                                       bool road)
    : CCalcPresOptPage(kTemplateId, kTabText, std::move(name), kNameId, kNameLabelId,
                       kNameLabelText),
      m_figures(figures), m_road(road) {}

void CCalcPresOptQualityFigPage::DoDataExchange(CDataExchange* dx) {
    CCalcPresOptPage::DoDataExchange(dx);
    for (std::size_t i = 0; i < kCheckIds.size(); ++i)
        DDX_Control(dx, kCheckIds[i], m_checks[i]);
    for (std::size_t i = 0; i < kLengthwiseIds.size(); ++i)
        DDX_Control(dx, kLengthwiseIds[i], m_lengthwise[i]);
}

BOOL CCalcPresOptQualityFigPage::OnInitDialog() {
    CCalcPresOptPage::OnInitDialog();
    SetControlText(kGroupId, kGroupText);
    SetControlText(kLengthwiseGroupId, kLengthwiseGroupText);
    ShowName();
    for (std::size_t i = 0; i < kCheckIds.size(); ++i) {
        SetControlText(kCheckIds[i], kCheckTexts[i]);
        SetButton(m_checks[i], m_figures.*kCheckFields[i] != 0);
    }
    const int16_t lengthwise = m_figures.lengthwiseUniformity;
    for (std::size_t i = 0; i < kLengthwiseIds.size(); ++i)
        SetControlText(kLengthwiseIds[i], kLengthwiseTexts[i]);
    SetButton(m_lengthwise[0], lengthwise == CCalcPresQualityFig::kLengthwiseNone);
    SetButton(m_lengthwise[1], lengthwise == CCalcPresQualityFig::kLengthwiseWorst);
    // Any value other than none or worst shows as all, so one of the three buttons is on whatever
    // was stored.
    SetButton(m_lengthwise[2], lengthwise != CCalcPresQualityFig::kLengthwiseNone &&
                                   lengthwise != CCalcPresQualityFig::kLengthwiseWorst);
    // Checks 5 and 6 and the lengthwise group go; checks 0 to 4 stay. Hiding does not clear a
    // button, so OnKillActive still reads the values set above.
    if (!m_road) {
        for (std::size_t i = kFirstRoadCheck; i < kCheckIds.size(); ++i)
            SetControlState(kCheckIds[i], kStateHidden);
        SetControlState(kLengthwiseGroupId, kStateHidden);
        for (const int id : kLengthwiseIds)
            SetControlState(id, kStateHidden);
    }
    // Average, and minimum/average below, lie before kFirstRoadCheck, so enabling them does not
    // bring back a hidden box.
    SetControlState(kCheckIds[0], kStateEnabled);
    SetControlState(kCheckIds[3], kStateEnabled);
    return TRUE;
}

BOOL CCalcPresOptQualityFigPage::OnKillActive() {
    // When the base refuses to leave the page, the figures stay untouched.
    if (!CCalcPresOptPage::OnKillActive())
        return FALSE;
    for (std::size_t i = 0; i < kCheckIds.size(); ++i)
        m_figures.*kCheckFields[i] = IsChecked(m_checks[i]) ? 1 : 0;
    // Mirrors the setup: all is what remains when neither none nor worst is on, so an unknown
    // stored value returns as kLengthwiseAll.
    if (IsChecked(m_lengthwise[0]))
        m_figures.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseNone;
    else if (IsChecked(m_lengthwise[1]))
        m_figures.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseWorst;
    else
        m_figures.lengthwiseUniformity = CCalcPresQualityFig::kLengthwiseAll;
    return TRUE;
}

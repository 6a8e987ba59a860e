/*
 * Lets the user choose which quality figures appear, working on the page's own copy of the figures
 * record. Load or the constructor sets the copy, OnInitDialog shows it, OnKillActive takes the
 * controls back into it, and GetFigures hands it out. Simple figures are table-driven switches;
 * lengthwise uniformity is one value spread over three buttons.
 */
#include "options/calc_pres_def_quality_fig_page.h"

IMPLEMENT_DYNAMIC(CCalcPresDefQualityFigPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 8007;
constexpr int kCaptionText = 1103;

constexpr int kThresholdIncrement = 8124;
constexpr int kGlareMark = 8119;
constexpr int kUniformityGroup = 8126;
constexpr int kNone = 8128;
constexpr int kWorst = 8129;
constexpr int kAll = 8127;

constexpr int kTexts[][2] = {
    {8125, 1104}, {kUniformityGroup, 1653}, {kNone, 1654}, {kWorst, 1655}, {kAll, 1656}};

struct FigureBox {
    int id;
    int text;
    int16_t CCalcPresQualityFig::*member;
};
// Each row binds a control to a member of the figures record. The last two rows have named ids
// because OnInitDialog must also find them when it hides the road figures.
constexpr FigureBox kBoxes[] = {
    {8118, 1105, &CCalcPresQualityFig::average},
    {8121, 1106, &CCalcPresQualityFig::minimum},
    {8120, 1107, &CCalcPresQualityFig::maximum},
    {8122, 1108, &CCalcPresQualityFig::minAvg},
    {8123, 1109, &CCalcPresQualityFig::minMax},
    {kThresholdIncrement, 1651, &CCalcPresQualityFig::thresholdIncrement},
    {kGlareMark, 1652, &CCalcPresQualityFig::glareMark},
};

constexpr int kHidden = 3;

} // namespace

CCalcPresDefQualityFigPage::CCalcPresDefQualityFigPage(const CCalcPresQualityFig& figures,
                                                       bool roadFigures)
    : COrvPropertyPage(kTemplate, kCaptionText), m_figures(figures), m_roadFigures(roadFigures) {}

void CCalcPresDefQualityFigPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (const FigureBox& box : kBoxes)
        m_buttons.Attach(dx, box.id);
    for (int id : {kNone, kWorst, kAll})
        m_buttons.Attach(dx, id);
}

BOOL CCalcPresDefQualityFigPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (const FigureBox& box : kBoxes) {
        SetControlText(box.id, box.text);
        m_buttons.SetChecked(box.id, m_figures.*box.member != 0);
    }
    const int16_t uniformity = m_figures.lengthwiseUniformity;
    // The "all" button takes whatever is neither none nor worst, so one button is checked even for
    // an unknown stored value.
    m_buttons.SetChecked(kNone, uniformity == CCalcPresQualityFig::kLengthwiseNone);
    m_buttons.SetChecked(kWorst, uniformity == CCalcPresQualityFig::kLengthwiseWorst);
    m_buttons.SetChecked(kAll, uniformity != CCalcPresQualityFig::kLengthwiseNone &&
                                   uniformity != CCalcPresQualityFig::kLengthwiseWorst);
    // Runs after the checks are set. The hidden controls keep their state, and OnKillActive reads
    // them like the visible ones. The group frame is hidden with its three buttons.
    if (!m_roadFigures)
        for (int id : {kThresholdIncrement, kGlareMark, kUniformityGroup, kNone, kWorst, kAll})
            SetControlState(id, kHidden);
    return TRUE;
}

BOOL CCalcPresDefQualityFigPage::OnKillActive() {
    for (const FigureBox& box : kBoxes)
        m_figures.*box.member = m_buttons.Switch(box.id);
    // Mirrors the choice in OnInitDialog, with "all" as the fallback. An unknown stored value
    // therefore turns into kLengthwiseAll once the page has been left.
    m_figures.lengthwiseUniformity =
        m_buttons.IsChecked(kNone)    ? CCalcPresQualityFig::kLengthwiseNone
        : m_buttons.IsChecked(kWorst) ? CCalcPresQualityFig::kLengthwiseWorst
                                      : CCalcPresQualityFig::kLengthwiseAll;
    return TRUE;
}

//-----------------------------------------------------------------------------
// CCalcPresOptScalingPage.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_pres_opt_scaling_page.h"

#include <string>

#include "base/obj_archive.h"
#include "controls/string_printf.h"

// Edits how figures are sized in the report: the smallest report scale, the sizing mode, the zoom
// factor and the two corners of a bounded figure. The numbers live in the edits and reach the
// members only when OnKillActive validates them. The sizing mode works differently: each click on
// a radio button goes through SetSizing, which stores it in m_sizing at once so that the edits can
// be unlocked or locked to suit. TakeScalingInto then copies the members into the caller's
// settings.
IMPLEMENT_DYNAMIC(CCalcPresOptScalingPage, CCalcPresOptPage)

namespace {

constexpr int kTabText = 1224;
constexpr int kNameId = 2111;
constexpr int kNameLabelId = 2123;
constexpr int kNameLabelText = 1225;
// An edit of the template that the page never shows.
constexpr int kUnusedEditId = 2110;

constexpr int kTexts[][2] = {{2115, 1235},
                             {2120, 1227},
                             {2116, 1228},
                             {CCalcPresOptScalingPage::kFullId, 1229},
                             {CCalcPresOptScalingPage::kZoomedId, 1232},
                             {CCalcPresOptScalingPage::kBoundId, 1241},
                             {CCalcPresOptScalingPage::kFactorLabelId, 1242},
                             {2122, 1240},
                             {2124, 1239},
                             {2125, 1237},
                             {2126, 1236},
                             {2127, 1230}};

// The settings keep the sizing as int16_t, so the enumerators are converted once here for the
// comparisons.
constexpr int16_t kFull = static_cast<int16_t>(FigureSizing::Full);
constexpr int16_t kZoomed = static_cast<int16_t>(FigureSizing::ZoomedToGrid);
constexpr int16_t kBound = static_cast<int16_t>(FigureSizing::Bounded);

} // namespace

CCalcPresOptScalingPage::CCalcPresOptScalingPage(std::string name,
                                                 const CCalcPresSettings& settings,
                                                 std::vector<float> scaleSeries)
    : CCalcPresOptPage(kTemplateId, kTabText, std::move(name), kNameId, kNameLabelId,
                       kNameLabelText),
      m_scale(settings.minReportScale), m_sizing(settings.sizing), m_factor(settings.scaleFactor),
      m_lowerLeft(settings.lowerLeft), m_upperRight(settings.upperRight),
      m_scaleSeries(std::move(scaleSeries)) {
    // Chosen before the box is attached to its control, which happens later in DoDataExchange.
    m_scaleBox.UseNumericEdit();
}

void CCalcPresOptScalingPage::DoDataExchange(CDataExchange* dx) {
    CCalcPresOptPage::DoDataExchange(dx);
    DDX_Control(dx, kScaleId, m_scaleBox);
    DDX_Control(dx, kFactorId, m_factorEdit);
    for (std::size_t i = 0; i < kCornerIds.size(); ++i)
        DDX_Control(dx, kCornerIds[i], m_cornerEdits[i]);
    DDX_Control(dx, kFullId, m_full);
    DDX_Control(dx, kZoomedId, m_zoomed);
    DDX_Control(dx, kBoundId, m_bound);
}

BOOL CCalcPresOptScalingPage::OnInitDialog() {
    CCalcPresOptPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    // Zero entries of the series are left out of the drop-down; the others are listed with one
    // decimal, 250 as 250.0.
    for (const float scale : m_scaleSeries)
        if (scale != 0.0f)
            m_scaleBox.AddString(StringPrintf("%.1f", static_cast<double>(scale)));
    m_scaleBox.SetRange(StringPrintf("%.1f", static_cast<double>(kReportScaleMin)).c_str(),
                        StringPrintf("%.1f", static_cast<double>(kReportScaleMax)).c_str(), TRUE,
                        TRUE, 5, 1, FALSE);
    m_scaleBox.SetFloat(m_scale);
    ShowName();
    // The lower limit is written with three decimals because one would round a limit below 0.05 to
    // 0.0.
    m_factorEdit.SetRange(StringPrintf("%.3f", static_cast<double>(kScaleFactorMin)).c_str(),
                          StringPrintf("%.1f", static_cast<double>(kScaleFactorMax)).c_str(), TRUE,
                          TRUE, 4, 3, TRUE);
    m_factorEdit.SetFloat(m_factor);
    // This order of lower left x, y, z and then upper right x, y, z must match kCornerIds and the
    // way OnKillActive puts the vectors together.
    const double corners[] = {m_lowerLeft.x,  m_lowerLeft.y,  m_lowerLeft.z,
                              m_upperRight.x, m_upperRight.y, m_upperRight.z};
    // The cast drops any decimals; a limit of 1000.0, for example, would give the range -1000 to
    // 1000.
    const std::string farthest = std::to_string(static_cast<int>(kMaxEnteredCoordinateM));
    for (std::size_t i = 0; i < m_cornerEdits.size(); ++i) {
        m_cornerEdits[i].SetRange(("-" + farthest).c_str(), farthest.c_str(), FALSE, FALSE, 4, 2,
                                  TRUE);
        m_cornerEdits[i].SetDouble(corners[i]);
    }
    SetControlState(kUnusedEditId, kStateHidden);
    SetButton(m_zoomed, m_sizing == kZoomed);
    SetButton(m_bound, m_sizing == kBound);
    // Full also stands for a stored sizing that is none of the three. m_sizing keeps such a value
    // until a button is clicked, since OnKillActive does not read the radio buttons.
    SetButton(m_full, m_sizing != kZoomed && m_sizing != kBound);
    UpdateSizingControls();
    return TRUE;
}

BOOL CCalcPresOptScalingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Clicks are handled as they come, not when the page is left, because the corner and factor
    // edits depend on the choice.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kFullId:
            OnFull();
            return TRUE;
        case kZoomedId:
            OnZoomed();
            return TRUE;
        case kBoundId:
            OnBound();
            return TRUE;
        default:
            break;
        }
    }
    return CCalcPresOptPage::OnCommand(wParam, lParam);
}

void CCalcPresOptScalingPage::OnFull() {
    SetSizing(FigureSizing::Full);
}
void CCalcPresOptScalingPage::OnZoomed() {
    SetSizing(FigureSizing::ZoomedToGrid);
}
void CCalcPresOptScalingPage::OnBound() {
    SetSizing(FigureSizing::Bounded);
}

void CCalcPresOptScalingPage::SetSizing(FigureSizing sizing) {
    const auto value = static_cast<int16_t>(sizing);
    // The buttons are set before the test for a change, so they agree with m_sizing even after a
    // click on the mode already chosen.
    SetButton(m_full, value == kFull);
    SetButton(m_zoomed, value == kZoomed);
    SetButton(m_bound, value == kBound);
    if (value == m_sizing)
        return;
    m_sizing = value;
    UpdateSizingControls();
}

// The corners can be edited only for bounded figures and the factor only for zoomed ones; with
// full sizing both are locked. Locked edits become read-only and not disabled, while their labels
// are greyed.
void CCalcPresOptScalingPage::UpdateSizingControls() {
    const bool bound = m_sizing == kBound;
    for (const int id : kCornerIds)
        SetControlState(id, bound ? kStateEnabled : kStateReadOnly);
    for (const int id : kCornerLabelIds)
        SetControlState(id, bound ? kStateEnabled : kStateDisabled);
    const bool zoomed = m_sizing == kZoomed;
    SetControlState(kFactorId, zoomed ? kStateEnabled : kStateReadOnly);
    SetControlState(kFactorLabelId, zoomed ? kStateEnabled : kStateDisabled);
}

// All edits are validated whatever the sizing, the locked ones too, and the first that fails keeps
// the page active. The scale and the factor are stored as soon as each passes, but the corners
// only after all six have, so a refused corner leaves both vectors as they were.
BOOL CCalcPresOptScalingPage::OnKillActive() {
    if (!CCalcPresOptPage::OnKillActive())
        return FALSE;
    if (!m_scaleBox.Validate(TRUE))
        return FALSE;
    m_scale = m_scaleBox.GetFloat();
    if (!m_factorEdit.Validate(TRUE))
        return FALSE;
    // An empty factor keeps the stored one: 0 lies outside the factor's
    // own range and would size zoomed figures to nothing.
    if (!m_factorEdit.IsBlank())
        m_factor = m_factorEdit.GetFloat();
    double corners[6];
    for (std::size_t i = 0; i < m_cornerEdits.size(); ++i) {
        if (!m_cornerEdits[i].Validate(TRUE))
            return FALSE;
        // An empty corner edit stands for 0.
        corners[i] = m_cornerEdits[i].GetDouble();
    }
    // Indices 0 to 2 are the lower left corner and 3 to 5 the upper right, as in OnInitDialog. The
    // two are stored as entered, without being compared or swapped.
    m_lowerLeft = CVector3D(corners[0], corners[1], corners[2]);
    m_upperRight = CVector3D(corners[3], corners[4], corners[5]);
    return TRUE;
}

// Touches only the scaling members; the view switches in the same settings are left to
// CCalcPresOptGeneralPage::TakeSwitchesInto, so the two can be called in either order.
void CCalcPresOptScalingPage::TakeScalingInto(CCalcPresSettings& settings) const {
    settings.minReportScale = m_scale;
    settings.sizing = m_sizing;
    settings.scaleFactor = m_factor;
    settings.lowerLeft = m_lowerLeft;
    settings.upperRight = m_upperRight;
}

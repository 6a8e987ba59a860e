/*
 * Edits how figures are sized: in full, zoomed to the grid by a factor, or bounded by two corner
 * points. A shared base page does most of the work on control numbers taken from a table, so the
 * 2D and 3D pages differ mainly in their tables and texts. The ShowScale and StoreScale steps,
 * called when the page opens and is left, let the 2D page add its minimum report scale. The sizing
 * is stored at the click, because the states of the controls are derived from it; the numbers wait
 * for OnKillActive.
 */
#include "options/proj_opt_scaling_page.h"

#include <cstdio>
#include <string>

#include "base/obj_archive.h"
#include "controls/string_printf.h"
#include "model/calc_pres_settings.h"

IMPLEMENT_DYNAMIC(CProjOptScalingPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CProjOpt2DScalingPage, CProjOptScalingPage)
IMPLEMENT_DYNAMIC(CProjOpt3DScalingPage, CProjOptScalingPage)

namespace {

// Filled by position, so the order must follow the members of ScalingControls. The group of six
// holds the corner edits and the group of five their labels.
constexpr ScalingControls k2DControls = {10056,
                                         10068,
                                         10069,
                                         10067,
                                         10071,
                                         10057,
                                         {10058, 10059, 10060, 10062, 10063, 10064},
                                         {10072, 10073, 10074, 10075, 10076},
                                         10066};
// Starts with 0 where the 2D table names a control.
constexpr ScalingControls k3DControls = {0,
                                         10086,
                                         10087,
                                         10085,
                                         10088,
                                         10077,
                                         {10078, 10079, 10080, 10081, 10082, 10083},
                                         {10089, 10090, 10091, 10092, 10093},
                                         10084};

constexpr int kScaleGroup = 10065;
constexpr int kScaleLabel = 10070;
constexpr int kCornerLabelTexts[5] = {1002, 1003, 1004, 1005, 1006};

constexpr int kZoomedText = 999;
constexpr int kZoomedToGridText = 1462;

// Edits that do not apply become read-only and keep their numbers readable, while their labels are
// disabled.
constexpr int kEnabled = 0;
constexpr int kReadOnly = 1;
constexpr int kDisabled = 2;

} // namespace

// Writes one decimal and drops it when it is zero: 50 gives 50.0 and then 50, while 2.5 stays 2.5.
// The rounding comes first, so 12.04 also ends as 12.
CString ScaleText(float denominator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(denominator));
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return CString(s.c_str());
}

CProjOptScalingPage::CProjOptScalingPage(UINT templateId, int captionNumber,
                                         const ScalingControls& controls,
                                         CCalcPresSettings* settings, int zoomedText)
    : COrvPropertyPage(templateId, captionNumber), m_settings(settings), m_controls(controls),
      m_zoomedText(zoomedText) {}

// Binds what both pages share; the 2D page adds its scale box in its own override.
void CProjOptScalingPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (int id : {m_controls.full, m_controls.zoomed, m_controls.bound})
        m_buttons.Attach(dx, id);
    DDX_Control(dx, m_controls.factor, m_factor);
    for (int i = 0; i < 6; ++i)
        DDX_Control(dx, m_controls.corners[i], m_corners[i]);
}

// Fills the controls from the settings and sets their states last, when the ranges and values are
// in place.
BOOL CProjOptScalingPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(m_controls.sizingGroup, 997);
    SetControlText(m_controls.full, 998);
    SetControlText(m_controls.zoomed, m_zoomedText);
    SetControlText(m_controls.bound, 1001);
    SetControlText(m_controls.factorLabel, 1000);
    for (int i = 0; i < 5; ++i)
        SetControlText(m_controls.cornerLabels[i], kCornerLabelTexts[i]);
    ShowScale();
    // The factor may not be left empty: 0 zooms nothing.
    m_factor.SetRange(StringPrintf("%.3f", static_cast<double>(kScaleFactorMin)).c_str(),
                      StringPrintf("%.1f", static_cast<double>(kScaleFactorMax)).c_str(), TRUE,
                      TRUE, 4, 3, FALSE);
    m_factor.SetFloat(m_settings->scaleFactor);
    // The six edits run through both corners in x, y, z order: i / 3 picks the corner and i % 3
    // the axis. For i = 4 that is the upper right corner and its y.
    const CVector3D* corners[2] = {&m_settings->lowerLeft, &m_settings->upperRight};
    const std::string farthest = std::to_string(static_cast<int>(kMaxEnteredCoordinateM));
    for (int i = 0; i < 6; ++i) {
        // The range is symmetric: the lower limit is the upper one with a minus sign in front.
        m_corners[i].SetRange(("-" + farthest).c_str(), farthest.c_str(), FALSE, FALSE, 4, 2, TRUE);
        const CVector3D& corner = *corners[i / 3];
        m_corners[i].SetFloat(i % 3 == 0 ? corner.x : i % 3 == 1 ? corner.y : corner.z);
    }
    const int sizing = m_settings->sizing;
    // Full is checked for every value that is neither of the other two, so one button is on
    // whatever number is stored.
    m_buttons.SetChecked(m_controls.full, sizing != static_cast<int>(FigureSizing::ZoomedToGrid) &&
                                              sizing != static_cast<int>(FigureSizing::Bounded));
    m_buttons.SetChecked(m_controls.zoomed, sizing == static_cast<int>(FigureSizing::ZoomedToGrid));
    m_buttons.SetChecked(m_controls.bound, sizing == static_cast<int>(FigureSizing::Bounded));
    ShowSizingStates();
    return TRUE;
}

// Reads the sizing from the settings and not from the buttons, so the settings must be up to date
// before the call. Bounded opens the corners and zoomed opens the factor; with full neither can be
// edited.
void CProjOptScalingPage::ShowSizingStates() {
    const int sizing = m_settings->sizing;
    const bool bound = sizing == static_cast<int>(FigureSizing::Bounded);
    const bool zoomed = sizing == static_cast<int>(FigureSizing::ZoomedToGrid);
    for (int id : m_controls.corners)
        SetControlState(id, bound ? kEnabled : kReadOnly);
    for (int id : m_controls.cornerLabels)
        SetControlState(id, bound ? kEnabled : kDisabled);
    SetControlState(m_controls.factor, zoomed ? kEnabled : kReadOnly);
    SetControlState(m_controls.factorLabel, zoomed ? kEnabled : kDisabled);
}

BOOL CProjOptScalingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == m_controls.full || id == m_controls.zoomed || id == m_controls.bound)) {
        const FigureSizing sizing = id == m_controls.bound    ? FigureSizing::Bounded
                                    : id == m_controls.zoomed ? FigureSizing::ZoomedToGrid
                                                              : FigureSizing::Full;
        // Stored before ShowSizingStates, which would otherwise set the controls for the previous
        // choice.
        m_settings->sizing = static_cast<int16_t>(sizing);
        ShowSizingStates();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Checks and stores step by step: the scale, then the factor, then the corners. A refusal further
// on leaves the earlier values stored. The factor and corners are validated whatever the sizing,
// even when they are read-only.
BOOL CProjOptScalingPage::OnKillActive() {
    if (!StoreScale())
        return FALSE;
    if (!m_factor.Validate(TRUE))
        return FALSE;
    m_settings->scaleFactor = m_factor.GetFloat();
    // Collected here first, so both corners change together after all six edits have passed. The
    // first three values make the lower left corner and the last three the upper right.
    float values[6];
    for (int i = 0; i < 6; ++i) {
        if (!m_corners[i].Validate(TRUE))
            return FALSE;
        values[i] = m_corners[i].GetFloat();
    }
    m_settings->lowerLeft = CVector3D(values[0], values[1], values[2]);
    m_settings->upperRight = CVector3D(values[3], values[4], values[5]);
    return TRUE;
}

// A nonzero labelFlag selects the other text for the zoomed button and has no further effect here.
CProjOpt2DScalingPage::CProjOpt2DScalingPage(CCalcPresSettings* settings, int captionNumber,
                                             int labelFlag, std::vector<float> scales)
    : CProjOptScalingPage(10007, captionNumber, k2DControls, settings,
                          labelFlag ? kZoomedToGridText : kZoomedText),
      m_scales(std::move(scales)) {}

void CProjOpt2DScalingPage::DoDataExchange(CDataExchange* dx) {
    // The box is told to use a numeric edit before DDX_Control attaches it; keep this order.
    m_scale.UseNumericEdit();
    CProjOptScalingPage::DoDataExchange(dx);
    DDX_Control(dx, m_controls.scale, m_scale);
}

// Lists the given denominators without a trailing zero decimal, then sets the range before the
// stored scale is shown.
void CProjOpt2DScalingPage::ShowScale() {
    SetControlText(kScaleGroup, 565);
    SetControlText(kScaleLabel, 995);
    for (float denominator : m_scales)
        m_scale.AddString(ScaleText(denominator));
    m_scale.SetRange(StringPrintf("%.1f", static_cast<double>(kReportScaleMin)).c_str(),
                     StringPrintf("%.1f", static_cast<double>(kReportScaleMax)).c_str(), TRUE, TRUE,
                     5, 1, FALSE);
    m_scale.SetFloat(m_settings->minReportScale);
}

// A refusal ends the base page's OnKillActive at its first step, before the factor or the corners
// are stored.
BOOL CProjOpt2DScalingPage::StoreScale() {
    if (!m_scale.Validate(TRUE))
        return FALSE;
    m_settings->minReportScale = m_scale.GetFloat();
    return TRUE;
}

// Has a fixed caption and the plain zoomed text, so the caller supplies nothing but the settings.
CProjOpt3DScalingPage::CProjOpt3DScalingPage(CCalcPresSettings* settings)
    : CProjOptScalingPage(10008, 996, k3DControls, settings, kZoomedText) {}

// The quality figures page of the luminaire details sheet.
#include "edit_room_lum/lum_quality_fig_page.h"

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "edit_room_lum/lum_details_mode.h"
#include "photometry/lum_dat.h"

namespace {

// Fills read-only fields with the figures of a luminaire type's data set. OnInitDialog sets texts,
// ranges and field states once, and OnSetActive refills the fields through Refresh whenever the
// page is shown. In edit mode the Calculate button recomputes the CIE codes inside the data set
// itself and then calls Refresh, so the new codes belong to the type and not just to the page.
enum : int {
    kName = 7099,
    kUpward = 7102,
    kDownward = 7092,
    kTotal = 7101,
    kLengthwise = 7098,
    kCrosswise = 7091,
};

constexpr int kCieIds[5] = {7086, 7087, 7088, 7089, 7090};
constexpr int kImaxIds[4] = {7093, 7094, 7033, 7095};
// In degrees. Entry k belongs to the field kImaxIds[k], so both arrays must keep the same order.
constexpr double kImaxAngles[4] = {70.0, 80.0, 85.0, 90.0};

// Pairs of control id and text number, applied one by one in OnInitDialog.
constexpr int kStaticTexts[][2] = {
    {7120, 1021}, {7103, 1023}, {7119, 1024}, {7125, 1025}, {7112, 1026}, {7124, 1027},
    {7104, 1032}, {7123, 1033}, {7118, 1034}, {7111, 1035}, {7110, 1036}, {7105, 1028},
    {7113, 1590}, {7114, 1591}, {7132, 2562}, {7115, 1592}, {7107, 1593}, {7108, 1593},
    {7131, 1593}, {7109, 1593}, {7106, 1520}};

} // namespace

// The type is kept as a bare pointer and must outlive the page.
CLumQualityFigPage::CLumQualityFigPage(CLumType* type, int mode)
    : COrvPropertyPage(7004, 1049), m_type(type), m_mode(mode) {}

void CLumQualityFigPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kName, m_name);
    DDX_Control(dx, kUpward, m_upward);
    DDX_Control(dx, kDownward, m_downward);
    DDX_Control(dx, kTotal, m_total);
    DDX_Control(dx, kLengthwise, m_lengthwise);
    DDX_Control(dx, kCrosswise, m_crosswise);
    for (int k = 0; k < 5; ++k)
        DDX_Control(dx, kCieIds[k], m_cie[k]);
    for (int k = 0; k < 4; ++k)
        DDX_Control(dx, kImaxIds[k], m_imax[k]);
}

BOOL CLumQualityFigPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& t : kStaticTexts)
        SetControlText(t[0], t[1]);
    for (COrvNumEdit* e : {&m_upward, &m_downward, &m_total})
        e->SetRange("0", "1", TRUE, TRUE, 1, 2, TRUE);
    for (COrvNumEdit* e : {&m_lengthwise, &m_crosswise})
        e->SetRange("0", "100000", TRUE, FALSE, 5, 2, TRUE);
    for (COrvNumEdit& e : m_cie)
        e.SetRange("0", "100", TRUE, TRUE, 3, 0, TRUE);
    for (COrvNumEdit& e : m_imax)
        e.SetRange("0", "10000", TRUE, FALSE, 4, 1, TRUE);
    for (int id : {kName, kUpward, kDownward, kTotal, kLengthwise, kCrosswise})
        SetControlState(id, kStateReadOnly);
    for (int k = 0; k < 5; ++k)
        SetControlState(kCieIds[k], kStateReadOnly);
    for (int k = 0; k < 4; ++k)
        SetControlState(kImaxIds[k], kStateReadOnly);
    // Calculate can be used only in edit mode; OnCommand tests the mode again before it changes
    // the data set.
    SetControlState(kCalculate, m_mode == kLumDetailsEdit ? kStateEnabled : kStateHidden);
    return TRUE;
}

BOOL CLumQualityFigPage::OnSetActive() {
    m_name.SetText(m_type->GetName());
    Refresh();
    return COrvPropertyPage::OnSetActive();
}

void CLumQualityFigPage::Refresh() {
    const CLumDat* d = m_type->GetLumDat();
    // Each group of figures is shown only if the data set reports it. Downward and total ratio
    // share one test, the upward ratio has its own.
    if (d->HasUpwardLightOutputRatio())
        m_upward.SetFloat(d->GetUpwardLightOutputRatio());
    if (d->HasLightOutputRatio()) {
        m_downward.SetFloat(d->GetDownwardLightOutputRatio());
        m_total.SetFloat(d->GetLightOutputRatio());
    }
    // The codes are numbered from 1 and held as fractions, while the fields show percent: 0.63
    // appears as 63.
    if (d->HasCIECodes())
        for (int k = 0; k < 5; ++k)
            m_cie[k].SetFloat(d->GetCIECode(k + 1) * 100.0f);
    // The maxima need a complete data set. The angles are passed in radians, so 90 degrees goes in
    // as about 1.571.
    if (d->IsComplete())
        for (int k = 0; k < 4; ++k)
            m_imax[k].SetFloat(d->GetMaxIntensity(kImaxAngles[k] * kRadPerDeg, 0.0, nullptr));
}

BOOL CLumQualityFigPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kCalculate && HIWORD(wParam) == BN_CLICKED && m_mode == kLumDetailsEdit) {
        BeginWaitCursor();
        // Has to run before Refresh, which only reads what the data set holds.
        m_type->GetLumDat()->ComputeCIECodes();
        Refresh();
        EndWaitCursor();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

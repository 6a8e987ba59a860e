/*
 * Lets the user choose the plane in which aim points are entered, its position and how new
 * luminaires are aimed, working directly on the CProjOpt it is given. The chosen plane is not kept
 * as a number: AimingPlaneNormalAxis derives it from the placement's rotation, both when the page
 * opens and when it is left. A click on a plane radio turns the placement at once, while the
 * position and the aiming type are stored in OnKillActive.
 */
#include "options/proj_opt_aiming_page.h"

#include <cmath>

#include "base/numbers.h"
#include "model/placement.h"
#include "project/proj_opt.h"

IMPLEMENT_DYNAMIC(CProjOptAimingPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 10004;
constexpr int kCaptionText = 982;

constexpr int kPosition = 10046;
constexpr int kPositionLabel = 10054;
constexpr int kByAngles = 10052;
constexpr int kAtAimPoint = 10053;

// Pairs of control number and text number. The label of the position is missing here because its
// text depends on the plane.
constexpr int kTexts[][2] = {{10047, 983},  {10049, 985}, {10050, 986},     {10051, 987},
                             {10055, 1008}, {10048, 991}, {kByAngles, 992}, {kAtAimPoint, 993}};

// Per plane, by the axis of its normal (X, Y, Z): its radio, the label of
// its position and the angles (Rot, Tilt90, Tilt0, Spin) that turn it.
struct Plane {
    int radio;
    int label;
    double angles[4];
};
// The index must equal the axis of the normal, because OnInitDialog uses the result of
// AimingPlaneNormalAxis to pick an entry.
constexpr Plane kPlanes[3] = {
    {10051, 988, {-kHalfPi, 0.0, -kHalfPi, 0.0}}, // YZ
    {10050, 989, {0.0, 0.0, -kHalfPi, 0.0}},      // XZ
    {10049, 990, {0.0, 0.0, 0.0, 0.0}},           // XY
};

// Absorbs the small rounding errors that turning by kHalfPi leaves in components that should be
// zero.
constexpr double kZero = 0.00001;

} // namespace

// Turns the plane's local Z into world axes and looks for the one component that is not near zero.
// With all angles 0 the normal is (0, 0, 1), so x and y are zero and the result is 2. A negative
// direction gives the same axis. A normal halfway between Y and Z has two components left and
// gives -1.
int AimingPlaneNormalAxis(const CPlacement& plane) {
    const CVector3D n = plane.VectorToWorld(CVector3D(0, 0, 1));
    const bool zero[3] = {std::fabs(n.x) < kZero, std::fabs(n.y) < kZero, std::fabs(n.z) < kZero};
    if (zero[1] && zero[2])
        return 0;
    if (zero[0] && zero[2])
        return 1;
    if (zero[0] && zero[1])
        return 2;
    return -1;
}

CProjOptAimingPage::CProjOptAimingPage(CProjOpt* options)
    : COrvPropertyPage(kTemplate, kCaptionText), m_options(options) {}

void CProjOptAimingPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (const Plane& plane : kPlanes)
        m_buttons.Attach(dx, plane.radio);
    for (int id : {kByAngles, kAtAimPoint})
        m_buttons.Attach(dx, id);
    DDX_Control(dx, kPosition, m_position);
}

BOOL CProjOptAimingPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    m_position.SetRange("-1000", "1000", TRUE, TRUE, 4, 2, FALSE);
    const CPlacement& plane = m_options->aimingPlane;
    // With -1 no plane radio is checked, and the position keeps neither a label nor a value.
    const int axis = AimingPlaneNormalAxis(plane);
    for (int a = 0; a < 3; ++a)
        m_buttons.SetChecked(kPlanes[a].radio, a == axis);
    if (axis >= 0) {
        SetControlText(kPositionLabel, kPlanes[axis].label);
        const CVector3D& p = plane.GetPosition();
        m_position.SetFloat(axis == 0 ? p.x : axis == 1 ? p.y : p.z);
    }
    // Any nonzero type is shown as aiming at a point.
    const bool atPoint = m_options->aimingType != 0;
    m_buttons.SetChecked(kAtAimPoint, atPoint);
    m_buttons.SetChecked(kByAngles, !atPoint);
    return TRUE;
}

// The position edit is left as it is, so its number moves to the new axis when the page is left.
// An entry of 2.5 under XY becomes y = 2.5 after a click on XZ.
BOOL CProjOptAimingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (const Plane& plane : kPlanes)
            if (plane.radio == id) {
                SetControlText(kPositionLabel, plane.label);
                const double* a = plane.angles;
                m_options->aimingPlane.SetAngles(a[0], a[1], a[2], a[3]);
                return TRUE;
            }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CProjOptAimingPage::OnKillActive() {
    if (!m_position.Validate(TRUE))
        return FALSE;
    const float value = m_position.GetFloat();
    CVector3D position(0, 0, 0);
    // Asks the placement for the axis again, since a radio may have turned it after the page
    // opened. The other two components stay 0, which is enough to place a plane parallel to two
    // world axes.
    switch (AimingPlaneNormalAxis(m_options->aimingPlane)) {
    case 0:
        position.x = value;
        break;
    case 1:
        position.y = value;
        break;
    case 2:
        position.z = value;
        break;
    default:
        break;
    }
    m_options->aimingPlane.SetPosition(position, kAimTilt90);
    m_options->aimingType = m_buttons.IsChecked(kByAngles) ? kAimByAngles : kAimAtPoint;
    return TRUE;
}

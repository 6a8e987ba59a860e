// The polar page of the arrangement sheet.
#include "edit_room_lum/arr_polar_page.h"

#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"

// Edits concentric arcs of luminaires, where the angle step and the total arc are two views of one
// value. While the user types, OnCommand sends changes of the luminaires per arc, the step or the
// total to OnEditChange, which recomputes the dependent angle. The remaining edits are read only
// in OnKillActive, which validates everything and passes the result to ApplyChanges. m_guard is 0
// whenever the code writes to the coupled edits, so that these writes are not taken for typing.
IMPLEMENT_DYNAMIC(CArrPolarPage, CArrTypePage)

namespace {

constexpr int kCaption = 1374;
constexpr int kEmptyName = 237;
constexpr int kNameInUse = 238;

using P = CArrPolarPage;
constexpr CArrTypePage::FrameEdits kFrame = {P::kXEdit,   P::kYEdit,      P::kZEdit,
                                             P::kRotEdit, P::kTilt90Edit, P::kTilt0Edit};
constexpr CArrTypePage::NumField kFields[] = {
    {6162, P::kXEdit, 1377, "-1000", "1000", false, false, 3, 2},
    {6163, P::kYEdit, 1378, "-1000", "1000", false, false, 3, 2},
    {6164, P::kZEdit, 1379, "-1000", "1000", false, false, 3, 2},
    {6157, P::kRotEdit, 1381, "-360", "360", true, true, 3, 1},
    {6160, P::kTilt90Edit, 1382, "-180", "180", true, true, 3, 1},
    {6159, P::kTilt0Edit, 1383, "-180", "180", true, true, 3, 1},
    {6152, P::kPerArcEdit, 1386, "1", "100", true, true, 3, 0},
    {6158, P::kAngleStepEdit, 1390, "0", "360", true, true, 3, 1},
    {6161, P::kTotalArcEdit, 1391, "0", "360", true, false, 3, 1},
    {6148, P::kArcsEdit, 1387, "1", "100", true, true, 3, 0},
    {6151, P::kArcSpacingEdit, 1389, "0", "1000", true, false, 3, 2},
    {6156, P::kRadiusEdit, 1388, "0", "1000", true, false, 3, 2},
};
constexpr CArrTypePage::Text kTexts[] = {{6133, 1376}, {6134, 1380}, {6135, 1385}, {6149, 1392},
                                         {6150, 1392}, {6154, 160},  {6153, 160}};

} // namespace

// The arrangement's first count and spacing describe the arcs, the second pair the luminaires on
// one arc. The total arc is derived from the second pair: 5 luminaires at a step of 45 degrees
// have 4 gaps and cover 180 degrees, while a single one covers 0.
CArrPolarPage::CArrPolarPage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6155, kNameEdit, 1375, kEmptyName, kNameInUse,
                   kFields, kTexts),
      m_perArc(arr->GetCount2()), m_angleStep(arr->GetSpacing2()),
      m_totalArc(arr->GetSpacing2() * static_cast<float>(arr->GetCount2() - 1)),
      m_arcs(arr->GetCount1()), m_arcSpacing(arr->GetSpacing1()), m_radius(arr->GetFirstRadius()) {}

BOOL CArrPolarPage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    // Without this, filling one of the coupled edits would recompute another from edits that are
    // not filled yet.
    m_guard = 0;
    ShowFrame(kFrame);
    Edit(kPerArcEdit).SetShort(m_perArc);
    ShowAngle(kAngleStepEdit, m_angleStep);
    ShowAngle(kTotalArcEdit, m_totalArc);
    Edit(kArcsEdit).SetShort(m_arcs);
    Edit(kArcSpacingEdit).SetFloat(m_arcSpacing);
    Edit(kRadiusEdit).SetFloat(m_radius);
    m_guard = 1;
    return TRUE;
}

void CArrPolarPage::OnEditChange(int id) {
    if (!m_guard)
        return;
    // A new number of luminaires keeps the total arc and adapts the step. Over 180 degrees, going
    // from 5 to 7 luminaires takes the step from 45 to 30 degrees.
    if (id == kPerArcEdit || id == kTotalArcEdit) {
        if (!AllValid({kPerArcEdit, kTotalArcEdit}))
            return;
        m_perArc = Edit(kPerArcEdit).GetShort();
        m_totalArc = Angle(kTotalArcEdit);
        // One luminaire has no gap, so the step is 0 and a division by zero is avoided.
        m_angleStep = m_perArc > 1 ? m_totalArc / static_cast<float>(m_perArc - 1) : 0.0f;
        m_guard = 0;
        ShowAngle(kAngleStepEdit, m_angleStep);
        m_guard = 1;
    } else if (id == kAngleStepEdit) {
        // The total is not checked because it is about to be overwritten.
        if (!AllValid({kPerArcEdit, kAngleStepEdit}))
            return;
        m_perArc = Edit(kPerArcEdit).GetShort();
        m_angleStep = Angle(kAngleStepEdit);
        // Here the step is kept and the total follows: 4 luminaires at 30 degrees cover 90.
        m_totalArc = static_cast<float>(m_perArc - 1) * m_angleStep;
        m_guard = 0;
        ShowAngle(kTotalArcEdit, m_totalArc);
        m_guard = 1;
    }
}

BOOL CArrPolarPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE &&
        (id == kPerArcEdit || id == kTotalArcEdit || id == kAngleStepEdit)) {
        OnEditChange(id);
        return TRUE;
    }
    return CArrTypePage::OnCommand(wParam, lParam);
}

// Compares crosswise to the member order: m_arcs belongs to the first count, m_perArc to the
// second.
bool CArrPolarPage::CountsChanged() const {
    return m_countsChanged || m_arcs != m_arr->GetCount1() || m_perArc != m_arr->GetCount2();
}

// The total arc is not compared, as it follows from the step and the number per arc, which are.
bool CArrPolarPage::IsChanged() const {
    return m_reapply || NameOrFrameChanged(true) || CountsChanged() ||
           m_arcSpacing != m_arr->GetSpacing1() || m_angleStep != m_arr->GetSpacing2() ||
           m_radius != m_arr->GetFirstRadius();
}

BOOL CArrPolarPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    if (!ValidateAll({kXEdit, kYEdit, kZEdit, kRotEdit, kTilt90Edit, kTilt0Edit, kPerArcEdit,
                      kAngleStepEdit, kTotalArcEdit, kArcsEdit, kArcSpacingEdit, kRadiusEdit}))
        return FALSE;
    m_nameTyped = TypedName();
    ReadFrame(kFrame);
    m_perArc = Edit(kPerArcEdit).GetShort();
    m_angleStep = Angle(kAngleStepEdit);
    m_totalArc = Angle(kTotalArcEdit);
    m_arcs = Edit(kArcsEdit).GetShort();
    m_arcSpacing = Value(kArcSpacingEdit);
    m_radius = Value(kRadiusEdit);
    // The change tests run against the old arrangement before the callback can alter it. SetPolar
    // gets the step but not the total arc.
    return ApplyChanges(IsChanged(), CountsChanged(), [this](CArr& arr) {
        arr.SetName(m_nameTyped);
        arr.SetPlacement(Frame(m_position, m_rot, m_tilt90, m_tilt0));
        arr.SetPolar(m_arcs, m_arcSpacing, m_perArc, m_angleStep, m_radius);
    });
}

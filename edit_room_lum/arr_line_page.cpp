// The line page of the arrangement sheet.
#include "edit_room_lum/arr_line_page.h"

#include <cmath>

#include "base/numeric.h"
#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"
#include "photometry/round_angle.h"

// Keeps two descriptions of a line in step: first point, count, spacing and angles on one side,
// the last point on the other. OnCommand passes changes of the numeric edits to OnEditChange,
// which recomputes the side that was not typed and lets FillEdits show the result. m_guard is 0
// while the code itself writes to these edits, so that such writes do not start another
// calculation. On leaving, the arrangement receives the name, placement, count and spacing, but
// not the last point.
IMPLEMENT_DYNAMIC(CArrLinePage, CArrTypePage)

namespace {

constexpr int kCaption = 1352;
constexpr int kEmptyName = 207;
constexpr int kNameInUse = 213;

using P = CArrLinePage;
constexpr CArrTypePage::NumField kFields[] = {
    {6075, P::kFirstX, 1355, "-1000", "1000", false, false, 3, 2},
    {0, P::kFirstY, 0, "-1000", "1000", false, false, 3, 2},
    {0, P::kFirstZ, 0, "-1000", "1000", false, false, 3, 2},
    {6076, P::kLastX, 1356, "-1000", "1000", false, false, 3, 2},
    {0, P::kLastY, 0, "-1000", "1000", false, false, 3, 2},
    {0, P::kLastZ, 0, "-1000", "1000", false, false, 3, 2},
    {6079, P::kCountEdit, 1360, "1", "250", true, true, 3, 0},
    {6081, P::kSpacingEdit, 1361, "0", "2000", true, false, 4, 4},
    {6080, P::kRotEdit, 1363, "-360", "360", true, true, 3, 1},
    {6083, P::kTilt90Edit, 1364, "-180", "180", true, true, 3, 1},
    {6082, P::kTilt0Edit, 1365, "-180", "180", true, true, 3, 1},
};
constexpr CArrTypePage::Text kTexts[] = {{6062, 1354}, {6084, 1357}, {6085, 1358},
                                         {6086, 1359}, {6077, 160},  {6063, 1362}};

} // namespace

// m_last stays at the origin until OnInitDialog computes it.
CArrLinePage::CArrLinePage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6078, kNameEdit, 1353, kEmptyName, kNameInUse,
                   kFields, kTexts),
      m_last(0, 0, 0), m_count(arr->GetCount1()), m_spacing(arr->GetSpacing1()) {}

BOOL CArrLinePage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    // Tilt0 stays 0 for a line: its turn about the line changes nothing.
    SetControlState(6082, kStateHidden);
    SetControlState(kTilt0Edit, kStateHidden);
    // Has to precede the loop, which shows m_last in three of the edits.
    ComputeLastPoint();
    m_guard = 0;
    for (const int id : {kFirstX, kFirstY, kFirstZ, kLastX, kLastY, kLastZ, kCountEdit,
                         kSpacingEdit, kRotEdit, kTilt90Edit, kTilt0Edit})
        ShowMember(id);
    m_guard = 1;
    return TRUE;
}

// The one mapping from edit to member, used for the first fill, for FillEdits and for formatting
// on focus loss. Callers set m_guard to 0 first, since the write would otherwise come back through
// EN_CHANGE as if typed.
void CArrLinePage::ShowMember(int id) {
    switch (id) {
    case kFirstX:
        Edit(id).SetFloat(m_position.x);
        break;
    case kFirstY:
        Edit(id).SetFloat(m_position.y);
        break;
    case kFirstZ:
        Edit(id).SetFloat(m_position.z);
        break;
    case kLastX:
        Edit(id).SetFloat(m_last.x);
        break;
    case kLastY:
        Edit(id).SetFloat(m_last.y);
        break;
    case kLastZ:
        Edit(id).SetFloat(m_last.z);
        break;
    case kCountEdit:
        Edit(id).SetShort(m_count);
        break;
    case kSpacingEdit:
        Edit(id).SetFloat(m_spacing);
        break;
    case kRotEdit:
        ShowAngle(id, m_rot);
        break;
    case kTilt90Edit:
        ShowAngle(id, m_tilt90);
        break;
    case kTilt0Edit:
        ShowAngle(id, m_tilt0);
        break;
    default:
        break;
    }
}

void CArrLinePage::FillEdits() {
    const int focus = GetFocusControlId();
    // The previous value is put back at the end instead of a plain 1, so a caller that had already
    // turned the guard off keeps it off.
    const int guard = m_guard;
    m_guard = 0;
    for (const int id : {kFirstX, kFirstY, kFirstZ, kLastX, kLastY, kLastZ, kCountEdit,
                         kSpacingEdit, kRotEdit, kTilt90Edit, kTilt0Edit})
        if (id != focus)
            ShowMember(id);
    m_guard = guard;
}

void CArrLinePage::ComputeLastPoint() {
    const CPlacement frame(m_position, m_rot, m_tilt90, m_tilt0, 0.0);
    // There is one gap fewer than luminaires: 5 of them at 2.5 put the last point 10 along the
    // line's own X axis. A single luminaire has no gap, so its last point lies one spacing away
    // and can still show the direction.
    const float d = m_count > 1 ? static_cast<float>(m_count - 1) * m_spacing : m_spacing;
    m_last = frame.ToWorld(CVector3D(d, 0, 0));
    m_last.Round();
    // A coordinate that rounded to -0 shows as 0.
    m_last = m_last + CVector3D(0, 0, 0);
}

void CArrLinePage::ComputeSpacing(bool direction) {
    const CVector3D d = m_last - m_position;
    const double length =
        std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                  static_cast<double>(d.z) * d.z);
    // Inverts ComputeLastPoint, including its case of one luminaire. For d = (3, 4, 0) and a count
    // of 3, the length is 5 and the spacing 2.5.
    const double spacing = m_count > 1 ? length / (m_count - 1) : length;
    // Four decimals are kept, so 10 / 3 becomes 3.3333.
    m_spacing = static_cast<float>(RoundNearest(spacing * 10000.0) * 0.0001);
    if (!direction)
        return;
    // The length in the XY plane is not negative, so atan2 yields a tilt between -90 and 90
    // degrees. For d = (3, 0, 3) the rotation is 0 and the tilt 45 degrees; coinciding points give
    // 0 for both.
    const double flat = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
    m_rot = static_cast<float>(RoundAngle(std::atan2(static_cast<double>(d.y), d.x)));
    m_tilt90 = static_cast<float>(RoundAngle(std::atan2(static_cast<double>(d.z), flat)));
    m_tilt0 = 0.0f;
}

void CArrLinePage::ReadShape() {
    m_count = Edit(kCountEdit).GetShort();
    m_spacing = Value(kSpacingEdit);
    m_rot = Angle(kRotEdit);
    m_tilt90 = Angle(kTilt90Edit);
    m_tilt0 = Angle(kTilt0Edit);
}

void CArrLinePage::OnEditChange(int id) {
    if (!m_guard)
        return;
    const bool lastPoint = id == kLastX || id == kLastY || id == kLastZ;
    // A new count keeps both end points and the direction and only divides the length anew: with
    // ends 10 apart, going from 3 to 5 luminaires takes the spacing from 5 to 2.5. Only a typed
    // last point also resets the angles.
    if (lastPoint || id == kCountEdit) {
        if (!AllValid({kFirstX, kFirstY, kFirstZ, kLastX, kLastY, kLastZ, kCountEdit}))
            return;
        m_position = CVector3D(Value(kFirstX), Value(kFirstY), Value(kFirstZ));
        m_last = CVector3D(Value(kLastX), Value(kLastY), Value(kLastZ));
        m_count = Edit(kCountEdit).GetShort();
        ComputeSpacing(lastPoint);
    } else {
        // The last point is left out of this check because it is about to be recomputed. If one of
        // the listed edits holds an unfinished number, the members and the other edits stay as
        // they are.
        if (!AllValid({kFirstX, kFirstY, kFirstZ, kCountEdit, kSpacingEdit, kRotEdit, kTilt90Edit,
                       kTilt0Edit}))
            return;
        m_position = CVector3D(Value(kFirstX), Value(kFirstY), Value(kFirstZ));
        ReadShape();
        ComputeLastPoint();
    }
    FillEdits();
}

BOOL CArrLinePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The ids 6064 to 6074 belong to exactly the eleven numeric edits, in mixed order. An edit
    // added outside this range would not be recalculated.
    const bool numeric = id != kNameEdit && id >= kFirstX && id <= kLastZ + 5;
    if (numeric && code == EN_CHANGE) {
        OnEditChange(id);
        return TRUE;
    }
    // FillEdits skipped this edit while it had the focus, so its member is shown in final format
    // now. Text that did not pass validation gives way to the last accepted value.
    if (numeric && code == EN_KILLFOCUS && m_guard) {
        m_guard = 0;
        ShowMember(id);
        m_guard = 1;
    }
    return CArrTypePage::OnCommand(wParam, lParam);
}

bool CArrLinePage::IsChanged() const {
    return m_reapply || NameOrFrameChanged(true) || m_countsChanged ||
           m_count != m_arr->GetCount1() || m_spacing != m_arr->GetSpacing1();
}

BOOL CArrLinePage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    if (!ValidateAll({kFirstX, kFirstY, kFirstZ, kLastX, kLastY, kLastZ, kCountEdit, kSpacingEdit,
                      kRotEdit, kTilt90Edit, kTilt0Edit}))
        return FALSE;
    m_nameTyped = TypedName();
    m_position = CVector3D(Value(kFirstX), Value(kFirstY), Value(kFirstZ));
    m_last = CVector3D(Value(kLastX), Value(kLastY), Value(kLastZ));
    ReadShape();
    // m_arr still holds the old count here, so the comparison has to come before ApplyChanges.
    const bool counts = m_countsChanged || m_count != m_arr->GetCount1();
    return ApplyChanges(IsChanged(), counts, [this](CArr& arr) {
        arr.SetName(m_nameTyped);
        arr.SetPlacement(Frame(m_position, m_rot, m_tilt90, m_tilt0));
        arr.SetLine(m_count, m_spacing);
    });
}

// The road line page of the arrangement sheet.
#include "edit_room_lum/arr_r1_line_page.h"

#include "base/numbers.h"
#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"

// Edits a line of luminaires along a road, with their type and aiming. Unlike its sibling pages it
// records typing in m_dirty and carries out the change itself instead of calling ApplyChanges.
// OnInitDialog fills the type list and fixes the frame's direction, and OnEditChange follows the
// numeric edits. OnKillActive then validates, takes the type, writes the new rule, regenerates the
// luminaires and has the sheet check the result, going back to a backup if that fails.
IMPLEMENT_DYNAMIC(CArrR1LinePage, CArrTypePage)

namespace {

constexpr int kCaption = 1597;
constexpr int kEmptyName = 209;
constexpr int kNameInUse = 215;
// The frame lies along the road.
constexpr double kRoadRot = kHalfPi;
constexpr double kRoadRadToDeg = kDegPerRad;
constexpr double kRoadDegToRad = kRadPerDeg;

using P = CArrR1LinePage;
constexpr CArrTypePage::NumField kFields[] = {
    {6208, P::kXEdit, 1600, "-1000", "1000", false, false, 3, 2},
    {6209, P::kYEdit, 1601, "-1000", "1000", false, false, 3, 2},
    {6210, P::kZEdit, 1602, "-1000", "1000", false, false, 3, 2},
    {6200, P::kCountEdit, 1604, "1", "250", true, true, 3, 0},
    {6204, P::kSpacingEdit, 1605, "0", "2000", true, false, 4, 2},
    {6203, P::kRotEdit, 1611, "-360", "360", true, true, 3, 1},
    {6206, P::kTilt90Edit, 1612, "-180", "180", true, true, 3, 1},
    {6205, P::kTilt0Edit, 1613, "-180", "180", true, true, 3, 1},
};
constexpr CArrTypePage::Text kTexts[] = {{6187, 1599}, {6202, 1603}, {6198, 1606},
                                         {6188, 1607}, {6207, 1608}, {P::kDetailsButton, 1609},
                                         {6201, 1610}};

} // namespace

CArrR1LinePage::CArrR1LinePage(CArr* arr, CProjData* project, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6199, kNameEdit, 1598, kEmptyName, kNameInUse,
                   kFields, kTexts),
      m_project(project), m_count(arr->GetCount1()), m_spacing(arr->GetSpacing1()) {
    // Replaces what the base class put into the angle members: on this page they hold the
    // luminaires' aiming, not the turn of the frame.
    const CPlacement& aiming = arr->GetLumPlacement();
    m_rot = static_cast<float>(aiming.GetRot());
    m_tilt90 = static_cast<float>(aiming.GetTilt90());
    m_tilt0 = static_cast<float>(aiming.GetTilt0());
}

void CArrR1LinePage::DoDataExchange(CDataExchange* dx) {
    CArrTypePage::DoDataExchange(dx);
    DDX_Control(dx, kTypeCombo, m_types);
}

BOOL CArrR1LinePage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    // Each item carries a pointer to its type as item data, which is how the selection is matched
    // here and read back later.
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        m_types.AddObjectItem(types.GetAt(i)->GetName(), types.GetAt(i));
    m_types.SelectItemData(reinterpret_cast<DWORD_PTR>(m_arr->GetLumType()));
    // Written to the arrangement as soon as the page opens. OnKillActive starts from this
    // placement and relies on its direction.
    m_arr->SetPlacement(CPlacement(m_position, kRoadRot, 0.0, 0.0, 0.0));
    FillEdits();
    return TRUE;
}

// The guard keeps these writes from marking the page dirty. The angle members are in radians and
// the edits in degrees, so a quarter turn of pi / 2 shows as 90.
void CArrR1LinePage::FillEdits() {
    m_guard = 0;
    Edit(kXEdit).SetFloat(m_position.x);
    Edit(kYEdit).SetFloat(m_position.y);
    Edit(kZEdit).SetFloat(m_position.z);
    Edit(kCountEdit).SetShort(m_count);
    Edit(kSpacingEdit).SetFloat(m_spacing);
    Edit(kRotEdit).SetDouble(m_rot * kRoadRadToDeg);
    Edit(kTilt90Edit).SetDouble(m_tilt90 * kRoadRadToDeg);
    Edit(kTilt0Edit).SetDouble(m_tilt0 * kRoadRadToDeg);
    m_guard = 1;
}

void CArrR1LinePage::OnEditChange(int id) {
    if (!m_guard)
        return;
    if (Edit(id).Validate(FALSE)) {
        // Both readings are taken up front, and the switch uses the one that fits the edit: the
        // plain number for lengths, the radians for angles.
        const float v = Edit(id).GetFloat();
        const float angle = static_cast<float>(Edit(id).GetDouble() * kRoadDegToRad);
        switch (id) {
        case kXEdit:
            m_position.x = v;
            break;
        case kYEdit:
            m_position.y = v;
            break;
        case kZEdit:
            m_position.z = v;
            break;
        case kCountEdit:
            m_count = Edit(id).GetShort();
            break;
        case kSpacingEdit:
            m_spacing = v;
            break;
        case kRotEdit:
            m_rot = angle;
            break;
        case kTilt90Edit:
            m_tilt90 = angle;
            break;
        case kTilt0Edit:
            m_tilt0 = angle;
            break;
        default:
            break;
        }
    }
    // Set even if the text is not valid yet, so that leaving the page does not pass over the edit;
    // ValidateAll decides there.
    m_dirty = 1;
}

BOOL CArrR1LinePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The ids 6189 to 6196 are exactly the eight numeric edits, with the count as the lowest and Z
    // as the highest. The combo, the button and the name lie outside.
    if (code == EN_CHANGE && id != kNameEdit && id >= kCountEdit && id <= kZEdit) {
        OnEditChange(id);
        return TRUE;
    }
    if (id == kTypeCombo && code == CBN_SELCHANGE) {
        // Only marks the change; the chosen type is read from the combo when the page is left.
        if (m_guard)
            m_dirty = 1;
        return TRUE;
    }
    if (id == kDetailsButton && code == BN_CLICKED) {
        OnDetails();
        return TRUE;
    }
    return CArrTypePage::OnCommand(wParam, lParam);
}

void CArrR1LinePage::OnDetails() {
    const auto* type = reinterpret_cast<const CLumType*>(m_types.GetSelItemData());
    // Without a type behind the selection there is nothing to show.
    if (type)
        m_sheet->ShowTypeDetails(*type);
}

void CArrR1LinePage::ReadEdits() {
    m_position = CVector3D(Value(kXEdit), Value(kYEdit), Value(kZEdit));
    m_count = Edit(kCountEdit).GetShort();
    m_spacing = Value(kSpacingEdit);
    m_rot = static_cast<float>(Edit(kRotEdit).GetDouble() * kRoadDegToRad);
    m_tilt90 = static_cast<float>(Edit(kTilt90Edit).GetDouble() * kRoadDegToRad);
    m_tilt0 = static_cast<float>(Edit(kTilt0Edit).GetDouble() * kRoadDegToRad);
}

BOOL CArrR1LinePage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    const std::string name = TypedName();
    // Typing in the name edit does not pass through OnEditChange, so a new name has to be noticed
    // here.
    if (name != m_arr->GetName())
        m_dirty = 1;
    if (!ValidateAll(
            {kXEdit, kYEdit, kZEdit, kCountEdit, kSpacingEdit, kRotEdit, kTilt90Edit, kTilt0Edit}))
        return FALSE;
    ReadEdits();
    // The edits are validated even on an untouched page, but without a change the luminaires are
    // not regenerated.
    if (!m_dirty)
        return TRUE;
    // Comes before the setters below, so a refused type leaves the name, aiming and position
    // alone, and the focus moves to the combo.
    if (!m_sheet->TakeLumType(reinterpret_cast<CLumType*>(m_types.GetSelItemData()))) {
        FocusControl(kTypeCombo);
        return FALSE;
    }
    // Compared before SetR1Line overwrites the old count.
    const bool counts = m_countsChanged || m_count != m_arr->GetCount1();
    if (counts)
        m_countsChanged = 1;
    // Serves twice: Reposition receives it as the earlier state, and a failed check restores it.
    // It therefore has to be taken before the first setter.
    const CArr backup = *m_arr;
    m_arr->SetName(name);
    m_arr->SetLumAngles(m_rot, m_tilt90, m_tilt0, 0);
    // Starts from the existing placement, because a frame built from m_rot and the tilts would
    // take on the luminaires' aiming.
    CPlacement frame = m_arr->GetPlacement();
    frame.SetPosition(m_position, kAimTilt90);
    m_arr->SetPlacement(frame);
    m_arr->SetR1Line(m_count, m_spacing);
    // Repositioning is limited to an unchanged count, for example when 10 luminaires stay 10 and
    // only the spacing goes from 30 to 35.
    if (!counts)
        m_sheet->Reposition(&backup);
    m_sheet->Regenerate();
    m_dirty = 0;
    if (!m_sheet->CheckArrangement(*m_arr, nullptr)) {
        // The luminaires follow the restored rule again.
        *m_arr = backup;
        m_sheet->Regenerate();
        return FALSE;
    }
    // Reached only after the check has passed; until then the flag set above keeps a count change
    // on record.
    m_countsChanged = 0;
    return TRUE;
}

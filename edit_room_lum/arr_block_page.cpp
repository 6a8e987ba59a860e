// The block page of the arrangement sheet.
#include "edit_room_lum/arr_block_page.h"

#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"

IMPLEMENT_DYNAMIC(CArrBlockPage, CArrTypePage)

namespace {

constexpr int kCaption = 1336;
constexpr int kEmptyName = 204;
constexpr int kNameInUse = 210;

using P = CArrBlockPage;
constexpr CArrTypePage::NumField kFields[] = {
    {6058, P::kXEdit, 1339, "-1000", "1000", false, false, 3, 2},
    {6059, P::kYEdit, 1340, "-1000", "1000", false, false, 3, 2},
    {6060, P::kZEdit, 1341, "-1000", "1000", false, false, 3, 2},
    {6053, P::kRotEdit, 1343, "-360", "360", true, true, 3, 1},
    {6057, P::kTilt90Edit, 1344, "-180", "180", true, true, 3, 1},
    {6056, P::kTilt0Edit, 1345, "-180", "180", true, true, 3, 1},
    {6051, P::kCountABEdit, 1348, "1", "100", true, true, 3, 0},
    {6052, P::kCountACEdit, 1349, "1", "100", true, true, 3, 0},
    {6054, P::kSpacingABEdit, 1350, "0", "2000", true, false, 4, 2},
    {6055, P::kSpacingACEdit, 1351, "0", "2000", true, false, 4, 2},
};
constexpr CArrTypePage::Text kTexts[] = {
    {6037, 1338}, {6036, 1342}, {6035, 1347}, {6048, 160}, {6049, 160}};

} // namespace

CArrBlockPage::CArrBlockPage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6050, kNameEdit, 1337, kEmptyName,
                   kNameInUse, kFields, kTexts),
      m_position(arr->GetPlacement().GetPosition()),
      m_rot(static_cast<float>(arr->GetPlacement().GetRot())),
      m_tilt90(static_cast<float>(arr->GetPlacement().GetTilt90())),
      m_tilt0(static_cast<float>(arr->GetPlacement().GetTilt0())), m_countAB(arr->GetCount1()),
      m_countAC(arr->GetCount2()), m_spacingAB(arr->GetSpacing1()),
      m_spacingAC(arr->GetSpacing2()), m_nameTyped(arr->GetName()) {}

BOOL CArrBlockPage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    Edit(kXEdit).SetFloat(m_position.x);
    Edit(kYEdit).SetFloat(m_position.y);
    Edit(kZEdit).SetFloat(m_position.z);
    ShowAngle(kRotEdit, m_rot);
    ShowAngle(kTilt90Edit, m_tilt90);
    ShowAngle(kTilt0Edit, m_tilt0);
    Edit(kCountABEdit).SetShort(m_countAB);
    Edit(kCountACEdit).SetShort(m_countAC);
    Edit(kSpacingABEdit).SetFloat(m_spacingAB);
    Edit(kSpacingACEdit).SetFloat(m_spacingAC);
    return TRUE;
}

bool CArrBlockPage::CountsChanged() const {
    return m_countsChanged || m_countAB != m_arr->GetCount1() || m_countAC != m_arr->GetCount2();
}

bool CArrBlockPage::IsChanged() const {
    const CPlacement& frame = m_arr->GetPlacement();
    return m_reapply || m_nameTyped != m_arr->GetName() || m_position != frame.GetPosition() ||
           CountsChanged() || m_spacingAB != m_arr->GetSpacing1() ||
           m_spacingAC != m_arr->GetSpacing2() || m_rot != static_cast<float>(frame.GetRot()) ||
           m_tilt90 != static_cast<float>(frame.GetTilt90()) ||
           m_tilt0 != static_cast<float>(frame.GetTilt0());
}

BOOL CArrBlockPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    if (!ValidateAll({kXEdit, kYEdit, kZEdit, kRotEdit, kTilt90Edit, kTilt0Edit, kCountABEdit,
                      kCountACEdit, kSpacingABEdit, kSpacingACEdit}))
        return FALSE;
    m_nameTyped = TypedName();
    m_position = CVector3D(Value(kXEdit), Value(kYEdit), Value(kZEdit));
    m_rot = Angle(kRotEdit);
    m_tilt90 = Angle(kTilt90Edit);
    m_tilt0 = Angle(kTilt0Edit);
    m_countAB = Edit(kCountABEdit).GetShort();
    m_countAC = Edit(kCountACEdit).GetShort();
    m_spacingAB = Value(kSpacingABEdit);
    m_spacingAC = Value(kSpacingACEdit);
    if (!IsChanged())
        return TRUE;
    const bool counts = CountsChanged();
    if (counts)
        m_countsChanged = 1;
    const bool applied = ApplyRule(counts, [this](CArr& arr) {
        arr.SetName(m_nameTyped);
        arr.SetPlacement(Frame(m_position, m_rot, m_tilt90, m_tilt0));
        arr.SetBlock(m_countAB, m_spacingAB, m_countAC, m_spacingAC);
    });
    if (!applied) {
        m_reapply = 1;
        return FALSE;
    }
    m_reapply = 0;
    m_countsChanged = 0;
    return TRUE;
}

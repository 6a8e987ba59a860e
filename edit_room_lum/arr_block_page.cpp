// The block page of the arrangement sheet.
#include "edit_room_lum/arr_block_page.h"

#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"

// Edits a block arrangement through members that mirror its two counts and two spacings. The
// constructor copies them from the arrangement, OnInitDialog writes them to the edits, and
// OnKillActive validates the edits, reads them back and hands the result to ApplyChanges. Until
// then the arrangement keeps its old values, which is what lets IsChanged and CountsChanged find
// differences by comparing with it.
IMPLEMENT_DYNAMIC(CArrBlockPage, CArrTypePage)

namespace {

constexpr int kCaption = 1336;
constexpr int kEmptyName = 204;
constexpr int kNameInUse = 210;

using P = CArrBlockPage;
// ShowFrame and ReadFrame share this table, so an edit in the wrong slot would both show and store
// the wrong coordinate or angle.
constexpr CArrTypePage::FrameEdits kFrame = {P::kXEdit,   P::kYEdit,      P::kZEdit,
                                             P::kRotEdit, P::kTilt90Edit, P::kTilt0Edit};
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
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6050, kNameEdit, 1337, kEmptyName, kNameInUse,
                   kFields, kTexts),
      m_countAB(arr->GetCount1()), m_countAC(arr->GetCount2()), m_spacingAB(arr->GetSpacing1()),
      m_spacingAC(arr->GetSpacing2()) {}

BOOL CArrBlockPage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    ShowFrame(kFrame);
    Edit(kCountABEdit).SetShort(m_countAB);
    Edit(kCountACEdit).SetShort(m_countAC);
    Edit(kSpacingABEdit).SetFloat(m_spacingAB);
    Edit(kSpacingACEdit).SetFloat(m_spacingAC);
    return TRUE;
}

// Also true while the inherited m_countsChanged is set, even if both counts match the arrangement
// again.
bool CArrBlockPage::CountsChanged() const {
    return m_countsChanged || m_countAB != m_arr->GetCount1() || m_countAC != m_arr->GetCount2();
}

bool CArrBlockPage::IsChanged() const {
    return m_reapply || NameOrFrameChanged(true) || CountsChanged() ||
           m_spacingAB != m_arr->GetSpacing1() || m_spacingAC != m_arr->GetSpacing2();
}

BOOL CArrBlockPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    // No value is read until all ten edits pass, so a bad entry leaves the members as they were.
    if (!ValidateAll({kXEdit, kYEdit, kZEdit, kRotEdit, kTilt90Edit, kTilt0Edit, kCountABEdit,
                      kCountACEdit, kSpacingABEdit, kSpacingACEdit}))
        return FALSE;
    m_nameTyped = TypedName();
    ReadFrame(kFrame);
    m_countAB = Edit(kCountABEdit).GetShort();
    m_countAC = Edit(kCountACEdit).GetShort();
    m_spacingAB = Value(kSpacingABEdit);
    m_spacingAC = Value(kSpacingACEdit);
    // Both questions are answered before ApplyChanges runs, thus against the old values. With 3
    // stored and 4 typed along AB both are true; with only a spacing altered the second is false,
    // unless m_countsChanged is set.
    return ApplyChanges(IsChanged(), CountsChanged(), [this](CArr& arr) {
        arr.SetName(m_nameTyped);
        arr.SetPlacement(Frame(m_position, m_rot, m_tilt90, m_tilt0));
        arr.SetBlock(m_countAB, m_spacingAB, m_countAC, m_spacingAC);
    });
}

// The point page of the arrangement sheet.
#include "edit_room_lum/arr_point_page.h"

#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"

// Edits an arrangement whose rule is a single position without any turn. OnInitDialog shows the
// position, and OnKillActive validates it, reads it back and passes it with the name to
// ApplyChanges.
IMPLEMENT_DYNAMIC(CArrPointPage, CArrTypePage)

namespace {

constexpr int kCaption = 1367;
constexpr int kEmptyName = 208;
constexpr int kNameInUse = 214;

using P = CArrPointPage;
// The three angle slots are 0 because the page has no edits for them.
constexpr CArrTypePage::FrameEdits kFrame = {P::kXEdit, P::kYEdit, P::kZEdit, 0, 0, 0};
constexpr CArrTypePage::NumField kFields[] = {
    {6129, P::kXEdit, 1370, "-1000", "1000", false, false, 3, 2},
    {6130, P::kYEdit, 1371, "-1000", "1000", false, false, 3, 2},
    {6131, P::kZEdit, 1372, "-1000", "1000", false, false, 3, 2},
};
constexpr CArrTypePage::Text kTexts[] = {{6123, 1368}, {6128, 1369}};

} // namespace

CArrPointPage::CArrPointPage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6127, kNameEdit, 1396, kEmptyName, kNameInUse,
                   kFields, kTexts) {}

BOOL CArrPointPage::OnInitDialog() {
    CArrTypePage::OnInitDialog();
    ShowFrame(kFrame);
    return TRUE;
}

bool CArrPointPage::IsChanged() const {
    return m_reapply || NameOrFrameChanged(false);
}

BOOL CArrPointPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    if (!ValidateAll({kXEdit, kYEdit, kZEdit}))
        return FALSE;
    m_nameTyped = TypedName();
    ReadFrame(kFrame);
    // The second argument is a plain false, since a point has no count or spacing that could
    // change.
    return ApplyChanges(IsChanged(), false, [this](CArr& arr) {
        arr.SetName(m_nameTyped);
        // All angles are written as 0, whatever the inherited angle members hold.
        arr.SetPlacement(CPlacement(m_position, 0.0, 0.0, 0.0, 0.0));
        // Belongs to the callback so that the sheet's default position changes along with the
        // arrangement's placement.
        m_sheet->SetDefaultPosition(m_position);
    });
}

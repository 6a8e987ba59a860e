// The free page of the arrangement sheet.
#include "edit_room_lum/arr_free_page.h"

#include "model/arrangement.h"

// Renames a free arrangement, checking the typed name and storing it when the page is left.
IMPLEMENT_DYNAMIC(CArrFreePage, CArrTypePage)

namespace {

constexpr int kCaption = 1394;
constexpr int kEmptyName = 206;
constexpr int kNameInUse = 212;

} // namespace

CArrFreePage::CArrFreePage(CArr* arr, CArrSheet* sheet)
    : CArrTypePage(kTemplateId, kCaption, arr, sheet, 6121, kNameEdit, 1395, kEmptyName, kNameInUse,
                   {}, {}) {}

bool CArrFreePage::IsChanged() {
    return TypedName() != m_arr->GetName();
}

// The name goes straight to the arrangement without ApplyChanges, as this page has no placement,
// counts or spacings to apply.
BOOL CArrFreePage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive() || !CheckName())
        return FALSE;
    if (IsChanged())
        m_arr->SetName(TypedName());
    return TRUE;
}

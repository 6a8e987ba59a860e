#include "controls/iso_value_list.h"

#include <cmath>

#include "controls/orv_list_box.h"
#include "controls/orv_property_page.h"

int IsoValuePlace(const COrvListBox& list, float value) {
    const int count = list.GetCount();
    int place = count;
    for (int i = 0; i < count; ++i) {
        const float listed = list.GetItemFloat(i);
        if (std::fabs(listed - value) < kSameIsoValue)
            return -1;
        if (listed > value && place == count)
            place = i;
    }
    return place;
}

const char* IsoValueStep(float value) {
    if (value >= 1000.0f)
        return "100";
    if (value >= 10.0f)
        return "10";
    if (value >= 1.0f)
        return "0.1";
    return "0.05";
}

void DeleteSelectedIsoValue(COrvListBox& list) {
    const int index = list.GetCurSel();
    if (index < 0)
        return;
    list.DeleteString(static_cast<UINT>(index));
    const int count = list.GetCount();
    if (count > 0)
        list.SetCurSel(index < count ? index : count - 1);
}

void EnableIsoValueButtons(COrvPropertyPage& page, const COrvListBox& list, int addId, int deleteId,
                           int deleteAllId) {
    const int focus = page.GetFocusControlId();
    const bool selected = list.GetCurSel() >= 0;
    for (int id : {deleteId, deleteAllId})
        page.SetControlState(id, selected ? kStateEnabled : kStateDisabled);
    if (!selected && (focus == deleteId || focus == deleteAllId))
        page.FocusControl(addId);
}

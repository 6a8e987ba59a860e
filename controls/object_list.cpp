//-----------------------------------------------------------------------------
// The shared parts of the object list dialogs.
//-----------------------------------------------------------------------------
#include "controls/object_list.h"

#include "controls/control_ops.h"

void COrvFocusListBox::OnSetFocus(CWnd* oldWnd) {
    COrvListBox::OnSetFocus(oldWnd);
    if (onFocus)
        onFocus();
}

void OpenObjectList(COrvDialog& dialog, COrvListBox& list, const ObjectListButtons& buttons) {
    if (list.GetCount() > 0) {
        list.SelectItem(0, TRUE, TRUE);
        dialog.SetDefaultButton(buttons.change);
        list.SetFocus();
    } else {
        dialog.SetDefaultButton(buttons.add);
        dialog.FocusControl(buttons.add);
    }
    list.SetKeyCommand(VK_DELETE, static_cast<UINT>(buttons.remove));
}

void EnableObjectButtons(COrvDialog& dialog, COrvListBox& list, const ObjectListButtons& buttons,
                         bool selected, bool roadGenerated) {
    const int editable = selected && !roadGenerated ? kStateEnabled : kStateDisabled;
    dialog.SetControlState(buttons.duplicate, selected ? kStateEnabled : kStateDisabled);
    dialog.SetControlState(buttons.change, editable);
    dialog.SetControlState(buttons.remove, editable);
    const CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        list.SetFocus();
}

//-----------------------------------------------------------------------------
// What the list dialogs of the project's objects share: the list of the
// objects by name, grey for those the road design made, a list that reports
// getting the focus, the opening selection and focus, and the buttons that
// follow the selection.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>

#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"

// The list of an object list dialog: it tells the dialog when it gets the
// focus.
class COrvFocusListBox : public COrvListBox {
public:
    std::function<void()> onFocus;

protected:
    void OnSetFocus(CWnd* oldWnd) override;
};

// The buttons of an object list dialog.
struct ObjectListButtons {
    int add;
    int change;
    int duplicate;
    int remove;
};

// One entry per object of the list: its name, the object as the entry's
// value, grey when the road design made it.
template <class ObjectList> void FillObjectList(COrvListBox& list, const ObjectList& objects) {
    list.DeleteAll();
    for (int16_t i = 0; i < objects.GetCount(); ++i) {
        auto* object = objects.GetAt(i);
        list.AddObjectItemGrayed(object->GetName(), object,
                                 object->GetRoadGenerated() ? TRUE : FALSE);
    }
}

// On opening: the first entry selected, Change the default button and the
// focus in the list; an empty list makes Add the default with the focus.
// The list's Delete key sends Delete.
void OpenObjectList(COrvDialog& dialog, COrvListBox& list, const ObjectListButtons& buttons);

// Duplicate while an entry is selected, Change and Delete only while the
// selected object is not the road design's; a control that had the focus
// and is now disabled hands it to the list.
void EnableObjectButtons(COrvDialog& dialog, COrvListBox& list, const ObjectListButtons& buttons,
                         bool selected, bool roadGenerated);

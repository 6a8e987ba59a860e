//-----------------------------------------------------------------------------
// What the list dialogs of the project's objects share: the list of the
// objects by name, grey for those the road design made, a list that reports
// getting the focus, the opening selection and focus, the buttons that
// follow the selection, and the dialog class that holds the list, maps the
// common buttons and sets the texts.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_menu_button.h"
#include "controls/orv_popup_menu.h"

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

// A control of an object list dialog and the dialog text it shows.
struct ObjectListText {
    int control;
    int text;
};

// What an object list dialog is made of: the list, the buttons, whether Add
// is a menu button, the caption's text and the texts of the controls.
struct ObjectListLayout {
    int list;
    ObjectListButtons buttons;
    bool addMenu;
    int caption;
    std::vector<ObjectListText> texts;
};

// An object list dialog: Change, Duplicate and Delete, a double click and a
// new selection of the list go to the handlers below. The Add commands
// differ from dialog to dialog and are the dialog's own.
class CObjectListDlg : public COrvDialog {
public:
    ~CObjectListDlg() override;
    CObjectListDlg(const CObjectListDlg&) = delete;
    CObjectListDlg& operator=(const CObjectListDlg&) = delete;

    COrvListBox& List() { return m_list; }

    virtual void OnChange() = 0;
    virtual void OnDuplicate() = 0;
    virtual void OnDelete() = 0;
    virtual void OnListSelChange() = 0;
    // A double click on an entry: Change.
    virtual void OnListDblClk() { OnChange(); }

protected:
    CObjectListDlg(UINT templateId, CWnd* parent, ObjectListLayout layout);

    // The caption and the texts of the controls.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The object the selected entry carries; null when none is selected.
    template <class T> T* SelectedObject() const {
        const int entry = m_list.GetCurSel();
        return entry >= 0 ? reinterpret_cast<T*>(m_list.GetItemData(entry)) : nullptr;
    }
    // OpenObjectList and EnableObjectButtons on this dialog's list and
    // buttons.
    void OpenList();
    void EnableButtons(bool selected, bool roadGenerated);

    COrvFocusListBox m_list;
    // The Add button's menu and the button, when Add is a menu button.
    COrvPopupMenu m_menu;
    COrvMenuButton m_add;

private:
    ObjectListLayout m_layout;
};

//-----------------------------------------------------------------------------
// The shared parts of the object list dialogs.
//-----------------------------------------------------------------------------
#include "controls/object_list.h"

#include <utility>

#include "controls/control_ops.h"

// Fills in the behaviour the object list dialogs share, driven by the control ids and texts of an
// ObjectListLayout. The constructor routes clicks and list events to virtual handlers,
// DoDataExchange attaches the controls, and OnInitDialog sets the texts. OpenList and
// EnableButtons pass the dialog's own list and buttons to the free functions, which need those
// controls to exist already.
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
    // Disabling a window does not take the focus from it, and a disabled window gets no keys, so
    // this check comes after the state changes.
    const CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        list.SetFocus();
}

CObjectListDlg::CObjectListDlg(UINT templateId, CWnd* parent, ObjectListLayout layout)
    : COrvDialog(templateId, parent), m_layout(std::move(layout)) {
    // Read from m_layout, because the layout parameter has been moved from. The handlers capture
    // this and make their virtual calls only when an event arrives.
    const ObjectListButtons& buttons = m_layout.buttons;
    MapCommand(static_cast<UINT>(buttons.change), [this] { OnChange(); });
    MapCommand(static_cast<UINT>(buttons.duplicate), [this] { OnDuplicate(); });
    MapCommand(static_cast<UINT>(buttons.remove), [this] { OnDelete(); });
    MapNotify(m_layout.list, LBN_DBLCLK, [this] { OnListDblClk(); });
    MapNotify(m_layout.list, LBN_SELCHANGE, [this] { OnListSelChange(); });
}

CObjectListDlg::~CObjectListDlg() {
    // The dialog's own part is gone by now: the list's focus must not reach
    // its handlers while the window goes.
    m_list.onFocus = nullptr;
    // The window goes here, while the list and the Add button still exist as members.
    if (GetSafeHwnd())
        DestroyWindow();
    m_menu.DestroyMenu();
}

void CObjectListDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, m_layout.list, m_list);
    // With a plain Add button, m_add stays unattached.
    if (m_layout.addMenu)
        DDX_Control(dx, m_layout.buttons.add, m_add);
}

BOOL CObjectListDlg::OnInitDialog() {
    const BOOL result = COrvDialog::OnInitDialog();
    SetCaption(m_layout.caption);
    for (const ObjectListText& text : m_layout.texts)
        SetControlText(text.control, text.text);
    return result;
}

void CObjectListDlg::OpenList() {
    OpenObjectList(*this, m_list, m_layout.buttons);
}

void CObjectListDlg::EnableButtons(bool selected, bool roadGenerated) {
    EnableObjectButtons(*this, m_list, m_layout.buttons, selected, roadGenerated);
}

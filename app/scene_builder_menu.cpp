//-----------------------------------------------------------------------------
// The scene builder's context menu of the view's objects and the object
// commands that work without a dialog: delete, make free and ungroup.
//-----------------------------------------------------------------------------
#include "app/scene_builder.h"

#include "app/edition.h"
#include "controls/control_text.h"
#include "drawing/draw_arr.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "platform/menu.h"
#include "platform/wnd.h"
#include "project/proj_data.h"

namespace {

// Dialog texts of the menu items.
constexpr int kTextEdit = 1503;
constexpr int kTextDelete = 1504;
constexpr int kTextUngroup = 1505;
constexpr int kTextDesymmetrize = 1506;
constexpr int kTextMakeFree = 1507;
constexpr int kTextGroup = 1508;
constexpr int kTextCopy = 2710;
// ConfirmAction kind of deleting view objects.
constexpr int kConfirmDeleteObjects = 7;
// The edition's item of the arrangement list that makes arrangements free.
constexpr UINT kArrListFreeItem = 6022;

bool FreeArrangementsAllowed(const DocumentServices& services) {
    if (!services.edition)
        return false;
    const auto& items = services.Flags().arrangementItems;
    const auto it = items.find(kArrListFreeItem);
    return it != items.end() && it->second != 0;
}

void AddItem(CMenu& menu, int text, UINT id, bool enabled) {
    menu.AppendMenu(enabled ? MF_ENABLED : MF_GRAYED, id, GetControlText(text).c_str());
}

} // namespace

bool CSceneBuilder::ObjectEditing() const {
    return m_services.Flags().ViewObjectEditing != 0;
}

bool CSceneBuilder::BuildContextMenu(CDrawObj* hit, const CDrawObjArray& objects,
                                     CMenu& menu) const {
    if (!hit) {
        AddItem(menu, kTextEdit, kCmdEditObject, false);
        AddItem(menu, kTextCopy, kCmdCopyView, true);
        AddItem(menu, kTextGroup, kCmdGroupIntoArr, false);
        AddItem(menu, kTextDelete, kCmdDeleteSelected, false);
        return true;
    }
    if (!LumOfObject(hit) || !ObjectEditing())
        return false;
    const bool editable = AreAllSelectedEditable(objects);
    if (const CArr* arr = WholeArrOf(hit)) {
        AddItem(menu, kTextEdit, kCmdEditObject, true);
        AddItem(menu, kTextCopy, kCmdCopyView, false);
        AddItem(menu, kTextUngroup, kCmdUngroupArr, true);
        AddItem(menu, kTextDesymmetrize, kCmdDesymmetrizeArr, CanDesymmetrize(hit));
        if (FreeArrangementsAllowed(m_services))
            AddItem(menu, kTextMakeFree, kCmdMakeArrFree,
                    arr->GetKind() != static_cast<int16_t>(ArrKind::Free));
        AddItem(menu, kTextDelete, kCmdDeleteSelected, editable);
        return true;
    }
    AddItem(menu, kTextEdit, kCmdEditObject, true);
    AddItem(menu, kTextCopy, kCmdCopyView, false);
    if (FreeArrangementsAllowed(m_services))
        AddItem(menu, kTextGroup, kCmdGroupIntoArr, AreAllSelectedIndividual(objects));
    AddItem(menu, kTextDelete, kCmdDeleteSelected, editable);
    return true;
}

void CSceneBuilder::ShowContextMenu(CDrawObj* hit, const CDrawObjArray& objects,
                                    CWnd* owner) const {
    CMenu menu;
    if (!menu.CreatePopupMenu() || !BuildContextMenu(hit, objects, menu))
        return;
    // An item whose command the owner does not handle (its dialog is not
    // there) is greyed rather than offered for nothing.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT id = menu.GetMenuItemID(i);
        if (id != 0 && owner && !owner->OnCmdMsg(id, CN_QUERY_COMMAND, nullptr))
            menu.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    CPoint at;
    GetCursorPos(&at);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, owner);
}

int CSceneBuilder::DeleteSelected(const CDrawObjArray& objects) const {
    bool any = false;
    for (const CDrawObj* obj : objects)
        if (obj->GetSelected()) {
            any = true;
            if (!IsIndependentlyEditable(obj, objects))
                return 0;
        }
    if (!any || !m_services.Confirm(kConfirmDeleteObjects, CString()))
        return 0;
    for (const CDrawObj* obj : objects) {
        if (!obj->GetSelected())
            continue;
        if (obj->GetType() == kDrawLum) {
            delete m_project->RemoveLum(ProjectLum(LumOfObject(obj)));
        } else if (obj->GetType() == kDrawArr) {
            delete m_project->RemoveArr(ProjectArr(static_cast<const CDrawArrObj*>(obj)->GetArr()));
        }
    }
    return 1;
}

int CSceneBuilder::MakeArrangementFree(CDrawObj* hit) const {
    CArr* arr = ProjectArr(WholeArrOf(hit));
    if (!arr)
        return 0;
    arr->SetFree();
    return 1;
}

int CSceneBuilder::UngroupArrangement(CDrawObj* hit) const {
    CArr* arr = ProjectArr(WholeArrOf(hit));
    if (!arr)
        return 0;
    m_project->UngroupArr(arr);
    return 1;
}

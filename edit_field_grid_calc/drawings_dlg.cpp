//-----------------------------------------------------------------------------
// The drawing list.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/drawings_dlg.h"

#include <algorithm>
#include <memory>

#include "base/numbers.h"
#include "base/text_encoding.h"
#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "controls/update_hints.h"
#include "model/drawing.h"
#include "project/proj_data.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextDelete = 4;
constexpr int kTextCaption = 171;
constexpr int kTextGroup = 873;
constexpr int kTextAdd = 874;
constexpr int kTextChange = 875;
constexpr int kTextDuplicate = 876;

constexpr int kGroupId = 5000;
constexpr UINT kAddMenu = 5001;
constexpr int kKindCount = 4;

// Per kind number: the Add menu command, its menu and list text and the
// default name text.
struct KindTexts {
    UINT command;
    int menuText;
    int defaultName;
};
// The index is the kind number: OnAdd receives it from the command mapping, and stored kinds index
// the table directly. The order therefore has to match DrawingKind, not the menu text numbers,
// where 871 comes before 870.
constexpr KindTexts kKinds[kKindCount] = {
    {CDrawingsDlg::kAddRectangle, 869, 2033},
    {CDrawingsDlg::kAddArc, 871, 2035},
    {CDrawingsDlg::kAddLine, 870, 2034},
    {CDrawingsDlg::kAddText, 872, 2036},
};

// Messages.
constexpr int kMessageNoFurtherName = 115;

const ObjectListLayout kLayout = {
    CDrawingsDlg::kListId,
    {CDrawingsDlg::kAddId, CDrawingsDlg::kChangeId, CDrawingsDlg::kDuplicateId,
     CDrawingsDlg::kDeleteId},
    true,
    kTextCaption,
    {{kGroupId, kTextGroup},
     {CDrawingsDlg::kAddId, kTextAdd},
     {CDrawingsDlg::kChangeId, kTextChange},
     {CDrawingsDlg::kDuplicateId, kTextDuplicate},
     {CDrawingsDlg::kDeleteId, kTextDelete},
     {CDrawingsDlg::kCloseId, kTextClose}},
};

// The column of the kinds, as a share of the list's width.
constexpr float kKindColumn = 0.7f;

// Guards each use of a drawing's kind as an index into kKinds, since a drawing may hold a number
// outside 0 to 3.
bool IsKnownKind(int kind) {
    return kind >= 0 && kind < kKindCount;
}

// The kind's menu text as the list shows it.
CString KindText(int kind) {
    return MenuTextAsLabel(GetControlText(kKinds[kind].menuText));
}

// Numbers the name on (at most 24 characters) until no drawing of the
// project has it; false when no numbered name is left.
bool MakeNameFree(std::string& name, const CListDrawing& drawings) {
    // Each round numbers the name tried before, not the first one. On failure the name is left at
    // the last attempt, so a caller that wants the original must keep it.
    while (drawings.FindByName(name)) {
        std::string next;
        if (!NextNumberedName(next, name, kDrawingNameLength))
            return false;
        name = next;
    }
    return true;
}

// A new drawing of the kind, completed as the editors expect it.
std::unique_ptr<CDrawing> NewDrawing(int kind) {
    auto drawing = std::make_unique<CDrawing>();
    drawing->SetKind(static_cast<int16_t>(kind));
    switch (static_cast<DrawingKind>(kind)) {
    case DrawingKind::Rectangle:
    case DrawingKind::Text:
        drawing->SetWidth(0);
        drawing->SetHeight(0);
        break;
    case DrawingKind::Arc:
        drawing->SetRadius(0);
        // A sweep of 2π is a full circle, which the editor shows as an end angle 360 degrees after
        // the start.
        drawing->SetAngle(static_cast<float>(kTwoPi));
        break;
    case DrawingKind::Line:
        drawing->GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
        drawing->GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
        break;
    }
    return drawing;
}

} // namespace

CDrawingsDlg::CDrawingsDlg(CProjData* project, DrawingListServices services, CWnd* parent)
    : CObjectListDlg(kTemplateId, parent, kLayout), m_project(project),
      m_services(std::move(services)) {
    // The kind is captured by value, so each menu command keeps its own table index after the loop
    // has ended.
    for (int kind = 0; kind < kKindCount; ++kind)
        MapCommand(kKinds[kind].command, [this, kind] { OnAdd(kind); });
    // The list taking the focus sets the buttons and the default button as a
    // change of its selection does.
    m_list.onFocus = [this] { OnListSelChange(); };
}

BOOL CDrawingsDlg::OnInitDialog() {
    CObjectListDlg::OnInitDialog();
    // If the menu cannot be loaded, the Add button stays without one and the rest of the dialog is
    // still set up.
    if (m_menu.Load(kAddMenu)) {
        for (const KindTexts& kind : kKinds)
            m_menu.SetItemText(kind.command, kind.menuText);
        m_add.SetMenu(0, &m_menu);
    }

    m_list.SetColumnPosition(kKindColumn);
    const CListDrawing& drawings = m_project->GetDrawings();
    for (int16_t i = 0; i < drawings.GetCount(); ++i)
        m_list.AddObjectItem(EntryText(*drawings.GetAt(i)), drawings.GetAt(i));
    if (drawings.GetCount() > 0) {
        m_list.SetCurSel(0);
        ChooseDefaultButton(kChangeId, true, false);
        // Choosing Change as the default button also gave it the focus. This moves the focus on to
        // the list, with the first entry selected.
        m_list.SetFocus();
    } else {
        ChooseDefaultButton(kAddId, true, false);
    }
    UpdateButtons();
    m_list.SetKeyCommand(VK_DELETE, kDeleteId);
    // FALSE tells the framework that the focus is already set. With TRUE it would move it to the
    // first control.
    return FALSE;
}

std::string CDrawingsDlg::MakeDefaultName(int kind) const {
    if (!IsKnownKind(kind))
        return {};
    const std::string base = GetControlText(kKinds[kind].defaultName);
    std::string name = base;
    // When no numbered name is left, the plain default is offered although it is taken. The editor
    // refuses it on OK until the user enters another.
    if (!MakeNameFree(name, m_project->GetDrawings()))
        name = base;
    return std::string(FirstCharacters(name, kDrawingNameLength));
}

CString CDrawingsDlg::EntryText(const CDrawing& drawing) const {
    const int kind = drawing.GetKind();
    // The tab separates the name from the kind column. An unknown kind leaves that column empty,
    // but the drawing is still listed.
    return drawing.GetName() + "\t" + (IsKnownKind(kind) ? KindText(kind) : CString());
}

CDrawing* CDrawingsDlg::DrawingOfEntry(int entry) const {
    // GetCurSel gives a negative index when nothing is selected, so callers can pass its result
    // straight in.
    if (entry < 0 || entry >= m_list.GetCount())
        return nullptr;
    // The entry carries its drawing: two drawings of one name, or a name
    // holding a tab, still lead to their own drawing.
    auto* drawing = reinterpret_cast<CDrawing*>(m_list.GetItemData(entry));
    // The pointer is looked up in the project before it is handed out, so an entry whose drawing
    // is not there counts as no drawing.
    return m_project->GetDrawings().Find(drawing) >= 0 ? drawing : nullptr;
}

void CDrawingsDlg::AddAndSelect(CDrawing& drawing) {
    // The new entry is selected by the index the list returns, with no assumption that it was
    // placed last.
    const int entry = m_list.AddObjectItem(EntryText(drawing), &drawing);
    if (entry >= 0)
        m_list.SetCurSel(entry);
}

// On true the project owns the drawing and the caller must release its own pointer. On false the
// caller still owns it. The project takes it before the list does, because DrawingOfEntry accepts
// only drawings the project holds.
bool CDrawingsDlg::AppendToProject(CDrawing* drawing) {
    if (!m_project->GetDrawings().Add(drawing))
        return false;
    AddAndSelect(*drawing);
    Changed(kHintModel);
    return true;
}

void CDrawingsDlg::Changed(int hint) {
    if (m_services.changed)
        m_services.changed(hint);
}

void CDrawingsDlg::OnAdd(int kind) {
    if (!IsKnownKind(kind))
        return;
    std::unique_ptr<CDrawing> drawing = NewDrawing(kind);
    // The drawing is not in the project yet, so the name search cannot find the drawing itself.
    drawing->SetName(MakeDefaultName(kind));
    if (RunDrawingDialog(*drawing, m_services.check, m_project, kDrawingAdd, this) != IDOK)
        return;
    if (!AppendToProject(drawing.get()))
        return;
    // Released only after the project has taken it. After a cancel or a refused Add, the
    // unique_ptr deletes the drawing.
    drawing.release();
    UpdateButtons();
    // For the first entry Change becomes the default button, and the focus ends on Add.
    // UpdateButtons has run before, so Change is already enabled when it briefly gets the focus.
    if (m_list.GetCount() == 1) {
        ChooseDefaultButton(kChangeId, true, false);
        FocusControl(kAddId);
    }
}

void CDrawingsDlg::OnChange() {
    const int entry = m_list.GetCurSel();
    CDrawing* drawing = DrawingOfEntry(entry);
    if (!drawing || !IsKnownKind(drawing->GetKind()))
        return;
    // The project's own drawing is the target. The editor works on a copy, so a cancel leaves the
    // drawing and its entry as they were.
    if (RunDrawingDialog(*drawing, m_services.check, m_project, kDrawingChange, this) == IDOK) {
        // The entry is replaced because its text holds the name, which may have changed. The
        // drawing keeps its address, so the new entry carries the same pointer.
        m_list.DeleteString(entry);
        AddAndSelect(*drawing);
        Changed(kHintLayout);
    }
    UpdateButtons();
}

void CDrawingsDlg::OnDuplicate() {
    const CDrawing* drawing = DrawingOfEntry(m_list.GetCurSel());
    if (!drawing)
        return;
    std::string name = drawing->GetName();
    // The original itself has this name, so the copy gets at least one numbering. This happens
    // before the editor opens, and a failure ends the action with a message.
    if (!MakeNameFree(name, m_project->GetDrawings())) {
        ShowMessage(kMessageWarning, kMessageNoFurtherName);
        return;
    }
    auto copy = std::make_unique<CDrawing>(*drawing);
    copy->SetName(name);
    // The conditions run in order, and the copy is released only if all hold. A drawing of unknown
    // kind has no editor and is not duplicated.
    if (IsKnownKind(copy->GetKind()) &&
        RunDrawingDialog(*copy, m_services.check, m_project, kDrawingDuplicate, this) == IDOK &&
        AppendToProject(copy.get()))
        copy.release();
    UpdateButtons();
}

void CDrawingsDlg::OnDelete() {
    const int entry = m_list.GetCurSel();
    CDrawing* drawing = DrawingOfEntry(entry);
    if (!drawing)
        return;
    // Without an askDelete service the drawing is deleted without a question.
    if (m_services.askDelete && !m_services.askDelete())
        return;
    m_list.DeleteString(entry);
    const int count = m_list.GetCount();
    // The entry that moved up is selected, or the new last one: deleting entry 2 of three leaves
    // two and selects min(2, 1) = 1. An emptied list gives the focus to Add before UpdateButtons
    // disables Delete. Otherwise the list would take the focus and OnListSelChange would pass it
    // on to Close.
    if (count > 0)
        m_list.SetCurSel(std::min(entry, count - 1));
    else
        ChooseDefaultButton(kAddId, true, false);
    // The list entry is already gone, so no entry still carries the pointer once the project
    // deletes the drawing.
    m_project->DeleteDrawing(m_project->GetDrawings().Find(drawing));
    Changed(kHintModel);
    UpdateButtons();
}

void CDrawingsDlg::UpdateButtons() {
    const int state = m_list.GetCurSel() >= 0 ? kStateEnabled : kStateDisabled;
    for (const int id : {kChangeId, kDeleteId, kDuplicateId})
        SetControlState(id, state);
    // Disabling the button that has the focus would leave the keyboard on a dead control, so the
    // list takes over. Its focus handler calls this method again through OnListSelChange, and that
    // second pass finds the focus on an enabled window and stops here.
    const CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        m_list.SetFocus();
}

void CDrawingsDlg::ChooseDefaultButton(int id, bool focus, bool force) {
    if (id != kCloseId && id != kAddId && id != kChangeId)
        return;
    // Change is disabled while the list is empty and so must not become the default button.
    if (id == kChangeId && m_list.GetCount() == 0)
        return;
    // With force the default button is set again even if it is already reported as the default.
    if (force || GetDefaultButton() != id)
        SetDefaultButton(id);
    if (focus)
        FocusControl(id);
}

void CDrawingsDlg::OnListSelChange() {
    UpdateButtons();
    // An empty list has nothing to act on and passes the focus to Close. With entries the focus
    // stays where it is, and Change is set as the default each time.
    if (m_list.GetCount() == 0)
        ChooseDefaultButton(kCloseId, true, false);
    else
        ChooseDefaultButton(kChangeId, false, true);
}

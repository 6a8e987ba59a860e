//-----------------------------------------------------------------------------
// The arrangement list: its window, the list and the commands. The split of
// a symmetric point arrangement and the names are in arrs_dlg_split.cpp.
//-----------------------------------------------------------------------------
#include "edit_room_lum/arrs_dlg.h"

#include <memory>

#include "calc/room.h"
#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/update_hints.h"
#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Dialog texts.
constexpr int kTextCaption = 348;
constexpr int kTextGroup = 1299;
constexpr int kTextAdd = 353;
constexpr int kTextChange = 349;
constexpr int kTextDuplicate = 1300;
constexpr int kTextFree = 1301;
constexpr int kTextDesymmetrize = 1302;
constexpr int kTextUngroup = 352;
constexpr int kTextDelete = 4;
constexpr int kTextClose = 3;
constexpr int kGroupId = 6015;

// Confirmation kinds of the destructive commands.
constexpr int kConfirmDelete = 1;
constexpr int kConfirmFree = 12;
constexpr int kConfirmDesymmetrize = 13;
constexpr int kConfirmUngroup = 14;

const ObjectListLayout kLayout = {
    CArrsDlg::kListId,
    {CArrsDlg::kAddId, CArrsDlg::kChangeId, CArrsDlg::kDuplicateId, CArrsDlg::kDeleteId},
    true,
    kTextCaption,
    {{kGroupId, kTextGroup},
     {CArrsDlg::kAddId, kTextAdd},
     {CArrsDlg::kChangeId, kTextChange},
     {CArrsDlg::kDuplicateId, kTextDuplicate},
     {CArrsDlg::kFreeId, kTextFree},
     {CArrsDlg::kDesymmetrizeId, kTextDesymmetrize},
     {CArrsDlg::kUngroupId, kTextUngroup},
     {CArrsDlg::kDeleteId, kTextDelete},
     {CArrsDlg::kCloseId, kTextClose}},
};

// The list's type column starts at this fraction of its width.
constexpr float kTypeColumn = 0.7f;

// One row per arrangement type: its Add command, the menu item text (also
// the type word), the default name and the sheet captions for a new or
// duplicated and for a changed arrangement.
struct ArrTypeRow {
    ArrKind kind;
    UINT command;
    int menuText;
    int defaultName;
    int newCaption;
    int changeCaption;
};
// This table drives the command mapping, the Add menu, the type words and the sheet captions. A
// new kind needs a row here and a case in SetTypeDefaults, which otherwise makes it a free
// arrangement.
constexpr ArrTypeRow kArrTypes[] = {
    {ArrKind::Block, 38000, 358, 2026, 1397, 1398},
    {ArrKind::Polar, 38005, 1303, 2029, 1403, 1404},
    {ArrKind::Line, 38003, 359, 2027, 1399, 1400},
    {ArrKind::Point, 38004, 1304, 2028, 1401, 1402},
    {ArrKind::Free, 38001, 1305, 2030, 1405, 1406},
    {ArrKind::RoomBlock, 38002, 1907, 2031, 360, 662},
    {ArrKind::R1Line, 38006, 1594, 2032, 1595, 1596},
};

const ArrTypeRow* RowOfKind(int16_t kind) {
    for (const ArrTypeRow& row : kArrTypes)
        if (static_cast<int16_t>(row.kind) == kind)
            return &row;
    // Null tells the caller that the kind has no row; AddArrangement then does nothing.
    return nullptr;
}

// Unknown types show as free arrangements.
const ArrTypeRow& RowOrFree(int16_t kind) {
    const ArrTypeRow* row = RowOfKind(kind);
    // The fallback is dereferenced without a test, so the table must keep its row for free
    // arrangements.
    return row ? *row : *RowOfKind(static_cast<int16_t>(ArrKind::Free));
}

// An arrangement of the type with its rule's defaults.
void SetTypeDefaults(CArr& arr, ArrKind kind) {
    switch (kind) {
    case ArrKind::Block:
        arr.SetBlock(1, 0.0f, 1, 0.0f);
        break;
    case ArrKind::Polar:
        arr.SetPolar(1, 0.0f, 1, 0.0f, 0.0f);
        break;
    case ArrKind::Line:
        arr.SetLine(1, 0.0f);
        break;
    case ArrKind::Point:
        arr.SetPoint(0);
        break;
    case ArrKind::RoomBlock:
        arr.SetRoomBlock(1, 0.0f, 1, 0.0f);
        break;
    case ArrKind::R1Line:
        arr.SetR1Line(1, 0.0f);
        break;
    default:
        arr.SetFree();
        break;
    }
}

} // namespace

CArrsDlg::CArrsDlg(const CArrsLinks& links, CWnd* parent)
    : CObjectListDlg(kTemplateId, parent, kLayout), m_links(links), m_project(links.sheet.project) {
    for (const ArrTypeRow& row : kArrTypes) {
        // The kind is captured by value because the command runs long after the loop has ended;
        // each command keeps its own.
        const auto kind = static_cast<int16_t>(row.kind);
        MapCommand(row.command, [this, kind] { AddArrangement(kind); });
    }
    MapCommand(kDesymmetrizeId, [this] { OnDesymmetrize(); });
    MapCommand(kFreeId, [this] { OnFree(); });
    MapCommand(kUngroupId, [this] { OnUngroup(); });
    m_list.onFocus = [this] { OnListFocus(); };
}

// The word is the menu text without its trailing dots and blanks and without its first ampersand:
// a text such as "&Line..." becomes "Line".
std::string CArrsDlg::TypeWord(int16_t kind) {
    std::string word = GetControlText(RowOrFree(kind).menuText);
    while (!word.empty() && (word.back() == '.' || word.back() == ' '))
        word.pop_back();
    if (const std::size_t amp = word.find('&'); amp != std::string::npos)
        word.erase(amp, 1);
    return word;
}

BOOL CArrsDlg::OnInitDialog() {
    // UpdateButtons returns at once while this is 0, so it is set before the base class starts its
    // own initialization and may cause calls to it.
    m_initialized = 1;
    CObjectListDlg::OnInitDialog();
    // Commands this dialog does not offer are hidden here, and UpdateButtons later leaves their
    // state alone.
    for (const int id : {kFreeId, kDesymmetrizeId, kUngroupId})
        if (!Offers(static_cast<UINT>(id)))
            SetControlState(id, kStateHidden);
    if (m_menu.Load(kAddMenu)) {
        for (const ArrTypeRow& row : kArrTypes) {
            m_menu.SetItemText(row.command, row.menuText);
            // The Add menu keeps only the types on offer, by the same test as the buttons.
            if (!Offers(row.command))
                m_menu.DeleteItem(row.command, MF_BYCOMMAND);
        }
        m_add.SetMenu(0, &m_menu);
    }
    m_list.SetColumnPosition(kTypeColumn);
    FillList();
    OpenList();
    UpdateButtons();
    // FALSE keeps Windows from moving the focus to the first control.
    return FALSE;
}

// Each row carries the arrangement's pointer as its data, by which SelectArr finds it again.
// Refilling drops the selection, so callers select a row afterwards.
void CArrsDlg::FillList() {
    m_list.DeleteAll();
    const CListArr& arrs = m_project->GetArrs();
    for (int16_t i = 0; i < arrs.GetCount(); ++i) {
        CArr* arr = arrs.GetAt(i);
        // The tab separates the name from the type column.
        const std::string text = arr->GetName() + "\t" + TypeWord(arr->GetKind());
        m_list.AddObjectItemGrayed(text.c_str(), arr, arr->IsRoadGenerated() ? TRUE : FALSE);
    }
}

CArr* CArrsDlg::SelectedArr() const {
    return SelectedObject<CArr>();
}

void CArrsDlg::SelectArr(const CArr* arr) {
    m_list.SelectItemByData(reinterpret_cast<DWORD_PTR>(arr), TRUE, TRUE);
}

void CArrsDlg::UpdateButtons() {
    // Calls that arrive before OnInitDialog are ignored, as the controls may not exist yet.
    if (!m_initialized)
        return;
    const CArr* arr = SelectedArr();
    const bool selected = arr != nullptr;
    // Arrangements generated by the road design cannot be freed, split or ungrouped here, so these
    // buttons are off for them.
    const bool road = selected && arr->IsRoadGenerated();
    const auto state = [](bool on) { return on ? kStateEnabled : kStateDisabled; };
    if (Offers(kFreeId))
        SetControlState(kFreeId, state(selected && !road &&
                                       arr->GetKind() != static_cast<int16_t>(ArrKind::Free)));
    if (Offers(kDesymmetrizeId))
        SetControlState(kDesymmetrizeId, state(selected && !road && CanDesymmetrize(arr)));
    if (Offers(kUngroupId))
        SetControlState(kUngroupId, state(selected && !road));
    EnableButtons(selected, road);
}

// Only Close, Add and, with a filled list, Change may become the default button; any other request
// is ignored. With force the button is set even if it is already the default.
void CArrsDlg::SetDefaultAndFocus(int id, bool focus, bool force) {
    if (id != kCloseId && id != kAddId && !(id == kChangeId && m_list.GetCount() > 0))
        return;
    if (force || GetDefaultButton() != id)
        SetDefaultButton(id);
    if (focus)
        FocusControl(id);
}

void CArrsDlg::OnListFocus() {
    UpdateButtons();
    // An empty list has nothing to select, so the focus passes on to Add.
    if (m_list.GetCount() == 0)
        SetDefaultAndFocus(kAddId, true, false);
    else
        SetDefaultAndFocus(kChangeId, false, true);
}

void CArrsDlg::OnListSelChange() {
    UpdateButtons();
    if (m_list.GetCount() == 0)
        SetDefaultAndFocus(kCloseId, true, false);
    else
        SetDefaultAndFocus(kChangeId, false, true);
}

// A double click follows the same rule as the Change command: a road-generated arrangement does
// not open.
void CArrsDlg::OnListDblClk() {
    const CArr* arr = SelectedArr();
    if (arr && !arr->IsRoadGenerated())
        OnChange();
}

void CArrsDlg::DocumentChanged(int hint) const {
    if (m_links.sheet.documentChanged)
        m_links.sheet.documentChanged(hint);
}

void CArrsDlg::EnsureListed(CArr* arr) {
    // The test keeps an arrangement that is already in the project's list from being entered
    // twice.
    if (!m_project->GetArrs().Contains(arr))
        m_project->GetArrs().Add(arr);
}

// With a source, arr is a fresh copy of it and the sheet opens as for a duplicate; lum is then not
// used. Without one, the project's arrangement is edited. The result is that of DoModal, and
// callers act only on IDOK.
int CArrsDlg::EditArrangement(CArr* arr, CLum* lum, const CArr* source) {
    const ArrTypeRow& row = RowOrFree(arr->GetKind());
    if (source) {
        CArrSheet sheet(row.newCaption, m_links.sheet, arr, source);
        return sheet.DoModal();
    }
    // A luminaire of another arrangement has no row in this sheet, so nothing is preselected.
    if (lum && lum->GetArrangement() != arr)
        lum = nullptr;
    CArrSheet sheet(row.changeCaption, m_links.sheet, 0, arr, lum);
    return sheet.DoModal();
}

// The new arrangement is filled with the project's defaults and then handed to the sheet, which
// generates the luminaires. It belongs to this function until OK; on cancel the unique_ptr deletes
// it.
void CArrsDlg::AddArrangement(int16_t kind) {
    const ArrTypeRow* row = RowOfKind(kind);
    if (!row)
        return;
    auto arr = std::make_unique<CArr>();
    SetTypeDefaults(*arr, row->kind);
    // The first luminaire type of the project is the default; without any, the arrangement starts
    // with no type set here.
    const CListLumType& types = m_project->GetLumTypes();
    if (types.GetCount() > 0)
        arr->SetLumType(types.GetAt(0));
    const CProjOpt& options = m_project->GetProjOpt();
    arr->SetSymmetry(options.symmetryType, options.symmetryXOriginM, options.symmetryYOriginM);
    arr->SetQuantity(1);
    // The arrangement starts at the room's height, so a room 3 m high puts it at z = 3; without a
    // room it starts at 0.
    const float z = m_project->HasRoom() ? m_project->GetRoom()->GetHeight() : 0.0f;
    arr->SetPlacement(CPlacement(CVector3D(0, 0, z)));
    CPlacement aiming{CVector3D(0, 0, 0)};
    // Only if the project aims at a point does the aiming take the position of the aiming plane;
    // otherwise the default placement stays.
    if (options.aimingType == kAimAtPoint)
        aiming.SetAimPoint(options.aimingPlane.GetPosition(), kAimTilt90, 0.0);
    arr->SetLumPlacement(aiming);
    SetDefaultName(arr.get());

    CArrSheet sheet(row->newCaption, m_links.sheet, 1, arr.get(), nullptr);
    if (sheet.DoModal() != IDOK)
        return;
    // The project owns the committed arrangement.
    CArr* added = arr.release();
    EnsureListed(added);
    FillList();
    SelectArr(added);
    UpdateButtons();
    if (m_list.GetCount() == 1 && !m_add.IsSingleCommand()) {
        SetDefaultAndFocus(kChangeId, true, true);
        FocusControl(kAddId);
    }
}

void CArrsDlg::OnChange() {
    if (CArr* arr = SelectedArr(); arr && !arr->IsRoadGenerated()) {
        if (EditArrangement(arr, nullptr, nullptr) == IDOK) {
            // An edit that ends with OK may have changed the name, so the list is filled again and
            // the same arrangement selected by its pointer.
            DocumentChanged(kHintLayout);
            FillList();
            SelectArr(arr);
        }
    }
    UpdateButtons();
}

void CArrsDlg::OnDuplicate() {
    const CArr* selected = SelectedArr();
    // The search by name gives the project's own arrangement as the source, and nothing happens if
    // it is not found.
    CArr* source = selected ? m_project->GetArrs().FindByName(selected->GetName()) : nullptr;
    if (!source)
        return;
    std::string name = source->GetName();
    // NextFreeName changes the name in place; if it finds none, the command ends before a copy is
    // made.
    if (!NextFreeName(name)) {
        ShowMessage(kMessageError, kMessageNoFurtherName);
        return;
    }
    auto copy = std::make_unique<CArr>(*source);
    copy->SetName(name);
    // The copy of a road-generated arrangement counts as the user's own, so it can be changed and
    // deleted like any other.
    copy->SetRoadGenerated(0);
    if (EditArrangement(copy.get(), nullptr, source) == IDOK) {
        // The pointer is released only after OK; after a cancel the copy is deleted at the end of
        // the function.
        CArr* added = copy.release();
        EnsureListed(added);
        DocumentChanged(kHintModel);
        FillList();
        SelectArr(added);
    }
    UpdateButtons();
}

void CArrsDlg::SelectAfterRemoval(int entry) {
    FillList();
    const int count = m_list.GetCount();
    // The row that moved up into the gap is selected, or the last one if the end was removed. With
    // three rows, removing entry 0 selects the new entry 0, while removing entry 2 selects entry
    // 1.
    if (count > 0)
        m_list.SelectItem(entry < count ? entry : count - 1, TRUE, TRUE);
    else
        SetDefaultAndFocus(kAddId, true, true);
    UpdateButtons();
}

void CArrsDlg::OnDelete() {
    CArr* arr = SelectedArr();
    // The road design's arrangements belong to it.
    if (!arr || arr->IsRoadGenerated() || !Confirm(kConfirmDelete))
        return;
    // The row number is read first, because the refill in SelectAfterRemoval clears the list and
    // the pointer can no longer identify the row.
    const int entry = m_list.GetCurSel();
    // RemoveArr hands the arrangement back and it is deleted here; arr must not be used after this
    // line.
    delete m_project->RemoveArr(arr);
    if (m_links.sheet.updateRoomGrids)
        m_links.sheet.updateRoomGrids();
    DocumentChanged(kHintModel);
    SelectAfterRemoval(entry);
}

void CArrsDlg::OnFree() {
    CArr* arr = SelectedArr();
    if (!arr || arr->IsRoadGenerated() || !Confirm(kConfirmFree))
        return;
    // The arrangement changes its kind in place, so its pointer still finds the row after the
    // refill.
    arr->SetFree();
    if (m_links.markModified)
        m_links.markModified();
    FillList();
    SelectArr(arr);
    UpdateButtons();
}

void CArrsDlg::OnUngroup() {
    CArr* arr = SelectedArr();
    if (!arr || arr->IsRoadGenerated() || !Confirm(kConfirmUngroup))
        return;
    // As in OnDelete, the row number is kept so that a neighbour can be selected once the
    // arrangement has left the list.
    const int entry = m_list.GetCurSel();
    m_project->UngroupArr(arr);
    DocumentChanged(kHintModel);
    SelectAfterRemoval(entry);
}

void CArrsDlg::OnDesymmetrize() {
    CArr* arr = SelectedArr();
    // CanDesymmetrize is asked before the confirmation, so the user is not questioned about a
    // split that cannot be done.
    if (!arr || arr->IsRoadGenerated() || !CanDesymmetrize(arr) || !Confirm(kConfirmDesymmetrize))
        return;
    // If the split does not take place, the list and the document stay untouched and only the
    // buttons are updated.
    if (Desymmetrize(arr)) {
        DocumentChanged(kHintModel);
        FillList();
        SelectArr(arr);
    }
    UpdateButtons();
}

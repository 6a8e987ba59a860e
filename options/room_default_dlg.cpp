//-----------------------------------------------------------------------------
// CRoomDefaultDialog.
//-----------------------------------------------------------------------------
#include "options/room_default_dlg.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "calc/room.h"

namespace {

using Dialog = CRoomDefaultDialog;

constexpr int kTextCaption = 621;
constexpr int kTexts[][2] = {{8131, 625},
                             {8142, 626},
                             {8148, 627},
                             {8143, 624},
                             {Dialog::kSelectId, 635},
                             {Dialog::kAddId, 636},
                             {Dialog::kDeleteId, 633},
                             {8147, 634},
                             {8132, 628},
                             {8144, 623},
                             {8145, 630},
                             {8149, 632},
                             {8150, 630},
                             {Dialog::kUseZonesId, 631},
                             {8146, 2137},
                             {Dialog::kUgrId, 2138},
                             {IDOK, 1},
                             {IDCANCEL, 2}};

// The presets' columns, as fractions of the list's width.
constexpr float kColumns[] = {0.33f, 0.66f};

// One value of a preset text: two decimals, the same in every locale.
std::string PresetValue(float value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

// Ceiling, walls and floor separated by tabs; the texts all have the same
// shape, so the sorted list orders them by ceiling, walls, floor.
CString PresetText(const CReflectanceSet& set) {
    return CString(
        (PresetValue(set.ceiling) + "\t" + PresetValue(set.walls) + "\t" + PresetValue(set.floor))
            .c_str());
}

// The triple of a preset text; unset members where the text has no number.
CReflectanceSet ParsePreset(const CString& text) {
    const std::string s(text);
    float values[3] = {kUnsetReflectance, kUnsetReflectance, kUnsetReflectance};
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (float& value : values) {
        while (p < end && (*p == '\t' || *p == ' '))
            ++p;
        // from_chars does not skip leading blanks, hence the loop above, and leaves the value
        // untouched on failure. For "0.70", a tab and "0.50" the third read finds nothing, so the
        // floor stays unset.
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc())
            break;
        p = result.ptr;
    }
    return {values[0], values[1], values[2]};
}

} // namespace

// The dialog works directly on the caller's variables, which must outlive it. Edits and check
// boxes write through these pointers while the dialog is open, not only on OK.
CRoomDefaultDialog::CRoomDefaultDialog(CReflectanceSet* reflectances, CReflectanceSetArray* presets,
                                       float* workingPlaneHeight, float* zoneWidth,
                                       int16_t* useZones, int16_t* computeUgr, CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_reflectances(reflectances), m_presetArray(presets),
      m_height(workingPlaneHeight), m_zoneWidth(zoneWidth), m_useZones(useZones),
      m_computeUgr(computeUgr) {}

void CRoomDefaultDialog::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kCeilingId, m_ceilingEdit);
    DDX_Control(dx, kWallsId, m_wallsEdit);
    DDX_Control(dx, kFloorId, m_floorEdit);
    DDX_Control(dx, kHeightId, m_heightEdit);
    DDX_Control(dx, kZoneWidthId, m_zoneWidthEdit);
    DDX_Control(dx, kPresetsId, m_presets);
    DDX_Control(dx, kUseZonesId, m_useZonesCheck);
    DDX_Control(dx, kUgrId, m_ugrCheck);
}

BOOL CRoomDefaultDialog::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kTextCaption);
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (COrvNumEdit* edit : {&m_ceilingEdit, &m_wallsEdit, &m_floorEdit})
        edit->SetValueRange(0.0, kMaxRoomReflectance, TRUE, TRUE, 1, 2, FALSE);
    for (COrvNumEdit* edit : {&m_heightEdit, &m_zoneWidthEdit})
        edit->SetValueRange(0.0, kMaxRoomSideM, TRUE, FALSE, 3, 2, FALSE);
    m_ceilingEdit.SetFloat(m_reflectances->ceiling);
    m_wallsEdit.SetFloat(m_reflectances->walls);
    m_floorEdit.SetFloat(m_reflectances->floor);
    m_heightEdit.SetFloat(*m_height);
    m_zoneWidthEdit.SetFloat(*m_zoneWidth);
    m_useZonesCheck.SetCheck(*m_useZones ? 1 : 0);
    m_ugrCheck.SetCheck(*m_computeUgr ? 1 : 0);
    m_presets.SetColumnPositions(2, kColumns);
    m_presets.SetKeyCommand(VK_DELETE, kDeleteId);
    // AddPreset selects what it adds, so a list that is not empty opens with a selection. That is
    // why the buttons are updated only after the loop.
    for (int32_t i = 0; i < m_presetArray->GetCount(); ++i)
        AddPreset(m_presetArray->GetAt(i));
    UpdateButtons();
    return TRUE;
}

BOOL CRoomDefaultDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Runs on each change of the text. Input that is invalid for the moment is passed over without
    // a message, and the last valid value stays stored.
    if (code == EN_CHANGE && EditOf(id)) {
        StoreEdit(id, FALSE);
        return TRUE;
    }
    if (id == kPresetsId && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kSelectId:
            OnSelect();
            return TRUE;
        case kAddId:
            OnAdd();
            return TRUE;
        case kDeleteId:
            OnDelete();
            return TRUE;
        case kUseZonesId:
            *m_useZones = m_useZonesCheck.GetCheck() ? 1 : 0;
            return TRUE;
        case kUgrId:
            *m_computeUgr = m_ugrCheck.GetCheck() ? 1 : 0;
            return TRUE;
        // Other buttons, OK and Cancel among them, are left to the base class.
        default:
            break;
        }
    }
    return COrvDialog::OnCommand(wParam, lParam);
}

// Serves OnCommand as the test for an edit and StoreEdit as the lookup. An edit added here also
// needs its own case in StoreEdit, whose default writes to the zone width.
COrvNumEdit* CRoomDefaultDialog::EditOf(int id) {
    switch (id) {
    case kCeilingId:
        return &m_ceilingEdit;
    case kWallsId:
        return &m_wallsEdit;
    case kFloorId:
        return &m_floorEdit;
    case kHeightId:
        return &m_heightEdit;
    case kZoneWidthId:
        return &m_zoneWidthEdit;
    default:
        return nullptr;
    }
}

// Returns false and leaves the stored value alone if the id is no edit, the control has no window
// yet or the input is invalid. The report flag goes to Validate: TRUE for Add and OK, FALSE while
// typing or taking over a preset.
bool CRoomDefaultDialog::StoreEdit(int id, BOOL report) {
    COrvNumEdit* edit = EditOf(id);
    // The edits are attached once the dialog has its controls.
    if (!edit || !edit->GetSafeHwnd() || !edit->Validate(report))
        return false;
    const float value = edit->GetFloat();
    switch (id) {
    case kCeilingId:
        m_reflectances->ceiling = value;
        break;
    case kWallsId:
        m_reflectances->walls = value;
        break;
    case kFloorId:
        m_reflectances->floor = value;
        break;
    case kHeightId:
        *m_height = value;
        break;
    // Only the zone width is left here, since EditOf has already turned away ids that are not
    // edits.
    default:
        *m_zoneWidth = value;
        break;
    }
    return true;
}

// To be called after each change to the list or its selection. The focused control is noted first
// and checked once the states are set, because a disabled control cannot take keyboard input.
// Deleting the only preset with the button disables that button, and the focus moves to Add; if
// Add fills the last place, the focus moves to the list.
void CRoomDefaultDialog::UpdateButtons() {
    const int focus = GetFocusControlId();
    const bool selected = m_presets.GetCurSel() >= 0;
    SetControlState(kSelectId, selected ? kStateEnabled : kStateDisabled);
    SetControlState(kDeleteId, selected ? kStateEnabled : kStateDisabled);
    // The list is measured against the capacity of the array, because RebuildPresets has to fit
    // the list into it.
    const bool room = m_presets.GetCount() < m_presetArray->GetCapacity();
    SetControlState(kAddId, room ? kStateEnabled : kStateDisabled);
    CWnd* focused = GetDlgItem(focus);
    if (focused && !focused->IsWindowEnabled())
        FocusControl(room ? kAddId : kPresetsId);
}

// Presets are compared as texts, so sets that agree to two decimals count as the same: 0.701 and
// 0.70 both read "0.70". A duplicate is only selected, not added again.
void CRoomDefaultDialog::AddPreset(const CReflectanceSet& set) {
    const CString text = PresetText(set);
    for (int i = 0; i < m_presets.GetCount(); ++i) {
        if (m_presets.GetItemText(i) == text) {
            m_presets.SetCurSel(i);
            return;
        }
    }
    const int added = m_presets.AddTextItem(text);
    // A negative index means that the list did not take the item; the selection then stays as it
    // was.
    if (added >= 0)
        m_presets.SetCurSel(added);
}

// Makes the caller's array follow the list, so it has to run after the list changes. The sets are
// read back from their texts and therefore carry two decimals: a preset given as 0.333 returns as
// 0.33. Sets that are not valid or exceed the capacity are left out.
void CRoomDefaultDialog::RebuildPresets() {
    m_presetArray->RemoveAll();
    for (int i = 0; i < m_presets.GetCount(); ++i) {
        const CReflectanceSet set = ParsePreset(m_presets.GetItemText(i));
        if (set.IsValid() && m_presetArray->GetCount() < m_presetArray->GetCapacity())
            m_presetArray->Add(set);
    }
}

void CRoomDefaultDialog::OnSelect() {
    const int index = m_presets.GetCurSel();
    if (index >= 0) {
        const CReflectanceSet set = ParsePreset(m_presets.GetItemText(index));
        m_ceilingEdit.SetFloat(set.ceiling);
        m_wallsEdit.SetFloat(set.walls);
        m_floorEdit.SetFloat(set.floor);
        // Stores the three values explicitly, so the caller's reflectances follow the chosen
        // preset whether or not SetFloat raises a change notification.
        for (const int id : {kCeilingId, kWallsId, kFloorId})
            StoreEdit(id, FALSE);
    }
    UpdateButtons();
}

// Stops at the first edit that fails. If the floor is invalid, ceiling and walls are already
// stored as the current reflectances, but no preset is added.
void CRoomDefaultDialog::OnAdd() {
    for (const int id : {kCeilingId, kWallsId, kFloorId}) {
        if (!StoreEdit(id, TRUE))
            return;
    }
    const CReflectanceSet set(m_ceilingEdit.GetFloat(), m_wallsEdit.GetFloat(),
                              m_floorEdit.GetFloat());
    if (!set.IsValid())
        return;
    AddPreset(set);
    RebuildPresets();
    UpdateButtons();
}

void CRoomDefaultDialog::OnDelete() {
    const int index = m_presets.GetCurSel();
    if (index >= 0) {
        m_presets.DeleteString(static_cast<UINT>(index));
        const int count = m_presets.GetCount();
        if (count > 0)
            m_presets.SetCurSel(0);
        RebuildPresets();
        // Selects the preset that moved into the freed place, or the new last one. Deleting index
        // 2 of three leaves a count of 2 and selects index 1; deleting index 0 selects index 0
        // again.
        if (count > 0)
            m_presets.SetCurSel(std::min(index, count - 1));
    }
    UpdateButtons();
}

// Checks the edits in two groups with the presets between them. If the height or zone width fails,
// the dialog stays open, yet the reflectances and the preset array have already been written.
void CRoomDefaultDialog::OnOK() {
    for (const int id : {kCeilingId, kWallsId, kFloorId}) {
        if (!StoreEdit(id, TRUE))
            return;
    }
    RebuildPresets();
    for (const int id : {kHeightId, kZoneWidthId}) {
        if (!StoreEdit(id, TRUE))
            return;
    }
    *m_useZones = m_useZonesCheck.GetCheck() ? 1 : 0;
    *m_computeUgr = m_ugrCheck.GetCheck() ? 1 : 0;
    EndDialog(IDOK);
}

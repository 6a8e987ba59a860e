/*
 * Edits a room's size, working plane, position, reflectances and required illuminance, with a live
 * preview. The table kFields ties each edit to its range and to the room's getter and setter, so
 * showing, typing and checking share the same code. ShowValue writes a room value to its edit,
 * OnEditChange takes typing silently, and CheckAndTake does the same with a message when the page
 * is left. The reflectance edits and the preset list take turns on the page, and m_presetMode
 * tells which is visible.
 */
#include "edit_room_lum/room_definition_page.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "base/obj_archive.h"
#include "calc/room.h"
#include "controls/message.h"
#include "drawing/draw_orientation.h"
#include "drawing/draw_primitives.h"
#include "drawing/draw_room.h"
#include "drawing/view_projection.h"
#include "project/def_settings.h"
#include "project/proj_data.h"

IMPLEMENT_DYNAMIC(CRoomDefinitionPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 4401;
constexpr int kCaptionText = 1960;

constexpr int kWidthEdit = 4415;
constexpr int kLengthEdit = 4412;
constexpr int kHeightEdit = 4410;
constexpr int kPlaneEdit = 4416;
constexpr int kXEdit = 4417;
constexpr int kYEdit = 4418;
constexpr int kCeilingEdit = 4407;
constexpr int kLeftEdit = 4411;
constexpr int kRightEdit = 4414;
constexpr int kFrontEdit = 4409;
constexpr int kBackEdit = 4406;
constexpr int kFloorEdit = 4408;
constexpr int kLevelEdit = 4413;
constexpr int kCentreButton = 4419;
constexpr int kPresetsButton = 4420;
constexpr int kPresetList = 4405;
constexpr int kMonitorPlace = 4429;

// Surfaces of the room's reflectances.
constexpr int kFloor = 0;
constexpr int kCeiling = 1;
constexpr int kLeftWall = 2;
constexpr int kRightWall = 3;
constexpr int kFrontWall = 4;
constexpr int kBackWall = 5;

// The working plane must lie this far below the ceiling (0.1 m, less the
// rounding of the typed values).
constexpr float kMinPlaneGap = 0.09999988f;
constexpr COLORREF kRoomColor = RGB(0, 0, 0);
constexpr COLORREF kPlaneColor = RGB(255, 0, 0);
constexpr COLORREF kOrientationColor = RGB(0, 0, 0);
constexpr COLORREF kHairlineColor = RGB(192, 192, 192);

// Static texts of the page: control id and dialog text.
constexpr int kTexts[][2] = {{4400, 139},  {4440, 1967}, {4435, 1966}, {4428, 1965}, {4433, 1966},
                             {4425, 142},  {4432, 1966}, {4441, 143},  {4436, 1966}, {4401, 1963},
                             {4427, 1964}, {4442, 1968}, {4437, 1966}, {4443, 1969}, {4438, 1966},
                             {4419, 1962}, {4403, 144},  {4439, 770},  {4422, 161},  {4423, 150},
                             {4426, 146},  {4431, 147},  {4424, 148},  {4421, 149},  {4420, 145},
                             {4404, 1961}, {4402, 157},  {4430, 158},  {4434, 159}};

// The wall labels that make way for the preset list.
constexpr int kWallLabels[] = {4426, 4431, 4424, 4421};

// Reflectances in the order the page shows and checks them.
constexpr int kReflectanceEdits[] = {kCeilingEdit, kLeftEdit, kRightEdit,
                                     kFrontEdit,   kBackEdit, kFloorEdit};

// The room hands out its position as a whole, so one coordinate is replaced in a copy and the
// others go back unchanged.
void SetPositionX(CRoom& r, float v) {
    CVector3D p = r.GetPosition();
    p.x = v;
    r.SetPosition(p);
}

void SetPositionY(CRoom& r, float v) {
    CVector3D p = r.GetPosition();
    p.y = v;
    r.SetPosition(p);
}

} // namespace

// One edit of the page: its range and the room value it shows.
struct CRoomDefinitionPage::Field {
    int id;
    float minimum;
    float maximum;
    // Digits and decimals go to SetValueRange along with the limits; with two decimals the text
    // can be coarser than the room's value, which is why TypedValue exists.
    int digits;
    int decimals;
    // Plain function pointers: they take lambdas without captures and the template functions
    // below, but nothing that carries state.
    float (*get)(const CRoom&);
    void (*set)(CRoom&, float);
    // Dimensions and position change the preview; reflectances and the
    // level do not.
    bool refit;
};

namespace {

// The surface number is a template argument because the pointers in Field have no room for it.
// Reflectance<kCeiling>, for example, is a function that reads surface 1.
template <int Surface> float Reflectance(const CRoom& r) {
    return r.GetReflectance(Surface);
}
template <int Surface> void SetReflectance(CRoom& r, float v) {
    r.SetReflectance(Surface, v);
}

} // namespace

// The row number is also the index in m_edits, which has 13 places for these 13 rows; a further
// row needs a larger array. The order of the rows is free, since lookups go by id.
static const CRoomDefinitionPage::Field kFields[] = {
    {kWidthEdit, kMinRoomSideM, kMaxRoomSideM, 4, 2, [](const CRoom& r) { return r.GetWidth(); },
     [](CRoom& r, float v) { r.SetWidth(v); }, true},
    {kLengthEdit, kMinRoomSideM, kMaxRoomSideM, 4, 2, [](const CRoom& r) { return r.GetLength(); },
     [](CRoom& r, float v) { r.SetLength(v); }, true},
    {kHeightEdit, kMinRoomSideM, kMaxRoomSideM, 4, 2, [](const CRoom& r) { return r.GetHeight(); },
     [](CRoom& r, float v) { r.SetHeight(v); }, true},
    {kPlaneEdit, 0.0f, kMaxRoomSideM, 4, 2,
     [](const CRoom& r) { return r.GetWorkingPlaneHeight(); },
     [](CRoom& r, float v) { r.SetWorkingPlaneHeight(v); }, true},
    {kXEdit, -kMaxEnteredCoordinateM, kMaxEnteredCoordinateM, 4, 2,
     [](const CRoom& r) { return r.GetPosition().x; }, SetPositionX, true},
    {kYEdit, -kMaxEnteredCoordinateM, kMaxEnteredCoordinateM, 4, 2,
     [](const CRoom& r) { return r.GetPosition().y; }, SetPositionY, true},
    {kCeilingEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kCeiling>, SetReflectance<kCeiling>,
     false},
    {kLeftEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kLeftWall>, SetReflectance<kLeftWall>,
     false},
    {kRightEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kRightWall>,
     SetReflectance<kRightWall>, false},
    {kFrontEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kFrontWall>,
     SetReflectance<kFrontWall>, false},
    {kBackEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kBackWall>, SetReflectance<kBackWall>,
     false},
    {kFloorEdit, 0.0f, kMaxRoomReflectance, 1, 2, Reflectance<kFloor>, SetReflectance<kFloor>,
     false},
    {kLevelEdit, 0.0f, kMaxRequiredIlluminance, 6, 1,
     [](const CRoom& r) { return r.GetRequiredIlluminance(); },
     [](CRoom& r, float v) { r.SetRequiredIlluminance(v); }, false},
};

CRoomDefinitionPage::CRoomDefinitionPage(CRoom* room, CProjData* project,
                                         const CDefSettings* defaults)
    : COrvPropertyPage(kTemplate, kCaptionText), m_room(room), m_project(project),
      m_defaults(defaults) {
    // The drawing object gets the working room itself, so the preview follows the edits once it is
    // redrawn. The page owns the three objects and deletes them in its destructor.
    m_objects.push_back(new CDrawRoomObj(room, 1, 1, kRoomColor, kPlaneColor));
    m_objects.push_back(new CDrawOrientationObj(kOrientationColor));
    m_objects.push_back(new CDrawHairlineObj(kHairlineColor));
}

CRoomDefinitionPage::~CRoomDefinitionPage() {
    while (!m_objects.empty()) {
        delete m_objects.back();
        m_objects.pop_back();
    }
}

// Null for an id that is not an edit of the table. OnCommand uses this to sort out other controls,
// while Edit and CheckAndTake use the result untested and so need an id from kFields.
const CRoomDefinitionPage::Field* CRoomDefinitionPage::FindField(int id) {
    for (const Field& f : kFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

COrvNumEdit& CRoomDefinitionPage::Edit(int id) {
    // The distance from the start of the table is the index: kHeightEdit is the third row and
    // gives m_edits[2].
    return m_edits[FindField(id) - kFields];
}

void CRoomDefinitionPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (const Field& f : kFields)
        DDX_Control(dx, f.id, m_edits[&f - kFields]);
    DDX_Control(dx, kPresetList, m_presets);
}

// Keeps the text as the edit formatted it together with the exact value behind it, for TypedValue
// to compare with.
void CRoomDefinitionPage::ShowValue(const Field& field) {
    COrvNumEdit& edit = Edit(field.id);
    const float value = field.get(*m_room);
    edit.SetFloat(value);
    m_shownTexts[field.id] = {edit.GetNumberText(), value};
}

float CRoomDefinitionPage::TypedValue(const Field& field) {
    COrvNumEdit& edit = Edit(field.id);
    const auto shown = m_shownTexts.find(field.id);
    // If 3.456 is shown as 3.46, leaving the text alone gives 3.456 again, so just passing through
    // the page does not round the room. Typing 3.47 gives 3.47, and going back to 3.46 gives
    // 3.456.
    if (shown != m_shownTexts.end() && edit.GetNumberText() == shown->second.first)
        return shown->second.second;
    return edit.GetFloat();
}

BOOL CRoomDefinitionPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (const Field& f : kFields) {
        Edit(f.id).SetValueRange(f.minimum, f.maximum, TRUE, TRUE, f.digits, f.decimals, FALSE);
        ShowValue(f);
    }
    static const float kColumns[] = {0.05f, 0.48f, 0.86f};
    m_presets.SetColumnPositions(3, kColumns);
    if (m_defaults) {
        const CReflectanceSetArray& presets = m_defaults->GetReflectancePresets();
        for (int32_t i = 0; i < presets.GetCount(); ++i) {
            const CReflectanceSet set = presets.GetAt(i);
            char line[64];
            std::snprintf(line, sizeof line, "\t%4.2f\t%4.2f\t%4.2f", set.ceiling, set.walls,
                          set.floor);
            // The item data is the preset's index in the defaults; ApplyPreset goes by it and not
            // by the place in the list.
            m_presets.AddIntItem(line, i);
        }
    }
    if (m_presets.GetCount() > 0)
        m_presets.SelectItem(0, TRUE, TRUE);
    CreateMonitorOverPlaceholder(m_monitor, this, kMonitorPlace);
    m_monitor.SetObjects(&m_objects);
    m_monitor.ResetFit();
    m_monitor.SetViewType(kView3D);
    // Set last, so that filling the edits above is not handled as typing.
    m_shown = true;
    return TRUE;
}

BOOL CRoomDefinitionPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    // The page comes up with the edits visible. When they already are, this returns at once.
    SetPresetMode(0);
    RefitPreview();
    return result;
}

void CRoomDefinitionPage::RefitPreview() {
    // Without a monitor window there is nothing to fit or paint yet.
    if (!m_monitor.GetSafeHwnd())
        return;
    m_monitor.ResetFit();
    m_monitor.Invalidate();
    // Paints at once instead of waiting for the message queue, so the preview keeps up with
    // typing.
    m_monitor.UpdateWindow();
}

void CRoomDefinitionPage::OnEditChange(const Field& field) {
    COrvNumEdit& edit = Edit(field.id);
    // Half-typed or out-of-range input is passed over without a message, and the room keeps its
    // last valid value until the text is valid again.
    if (!edit.Validate(FALSE))
        return;
    const float value = TypedValue(field);
    // Text can change without changing the value, as from 3.5 to 3.50; the room and the preview
    // are then left alone.
    if (value == field.get(*m_room))
        return;
    field.set(*m_room, value);
    if (field.refit)
        RefitPreview();
}

// On failure the room keeps its old value and the caller stops, so the first bad edit is the one
// reported. The id must be in kFields.
BOOL CRoomDefinitionPage::CheckAndTake(int id) {
    const Field& field = *FindField(id);
    COrvNumEdit& edit = Edit(id);
    if (!edit.Validate(TRUE))
        return FALSE;
    const float value = TypedValue(field);
    if (value != field.get(*m_room))
        field.set(*m_room, value);
    return TRUE;
}

BOOL CRoomDefinitionPage::OnKillActive() {
    // Leaving the page (OK among others) takes the preset selected.
    if (m_presetMode)
        ApplyPreset();
    // Height and plane are taken first because the gap test below reads both from the room.
    for (int id : {kWidthEdit, kLengthEdit, kHeightEdit, kPlaneEdit})
        if (!CheckAndTake(id))
            return FALSE;
    const float plane = m_room->GetWorkingPlaneHeight();
    // With a height of 3.00 a plane at 2.90 passes, as the float difference is just above the
    // limit; a plane at 2.95 leaves 0.05 and is refused.
    if (plane < 0 || m_room->GetHeight() - plane < kMinPlaneGap) {
        ShowMessage(kMessageWarning, 11);
        FocusControl(kPlaneEdit);
        return FALSE;
    }
    for (int id : {kXEdit, kYEdit})
        if (!CheckAndTake(id))
            return FALSE;
    for (int id : kReflectanceEdits)
        if (!CheckAndTake(id))
            return FALSE;
    if (!CheckAndTake(kLevelEdit))
        return FALSE;
    // Comes after size and position have been taken, so the project judges the room as entered.
    // Without a project this check is skipped.
    if (m_project && m_project->CheckRoomInLimits(*m_room) != kInRoom) {
        ShowMessage(kMessageWarning, 197);
        FocusControl(kLengthEdit);
        return FALSE;
    }
    return TRUE;
}

void CRoomDefinitionPage::OnCentre() {
    // The centred position is asked from the room, so width and length still in the edits must get
    // there first. A bad one ends the command with its message.
    for (int id : {kWidthEdit, kLengthEdit})
        if (!CheckAndTake(id))
            return;
    // The corner on whole centimetres, as X and Y show it: the room's middle
    // lies within half a centimetre of the origin.
    const CVector3D centred = m_room->GetCentredPosition();
    const CVector3D p = m_room->GetPosition();
    if (p.x == centred.x && p.y == centred.y)
        return;
    m_room->SetPosition(centred);
    // ShowValue records the new text only after writing it. A change notice in between would not
    // match the record, and the rounded text could replace the exact position in the room.
    m_shown = false;
    ShowValue(*FindField(kXEdit));
    ShowValue(*FindField(kYEdit));
    m_shown = true;
    // The edits were written with notices ignored, so the preview is refitted here, once for both
    // coordinates.
    RefitPreview();
}

void CRoomDefinitionPage::SetPresetMode(int mode) {
    if (mode == m_presetMode)
        return;
    // Going to the list needs valid reflectances; a bad one is reported and the edits stay. Coming
    // back, the edits are filled from the room, which may hold a preset by now.
    if (mode) {
        for (int id : kReflectanceEdits)
            if (!CheckAndTake(id))
                return;
    } else {
        m_shown = false;
        for (int id : kReflectanceEdits)
            ShowValue(*FindField(id));
        m_shown = true;
    }
    // Changed only after the checks above, so a refused switch leaves mode and visible controls in
    // step.
    m_presetMode = mode;
    const int edits = mode ? SW_HIDE : SW_SHOW;
    for (int id : kReflectanceEdits)
        GetDlgItem(id)->ShowWindow(edits);
    for (int id : kWallLabels)
        GetDlgItem(id)->ShowWindow(edits);
    m_presets.ShowWindow(mode ? SW_SHOW : SW_HIDE);
    if (mode && m_presets.GetCount() > 0)
        m_presets.SelectItem(0, TRUE, TRUE);
}

void CRoomDefinitionPage::ApplyPreset() {
    int index = -1;
    // With no defaults or no selection nothing happens, not even the return to the edits.
    if (!m_defaults || !m_presets.GetFirstSel(index) || index < 0)
        return;
    const auto preset = static_cast<int32_t>(m_presets.GetItemData(index));
    const CReflectanceSet set = m_defaults->GetReflectancePresets().GetAt(preset);
    m_room->SetReflectance(kCeiling, set.ceiling);
    // A preset has one value for all walls: 0.70, 0.50, 0.20 sets the ceiling to 0.70, each of the
    // four walls to 0.50 and the floor to 0.20.
    for (int wall : {kLeftWall, kRightWall, kFrontWall, kBackWall})
        m_room->SetReflectance(wall, set.walls);
    m_room->SetReflectance(kFloor, set.floor);
    // Must follow the setters, because it fills the edits from the room.
    SetPresetMode(0);
    FocusControl(kPresetsButton);
}

BOOL CRoomDefinitionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        // While the page writes its own edits m_shown is false, and the notice goes on to the base
        // class.
        if (const Field* field = FindField(id); field && m_shown) {
            OnEditChange(*field);
            return TRUE;
        }
    } else if (code == BN_CLICKED && id == kCentreButton) {
        OnCentre();
        return TRUE;
    } else if (code == BN_CLICKED && id == kPresetsButton) {
        // Pressed again it takes the preset selected, as a double click does.
        if (m_presetMode) {
            ApplyPreset();
            // Brings the edits back when ApplyPreset found nothing selected; after a preset was
            // applied the mode is 0 already and this does nothing.
            SetPresetMode(0);
        } else {
            SetPresetMode(1);
        }
        return TRUE;
    } else if (code == LBN_DBLCLK && id == kPresetList) {
        ApplyPreset();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

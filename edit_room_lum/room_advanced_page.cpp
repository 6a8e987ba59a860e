/*
 * Shows and edits a room's calculation settings: accuracy level, patch divisions, border zones and
 * the UGR switch. Values go from the room to the controls in OnInitDialog, and OnSetActive reads
 * level and divisions again. They go back at once through OnCommand, silently, and once more
 * through OnKillActive, which reports bad input and can refuse to let the page go. m_accuracy
 * holds the level picked, and m_shown keeps the page's own writes to the edits from being taken
 * for typing.
 */
#include "edit_room_lum/room_advanced_page.h"

#include <iterator>
#include <string>

#include "controls/message.h"

IMPLEMENT_DYNAMIC(CRoomAdvancedPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 4402;
constexpr int kCaptionText = 2135;

constexpr int kWidthDivisions = 4453;
constexpr int kLengthDivisions = 4451;
constexpr int kHeightDivisions = 4449;
constexpr int kLeftZone = 4450;
constexpr int kRightZone = 4452;
constexpr int kFrontZone = 4448;
constexpr int kBackZone = 4447;
constexpr int kUseZones = 4444;
constexpr int kComputeUGR = 4470;

// The edits: divisions first, then the zones (left, right, front, back:
// the room's zone sides 0..3).
constexpr int kEditIds[] = {kWidthDivisions, kLengthDivisions, kHeightDivisions, kLeftZone,
                            kRightZone,      kFrontZone,       kBackZone};
// The position in this array is the side number handed to GetZone and SetZone, so the order
// carries meaning.
constexpr int kZoneEdits[] = {kLeftZone, kRightZone, kFrontZone, kBackZone};

// Radio buttons of the levels Normal, Medium, High and Free.
constexpr int kLevelButtons[] = {4457, 4456, 4455, 4454};

// The Free level's controls: division labels and edits.
constexpr int kDivisionControls[] = {
    kWidthDivisions, kLengthDivisions, kHeightDivisions, 4469, 4462, 4460};
// The border zones' controls: group, labels, edits and units.
constexpr int kZoneControls[] = {4446,       4461,      4464, 4459, 4458, kLeftZone, kRightZone,
                                 kFrontZone, kBackZone, 4467, 4468, 4466, 4465};

constexpr int kTexts[][2] = {{4445, 151},  {4457, 152},  {4456, 153},  {4455, 154},  {4454, 155},
                             {4463, 162},  {4469, 164},  {4462, 163},  {4460, 165},  {4444, 657},
                             {4446, 166},  {4461, 169},  {4464, 170},  {4459, 167},  {4458, 168},
                             {4467, 1971}, {4468, 1971}, {4466, 1971}, {4465, 1971}, {4470, 2136}};

// Free accuracy: at most this many divisions per side and patches in all.
constexpr int kMaxDivisions = 100;
// Both limits only fill in the warning of OnKillActive; the tests themselves use kMaxRoomDivisions
// and IsPatchCountValid, so a change here must go along with those.
constexpr int kMaxPatches = 10000;

// Control states of SetControlState.
constexpr int kEnabled = 0;
constexpr int kDisabled = 2;

} // namespace

CRoomAdvancedPage::CRoomAdvancedPage(CRoom* room)
    : COrvPropertyPage(kTemplate, kCaptionText), m_room(room) {}

// The index of the id in kEditIds is also the index in m_edits, because DoDataExchange binds the
// controls in that order. An id outside the table yields the width edit, so callers pass ids of
// the table only.
COrvNumEdit& CRoomAdvancedPage::Edit(int id) {
    for (int i = 0; i < static_cast<int>(std::size(kEditIds)); ++i)
        if (kEditIds[i] == id)
            return m_edits[i];
    return m_edits[0];
}

void CRoomAdvancedPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < static_cast<int>(std::size(kEditIds)); ++i)
        DDX_Control(dx, kEditIds[i], m_edits[i]);
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, kLevelButtons[i], m_levels[i]);
    DDX_Control(dx, kUseZones, m_useZones);
    DDX_Control(dx, kComputeUGR, m_computeUGR);
}

BOOL CRoomAdvancedPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (int id : {kWidthDivisions, kLengthDivisions, kHeightDivisions})
        Edit(id).SetRange("1", std::to_string(kMaxRoomDivisions).c_str(), TRUE, TRUE, 3, 0, FALSE);
    for (int side = 0; side < 4; ++side) {
        COrvNumEdit& edit = Edit(kZoneEdits[side]);
        edit.SetRange("0", "1000", TRUE, TRUE, 4, 2, FALSE);
        edit.SetFloat(m_room->GetZone(side));
        // The text is read back after formatting and kept with the exact width. If 0.333 is shown
        // as 0.33, CheckZone can tell the untouched text and keeps 0.333 in the room.
        m_zoneTexts[side] = edit.GetNumberText();
        m_zoneWidths[side] = m_room->GetZone(side);
    }
    ShowAccuracy();
    const bool zones = m_room->GetBorderZones() != 0;
    m_useZones.SetCheck(zones ? 1 : 0);
    EnableZones(zones);
    m_computeUGR.SetCheck(m_room->GetComputeUGR() ? 1 : 0);
    // From here on EN_CHANGE counts as typing; the writes above went past the handlers in
    // OnCommand.
    m_shown = true;
    return TRUE;
}

BOOL CRoomAdvancedPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    // The sheet's other page edits the same room, so level and divisions are read afresh each time
    // this page comes up.
    ShowAccuracy();
    return result;
}

void CRoomAdvancedPage::ShowDivisions() {
    // The flag is saved and restored rather than set to true, since OnInitDialog gets here through
    // ShowAccuracy before the page counts as shown.
    const bool shown = m_shown;
    m_shown = false;
    Edit(kWidthDivisions).SetShort(m_room->GetDivisionsX());
    Edit(kLengthDivisions).SetShort(m_room->GetDivisionsY());
    Edit(kHeightDivisions).SetShort(m_room->GetDivisionsZ());
    m_shown = shown;
    const int state = m_accuracy == kRoomAccuracyFree ? kEnabled : kDisabled;
    for (int id : kDivisionControls)
        SetControlState(id, state);
}

void CRoomAdvancedPage::ShowAccuracy() {
    m_accuracy = m_room->GetAccuracy();
    // A level outside the four known ones is shown as Normal; the room itself gets the corrected
    // level from OnKillActive.
    if (m_accuracy < kRoomAccuracyNormal || m_accuracy > kRoomAccuracyFree)
        m_accuracy = kRoomAccuracyNormal;
    // level - 1 is the index of the button, which relies on the levels being numbered 1 to 4 in
    // the order of kLevelButtons.
    for (int level = kRoomAccuracyNormal; level <= kRoomAccuracyFree; ++level)
        m_levels[level - 1].SetCheck(level == m_accuracy ? 1 : 0);
    ShowDivisions();
}

void CRoomAdvancedPage::EnableZones(bool on) {
    for (int id : kZoneControls)
        SetControlState(id, on ? kEnabled : kDisabled);
}

// Takes a valid entry into the room and calls the setter only when the number differs. An invalid
// entry leaves the room with its last valid value; report decides whether the user is told.
BOOL CRoomAdvancedPage::CheckDivision(int id, BOOL report) {
    COrvNumEdit& edit = Edit(id);
    if (!edit.Validate(report))
        return FALSE;
    const int16_t n = edit.GetShort();
    if (id == kWidthDivisions && n != m_room->GetDivisionsX())
        m_room->SetDivisionsX(n);
    else if (id == kLengthDivisions && n != m_room->GetDivisionsY())
        m_room->SetDivisionsY(n);
    else if (id == kHeightDivisions && n != m_room->GetDivisionsZ())
        m_room->SetDivisionsZ(n);
    return TRUE;
}

BOOL CRoomAdvancedPage::CheckZone(int id, BOOL report) {
    COrvNumEdit& edit = Edit(id);
    if (!edit.Validate(report))
        return FALSE;
    // The side is the position of the id in kZoneEdits. Text still equal to what the page wrote
    // stands for the stored width; other text is read as a number.
    for (int side = 0; side < 4; ++side)
        if (kZoneEdits[side] == id)
            m_room->SetZone(side, edit.GetNumberText() == m_zoneTexts[side] ? m_zoneWidths[side]
                                                                            : edit.GetFloat());
    return TRUE;
}

BOOL CRoomAdvancedPage::OnKillActive() {
    for (int id : {kWidthDivisions, kLengthDivisions, kHeightDivisions})
        if (!CheckDivision(id, TRUE))
            return FALSE;
    // Accuracy is set before the divisions are shown again and the patch count is tested, so both
    // see the level picked on the page.
    m_room->SetAccuracy(m_accuracy);
    ShowDivisions();
    // The patch count is tested at the Free level only, the one where the division edits are
    // enabled.
    if (m_accuracy == kRoomAccuracyFree && !m_room->IsPatchCountValid()) {
        ShowMessage(kMessageWarning, 13, kMaxDivisions, kMaxPatches);
        FocusControl(kWidthDivisions);
        return FALSE;
    }
    m_room->SetBorderZones(m_useZones.GetCheck() != 0 ? 1 : 0);
    for (int id : kZoneEdits)
        if (!CheckZone(id, TRUE))
            return FALSE;
    m_room->SetComputeUGR(m_computeUGR.GetCheck() != 0 ? 1 : 0);
    return TRUE;
}

BOOL CRoomAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && m_shown) {
        if (id == kWidthDivisions || id == kLengthDivisions || id == kHeightDivisions) {
            CheckDivision(id, FALSE);
            return TRUE;
        }
        for (int zone : kZoneEdits)
            if (zone == id) {
                CheckZone(id, FALSE);
                return TRUE;
            }
    } else if (code == BN_CLICKED) {
        for (int level = kRoomAccuracyNormal; level <= kRoomAccuracyFree; ++level)
            if (kLevelButtons[level - 1] == id) {
                // A click on the level already chosen changes nothing. A new one goes to the room
                // first, because ShowDivisions reads the divisions back from there.
                if (level != m_accuracy) {
                    m_accuracy = static_cast<int16_t>(level);
                    m_room->SetAccuracy(m_accuracy);
                    ShowDivisions();
                }
                return TRUE;
            }
        if (id == kUseZones) {
            const bool on = m_useZones.GetCheck() != 0;
            EnableZones(on);
            m_room->SetBorderZones(on ? 1 : 0);
            return TRUE;
        }
        if (id == kComputeUGR) {
            m_room->SetComputeUGR(m_computeUGR.GetCheck() != 0 ? 1 : 0);
            return TRUE;
        }
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

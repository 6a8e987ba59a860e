// The definition page of the arrangement sheet.
#include "edit_room_lum/lum_definition_page.h"

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "controls/message.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

// Edits what the luminaires of an arrangement have in common: type, aiming, symmetry, quantity and
// switching modes. Each group has an Apply button that carries its controls to the sheet's working
// luminaires and is enabled while the controls are invalid or differ from at least one of them.
// Leaving the page writes the controls into m_arr and can be refused. While m_ready is 0 the page
// is filling its own controls, and their change messages must not recompute the button states.
// Ticks in the mode grid change the arrangement's mode list at once, but reach the sheet's chosen
// modes only through Apply or on leaving.
IMPLEMENT_DYNAMIC(CLumDefinitionPage, COrvPropertyPage)

namespace {

constexpr int kCaption = 1307;
constexpr int kMessageNoMode = 154;
constexpr double kRadToDeg = kDegPerRad;
constexpr double kDegToRad = kRadPerDeg;
// Angles closer than this are the same aiming.
constexpr double kSameAngle = kFloatEpsilon;

using P = CLumDefinitionPage;
// Pairs of control and text number, which OnInitDialog walks through; a control added to the
// template needs its pair here to get its text.
constexpr int kTexts[][2] = {{6090, 1308},
                             {6116, 1334},
                             {P::kDetailsButton, 1309},
                             {P::kTypeApply, 1329},
                             {6088, 1310},
                             {P::kRBARadio, 1311},
                             {P::kXYZRadio, 1312},
                             {P::kAimApply, 1330},
                             {6092, 1316},
                             {P::kNoneRadio, 1317},
                             {P::kXRadio, 1318},
                             {P::kYRadio, 1319},
                             {P::kXYRadio, 1320},
                             {6118, 1321},
                             {6119, 1322},
                             {P::kSymmetryApply, 1331},
                             {6089, 1515},
                             {6115, 1323},
                             {P::kQuantityApply, 1332},
                             {P::kModeGroup, 1516},
                             {P::kModeLabel, 1324},
                             {P::kModeApply, 1333}};
// The aiming edits with their labels.
constexpr int kAimEdits[] = {P::kAim1Edit, P::kAim2Edit, P::kAim3Edit};
// Not in ascending order on purpose: SetAimPresentation uses one index for label, label text and
// edit, so index 1 gives label 6114 the text 1314 or 1935 and sets the range of kAim2Edit.
constexpr int kAimLabels[] = {6112, 6114, 6113};
constexpr int kRBALabelTexts[] = {1313, 1314, 1315};
constexpr int kXYZLabelTexts[] = {1934, 1935, 1936};
// Symmetry 0 none, 1 X, 2 Y, 3 XY.
constexpr int kSymmetryRadios[] = {P::kNoneRadio, P::kXRadio, P::kYRadio, P::kXYRadio};

// The spin is left out, since the page has no edit for it and passes 0 whenever it sets angles.
// Full turns are not folded here: rotations of 0 and 2 pi differ by about 6.28 and count as
// different.
bool SameAngles(const CPlacement& a, const CPlacement& b) {
    return std::fabs(a.GetRot() - b.GetRot()) <= kSameAngle &&
           std::fabs(a.GetTilt90() - b.GetTilt90()) <= kSameAngle &&
           std::fabs(a.GetTilt0() - b.GetTilt0()) <= kSameAngle;
}

// The same aiming: the same mode and angles, or the same aim point.
bool SameAiming(const CPlacement& a, const CPlacement& b) {
    if (a.GetAimMode() != b.GetAimMode())
        return false;
    // Aim points are compared exactly, angles with the tolerance, because angles go through a
    // conversion between degrees and radians on their way to and from the edits.
    return a.GetAimMode() == kAimAtPoint ? a.GetAimPoint() == b.GetAimPoint() : SameAngles(a, b);
}

} // namespace

CLumDefinitionPage::CLumDefinitionPage(CArrSheet* sheet, CArr* arr, CProjData* project,
                                       int aimPoint)
    : COrvPropertyPage(kTemplateId, kCaption), m_sheet(sheet), m_arr(arr), m_project(project),
      m_aimPoint(aimPoint), m_grid(kModeGrid) {}

void CLumDefinitionPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kTypeCombo, m_types);
    DDX_Control(dx, kRBARadio, m_rba);
    DDX_Control(dx, kXYZRadio, m_xyz);
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, kSymmetryRadios[i], m_symmetry[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Control(dx, kAimEdits[i], m_aim[i]);
    DDX_Control(dx, kXOriginEdit, m_origins[0]);
    DDX_Control(dx, kYOriginEdit, m_origins[1]);
    DDX_Control(dx, kQuantityEdit, m_quantity);
    DDX_Control(dx, kModeGrid, m_grid);
}

// An id that is not listed yields the quantity edit, so a new edit needs its own case before
// OnKillActive can validate it.
COrvNumEdit& CLumDefinitionPage::Edit(int id) {
    switch (id) {
    case kAim1Edit:
        return m_aim[0];
    case kAim2Edit:
        return m_aim[1];
    case kAim3Edit:
        return m_aim[2];
    case kXOriginEdit:
        return m_origins[0];
    case kYOriginEdit:
        return m_origins[1];
    default:
        return m_quantity;
    }
}

int CLumDefinitionPage::ModeCount() const {
    return m_project->GetSwiMods().GetCount();
}

bool CLumDefinitionPage::Dimming() const {
    return m_project->GetProjOpt().lightRegulation != 0;
}

// With a single mode and no dimming there is neither a membership to choose nor a level to set, so
// the mode controls are hidden. One mode with dimming still shows them for its level.
bool CLumDefinitionPage::ModesShown() const {
    return ModeCount() >= 2 || Dimming();
}

// Without aim points allowed the answer is false whatever the radio shows, so the edits are then
// read as angles.
bool CLumDefinitionPage::Xyz() const {
    return m_aimPoint && m_xyz.GetCheck() == 1;
}

// ---- Opening and activation --------------------------------------------------

BOOL CLumDefinitionPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    // Setting an edit sends EN_CHANGE. With m_ready at 0 OnCommand ignores it, so no comparison
    // runs on controls that are only partly filled.
    m_ready = 0;
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        m_types.AddObjectItem(types.GetAt(i)->GetName(), types.GetAt(i));
    SetAimPresentation(false);
    const std::string farthest = std::to_string(static_cast<int>(kMaxEnteredCoordinateM));
    for (COrvNumEdit& edit : m_origins)
        edit.SetRange(("-" + farthest).c_str(), farthest.c_str(), FALSE, FALSE, 4, 2, FALSE);
    m_quantity.SetRange("0", std::to_string(kMaxLumQuantity).c_str(), TRUE, TRUE, 2, 0, FALSE);

    m_quantity.SetShort(m_arr->GetQuantity());
    ShowAiming();
    const int16_t symmetry = m_arr->GetSymmetry();
    // A symmetry outside 0 to 3 is shown as none: for 5 the compared value becomes 0 and only the
    // first radio is checked.
    for (int s = 0; s < 4; ++s)
        m_symmetry[s].SetCheck((symmetry >= 0 && symmetry <= 3 ? symmetry : 0) == s ? 1 : 0);
    m_origins[0].SetFloat(m_arr->GetXOrigin());
    m_origins[1].SetFloat(m_arr->GetYOrigin());

    FillGrid();
    if (!ModesShown())
        for (const int id : {kModeGrid, kModeGroup, kModeLabel, kModeApply})
            SetControlState(id, kStateHidden);
    // A room block shows its type and aiming but does not let the user edit them here.
    if (m_arr->GetKind() == static_cast<int16_t>(ArrKind::RoomBlock)) {
        SetControlState(kTypeCombo, kStateReadOnly);
        for (const int id : kAimEdits)
            SetControlState(id, kStateReadOnly);
    }
    m_ready = 1;
    return TRUE;
}

// Grid rows count from 1, so mode i of the project stands in row i + 1; ModesDiffer, ReadLevels
// and OnModeApply rely on this order. The row also carries the mode's pointer, from which
// OnGridCheck finds the mode.
void CLumDefinitionPage::FillGrid() {
    const CListSwiMod& modes = m_project->GetSwiMods();
    m_grid.Initialize(3, 0, 0, 0, 0, 0, this);
    m_grid.SetRedraw(false);
    m_grid.SetColCellType(kColCheck, kSheetCheckBox);
    m_grid.SetColWidth(kColCheck, 3);
    m_grid.SetColCellType(kColName, kSheetText);
    m_grid.SetColLock(kColName, kSheetLocked);
    m_grid.SetColWidth(kColName, 19);
    m_grid.SetColCellType(kColLevel, kSheetInteger);
    m_grid.SetColLimits(kColLevel, 0, 100);
    m_grid.SetColWidth(kColLevel, 4);
    const std::vector<uint32_t>& levels = m_sheet->GetLevels();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        CSwiMod* mode = modes.GetAt(i);
        const int row = i + 1;
        const bool member = m_sheet->GetArrSwiMods().Contains(mode);
        m_grid.AddRow();
        m_grid.SetRowItemData(row, reinterpret_cast<SheetItemValue>(mode));
        m_grid.SetCellText(kColName, row, mode->GetName());
        m_grid.SetCellCheckQuiet(kColCheck, row, member);
        const size_t at = static_cast<size_t>(i);
        // A mode beyond the end of the sheet's levels starts at 100. The level can be edited only
        // while the arrangement is a member of the mode, and OnGridCheck keeps that rule when a
        // tick changes.
        m_grid.SetCellLong(kColLevel, row,
                           at < levels.size() ? static_cast<int32_t>(levels[at]) : 100);
        m_grid.SetCellLock(kColLevel, row, member ? kSheetEditable : kSheetLockedGrey);
    }
    // Hidden columns keep their cells. With one mode the tick column is hidden, and the code that
    // reads the ticks takes that mode as chosen without looking at its cell.
    m_grid.SetColHidden(kColLevel, !Dimming());
    m_grid.SetColHidden(kColCheck, modes.GetCount() < 2);
    m_grid.SetObserver(this);
    m_grid.SetRedraw(true);
}

// Changes only labels and ranges, not the numbers in the edits. A 90 left over from an angle would
// become a coordinate, so callers write new values afterwards.
void CLumDefinitionPage::SetAimPresentation(bool xyz) {
    for (int i = 0; i < 3; ++i) {
        SetControlText(kAimLabels[i], xyz ? kXYZLabelTexts[i] : kRBALabelTexts[i]);
        if (xyz)
            m_aim[i].SetRange("-1000", "1000", FALSE, FALSE, 4, 2, FALSE);
        else if (i == 0)
            m_aim[i].SetRange("-360", "360", TRUE, TRUE, 3, 1, FALSE);
        else
            m_aim[i].SetRange("-180", "180", TRUE, TRUE, 3, 1, FALSE);
    }
}

void CLumDefinitionPage::ShowAiming() {
    const CPlacement& aim = m_arr->GetLumPlacement();
    const bool xyz = m_aimPoint && aim.GetAimMode() == kAimAtPoint;
    m_rba.SetCheck(xyz ? 0 : 1);
    m_xyz.SetCheck(xyz ? 1 : 0);
    // Comes before the values, so that each number is set under the range and label it belongs to.
    // Angles are kept in radians and shown in degrees: a tilt of pi/2 appears as 90.
    SetAimPresentation(xyz);
    if (xyz) {
        const CVector3D& p = aim.GetAimPoint();
        m_aim[0].SetFloat(p.x);
        m_aim[1].SetFloat(p.y);
        m_aim[2].SetFloat(p.z);
    } else {
        m_aim[0].SetDouble(aim.GetRot() * kRadToDeg);
        m_aim[1].SetDouble(aim.GetTilt90() * kRadToDeg);
        m_aim[2].SetDouble(aim.GetTilt0() * kRadToDeg);
    }
    if (!m_aimPoint) {
        SetControlState(kRBARadio, kStateDisabled);
        SetControlState(kXYZRadio, kStateDisabled);
    }
}

// Takes type and aiming afresh from m_arr each time the page is shown; symmetry, origins, quantity
// and grid keep what they display. UpdateApplyStates must follow the reset of m_ready, because it
// returns at once while that is 0.
BOOL CLumDefinitionPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    m_ready = 0;
    m_types.SelectItemData(reinterpret_cast<DWORD_PTR>(m_arr->GetLumType()));
    ShowAiming();
    m_ready = 1;
    UpdateApplyStates();
    return result;
}

// Angles and aim points are not converted into each other, so the edits restart at 0 in the new
// mode. With m_ready at 0 the three edits cause no comparison of their own; one is made at the
// end. The arrangement itself is not changed here.
void CLumDefinitionPage::OnAimMode(bool xyz) {
    m_ready = 0;
    m_rba.SetCheck(xyz ? 0 : 1);
    m_xyz.SetCheck(xyz ? 1 : 0);
    SetAimPresentation(xyz);
    for (COrvNumEdit& edit : m_aim)
        edit.SetFloat(0.0f);
    m_ready = 1;
    SetApply(kAimApply, AimDiffers());
}

// ---- Apply states ----------------------------------------------------------------

void CLumDefinitionPage::SetApply(int id, bool enabled) {
    SetControlState(id, enabled ? kStateEnabled : kStateDisabled);
}

void CLumDefinitionPage::UpdateApplyStates() {
    if (!m_ready)
        return;
    SetApply(kTypeApply, TypeDiffers());
    SetApply(kAimApply, AimDiffers());
    SetApply(kSymmetryApply, SymmetryDiffers());
    SetApply(kQuantityApply, QuantityDiffers());
    if (ModesShown())
        SetApply(kModeApply, ModesDiffer());
}

// Types are compared by name, not by pointer, so two type objects of the same name count as equal.
// A luminaire without a type always differs, and an empty list never does.
bool CLumDefinitionPage::TypeDiffers() {
    const std::string name = m_types.GetSelText();
    const CListLum& lums = m_sheet->GetWorkingLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i) {
        const CLumType* type = lums.GetAt(i)->GetLumType();
        if (!type || type->GetName() != name)
            return true;
    }
    return false;
}

// Fills only the half that fits the mode and leaves the other at zero, so callers must choose by
// Xyz() which one to use. Degrees become radians: 180 in an edit gives about 3.1416.
void CLumDefinitionPage::EditedAiming(float& rot, float& tilt90, float& tilt0, CVector3D& point) {
    rot = tilt90 = tilt0 = 0.0f;
    point = CVector3D(0, 0, 0);
    if (Xyz()) {
        point = CVector3D(m_aim[0].GetFloat(), m_aim[1].GetFloat(), m_aim[2].GetFloat());
        return;
    }
    rot = static_cast<float>(m_aim[0].GetDouble() * kDegToRad);
    tilt90 = static_cast<float>(m_aim[1].GetDouble() * kDegToRad);
    tilt0 = static_cast<float>(m_aim[2].GetDouble() * kDegToRad);
}

// An edit with invalid input counts as a difference. This keeps Apply enabled, and pressing it
// then validates again with the message to the user. The other comparisons with edits follow the
// same rule.
bool CLumDefinitionPage::AimDiffers() {
    for (COrvNumEdit& edit : m_aim)
        if (!edit.Validate(FALSE))
            return true;
    float rot, tilt90, tilt0;
    CVector3D point;
    EditedAiming(rot, tilt90, tilt0, point);
    // The edited aiming is tried on a copy of the arrangement, so m_arr stays as it is while the
    // user is still typing.
    CArr aimed = *m_arr;
    if (Xyz())
        aimed.SetLumAimPoint(point, 0);
    else
        aimed.SetLumAngles(rot, tilt90, tilt0, 0);
    CListLum generated;
    aimed.GenerateLums(generated);
    const CListLum& lums = m_sheet->GetWorkingLums();
    const bool sameCount = generated.GetCount() == lums.GetCount();
    bool differs = false;
    for (int16_t i = 0; i < lums.GetCount() && !differs; ++i) {
        // With equal counts each working luminaire is compared with the generated one at the same
        // index, so an aiming that the arrangement works out per luminaire is respected. If the
        // counts differ, say 12 generated against 11 in the sheet, indexes no longer match and the
        // arrangement's own aiming serves for all.
        const CPlacement& want =
            sameCount ? generated.GetAt(i)->GetPlacement(0) : aimed.GetLumPlacement();
        differs = !SameAiming(lums.GetAt(i)->GetPlacement(0), want);
    }
    // The generated luminaires belong to this method and are deleted one by one. Going from last
    // to first keeps the remaining indexes valid.
    for (int16_t i = static_cast<int16_t>(generated.GetCount() - 1); i >= 0; --i)
        delete generated.RemoveAt(i);
    return differs;
}

int CLumDefinitionPage::CheckedSymmetry() const {
    for (int s = 0; s < 4; ++s)
        if (m_symmetry[s].GetCheck() == 1)
            return s;
    // Without a checked radio the symmetry is none.
    return 0;
}

bool CLumDefinitionPage::SymmetryDiffers() {
    if (!m_origins[0].Validate(FALSE) || !m_origins[1].Validate(FALSE))
        return true;
    const int symmetry = CheckedSymmetry();
    const float x = m_origins[0].GetFloat(), y = m_origins[1].GetFloat();
    const CListLum& lums = m_sheet->GetWorkingLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i) {
        const CLum* lum = lums.GetAt(i);
        if (lum->GetSymmetry() != symmetry || lum->GetXOrigin() != x || lum->GetYOrigin() != y)
            return true;
    }
    return false;
}

bool CLumDefinitionPage::QuantityDiffers() {
    if (!m_quantity.Validate(FALSE))
        return true;
    const int16_t quantity = m_quantity.GetShort();
    const CListLum& lums = m_sheet->GetWorkingLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i)
        if (lums.GetAt(i)->GetQuantity() != quantity)
            return true;
    return false;
}

bool CLumDefinitionPage::ModesDiffer() {
    const int n = ModeCount();
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        // A single mode is always wanted, as its tick column is hidden. Levels count only with
        // dimming and only for wanted modes: a ticked mode at 50 differs from a luminaire at 80
        // with dimming, but not without it.
        const bool wanted = n == 1 || m_grid.GetCellCheck(kColCheck, row);
        const uint32_t level = static_cast<uint32_t>(m_grid.GetCellLong(kColLevel, row));
        for (int j = 0; j < m_sheet->GetWorkingLums().GetCount(); ++j) {
            const CLumIndex* lum = m_sheet->GetWorkingLum(j);
            if (lum->IsInSwiMod(i) != wanted ||
                (Dimming() && wanted && lum->GetSwiModLevel(i) != level))
                return true;
        }
    }
    return false;
}

// ---- Apply buttons ---------------------------------------------------------------

void CLumDefinitionPage::ApplyDone(int id, int next) {
    // The focus is asked for before the button is disabled. It moves on only if it was on that
    // button, which can no longer take keys; a focus elsewhere stays where it is.
    const bool focused = GetFocusControlId() == id;
    SetApply(id, false);
    if (focused)
        FocusControl(next);
}

void CLumDefinitionPage::OnTypeApply() {
    auto* type = reinterpret_cast<CLumType*>(m_types.GetSelItemData());
    // With no type selected, or when the sheet refuses the change, the button stays enabled and
    // the focus does not move.
    if (!type || !m_sheet->ChangeLumType(type, false, true, m_arr))
        return;
    ApplyDone(kTypeApply, kTypeCombo);
}

void CLumDefinitionPage::OnAimApply() {
    for (COrvNumEdit& edit : m_aim)
        if (!edit.Validate(TRUE))
            return;
    float rot, tilt90, tilt0;
    CVector3D point;
    EditedAiming(rot, tilt90, tilt0, point);
    const int16_t mode = Xyz() ? kAimAtPoint : kAimByAngles;
    if (!m_sheet->ChangeAiming(rot, tilt90, tilt0, point, mode, false, true, m_arr))
        return;
    // The focus goes to the checked radio. Without aim points both radios are disabled, so it goes
    // to the first edit instead.
    ApplyDone(kAimApply, !m_aimPoint ? kAim1Edit : (Xyz() ? kXYZRadio : kRBARadio));
}

void CLumDefinitionPage::OnSymmetryApply() {
    if (!m_origins[0].Validate(TRUE) || !m_origins[1].Validate(TRUE))
        return;
    const int16_t symmetry = static_cast<int16_t>(CheckedSymmetry());
    const float x = m_origins[0].GetFloat(), y = m_origins[1].GetFloat();
    m_arr->SetSymmetry(symmetry, x, y);
    // The symmetry is tried on copies first, so a refusal by CheckArrangement leaves the working
    // luminaires unchanged. They take it over only after the check has passed.
    CListLum& lums = m_sheet->GetWorkingLums();
    CListLum copies;
    for (int16_t i = 0; i < lums.GetCount(); ++i) {
        auto* copy = new CLum(*lums.GetAt(i));
        copy->SetSymmetry(symmetry, x, y);
        copies.Add(copy);
    }
    if (m_sheet->CheckArrangement(*m_arr, &copies)) {
        // The check can pass and still leave the range check switched off. This is remembered so
        // that OnKillActive does not repeat the check for the same arrangement, except during a
        // commit.
        m_rangeWarned = m_sheet->GetRangeCheck() ? 0 : 1;
        for (int16_t i = 0; i < lums.GetCount() && i < copies.GetCount(); ++i)
            lums.GetAt(i)->SetSymmetry(symmetry, x, y);
        m_sheet->UpdateView();
        ApplyDone(kSymmetryApply, kSymmetryRadios[symmetry]);
    }
    // The copies are deleted whether the check passed or not; the list does not do it here.
    for (int16_t i = static_cast<int16_t>(copies.GetCount() - 1); i >= 0; --i)
        delete copies.RemoveAt(i);
}

void CLumDefinitionPage::OnQuantityApply() {
    if (!m_quantity.Validate(TRUE))
        return;
    // The quantity moves no luminaire, so it goes straight to the working luminaires without a
    // check of the arrangement or an update of the view.
    const int16_t quantity = m_quantity.GetShort();
    CListLum& lums = m_sheet->GetWorkingLums();
    for (int16_t i = 0; i < lums.GetCount(); ++i)
        lums.GetAt(i)->SetQuantity(quantity);
    ApplyDone(kQuantityApply, kQuantityEdit);
}

// Without dimming the level column is hidden and the sheet's levels stay as they are. Otherwise
// level i comes from row i + 1, the order in which FillGrid laid out the modes.
void CLumDefinitionPage::ReadLevels() {
    if (!Dimming())
        return;
    std::vector<uint32_t>& levels = m_sheet->GetLevels();
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<uint32_t>(m_grid.GetCellLong(kColLevel, static_cast<int>(i) + 1));
}

void CLumDefinitionPage::OnModeApply() {
    const CListSwiMod& modes = m_project->GetSwiMods();
    const int n = modes.GetCount();
    bool any = false;
    for (int row = 1; row <= n; ++row)
        any = any || n == 1 || m_grid.GetCellCheck(kColCheck, row);
    // Tested before the sheet's modes are cleared, so a refused Apply leaves the earlier choice in
    // place.
    if (!any) {
        ShowMessage(kMessageWarning, kMessageNoMode);
        FocusControl(kModeGrid);
        return;
    }
    CListSwiMod& chosen = m_sheet->GetSwiMods();
    chosen.RemoveAll();
    for (int row = 1; row <= n; ++row)
        if (n == 1 || m_grid.GetCellCheck(kColCheck, row))
            chosen.Add(modes.GetAt(static_cast<int16_t>(row - 1)));
    ReadLevels();
    // Comes last, once the sheet's chosen modes and levels both hold the new state from the grid.
    m_sheet->SetLumLevels(0);
    SetApply(kModeApply, false);
    FocusControl(kModeGrid);
}

void CLumDefinitionPage::OnDetails() {
    const auto* type = reinterpret_cast<const CLumType*>(m_types.GetSelItemData());
    if (type)
        m_sheet->ShowTypeDetails(*type);
}

// ---- Switching-mode grid ----------------------------------------------------------

void CLumDefinitionPage::Notify(int subjectId, int code, int a, int b) {
    // For a button notification a is the column and b the row. Only ticks by the user after the
    // grid has been filled go on to OnGridCheck.
    if (subjectId != kModeGrid || code != kSheetNotifyButton || a != kColCheck || !m_ready)
        return;
    OnGridCheck(b);
}

void CLumDefinitionPage::OnGridCheck(int row) {
    auto* mode = reinterpret_cast<CSwiMod*>(m_grid.GetRowItemData(row));
    if (!mode)
        return;
    // This is the arrangement's own mode list, not the sheet's chosen modes. A tick therefore
    // takes effect here at once, while the luminaires keep their modes and the Apply button shows
    // the difference.
    CListSwiMod& modes = m_sheet->GetArrSwiMods();
    if (m_grid.GetCellCheck(kColCheck, row)) {
        // FillGrid may have shown the mode as a member already; the test keeps it from entering
        // the list twice.
        if (!modes.Contains(mode))
            modes.Add(mode);
        m_grid.SetCellLock(kColLevel, row, kSheetEditable);
    } else {
        const int16_t at = modes.Find(mode);
        if (at >= 0)
            modes.RemoveAt(at);
        m_grid.SetCellLock(kColLevel, row, kSheetLockedGrey);
    }
    SetApply(kModeApply, ModesDiffer());
}

// ---- Commands and leaving ----------------------------------------------------------

BOOL CLumDefinitionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kTypeApply:
            OnTypeApply();
            return TRUE;
        case kAimApply:
            OnAimApply();
            return TRUE;
        case kSymmetryApply:
            OnSymmetryApply();
            return TRUE;
        case kQuantityApply:
            OnQuantityApply();
            return TRUE;
        case kModeApply:
            OnModeApply();
            return TRUE;
        case kDetailsButton:
            OnDetails();
            return TRUE;
        case kRBARadio:
            OnAimMode(false);
            return TRUE;
        case kXYZRadio:
            OnAimMode(true);
            return TRUE;
        case kNoneRadio:
        case kXRadio:
        case kYRadio:
        case kXYRadio:
            if (m_ready)
                SetApply(kSymmetryApply, SymmetryDiffers());
            return TRUE;
        default:
            break;
        }
    } else if (id == kTypeCombo && code == CBN_SELCHANGE) {
        if (m_ready)
            SetApply(kTypeApply, TypeDiffers());
        return TRUE;
    } else if (code == EN_CHANGE && m_ready) {
        // EN_CHANGE also arrives when the page itself sets a number, hence the test of m_ready
        // above. Each edit updates only the button of its own group.
        if (id == kAim1Edit || id == kAim2Edit || id == kAim3Edit)
            SetApply(kAimApply, AimDiffers());
        else if (id == kXOriginEdit || id == kYOriginEdit)
            SetApply(kSymmetryApply, SymmetryDiffers());
        else if (id == kQuantityEdit)
            SetApply(kQuantityApply, QuantityDiffers());
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Returning FALSE keeps the page active. The edits are validated first, with a message, so that
// the setters below read only valid numbers. The arrangement takes the new values before
// CheckArrangement, because that check judges m_arr itself.
BOOL CLumDefinitionPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    for (const int id :
         {kAim1Edit, kAim2Edit, kAim3Edit, kXOriginEdit, kYOriginEdit, kQuantityEdit})
        if (!Edit(id).Validate(TRUE))
            return FALSE;
    if (!m_sheet->TakeLumType(reinterpret_cast<CLumType*>(m_types.GetSelItemData()))) {
        FocusControl(kTypeCombo);
        return FALSE;
    }
    float rot, tilt90, tilt0;
    CVector3D point;
    EditedAiming(rot, tilt90, tilt0, point);
    if (Xyz())
        m_arr->SetLumAimPoint(point, 0);
    else
        m_arr->SetLumAngles(rot, tilt90, tilt0, 0);
    m_arr->SetSymmetry(static_cast<int16_t>(CheckedSymmetry()), m_origins[0].GetFloat(),
                       m_origins[1].GetFloat());
    m_arr->SetQuantity(m_quantity.GetShort());
    const int n = ModeCount();
    // Only with two or more modes can the user have unticked them all; with a single one the tick
    // column is hidden and an empty list is let through.
    if (n >= 2 && m_sheet->GetArrSwiMods().IsEmpty()) {
        ShowMessage(kMessageWarning, kMessageNoMode);
        FocusControl(kModeGrid);
        return FALSE;
    }
    // A commit always checks the arrangement. An ordinary page change does so only while the range
    // check is on and no warning was noted by OnSymmetryApply, so the user is not stopped twice
    // for the same thing.
    const bool committing = m_sheet->GetMessageKind() == kMessageError;
    if ((committing || (!m_rangeWarned && m_sheet->GetRangeCheck())) &&
        !m_sheet->CheckArrangement(*m_arr, nullptr))
        return FALSE;
    // Brings the sheet's chosen modes in line with the ticks even if Apply was not pressed. The
    // list is rebuilt from the arrangement's modes, and the levels follow from the grid.
    CListSwiMod& chosen = m_sheet->GetSwiMods();
    chosen.RemoveAll();
    for (int16_t i = 0; i < m_sheet->GetArrSwiMods().GetCount(); ++i)
        chosen.Add(m_sheet->GetArrSwiMods().GetAt(i));
    ReadLevels();
    return TRUE;
}

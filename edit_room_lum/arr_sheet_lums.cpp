// The arrangement sheet's operations on its working luminaires: making them
// anew from the rule, moving, retyping and re-aiming them, their switching
// modes and levels, and the range check of the arrangement.
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/message.h"
#include "edit_room_lum/arr_room_block_page.h"
#include "edit_room_lum/arr_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_view_page.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Messages of an arrangement or one of its luminaires outside the room or
// the limits: while editing, and during the commit.
constexpr int kWarningOutsideRoom = 246;
constexpr int kWarningOutsideLimits = 245;
constexpr int kMessageOutsideRoom = 247;
constexpr int kMessageOutsideLimits = 162;

// Luminaires the list owns until it goes.
struct OwnedLums {
    CListLum list;
    ~OwnedLums() {
        // Removal runs from the end so that the indexes still to come stay valid; with an empty
        // list i starts at -1 and the loop does not run.
        for (int16_t i = static_cast<int16_t>(list.GetCount() - 1); i >= 0; --i)
            delete list.RemoveAt(i);
    }
};

// Plain copies of the luminaires.
void CopyLums(const CListLum& from, OwnedLums& into) {
    for (int16_t i = 0; i < from.GetCount(); ++i) {
        auto* copy = new CLum(*from.GetAt(i));
        // A copy the list refuses has no owner, so it is deleted here and the copying stops.
        if (!into.list.Add(copy)) {
            delete copy;
            return;
        }
    }
}

} // namespace

// The luminaire page and the sheet may both hold a pointer to one of these luminaires as the one
// to select, so both are cleared before anything is deleted.
void CArrSheet::DeleteWorkingLums() {
    m_lumPage->SetLumToSelect(nullptr);
    m_select = nullptr;
    for (int16_t i = static_cast<int16_t>(m_lums.GetCount() - 1); i >= 0; --i)
        delete m_lums.RemoveAt(i);
}

// The rule fills a temporary list of plain luminaires. Each is copied into a CLumIndex made for
// the current number of project modes, and the plain ones are deleted when the function returns.
// The copies are appended to m_lums, so a caller that wants a fresh list empties it first, as
// Remake does.
void CArrSheet::GenerateWorkingLums() {
    OwnedLums generated;
    m_working.GenerateLums(generated.list);
    const int modeCount = m_project->GetSwiMods().GetCount();
    for (int16_t i = 0; i < generated.list.GetCount(); ++i) {
        auto* copy = new CLumIndex(*generated.list.GetAt(i), modeCount, -1);
        if (!m_lums.Add(copy)) {
            delete copy;
            return;
        }
    }
}

void CArrSheet::WorkingLumsChanged() {
    m_lumPage->SetRows(&m_lums);
    m_viewPage->ShowLuminaires(m_lums);
    // For every other type page the cast gives null and no preview is built.
    if (auto* roomBlock = dynamic_cast<CArrRoomBlockPage*>(m_typePage.get()))
        roomBlock->BuildPreviewObjects(m_lums);
}

void CArrSheet::UpdateView() {
    CLumSheet::UpdateView();
    // The rule of a point arrangement holds its number of luminaires, so it is brought into line
    // with the working list after each update.
    if (m_kind == static_cast<int16_t>(ArrKind::Point))
        m_working.SetPoint(m_lums.GetCount());
}

// Luminaires of a new arrangement are not in the project yet, so their modes and levels come from
// the sheet's own lists; otherwise the base class does the work.
void CArrSheet::InitSwiModLevels() {
    if (m_levelSetUp)
        SetLumLevels(0);
    else
        CLumSheet::InitSwiModLevels();
}

// All working luminaires get the same membership and level in a given mode. The level is also
// written for modes they do not belong to.
void CArrSheet::SetLumLevels(int reset) {
    const CListSwiMod& modes = m_project->GetSwiMods();
    const bool full = reset || m_project->GetProjOpt().lightRegulation == 0;
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const uint32_t member = m_swiMods.Contains(modes.GetAt(i)) ? 1 : 0;
        const size_t at = static_cast<size_t>(i);
        // The level array may be shorter than the mode list. With levels 50 and 80, three modes,
        // no reset and light regulation on, the luminaires get 50, 80 and 100.
        const uint32_t level = full || at >= m_levels.size() ? 100 : m_levels[at];
        for (int16_t j = 0; j < m_lums.GetCount(); ++j) {
            CLumIndex* lum = GetWorkingLum(j);
            lum->SetInSwiMod(i, member);
            lum->SetSwiModLevel(i, level);
        }
    }
}

void CArrSheet::Remake(int resetLevels) {
    DeleteWorkingLums();
    GenerateWorkingLums();
    // The base's mode list must be refilled from the arrangement's modes before SetLumLevels,
    // which reads the memberships from it.
    m_swiMods.RemoveAll();
    for (int16_t i = 0; i < m_arrSwiMods.GetCount(); ++i)
        m_swiMods.Add(m_arrSwiMods.GetAt(i));
    SetLumLevels(resetLevels);
    WorkingLumsChanged();
    // The commit replaces the arrangement's luminaires in the project.
    m_lumPage->SetReplaceAll(1);
}

void CArrSheet::Regenerate() {
    Remake(0);
}

// This changes the working arrangement itself, not just its luminaires, so later calls of
// Regenerate or Reposition also work without the symmetry and with quantity 1.
void CArrSheet::ResetLums() {
    m_working.SetSymmetry(0, m_working.GetXOrigin(), m_working.GetYOrigin());
    m_working.SetQuantity(1);
    // Rot is read from the present placement and handed back; the other angles become 0.
    m_working.SetLumAngles(static_cast<float>(m_working.GetLumPlacement().GetRot()), 0, 0, 0);
    Remake(1);
}

// Working and generated luminaires are paired by index. Where the counts differ, only the first n
// are moved and the remaining ones keep their place.
void CArrSheet::Reposition(const CArr* previous) {
    OwnedLums generated;
    m_working.GenerateLums(generated.list);
    const bool polar = m_kind == static_cast<int16_t>(ArrKind::Polar);
    const int n = std::min<int>(generated.list.GetCount(), m_lums.GetCount());
    for (int a = 0; a < n; ++a) {
        CLumIndex* lum = GetWorkingLum(a);
        lum->SetPosition(generated.list.GetAt(static_cast<int16_t>(a))->GetPosition(0), 0);
        // Luminaires aimed at a point keep that aiming. The tests of both counts also protect the
        // integer divisions below from a zero divisor.
        if (!polar || !previous || lum->GetAimMode(0) != kAimByAngles ||
            previous->GetCount1() < 1 || m_working.GetCount1() < 1)
            continue;
        // The luminaire keeps its orientation relative to its ray.
        CPlacement before = previous->GetPlacement();
        // The integer division gives the ray: with GetCount1() 4, luminaire 9 lies on ray 2, so
        // the frame is spun by twice GetSpacing2().
        before.AddSpin((a / previous->GetCount1()) * previous->GetSpacing2());
        const CPlacement local = before.OrientationToLocal(lum->GetPlacement(0));
        // The ray is worked out again with the new count, since a changed count can put the same
        // index on another ray.
        CPlacement after = m_working.GetPlacement();
        after.AddSpin((a / m_working.GetCount1()) * m_working.GetSpacing2());
        const CPlacement world = after.OrientationToWorld(local);
        lum->SetAngles(world.GetRot(), world.GetTilt90(), world.GetTilt0(), world.GetSpin());
    }
    WorkingLumsChanged();
}

// The type is tried on copies, so a refusal leaves the types of the working luminaires alone. The
// working arrangement's own type is not set here; TakeLumType does that.
bool CArrSheet::ChangeLumType(CLumType* type, bool repositionFirst, bool check,
                              const CArr* previous) {
    if (repositionFirst)
        Reposition(previous);
    OwnedLums copies;
    CopyLums(m_lums, copies);
    for (int16_t i = 0; i < copies.list.GetCount(); ++i)
        copies.list.GetAt(i)->SetLumType(type);
    if (check && !CheckArrangement(m_working, &copies.list))
        return false;
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        m_lums.GetAt(i)->SetLumType(type);
    UpdateView();
    SetLumTypeOnPage();
    return true;
}

bool CArrSheet::ChangeAiming(float rot, float tilt90, float tilt0, const CVector3D& aimPoint,
                             int16_t mode, bool repositionFirst, bool check, const CArr* previous) {
    if (repositionFirst)
        Reposition(previous);
    // The aiming goes into a copy of the rule, so m_working keeps its own aiming.
    CArr aimed = m_working;
    if (mode == kAimByAngles)
        aimed.SetLumAngles(rot, tilt90, tilt0, 0);
    else
        aimed.SetLumAimPoint(aimPoint, 0);
    OwnedLums generated;
    aimed.GenerateLums(generated.list);
    OwnedLums copies;
    CopyLums(m_lums, copies);
    // With equal counts each luminaire takes the aiming the rule generates for its index, which
    // need not be the same for all. Otherwise no pairing is possible and all take the common one.
    const bool sameCount = generated.list.GetCount() == copies.list.GetCount();
    const CPlacement& common = aimed.GetLumPlacement();
    for (int16_t i = 0; i < copies.list.GetCount(); ++i) {
        CLum* copy = copies.list.GetAt(i);
        const CPlacement& from = sameCount ? generated.list.GetAt(i)->GetPlacement(0) : common;
        if (mode == kAimByAngles)
            copy->SetAngles(from.GetRot(), from.GetTilt90(), from.GetTilt0(), 0.0);
        else
            copy->SetAimPoint(from.GetAimPoint(), 0.0, 0);
    }
    if (check && !CheckArrangement(m_working, &copies.list))
        return false;
    // Only the aiming is taken from the checked copies.
    for (int16_t i = 0; i < m_lums.GetCount(); ++i)
        m_lums.GetAt(i)->CopyAiming(*copies.list.GetAt(i));
    return true;
}

void CArrSheet::SetLumTypeOnPage() {
    m_lumPage->SetTypeToPreselect(m_working.GetLumType());
}

bool CArrSheet::TakeLumType(CLumType* type) {
    if (!type)
        return false;
    // Choosing the type already in use leaves the luminaire page alone.
    if (type != m_working.GetLumType()) {
        m_working.SetLumType(type);
        SetLumTypeOnPage();
    }
    return true;
}

bool CArrSheet::CheckArrangement(const CArr& arr, const CListLum* lums) {
    SetRangeCheck(1);
    const CListLum& list = lums ? *lums : m_lums;
    int16_t code = m_project->CheckArrInRoom(arr);
    // The loop ends at the first problem, so at most one message appears. If the arrangement
    // itself fails, no luminaire is tested.
    for (int16_t i = 0; code == kInRoom && i < list.GetCount(); ++i)
        code = m_project->CheckLumInRoom(*list.GetAt(i));
    if (code == kInRoom)
        return true;
    SetRangeCheck(0);
    const char* name = arr.GetName().c_str();
    switch (GetMessageKind()) {
    case kMessageWarning:
        ShowMessage(kMessageWarning,
                    code == kOutsideRoom ? kWarningOutsideRoom : kWarningOutsideLimits, name);
        return true;
    case kMessageError:
        ShowMessage(kMessageError,
                    code == kOutsideRoom ? kMessageOutsideRoom : kMessageOutsideLimits, name);
        return false;
    // Any other message kind accepts the arrangement without a message.
    default:
        return true;
    }
}

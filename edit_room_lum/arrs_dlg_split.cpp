//-----------------------------------------------------------------------------
// The arrangement list's work that needs no window: names of new
// arrangements, the memberships of new members and the split of a point
// arrangement of symmetric luminaires.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/numbered_name.h"
#include "edit_room_lum/arrs_dlg.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "project/proj_data.h"

namespace {

// Default name texts by arrangement type.
int DefaultNameText(int16_t kind) {
    switch (static_cast<ArrKind>(kind)) {
    case ArrKind::Block:
        return 2026;
    case ArrKind::Line:
        return 2027;
    case ArrKind::Point:
        return 2028;
    case ArrKind::Polar:
        return 2029;
    case ArrKind::RoomBlock:
        return 2031;
    case ArrKind::R1Line:
        return 2032;
    default:
        return 2030;
    }
}

bool MirroredInX(int16_t symmetry) {
    return symmetry == kMirrorX || symmetry == kMirrorXY;
}
bool MirroredInY(int16_t symmetry) {
    return symmetry == kMirrorY || symmetry == kMirrorXY;
}

// The project's luminaires of the arrangement, in list order.
std::vector<CLum*> LumsOf(const CProjData& project, const CArr* arr) {
    std::vector<CLum*> lums;
    const CListLum& all = project.GetLums();
    for (int16_t i = 0; i < all.GetCount(); ++i)
        if (all.GetAt(i)->GetArrangement() == arr)
            lums.push_back(all.GetAt(i));
    return lums;
}

// The mirror roles of a split, in the order their arrangements are named.
constexpr std::array<int16_t, 3> kRoles = {kMirrorX, kMirrorY, kMirrorXY};

// The role (index into kRoles) that placement i of a luminaire of the
// symmetry fills: X and Y symmetry have one copy, XY three.
int RoleOfPlacement(int16_t symmetry, int i) {
    if (symmetry == kMirrorX)
        return 0;
    if (symmetry == kMirrorY)
        return 1;
    return i - 1;
}

// A plain luminaire at placement i of the source: position, angles and aim
// point of that placement, the source's type, quantity and flag.
std::unique_ptr<CLum> PlainCopyOf(const CLum& source, int i) {
    const CPlacement& placement = source.GetPlacement(i);
    auto lum = std::make_unique<CLum>(placement.GetPosition(), source.GetLumType());
    if (placement.GetAimMode() == kAimAtPoint)
        lum->SetAimPoint(placement.GetAimPoint(), placement.GetSpin(), 0);
    else
        lum->SetAngles(placement.GetRot(), placement.GetTilt90(), placement.GetTilt0(),
                       placement.GetSpin());
    lum->SetSymmetry(kMirrorNone, source.GetXOrigin(), source.GetYOrigin());
    lum->SetQuantity(source.GetQuantity());
    lum->SetArrangementFlag(source.GetArrangementFlag());
    return lum;
}

} // namespace

bool CArrsDlg::NextFreeName(std::string& name, const std::vector<std::string>& taken) const {
    do {
        std::string next;
        if (!NextNumberedName(next, name, kArrNameLength))
            return false;
        name = next;
    } while (m_project->GetArrs().FindByName(name) ||
             std::find(taken.begin(), taken.end(), name) != taken.end());
    return true;
}

void CArrsDlg::SetDefaultName(CArr* arr) const {
    const std::string plain = GetControlText(DefaultNameText(arr->GetKind()));
    std::string name = plain;
    if (m_project->GetArrs().FindByName(name) && !NextFreeName(name))
        name = plain;
    arr->SetName(name);
}

bool CArrsDlg::AddLumToSameModes(CLum* lum, const CLum* source) {
    const CListSwiMod& modes = m_project->GetSwiMods();
    bool member = false;
    for (int16_t i = static_cast<int16_t>(modes.GetCount() - 1); i >= 0; --i) {
        const auto& members = modes.GetAt(i)->GetLums();
        const int16_t at = members.Find(source);
        if (at < 0)
            continue;
        if (m_project->AddLum(lum, i, members.GetLevel(at)) == 0)
            member = true;
    }
    if (member || m_project->GetLums().Contains(lum))
        return true;
    // A source in no mode: the new luminaire still belongs to the project.
    return m_project->GetLums().InsertAt(0, lum) != 0;
}

bool CArrsDlg::AddArrToSameModes(CArr* arr, const CArr* source) {
    const CListSwiMod& modes = m_project->GetSwiMods();
    for (int16_t i = static_cast<int16_t>(modes.GetCount() - 1); i >= 0; --i) {
        const auto& members = modes.GetAt(i)->GetArrs();
        const int16_t at = members.Find(source);
        if (at >= 0)
            m_project->AddArrToSwiMod(arr, i, members.GetLevel(at));
    }
    return m_project->GetArrs().Contains(arr) || m_project->GetArrs().Add(arr);
}

bool CArrsDlg::CanDesymmetrize(const CArr* arr) const {
    if (!arr || arr->GetKind() != static_cast<int16_t>(ArrKind::Point))
        return false;
    bool anyMirrored = false, haveX = false, haveY = false;
    float x0 = 0.0f, y0 = 0.0f;
    for (const CLum* lum : LumsOf(*m_project, arr)) {
        const int16_t symmetry = lum->GetSymmetry();
        if (symmetry != kMirrorNone)
            anyMirrored = true;
        if (MirroredInX(symmetry)) {
            if (haveX && lum->GetXOrigin() != x0)
                return false;
            haveX = true;
            x0 = lum->GetXOrigin();
        }
        if (MirroredInY(symmetry)) {
            if (haveY && lum->GetYOrigin() != y0)
                return false;
            haveY = true;
            y0 = lum->GetYOrigin();
        }
    }
    return anyMirrored;
}

bool CArrsDlg::Desymmetrize(CArr* arr) {
    if (!CanDesymmetrize(arr))
        return false;
    const std::vector<CLum*> lums = LumsOf(*m_project, arr);
    // The origins every luminaire of a role shares: each role's frame is
    // mirrored about them.
    float x0 = 0.0f, y0 = 0.0f;
    std::array<int16_t, 3> counts{};
    for (const CLum* lum : lums) {
        const int16_t symmetry = lum->GetSymmetry();
        if (MirroredInX(symmetry))
            x0 = lum->GetXOrigin();
        if (MirroredInY(symmetry))
            y0 = lum->GetYOrigin();
        for (int i = 1; i < lum->GetPlacementCount(); ++i)
            ++counts[static_cast<size_t>(RoleOfPlacement(symmetry, i))];
    }

    // Every name first: a missing one leaves the arrangement as it was.
    std::vector<std::string> names;
    std::string name = arr->GetName();
    if (!NextFreeName(name, names)) {
        ShowMessage(kMessageError, kMessageNoFurtherName);
        return false;
    }
    names.push_back(name);
    std::array<std::string, 3> roleNames;
    for (size_t r = 0; r < kRoles.size(); ++r) {
        if (counts[r] == 0)
            continue;
        if (!NextFreeName(name, names)) {
            ShowMessage(kMessageError, kMessageNoFurtherName);
            return false;
        }
        names.push_back(name);
        roleNames[r] = name;
    }

    arr->SetSymmetry(kMirrorNone, arr->GetXOrigin(), arr->GetYOrigin());
    arr->SetName(names.front());
    std::array<std::unique_ptr<CArr>, 3> parts;
    for (size_t r = 0; r < kRoles.size(); ++r)
        if (counts[r] > 0)
            parts[r] = std::make_unique<CArr>(*arr);

    // Last to first, as the project's list runs.
    for (auto it = lums.rbegin(); it != lums.rend(); ++it) {
        CLum* lum = *it;
        const int16_t symmetry = lum->GetSymmetry();
        if (symmetry == kMirrorNone)
            continue;
        for (int i = 1; i < lum->GetPlacementCount(); ++i) {
            std::unique_ptr<CLum> plain = PlainCopyOf(*lum, i);
            plain->SetArrangement(parts[static_cast<size_t>(RoleOfPlacement(symmetry, i))].get());
            if (AddLumToSameModes(plain.get(), lum))
                plain.release();
        }
        lum->SetSymmetry(kMirrorNone, lum->GetXOrigin(), lum->GetYOrigin());
        m_project->InvalidateLumResults(lum);
    }

    for (size_t r = 0; r < kRoles.size(); ++r) {
        if (!parts[r])
            continue;
        CArr* part = parts[r].get();
        part->SetName(roleNames[r]);
        part->SetPoint(counts[r]);
        CPlacement frame = arr->GetPlacement();
        frame.Mirror(kRoles[r], x0, y0, kAimTilt90);
        part->SetPlacement(frame);
        CPlacement aiming = arr->GetLumPlacement();
        aiming.Mirror(kRoles[r], x0, y0, kAimTilt90);
        part->SetLumAngles(
            static_cast<float>(aiming.GetRot()), static_cast<float>(aiming.GetTilt90()),
            static_cast<float>(aiming.GetTilt0()), static_cast<float>(aiming.GetSpin()));
        if (AddArrToSameModes(part, arr)) {
            parts[r].release();
            continue;
        }
        // A full list: the part's luminaires stay as individual ones.
        for (CLum* lum : LumsOf(*m_project, part))
            lum->SetArrangement(nullptr);
    }
    return true;
}

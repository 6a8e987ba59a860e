//-----------------------------------------------------------------------------
// Arrangements: the rules of each kind, generating their luminaires, the
// box test and the record (class 50) with the conversions of old versions.
//-----------------------------------------------------------------------------
#include "model/arrangement.h"

#include <cmath>
#include <memory>
#include <utility>

#include "base/obj_archive.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"

namespace {

// Bytes of the name field: 25 from version 6 on, 13 before.
constexpr int32_t kNameField = kArrNameLength + 1;
constexpr int32_t kOldNameField = 13;

// The kind is kept as the raw stored number, so a record can bring in a value that no enumerator
// names. Such a kind matches no branch below: it counts no luminaires and fails the box test.
bool Is(int16_t kind, ArrKind k) {
    return kind == static_cast<int16_t>(k);
}

} // namespace

// Both the copy constructor and assignment end here, so a new field has to be added by hand or
// copies lose it. A new kind likewise needs its own branch in the chain below, or its counts and
// spacings stay behind.
void CArr::Copy(const CArr& other) {
    if (&other == this)
        return;
    m_name = other.m_name;
    m_roadGenerated = other.m_roadGenerated;
    m_kind = other.m_kind;
    m_lumType = other.m_lumType;
    m_placement = other.m_placement;
    m_lumPlacement = other.m_lumPlacement;
    m_arrangementFlag = other.m_arrangementFlag;
    m_symmetry = other.m_symmetry;
    m_xOrigin = other.m_xOrigin;
    m_yOrigin = other.m_yOrigin;
    // Copied for every kind: the polar setter sets it again to the same value, while the other
    // setters leave it alone.
    m_firstRadius = other.m_firstRadius;
    m_quantity = other.m_quantity;
    // The counts and spacings that the source's kind uses, through its setter.
    const int16_t k = other.m_kind;
    if (Is(k, ArrKind::Block))
        SetBlock(other.m_count1, other.m_spacing1, other.m_count2, other.m_spacing2);
    else if (Is(k, ArrKind::RoomBlock))
        SetRoomBlock(other.m_count1, other.m_spacing1, other.m_count2, other.m_spacing2);
    else if (Is(k, ArrKind::Line))
        SetLine(other.m_count1, other.m_spacing1);
    else if (Is(k, ArrKind::R1Line))
        SetR1Line(other.m_count1, other.m_spacing1);
    else if (Is(k, ArrKind::Point))
        SetPoint(other.m_count1);
    else if (Is(k, ArrKind::Polar))
        SetPolar(other.m_count1, other.m_spacing1, other.m_count2, other.m_spacing2,
                 other.m_firstRadius);
    else if (Is(k, ArrKind::Free))
        SetFree();
}

// The one place where the public setters change the rule, so kind, counts and spacings change
// together and no leftover of the previous kind remains. Counts are stored unchecked; GetLumCount
// takes a negative one as 0.
void CArr::SetCounts(ArrKind kind, int16_t count1, float spacing1, int16_t count2, float spacing2) {
    m_kind = static_cast<int16_t>(kind);
    m_count1 = count1;
    m_spacing1 = spacing1;
    m_count2 = count2;
    m_spacing2 = spacing2;
}

void CArr::SetBlock(int16_t countAB, float spacingAB, int16_t countAC, float spacingAC) {
    SetCounts(ArrKind::Block, countAB, spacingAB, countAC, spacingAC);
}

void CArr::SetRoomBlock(int16_t countAB, float spacingAB, int16_t countAC, float spacingAC) {
    SetCounts(ArrKind::RoomBlock, countAB, spacingAB, countAC, spacingAC);
}

// The unused second direction becomes one row at spacing 0, so GetCount2 gives 1 for a kind that
// has no rows.
void CArr::SetLine(int16_t n, float spacing) {
    SetCounts(ArrKind::Line, n, spacing, 1, 0.0f);
}

void CArr::SetR1Line(int16_t n, float spacing) {
    SetCounts(ArrKind::R1Line, n, spacing, 1, 0.0f);
}

void CArr::SetPoint(int16_t n) {
    SetCounts(ArrKind::Point, n, 0.0f, 1, 0.0f);
}

// The first count is the number of arcs, the second the luminaires on each. With 2 arcs 1.5 apart,
// 4 per arc, step 0.5 and first radius 3, the radii are 3 and 4.5, the angles 0, 0.5, 1 and 1.5,
// which makes 8 luminaires.
void CArr::SetPolar(int16_t arcs, float arcDistance, int16_t perArc, float angleStep,
                    float firstRadius) {
    SetCounts(ArrKind::Polar, arcs, arcDistance, perArc, angleStep);
    m_firstRadius = firstRadius;
}

// The counts of 1 are only fillers: GetLumCount gives 0 for this kind, and GenerateLums succeeds
// without adding anything.
void CArr::SetFree() {
    SetCounts(ArrKind::Free, 1, 0.0f, 1, 0.0f);
}

void CArr::SetLumAngles(float rot, float tilt90, float tilt0, float spin) {
    m_lumPlacement.SetAngles(rot, tilt90, tilt0, spin);
}

// The convention comes from the luminaire type held at this moment, so set the type first;
// SetLumType only stores the pointer and does not work out the aiming again.
void CArr::SetLumAimPoint(const CVector3D& point, float spin) {
    m_lumPlacement.SetAimPoint(point, Convention(), spin);
}

int16_t CArr::Convention() const {
    return m_lumType ? m_lumType->GetAimingConvention() : kAimTilt90;
}

// The frame is flat: x runs along AB, y along AC and z is 0 before the placement moves the point
// into the world.
CVector3D CArr::FramePoint(float x, float y) const {
    CVector3D p = m_placement.ToWorld(CVector3D(x, y, 0));
    p.Round();
    return p;
}

// --- generating the luminaires ----------------------------------------------------

int32_t CArr::GetLumCount() const {
    // Negative counts become 0 first, otherwise two of them would multiply to a positive number.
    // In 32 bits the largest product, 32767 * 32767 = 1073676289, still fits.
    const int32_t n1 = m_count1 > 0 ? m_count1 : 0, n2 = m_count2 > 0 ? m_count2 : 0;
    const int16_t k = m_kind;
    if (Is(k, ArrKind::Block) || Is(k, ArrKind::RoomBlock) || Is(k, ArrKind::Polar))
        return n1 * n2;
    if (Is(k, ArrKind::Line) || Is(k, ArrKind::R1Line) || Is(k, ArrKind::Point))
        return n1;
    return 0;
}

bool CArr::GenerateLums(CListLum& list) {
    // Two 16-bit counts can ask for a thousand million luminaires; a list
    // holds 32767.
    const int32_t n = GetLumCount();
    // Checked before anything is allocated, so a refusal leaves the list as it was. With 32700
    // luminaires in the list 67 more fit, and a block of 10 by 7 is refused.
    if (n > kMaxListCount - list.GetCount())
        return false;
    const int16_t k = m_kind;
    const CPlacement& a = m_lumPlacement;
    const bool aimed = a.GetAimMode() == kAimAtPoint;

    // The aiming is worked out once here and copied by place. The pattern stands at the origin, so
    // for an aim point its angles do not yet suit the real positions; finish corrects that.
    CLum pattern(CVector3D(), m_lumType);
    if (aimed)
        pattern.SetAimPoint(a.GetAimPoint(), a.GetSpin(), 0);
    else
        pattern.SetAngles(a.GetRot(), a.GetTilt90(), a.GetTilt0(), a.GetSpin());
    pattern.SetArrangementFlag(m_arrangementFlag);
    pattern.SetSymmetry(m_symmetry, m_xOrigin, m_yOrigin);

    // The last step for every luminaire of every kind. The aiming must be set before this, as the
    // symmetry call works on it, and the luminaire enters the list only when complete. Room for
    // all of them was checked above.
    const auto finish = [&](CLum* lum) {
        lum->SetArrangement(this);
        lum->SetArrangementFlag(m_arrangementFlag);
        lum->SetQuantity(m_quantity);
        lum->SetRoadGenerated(m_roadGenerated);
        // Re-aims an aimed luminaire from its own position.
        lum->SetSymmetry(m_symmetry, m_xOrigin, m_yOrigin);
        list.Add(lum);
    };
    // Block, line and point luminaires take the aiming's angles as world
    // angles: the frame positions them but does not turn them.
    const auto place = [&](const CVector3D& position) {
        auto* lum = new CLum(position, m_lumType);
        lum->CopyAiming(pattern);
        finish(lum);
    };

    if (Is(k, ArrKind::Block) || Is(k, ArrKind::RoomBlock)) {
        // Goes row by row, which fixes the order in the list: 3 by 2 at spacings 2 and 4 gives
        // (0,0), (2,0), (4,0), then (0,4), (2,4), (4,4). A count of 0 or less runs no loop, in
        // step with GetLumCount.
        for (int16_t j = 0; j < m_count2; ++j)
            for (int16_t i = 0; i < m_count1; ++i)
                place(FramePoint(i * m_spacing1, j * m_spacing2));
    } else if (Is(k, ArrKind::Line) || Is(k, ArrKind::R1Line)) {
        for (int16_t i = 0; i < m_count1; ++i)
            place(FramePoint(i * m_spacing1, 0.0f));
    } else if (Is(k, ArrKind::Point)) {
        // All of them share the one position of the placement.
        for (int16_t i = 0; i < m_count1; ++i)
            place(m_placement.GetPosition());
    } else if (Is(k, ArrKind::Polar)) {
        // Polar luminaires turn with their angle along the arcs.
        const CPlacement& f = m_placement;
        // The angle is the outer loop, so the list gets the luminaires of all arcs at one angle
        // before those of the next angle.
        for (int16_t j = 0; j < m_count2; ++j) {
            const float theta = j * m_spacing2;
            for (int16_t m = 0; m < m_count1; ++m) {
                const float r = m_firstRadius + m * m_spacing1;
                auto* lum =
                    new CLum(FramePoint(r * std::cos(theta), r * std::sin(theta)), m_lumType);
                if (aimed) {
                    // An aim point is fixed in the world, so theta plays no part in the aiming
                    // here.
                    lum->SetAimPoint(a.GetAimPoint(), a.GetSpin(), 0);
                } else {
                    // Adds theta to the frame's spin and expresses the aiming angles in that
                    // turned frame. Only the orientation matters, hence the zero position. With a
                    // step of a quarter turn, the luminaire at j = 2 has its frame turned by half
                    // a turn.
                    const CPlacement turned(CVector3D(), f.GetRot(), f.GetTilt90(), f.GetTilt0(),
                                            f.GetSpin() + theta);
                    const CPlacement w = turned.OrientationToWorld(a);
                    lum->SetAngles(w.GetRot(), w.GetTilt90(), w.GetTilt0(), w.GetSpin());
                }
                finish(lum);
            }
        }
    }
    return true;
}

bool CArr::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    const int16_t k = m_kind;
    // Offsets of the last luminaire from the first: 5 luminaires at 2.5 end at 10, as there is one
    // gap fewer than luminaires. For polar arcs endAB is the distance from the first arc to the
    // last.
    const float endAB = (m_count1 - 1) * m_spacing1, endAC = (m_count2 - 1) * m_spacing2;
    const auto inside = [&](float x, float y) {
        return m_placement.ToWorld(CVector3D(x, y, 0)).IsInBox(a, b);
    };
    // The four corners are enough: every other position lies between them, and a box that holds
    // the corners holds what is between.
    if (Is(k, ArrKind::Block) || Is(k, ArrKind::RoomBlock))
        return inside(0, 0) && inside(endAB, 0) && inside(0, endAC) && inside(endAB, endAC);
    if (Is(k, ArrKind::Line) || Is(k, ArrKind::R1Line))
        return inside(0, 0) && inside(endAB, 0);
    if (Is(k, ArrKind::Point))
        return m_placement.GetPosition().IsInBox(a, b);
    if (Is(k, ArrKind::Polar)) {
        const float inner = m_firstRadius, outer = m_firstRadius + endAB;
        // At each angle the arcs lie on one straight ray, so the innermost and outermost points
        // decide. Every angle needs its own test, because an arc can bulge out of the box between
        // two angles that are inside.
        for (int16_t j = 0; j < m_count2; ++j) {
            const float theta = j * m_spacing2;
            const float c = std::cos(theta), s = std::sin(theta);
            if (!FramePoint(inner * c, inner * s).IsInBox(a, b) ||
                !FramePoint(outer * c, outer * s).IsInBox(a, b))
                return false;
        }
        return true;
    }
    // A free arrangement has no positions of its own to fall outside; kind None and unknown kinds
    // fail.
    return Is(k, ArrKind::Free);
}

// --- the record -----------------------------------------------------------------------

int16_t CArr::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    const int version = tag - kFirstArchiveTag + 1;
    // Records before version 3 lack this flag, so it is cleared in case the object held another
    // value.
    m_roadGenerated = 0;
    if (!ar.ReadText(m_name, version >= 6 ? kNameField : kOldNameField, kArrNameLength) ||
        (version >= 3 && !ar.ReadShort(&m_roadGenerated)) || !ar.ReadShort(&m_kind) ||
        !ar.ReadShort(&m_count1) || !ar.ReadShort(&m_count2) || !ar.ReadLength(&m_spacing1) ||
        !ar.ReadLength(&m_spacing2))
        return 0;
    // Old Indoor files counted the other way round and had other kind numbers.
    if (version <= 3 && ar.GetFileKind() == kFileKindIndoor) {
        if (Is(m_kind, ArrKind::Block))
            m_kind = static_cast<int16_t>(ArrKind::RoomBlock);
        else if (Is(m_kind, ArrKind::OldBlock))
            m_kind = static_cast<int16_t>(ArrKind::Block);
        // Applies to every kind, and counts and spacings swap together so that each count keeps
        // its spacing: counts 2 and 5 with spacings 3 and 1.5 become 5 and 2 with 1.5 and 3.
        std::swap(m_count1, m_count2);
        std::swap(m_spacing1, m_spacing2);
    }
    int32_t typeId = 0;
    if (!ar.ReadLong(&typeId) || !ResolveReference(ar, typeId, m_lumType))
        return 0;
    if (version <= 4) {
        // The luminaires generated then, stored with the arrangement; the
        // project's luminaire list owns them. The list record is dropped, but
        // the archive keeps it until the load ends, as its entry refers to it.
        CListLum& generated = ar.KeepUntilEnd(std::make_unique<CListLum>());
        if (!generated.Read(ar, false))
            return 0;
    }
    if (!m_placement.Read(ar) || !m_lumPlacement.Read(ar) || (version <= 4 && !ar.Skip(2)) ||
        !ar.ReadShort(&m_arrangementFlag) || !ar.ReadShort(&m_symmetry) ||
        !ar.ReadLength(&m_xOrigin) || !ar.ReadLength(&m_yOrigin))
        return 0;
    // Version 1 ends before these two fields, so it gets these defaults.
    m_firstRadius = 0.0f;
    m_quantity = 1;
    bool quantityHeld = false;
    // Versions 2 to 4 close with four bytes to pass over, later ones with two, which Write fills
    // as padding.
    if (version >= 2 && (!ar.ReadLength(&m_firstRadius) ||
                         !ar.ReadShortHeld(&m_quantity, 0, kMaxLumQuantity, quantityHeld) ||
                         (version <= 4 && !ar.Skip(2)) || !ar.Skip(2)))
        return 0;
    // Its luminaires carry their own quantities, read and held each, and
    // the results were computed with those; the arrangement's goes only
    // to the luminaires it lays out next, so nothing computed depends on it.
    if (version <= 3) {
        // Keeps an origin only where the symmetry mirrors by it: kMirrorX keeps x and clears y,
        // kMirrorXY keeps both, anything else clears both.
        if (m_symmetry != kMirrorX && m_symmetry != kMirrorXY)
            m_xOrigin = 0.0f;
        if (m_symmetry != kMirrorY && m_symmetry != kMirrorXY)
            m_yOrigin = 0.0f;
    }
    return 1;
}

int16_t CArr::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The archive already holds this object, so the header is enough and the body is not repeated.
    if (written)
        return 1;
    // The order must match what Read expects of version 6; a changed layout needs a new tag and a
    // branch there. The type's own record follows its reference only when there is a type.
    return ar.WriteText(m_name, kNameField) && ar.WriteShort(&m_roadGenerated) &&
           ar.WriteShort(&m_kind) && ar.WriteShort(&m_count1) && ar.WriteShort(&m_count2) &&
           ar.WriteFloat(&m_spacing1) && ar.WriteFloat(&m_spacing2) &&
           ar.WriteReference(m_lumType) && (!m_lumType || m_lumType->Write(ar)) &&
           m_placement.Write(ar) && m_lumPlacement.Write(ar) && ar.WriteShort(&m_arrangementFlag) &&
           ar.WriteShort(&m_symmetry) && ar.WriteFloat(&m_xOrigin) && ar.WriteFloat(&m_yOrigin) &&
           ar.WriteFloat(&m_firstRadius) && ar.WriteShort(&m_quantity) && ar.WritePadding(2);
}

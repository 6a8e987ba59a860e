//-----------------------------------------------------------------------------
// Luminaires: mirror copies, aiming, the box test, power and fluxes, and the
// record (class 62). Every operation that moves or turns placement 0 makes
// the copies follow it and drops the cached fluxes.
//-----------------------------------------------------------------------------
#include "model/luminaire.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "model/arrangement.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace {

// One degree and five degrees in radians: the zones and sectors of the
// downward-flux sum.
constexpr double kOneDegree = kRadPerDeg;
constexpr double kFiveDegrees = 5 * kRadPerDeg;
// Five degrees in radians divided by 1000 (the intensities are per 1000 lm).
constexpr double kSectorPerKlm = 8.726646259971648e-05;
// Count and step belong together: 90 zones of 1° make one hemisphere and 72 sectors of 5° a full
// turn. A finer grid needs new steps here and a new kSectorPerKlm.
constexpr int kZones = 90;
constexpr int kSectors = 72;
// Interpolation mode of the flux sum: bilinear.
constexpr int16_t kFluxMode = 1;
// Tilts below this count as none in the cylinder box test.
constexpr double kNoTilt = kFloatEpsilon;

// The angles of a mirror copy, by the aiming convention.
void MirrorAngles(int16_t mirror, int16_t convention, double& rot, double& tilt90, double& tilt0) {
    // The convention decides which tilt changes sign. Under kAimTilt90 a rot of 30° becomes 150°
    // in the x mirror and −30° in the y mirror, with tilt0 negated; under the other convention the
    // two rot rules swap and tilt90 is negated instead.
    const bool first = convention == kAimTilt90;
    switch (mirror) {
    case kMirrorX:
        if (first)
            rot = kPi - rot, tilt0 = -tilt0;
        else
            rot = -rot, tilt90 = -tilt90;
        break;
    case kMirrorY:
        if (first)
            rot = -rot, tilt0 = -tilt0;
        else
            rot = kPi - rot, tilt90 = -tilt90;
        break;
    case kMirrorXY:
        // Both mirrors in turn make a half turn: π − (−rot) = π + rot, and the tilt negated twice
        // is back at its old sign, so neither tilt is touched.
        rot = rot + kPi;
        break;
    default:
        break;
    }
}

CLumDat* DataSetOf(const CLumType* type) {
    return type ? type->GetLumDat() : nullptr;
}

} // namespace

CLum::CLum() {
    // Slot 0 has to be filled from construction on, because the setters dereference it without a
    // null test.
    m_placements[0] = new CPlacement();
}

CLum::CLum(const CVector3D& position, CLumType* type) : m_arrangementFlag(0), m_lumType(type) {
    m_placements[0] = new CPlacement(position);
}

CLum::CLum(const CLum& other) {
    CopyFrom(other);
}

CLum& CLum::operator=(const CLum& other) {
    // CopyFrom deletes this object's placements before it reads the other's, so a self-assignment
    // would lose them all.
    if (&other != this)
        CopyFrom(other);
    return *this;
}

CLum::~CLum() {
    // Only the placements are owned; the type and the arrangement are left alone.
    DeletePlacements(0);
}

// Placements are copied deeply, while the type and arrangement pointers are shared. The cached
// fluxes stay valid in the copy, since everything they are computed from is taken over with them.
void CLum::CopyFrom(const CLum& other) {
    DeletePlacements(0);
    m_symmetry = other.m_symmetry;
    m_xOrigin = other.m_xOrigin;
    m_yOrigin = other.m_yOrigin;
    m_placementCount = other.m_placementCount;
    for (int i = 0; i < kMaxLumPlacements; ++i)
        if (other.m_placements[static_cast<size_t>(i)])
            m_placements[static_cast<size_t>(i)] =
                new CPlacement(*other.m_placements[static_cast<size_t>(i)]);
    m_downwardFlux = other.m_downwardFlux;
    m_upwardFlux = other.m_upwardFlux;
    m_arrangementFlag = other.m_arrangementFlag;
    m_lumType = other.m_lumType;
    m_arrangement = other.m_arrangement;
    m_quantity = other.m_quantity;
    m_roadGenerated = other.m_roadGenerated;
}

void CLum::DeletePlacements(int first) {
    for (int i = first; i < kMaxLumPlacements; ++i) {
        delete m_placements[static_cast<size_t>(i)];
        // The null lets a slot be deleted again or refilled later, and CopyFrom relies on it for
        // the slots it does not fill.
        m_placements[static_cast<size_t>(i)] = nullptr;
    }
}

// Type and arrangement are compared by pointer, not by contents. The flux caches are left out
// because they merely record whether a flux has been asked for.
bool CLum::IsEqual(const CLum& other) const {
    if (m_symmetry != other.m_symmetry || m_xOrigin != other.m_xOrigin ||
        m_yOrigin != other.m_yOrigin || m_placementCount != other.m_placementCount ||
        m_lumType != other.m_lumType || m_arrangement != other.m_arrangement ||
        m_quantity != other.m_quantity || m_roadGenerated != other.m_roadGenerated)
        return false;
    for (int i = 0; i < m_placementCount; ++i) {
        const CPlacement* a = m_placements[static_cast<size_t>(i)];
        const CPlacement* b = other.m_placements[static_cast<size_t>(i)];
        // A missing placement makes the two unequal, even when it is missing on both sides.
        if (!a || !b || a->IsDifferent(*b))
            return false;
    }
    return true;
}

// Symmetry 0 gives 1, 1 and 2 give 2, 3 gives 4. Any other value would also give 2, so callers
// test the range themselves.
int16_t CLum::CountFor(int16_t symmetry) {
    return symmetry == 0 ? 1 : (symmetry == 3 ? 4 : 2);
}

int16_t CLum::Convention() const {
    return m_lumType ? m_lumType->GetAimingConvention() : kAimTilt90;
}

// Slot 1 holds the x mirror, except under kMirrorY symmetry, where the single copy is the y
// mirror. With four placements the slots run: own, x, y, both.
int16_t CLum::MirrorOf(int i) const {
    if (i == 1)
        return m_symmetry == kMirrorY ? kMirrorY : kMirrorX;
    if (i == 2)
        return kMirrorY;
    if (i == 3)
        return kMirrorXY;
    return kMirrorNone;
}

// The reflection is its own inverse: with m_xOrigin 5, x = 2 goes to 8 and 8 goes back to 2. The
// setters use this to get from any placement to placement 0 and out again with one function. z is
// kept.
CVector3D CLum::Mirrored(const CVector3D& p, int16_t mirror) const {
    CVector3D q = p;
    if (mirror == kMirrorX || mirror == kMirrorXY)
        q.x = 2.0f * m_xOrigin - p.x;
    if (mirror == kMirrorY || mirror == kMirrorXY)
        q.y = 2.0f * m_yOrigin - p.y;
    return q;
}

// --- placing and aiming -----------------------------------------------------------

bool CLum::SetSymmetry(int16_t symmetry, float xOrigin, float yOrigin) {
    if (symmetry < 0 || symmetry > 3)
        return false;
    // Placement 0 survives, being the source from which the new copies are derived.
    DeletePlacements(1);
    m_symmetry = symmetry;
    m_xOrigin = xOrigin;
    m_yOrigin = yOrigin;
    // Count and copies must be in place before the setters below run, as these loop up to the
    // count and dereference each slot.
    m_placementCount = CountFor(symmetry);
    for (int i = 1; i < m_placementCount; ++i)
        m_placements[static_cast<size_t>(i)] = new CPlacement();
    // Taken by value, because SetPosition changes placement 0 before its aiming is read below.
    // Position comes first, since the angles of an aimed placement depend on where it stands.
    const CPlacement own = *m_placements[0];
    SetPosition(own.GetPosition(), 0);
    if (own.GetAimMode() == kAimAtPoint)
        SetAimPoint(own.GetAimPoint(), own.GetSpin(), 0);
    else
        SetAngles(own.GetRot(), own.GetTilt90(), own.GetTilt0(), own.GetSpin());
    InvalidateFluxCache();
    return true;
}

bool CLum::SetPosition(const CVector3D& position, int index) {
    if (index < 0 || index >= m_placementCount)
        return false;
    // An aimed placement turns towards its own aim point again, under the
    // type's convention as when it was aimed.
    const int16_t convention = Convention();
    // The request is turned into one for placement 0, from which all copies then follow. With
    // m_xOrigin 5, moving the x mirror copy to x = 8 puts placement 0 at 2 and the copy at 8
    // again.
    const CVector3D own = Mirrored(position, MirrorOf(index));
    m_placements[0]->SetPosition(own, convention);
    for (int i = 1; i < m_placementCount; ++i)
        m_placements[static_cast<size_t>(i)]->SetPosition(Mirrored(own, MirrorOf(i)), convention);
    InvalidateFluxCache();
    return true;
}

void CLum::SetAngles(double rot, double tilt90, double tilt0, double spin) {
    const int16_t convention = Convention();
    m_placements[0]->SetAngles(rot, tilt90, tilt0, spin);
    for (int i = 1; i < m_placementCount; ++i) {
        // Fresh values for each copy: MirrorAngles works in place, and every mirror starts from
        // the angles of placement 0, not from the previous copy.
        double r = rot, t90 = tilt90, t0 = tilt0;
        MirrorAngles(MirrorOf(i), convention, r, t90, t0);
        m_placements[static_cast<size_t>(i)]->SetAngles(r, t90, t0, spin);
    }
    InvalidateFluxCache();
}

bool CLum::SetAimPoint(const CVector3D& point, double spin, int index) {
    if (index < 0 || index >= m_placementCount)
        return false;
    const int16_t convention = Convention();
    // As in SetPosition, the point is first reflected back to placement 0, so aiming a copy moves
    // the aim points of all placements.
    const CVector3D own = Mirrored(point, MirrorOf(index));
    m_placements[0]->SetAimPoint(own, convention, spin);
    for (int i = 1; i < m_placementCount; ++i)
        m_placements[static_cast<size_t>(i)]->SetAimPoint(Mirrored(own, MirrorOf(i)), convention,
                                                          spin);
    InvalidateFluxCache();
    return true;
}

void CLum::CopyAiming(const CLum& source) {
    if (source.m_symmetry == m_symmetry) {
        // With equal symmetry the slots correspond, so each orientation is taken over one to one.
        for (int i = m_placementCount - 1; i >= 0; --i)
            m_placements[static_cast<size_t>(i)]->CopyOrientation(source.GetPlacement(i));
    } else {
        // The slots do not match here, so only the source's own placement counts; this luminaire's
        // copies are mirrored afresh by its own symmetry.
        const CPlacement own = source.GetPlacement(0);
        if (own.GetAimMode() == kAimAtPoint)
            SetAimPoint(own.GetAimPoint(), own.GetSpin(), 0);
        else
            SetAngles(own.GetRot(), own.GetTilt90(), own.GetTilt0(), own.GetSpin());
    }
    // Needed for the slot-by-slot branch, which goes past the setters that drop the cache.
    InvalidateFluxCache();
}

void CLum::ClearAimPoints() {
    // All placements are cleared together: one left aimed would turn at the next SetPosition while
    // the others kept their angles.
    for (int i = 0; i < m_placementCount; ++i)
        m_placements[static_cast<size_t>(i)]->ClearAim();
}

void CLum::SetQuantity(int16_t quantity) {
    // The quantity is a factor in the cached fluxes, so they cannot outlive a change of it.
    m_quantity = quantity;
    InvalidateFluxCache();
}

void CLum::SetLumType(CLumType* type) {
    // Null is allowed: power and fluxes are then 0 and the convention falls back to kAimTilt90.
    m_lumType = type;
    InvalidateFluxCache();
}

void CLum::InvalidateFluxCache() {
    // −1 marks a slot as not yet computed, so a cached 0 still counts as a result. Changes made
    // inside the type's data set go unnoticed here; whoever makes them has to call this method.
    m_downwardFlux.fill(-1.0f);
    m_upwardFlux.fill(-1.0f);
}

// --- body, box, power and flux --------------------------------------------------------

CPlacement CLum::GetBodyFrame(int i) const {
    const CPlacement& p = GetPlacement(i);
    const CLumDat* dat = DataSetOf(m_lumType);
    const double b = dat ? dat->GetBAngle() : 0.0;
    if (b == 0.0)
        return p;
    // The intensity lookup measures B about the placement's local y axis
    // after every angle of the placement: the same turn, composed inside
    // Spin (a positive Tilt90 leans local −z towards +x, so −B leans it
    // towards −x, where the table's nadir lies).
    CPlacement frame = p.OrientationToWorld(CPlacement(CVector3D(), 0.0, -b, 0.0, 0.0));
    // The turn was composed with a placement at the origin, so the position is set explicitly.
    frame.SetPosition(p.GetPosition(), Convention());
    return frame;
}

bool CLum::IsInsideBox(const CVector3D& a, const CVector3D& b) const {
    const CLumDat* dat = DataSetOf(m_lumType);
    const CLumShape shape = dat ? dat->GetGeometry() : CLumShape();
    // For sphere and cylinder length[0] is a diameter and half1 the radius; for a box half1 and
    // half2 are half the sides.
    const float half1 = shape.length[0] / 2, half2 = shape.length[1] / 2;
    for (int i = 0; i < m_placementCount; ++i) {
        // The outline lies in the frame the views draw the body in.
        const CPlacement p = GetBodyFrame(i);
        const CVector3D& o = p.GetPosition();
        switch (shape.kind) {
        case kShapeNone:
            if (!o.IsInBox(a, b))
                return false;
            break;
        case kShapeSphere:
            for (const CVector3D& q : {CVector3D(0, half1, 0), CVector3D(0, -half1, 0),
                                       CVector3D(half1, 0, 0), CVector3D(-half1, 0, 0)})
                if (!p.ToWorld(q).IsInBox(a, b))
                    return false;
            break;
        case kShapeCylinder:
        case kShapeBox: {
            if (shape.kind == kShapeCylinder) {
                // Untilted, the disc lies level and reaches the radius in x and y and nothing in
                // z, whatever its rotation.
                CVector3D e(half1, half1, 0);
                if (std::fabs(p.GetTilt0()) >= kNoTilt || std::fabs(p.GetTilt90()) >= kNoTilt) {
                    // h is the disc's normal. A disc of radius r reaches r·√(1 − c²) along an axis
                    // on which its unit normal has component c. For h = (0.866, 0, −0.5) that is
                    // 0.5r in x, r in y and 0.866r in z.
                    const CVector3D h = p.VectorToWorld(CVector3D(0, 0, -1));
                    const auto extent = [&](float c) {
                        // Rounding can bring c just above 1; without the clamp the root would be
                        // NaN.
                        return half1 * std::sqrt(std::fmax(0.0f, 1.0f - c * c));
                    };
                    e = CVector3D(extent(h.x), extent(h.y), extent(h.z));
                }
                // These are opposite corners of the disc's axis-parallel bounds, so two tests
                // cover the whole disc.
                if (!(o - e).IsInBox(a, b) || !(o + e).IsInBox(a, b))
                    return false;
            } else {
                // f and g are the half sides turned into world directions; o ± f ± g are the four
                // corners of the outline, and with them inside, the rectangle between them is too.
                const CVector3D f = p.VectorToWorld(CVector3D(half1, 0, 0));
                const CVector3D g = p.VectorToWorld(CVector3D(0, half2, 0));
                for (const CVector3D& q : {o + f + g, o + f - g, o - f + g, o - f - g})
                    if (!q.IsInBox(a, b))
                        return false;
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

bool CLum::IsPowerKnown() const {
    // Tells a power that is really 0 W from one that is not given, which GetTotalPower alone
    // cannot.
    const CLumDat* dat = DataSetOf(m_lumType);
    return dat && dat->HasPowerConsumption();
}

double CLum::GetTotalPower() const {
    const CLumDat* dat = DataSetOf(m_lumType);
    // The cast comes first so that the whole product is in double: 58.5 W × 4 placements ×
    // quantity 3 = 702 W.
    return dat ? static_cast<double>(dat->GetPowerConsumption()) * m_placementCount * m_quantity
               : 0.0;
}

float CLum::GetDownwardFlux(int i) const {
    return HemisphereFlux(i, false);
}

float CLum::GetUpwardFlux(int i) const {
    return HemisphereFlux(i, true);
}

float CLum::HemisphereFlux(int i, bool upper) const {
    const CLumDat* dat = DataSetOf(m_lumType);
    if (i < 0 || i >= m_placementCount || !dat)
        return 0.0f;
    float& cached = (upper ? m_upwardFlux : m_downwardFlux)[static_cast<size_t>(i)];
    // One hemisphere costs 90 × 72 = 6480 intensity lookups, hence a cached value per placement
    // and side.
    if (cached >= 0.0f)
        return cached;
    const CPlacement& p = GetPlacement(i);
    // Zones of one degree from the nadir up to the horizontal (or from the
    // horizontal up to the zenith), each split into sectors of five degrees;
    // a zone's solid angle per radian of C is the difference of the cosines
    // at its boundaries. Both halves are summed alike, so neither is the
    // difference of the other from a rounded light output ratio, and a
    // luminaire without light above the horizontal has no upward flux.
    const double start = upper ? kZones * kOneDegree : 0.0;
    double sum = 0.0;
    // The lower cosine of a zone is carried over as the upper one of the next, so the weights of a
    // hemisphere add up to 1. As a check, 100 cd/klm in every direction with 1000 lm gives 7200 ×
    // 1000 × kSectorPerKlm ≈ 628 lm, which is 2π × 100.
    double high = std::cos(start), boundary = start;
    for (int j = 0; j < kZones; ++j) {
        boundary += kOneDegree;
        const double low = std::cos(boundary);
        const double weight = high - low;
        high = low;
        // Intensity is sampled at the middle of the zone: 0.5° for the first one below, 90.5° for
        // the first one above the horizontal.
        const double gammaCentre = start + (j + 0.5) * kOneDegree;
        for (int k = 0; k < kSectors; ++k) {
            // The direction is fixed in the world and then converted to the C and gamma angles of
            // the placement. So the horizontal stays the world's, and tilting a luminaire shifts
            // light from one hemisphere to the other.
            const CVector3D d =
                CPlacement::DirectionOfAngles((k + 0.5) * kFiveDegrees, gammaCentre);
            sum +=
                dat->GetIntensityPerKlm(p.GetCAngle(d), p.GetGammaAngle(d), kFluxMode, 1) * weight;
        }
    }
    // A negative sum is cut to 0, since a negative value in the cache would read as not computed.
    cached = static_cast<float>(dat->GetTotalLampFlux() * m_quantity * std::max(sum, 0.0) *
                                kSectorPerKlm);
    return cached;
}

float CLum::GetUpwardLightRatio(int i) const {
    const float up = GetUpwardFlux(i), down = GetDownwardFlux(i);
    const float sum = up + down;
    // The test also avoids 0 / 0 for a luminaire without type or light. 200 lm up and 600 lm down
    // give 0.25.
    return sum > 0.0f ? up / sum : 0.0f;
}

// --- the record --------------------------------------------------------------------

int16_t CLum::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    // From here on a return of 0 leaves the object partly read, perhaps without placement 0; it is
    // then unfit for the setters.
    DeletePlacements(0);
    InvalidateFluxCache();
    // The ids only tell which slots are filled; the placements themselves follow in the stream in
    // slot order.
    int32_t placementIds[kMaxLumPlacements] = {};
    int32_t typeId = 0, arrangementId = 0;
    // The order of fields must match Write exactly; a change to one needs the same change to the
    // other and a new tag.
    if (!ar.Skip(2) || !ar.ReadShort(&m_symmetry) || !ar.ReadLength(&m_xOrigin) ||
        !ar.ReadLength(&m_yOrigin) || !ar.ReadShort(&m_placementCount) ||
        !ar.ReadLongs(placementIds, kMaxLumPlacements) || !ar.ReadShort(&m_arrangementFlag) ||
        !ar.ReadLong(&typeId) || !ar.ReadLong(&arrangementId))
        return 0;
    // 6201 has neither quantity nor road flag, 6202 no road flag.
    m_quantity = 1;
    // Set beforehand, so that an object read from an older record does not keep earlier values.
    m_roadGenerated = 0;
    bool quantityHeld = false;
    if (tag >= kFirstArchiveTag + 1 &&
        !ar.ReadShortHeld(&m_quantity, 0, kMaxLumQuantity, quantityHeld))
        return 0;
    // The light of the quantity stored is in the results.
    ar.NoteReadChange(this, "luminaire.quantity", quantityHeld);
    if (tag == kArchiveTag && !ar.ReadShort(&m_roadGenerated))
        return 0;
    // Every per-placement operation relies on placements 0 to count - 1 and
    // no others, in the number the symmetry calls for.
    if (m_symmetry < 0 || m_symmetry > 3 || m_placementCount != CountFor(m_symmetry))
        return 0;
    // Filled slots must come first without gaps: a count of 2 calls for two ids other than 0, then
    // two zeros.
    for (int i = 0; i < kMaxLumPlacements; ++i)
        if ((placementIds[i] != 0) != (i < m_placementCount))
            return 0;
    for (int i = 0; i < m_placementCount; ++i) {
        m_placements[static_cast<size_t>(i)] = new CPlacement();
        if (!m_placements[static_cast<size_t>(i)]->Read(ar))
            return 0;
    }
    // Type before arrangement, after the placements, as Write puts them.
    if (!ResolveReference(ar, typeId, m_lumType) ||
        !ResolveReference(ar, arrangementId, m_arrangement))
        return 0;
    // An origin without a mirror has no effect on the copies, but IsEqual would still compare it,
    // so older records get it cleared.
    if (tag < kArchiveTag) {
        if (m_symmetry != kMirrorX && m_symmetry != kMirrorXY)
            m_xOrigin = 0.0f;
        if (m_symmetry != kMirrorY && m_symmetry != kMirrorXY)
            m_yOrigin = 0.0f;
    }
    // A member of an arrangement takes the flag from there, whatever the record held; this also
    // supplies it for tags that lack it.
    if (m_arrangement)
        m_roadGenerated = m_arrangement->IsRoadGenerated();
    return 1;
}

int16_t CLum::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The object is already in the archive, so its contents are not written twice.
    if (written)
        return 1;
    if (!ar.WritePadding(2) || !ar.WriteShort(&m_symmetry) || !ar.WriteFloat(&m_xOrigin) ||
        !ar.WriteFloat(&m_yOrigin) || !ar.WriteShort(&m_placementCount))
        return 0;
    // All four slots are written, empty ones too, because Read expects a fixed number of ids.
    for (const CPlacement* p : m_placements)
        if (!ar.WriteReference(p))
            return 0;
    if (!ar.WriteShort(&m_arrangementFlag) || !ar.WriteReference(m_lumType) ||
        !ar.WriteReference(m_arrangement) || !ar.WriteShort(&m_quantity) ||
        !ar.WriteShort(&m_roadGenerated))
        return 0;
    // The contents follow only after the complete fixed part, in slot order and without the empty
    // slots.
    for (const CPlacement* p : m_placements)
        if (p && !p->Write(ar))
            return 0;
    return (!m_lumType || m_lumType->Write(ar)) && (!m_arrangement || m_arrangement->Write(ar));
}

//-----------------------------------------------------------------------------
// The room: settings, checks, the patch divisions of each accuracy, the
// solution storage and the record (class 71). Patch counts are computed in
// 64 bits and held in 32: the divisions of a side go up to 32767.
//-----------------------------------------------------------------------------
#include "calc/room.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"
#include "calc/laspack.h"
#include "model/grid.h"

namespace {

// Targets of the automatic accuracies, patches.
constexpr int32_t kNormalTarget = 96;
// The targets are totals over all six faces, so a cube divided 4 × 4 × 4 meets the normal target
// exactly: 6 × 16 = 96.
constexpr int32_t kMediumTarget = 400;
constexpr int32_t kHighTarget = 1600;
// Most divisions of a side the search gives.
constexpr float kMaxSearchDivisions = 100.0f;
// Step factor of the search after an overshoot, and the step that ends it.
constexpr float kSearchShrink = 0.36764705f;
// Each overshoot multiplies the step by kSearchShrink, starting from 1, so the seventh brings it
// to about 0.0009 and ends the search.
constexpr float kSearchEnd = 0.001f;
// Limits of a room dimension, metres.
// Least room left between the zones, and between working plane and
// ceiling, metres (with the slack of single precision).
constexpr float kMinFreeWidth = 0.1f;
constexpr float kZoneSlack = kFloatEpsilon;
// Slightly under 0.1 because the subtraction is done in single precision: a height of 2.8 with a
// plane at 2.7 leaves 0.0999999, which has to pass.
constexpr float kMinPlaneToCeiling = 0.09999988f;

// Two faces of nx × ny and four walls of height nz: 4, 3 and 2 divisions give 2 × (12 + 2 × 7) =
// 52. With 32767 on each axis the result is about 6.4e9, more than 32 bits hold.
int64_t PatchesOf(int64_t nx, int64_t ny, int64_t nz) {
    return 2 * (nx * ny + nz * (nx + ny));
}

// A count too large for 32 bits becomes the largest value instead of wrapping to a small or
// negative one that could pass a limit check.
int32_t Saturated(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Accuracy codes of the records before 7105: 1 free, 2 normal, 3 medium.
int16_t ConvertedAccuracy(int16_t code) {
    switch (code) {
    case 1:
        return kRoomAccuracyFree;
    case 2:
        return kRoomAccuracyNormal;
    case 3:
        return kRoomAccuracyMedium;
    // Other codes pass through unchanged; UpdatePatchDivisions then leaves the divisions alone for
    // a code it does not know.
    default:
        return code;
    }
}

} // namespace

// Only the settings are copied. The matrix is owned through a raw pointer that FreePatches
// deletes, so a shared one would be deleted twice.
CRoom::CRoom(const CRoom& other) {
    CopySettings(other);
}

CRoom::~CRoom() {
    FreePatches();
}

// Leaves the matrix and the patch arrays untouched; a caller whose storage no longer fits the new
// settings must free it, as Assign does. A new setting belongs here and in HasSameSettings.
void CRoom::CopySettings(const CRoom& o) {
    m_reflectances = o.m_reflectances;
    m_width = o.m_width;
    m_length = o.m_length;
    m_height = o.m_height;
    m_workingPlane = o.m_workingPlane;
    m_position = o.m_position;
    m_requiredIlluminance = o.m_requiredIlluminance;
    m_computeUGR = o.m_computeUGR;
    m_accuracy = o.m_accuracy;
    m_nx = o.m_nx, m_ny = o.m_ny, m_nz = o.m_nz;
    m_sx = o.m_sx, m_sy = o.m_sy, m_sz = o.m_sz;
    m_patchCount = o.m_patchCount;
    m_zonesOn = o.m_zonesOn;
    m_zones = o.m_zones;
}

void CRoom::Assign(const CRoom& o) {
    if (&o == this)
        return;
    // The comparison has to come before CopySettings overwrites the old values. Rooms that differ
    // only in, say, position, working plane or zones keep the solution already held here.
    const bool geometryChanges = m_width != o.m_width || m_length != o.m_length ||
                                 m_height != o.m_height || m_nx != o.m_nx || m_ny != o.m_ny ||
                                 m_nz != o.m_nz || m_patchCount != o.m_patchCount ||
                                 m_reflectances != o.m_reflectances;
    if (geometryChanges)
        FreePatches();
    CopySettings(o);
}

bool CRoom::HasSameSettings(const CRoom& o) const {
    return m_reflectances == o.m_reflectances && m_width == o.m_width && m_length == o.m_length &&
           m_height == o.m_height && m_workingPlane == o.m_workingPlane &&
           m_position.x == o.m_position.x && m_position.y == o.m_position.y &&
           m_position.z == o.m_position.z && m_requiredIlluminance == o.m_requiredIlluminance &&
           m_computeUGR == o.m_computeUGR && m_accuracy == o.m_accuracy && m_nx == o.m_nx &&
           m_ny == o.m_ny && m_nz == o.m_nz && m_sx == o.m_sx && m_sy == o.m_sy && m_sz == o.m_sz &&
           m_zonesOn == o.m_zonesOn && m_zones == o.m_zones;
}

// --- settings ------------------------------------------------------------------------

template <class T> void CRoom::SetDividing(T& field, T value) {
    // The field is a member of this room, so it must hold the new value before the divisions are
    // worked out from it. Setting an equal value keeps the solution.
    if (value != field) {
        field = value;
        UpdatePatchDivisions();
    }
}

void CRoom::SetWidth(float width) {
    SetDividing(m_width, width);
}
void CRoom::SetLength(float length) {
    SetDividing(m_length, length);
}
void CRoom::SetHeight(float height) {
    SetDividing(m_height, height);
}
// Changing to the free accuracy keeps the divisions the last search found and only recounts them,
// which gives manual changes a starting point.
void CRoom::SetAccuracy(int16_t accuracy) {
    SetDividing(m_accuracy, accuracy);
}

// Values below 1 are ignored, since the patch areas divide by these counts. With normal, medium or
// high accuracy and valid dimensions, the search started by the change replaces the value at once,
// so a manual division lasts only under the free accuracy.
void CRoom::SetDivision(int16_t& field, int16_t n) {
    if (n >= 1)
        SetDividing(field, n);
}

void CRoom::SetDivisionsX(int16_t n) {
    SetDivision(m_nx, n);
}
void CRoom::SetDivisionsY(int16_t n) {
    SetDivision(m_ny, n);
}
void CRoom::SetDivisionsZ(int16_t n) {
    SetDivision(m_nz, n);
}

float CRoom::GetReflectance(int surface) const {
    if (surface < 0 || surface >= kRoomSurfaces)
        return kMinReflectance;
    // The lower limit is applied on reading only; the member keeps the value as set, and
    // comparisons and the record use that one.
    return std::max(m_reflectances[static_cast<size_t>(surface)], kMinReflectance);
}

void CRoom::SetReflectance(int surface, float reflectance) {
    if (surface < 0 || surface >= kRoomSurfaces)
        return;
    float& r = m_reflectances[static_cast<size_t>(surface)];
    if (reflectance != r) {
        r = reflectance;
        // Reflectances do not affect the divisions, so the solution is dropped without a new
        // search.
        FreePatches();
    }
}

float CRoom::GetZone(int side) const {
    return (side >= 0 && side < 4) ? m_zones[static_cast<size_t>(side)] : 0.0f;
}

// Sides 0 and 1 take from the width, 2 and 3 from the length, as CheckDimensions subtracts them.
// The patches do not depend on the zones, so the solution stays.
void CRoom::SetZone(int side, float width) {
    if (side >= 0 && side < 4)
        m_zones[static_cast<size_t>(side)] = width;
}

// --- checks --------------------------------------------------------------------------

bool CRoom::HasDimensions() const {
    return m_width > 0 && m_length > 0 && m_height > 0;
}

// A later finding overwrites an earlier one: a room with a side out of range and zones too long
// reports only the zones.
bool CRoom::CheckDimensions(int16_t& code) const {
    code = kRoomDimensionsOk;
    for (float d : {m_width, m_length, m_height})
        if (d < kMinRoomSideM || d > kMaxRoomSideM)
            code = kRoomDimensionOutOfRange;
    if (m_zonesOn) {
        // A width of 2 with two zones of 0.95 leaves 0.09999996 in single precision; the slack
        // keeps such a room from failing against 0.1.
        if (m_width - m_zones[0] - m_zones[1] + kZoneSlack < kMinFreeWidth)
            code = kRoomZonesTooWide;
        if (m_length - m_zones[3] - m_zones[2] + kZoneSlack < kMinFreeWidth)
            code = kRoomZonesTooLong;
    }
    return code == kRoomDimensionsOk;
}

bool CRoom::IsWorkingPlaneValid() const {
    return m_workingPlane >= 0 && m_height - m_workingPlane >= kMinPlaneToCeiling;
}

bool CRoom::IsPatchCountValid() const {
    // Counted afresh in 64 bits, so the answer does not depend on m_patchCount being up to date.
    return PatchesOf(m_nx, m_ny, m_nz) <= kMaxRoomPatches;
}

CVector3D CRoom::GetCentredPosition() const {
    // The position is the corner with the smallest co-ordinates, so minus half of each side
    // centres the room on the origin: 5 × 4 gives (-2.5, -2). The height of the position is kept,
    // and the room itself is not moved.
    CVector3D corner(-m_width / 2, -m_length / 2, 0.0f);
    corner.Round();
    return {corner.x, corner.y, m_position.z};
}

CVector3D CRoom::GetFarCorner() const {
    return m_position + CVector3D(m_width, m_length, m_height);
}

bool CRoom::Contains(const CVector3D& p) const {
    return p.IsInBox(m_position, GetFarCorner());
}

bool CRoom::ContainsGrid(const CGrid& grid, float height) const {
    const CVector3D a = grid.GetPointA(), b = grid.GetPointB(), c = grid.GetPointC();
    const CVector3D up(0.0f, 0.0f, height);
    // The fourth corner follows from the other three: (0, 0), (4, 0) and (0, 3) give (4, 3). The
    // room is a convex box, so four corners inside mean that the whole parallelogram is inside.
    for (const CVector3D& p : {a, b, c, b + c - a})
        if (!Contains(p + up))
            return false;
    return true;
}

bool CRoom::LiesWithin(const CVector3D& a, const CVector3D& b) const {
    return m_position.IsInBox(a, b) && GetFarCorner().IsInBox(a, b);
}

int32_t CRoom::GetFinePatchCount() const {
    // Before the matrix is built, the cells the build will give.
    const bool built = m_sx > 0 && m_sy > 0 && m_sz > 0;
    const int64_t sx = built ? m_sx : RoomSampleCells(m_width, m_nx);
    const int64_t sy = built ? m_sy : RoomSampleCells(m_length, m_ny);
    const int64_t sz = built ? m_sz : RoomSampleCells(m_height, m_nz);
    // Each patch is split into sample cells along both its axes: 4 divisions with 2 cells on every
    // axis count as 8 × 8 × 8, or 384. Even with stored values all at 32767 the sum, about 6.9e18,
    // fits 64 bits before it is saturated.
    return Saturated(PatchesOf(int64_t(m_nx) * sx, int64_t(m_ny) * sy, int64_t(m_nz) * sz));
}

// --- divisions -----------------------------------------------------------------------

void CRoom::RecountPatches() {
    m_patchCount = Saturated(PatchesOf(m_nx, m_ny, m_nz));
}

// The storage is freed on every path, even when the room has no dimensions or the accuracy is
// unknown, because the callers have already changed a value it was sized or computed from.
void CRoom::UpdatePatchDivisions() {
    if (HasDimensions()) {
        switch (m_accuracy) {
        case kRoomAccuracyNormal:
            SetDivisionsForAccuracy(kNormalTarget);
            break;
        case kRoomAccuracyMedium:
            SetDivisionsForAccuracy(kMediumTarget);
            break;
        case kRoomAccuracyHigh:
            SetDivisionsForAccuracy(kHighTarget);
            break;
        case kRoomAccuracyFree:
            RecountPatches();
            break;
        default:
            break;
        }
    }
    FreePatches();
}

void CRoom::SetDivisionsForAccuracy(int32_t target) {
    // An infinite side would keep the edge infinite and the search going.
    if (!HasDimensions() || !std::isfinite(m_width) || !std::isfinite(m_length) ||
        !std::isfinite(m_height))
        return;
    // s is the edge of a patch; each overshoot undoes the last halving and
    // tries a smaller step.
    float s = std::max({m_width, m_length, m_height});
    float f = 1.0f;
    for (;;) {
        const auto divisions = [s](float side) {
            // The cap keeps the cast within 16 bits. It also leaves the targets within reach: 100
            // divisions on every axis make 60000 patches, so a shrinking edge overshoots sooner or
            // later and the loop ends.
            return static_cast<int16_t>(std::min(kMaxSearchDivisions, std::ceil(side / s)));
        };
        m_nx = divisions(m_width);
        m_ny = divisions(m_length);
        m_nz = divisions(m_height);
        RecountPatches();
        if (m_patchCount == target)
            break;
        if (m_patchCount > target) {
            const float next = f * kSearchShrink;
            // Multiplying by f + 1 restores the edge before the last division, and dividing by
            // next + 1 takes the smaller step from there: 0.625 goes back to 1.25 and then to
            // about 0.914.
            s = s * (f + 1.0f) / (next + 1.0f);
            f = next;
        } else {
            s = s / (f + 1.0f);
        }
        // The step shrinks only on an overshoot, so a search ending here keeps the divisions of
        // that overshoot, above the target. A 5 × 4 × 3 m room at normal accuracy jumps from 94
        // patches to 148 at an edge of 1 m and ends with 148.
        if (f <= kSearchEnd)
            break;
    }
}

// --- solution storage ------------------------------------------------------------------

bool CRoom::AllocatePatches(int32_t n) {
    // A refused size returns before anything is freed, so the storage held so far survives.
    if (n < 1 || n > kMaxRoomPatches)
        return false;
    FreePatches();
    m_matrix = new QMatrix;
    // The matrix is n × n, stored by rows and declared symmetric, so whoever fills it must supply
    // a symmetric system.
    Q_Constr(m_matrix, "pM", static_cast<size_t>(n), True, Rowws, Normal, True);
    m_patchReflectances.assign(static_cast<size_t>(n), 0.0f);
    m_patchAreas.assign(static_cast<size_t>(n), 0.0f);
    m_allocated = n;
    return true;
}

void CRoom::FreePatches() {
    if (m_matrix) {
        // Q_Destr releases what the library allocated inside the matrix, delete the structure
        // itself; both are needed, in this order. The null pointer afterwards makes repeated calls
        // harmless.
        Q_Destr(m_matrix);
        delete m_matrix;
        m_matrix = nullptr;
    }
    m_allocated = 0;
    m_patchReflectances = {};
    m_patchAreas = {};
}

// Reports that the storage exists: it is already true right after AllocatePatches, while the
// arrays still hold zeros.
bool CRoom::HasSolution() const {
    return m_allocated != 0 && m_matrix && !m_patchReflectances.empty() && !m_patchAreas.empty();
}

// Surface s owns the patches from entry s up to, but not including, entry s + 1. Divisions of 4, 3
// and 2 give 0, 12, 24, 30, 36, 44, 52. The last entry is m_patchCount, which must therefore match
// the divisions.
std::array<int32_t, kRoomSurfaces + 1> CRoom::GetSurfacePatchStart() const {
    const int32_t xy = m_nx * m_ny, yz = m_ny * m_nz, xz = m_nx * m_nz;
    return {0, xy, 2 * xy, 2 * xy + yz, 2 * xy + 2 * yz, 2 * xy + 2 * yz + xz, m_patchCount};
}

// The caller provides room for m_patchCount values. They come through GetReflectance, so the lower
// limit applies to them.
void CRoom::FillPatchReflectances(float* out) const {
    const auto start = GetSurfacePatchStart();
    for (int s = 0; s < kRoomSurfaces; ++s)
        for (int32_t p = start[static_cast<size_t>(s)]; p < start[static_cast<size_t>(s) + 1]; ++p)
            out[p] = GetReflectance(s);
}

void CRoom::FillPatchAreas(float* out) const {
    const float dx = m_width / m_nx, dy = m_length / m_ny, dz = m_height / m_nz;
    // The areas follow the surface order of GetSurfacePatchStart: two nx × ny faces, two ny × nz,
    // two nx × nz. A change to one order must be made in the other.
    const float areas[kRoomSurfaces] = {dx * dy, dx * dy, dy * dz, dy * dz, dx * dz, dx * dz};
    const auto start = GetSurfacePatchStart();
    for (int s = 0; s < kRoomSurfaces; ++s)
        for (int32_t p = start[static_cast<size_t>(s)]; p < start[static_cast<size_t>(s) + 1]; ++p)
            out[p] = areas[s];
}

// --- the record --------------------------------------------------------------------------

int16_t CRoom::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    return tag != 0 && ReadBody(ar, tag);
}

int16_t CRoom::ReadBody(CObjArchive& ar, int16_t tag) {
    // Freed before the tag is checked, so a failed read loses the solution as well. The fields are
    // read straight into the members, and a failure part way leaves the earlier ones replaced.
    FreePatches();
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    int16_t storedCount = 0;
    bool requiredDefaulted = false;
    if (!ar.ReadFloats(m_reflectances.data(), kRoomSurfaces) || !ar.ReadLength(&m_width) ||
        !ar.ReadLength(&m_length) || !ar.ReadLength(&m_height) || !ar.ReadLength(&m_workingPlane) ||
        (tag >= 7103 && !ar.ReadPoint3D(&m_position)) ||
        !ar.ReadSetting(&m_requiredIlluminance, 0.0f, kMaxRequiredIlluminance,
                        kDefaultRequiredIlluminance, requiredDefaulted))
        return 0;
    ar.NoteReadChange(this, "room.required_illuminance", requiredDefaulted);
    // The dialogs allow 0 to 0.95: a reflectance of 1 or more from a file
    // would make the inter-reflection system singular, one below 0 would
    // give negative light. The light between the surfaces was computed
    // with the reflectances stored.
    bool reflectanceHeld = false;
    for (float& r : m_reflectances) {
        const float stored = r;
        // Clamping comes before anything uses the values, and one changed surface is enough to
        // have the change noted.
        r = ClampReadValue(r, 0.0f, kMaxRoomReflectance);
        reflectanceHeld = reflectanceHeld || r != stored;
    }
    ar.NoteReadChange(this, "room.reflectance", reflectanceHeld);
    // Records before 7104 do not hold this setting, so it must not keep the value from before the
    // read.
    m_computeUGR = 0;
    if ((tag >= 7104 && !ar.ReadShort(&m_computeUGR)) || !ar.ReadShort(&m_accuracy) ||
        !ar.ReadShort(&m_nx) || !ar.ReadShort(&m_ny) || !ar.ReadShort(&m_nz) ||
        !ar.ReadShort(&m_sx) || !ar.ReadShort(&m_sy) || !ar.ReadShort(&m_sz) ||
        !ar.ReadShort(&storedCount) || !ar.Skip(tag == 7102 ? 12 : (tag <= 7105 ? 2 : 0)) ||
        !ar.ReadShort(&m_zonesOn) || !ar.ReadFloats(m_zones.data(), 4))
        return 0;
    // The old codes must be translated before UpdatePatchDivisions can choose by accuracy.
    if (tag <= 7104)
        m_accuracy = ConvertedAccuracy(m_accuracy);
    // The count is always the divisions' own. Divisions the inter-reflection
    // could not work with (none along an axis, more patches than it takes)
    // are a setting out of its range: the room takes a new room's accuracy
    // and the divisions it gives, rather than wrap the 16-bit count.
    RecountPatches();
    if (m_nx < 1 || m_ny < 1 || m_nz < 1 || m_patchCount > kMaxRoomPatches) {
        ar.NoteReadChange(this,
                          m_nx < 1 || m_ny < 1 || m_nz < 1 ? "room.divisions" : "room.patches");
        m_accuracy = kRoomAccuracyNormal;
        // Valid divisions are set first because the search returns without a result for a room
        // lacking usable dimensions; such a room is left with 1 × 1 × 1 and 6 patches.
        m_nx = m_ny = m_nz = 1;
        RecountPatches();
        UpdatePatchDivisions();
    }
    return 1;
}

int16_t CRoom::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // The header call reports through this flag that no body is to follow, which counts as
    // success.
    if (written)
        return 1;
    // The record has 16 bits for the count, so 60000 patches are written as 32767. ReadBody reads
    // the number only to get past it and recounts from the divisions.
    const int16_t count = static_cast<int16_t>(std::min<int32_t>(m_patchCount, INT16_MAX));
    return ar.WriteFloats(m_reflectances.data(), kRoomSurfaces) && ar.WriteFloat(&m_width) &&
           ar.WriteFloat(&m_length) && ar.WriteFloat(&m_height) && ar.WriteFloat(&m_workingPlane) &&
           ar.WriteVector3D(&m_position) && ar.WriteFloat(&m_requiredIlluminance) &&
           ar.WriteShort(&m_computeUGR) && ar.WriteShort(&m_accuracy) && ar.WriteShort(&m_nx) &&
           ar.WriteShort(&m_ny) && ar.WriteShort(&m_nz) && ar.WriteShort(&m_sx) &&
           ar.WriteShort(&m_sy) && ar.WriteShort(&m_sz) && ar.WriteShort(&count) &&
           ar.WriteShort(&m_zonesOn) && ar.WriteFloats(m_zones.data(), 4);
}

//-----------------------------------------------------------------------------
// Calculation definitions: the kind table, the checks of the observer and of
// indirect light against a grid, and the inline definition record.
//-----------------------------------------------------------------------------
#include "calc/calc_def.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/obj_archive.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"

namespace {

// A road observer must see every tested grid point between these angles
// below the horizontal (1.5° and 0.5°, radians).
constexpr double kRoadSightSteepestRad = 1.5 * kRadPerDeg;
constexpr double kRoadSightFlattestRad = 0.5 * kRadPerDeg;

const CVector3D kUp{0.0, 0.0, 1.0};

} // namespace

void CCalcDef::SetLanes(int16_t lanes) {
    m_lanes = lanes < 1 ? 1 : lanes > kMaxLanes ? kMaxLanes : lanes;
}

void CCalcDef::TakeGridDirection() {
    // A missing or degenerate grid has no normal: the direction stays.
    const CVector3D n = m_grid ? m_grid->GetNormal() : CVector3D();
    if (n.IsZero())
        return;
    switch (static_cast<CalcKind>(m_kind)) {
    case CalcKind::IlluminanceOnFace:
    case CalcKind::RoadLuminance:
    case CalcKind::GlareRating:
    case CalcKind::DiffuseLuminance:
        m_direction = n;
        break;
    case CalcKind::IlluminanceOnBack:
        m_direction = -n;
        break;
    default:
        break;
    }
}

void CCalcDef::SetGrid(CGrid* grid) {
    m_grid = grid;
    TakeGridDirection();
}

bool CCalcDef::KindHasHeight(int16_t kind) {
    return kind >= static_cast<int16_t>(CalcKind::Illuminance) &&
           kind <= static_cast<int16_t>(CalcKind::HemisphericalToObserver);
}

void CCalcDef::SetKind(int16_t kind) {
    m_axis = kUp;
    m_kind = kind;
    if (kind < 0 || kind > kLastCalcKind)
        return;
    const auto k = static_cast<CalcKind>(kind);

    // Point kind: plane, except the semi-cylindrical and hemispherical kinds.
    m_pointKind = static_cast<int16_t>(PointKind::Plane);
    if (k == CalcKind::SemiCylindrical || k == CalcKind::SemiCylToObserver)
        m_pointKind = static_cast<int16_t>(PointKind::SemiCylindrical);
    if (k == CalcKind::Hemispherical || k == CalcKind::HemisphericalToObserver)
        m_pointKind = static_cast<int16_t>(PointKind::Hemispherical);

    // Direction towards the observer for kinds 5 to 7 and 9; fixed otherwise.
    const bool towardsObserver = (kind >= 5 && kind <= 7) || k == CalcKind::VeilingLuminance;
    m_fixedDirection = towardsObserver ? 0 : 1;

    // The kinds on the grid's face take its normal, kind 1 the reverse.
    TakeGridDirection();

    // Only kinds 5 to 11 have an observer, only kind 8 an R-table.
    if (kind <= 4 || k == CalcKind::DiffuseLuminance)
        m_observer = nullptr;
    if (k != CalcKind::RoadLuminance)
        m_rTable = nullptr;
    if (!KindHasHeight(kind))
        m_heightM = 0.0f;

    // Indirect light: kinds 0 to 2 keep the result type while the direction
    // lies along an axis; the unified glare rating takes both; the rest
    // direct light only.
    if (kind <= 2) {
        if (m_direction.GetAxis() == 0)
            m_resultType = static_cast<int16_t>(ResultType::Direct);
    } else if (k == CalcKind::UnifiedGlareRating) {
        m_resultType = static_cast<int16_t>(ResultType::DirectAndIndirect);
    } else {
        m_resultType = static_cast<int16_t>(ResultType::Direct);
    }
}

int16_t CCalcDef::GetQuantityKind() const {
    if (m_kind >= 0 && m_kind <= 7)
        return kQuantityIlluminance;
    const auto k = static_cast<CalcKind>(m_kind);
    if (k == CalcKind::RoadLuminance || k == CalcKind::VeilingLuminance ||
        k == CalcKind::DiffuseLuminance)
        return kQuantityLuminance;
    return kQuantityGlareRating;
}

int16_t CCalcDef::IsInsideBox(const CVector3D& corner1, const CVector3D& corner2,
                              const CGrid& grid) const {
    const CVector3D raise(0.0, 0.0, m_heightM);
    const CVector3D& a = grid.GetPointA();
    const CVector3D& b = grid.GetPointB();
    const CVector3D& c = grid.GetPointC();
    for (const CVector3D& p : {a, b, c, b + c - a})
        if (!(p + raise).IsInBox(corner1, corner2))
            return 0;
    return 1;
}

CVector3D CCalcDef::ObserverPosition(const CObserver* observer) const {
    return observer ? observer->GetPosition() : CVector3D();
}

int16_t CCalcDef::CheckOwnObserver(uint32_t& code) const {
    return CheckObserver(m_grid, ObserverPosition(m_observer), code);
}

int16_t CCalcDef::CheckObserverForGrid(const CGrid* grid, uint32_t& code) const {
    return CheckObserver(grid, ObserverPosition(m_observer), code);
}

int16_t CCalcDef::CheckObserverForObserver(const CObserver* observer, uint32_t& code) const {
    return CheckObserver(m_grid, ObserverPosition(observer), code);
}

int16_t CCalcDef::CheckObserver(const CGrid* grid, const CVector3D& observerPos,
                                uint32_t& code) const {
    code = kCalcErrorNone;
    if (!grid)
        return 1;
    // The observer taken down to the grid's level.
    const CVector3D o = observerPos - CVector3D(0.0, 0.0, m_heightM);
    switch (static_cast<CalcKind>(m_kind)) {
    case CalcKind::IlluminanceToObserver:
    case CalcKind::HemisphericalToObserver:
    case CalcKind::VeilingLuminance:
    case CalcKind::GlareRating:
        if (grid->IsGridPoint(o))
            code = kCalcErrorObserverOnGridPoint;
        break;
    case CalcKind::SemiCylToObserver:
        if (AxisLineHitsGridPoint(*grid, o, m_axis))
            code = kCalcErrorAxisThroughGridPoint;
        break;
    case CalcKind::RoadLuminance:
        if (!SeesRoadAtGlancingAngle(*grid, o))
            code = kCalcErrorRoadObserverAngle;
        break;
    default:
        break;
    }
    return code == kCalcErrorNone;
}

// Whether the line through o along the axis passes through a grid point.
int16_t CCalcDef::AxisLineHitsGridPoint(const CGrid& grid, const CVector3D& o,
                                        const CVector3D& axis) {
    const CVector3D& a = grid.GetPointA();
    const CVector3D n = Cross(grid.GetPointB() - a, grid.GetPointC() - a);
    const float axisDotN = axis.Dot(n);
    if (std::fabs(axisDotN) > kVectorTolerance) {
        // The line meets the grid's plane in one point.
        const CVector3D s = o + axis * ((a - o).Dot(n) / axisDotN);
        return grid.IsGridPoint(s);
    }
    // The line runs parallel to the plane: test every point against it,
    // within the float round-off of the two places (the axis is a unit).
    for (int j = 0; j < grid.GetPointsAC(); ++j)
        for (int i = 0; i < grid.GetPointsAB(); ++i) {
            const CVector3D p = grid.GetPoint(i, j);
            const CVector3D c = Cross(o - p, axis);
            const double slack =
                FloatRoundOff(std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z),
                                        std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}));
            if (std::fabs(c.x) <= slack && std::fabs(c.y) <= slack && std::fabs(c.z) <= slack)
                return 1;
        }
    return 0;
}

// Whether a road observer at o sees every tested grid point between 0.5 and
// 1.5 degrees below the horizontal: all points when o projects into the
// grid, the border points otherwise.
int16_t CCalcDef::SeesRoadAtGlancingAngle(const CGrid& grid, const CVector3D& o) {
    const CVector3D& a = grid.GetPointA();
    const double d = (o - a).Dot(grid.GetNormal());
    const double nearest = d / std::sin(kRoadSightSteepestRad);
    const double farthest = d / std::sin(kRoadSightFlattestRad);

    // Whether o's projection onto a side lies within the side.
    const auto projectsOnto = [&](const CVector3D& end) {
        const CVector3D side = end - a;
        const double length = side.Length();
        if (length <= 0.0)
            return false;
        const double t = (o - a).Dot(side) / length;
        return t >= 0.0 && t <= length;
    };
    const bool allPoints = projectsOnto(grid.GetPointB()) && projectsOnto(grid.GetPointC());

    const int nAB = grid.GetPointsAB();
    const int nAC = grid.GetPointsAC();
    for (int j = 0; j < nAC; ++j)
        for (int i = 0; i < nAB; ++i) {
            const bool border = i == 0 || j == 0 || i == nAB - 1 || j == nAC - 1;
            if (!allPoints && !border)
                continue;
            const double distance = (o - grid.GetPoint(i, j)).Length();
            if (distance < nearest || distance > farthest)
                return 0;
        }
    return 1;
}

int16_t CCalcDef::CheckIndirect(const CGrid* grid, uint32_t& code) const {
    code = kCalcErrorNone;
    const bool onGridFace = m_kind == static_cast<int16_t>(CalcKind::IlluminanceOnFace) ||
                            m_kind == static_cast<int16_t>(CalcKind::IlluminanceOnBack);
    if (grid && grid->IsOblique() && onGridFace &&
        m_resultType != static_cast<int16_t>(ResultType::Direct)) {
        code = kCalcErrorIndirectOnObliqueGrid;
        return 0;
    }
    return 1;
}

int16_t CCalcDef::ReadValueFactor(CObjArchive& ar, float& factor, bool& asStored) {
    float stored = 0.0f;
    if (!ar.ReadFloatAsStored(&stored))
        return 0;
    const bool kept = stored >= kValueFactorMin && stored <= kValueFactorMax;
    factor = kept ? stored : kDefaultValueFactor;
    asStored = asStored && kept;
    return 1;
}

int16_t CCalcDef::ReadQ0(CObjArchive& ar, float& q0, bool& asStored) {
    float stored = 0.0f;
    if (!ar.ReadFloat(&stored))
        return 0;
    // The calculation page and the schemes sheet take up to an R-table's
    // largest.
    q0 = ClampReadValue(stored, 0.0f, static_cast<float>(kMaxRTableQ0));
    asStored = asStored && q0 == stored;
    return 1;
}

int16_t CCalcDef::ReadReflectance(CObjArchive& ar, float& reflectance, bool& asStored) {
    float stored = 0.0f;
    if (!ar.ReadFloat(&stored))
        return 0;
    // As the room's reflectances: the dialog takes 0 to 0.95.
    reflectance = ClampReadValue(stored, 0.0f, kMaxRoomReflectance);
    asStored = asStored && reflectance == stored;
    return 1;
}

int16_t CCalcDef::Read(CObjArchive& ar) {
    bool asStored = true;
    return Read(ar, asStored);
}

int16_t CCalcDef::Read(CObjArchive& ar, bool& asStored) {
    // Anything but a definition record here leaves the rest of the image
    // out of step: fail.
    if (ar.ReadObjectHeader(this) != kArchiveTag)
        return 0;
    int32_t gridId = 0, swiModId = 0, observerId = 0, rTableId = 0;
    int16_t kind = 0, lanes = 0;
    if (!ar.ReadText(m_name, kCalcNameLength + 1, kCalcNameLength) || !ar.ReadLong(&gridId) ||
        !ar.ReadLong(&swiModId) || !ar.ReadLong(&observerId) || !ar.ReadShort(&kind) ||
        !ar.ReadShort(&m_resultType) || !ar.ReadLength(&m_heightM) ||
        !ReadValueFactor(ar, m_valueFactor, asStored) || !ar.ReadShort(&m_pointKind) ||
        !ar.ReadShort(&m_fixedDirection) || !ar.ReadVector3D(&m_direction) ||
        !ar.ReadVector3D(&m_axis) || !ar.ReadShort(&lanes) || !ar.ReadShort(&m_observerMethod) ||
        !ar.ReadLong(&rTableId) || !ReadQ0(ar, m_q0, asStored) ||
        !ReadReflectance(ar, m_reflectance, asStored))
        return 0;
    // One observer per lane: results of lanes the definition no longer has
    // are not its own.
    SetLanes(lanes);
    asStored = asStored && m_lanes == lanes;
    if (!ResolveReference(ar, gridId, m_grid) || !ResolveReference(ar, swiModId, m_swiMod) ||
        !ResolveReference(ar, observerId, m_observer) || !ResolveReference(ar, rTableId, m_rTable))
        return 0;
    SetKind(kind);
    return 1;
}

int16_t CCalcDef::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteText(m_name, kCalcNameLength + 1) || !ar.WriteReference(m_grid) ||
        !ar.WriteReference(m_swiMod) || !ar.WriteReference(m_observer) || !ar.WriteShort(&m_kind) ||
        !ar.WriteShort(&m_resultType) || !ar.WriteFloat(&m_heightM) ||
        !ar.WriteFloat(&m_valueFactor) || !ar.WriteShort(&m_pointKind) ||
        !ar.WriteShort(&m_fixedDirection) || !ar.WriteVector3D(&m_direction) ||
        !ar.WriteVector3D(&m_axis) || !ar.WriteShort(&m_lanes) ||
        !ar.WriteShort(&m_observerMethod) || !ar.WriteReference(m_rTable) ||
        !ar.WriteFloat(&m_q0) || !ar.WriteFloat(&m_reflectance))
        return 0;
    return (!m_grid || m_grid->Write(ar)) && (!m_swiMod || m_swiMod->Write(ar)) &&
           (!m_observer || m_observer->Write(ar)) && (!m_rTable || m_rTable->Write(ar));
}

//-----------------------------------------------------------------------------
// The value one luminaire gives at one grid point: its light vectors summed
// as plane, semi-cylindrical or hemispherical illuminance, or as road
// luminance through the R-table.
//-----------------------------------------------------------------------------
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/point_terms.h"
#include "calc/road_luminance.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/r_table.h"

namespace {

constexpr float kInvPiF = static_cast<float>(kInvPi);

// Light on a plane facing d: only what arrives on its front side.
float PlaneValue(const CVector3D& e, const CVector3D& d) {
    const float ed = e.Dot(d);
    return ed < 0.0f ? -ed : 0.0f;
}

// Light on the half cylinder around axis a whose flat side faces d. With d
// along the axis the cylinder has no front: nothing counts.
float SemiCylindricalValue(const CVector3D& e, const CVector3D& d, const CVector3D& a) {
    const CVector3D p = Cross(e, a), q = Cross(d, a);
    const float qLength = q.Length();
    if (!(qLength > 0.0f))
        return 0.0f;
    return (p.Length() - p.Dot(q) / qLength) * kInvPiF;
}

// Light on the half sphere whose axis is d.
float HemisphericalValue(const CVector3D& e, const CVector3D& d) {
    return (e.Length() - e.Dot(d)) * 0.25f;
}

// The value of one luminaire, its placements given as count sources.
inline int16_t SourcesPointValue(const CPointTerms& terms, const CLightSource* sources, int count,
                                 float& value, const CVector3D& point, const CVector3D& eye,
                                 int16_t subSources, int16_t mode, const CListObstacle& obstacles,
                                 CVector3D* buffer, uint32_t& code) {
    value = 0.0f;
    code = kCalcErrorNone;
    if (terms.road && !terms.table) {
        code = kCalcErrorIncomplete;
        return 0;
    }
    CVector3D d = terms.direction;
    if (!terms.fixedDirection) {
        d = eye - point;
        d.Normalize();
    }
    const int16_t pointKind = terms.pointKind;
    for (int k = 0; k < count; ++k) {
        const CLightSource& source = sources[k];
        // A plane facing straight along the luminaire's axis; only plane
        // points ask, so the others skip the transform.
        const int16_t planePoint =
            pointKind == static_cast<int16_t>(PointKind::Plane) ? source.IsAlongAxis(d) : 0;
        int lights = 0;
        if (!source.LightTowards(point, subSources, mode, obstacles, lights, buffer, planePoint,
                                 code))
            return 0;
        if (terms.road) {
            double l = 0.0;
            for (int i = 0; i < lights; ++i)
                l += CalcRTableLuminance(buffer[i], eye - point, d, *terms.table);
            value += static_cast<float>(terms.roadScale * l);
            continue;
        }
        float s = 0.0f;
        for (int i = 0; i < lights; ++i) {
            const CVector3D& e = buffer[i];
            switch (pointKind) {
            case static_cast<int16_t>(PointKind::Plane):
                s += PlaneValue(e, d);
                break;
            case static_cast<int16_t>(PointKind::SemiCylindrical):
                s += SemiCylindricalValue(e, d, terms.axis);
                break;
            case static_cast<int16_t>(PointKind::Hemispherical):
                s += HemisphericalValue(e, d);
                break;
            default:
                break;
            }
        }
        value += s;
    }
    return 1;
}

} // namespace

CPointTerms::CPointTerms(const CCalcDef& def)
    : road(def.GetKind() == static_cast<int16_t>(CalcKind::RoadLuminance)), table(def.GetRTable()),
      roadScale(road && table ? RoadLuminanceScale(def.GetQ0(), *table) : 0.0),
      fixedDirection(def.GetFixedDirection() == 1), direction(def.GetDirection()),
      axis(def.GetAxis()), pointKind(def.GetPointKind()) {}

int16_t CCalc::CalcPointValue(float& value, const CVector3D& point, const CVector3D& eye,
                              const CLum& lum, int16_t subSources, int16_t mode,
                              const CListObstacle& obstacles, CVector3D* buffer,
                              uint32_t& code) const {
    std::array<CLightSource, kMaxLumPlacements> sources;
    const int count = PrepareLightSources(lum, sources.data());
    return SourcesPointValue(CPointTerms(*m_definition), sources.data(), count, value, point, eye,
                             subSources, mode, obstacles, buffer, code);
}

int16_t MembersPointValue(const CPointTerms& terms, const CSwiModMemberList<CLum>& members,
                          const CLightSource* sources, const int* counts, float& value,
                          const CVector3D& point, const CVector3D& eye, int16_t subSources,
                          int16_t mode, const CListObstacle& obstacles, CVector3D* buffer,
                          uint32_t& code) {
    value = 0.0f;
    for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0; --m) {
        const size_t own = static_cast<size_t>(m);
        float e = 0.0f;
        if (!SourcesPointValue(terms, sources + own * kMaxLumPlacements, counts[own], e, point, eye,
                               subSources, mode, obstacles, buffer, code))
            return 0;
        value += members.GetFlag(m) ? members.GetLevel(m) * e : e;
    }
    return 1;
}

//-----------------------------------------------------------------------------
// The value one luminaire gives at one grid point: its light vectors summed
// as plane, semi-cylindrical or hemispherical illuminance, or as road
// luminance through the R-table.
//-----------------------------------------------------------------------------
#include <cmath>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/road_luminance.h"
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

} // namespace

int16_t CCalc::CalcPointValue(float& value, const CVector3D& point, const CVector3D& eye,
                              const CLum& lum, int16_t subSources, int16_t mode,
                              const CListObstacle& obstacles, CVector3D* buffer,
                              uint32_t& code) const {
    value = 0.0f;
    code = kCalcErrorNone;
    const CCalcDef& def = *m_definition;
    const bool road = def.GetKind() == static_cast<int16_t>(CalcKind::RoadLuminance);
    const CRTable* table = def.GetRTable();
    if (road && !table) {
        code = kCalcErrorIncomplete;
        return 0;
    }
    CVector3D d = def.GetDirection();
    if (def.GetFixedDirection() != 1) {
        d = eye - point;
        d.Normalize();
    }
    const int16_t pointKind = def.GetPointKind();
    const CVector3D& axis = def.GetAxis();
    for (int n = lum.GetPlacementCount() - 1; n >= 0; --n) {
        // A plane facing straight along the luminaire's axis; only plane
        // points ask, so the others skip the transform.
        int16_t planePoint = 0;
        if (pointKind == static_cast<int16_t>(PointKind::Plane)) {
            const CVector3D dl = lum.GetPlacement(n).VectorToLocal(d);
            planePoint = dl.x == 0.0f && dl.y == 0.0f;
        }
        int count = 0;
        if (!lum.LightTowards(n, point, subSources, mode, obstacles, count, buffer, planePoint,
                              code))
            return 0;
        if (road) {
            double l = 0.0;
            for (int k = 0; k < count; ++k)
                l += CalcRTableLuminance(buffer[k], eye - point, d, *table);
            value += static_cast<float>(RoadLuminanceScale(def.GetQ0(), *table) * l);
            continue;
        }
        float s = 0.0f;
        for (int k = 0; k < count; ++k) {
            const CVector3D& e = buffer[k];
            switch (pointKind) {
            case static_cast<int16_t>(PointKind::Plane):
                s += PlaneValue(e, d);
                break;
            case static_cast<int16_t>(PointKind::SemiCylindrical):
                s += SemiCylindricalValue(e, d, axis);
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

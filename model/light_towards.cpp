//-----------------------------------------------------------------------------
// The direct light of one luminaire position at one point: a point source,
// or the luminous area divided into sub-sources no larger than a third of
// their distance to the point, each shadowed by the obstacles.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "model/calc_errors.h"
#include "model/light_source.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// Single-precision epsilon: the thickness of the luminaire's own plane and
// the stand-in for a distance of 0.
constexpr double kPlaneEps = kFloatEpsilon;

// Cells along one side of the luminous area for a side of `length` seen
// from `distance`: every cell at most a third of the distance. Kept in
// double so that a point on the area cannot overflow the count.
double CellCount(double length, double distance) {
    return std::floor(3.0 * length / distance + 1.0);
}

// The identity matrix times v as CMatrix3x3::Transform computes it, every
// product with 0 kept, so that a zero keeps the sign and an infinity or NaN
// the effect it has there. In float: each of these sums is exact.
CVector3D IdentityTransform(const CVector3D& v) {
    return {(v.x + 0.0f * v.y) + 0.0f * v.z, (0.0f * v.x + v.y) + 0.0f * v.z,
            (0.0f * v.x + 0.0f * v.y) + v.z};
}

} // namespace

int16_t CLum::LightTowards(int n, const CVector3D& point, int16_t subSources, int16_t mode,
                           const CListObstacle& obstacles, int& count, CVector3D* buffer,
                           int16_t planePoint, uint32_t& code) const {
    return CLightSource(*this, n).LightTowards(point, subSources, mode, obstacles, count, buffer,
                                               planePoint, code);
}

CLightSource::CLightSource(const CLum& lum, int n)
    : m_placement(&lum.GetPlacement(n)), m_type(lum.GetLumType()),
      m_dat(m_type ? m_type->GetLumDat() : nullptr), m_quantity(lum.GetQuantity()) {
    m_scaled = m_dat && m_type->GetCandelaScale(m_scale);
    // A placement builds its matrices from its non-zero angles only.
    const CPlacement& p = *m_placement;
    // Made here, on the thread that prepares the source: the threads that
    // share it only read the matrices.
    p.PrepareMatrices();
    m_unturned =
        p.GetRot() == 0.0 && p.GetTilt90() == 0.0 && p.GetTilt0() == 0.0 && p.GetSpin() == 0.0;
}

inline CVector3D CLightSource::ToLocal(const CVector3D& world) const {
    if (m_unturned)
        return IdentityTransform(world - m_placement->GetPosition());
    return m_placement->ToLocal(world);
}

inline CVector3D CLightSource::VectorToWorld(const CVector3D& local) const {
    return m_unturned ? IdentityTransform(local) : m_placement->VectorToWorld(local);
}

int PrepareLightSources(const CLum& lum, CLightSource* sources) {
    const int count = std::clamp<int>(lum.GetPlacementCount(), 0, kMaxLumPlacements);
    for (int n = 0; n < count; ++n)
        sources[n] = CLightSource(lum, count - 1 - n);
    return count;
}

int16_t CLightSource::AlongAxis(const CVector3D& d) const {
    const CVector3D dl = m_placement->VectorToLocal(d);
    return dl.x == 0.0f && dl.y == 0.0f;
}

void CLightSource::FixPlaneDirection(const CVector3D& d) {
    m_alongAxis = AlongAxis(d);
    m_fixedDirection = true;
}

int16_t CLightSource::LightTowards(const CVector3D& point, int16_t subSources, int16_t mode,
                                   const CListObstacle& obstacles, int& count, CVector3D* buffer,
                                   int16_t planePoint, uint32_t& code) const {
    count = 0;
    code = kCalcErrorNone;
    if (m_quantity == 0)
        return 1;
    // A type without photometry gives no intensity anywhere.
    const CLumDat* dat = m_dat;
    if (!dat) {
        code = kCalcErrorNoIntensity;
        return 0;
    }
    const CPlacement& placement = *m_placement;
    const CVector3D local = ToLocal(point);
    if (local.z > 0.0f && dat->GetUpwardLightFlag() == 0)
        return 1;
    if (planePoint && std::fabs(local.z) <= kPlaneEps)
        return 1;

    const CLumShape& shape = dat->GetOpticalShape();
    const bool box = shape.kind == kShapeBox;
    const bool disc = shape.kind == kShapeSphere || shape.kind == kShapeCylinder;
    int nx = 1, ny = 1;
    if (subSources && (box || disc)) {
        const double lx = shape.length[0];
        const double ly = box ? shape.length[1] : shape.length[0];
        const double z = local.z;
        double d;
        if (box) {
            const double i = std::max(0.0, std::fabs(local.x) - lx / 2.0);
            const double j = std::max(0.0, std::fabs(local.y) - ly / 2.0);
            d = std::sqrt(z * z + j * j + i * i);
        } else {
            const double r =
                std::sqrt(double(local.x) * local.x + double(local.y) * local.y) - lx / 2.0;
            d = r <= 0.0 ? std::fabs(z) : std::sqrt(z * z + r * r);
        }
        if (d == 0.0)
            d = kPlaneEps;
        const double cx = CellCount(lx, d), cy = CellCount(ly, d);
        // Tested in double before any conversion: near the area the counts
        // reach millions and their int product would overflow.
        if (!(cx <= kMaxSubSources && cy <= kMaxSubSources && cx * cy <= kMaxSubSources)) {
            code = kCalcErrorTooManySubSources;
            return 0;
        }
        nx = std::max(1, static_cast<int>(cx));
        ny = std::max(1, static_cast<int>(cy));
    }

    const CLumType& type = *m_type;
    if (nx == 1 && ny == 1) {
        CVector3D v;
        if (!m_scaled || !type.IntensityTowards(local, mode, m_scale, v)) {
            code = kCalcErrorNoIntensity;
            return 0;
        }
        float t = 1.0f;
        obstacles.Transmission(placement.GetPosition(), point, t);
        buffer[0] = (static_cast<float>(m_quantity) * t) * VectorToWorld(v);
        count = 1;
        return 1;
    }

    // Sub-sources at the centres of nx × ny cells of the area (for a disc,
    // of its enclosing square, keeping the cells centred strictly inside).
    const float lx = shape.length[0];
    const float ly = box ? shape.length[1] : shape.length[0];
    const float dx = lx / static_cast<float>(nx), dy = ly / static_cast<float>(ny);
    const float r2 = lx * lx / 4.0f;
    int m = 0;
    for (int l = 0; l < ny; ++l) {
        const float sy = ly / 2.0f - dy / 2.0f - static_cast<float>(l) * dy;
        for (int k = 0; k < nx; ++k) {
            const float sx = lx / 2.0f - dx / 2.0f - static_cast<float>(k) * dx;
            if (disc && !(sx * sx + sy * sy < r2))
                continue;
            const CVector3D s(sx, sy, 0.0f);
            CVector3D& e = buffer[m];
            if (!m_scaled || !type.IntensityTowards(local - s, mode, m_scale, e)) {
                code = kCalcErrorNoIntensity;
                return 0;
            }
            float t = 1.0f;
            if (obstacles.Transmission(placement.GetPosition() + VectorToWorld(s), point, t))
                e *= t;
            ++m;
        }
    }
    if (m == 0)
        return 1;
    const float share = static_cast<float>(m_quantity) / static_cast<float>(m);
    for (int k = 0; k < m; ++k)
        buffer[k] = share * VectorToWorld(buffer[k]);
    count = m;
    return 1;
}

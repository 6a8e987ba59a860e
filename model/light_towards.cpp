//-----------------------------------------------------------------------------
// The direct light of one luminaire position at one point: a point source,
// or the luminous area divided into sub-sources no larger than a third of
// their distance to the point (evenly, or nearer the area than 1200 even
// cells resolve, graded by each cell's own distance), each shadowed by the
// obstacles. A point in the luminaire's plane is recognised at the float
// resolution of the co-ordinates compared.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <array>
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

// Single-precision epsilon: the stand-in for a distance of 0.
constexpr double kZeroDistance = kFloatEpsilon;

// How far a point may miss the luminaire's plane and still lie in it: the
// float round-off (FloatRoundOff) of the larger co-ordinate, as the point
// and the position are each a float, their difference is rounded once
// more, and a turned placement turns by angles held to a float step. The
// round-off of a unit direction makes a plane face along the axis.
double FloatSteps(const CVector3D& v) {
    return FloatRoundOff(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}));
}

// Largest side of a sub-source over its distance to the point: the even
// division's cells are smaller than a third of the distance.
constexpr double kCellPerDistance = 1.0 / 3.0;
// Halvings of a graded division at most.
constexpr int kMaxHalvings = 8 * kMaxSubSources;

// Cells along one side of the luminous area for a side of `length` seen
// from `distance`: every cell at most a third of the distance. Kept in
// double so that a point on the area cannot overflow the count.
double CellCount(double length, double distance) {
    return std::floor(3.0 * length / distance + 1.0);
}

// Whether a point (local co-ordinates) is so far from the luminous area
// that CellCount gives one cell along either side: farther from the
// area's enclosing rectangle (which a disc's lies within) than three
// times its longer side, with a margin far above the rounding of the
// distance and the division. Decided without a root or a division; a
// NaN is not far and takes the full count.
bool OneCellFrom(const CVector3D& local, double lx, double ly) {
    const double i = std::max(0.0, std::fabs(local.x) - std::fabs(lx) / 2.0);
    const double j = std::max(0.0, std::fabs(local.y) - std::fabs(ly) / 2.0);
    const double z = local.z;
    const double side = 3.0 * std::max(std::fabs(lx), std::fabs(ly));
    return z * z + j * j + i * i > side * side * (1.0 + 1e-6);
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
                           int16_t planePoint, uint32_t& code, NearArea near) const {
    return CLightSource(*this, n).LightTowards(point, subSources, mode, obstacles, count, buffer,
                                               planePoint, code, near);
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
    m_positionSteps = FloatSteps(p.GetPosition());
    const CVector3D& at = p.GetPosition();
    m_at[0] = at.x, m_at[1] = at.y, m_at[2] = at.z;
    if (m_dat) {
        const CLumShape& shape = m_dat->GetOpticalShape();
        if (shape.kind == kShapeBox || shape.kind == kShapeSphere || shape.kind == kShapeCylinder) {
            m_area = true;
            m_sideX = shape.length[0];
            m_sideY = shape.kind == kShapeBox ? shape.length[1] : shape.length[0];
            m_halfDiagonal = 0.5 * std::sqrt(m_sideX * m_sideX + m_sideY * m_sideY);
        }
    }
}

inline double CLightSource::PlaneThickness(const CVector3D& point) const {
    return std::max(m_positionSteps, FloatSteps(point));
}

inline CVector3D CLightSource::ToLocal(const CVector3D& world) const {
    if (m_unturned)
        return IdentityTransform(world - m_placement->GetPosition());
    return m_placement->ToLocal(world);
}

inline CVector3D CLightSource::VectorToWorld(const CVector3D& local) const {
    return m_unturned ? IdentityTransform(local) : m_placement->VectorToWorld(local);
}

double CLightSource::ThicknessAt(const CVector3D& point) const {
    return PlaneThickness(point);
}

CVector3D CLightSource::OffsetToWorld(const CVector3D& local) const {
    return VectorToWorld(local);
}

inline bool CLightSource::UnlitAt(const CVector3D& local, const CVector3D& point,
                                  int16_t planePoint) const {
    return (local.z > 0.0f && m_dat->GetUpwardLightFlag() == 0) ||
           (planePoint && std::fabs(local.z) <= PlaneThickness(point));
}

inline bool CLightSource::PointLight(const CVector3D& local, const CVector3D& point, int16_t mode,
                                     const CListObstacle& obstacles, CVector3D& light,
                                     uint32_t& code) const {
    CVector3D v;
    if (!m_scaled || !m_type->IntensityTowards(local, mode, m_scale, v)) {
        code = kCalcErrorNoIntensity;
        return false;
    }
    float t = 1.0f;
    obstacles.Transmission(m_placement->GetPosition(), point, t);
    light = (static_cast<float>(m_quantity) * t) * VectorToWorld(v);
    return true;
}

int PrepareLightSources(const CLum& lum, CLightSource* sources) {
    const int count = std::clamp<int>(lum.GetPlacementCount(), 0, kMaxLumPlacements);
    for (int n = 0; n < count; ++n)
        sources[n] = CLightSource(lum, count - 1 - n);
    return count;
}

int16_t CLightSource::AlongAxis(const CVector3D& d) const {
    const CVector3D dl = m_placement->VectorToLocal(d);
    // Across the axis by no more than the turn's float rounding: a plane on
    // a wall faces a luminaire turned onto that wall by Tilt90 90°.
    const double across = FloatRoundOff(dl.Length());
    return std::fabs(dl.x) <= across && std::fabs(dl.y) <= across;
}

void CLightSource::FixPlaneDirection(const CVector3D& d) {
    m_alongAxis = AlongAxis(d);
    m_fixedDirection = true;
}

int16_t CLightSource::LightTowards(const CVector3D& point, int16_t subSources, int16_t mode,
                                   const CListObstacle& obstacles, int& count, CVector3D* buffer,
                                   int16_t planePoint, uint32_t& code, NearArea near) const {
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
    if (UnlitAt(local, point, planePoint))
        return 1;

    const CLumShape& shape = dat->GetOpticalShape();
    const bool box = shape.kind == kShapeBox;
    const bool disc = m_area && !box;
    int nx = 1, ny = 1;
    if (subSources && m_area) {
        const double lx = m_sideX, ly = m_sideY;
        if (!OneCellFrom(local, lx, ly)) {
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
                d = kZeroDistance;
            const double cx = CellCount(lx, d), cy = CellCount(ly, d);
            // Tested in double before any conversion: near the area the
            // counts reach millions and their int product would overflow.
            if (!(cx <= kMaxSubSources && cy <= kMaxSubSources && cx * cy <= kMaxSubSources)) {
                // A point on the area itself has no light that can be
                // computed; one near it (a ceiling a centimetre above a
                // luminaire) takes cells graded by their own distance.
                if (near == NearArea::Refused || d <= PlaneThickness(point)) {
                    code = kCalcErrorTooManySubSources;
                    return 0;
                }
                return GradedLight(point, local, static_cast<float>(lx), static_cast<float>(ly),
                                   disc, mode, obstacles, count, buffer, code);
            }
            nx = std::max(1, static_cast<int>(cx));
            ny = std::max(1, static_cast<int>(cy));
        }
    }

    const CLumType& type = *m_type;
    if (nx == 1 && ny == 1) {
        if (!PointLight(local, point, mode, obstacles, buffer[0], code))
            return 0;
        count = 1;
        return 1;
    }

    // Sub-sources at the centres of nx × ny cells of the area (for a disc,
    // of its enclosing square, keeping the cells centred strictly inside).
    const auto lx = static_cast<float>(m_sideX), ly = static_cast<float>(m_sideY);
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

bool CLightSource::MeanOnPlane(const CVector3D* points, int count, const CVector3D& normal,
                               int16_t subSources, int16_t mode, int16_t planePoint, float factor,
                               CVector3D* buffer, float& mean, uint32_t& code) const {
    static const CListObstacle noObstacles;
    mean = 0.0f;
    code = kCalcErrorNone;
    // What LightTowards asks of every point, asked once: a point source
    // wherever its luminous area is one cell from the point.
    const bool quick = m_quantity != 0 && m_dat;
    const bool area = quick && subSources && m_area;
    const double lx = m_sideX, ly = m_sideY;
    // The light at one point as LightTowards gives it, in `buffer`.
    const auto lightAt = [&](const CVector3D& point, int& lights) {
        lights = 0;
        if (!quick)
            return LightTowards(point, subSources, mode, noObstacles, lights, buffer, planePoint,
                                code) != 0;
        const CVector3D local = ToLocal(point);
        if (UnlitAt(local, point, planePoint))
            return true;
        if (area && !OneCellFrom(local, lx, ly))
            return LightTowards(point, subSources, mode, noObstacles, lights, buffer, planePoint,
                                code) != 0;
        lights = 1;
        return PointLight(local, point, mode, noObstacles, buffer[0], code);
    };
    for (int c = 0; c < count; ++c) {
        int lights = 0;
        if (!lightAt(points[c], lights))
            return false;
        float e = 0.0f;
        for (int l = 0; l < lights; ++l) {
            const float d = buffer[l].Dot(normal);
            if (d < 0.0f)
                e -= d;
        }
        mean += e * factor / static_cast<float>(count);
    }
    return true;
}

int16_t CLightSource::GradedLight(const CVector3D& point, const CVector3D& local, float lx,
                                  float ly, bool disc, int16_t mode, const CListObstacle& obstacles,
                                  int& count, CVector3D* buffer, uint32_t& code) const {
    // Cells of the area (for a disc, of its enclosing square) by centre and
    // sides in the local plane, each with its coarseness: its longer side
    // over its distance to the point. The coarsest cell is halved across
    // its long sides until every cell is finer than a third of its own
    // distance (the even division's rule, cell by cell) and the sub-sources
    // are used up. The cells are the sub-sources, each with its share of
    // the area.
    struct Cell {
        float x, y, w, h;
        double coarseness;
    };
    const double z2 = static_cast<double>(local.z) * local.z;
    const auto cell = [&](float x, float y, float w, float h) {
        const double i = std::max(0.0, std::fabs(static_cast<double>(local.x) - x) - w / 2.0);
        const double j = std::max(0.0, std::fabs(static_cast<double>(local.y) - y) - h / 2.0);
        return Cell{x, y, w, h, std::max(w, h) / std::sqrt(z2 + i * i + j * j)};
    };
    const float r2 = lx * lx / 4.0f;
    // Whether some of the cell lies in the disc.
    const auto inDisc = [&](const Cell& c) {
        const float ox = std::max(0.0f, std::fabs(c.x) - c.w / 2.0f);
        const float oy = std::max(0.0f, std::fabs(c.y) - c.h / 2.0f);
        return ox * ox + oy * oy < r2;
    };
    const auto coarser = [](const Cell& a, const Cell& b) { return a.coarseness < b.coarseness; };
    std::array<Cell, kMaxSubSources> cells;
    int n = 0;
    cells[static_cast<size_t>(n++)] = cell(0.0f, 0.0f, lx, ly);
    const auto first = cells.begin();
    // Every halving adds a cell but where a disc's edge drops parts: a bound
    // on the halvings all the same.
    for (int halvings = 0;; ++halvings) {
        const Cell c = cells.front();
        const int kx = c.w >= std::max(c.w, c.h) / 2.0f ? 2 : 1;
        const int ky = c.h >= std::max(c.w, c.h) / 2.0f ? 2 : 1;
        if (halvings == kMaxHalvings || n - 1 + kx * ky > kMaxSubSources) {
            // Done: the coarsest cell must keep the rule, else the point is
            // too near the area to compute.
            if (c.coarseness >= kCellPerDistance) {
                code = kCalcErrorTooManySubSources;
                return 0;
            }
            break;
        }
        std::pop_heap(first, first + n, coarser);
        --n;
        const float w = c.w / static_cast<float>(kx), h = c.h / static_cast<float>(ky);
        for (int b = 0; b < ky; ++b)
            for (int a = 0; a < kx; ++a) {
                const Cell part =
                    cell(c.x - c.w / 2.0f + w / 2.0f + static_cast<float>(a) * w,
                         c.y - c.h / 2.0f + h / 2.0f + static_cast<float>(b) * h, w, h);
                if (disc && !inDisc(part))
                    continue;
                cells[static_cast<size_t>(n++)] = part;
                std::push_heap(first, first + n, coarser);
            }
        if (n == 0)
            return 1;
    }

    const CLumType& type = *m_type;
    const CPlacement& placement = *m_placement;
    double area = 0.0;
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const Cell& c = cells[static_cast<size_t>(k)];
        if (disc && !(c.x * c.x + c.y * c.y < r2))
            continue;
        const CVector3D s(c.x, c.y, 0.0f);
        CVector3D& e = buffer[m];
        if (!m_scaled || !type.IntensityTowards(local - s, mode, m_scale, e)) {
            code = kCalcErrorNoIntensity;
            return 0;
        }
        float t = 1.0f;
        obstacles.Transmission(placement.GetPosition() + VectorToWorld(s), point, t);
        const float cellArea = c.w * c.h;
        e *= t * cellArea;
        area += cellArea;
        ++m;
    }
    if (m == 0)
        return 1;
    const float share = static_cast<float>(m_quantity / area);
    for (int k = 0; k < m; ++k)
        buffer[k] = share * VectorToWorld(buffer[k]);
    count = m;
    return 1;
}

//-----------------------------------------------------------------------------
// The luminous flux one luminaire position sends onto a rectangle in an axis
// plane (a patch of a room surface): the intensity integrated over the solid
// angle the rectangle subtends, on pieces graded by their distance to the
// source. Sampling the illuminance at a few points of the rectangle misses a
// source a few millimetres in front of it, or hits its peak; the integral
// is right at any distance.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>

#include "model/calc_errors.h"
#include "model/light_source.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// Samples at the centres of cells resolve a source no nearer the rectangle
// than kSampledCells cell sides; one nearer than kIntegratedCells is
// integrated, and one between takes both, weighted by where it stands, so
// that the light changes smoothly with the distance (a source at the limit
// is not lit one way on one wall and the other way on the next).
constexpr double kSampledCells = CLightSource::kFluxCells;
constexpr double kIntegratedCells = 0.5;
// Largest side of a piece of the rectangle over its distance to the source,
// so that the intensity at the piece's centre stands for the piece: half
// the sub-sources' third, as a piece across a luminaire's horizon, where
// its intensity may have a kink, must not tell mirror images apart.
constexpr double kPiecePerDistance = 1.0 / 6.0;
// A sub-source of a luminous area near the rectangle spans at most a sample
// cell: as the even division takes a third of the distance, a distance of
// three cells.
constexpr double kCellsPerSubSource = 3.0;
// Halvings of a piece at most: far below any distance a float position can
// hold in front of a plane.
constexpr int kMaxHalvings = 48;

// Sub-sources along a side of `length` at `distance`, as the light at a
// point divides the area: each at most a third of the distance.
double SubSourceCount(double length, double distance) {
    return std::floor(3.0 * length / distance + 1.0);
}

// The solid angle of the rectangle x0..x1 × y0..y1 in a plane at distance
// h > 0 from the point, in co-ordinates from the point's foot on the plane.
double SolidAngle(double x0, double x1, double y0, double y1, double h) {
    const auto corner = [h](double x, double y) {
        return std::atan(x * y / (h * std::sqrt(x * x + y * y + h * h)));
    };
    return corner(x1, y1) - corner(x0, y1) - corner(x1, y0) + corner(x0, y0);
}

// Distance from p to the rectangle.
double DistanceTo(const AxisRectangle& r, const double p[3]) {
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double d = std::max({0.0, r.lo[a] - p[a], p[a] - r.hi[a]});
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Height of p in front of the rectangle's plane (negative behind it).
double HeightOver(const AxisRectangle& r, const double p[3]) {
    return r.normalSign * (p[r.normalAxis] - r.lo[r.normalAxis]);
}

// The intensity integrated over the solid angle of a rectangle, on pieces
// halved across their long sides until each is finer than
// kPiecePerDistance of its distance to the source. intensity(x, y, i) gives
// the intensity towards the point (x, y) of the rectangle's plane, in
// co-ordinates from the source's foot; false when there is none to give.
template <class Intensity> class SolidAngleIntegral {
public:
    SolidAngleIntegral(double height, const Intensity& intensity)
        : m_h(height), m_intensity(intensity) {}

    bool Over(double x0, double x1, double y0, double y1, double& flux) {
        flux = Piece(x0, x1, y0, y1, 0);
        return m_ok;
    }

private:
    double Piece(double x0, double x1, double y0, double y1, int halvings) {
        if (!m_ok)
            return 0.0;
        const double w = x1 - x0, l = y1 - y0;
        const double dx = std::max({0.0, x0, -x1}), dy = std::max({0.0, y0, -y1});
        const double side = std::max(w, l);
        if (halvings == kMaxHalvings ||
            side < kPiecePerDistance * std::sqrt(m_h * m_h + dx * dx + dy * dy)) {
            double i = 0.0;
            if (!m_intensity(0.5 * (x0 + x1), 0.5 * (y0 + y1), i)) {
                m_ok = false;
                return 0.0;
            }
            return i > 0.0 ? i * SolidAngle(x0, x1, y0, y1, m_h) : 0.0;
        }
        const int kx = w >= side / 2.0 ? 2 : 1, ky = l >= side / 2.0 ? 2 : 1;
        double sum = 0.0;
        for (int b = 0; b < ky; ++b)
            for (int a = 0; a < kx; ++a)
                sum +=
                    Piece(x0 + a * w / kx, a + 1 == kx ? x1 : x0 + (a + 1) * w / kx,
                          y0 + b * l / ky, b + 1 == ky ? y1 : y0 + (b + 1) * l / ky, halvings + 1);
        return sum;
    }

    const double m_h;
    const Intensity& m_intensity;
    bool m_ok = true;
};

} // namespace

CVector3D CLightSource::VectorToLocal(const CVector3D& world) const {
    return m_unturned ? world : m_placement->VectorToLocal(world);
}

void CLightSource::Clearance(const AxisRectangle& r, int16_t subSources, double& distance,
                             double& height) const {
    const CVector3D& at = m_placement->GetPosition();
    const double p[3] = {at.x, at.y, at.z};
    distance = DistanceTo(r, p);
    height = HeightOver(r, p);
    const CLumShape& shape = m_dat->GetOpticalShape();
    const bool box = shape.kind == kShapeBox;
    if (!subSources || !(box || shape.kind == kShapeSphere || shape.kind == kShapeCylinder))
        return;
    // The area's corners (a disc's enclosing square): the lowest of them
    // above the plane, and the area no nearer the rectangle than its centre
    // less the half diagonal.
    const double lx = shape.length[0], ly = box ? shape.length[1] : shape.length[0];
    for (const double sx : {-0.5, 0.5})
        for (const double sy : {-0.5, 0.5}) {
            const CVector3D v = OffsetToWorld(
                CVector3D(static_cast<float>(sx * lx), static_cast<float>(sy * ly), 0.0f));
            const double c[3] = {p[0] + v.x, p[1] + v.y, p[2] + v.z};
            height = std::min(height, HeightOver(r, c));
        }
    distance = std::max({0.0, height, distance - 0.5 * std::sqrt(lx * lx + ly * ly)});
}

double CLightSource::FluxShare(const AxisRectangle& r, int16_t subSources, double cell) const {
    if (m_quantity == 0 || !m_dat || !m_scaled)
        return 0.0;
    const CVector3D& at = m_placement->GetPosition();
    const double p[3] = {at.x, at.y, at.z};
    // Most sources are far from most patches: that is seen from the
    // position and the luminous area's size alone.
    const CLumShape& shape = m_dat->GetOpticalShape();
    const double lx = shape.length[0], ly = shape.kind == kShapeBox ? shape.length[1] : lx;
    const double reach =
        subSources && shape.kind != kShapeNone ? std::sqrt(lx * lx + ly * ly) : 0.0;
    if (!(kSampledCells * cell > DistanceTo(r, p) - 0.5 * reach))
        return 0.0;
    double distance = 0.0, height = 0.0;
    Clearance(r, subSources, distance, height);
    // The plane's thickness where it is nearest the luminaire.
    double q[3];
    for (int a = 0; a < 3; ++a)
        q[a] = std::clamp(p[a], r.lo[a], r.hi[a]);
    const double thickness = ThicknessAt(CVector3D(q[0], q[1], q[2]));
    if (!(height > thickness && kSampledCells * cell > distance))
        return 0.0;
    const double share = std::min(1.0, (kSampledCells * cell - distance) /
                                           ((kSampledCells - kIntegratedCells) * cell));
    // Without light above the horizon, a rectangle wholly above the
    // luminous area's plane receives nothing: the samples find that at once.
    if (m_dat->GetUpwardLightFlag() != 0)
        return share;
    const int n = r.normalAxis, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
    for (const int i : {0, 1})
        for (const int j : {0, 1}) {
            double c[3];
            c[n] = r.lo[n];
            c[a1] = i ? r.hi[a1] : r.lo[a1];
            c[a2] = j ? r.hi[a2] : r.lo[a2];
            const CVector3D d(c[0] - p[0], c[1] - p[1], c[2] - p[2]);
            if (!(VectorToLocal(d).z > 0.0f))
                return share;
        }
    return 0.0;
}

bool CLightSource::PointFluxOnto(const AxisRectangle& r, const double source[3], double height,
                                 int16_t mode, double& flux) const {
    const int n = r.normalAxis, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
    const bool upward = m_dat->GetUpwardLightFlag() != 0;
    const auto intensity = [&](double x, double y, double& i) {
        double d[3];
        d[a1] = x;
        d[a2] = y;
        d[n] = -r.normalSign * height;
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const CVector3D local =
            VectorToLocal(CVector3D(d[0] / length, d[1] / length, d[2] / length));
        i = 0.0;
        if (local.z > 0.0f && !upward)
            return true;
        CVector3D e;
        if (!m_type->IntensityTowards(local, mode, m_scale, e))
            return false;
        i = e.Length();
        return true;
    };
    SolidAngleIntegral<decltype(intensity)> integral(height, intensity);
    return integral.Over(r.lo[a1] - source[a1], r.hi[a1] - source[a1], r.lo[a2] - source[a2],
                         r.hi[a2] - source[a2], flux);
}

int16_t CLightSource::FluxOnto(const AxisRectangle& r, int16_t subSources, int16_t mode,
                               double cell, double& flux, uint32_t& code) const {
    flux = 0.0;
    code = kCalcErrorNone;
    if (m_quantity == 0)
        return 1;
    if (!m_dat || !m_scaled) {
        code = kCalcErrorNoIntensity;
        return 0;
    }
    const CVector3D& at = m_placement->GetPosition();
    const double p[3] = {at.x, at.y, at.z};
    const CLumShape& shape = m_dat->GetOpticalShape();
    const bool box = shape.kind == kShapeBox;
    const bool disc = shape.kind == kShapeSphere || shape.kind == kShapeCylinder;
    double nx = 1.0, ny = 1.0;
    const float lx = shape.length[0], ly = box ? shape.length[1] : shape.length[0];
    if (subSources && (box || disc)) {
        // Sub-sources as the light at a point at the rectangle's distance
        // divides the area, but no smaller than a sample cell: they share
        // the flux out over the surface as finely as its samples resolve
        // it, and each one's share is integrated whole.
        double distance = 0.0, height = 0.0;
        Clearance(r, subSources, distance, height);
        const double d = std::max(distance, kCellsPerSubSource * cell);
        nx = SubSourceCount(lx, d);
        ny = SubSourceCount(ly, d);
        if (nx * ny > kMaxSubSources) {
            const double f = std::sqrt(kMaxSubSources / (nx * ny));
            nx = std::max(1.0, std::floor(nx * f));
            ny = std::max(1.0, std::floor(ny * f));
        }
    }
    const int cx = static_cast<int>(nx), cy = static_cast<int>(ny);
    const float dx = lx / static_cast<float>(cx), dy = ly / static_cast<float>(cy);
    const float r2 = lx * lx / 4.0f;
    double sum = 0.0;
    int m = 0;
    for (int l = 0; l < cy; ++l) {
        const float sy = cy == 1 ? 0.0f : ly / 2.0f - dy / 2.0f - static_cast<float>(l) * dy;
        for (int k = 0; k < cx; ++k) {
            const float sx = cx == 1 ? 0.0f : lx / 2.0f - dx / 2.0f - static_cast<float>(k) * dx;
            if (disc && (cx > 1 || cy > 1) && !(sx * sx + sy * sy < r2))
                continue;
            const CVector3D v = OffsetToWorld(CVector3D(sx, sy, 0.0f));
            const double s[3] = {p[0] + v.x, p[1] + v.y, p[2] + v.z};
            ++m;
            const double height = HeightOver(r, s);
            double part = 0.0;
            if (height > 0.0 && !PointFluxOnto(r, s, height, mode, part)) {
                code = kCalcErrorNoIntensity;
                return 0;
            }
            sum += part;
        }
    }
    if (m > 0)
        flux = m_quantity * sum / m;
    return 1;
}

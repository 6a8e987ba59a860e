//-----------------------------------------------------------------------------
// The luminous flux one luminaire position sends onto a rectangle in an axis
// plane (a patch of a room surface): the intensity integrated over the solid
// angle the rectangle subtends, on pieces as fine as the intensity's change
// over them needs. Sampling the illuminance at a few points of the rectangle
// misses a source a few millimetres in front of it, or hits its peak; the
// integral is right at any distance. The band of a type's intensities tells
// where it sends nothing, or too little to count.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "base/numbers.h"
#include "model/calc_errors.h"
#include "model/light_source.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// Samples at the centres of cells resolve a source a cell or more from the
// surface: their sum over the surface misses about 0.1 % of its flux,
// though a patch's own may miss more. Nearer than a cell they miss by more
// than a per cent under a patch's centre or corner, and the patches near
// the source take its integral instead; then the samples of the patches
// next to them miss too (the cells of a patch no longer meet those of its
// neighbour, whose errors made up for theirs), up to about one and a half
// cells from the source. So a source within kWideCells of the surface has
// its light integrated on the patches within kIntegratedCells of it, and
// sampled on those kSampledCells or more from it; one kIntegratedCells or
// more from all of the surface, integrated within kCloseCells and sampled
// from kIntegratedCells on; between the two, a mean of both. A patch
// between its two limits takes both, weighted by where the source stands,
// so that the light changes smoothly with the distance (a source at the
// limit is not lit one way on one wall and the other way on the next).
constexpr double kSampledCells = CLightSource::kFluxCells;
constexpr double kIntegratedCells = 1.0;
constexpr double kCloseCells = 0.5;
constexpr double kWideCells = 0.75;
// Largest angle a piece of the rectangle spans seen from the source (as a
// chord of the unit sphere), whatever the intensity, so that the intensity
// towards its middle stands for the piece: a sixth, half the sub-sources'
// third, as a piece across a luminaire's horizon, where its intensity may
// have a kink, must not tell mirror images apart.
constexpr double kPiecePerDistance = 1.0 / 6.0;
// A sub-source of a luminous area near the rectangle spans at most one and
// a half sample cells, the distance from which the samples resolve a
// source: as the even division takes a third of the distance, a distance
// of four and a half cells.
constexpr double kCellsPerSubSource = 4.5;
// Halvings of a piece at most: far below any distance a float position can
// hold in front of a plane.
constexpr int kMaxHalvings = 48;

// Sub-sources along a side of `length` at `distance`, as the light at a
// point divides the area: each at most a third of the distance.
double SubSourceCount(double length, double distance) {
    return std::floor(3.0 * length / distance + 1.0);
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

// Accuracy of the integral: every piece's error is held below this share
// of the lamps' flux times the piece's solid angle over 2π, so that the
// whole room's patches (4π around the source) miss at most twice this share
// of it, whatever their number.
constexpr double kFluxTolerance = 5e-3;
// Largest angle a piece spans (as a chord) that the comparison of a piece
// with its parts may accept: coarser pieces could hide a peak of the
// intensity between the directions compared.
constexpr double kCoarsestPiece = 1.0;
// Slack of the angles a band of directions is widened by (radians): the
// lookup's arc tangents and the placement's float turn.
constexpr double kAngleSlack = 1e-5;
// Relative slack of an intensity bound: the lookup's float rounding.
constexpr double kLookupSlack = 1e-5;

// The intensity integrated over the solid angle of a rectangle. A piece
// (at first the whole rectangle) counts as the intensity towards its middle
// times its solid angle (exact, a closed form). It is taken so when it
// spans less than kPiecePerDistance seen from the source, or when the most
// the source can send into it is within the tolerance. Otherwise it is
// halved across the sides it spans most angle between (a piece far off at
// a grazing angle may be long and narrow); when it spans no more than
// kCoarsestPiece and its parts together differ from it by no more than the
// tolerance, the parts are taken, with a third of their difference from
// the piece added (the error of the middle's value falls with the square
// of the piece's size); else each part is judged the same way.
// intensity(x, y, i) gives the intensity towards the point (x, y) of the
// rectangle's plane, in co-ordinates from the source's foot, false when
// there is none to give; highest(x0, x1, y0, y1) the most towards any point
// of a piece; perSteradian the tolerance per steradian.
template <class Intensity, class Highest> class SolidAngleIntegral {
public:
    SolidAngleIntegral(double height, double perSteradian, const Intensity& intensity,
                       const Highest& highest)
        : m_h(height), m_perSteradian(perSteradian), m_intensity(intensity), m_highest(highest) {}

    bool Over(double x0, double x1, double y0, double y1, double& flux) {
        const Piece whole =
            Make(x0, x1, y0, y1, Corner(x0, y0), Corner(x1, y0), Corner(x0, y1), Corner(x1, y1));
        flux = Sum(whole, 0);
        return m_ok;
    }

private:
    struct Piece {
        double x0, x1, y0, y1;
        double corner[4]; // Corner at (x0, y0), (x1, y0), (x0, y1), (x1, y1)
        double omega;     // solid angle
        double flux;      // intensity towards the middle times omega
    };

    // A corner's term of the solid angle of a piece x0..x1 × y0..y1, which
    // is Corner(x1, y1) − Corner(x0, y1) − Corner(x1, y0) + Corner(x0, y0):
    // pieces that share a corner share its term.
    double Corner(double x, double y) const {
        return std::atan(x * y / (m_h * std::sqrt(x * x + y * y + m_h * m_h)));
    }

    // Midway in angle between a and b along an axis: h tan((atan(a / h) +
    // atan(b / h)) / 2).
    double Middle(double a, double b) const {
        const double ra = std::sqrt(a * a + m_h * m_h), rb = std::sqrt(b * b + m_h * m_h);
        return (a * rb + b * ra) / (ra + rb);
    }

    Piece Make(double x0, double x1, double y0, double y1, double c00, double c10, double c01,
               double c11) {

        Piece p{x0, x1, y0, y1, {c00, c10, c01, c11}, c11 - c01 - c10 + c00, 0.0};
        double i = 0.0;
        // Towards the point midway in angle along each axis: a piece seen at
        // a grazing angle has most of its solid angle near its near side.
        if (m_ok && !m_intensity(Middle(x0, x1), Middle(y0, y1), i))
            m_ok = false;
        p.flux = m_ok && i > 0.0 ? i * p.omega : 0.0;
        return p;
    }

    // The angle (as its chord on the unit sphere) between the directions
    // to two points of the plane.
    double Chord(double ax, double ay, double bx, double by) const {
        const double la = 1.0 / std::sqrt(ax * ax + ay * ay + m_h * m_h);
        const double lb = 1.0 / std::sqrt(bx * bx + by * by + m_h * m_h);
        const double dx = ax * la - bx * lb, dy = ay * la - by * lb, dz = m_h * (la - lb);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    double Sum(const Piece& p, int halvings) {
        if (!m_ok)
            return 0.0;
        // The piece's extent in angle across each pair of its sides: seen
        // from afar at a grazing angle, a long piece may be narrow.
        const double xc = 0.5 * (p.x0 + p.x1), yc = 0.5 * (p.y0 + p.y1);
        const double across = Chord(p.x0, yc, p.x1, yc), along = Chord(xc, p.y0, xc, p.y1);
        const double extent = std::max(across, along);
        if (halvings == kMaxHalvings || extent < kPiecePerDistance)
            return p.flux;
        // A piece whose middle alone sends more than the tolerance cannot be
        // bounded within it.
        const double tolerance = m_perSteradian * p.omega;
        if (p.flux <= tolerance && m_highest(p.x0, p.x1, p.y0, p.y1) * p.omega <= tolerance)
            return p.flux;
        const int kx = across >= extent / 2.0 ? 2 : 1, ky = along >= extent / 2.0 ? 2 : 1;
        // The parts' edges and their corners' terms, the piece's own kept.
        const double xs[3] = {p.x0, kx == 2 ? p.x0 + 0.5 * (p.x1 - p.x0) : p.x1, p.x1};
        const double ys[3] = {p.y0, ky == 2 ? p.y0 + 0.5 * (p.y1 - p.y0) : p.y1, p.y1};
        double c[3][3];
        c[0][0] = p.corner[0];
        c[kx][0] = p.corner[1];
        c[0][ky] = p.corner[2];
        c[kx][ky] = p.corner[3];
        for (int b = 0; b <= ky; ++b)
            for (int a = 0; a <= kx; ++a)
                if (!((a == 0 || a == kx) && (b == 0 || b == ky)))
                    c[a][b] = Corner(xs[a], ys[b]);
        Piece parts[4];
        int n = 0;
        double sum = 0.0;
        for (int b = 0; b < ky; ++b)
            for (int a = 0; a < kx; ++a) {
                const double x1 = a + 1 == kx ? p.x1 : xs[a + 1];
                const double y1 = b + 1 == ky ? p.y1 : ys[b + 1];
                parts[n] =
                    Make(xs[a], x1, ys[b], y1, c[a][b], c[a + 1][b], c[a][b + 1], c[a + 1][b + 1]);
                sum += parts[n++].flux;
            }
        if (extent <= kCoarsestPiece && std::fabs(sum - p.flux) <= tolerance)
            return sum + (sum - p.flux) / 3.0;
        sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += Sum(parts[k], halvings + 1);
        return sum;
    }

    const double m_h;
    const double m_perSteradian;
    const Intensity& m_intensity;
    const Highest& m_highest;
    bool m_ok = true;
};

// The band of angles off the downward axis of the directions from a
// source to the points of a set: `along` the least and most of their
// components along the axis, `nearest` and `farthest` their distances.
void AngleBand(double leastAlong, double mostAlong, double nearest, double farthest, double& from,
               double& to) {
    const auto ratio = [](double a, double d) {
        return d > 0.0 ? std::clamp(a / d, -1.0, 1.0) : (a >= 0.0 ? 1.0 : -1.0);
    };
    // The largest cosine: the most along the axis over the least distance
    // when it is positive, over the greatest when not; the smallest alike.
    const double most = ratio(mostAlong, mostAlong >= 0.0 ? nearest : farthest);
    const double least = ratio(leastAlong, leastAlong >= 0.0 ? farthest : nearest);
    from = std::max(0.0, std::acos(most) - kAngleSlack);
    to = std::min(kPi, std::acos(least) + kAngleSlack);
}

} // namespace

CIntensityBand::CIntensityBand(const CLumDat& dat) {
    const int nc = dat.GetNrConeAngles(), np = dat.GetNrPlaneAngles();
    if (!dat.HasTable() || nc < 1 || np < 1 || !dat.GetConeAngles())
        return;
    m_known = true;
    m_cones.assign(dat.GetConeAngles(), dat.GetConeAngles() + nc);
    m_rowMax.assign(static_cast<size_t>(nc), 0.0);
    for (int k = 0; k < nc; ++k) {
        const float* row = dat.GetRow(static_cast<int16_t>(k));
        double most = 0.0; // the lookup gives no less than 0
        for (int j = 0; j < np; ++j) {
            // A NaN or an infinity in the table bounds nothing.
            const double v = row[j];
            if (!(v <= most))
                most = std::isfinite(v) ? v : HUGE_VAL;
        }
        m_rowMax[static_cast<size_t>(k)] = most;
        m_max = std::max(m_max, most);
    }
    m_byCone = dat.GetMeasurementSystem() == kSystemCGamma &&
               dat.GetTiltAtMeasurement() + dat.GetBAngle() == 0.0 &&
               std::is_sorted(m_cones.begin(), m_cones.end());
    m_coneSymmetry = dat.GetSymmetryCodeCones();
}

double CIntensityBand::RowsHighest(double from, double to) const {
    // The lookup gives 0 off the cones' range.
    const double first = m_cones.front() - kPhotometryEps, last = m_cones.back() + kPhotometryEps;
    from = std::max(from, first);
    to = std::min(to, last);
    if (!(from <= to))
        return 0.0;
    const size_t n = m_cones.size();
    if (n == 1)
        return m_rowMax[0];
    // Between two cones the lookup is a mean of the two rows' values in
    // each plane, so no more than the larger of their largest: the rows of
    // the cells the band touches, with the cells at its ends interpolated.
    const auto cell = [&](double g) {
        return static_cast<size_t>(std::clamp<ptrdiff_t>(
            std::upper_bound(m_cones.begin(), m_cones.end(), g) - m_cones.begin() - 1, 0,
            static_cast<ptrdiff_t>(n) - 2));
    };
    const auto at = [&](size_t k, double g) {
        const double span = m_cones[k + 1] - m_cones[k];
        const double t = span > 0.0 ? std::clamp((g - m_cones[k]) / span, 0.0, 1.0) : 0.0;
        return m_rowMax[k] + t * (m_rowMax[k + 1] - m_rowMax[k]);
    };
    const size_t low = cell(from), high = cell(to);
    double most = std::max(at(low, from), at(high, to));
    for (size_t k = low + 1; k <= high; ++k)
        most = std::max(most, m_rowMax[k]);
    return most;
}

double CIntensityBand::Highest(double from, double to) const {
    if (!m_known)
        return HUGE_VAL;
    if (!m_byCone || m_coneSymmetry == kSymRotational)
        return m_max * (1.0 + kLookupSlack);
    if (m_coneSymmetry == kSymBoth) {
        // The lookup folds the upper half onto the lower.
        const double half = 0.5 * kPi;
        if (from >= half)
            std::tie(from, to) = std::pair(kPi - to, kPi - from);
        else if (to > half)
            std::tie(from, to) = std::pair(std::min(from, kPi - to), half);
    }
    return RowsHighest(from, to) * (1.0 + kLookupSlack);
}

void CLightSource::DownAxis(double down[3]) const {
    const CVector3D d = m_unturned ? CVector3D(0.0f, 0.0f, -1.0f)
                                   : m_placement->VectorToWorld(CVector3D(0.0f, 0.0f, -1.0f));
    const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    down[0] = d.x / length;
    down[1] = d.y / length;
    down[2] = d.z / length;
}

double CLightSource::HighestTowards(const AxisRectangle& r, const double from[3], double reach,
                                    int16_t mode) const {
    if (!m_band || mode != kInterpolateBilinear)
        return HUGE_VAL;
    double down[3];
    DownAxis(down);
    const int n = r.normalAxis, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
    double least = HUGE_VAL, most = -HUGE_VAL, farthest = 0.0;
    for (const double u : {r.lo[a1], r.hi[a1]})
        for (const double v : {r.lo[a2], r.hi[a2]}) {
            double c[3];
            c[n] = r.lo[n];
            c[a1] = u;
            c[a2] = v;
            const double d[3] = {c[0] - from[0], c[1] - from[1], c[2] - from[2]};
            const double along = d[0] * down[0] + d[1] * down[1] + d[2] * down[2];
            least = std::min(least, along);
            most = std::max(most, along);
            farthest = std::max(farthest, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
        }
    // The luminous area lies in the luminaire's plane, across the axis, to
    // the float resolution of the positions.
    const double slack = 4.0 * m_positionSteps + kFloatEpsilon;
    const double nearest = std::max(0.0, DistanceTo(r, from) - reach);
    double lo = 0.0, hi = 0.0;
    AngleBand(least - slack, most + slack, nearest, farthest + reach, lo, hi);
    return m_scale * m_band->Highest(lo, hi);
}

bool CLightSource::IsDarkTowards(const AxisRectangle& r) const {
    if (m_quantity == 0 || !m_dat || !m_scaled || !m_band)
        return false;
    const CVector3D& at = m_placement->GetPosition();
    const double p[3] = {at.x, at.y, at.z};
    return HighestTowards(r, p, m_halfDiagonal, kInterpolateBilinear) == 0.0;
}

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

double CLightSource::SurfaceClearance(const AxisRectangle& surface, int16_t subSources) const {
    if (!m_dat)
        return HUGE_VAL;
    double distance = 0.0, height = 0.0;
    Clearance(surface, subSources, distance, height);
    return distance;
}

double CLightSource::FluxShare(const AxisRectangle& r, int16_t subSources, double cell,
                               double surfaceClearance) const {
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
    // The wide band for a source within a cell of the surface, the close
    // band for one a cell or more from all of it, and a mean of the two
    // between: the share changes smoothly as the source moves.
    const auto band = [&](double integrated, double sampled) {
        return std::clamp((sampled * cell - distance) / ((sampled - integrated) * cell), 0.0, 1.0);
    };
    const double wide = std::clamp((kIntegratedCells * cell - surfaceClearance) /
                                       ((kIntegratedCells - kWideCells) * cell),
                                   0.0, 1.0);
    const double share = wide * band(kIntegratedCells, kSampledCells) +
                         (1.0 - wide) * band(kCloseCells, kIntegratedCells);
    if (!(share > 0.0))
        return 0.0;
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
    // The most the source sends towards a piece: its band of angles off the
    // downward axis, from the components along the axis of the vectors to
    // its corners and their least and greatest length.
    double down[3];
    DownAxis(down);
    const double towardsPlane = -r.normalSign * height * down[n];
    const bool bounded = m_band && mode == kInterpolateBilinear;
    const auto highest = [&](double x0, double x1, double y0, double y1) {
        if (!bounded)
            return HUGE_VAL;
        const double along0 = std::min(x0 * down[a1], x1 * down[a1]) +
                              std::min(y0 * down[a2], y1 * down[a2]) + towardsPlane;
        const double along1 = std::max(x0 * down[a1], x1 * down[a1]) +
                              std::max(y0 * down[a2], y1 * down[a2]) + towardsPlane;
        const double dx = std::max({0.0, x0, -x1}), dy = std::max({0.0, y0, -y1});
        const double fx = std::max(x0 * x0, x1 * x1), fy = std::max(y0 * y0, y1 * y1);
        double lo = 0.0, hi = 0.0;
        AngleBand(along0, along1, std::sqrt(height * height + dx * dx + dy * dy),
                  std::sqrt(height * height + fx + fy), lo, hi);
        return m_scale * m_band->Highest(lo, hi);
    };
    // The lamps' flux: the tolerance is a share of it.
    const double lamps = m_scale * static_cast<double>(m_dat->GetLumenBasis());
    SolidAngleIntegral<decltype(intensity), decltype(highest)> integral(
        height, kFluxTolerance * lamps / (2.0 * kPi), intensity, highest);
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
        // divides the area, but no smaller than the samples resolve: they share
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

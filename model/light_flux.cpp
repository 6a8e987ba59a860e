//-----------------------------------------------------------------------------
// The luminous flux one luminaire position sends onto a rectangle in an axis
// plane (a patch of a room surface), and the rule that decides whether the
// samples at its cells' centres give it: the intensity integrated over the
// solid angle the rectangle subtends, round its edge within the tolerance
// (CIntensityBand::Integral). Sampling misses a source a few millimetres in
// front of the rectangle, or a beam narrower than a cell seen from the
// source, or hits its peak; the integral is right at any distance.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>
#include <cstddef>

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
// A sub-source of a luminous area near the rectangle spans at most one and
// a half sample cells, the distance from which the samples resolve a
// source: as the even division takes a third of the distance, a distance
// of four and a half cells.
constexpr double kCellsPerSubSource = 4.5;
// Sub-sources along a side of `length` at `distance`, as the light at a
// point divides the area: each at most a third of the distance.
double SubSourceCount(double length, double distance) {
    return std::floor(3.0 * length / distance + 1.0);
}

// The angle within which every point of a cell of side `cell` lies of its
// centre, seen from `distance` or more: two points half a diagonal apart
// are furthest apart in angle when both lie at that distance, the chord of
// the angle.
double CellRadius(double cell, double distance) {
    return 2.0 * std::asin(std::min(1.0, 0.25 * std::sqrt(2.0) * cell / distance));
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

// The rectangle's four corners, each as its offset from p.
struct CornerOffsets {
    double d[4][3];
};
CornerOffsets CornersFrom(const AxisRectangle& r, const double p[3]) {
    CornerOffsets out{};
    const int n = r.normalAxis, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
    for (int i = 0; i < 4; ++i) {
        double c[3];
        c[n] = r.lo[n];
        c[a1] = (i == 1 || i == 2) ? r.hi[a1] : r.lo[a1];
        c[a2] = i >= 2 ? r.hi[a2] : r.lo[a2];
        for (int a = 0; a < 3; ++a)
            out.d[i][a] = c[a] - p[a];
    }
    return out;
}

double Length3(const double d[3]) {
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Height of p in front of the rectangle's plane (negative behind it).
double HeightOver(const AxisRectangle& r, const double p[3]) {
    return r.normalSign * (p[r.normalAxis] - r.lo[r.normalAxis]);
}

// The tolerance of the light a patch receives from one source: this share
// of what it receives, and this share of the lamps' flux spread evenly over
// the sphere times the patch's solid angle, so that the patches round a
// source (4π) miss at most the two shares of its flux together, whatever
// their number and the accuracy.
constexpr double kLightShare = 2e-3;
constexpr double kFluxShare = 2e-3;
// A sample stands for its cell where the band proves that it lies within
// this share of an intensity over the cones the patch lies in (the most
// there for a patch of a table the same round the turn, the least round
// the turn for a whole surface), and of the lamps' flux over 4π, of the
// cell's mean: a broad type's light, which changes little across a cell,
// keeps its samples; a beam whose edge crosses a cell does not.
constexpr double kSampleShare = 0.05;
// The luminous area's corners as floats: within this share of its half
// diagonal beyond it.
constexpr double kCornerSlack = 1e-5;
// How many times its longer side a point lies off the luminous area (and
// a little more, for the float turn of its co-ordinates) beyond which
// its samples take the area whole.
constexpr double kWholeAreaDistances = 3.0 * (1.0 + 1e-5);
// Steps of the ladder of distances at which the samples of a whole surface
// are tried, from its nearest point to its farthest, evenly in proportion.
constexpr size_t kResolveLadder = 16;

// A point source's view of an axis plane at `height` in front of it:
// points of the plane by (x, y) from the source's foot along the plane's
// two axes, directions in the luminaire's frame (the lookup's c and g).
class PlaneView {
public:
    PlaneView(const AxisRectangle& r, double height, const double toLocal[3][3])
        : m_n(r.normalAxis), m_a1((m_n + 1) % 3), m_a2((m_n + 2) % 3), m_h(height),
          m_toLocal(toLocal) {
        m_offset = -r.normalSign * height;
    }

    // The vector towards the plane's point (x, y) in the luminaire's frame.
    void Local(double x, double y, double v[3]) const {
        double d[3];
        d[m_a1] = x;
        d[m_a2] = y;
        d[m_n] = m_offset;
        for (int a = 0; a < 3; ++a)
            v[a] = m_toLocal[a][0] * d[0] + m_toLocal[a][1] * d[1] + m_toLocal[a][2] * d[2];
    }

    // The solid angle of the piece x0..x1 × y0..y1: a closed form.
    double SolidAngle(double x0, double x1, double y0, double y1) const {
        return Corner(x1, y1) - Corner(x0, y1) - Corner(x1, y0) + Corner(x0, y0);
    }

    // Midway in angle between a and b along an axis: h tan((atan(a / h) +
    // atan(b / h)) / 2). A piece seen at a grazing angle has most of its
    // solid angle near its near side.
    double Middle(double a, double b) const {
        const double ra = std::sqrt(a * a + m_h * m_h), rb = std::sqrt(b * b + m_h * m_h);
        return (a * rb + b * ra) / (ra + rb);
    }

    // The angle (as its chord on the unit sphere) between the directions
    // to two points of the plane.
    double Chord(double ax, double ay, double bx, double by) const {
        const double la = 1.0 / std::sqrt(ax * ax + ay * ay + m_h * m_h);
        const double lb = 1.0 / std::sqrt(bx * bx + by * by + m_h * m_h);
        const double dx = ax * la - bx * lb, dy = ay * la - by * lb, dz = m_h * (la - lb);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

private:
    // A corner's term of the solid angle.
    double Corner(double x, double y) const {
        return std::atan(x * y / (m_h * std::sqrt(x * x + y * y + m_h * m_h)));
    }

    int m_n, m_a1, m_a2;
    double m_h;
    double m_offset;
    const double (*m_toLocal)[3];
};

// Largest angle a piece spans seen from the source (as a chord of the unit
// sphere) where no band bounds the type's intensity (a tilted or B-beta
// table): the intensity towards its middle stands for it.
constexpr double kPiecePerDistance = 1.0 / 6.0;
// Halvings of such a piece at most.
constexpr int kMaxHalvings = 48;

// The light of a point source on a piece where nothing bounds the
// intensity: the piece halved until it spans less than kPiecePerDistance.
// intensity(x, y, i) gives the intensity towards the plane's point (x, y),
// false when there is none to give.
template <class Intensity>
bool UnboundedLight(const PlaneView& view, const Intensity& intensity, double x0, double x1,
                    double y0, double y1, int halvings, double& light) {
    const double xc = 0.5 * (x0 + x1), yc = 0.5 * (y0 + y1);
    const double across = view.Chord(x0, yc, x1, yc), along = view.Chord(xc, y0, xc, y1);
    const double extent = std::max(across, along);
    if (halvings == kMaxHalvings || extent < kPiecePerDistance) {
        double i = 0.0;
        if (!intensity(view.Middle(x0, x1), view.Middle(y0, y1), i))
            return false;
        light += i * view.SolidAngle(x0, x1, y0, y1);
        return true;
    }
    const bool splitX = across >= 0.5 * extent, splitY = along >= 0.5 * extent;
    const double xs[3] = {x0, splitX ? 0.5 * (x0 + x1) : x1, x1};
    const double ys[3] = {y0, splitY ? 0.5 * (y0 + y1) : y1, y1};
    for (int b = 0; b < (splitY ? 2 : 1); ++b)
        for (int a = 0; a < (splitX ? 2 : 1); ++a)
            if (!UnboundedLight(view, intensity, xs[a], splitX ? xs[a + 1] : x1, ys[b],
                                splitY ? ys[b + 1] : y1, halvings + 1, light))
                return false;
    return true;
}
// Slack of the angles a band of directions is widened by (radians): the
// lookup's arc tangents and the placement's float turn.
constexpr double kBandSlack = 1e-5;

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
    from = std::max(0.0, std::acos(most) - kBandSlack);
    to = std::min(kPi, std::acos(least) + kBandSlack);
}

} // namespace

void CLightSource::DownAxis(double down[3]) const {
    const CVector3D d = m_unturned ? CVector3D(0.0f, 0.0f, -1.0f)
                                   : m_placement->VectorToWorld(CVector3D(0.0f, 0.0f, -1.0f));
    const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    down[0] = d.x / length;
    down[1] = d.y / length;
    down[2] = d.z / length;
}

void CLightSource::GammaBand(const AxisRectangle& r, const double from[3], double reach, double& lo,
                             double& hi, double nearestAtLeast) const {
    double down[3];
    DownAxis(down);
    double least = HUGE_VAL, most = -HUGE_VAL, farthest = 0.0;
    const CornerOffsets corners = CornersFrom(r, from);
    for (const auto& d : corners.d) {
        const double along = d[0] * down[0] + d[1] * down[1] + d[2] * down[2];
        least = std::min(least, along);
        most = std::max(most, along);
        farthest = std::max(farthest, Length3(d));
    }
    // The luminous area lies in the luminaire's plane, across the axis, to
    // the float resolution of the positions.
    const double slack = 4.0 * m_positionSteps + kFloatEpsilon;
    const double nearest = std::max(0.0, std::max(DistanceTo(r, from), nearestAtLeast) - reach);
    AngleBand(least - slack, most + slack, nearest, farthest + reach, lo, hi);
}

double CLightSource::HighestTowards(const AxisRectangle& r, const double from[3], double reach,
                                    int16_t mode) const {
    if (!m_band || mode != kInterpolateBilinear)
        return HUGE_VAL;
    double lo = 0.0, hi = 0.0;
    GammaBand(r, from, reach, lo, hi);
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
    if (!subSources || !m_area)
        return;
    // The area's corners (a disc's enclosing square): the lowest of them
    // above the plane, and the area no nearer the rectangle than its centre
    // less the half diagonal.
    const double lx = m_sideX, ly = m_sideY;
    for (const double sx : {-0.5, 0.5})
        for (const double sy : {-0.5, 0.5}) {
            const CVector3D v = OffsetToWorld(
                CVector3D(static_cast<float>(sx * lx), static_cast<float>(sy * ly), 0.0f));
            const double c[3] = {p[0] + v.x, p[1] + v.y, p[2] + v.z};
            height = std::min(height, HeightOver(r, c));
        }
    distance = std::max({0.0, height, distance - m_halfDiagonal});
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
    const double reach = subSources ? m_halfDiagonal : 0.0;
    if (!(kSampledCells * cell > DistanceTo(r, p) - reach))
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
    for (const auto& d : CornersFrom(r, p).d)
        if (!(VectorToLocal(CVector3D(d[0], d[1], d[2])).z > 0.0f))
            return share;
    return 0.0;
}

void CLightSource::LocalFrame(double toLocal[3][3]) const {
    for (int a = 0; a < 3; ++a) {
        const CVector3D e = VectorToLocal(
            CVector3D(a == 0 ? 1.0f : 0.0f, a == 1 ? 1.0f : 0.0f, a == 2 ? 1.0f : 0.0f));
        toLocal[0][a] = e.x;
        toLocal[1][a] = e.y;
        toLocal[2][a] = e.z;
    }
}

double CLightSource::ToleranceCd() const {
    const double lamps = m_scale * static_cast<double>(m_dat->GetLumenBasis());
    return kFluxShare * lamps / (4.0 * kPi);
}

double CLightSource::ToleranceFloor() const {
    return ToleranceCd() / (kFluxShare * m_scale);
}

double CLightSource::SampleReach(int16_t subSources, double distance) const {
    if (!subSources || !m_area)
        return 0.0;
    const CLumShape& shape = m_dat->GetOpticalShape();
    // A point more than three times the area's longer side off it takes
    // the area whole, from its centre (the division's cells are no longer
    // than a third of their distance).
    const double longer = std::max<double>(shape.length[0], shape.length[1]);
    return distance - m_halfDiagonal > kWholeAreaDistances * longer ? 0.0 : m_halfDiagonal;
}

bool CLightSource::ResolvedRound(const AxisRectangle& r, double nearest, double reach, double cell,
                                 bool patch) const {
    if (!(nearest > reach))
        return false;
    DirectionBox round{0.0, kTwoPi, 0.0, 0.0};
    GammaBand(r, m_at, reach, round.g0, round.g1, nearest);
    return m_band->SamplesWithin(round, CellRadius(cell, nearest - reach), kSampleShare,
                                 ToleranceFloor(), !(patch && m_band->IsSameRound()));
}

double CLightSource::SamplesResolveBeyond(const AxisRectangle& surface, int16_t subSources,
                                          double cell) const {
    if (!m_band || !m_band->IsResolved() || m_quantity == 0 || !m_dat || !m_scaled)
        return 0.0;
    // The round proof only loosens as the distance shrinks: the least
    // distance of a ladder from the surface's nearest to its farthest
    // point at which it holds, by halving the ladder.
    const double nearest = std::max(DistanceTo(surface, m_at), SampleReach(subSources, 0.0) + cell);
    double farthest = 0.0;
    for (const auto& d : CornersFrom(surface, m_at).d)
        farthest = std::max(farthest, Length3(d));
    const auto resolved = [&](double d) {
        return ResolvedRound(surface, d, SampleReach(subSources, d), cell, false);
    };
    if (!(farthest > nearest) || !resolved(farthest))
        return HUGE_VAL;
    // Most often it holds for the whole surface.
    if (resolved(nearest))
        return nearest;
    size_t lo = 1, hi = kResolveLadder; // ResolvedRound holds at hi
    const auto step = [&](size_t i) {
        return nearest * std::pow(farthest / nearest, static_cast<double>(i) / kResolveLadder);
    };
    while (hi > lo) {
        const size_t mid = (lo + hi) / 2;
        if (resolved(step(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return step(hi);
}

bool CLightSource::SamplesResolveBeam(const AxisRectangle& r, int16_t subSources, double cell,
                                      bool tryRound) const {
    if (!m_band || !m_band->IsResolved() || m_quantity == 0 || !m_dat || !m_scaled)
        return true;
    const double from = DistanceTo(r, m_at);
    const double reach = SampleReach(subSources, from);
    if (!(from > reach))
        return true;
    // Where the table is the same round the turn, the light of most patches
    // is proved at once over the cones they lie in, round the whole turn,
    // with the most there (the patch's own).
    if (tryRound && m_band->IsSameRound() && ResolvedRound(r, from, reach, cell, true))
        return true;
    // In the plane, or reaching it: the samples give no light, or their own.
    // The luminous area's corners lie within its half diagonal (and their
    // float rounding) of its centre: most sources are clear of the plane
    // by more than that.
    double q[3];
    for (int a = 0; a < 3; ++a)
        q[a] = std::clamp(m_at[a], r.lo[a], r.hi[a]);
    const double thickness = ThicknessAt(CVector3D(q[0], q[1], q[2]));
    if (HeightOver(r, m_at) - m_halfDiagonal * (1.0 + kCornerSlack) > thickness)
        return false;
    double distance = 0.0, height = 0.0;
    Clearance(r, subSources, distance, height);
    return !(height > thickness);
}

double CLightSource::IntegratedShare(const AxisRectangle& r, int16_t subSources, double cell,
                                     double surfaceClearance, double resolvedBeyond) const {
    const double place =
        IsFarFrom(r, cell) ? 0.0 : FluxShare(r, subSources, cell, surfaceClearance);
    if (place < 1.0 && !(DistanceTo(r, m_at) >= resolvedBeyond) &&
        !SamplesResolveBeam(r, subSources, cell, resolvedBeyond < HUGE_VAL))
        return 1.0;
    return place;
}

bool CLightSource::PointFluxOnto(const AxisRectangle& r, const double source[3], double height,
                                 int16_t mode, double& flux) const {
    const int n = r.normalAxis, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
    double toLocal[3][3];
    LocalFrame(toLocal);
    const PlaneView view(r, height, toLocal);
    const double x0 = r.lo[a1] - source[a1], x1 = r.hi[a1] - source[a1];
    const double y0 = r.lo[a2] - source[a2], y1 = r.hi[a2] - source[a2];
    if (m_band && m_band->IsResolved() && mode == kInterpolateBilinear) {
        double corners[4][3];
        view.Local(x0, y0, corners[0]);
        view.Local(x1, y0, corners[1]);
        view.Local(x1, y1, corners[2]);
        view.Local(x0, y1, corners[3]);
        const double always = ToleranceCd() / m_scale * view.SolidAngle(x0, x1, y0, y1);
        flux = m_scale * std::max(0.0, m_band->Integral(corners, kLightShare, always));
        return true;
    }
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
    flux = 0.0;
    return UnboundedLight(view, intensity, x0, x1, y0, y1, 0, flux);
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
    const bool disc = m_area && m_dat->GetOpticalShape().kind != kShapeBox;
    double nx = 1.0, ny = 1.0;
    const auto lx = static_cast<float>(m_sideX), ly = static_cast<float>(m_sideY);
    if (subSources && m_area) {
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

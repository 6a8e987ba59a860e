//-----------------------------------------------------------------------------
// The lookup of a type integrated over the directions towards a convex
// quadrilateral. With G(c, g) the lookup times sin g integrated along its
// plane from a pole, the integral over a set of directions is, by Green's
// theorem in (c, g), the integral of G dc round the set's edge. G is known
// in closed form between the grid's nodes, so only the edge is summed: its
// four sides, each a great circle, cut where they cross the grid's lines,
// each piece taken at its middle with a bound from the range of the slope
// along it. A narrow beam inside the set costs nothing more than a broad
// one; one that the edge cuts is summed where the edge crosses it.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/numbers.h"
#include "model/intensity_band.h"
#include "photometry/fast_angles.h"

namespace {

// Pieces of an edge at most in one integral: far more than any table's
// lines and bounds need (a side crossing every line of a fine table takes
// a few hundred).
constexpr size_t kMostEdgePieces = size_t{1} << 14;
// A piece whose bound is within this share of the integral's floor of
// tolerance is taken by its middle alone.
constexpr double kNegligible = 1.0 / 8.0;
// The c of a direction, as the lookup measures it: (x, y, z) is (sin g sin
// c, −sin g cos c, −cos g).
double AngleC(const double v[3]) {
    return FastAtan2(-v[0], v[1]) + kPi;
}

// The first x = at + 2πm above `from`.
double TurnAbove(double at, double from) {
    return at + kTwoPi * std::ceil((from - at) / kTwoPi);
}

// A side's great circle in the table's angles: cot g = a sin c − b cos c
// = r sin(c − phi) along it, with the c where cot g is most (r) and least
// (−r) first at or after the side's start.
struct Circle {
    double a = 0.0, b = 0.0, r = 0.0, phi = 0.0;
    double most = 0.0, least = 0.0;
    // Whether cot g reaches its most (sign 1) or least (sign −1) between
    // c0 and c1 of the side (c0 included): a side spans less than a turn.
    bool Turns(double c0, double c1, double sign) const {
        const double at = sign > 0.0 ? most : least;
        return at >= c0 && at < c1;
    }
};

// A point of a side: its c (unwrapped along the side), the sine and
// cosine of c, cot g there, the plane line it lies on and the row the side
// enters there, as far as known (−1 for none).
struct Cut {
    double c, sinC, cosC, u;
    int plane, row;
    bool operator<(const Cut& o) const { return c < o.c; }
};

// A piece of a side between two of its points (c0 < c1), the cell of the
// grid it lies in (plane cell j, row k: the sides are cut at the grid's
// lines) with the c of its first plane line along the side, and what it
// adds to the integral with its bound.
struct Piece {
    Cut from, to;
    int side;
    size_t j, k;
    double start, value, bound;
};

// The point midway in c between two points of a side: sine and cosine by
// the half angle, without turning the angle again.
Cut Midway(const Cut& a, const Cut& b, const Circle& e) {
    Cut m;
    m.c = 0.5 * (a.c + b.c);
    m.plane = m.row = -1;
    const double s = a.sinC + b.sinC, k = a.cosC + b.cosC, length = std::sqrt(s * s + k * k);
    if (b.c - a.c < kHalfPi && length > 0.0) {
        m.sinC = s / length;
        m.cosC = k / length;
    } else {
        m.sinC = std::sin(m.c);
        m.cosC = std::cos(m.c);
    }
    m.u = e.a * m.sinC - e.b * m.cosC;
    return m;
}

} // namespace

double CIntensityBand::Integral(const double corners[4][3], double share, double always) const {
    if (!m_resolved)
        return 0.0;
    const size_t rows = m_g.size(), cols = m_planes.size(), cells = cols - 1;
    const auto cross = [](const double p[3], const double q[3], double n[3]) {
        n[0] = p[1] * q[2] - p[2] * q[1];
        n[1] = p[2] * q[0] - p[0] * q[2];
        n[2] = p[0] * q[1] - p[1] * q[0];
    };
    // G is taken from the pole the plane lies round, the one it meets
    // (G is 0 there: a side through it adds nothing as it turns round it).
    double e1[3], e3[3], normal[3];
    for (int a = 0; a < 3; ++a) {
        e1[a] = corners[1][a] - corners[0][a];
        e3[a] = corners[3][a] - corners[0][a];
    }
    cross(e1, e3, normal);
    const double facing =
        normal[0] * corners[0][0] + normal[1] * corners[0][1] + normal[2] * corners[0][2];
    if (!(facing != 0.0) || !std::isfinite(facing))
        return 0.0;
    const bool fromTop = !((facing > 0.0 ? normal[2] : -normal[2]) < 0.0);
    double n012[3];
    cross(corners[1], corners[2], n012);
    const double turn = corners[0][0] * n012[0] + corners[0][1] * n012[1] + corners[0][2] * n012[2];
    // (c, g) is a right-handed frame of the sphere seen from outside: a set
    // whose corners run anticlockwise so has an edge running anticlockwise
    // in (c, g), round which G dc sums to minus the integral.
    const double orientation = turn > 0.0 ? -1.0 : 1.0;

    const double first = m_planes.front();
    // The row of the direction whose cot g is u: the cones at or below it
    // are those with cos g_k ≥ u sin g_k. Row `near` and those beside it
    // are tried first: when one holds u, it is the one the search finds.
    const auto below = [&](size_t k, double u) { return !(m_cosG[k] < u * m_sinG[k]); };
    // The first cone above the direction whose cot g is u.
    const auto firstAbove = [&](double u) {
        return static_cast<size_t>(
            std::partition_point(m_g.begin(), m_g.end(),
                                 [&](const double& node) {
                                     return below(static_cast<size_t>(&node - m_g.data()), u);
                                 }) -
            m_g.begin());
    };
    const auto row = [&](double u, size_t near) {
        for (const size_t k : {near, near + 1, near - 1})
            if (k < rows - 1 && m_g[k + 1] > m_g[k] && below(k, u) && !below(k + 1, u))
                return k;
        size_t k = static_cast<size_t>(std::clamp<ptrdiff_t>(
            static_cast<ptrdiff_t>(firstAbove(u)) - 1, 0, static_cast<ptrdiff_t>(rows) - 2));
        while (k > 0 && !(m_g[k + 1] > m_g[k]))
            --k;
        return k;
    };
    // How far g (its sine and cosine, cot g = u) lies past cone k: from
    // the sine of the difference, by its arc sine's series while the
    // difference is small (within 10⁻¹² of it), as rows of a table are.
    const auto past = [&](size_t k, double u, double sinG, double cosG) {
        const double s = sinG * m_cosG[k] - cosG * m_sinG[k];
        if (std::fabs(s) <= 0.25 && cosG * m_cosG[k] + sinG * m_sinG[k] > 0.0) {
            const double x = s * s;
            return s * (1.0 +
                        x * (1.0 / 6.0 +
                             x * (3.0 / 40.0 +
                                  x * (5.0 / 112.0 +
                                       x * (35.0 / 1152.0 +
                                            x * (63.0 / 2816.0 + x * (231.0 / 13312.0 +
                                                                      x * (143.0 / 10240.0))))))));
        }
        return FastAtan2(1.0, u) - m_g[k];
    };

    Circle circles[4];
    // Kept by each thread from one integral to the next.
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    // The middle's value and the bound of a piece in its plane cell; with
    // `locate`, its row is found first.
    const auto evaluate = [&](Piece& p, bool locate) {
        const Circle& e = circles[p.side];
        const Cut mid = Midway(p.from, p.to, e);
        const double w = p.to.c - p.from.c, cm = mid.c;
        const double um = mid.u, slopeU = e.a * mid.cosC + e.b * mid.sinC;
        const double sinG = 1.0 / std::sqrt(1.0 + um * um), cosG = um * sinG;
        if (locate)
            p.k = row(um, p.k);
        const size_t j = p.j, k = p.k;
        const double t = std::clamp((cm - p.start) / (m_planes[j + 1] - m_planes[j]), 0.0, 1.0);
        double base0 = 0.0, base1 = 0.0;
        if (fromTop) {
            base0 = m_cumulative[(rows - 1) * cols + j];
            base1 = m_cumulative[(rows - 1) * cols + j + 1];
        }
        const double along = past(k, um, sinG, cosG), across = sinG - along * cosG;
        const size_t at = k * cols + j;
        const double g0 = m_rowAt[at] - m_rowValue[at] * cosG + m_rowSlope[at] * across;
        const double g1 = m_rowAt[at + 1] - m_rowValue[at + 1] * cosG + m_rowSlope[at + 1] * across;
        const double value = (1.0 - t) * (g0 - base0) + t * (g1 - base1);
        // Along the side f(c) = G(c, g(c)) is smooth within the cell. With
        // I_c, I_g and I_cg the lookup's slopes and cross term (I_cc = I_gg =
        // 0), and g' = −u' sin²g, g'' = u sin²g + 2u'² sin³g cos g by u =
        // cot g (u'' = −u), its second derivative is
        //   2 I_c sin g g' + (I_g sin g + I cos g) g'² + I sin g g''
        // and its third
        //   3 I_cg sin g g'² + 3 I_c cos g g'² + 3 I_c sin g g''
        //   + 2 I_g cos g g'³ − I sin g g'³ + 3 I_g sin g g' g''
        //   + 3 I cos g g' g'' + I sin g g''',
        // with g''' = u' sin²g + 2u sin g cos g g' − 4u u' sin³g cos g +
        // 2u'² sin²g (3cos²g − sin²g) g'. The middle's value misses the
        // piece's mean by at most the most of the second derivative times
        // the width squared over 24; with the second derivative at the
        // middle added (times the width squared over 24), by the most of the
        // third times the width cubed over 192. The less of the two bounds
        // is taken. The piece lies in its cell, but for the rounding of its
        // ends.
        double uLo = std::min({p.from.u, p.to.u, um}), uHi = std::max({p.from.u, p.to.u, um});
        if (e.Turns(p.from.c, p.to.c, 1.0))
            uHi = e.r;
        if (e.Turns(p.from.c, p.to.c, -1.0))
            uLo = -e.r;
        const double uMost = std::max(std::fabs(uLo), std::fabs(uHi));
        const double sinMost =
            uLo <= 0.0 && uHi >= 0.0 ? 1.0 : 1.0 / std::sqrt(1.0 + std::min(uLo * uLo, uHi * uHi));
        const double cosMost = uMost / std::sqrt(1.0 + uMost * uMost);
        // g = arccot u: its range at most the range of u times the most of
        // sin²g.
        const double s2 = sinMost * sinMost;
        const double spanG = (uHi - uLo) * s2;
        const size_t cell = k * cells + j;
        const double slopeG = m_cellSlopeG[cell], slopeC = m_cellSlopeC[cell];
        const double tg = std::clamp(along * m_perG[k], 0.0, 1.0);
        const double v00 = Node(k, j), v01 = Node(k, j + 1), v10 = Node(k + 1, j),
                     v11 = Node(k + 1, j + 1);
        const double low = (1.0 - t) * v00 + t * v01, high = (1.0 - t) * v10 + t * v11;
        const double intensity = (1.0 - tg) * low + tg * high;
        const double most = std::fabs(intensity) + slopeG * spanG + slopeC * 0.5 * w;
        const double slopeUMost = std::fabs(slopeU) + 0.5 * w * uMost;
        const double turnG = slopeUMost * s2; // |g'|
        const double bendG = uMost * s2 + 2.0 * slopeUMost * slopeUMost * s2 * sinMost * cosMost;
        const double second = 2.0 * slopeC * sinMost * turnG +
                              (slopeG * sinMost + most * cosMost) * turnG * turnG +
                              most * sinMost * bendG;
        const double w2 = w * w;
        p.value = w * value;
        p.bound = w2 * w * second / 24.0;
        // A bound far within the tolerance's floor needs no third derivative.
        if (p.bound <= kNegligible * always)
            return;
        // The second derivative at the middle, and the most of the third.
        const double perC =
            ((1.0 - tg) * (v01 - v00) + tg * (v11 - v10)) / (m_planes[j + 1] - m_planes[j]);
        const double perG = (high - low) * m_perG[k];
        const double sin2 = sinG * sinG;
        const double turn = -slopeU * sin2;
        const double bend = um * sin2 + 2.0 * slopeU * slopeU * sin2 * sinG * cosG;
        const double atMiddle = 2.0 * perC * sinG * turn +
                                (perG * sinG + intensity * cosG) * turn * turn +
                                intensity * sinG * bend;
        const double thirdG = slopeUMost * s2 + 2.0 * uMost * sinMost * cosMost * turnG +
                              4.0 * uMost * slopeUMost * s2 * sinMost * cosMost +
                              6.0 * slopeUMost * slopeUMost * s2 * turnG;
        const double cross = m_cellCross[cell];
        const double turn2 = turnG * turnG;
        const double third =
            3.0 * (cross * sinMost + slopeC * cosMost) * turn2 + 3.0 * slopeC * sinMost * bendG +
            (2.0 * slopeG * cosMost + most * sinMost) * turn2 * turnG +
            3.0 * (slopeG * sinMost + most * cosMost) * turnG * bendG + most * sinMost * thirdG;
        const double bound3 = w2 * w2 * third / 192.0;
        if (bound3 < p.bound) {
            p.value += w2 * w * atMiddle / 24.0;
            p.bound = bound3;
        }
        if (!std::isfinite(p.bound))
            p.bound = HUGE_VAL;
    };

    thread_local std::vector<Cut> cuts;
    // Each piece's cell is sought first where the one before it lay.
    size_t nearJ = 0, nearK = 0;
    double sideSign[4] = {0.0, 0.0, 0.0, 0.0};
    double cornerC[4];
    for (int i = 0; i < 4; ++i)
        cornerC[i] = AngleC(corners[i]);
    for (int i = 0; i < 4; ++i) {
        const double* p = corners[i];
        const double* q = corners[(i + 1) % 4];
        double n[3];
        cross(p, q, n);
        // A side in a plane through the axis keeps its c (it may turn round
        // the pole G starts from, where G is 0): it adds nothing.
        if (!(n[2] != 0.0))
            continue;
        const double cP = cornerC[i];
        double delta = cornerC[(i + 1) % 4] - cP;
        if (delta > kPi)
            delta -= kTwoPi;
        else if (delta <= -kPi)
            delta += kTwoPi;
        // c runs the way n's z says; a side so short in c that rounding
        // turns it the other way adds nothing.
        if ((delta > 0.0) != (n[2] > 0.0)) {
            if (std::fabs(delta) < kHalfPi)
                continue;
            delta += delta > 0.0 ? -kTwoPi : kTwoPi;
        }
        if (!(delta != 0.0))
            continue;
        Circle& e = circles[i];
        e.a = n[0] / n[2];
        e.b = n[1] / n[2];
        e.r = std::hypot(e.a, e.b);
        e.phi = FastAtan2(e.b, e.a);
        sideSign[i] = delta > 0.0 ? 1.0 : -1.0;
        // A corner's c has sine x/ρ and cosine −y/ρ, and cot g is −z/ρ.
        const auto corner = [](const double* v, double c) {
            const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
            return Cut{c, v[0] / rho, -v[1] / rho, -v[2] / rho, -1, -1};
        };
        const Cut start = corner(p, cP), end = corner(q, cP + delta);
        const double lo = std::min(start.c, end.c), hi = std::max(start.c, end.c);
        e.least = TurnAbove(e.phi - kHalfPi, lo);
        e.most = e.least + kPi;
        if (e.most >= lo + kTwoPi)
            e.most -= kTwoPi;
        cuts.assign({start, end});
        // The plane lines crossed.
        {
            double x0 = std::fmod(lo - first, kTwoPi);
            if (x0 < 0.0)
                x0 += kTwoPi;
            double shift = lo - x0 - first;
            size_t j = static_cast<size_t>(
                std::upper_bound(m_planes.begin(), m_planes.end(), x0 + first) - m_planes.begin());
            for (size_t guard = 0; guard <= cols; ++guard) {
                if (j + 1 >= cols) {
                    j = 0;
                    shift += kTwoPi;
                }
                const double at = m_planes[j] + shift;
                if (!(at < hi))
                    break;
                if (at > lo)
                    cuts.push_back({at, m_sinC[j], m_cosC[j], e.a * m_sinC[j] - e.b * m_cosC[j],
                                    static_cast<int>(j), -1});
                ++j;
            }
        }
        // The cones crossed, each at most twice: where r sin(c − phi) is
        // the cone's cot g.
        {
            double uLo = std::min(start.u, end.u), uHi = std::max(start.u, end.u);
            if (e.Turns(lo, hi, 1.0))
                uHi = e.r;
            if (e.Turns(lo, hi, -1.0))
                uLo = -e.r;
            // The cones from the first past cot g = uHi to the last at or
            // before cot g = uLo.
            const double sinPhi = e.b / e.r, cosPhi = e.a / e.r;
            // phi turned so that phi − π/2 lies in the turn from lo: phi +
            // alpha and phi + π − alpha then lie within a turn above it.
            const double phi = e.least + kHalfPi, turnEnd = lo + kTwoPi;
            for (auto k = m_g.begin() + static_cast<ptrdiff_t>(firstAbove(uHi));
                 k != m_g.end() && below(static_cast<size_t>(k - m_g.begin()), uLo); ++k) {
                if (k != m_g.begin() && *(k - 1) == *k)
                    continue;
                const size_t at = static_cast<size_t>(k - m_g.begin());
                const double cot = m_cosG[at] / m_sinG[at], s = cot / e.r;
                if (!(std::fabs(s) <= 1.0))
                    continue;
                const double cosAlpha = std::sqrt(1.0 - s * s), alpha = FastAtan2(s, cosAlpha);
                // phi + alpha, where cot g rises (the side enters the row
                // below the cone), and phi + π − alpha, where it falls.
                const int cone = static_cast<int>(at);
                const Cut both[2] = {{phi + alpha, sinPhi * cosAlpha + cosPhi * s,
                                      cosPhi * cosAlpha - sinPhi * s, cot, -1, cone - 1},
                                     {phi + kPi - alpha, -(sinPhi * cosAlpha - cosPhi * s),
                                      -(cosPhi * cosAlpha + sinPhi * s), cot, -1, cone}};
                for (Cut x : both) {
                    if (x.c >= turnEnd)
                        x.c -= kTwoPi;
                    if (x.c > lo && x.c < hi)
                        cuts.push_back(x);
                }
            }
        }
        std::sort(cuts.begin(), cuts.end());
        // The pieces' plane cells: the first sought, each after it the one
        // the last plane line crossed begins.
        bool placed = false;
        double cellStart = 0.0;
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            if (cuts[c].plane >= 0) {
                nearJ = static_cast<size_t>(cuts[c].plane);
                cellStart = cuts[c].c;
                placed = true;
            }
            if (cuts[c].row >= 0)
                nearK = static_cast<size_t>(cuts[c].row);
            if (!(cuts[c + 1].c > cuts[c].c))
                continue;
            if (!placed) {
                const double middle = 0.5 * (cuts[c].c + cuts[c + 1].c);
                double x = 0.0;
                nearJ = PlaneCell(middle, x, nearJ);
                cellStart = middle - (x - m_planes[nearJ]);
                placed = true;
            }
            pieces.push_back({cuts[c], cuts[c + 1], i, nearJ, nearK, cellStart, 0.0, 0.0});
            evaluate(pieces.back(), true);
            nearK = pieces.back().k;
        }
    }

    // The pieces with the largest bounds halved until the bounds together
    // are within the tolerance (most integrals need none: no heap for them).
    const auto smaller = [](const Piece& a, const Piece& b) { return a.bound < b.bound; };
    double sum = 0.0, bound = 0.0;
    for (const Piece& p : pieces) {
        sum += sideSign[p.side] * p.value;
        bound += p.bound;
    }
    bool heap = false;
    while (!pieces.empty() && bound > share * std::fabs(sum) + always &&
           pieces.size() < kMostEdgePieces) {
        if (!heap) {
            std::make_heap(pieces.begin(), pieces.end(), smaller);
            heap = true;
        }
        std::pop_heap(pieces.begin(), pieces.end(), smaller);
        const Piece p = pieces.back();
        pieces.pop_back();
        const Cut mid = Midway(p.from, p.to, circles[p.side]);
        const double cm = mid.c;
        sum -= sideSign[p.side] * p.value;
        bound -= p.bound;
        if (!(cm > p.from.c && cm < p.to.c)) {
            // No width left to halve: taken as it is.
            pieces.push_back({p.from, p.to, p.side, p.j, p.k, p.start, p.value, 0.0});
            std::push_heap(pieces.begin(), pieces.end(), smaller);
            sum += sideSign[p.side] * p.value;
            continue;
        }
        Piece halves[2] = {{p.from, mid, p.side, p.j, p.k, p.start, 0.0, 0.0},
                           {mid, p.to, p.side, p.j, p.k, p.start, 0.0, 0.0}};
        for (Piece& h : halves) {
            evaluate(h, false);
            sum += sideSign[h.side] * h.value;
            bound += h.bound;
            pieces.push_back(h);
            std::push_heap(pieces.begin(), pieces.end(), smaller);
        }
        // A bound far above the others (a side passing a pole) leaves the
        // running sum nothing but its rounding once it is taken out: the
        // sum again.
        if (p.bound > 0.25 * bound) {
            bound = 0.0;
            for (const Piece& q : pieces)
                bound += q.bound;
        }
    }
    if (!heap)
        return orientation * sum;
    // The sum again, piece by piece, free of the running sum's rounding.
    double total = 0.0;
    for (const Piece& p : pieces)
        total += sideSign[p.side] * p.value;
    return orientation * total;
}

//-----------------------------------------------------------------------------
// The bounds of a type's intensities over sets of directions. The bilinear
// lookup of a C-gamma table is, once opened out by its symmetries over the
// whole sphere, a grid of cells in (c, g) on each of which it is bilinear:
// its least and most over a cell are at the cell's corners, its slope within
// a cell changes only by the cross term and by the sphere's own curvature,
// and between cells only at the grid's lines. The grid is read back from the
// lookup itself, node by node, and checked against it inside every cell, so
// that the bounds hold for what the calculation looks up.
//-----------------------------------------------------------------------------
#include "model/intensity_band.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {

// Relative slack of an intensity bound: the lookup's float rounding.
constexpr double kLookupSlack = 1e-5;
// Two node angles closer than this are one (radians).
constexpr double kSameAngle = 1e-12;
// How far into a gap of the table the value beyond its edge is probed: the
// lookup takes directions within its angle tolerance as on the edge.
constexpr double kBeyondEdge = 8.0 * kPhotometryEps;
// Where in a cell the grid is checked against the lookup (fractions of the
// cell along g and c), and how closely: the lookup interpolates in floats.
constexpr double kCheckAt[3][2] = {{0.5, 0.5}, {0.25, 0.75}, {0.75, 0.3}};
constexpr double kCheckShare = 1e-4;

// A node of the grid along one angle: where it lies and where the lookup
// is asked for its values (beside a step of the table, just off it).
struct GridNode {
    double at;
    double probe;
};

void SortNodes(std::vector<GridNode>& nodes) {
    std::sort(nodes.begin(), nodes.end(), [](const GridNode& a, const GridNode& b) {
        return a.at < b.at || (a.at == b.at && a.probe < b.probe);
    });
    std::vector<GridNode> kept;
    for (const GridNode& n : nodes)
        if (kept.empty() || n.at - kept.back().at > kSameAngle || n.probe != n.at ||
            kept.back().probe != kept.back().at)
            kept.push_back(n);
    nodes.swap(kept);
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
    m_resolved = std::isfinite(m_max) && m_byCone && MakeGrid(dat);
    if (!m_resolved) {
        m_g.clear();
        m_planes.clear();
        m_value.clear();
    }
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

// --- the grid -----------------------------------------------------------------------------

bool CIntensityBand::MakeGrid(const CLumDat& dat) {
    const int nc = dat.GetNrConeAngles(), np = dat.GetNrPlaneAngles();
    const double* cones = dat.GetConeAngles();
    const double* planes = dat.GetPlaneAngles();
    if (!planes || !std::is_sorted(planes, planes + np))
        return false;
    const int16_t coneCode = dat.GetSymmetryCodeCones(), planeCode = dat.GetSymmetryCodePlanes();
    // Without upward light nothing goes above the horizon, whatever the
    // table holds there.
    const bool upward = dat.GetUpwardLightFlag() != 0;
    const auto lookup = [&](double c, double g) -> double {
        if (!upward && g > kHalfPi)
            return 0.0;
        return dat.GetIntensity(c, g, kInterpolateBilinear);
    };

    // Along g: the cones, mirrored where the lookup folds them; a step to
    // nothing beyond the table's first and last cone.
    std::vector<GridNode> g;
    if (coneCode == kSymRotational) {
        g = {{0.0, 0.0}, {kPi, kPi}};
    } else {
        for (int k = 0; k < nc; ++k) {
            const double a = std::clamp(cones[k], 0.0, kPi);
            g.push_back({a, a});
            if (coneCode == kSymBoth)
                g.push_back({kPi - a, kPi - a});
        }
        SortNodes(g);
        const double first = g.front().at, last = g.back().at;
        if (first > kSameAngle)
            g.insert(g.begin(), {{0.0, 0.0}, {first, std::max(0.0, first - kBeyondEdge)}});
        if (last < kPi - kSameAngle)
            g.insert(g.end(), {{last, std::min(kPi, last + kBeyondEdge)}, {kPi, kPi}});
    }
    if (!upward) {
        // The horizon: what lies below it, and nothing just above.
        g.push_back({kHalfPi, kHalfPi});
        g.push_back({kHalfPi, kHalfPi + kBeyondEdge});
        SortNodes(g);
    }

    // Along c: the planes opened out over the full turn by the symmetry.
    std::vector<GridNode> c;
    bool bridged = true;
    if (planeCode == kSymRotational || np == 1) {
        c = {{0.0, 0.0}, {kTwoPi, 0.0}};
    } else {
        for (int j = 0; j < np; ++j) {
            const double p = planes[j];
            c.push_back({p, p});
            switch (planeCode) {
            case kSymC0C180:
                c.push_back({kTwoPi - p, kTwoPi - p});
                break;
            case kSymC90C270:
                if (p <= kPi)
                    c.push_back({kPi - p, kPi - p});
                else
                    c.push_back({3 * kPi - p, 3 * kPi - p});
                break;
            case kSymBoth:
                c.push_back({kPi - p, kPi - p});
                c.push_back({kPi + p, kPi + p});
                c.push_back({kTwoPi - p, kTwoPi - p});
                break;
            default:
                break;
            }
        }
        for (GridNode& n : c)
            n.at = n.probe = std::clamp(n.at, 0.0, kTwoPi);
        SortNodes(c);
        // The turn closes at the first node plus 2π. A table without
        // symmetry may leave a gap there: bridged by the lookup as from its
        // last plane to its first, or dark, with a step at each side.
        const double first = c.front().at, last = c.back().at, closing = first + kTwoPi;
        if (planeCode == kSymNone && closing - last > kSameAngle) {
            const double middle = 0.5 * (last + closing);
            double gap = 0.0, across = 0.0;
            for (const GridNode& n : g) {
                gap = std::max(gap, std::fabs(lookup(middle, n.probe)));
                across = std::max(across,
                                  0.5 * std::fabs(lookup(last, n.probe) + lookup(first, n.probe)));
            }
            bridged = !(gap == 0.0 && across > 0.0);
        }
        if (!bridged) {
            c.push_back({last, last + kBeyondEdge});
            c.push_back({closing, closing - kBeyondEdge});
        } else if (closing - last > kSameAngle) {
            c.push_back({closing, first});
        }
    }

    m_g.resize(g.size());
    m_planes.resize(c.size());
    for (size_t k = 0; k < g.size(); ++k)
        m_g[k] = g[k].at;
    for (size_t j = 0; j < c.size(); ++j)
        m_planes[j] = c[j].at;
    if (g.size() < 2 || c.size() < 2)
        return false;
    m_value.assign(g.size() * c.size(), 0.0);
    for (size_t k = 0; k < g.size(); ++k)
        for (size_t j = 0; j < c.size(); ++j) {
            const double v = lookup(c[j].probe, g[k].probe);
            if (!std::isfinite(v))
                return false;
            m_value[k * c.size() + j] = v;
        }
    if (!DropEvenSteps())
        return false;
    const size_t rows = m_g.size(), cols = m_planes.size();

    // The grid must be the lookup inside every cell, or it bounds nothing.
    for (size_t k = 0; k + 1 < rows; ++k)
        for (size_t j = 0; j + 1 < cols; ++j) {
            const double dg = m_g[k + 1] - m_g[k], dc = m_planes[j + 1] - m_planes[j];
            if (!(dg > 0.0 && dc > 0.0))
                continue;
            const double v00 = Node(k, j), v01 = Node(k, j + 1), v10 = Node(k + 1, j),
                         v11 = Node(k + 1, j + 1);
            const double scale = std::max({std::fabs(v00), std::fabs(v01), std::fabs(v10),
                                           std::fabs(v11), kCheckShare * m_max});
            for (const auto& at : kCheckAt) {
                const double tg = at[0], tc = at[1];
                const double grid =
                    (1 - tg) * ((1 - tc) * v00 + tc * v01) + tg * ((1 - tc) * v10 + tc * v11);
                const double v = lookup(m_planes[j] + tc * dc, m_g[k] + tg * dg);
                if (!(std::fabs(v - grid) <= kCheckShare * scale))
                    return false;
            }
        }

    // The cells' slopes and cross terms, and the slopes' jumps at the lines.
    const size_t cells = (rows - 1) * (cols - 1);
    m_cellSlopeG.assign(cells, HUGE_VAL);
    m_cellSlopeC.assign(cells, HUGE_VAL);
    m_cellCross.assign(cells, HUGE_VAL);
    m_minStepG = m_minStepC = HUGE_VAL;
    for (size_t k = 0; k + 1 < rows; ++k)
        if (m_g[k + 1] > m_g[k])
            m_minStepG = std::min(m_minStepG, m_g[k + 1] - m_g[k]);
    for (size_t j = 0; j + 1 < cols; ++j)
        if (m_planes[j + 1] > m_planes[j])
            m_minStepC = std::min(m_minStepC, m_planes[j + 1] - m_planes[j]);
    for (size_t k = 0; k + 1 < rows; ++k)
        for (size_t j = 0; j + 1 < cols; ++j) {
            const double dg = m_g[k + 1] - m_g[k], dc = m_planes[j + 1] - m_planes[j];
            if (!(dg > 0.0 && dc > 0.0))
                continue; // a step: bounded by its corners alone
            const double v00 = Node(k, j), v01 = Node(k, j + 1), v10 = Node(k + 1, j),
                         v11 = Node(k + 1, j + 1);
            const size_t i = k * (cols - 1) + j;
            m_cellSlopeG[i] = std::max(std::fabs(v10 - v00), std::fabs(v11 - v01)) / dg;
            m_cellSlopeC[i] = std::max(std::fabs(v01 - v00), std::fabs(v11 - v10)) / dc;
            m_cellCross[i] = std::fabs(v11 - v10 - v01 + v00) / (dg * dc);
        }
    // Slope along g at node (k, j) in the cell above and below its cone line.
    const auto slopeG = [&](size_t k0, size_t j) {
        const double dg = m_g[k0 + 1] - m_g[k0];
        return dg > 0.0 ? (Node(k0 + 1, j) - Node(k0, j)) / dg : HUGE_VAL;
    };
    // Slope along c from plane node j0 to the next, at row node k; the
    // cells run round the turn, the last node closing it.
    const auto slopeC = [&](size_t k, size_t j0) {
        const double dc = m_planes[j0 + 1] - m_planes[j0];
        return dc > 0.0 ? (Node(k, j0 + 1) - Node(k, j0)) / dc : HUGE_VAL;
    };
    m_jumpG.assign(rows * cols, 0.0);
    m_jumpC.assign(rows * cols, 0.0);
    for (size_t k = 1; k + 1 < rows; ++k)
        for (size_t j = 0; j < cols; ++j) {
            const double above = slopeG(k, j), below = slopeG(k - 1, j);
            m_jumpG[k * cols + j] =
                std::isfinite(above) && std::isfinite(below) ? std::fabs(above - below) : HUGE_VAL;
        }
    for (size_t k = 0; k < rows; ++k)
        for (size_t j = 0; j + 1 < cols; ++j) {
            // Line j between cell j − 1 and cell j; line 0 is the closing one,
            // a step when the turn does not close on the same values.
            double jump = 0.0;
            if (j == 0) {
                const bool closes = Node(k, cols - 1) == Node(k, 0);
                const double right = slopeC(k, 0), left = slopeC(k, cols - 2);
                jump = closes && std::isfinite(right) && std::isfinite(left)
                           ? std::fabs(right - left)
                           : HUGE_VAL;
            } else {
                const double right = slopeC(k, j), left = slopeC(k, j - 1);
                jump = std::isfinite(right) && std::isfinite(left) ? std::fabs(right - left)
                                                                   : HUGE_VAL;
            }
            m_jumpC[k * cols + j] = jump;
        }
    m_sinG.resize(rows);
    m_cosG.resize(rows);
    for (size_t k = 0; k < rows; ++k) {
        m_sinG[k] = std::sin(m_g[k]);
        m_cosG[k] = std::cos(m_g[k]);
    }
    m_sinC.resize(cols);
    m_cosC.resize(cols);
    for (size_t j = 0; j < cols; ++j) {
        m_sinC[j] = std::sin(m_planes[j]);
        m_cosC[j] = std::cos(m_planes[j]);
    }
    m_cumulative.assign(rows * cols, 0.0);
    for (size_t k = 0; k + 1 < rows; ++k)
        for (size_t j = 0; j < cols; ++j)
            m_cumulative[(k + 1) * cols + j] =
                Cumulative(k, j, m_g[k + 1] - m_g[k], m_cosG[k + 1], m_sinG[k + 1]);
    m_rowAt.assign(rows * cols, 0.0);
    m_rowValue.assign(rows * cols, 0.0);
    m_rowSlope.assign(rows * cols, 0.0);
    m_perG.assign(rows, 0.0);
    for (size_t k = 0; k + 1 < rows; ++k) {
        const double dg = m_g[k + 1] - m_g[k];
        m_perG[k] = dg > 0.0 ? 1.0 / dg : 0.0;
        for (size_t j = 0; j < cols; ++j) {
            const size_t at = k * cols + j;
            m_rowAt[at] = m_cumulative[at];
            if (!(dg > 0.0))
                continue;
            const double v = Node(k, j), slope = (Node(k + 1, j) - v) / dg;
            m_rowAt[at] += v * m_cosG[k] - slope * m_sinG[k];
            m_rowValue[at] = v;
            m_rowSlope[at] = slope;
        }
    }
    // The same by rows, for boxes round the axis.
    m_cotG.resize(rows);
    for (size_t k = 0; k < rows; ++k)
        m_cotG[k] = m_sinG[k] > 0.0 ? std::fabs(m_cosG[k] / m_sinG[k]) : HUGE_VAL;
    m_rowSlopeG.assign(rows - 1, 0.0);
    m_rowSlopeC.assign(rows - 1, 0.0);
    m_rowCross.assign(rows - 1, 0.0);
    m_rowJumpC.assign(rows - 1, 0.0);
    m_lineJumpG.assign(rows, 0.0);
    for (size_t k = 0; k + 1 < rows; ++k)
        for (size_t j = 0; j + 1 < cols; ++j) {
            const size_t cell = k * (cols - 1) + j;
            m_rowSlopeG[k] = std::max(m_rowSlopeG[k], m_cellSlopeG[cell]);
            m_rowSlopeC[k] = std::max(m_rowSlopeC[k], m_cellSlopeC[cell]);
            m_rowCross[k] = std::max(m_rowCross[k], m_cellCross[cell]);
            m_rowJumpC[k] =
                std::max({m_rowJumpC[k], m_jumpC[k * cols + j], m_jumpC[(k + 1) * cols + j]});
        }
    m_nodeRowLeast.assign(rows, HUGE_VAL);
    m_nodeRowMost.assign(rows, 0.0);
    for (size_t k = 0; k < rows; ++k)
        for (size_t j = 0; j < cols; ++j) {
            m_lineJumpG[k] = std::max(m_lineJumpG[k], m_jumpG[k * cols + j]);
            m_nodeRowLeast[k] = std::min(m_nodeRowLeast[k], Node(k, j));
            m_nodeRowMost[k] = std::max(m_nodeRowMost[k], Node(k, j));
        }
    m_sameRound = true;
    for (size_t k = 0; k < rows; ++k)
        m_sameRound = m_sameRound && m_nodeRowLeast[k] == m_nodeRowMost[k];
    return true;
}

double CIntensityBand::Cumulative(size_t k, size_t j, double past, double cosG, double sinG) const {
    const size_t cols = m_planes.size();
    const double before = m_cumulative[k * cols + j];
    const double dg = m_g[k + 1] - m_g[k];
    if (!(dg > 0.0))
        return before; // a step: no width
    // ∫ (v + s (γ − g_k)) sin γ dγ = −(v + s (γ − g_k)) cos γ + s sin γ.
    const double v = Node(k, j), slope = (Node(k + 1, j) - v) / dg;
    return before + (v * m_cosG[k] - slope * m_sinG[k]) - (v + slope * past) * cosG + slope * sinG;
}

bool CIntensityBand::DropEvenSteps() {
    // A step with the same values on both sides is no step (a type dark
    // above its horizon, and without upward light).
    for (size_t k = 0; k + 1 < m_g.size();) {
        const size_t cols = m_planes.size();
        if (m_g[k + 1] == m_g[k] &&
            std::equal(m_value.begin() + static_cast<ptrdiff_t>(k * cols),
                       m_value.begin() + static_cast<ptrdiff_t>((k + 1) * cols),
                       m_value.begin() + static_cast<ptrdiff_t>((k + 1) * cols))) {
            m_g.erase(m_g.begin() + static_cast<ptrdiff_t>(k + 1));
            m_value.erase(m_value.begin() + static_cast<ptrdiff_t>((k + 1) * cols),
                          m_value.begin() + static_cast<ptrdiff_t>((k + 2) * cols));
        } else {
            ++k;
        }
    }
    for (size_t j = 0; j + 1 < m_planes.size();) {
        const size_t cols = m_planes.size(), rows = m_g.size();
        bool even = m_planes[j + 1] == m_planes[j];
        for (size_t k = 0; even && k < rows; ++k)
            even = m_value[k * cols + j] == m_value[k * cols + j + 1];
        if (!even) {
            ++j;
            continue;
        }
        std::vector<double> kept;
        kept.reserve(rows * (cols - 1));
        for (size_t k = 0; k < rows; ++k)
            for (size_t i = 0; i < cols; ++i)
                if (i != j + 1)
                    kept.push_back(m_value[k * cols + i]);
        m_value.swap(kept);
        m_planes.erase(m_planes.begin() + static_cast<ptrdiff_t>(j + 1));
    }
    return m_g.size() >= 2 && m_planes.size() >= 2;
}

bool CIntensityBand::Cells(const DirectionBox& box, CellSpan& span) const {
    if (!(box.g0 <= box.g1) || !(box.c0 <= box.c1))
        return false;
    size_t& k0 = span.k0;
    size_t& k1 = span.k1;
    size_t& j0 = span.j0;
    size_t& j1 = span.j1;
    const size_t rows = m_g.size(), cols = m_planes.size();
    // The cells from the last node before g0 to the first after g1: a box
    // that ends on a line takes the cells of both its sides.
    const auto lo = std::lower_bound(m_g.begin(), m_g.end(), box.g0);
    const auto hi = std::upper_bound(m_g.begin(), m_g.end(), box.g1);
    k0 = static_cast<size_t>(std::max<ptrdiff_t>(lo - m_g.begin() - 1, 0));
    k1 = static_cast<size_t>(
        std::min<ptrdiff_t>(hi - m_g.begin(), static_cast<ptrdiff_t>(rows) - 1));
    k0 = std::min(k0, rows - 2);
    k1 = std::max(k1, k0 + 1);
    const size_t turn = cols - 1; // cells round the turn
    const double first = m_planes.front();
    if (box.c1 - box.c0 >= kTwoPi) {
        j0 = 0;
        j1 = turn;
        return true;
    }
    double x0 = std::fmod(box.c0 - first, kTwoPi);
    if (x0 < 0.0)
        x0 += kTwoPi;
    x0 += first;
    const double x1 = x0 + (box.c1 - box.c0);
    const auto at = std::lower_bound(m_planes.begin(), m_planes.end(), x0);
    j0 = static_cast<size_t>(
        std::clamp<ptrdiff_t>(at - m_planes.begin() - 1, 0, static_cast<ptrdiff_t>(turn) - 1));
    // On from j0 while a cell starts below x1, round the turn.
    j1 = j0 + 1;
    while (j1 < j0 + turn + 1) {
        const size_t j = j1 % turn;
        const double start = m_planes[j] + (j1 >= turn ? kTwoPi : 0.0);
        if (!(start < x1))
            break;
        ++j1;
    }
    j1 = std::min(j1, j0 + turn);
    return true;
}

void CIntensityBand::Range(const DirectionBox& box, double& least, double& most) const {
    least = 0.0;
    most = HUGE_VAL;
    CellSpan span;
    if (m_resolved && Cells(box, span))
        RangeOf(span, least, most);
}

void CIntensityBand::RangeOf(const CellSpan& span, double& least, double& most) const {
    const size_t k0 = span.k0, k1 = span.k1, j0 = span.j0, j1 = span.j1;
    const size_t cols = m_planes.size(), turn = cols - 1;
    least = HUGE_VAL;
    most = 0.0;
    for (size_t k = k0; k <= k1; ++k) {
        if (j1 - j0 >= turn) {
            // Round the axis: the row's own.
            least = std::min(least, m_nodeRowLeast[k]);
            most = std::max(most, m_nodeRowMost[k]);
            continue;
        }
        for (size_t i = j0; i <= j1; ++i) {
            const double v = Node(k, i > turn ? i - turn : i);
            least = std::min(least, v);
            most = std::max(most, v);
        }
    }
    least = std::max(0.0, least * (1.0 - kLookupSlack));
    most *= 1.0 + kLookupSlack;
}

size_t CIntensityBand::PlaneCell(double c, double& x, size_t near) const {
    const size_t cols = m_planes.size();
    const double first = m_planes.front();
    x = c - first;
    if (!(x >= 0.0 && x < kTwoPi)) { // within the turn, the remainder is x itself
        x = std::fmod(x, kTwoPi);
        if (x < 0.0)
            x += kTwoPi;
    }
    x += first;
    // The cells asked first (`near` and those beside it, round the turn),
    // when one holds x, are the one the search finds.
    if (near < cols - 1) {
        const size_t cells = cols - 1;
        for (const size_t j :
             {near, near + 1 == cells ? 0 : near + 1, near == 0 ? cells - 1 : near - 1})
            if (m_planes[j] <= x && x < m_planes[j + 1])
                return j;
    }
    size_t j = static_cast<size_t>(std::clamp<ptrdiff_t>(
        std::upper_bound(m_planes.begin(), m_planes.end(), x) - m_planes.begin() - 1, 0,
        static_cast<ptrdiff_t>(cols) - 2));
    // A step's cell has no width: the cell beside it.
    while (j > 0 && !(m_planes[j + 1] > m_planes[j]))
        --j;
    while (j + 2 < cols && !(m_planes[j + 1] > m_planes[j]))
        ++j;
    return j;
}

IntensitySlope CIntensityBand::At(double c, double g) const {
    IntensitySlope s;
    if (!m_resolved)
        return s;
    const size_t rows = m_g.size();
    size_t k = static_cast<size_t>(
        std::clamp<ptrdiff_t>(std::upper_bound(m_g.begin(), m_g.end(), g) - m_g.begin() - 1, 0,
                              static_cast<ptrdiff_t>(rows) - 2));
    // A step's cell has no width: the cell beside it.
    while (k > 0 && !(m_g[k + 1] > m_g[k]))
        --k;
    while (k + 2 < rows && !(m_g[k + 1] > m_g[k]))
        ++k;
    double x = 0.0;
    const size_t j = PlaneCell(c, x);
    const double dg = m_g[k + 1] - m_g[k], dc = m_planes[j + 1] - m_planes[j];
    if (!(dg > 0.0 && dc > 0.0))
        return s;
    const double tg = std::clamp((g - m_g[k]) / dg, 0.0, 1.0);
    const double tc = std::clamp((x - m_planes[j]) / dc, 0.0, 1.0);
    const double v00 = Node(k, j), v01 = Node(k, j + 1), v10 = Node(k + 1, j),
                 v11 = Node(k + 1, j + 1);
    s.value = (1 - tg) * ((1 - tc) * v00 + tc * v01) + tg * ((1 - tc) * v10 + tc * v11);
    s.perG = ((1 - tc) * (v10 - v00) + tc * (v11 - v01)) / dg;
    s.perC = ((1 - tg) * (v01 - v00) + tg * (v11 - v10)) / dc;
    return s;
}

double CIntensityBand::Deviation(const DirectionBox& box, double radius, double turn) const {
    double kinks = 0.0, curve = 0.0;
    CellSpan span;
    if (!m_resolved || !Cells(box, span) || !Strays(box, span, radius, turn, kinks, curve, nullptr))
        return HUGE_VAL;
    return (kinks * radius + 0.5 * curve * radius * radius) * (1.0 + kLookupSlack);
}

namespace {

// The most the kink lines of a family spaced `step` apart or more add to
// the mean of how far the lookup strays from a linear function over a set
// of directions within `radius` of its middle and as wide on every side,
// per unit of their largest jump. A line at d from the middle adds the mean
// of (s - d)⁺ over the set, at most (r - d)²/4r with s spread evenly over
// ±r (the widest spread such a set can have); the lines lie at 0, ±step,
// ±2 step ... from the middle, or at ±step/2, ±3 step/2 ...
double LineWeight(double radius, double step) {
    if (!(radius > 0.0))
        return 0.0;
    if (!(step > 0.0))
        return HUGE_VAL;
    const auto beyond = [&](double d) {
        return d < radius ? (radius - d) * (radius - d) / (4.0 * radius) : 0.0;
    };
    double onMiddle = beyond(0.0), beside = 0.0;
    for (int k = 1; k * step < radius; ++k)
        onMiddle += 2.0 * beyond(k * step);
    for (int k = 0; (k + 0.5) * step < radius; ++k)
        beside += 2.0 * beyond((k + 0.5) * step);
    return std::max(onMiddle, beside);
}

} // namespace

double CIntensityBand::MeanDeviation(const DirectionBox& box, double radius) const {
    CellSpan span;
    return m_resolved && Cells(box, span) ? MeanBound(box, span, radius, HUGE_VAL) : HUGE_VAL;
}

bool CIntensityBand::MeanWithin(const DirectionBox& box, double radius, double tolerance) const {
    CellSpan span;
    return m_resolved && Cells(box, span) && MeanBound(box, span, radius, tolerance) <= tolerance;
}

bool CIntensityBand::SamplesWithin(const DirectionBox& box, double radius, double share,
                                   double floor, bool byLeast) const {
    CellSpan span;
    if (!m_resolved || !Cells(box, span))
        return false;
    double least = 0.0, most = 0.0;
    RangeOf(span, least, most);
    const double tolerance = share * ((byLeast ? least : most) + floor);
    return most - least <= tolerance || MeanBound(box, span, radius, tolerance) <= tolerance;
}

double CIntensityBand::MeanBound(const DirectionBox& box, const CellSpan& span, double radius,
                                 double limit) const {
    double kinks = 0.0, curve = 0.0;
    LineFamilies lines;
    if (!Strays(box, span, radius, -1.0, kinks, curve, &lines, limit))
        return HUGE_VAL;
    // Each family's lines: their jumps together at a quarter of the radius
    // each, or the largest jump at every line their spacing allows. A
    // curvature adds at most itself times the mean of half the squared
    // distance, a quarter of the radius squared.
    const double cones =
        std::min(0.25 * radius * lines.sumG, lines.mostG * LineWeight(radius, lines.stepG));
    const double planes = lines.sumC > 0.0 ? std::min(0.25 * radius * lines.sumC,
                                                      lines.mostC * LineWeight(radius, lines.stepC))
                                           : 0.0;
    // A pole's cone strays from any linear function no more than twice its
    // slope times the distance, wherever the middle lies.
    return (cones + planes + 2.0 * lines.pole * radius + 0.25 * curve * radius * radius) *
           (1.0 + kLookupSlack);
}

bool CIntensityBand::Strays(const DirectionBox& box, const CellSpan& span, double radius,
                            double turn, double& kinks, double& curve, LineFamilies* families,
                            double limit) const {
    const size_t k0 = span.k0, k1 = span.k1, j0 = span.j0, j1 = span.j1;
    // Round a pole the lookup of a table the same round the turn is a cone,
    // its value plus its slope times the angle off the pole (the first row
    // of cells, or the last): its own term, not the sphere's curvature,
    // which grows without end there. Any other table may change along the
    // pole's planes: no bound.
    const bool downPole = !(box.g0 > 0.0), upPole = !(box.g1 < kPi);
    if (!m_resolved || ((downPole || upPole) && !m_sameRound))
        return false;
    const size_t lastRow = m_g.size() - 2;
    const size_t cols = m_planes.size(), turnCells = cols - 1;
    const bool round = j1 - j0 >= turnCells;
    const double sin0 = std::sin(box.g0), sin1 = std::sin(box.g1);
    const double cot0 = std::fabs(std::cos(box.g0) / sin0),
                 cot1 = std::fabs(std::cos(box.g1) / sin1);
    const double sinLeast = std::min(sin0, sin1);
    // Row by row: along c an arc of the sphere is longest, and the sphere
    // bends most, at the row's edge within the box nearer a pole. Within
    // the cells: the sphere's second derivatives of a function bilinear in
    // (c, g), by arc length, and its slope; at the plane lines, the jump of
    // the slope along c as an arc's.
    double bend = 0.0, slope = 0.0;
    thread_local std::vector<double> planeJump;
    if (!round)
        planeJump.assign(j1 - j0 + 1, 0.0);
    double mostRoundC = 0.0, pole = 0.0;
    // Both bounds are at least the pole's cone and a quarter of the
    // curvature's with the turn's: the rows stop once these pass the limit.
    const auto past = [&] {
        const double curveSoFar = bend + (turn < 0.0 ? slope : turn);
        return 2.0 * pole * radius + 0.25 * curveSoFar * radius * radius > limit;
    };
    for (size_t k = k0; k < k1; ++k) {
        if (past())
            return false;
        if ((downPole && k == 0 && m_g[0] == 0.0) ||
            (upPole && k == lastRow && m_g[k + 1] == kPi)) {
            const double sg = m_rowSlopeG[k];
            if (!std::isfinite(sg))
                return false;
            pole = std::max(pole, sg);
            slope = std::max(slope, sg);
            continue;
        }
        const bool lowEdge = !(m_g[k] >= box.g0), highEdge = !(m_g[k + 1] <= box.g1);
        const double sinRow = std::min(lowEdge ? sin0 : m_sinG[k], highEdge ? sin1 : m_sinG[k + 1]);
        const double cotRow = std::max(lowEdge ? cot0 : m_cotG[k], highEdge ? cot1 : m_cotG[k + 1]);
        if (!(sinRow > 0.0))
            return false;
        if (round) {
            const double sg = m_rowSlopeG[k], sc = m_rowSlopeC[k];
            if (!std::isfinite(sg))
                return false;
            bend = std::max(bend, (m_rowCross[k] + cotRow * sc) / sinRow + cotRow * sg);
            slope = std::max(slope, sg + sc / sinRow);
            mostRoundC = std::max(mostRoundC, m_rowJumpC[k] / sinRow);
            continue;
        }
        for (size_t i = j0; i < j1; ++i) {
            const size_t cell = k * turnCells + i % turnCells;
            const double sg = m_cellSlopeG[cell], sc = m_cellSlopeC[cell];
            if (!std::isfinite(sg))
                return false; // a step of the table lies in the box
            bend = std::max(bend, (m_cellCross[cell] + cotRow * sc) / sinRow + cotRow * sg);
            slope = std::max(slope, sg + sc / sinRow);
        }
        for (size_t i = j0 + 1; i < j1; ++i) {
            const size_t line = i % turnCells;
            planeJump[i - j0] = std::max(
                planeJump[i - j0],
                std::max(m_jumpC[k * cols + line], m_jumpC[(k + 1) * cols + line]) / sinRow);
        }
    }
    if (past())
        return false;
    if (turn < 0.0)
        turn = slope;
    // The lines inside the box, each with its largest jump of the slope
    // across it there. A path of length `radius` crosses a cone's circle at
    // most twice and a plane at most once, and no more lines than lie
    // within its reach.
    double sumG = 0.0, mostG = 0.0;
    size_t linesG = 0;
    for (size_t k = k0 + 1; k < k1; ++k) {
        if (!(m_g[k] > box.g0 && m_g[k] < box.g1))
            continue;
        double jump = 0.0;
        if (round)
            jump = m_lineJumpG[k];
        else
            for (size_t i = j0; i <= j1; ++i)
                jump = std::max(jump, m_jumpG[k * cols + (i > turnCells ? i - turnCells : i)]);
        sumG += jump;
        mostG = std::max(mostG, jump);
        ++linesG;
    }
    double sumC = 0.0, mostC = 0.0;
    size_t linesC = 0;
    if (round) {
        linesC = turnCells;
        mostC = mostRoundC;
        sumC = static_cast<double>(linesC) * mostC;
    } else {
        for (size_t i = j0 + 1; i < j1; ++i) {
            sumC += planeJump[i - j0];
            mostC = std::max(mostC, planeJump[i - j0]);
            ++linesC;
        }
    }
    if (!std::isfinite(sumG + sumC))
        return false;
    const double reachG = std::floor(radius / m_minStepG) + 1.0;
    const double reachC = std::floor(radius / (sinLeast * m_minStepC)) + 1.0;
    kinks = 2.0 * std::min(sumG, std::min<double>(linesG, reachG) * mostG) +
            (sumC > 0.0 ? std::min(sumC, std::min<double>(linesC, reachC) * mostC) : 0.0) +
            2.0 * pole;
    curve = bend + turn;
    if (families) {
        // A cone's circle near a pole may bend round a set and meet it twice.
        const double twice = std::min(box.g0, kPi - box.g1) < 2.0 * radius ? 2.0 : 1.0;
        *families = {twice * sumG, twice * mostG,         m_minStepG, sumC,
                     mostC,        sinLeast * m_minStepC, pole};
    }
    return true;
}

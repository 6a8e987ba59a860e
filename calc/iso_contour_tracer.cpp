//-----------------------------------------------------------------------------
// Cell triangulation, border strips, segment crossings and line linking.
//-----------------------------------------------------------------------------
#include "calc/iso_contour_tracer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Effective corners closer than this to the grid points (sum of coordinate
// differences) need no border strips, metres.
constexpr float kStripTolerance = 0.0002f;
// An effective edge this close to its outer grid row or column has no
// strip, metres.
constexpr float kEdgeTolerance = 0.0001f;

// The point where the level f crosses the edge from the lower to the
// higher value. Every triangle sharing the edge evaluates the same
// expression, so the crossings of neighbours coincide exactly.
CVector2D Crossing(const CVector2D& low, const CVector2D& high, float vLow, float vHigh, float f) {
    // The fraction runs from 0 at the lower end to 1 at the higher one, so values 10 and 20 with f
    // = 15 give the midpoint. The two values must differ; TraceCell skips the levels for which
    // they would not.
    return low + (high - low) * ((f - vLow) / (vHigh - vLow));
}

float DistanceToLine(const CVector2D& start, const CVector2D& end, const CVector2D& p) {
    const CVector2D edge = end - start, d = p - start;
    const float length = edge.Length();
    // Start and end coincide, so there is no direction to measure against and the distance to that
    // single point is used.
    if (length == 0.0f)
        return d.Length();
    return std::fabs(edge.x * d.y - edge.y * d.x) / length;
}

} // namespace

// New lines are appended to those already held, while the stored levels are replaced, even when
// the grid then turns out to have nothing to trace.
void CIsoContourTracer::Trace(const CResultGrid& grid, std::span<const float> levels) {
    m_levels.assign(levels.begin(), levels.end());
    if (!grid.HasCells() || levels.empty())
        return;
    const CKeptRange kept = grid.GetKeptRange();
    if (kept.IsEmpty())
        return;
    // One pool per level collects the segments of cells and border strips alike. Linking waits
    // until both are in, so a line can run on from the grid into a strip.
    std::vector<CIsoSegmentPool> pools(levels.size());

    // The last kept row and column are only the far corners of the cells before them, so both
    // loops stop short of them.
    for (int j = kept.firstRow; j < kept.lastRow; ++j) {
        for (int i = kept.firstColumn; i < kept.lastColumn; ++i) {
            const CVector2D p00 = grid.Point(i, j), p10 = grid.Point(i + 1, j);
            const CVector2D p11 = grid.Point(i + 1, j + 1), p01 = grid.Point(i, j + 1);
            const float v00 = grid.Value(i, j), v10 = grid.Value(i + 1, j);
            const float v11 = grid.Value(i + 1, j + 1), v01 = grid.Value(i, j + 1);
            const CVector2D centre = (p00 + p11) / 2.0f;
            // The centre takes the mean of the corners, so 10, 20, 30, 20 give 20. Within each of
            // the four triangles a level then gives at most one segment, which settles how lines
            // pass through a cell with high values at opposite corners.
            const float vc = (v00 + v10 + v11 + v01) / 4.0f;
            TraceCell(pools, {p00, p10, centre}, {v00, v10, vc}, levels);
            TraceCell(pools, {p10, p11, centre}, {v10, v11, vc}, levels);
            TraceCell(pools, {p11, p01, centre}, {v11, v01, vc}, levels);
            TraceCell(pools, {p01, p00, centre}, {v01, v00, vc}, levels);
        }
    }

    const auto moved = [](const CVector2D& p, const CVector2D& q) {
        return !(p - q).IsSmallerThan(kStripTolerance);
    };
    if (moved(grid.a, grid.cornerA) || moved(grid.b, grid.cornerB) || moved(grid.c, grid.cornerC))
        TraceBorderStrips(grid, kept, pools, levels);

    for (std::size_t k = 0; k < pools.size(); ++k)
        LinkSegments(pools[k], levels[k]);
}

void CIsoContourTracer::Trace(const FrameMapping& toFrame, const CVector3D& gridA,
                              const CVector3D& gridB, const CVector3D& gridC, const CVector3D& effA,
                              const CVector3D& effB, const CVector3D& effC,
                              const float* const* valueRows, int pointsAB, int pointsAC,
                              const float* levels, int levelCount) {
    const CResultGrid grid = CResultGrid::FromWorld(toFrame, gridA, gridB, gridC, effA, effB, effC,
                                                    valueRows, pointsAB, pointsAC);
    // With a null pointer or a count of zero or less nothing is traced, and the lines and stored
    // levels stay as they were.
    if (levels && levelCount > 0)
        Trace(grid, std::span<const float>(levels, static_cast<std::size_t>(levelCount)));
}

// Fills the area between the outermost kept grid points and the effective edges with a zigzag of
// triangles. Their inner sides reuse the points and values of the cell triangles, so crossings on
// both sides of that border coincide.
void CIsoContourTracer::TraceBorderStrips(const CResultGrid& grid, const CKeptRange& kept,
                                          std::span<CIsoSegmentPool> pools,
                                          std::span<const float> levels) {
    struct Edge {
        CVector2D start, end;
        CVector2D across; // direction from a grid point to the edge
        bool alongRow;    // the outer grid points form a row (else a column)
        int line;         // that row or column
    };
    const CVector2D cornerD = grid.CornerD();
    const Edge edges[4] = {
        {grid.cornerA, grid.cornerB, grid.StepAC(), true, kept.firstRow},
        {grid.cornerC, cornerD, grid.StepAC(), true, kept.lastRow},
        {grid.cornerA, grid.cornerC, grid.StepAB(), false, kept.firstColumn},
        {grid.cornerB, cornerD, grid.StepAB(), false, kept.lastColumn},
    };
    for (const Edge& edge : edges) {
        std::vector<CVector2D> outer;
        std::vector<float> outerValues;
        const int first = edge.alongRow ? kept.firstColumn : kept.firstRow;
        const int last = edge.alongRow ? kept.lastColumn : kept.lastRow;
        for (int k = first; k <= last; ++k) {
            const int i = edge.alongRow ? k : edge.line, j = edge.alongRow ? edge.line : k;
            outer.push_back(grid.Point(i, j));
            outerValues.push_back(grid.Value(i, j));
        }
        // Only the first outer point is measured, which takes the edge as parallel to its row or
        // column.
        if (DistanceToLine(edge.start, edge.end, outer.front()) <= kEdgeTolerance)
            continue;
        CVector2D e0 = edge.start;
        float v0 = grid.InterpolateNearest(e0);
        for (std::size_t k = 0; k + 1 < outer.size(); ++k) {
            const CVector2D& g0 = outer[k];
            const CVector2D& g1 = outer[k + 1];
            // Edge points are derived from the midpoints between neighbouring grid points, so the
            // two sides of the strip interleave. Three grid points give two such points besides
            // the edge's own ends, and five triangles in all.
            const CVector2D e1 = PointOnEdge(edge.start, edge.end, (g0 + g1) / 2.0f, edge.across);
            const float v1 = grid.InterpolateNearest(e1);
            // The first triangle stands on the grid side with its tip on the edge, the second on
            // the edge with its tip at g0. They share the side from g0 to e1.
            TraceCell(pools, {g1, g0, e1}, {outerValues[k + 1], outerValues[k], v1}, levels);
            TraceCell(pools, {e0, g0, e1}, {v0, outerValues[k], v1}, levels);
            // The next step starts from the same point and value, so neighbouring triangles leave
            // no gap.
            e0 = e1;
            v0 = v1;
        }
        // The edge points stop at the last midpoint; this triangle closes the strip up to the
        // edge's end.
        TraceCell(pools, {e0, outer.back(), edge.end},
                  {v0, outerValues.back(), grid.InterpolateNearest(edge.end)}, levels);
    }
}

void CIsoContourTracer::TraceCell(std::span<CIsoSegmentPool> pools, const CVector2D (&points)[3],
                                  const float (&values)[3], std::span<const float> levels) {
    // Sorting indices by value leaves few cases: a level that passes through the triangle meets
    // the side from lowest to highest, and the middle value decides which other side it meets.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int l, int r) { return values[l] < values[r]; });
    const CVector2D& pa = points[order[0]];
    const CVector2D& pb = points[order[1]];
    const CVector2D& pc = points[order[2]];
    const float va = values[order[0]], vb = values[order[1]], vc = values[order[2]];
    // Keeps the higher values on the right of every segment.
    const bool reverse = CVector2D::Cross(pc - pa, pb - pa).z < 0.0f;

    const std::size_t count = std::min(pools.size(), levels.size());
    for (std::size_t k = 0; k < count; ++k) {
        const float f = levels[k];
        // Skips levels that miss the triangle or touch it at one corner only, and flat triangles
        // lying on the level. A side lying on the level still gives a segment.
        if ((va >= f && vb > f) || (vc <= f && vb < f) || (va == f && vc == f))
            continue;
        const CVector2D p0 = Crossing(pa, pc, va, vc, f);
        // For values 10, 20, 30, level 15 leaves through the lowest-middle side and level 25
        // through the middle-highest one; level 20 passes through the middle corner itself.
        const CVector2D p1 = vb > f   ? Crossing(pa, pb, va, vb, f)
                             : vb < f ? Crossing(pb, pc, vb, vc, f)
                                      : pb;
        // A full pool returns null. That segment is dropped, and the other levels carry on with
        // their own pools.
        CIsoSegment* segment = pools[k].AllocSegment();
        if (!segment)
            continue;
        segment->first = reverse ? p1 : p0;
        segment->second = reverse ? p0 : p1;
    }
}

bool CIsoContourTracer::WalkChain(CIsoSegmentPool& pool, int start, CIsoLine& line) {
    int current = start, exitEnd = 1;
    while (true) {
        const CIsoSegment& segment = pool.GetSegment(current);
        const CVector2D& exitPoint = exitEnd == 1 ? segment.second : segment.first;
        line.AddPoint(exitPoint);
        // The link must be read before the segment is marked, as marking overwrites both links.
        const int next = pool.GetLink(current, exitEnd);
        pool.SetLink(current, 0, CIsoSegmentPool::kVisited);
        pool.SetLink(current, 1, CIsoSegmentPool::kVisited);
        // The last exit point is then the start segment's first end, so a loop of three segments
        // yields three points with no repeat.
        if (next == start)
            return true;
        if (next < 0)
            return false;
        // The end of next that links back to this segment is the entry; the walk leaves by the
        // other one.
        const bool atFirst = pool.GetLink(next, 0) == current;
        const bool atSecond = pool.GetLink(next, 1) == current;
        if (!atFirst && !atSecond)
            return false;
        int entry = atFirst ? 0 : 1;
        if (atFirst && atSecond) {
            // Both ends of next join this segment: enter at the nearer one.
            const CIsoSegment& n = pool.GetSegment(next);
            const float toFirst = (n.first - exitPoint).Length();
            entry = toFirst <= (n.second - exitPoint).Length() ? 0 : 1;
        }
        current = next;
        exitEnd = 1 - entry;
    }
}

// Open lines go first: a walk begun in the middle of an open chain would split it. Segments marked
// visited by BuildLinks are passed over in both loops.
void CIsoContourTracer::LinkSegments(CIsoSegmentPool& pool, float level) {
    pool.BuildLinks();
    const int count = pool.GetCount();
    // Open lines start at a free first end.
    for (int i = 0; i < count; ++i) {
        if (pool.GetLink(i, 0) != CIsoSegmentPool::kFree)
            continue;
        const CVector2D start = pool.GetSegment(i).first;
        CIsoLine& line = AddLine();
        line.SetLevel(level);
        // WalkChain adds only exit points, so the free end has to be put in beforehand.
        line.AddPoint(start);
        WalkChain(pool, i, line);
    }
    // What is left forms loops. A walk that ends at a free end instead (only
    // with segments of inconsistent sense) is an open line: it keeps the
    // start segment's first end and is not flagged closed.
    for (int i = 0; i < count; ++i) {
        if (pool.GetLink(i, 0) == CIsoSegmentPool::kVisited)
            continue;
        const CVector2D start = pool.GetSegment(i).first;
        CIsoLine& line = AddLine();
        line.SetLevel(level);
        if (WalkChain(pool, i, line)) {
            line.SetClosed(1);
        } else {
            CIsoLine open;
            open.SetLevel(level);
            open.AddPoint(start);
            open.AppendPoints(line);
            line = std::move(open);
        }
    }
}

CIsoLine& CIsoContourTracer::AddLine() {
    return m_lines.emplace_back();
}

void CIsoContourTracer::SwapLines(std::size_t i, std::size_t j) {
    std::swap(m_lines[i], m_lines[j]);
}

// Slot i ends with a line that contains no closed line before it. With an inner line at 0 and its
// outer line at 1, the test succeeds and they change places. Open lines keep their slots.
void CIsoContourTracer::NestClosedLines() {
    for (std::size_t i = m_lines.size(); i-- > 1;) {
        for (std::size_t j = 0; j < i; ++j) {
            if (m_lines[j].IsClosed() && m_lines[i].IsClosed() && m_lines[j].LiesInside(m_lines[i]))
                SwapLines(i, j);
        }
    }
}

void CIsoContourTracer::Copy(const CIsoContourTracer& other) {
    if (&other != this) {
        m_lines = other.m_lines;
        m_levels = other.m_levels;
    }
}

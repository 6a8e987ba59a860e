//-----------------------------------------------------------------------------
// Grid geometry in the result frame: points, kept range, interpolation.
//-----------------------------------------------------------------------------
#include "calc/result_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// An effective corner this far inside the grid area drops the outer column
// or row on its side, metres.
constexpr float kInsideTolerance = 0.0001f;

CVector2D Flat(const CVector3D& p) {
    return {p.x, p.y};
}

// a / b, or 0 when b is 0 (a side of zero length).
float SafeRatio(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

} // namespace

// The value rows are kept as a pointer, not copied, so they must outlive the grid. All six points
// go through the same mapping, which lets GetKeptRange compare corners with grid points directly.
CResultGrid CResultGrid::FromWorld(const FrameMapping& toFrame, const CVector3D& gridA,
                                   const CVector3D& gridB, const CVector3D& gridC,
                                   const CVector3D& effA, const CVector3D& effB,
                                   const CVector3D& effC, const float* const* valueRows,
                                   int pointsAB, int pointsAC) {
    CResultGrid grid;
    grid.a = Flat(toFrame(gridA));
    grid.b = Flat(toFrame(gridB));
    grid.c = Flat(toFrame(gridC));
    grid.cornerA = Flat(toFrame(effA));
    grid.cornerB = Flat(toFrame(effB));
    grid.cornerC = Flat(toFrame(effC));
    grid.rows = valueRows;
    grid.countAB = pointsAB;
    grid.countAC = pointsAC;
    return grid;
}

// The steps divide by the point count less one, so both counts must be at least 2; HasCells tells.
CVector2D CResultGrid::Point(int i, int j) const {
    return a + StepAB() * static_cast<float>(i) + StepAC() * static_cast<float>(j);
}

CKeptRange CResultGrid::GetKeptRange() const {
    CKeptRange kept;
    // The default range ends at −1, before it starts, so IsEmpty holds for it.
    if (!HasCells())
        return kept;
    // Comparing x alone is enough because the frame's x runs along AB. A side loses at most one
    // column, however far inside the corner lies: with 5 points and only A′ inside, columns 1 to 4
    // stay. With 2 points and both corners inside, the range is 1 to 0, which is empty.
    kept.firstColumn = cornerA.x - a.x > kInsideTolerance ? 1 : 0;
    kept.lastColumn = cornerB.x - b.x < -kInsideTolerance ? countAB - 2 : countAB - 1;
    kept.firstRow = cornerA.y - a.y > kInsideTolerance ? 1 : 0;
    kept.lastRow = cornerC.y - c.y < -kInsideTolerance ? countAC - 2 : countAC - 1;
    return kept;
}

float CResultGrid::InterpolateNearest(const CVector2D& q) const {
    // Grid coordinates (s, t) of q: q − A = s·stepAB + t·stepAC.
    const CVector2D u = StepAB(), v = StepAC(), d = q - a;
    // Cramer's rule. With u = (2, 0), v = (0, 3) and d = (5, 4), det is 6, s = 2.5 and t ≈ 1.33,
    // so cell (2, 1) is used. A zero det gives s = t = 0, the first cell.
    const float det = u.x * v.y - u.y * v.x;
    const float s = SafeRatio(d.x * v.y - d.y * v.x, det);
    const float t = SafeRatio(u.x * d.y - u.y * d.x, det);
    const auto cellOf = [](float coordinate, int count) {
        // NaN would pass through the clamp, and casting it or a huge float to int is undefined;
        // hence the finite test first and the clamp before the cast.
        const float cell = std::isfinite(coordinate) ? std::floor(coordinate) : 0.0f;
        return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count - 2)));
    };
    const int i = cellOf(s, countAB), j = cellOf(t, countAC);
    // Corners go round the cell, not row by row. A q outside the grid is extrapolated from the
    // border cell.
    return InterpolateQuad(Point(i, j), Point(i + 1, j), Point(i + 1, j + 1), Point(i, j + 1), q,
                           Value(i, j), Value(i + 1, j), Value(i + 1, j + 1), Value(i, j + 1));
}

float InterpolateQuad(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                      const CVector2D& p3, const CVector2D& q, float q0, float q1, float q2,
                      float q3) {
    // Along y on the two x-ends, then along x between them.
    const float left = q0 + SafeRatio(q.y - p0.y, p3.y - p0.y) * (q3 - q0);
    const float right = q1 + SafeRatio(q.y - p1.y, p2.y - p1.y) * (q2 - q1);
    const float r1 = left + SafeRatio(q.x - p0.x, p1.x - p0.x) * (right - left);
    // Along x on the two y-ends, then along y between them.
    const float bottom = q0 + SafeRatio(q.x - p0.x, p1.x - p0.x) * (q1 - q0);
    const float top = q3 + SafeRatio(q.x - p3.x, p2.x - p3.x) * (q2 - q3);
    const float r2 = bottom + SafeRatio(q.y - p0.y, p3.y - p0.y) * (top - bottom);
    const float mean = (r1 + r2) / 2.0f;
    // Extrapolation can drop below zero even when all four corner values are positive.
    return mean < 0.0f ? 0.0f : mean;
}

CVector2D PointOnEdge(const CVector2D& edgeStart, const CVector2D& edgeEnd, const CVector2D& from,
                      const CVector2D& direction) {
    const CVector2D edge = edgeEnd - edgeStart;
    const float denominator = direction.x * edge.y - direction.y * edge.x;
    if (denominator != 0.0f) {
        const CVector2D d = edgeStart - from;
        // Solves from + along · direction for the edge's line by cross products. The result may
        // lie beyond either edge end, and along may be negative.
        const float along = (d.x * edge.y - d.y * edge.x) / denominator;
        return from + direction * along;
    }
    const float lengthSquared = edge.Dot(edge);
    // An edge of zero length also has a zero denominator and ends up here; the projection below
    // would divide by zero.
    if (lengthSquared == 0.0f)
        return edgeStart;
    return edgeStart + edge * ((from - edgeStart).Dot(edge) / lengthSquared);
}

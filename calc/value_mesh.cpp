//-----------------------------------------------------------------------------
// Mesh storage and the mountain-plot mesh of a value grid.
//-----------------------------------------------------------------------------
#include "calc/value_mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// a / b, or 0 for a side of zero length.
float SafeRatio(float a, float b) {
    // A zero step gives the fraction 0, with which Blend returns the outer value unchanged.
    return b != 0.0f ? a / b : 0.0f;
}

// The value at fraction r from the outer grid point (value outer) towards
// its inner neighbour; r < 0 extrapolates beyond the outer point.
float Blend(float r, float inner, float outer) {
    // With r = -0.5, inner 10 and outer 8 the result is -5 + 12 = 7: the trend from 10 to 8 runs
    // on for half a step.
    return r * inner + (1.0f - r) * outer;
}

} // namespace

void CValueMesh::Allocate(int rows, int columns) {
    // The counts become unsigned sizes below, where a negative one would turn into a huge
    // allocation.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_points.assign(rows, std::vector<CVector3D>(columns));
    m_rows = rows;
    m_columns = columns;
    m_scale = 1.0f;
}

void CValueMesh::Free() {
    // The scale is left as it was; the next Allocate sets it back to 1.
    m_points.clear();
    m_rows = 0;
    m_columns = 0;
}

CValueMesh BuildValueMesh(const CResultGrid& grid, const PointIncludedTest& isIncluded,
                          const FrameMapping& toWorld) {
    CValueMesh mesh;
    // The edge values below are blended from the two outermost points of each side, so a grid
    // without cells has to leave here.
    if (!grid.HasCells())
        return mesh;
    const CKeptRange kept = grid.GetKeptRange();
    if (kept.IsEmpty())
        return mesh;
    // The kept points plus one edge point at either end: kept columns 2 to 5 are four points and
    // give 5 - 2 + 3 = 6 mesh columns.
    const int columns = kept.lastColumn - kept.firstColumn + 3;
    const int rows = kept.lastRow - kept.firstRow + 3;
    const int lastColumn = columns - 1, lastRow = rows - 1;
    mesh.Allocate(rows, columns);
    // Points in the result frame with the value as z; scaled at the end.
    const auto put = [&mesh](int row, int column, const CVector2D& p, float v) {
        mesh.GetPoint(row, column) = CVector3D(p.x, p.y, v);
    };

    for (int j = kept.firstRow; j <= kept.lastRow; ++j) {
        for (int i = kept.firstColumn; i <= kept.lastColumn; ++i) {
            // An empty std::function throws when called, so it is tested first and then lets every
            // point count.
            const bool included = !isIncluded || isIncluded(i, j);
            // Shifted by one because row 0 and column 0 belong to the edges; the first kept point
            // lands at (1, 1).
            put(j - kept.firstRow + 1, i - kept.firstColumn + 1, grid.Point(i, j),
                included ? grid.Value(i, j) : -1.0f);
        }
    }

    const CVector2D stepAB = grid.StepAB(), stepAC = grid.StepAC(), cornerD = grid.CornerD();
    const int nAB = grid.countAB, nAC = grid.countAC;
    // The fraction of a step from the outermost grid point to the edge, counted positive inwards.
    // An edge at 0 with a.x = 0.5 and a step of 1 gives -0.5, an extrapolation.
    const float rLeft = SafeRatio(grid.cornerA.x - grid.a.x, stepAB.x);
    // Inwards runs against the step on this side, hence the sign: edge 10, b.x = 9.5 and step 1
    // give -0.5 again.
    const float rRight = -SafeRatio(grid.cornerB.x - grid.b.x, stepAB.x);
    for (int j = kept.firstRow; j <= kept.lastRow; ++j) {
        const int row = j - kept.firstRow + 1;
        put(row, 0,
            PointOnEdge(grid.cornerA, grid.cornerC, grid.Point(kept.firstColumn, j), stepAB),
            Blend(rLeft, grid.Value(1, j), grid.Value(0, j)));
        put(row, lastColumn,
            PointOnEdge(grid.cornerB, cornerD, grid.Point(kept.lastColumn, j), stepAB),
            Blend(rRight, grid.Value(nAB - 2, j), grid.Value(nAB - 1, j)));
    }
    const float rLower = SafeRatio(grid.cornerA.y - grid.a.y, stepAC.y);
    const float rUpper = -SafeRatio(grid.cornerC.y - grid.c.y, stepAC.y);
    // The lower and upper edges follow the rule of the left and right ones, with the step and the
    // fractions taken along AC.
    for (int i = kept.firstColumn; i <= kept.lastColumn; ++i) {
        const int column = i - kept.firstColumn + 1;
        put(0, column,
            PointOnEdge(grid.cornerA, grid.cornerB, grid.Point(i, kept.firstRow), stepAC),
            Blend(rLower, grid.Value(i, 1), grid.Value(i, 0)));
        put(lastRow, column,
            PointOnEdge(grid.cornerC, cornerD, grid.Point(i, kept.lastRow), stepAC),
            Blend(rUpper, grid.Value(i, nAC - 2), grid.Value(i, nAC - 1)));
    }
    // A corner has no single inner neighbour to blend with, so its value is interpolated from the
    // grid at the corner itself.
    const auto putCorner = [&](int row, int column, const CVector2D& corner) {
        put(row, column, corner, grid.InterpolateNearest(corner));
    };
    putCorner(0, 0, grid.cornerA);
    putCorner(0, lastColumn, grid.cornerB);
    putCorner(lastRow, 0, grid.cornerC);
    putCorner(lastRow, lastColumn, cornerD);

    // Starting at 0 keeps vmax + 1 at 1 or more even if all points hold -1, so the division and
    // the root below are defined.
    float vmax = 0.0f;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            vmax = std::max(vmax, mesh.GetPoint(r, k).z);
    const double size = (grid.cornerB - grid.cornerC).Length();
    // The highest point grows roughly with the root of vmax. For size 10, vmax = 9 gives s = 0.1
    // and a height of 0.9; vmax = 999 gives s = 0.01 and a height of 9.99.
    const double s = size / (vmax + 1.0) * std::sqrt((vmax + 1.0) * 0.001);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            CVector3D& p = mesh.GetPoint(r, k);
            // Scaling comes before the mapping, since z is the value only in the result frame.
            // This needs its own pass because s depends on the maximum over the whole mesh.
            p = toWorld(CVector3D(p.x, p.y, p.z * s));
        }
    }
    mesh.SetScale(static_cast<float>(s * vmax));
    return mesh;
}

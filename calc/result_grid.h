//-----------------------------------------------------------------------------
// A calculation's value grid as the plot builders see it: the grid points and
// effective corners in 2-D result-frame coordinates, and the value rows. The
// tracer and the value mesh share its kept-range rule and its interpolation.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "base/vector.h"

// Maps a point between world and result-frame coordinates (the calculation's
// result frame, origin at grid point A, x along AB).
using FrameMapping = std::function<CVector3D(const CVector3D&)>;

// The columns and rows of grid points that bound cells (inclusive). An
// effective corner lying inside the grid area drops the outermost column or
// row on its side.
struct CKeptRange {
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;

    bool IsEmpty() const { return lastColumn < firstColumn || lastRow < firstRow; }
};

struct CResultGrid {
    CVector2D a, b, c;                   // the grid's definition points A, B, C
    CVector2D cornerA, cornerB, cornerC; // the effective corners A′, B′, C′
    const float* const* rows = nullptr;  // rows[j][i]: value of grid point (i, j)
    int countAB = 0;                     // points along AB (row length)
    int countAC = 0;                     // points along AC (number of rows)

    // Takes the world points into the result frame (z dropped).
    static CResultGrid FromWorld(const FrameMapping& toFrame, const CVector3D& gridA,
                                 const CVector3D& gridB, const CVector3D& gridC,
                                 const CVector3D& effA, const CVector3D& effB,
                                 const CVector3D& effC, const float* const* valueRows, int pointsAB,
                                 int pointsAC);

    // Cells need two points along each side; a grid of one row or one column
    // (or no values) gives no iso lines and no mesh.
    bool HasCells() const { return rows && countAB >= 2 && countAC >= 2; }
    CVector2D StepAB() const { return (b - a) / static_cast<float>(countAB - 1); }
    CVector2D StepAC() const { return (c - a) / static_cast<float>(countAC - 1); }
    CVector2D Point(int i, int j) const;
    float Value(int i, int j) const { return rows[j][i]; }
    CVector2D CornerD() const { return cornerB + cornerC - cornerA; }
    CKeptRange GetKeptRange() const;
    // InterpolateQuad over the grid cell nearest to q (the cell holding q,
    // or the border cell closest to it).
    float InterpolateNearest(const CVector2D& q) const;
};

// Bilinear value at q in the quadrilateral p0 p1 p2 p3 (p0–p1 and p3–p2
// along x, p0–p3 and p1–p2 along y): the mean of the x-first and y-first
// interpolations, and 0 when that is negative.
float InterpolateQuad(const CVector2D& p0, const CVector2D& p1, const CVector2D& p2,
                      const CVector2D& p3, const CVector2D& q, float q0, float q1, float q2,
                      float q3);

// The point of the line through `from` along `direction` where it meets the
// line through edgeStart and edgeEnd; the foot of the perpendicular from
// `from` when the two lines are parallel.
CVector2D PointOnEdge(const CVector2D& edgeStart, const CVector2D& edgeEnd, const CVector2D& from,
                      const CVector2D& direction);

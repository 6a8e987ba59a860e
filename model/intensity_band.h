//-----------------------------------------------------------------------------
// What a luminaire type's table can do over a set of directions: its least
// and most, and how far it can stray from a linear function of the direction
// there. The direct light of a room's patches is sampled where that is
// proved small over a sample cell, and integrated on pieces small enough to
// prove it elsewhere: a narrow beam is never missed between samples, nor
// counted whole for a cell that one sample point meets.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class CLumDat;

// Directions in a luminaire's frame by the table's angles: c around the
// axis as the lookup measures it, g off the downward axis (radians). The c
// range may start below 0 or end above 2π (it wraps); a range of 2π or
// more is every c.
struct DirectionBox {
    double c0 = 0.0, c1 = 0.0;
    double g0 = 0.0, g1 = 0.0;
};

// The intensity at a direction with its rate of change along g and along c
// (per radian of each angle), in the table's units.
struct IntensitySlope {
    double value = 0.0;
    double perG = 0.0;
    double perC = 0.0;
};

class CIntensityBand {
public:
    // No table: nothing is bounded.
    CIntensityBand() = default;
    explicit CIntensityBand(const CLumDat& dat);

    // In the table's units (before the candela scale): at least what the
    // lookup gives towards any direction from `from` to `to` radians off
    // the downward axis; 0 only where the table is dark there. A table in
    // the B-beta system, or tilted, is bounded by its largest value.
    double Highest(double from, double to) const;

    // Whether the bilinear lookup is the table's grid, opened out over the
    // whole sphere by its symmetries (C-gamma, not tilted): only then are
    // the bounds below known.
    bool IsResolved() const { return m_resolved; }
    // Whether the lookup is the same round the whole turn of every cone
    // (a rotationally symmetric table, however it is stored).
    bool IsSameRound() const { return m_resolved && m_sameRound; }
    // The least and the most the lookup gives over the box.
    void Range(const DirectionBox& box, double& least, double& most) const;
    // The intensity and its slopes at (c, g), from the grid's cell there.
    IntensitySlope At(double c, double g) const;
    // At most how far the lookup strays, anywhere in the box within
    // `radius` (an angle) of a point of it, from the linear function of the
    // direction that touches it at that point: the kinks of the grid the
    // radius may cross and the curvature of its cells on the sphere, and
    // `turn` for the linear function's own (its slope's size). HUGE_VAL
    // where the box holds a pole or a step of the table. The mean bound
    // below rests on the same kinks and curvature.
    double Deviation(const DirectionBox& box, double radius, double turn) const;
    // At most how far, on the mean over a set of directions in the box
    // within `radius` of its middle and about as wide on every side of it
    // (a sample cell), the lookup strays from the linear function of the
    // direction that touches it at the middle, with the box's largest
    // slope for its turn: the error of a sample at a cell's centre.
    // HUGE_VAL as Deviation.
    double MeanDeviation(const DirectionBox& box, double radius) const;
    // Whether MeanDeviation is within `tolerance`: given up as soon as a
    // part of it is not.
    bool MeanWithin(const DirectionBox& box, double radius, double tolerance) const;
    // Whether samples at the middles of cells of `radius` in the box are
    // proved within share × (reference + floor) of the cells' means, the
    // reference being the most over the box, or its least with `byLeast`:
    // the spread of the range (a sample and its cell's mean both lie in
    // it), or else MeanWithin, that far. The box's cells are found once for
    // both.
    bool SamplesWithin(const DirectionBox& box, double radius, double share, double floor,
                       bool byLeast) const;
    // The lookup integrated over the directions towards a convex
    // quadrilateral of a plane in front of the luminaire (its corners in
    // order round it, as vectors in the luminaire's frame): cd·sr in the
    // table's units, to within `share` of itself and `always` (cd·sr)
    // together, proved piece by piece. 0 unless IsResolved().
    double Integral(const double corners[4][3], double share, double always) const;

private:
    // The cell of the planes (of non-zero width) that holds c, with c
    // turned into the planes' range as x; cell `near` is tried first.
    size_t PlaneCell(double c, double& x, size_t near = SIZE_MAX) const;
    // The rows' largest values in [from, to], the cones being ascending.
    double RowsHighest(double from, double to) const;
    // The grid: node angles and values, with the cells' and the lines'
    // bounds; false when it is not the lookup.
    bool MakeGrid(const CLumDat& dat);
    // Takes out the steps whose two sides are alike; false when too few
    // nodes are left for a cell.
    bool DropEvenSteps();
    double Node(size_t k, size_t j) const { return m_value[k * m_planes.size() + j]; }
    // The lines of each family in a box: their jumps of the slope together
    // and the largest (per radian), and their least spacing (as arcs).
    struct LineFamilies {
        double sumG = 0.0, mostG = 0.0, stepG = 0.0;
        double sumC = 0.0, mostC = 0.0, stepC = 0.0;
        // The slope of the cone round a pole in the box (same round only).
        double pole = 0.0;
    };
    // The jumps of the slope a path of `radius` in the box can cross (per
    // radian), with the lines themselves in `families` when asked, and the
    // curvature there with the linear function's `turn` (its slope's size;
    // below 0, the box's largest); false where the box holds a pole or a
    // step, or once the part of either bound found so far (a pole's cone
    // and the curvature) passes `limit`.
    // The cells touched by a box: rows [k0, k1), planes [j0, j1) counted
    // on from j0 across the full turn (modulo the plane count).
    struct CellSpan {
        size_t k0 = 0, k1 = 0, j0 = 0, j1 = 0;
    };
    bool Strays(const DirectionBox& box, const CellSpan& span, double radius, double turn,
                double& kinks, double& curve, LineFamilies* families,
                double limit = HUGE_VAL) const;
    double MeanBound(const DirectionBox& box, const CellSpan& span, double radius,
                     double limit) const;
    // The box's cells; false when the box is empty or not finite.
    bool Cells(const DirectionBox& box, CellSpan& span) const;
    // The least and the most of the nodes round the cells.
    void RangeOf(const CellSpan& span, double& least, double& most) const;

    bool m_known = false;
    bool m_byCone = false; // C-gamma, not tilted: the cones are the angle
    int16_t m_coneSymmetry = 0;
    double m_max = 0.0;
    std::vector<double> m_cones;
    std::vector<double> m_rowMax;

    // The opened-out grid: g nodes from 0 to π, c nodes over one full turn
    // from m_planes.front() (the last node is the first plus 2π, with the
    // same values); two nodes at one angle are a step of the lookup.
    bool m_resolved = false;
    bool m_sameRound = false;
    std::vector<double> m_g;
    std::vector<double> m_planes;
    std::vector<double> m_value;
    // Per cell (rows × plane cells): the largest slope along g and along c
    // and the size of the cross term.
    std::vector<double> m_cellSlopeG, m_cellSlopeC, m_cellCross;
    // Per node: the jump of the slope along g across the cone line, and of
    // the slope along c across the plane line.
    std::vector<double> m_jumpG, m_jumpC;
    double m_minStepG = 0.0, m_minStepC = 0.0;
    // The integral along each plane of the lookup times sin g from g = 0 to
    // each node (per node, as the values), and the sines and cosines of the
    // nodes' angles: the lookup's integral over a set of directions runs round its
    // edge (intensity_integral.cpp).
    std::vector<double> m_cumulative;
    std::vector<double> m_sinG, m_cosG, m_sinC, m_cosC;
    // The integral along plane node j from g = 0 to g, in row k of the
    // grid, `past` its first cone.
    double Cumulative(size_t k, size_t j, double past, double cosG, double sinG) const;
    // The same as at − value cos g + slope (sin g − past cos g), with these
    // per node of a row (0 for a step's): what does not change along the
    // row, the value and the slope along g. And per row, 1 over its width
    // (0 for a step).
    std::vector<double> m_rowAt, m_rowValue, m_rowSlope, m_perG;
    // Per node row: the size of its cotangent (HUGE_VAL at a pole). Per
    // row of cells, over the full turn: the
    // largest slopes and cross term of its cells, and the largest jump of
    // the slope along c at its plane lines; per cone line, its largest
    // jump. A box round the axis takes these, not every cell.
    std::vector<double> m_cotG;
    // Per node row: its least and most value over the turn.
    std::vector<double> m_nodeRowLeast, m_nodeRowMost;
    std::vector<double> m_rowSlopeG, m_rowSlopeC, m_rowCross, m_rowJumpC, m_lineJumpG;
};

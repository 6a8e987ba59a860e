//-----------------------------------------------------------------------------
// The numeric values the drawing editors show for a drawing, in the order
// of their edits, and how edited values go back into the drawing. Lengths
// in metres, angles in degrees (the drawing stores radians).
//
//   rectangle: X, Y, Z of the first corner, length, width, rotation
//   arc:       X, Y, Z of the centre, radius, start angle, end angle
//   line:      X, Y, Z of point A, X, Y, Z of point B (world)
//   text:      X, Y, Z of the position
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

class CDrawing;

// The values of the drawing's kind; empty for an unknown kind.
std::vector<double> DrawingValues(const CDrawing& drawing);
// Writes the values of the drawing's kind; too few values change nothing.
// The placement's Tilt90, Tilt0 and Spin become 0 where the kind sets the
// angles; a line keeps its angles and gets A as its origin.
void SetDrawingValues(CDrawing& drawing, const std::vector<double>& values);
// A line with fewer than two points gets points at the origin up to two,
// as a new line has; other kinds are left alone.
void CompleteLinePoints(CDrawing& drawing);

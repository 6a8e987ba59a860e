//-----------------------------------------------------------------------------
// Analytic form factors between axis-aligned rectangles: from a point element
// to a rectangle (parallel or at right angles to the element), and the
// exchange A₁F₁₂ between two rectangles in parallel or perpendicular planes.
// The room's inter-reflection is built from these.
//-----------------------------------------------------------------------------
#pragma once

// Form factor from a point element to a rectangle in a plane at right angles
// to the element's plane. The rectangle spans x0..x1 along the element's
// normal and y0..y1 along the line both planes share; b is the element's
// coordinate along that line and c its distance from the rectangle's plane.
double PointToRectFactorPerpendicular(double x0, double x1, double y0, double y1, double b,
                                      double c);
// Form factor from a point element to the rectangle x0..x1 × y0..y1 in a
// parallel plane at distance d that it faces; (px, py) is the element's
// position in the rectangle's coordinates.
double PointToRectFactorParallel(double x0, double x1, double y0, double y1, double px, double py,
                                 double d);
// A₁F₁₂ (m²) between two rectangles in perpendicular planes whose edges run
// parallel to the planes' common line: rectangle 1 spans a0..a1 away from the
// line and b0..b1 along it, rectangle 2 c0..c1 along it and d0..d1 away.
double RectToRectExchangePerpendicular(double a0, double a1, double b0, double b1, double c0,
                                       double c1, double d0, double d1);
// A₁F₁₂ (m²) between the rectangle x0..x1 × y0..y1 and the rectangle
// x0′..x1′ × y0′..y1′ of a parallel plane at distance d, facing each other.
double RectToRectExchangeParallel(double x0, double x1, double y0, double y1, double xp0,
                                  double xp1, double yp0, double yp1, double d);

//-----------------------------------------------------------------------------
// One iso line: a polyline of equal value in result-frame coordinates, open
// or closed, with the point-in-polygon tests that nest closed lines.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector.h"

class CIsoLine {
public:
    float GetLevel() const { return m_level; }
    void SetLevel(float level) { m_level = level; }
    std::size_t GetPointCount() const { return m_points.size(); }
    const CVector2D& GetPoint(std::size_t k) const { return m_points[k]; }
    const std::vector<CVector2D>& GetPoints() const { return m_points; }
    // 1 when the last point joins the first.
    int16_t IsClosed() const { return m_closed; }
    void SetClosed(int16_t closed) { m_closed = closed; }
    // Two values the drawing code keeps with a line (k = 0 or 1); the tracer
    // leaves them 0 and copies them with the line.
    int32_t GetDrawValue(int k) const { return m_drawValues[k]; }
    void SetDrawValue(int k, int32_t value) { m_drawValues[k] = value; }

    void AddPoint(const CVector2D& point) { m_points.push_back(point); }
    // Appends every point of the other line.
    void AppendPoints(const CIsoLine& other);

    // 1 when the first of this line's points that is not on the other line's
    // boundary lies inside it; 0 when it lies outside or every point is on
    // the boundary.
    int16_t LiesInside(const CIsoLine& other) const;
    // 1 inside, −1 outside, 0 on the boundary (0.0001 tolerance) of this line
    // taken as a closed polygon.
    int ContainsPoint(const CVector2D& point) const;

private:
    float m_level = 0.0f;
    int16_t m_closed = 0;
    int32_t m_drawValues[2] = {0, 0};
    // Any length: a level may link up to 32400 segments into one line.
    std::vector<CVector2D> m_points;
};

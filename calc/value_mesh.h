//-----------------------------------------------------------------------------
// The surface of the mountain plot: one 3-D point per kept grid point plus a
// ring of points on the effective edges, heights scaled to the grid's size.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <vector>

#include "base/vector.h"
#include "calc/result_grid.h"

class CValueMesh {
public:
    // rows × columns points at (0, 0, 0), scale 1.0.
    void Allocate(int rows, int columns);
    void Free();
    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    // Row 0 lies on the lower effective edge, column 0 on the left one.
    const CVector3D& GetPoint(int row, int column) const { return m_points[row][column]; }
    CVector3D& GetPoint(int row, int column) { return m_points[row][column]; }

private:
    // Counts may exceed a 16-bit grid count by the two edge rows.
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<CVector3D>> m_points;
    float m_scale = 1.0f;
};

// Whether no active shape excludes grid point (i, j).
using PointIncludedTest = std::function<bool(int i, int j)>;

// Builds the mesh of the grid's kept points (value −1.0 where isIncluded says
// no; every point counts when it is empty), its effective edges and corners,
// with heights v × S for S = |B′ − C′| / (vmax + 1) × √((vmax + 1) × 0.001),
// each point taken to the world by toWorld; the scale becomes S × vmax. A
// grid with fewer than two points along a side gives an empty mesh.
CValueMesh BuildValueMesh(const CResultGrid& grid, const PointIncludedTest& isIncluded,
                          const FrameMapping& toWorld);

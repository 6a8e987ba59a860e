//-----------------------------------------------------------------------------
// Value grids for the plot tests: an axis-aligned grid in the result frame
// with values from a field function, owning its rows.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <vector>

#include "calc/result_grid.h"

class TestGrid {
public:
    // nAB × nAC points from (x0, y0) to (x1, y1); effective corners on the
    // outer points, or `outside` steps beyond them (0.5 for a room-coupled
    // grid, negative to lie inside).
    TestGrid(int nAB, int nAC, float x0, float y0, float x1, float y1,
             const std::function<float(float x, float y)>& field, float outside = 0.0f)
        : m_values(nAC, std::vector<float>(nAB)) {
        grid.a = {x0, y0};
        grid.b = {x1, y0};
        grid.c = {x0, y1};
        grid.countAB = nAB;
        grid.countAC = nAC;
        const float hx = nAB > 1 ? (x1 - x0) / (nAB - 1) * outside : 0.0f;
        const float hy = nAC > 1 ? (y1 - y0) / (nAC - 1) * outside : 0.0f;
        grid.cornerA = {x0 - hx, y0 - hy};
        grid.cornerB = {x1 + hx, y0 - hy};
        grid.cornerC = {x0 - hx, y1 + hy};
        for (int j = 0; j < nAC; ++j) {
            for (int i = 0; i < nAB; ++i) {
                const float x = nAB > 1 ? x0 + (x1 - x0) * i / (nAB - 1) : x0;
                const float y = nAC > 1 ? y0 + (y1 - y0) * j / (nAC - 1) : y0;
                m_values[j][i] = field(x, y);
            }
            m_rows.push_back(m_values[j].data());
        }
        grid.rows = m_rows.data();
    }
    TestGrid(const TestGrid&) = delete;
    TestGrid& operator=(const TestGrid&) = delete;

    float& At(int i, int j) { return m_values[j][i]; }

    CResultGrid grid;

private:
    std::vector<std::vector<float>> m_values;
    std::vector<const float*> m_rows;
};

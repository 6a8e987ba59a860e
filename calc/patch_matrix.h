//-----------------------------------------------------------------------------
// The room's patch matrix, kept by its symmetry: the diagonal A/ρ of every
// patch and six small tables of exchange factors A₁F₁₂ between reference
// pairs of patches. Every other pair of patches on two surfaces is a
// translation or mirror image of a reference pair, so the n × n matrix
// (mostly nonzero) takes O(n^1.5) floats instead of O(n²).
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kPatchSurfaces = 6;

class CPatchMatrix {
public:
    // The layout of a room of nx × ny × nz divisions; every value 0. The
    // patches follow each other surface by surface (floor, ceiling, left,
    // right, front, back wall); within a surface as the room numbers them.
    void SetLayout(int32_t nx, int32_t ny, int32_t nz);
    // No values, dimension 0.
    void Clear();
    int32_t GetDimension() const { return m_start[kPatchSurfaces]; }

    // The diagonal entry of patch p: A/ρ.
    float& Diagonal(int32_t p) { return m_diagonal[static_cast<size_t>(p)]; }
    // Exchange factors of the reference pairs (m²). The matrix entry of a
    // pair is minus its factor. d… are index differences along an axis;
    // i, j, k are patch indices along x, y, z.
    // Floor (0, 0) and ceiling (di, dj).
    float& FloorCeiling(int32_t di, int32_t dj) { return m_floorCeiling[At(dj, m_nx, di)]; }
    // Left wall (0, 0) and right wall (dj, dk).
    float& LeftRight(int32_t dj, int32_t dk) { return m_leftRight[At(dk, m_ny, dj)]; }
    // Front wall (0, 0) and back wall (di, dk).
    float& FrontBack(int32_t di, int32_t dk) { return m_frontBack[At(dk, m_nx, di)]; }
    // Floor (i, 0) and left wall (dj, k).
    float& FloorLeft(int32_t i, int32_t dj, int32_t k) {
        return m_floorLeft[At(At(i, m_nz, k), m_ny, dj)];
    }
    // Floor (0, j) and front wall (di, k).
    float& FloorFront(int32_t j, int32_t di, int32_t k) {
        return m_floorFront[At(At(j, m_nz, k), m_nx, di)];
    }
    // Left wall (j, 0) and front wall (i, dk).
    float& LeftFront(int32_t j, int32_t i, int32_t dk) {
        return m_leftFront[At(At(j, m_nx, i), m_nz, dk)];
    }

    // Entry (row, column), from 0, of the symmetric matrix.
    double GetEntry(int32_t row, int32_t column) const;
    // y = M x for vectors of the matrix's dimension. Each component is
    // summed on its own in one fixed order, so the product is the same
    // whether the worker threads share the rows or not.
    void Multiply(const double* x, double* y) const;

private:
    // One pair of surfaces: which table gives its entries and how the two
    // surfaces' patch indices reach the table.
    struct Pair;
    static size_t At(int32_t row, int32_t columns, int32_t column) {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) +
               static_cast<size_t>(column);
    }
    std::vector<Pair> Pairs() const;
    int SurfaceOf(int32_t p) const;
    // The off-diagonal parts of rows `row` .. `row` + Rows − 1 of M x (one
    // surface's), negated: each the pairs' table values times x over the
    // other surfaces, in the pairs' order, whatever the rows taken with it.
    template <int Rows>
    void RowSums(const std::vector<Pair>& pairs, int32_t row, const double* x, double* sums) const;

    int32_t m_nx = 0, m_ny = 0, m_nz = 0;
    std::array<int32_t, kPatchSurfaces + 1> m_start = {};
    std::vector<float> m_diagonal;
    std::vector<float> m_floorCeiling, m_leftRight, m_frontBack;
    std::vector<float> m_floorLeft, m_floorFront, m_leftFront;
};

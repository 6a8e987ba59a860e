// The mountain-plot mesh and the quadrilateral interpolation against hand
// values.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/value_mesh.h"
#include "grid_fixture.h"

namespace {

constexpr float kValueTol = 1e-4f;

// Moves frame points into the world by a fixed shift.
const CVector3D kShift(100, 200, 3);
const FrameMapping kToWorld = [](const CVector3D& p) { return p + kShift; };

TEST(InterpolateQuad, BilinearOnARectangleAndMeanOfBothOrdersOtherwise) {
    const CVector2D p0(0, 0), p1(1, 0), p2(1, 1), p3(0, 1);
    // Bilinear: 0·.75·.5 + 10·.25·.5 + 30·.25·.5 + 20·.75·.5.
    EXPECT_NEAR(InterpolateQuad(p0, p1, p2, p3, {0.25f, 0.5f}, 0, 10, 30, 20), 12.5f, kValueTol);
    // Extrapolation below zero is cut to 0.
    EXPECT_EQ(InterpolateQuad(p0, p1, p2, p3, {-1, -1}, 0, 10, 30, 20), 0.0f);
    // A quadrilateral with P3 higher than P2: x-first gives 2.125, y-first
    // 2.875 (worked by hand), the result their mean.
    EXPECT_NEAR(InterpolateQuad({0, 0}, {2, 0}, {2, 1}, {0, 2}, {1.5f, 0.5f}, 0, 4, 0, 10), 2.5f,
                kValueTol);
}

class RoomCoupledMesh : public ::testing::Test {
protected:
    // Points at the centres of 1 m cells tiling 3 × 2 m: effective corners
    // (0, 0), (3, 0), (0, 2), (3, 2), half a step outside the points.
    RoomCoupledMesh()
        : g(
              3, 2, 0.5f, 0.5f, 2.5f, 1.5f, [](float, float) { return 0.0f; }, 0.5f) {
        const float values[2][3] = {{10, 20, 40}, {30, 50, 60}};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                g.At(i, j) = values[j][i];
    }
    TestGrid g;
};

TEST_F(RoomCoupledMesh, MatchesHandValues) {
    const CValueMesh mesh = BuildValueMesh(g.grid, {}, kToWorld);
    // nAB + 2 columns and nAC + 2 rows.
    ASSERT_EQ(mesh.GetColumnCount(), 5);
    ASSERT_EQ(mesh.GetRowCount(), 4);

    // Edges extrapolate half a step: 1.5·outer − 0.5·inner. Corners are the
    // bilinear extrapolation of the nearest cell (A′ would be −2.5: cut to 0).
    const float expectedValues[4][5] = {
        {0.0f, 0, 5, 30, 42.5f},
        {5, 10, 20, 40, 50},
        {20, 30, 50, 60, 65},
        {27.5f, 40, 65, 70, 72.5f},
    };
    const float xs[5] = {0, 0.5f, 1.5f, 2.5f, 3};
    const float ys[4] = {0, 0.5f, 1.5f, 2};
    // S = |B′ − C′| / (vmax + 1) · √((vmax + 1) · 0.001) with vmax 72.5.
    const double s = std::sqrt(13.0) / 73.5 * std::sqrt(73.5 * 0.001);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
            const CVector3D& p = mesh.GetPoint(r, c);
            EXPECT_NEAR(p.x, xs[c] + kShift.x, kValueTol);
            EXPECT_NEAR(p.y, ys[r] + kShift.y, kValueTol);
            EXPECT_NEAR(p.z, expectedValues[r][c] * s + kShift.z, kValueTol);
        }
    }
    EXPECT_NEAR(mesh.GetScale(), s * 72.5, kValueTol);
}

TEST_F(RoomCoupledMesh, ExcludedPointsSitAtMinusOne) {
    const CValueMesh mesh = BuildValueMesh(
        g.grid, [](int i, int j) { return !(i == 1 && j == 0); }, kToWorld);
    const double s = std::sqrt(13.0) / 73.5 * std::sqrt(73.5 * 0.001);
    EXPECT_NEAR(mesh.GetPoint(1, 2).z, -1.0 * s + kShift.z, kValueTol);
    // Its neighbours and the edges keep the stored values.
    EXPECT_NEAR(mesh.GetPoint(1, 1).z, 10 * s + kShift.z, kValueTol);
    EXPECT_NEAR(mesh.GetPoint(0, 2).z, 5 * s + kShift.z, kValueTol);
}

TEST(ValueMesh, CornersOnThePointsRepeatTheOuterValues) {
    TestGrid g(3, 3, 0, 0, 2, 2, [](float x, float y) { return 1 + x + 10 * y; });
    const CValueMesh mesh = BuildValueMesh(g.grid, {}, [](const CVector3D& p) { return p; });
    ASSERT_EQ(mesh.GetColumnCount(), 5);
    ASSERT_EQ(mesh.GetRowCount(), 5);
    // vmax = 23 at (2, 2); |B′ − C′| = √8.
    const double s = std::sqrt(8.0) / 24 * std::sqrt(24 * 0.001);
    EXPECT_NEAR(mesh.GetPoint(0, 0).z, 1 * s, kValueTol);  // A′ = grid point A
    EXPECT_NEAR(mesh.GetPoint(2, 0).z, 11 * s, kValueTol); // left edge, middle row
    EXPECT_NEAR(mesh.GetPoint(2, 0).x, 0.0f, kValueTol);
    EXPECT_NEAR(mesh.GetPoint(4, 4).z, 23 * s, kValueTol);
    EXPECT_NEAR(mesh.GetScale(), 23 * s, kValueTol);
}

TEST(ValueMesh, CornersInsideDropOuterColumnsAndInterpolateTheEdge) {
    // Left and right effective edges a third of a step inside: the mesh
    // keeps columns 1 … 3 and the edges interpolate between the outer two.
    TestGrid g(5, 3, 0, 0, 4, 2, [](float x, float) { return 10 * x; });
    g.grid.cornerA.x = 1.0f / 3;
    g.grid.cornerC.x = 1.0f / 3;
    g.grid.cornerB.x = 4 - 1.0f / 3;
    const CValueMesh mesh = BuildValueMesh(g.grid, {}, [](const CVector3D& p) { return p; });
    ASSERT_EQ(mesh.GetColumnCount(), 5);
    ASSERT_EQ(mesh.GetRowCount(), 5);
    // vmax = 40 · 11/12 on the right edge; |B′ − C′| = √((11/3 − 1/3)² + 4).
    const double vmax = 10 * (4 - 1.0 / 3);
    const double s = std::hypot(10.0 / 3, 2.0) / (vmax + 1) * std::sqrt((vmax + 1) * 0.001);
    EXPECT_NEAR(mesh.GetPoint(1, 0).x, 1.0f / 3, kValueTol);
    EXPECT_NEAR(mesh.GetPoint(1, 0).z, 10.0 / 3 * s, kValueTol);
    EXPECT_NEAR(mesh.GetPoint(1, 1).x, 1.0f, kValueTol);
    EXPECT_NEAR(mesh.GetPoint(1, 4).z, vmax * s, kValueTol);
    EXPECT_NEAR(mesh.GetScale(), vmax * s, 1e-3);
}

TEST(ValueMesh, GridsWithOnePointAlongASideGiveNoMesh) {
    for (const auto& [nAB, nAC] : {std::pair{1, 5}, std::pair{5, 1}, std::pair{1, 1}}) {
        TestGrid g(
            nAB, nAC, 0, 0, 4, 4, [](float x, float) { return x; }, 0.5f);
        const CValueMesh mesh = BuildValueMesh(g.grid, {}, kToWorld);
        EXPECT_EQ(mesh.GetColumnCount(), 0);
        EXPECT_EQ(mesh.GetRowCount(), 0);
    }
}

TEST(ValueMesh, AllocateCopyAndFree) {
    CValueMesh mesh;
    mesh.SetScale(7);
    mesh.Allocate(2, 3);
    EXPECT_EQ(mesh.GetRowCount(), 2);
    EXPECT_EQ(mesh.GetColumnCount(), 3);
    EXPECT_EQ(mesh.GetScale(), 1.0f);
    EXPECT_TRUE(mesh.GetPoint(1, 2).IsZero());
    mesh.GetPoint(1, 2) = CVector3D(1, 2, 3);
    CValueMesh copy = mesh;
    copy.GetPoint(1, 2) = CVector3D(9, 9, 9);
    EXPECT_TRUE(mesh.GetPoint(1, 2) == CVector3D(1, 2, 3));
    CValueMesh assigned;
    assigned = mesh;
    EXPECT_TRUE(assigned.GetPoint(1, 2) == CVector3D(1, 2, 3));
    mesh.Free();
    EXPECT_EQ(mesh.GetRowCount(), 0);
    EXPECT_EQ(mesh.GetColumnCount(), 0);
    EXPECT_EQ(assigned.GetRowCount(), 2);
}

} // namespace

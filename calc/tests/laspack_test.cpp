// The LASPack-shaped solver front: vectors from 1, the conjugate-gradient
// iteration on a patch matrix with its accuracy, its iteration limit and
// its start value, and what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/laspack.h"
#include "calc/room.h"

namespace {

// A built patch matrix of a 5 × 4 × 3 m room at Normal accuracy.
struct Patches {
    Patches() {
        room.SetWidth(5);
        room.SetLength(4);
        room.SetHeight(3);
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, 0.3f + 0.1f * s);
        uint32_t code = 0;
        room.BuildPatchMatrix({}, code);
        n = Q_GetDim(room.GetPatchMatrix());
        V_Constr(&x, "x", n, Normal, True);
        V_Constr(&b, "b", n, Normal, True);
        // Light on the floor only.
        for (size_t i = 1; i <= n / 6; ++i)
            V_SetCmp(&b, i, 100.0);
    }
    // |b − A x| / |b|, computed anew.
    double Residual() const {
        std::vector<double> ax(n);
        room.GetPatchMatrix()->Patches.Multiply(x.Cmp.data(), ax.data());
        double r = 0.0, norm = 0.0;
        for (size_t i = 0; i < n; ++i) {
            r += (b.Cmp[i] - ax[i]) * (b.Cmp[i] - ax[i]);
            norm += b.Cmp[i] * b.Cmp[i];
        }
        return std::sqrt(r / norm);
    }
    Vector* Solve(int maxIter) {
        return CGIter(room.GetPatchMatrix(), &x, &b, maxIter, nullptr, 1.2);
    }

    CRoom room;
    size_t n = 0;
    Vector x, b;
};

TEST(LASPack, VectorsCountFromOne) {
    Vector v;
    V_Constr(&v, "v", 3, Normal, True);
    EXPECT_EQ(v.Name, "v");
    EXPECT_EQ(V_GetDim(&v), 3u);
    V_SetCmp(&v, 1, 1.5);
    V_SetCmp(&v, 3, -2.0);
    V_SetCmp(&v, 0, 9.0); // out of range: ignored
    V_SetCmp(&v, 4, 9.0);
    EXPECT_EQ(V_GetCmp(&v, 1), 1.5);
    EXPECT_EQ(V_GetCmp(&v, 2), 0.0);
    EXPECT_EQ(V_GetCmp(&v, 3), -2.0);
    EXPECT_EQ(V_GetCmp(&v, 4), 0.0);
    V_Destr(&v);
    EXPECT_EQ(V_GetDim(&v), 0u);
}

TEST(LASPack, MatrixElementsCountFromOneAndAreSymmetric) {
    Patches p;
    const QMatrix* q = p.room.GetPatchMatrix();
    EXPECT_EQ(q->Symmetry, True);
    EXPECT_EQ(Q_GetEl(q, 1, p.n), q->Patches.GetEntry(0, static_cast<int32_t>(p.n) - 1));
    EXPECT_EQ(Q_GetEl(q, 2, p.n - 1), Q_GetEl(q, p.n - 1, 2));
    EXPECT_LT(Q_GetEl(q, 1, p.n), 0.0);
    EXPECT_EQ(Q_GetEl(q, 0, 1), 0.0);
    EXPECT_EQ(Q_GetEl(q, 1, p.n + 1), 0.0);
}

TEST(LASPack, IteratesToTheAccuracy) {
    Patches p;
    SetRTCAccuracy(1e-8);
    EXPECT_EQ(p.Solve(1000), &p.x);
    EXPECT_GT(GetLastNoIter(), 1);
    EXPECT_LE(GetLastAccuracy(), 1e-8);
    // The reported accuracy is the iteration's own; the true residual agrees.
    EXPECT_LT(p.Residual(), 1e-7);
    // From the solution there is nothing left to do.
    SetRTCAccuracy(1e-6);
    const std::vector<double> solution = p.x.Cmp;
    p.Solve(1000);
    EXPECT_EQ(GetLastNoIter(), 0);
    EXPECT_EQ(p.x.Cmp, solution);
}

// Cut short, the iteration leaves its last iterate and says how far it got.
TEST(LASPack, KeepsTheLastIterateWhenCutShort) {
    Patches p;
    SetRTCAccuracy(1e-8);
    p.Solve(2);
    EXPECT_EQ(GetLastNoIter(), 2);
    EXPECT_GT(GetLastAccuracy(), 1e-8);
    const double residual = p.Residual();
    EXPECT_GT(residual, 1e-8);
    EXPECT_LT(residual, 1.0) << "two steps from zero reduce the residual";
    EXPECT_NE(p.x.Cmp, std::vector<double>(p.n, 0.0));
}

// The iteration check is asked before every product (the start's residual,
// then one per iteration); false ends the iteration with x at the last
// iterate, and an empty check asks nothing.
TEST(LASPack, TheIterationCheckStopsTheIteration) {
    Patches p;
    SetRTCAccuracy(1e-8);
    int asked = 0;
    SetRTCIterationCheck([&] { return ++asked < 4; });
    p.Solve(1000);
    SetRTCIterationCheck({});
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(GetLastIterStopped());
    EXPECT_EQ(GetLastNoIter(), 2);
    EXPECT_GT(GetLastAccuracy(), 1.0);
    const double residual = p.Residual();
    EXPECT_GT(residual, 1e-8);
    EXPECT_LT(residual, 1.0) << "two steps from zero reduce the residual";

    p.Solve(1000);
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(GetLastIterStopped());
    EXPECT_LE(GetLastAccuracy(), 1e-8);
}

TEST(LASPack, VectorsOfAnotherDimensionAreLeftAlone) {
    Patches p;
    Vector shortX;
    V_Constr(&shortX, "x", p.n - 1, Normal, True);
    CGIter(p.room.GetPatchMatrix(), &shortX, &p.b, 100, nullptr, 1.2);
    EXPECT_EQ(GetLastNoIter(), 0);
    EXPECT_GT(GetLastAccuracy(), 1.0);
    EXPECT_EQ(shortX.Cmp, std::vector<double>(p.n - 1, 0.0));
}

} // namespace

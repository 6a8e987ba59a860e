// The analytic form factors against published values and limits: unit
// squares facing and at right angles, a point under an infinite plane and
// beside a half plane, edge-on rectangles, reciprocity, and closure of the
// exchange factors of a box.
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "calc/form_factors.h"

namespace {

// Published exchange factors of unit squares are given to five places.
constexpr double kTableTol = 1e-5;
// A plane of ±10000 m stands for an infinite one: the missing part of the
// view is about 1/10000 of the hemisphere.
constexpr double kLimitTol = 2e-4;
// The closed forms agree with each other to double rounding.
constexpr double kExactTol = 1e-9;
constexpr double kBig = 10000.0;

TEST(FormFactors, UnitSquaresFacingAtDistanceOne) {
    EXPECT_NEAR(RectToRectExchangeParallel(0, 1, 0, 1, 0, 1, 0, 1, 1), 0.19982, kTableTol);
}

TEST(FormFactors, UnitSquaresAtRightAnglesWithACommonEdge) {
    EXPECT_NEAR(RectToRectExchangePerpendicular(0, 1, 0, 1, 0, 1, 0, 1), 0.20004, kTableTol);
}

TEST(FormFactors, PointUnderAnInfinitePlaneSeesItWhole) {
    for (double d : {0.5, 1.0, 3.0})
        EXPECT_NEAR(PointToRectFactorParallel(-kBig, kBig, -kBig, kBig, 0, 0, d), 1.0, kLimitTol)
            << d;
}

TEST(FormFactors, PointBesideAHalfPlaneAtRightAnglesSeesHalf) {
    for (double c : {0.5, 1.0, 3.0})
        EXPECT_NEAR(PointToRectFactorPerpendicular(0, kBig, -kBig, kBig, 0, c), 0.5, kLimitTol)
            << c;
}

// A point in the rectangle's plane, beside it: nothing is seen.
TEST(FormFactors, RectangleSeenEdgeOnGivesNothing) {
    EXPECT_EQ(PointToRectFactorParallel(0, 1, 0, 1, 2.0, 0.5, 0.0), 0.0);
    EXPECT_EQ(PointToRectFactorParallel(0, 1, 0, 1, 2.0, 3.0, 0.0), 0.0);
    EXPECT_EQ(PointToRectFactorPerpendicular(1, 2, 0, 1, 0.5, 0.0), 0.0);
}

// The point factor of a small square at distance d ≈ area / (π d²).
TEST(FormFactors, SmallSquareFarAwayIsAPointSource) {
    const double side = 0.01, d = 2.0, a = side * side;
    EXPECT_NEAR(PointToRectFactorParallel(-side / 2, side / 2, -side / 2, side / 2, 0, 0, d),
                a / (kPi * d * d), 1e-6 * a);
}

TEST(FormFactors, ExchangeIsTheSameFromEitherSide) {
    // Two rectangles of different sizes, offset in both directions.
    EXPECT_NEAR(RectToRectExchangeParallel(0, 2, 0, 1, 1.5, 3, -0.5, 0.5, 1.7),
                RectToRectExchangeParallel(1.5, 3, -0.5, 0.5, 0, 2, 0, 1, 1.7), kExactTol);
    // Rectangle 1 away a, along b; rectangle 2 along c, away d: swapping the
    // roles swaps (a, b) with (d, c).
    EXPECT_NEAR(RectToRectExchangePerpendicular(0.5, 2, 0, 1, 0.5, 3, 0, 1.5),
                RectToRectExchangePerpendicular(0, 1.5, 0.5, 3, 0, 1, 0.5, 2), kExactTol);
}

// The exchange factors of the floor of a box with the five other faces add
// up to the floor's area (every ray from the floor ends on the box).
TEST(FormFactors, FloorOfABoxExchangesItsWholeArea) {
    const double w = 3.0, l = 2.0, h = 1.5;
    const double ceiling = RectToRectExchangeParallel(0, w, 0, l, 0, w, 0, l, h);
    const double walls = 2 * RectToRectExchangePerpendicular(0, w, 0, l, 0, l, 0, h) +
                         2 * RectToRectExchangePerpendicular(0, l, 0, w, 0, w, 0, h);
    EXPECT_NEAR((ceiling + walls) / (w * l), 1.0, 1e-9);
}

// Splitting a rectangle splits its factors: the sum of the parts is the
// whole, for both closed forms and both point factors.
TEST(FormFactors, PartsAddUpToTheWhole) {
    EXPECT_NEAR(RectToRectExchangeParallel(0, 2, 0, 1, 0, 2, 0, 1, 1),
                RectToRectExchangeParallel(0, 2, 0, 1, 0, 1, 0, 1, 1) +
                    RectToRectExchangeParallel(0, 2, 0, 1, 1, 2, 0, 1, 1),
                kExactTol);
    EXPECT_NEAR(RectToRectExchangePerpendicular(0, 1, 0, 2, 0, 2, 0, 1),
                RectToRectExchangePerpendicular(0, 1, 0, 2, 0, 1, 0, 1) +
                    RectToRectExchangePerpendicular(0, 1, 0, 2, 1, 2, 0, 1),
                kExactTol);
    EXPECT_NEAR(PointToRectFactorParallel(0, 2, 0, 1, 0.3, 0.4, 0.8),
                PointToRectFactorParallel(0, 1, 0, 1, 0.3, 0.4, 0.8) +
                    PointToRectFactorParallel(1, 2, 0, 1, 0.3, 0.4, 0.8),
                1e-7);
    EXPECT_NEAR(PointToRectFactorPerpendicular(0, 2, -1, 1, 0.2, 0.6),
                PointToRectFactorPerpendicular(0, 1, -1, 1, 0.2, 0.6) +
                    PointToRectFactorPerpendicular(1, 2, -1, 1, 0.2, 0.6),
                kExactTol);
}

} // namespace

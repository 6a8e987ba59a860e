// Checks of the luminaire tests: points within the single-precision slack
// of the frame transforms, and placements whose axis passes through a point.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "model/luminaire.h"

// Points through single-precision transforms and centimetre rounding, metres.
constexpr float kLumPointTolerance = 1e-5f;
// Sideways miss of an aimed axis, as a fraction of the distance.
constexpr double kAimTolerance = 1e-4;

inline ::testing::AssertionResult Near(const CVector3D& a, const CVector3D& b) {
    if (a.IsNear(b, kLumPointTolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// The downward axis of placement i passes through the point.
inline ::testing::AssertionResult AimsAt(const CLum& lum, int i, const CVector3D& point) {
    const CVector3D local = lum.GetPlacement(i).ToLocal(point);
    if (std::hypot(local.x, local.y) < kAimTolerance * local.Length() && local.z < 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "placement " << i << " misses by (" << local.x << ", " << local.y << ")";
}

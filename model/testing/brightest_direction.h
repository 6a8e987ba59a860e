// Test helper: the direction in which a luminaire's placement sends the most
// light, searched over the whole sphere with the light the calculation
// takes (CLum::LightTowards), knowing nothing of frames or B angles; and an
// axial spot to search it on.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/numbers.h"
#include "base/vector.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/lum_type_fixture.h"

// An axial spot of 1000 lm: its peak straight down, half of it 12° off the
// axis, nothing above the horizontal; sampled every 2.5° like a measured
// file.
inline CLumDat* AxialSpotDataSet() {
    return RotationalDataSet(
        [](double g) { return g < kPi / 2 ? 1000.0 * std::exp(-std::pow(g / 0.25, 2)) : 0.0; },
        1000.0f, 1, 2.5);
}

// The intensity (cd) of placement i towards the unit direction: the
// illuminance 1 m away on a plane facing the source; 0 where there is none.
inline double IntensityOfPlacement(const CLum& lum, int i, const CVector3D& direction) {
    static const CListObstacle kNoObstacles;
    int count = 0;
    CVector3D e;
    uint32_t code = 0;
    if (!lum.LightTowards(i, lum.GetPosition(i) + direction, 0, kInterpolateBilinear, kNoObstacles,
                          count, &e, 0, code) ||
        count != 1)
        return 0.0;
    return e.Length();
}

// The unit direction of the largest intensity of placement i: the best of a
// grid every 2° over the sphere, then refined by steps about two axes across
// the direction, each step halved when none brightens it, down to 1e-6 rad.
inline CVector3D BrightestDirection(const CLum& lum, int i) {
    constexpr double kCoarseStep = 2.0 * kRadPerDeg;
    constexpr double kFinestStep = 1e-6;
    const auto along = [](double theta, double phi) {
        return CVector3D(static_cast<float>(std::sin(theta) * std::cos(phi)),
                         static_cast<float>(std::sin(theta) * std::sin(phi)),
                         static_cast<float>(-std::cos(theta)));
    };
    CVector3D best = along(0.0, 0.0);
    double brightest = IntensityOfPlacement(lum, i, best);
    for (double theta = 0.0; theta <= kPi; theta += kCoarseStep)
        for (double phi = 0.0; phi < kTwoPi; phi += kCoarseStep) {
            const CVector3D d = along(theta, phi);
            const double v = IntensityOfPlacement(lum, i, d);
            if (v > brightest)
                best = d, brightest = v;
        }
    for (double step = kCoarseStep; step > kFinestStep;) {
        // Two unit axes across the direction.
        CVector3D a = std::fabs(best.z) < 0.9f ? CVector3D(0, 0, 1) : CVector3D(1, 0, 0);
        a = a - a.Dot(best) * best;
        a.Normalize();
        const CVector3D b = Cross(best, a);
        bool brighter = false;
        for (const CVector3D& across : {a, -a, b, -b}) {
            CVector3D d = static_cast<float>(std::cos(step)) * best +
                          static_cast<float>(std::sin(step)) * across;
            d.Normalize();
            const double v = IntensityOfPlacement(lum, i, d);
            if (v > brightest) {
                best = d, brightest = v, brighter = true;
                break;
            }
        }
        if (!brighter)
            step /= 2;
    }
    return best;
}

// The angle between two directions, radians.
inline double AngleBetween(const CVector3D& a, const CVector3D& b) {
    return std::atan2(static_cast<double>(Cross(a, b).Length()), static_cast<double>(a.Dot(b)));
}

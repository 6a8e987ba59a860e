// A photometric data set for the benchmarks: a table of 24 C-planes ×
// 37 cones (15° × 5°) of a lamp of the flux given, each intensity from a
// function of the cone angle γ and the plane's index.
#pragma once

#include <cstdint>
#include <functional>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

inline CLumDat* TableDataSet(float lampFluxLm,
                             const std::function<double(double gamma, int plane)>& intensity) {
    auto* d = new CLumDat;
    constexpr int planes = 24, cones = 37;
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymNone, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetLampFlux(lampFluxLm);
    d->SetNrOfLamps(1);
    d->AllocateTable(cones, planes);
    for (int j = 0; j < planes; ++j)
        d->GetPlaneAngles()[j] = j * 2 * kPi / planes;
    for (int i = 0; i < cones; ++i) {
        const double g = kPi * i / (cones - 1);
        d->GetConeAngles()[i] = g;
        for (int j = 0; j < planes; ++j)
            d->GetRow(static_cast<int16_t>(i))[j] = static_cast<float>(intensity(g, j));
    }
    d->UpdateTableFlags();
    return d;
}

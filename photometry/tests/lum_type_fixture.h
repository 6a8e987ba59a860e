// Luminaire types over rotationally symmetric distributions with known
// integrals, for the tests of types, luminaires and switching modes.
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/tests/table_builder.h"

// cd per 1000 lm of the isotropic distribution: 1000 lm over the sphere,
// a light output ratio of 1.
constexpr double kIsotropicPerKlm = 1000.0 / (4 * kPi);
// cd per 1000 lm of the Lambertian distribution at its peak: π × 300 =
// 942.5 lm per 1000 lm, all downwards.
constexpr double kPeakPerKlm = 300.0;

// I(gamma) the same in every C plane, sampled every stepDeg degrees over
// the whole sphere; lumen basis 1000 lm, `lamps` lamps of `lampFlux` lm,
// and the flux code computed from the table.
inline CLumDat* RotationalDataSet(const std::function<double(double gamma)>& f, float lampFlux,
                                  int16_t lamps, double stepDeg = 1.0) {
    auto* d = new CLumDat;
    FillTable(*d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0.0, kPi}, stepDeg),
              [&](double, double gamma) { return f(gamma); });
    d->SetLampFlux(lampFlux);
    d->SetNrOfLamps(lamps);
    // As a file reader leaves it: the flux code from the table.
    d->ComputeCIECodes();
    d->ClearModified();
    return d;
}

// The same intensity in every direction.
inline CLumDat* IsotropicDataSet(float lampFlux, int16_t lamps = 1) {
    return RotationalDataSet([](double) { return kIsotropicPerKlm; }, lampFlux, lamps);
}

// I0·cos(gamma) below the horizontal, nothing above.
inline CLumDat* LambertianDataSet(float lampFlux, int16_t lamps = 1) {
    return RotationalDataSet(
        [](double g) { return g <= kPi / 2 ? kPeakPerKlm * std::cos(g) : 0.0; }, lampFlux, lamps);
}

// The isotropic intensity above the horizontal, nothing below: no light
// reaches a road or the ground under the luminaire.
inline CLumDat* UpwardDataSet(float lampFlux, int16_t lamps = 1) {
    return RotationalDataSet([](double g) { return g > kPi / 2 ? kIsotropicPerKlm : 0.0; },
                             lampFlux, lamps);
}

inline std::unique_ptr<CLumType> TypeOf(CLumDat* d, int16_t convention = 1) {
    auto t = std::make_unique<CLumType>(d);
    t->SetAimingConvention(convention);
    return t;
}

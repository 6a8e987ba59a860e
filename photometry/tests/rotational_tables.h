// Rotationally symmetric data sets over 0 to 180 degrees in steps of 1
// degree, sampled from a few distributions whose array illuminance and flux
// shares are known in closed form.
#pragma once

#include <cmath>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/table_builder.h"

// Fills d with intensity(γ) cd/klm at every cone.
inline void FillRotational(CLumDat& d, double (*intensity)(double gamma)) {
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 1),
              [&](double, double g) { return intensity(g); });
}
// 1000/π cd/klm × cos γ: 1000 lm, all downwards; the share within γ is sin² γ.
inline double Lambertian(double g) {
    return g <= kPi / 2 ? 1000.0 / kPi * std::cos(g) : 0.0;
}
// 1000/2π cd/klm below the horizon: E = I / d³ on a plane 1 m below.
inline double Hemisphere(double g) {
    return g <= kPi / 2 + 1e-9 ? 1000.0 / (2 * kPi) : 0.0;
}
// Constant illuminance on the plane out to 80 degrees: a very wide spread.
inline double WideSpread(double g) {
    return g <= 80 * kDeg + 1e-9 ? 10.0 / std::pow(std::cos(g), 3) : 0.0;
}

//-----------------------------------------------------------------------------
// Analytic luminaires for the diagram tests: data sets whose tables sample a
// known distribution, and the surfaces the diagrams are drawn on (an image
// or a PDF page in MM_LOMETRIC with the origin at the top-left corner).
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "base/numbers.h"
#include "photometry/tests/table_builder.h"
#include "platform/surface_dc.h"

// Rotationally symmetric: peak cd/klm straight down, falling as cos^n to
// nothing at the horizontal.
inline void FillDownlight(CLumDat& d, double peak, double n) {
    FillTable(
        d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 5),
        [=](double, double g) { return g < kPi / 2 ? peak * std::pow(std::cos(g), n) : 0.0; });
}

// No symmetry: a beam of peak cd/klm at gamma 30 degrees, strongest in the
// plane C = cMax (degrees), with some light everywhere below.
inline void FillAsymmetric(CLumDat& d, double peak, double cMax) {
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 15), Cover({0, kPi}, 5),
              [=](double c, double g) {
                  const double beam = std::exp(-std::pow((g - kPi / 6) / 0.35, 2));
                  const double across = 0.5 * (1.0 + std::cos(c - cMax * kDeg));
                  return g < kPi / 2 ? peak * (0.25 + 0.75 * across) * beam : 0.0;
              });
}

// A floodlight in B-beta terms: a beam of peak cd/klm around B = 0, beta = 0,
// narrower across (beta) than along (B), aimed at the B angle (degrees).
inline void FillFloodlight(CLumDat& d, double peak, double bAngleDeg) {
    FillTable(d, kSystemBBeta, kSymNone, kSymNone, Cover({-kPi / 2, kPi / 2}, 5),
              Cover({-kPi / 2, kPi / 2}, 5), [=](double b, double beta) {
                  return peak * std::exp(-std::pow(b / 0.5, 2)) *
                         std::exp(-std::pow(beta / 0.3, 2));
              });
    d.SetBAngle(bAngleDeg * kDeg);
}

// Where the pictures go.
inline std::string DrawnPath(const std::string& name) {
    std::filesystem::create_directories(ORV_DRAWING_TEST_OUTPUT);
    return std::string(ORV_DRAWING_TEST_OUTPUT) + "/" + name;
}

// Photometric data sets of the sample projects.
#include "project/sample_lum_dat.h"

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {
// Builds a photometric table from an intensity formula. The formula is sampled at each cone angle,
// the flux of the samples is integrated, and the samples are scaled to the wanted light output
// ratio as they enter a new CLumDat.
constexpr int16_t kConeSteps = 73; // every 2.5° from 0° to 180°
} // namespace

CLumDat* RotationalLumDat(const std::function<double(double gamma)>& shape, double lightOutputRatio,
                          float lampFlux, float powerW, const std::string& housingName,
                          const std::string& lampName) {
    std::vector<double> gammas(kConeSteps), values(kConeSteps);
    for (int16_t i = 0; i < kConeSteps; ++i) {
        gammas[i] = kPi * i / (kConeSteps - 1);
        values[i] = shape(gammas[i]);
    }
    // Flux of the shape: 2π ∫ I(γ) sin γ dγ, by trapezoids.
    double flux = 0.0;
    for (int16_t i = 0; i + 1 < kConeSteps; ++i)
        flux += 0.5 * (values[i] * std::sin(gammas[i]) + values[i + 1] * std::sin(gammas[i + 1])) *
                (gammas[i + 1] - gammas[i]);
    flux *= 2.0 * kPi;
    // A shape flux of 2000 with a ratio of 0.8 gives 800 / 2000 = 0.4. A shape without light gives
    // 0, and so a table of zeros instead of a division by zero.
    const double scale = flux > 0.0 ? lightOutputRatio * 1000.0 / flux : 0.0;

    auto* d = new CLumDat;
    d->Reset();
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymRotational, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetHousingName(housingName);
    d->SetLampName(lampName);
    d->SetLampFlux(lampFlux);
    d->SetNrOfLamps(1);
    d->SetPowerConsumption(powerW);
    // One plane is enough for a rotational table. The allocation comes before the angles and rows
    // that are written into it.
    d->AllocateTable(kConeSteps, 1);
    d->GetPlaneAngles()[0] = 0.0;
    for (int16_t i = 0; i < kConeSteps; ++i) {
        d->GetConeAngles()[i] = gammas[i];
        d->GetRow(i)[0] = static_cast<float>(values[i] * scale);
    }
    d->UpdateTableFlags();
    d->ComputeCIECodes();
    d->ClearModified();
    return d;
}

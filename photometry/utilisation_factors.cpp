//-----------------------------------------------------------------------------
// Utilisation factors of the floor, walls and ceiling of a rectangular room
// lit by a regular array of one luminaire type, with the direct share by the
// CIE flux code or by zonal multipliers.
//-----------------------------------------------------------------------------
#include "photometry/utilisation_factors.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "photometry/array_uniformity.h"
#include "photometry/lum_dat.h"
#include "photometry/uf_tables.h"

namespace {

constexpr float kEps = kFloatEpsilon;
// The flux-code coefficients are in thousandths.
constexpr float kPerMille = 0.001f;

// Form factor between the floor and the ceiling of a cavity of room index u.
float CavityFormFactor(float u) {
    return 0.47f * std::exp(-0.595f / u) + 0.503f * std::exp(-1.35f / u) + 0.026f;
}

} // namespace

float GetDirectUFByCIECode(const CLumDat& dat, float k) {
    if (!dat.HasCIECodes() || std::isnan(k))
        return -1.0f;
    float c[4];
    const DirectShareRow* t = kDirectShareTable;
    if (k <= t[0].k) {
        std::copy(t[0].c, t[0].c + 4, c);
    } else if (k >= t[kDirectShareRows - 1].k) {
        std::copy(t[kDirectShareRows - 1].c, t[kDirectShareRows - 1].c + 4, c);
    } else {
        int i = 0;
        while (!(k < t[i + 1].k))
            ++i;
        const float f = (k - t[i].k) / (t[i + 1].k - t[i].k);
        for (int n = 0; n < 4; ++n)
            c[n] = t[i].c[n] + f * (t[i + 1].c[n] - t[i].c[n]);
    }
    float d =
        dat.GetCIECode(4) * dat.GetCIECode(5) *
        (c[0] * dat.GetCIECode(1) + c[1] * dat.GetCIECode(2) + c[2] * dat.GetCIECode(3) + c[3]) *
        kPerMille;
    // Below the first row the share falls linearly to 0 with the room index.
    if (k < t[0].k)
        d = d * k / t[0].k;
    return d;
}

float GetDirectUFByTable(CLumDat& dat, float k) {
    int c = 0;
    for (int i = 0; i < kStandardRoomIndices; ++i)
        if (kStandardRoomIndex[i] == k)
            c = i;
    const float spacing = FindMaxSpacingRatio(dat);
    int e = kSpacingClasses - 1;
    for (int i = 0; i < kSpacingClasses; ++i)
        if (kSpacingClass[i] == spacing)
            e = i;
    if (!dat.HasDerivedValues())
        dat.ComputeCIECodes();
    if (!dat.HasDerivedValues())
        return -1.0f;
    const double* z = kZonalMultiplier[e][c];
    float d = dat.GetDerivedValue(1) * static_cast<float>(z[0]);
    for (int l = 1; l < kZones; ++l)
        d += (dat.GetDerivedValue(l + 1) - dat.GetDerivedValue(l)) * static_cast<float>(z[l]);
    return d;
}

void GetUtilisationFactors(CLumDat& dat, float j, float k, float rhoC, float rhoW, float rhoF,
                           int method, float& ceiling, float& walls, float& floor) {
    ceiling = walls = floor = -1.0f;
    // A room without extent, a luminaire plane at or above the ceiling, or
    // values that are not numbers have no utilisation factors.
    if (!(k > 0.0f) || !std::isfinite(k) || !(j >= 0.0f && j < 1.0f) || !std::isfinite(rhoC) ||
        !std::isfinite(rhoW) || !std::isfinite(rhoF))
        return;
    if (!dat.HasCIECodes())
        dat.ComputeCIECodes();
    if (!dat.HasCIECodes())
        return;

    const float kc = j == 0.0f ? 999.0f : (1.0f - j) * k / j;
    const float fk = CavityFormFactor(k);
    const float ft = CavityFormFactor((1.0f - j) * k);
    const float fc = j == 0.0f ? 1.0f : CavityFormFactor(kc);

    const float d =
        method == kUFMethodZonal ? GetDirectUFByTable(dat, k) : GetDirectUFByCIECode(dat, k);
    if (!(d >= 0.0f))
        return;

    const float n5 = dat.GetCIECode(5);
    const float dlor = dat.GetCIECode(4) * n5;
    const float a = 2.0f * (1.0f - rhoW) / kc + (1.0f - rhoC);
    const float b = 2.0f * (1.0f - rhoW) / k;
    const float c = 1.0f - rhoF;
    const float g = rhoW * fk - (rhoW - rhoC) * ft;
    const float h = rhoW * (fk - 1.0f);
    const float i = (rhoW - rhoC) * fc - rhoW;
    const float jj = b - h;
    const float kk = 1.0f - rhoF * (1.0f - fk);
    const float l = jj - kk * h;
    const float m = kk * g + i;
    const float p = i * h + jj * g;
    const float den = l * a - m * b + p * c;
    if (den == 0.0f || !std::isfinite(den))
        return;
    const float q = kk * d;
    const float s = dlor * h;
    const float t = jj * d;
    const float v = dlor * g + i * d;
    const float w = (dlor - q) * a;

    const float results[3] = {(n5 * l - (q + dlor) * b + (t + s) * c) / den,
                              (w - n5 * m + v * c) / den, (n5 * p + (t - s) * a - v * b) / den};
    for (float r : results)
        if (!std::isfinite(r))
            return;
    ceiling = std::max(results[0], kEps);
    walls = std::max(results[1], kEps);
    floor = std::max(results[2], kEps);
}

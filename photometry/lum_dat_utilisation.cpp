//-----------------------------------------------------------------------------
// Utilisation factors of the floor, walls and ceiling of a rectangular room
// lit by a regular array of one luminaire type, with the direct share by the
// CIE flux code or by zonal multipliers, and the uniformity of a square
// array that picks the spacing class of the zonal multipliers.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/vector.h"
#include "photometry/uf_tables.h"

namespace {

constexpr float kEps = kFloatEpsilon;
// The flux-code coefficients are in thousandths.
constexpr float kPerMille = 0.001f;
// The uniformity (minimum / maximum) that a spacing class has to reach.
constexpr float kRequiredUniformity = 0.7f;
// Spacing class when no wider one reaches the uniformity.
constexpr float kNarrowestSpacing = 0.5f;
// Luminaires per side and points per side of the uniformity array.
constexpr int kUniformityLuminaires = 4;
constexpr int kUniformityPoints = 9;
// Largest float: the start of a minimum search.
constexpr float kFloatMax = 3.4028235e38f;

// Form factor between the floor and the ceiling of a cavity of room index u.
float CavityFormFactor(float u) {
    return 0.47f * std::exp(-0.595f / u) + 0.503f * std::exp(-1.35f / u) + 0.026f;
}

} // namespace

float CLumDat::GetDirectUFByCIECode(float k) const {
    if (!HasCIECodes() || std::isnan(k))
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
    float d = GetCIECode(4) * GetCIECode(5) *
              (c[0] * GetCIECode(1) + c[1] * GetCIECode(2) + c[2] * GetCIECode(3) + c[3]) *
              kPerMille;
    // Below the first row the share falls linearly to 0 with the room index.
    if (k < t[0].k)
        d = d * k / t[0].k;
    return d;
}

float CLumDat::GetDirectUFByTable(float k) {
    int c = 0;
    for (int i = 0; i < kStandardRoomIndices; ++i)
        if (kStandardRoomIndex[i] == k)
            c = i;
    const float spacing = FindMaxSpacingRatio();
    int e = kSpacingClasses - 1;
    for (int i = 0; i < kSpacingClasses; ++i)
        if (kSpacingClass[i] == spacing)
            e = i;
    if (!HasDerivedValues())
        ComputeCIECodes();
    if (!HasDerivedValues())
        return -1.0f;
    const double* z = kZonalMultiplier[e][c];
    float d = GetDerivedValue(1) * static_cast<float>(z[0]);
    for (int l = 1; l < kZones; ++l)
        d += (GetDerivedValue(l + 1) - GetDerivedValue(l)) * static_cast<float>(z[l]);
    return d;
}

void CLumDat::GetUtilisationFactors(float j, float k, float rhoC, float rhoW, float rhoF,
                                    int method, float& ceiling, float& walls, float& floor) {
    ceiling = walls = floor = -1.0f;
    // A room without extent, a luminaire plane at or above the ceiling, or
    // values that are not numbers have no utilisation factors.
    if (!(k > 0.0f) || !std::isfinite(k) || !(j >= 0.0f && j < 1.0f) || !std::isfinite(rhoC) ||
        !std::isfinite(rhoW) || !std::isfinite(rhoF))
        return;
    if (!HasCIECodes())
        ComputeCIECodes();
    if (!HasCIECodes())
        return;

    const float kc = j == 0.0f ? 999.0f : (1.0f - j) * k / j;
    const float fk = CavityFormFactor(k);
    const float ft = CavityFormFactor((1.0f - j) * k);
    const float fc = j == 0.0f ? 1.0f : CavityFormFactor(kc);

    const float d = method == kUFMethodZonal ? GetDirectUFByTable(k) : GetDirectUFByCIECode(k);
    if (!(d >= 0.0f))
        return;

    const float n5 = GetCIECode(5);
    const float dlor = GetCIECode(4) * n5;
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

float CLumDat::FindMaxSpacingRatio() const {
    for (int e = 0; e + 1 < kSpacingClasses; ++e)
        if (GetArrayUniformity(kSpacingClass[e]) >= kRequiredUniformity)
            return kSpacingClass[e];
    return kNarrowestSpacing;
}

float CLumDat::GetArrayUniformity(float s) const {
    float minimum = 0.0f, maximum = 0.0f, mean = 0.0f;
    ComputeArrayIlluminance(s, kUniformityLuminaires, kUniformityPoints, minimum, maximum, mean);
    return maximum == 0.0f ? 0.0f : minimum / maximum;
}

void CLumDat::ComputeArrayIlluminance(float s, int n, int m, float& minimum, float& maximum,
                                      float& mean) const {
    minimum = maximum = mean = 0.0f;
    if (n <= 0 || m <= 0)
        return;
    const bool bBeta = m_v.measurementSystem == kSystemBBeta;
    const double tilt = m_v.tiltAtMeasurement;
    const bool untilted = std::fabs(tilt) < kPhotometryEps;
    const int f = n / 2 - 1;
    double low = kFloatMax, high = 0.0, sum = 0.0;
    for (int pi = 0; pi < m; ++pi)
        for (int pj = 0; pj < m; ++pj) {
            // One point alone lies at the origin.
            const double px = m > 1 ? static_cast<double>(pi) / (m - 1) * s : 0.0;
            const double py = m > 1 ? static_cast<double>(pj) / (m - 1) * s : 0.0;
            double e = 0.0;
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    const CVector3D l(px - (a - f) * static_cast<double>(s),
                                      py - (b - f) * static_cast<double>(s), -1.0);
                    const double d = l.Length();
                    double intensity = 0.0;
                    if (!bBeta && untilted) {
                        const double gamma = std::acos(-l.z / d);
                        const double c = l.GetAxis() == 3 ? 0.0 : std::atan2(-l.x, l.y) + kPi;
                        intensity = GetIntensity(c, gamma, kInterpolateBilinear);
                    } else {
                        const double beta = std::asin(-l.y / d);
                        double bAngle = l.GetAxis() == 2 ? 0.0 : std::atan2(l.x, -l.z);
                        if (!untilted)
                            bAngle = WrapPlusMinusPi(bAngle + tilt);
                        if (bBeta) {
                            intensity = GetIntensity(bAngle, beta, kInterpolateBilinear);
                        } else {
                            double c = 0.0, gamma = 0.0;
                            BBetaToCGamma(bAngle, beta, c, gamma);
                            intensity = GetIntensity(c, gamma, kInterpolateBilinear);
                        }
                    }
                    e += intensity / (d * d * d);
                }
            low = std::min(low, e);
            high = std::max(high, e);
            sum += e;
        }
    // Table values to lux for the luminaire's lamps; none without a basis.
    const double basis = m_v.lumenBasis;
    const double scale =
        basis > 0.0 ? m_v.nrOfLamps * m_v.correctionFactor * m_v.lampFlux / basis : 0.0;
    minimum = static_cast<float>(low * scale);
    maximum = static_cast<float>(high * scale);
    mean = static_cast<float>(sum / (static_cast<double>(m) * m) * scale);
}

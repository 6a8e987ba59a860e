//-----------------------------------------------------------------------------
// The tabular method of the unified glare rating: an observer at the middle
// of one wall looks horizontally along a room filled with the luminaires on
// a square grid of spacing H'/4 (H' the height of the luminaires above the
// eye); the UGR of each room size and its spread with the observer position.
//-----------------------------------------------------------------------------
#include "photometry/room_ugr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "photometry/array_nxm.h"
#include "photometry/guth_position_index.h"
#include "photometry/lum_dat.h"
#include "photometry/utilisation_factors.h"

namespace {

// Grid positions per H': across the line of sight on one side, and along it.
constexpr int32_t kPositionsPerHAcross = 2;
constexpr int32_t kPositionsPerHAlong = 4;
// The position-index table covers H/R up to 1.9 and T/R up to 3.
constexpr float kMaxHOverR = 1.9f;
constexpr float kMaxTOverR = 3.0f;
// Lamp flux per luminaire of the intensity mode, lumen.
constexpr double kKiloLumen = 1000.0;
// Starts of the maximum and minimum search of the variation.
constexpr float kFloatMin = 1.1754944e-38f;
constexpr float kFloatMax = 3.4028235e38f;
// Grid steps of the variation's spacings 1.0, 1.5 and 2.0 H'.
constexpr int32_t kVariationSteps[3] = {4, 6, 8};

// Distance of grid position n from the line of sight or from the
// observer's wall, in H': half a spacing plus n spacings of H'/4.
float GridOffset(int32_t n) {
    return static_cast<float>(2 * n + 1) / 8.0f;
}

// Rows and columns of a matrix that can be read below the given counts.
int32_t UsableRows(const CArrayNxM& a, int32_t n) {
    return a.HasRows() ? std::clamp(n, 0, a.GetRowCount()) : 0;
}
int32_t UsableColumns(const CArrayNxM& a, int32_t n) {
    return a.HasRows() ? std::clamp(n, 0, a.GetColumnCount()) : 0;
}

} // namespace

int32_t GetUGRCountAcross(float x) {
    if (!(x >= 0.0f && x <= kMaxUGRRoomSize))
        return 0;
    return kPositionsPerHAcross * RoundToInt(x);
}

int32_t GetUGRCountAlong(float y) {
    if (!(y >= 0.0f && y <= kMaxUGRRoomSize))
        return 0;
    return kPositionsPerHAlong * RoundToInt(y);
}

void ComputeRoomUGR(CLumDat& dat, const RoomUGRParams& params, CArrayNxM& result,
                    CArrayNxM* variationResult) {
    // The terms cover the largest room, whatever the order of the sizes.
    int32_t nI = 0, nJ = 0;
    for (float x : params.xValues)
        nI = std::max(nI, GetUGRCountAcross(x));
    for (float y : params.yValues)
        nJ = std::max(nJ, GetUGRCountAlong(y));
    CArrayNxM terms;
    terms.Allocate(nI, nJ);
    ComputeUGRTerms(dat, nI, nJ, params, terms);
    ComputeUGRValues(dat, params, terms, result);
    if (variationResult)
        ComputeUGRVariation(terms, nI, nJ, *variationResult);
}

void ComputeUGRTerms(const CLumDat& dat, int32_t nI, int32_t nJ, const RoomUGRParams& params,
                     CArrayNxM& terms) {
    const int16_t mode = params.mode;
    const float h = params.h;
    const double lumAngle = params.lumAngle;
    const float eyeHeight = params.eyeHeight;
    const int32_t rows = UsableRows(terms, terms.GetRowCount());
    const int32_t columns = UsableColumns(terms, terms.GetColumnCount());
    for (int32_t i = 0; i < rows; ++i)
        std::fill(terms.GetRow(i), terms.GetRow(i) + columns, 0.0f);
    const float hp = h - eyeHeight;
    // Luminaires at or below the eye, or turned by no number, give no glare.
    if (!(hp > 0.0f) || !std::isfinite(hp) || !std::isfinite(lumAngle))
        return;
    double turn = std::fmod(lumAngle, kTwoPi);
    if (turn < 0.0)
        turn += kTwoPi;
    const int32_t ni = std::min(nI, rows), nj = std::min(nJ, columns);
    for (int32_t i = 0; i < ni; ++i) {
        float* row = terms.GetRow(i);
        const float f = GridOffset(i);
        for (int32_t j = 0; j < nj; ++j) {
            const float g = GridOffset(j);
            const float hOverR = 1.0f / g, tOverR = f / g;
            if (!(hOverR >= 0.0f && hOverR <= kMaxHOverR && tOverR >= 0.0f && tOverR <= kMaxTOverR))
                continue;
            // Direction from the luminaire to the eye in the luminaire's frame.
            const double r2 = static_cast<double>(f) * f + static_cast<double>(g) * g;
            const double gamma = std::atan(std::sqrt(r2));
            double c = turn + std::atan2(g, f) + kPi / 2;
            while (c >= kTwoPi)
                c -= kTwoPi;
            const double area = dat.GetOpticalShape().GetProjectedArea(c, gamma);
            const double p2 = static_cast<double>(hp) * hp * (r2 + 1.0);
            const double position = GuthPositionIndex(hOverR, tOverR);
            if (!(position > 0.0 && area > 0.0))
                continue;
            if (mode == kUGRModeLuminance) {
                float luminance = dat.GetLuminance(c, gamma);
                if (!IsSetFloat(luminance))
                    luminance = 0.0f;
                const double l = luminance;
                row[j] = static_cast<float>(l * l * (area / p2) / (position * position));
            } else {
                const double intensity = dat.GetIntensityPerKlm(c, gamma, kInterpolateBilinear, 0);
                row[j] =
                    static_cast<float>(intensity * intensity / (area * position * position * p2));
            }
        }
    }
}

void ComputeUGRValues(CLumDat& dat, const RoomUGRParams& params, const CArrayNxM& terms,
                      CArrayNxM& result) {
    const int32_t nX = static_cast<int32_t>(params.xValues.size());
    const int32_t nY = static_cast<int32_t>(params.yValues.size());
    if (nX <= 0 || nY <= 0)
        return;
    const float* xValues = params.xValues.data();
    const float* yValues = params.yValues.data();
    const int16_t mode = params.mode;
    const float h = params.h;
    const float eyeHeight = params.eyeHeight;
    if (!result.HasRows() || result.GetRowCount() < nX || result.GetColumnCount() < nY)
        result.Allocate(nX, nY);
    const double hp = static_cast<double>(h) - eyeHeight;
    const bool luminance = mode == kUGRModeLuminance;
    // The luminance mode needs the real lamp flux of the luminaire.
    const bool computable = hp > 0.0 && std::isfinite(hp) &&
                            (!luminance || (dat.GetNrOfLamps() > 0 && dat.GetLampFlux() > 0.0f));
    const int32_t rows = UsableRows(terms, terms.GetRowCount());
    const int32_t columns = UsableColumns(terms, terms.GetColumnCount());
    for (int32_t x = 0; x < nX; ++x) {
        float* out = result.GetRow(x);
        for (int32_t y = 0; y < nY; ++y) {
            out[y] = -1.0f;
            const int32_t ni = GetUGRCountAcross(xValues[x]);
            const int32_t nj = GetUGRCountAlong(yValues[y]);
            if (!computable || ni <= 0 || nj <= 0 || ni > rows || nj > columns)
                continue;
            // Both halves of the room, left and right of the line of sight.
            double s = 0.0;
            for (int32_t i = 0; i < ni; ++i) {
                const float* row = terms.GetRow(i);
                for (int32_t j = 0; j < nj; ++j)
                    if (IsSetFloat(row[j]))
                        s += row[j];
            }
            s *= 2.0;
            const double xm = hp * xValues[x], ym = hp * yValues[y];
            const float k = static_cast<float>(
                xm * ym / ((xm + ym) * (static_cast<double>(h) - params.workPlaneHeight)));
            float ceiling = 0.0f, walls = 0.0f, floor = 0.0f, bareWalls = 0.0f;
            GetUtilisationFactors(dat, 0.0f, k, params.rhoCeiling, params.rhoWalls, params.rhoFloor,
                                  kUFMethodFluxCode, ceiling, walls, floor);
            GetUtilisationFactors(dat, 0.0f, k, 0.0f, 0.0f, 0.0f, kUFMethodFluxCode, ceiling,
                                  bareWalls, floor);
            if (walls < 0.0f || bareWalls < 0.0f)
                continue;
            // The light that the walls receive by inter-reflection sets the
            // background luminance.
            const double reflected = static_cast<double>(walls) - bareWalls;
            const double n = 2.0 * ni * nj;
            const double flux = luminance ? dat.GetTotalLampFlux() : kKiloLumen;
            const double lb = reflected * flux * n / (xm * ym * kPi);
            if (s > 0.0 && lb > 0.0)
                out[y] = static_cast<float>(8.0 * std::log10(0.25 * s / lb));
        }
    }
}

void ComputeUGRVariation(const CArrayNxM& terms, int32_t nI, int32_t nJ, CArrayNxM& result) {
    result.Allocate(3, 2);
    // Positions beyond the terms array count as 0, so that partial blocks
    // at the far end of the room read nothing outside it.
    const int32_t rows = UsableRows(terms, nI);
    const int32_t columns = UsableColumns(terms, nJ);
    auto term = [&](int32_t i, int32_t j) {
        return i < rows && j < columns ? static_cast<double>(terms.GetRow(i)[j]) : 0.0;
    };
    for (int v = 0; v < 3; ++v) {
        const int32_t s = kVariationSteps[v];
        // One sum per mirror pair of rows and column phase within a block.
        std::vector<double> sums(static_cast<size_t>(s / 2 * s), 0.0);
        // Blocks that start beyond the readable terms would add only zeros.
        for (int32_t bi = 0; bi < rows; bi += s)
            for (int32_t r = 0; r < s / 2; ++r)
                for (int32_t bj = 0; bj < columns; bj += s)
                    for (int32_t c = 0; c < s; ++c)
                        sums[static_cast<size_t>(r * s + c)] +=
                            term(bi + r, bj + c) + term(bi + s - 1 - r, bj + c);
        double total = 0.0, maximum = kFloatMin, minimum = kFloatMax;
        for (double sum : sums) {
            total += sum;
            maximum = std::max(maximum, sum);
            minimum = std::min(minimum, sum);
        }
        const double mean = total / static_cast<double>(sums.size());
        float* out = result.GetRow(v);
        out[0] = mean > 0.0 && maximum > 0.0 ? static_cast<float>(8.0 * std::log10(maximum / mean))
                                             : -1.0f;
        out[1] = mean > 0.0 && minimum > 0.0 ? static_cast<float>(8.0 * std::log10(minimum / mean))
                                             : -1.0f;
    }
}

//-----------------------------------------------------------------------------
// Round iso steps and the iso values of a result.
//-----------------------------------------------------------------------------
#include "calc/iso_values.h"

#include <cmath>

#include "base/numbers.h"

namespace {

// Lifts the minimum off an exact multiple of the step, so the first value
// lies above it.
constexpr double kAboveMinimum = kFloatEpsilon;

} // namespace

float NiceIsoStep(float minimum, float maximum, int count) {
    if (count < 1)
        return 0.0f;
    const double d = (static_cast<double>(maximum) - minimum) / count;
    // Infinite bounds would keep the decade search below from ending.
    if (!std::isfinite(d) || d <= 0.0)
        return 0.0f;
    double e = 0.1;
    while (e < d)
        e *= 10.0;
    const double candidates[] = {e, e / 2, e / 4, e / 5, e / 10, e / 20};
    double hi = candidates[4], lo = candidates[5];
    for (int k = 0; k + 1 < 6; ++k) {
        if (d >= candidates[k + 1]) {
            hi = candidates[k];
            lo = candidates[k + 1];
            break;
        }
    }
    const double step = d / lo > hi / d ? hi : lo;
    // A range near the float limit can round the step beyond it.
    return std::isfinite(static_cast<float>(step)) ? static_cast<float>(step) : 0.0f;
}

std::vector<float> ChooseIsoValues(int16_t isoMode, int16_t density,
                                   std::span<const float> explicitValues, float minimum,
                                   float maximum) {
    std::vector<float> values;
    // An all-excluded grid keeps its start statistics (minimum above
    // maximum): there is nothing to draw lines for.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum)
        return values;
    if (isoMode == 1 && !explicitValues.empty() &&
        explicitValues.size() <= static_cast<std::size_t>(kMaxIsoValues)) {
        values.assign(explicitValues.begin(), explicitValues.end());
        return values;
    }
    const float step = NiceIsoStep(minimum, maximum, density);
    if (density < 1 || step <= 0.0f) {
        values.push_back(static_cast<float>((static_cast<double>(maximum) + minimum) / 2.0));
        return values;
    }
    double v = std::ceil((minimum + kAboveMinimum) / step) * step;
    while (maximum > v && values.size() < static_cast<std::size_t>(kMaxIsoValues)) {
        // Far from zero a step may vanish in float: keep the values strictly
        // increasing and strictly inside the range.
        const float value = static_cast<float>(v);
        if (value > minimum && value < maximum && (values.empty() || value > values.back()))
            values.push_back(value);
        v += step;
    }
    return values;
}

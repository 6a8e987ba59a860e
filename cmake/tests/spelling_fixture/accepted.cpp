// Numbers and names the check must leave alone: short or measured values
// near π's multiples, floats printed as doubles, a name that starts like
// the macro.
#include "base/numbers.h"

constexpr double kRounded[] = {3.14, 1.5708, 0.1745, 57.3, 20.333, 11.885};
constexpr double kExponent = 0.800000011920929;
constexpr double kLargest = 2147483647.0;
constexpr double kSmall = 1.1920929e-3;
constexpr int M_PIXELS = 4;
constexpr double kHex = 0x1.921fb54442d18p+1;
constexpr double kNamed = 37 * kRadPerDeg + kPi / 2 + kFloatEpsilon;
const char* const kVersion = "1.2.3";

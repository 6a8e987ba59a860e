#include <cfloat>
#include <cmath>
#include <numbers>

const double a = M_PI / 2;
const double b = std::numbers::pi_v<float> + std::numbers::inv_pi;
const float c = FLT_EPSILON, d = std::numeric_limits<float>::epsilon();
const double e = 3.14159, f = 6.2831855f, g = 1.5707963705062866;
const double h = 0.017453292519943295, i = 57.29578f, j = 0.7853982;
// Whole and half degrees, and a twentieth of one, in radians.
const double k = 0.6457718232379019, l = 0.008726646259971648, m = 0.000872664619237;
const double n = 1.1920929e-7, o = 1.1920928955078125e-07f, p = 0.3183099;

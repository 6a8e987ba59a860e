/*
 * Multiplies its argument by the shared constant, so Half(3.0) gives 1.5.
 */
#include "base/numbers.h"

double Half(double x) {
    return x * kHalf;
}

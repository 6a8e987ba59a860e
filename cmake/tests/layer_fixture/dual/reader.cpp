/*
 * Produces a fixed 1.5 by passing 3.0 through Half.
 */
#include "dual/reader.h"

#include "base/numbers.h"

double Read() {
    return Half(3.0);
}

// The check that an image cut anywhere before its end does not read.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Every image that stops before its end fails: read, given a copy of the
// first n bytes, answers false (not read) for every n from `from` up to the
// size, or for every step-th n where every one would take too long.
template <class Read>
void ExpectTruncationsFail(const std::vector<uint8_t>& image, Read read, size_t step = 1,
                           size_t from = 0) {
    for (size_t n = from; n < image.size(); n += step) {
        const std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<long>(n));
        EXPECT_FALSE(read(cut)) << "image cut to " << n << " of " << image.size() << " bytes";
    }
}

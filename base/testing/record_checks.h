// Checks shared by the record tests: a write–read–write round trip, old
// images read as the newest record, and truncated images.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "base/testing/record_io.h"
#include "base/testing/truncations.h"

// Two images are the same bytes; otherwise says where they first differ.
inline ::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size())
        return ::testing::AssertionSuccess();
    auto at = [i](const Bytes& b) { return i < b.size() ? std::to_string(b[i]) : "end"; };
    return ::testing::AssertionFailure()
           << "images differ at byte " << i << " of " << actual.size() << " / " << expected.size()
           << ": " << at(actual) << " instead of " << at(expected);
}

// Writes the record as its owner would, reads it back and writes the copy:
// both images must be the same bytes. The copy, or null after a failure.
template <class T> std::unique_ptr<T> RoundTrip(const T& record) {
    const Bytes image = WriteOwned(record);
    std::unique_ptr<T> copy = ReadOwned<T>(image);
    EXPECT_NE(copy, nullptr);
    if (copy) {
        EXPECT_TRUE(SameBytes(WriteOwned(*copy), image));
    }
    return copy;
}

// Reads the old image and writes the result: the newest record of the same
// values, given as a raw image.
template <class T> void ExpectReadsAsNewest(const Bytes& oldImage, const Bytes& newestImage) {
    std::unique_ptr<T> record = ReadOwned<T>(oldImage);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(SameBytes(WriteOwned(*record), newestImage));
}

// Every image that stops before the record's end fails to read as its owner
// reads it.
template <class T> void ExpectTruncationsFail(const Bytes& image, size_t step = 1) {
    ExpectTruncationsFail(
        image, [](const Bytes& cut) { return ReadOwned<T>(cut) != nullptr; }, step);
}

// Every place in the image where the bytes of the stored value sit, made a
// value that is not a number, +∞ or −∞, fails to read as read answers. A
// record's test gives one of its float or double fields a value found
// nowhere else in the image, so that the place is that field's.
template <class Value, class Read>
void ExpectNonFiniteRefused(const Bytes& image, Value stored, Read read) {
    static_assert(std::is_floating_point_v<Value>);
    uint8_t pattern[sizeof(Value)];
    std::memcpy(pattern, &stored, sizeof pattern);
    const Value replacements[] = {std::numeric_limits<Value>::quiet_NaN(),
                                  std::numeric_limits<Value>::infinity(),
                                  -std::numeric_limits<Value>::infinity()};
    int places = 0;
    for (size_t at = 0; at + sizeof(Value) <= image.size(); ++at) {
        if (std::memcmp(image.data() + at, pattern, sizeof pattern) != 0)
            continue;
        ++places;
        for (const Value r : replacements) {
            Bytes mutant = image;
            std::memcpy(mutant.data() + at, &r, sizeof r);
            EXPECT_FALSE(read(mutant)) << r << " at byte " << at;
        }
    }
    EXPECT_EQ(places, 1) << "the stored value " << stored << " should be in the image once";
}

// The same for a record its owner reads through a reference.
template <class T, class Value> void ExpectNonFiniteRefused(const Bytes& image, Value stored) {
    ExpectNonFiniteRefused(image, stored,
                           [](const Bytes& mutant) { return ReadOwned<T>(mutant) != nullptr; });
}

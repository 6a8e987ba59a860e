// Checks shared by the record tests: a write–read–write round trip, old
// images read as the newest record, and truncated images.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

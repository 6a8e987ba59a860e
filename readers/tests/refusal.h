// Test helper: a read that was refused with exactly one warning of the
// given message number and label.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "readers/tests/reader_fixture.h"

inline void ExpectRefused(const ReadOutcome& out, int number, const std::string& label,
                          const std::string& what) {
    EXPECT_FALSE(out.ok) << what;
    ASSERT_EQ(out.warnings.size(), 1u) << what;
    EXPECT_EQ(out.warnings[0].number, number) << what;
    EXPECT_EQ(out.warnings[0].label, label) << what;
}

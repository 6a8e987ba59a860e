// Test helper: a test fails when a text table it used was asked for a
// number that the table does not hold (an empty label, heading or
// message on the screen or the page).
#pragma once

#include <gtest/gtest.h>

#include "controls/string_table.h"

inline void ExpectNoMissingTexts(const CStringTable& table) {
    for (const int number : table.GetMissingLookups())
        ADD_FAILURE() << table.GetFileNames() << " does not hold text " << number;
}

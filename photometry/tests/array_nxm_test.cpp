// The working float matrix.
#include <gtest/gtest.h>

#include "photometry/array_nxm.h"

TEST(ArrayNxM, AllocateFillAndFree) {
    CArrayNxM a;
    EXPECT_EQ(a.GetRowCount(), 0);
    EXPECT_FALSE(a.HasRows());
    a.Allocate(3, 4);
    ASSERT_TRUE(a.HasRows());
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 4; ++j)
            a.GetRow(i)[j] = static_cast<float>(10 * i + j);
    // Rows are separate: the last value of a row is not the next one's first.
    EXPECT_EQ(a.GetRow(1)[3], 13.0f);
    EXPECT_EQ(a.GetRow(2)[0], 20.0f);
    // Allocating again frees the old rows first.
    a.Allocate(2, 2);
    EXPECT_EQ(a.GetRowCount(), 2);
    EXPECT_EQ(a.GetColumnCount(), 2);
    a.Free();
    EXPECT_EQ(a.GetRowCount(), 0);
    EXPECT_EQ(a.GetColumnCount(), 0);
    EXPECT_FALSE(a.HasRows());
}

TEST(ArrayNxM, EmptyDimensionAllocatesNothingButKeepsCounts) {
    CArrayNxM a;
    a.Allocate(0, 5);
    EXPECT_FALSE(a.HasRows());
    EXPECT_EQ(a.GetRowCount(), 0);
    EXPECT_EQ(a.GetColumnCount(), 5);
    a.Free();
    EXPECT_EQ(a.GetColumnCount(), 0);
}

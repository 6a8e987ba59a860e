// File sizes as the messages show them: the largest project file in the
// unit it is counted in, mebibytes, and any other size in bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/file_size_text.h"
#include "base/obj_archive.h"

TEST(FileSizeText, WholeMebibytesElseBytes) {
    const struct {
        std::uintmax_t bytes;
        const char* text;
    } cases[] = {
        {kMaxProjectFileBytes, "256 MiB"},
        {std::uintmax_t{1} << 20, "1 MiB"},
        {(std::uintmax_t{1} << 20) + 1, "1048577 bytes"},
        {1000000, "1000000 bytes"},
        {std::uintmax_t{260} * 1000 * 1000, "260000000 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

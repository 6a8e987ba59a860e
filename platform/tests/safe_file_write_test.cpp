// Replacing a file safely: a new file, a replaced one, and every failure
// leaving the old file exactly as it was and no temporary file behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/safe_file_write.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orv_safe_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(m_path / name, std::ios::binary) << content;
    }

private:
    fs::path m_path;
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(SafeFileWrite, WritesNewFilesAndReplacesOldOnes) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path file = folder.Path() / "set.rrf";
    ASSERT_TRUE(WriteFileSafely(file, Bytes("first")));
    EXPECT_EQ(Contents(file), "first");
    ASSERT_TRUE(WriteFileSafely(file, Bytes("second, longer")));
    EXPECT_EQ(Contents(file), "second, longer");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file left";
}

TEST(SafeFileWrite, AFailedWriteLeavesTheOldFileAsItWas) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path file = folder.Path() / "set.rrf";
    folder.Write("set.rrf", "old contents");
    fs::create_directory(folder.Path() / "folder.rrf");

    // Cut after part of the data, as a full disk would.
    FailNextSafeWriteAfter(3);
    EXPECT_FALSE(WriteFileSafely(file, Bytes("new contents")));
    EXPECT_EQ(Contents(file), "old contents");
    // The seam fails one write only.
    FailNextSafeWriteAfter(0);
    EXPECT_FALSE(WriteFileSafely(file, Bytes("")));
    EXPECT_EQ(Contents(file), "old contents");

    EXPECT_FALSE(WriteFileSafely(folder.Path() / "missing" / "set.rrf", Bytes("x")));
    EXPECT_FALSE(WriteFileSafely(folder.Path() / "folder.rrf", Bytes("x")));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "folder.rrf"));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "no temporary file left";

    EXPECT_TRUE(WriteFileSafely(file, Bytes("new contents")));
    EXPECT_EQ(Contents(file), "new contents");
}

} // namespace

// The path split of the readers' extension test and the folder / lower-case
// file name pair.
#include <gtest/gtest.h>

#include <ostream>

#include "readers/file_path.h"

namespace {

struct SplitCase {
    const char* name;
    const char* path;
    const char* drive;
    const char* directory;
    const char* file;
    const char* extension;
    const char* folder;    // of SplitPath
    const char* lowerName; // of SplitPath
};

// Cases print as their name in test listings.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

const SplitCase kCases[] = {
    {"folder_and_capitals", "C:\\Lights\\ROAD.LDT", "C:", "\\Lights\\", "ROAD", ".LDT",
     "C:\\Lights", "road.ldt"},
    {"drive_root_keeps_backslash", "D:\\LAMP.IES", "D:", "\\", "LAMP", ".IES", "D:\\", "lamp.ies"},
    {"no_folder", "Lamp.Eul", "", "", "Lamp", ".Eul", "", "lamp.eul"},
    {"two_dots", "a/b/spot.v2.ies", "", "a/b/", "spot.v2", ".ies", "a/b/", "spot.v2.ies"},
    {"no_extension", "C:\\x\\README", "C:", "\\x\\", "README", "", "C:\\x", "readme"},
    {"dot_in_folder_only", "/data.d/file", "", "/data.d/", "file", "", "/data.d/", "file"},
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsAsTheRuntimeDoes) {
    const SplitCase& c = GetParam();
    std::string drive, directory, file, extension;
    SplitPathParts(c.path, drive, directory, file, extension);
    EXPECT_EQ(drive, c.drive);
    EXPECT_EQ(directory, c.directory);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(extension, c.extension);
    std::string folder, name;
    EXPECT_TRUE(SplitPath(c.path, folder, name));
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(name, c.lowerName);
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitPathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitPathParts, CutsPartsAtTheRuntimeLimits) {
    const std::string longName(300, 'n');
    std::string drive, directory, file, extension;
    SplitPathParts("C:\\" + longName + ".ies", drive, directory, file, extension);
    EXPECT_EQ(file.size(), 255u);
    EXPECT_EQ(extension, ".ies");
}

} // namespace

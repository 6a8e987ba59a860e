// The data folder a program finds from its own folder, and resource files
// found in the resource folders, the first folder first.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_folder.h"
#include "platform/resources.h"

namespace {

namespace fs = std::filesystem;

// fs::path compares element by element, so the last case passes only if the ".." is resolved:
// /home/me/tools/../orvalite must become /home/me/orvalite. The trailing slash of the second case
// matters because parent_path() of "/opt/orvalite/bin/" is still the bin folder.
TEST(DataFolder, IsShareOrvaliteBesideTheProgramsFolder) {
    const struct {
        const char* programFolder;
        const char* dataFolder;
    } cases[] = {
        {"/usr/bin", "/usr/share/orvalite"},
        {"/opt/orvalite/bin/", "/opt/orvalite/share/orvalite"},
        {"/home/me/orvalite/build/relwithdebinfo/app",
         "/home/me/orvalite/build/relwithdebinfo/share/orvalite"},
        {"/home/me/tools/../orvalite/bin", "/home/me/orvalite/share/orvalite"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataRootOf(c.programFolder), fs::path(c.dataFolder)) << c.programFolder;
}

TEST(DataFolder, TheRunningProgramsIsFoundFromItsExecutable) {
    const fs::path folder = ExecutableFolder();
    // The name must equal the file name of the test program, so renaming that build target breaks
    // this check.
    EXPECT_TRUE(fs::is_regular_file(folder / "orv_platform_tests")) << folder;
    EXPECT_EQ(DataRoot(), DataRootOf(folder));
}

// A fresh folder below the temporary folder, removed with its content.
class TempTree {
public:
    TempTree() {
        // mkdtemp overwrites the six X in place, hence the writable string. When it fails, m_path
        // stays empty, which the destructor and the test check for.
        std::string pattern = (fs::temp_directory_path() / "orv_data_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempTree() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const fs::path& Path() const { return m_path; }
    void Write(const fs::path& relative) const {
        // An ofstream creates no folders, so the parents have to exist first.
        fs::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative) << relative.string();
    }

private:
    fs::path m_path;
};

TEST(ResourceFiles, TheFolderAddedLastIsSearchedFirst) {
    TempTree tree;
    ASSERT_FALSE(tree.Path().empty());
    tree.Write("first/bitmaps/both.png");
    tree.Write("first/bitmaps/only_first.png");
    tree.Write("second/bitmaps/both.png");
    // A folder named like a picture: a search that tests only for existence would return it.
    fs::create_directories(tree.Path() / "second/bitmaps/folder.png");
    AddResourceFolder((tree.Path() / "first").string());
    AddResourceFolder((tree.Path() / "second").string());
    EXPECT_EQ(FindResourceFile("bitmaps/both.png"),
              (tree.Path() / "second/bitmaps/both.png").string());
    EXPECT_EQ(FindResourceFile("bitmaps/only_first.png"),
              (tree.Path() / "first/bitmaps/only_first.png").string());
    EXPECT_EQ(FindResourceFile("bitmaps/absent.png"), "");
    EXPECT_EQ(FindResourceFile("bitmaps/folder.png"), "") << "a folder is no file";
}

} // namespace

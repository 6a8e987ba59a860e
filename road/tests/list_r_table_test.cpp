// The project's R-table list: lookup by name and the folder loader with its
// warnings, duplicate names and file selection.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "road/list_r_table.h"
#include "road/tests/road_test_util.h"

namespace {

std::string TableText(const std::string& name) {
    return "title\n" + name + "\n2\n0 1\n2\n0 180\n0.07\n10 20\n30 40\n";
}

// Owns the tables of a list for the life of a test.
struct OwnedTables {
    CListRTable list;
    // Deletes whatever the list holds at the end, so tables appended by LoadRTableFolder are freed
    // as well as those from Add. A test must not delete them itself.
    ~OwnedTables() {
        for (int16_t i = 0; i < list.GetCount(); ++i)
            delete list.GetAt(i);
    }
    CRTable* Add(const std::string& name) {
        auto* t = new CRTable;
        t->SetName(name);
        list.Add(t);
        return t;
    }
};

// One call of the loader's warning callback, with its arguments in order. The file name is copied,
// so it can be checked after the loader returns.
struct Warning {
    int16_t message;
    int16_t kind;
    std::string file;
    int32_t line;
};

} // namespace

TEST(ListRTable, FindsByTheFirst24CharactersCaseSensitive) {
    OwnedTables tables;
    tables.Add("R1");
    // Exactly 24 letters, A to X, the longest name the lookup tells apart.
    tables.Add("ABCDEFGHIJKLMNOPQRSTUVWX");
    tables.Add("R1");
    // Indices 0 and 2 both hold R1; the first one wins.
    EXPECT_EQ(tables.list.FindIndexByName("R1"), 0);
    EXPECT_EQ(tables.list.FindIndexByName("r1"), -1);
    EXPECT_EQ(tables.list.FindIndexByName("R2"), -1);
    // 26 letters are cut to 24 and so match index 1. The 23 letters below do not, so a shorter
    // name is no prefix match.
    EXPECT_EQ(tables.list.FindIndexByName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1);
    EXPECT_EQ(tables.list.FindIndexByName("ABCDEFGHIJKLMNOPQRSTUVW"), -1);
    EXPECT_EQ(tables.list.FindByName("R1"), tables.list.GetAt(0));
    EXPECT_EQ(tables.list.FindByName(""), nullptr);
}

TEST(RTableLoader, AddsValidTablesAndWarnsAboutTheOthers) {
    TempDir dir;
    dir.Write("a.rtb", TableText("ALPHA"));
    // The extension is matched whatever its case, while f.rtb.bak fails because its name does not
    // end in it.
    dir.Write("b.RTB", TableText("BETA"));
    const std::string invalid = dir.Write("c.rtb", "title\nBAD\n202\n");
    dir.Write("d.rtb", TableText("ALPHA")); // same name as a.rtb: dropped silently
    dir.Write("e.rtb", TableText("GAMMA")); // already in the project
    dir.Write("notes.txt", TableText("TEXT"));
    dir.Write("f.rtb.bak", TableText("BACKUP"));
    std::filesystem::create_directory(dir.Path() / "folder.rtb"); // skipped silently
    // Not a regular file: refused without being opened, which would block.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.rtb").c_str(), 0600), 0);

    OwnedTables tables;
    // Kept to show by pointer that the loader leaves the existing table in place at index 0.
    CRTable* gamma = tables.Add("GAMMA");
    std::vector<Warning> warnings;
    const int16_t added =
        LoadRTableFolder(dir.Path().string(), tables.list,
                         [&](int16_t m, int16_t k, const std::string& f, int32_t line) {
                             warnings.push_back({m, k, f, line});
                         });

    // ALPHA once and BETA; with GAMMA the list holds three.
    EXPECT_EQ(added, 2);
    ASSERT_EQ(tables.list.GetCount(), 3);
    EXPECT_EQ(tables.list.GetAt(0), gamma);
    EXPECT_EQ(tables.list.GetAt(1)->GetName(), "ALPHA");
    EXPECT_EQ(tables.list.GetAt(2)->GetName(), "BETA");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message, kMsgRTableInvalid);
    EXPECT_EQ(warnings[0].file, invalid);
    // The tan count of 202 on line 3.
    EXPECT_EQ(warnings[0].line, 3);
    EXPECT_EQ(warnings[1].message, kMsgRTableCannotOpen);
    EXPECT_EQ(warnings[1].file, (dir.Path() / "pipe.rtb").string());
    // No line was read, so the number is 0.
    EXPECT_EQ(warnings[1].line, 0);
    for (const Warning& w : warnings)
        EXPECT_EQ(w.kind, 2);
}

TEST(RTableLoader, MissingFolderLoadsNothing) {
    TempDir dir;
    OwnedTables tables;
    int warnings = 0;
    // An absent folder gives 0 without a warning, unlike a file that cannot be opened.
    EXPECT_EQ(LoadRTableFolder((dir.Path() / "absent").string(), tables.list,
                               [&](int16_t, int16_t, const std::string&, int32_t) { ++warnings; }),
              0);
    EXPECT_EQ(tables.list.GetCount(), 0);
    EXPECT_EQ(warnings, 0);
}

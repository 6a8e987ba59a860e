// Numbered text tables: the file format, the loader's reports (as built-in
// texts before the message table exists, as numbered messages after), text
// lookup and the report character set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"

namespace {

// A report the loader must make: its message number and the built-in text.
struct ExpectedReport {
    int number;
    std::string builtIn;
};

// One file content and all that loading it must lead to. Texts, undefined numbers, reports and
// table size are checked together, so a row also states what must not happen: an empty report list
// means that no box may appear.
struct LoadCase {
    const char* name;
    const char* content; // nullptr: no file
    bool loaded;
    std::map<int, std::string> texts; // numbers that must hold these texts
    std::vector<int> undefined;       // numbers that must be empty
    std::vector<ExpectedReport> reports;
    // Stands last so that rows can omit it. Such a row expects a table that hasn't grown.
    int size = CStringTable::kInitialSize;
};

// Cases print as their name in test listings.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The message table of the numbered mode: the loader's built-in words
// behind their number, so a box shows which message it is.
constexpr const char* kLoaderMessages = "79 \"79:File %s doesn't exist\"\n"
                                        "80 \"80:Texttable %s linenumber %d > maximum %d \"\n"
                                        "81 \"81:Texttable %s line %d no quotes\"\n"
                                        "82 \"82:Texttable %s line %d no second  quote\"\n"
                                        "83 \"83:Texttable %s linenumber %d multiple defined\"\n";

// Runs every case twice: before the message table has loaded (plain boxes
// with the built-in texts) and after (numbered warning boxes).
class LoadTable : public ::testing::TestWithParam<std::tuple<LoadCase, bool>> {};

// Loads the case's content as T_UK.DLG into a fresh table, then compares the texts, the size and
// the captured boxes. The numbered run first installs a message table, which the loader then takes
// its words from.
TEST_P(LoadTable, StoresTextsAndReportsProblems) {
    const auto& [c, numbered] = GetParam();
    TempFolder folder;
    MessageCapture capture;
    CStringTable messages;
    if (numbered) {
        folder.Write("M_UK.ERR", kLoaderMessages);
        ASSERT_TRUE(messages.Load(folder.Path(), "M_UK.ERR"));
        // The set-up itself must not report anything, since the boxes are counted against the
        // case's reports below.
        ASSERT_TRUE(capture.boxes.empty());
        SetMessageTextTable(&messages);
        // The table and this flag are set together: the flag says that the messages can be looked
        // up by number.
        ErrTextTableLoaded = 1;
    }
    // For a null content no file is written, which is different from the empty string: that writes
    // an empty file, and an empty file loads.
    if (c.content)
        folder.Write("T_UK.DLG", c.content);

    CStringTable table;
    EXPECT_EQ(table.Load(folder.Path(), "T_UK.DLG"), c.loaded);

    for (const auto& [number, text] : c.texts)
        EXPECT_EQ(table.GetText(number), text) << "text " << number;
    for (int number : c.undefined)
        EXPECT_EQ(table.GetText(number), "") << "text " << number;
    EXPECT_EQ(table.GetSize(), c.size);
    // Stops on a wrong count, because the loop below uses one index for both lists. The reports
    // must also come in the order of the rows.
    ASSERT_EQ(capture.boxes.size(), c.reports.size());
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
        const ExpectedReport& r = c.reports[i];
        if (numbered) {
            // The number in front proves that the words came from the message table: "79:File
            // T_UK.DLG doesn't exist" against the plain text in the other mode.
            EXPECT_EQ(capture.boxes[i].text, std::to_string(r.number) + ":" + r.builtIn);
            EXPECT_EQ(capture.boxes[i].style, MB_ICONEXCLAMATION | MB_OK);
        } else {
            EXPECT_EQ(capture.boxes[i].text, r.builtIn);
            EXPECT_EQ(capture.boxes[i].style, MB_OK);
        }
    }
}

// A 300-character line: text 7 closes at character 254, and what follows
// from character 256 on looks like a line of its own.
const std::string kLongLine = "7 \"" + std::string(250, 'a') + "\" 42 \"tail\"\n";

const LoadCase kLoadCases[] = {
    {"missing_file", nullptr, false, {}, {0, 5}, {{79, "File T_UK.DLG doesn't exist"}}},
    {"empty_file", "", true, {}, {0, 31}, {}},
    {"texts_and_escapes",
     "5 \"tab\\there\\nnext\"\n"
     "6 label words \"say \\\"hi\\\" \\\\ ok\"\n"
     "  +7 \"leading blanks and sign\"\n"
     "8 \"\\q is q\"\n",
     true,
     {{5, "tab\there\nnext"},
      {6, "say \"hi\" \\ ok"},
      {7, "leading blanks and sign"},
      {8, "q is q"}},
     {},
     {}},
    {"crlf_line_ends",
     "1 \"one\"\r\n2 \"two\"\r\n\r\n3 \"open\r\n",
     true,
     {{1, "one"}, {2, "two"}, {3, "open"}},
     {},
     {{82, "Texttable T_UK.DLG line 3 no second  quote"}}},
    {"comments_skipped_silently",
     "; texts of dialogs\n\n# 9 \"not a line\"\n-x \"no\"\n- 4 \"no\"\n10 \"ten\"\n",
     true,
     {{10, "ten"}},
     {4, 9},
     {}},
    {"duplicate_keeps_first",
     "5 \"first\"\n5 \"second\"\n",
     true,
     {{5, "first"}},
     {},
     {{83, "Texttable T_UK.DLG linenumber 5 multiple defined"}}},
    {"empty_text_counts_as_undefined", "5 \"\"\n5 \"text\"\n", true, {{5, "text"}}, {}, {}},
    {"numbers_outside_0_to_2999",
     "3000 \"x\"\n-1 \"y\"\n2999 \"z\"\n",
     true,
     {{2999, "z"}},
     {3000, -1},
     {{80, "Texttable T_UK.DLG linenumber 3000 > maximum 3000 "},
      {80, "Texttable T_UK.DLG linenumber -1 > maximum 3000 "}},
     3000},
    {"huge_number_saturates",
     "99999999999999999999 \"x\"\n",
     true,
     {},
     {},
     {{80, "Texttable T_UK.DLG linenumber 2147483647 > maximum 3000 "}}},
    {"line_without_quotes",
     "12 no quotes here\n",
     true,
     {},
     {12},
     {{81, "Texttable T_UK.DLG line 12 no quotes"}}},
    {"missing_closing_quote_keeps_text",
     "12 \"open text\n",
     true,
     {{12, "open text"}},
     {},
     {{82, "Texttable T_UK.DLG line 12 no second  quote"}}},
    {"backslash_at_end_of_line",
     "8 \"abc\\\n",
     true,
     {{8, "abc"}},
     {},
     {{82, "Texttable T_UK.DLG line 8 no second  quote"}}},
    {"long_line_read_whole", kLongLine.c_str(), true, {{7, std::string(250, 'a')}}, {42}, {}},
};

// Combines each case with false and true, the second value being the numbered mode.
INSTANTIATE_TEST_SUITE_P(Controls, LoadTable,
                         ::testing::Combine(::testing::ValuesIn(kLoadCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as missing_file_built_in and
                             // missing_file_numbered. Case names must be unique and hold only
                             // letters, digits and underscores, or the test framework rejects
                             // them.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_numbered" : "_built_in");
                         });

TEST(StringTable, LoadingMergesIntoExistingTexts) {
    TempFolder folder;
    MessageCapture capture;
    // Text 2 is empty here, so the second file may fill it without a report. Text 1 is taken, so
    // "uno" is dropped and reported.
    folder.Write("a.DLG", "1 \"one\"\n2 \"\"\n");
    folder.Write("b.DLG", "2 \"two\"\n40 \"forty\"\n1 \"uno\"\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(folder.Path(), "a.DLG"));
    ASSERT_TRUE(table.Load(folder.Path(), "b.DLG"));
    EXPECT_EQ(table.GetText(1), "one");
    EXPECT_EQ(table.GetText(2), "two");
    EXPECT_EQ(table.GetText(40), "forty");
    // Text 40 is the highest number in either file, and counting from 0 this makes 41 entries.
    EXPECT_EQ(table.GetSize(), 41);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "Texttable b.DLG linenumber 1 multiple defined");
}

TEST(StringTable, FolderInPlaceOfFileFailsAndLeavesTheTable) {
    TempFolder folder;
    MessageCapture capture;
    // The folder exists under the file's name, so a test for existence alone would let it through.
    // It is reported with the words used for a missing file.
    std::filesystem::create_directory(folder.Path() / "x.DLG");
    folder.Write("a.DLG", "3 \"three\"\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(folder.Path(), "a.DLG"));
    EXPECT_FALSE(table.Load(folder.Path(), "x.DLG"));
    // The failed load must not clear what an earlier one stored.
    EXPECT_EQ(table.GetText(3), "three");
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].text, "File x.DLG doesn't exist");
}

TEST(StringTable, OnlyRegularFilesUpToTheCapAreRead) {
    // Each would block the start-up or exhaust memory if read as a stream.
    TempFolder folder;
    // Opening a fifo for reading waits until someone opens it for writing, which nobody does here.
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo.DLG").c_str(), 0600), 0);
    // A link to a device that delivers bytes without end. The link's target decides, not the fact
    // that the folder entry is a link.
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.DLG");
    const std::string line = "1 \"one\"\n";
    // Builds a file of exactly the permitted size: the first line overwrites as many semicolons as
    // it has characters, and the rest is one long comment.
    std::string atCap(CStringTable::kMaxFileBytes, ';');
    atCap.replace(0, line.size(), line);
    folder.Write("cap.DLG", atCap);
    // One byte more than the cap, with the same valid first line.
    folder.Write("big.DLG", atCap + "\n");
    const std::string tooLarge =
        "Texttable big.DLG larger than " + std::to_string(CStringTable::kMaxFileBytes) + " bytes";
    const struct {
        const char* file;
        bool loaded;
        std::string box;
    } cases[] = {
        {"fifo.DLG", false, "File fifo.DLG doesn't exist"},
        {"zero.DLG", false, "File zero.DLG doesn't exist"},
        {"big.DLG", false, tooLarge},
        {"cap.DLG", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture and a new table for each file, so that neither boxes nor texts carry over
        // from the one before.
        MessageCapture capture;
        CStringTable table;
        EXPECT_EQ(table.Load(folder.Path(), c.file), c.loaded);
        // big.DLG also starts with a valid text 1. Finding it empty shows that a refused file
        // isn't read in part.
        EXPECT_EQ(table.GetText(1), c.loaded ? "one" : "");
        if (c.box.empty()) {
            EXPECT_TRUE(capture.boxes.empty());
        } else {
            ASSERT_EQ(capture.boxes.size(), 1u);
            EXPECT_EQ(capture.boxes[0].text, c.box);
        }
    }
}

TEST(StringTable, GetTextOutsideTheTableIsEmpty) {
    TempFolder folder;
    folder.Write("a.DLG", "31 \"last\"\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(folder.Path(), "a.DLG"));
    // Number 31 is the last entry of 32. The lookups below go under the range, above it and to an
    // undefined number within it, and all give the empty string.
    EXPECT_EQ(table.GetSize(), 32);
    EXPECT_EQ(table.GetText(31), "last");
    EXPECT_EQ(table.GetText(-1), "");
    EXPECT_EQ(table.GetText(40), "");
    EXPECT_EQ(table.GetText(10), "");
}

// Every number asked for that no line defined is recorded once, in the
// order first asked; a number defined with an empty text is held.
TEST(StringTable, LookupsOfNumbersNoLineDefinedAreRecorded) {
    TempFolder folder;
    folder.Write("a.RPT", "3 \"three\"\n5 \"\"\n");
    folder.Write("b.RPT", "7 \"seven\"\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(folder.Path(), "a.RPT"));
    ASSERT_TRUE(table.Load(folder.Path(), "b.RPT"));
    // The names are joined in the order in which the files were loaded.
    EXPECT_EQ(table.GetFileNames(), "a.RPT, b.RPT");
    // The results are dropped, as only the recording matters. Number 5 is empty but was defined,
    // so it must not count as missing.
    for (int number : {3, 5, 7, 3})
        table.GetText(number);
    EXPECT_TRUE(table.GetMissingLookups().empty());
    // Covers a gap between defined numbers, a negative number and two above the highest one
    // defined. The repeated 4 must not be recorded again.
    for (int number : {4, -1, 2999, 4, 40})
        EXPECT_EQ(table.GetText(number), "");
    EXPECT_EQ(table.GetText(3), "three");
    EXPECT_EQ(table.GetMissingLookups(), (std::vector<int>{4, -1, 2999, 40}));
    table.ClearMissingLookups();
    EXPECT_TRUE(table.GetMissingLookups().empty());
}

struct CharSetCase {
    const char* name;
    const char* text0; // nullptr: no text 0
    int expected;
};

// Cases print as their name in test listings.
void PrintTo(const CharSetCase& c, std::ostream* os) {
    *os << c.name;
}

class CharSet : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(CharSet, IsTextZeroCutToEightBits) {
    const CharSetCase& c = GetParam();
    TempFolder folder;
    // Without a text 0 the file gets a text 1 instead, so loading still succeeds and only the
    // missing text is tested.
    folder.Write("a.RPT", c.text0 ? "0 \"" + std::string(c.text0) + "\"\n" : "1 \"x\"\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(folder.Path(), "a.RPT"));
    EXPECT_EQ(table.GetCharSet(), c.expected);
}

// The number is taken modulo 256: 300 - 256 = 44, and -1 becomes 255. A leading blank is skipped
// and reading stops at the first character that isn't a digit, so " 7x" gives 7 and "abc" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Controls, CharSet,
    ::testing::Values(CharSetCase{"empty", nullptr, 0}, CharSetCase{"greek_161", "161", 161},
                      CharSetCase{"cut_300_to_44", "300", 44},
                      CharSetCase{"minus_one_is_255", "-1", 255},
                      CharSetCase{"digits_then_letters", " 7x", 7},
                      CharSetCase{"not_a_number", "abc", 0},
                      // 123456789012345678901234567890 mod 256 = 210, without overflow.
                      CharSetCase{"thirty_digits", "123456789012345678901234567890", 210}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Legacy text projects: keywords in any case, the ranges that make the read
// fail, values and their blanks, long lines continued, and hostile files
// (binary bytes, endless lines, files above the size cap) that must neither
// crash nor be taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "project/legacy_project_text.h"

namespace {

namespace fs = std::filesystem;

// This text parses by itself, as the whole_room case shows, so a case can append one line and know
// that this line alone decides the result. RHEIGTH is spelt the way the parser matches it;
// correcting the spelling would leave the height unset.
constexpr const char* kRoom = "Version:QK 1.0\n"
                              "RWIDTH:10\n"
                              "RLENGTH:6\n"
                              "RHEIGTH:3\n"
                              "RWPH:0.8\n"
                              "WALL:50\n"
                              "CEILING:70\n"
                              "FLOOR:20\n"
                              "LUMI_NW:3\n"
                              "LUMI_NL:2\n";

struct ParseCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold nothing but
    // letters, digits and underscores.
    const char* name;
    std::string text;
    bool parses;
};

// GoogleTest finds this by argument lookup and prints the case name when a test fails; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// An appended line comes after the good line with the same keyword, and a bad one fails the read
// although the earlier value was valid: RWIDTH:10 followed by RWIDTH:1000.5 fails, while
// RWIDTH:1000 sits on the inclusive limit and passes. The last three cases show what is tolerated:
// a lamp count that is no number, keywords the parser doesn't know, and a line with no colon.
const ParseCase kParseCases[] = {
    {"whole_room", kRoom, true},
    {"empty_file", "", true},
    {"rwidth_empty", std::string(kRoom) + "RWIDTH:\n", false},
    {"rwidth_blanks_only", std::string(kRoom) + "RWIDTH:   \r\n", false},
    {"rwidth_not_a_number", std::string(kRoom) + "RWIDTH:ten\n", false},
    {"rwidth_above_1000", std::string(kRoom) + "RWIDTH:1000.5\n", false},
    {"rwidth_1000", std::string(kRoom) + "RWIDTH:1000\n", true},
    {"rwidth_negative", std::string(kRoom) + "RWIDTH:-1\n", false},
    {"rwidth_nan", std::string(kRoom) + "RWIDTH:nan\n", false},
    {"rwidth_infinite", std::string(kRoom) + "RWIDTH:inf\n", false},
    {"rwidth_overflowing", std::string(kRoom) + "RWIDTH:1e999\n", false},
    {"rwidth_double_sign", std::string(kRoom) + "RWIDTH:+-5\n", false},
    {"wall_120", std::string(kRoom) + "WALL:120\n", false},
    {"wall_100", std::string(kRoom) + "WALL:100\n", true},
    {"floor_text", std::string(kRoom) + "FLOOR:x\n", false},
    {"lumi_nw_0", std::string(kRoom) + "LUMI_NW:0\n", false},
    {"lumi_nl_101", std::string(kRoom) + "LUMI_NL:101\n", false},
    {"lumi_nw_huge", std::string(kRoom) + "LUMI_NW:99999999999999999999999\n", false},
    {"nrofl_not_a_number", std::string(kRoom) + "NROFL:two\n", true},
    {"unknown_keyword", std::string(kRoom) + "ROOM:-5\nFC:x\nLANGUAGE:-1\n", true},
    {"line_without_colon", std::string(kRoom) + "RWIDTH 5\n", true},
};

class LegacyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LegacyParse, FailsExactlyOnBadNumbers) {
    LegacyProject project;
    EXPECT_EQ(ParseLegacyProject(GetParam().text, project), GetParam().parses);
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyText, KeywordsInAnyCaseValuesTrimmedOnTheRightOnly) {
    LegacyProject p;
    ASSERT_TRUE(ParseLegacyProject("version:qk 1.0\r\n"
                                   "rwidth: 10.5m\r\n"
                                   "Rlength:6\n"
                                   "rHeigth:3\n"
                                   "rheight:9\n" // not the keyword the files use
                                   "rwph:0.85\n"
                                   "Wall:50\nceiling:70\nfloor:20\n"
                                   "lumi_nw:3\nlumi_nl:2\n"
                                   "nrofl: 2 lamps\n"
                                   "bc: B1 \t\r\n"
                                   "h:LUMA/2\nln:T5\no:---\ngearcode:A\ncolourcode:830\n"
                                   "adjposition:UP\n"
                                   "dbase:C:\\LUM\\DB.MDB\n"
                                   "pname:Office: first floor  \n",
                                   p));
    // The leading blank and the unit after the number are both tolerated, so " 10.5m" gives 10.5.
    EXPECT_FLOAT_EQ(p.rwidth, 10.5f);
    EXPECT_FLOAT_EQ(p.rlength, 6.0f);
    // The line rheight:9 comes after rHeigth:3 and later lines win, so a parser that took both
    // spellings would give 9 here.
    EXPECT_FLOAT_EQ(p.height, 3.0f);
    EXPECT_FLOAT_EQ(p.workingPlane, 0.85f);
    EXPECT_FLOAT_EQ(p.wall, 50.0f);
    EXPECT_FLOAT_EQ(p.ceiling, 70.0f);
    EXPECT_FLOAT_EQ(p.floor, 20.0f);
    EXPECT_EQ(p.lumsAlongX, 3);
    EXPECT_EQ(p.lumsAlongY, 2);
    // As with the width, text after the number is ignored: " 2 lamps" counts as 2.
    EXPECT_EQ(p.nrOfLamps, 2);
    EXPECT_EQ(p.brandCode, " B1"); // leading blanks stay
    EXPECT_EQ(p.housing, "LUMA/2");
    EXPECT_EQ(p.lampName, "T5");
    EXPECT_EQ(p.optic, "---");
    EXPECT_EQ(p.gearCode, "A");
    EXPECT_EQ(p.colourCode, "830");
    EXPECT_EQ(p.adjPosition, "UP");
    // The value runs from the first colon to the end of the line.
    EXPECT_EQ(p.database, "C:\\LUM\\DB.MDB");
    // Only the first colon splits the line, so the second stays in the value, and the two blanks
    // at the end are cut.
    EXPECT_EQ(p.projectName, "Office: first floor");
}

TEST(LegacyText, NumbersNotGivenStayZeroAndTheCountsOneLaterLinesWin) {
    LegacyProject p;
    ASSERT_TRUE(ParseLegacyProject("PNAME:first\nRWIDTH:4\nPNAME:second\nRWIDTH:7\n", p));
    EXPECT_EQ(p.projectName, "second");
    EXPECT_FLOAT_EQ(p.rwidth, 7.0f);
    EXPECT_FLOAT_EQ(p.rlength, 0.0f);
    EXPECT_FLOAT_EQ(p.height, 0.0f);
    // A luminaire count starts at 1, not 0, because 1 is the lowest value its range accepts;
    // LUMI_NW:0 fails the read.
    EXPECT_EQ(p.lumsAlongX, 1);
    EXPECT_EQ(p.lumsAlongY, 1);
    EXPECT_EQ(p.nrOfLamps, 0);
}

TEST(LegacyText, ALineLongerThan79CharactersGoesOnAsTheNextLine) {
    // 79 characters of a comment keyword, then a keyword line of its own.
    const std::string comment = "FC:" + std::string(76, 'x');
    // The cases below rely on this exact length: 3 characters of "FC:" and 76 of filler make 79,
    // so whatever is appended starts a new line without any line end.
    ASSERT_EQ(comment.size(), kLegacyLineLength);
    LegacyProject p;
    ASSERT_TRUE(ParseLegacyProject(comment + "RWIDTH:12\n", p));
    // Had the appended text stayed part of the FC value, the width would still be 0.
    EXPECT_FLOAT_EQ(p.rwidth, 12.0f);
    // A project name is cut where the line is; the rest has no colon.
    const std::string name(100, 'n');
    ASSERT_TRUE(ParseLegacyProject("PNAME:" + name + "\n", p));
    // The keyword and its colon use 6 of the 79 characters, which leaves 73 of the 100 for the
    // name; the other 27 form a line that is skipped.
    EXPECT_EQ(p.projectName, name.substr(0, kLegacyLineLength - 6));
    // The continued part is parsed like any line, and fails like one.
    EXPECT_FALSE(ParseLegacyProject(comment + "WALL:120\n", p));
}

TEST(LegacyText, HostileBytesNeitherCrashNorPassAsNumbers) {
    LegacyProject p;
    // Bytes of every value, NULs among them, in a value and a keyword.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    // What stands before the colon (byte 58) matches no keyword, so no number is read and the text
    // is accepted.
    EXPECT_TRUE(ParseLegacyProject(binary + binary, p));
    // The length is passed because a plain literal would end at the NUL and test just an empty
    // value. The 11 bytes are 7 for the keyword and colon, then the NUL, the blank, the 5 and the
    // line end. The NUL is not skipped like a blank, so the 5 behind it is not reached.
    EXPECT_FALSE(ParseLegacyProject(std::string("RWIDTH:\0 5\n", 11), p));
    EXPECT_TRUE(ParseLegacyProject(std::string("PN\0ME:x\nPNAME:a\0b\n", 18), p));
    // A NUL inside a text value is kept, and the NUL inside the keyword of the line before makes
    // that line an unknown one.
    EXPECT_EQ(p.projectName, std::string("a\0b", 3));
    // A line with no end, and random bytes with colons and line ends.
    EXPECT_TRUE(ParseLegacyProject(std::string(kMaxLegacyProjectBytes, 'a'), p));
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(62);
    // Three characters in four come from this set, which is rich in colons, line ends, digits and
    // keyword letters, so that some texts get past the keyword match; the fourth is any byte. The
    // index leaves out the terminating NUL of the array.
    const char alphabet[] = ":\n\r 0123456789.eE+-NnIiAaFfRWIDTHLUM_";
    for (int run = 0; run < 200; ++run) {
        std::string text(random() % 2000, ' ');
        for (char& c : text)
            c = random() % 4 ? alphabet[random() % (sizeof alphabet - 1)]
                             : static_cast<char>(random() % 256);
        LegacyProject any;
        // Random text may be accepted or refused; what must hold is that an accepted project has
        // its numbers in range. A NaN would fail these checks too, since its comparisons are
        // false.
        if (ParseLegacyProject(text, any)) {
            EXPECT_TRUE(any.rwidth >= 0.0f && any.rwidth <= 1000.0f);
            EXPECT_TRUE(any.wall >= 0.0f && any.wall <= 100.0f);
            EXPECT_TRUE(any.lumsAlongX >= 1 && any.lumsAlongX <= 100);
        }
    }
}

TEST(LegacyText, TheFileIsReadOnlyUpToItsCap) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("legacy_text_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path small = folder / "small.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(small, std::ios::binary) << kRoom;
    LegacyProject p;
    EXPECT_TRUE(ReadLegacyProjectFile(small.string(), p));
    EXPECT_FLOAT_EQ(p.rwidth, 10.0f);

    const fs::path large = folder / "large.txt";
    {
        // The inner block closes the stream, and so flushes it, before the read below.
        std::ofstream out(large, std::ios::binary);
        // The room text parses and empty lines hold no colon, so size is the one reason to refuse
        // this file: it is over the cap by the length of the room text.
        out << kRoom << std::string(kMaxLegacyProjectBytes, '\n');
    }
    EXPECT_FALSE(ReadLegacyProjectFile(large.string(), p));
    EXPECT_FALSE(ReadLegacyProjectFile((folder / "missing.txt").string(), p));
    EXPECT_FALSE(ReadLegacyProjectFile(folder.string(), p)); // a folder
    // The checks above are all EXPECT, not ASSERT, so a failed one still lets the test get here
    // and remove its folder.
    fs::remove_all(folder);
}

} // namespace

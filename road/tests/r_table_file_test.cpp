// The ".rtb" reader: a table of files that load or are refused, where the
// values land, and the codes for a missing file and bad content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "photometry/r_table.h"
#include "road/tests/road_test_util.h"

namespace {

// The parts of an R-table file; counts are written from the value lists
// unless given.
struct RtbFile {
    std::string line1 = "Road surface test table";
    std::string name = "TEST-R";
    std::string tanCount;
    std::vector<std::string> tans = {"0", "0.5"};
    std::string betaCount;
    std::vector<std::string> betas = {"0", "90", "180"};
    std::string q0 = "0.07";
    // Per β, one value per tan γ.
    std::vector<std::string> values = {"100", "200", "300", "400", "500", "600"};
    std::string tail;
    std::string eol = "\n";

    std::string Text() const {
        std::string t = line1 + eol + name + eol;
        t += (tanCount.empty() ? std::to_string(tans.size()) : tanCount) + eol;
        for (const std::string& v : tans)
            t += v + " ";
        t += eol + (betaCount.empty() ? std::to_string(betas.size()) : betaCount) + eol;
        for (const std::string& v : betas)
            t += v + " ";
        t += eol + q0 + eol;
        for (size_t k = 0; k < values.size(); ++k)
            t += values[k] + ((k + 1) % tans.size() == 0 ? eol : std::string(" "));
        return t + tail;
    }
};

// A grid of n tan values and m angles with every value given.
RtbFile Grid(size_t n, size_t m) {
    RtbFile f;
    f.tans.clear();
    f.betas.clear();
    for (size_t i = 0; i < n; ++i)
        f.tans.push_back(std::to_string(0.05 * static_cast<double>(i)));
    for (size_t j = 0; j < m; ++j)
        f.betas.push_back(std::to_string(180.0 * j / (m - 1)));
    f.values.assign(n * m, "1");
    return f;
}

struct FileCase {
    const char* name;
    std::function<void(RtbFile&)> change;
    int16_t code;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

const FileCase kFileCases[] = {
    {"valid", [](RtbFile&) {}, kRTableFileOk},
    {"crlf_line_ends", [](RtbFile& f) { f.eol = "\r\n"; }, kRTableFileOk},
    {"counts_201_load", [](RtbFile& f) { f = Grid(201, 201); }, kRTableFileOk},
    {"tan_count_202", [](RtbFile& f) { f = Grid(202, 3); }, kRTableFileInvalid},
    {"beta_count_202", [](RtbFile& f) { f = Grid(3, 202); }, kRTableFileInvalid},
    {"tan_count_1", [](RtbFile& f) { f = Grid(1, 3); }, kRTableFileInvalid},
    {"equal_neighbouring_tan",
     [](RtbFile& f) {
         f.tans = {"0.5", "0.5"};
     },
     kRTableFileInvalid},
    {"equal_neighbouring_angles",
     [](RtbFile& f) {
         f.betas = {"0", "90", "90"};
     },
     kRTableFileInvalid},
    {"descending_angles",
     [](RtbFile& f) {
         f.betas = {"0", "100", "90"};
     },
     kRTableFileInvalid},
    {"negative_tan",
     [](RtbFile& f) {
         f.tans = {"-0.1", "0.5"};
     },
     kRTableFileInvalid},
    {"beta_180_accepted",
     [](RtbFile& f) {
         f.betas = {"0", "90", "180"};
     },
     kRTableFileOk},
    {"beta_180_5_refused",
     [](RtbFile& f) {
         f.betas = {"0", "90", "180.5"};
     },
     kRTableFileInvalid},
    {"q0_0_4_accepted", [](RtbFile& f) { f.q0 = "0.4"; }, kRTableFileOk},
    {"q0_0_41_refused", [](RtbFile& f) { f.q0 = "0.41"; }, kRTableFileInvalid},
    {"q0_negative", [](RtbFile& f) { f.q0 = "-0.01"; }, kRTableFileInvalid},
    {"value_32767_accepted", [](RtbFile& f) { f.values[5] = "32767"; }, kRTableFileOk},
    {"value_minus_1", [](RtbFile& f) { f.values[2] = "-1"; }, kRTableFileInvalid},
    {"value_40000", [](RtbFile& f) { f.values[2] = "40000"; }, kRTableFileInvalid},
    {"value_not_integer", [](RtbFile& f) { f.values[2] = "6.1"; }, kRTableFileInvalid},
    {"value_with_letters", [](RtbFile& f) { f.values[2] = "12x"; }, kRTableFileInvalid},
    {"count_not_integer", [](RtbFile& f) { f.tanCount = "2.0"; }, kRTableFileInvalid},
    {"ends_before_last_value", [](RtbFile& f) { f.values.pop_back(); }, kRTableFileInvalid},
    {"text_after_last_value", [](RtbFile& f) { f.tail = "end of table\n"; }, kRTableFileOk},
    {"name_of_one_character", [](RtbFile& f) { f.name = "R"; }, kRTableFileInvalid},
    {"name_of_two_characters", [](RtbFile& f) { f.name = "R3"; }, kRTableFileOk},
    {"long_first_line", [](RtbFile& f) { f.line1 = std::string(300, 'x'); }, kRTableFileOk},
};

class RTableFile : public ::testing::TestWithParam<FileCase> {};

} // namespace

TEST_P(RTableFile, LoadsOrIsRefused) {
    TempDir dir;
    RtbFile file;
    GetParam().change(file);
    const std::string path = dir.Write("table.rtb", file.Text());
    CRTable table;
    int16_t code = -1;
    const int16_t ok = table.ReadTextFile(path, code);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(ok, GetParam().code == kRTableFileOk ? 1 : 0);
    if (ok) {
        // The name is line 2 whole, without its line end.
        EXPECT_EQ(table.GetName(), file.name);
        EXPECT_EQ(table.GetTanCount(), static_cast<int16_t>(file.tans.size()));
        EXPECT_EQ(table.GetBetaCount(), static_cast<int16_t>(file.betas.size()));
    } else {
        EXPECT_EQ(table.GetName(), "");
        EXPECT_EQ(table.GetTanCount(), 0);
        EXPECT_EQ(table.GetValue(0.0, 0.0), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(RTable, RTableFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The lines of the valid file, line n at index n - 1: 3 the tan count, 4
// the tan values, 5 the β count, 6 the angles, 7 Q0, 8 to 10 the rows.
// Numbers are read by white space, line ends included; a refusal names the
// line where the number at fault stands, the line where the table's values
// end when a line of numbers is left over after them, or one past the last
// when the file ends too early. A remark after the table is passed over,
// even one that begins with a number.
struct LineCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;
    // The line the refusal names; 0 for a file that reads.
    int32_t line;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

const LineCase kLineCases[] = {
    // 100 200 300 400 450 500 fill the table; 600 is left over.
    {"value_too_many_in_a_row", [](auto& l) { l[8] += " 450"; }, 10},
    {"value_too_many_in_the_last_row", [](auto& l) { l[9] += " 650"; }, 10},
    {"value_too_many_before_a_remark",
     [](auto& l) {
         l[7] += " 150";
         l.push_back("measured 2023");
     },
     10},
    // The file ends one value short, or a remark stands where it is due.
    {"value_missing_in_a_row", [](auto& l) { l[8] = "300"; }, 11},
    {"value_missing_before_a_remark",
     [](auto& l) {
         l[8] = "300";
         l.push_back("measured 2023");
     },
     11},
    // The table's values end on line 10 however far on the numbers over
    // stand.
    {"row_given_twice", [](auto& l) { l.insert(l.begin() + 8, l[7]); }, 10},
    {"row_more_than_named", [](auto& l) { l.push_back("700 800"); }, 10},
    {"lone_number_after_the_table", [](auto& l) { l.push_back("1998"); }, 10},
    {"row_after_text_after_the_table",
     [](auto& l) {
         l.push_back("end of table");
         l.push_back("700 800");
     },
     10},
    {"row_after_a_remark_beginning_with_a_number",
     [](auto& l) {
         l.push_back("1998 survey of the surface");
         l.push_back("  700\t800  ");
     },
     10},
    {"ends_before_the_last_row", [](auto& l) { l.pop_back(); }, 10},
    // The β count read from the tan values' line: 1, below the bounds.
    {"tan_value_too_many", [](auto& l) { l[3] = "0 0.5 1"; }, 4},
    // Q0 read as the third angle: not above 90.
    {"angle_missing", [](auto& l) { l[5] = "0 90"; }, 7},
    // The second tan value read from line 4: 0, not above the first.
    {"count_with_a_value_after_it", [](auto& l) { l[2] = "2 0"; }, 4},
    {"count_not_a_number", [](auto& l) { l[4] = "three"; }, 5},
    {"q0_with_a_value_after_it", [](auto& l) { l[6] = "0.07 0.08"; }, 7},
    {"value_out_of_range_names_its_row", [](auto& l) { l[9] = "500 40000"; }, 10},
    {"name_missing", [](auto& l) { l.resize(1); }, 2},
    // Laid out otherwise, the same numbers read to the same table.
    {"row_split_over_two_lines",
     [](auto& l) {
         l[7] = "100";
         l.insert(l.begin() + 8, "200");
     },
     0},
    {"rows_on_one_line",
     [](auto& l) {
         l[7] += " " + l[8] + "\t" + l[9];
         l.resize(8);
     },
     0},
    {"all_numbers_on_the_name_s_next_line",
     [](auto& l) {
         for (size_t k = 3; k < l.size(); ++k)
             l[2] += " " + l[k];
         l.resize(3);
     },
     0},
    {"count_and_values_on_one_line",
     [](auto& l) {
         l[2] += " " + l[3];
         l.erase(l.begin() + 3);
     },
     0},
    {"blank_lines_between_rows_read",
     [](auto& l) {
         l.insert(l.begin() + 8, "   ");
         l.insert(l.begin() + 8, "");
     },
     0},
    {"text_after_the_table_passed_over", [](auto& l) { l.push_back("measured 2023"); }, 0},
    {"text_after_the_last_value_on_its_line", [](auto& l) { l[9] += " r x 10000"; }, 0},
    {"remark_beginning_with_a_number_passed_over",
     [](auto& l) { l.push_back("1998 survey of the surface"); }, 0},
    {"remark_with_numbers_on_the_last_value_s_line",
     [](auto& l) { l[9] += " 1998 survey, 12 points"; }, 0},
    {"remark_beginning_with_a_number_after_a_blank_line",
     [](auto& l) {
         l.push_back("");
         l.push_back("2.5 % wet, 1998");
     },
     0},
};

class RTableFileLines : public ::testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(RTableFileLines, ReadByWhiteSpaceOrRefusedNamingTheLine) {
    std::vector<std::string> lines;
    std::istringstream text(RtbFile().Text());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 10u);
    GetParam().change(lines);
    std::string content;
    for (const std::string& line : lines)
        content += line + "\n";
    TempDir dir;
    CRTable table;
    int16_t code = -1;
    int32_t line = -1;
    const int16_t ok = table.ReadTextFile(dir.Write("table.rtb", content), code, line);
    EXPECT_EQ(line, GetParam().line);
    EXPECT_EQ(code, GetParam().line == 0 ? kRTableFileOk : kRTableFileInvalid);
    if (ok) {
        // Every value in its place.
        const int16_t expected[2][3] = {{100, 300, 500}, {200, 400, 600}};
        for (int16_t i = 0; i < 2; ++i)
            for (int16_t j = 0; j < 3; ++j)
                EXPECT_EQ(table.GetEntry(i, j), expected[i][j]) << i << "," << j;
    } else {
        EXPECT_EQ(table.GetTanCount(), 0);
        EXPECT_EQ(table.GetName(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(RTable, RTableFileLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RTableFileValues, LandRowPerTanColumnPerAngle) {
    TempDir dir;
    RtbFile file;
    file.q0 = "0.4";
    CRTable table;
    int16_t code = -1;
    ASSERT_TRUE(table.ReadTextFile(dir.Write("t.rtb", file.Text()), code));
    // The file gives, per β, one value per tan γ.
    const int16_t expected[2][3] = {{100, 300, 500}, {200, 400, 600}};
    for (int16_t i = 0; i < 2; ++i)
        for (int16_t j = 0; j < 3; ++j)
            EXPECT_EQ(table.GetEntry(i, j), expected[i][j]) << i << "," << j;
    EXPECT_EQ(table.GetTan(1), 0.5);
    EXPECT_DOUBLE_EQ(table.GetBeta(1), kPi / 2);
    EXPECT_DOUBLE_EQ(table.GetBeta(2), kPi);
    EXPECT_EQ(table.GetQ0(), 0.4f);
}

TEST(RTableFileValues, NameIsCutTo24Characters) {
    TempDir dir;
    RtbFile file;
    file.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    file.eol = "\r\n";
    CRTable table;
    int16_t code = -1;
    ASSERT_TRUE(table.ReadTextFile(dir.Write("t.rtb", file.Text()), code));
    EXPECT_EQ(table.GetName(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST(RTableFileCodes, MissingFileIsCode1AndBadContentCode2) {
    TempDir dir;
    CRTable table;
    int16_t code = -1;
    EXPECT_FALSE(table.ReadTextFile((dir.Path() / "absent.rtb").string(), code));
    EXPECT_EQ(code, kRTableFileCannotOpen);
    // A folder cannot be read as a file either.
    std::filesystem::create_directory(dir.Path() / "folder.rtb");
    EXPECT_FALSE(table.ReadTextFile((dir.Path() / "folder.rtb").string(), code));
    EXPECT_EQ(code, kRTableFileCannotOpen);
    for (const std::string& content :
         {std::string(), std::string("only one line\n"), std::string("title\nNAME\n")}) {
        EXPECT_FALSE(table.ReadTextFile(dir.Write("bad.rtb", content), code));
        EXPECT_EQ(code, kRTableFileInvalid) << content;
    }
}

TEST(RTableFileCodes, OnlyTheFirstMegabytesAreRead) {
    // Values pushed beyond the first 4 MiB by a huge title line are not read.
    TempDir dir;
    RtbFile file;
    file.line1 = std::string(4 << 20, 't');
    CRTable table;
    int16_t code = -1;
    EXPECT_FALSE(table.ReadTextFile(dir.Write("huge.rtb", file.Text()), code));
    EXPECT_EQ(code, kRTableFileInvalid);
    file.line1 = std::string((4 << 20) - 200, 't');
    EXPECT_TRUE(table.ReadTextFile(dir.Write("large.rtb", file.Text()), code));
}

TEST(RTableFileCodes, FailedReadClearsAnEarlierTable) {
    TempDir dir;
    CRTable table;
    int16_t code = -1;
    ASSERT_TRUE(table.ReadTextFile(dir.Write("good.rtb", RtbFile().Text()), code));
    RtbFile bad;
    bad.values.back() = "40000";
    EXPECT_FALSE(table.ReadTextFile(dir.Write("bad.rtb", bad.Text()), code));
    EXPECT_EQ(table.GetName(), "");
    EXPECT_EQ(table.GetQ0(), 0.0f);
    EXPECT_EQ(table.GetBetaCount(), 0);
}

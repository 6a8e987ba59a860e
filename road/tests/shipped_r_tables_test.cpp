// The standard road surfaces shipped in data/rtables: all six load from the
// folder, each one's S1 lies in its class, the Q0 its values integrate to
// agrees with the one it states, and the values are those of the public
// test data when that is present. R3 laid out otherwise, or with a remark
// after it that begins with a number, reads to the same table, and damaged
// so laid out it is refused, naming the line at fault.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "photometry/r_table.h"
#include "road/list_r_table.h"
#include "road/tests/road_test_util.h"

namespace {

struct Surface {
    const char* name;
    double q0;    // the standard Q0 of the surface
    double s1Min; // class limits of S1 = r(0, 2) / r(0, 0)
    double s1Max;
};

const Surface kSurfaces[] = {
    {"C1", 0.10, 0.0, 0.40},  {"C2", 0.07, 0.40, 1e9},  {"R1", 0.10, 0.0, 0.42},
    {"R2", 0.07, 0.42, 0.85}, {"R3", 0.07, 0.85, 1.35}, {"R4", 0.08, 1.35, 1e9},
};

// Q0, the average luminance coefficient over the solid angle the table
// covers: with q = r / cos³γ and dΩ = sin γ dγ dβ, q dΩ = r tan γ d(tan γ) dβ;
// trapezoids over the table, β mirrored to 360°.
double IntegratedQ0(const CRTable& t) {
    double sum = 0.0;
    for (int16_t i = 0; i + 1 < t.GetTanCount(); ++i)
        for (int16_t j = 0; j + 1 < t.GetBetaCount(); ++j) {
            const auto f = [&](int16_t a, int16_t b) {
                return t.GetEntry(a, b) * 1e-4 * t.GetTan(a);
            };
            sum += (f(i, j) + f(i + 1, j) + f(i, j + 1) + f(i + 1, j + 1)) / 4.0 *
                   (t.GetTan(i + 1) - t.GetTan(i)) * (t.GetBeta(j + 1) - t.GetBeta(j));
        }
    const double gammaMax = std::atan(t.GetTan(static_cast<int16_t>(t.GetTanCount() - 1)));
    return 2.0 * sum / (2.0 * kPi * (1.0 - std::cos(gammaMax)));
}

struct LoadedTables {
    CListRTable list;
    ~LoadedTables() {
        for (int16_t i = 0; i < list.GetCount(); ++i)
            delete list.GetAt(i);
    }
};

TEST(ShippedRTables, TheSixStandardSurfacesLoadWithTheirS1InClassAndTheirQ0) {
    LoadedTables tables;
    int warnings = 0;
    ASSERT_EQ(LoadRTableFolder(ORV_RTABLES_DIR, tables.list,
                               [&](int16_t, int16_t, const std::string&, int32_t) { ++warnings; }),
              6);
    EXPECT_EQ(warnings, 0);
    for (const Surface& s : kSurfaces) {
        SCOPED_TRACE(s.name);
        const CRTable* t = tables.list.FindByName(s.name);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->GetQ0(), static_cast<float>(s.q0));
        const double s1 = t->GetValue(0.0, 2.0) / t->GetValue(0.0, 0.0);
        EXPECT_GE(s1, s.s1Min);
        EXPECT_LT(s1, s.s1Max);
        // The tables stop at tan γ = 12, so they integrate to a little less.
        const double q0 = IntegratedQ0(*t);
        EXPECT_GT(q0, 0.88 * s.q0);
        EXPECT_LT(q0, 1.02 * s.q0);
    }
}

// The folder of the public test data's standard R-tables, one CSV a
// surface; a test without it is skipped or, where test data is required,
// fails.
std::filesystem::path PublicRTables() {
    return std::filesystem::path(ORV_TESTDATA_DIR) / "rtables";
}

// The table holds the values of the surface's CSV in the public test data:
// its angles in the header, a row per tan γ.
void ExpectPublicValues(const CRTable& t, const std::string& surface) {
    SCOPED_TRACE(surface);
    std::ifstream in(PublicRTables() / (surface + "_r_x10000.csv"));
    ASSERT_TRUE(in) << "no values of " << surface;
    std::string line, cell;
    std::getline(in, line);
    std::stringstream header(line);
    std::getline(header, cell, ',');
    int16_t j = 0;
    for (; std::getline(header, cell, ','); ++j)
        EXPECT_NEAR(t.GetBeta(j) * kDegPerRad, std::stod(cell), 1e-9);
    EXPECT_EQ(j, t.GetBetaCount());
    int16_t i = 0;
    for (; std::getline(in, line) && !line.empty(); ++i) {
        std::stringstream row(line);
        std::getline(row, cell, ',');
        EXPECT_DOUBLE_EQ(t.GetTan(i), std::stod(cell));
        for (int16_t k = 0; std::getline(row, cell, ','); ++k)
            EXPECT_EQ(t.GetEntry(i, k), std::lround(std::stod(cell))) << i << ", " << k;
    }
    EXPECT_EQ(i, t.GetTanCount());
}

TEST(ShippedRTables, HoldTheValuesOfThePublicTestData) {
    if (!std::filesystem::is_directory(PublicRTables()))
        MISSING_TEST_INPUT() << "no standard R-tables at " << PublicRTables();
    LoadedTables tables;
    ASSERT_EQ(LoadRTableFolder(ORV_RTABLES_DIR, tables.list, {}), 6);
    for (const Surface& s : kSurfaces) {
        const CRTable* t = tables.list.FindByName(s.name);
        ASSERT_NE(t, nullptr) << s.name;
        ExpectPublicValues(*t, s.name);
    }
}

// The shipped R3 as lines 1 and 2 and the numbers that follow them.
struct TableNumbers {
    std::string title, name;
    std::vector<std::string> numbers;
};

TableNumbers ShippedR3() {
    std::ifstream in(ORV_RTABLES_DIR "/R3.rtb");
    TableNumbers t;
    std::getline(in, t.title);
    std::getline(in, t.name);
    for (std::string number; in >> number;)
        t.numbers.push_back(number);
    return t;
}

// A way of laying the numbers out in lines: perLine numbers a line (0: all
// on one line), separated and ended as given, a remark line after them
// when one is given.
struct Layout {
    const char* name;
    size_t perLine;
    const char* separator;
    const char* lineEnd;
    const char* remark;
    // The line that number k (from 0) stands on.
    int32_t LineOf(size_t k) const {
        return 3 + static_cast<int32_t>(perLine == 0 ? 0 : k / perLine);
    }
    std::string Text(const TableNumbers& t) const {
        std::string text = t.title + lineEnd + t.name + lineEnd;
        for (size_t k = 0; k < t.numbers.size(); ++k) {
            const bool last = k + 1 == t.numbers.size() || (perLine && (k + 1) % perLine == 0);
            text += t.numbers[k] + (last ? lineEnd : separator);
        }
        return remark ? text + remark + lineEnd : text;
    }
};

constexpr const char* kRemark = "Remark: r x 10000, dry surface";
// A remark that begins with a number: text all the same.
constexpr const char* kDatedRemark = "1998 survey of the surface";

const Layout kLayouts[] = {
    {"seven_a_line", 7, " ", "\n", nullptr},
    {"on_one_line", 0, " ", "\n", nullptr},
    {"seven_a_line_then_a_remark", 7, " ", "\n", kRemark},
    {"on_one_line_then_a_remark", 0, " ", "\n", kRemark},
    {"one_a_line_crlf", 1, " ", "\r\n", nullptr},
    {"thirteen_a_line_by_tabs", 13, "\t ", "\n", kRemark},
    {"seven_a_line_then_a_dated_remark", 7, " ", "\n", kDatedRemark},
    {"one_a_line_crlf_then_a_dated_remark", 1, " ", "\r\n", kDatedRemark},
};

// Damage to the numbers, within the rows of r × 10000 values, and where
// the refusal is found: numbers left over name the line where the table's
// values end; one short, the refusal is found after the last number (the
// file's end or the remark).
struct Damage {
    const char* name;
    std::function<void(std::vector<std::string>&, size_t rowsStart, size_t rowLength)> change;
    bool surplus;
};

const Damage kDamages[] = {
    {"a_value_too_many_in_a_row",
     [](auto& n, size_t rows, size_t) {
         n.insert(n.begin() + static_cast<std::ptrdiff_t>(rows + 5), "150");
     },
     true},
    {"a_row_given_twice",
     [](auto& n, size_t rows, size_t length) {
         const auto row = n.begin() + static_cast<std::ptrdiff_t>(rows + 3 * length);
         const std::vector<std::string> copy(row, row + static_cast<std::ptrdiff_t>(length));
         n.insert(n.begin() + static_cast<std::ptrdiff_t>(rows + 4 * length), copy.begin(),
                  copy.end());
     },
     true},
    {"a_value_missing_in_a_row",
     [](auto& n, size_t rows, size_t length) {
         n.erase(n.begin() + static_cast<std::ptrdiff_t>(rows + length + 4));
     },
     false},
};

TEST(ShippedRTables, R3LaidOutOtherwiseReadsTheSameOrDamagedIsRefusedNamingTheLine) {
    const TableNumbers r3 = ShippedR3();
    TempDir dir;
    CRTable shipped;
    int16_t code = -1;
    ASSERT_TRUE(shipped.ReadTextFile(ORV_RTABLES_DIR "/R3.rtb", code));
    const size_t tanCount = static_cast<size_t>(shipped.GetTanCount());
    const size_t betaCount = static_cast<size_t>(shipped.GetBetaCount());
    // Both counts, their values and Q0, then the rows.
    const size_t rowsStart = 3 + tanCount + betaCount;
    const size_t tableEnd = rowsStart + tanCount * betaCount;
    ASSERT_EQ(r3.numbers.size(), tableEnd);

    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        CRTable read;
        ASSERT_TRUE(read.ReadTextFile(dir.Write("r3.rtb", layout.Text(r3)), code));
        EXPECT_EQ(read.GetName(), "R3");
        EXPECT_EQ(read.GetQ0(), shipped.GetQ0());
        ASSERT_EQ(read.GetTanCount(), shipped.GetTanCount());
        ASSERT_EQ(read.GetBetaCount(), shipped.GetBetaCount());
        for (int16_t i = 0; i < read.GetTanCount(); ++i)
            EXPECT_EQ(read.GetTan(i), shipped.GetTan(i)) << i;
        for (int16_t j = 0; j < read.GetBetaCount(); ++j) {
            EXPECT_EQ(read.GetBeta(j), shipped.GetBeta(j)) << j;
            for (int16_t i = 0; i < read.GetTanCount(); ++i)
                EXPECT_EQ(read.GetEntry(i, j), shipped.GetEntry(i, j)) << i << ", " << j;
        }

        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(damage.name);
            // One short, the table takes a remark's leading number as its
            // last value: no reader tells the two apart.
            if (!damage.surplus && layout.remark == kDatedRemark)
                continue;
            TableNumbers damaged = r3;
            damage.change(damaged.numbers, rowsStart, tanCount);
            const int32_t expected = damage.surplus ? layout.LineOf(tableEnd - 1)
                                                    : layout.LineOf(damaged.numbers.size() - 1) + 1;
            int32_t line = -1;
            EXPECT_FALSE(read.ReadTextFile(dir.Write("r3.rtb", layout.Text(damaged)), code, line));
            EXPECT_EQ(code, kRTableFileInvalid);
            EXPECT_EQ(line, expected);
        }
    }
}

// The shipped R3 with a dated remark after its last value, as a surveyor
// might leave it, reads to the values of the public test data.
TEST(ShippedRTables, R3WithARemarkBeginningWithANumberReadsToThePublicValues) {
    if (!std::filesystem::is_directory(PublicRTables()))
        MISSING_TEST_INPUT() << "no standard R-tables at " << PublicRTables();
    std::ifstream in(ORV_RTABLES_DIR "/R3.rtb", std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    std::string text = shipped.str();
    ASSERT_FALSE(text.empty());
    if (text.back() != '\n')
        text += "\n";
    TempDir dir;
    for (const std::string& tail :
         {std::string(kDatedRemark) + "\n", "\n" + std::string(kDatedRemark),
          std::string("1998\tsurvey, 12 points\r\n")}) {
        SCOPED_TRACE(tail);
        CRTable read;
        int16_t code = -1;
        int32_t line = -1;
        ASSERT_TRUE(read.ReadTextFile(dir.Write("r3.rtb", text + tail), code, line));
        EXPECT_EQ(code, kRTableFileOk);
        EXPECT_EQ(line, 0);
        EXPECT_EQ(read.GetName(), "R3");
        ExpectPublicValues(read, "R3");
    }
}

} // namespace

// Guth's position index against the published table: every cell of the
// shared CSV copy, the empty cells, interpolation between cells and the
// arguments outside the table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/missing_input.h"
#include "photometry/guth_position_index.h"

namespace {

// Interpolated values are checked against hand arithmetic on four table
// cells; the only error left is that of the float arguments.
constexpr double kInterpolationTol = 1e-5;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Splits one CSV line at its commas, keeping empty fields.
std::vector<std::string> SplitCsv(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

struct GuthCase {
    const char* name;
    float hOverR, tOverR;
    double expected;
};

const GuthCase kGuthCases[] = {
    {"origin", 0.0f, 0.0f, 1.0},
    {"half_step_up_row_0", 0.05f, 0.0f, 1.13},     // 1.00 + 0.26 / 2
    {"half_step_aside_col_0", 0.0f, 0.05f, 1.025}, // 1.00 + (1.05 - 1.00) / 2
    {"half_step_aside_row_1", 0.0f, 0.15f, 1.085}, // 1.05 + (1.12 - 1.05) / 2
    // Centre of the cell T/R 0.2-0.3, H/R 0.5-0.6: 2.66 3.18 / 2.70 3.25.
    {"cell_centre", 0.55f, 0.25f, 0.5 * (2.66 + 0.5 * 0.52) + 0.5 * (2.70 + 0.5 * 0.55)},
    // A quarter into the cell T/R 1.0-1.1, H/R 1.2-1.3: 8.80 9.75 / 9.00 9.90.
    {"cell_quarter", 1.225f, 1.025f, 0.75 * (8.80 + 0.25 * 0.95) + 0.25 * (9.00 + 0.25 * 0.90)},
    {"left_equals_right", 0.5f, -0.3f, 2.70},
    {"right_of_sight", 0.5f, 0.3f, 2.70},
    {"last_row_has_no_next_row", 0.0f, 3.05f, 4.22},
    {"last_column_has_no_next_column", 1.95f, 1.5f, 16.00},
    {"between_two_filled_last_columns", 1.85f, 0.95f, 15.5}, // 15.00 16.00 / 15.00 16.00
    {"empty_cell", 1.85f, 0.0f, 0.0},
    {"touches_empty_column_19", 1.85f, 0.45f, 0.0},  // 16.00 beside an empty cell
    {"touches_empty_row_corner", 1.75f, 0.35f, 0.0}, // 15.00 beside an empty cell
    // 0.9f is 8.9999998 table steps: it must read row 9, whose column 19
    // is filled, not interpolate from the empty cell of row 8.
    {"hair_below_grid_line", 1.9f, 0.9f, 16.00},
    {"below_line_of_sight", -0.1f, 0.0f, 0.0},
    {"too_high", 2.0f, 0.0f, 0.0},
    {"too_far_aside", 0.0f, 3.1f, 0.0}, // 3.1f is 30.999999 steps
    {"too_high_by_a_hair", 1.9999999f, 0.0f, 0.0},
    {"not_a_number", kNaN, 0.5f, 0.0},
    {"not_a_number_aside", 0.5f, kNaN, 0.0},
    {"infinite", kInf, 0.0f, 0.0},
    {"huge_aside", 0.0f, -1e30f, 0.0},
};

class GuthTest : public testing::TestWithParam<GuthCase> {};

} // namespace

TEST_P(GuthTest, MatchesHandValue) {
    const GuthCase& c = GetParam();
    EXPECT_NEAR(GuthPositionIndex(c.hOverR, c.tOverR), c.expected, kInterpolationTol);
}

INSTANTIATE_TEST_SUITE_P(Calc, GuthTest, testing::ValuesIn(kGuthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuthPositionIndex, EmptyCellsOfTheTableGiveZero) {
    for (int r = 0; r <= 30; ++r) {
        const float t = static_cast<float>(r) / 10.0f;
        EXPECT_EQ(GuthPositionIndex(1.8f, t) == 0.0, r <= 3) << "T/R " << t;
        EXPECT_EQ(GuthPositionIndex(1.9f, t) == 0.0, r <= 8) << "T/R " << t;
    }
}

TEST(GuthPositionIndex, EveryCellOfThePublishedTable) {
    const std::filesystem::path file =
        std::filesystem::path(ORV_TESTDATA_DIR) / "glare" / "guth_position_index_cie117_table.csv";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        MISSING_TEST_INPUT() << "no position-index table at " << file;
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const std::vector<std::string> header = SplitCsv(line);
    ASSERT_EQ(header.size(), 21u);
    int rows = 0, empty = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitCsv(line);
        if (fields.empty() || fields[0].empty())
            continue;
        ASSERT_EQ(fields.size(), 21u) << line;
        // The ratios as a caller holds them: single-precision floats.
        const float t = std::strtof(fields[0].c_str(), nullptr);
        for (size_t c = 1; c < fields.size(); ++c) {
            const float h = std::strtof(header[c].c_str(), nullptr);
            const double expected =
                fields[c].empty() ? 0.0 : std::strtod(fields[c].c_str(), nullptr);
            empty += fields[c].empty();
            EXPECT_DOUBLE_EQ(GuthPositionIndex(h, t), expected) << "T/R " << t << " H/R " << h;
            EXPECT_DOUBLE_EQ(GuthPositionIndex(h, -t), expected) << "T/R " << -t << " H/R " << h;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 31);
    EXPECT_EQ(empty, 4 * 2 + 5 * 1);
}

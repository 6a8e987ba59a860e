// The standard road surfaces shipped in data/rtables: all six load from the
// folder, each one's S1 lies in its class, the Q0 its values integrate to
// agrees with the one it states, and the values are those of the public
// test data when that is present.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "photometry/r_table.h"
#include "road/list_r_table.h"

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

TEST(ShippedRTables, HoldTheValuesOfThePublicTestData) {
    const std::filesystem::path data = std::filesystem::path(ORV_TESTDATA_DIR) / "rtables";
    if (!std::filesystem::is_directory(data))
        MISSING_TEST_INPUT() << "no standard R-tables at " << data;
    LoadedTables tables;
    ASSERT_EQ(LoadRTableFolder(ORV_RTABLES_DIR, tables.list, {}), 6);
    for (const Surface& s : kSurfaces) {
        SCOPED_TRACE(s.name);
        const CRTable* t = tables.list.FindByName(s.name);
        ASSERT_NE(t, nullptr);
        std::ifstream in(data / (std::string(s.name) + "_r_x10000.csv"));
        std::string line, cell;
        std::getline(in, line);
        std::stringstream header(line);
        std::getline(header, cell, ',');
        for (int16_t j = 0; std::getline(header, cell, ','); ++j)
            EXPECT_NEAR(t->GetBeta(j) * kDegPerRad, std::stod(cell), 1e-9);
        int16_t i = 0;
        for (; std::getline(in, line) && !line.empty(); ++i) {
            std::stringstream row(line);
            std::getline(row, cell, ',');
            EXPECT_DOUBLE_EQ(t->GetTan(i), std::stod(cell));
            for (int16_t j = 0; std::getline(row, cell, ','); ++j)
                EXPECT_EQ(t->GetEntry(i, j), std::lround(std::stod(cell))) << i << ", " << j;
        }
        EXPECT_EQ(i, t->GetTanCount());
    }
}

} // namespace

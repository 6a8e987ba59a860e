// The UGR table of a luminaire: glare terms and UGR cells against a hand
// computation for an analytic luminaire, the direction conventions, the
// cells without a value, the spread with the observer position, and the
// published table of a sample luminaire from the shared test data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "photometry/array_nxm.h"
#include "photometry/guth_position_index.h"
#include "photometry/lum_dat.h"
#include "photometry/room_ugr.h"
#include "photometry/tests/table_builder.h"
#include "photometry/utilisation_factors.h"

namespace {

// UGR from a table of 1-degree steps against the analytic intensities.
constexpr double kUgrTol = 0.01;
// The same luminaire computed twice along two equivalent paths.
constexpr double kSameUgrTol = 1e-4;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Heights of the installation: luminaires 2.8 m, eye 1.2 m (H' = 1.6 m),
// working plane 0.8 m.
constexpr float kH = 2.8f;
constexpr float kEye = 1.2f;
constexpr float kWorkPlane = 0.8f;
constexpr double kHp = 1.6;
// Luminous area: 0.3 m across (C90-C270) by 1.2 m along C0-C180, flat.
constexpr double kArea = 0.36;
constexpr float kRhoC = 0.7f, kRhoW = 0.5f, kRhoF = 0.2f;

// I0 cos γ (1 + 0.3 cos 2C) cd/klm: mirrored about both planes.
double Batwing(double c, double g) {
    return g <= kPi / 2 ? 250.0 * std::cos(g) * (1.0 + 0.3 * std::cos(2 * c)) : 0.0;
}
// Light only into the C180 half: no symmetry at all.
double BackOnly(double c, double g) {
    return g <= kPi / 2 ? 250.0 * std::cos(g) * std::max(0.0, -std::cos(c)) : 0.0;
}

CLumShape FlatArea() {
    CLumShape s;
    s.kind = kShapeBox;
    s.length[0] = 0.3f, s.length[1] = 1.2f, s.length[2] = 0.0f;
    return s;
}

// The flux code of the worked example fixes the background luminance.
void SetCodes(CLumDat& d) {
    const float codes[] = {0.64f, 0.90f, 0.99f, 1.00f, 0.70f};
    for (int k = 1; k <= 5; ++k)
        d.SetCIECode(k, codes[k - 1]);
}

void FillLuminaire(CLumDat& d, int16_t code, double (*f)(double, double)) {
    FillTable(d, kSystemCGamma, code, kSymNone, Cover(PlaneRange(kSystemCGamma, code), 1),
              Cover({0, kPi}, 1), f);
    d.SetOpticalShape(FlatArea());
    SetCodes(d);
}

// The installation of the tests in the intensity mode at luminaire angle 0.
RoomUGRParams Installation() {
    RoomUGRParams p;
    p.workPlaneHeight = kWorkPlane, p.eyeHeight = kEye, p.h = kH;
    p.rhoCeiling = kRhoC, p.rhoWalls = kRhoW, p.rhoFloor = kRhoF;
    return p;
}

struct Table {
    std::vector<float> x, y;
    CArrayNxM result, variation;
};

// Computes the UGR table of the sizes into t.result (and t.variation).
void Compute(CLumDat& d, Table& t, double angle = 0.0, int16_t mode = kUGRModeIntensity,
             float h = kH, float rhoC = kRhoC, float rhoW = kRhoW, float rhoF = kRhoF,
             int16_t variation = 0, float workPlane = kWorkPlane) {
    RoomUGRParams p;
    p.mode = mode;
    p.workPlaneHeight = workPlane;
    p.eyeHeight = kEye;
    p.h = h;
    p.rhoCeiling = rhoC, p.rhoWalls = rhoW, p.rhoFloor = rhoF;
    p.lumAngle = angle;
    p.xValues = t.x, p.yValues = t.y;
    ComputeRoomUGR(d, p, t.result, variation ? &t.variation : nullptr);
}

// UGR of an X by Y room worked out position by position: the glare sum of
// both halves over the background luminance of the walls' reflected light.
double HandUgr(CLumDat& d, double X, double Y, double (*f)(double, double)) {
    const int ni = static_cast<int>(2 * std::lround(X)), nj = static_cast<int>(4 * std::lround(Y));
    double s = 0;
    for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j) {
            const double fi = (2 * i + 1) / 8.0, gj = (2 * j + 1) / 8.0;
            if (1 / gj > 1.9 || fi / gj > 3)
                continue;
            const double r2 = fi * fi + gj * gj;
            const double gamma = std::atan(std::sqrt(r2));
            const double c = std::atan2(gj, fi) + kPi / 2;
            const double intensity = f(c, gamma);
            const double area = kArea * std::cos(gamma);
            const double p =
                GuthPositionIndex(static_cast<float>(1 / gj), static_cast<float>(fi / gj));
            s += intensity * intensity / (area * p * p * kHp * kHp * (r2 + 1));
        }
    s *= 2;
    const double xm = kHp * X, ym = kHp * Y;
    const float k = static_cast<float>(xm * ym / ((xm + ym) * (kH - kWorkPlane)));
    float c1 = 0, w1 = 0, f1 = 0, c0 = 0, w0 = 0, f0 = 0;
    GetUtilisationFactors(d, 0, k, kRhoC, kRhoW, kRhoF, kUFMethodFluxCode, c1, w1, f1);
    GetUtilisationFactors(d, 0, k, 0, 0, 0, kUFMethodFluxCode, c0, w0, f0);
    const double lb = (w1 - w0) * 2 * ni * nj * 1000 / (xm * ym * kPi);
    return 8 * std::log10(0.25 * s / lb);
}

} // namespace

TEST(UGRCounts, PositionsPerRoomSize) {
    // Halves round away from zero: 2.5 H' holds 6 positions across.
    const struct {
        float size;
        int32_t across, along;
    } cases[] = {{1.0f, 2, 4}, {2.4f, 4, 8},  {2.5f, 6, 12}, {2.6f, 6, 12},      {0.2f, 0, 0},
                 {0.0f, 0, 0}, {-1.0f, 0, 0}, {kNaN, 0, 0},  {200.0f, 400, 800}, {201.0f, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetUGRCountAcross(c.size), c.across) << c.size;
        EXPECT_EQ(GetUGRCountAlong(c.size), c.along) << c.size;
    }
}

TEST(UGRTerms, SmallestRoomCountsOnlyTheFarTwoRows) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    CArrayNxM terms;
    terms.Allocate(3, 5); // one row and one column more than the room
    for (int i = 0; i < 3; ++i)
        std::fill(terms.GetRow(i), terms.GetRow(i) + 5, 7.0f);
    ComputeUGRTerms(d, 2, 4, Installation(), terms);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            // 1/g is 8 and 2.67 for j = 0 and 1: beyond the position table.
            const bool counts = i < 2 && (j == 2 || j == 3);
            EXPECT_EQ(terms.GetRow(i)[j] > 0.0f, counts) << i << " " << j;
            EXPECT_GE(terms.GetRow(i)[j], 0.0f);
        }
    // Position (0, 2) by hand: f 1/8, g 5/8, P = 14.00 (H/R 1.6, T/R 0.2).
    const double r2 = 1.0 / 64 + 25.0 / 64, gamma = std::atan(std::sqrt(r2));
    const double i02 = Batwing(std::atan2(0.625, 0.125) + kPi / 2, gamma);
    EXPECT_NEAR(terms.GetRow(0)[2],
                i02 * i02 / (kArea * std::cos(gamma) * 14.0 * 14.0 * kHp * kHp * (r2 + 1)),
                terms.GetRow(0)[2] * 1e-3);
}

TEST(UGRTable, OneByOneRoomByHand) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    // The four positions that count, with their position indices read off
    // the table: (f, g) = (1/8, 5/8) 14.00; (3/8, 5/8) 13.00; (1/8, 7/8)
    // and (3/8, 7/8) interpolated at H/R 8/7 and T/R 1/7 and 3/7.
    const double fx = 10.0 / 7 - 1; // 0.428571: H/R 8/7 lies 3/7 into its cell
    const struct {
        double f, g, p;
    } positions[] = {
        {0.125, 0.625, 14.00},
        {0.375, 0.625, 13.00},
        {0.125, 0.875, (1 - fx) * (8.00 + fx * (9.10 - 8.00)) + fx * (7.60 + fx * (8.75 - 7.60))},
        {0.375, 0.875, 7.30 + fx * (8.30 - 7.30)},
    };
    double s = 0;
    for (const auto& p : positions) {
        EXPECT_NEAR(GuthPositionIndex(static_cast<float>(1 / p.g), static_cast<float>(p.f / p.g)),
                    p.p, 1e-5);
        const double r2 = p.f * p.f + p.g * p.g, gamma = std::atan(std::sqrt(r2));
        const double i = Batwing(std::atan2(p.g, p.f) + kPi / 2, gamma);
        s += 2 * i * i / (kArea * std::cos(gamma) * p.p * p.p * kHp * kHp * (r2 + 1));
    }
    // Room 1.6 m square, 2 m above the working plane: k = 0.4.
    float c1 = 0, w1 = 0, f1 = 0, c0 = 0, w0 = 0, f0 = 0;
    GetUtilisationFactors(d, 0, 0.4f, kRhoC, kRhoW, kRhoF, kUFMethodFluxCode, c1, w1, f1);
    GetUtilisationFactors(d, 0, 0.4f, 0, 0, 0, kUFMethodFluxCode, c0, w0, f0);
    ASSERT_GT(w1 - w0, 0.0f);
    const double lb = (w1 - w0) * 16 * 1000 / (1.6 * 1.6 * kPi);
    Table t;
    t.x = {1.0f}, t.y = {1.0f};
    Compute(d, t);
    EXPECT_NEAR(t.result.GetRow(0)[0], 8 * std::log10(0.25 * s / lb), kUgrTol);
}

TEST(UGRTable, LargerRoomsByHand) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table t;
    t.x = {2.0f, 4.0f}, t.y = {2.0f, 3.0f, 8.0f};
    Compute(d, t);
    for (size_t x = 0; x < t.x.size(); ++x)
        for (size_t y = 0; y < t.y.size(); ++y)
            EXPECT_NEAR(t.result.GetRow(static_cast<int32_t>(x))[y],
                        HandUgr(d, t.x[x], t.y[y], Batwing), kUgrTol)
                << t.x[x] << " x " << t.y[y];
}

TEST(UGRTable, LuminanceModeAddsTheRealFlux) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table intensity, luminance;
    intensity.x = luminance.x = {1.0f, 2.0f, 4.0f};
    intensity.y = luminance.y = {2.0f, 4.0f};
    Compute(d, intensity);
    // 2 lamps of 1000 lm: luminances and background both scale with the
    // flux, the UGR by 8 log10(2).
    d.SetNrOfLamps(2);
    Compute(d, luminance, 0.0, kUGRModeLuminance);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_NEAR(luminance.result.GetRow(x)[y],
                        intensity.result.GetRow(x)[y] + 8 * std::log10(2.0), kSameUgrTol);
    // Without lamp data the luminance mode has no flux to work with.
    d.ClearNrOfLamps();
    Compute(d, luminance, 0.0, kUGRModeLuminance);
    EXPECT_EQ(luminance.result.GetRow(0)[0], -1.0f);
}

TEST(UGRTable, HalfTurnOfDoublySymmetricLuminaireChangesNothing) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table a, b, side;
    a.x = b.x = side.x = {2.0f, 4.0f, 8.0f};
    a.y = b.y = side.y = {3.0f, 6.0f};
    Compute(d, a, 0.3);
    Compute(d, b, 0.3 + kPi);
    Compute(d, side, 0.3 + kPi / 2);
    bool differs = false;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            EXPECT_NEAR(b.result.GetRow(x)[y], a.result.GetRow(x)[y], kSameUgrTol);
            differs |= std::fabs(side.result.GetRow(x)[y] - a.result.GetRow(x)[y]) > 0.1;
        }
    EXPECT_TRUE(differs); // a quarter turn does matter for this luminaire
}

TEST(UGRTable, C180HalfFacesTheObserverAtAngleZero) {
    CLumDat d;
    FillLuminaire(d, kSymNone, BackOnly);
    Table facing, away, negative, positive;
    facing.x = away.x = negative.x = positive.x = {1.0f, 2.0f};
    facing.y = away.y = negative.y = positive.y = {1.0f, 4.0f};
    Compute(d, facing, 0.0);
    Compute(d, away, kPi);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            EXPECT_NEAR(facing.result.GetRow(x)[y], HandUgr(d, facing.x[x], facing.y[y], BackOnly),
                        kUgrTol);
            // Turned by π the luminaires show the observer their dark half.
            EXPECT_EQ(away.result.GetRow(x)[y], -1.0f);
        }
    // A turn by −270° is a turn by 90°, which shows the lit half.
    Compute(d, negative, -3 * kPi / 2);
    Compute(d, positive, kPi / 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_NEAR(negative.result.GetRow(x)[y], positive.result.GetRow(x)[y], kSameUgrTol);
    EXPECT_GT(negative.result.GetRow(1)[1], 0.0f);
}

TEST(UGRTable, SizesInAnyOrder) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table sorted, mixed;
    sorted.x = {1.0f, 2.0f, 4.0f}, sorted.y = {1.0f, 2.0f, 8.0f};
    mixed.x = {4.0f, 1.0f, 2.0f}, mixed.y = {2.0f, 8.0f, 1.0f};
    Compute(d, sorted);
    Compute(d, mixed);
    const int xi[] = {2, 0, 1}, yi[] = {1, 2, 0}; // mixed index → sorted index
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(mixed.result.GetRow(x)[y], sorted.result.GetRow(xi[x])[yi[y]]);
}

TEST(UGRTable, ResultTooSmallIsAllocated) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table t;
    t.x = {1.0f, 2.0f}, t.y = {1.0f, 2.0f, 4.0f};
    t.result.Allocate(1, 1);
    Compute(d, t);
    ASSERT_EQ(t.result.GetRowCount(), 2);
    ASSERT_EQ(t.result.GetColumnCount(), 3);
    EXPECT_GT(t.result.GetRow(1)[2], 0.0f);
}

namespace {

struct NoValueCase {
    const char* name;
    float h;
    float rho;       // all three reflectances
    float workPlane; // height of the working plane
    bool area;       // luminous area present
    float size;      // X and Y
};

const NoValueCase kNoValueCases[] = {
    {"black_room_has_no_background", kH, 0.0f, kWorkPlane, true, 4.0f},
    {"no_luminous_area", kH, 0.5f, kWorkPlane, false, 4.0f},
    {"luminaires_at_eye_height", kEye, 0.5f, kWorkPlane, true, 4.0f},
    {"luminaires_below_eye", 1.0f, 0.5f, kWorkPlane, true, 4.0f},
    // H' 0.8 m, but no cavity between luminaires and working plane: k = ∞.
    {"luminaires_on_working_plane", 2.0f, 0.5f, 2.0f, true, 4.0f},
    {"room_beyond_largest_size", kH, 0.5f, kWorkPlane, true, 250.0f},
    {"room_size_not_a_number", kH, 0.5f, kWorkPlane, true, kNaN},
};

class NoValueTest : public testing::TestWithParam<NoValueCase> {};

} // namespace

TEST_P(NoValueTest, EveryCellIsMinusOne) {
    const NoValueCase& c = GetParam();
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    if (!c.area)
        d.SetOpticalShape(CLumShape());
    for (int16_t mode : {kUGRModeIntensity, kUGRModeLuminance}) {
        Table t;
        t.x = {1.0f, c.size}, t.y = {2.0f, c.size};
        Compute(d, t, 0.0, mode, c.h, c.rho, c.rho, c.rho, 1, c.workPlane);
        const bool onlyLarge = c.size != c.size || c.size > kMaxUGRRoomSize;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) {
                // Sizes beyond the table leave the small room computable.
                if (onlyLarge && x == 0 && y == 0)
                    EXPECT_GT(t.result.GetRow(x)[y], 0.0f);
                else
                    EXPECT_EQ(t.result.GetRow(x)[y], -1.0f) << mode << " " << x << " " << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Photometry, NoValueTest, testing::ValuesIn(kNoValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Terms array of n × m with every term set to value.
void FillTerms(CArrayNxM& terms, int32_t n, int32_t m, float value) {
    terms.Allocate(n, m);
    for (int32_t i = 0; i < n; ++i)
        std::fill(terms.GetRow(i), terms.GetRow(i) + m, value);
}

} // namespace

TEST(UGRVariation, SingleGlareSourceAgainstItsShiftedGrids) {
    CArrayNxM terms, v;
    FillTerms(terms, 24, 24, 0.0f);
    terms.GetRow(5)[7] = 3.0f;
    ComputeUGRVariation(terms, 24, 24, v);
    ASSERT_EQ(v.GetRowCount(), 3);
    ASSERT_EQ(v.GetColumnCount(), 2);
    // One of the s/2 × s sums holds the source: maximum/mean = 8, 18, 32;
    // the others are 0, so there is no fall.
    const double sums[] = {8, 18, 32};
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(v.GetRow(r)[0], 8 * std::log10(sums[r]), 1e-5) << r;
        EXPECT_EQ(v.GetRow(r)[1], -1.0f) << r;
    }
}

TEST(UGRVariation, EvenGlareDoesNotVary) {
    CArrayNxM terms, v;
    FillTerms(terms, 48, 72, 2.0f);
    ComputeUGRVariation(terms, 48, 72, v);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(v.GetRow(r)[0], 0.0, 1e-6) << r;
        EXPECT_NEAR(v.GetRow(r)[1], 0.0, 1e-6) << r;
    }
}

TEST(UGRVariation, PartialBlocksCountMissingPositionsAsZero) {
    // 10 × 10 even terms. Spacing 4: pairs hold 5 rows each, phases 3, 3,
    // 2, 2 columns: sums 15, 15, 10, 10 (× 2 pairs), mean 12.5. Spacing 6:
    // pairs 3, 3, 4 rows, phases 2, 2, 2, 2, 1, 1 columns, mean 100/18.
    // Spacing 8: pairs 3, 3, 2, 2 rows, phases 2, 2, 1 × 6, mean 100/32.
    const double expected[3][2] = {
        {8 * std::log10(15 / 12.5), 8 * std::log10(10 / 12.5)},
        {8 * std::log10(8 / (100.0 / 18)), 8 * std::log10(3 / (100.0 / 18))},
        {8 * std::log10(6 / 3.125), 8 * std::log10(2 / 3.125)}};
    CArrayNxM terms, v, beyond;
    FillTerms(terms, 10, 10, 1.0f);
    ComputeUGRVariation(terms, 10, 10, v);
    // Counts beyond the array read nothing outside it.
    ComputeUGRVariation(terms, 1000, 1000, beyond);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_NEAR(v.GetRow(r)[c], expected[r][c], 1e-5) << r << " " << c;
            EXPECT_EQ(beyond.GetRow(r)[c], v.GetRow(r)[c]);
        }
}

TEST(UGRVariation, NoTermsGiveMinusOne) {
    CArrayNxM none, v;
    ComputeUGRVariation(none, 0, 0, v);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(v.GetRow(r)[0] == -1.0f && v.GetRow(r)[1] == -1.0f) << r;
}

TEST(UGRVariation, RoomTableUsesItsOwnTerms) {
    CLumDat d;
    FillLuminaire(d, kSymBoth, Batwing);
    Table t;
    t.x = {2.0f, 4.5f}, t.y = {3.0f, 5.0f}; // 10 × 20 positions: partial blocks
    Compute(d, t, 0.0, kUGRModeIntensity, kH, kRhoC, kRhoW, kRhoF, 1);
    CArrayNxM terms, expected;
    terms.Allocate(10, 20);
    ComputeUGRTerms(d, 10, 20, Installation(), terms);
    ComputeUGRVariation(terms, 10, 20, expected);
    ASSERT_EQ(t.variation.GetRowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_GT(t.variation.GetRow(r)[0], 0.0f) << r;
        EXPECT_LT(t.variation.GetRow(r)[1], 0.0f) << r;
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(t.variation.GetRow(r)[c], expected.GetRow(r)[c]);
    }
    // Without the switch the variation result is left alone.
    Table quiet;
    quiet.x = t.x, quiet.y = t.y;
    Compute(d, quiet);
    EXPECT_FALSE(quiet.variation.HasRows());
}

namespace {

// Reads the few values of an EULUMDAT file that the UGR table needs, by
// their fixed line numbers: one lamp set, plane symmetry 1 (rotational),
// 2 (C0-C180) or 4 (both planes), a flat rectangular luminous area. Only
// for the shared sample below; the program's own reader is elsewhere.
bool ReadSampleLdt(const std::filesystem::path& file, CLumDat& d) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        lines.push_back(s);
    }
    auto value = [&](size_t line) { return std::strtod(lines.at(line - 1).c_str(), nullptr); };
    if (lines.size() < 42 || value(26) != 1)
        return false;
    const int isym = static_cast<int>(value(3));
    const int mc = static_cast<int>(value(4)), ng = static_cast<int>(value(6));
    const int planes = isym == 1 ? 1 : isym == 2 ? mc / 2 + 1 : isym == 4 ? mc / 4 + 1 : 0;
    const size_t firstAngle = 43; // after 26 + 6 lamp-set lines + 10 ratios
    if (planes == 0 || lines.size() < firstAngle - 1 + mc + ng + planes * ng)
        return false;
    FillTable(d, kSystemCGamma,
              isym == 1   ? kSymRotational
              : isym == 2 ? kSymC0C180
                          : kSymBoth,
              kSymNone, std::vector<double>(static_cast<size_t>(planes)),
              std::vector<double>(static_cast<size_t>(ng)), [](double, double) { return 0.0; });
    for (int j = 0; j < planes; ++j)
        d.GetPlaneAngles()[j] = value(firstAngle + j) * kDeg;
    for (int i = 0; i < ng; ++i) {
        d.GetConeAngles()[i] = value(firstAngle + mc + i) * kDeg;
        for (int j = 0; j < planes; ++j)
            d.GetRow(static_cast<int16_t>(i))[j] =
                static_cast<float>(value(firstAngle + mc + ng + j * ng + i));
    }
    d.UpdateTableFlags();
    d.SetNrOfLamps(static_cast<int16_t>(value(27)));
    d.SetLampFlux(static_cast<float>(value(29)));
    CLumShape area; // millimetres in the file
    area.kind = kShapeBox;
    area.length[0] = static_cast<float>(value(17) / 1000),
    area.length[1] = static_cast<float>(value(16) / 1000);
    d.SetOpticalShape(area);
    return value(18) == 0 && value(20) == 0;
}

} // namespace

TEST(UGRTable, PublishedTableOfSampleLuminaire) {
    const std::filesystem::path dir = std::filesystem::path(ORV_TESTDATA_DIR) / "ugr";
    std::ifstream reference(dir / "ugr_table_11_cie190.csv", std::ios::binary);
    if (!reference || !std::filesystem::exists(dir / "sample_11.ldt"))
        MISSING_TEST_INPUT() << "no sample luminaire with its published UGR table in " << dir;
    CLumDat d;
    ASSERT_TRUE(ReadSampleLdt(dir / "sample_11.ldt", d));
    // Rows: X 2H with Y 2, 3, 4, 6, 8, 12H; X 4H likewise; X 8H with Y 4 to
    // 12H; X 12H with Y 4 to 8H. Columns: reflectances (ceiling, walls,
    // floor) 70/50/20, 70/30/20, 50/50/20, 50/30/20, 30/30/20 viewed
    // crosswise (luminaire angle 0), then the same viewed endwise (π/2).
    const float x[] = {2, 4, 8, 12}, y[] = {2, 3, 4, 6, 8, 12};
    const int rows[19][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0},
                             {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 2}, {2, 3},
                             {2, 4}, {2, 5}, {3, 2}, {3, 3}, {3, 4}};
    const float rho[5][3] = {{0.7f, 0.5f, 0.2f},
                             {0.7f, 0.3f, 0.2f},
                             {0.5f, 0.5f, 0.2f},
                             {0.5f, 0.3f, 0.2f},
                             {0.3f, 0.3f, 0.2f}};
    CArrayNxM tables[10];
    for (int column = 0; column < 10; ++column) {
        const float* r = rho[column % 5];
        RoomUGRParams p;
        p.mode = kUGRModeLuminance;
        p.workPlaneHeight = 0.8f, p.eyeHeight = 1.2f, p.h = 2.8f;
        p.rhoCeiling = r[0], p.rhoWalls = r[1], p.rhoFloor = r[2];
        p.lumAngle = column < 5 ? 0.0 : kPi / 2;
        p.xValues = x, p.yValues = y;
        ComputeRoomUGR(d, p, tables[column], nullptr);
    }
    // This table method spaces the luminaires H'/4 apart and takes the
    // background from the utilisation factors; the published table follows
    // its own worksheet. The two agree within this many UGR units.
    constexpr double kPublishedTableTol = 1.1;
    std::string line;
    int row = 0;
    while (std::getline(reference, line) && row < 19) {
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> f;
            std::stringstream in(line);
            for (std::string s; std::getline(in, s, ',');)
                f.push_back(s);
            return f;
        }();
        ASSERT_EQ(fields.size(), 10u) << line;
        for (int column = 0; column < 10; ++column)
            EXPECT_NEAR(tables[column].GetRow(rows[row][0])[rows[row][1]],
                        std::strtod(fields[static_cast<size_t>(column)].c_str(), nullptr),
                        kPublishedTableTol)
                << "X " << x[rows[row][0]] << " Y " << y[rows[row][1]] << " column " << column;
        ++row;
    }
    EXPECT_EQ(row, 19);
}

// The room's inter-reflection: the patch matrix against a quadrature of the
// point factors, closure and products; the solve of a closed room against
// E₀/(1 − ρ); the direct pass against the luminaire's flux and the energy
// balance; the indirect light at points; the room UGR and the edge cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/testing/scoped_worker_threads.h"
#include "calc/form_factors.h"
#include "calc/laspack.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/array_nxm.h"
#include "photometry/room_ugr.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Closure of a patch's factors: floats summed over up to 1600 patches.
constexpr double kClosureTol = 1e-4;
// Required of the solve of a closed room: E₀/(1 − ρ) within 0.5 %.
constexpr double kUniformTol = 0.005;
// Gauss quadrature of the point factors over a patch; worst next to a
// shared edge, where the integrand has a logarithmic slope.
constexpr double kQuadratureTol = 2e-3;

CRoom Room(float width, float length, float height, int16_t accuracy, float rho = 0.5f) {
    CRoom room;
    room.SetAccuracy(accuracy);
    room.SetWidth(width);
    room.SetLength(length);
    room.SetHeight(height);
    for (int s = 0; s < kRoomSurfaces; ++s)
        room.SetReflectance(s, rho);
    return room;
}

CRoom FreeRoom(float width, float length, float height, int16_t nx, int16_t ny, int16_t nz) {
    CRoom room = Room(width, length, height, kRoomAccuracyFree);
    room.SetDivisionsX(nx);
    room.SetDivisionsY(ny);
    room.SetDivisionsZ(nz);
    return room;
}

// Entry (r, c), from 0, of the built matrix.
double Entry(const CRoom& room, int32_t r, int32_t c) {
    return Q_GetEl(room.GetPatchMatrix(), static_cast<size_t>(r) + 1, static_cast<size_t>(c) + 1);
}

void Build(CRoom& room) {
    uint32_t code = 99;
    ASSERT_EQ(room.BuildPatchMatrix({}, code), 1);
    ASSERT_EQ(code, kCalcErrorNone);
}

// A patch in world coordinates: corner, the two edge vectors and the normal
// into the room, from the room's own numbering.
struct PatchGeometry {
    CVector3D corner, edge1, edge2, normal;
};

PatchGeometry Geometry(const CRoom& room, int32_t p) {
    const auto start = room.GetSurfacePatchStart();
    int s = 0;
    while (p >= start[static_cast<size_t>(s) + 1])
        ++s;
    const int32_t local = p - start[static_cast<size_t>(s)];
    const float dx = room.GetWidth() / room.GetDivisionsX();
    const float dy = room.GetLength() / room.GetDivisionsY();
    const float dz = room.GetHeight() / room.GetDivisionsZ();
    const int nx = room.GetDivisionsX(), ny = room.GetDivisionsY();
    const float w = room.GetWidth(), l = room.GetLength(), h = room.GetHeight();
    PatchGeometry g;
    switch (s) {
    case 0:
    case 1:
        g.corner = CVector3D((local % nx) * dx, (local / nx) * dy, s == 0 ? 0 : h);
        g.edge1 = CVector3D(dx, 0, 0), g.edge2 = CVector3D(0, dy, 0);
        g.normal = CVector3D(0, 0, s == 0 ? 1 : -1);
        break;
    case 2:
    case 3:
        g.corner = CVector3D(s == 2 ? 0 : w, (local % ny) * dy, (local / ny) * dz);
        g.edge1 = CVector3D(0, dy, 0), g.edge2 = CVector3D(0, 0, dz);
        g.normal = CVector3D(s == 2 ? 1 : -1, 0, 0);
        break;
    default:
        g.corner = CVector3D((local % nx) * dx, s == 4 ? 0 : l, (local / nx) * dz);
        g.edge1 = CVector3D(dx, 0, 0), g.edge2 = CVector3D(0, 0, dz);
        g.normal = CVector3D(0, s == 4 ? 1 : -1, 0);
        break;
    }
    g.corner += room.GetPosition();
    return g;
}

// A switching mode whose results belong to the room.
struct ModeOf {
    explicit ModeOf(CRoom& room) { mode.SetRoom(&room); }
    ~ModeOf() { mode.SetRoom(nullptr); }
    CRoomResults& Results() { return *mode.GetRoomResults(); }
    CSwiMod mode;
};

// --- the patch matrix ----------------------------------------------------------------

// A_r F_rc by 8 × 8-point Gauss quadrature over patch r of the point factor
// towards patch c (the indirect light from a unit exitance on c alone).
double QuadratureExchange(const CRoom& room, ModeOf& m, int32_t r, int32_t c) {
    static const double x[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                0.7966664774136267,  0.9602898564975363};
    static const double w[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                0.2223810344533745, 0.1012285362903763};
    std::vector<float> indicator(static_cast<size_t>(room.GetPatchCount()), 0.0f);
    indicator[static_cast<size_t>(c)] = 1.0f;
    m.Results().SetPatchValues(indicator.data(), room.GetPatchCount());
    const PatchGeometry g = Geometry(room, r);
    double sum = 0.0;
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            const CVector3D p =
                g.corner + g.edge1 * float((x[a] + 1) / 2) + g.edge2 * float((x[b] + 1) / 2);
            sum += w[a] * w[b] / 4 * room.GetIndirectIlluminance(m.mode, p, g.normal);
        }
    return sum * g.edge1.Length() * g.edge2.Length();
}

// Every entry of an unevenly divided room against the quadrature, from both
// sides of each pair (reciprocity): the translation and mirror mapping of
// the reference pairs must hit the right geometry on all 15 surface pairs.
TEST(PatchMatrix, EveryEntryMatchesTheGeometry) {
    CRoom room = FreeRoom(3.0f, 2.5f, 2.0f, 3, 2, 2);
    room.SetPosition(CVector3D(1, -2, 0.5f));
    Build(room);
    ModeOf m(room);
    const int32_t n = room.GetPatchCount();
    ASSERT_EQ(n, 32);
    const auto start = room.GetSurfacePatchStart();
    const auto surface = [&](int32_t p) {
        int s = 0;
        while (p >= start[static_cast<size_t>(s) + 1])
            ++s;
        return s;
    };
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            if (r == c)
                continue;
            const double entry = Entry(room, r, c);
            if (surface(r) == surface(c)) {
                EXPECT_EQ(entry, 0.0) << r << ", " << c;
                continue;
            }
            const double expected = QuadratureExchange(room, m, r, c);
            EXPECT_NEAR(-entry, expected, kQuadratureTol * expected + 1e-7) << r << ", " << c;
        }
    }
}

TEST(PatchMatrix, DiagonalIsAreaOverReflectance) {
    CRoom room = FreeRoom(4.0f, 3.0f, 2.0f, 2, 3, 1);
    room.SetReflectance(0, 0.2f);
    room.SetReflectance(5, 0.0f); // taken as the least reflectance
    Build(room);
    const auto start = room.GetSurfacePatchStart();
    EXPECT_FLOAT_EQ(Entry(room, 0, 0), 2.0f * 1.0f / 0.2f);
    EXPECT_FLOAT_EQ(Entry(room, start[2], start[2]), 1.0f * 2.0f / 0.5f);
    EXPECT_FLOAT_EQ(Entry(room, start[5], start[5]), 2.0f * 2.0f / kMinReflectance);
}

struct ClosureCase {
    const char* name;
    std::function<CRoom()> room;
};

class Closure : public ::testing::TestWithParam<ClosureCase> {};

// Every ray from a patch ends on another patch: the factors of each row add
// up to 1. A wrong mirror image breaks this for the patches near a wall.
TEST_P(Closure, FactorsOfEveryPatchAddUpToOne) {
    CRoom room = GetParam().room();
    Build(room);
    const int32_t n = room.GetPatchCount();
    std::vector<float> areas(static_cast<size_t>(n));
    room.FillPatchAreas(areas.data());
    double worst = 0.0;
    for (int32_t r = 0; r < n; ++r) {
        double sum = 0.0;
        for (int32_t c = 0; c < n; ++c)
            if (c != r)
                sum -= Entry(room, r, c);
        worst = std::max(worst, std::fabs(sum / areas[static_cast<size_t>(r)] - 1.0));
    }
    EXPECT_LT(worst, kClosureTol);
}

INSTANTIATE_TEST_SUITE_P(
    PatchMatrix, Closure,
    ::testing::Values(ClosureCase{"Normal", [] { return Room(10, 6, 3, kRoomAccuracyNormal); }},
                      ClosureCase{"Medium", [] { return Room(5, 7, 2.8f, kRoomAccuracyMedium); }},
                      ClosureCase{"Uneven", [] { return FreeRoom(7, 3, 5, 5, 1, 3); }},
                      ClosureCase{"Flat", [] { return FreeRoom(20, 15, 0.5f, 8, 6, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<double> RandomVector(int32_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = uniform(random);
    return x;
}

// The product follows the entries: y = M x from the structure against the
// sum over Q_GetEl, in rooms whose surfaces hold patch counts that four
// rows at a time leave over by 0 to 3, along and across the shared lines.
TEST(PatchMatrix, ProductMatchesTheEntries) {
    for (const auto& [nx, ny, nz] :
         {std::array<int16_t, 3>{3, 4, 2}, std::array<int16_t, 3>{7, 5, 3},
          std::array<int16_t, 3>{1, 6, 5}, std::array<int16_t, 3>{9, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << nx << " x " << ny << " x " << nz);
        CRoom room = FreeRoom(3.0f, 4.0f, 2.5f, nx, ny, nz);
        Build(room);
        const int32_t n = room.GetPatchCount();
        const std::vector<double> x = RandomVector(n, 7);
        std::vector<double> y(static_cast<size_t>(n));
        room.GetPatchMatrix()->Patches.Multiply(x.data(), y.data());
        for (int32_t r = 0; r < n; ++r) {
            double expected = 0.0;
            for (int32_t c = 0; c < n; ++c)
                expected += Entry(room, r, c) * x[static_cast<size_t>(c)];
            EXPECT_NEAR(y[static_cast<size_t>(r)], expected, 1e-12 * (1 + std::fabs(expected)))
                << r;
        }
    }
}

// The rows are summed in groups that follow the threads' shares: every
// row comes out bit for bit the same with one thread as with eight.
TEST(PatchMatrix, TheProductIsTheSameWhateverTheThreads) {
    CRoom room = FreeRoom(30.0f, 21.0f, 9.0f, 30, 21, 9);
    Build(room);
    const int32_t n = room.GetPatchCount();
    ASSERT_GT(n, 2000); // enough rows for the product to be shared
    const std::vector<double> x = RandomVector(n, 11);
    std::vector<double> one(static_cast<size_t>(n)), eight(static_cast<size_t>(n));
    {
        const ScopedWorkerThreads threads(1);
        room.GetPatchMatrix()->Patches.Multiply(x.data(), one.data());
    }
    {
        const ScopedWorkerThreads threads(8);
        room.GetPatchMatrix()->Patches.Multiply(x.data(), eight.data());
    }
    for (int32_t r = 0; r < n; ++r)
        ASSERT_EQ(std::memcmp(&one[static_cast<size_t>(r)], &eight[static_cast<size_t>(r)],
                              sizeof(double)),
                  0)
            << r;
}

TEST(PatchMatrix, SubDivisionsKeepSampleCellsUnderHalfAMetre) {
    CRoom room = FreeRoom(10.0f, 0.6f, 30.0f, 2, 1, 1);
    Build(room);
    EXPECT_EQ(room.GetSubDivisionsX(), 10); // 5 m patches
    EXPECT_EQ(room.GetSubDivisionsY(), 2);  // at least 2
    EXPECT_EQ(room.GetSubDivisionsZ(), 15); // at most 15
}

// The progress weighs the direct pass by its sample cells before the
// matrix (which sets them) is built: the count then is the build's own.
TEST(PatchMatrix, TheSampleCellsBeforeTheBuildAreTheBuildsOwn) {
    for (const auto& [width, length, height] :
         {std::array{100.0f, 100.0f, 10.0f}, std::array{6.0f, 4.0f, 3.0f},
          std::array{0.5f, 40.0f, 2.5f}}) {
        SCOPED_TRACE(width);
        CRoom room = Room(width, length, height, kRoomAccuracyNormal);
        const int32_t before = room.GetFinePatchCount();
        EXPECT_GT(before, room.GetPatchCount());
        Build(room);
        EXPECT_EQ(room.GetFinePatchCount(), before);
    }
}

TEST(PatchMatrix, AnExistingSolutionIsKept) {
    CRoom room = Room(4, 4, 3, kRoomAccuracyNormal);
    Build(room);
    room.GetPatchMatrix()->Patches.Diagonal(0) = 42.0f;
    Build(room);
    EXPECT_EQ(Entry(room, 0, 0), 42.0);
}

TEST(PatchMatrix, ARoomWithoutDimensionsIsRefused) {
    CRoom room;
    uint32_t code = 0;
    EXPECT_EQ(room.BuildPatchMatrix({}, code), 0);
    EXPECT_EQ(code, kCalcErrorNoRoom);
    EXPECT_FALSE(room.HasSolution());
}

// --- progress and Cancel of the build ---

// The form factors of a room's matrix: of the three pairs of opposite
// surfaces, one each per patch of the first; of the perpendicular pairs,
// nx · ny · nz each of the three tables.
int64_t FactorCount(const CRoom& r) {
    const int64_t nx = r.GetDivisionsX(), ny = r.GetDivisionsY(), nz = r.GetDivisionsZ();
    return nx * ny + ny * nz + nx * nz + 3 * nx * ny * nz;
}

// Builds the room's patch matrix, keeping every report in calls and giving
// each the answer given.
int16_t BuildHearing(CRoom& room, int16_t answer, std::vector<float>& calls, uint32_t& code) {
    return room.BuildPatchMatrix(
        [&](float done) {
            calls.push_back(done);
            return answer;
        },
        code);
}

// On one thread the reports come at every kPatchFactorsPerReport factors,
// give or take the factors of one floor patch with the walls (3 · nz).
TEST(PatchMatrix, TheBuildReportsEveryFewThousandFactors) {
    const ScopedWorkerThreads oneThread(1);
    CRoom room = FreeRoom(30, 30, 5, 30, 30, 5);
    const double total = static_cast<double>(FactorCount(room));
    std::vector<float> calls;
    uint32_t code = 99;
    ASSERT_EQ(BuildHearing(room, 1, calls, code), 1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back(), 1.0f);
    const double most = (kPatchFactorsPerReport + 3.0 * 5) / total;
    float last = 0.0f;
    for (float done : calls) {
        EXPECT_GT(done, last);
        EXPECT_LE(done - last, most);
        last = done;
    }
}

// Cancel at the first report of the hall of 100 × 100 m at its finest
// division: the build stops there, the room keeps no half matrix, and the
// next build gives what a build never stopped gives.
TEST(PatchMatrix, CancelAtTheFirstReportStopsTheBuild) {
    for (int threads : {1, 8}) {
        const ScopedWorkerThreads variable(threads);
        CRoom hall = FreeRoom(100, 100, 10, 60, 60, 10);
        ASSERT_EQ(hall.GetPatchCount(), 9600);
        std::vector<float> calls;
        uint32_t code = 99;
        EXPECT_EQ(BuildHearing(hall, 0, calls, code), 0);
        EXPECT_EQ(code, kCalcErrorStopped);
        EXPECT_FALSE(hall.HasSolution());
        ASSERT_EQ(calls.size(), 1u) << threads << " threads";
        if (threads == 1) {
            EXPECT_LE(calls[0], (kPatchFactorsPerReport + 3.0 * 10) / FactorCount(hall));
        }
    }
    CRoom stopped = FreeRoom(30, 30, 5, 30, 30, 5), whole = stopped;
    uint32_t code = 99;
    ASSERT_EQ(stopped.BuildPatchMatrix([](float) { return int16_t{0}; }, code), 0);
    Build(stopped);
    Build(whole);
    const int32_t n = whole.GetPatchCount();
    for (int32_t r : {0, n / 3, n / 2, n - 1})
        for (int32_t c = 0; c < n; ++c)
            ASSERT_EQ(Entry(stopped, r, c), Entry(whole, r, c)) << r << ", " << c;
}

// --- the solve ---------------------------------------------------------------------------

struct UniformCase {
    const char* name;
    int16_t accuracy;
    float rho;
};

class UniformRoom : public ::testing::TestWithParam<UniformCase> {};

// A closed room whose every patch receives E₀ directly: the inter-reflected
// illuminance is E₀ (1 + ρ + ρ² + …) = E₀ / (1 − ρ) everywhere.
TEST_P(UniformRoom, ReachesTheGeometricSeries) {
    const UniformCase& c = GetParam();
    CRoom room = Room(8, 5, 3, c.accuracy, c.rho);
    Build(room);
    const int32_t n = room.GetPatchCount();
    std::vector<float> areas(static_cast<size_t>(n)), rhs(static_cast<size_t>(n));
    room.FillPatchAreas(areas.data());
    constexpr float kDirect = 300.0f;
    for (size_t p = 0; p < areas.size(); ++p)
        rhs[p] = kDirect * areas[p];
    std::vector<double> exitance(static_cast<size_t>(n));
    const double residual =
        SolvePatchSystem(room.GetPatchMatrix(), n, rhs.data(), rhs.data(), exitance.data());
    EXPECT_LE(residual, kPatchSystemAccuracy);
    const double expected = kDirect / (1.0 - c.rho);
    for (double m : exitance)
        ASSERT_NEAR(m / c.rho, expected, kUniformTol * expected);
}

// The solve hears Cancel before each iteration: a full solve asks once per
// iteration and once for its start; Cancel at the third question leaves the
// output alone and gives an infinite residual, at one thread and at eight.
TEST(PatchSystem, CancelDuringTheIterationStopsIt) {
    for (int threads : {1, 8}) {
        const ScopedWorkerThreads variable(threads);
        CRoom room = Room(8, 5, 3, kRoomAccuracyNormal, 0.7f);
        Build(room);
        const int32_t n = room.GetPatchCount();
        std::vector<float> areas(static_cast<size_t>(n)), rhs(static_cast<size_t>(n));
        room.FillPatchAreas(areas.data());
        for (size_t p = 0; p < areas.size(); ++p)
            rhs[p] = 300.0f * areas[p];

        std::vector<float> heard;
        const auto counting = [&](float done) {
            heard.push_back(done);
            return int16_t{1};
        };
        std::vector<double> whole(static_cast<size_t>(n));
        const double residual = SolvePatchSystem(room.GetPatchMatrix(), n, rhs.data(), rhs.data(),
                                                 whole.data(), counting, 0.75f);
        EXPECT_LE(residual, kPatchSystemAccuracy);
        EXPECT_FALSE(GetLastIterStopped());
        ASSERT_GT(GetLastNoIter(), 3);
        EXPECT_GE(heard.size(), static_cast<size_t>(GetLastNoIter()));
        EXPECT_EQ(heard, std::vector<float>(heard.size(), 0.75f)) << "the given share of the work";

        int questions = 0;
        std::vector<double> stopped(static_cast<size_t>(n), -1.0);
        const double cut =
            SolvePatchSystem(room.GetPatchMatrix(), n, rhs.data(), rhs.data(), stopped.data(),
                             [&](float) { return int16_t{++questions < 3}; });
        EXPECT_TRUE(std::isinf(cut)) << threads << " threads";
        EXPECT_TRUE(GetLastIterStopped());
        EXPECT_EQ(questions, 3);
        EXPECT_EQ(stopped, std::vector<double>(static_cast<size_t>(n), -1.0));

        // The check is the solve's own: the next solve without one runs whole.
        std::vector<double> again(static_cast<size_t>(n));
        SolvePatchSystem(room.GetPatchMatrix(), n, rhs.data(), rhs.data(), again.data());
        EXPECT_FALSE(GetLastIterStopped());
        EXPECT_EQ(again, whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Solve, UniformRoom,
                         ::testing::Values(UniformCase{"Normal_half", kRoomAccuracyNormal, 0.5f},
                                           UniformCase{"Medium_dark", kRoomAccuracyMedium, 0.1f},
                                           UniformCase{"High_bright", kRoomAccuracyHigh, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- one switching mode ------------------------------------------------------------------

// A 6 × 4 × 3 m room with surfaces of different reflectance and isotropic
// luminaires of 1000 lm.
struct LitRoom {
    LitRoom() {
        const float rho[kRoomSurfaces] = {0.2f, 0.7f, 0.5f, 0.5f, 0.4f, 0.6f};
        room.SetPosition(CVector3D(10, 20, 0));
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, rho[s]);
        mode.mode.GetLums().Add(&lum, 1.0f, 0);
    }
    int16_t Solve(int16_t subSources = 0, float maintenance = 1.0f,
                  const CalcProgress& progress = {}) {
        return room.SolveInterReflection(mode.mode, subSources, maintenance, progress, code);
    }
    CRoomResults& Results() { return mode.Results(); }

    CRoom room = Room(6, 4, 3, kRoomAccuracyMedium);
    ModeOf mode{room};
    std::unique_ptr<CLumType> type = TypeOf(IsotropicDataSet(1000.0f));
    CLum lum{CVector3D(13, 22, 1.5), type.get()};
    uint32_t code = 99;
};

// All 1000 lm land on the surfaces; the sampling of the direct pass (cells
// of at most 0.5 m, the nearest surface 1.5 m away) keeps within 1 %.
TEST(InterReflection, DirectPassCatchesTheWholeFlux) {
    LitRoom s;
    uint32_t code = 99;
    ASSERT_EQ(s.room.BuildPatchMatrix({}, code), 1);
    const int32_t n = s.room.GetPatchCount();
    std::vector<float> direct(static_cast<size_t>(n)), areas(static_cast<size_t>(n));
    s.room.FillPatchAreas(areas.data());
    ASSERT_EQ(s.room.CalcDirectPatchIlluminance(direct.data(), s.mode.mode, 0, 0.8f, {}, code), 1);
    EXPECT_EQ(code, kCalcErrorNone);
    double flux = 0.0;
    for (int32_t p = 0; p < n; ++p)
        flux += double(direct[static_cast<size_t>(p)]) * areas[static_cast<size_t>(p)];
    EXPECT_NEAR(flux, 800.0, 8.0); // the maintenance factor applies
}

// What the surfaces absorb, Σ A E (1 − ρ), is what the luminaire sends:
// inter-reflection moves light around but creates none.
TEST(InterReflection, AbsorbedFluxEqualsTheDirectFlux) {
    LitRoom s;
    ASSERT_EQ(s.Solve(), 1);
    EXPECT_EQ(s.code, kCalcErrorNone);
    const int32_t n = s.room.GetPatchCount();
    std::vector<float> direct(static_cast<size_t>(n)), areas(static_cast<size_t>(n)),
        rho(static_cast<size_t>(n));
    s.room.FillPatchAreas(areas.data());
    s.room.FillPatchReflectances(rho.data());
    uint32_t code = 0;
    ASSERT_EQ(s.room.CalcDirectPatchIlluminance(direct.data(), s.mode.mode, 0, 1.0f, {}, code), 1);
    const std::vector<float>& exitance = s.Results().GetPatchValues();
    ASSERT_EQ(exitance.size(), areas.size());
    double sent = 0.0, absorbed = 0.0;
    for (size_t p = 0; p < areas.size(); ++p) {
        sent += double(direct[p]) * areas[p];
        absorbed += double(exitance[p]) / rho[p] * (1.0 - rho[p]) * areas[p];
        EXPECT_GE(exitance[p] / rho[p], direct[p] * (1 - 1e-5)) << p;
    }
    EXPECT_NEAR(absorbed, sent, 1e-4 * sent);
    EXPECT_LE(s.Results().GetSolverResidual(), kPatchSystemAccuracy);
}

// Surface means are the means of the patch illuminances; L = ρ E / π.
TEST(InterReflection, SurfaceMeansAndLuminances) {
    LitRoom s;
    ASSERT_EQ(s.Solve(), 1);
    ASSERT_TRUE(s.Results().IsComputed());
    const auto start = s.room.GetSurfacePatchStart();
    const std::vector<float>& exitance = s.Results().GetPatchValues();
    for (int k = 0; k < kRoomSurfaces; ++k) {
        double sum = 0.0;
        for (int32_t p = start[static_cast<size_t>(k)]; p < start[static_cast<size_t>(k) + 1]; ++p)
            sum += exitance[static_cast<size_t>(p)] / s.room.GetReflectance(k);
        const double mean =
            sum / (start[static_cast<size_t>(k) + 1] - start[static_cast<size_t>(k)]);
        EXPECT_NEAR(s.Results().GetIlluminance(k), mean, 1e-5 * mean) << k;
        EXPECT_NEAR(s.Results().GetLuminance(k),
                    s.room.GetReflectance(k) * s.Results().GetIlluminance(k) / kPi,
                    1e-6 * s.Results().GetLuminance(k))
            << k;
    }
    // The floor is lit straight from above; the ceiling only sideways.
    EXPECT_GT(s.Results().GetIlluminance(0), s.Results().GetIlluminance(2));
}

TEST(InterReflection, ComputedResultsAreNotSolvedAgain) {
    LitRoom s;
    ASSERT_EQ(s.Solve(), 1);
    const float floor = s.Results().GetIlluminance(0);
    s.lum.SetPosition(CVector3D(11, 21, 2.5), 0); // no invalidation: nothing moves
    ASSERT_EQ(s.Solve(), 1);
    EXPECT_EQ(s.Results().GetIlluminance(0), floor);
}

TEST(InterReflection, ModeWithoutLuminaires) {
    LitRoom s;
    s.mode.mode.GetLums().RemoveAll();
    ASSERT_EQ(s.Solve(), 1);
    for (int k = 0; k < kRoomSurfaces; ++k) {
        EXPECT_EQ(s.Results().GetIlluminance(k), 0.0f);
        EXPECT_EQ(s.Results().GetLuminance(k), 0.0f);
    }
    for (float v : s.Results().GetPatchValues())
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(s.Results().GetUGR(), -1.0f);
    EXPECT_TRUE(s.Results().IsComputed());
}

TEST(InterReflection, CancelLeavesTheModeForTheNextRun) {
    const ScopedWorkerThreads oneThread(1); // the progress of one thread, call by call
    LitRoom s;
    // The matrix first, so that the stop comes in the direct pass.
    Build(s.room);
    int calls = 0;
    EXPECT_EQ(s.Solve(0, 1.0f, [&](float) { return int16_t(++calls < 3); }), 0);
    EXPECT_EQ(s.code, kCalcErrorStopped);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.Results().IsComputed());
    EXPECT_TRUE(s.room.HasSolution()) << "the matrix stays";
    // The progress never goes back; the solve at its end asks at the same share.
    float last = 0.0f;
    ASSERT_EQ(s.Solve(0, 1.0f,
                      [&](float done) {
                          EXPECT_GE(done, last);
                          last = done;
                          return int16_t(1);
                      }),
              1);
    EXPECT_TRUE(s.Results().IsComputed());
    EXPECT_FLOAT_EQ(last, 1.0f);
}

// A patch under a large installation sums every luminaire over its cells
// for a long time: it hears Cancel between the luminaires, on one thread
// and on several, and the progress moves within it.
TEST(InterReflection, CancelIsHeardWithinAPatch) {
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const ScopedWorkerThreads variable(threads);
        LitRoom s;
        std::vector<std::unique_ptr<CLum>> lums;
        for (int i = 0; i < 200; ++i) {
            lums.push_back(std::make_unique<CLum>(CVector3D(10.5 + 0.025 * i, 21 + 0.01 * i, 2.5),
                                                  s.type.get()));
            s.mode.mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        }
        Build(s.room);
        const int32_t patches = s.room.GetPatchCount();
        std::vector<float> direct(static_cast<size_t>(patches));
        std::vector<float> shares;
        uint32_t code = 99;
        EXPECT_EQ(s.room.CalcDirectPatchIlluminance(
                      direct.data(), s.mode.mode, 0, 1.0f,
                      [&](float done) {
                          shares.push_back(done);
                          return int16_t(0);
                      },
                      code),
                  0);
        EXPECT_EQ(code, kCalcErrorStopped);
        ASSERT_EQ(shares.size(), 1u) << "nothing is reported after the Cancel";
        EXPECT_GT(shares[0], 0.0f);
        if (threads == 1) {
            EXPECT_LT(shares[0], 1.0f / static_cast<float>(patches))
                << "the first report comes inside the first patch";
        }
    }
}

TEST(InterReflection, ALuminaireWithoutIntensityStopsTheSolve) {
    LitRoom s;
    s.lum.SetLumType(nullptr);
    EXPECT_EQ(s.Solve(), 0);
    EXPECT_EQ(s.code, kCalcErrorNoIntensity);
    EXPECT_FALSE(s.Results().IsComputed());
}

TEST(InterReflection, AModeWithoutRoomResultsIsRefused) {
    CRoom room = Room(4, 4, 3, kRoomAccuracyNormal);
    CSwiMod mode;
    uint32_t code = 0;
    EXPECT_EQ(room.SolveInterReflection(mode, 0, 1.0f, {}, code), 0);
    EXPECT_EQ(code, kCalcErrorNoRoom);
}

// --- indirect light at points ----------------------------------------------------------

struct PointCase {
    const char* name;
    CVector3D point;
    CVector3D normal;
};

class UniformExitance : public ::testing::TestWithParam<PointCase> {};

// With the same exitance M on every patch, every point inside sees M from
// the half of the room in front of its plane, whatever the plane's axis.
TEST_P(UniformExitance, EveryPointSeesTheExitance) {
    CRoom room = Room(6, 4, 3, kRoomAccuracyMedium);
    room.SetPosition(CVector3D(-1, 2, 0.5f));
    ModeOf m(room);
    constexpr float kExitance = 120.0f;
    std::vector<float> values(static_cast<size_t>(room.GetPatchCount()), kExitance);
    m.Results().SetPatchValues(values.data(), room.GetPatchCount());
    const PointCase& c = GetParam();
    EXPECT_NEAR(room.GetIndirectIlluminance(m.mode, c.point, c.normal), kExitance,
                1e-4 * kExitance);
}

INSTANTIATE_TEST_SUITE_P(IndirectLight, UniformExitance,
                         ::testing::Values(PointCase{"Up", {2, 4, 1.3f}, {0, 0, 1}},
                                           PointCase{"Down", {0.5f, 5.5f, 2.0f}, {0, 0, -1}},
                                           PointCase{"East", {2, 3, 1}, {1, 0, 0}},
                                           PointCase{"West", {4.9f, 2.1f, 3.4f}, {-1, 0, 0}},
                                           PointCase{"North", {1, 3, 2}, {0, 1, 0}},
                                           PointCase{"South", {1, 3, 2}, {0, -2, 0}},
                                           PointCase{"OnTheFloor", {2, 4, 0.5f}, {0, 0, 1}},
                                           PointCase{
                                               "FirstAxisDecides", {2, 4, 1.3f}, {0, 0.7f, 0.7f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plane facing up on the working plane takes nothing from the floor and
// the whole ceiling's parallel factor from the ceiling.
TEST(IndirectLight, FloorAndCeilingSeenFromTheWorkingPlane) {
    CRoom room = Room(6, 4, 3, kRoomAccuracyNormal);
    ModeOf m(room);
    const int32_t n = room.GetPatchCount();
    const auto start = room.GetSurfacePatchStart();
    std::vector<float> floor(static_cast<size_t>(n), 0.0f), ceiling(static_cast<size_t>(n), 0.0f);
    std::fill(floor.begin() + start[0], floor.begin() + start[1], 1.0f);
    std::fill(ceiling.begin() + start[1], ceiling.begin() + start[2], 1.0f);
    const CVector3D p(1.5f, 1.0f, 0.8f), up(0, 0, 1);
    m.Results().SetPatchValues(floor.data(), n);
    EXPECT_EQ(room.GetIndirectIlluminance(m.mode, p, up), 0.0f);
    m.Results().SetPatchValues(ceiling.data(), n);
    EXPECT_NEAR(room.GetIndirectIlluminance(m.mode, p, up),
                PointToRectFactorParallel(0, 6, 0, 4, 1.5, 1.0, 2.2), 1e-6);
}

TEST(IndirectLight, NothingWithoutADirectionOrPatchValues) {
    CRoom room = Room(6, 4, 3, kRoomAccuracyNormal);
    ModeOf m(room);
    const CVector3D p(1, 1, 1);
    EXPECT_EQ(room.GetIndirectIlluminance(m.mode, p, CVector3D(0, 0, 1)), 0.0f);
    std::vector<float> values(static_cast<size_t>(room.GetPatchCount()), 5.0f);
    m.Results().SetPatchValues(values.data(), room.GetPatchCount());
    EXPECT_EQ(room.GetIndirectIlluminance(m.mode, p, CVector3D(0, 0, 0)), 0.0f);
    // Values of another division of the room are not used.
    room.SetAccuracy(kRoomAccuracyMedium);
    EXPECT_EQ(room.GetIndirectIlluminance(m.mode, p, CVector3D(0, 0, 1)), 0.0f);
}

// --- the room's UGR --------------------------------------------------------------------

// A 2 × 3 array of downlights of one type in an 8 × 4 × 3 m room.
struct UgrRoom {
    UgrRoom() {
        const float rho[kRoomSurfaces] = {0.2f, 0.7f, 0.2f, 0.4f, 0.6f, 0.8f};
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, rho[s]);
        room.SetWorkingPlaneHeight(0.8f);
        CLumDat* d = LambertianDataSet(3000.0f);
        d->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.0f}});
        type = TypeOf(d);
        type->SetName("downlight");
        for (int i = 0; i < 6; ++i) {
            lums.push_back(std::make_unique<CLum>(
                CVector3D(1.5 + 2.5 * (i % 3), 1 + 2 * (i / 3), 2.8), type.get()));
            mode.mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        }
    }
    float Ugr() const { return room.CalcRoomUGR(mode.mode); }

    CRoom room = Room(8, 4, 3, kRoomAccuracyNormal);
    ModeOf mode{room};
    std::unique_ptr<CLumType> type;
    std::vector<std::unique_ptr<CLum>> lums;
};

// The table method for the room's sizes in H′ = 2.8 − 1.2 m, the wall
// reflectance weighted by the walls' lengths, both luminaire angles.
TEST(RoomUGR, UniformInstallationGivesTheTableValue) {
    UgrRoom s;
    const float hp = 1.6f, x = 8.0f / hp, y = 4.0f / hp;
    // ((front + back) · width + (left + right) · length) / (width + length) / 2.
    const float walls = ((0.6f + 0.8f) * 8 + (0.2f + 0.4f) * 4) / 12 * 0.5f;
    RoomUGRParams params;
    params.mode = kUGRModeLuminance;
    params.workPlaneHeight = 0.8f, params.eyeHeight = 1.2f, params.h = 2.8f;
    params.rhoCeiling = 0.7f, params.rhoWalls = walls, params.rhoFloor = 0.2f;
    params.xValues = std::span<const float>(&x, 1);
    params.yValues = std::span<const float>(&y, 1);
    CArrayNxM result;
    float expected = -1.0f;
    for (double angle : {0.0, kPi / 2}) {
        params.lumAngle = angle;
        ComputeRoomUGR(*s.type->GetLumDat(), params, result, nullptr);
        expected = std::max(expected, result.GetRow(0)[0]);
    }
    ASSERT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(s.Ugr(), expected);
    // Turned by right angles either way, the installation is the same.
    s.lums[1]->SetAngles(kPi / 2, 0, 0, 0);
    s.lums[2]->SetAngles(-kPi / 2, 0, 0, 0);
    s.lums[3]->SetAngles(kPi, 0, 0, 0);
    EXPECT_FLOAT_EQ(s.Ugr(), expected);
}

struct UgrRefusal {
    const char* name;
    std::function<void(UgrRoom&)> change;
    RoomUGRRefusal refusal;
};

class RoomUgrRefused : public ::testing::TestWithParam<UgrRefusal> {};

// Each refusal gives -1, and the check names it (the report says why), with
// the type where the refusal is about the type.
TEST_P(RoomUgrRefused, GivesMinusOneAndItsReason) {
    UgrRoom s;
    EXPECT_EQ(s.room.CheckRoomUGR(s.mode.mode).refusal, RoomUGRRefusal::None);
    GetParam().change(s);
    EXPECT_EQ(s.Ugr(), -1.0f);
    const RoomUGRCheck check = s.room.CheckRoomUGR(s.mode.mode);
    EXPECT_EQ(check.refusal, GetParam().refusal);
    EXPECT_EQ(check.type, check.refusal == RoomUGRRefusal::NoLuminousArea ? s.type.get() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    RoomUGR, RoomUgrRefused,
    ::testing::Values(
        UgrRefusal{"OneTurnedBy45Degrees",
                   [](UgrRoom& s) { s.lums[4]->SetAngles(kPi / 4, 0, 0, 0); },
                   RoomUGRRefusal::NotUpright},
        UgrRefusal{"OneTilted", [](UgrRoom& s) { s.lums[0]->SetAngles(0, 0.1, 0, 0); },
                   RoomUGRRefusal::NotUpright},
        UgrRefusal{"OneHigher",
                   [](UgrRoom& s) { s.lums[5]->SetPosition(CVector3D(6.5, 3, 2.9), 0); },
                   RoomUGRRefusal::MixedHeights},
        UgrRefusal{"AnotherType",
                   [](UgrRoom& s) {
                       static std::unique_ptr<CLumType> other = TypeOf(LambertianDataSet(3000.0f));
                       other->SetName("other");
                       s.lums[2]->SetLumType(other.get());
                   },
                   RoomUGRRefusal::MixedTypes},
        UgrRefusal{"NoLuminousArea",
                   [](UgrRoom& s) { s.type->GetLumDat()->SetOpticalShape(CLumShape{}); },
                   RoomUGRRefusal::NoLuminousArea},
        UgrRefusal{"RoomNotAboveTheEye", [](UgrRoom& s) { s.room.SetHeight(1.2f); },
                   RoomUGRRefusal::LowRoom},
        UgrRefusal{"LuminairesAtEyeHeight",
                   [](UgrRoom& s) {
                       for (auto& l : s.lums) {
                           CVector3D p = l->GetPosition(0);
                           p.z = 1.2f;
                           l->SetPosition(p, 0);
                       }
                   },
                   RoomUGRRefusal::LowLuminaires},
        UgrRefusal{"NoLuminaires", [](UgrRoom& s) { s.mode.mode.GetLums().RemoveAll(); },
                   RoomUGRRefusal::NoLuminaires}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Road luminance: the luminance through the standard R3 table against the
// classical formula Σ r I / (10⁴ h²) with the Q0 the table states, the lane
// observers and their uniformities, the glare control mark G within and at
// the limits of its validity, and the threshold increment of a generated
// straight road with its continued line and the 2 % rule.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "calc/calculation.h"
#include "calc/road_luminance.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/r_table.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Float geometry and a table interpolated at float arguments.
constexpr double kLuminanceRelTol = 2e-4;
// Lambertian tables sampled every degree, summed over many sources.
constexpr double kTIRelTol = 1e-3;
constexpr double kGlareTol = 1e-4;

// --- the standard R3 surface ---------------------------------------------------------------

// r × 10⁴ over tan γ (rows) and β in degrees (columns), as published.
struct SurfaceData {
    std::vector<double> tans, betasDeg;
    std::vector<std::vector<long>> r;

    // Bilinear in tan γ and β; the test's own lookup.
    double At(double betaDeg, double tanGamma) const {
        const auto bracket = [](const std::vector<double>& v, double x) {
            size_t i = 1;
            while (i + 1 < v.size() && v[i] < x)
                ++i;
            return i;
        };
        const size_t i = bracket(tans, tanGamma), j = bracket(betasDeg, betaDeg);
        const double u = (tanGamma - tans[i - 1]) / (tans[i] - tans[i - 1]);
        const double w = (betaDeg - betasDeg[j - 1]) / (betasDeg[j] - betasDeg[j - 1]);
        const double low = (1 - u) * r[i - 1][j - 1] + u * r[i][j - 1];
        const double high = (1 - u) * r[i - 1][j] + u * r[i][j];
        return low + w * (high - low);
    }
};

const std::filesystem::path kR3Path =
    std::filesystem::path(ORV_TESTDATA_DIR) / "rtables" / "R3_r_x10000.csv";

// The published table, values rounded to integers as a table file holds them.
SurfaceData ReadR3() {
    SurfaceData s;
    std::ifstream in(kR3Path);
    std::string line, cell;
    std::getline(in, line);
    std::stringstream header(line);
    std::getline(header, cell, ',');
    while (std::getline(header, cell, ','))
        s.betasDeg.push_back(std::stod(cell));
    while (std::getline(in, line)) {
        std::stringstream row(line);
        if (!std::getline(row, cell, ','))
            continue;
        s.tans.push_back(std::stod(cell));
        s.r.emplace_back();
        while (std::getline(row, cell, ','))
            s.r.back().push_back(std::lround(std::stod(cell)));
    }
    return s;
}

std::unique_ptr<CRTable> TableOf(const SurfaceData& s, float q0) {
    auto t = std::make_unique<CRTable>();
    t->SetName("R3");
    t->SetQ0(q0);
    t->SetTanCount(static_cast<int16_t>(s.tans.size()));
    t->SetBetaCount(static_cast<int16_t>(s.betasDeg.size()));
    t->AllocTable();
    for (size_t i = 0; i < s.tans.size(); ++i) {
        t->SetTan(static_cast<int16_t>(i), s.tans[i]);
        for (size_t j = 0; j < s.betasDeg.size(); ++j)
            t->SetEntry(static_cast<int16_t>(i), static_cast<int16_t>(j),
                        static_cast<int16_t>(s.r[i][j]));
    }
    for (size_t j = 0; j < s.betasDeg.size(); ++j)
        t->SetBeta(static_cast<int16_t>(j), s.betasDeg[j] * kRadPerDeg);
    return t;
}

#define SKIP_WITHOUT_R3()                                                                          \
    if (!std::filesystem::exists(kR3Path))                                                         \
    MISSING_TEST_INPUT() << "no standard R-table at " << kR3Path

// The classical formula for one point source of `cd` at lum over the road
// point p seen from the eye: r(β, tan γ) I / (10⁴ h²), β between the
// vertical planes eye–point and point–luminaire (0: the luminaire beyond).
double HandLuminance(const SurfaceData& s, double cd, const CVector3D& lum, const CVector3D& p,
                     const CVector3D& eye) {
    const double h = lum.z - p.z;
    const double lx = lum.x - p.x, ly = lum.y - p.y;
    const double vx = p.x - eye.x, vy = p.y - eye.y;
    const double l = std::hypot(lx, ly), v = std::hypot(vx, vy);
    const double beta =
        (l > 0 && v > 0) ? std::acos(std::clamp((lx * vx + ly * vy) / (l * v), -1.0, 1.0)) : 0.0;
    return s.At(beta / kRadPerDeg, l / h) * cd / (1e4 * h * h);
}

// The veiling luminance by hand (CIE 140): 10 Σ E cos θ / θ², θ in degrees
// from the line of sight 1° below the horizontal along +y, over the sources
// 0° to 20° above the eye (or to screeningDeg). With the line rule the
// sources, nearest first, end at the first that adds less than 2 % of the
// sum; `used` tells how many were summed.
double HandVeiling(const CVector3D& eye, const std::vector<CVector3D>& sources,
                   const std::function<double(const CVector3D&, const CVector3D&)>& cd,
                   bool lineRule, int& used, double screeningDeg = 20) {
    const double c1 = std::cos(kRadPerDeg), s1 = std::sin(kRadPerDeg);
    double sum = 0.0;
    used = 0;
    for (const CVector3D& p : sources) {
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        double add = 0.0;
        const double alpha = std::atan2(dz, dy) / kRadPerDeg;
        if (alpha > 0 && alpha < screeningDeg) {
            const double cosTheta = (dy * c1 - dz * s1) / d;
            const double theta = std::acos(cosTheta) / kRadPerDeg;
            if (theta <= 60)
                add = 10.0 * cd(p, eye) / (d * d) * cosTheta / (theta * theta);
        }
        if (lineRule && sum > kFloatEpsilon && add < 0.02 * sum)
            break;
        sum += add;
        ++used;
    }
    return sum;
}

// A road of three 3.5 m lanes: the grid's 3 × 10 points lie in the middle
// of cells of 3.5 m × 3 m, so the road frame is the world frame with
// Lx = 10.5 m and Ly = 30 m. Isotropic luminaires; the driver 60 m before
// the area at 1.5 m.
struct RoadScene {
    explicit RoadScene(const SurfaceData& surface) : table(TableOf(surface, 0.07f)) {
        grid.SetPointA(CVector3D(1.75, 1.5, 0));
        grid.SetPointB(CVector3D(8.75, 1.5, 0));
        grid.SetPointC(CVector3D(1.75, 28.5, 0));
        grid.SetPointsAB(3);
        grid.SetPointsAC(10);
    }
    CLum& AddLum(double cd, const CVector3D& p) {
        types.push_back(TypeOf(IsotropicDataSet(static_cast<float>(cd * 4 * kPi))));
        lums.push_back(std::make_unique<CLum>(p, types.back().get()));
        mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        return *lums.back();
    }
    CCalc& Define(float q0, int16_t lanes = 3, int16_t method = kObserverPerLane) {
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::RoadLuminance);
        def.SetObserver(&driver);
        def.SetRTable(table.get());
        def.SetQ0(q0);
        def.SetLanes(lanes);
        def.SetObserverMethod(method);
        calc = std::make_unique<CCalc>(def);
        return *calc;
    }
    int16_t Run() { return calc->Calculate(0, 1, 1.0f, obstacles, {}, {}, code); }

    std::unique_ptr<CRTable> table;
    CGrid grid;
    CSwiMod mode;
    CObserver driver{"Driver", CVector3D(4, -60, 1.5), 1};
    CListObstacle obstacles;
    std::vector<std::unique_ptr<CLumType>> types;
    std::vector<std::unique_ptr<CLum>> lums;
    std::unique_ptr<CCalc> calc;
    uint32_t code = 99;
};

} // namespace

TEST(RTableLuminance, LightFromAboveAndFromBelow) {
    CRTable t;
    t.SetTanCount(2);
    t.SetBetaCount(2);
    t.SetTan(0, 0.0);
    t.SetTan(1, 1.0);
    t.SetBeta(0, 0.0);
    t.SetBeta(1, kPi);
    t.AllocTable();
    for (int16_t i = 0; i < 2; ++i)
        for (int16_t j = 0; j < 2; ++j)
            t.SetEntry(i, j, static_cast<int16_t>(500 + 100 * i + 10 * j));
    const CVector3D up(0, 0, 1), toEye(0, -60, 1.5);
    // Straight down: r(0, 0) E / 10⁴, whichever way the eye looks.
    EXPECT_NEAR(CalcRTableLuminance(CVector3D(0, 0, -20), toEye, up, t), 500 * 20 / 1e4, 1e-9);
    EXPECT_NEAR(CalcRTableLuminance(CVector3D(0, 0, -20), CVector3D(5, 1, 1), up, t), 1.0, 1e-9);
    // Light arriving along the surface or from below gives nothing.
    EXPECT_EQ(CalcRTableLuminance(CVector3D(0, 20, 0), toEye, up, t), 0.0);
    EXPECT_EQ(CalcRTableLuminance(CVector3D(0, 0, 20), toEye, up, t), 0.0);
    // 45° towards the observer from behind the point (β = 0, tan γ = 1):
    // E_n / cos³γ = |e| cos γ / cos³ γ = 2 |e|.
    const double e = 10.0;
    const CVector3D towards(0, -e / std::sqrt(2.0), -e / std::sqrt(2.0));
    EXPECT_NEAR(CalcRTableLuminance(towards, toEye, up, t), 600 * 2 * e / 1e4, 1e-5);
    // The same light seen from the side of its plane: β = 90°.
    EXPECT_NEAR(CalcRTableLuminance(towards, CVector3D(60, 0, 1.5), up, t), 605 * 2 * e / 1e4,
                1e-4);
}

TEST(RTableLuminance, BetaZeroAllRoundALuminaireAtLargeTanGamma) {
    // A table far steeper in β than any real one: a small error in β near 0
    // shows at once in the value.
    CRTable t;
    const double tans[] = {0.0, 4.0, 8.0, 12.0, 14.0};
    const double betas[] = {0.0, 2.0 * kPi / 180.0, 10.0 * kPi / 180.0, kPi};
    t.SetTanCount(5);
    t.SetBetaCount(4);
    for (int16_t i = 0; i < 5; ++i)
        t.SetTan(i, tans[i]);
    for (int16_t j = 0; j < 4; ++j)
        t.SetBeta(j, betas[j]);
    t.AllocTable();
    for (int16_t i = 0; i < 5; ++i)
        for (int16_t j = 0; j < 4; ++j)
            t.SetEntry(i, j, static_cast<int16_t>(j == 0 ? 9000 - 500 * i : 100));
    const CVector3D up(0, 0, 1);
    const double h = 10.0;
    for (const double tanGamma : {4.0, 8.0, 12.0}) {
        const double r0 = 9000 - 500 * tanGamma / 4.0;
        for (int k = 0; k < 360; k += 7) {
            const double phi = k * kPi / 180.0;
            // From the luminaire down to the point; the eye lies on beyond
            // the point, its horizontal direction exactly that of the light.
            const CVector3D e(h * tanGamma * std::cos(phi), h * tanGamma * std::sin(phi), -h);
            const CVector3D toEye(2.0f * e.x, 2.0f * e.y, 1.5f);
            const double en = -e.z, cosGamma = en / e.Length();
            const double r =
                CalcRTableLuminance(e, toEye, up, t) * 1e4 * std::pow(cosGamma, 3) / en;
            EXPECT_NEAR(r / r0, 1.0, 1e-4) << "tan γ " << tanGamma << ", φ " << k << "°";
        }
    }
}

TEST(RTableLuminance, TheTablesQ0ScalesNothingTwice) {
    CRTable t;
    t.SetQ0(0.07f);
    EXPECT_DOUBLE_EQ(RoadLuminanceScale(0.07f, t), 1.0);
    EXPECT_NEAR(RoadLuminanceScale(0.035f, t), 0.5, 1e-7);
    EXPECT_DOUBLE_EQ(RoadLuminanceScale(0.0f, t), 0.0);
    t.SetQ0(0.0f); // a table that states no Q0 is taken as it stands
    EXPECT_DOUBLE_EQ(RoadLuminanceScale(0.07f, t), 1.0);
}

TEST(RoadLuminance, OneLuminaireOverR3AgainstTheClassicalFormula) {
    SKIP_WITHOUT_R3();
    const SurfaceData r3 = ReadR3();
    RoadScene s(r3);
    const CVector3D lum(3.0, 15.0, 10.0);
    s.AddLum(1000.0, lum);
    // The definition takes the table's Q0, as the dialog does: the table's
    // coefficients give the luminance as they stand.
    s.Define(0.07f);
    ASSERT_EQ(s.Run(), 1) << s.code;
    ASSERT_EQ(s.calc->GetDefinition().GetDirection(), CVector3D(0, 0, 1));
    double sum = 0.0;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 3; ++i) {
            const CVector3D p = s.grid.GetPoint(i, j);
            const double want = HandLuminance(r3, 1000.0, lum, p, s.driver.GetPosition());
            EXPECT_NEAR(s.calc->GetValues()[j][i], want, want * kLuminanceRelTol)
                << "point " << i << ", " << j;
            sum += want;
        }
    EXPECT_NEAR(s.calc->GetAverage(), sum / 30.0, sum / 30.0 * kLuminanceRelTol);

    // A point straight below: r(β, 0) = 294 whatever β.
    EXPECT_NEAR(HandLuminance(r3, 1000.0, lum, CVector3D(3, 15, 0), s.driver.GetPosition()),
                294 * 1000 / 1e6, 1e-12);

    // Another Q0 than the table's scales the surface's lightness.
    s.Define(0.035f);
    ASSERT_EQ(s.Run(), 1);
    const double want =
        HandLuminance(r3, 1000.0, lum, s.grid.GetPoint(1, 4), s.driver.GetPosition());
    EXPECT_NEAR(s.calc->GetValues()[4][1], want / 2, want * kLuminanceRelTol);
}

TEST(RoadLuminance, LevelsMaintenanceAndFactorApply) {
    SKIP_WITHOUT_R3();
    const SurfaceData r3 = ReadR3();
    RoadScene s(r3);
    const CVector3D a(-1.0, 5.0, 10.0), b(11.5, 20.0, 10.0);
    s.AddLum(1000.0, a);
    s.AddLum(2000.0, b);
    s.mode.GetLums().SetLevel(1, 0.5f);
    s.mode.GetLums().SetFlag(1, 1);
    CCalcDef def = s.Define(0.07f).GetDefinition();
    def.SetValueFactor(2.0f);
    s.calc = std::make_unique<CCalc>(def);
    ASSERT_EQ(s.calc->Calculate(0, 1, 0.8f, s.obstacles, {}, {}, s.code), 1);
    const CVector3D p = s.grid.GetPoint(2, 7), eye = s.driver.GetPosition();
    const double want =
        2.0 * 0.8 *
        (HandLuminance(r3, 1000.0, a, p, eye) + 0.5 * HandLuminance(r3, 2000.0, b, p, eye));
    EXPECT_NEAR(s.calc->GetValues()[7][2], want, want * kLuminanceRelTol);
}

TEST(RoadLuminance, WithoutRTableTheDefinitionIsIncomplete) {
    SurfaceData none;
    RoadScene s(none);
    s.AddLum(1000.0, CVector3D(3, 15, 10));
    CCalcDef def = s.Define(0.07f).GetDefinition();
    def.SetRTable(nullptr);
    s.calc = std::make_unique<CCalc>(def);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.code, kCalcErrorIncomplete);
}

TEST(RoadLuminance, LaneObserversOfAThreeLaneRoad) {
    SKIP_WITHOUT_R3();
    const SurfaceData r3 = ReadR3();
    RoadScene s(r3);
    std::vector<CVector3D> positions;
    for (double y : {-15.0, 15.0, 45.0})
        positions.emplace_back(-1.0, y, 10.0);
    for (const CVector3D& p : positions)
        s.AddLum(3000.0, p);
    s.Define(0.07f);
    ASSERT_EQ(s.Run(), 1) << s.code;

    CPlacement frame;
    float lx = 0, ly = 0;
    s.calc->GetRoadFrame(frame, lx, ly);
    EXPECT_NEAR(lx, 10.5, 1e-5);
    EXPECT_NEAR(ly, 30.0, 1e-5);
    EXPECT_EQ(frame.GetPosition(), CVector3D(0, 0, 0));

    const double lanes[] = {1.75, 5.25, 8.75};
    for (int i = 0; i < 3; ++i) {
        const CVector3D eye(lanes[i], -60.0, 1.5);
        EXPECT_EQ(s.calc->GetObserverPosition(i), eye) << "lane " << i;
        // The lane's centre line: the 10 points along the road.
        double lo = 1e300, hi = 0;
        for (int k = 0; k < 10; ++k) {
            const CVector3D p(lanes[i], 1.5 + 3.0 * k, 0.0);
            double l = 0;
            for (const CVector3D& q : positions)
                l += HandLuminance(r3, 3000.0, q, p, eye);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
        EXPECT_NEAR(s.calc->GetObserverValue(i), lo / hi, 1e-3) << "lane " << i;
    }
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(s.calc->HasObserverValue(i), 0) << i;
    EXPECT_LT(s.calc->GetObserverValue(0), s.calc->GetObserverValue(2))
        << "the lane far from the luminaires is more even";

    // No road-generated luminaires: the driver is the definition's
    // observer and every source counts, in no line.
    int used = 0;
    const double veiling = HandVeiling(
        s.driver.GetPosition(), positions,
        [](const CVector3D&, const CVector3D&) { return 3000.0; }, false, used);
    const double ti = 65.0 * veiling / std::pow(s.calc->GetAverage(), 0.8);
    EXPECT_EQ(s.calc->GetThresholdIncrementPosition(), s.driver.GetPosition());
    EXPECT_NEAR(s.calc->GetThresholdIncrement(), ti, ti * kTIRelTol);

    // One observer of the definition; moved so far back that the far points
    // are seen less than 0.5° below the horizontal, it gets no value.
    s.Define(0.07f, 3, kOwnObserver);
    ASSERT_EQ(s.Run(), 1);
    EXPECT_EQ(s.calc->HasObserverValue(0), 1);
    EXPECT_EQ(s.calc->HasObserverValue(1), 0);
    s.driver.SetPosition(CVector3D(4, -150, 1.5));
    s.calc->CalcObserverLuminances(0, 1, lx, frame, s.obstacles);
    EXPECT_EQ(s.calc->GetObserverValue(0), kNotComputed);
    EXPECT_EQ(s.calc->GetObserverPosition(0), CVector3D(4, -150, 1.5));

    // A single point along the road has no uniformity.
    s.driver.SetPosition(CVector3D(4, -60, 1.5));
    s.calc->CalcObserverLuminances(0, 1, lx, frame, s.obstacles);
    ASSERT_EQ(s.calc->HasObserverValue(0), 1);
    s.grid.SetPointsAC(1);
    s.calc->CalcObserverLuminances(0, 1, lx, frame, s.obstacles);
    EXPECT_EQ(s.calc->HasObserverValue(0), 0);
}

TEST(RoadLuminance, AFieldGivesTheFrame) {
    SurfaceData none;
    RoadScene s(none);
    CField road;
    road.SetType(FieldType::SingleCarriageway);
    road.SetWidth(10.5f);
    road.SetLength(30.0f);
    road.GetPlacement() = CPlacement(CVector3D(105.25, 15, 0), kPi / 2, 0, 0, 0);
    s.grid.SetCoupling(GridCoupling::Field);
    s.grid.SetField(&road);
    s.Define(0.07f);
    CPlacement frame;
    float lx = 0, ly = 0;
    s.calc->GetRoadFrame(frame, lx, ly);
    EXPECT_EQ(lx, 10.5f);
    EXPECT_EQ(ly, 30.0f);
    EXPECT_EQ(frame.GetPosition(), road.RectangleToWorld(0, 0));
    const CVector3D along = frame.VectorToWorld(CVector3D(0, 1, 0));
    EXPECT_TRUE(along == road.GetPlacement().VectorToWorld(CVector3D(0, 1, 0)));
    // A grid with one point across: no spacing, the frame at the point.
    s.grid.SetCoupling(GridCoupling::None);
    s.grid.SetPointsAB(1);
    s.calc->GetRoadFrame(frame, lx, ly);
    EXPECT_EQ(frame.GetPosition(), CVector3D(1.75, 0, 0));
    EXPECT_NEAR(lx, 7.0, 1e-5);
}

// --- glare control mark G --------------------------------------------------------------------

namespace {

// A road luminaire with SLI 3.84: I80 = 1000 cd, I88 = 100 cd, luminous
// surface at 76° 0.1 m²; symmetric about C90-C270 unless `symmetric` is off.
CLumDat* GlareDataSet(bool symmetric) {
    const auto f = [](double g) {
        const double deg = g / kRadPerDeg;
        if (deg <= 80.0)
            return 1000.0;
        if (deg <= 88.0)
            return 1000.0 - 900.0 * (deg - 80.0) / 8.0;
        return deg <= 90.0 ? 100.0 * (90.0 - deg) / 2.0 : 0.0;
    };
    auto* d = new CLumDat;
    if (symmetric) {
        FillTable(*d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0.0, kPi}, 1.0),
                  [&](double, double g) { return f(g); });
    } else {
        FillTable(*d, kSystemCGamma, kSymNone, kSymNone, Cover({0.0, 2 * kPi}, 15.0),
                  Cover({0.0, kPi}, 1.0), [&](double, double g) { return f(g); });
    }
    d->SetSurface76(0.1f);
    d->ClearModified();
    return d;
}
constexpr double kSli = 3.84;

// G of CIE 31.
double HandG(double lav, double h, double perKm) {
    return kSli + 0.97 * std::log10(lav) + 4.41 * std::log10(h) - 1.46 * std::log10(perKm);
}

// Rows of luminaires along world y (the road frame is the world frame),
// 11.5 m high; the observer at 1.5 m, so h' = 10 m.
struct GlareScene {
    explicit GlareScene(bool symmetric = true) : type(TypeOf(GlareDataSet(symmetric))) {}
    CLum& Add(double x, double y, double z = 11.5) {
        lums.push_back(std::make_unique<CLum>(CVector3D(x, y, z), type.get()));
        mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        return *lums.back();
    }
    void Row(double x, int count, double spacing) {
        for (int i = 0; i < count; ++i)
            Add(x, i * spacing);
    }
    float G(double lav) {
        CCalcDef def(nullptr, &mode);
        def.SetKind(CalcKind::RoadLuminance);
        def.SetObserver(&observer);
        calc = std::make_unique<CCalc>(def);
        calc->SetStatistics(static_cast<float>(lav), 0.0f, 0.0f);
        calc->CalcGlareMarkG(CPlacement());
        EXPECT_EQ(calc->GetGlareMarkPosition(), observer.GetPosition());
        return calc->GetGlareMark();
    }

    std::unique_ptr<CLumType> type;
    CSwiMod mode;
    CObserver observer{"Driver", CVector3D(2, -60, 1.5), 1};
    std::vector<std::unique_ptr<CLum>> lums;
    std::unique_ptr<CCalc> calc;
};

struct GlareCase {
    const char* name;
    std::function<void(GlareScene&)> build;
    double lav;
    double want; // kNotComputed for none
    friend void PrintTo(const GlareCase& c, std::ostream* os) { *os << c.name; }
};

const GlareCase kGlareCases[] = {
    {"one_row_30m", [](GlareScene& s) { s.Row(0, 10, 30); }, 1.5, HandG(1.5, 10, 1000.0 / 30)},
    {"two_rows_30m",
     [](GlareScene& s) {
         s.Row(-1, 10, 30);
         s.Row(11.5, 10, 30);
     },
     1.5, HandG(1.5, 10, 2000.0 / 30)},
    {"staggered_rows",
     [](GlareScene& s) {
         s.Row(-1, 10, 30);
         for (int i = 0; i < 10; ++i)
             s.Add(11.5, 15 + 30 * i);
     },
     1.5, HandG(1.5, 10, 2000.0 / 30)},
    {"row_60m_is_16_7_per_km", [](GlareScene& s) { s.Row(0, 10, 60); }, 1.5, kNotComputed},
    {"row_50m_is_20_per_km", [](GlareScene& s) { s.Row(0, 10, 50); }, 1.5, HandG(1.5, 10, 20)},
    {"row_10m_is_100_per_km", [](GlareScene& s) { s.Row(0, 10, 10); }, 1.5, HandG(1.5, 10, 100)},
    {"one_luminaire_missing",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             if (i != 4)
                 s.Add(0, 30 * i);
     },
     1.5, kNotComputed},
    {"lav_0_25", [](GlareScene& s) { s.Row(0, 10, 30); }, 0.25, kNotComputed},
    {"lav_0_3", [](GlareScene& s) { s.Row(0, 10, 30); }, 0.3, HandG(0.3, 10, 1000.0 / 30)},
    {"lav_7", [](GlareScene& s) { s.Row(0, 10, 30); }, 7.0, HandG(7.0, 10, 1000.0 / 30)},
    {"lav_7_1", [](GlareScene& s) { s.Row(0, 10, 30); }, 7.1, kNotComputed},
    {"height_4_9",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             s.Add(0, 30 * i, 6.4);
     },
     1.5, kNotComputed},
    {"height_5",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             s.Add(0, 30 * i, 6.5);
     },
     1.5, HandG(1.5, 5, 1000.0 / 30)},
    {"height_20",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             s.Add(0, 30 * i, 21.5);
     },
     1.5, HandG(1.5, 20, 1000.0 / 30)},
    {"height_20_1",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             s.Add(0, 30 * i, 21.6);
     },
     1.5, kNotComputed},
    {"three_rows",
     [](GlareScene& s) {
         s.Row(-1, 10, 30);
         s.Row(5, 10, 30);
         s.Row(11.5, 10, 30);
     },
     1.5, kNotComputed},
    {"one_luminaire_lower",
     [](GlareScene& s) {
         s.Row(0, 9, 30);
         s.Add(0, 270, 11.0);
     },
     1.5, kNotComputed},
    {"one_luminaire_turned",
     [](GlareScene& s) {
         s.Row(0, 9, 30);
         s.Add(0, 270).SetAngles(0, 0.1, 0, 0);
     },
     1.5, kNotComputed},
    {"row_not_along_the_road",
     [](GlareScene& s) {
         for (int i = 0; i < 10; ++i)
             s.Add(0, 30 * i).SetAngles(kPi / 4, 0, 0, 0);
     },
     1.5, kNotComputed},
    {"a_row_of_one",
     [](GlareScene& s) {
         s.Row(-1, 10, 30);
         s.Add(11.5, 0);
     },
     1.5, kNotComputed},
    // Mirror copies join the row of their luminaire: five luminaires mirrored
    // about y = 135 make a row of ten.
    {"mirrored_copies_fill_the_row",
     [](GlareScene& s) {
         for (int i = 0; i < 5; ++i)
             s.Add(0, 30 * i).SetSymmetry(kMirrorY, 0.0f, 135.0f);
     },
     1.5, HandG(1.5, 10, 1000.0 / 30)},
};

class GlareMark : public ::testing::TestWithParam<GlareCase> {};

} // namespace

TEST_P(GlareMark, AsCIE31WithinItsLimits) {
    const GlareCase& c = GetParam();
    GlareScene s;
    c.build(s);
    const float g = s.G(c.lav);
    if (c.want == kNotComputed)
        EXPECT_EQ(g, kNotComputed);
    else
        EXPECT_NEAR(g, c.want, kGlareTol);
}

INSTANTIATE_TEST_SUITE_P(RoadLuminance, GlareMark, ::testing::ValuesIn(kGlareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlareMarkG, TwoRowsNeedASymmetricDistribution) {
    GlareScene one(false), two(false);
    one.Row(0, 10, 30);
    EXPECT_NEAR(one.G(1.5), HandG(1.5, 10, 1000.0 / 30), kGlareTol);
    two.Row(-1, 10, 30);
    two.Row(11.5, 10, 30);
    EXPECT_EQ(two.G(1.5), kNotComputed);
}

// --- threshold increment ---------------------------------------------------------------------

namespace {

// A straight road of the road design: a road-generated line of n
// luminaires 10 m high at x = −1, spacing s from y = start (0 unless given)
// along +y, the area 30 m long with its corner at the frame's origin (the
// world's unless given), the driver at x = 2.5, 1.5 m high. Lambertian
// luminaires, so that far luminaires, seen near the horizontal, fade.
struct TIScene {
    TIScene(int16_t n, float spacing, float start = 0.0f) {
        arr.SetName("Road line");
        arr.SetRoadGenerated(1);
        arr.SetLumType(type.get());
        arr.SetPlacement(CPlacement(CVector3D(-1, start, 10), kPi / 2, 0, 0, 0));
        arr.SetLine(n, spacing);
        arr.GenerateLums(lums);
        for (int16_t i = 0; i < lums.GetCount(); ++i)
            mode.GetLums().Add(lums.GetAt(i), 1.0f, 0);
        mode.GetArrs().Add(&arr, 1.0f, 0);
    }
    ~TIScene() {
        while (!lums.IsEmpty())
            delete lums.RemoveAt(0);
    }
    CCalc& Calc(double lav, float factor = 1.0f) {
        CCalcDef def(nullptr, &mode);
        def.SetKind(CalcKind::RoadLuminance);
        def.SetObserver(&observer);
        def.SetValueFactor(factor);
        calc = std::make_unique<CCalc>(def);
        calc->SetStatistics(static_cast<float>(lav), 0.0f, 0.0f);
        return *calc;
    }
    void Run(float maintenance = 1.0f) {
        calc->CalcThresholdIncrement(0, 1, maintenance, 30.0f, frame, obstacles);
    }

    std::unique_ptr<CLumType> type = TypeOf(LambertianDataSet(1000.0f));
    CArr arr;
    CListLum lums;
    CSwiMod mode;
    CObserver observer{"Driver", CVector3D(2.5, -60, 1.5), 1};
    CListObstacle obstacles;
    CPlacement frame;
    std::unique_ptr<CCalc> calc;
};

// A line of `count` luminaires at x = −1, z = 10, from y = start at spacing s.
std::vector<CVector3D> Line(int count, double s, double start = 0.0) {
    std::vector<CVector3D> v;
    for (int i = 0; i < count; ++i)
        v.emplace_back(-1.0, start + i * s, 10.0);
    return v;
}

// Lambertian of the scene's type: I0 cos γ towards the eye.
double LambertianTowards(const CVector3D& lum, const CVector3D& eye) {
    return kPeakPerKlm * (lum.z - eye.z) / (lum - eye).Length();
}

} // namespace

TEST(ThresholdIncrement, GeneratedLineContinuedAndEndedByTheTwoPercentRule) {
    TIScene s(10, 30.0f);
    ASSERT_GT(s.arr.GetPlacement().VectorToWorld(CVector3D(1, 0, 0)).y, 0.99f)
        << "the line runs along +y";
    s.Calc(1.2);
    s.Run(0.8f);
    // y0 = −Ly − h / tan 20° = −30 − 8.5 / tan 20° = −53.3535; the rounded
    // −53.35 lies beyond it, so the driver steps back to −53.36.
    const CVector3D eye(2.5, -53.36, 1.5);
    EXPECT_EQ(s.calc->GetThresholdIncrementPosition(), eye);
    // Continued: k = max(4, ⌊5 · 10 / 30⌋) = 4, m = ⌊500 / 30 + 4⌋ = 20.
    int used = 0;
    const double veiling = HandVeiling(eye, Line(20, 30.0), LambertianTowards, true, used);
    EXPECT_GT(used, 10) << "the continuation counts";
    EXPECT_LT(used, 20) << "the 2 % rule ends the line";
    const double want = 65.0 * std::pow(0.8, 0.8) * veiling / std::pow(1.2, 0.8);
    EXPECT_NEAR(s.calc->GetThresholdIncrement(), want, want * kTIRelTol);

    // Without the continuation the sum would stop at the tenth luminaire.
    int short_ = 0;
    const double shorter = HandVeiling(eye, Line(10, 30.0), LambertianTowards, true, short_);
    EXPECT_GT(veiling, shorter * (1 + 10 * kTIRelTol));
}

TEST(ThresholdIncrement, FactorsAndFluxFactorsCancel) {
    // TI is that of the new installation: the definition's factor, the flux
    // factors and the maintenance factor enter Lav and leave TI unchanged.
    TIScene s(10, 30.0f);
    s.Calc(1.0);
    s.Run(1.0f);
    const float plain = s.calc->GetThresholdIncrement();
    ASSERT_GT(plain, 0.0f);
    s.type->SetFluxFactor1(2.0f);
    s.Calc(1.0 * 2.0 * 0.5 * 0.7, 0.5f);
    s.Run(0.7f);
    EXPECT_NEAR(s.calc->GetThresholdIncrement(), plain, plain * kTIRelTol);
}

TEST(ThresholdIncrement, TwoHeightsOrNoAverageGiveNone) {
    TIScene s(10, 30.0f);
    s.lums.GetAt(3)->SetPosition(CVector3D(-1, 90, 10.5), 0);
    s.Calc(1.0);
    s.Run();
    EXPECT_EQ(s.calc->GetThresholdIncrement(), kNotComputed);
    EXPECT_EQ(s.calc->GetThresholdIncrementPosition(), s.observer.GetPosition());

    TIScene t(10, 30.0f);
    t.Calc(0.0);
    t.Run();
    EXPECT_EQ(t.calc->GetThresholdIncrement(), kNotComputed);
    EXPECT_NE(t.calc->GetThresholdIncrementPosition(), t.observer.GetPosition())
        << "the driver still stands in front of the area";
}

TEST(ThresholdIncrement, AnIrregularGeneratedLineGivesNone) {
    // A road-generated line that lost a luminaire is no line any more.
    TIScene s(10, 30.0f);
    s.mode.GetLums().RemoveAt(5);
    s.Calc(1.0);
    s.Run();
    EXPECT_EQ(s.calc->GetThresholdIncrement(), kNotComputed);
}

TEST(ThresholdIncrement, ATinySpacingIsContinuedOnlySoFar) {
    // 1 cm spacing would ask for 50000 more luminaires; the continuation
    // stops at its cap and TI still comes out.
    TIScene s(4, 0.01f);
    s.Calc(1.0);
    s.Run();
    EXPECT_NE(s.calc->GetThresholdIncrement(), kNotComputed);
}

// The driver stands where the luminaire one area length before the area is
// seen 20° above the eye. Positions are rounded to 0.01 m: the area's corner
// (from its rounded centre) may lie 5 mm along the road from the row's
// luminaire, and that luminaire a rounding nearer still. Within the
// rounding's diagonal (14.1 mm along the road) of the screening line it
// counts, as it does where it lies exactly on it; clearly nearer it does not.
TEST(ThresholdIncrement, TheLuminaireOnTheScreeningLineCountsWithinTheRounding) {
    struct Case {
        const char* what;
        float cornerY; // the area's corner along the road
        float firstY;  // the row's first luminaire
        CVector3D eye;
        bool counts;
    };
    // Corner at 0: y0 = −30 − 8.5 / tan 20° = −53.3535, the driver at
    // −53.36, the screening line at 10 m height at y = −30.0065. Corner at
    // 5 mm: y0 = −53.3485, the driver at −53.35, the line at −29.9965.
    const Case cases[] = {
        {"just beyond the line", 0.0f, -30.0f, CVector3D(2.5, -53.36, 1.5), true},
        {"the corner rounded 5 mm ahead: 3.5 mm nearer", 0.005f, -30.0f,
         CVector3D(2.5, -53.35, 1.5), true},
        {"a rounding nearer still: 13.5 mm", 0.005f, -30.01f, CVector3D(2.5, -53.35, 1.5), true},
        {"3 cm nearer", 0.0f, -30.03f, CVector3D(2.5, -53.36, 1.5), false},
        {"half a metre nearer", 0.0f, -30.5f, CVector3D(2.5, -53.36, 1.5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TIScene s(11, 30.0f, c.firstY);
        s.frame = CPlacement(CVector3D(0, c.cornerY, 0));
        s.Calc(1.0);
        s.Run();
        EXPECT_EQ(s.calc->GetThresholdIncrementPosition(), c.eye);
        // Continued: m = ⌊500 / 30 + 4⌋ = 20 luminaires from the first. The
        // hand sum takes the first up to 20.05°, or only up to 20°.
        int used = 0;
        const double veiling = HandVeiling(c.eye, Line(20, 30.0, c.firstY), LambertianTowards, true,
                                           used, c.counts ? 20.05 : 20.0);
        const double want = 65.0 * veiling;
        EXPECT_NEAR(s.calc->GetThresholdIncrement(), want, want * kTIRelTol);
        // The first luminaire alone, wherever it counts, is a good part of
        // it: whether it counts is no nuance.
        int first = 0;
        const double alone =
            HandVeiling(c.eye, Line(1, 30.0, c.firstY), LambertianTowards, false, first, 25.0);
        EXPECT_GT(alone, 0.3 * (c.counts ? veiling : veiling + alone));
    }
}

// The light of one luminaire position at one point: sub-source counts and
// their convergence to the point source, the limits that give error 2, the
// cases that give no light, and the point kinds on single light vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "calc/tests/engine_scene.h"
#include "model/light_source.h"

namespace {

// An isotropic type whose luminous area has the shape.
std::unique_ptr<CLumType> ShapedType(int16_t kind, float l1, float l2 = 0.0f) {
    CLumDat* d = IsotropicDataSet(1000.0f);
    d->SetOpticalShape(CLumShape{kind, {l1, l2, 0.05f}});
    return TypeOf(d);
}

struct Light {
    int16_t ok = 0;
    uint32_t code = 99;
    std::vector<CVector3D> vectors;
    CVector3D Sum() const {
        CVector3D s;
        for (const CVector3D& v : vectors)
            s += v;
        return s;
    }
};

Light LightAt(const CLum& lum, const CVector3D& p, int16_t subSources, int16_t planePoint = 0,
              const CListObstacle& obstacles = CListObstacle()) {
    Light l;
    std::vector<CVector3D> buffer(kMaxSubSources);
    int count = -1;
    l.ok =
        lum.LightTowards(0, p, subSources, 1, obstacles, count, buffer.data(), planePoint, l.code);
    l.vectors.assign(buffer.begin(), buffer.begin() + std::max(count, 0));
    return l;
}

TEST(LightTowards, PointSourceGivesOneVectorWhateverTheShape) {
    const auto type = ShapedType(kShapeBox, 1.2f, 0.3f);
    CLum lum(CVector3D(0, 0, 3), type.get());
    const Light l = LightAt(lum, CVector3D(1, 0, 0), 0);
    ASSERT_EQ(l.ok, 1);
    ASSERT_EQ(l.vectors.size(), 1u);
    // From the source to the point, I / d² long.
    const double d2 = 10.0;
    EXPECT_NEAR(l.vectors[0].Length(), kIsoCd / d2, kRelTol * kIsoCd / d2);
    EXPECT_GT(l.vectors[0].x, 0.0f);
    EXPECT_LT(l.vectors[0].z, 0.0f);
}

TEST(LightTowards, BoxThreeMetresAboveSplitsInTwoAlongItsLength) {
    // 1.2 m × 0.3 m at 3 m: nx = ⌊3·1.2/3 + 1⌋ = 2, ny = ⌊3·0.3/3 + 1⌋ = 1.
    const auto type = ShapedType(kShapeBox, 1.2f, 0.3f);
    CLum lum(CVector3D(0, 0, 3), type.get());
    const Light l = LightAt(lum, CVector3D(0, 0, 0), 1);
    ASSERT_EQ(l.ok, 1);
    ASSERT_EQ(l.vectors.size(), 2u);
    // Each half of the light from x = ±0.3 m.
    const double d2 = 9.0 + 0.09;
    for (const CVector3D& v : l.vectors) {
        EXPECT_NEAR(v.Length(), 0.5 * kIsoCd / d2, kRelTol * kIsoCd / d2);
        EXPECT_NEAR(std::fabs(v.x / v.z), 0.3 / 3.0, 1e-6);
    }
    EXPECT_LT(l.vectors[0].x * l.vectors[1].x, 0.0f);
    // Horizontal illuminance of the two halves: I·h / (h² + 0.09)^(3/2).
    EXPECT_NEAR(-l.Sum().z, kIsoCd * 3.0 / std::pow(d2, 1.5), kRelTol * kIsoCd / 9.0);
}

TEST(LightTowards, DiscCountsOnlyCellsInsideIt) {
    // Diameter 0.5 m, 0.2 m below the rim: n = ⌊3·0.5/0.2 + 1⌋ = 8; of the
    // 64 cell centres (odd multiples of 1/32 m) 13 per quadrant lie
    // strictly inside the radius of 8/32 m.
    const auto type = ShapedType(kShapeSphere, 0.5f);
    CLum lum(CVector3D(0, 0, 0.2f), type.get());
    const Light l = LightAt(lum, CVector3D(0.25f, 0, 0), 1);
    ASSERT_EQ(l.ok, 1);
    EXPECT_EQ(l.vectors.size(), 52u);
}

// Horizontal illuminance at p of a 1.2 m square source in the plane z = 0
// whose isotropic intensity is spread evenly over it: a fine midpoint sum.
double SquareSourceIlluminance(const CVector3D& p) {
    constexpr int n = 200;
    double e = 0.0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double x = p.x - (-0.6 + 1.2 * (a + 0.5) / n);
            const double y = p.y - (-0.6 + 1.2 * (b + 0.5) / n);
            const double r2 = x * x + y * y + double(p.z) * p.z;
            e += kIsoCd / (n * n) * -p.z / (r2 * std::sqrt(r2));
        }
    return e;
}

TEST(LightTowards, SubSourcesFollowTheAreaAndConvergeToThePointSource) {
    const auto type = ShapedType(kShapeBox, 1.2f, 1.2f);
    CLum lum(CVector3D(0, 0, 0), type.get());
    double previous = 1.0;
    for (const float depth : {0.5f, 1.0f, 2.0f, 3.0f}) {
        const CVector3D p(0.3f, 0.2f, -depth);
        const Light split = LightAt(lum, p, 1), whole = LightAt(lum, p, 0);
        ASSERT_GT(split.vectors.size(), 1u) << depth;
        const double area = SquareSourceIlluminance(p);
        const double e = -whole.Sum().z, es = -split.Sum().z;
        // Closer to the area than the point source is, and closer to the
        // point source the farther away.
        EXPECT_LT(std::fabs(es - area), std::fabs(e - area)) << depth;
        const double gap = std::fabs(es - e) / e;
        EXPECT_LT(gap, previous) << depth;
        previous = gap;
    }
    // Beyond 3 × 1.2 m the area is one source: the point source itself.
    const CVector3D far(0.3f, 0.2f, -3.7f);
    const Light split = LightAt(lum, far, 1), whole = LightAt(lum, far, 0);
    ASSERT_EQ(split.vectors.size(), 1u);
    EXPECT_EQ(split.vectors[0], whole.vectors[0]);
}

// The direct light of a room's patches rests on this: a point more than
// three times the area's longer side off the area, however it lies round
// the luminaire, takes the area whole from its centre (the patch's samples
// are then proved without the area's breadth).
TEST(LightTowards, ThreeLongerSidesOffTheAreaTheAreaIsOneSource) {
    struct Shape {
        int16_t kind;
        float l1, l2;
    };
    for (const Shape& shape : {Shape{kShapeBox, 1.2f, 0.3f}, Shape{kShapeBox, 0.4f, 0.4f},
                               Shape{kShapeSphere, 0.5f, 0.0f}}) {
        const auto type = ShapedType(shape.kind, shape.l1, shape.l2);
        CLum lum(CVector3D(1.0f, -2.0f, 3.0f), type.get());
        const double l2 = shape.kind == kShapeBox ? shape.l2 : shape.l1;
        const double halfDiagonal = 0.5 * std::sqrt(shape.l1 * shape.l1 + l2 * l2);
        const double distance = halfDiagonal + 3.0 * std::max<double>(shape.l1, l2) * (1.0 + 2e-5);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (int k = 0; k < 300; ++k) {
            double d[3] = {unit(random), unit(random), unit(random)};
            const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (!(n > 0.1))
                continue;
            const CVector3D p(static_cast<float>(1.0 + distance * d[0] / n),
                              static_cast<float>(-2.0 + distance * d[1] / n),
                              static_cast<float>(3.0 + distance * d[2] / n));
            const Light split = LightAt(lum, p, 1), whole = LightAt(lum, p, 0);
            ASSERT_EQ(split.vectors.size(), 1u)
                << shape.l1 << " at " << p.x << " " << p.y << " " << p.z;
            EXPECT_EQ(split.vectors[0], whole.vectors[0]);
        }
        // Straight below the area, a few float steps within three longer
        // sides it splits, a few beyond it does not.
        const double three = 3.0 * std::max<double>(shape.l1, l2);
        EXPECT_GT(
            LightAt(lum, CVector3D(1.0f, -2.0f, static_cast<float>(3.0 - three * (1.0 - 1e-5))), 1)
                .vectors.size(),
            1u)
            << shape.l1;
        EXPECT_EQ(
            LightAt(lum, CVector3D(1.0f, -2.0f, static_cast<float>(3.0 - three * (1.0 + 1e-5))), 1)
                .vectors.size(),
            1u)
            << shape.l1;
    }
}

// Horizontal illuminance at the local point p of an lx × ly box (a disc of
// diameter lx) in the plane z = 0 whose isotropic intensity is spread
// evenly over it, that is the intensity per area times the solid angle the
// area fills: for a box in closed form, for a disc a midpoint sum over
// cells of side |p.z| / 8 kept by their centres.
double AreaIlluminance(float lx, float ly, bool disc, const CVector3D& p) {
    const double h = std::fabs(p.z);
    double solidAngle = 0.0, area = 0.0;
    if (!disc) {
        const auto corner = [&](double u, double v) {
            return std::atan(u * v / (h * std::sqrt(u * u + v * v + h * h)));
        };
        const double u0 = -lx / 2.0 - p.x, u1 = lx / 2.0 - p.x;
        const double v0 = -ly / 2.0 - p.y, v1 = ly / 2.0 - p.y;
        solidAngle = corner(u1, v1) - corner(u0, v1) - corner(u1, v0) + corner(u0, v0);
        area = double(lx) * ly;
    } else {
        const int n = static_cast<int>(std::ceil(lx / (h / 8.0)));
        const double cell = double(lx) / n;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const double sx = -lx / 2.0 + cell * (a + 0.5), sy = -lx / 2.0 + cell * (b + 0.5);
                if (!(sx * sx + sy * sy < lx * lx / 4.0))
                    continue;
                const double x = p.x - sx, y = p.y - sy;
                const double r2 = x * x + y * y + h * h;
                solidAngle += h * cell * cell / (r2 * std::sqrt(r2));
                area += cell * cell;
            }
    }
    // Towards the point: down for a point below the area.
    return (p.z < 0 ? -1.0 : 1.0) * kIsoCd * solidAngle / area;
}

struct LimitCase {
    const char* name;
    float length, width;
    std::size_t evenCells; // 0: more than 1200 even cells
};

class SubSourceLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SubSourceLimit, EvenUpTo1200CellsAndGradedBeyond) {
    // 1 m below the centre: nx = ⌊3·length + 1⌋, ny = ⌊3·width + 1⌋. Beyond
    // 1200 of them the cells are graded by their own distance, at most 1200
    // again; either way the light is the area's.
    const LimitCase& c = GetParam();
    const auto type = ShapedType(kShapeBox, c.length, c.width);
    CLum lum(CVector3D(0, 0, 1), type.get());
    const CVector3D p(0, 0, 0);
    const Light l = LightAt(lum, p, 1);
    ASSERT_EQ(l.ok, 1);
    EXPECT_EQ(l.code, kCalcErrorNone);
    if (c.evenCells) {
        EXPECT_EQ(l.vectors.size(), c.evenCells);
    } else {
        EXPECT_LE(l.vectors.size(), std::size_t{kMaxSubSources});
    }
    const double area = AreaIlluminance(c.length, c.width, false, CVector3D(0, 0, -1));
    EXPECT_NEAR(l.Sum().z, area, 0.005 * std::fabs(area));
}

INSTANTIATE_TEST_SUITE_P(LightTowards, SubSourceLimit,
                         ::testing::Values(LimitCase{"Exactly1200", 13.1f, 9.8f, 1200},
                                           LimitCase{"Over1200", 13.1f, 10.0f, 0},
                                           LimitCase{"OneSideOver1200", 400.2f, 0.1f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A point nearer the luminous area than 1200 even cells resolve: a ceiling
// a few millimetres above a luminaire with light above the horizon.
struct NearCase {
    const char* name;
    int16_t kind;
    float length, width;
    CVector3D point;       // local, above the area
    double share;          // of the area's light the result may miss it by
    std::size_t evenCells; // 0: graded
};

class NearTheArea : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearTheArea, GradedCellsGiveTheAreasLight) {
    const NearCase& c = GetParam();
    const auto type = ShapedType(c.kind, c.length, c.width);
    CLum lum(CVector3D(0, 0, 0), type.get());
    const Light l = LightAt(lum, c.point, 1);
    ASSERT_EQ(l.ok, 1) << l.code;
    EXPECT_EQ(l.code, kCalcErrorNone);
    EXPECT_GT(l.vectors.size(), 1u);
    EXPECT_LE(l.vectors.size(), std::size_t{kMaxSubSources});
    const bool disc = c.kind != kShapeBox;
    if (c.evenCells) {
        EXPECT_EQ(l.vectors.size(), c.evenCells);
    }
    const double area = AreaIlluminance(c.length, disc ? c.length : c.width, disc, c.point);
    EXPECT_NEAR(l.Sum().z, area, c.share * std::fabs(area));
}

// Graded cells leave the far part of the area coarser than even ones do:
// within 1 % of the area's light (an even division at its limit is within
// 0.1 %); a disc's edge drawn by cells kept by their centres, within 4 %.
INSTANTIATE_TEST_SUITE_P(
    LightTowards, NearTheArea,
    ::testing::Values(
        // 0.6 m panel: 34 × 34 even cells down to 0.0530 m above it, graded nearer.
        NearCase{"PanelEvenAtItsLimit", kShapeBox, 0.6f, 0.6f, {0.1f, 0.05f, 0.054f}, 0.001, 1156},
        NearCase{"PanelGradedPastItsLimit", kShapeBox, 0.6f, 0.6f, {0.1f, 0.05f, 0.052f}, 0.01, 0},
        NearCase{"PanelCentimetre", kShapeBox, 0.6f, 0.6f, {0.1f, 0.05f, 0.01f}, 0.01, 0},
        NearCase{"PanelTwoMillimetres", kShapeBox, 1.2f, 1.2f, {0.3f, 0.2f, 0.002f}, 0.01, 0},
        NearCase{"PanelEdge", kShapeBox, 1.2f, 1.2f, {0.6f, 0.2f, 0.002f}, 0.01, 0},
        NearCase{"BesidePanel", kShapeBox, 1.2f, 1.2f, {0.61f, 0.2f, 0.005f}, 0.01, 0},
        NearCase{"LineCentimetre", kShapeBox, 1.16f, 0.05f, {0.2f, 0.0f, 0.01f}, 0.01, 0},
        NearCase{"LineMillimetre", kShapeBox, 1.16f, 0.05f, {0.2f, 0.01f, 0.001f}, 0.01, 0},
        NearCase{"DiscCentimetre", kShapeCylinder, 0.2f, 0.0f, {0.03f, 0.02f, 0.01f}, 0.04, 0},
        NearCase{"DiscMillimetre", kShapeCylinder, 0.2f, 0.0f, {0.03f, 0.02f, 0.001f}, 0.04, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LightTowards, PointOnTheLuminousAreaGivesError2NotAnOverflow) {
    // D becomes 1.19e-7: about 3·10⁷ cells a side, whose int product would
    // overflow.
    const auto type = ShapedType(kShapeBox, 1.2f, 0.3f);
    CLum lum(CVector3D(0, 0, 3), type.get());
    const Light l = LightAt(lum, CVector3D(0.1f, 0.05f, 3), 1);
    EXPECT_EQ(l.ok, 0);
    EXPECT_EQ(l.code, kCalcErrorTooManySubSources);
    EXPECT_TRUE(l.vectors.empty());
}

// --- the luminaire's own plane at float resolution ---

// Turns as the pages store them: degrees made float radians.
struct Turn {
    const char* name;
    float rot, tilt90, tilt0, spin;
};

const Turn kTurns[] = {{"unturned", 0, 0, 0, 0},       {"rotated", 30, 0, 0, 0},
                       {"on a wall", 0, 90, 0, 0},     {"on the back wall", 270, 90, 0, 0},
                       {"tilted across", 0, 0, 90, 0}, {"askew", 33, 17, -41, 12}};

TEST(LightTowards, APointInTheLuminairesPlaneIsInItAtFloatResolutionAnywhere) {
    // Positions from the origin to a kilometre out, every turn; points of
    // the plane on the luminous area (one at its corner), near it and far
    // beside it, made world floats. As plane points they are dark, whatever float steps
    // their co-ordinates took; not as plane points, those on the area are
    // on it (error 2), the others lit; a point a little off the plane is
    // not in it.
    const auto type = ShapedType(kShapeBox, 1.2f, 0.3f);
    const auto rad = [](float deg) { return deg * static_cast<float>(kRadPerDeg); };
    const struct {
        float x, y;
        bool onArea;
    } places[] = {{0, 0, true},         {0.3f, 0.1f, true}, {-0.6f, 0.15f, true},
                  {0.7f, 0.15f, false}, {2, -1.5f, false},  {40, 25, false}};
    for (const Turn& t : kTurns)
        for (const double m : {0.0, 0.37, 3.2, 12.3, 57.9, 250.01, 999.99})
            for (const CVector3D at :
                 {CVector3D(m, m, m), CVector3D(-m, 0.5 * m, m), CVector3D(0.7 * m, -m, 0.1 * m)}) {
                const std::string where = std::string(t.name) + " at " + std::to_string(at.x) +
                                          ", " + std::to_string(at.y) + ", " + std::to_string(at.z);
                CLum lum(at, type.get());
                lum.SetAngles(rad(t.rot), rad(t.tilt90), rad(t.tilt0), rad(t.spin));
                const CPlacement& frame = lum.GetPlacement(0);
                const CLightSource source(lum, 0);
                const CVector3D axis = frame.VectorToWorld(CVector3D(0, 0, 1));
                ASSERT_TRUE(source.IsAlongAxis(axis)) << where;
                ASSERT_TRUE(source.IsAlongAxis(-axis)) << where;
                for (const auto& place : places) {
                    const CVector3D p = frame.ToWorld(CVector3D(place.x, place.y, 0));
                    const Light dark = LightAt(lum, p, 1, 1);
                    ASSERT_EQ(dark.ok, 1) << where << ": " << place.x << ", " << place.y;
                    ASSERT_TRUE(dark.vectors.empty())
                        << where << ": " << place.x << ", " << place.y;
                    const Light lit = LightAt(lum, p, 1, 0);
                    if (place.onArea) {
                        ASSERT_EQ(lit.code, kCalcErrorTooManySubSources) << where;
                    } else {
                        ASSERT_EQ(lit.ok, 1) << where;
                        ASSERT_FALSE(lit.vectors.empty()) << where;
                    }
                    // Off the plane by a hundred-thousandth of the
                    // co-ordinates (a ten-thousandth of a metre near the
                    // origin): computed, not taken as in the plane.
                    const float off = static_cast<float>(1e-5 * std::max(10.0, m));
                    const Light above =
                        LightAt(lum, frame.ToWorld(CVector3D(place.x, place.y, off)), 1, 1);
                    ASSERT_FALSE(above.ok == 1 && above.vectors.empty())
                        << where << ": " << place.x << ", " << place.y;
                }
            }
}

TEST(LightTowards, APlanesMeanIsItsPointsLightBitForBit) {
    // MeanOnPlane takes each point as LightTowards does, without asking
    // again what every point shares: the same light to the bit, and the
    // same failure. Points round each shape's three-sides distance (just
    // within, on and beyond it by a few float steps of the co-ordinates),
    // near the area (sub-sources, graded
    // cells), on it, far off, above and below, under every turn.
    struct Shape {
        int16_t kind;
        float l1, l2;
    };
    auto* table = new CLumDat;
    FillTable(*table, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0.0, kPi / 2}, 5.0),
              [](double, double g) { return kIsotropicPerKlm * (1.0 + std::cos(g)); });
    table->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.05f}});
    const auto down = TypeOf(table);
    ASSERT_EQ(down->GetLumDat()->GetUpwardLightFlag(), 0);
    std::vector<std::unique_ptr<CLumType>> types;
    for (const Shape& shape : {Shape{kShapeBox, 1.2f, 0.3f}, Shape{kShapeSphere, 0.5f, 0.0f},
                               Shape{kShapeCylinder, 0.2f, 0.0f}, Shape{kShapeNone, 0.0f, 0.0f}})
        types.push_back(ShapedType(shape.kind, shape.l1, shape.l2));
    const auto rad = [](float deg) { return deg * static_cast<float>(kRadPerDeg); };
    std::vector<CVector3D> buffer(kMaxSubSources);
    for (CLumType* type :
         {types[0].get(), types[1].get(), types[2].get(), types[3].get(), down.get()}) {
        const CLumShape& shape = type->GetLumDat()->GetOpticalShape();
        const double longer = std::max(shape.length[0], shape.length[1]);
        for (const Turn& t : kTurns) {
            CLum lum(CVector3D(1.5f, -0.5f, 2.8f), type);
            lum.SetAngles(rad(t.rot), rad(t.tilt90), rad(t.tilt0), rad(t.spin));
            const CPlacement& frame = lum.GetPlacement(0);
            const CLightSource source(lum, 0);
            std::vector<CVector3D> points;
            for (const double side : {0.0, 0.5 * shape.length[0] + 0.3})
                for (const double reach :
                     {3.0 * longer * (1.0 - 1e-5), 3.0 * longer, 3.0 * longer * (1.0 + 1e-5),
                      3.0 * longer * (1.0 + 1e-4), 0.4, 0.004, 0.0, 6.0})
                    for (const double z : {-1.0, 1.0})
                        points.push_back(frame.ToWorld(CVector3D(static_cast<float>(side), 0.1f,
                                                                 static_cast<float>(z * reach))));
            const int count = static_cast<int>(points.size());
            for (const int16_t subSources : {int16_t{0}, int16_t{1}})
                for (const int16_t planePoint : {int16_t{0}, int16_t{1}})
                    for (int first = 0; first < count; first += 4) {
                        // Four points at a time, as a patch's cells.
                        const int n = std::min(4, count - first);
                        const CVector3D normal(0.0f, 0.6f, 0.8f);
                        const float factor = 0.8f;
                        float expected = 0.0f;
                        int16_t ok = 1;
                        uint32_t expectedCode = kCalcErrorNone;
                        for (int c = first; c < first + n && ok; ++c) {
                            int lights = 0;
                            ok = source.LightTowards(points[static_cast<size_t>(c)], subSources, 1,
                                                     CListObstacle(), lights, buffer.data(),
                                                     planePoint, expectedCode);
                            float e = 0.0f;
                            for (int l = 0; l < lights; ++l) {
                                const float d = buffer[static_cast<size_t>(l)].Dot(normal);
                                if (d < 0.0f)
                                    e -= d;
                            }
                            expected += e * factor / static_cast<float>(n);
                        }
                        float mean = -1.0f;
                        uint32_t code = 99;
                        const bool done = source.MeanOnPlane(&points[static_cast<size_t>(first)], n,
                                                             normal, subSources, 1, planePoint,
                                                             factor, buffer.data(), mean, code);
                        const std::string where = std::string(t.name) + ", shape " +
                                                  std::to_string(shape.kind) + ", points from " +
                                                  std::to_string(first);
                        ASSERT_EQ(done, ok == 1) << where;
                        EXPECT_EQ(code, expectedCode) << where;
                        if (done) {
                            EXPECT_EQ(mean, expected) << where;
                        }
                    }
        }
    }
}

TEST(LightTowards, NoLightWithoutError) {
    CLum lum(CVector3D(0, 0, 3), nullptr);
    // A table that ends at the horizontal.
    auto* table = new CLumDat;
    FillTable(*table, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0.0, kPi / 2}, 5.0),
              [](double, double) { return kIsotropicPerKlm; });
    const auto down = TypeOf(table);
    ASSERT_EQ(down->GetLumDat()->GetUpwardLightFlag(), 0);
    lum.SetLumType(down.get());
    // Above a luminaire without upward light.
    Light l = LightAt(lum, CVector3D(1, 0, 4), 0);
    EXPECT_EQ(l.ok, 1);
    EXPECT_EQ(l.code, kCalcErrorNone);
    EXPECT_TRUE(l.vectors.empty());
    // A plane point in the luminaire's own plane.
    const auto iso = TypeOf(IsotropicDataSet(1000.0f));
    lum.SetLumType(iso.get());
    l = LightAt(lum, CVector3D(1, 0, 3), 0, 1);
    EXPECT_EQ(l.ok, 1);
    EXPECT_TRUE(l.vectors.empty());
    // Not a plane point there: lit.
    EXPECT_EQ(LightAt(lum, CVector3D(1, 0, 3), 0, 0).vectors.size(), 1u);
    // Quantity 0.
    lum.SetQuantity(0);
    l = LightAt(lum, CVector3D(1, 0, 0), 0);
    EXPECT_EQ(l.ok, 1);
    EXPECT_TRUE(l.vectors.empty());
}

TEST(LightTowards, SubSourcesAreShadowedOneByOne) {
    // An opaque wall at x = 0 between the two halves of the box and a point
    // beyond it on the x < 0 side: only the half at x = −0.3 lights it.
    const auto type = ShapedType(kShapeBox, 1.2f, 0.3f);
    CLum lum(CVector3D(0, 0, 3), type.get());
    CObstacle wall;
    wall.SetKind(ObstacleKind::Block);
    wall.GetPlacement() = CPlacement(CVector3D(-0.01f, -5, 0));
    wall.SetLength(0.02f);
    wall.SetWidth(10.0f);
    wall.SetHeight(2.9f);
    wall.SetTransparency(0.0f);
    CListObstacle obstacles;
    obstacles.Add(&wall);
    const Light l = LightAt(lum, CVector3D(-0.05f, 0, 0), 1, 0, obstacles);
    ASSERT_EQ(l.vectors.size(), 2u);
    int lit = 0;
    for (const CVector3D& v : l.vectors)
        lit += v.Length() > 0.0f;
    EXPECT_EQ(lit, 1);
    obstacles.RemoveAll();
}

// --- point kinds on one horizontal light vector ---

struct PointKindCase {
    const char* name;
    CalcKind kind;
    CVector3D direction;
    double expected; // × E
};

// The scene's luminaire at full level at the origin, as the definition asks.
struct PointValue {
    explicit PointValue(const EngineScene& s) {
        std::vector<CVector3D> buffer(1);
        ok = s.calc->CalcPointValue(value, CVector3D(), CVector3D(), s.lum, 0, 1, s.obstacles,
                                    buffer.data(), code);
    }
    int16_t ok = -1;
    float value = -1.0f;
    uint32_t code = 99;
};

class PointKindOfOneVector : public ::testing::TestWithParam<PointKindCase> {};

TEST_P(PointKindOfOneVector, ClosedForm) {
    // Light of E lux arriving horizontally from +x at the point.
    const PointKindCase& c = GetParam();
    EngineScene s(1, c.kind);
    s.SetKind(c.kind, &c.direction);
    s.lum.SetPosition(CVector3D(2, 0, 0), 0);
    s.lum.SetAngles(0.0, kPi / 2, 0.0, 0.0); // axis horizontal: no plane-point case
    const PointValue v(s);
    ASSERT_EQ(v.ok, 1);
    const double e = kIsoCd / 4.0;
    EXPECT_NEAR(v.value, c.expected * e, 1e-5 * e);
}

INSTANTIATE_TEST_SUITE_P(
    CalcPointValue, PointKindOfOneVector,
    ::testing::Values(
        PointKindCase{"SemiCylinderFacing", CalcKind::SemiCylindrical, {1, 0, 0}, 2.0 / kPi},
        PointKindCase{"SemiCylinderBehind", CalcKind::SemiCylindrical, {-1, 0, 0}, 0.0},
        PointKindCase{"SemiCylinderSideways", CalcKind::SemiCylindrical, {0, 1, 0}, 1.0 / kPi},
        PointKindCase{"HemisphereFacing", CalcKind::Hemispherical, {1, 0, 0}, 0.5},
        PointKindCase{"HemisphereBehind", CalcKind::Hemispherical, {-1, 0, 0}, 0.0},
        PointKindCase{"HemisphereSideways", CalcKind::Hemispherical, {0, 0, 1}, 0.25},
        PointKindCase{"PlaneFacing", CalcKind::Illuminance, {1, 0, 0}, 1.0},
        PointKindCase{"PlaneBehind", CalcKind::Illuminance, {-1, 0, 0}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcPointValue, PlanePointInTheLuminairesPlaneIsDarkButHemisphereIsNot) {
    // Luminaire axis vertical, point at its height, plane normal vertical.
    EngineScene s(1, CalcKind::Illuminance);
    s.lum.SetPosition(CVector3D(2, 0, 0), 0);
    const PointValue plane(s);
    ASSERT_EQ(plane.ok, 1);
    EXPECT_EQ(plane.value, 0.0f);
    const CVector3D up(0, 0, 1);
    s.SetKind(CalcKind::Hemispherical, &up);
    const PointValue hemisphere(s);
    ASSERT_EQ(hemisphere.ok, 1);
    EXPECT_NEAR(hemisphere.value, 0.25 * kIsoCd / 4.0, 1e-5);
}

TEST(CalcPointValue, AFailingPlacementFailsTheRoutine) {
    EngineScene s(1);
    s.lum.SetLumType(nullptr);
    ASSERT_TRUE(s.lum.SetSymmetry(3, 0.0f, 0.0f));
    const PointValue v(s);
    EXPECT_EQ(v.ok, 0);
    EXPECT_EQ(v.code, kCalcErrorNoIntensity);
    EXPECT_EQ(v.value, 0.0f);
}

TEST(SafeAcos, ClampsBeyondTheDomain) {
    EXPECT_EQ(SafeAcos(1.0000001), 0.0);
    EXPECT_EQ(SafeAcos(-1.0000001), kPi);
    EXPECT_NEAR(SafeAcos(0.5), kPi / 3, 1e-15);
}

} // namespace

// The light of one luminaire position at one point: sub-source counts and
// their convergence to the point source, the limits that give error 2, the
// cases that give no light, and the point kinds on single light vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "calc/tests/engine_scene.h"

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

struct LimitCase {
    const char* name;
    float length, width;
    std::size_t vectors; // 0: error 2
};

class SubSourceLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SubSourceLimit, AtMost1200) {
    // 1 m below the centre: nx = ⌊3·length + 1⌋, ny = ⌊3·width + 1⌋.
    const LimitCase& c = GetParam();
    const auto type = ShapedType(kShapeBox, c.length, c.width);
    CLum lum(CVector3D(0, 0, 1), type.get());
    const Light l = LightAt(lum, CVector3D(0, 0, 0), 1);
    EXPECT_EQ(l.ok, c.vectors ? 1 : 0);
    EXPECT_EQ(l.code, c.vectors ? kCalcErrorNone : kCalcErrorTooManySubSources);
    EXPECT_EQ(l.vectors.size(), c.vectors);
}

INSTANTIATE_TEST_SUITE_P(LightTowards, SubSourceLimit,
                         ::testing::Values(LimitCase{"Exactly1200", 13.1f, 9.8f, 1200},
                                           LimitCase{"Over1200", 13.1f, 10.0f, 0},
                                           LimitCase{"OneSideOver1200", 400.2f, 0.1f, 0}),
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

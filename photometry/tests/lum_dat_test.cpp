// The photometric data set itself: defaults, setters and the modified flag,
// copying, plane angles, coverage flags, symmetry tests and shapes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/numbers.h"
#include "photometry/lum_dat.h"
#include "photometry/tests/table_builder.h"

TEST(LumDat, NewDataSetHasNothingGiven) {
    CLumDat d;
    EXPECT_FALSE(d.HasLampFlux() || d.HasNrOfLamps() || d.HasPowerConsumption() ||
                 d.HasInputVoltage() || d.HasCIECodes() || d.HasDerivedValues() ||
                 d.HasSpaceHeightRatioL() || d.HasSpaceHeightRatioC() || d.HasColourFactor() ||
                 d.HasSurface76() || d.HasLumenBasis() || d.HasSymmetryCodeCones() ||
                 d.HasSymmetryCodePlanes() || d.HasNrConeAngles() || d.HasNrPlaneAngles() ||
                 d.HasConeAngles() || d.HasPlaneAngles() || d.HasMeasurementCode() ||
                 d.HasGearName() || d.HasLongText() || d.HasLuminousArea());
    // These defaults hold although nothing was given. The count −1 means not given and differs
    // from 0, which counts as given.
    EXPECT_EQ(d.GetCorrectionFactor(), 1.0f);
    EXPECT_EQ(d.GetUpwardLightFlag(), 1);
    EXPECT_EQ(d.GetNrConeAngles(), -1);
    EXPECT_EQ(d.GetBlob(), nullptr);
    EXPECT_FALSE(d.IsComplete());
    EXPECT_EQ(d.IsModified(), 0);
    CLumDat other;
    // Serial numbers grow with each new object, so the later one has the larger number.
    EXPECT_GT(other.GetSerialNumber(), d.GetSerialNumber());
}

namespace {

// One setter family: apply(d, 0) and apply(d, 1) set two different values.
struct SetterCase {
    const char* name;
    std::function<void(CLumDat&, int)> apply;
};

const SetterCase kSetterCases[] = {
    {"text", [](CLumDat& d, int v) { d.SetHousingName(v ? "Box" : "Tube"); }},
    {"long_text", [](CLumDat& d, int v) { d.SetLongText(v ? "long" : ""); }},
    {"float", [](CLumDat& d, int v) { d.SetLampFlux(v ? 1200.0f : 1300.0f); }},
    {"short", [](CLumDat& d, int v) { d.SetNrOfLamps(static_cast<int16_t>(v + 1)); }},
    {"double", [](CLumDat& d, int v) { d.SetBAngle(v ? 0.25 : 0.5); }},
    {"cie_code", [](CLumDat& d, int v) { d.SetCIECode(3, v ? 0.5f : 0.6f); }},
    {"shape",
     [](CLumDat& d, int v) {
         CLumShape s;
         s.kind = kShapeSphere;
         s.length[0] = v ? 0.1f : 0.2f;
         d.SetGeometry(s);
     }},
    {"lumen_basis", [](CLumDat& d, int v) { d.SetLumenBasis(v ? 1000.0f : 2000.0f, 0); }},
    {"symmetry_code", [](CLumDat& d, int v) { d.SetSymmetryCodePlanes(v ? 1 : 4, 0); }},
};

class SetterTest : public testing::TestWithParam<SetterCase> {};

} // namespace

// The first call stores value 0 and the flag is cleared. Storing the same value again must leave
// the flag at 0, and only the different value 1 may raise it.
TEST_P(SetterTest, OnlyARealChangeMarksModified) {
    CLumDat d;
    GetParam().apply(d, 0);
    d.ClearModified();
    GetParam().apply(d, 0);
    EXPECT_EQ(d.IsModified(), 0);
    GetParam().apply(d, 1);
    EXPECT_EQ(d.IsModified(), 1);
}

INSTANTIATE_TEST_SUITE_P(Photometry, SetterTest, testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumDat, TextsAreCutToTheirCapacity) {
    CLumDat d;
    d.SetFamilyCode("ABCDEFGHIJKLMNOPQRST");
    // 16 of the 20 letters remain; the country keeps 3 characters and the UTE classification 2.
    EXPECT_EQ(d.GetFamilyCode(), "ABCDEFGHIJKLMNOP");
    d.SetOrigCountry("NLDX");
    EXPECT_EQ(d.GetOrigCountry(), "NLD");
    // The two setters that follow store their values without raising the modified flag, unlike
    // those in the setter cases above.
    d.ClearModified();
    d.SetUTEClassification("UTE");
    EXPECT_EQ(d.GetUTEClassification(), "UT");
    d.SetCorrectionFactor(0.8f);
    EXPECT_EQ(d.GetCorrectionFactor(), 0.8f);
    EXPECT_EQ(d.IsModified(), 0);
    d.SetLongText(std::string(40000, 'x'));
    EXPECT_EQ(d.GetLongText().size(), kMaxLongText);
}

TEST(LumDat, ClearersActOnlyOnGivenValues) {
    CLumDat d;
    // Neither ratio has been given yet, so clearing them is no change and must not raise the flag.
    d.ClearSpaceHeightRatioL();
    d.ClearSpaceHeightRatioC();
    EXPECT_EQ(d.IsModified(), 0);
    d.SetSpaceHeightRatioL(1.5f);
    d.ClearModified();
    d.ClearSpaceHeightRatioL();
    EXPECT_FALSE(d.HasSpaceHeightRatioL());
    EXPECT_EQ(d.IsModified(), 1);

    // Four of five codes: nothing to clear.
    for (int k = 1; k <= 4; ++k)
        d.SetCIECode(k, 0.5f);
    d.ClearModified();
    d.ClearCIECodes();
    EXPECT_EQ(d.IsModified(), 0);
    // An incomplete flux code is left as it was, with the single values still readable.
    EXPECT_EQ(d.GetCIECode(2), 0.5f);
}

TEST(LumDat, RecomputeFlagInvalidatesFluxCode) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 5),
              [](double, double g) { return 100.0 + g; });
    // Computing the flux code from the table also fills the derived values, so both can be seen to
    // vanish below.
    d.ComputeCIECodes();
    ASSERT_TRUE(d.HasCIECodes() && d.HasDerivedValues());
    // The last argument is the recompute flag. With 0 the tilt changes and the computed values
    // stay; with 1 both the flux code and the derived values are dropped.
    d.SetTiltAtMeasurement(0.1, 0);
    EXPECT_TRUE(d.HasCIECodes());
    d.SetTiltAtMeasurement(0.2, 1);
    EXPECT_FALSE(d.HasCIECodes());
    EXPECT_FALSE(d.HasDerivedValues());
}

TEST(LumDat, CopyIsDeepAndKeepsFlags) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymC0C180, kSymNone, Cover({0, kPi}, 30), Cover({0, kPi}, 10),
              [](double p, double g) { return p + 10 * g; });
    d.SetLongText("notes");
    const uint8_t picture[] = {0xFF, 0xD8, 0xFF};
    d.SetBlob(3, picture);
    d.SetFromDatabase();
    d.ClearModified();
    // Taken at angles between the planes and cones, so the later comparison covers the copied
    // angles as well as the intensities.
    const float before = d.GetIntensity(0.7, 0.9, 1);
    CLumDat copy(d);
    // A copy is an object of its own and gets its own serial number, while the content and the
    // database flag carry over.
    EXPECT_NE(copy.GetSerialNumber(), d.GetSerialNumber());
    EXPECT_EQ(copy.IsModified(), 0);
    EXPECT_EQ(copy.IsFromDatabase(), 1);
    EXPECT_EQ(copy.GetLongText(), "notes");
    ASSERT_EQ(copy.GetBlobSize(), 3);
    // Different addresses show that the copy owns its blob and its rows, so neither object depends
    // on the other's memory.
    EXPECT_NE(copy.GetBlob(), d.GetBlob());
    ASSERT_TRUE(copy.IsComplete());
    EXPECT_NE(copy.GetRow(0), d.GetRow(0));
    // Changing the source after copying must not reach the copy. Row 3 is the cone at 30° and
    // column 2 the plane at 60°, so the copy still holds π/3 + 10 π/6, about 6.28.
    d.GetRow(3)[2] = 999.0f;
    EXPECT_FLOAT_EQ(copy.GetRow(3)[2], static_cast<float>(kPi / 3 + 10 * 30 * kDeg));
    EXPECT_EQ(copy.GetIntensity(0.7, 0.9, 1), before);

    // A source without table: counts 0, no arrays.
    CLumDat empty;
    // Copying over a filled set must also remove its old table, text and blob. The cone count then
    // is 0 and counts as given, unlike the −1 of a new data set.
    copy.Copy(empty);
    EXPECT_EQ(copy.GetNrConeAngles(), 0);
    EXPECT_TRUE(copy.HasNrConeAngles());
    EXPECT_FALSE(copy.HasConeAngles());
    EXPECT_FALSE(copy.IsComplete());
    EXPECT_FALSE(copy.HasLongText());
    EXPECT_EQ(copy.GetBlobSize(), 0);
}

TEST(LumDat, FindAndSortPlaneAngles) {
    CLumDat d;
    // Two cones by three planes. Each value is 10 times its row plus its original column, so it
    // shows where it came from after sorting.
    d.AllocateTable(2, 3);
    const double planes[] = {kPi, 0.0, kPi / 2};
    for (int j = 0; j < 3; ++j) {
        d.GetPlaneAngles()[j] = planes[j];
        d.GetRow(0)[j] = static_cast<float>(j);
        d.GetRow(1)[j] = static_cast<float>(10 + j);
    }
    d.SortPlaneAngles();
    EXPECT_EQ(d.GetPlaneAngles()[0], 0.0);
    EXPECT_EQ(d.GetPlaneAngles()[1], kPi / 2);
    EXPECT_EQ(d.GetPlaneAngles()[2], kPi);
    // Each column moved with its angle.
    const float row0[] = {1, 2, 0}, row1[] = {11, 12, 10};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(d.GetRow(0)[j], row0[j]);
        EXPECT_EQ(d.GetRow(1)[j], row1[j]);
    }
    // A difference of 1e-8 still matches a plane, while 1e-6 below does not. The result is the
    // column index, or −1 if no plane matches.
    EXPECT_EQ(d.FindPlaneAngle(kPi / 2 + 1e-8), 1);
    EXPECT_EQ(d.FindPlaneAngle(kPi - 1e-8), 2);
    EXPECT_EQ(d.FindPlaneAngle(0.0), 0);
    EXPECT_EQ(d.FindPlaneAngle(kPi / 4), -1);
    EXPECT_FALSE(d.HasPlaneAngle(1e-6));
    // Without a table the search must report no match instead of reading an array that is not
    // there.
    EXPECT_EQ(CLumDat().FindPlaneAngle(0.0), -1);
}

TEST(LumDat, AnglesMustAscendStrictly) {
    CLumDat d;
    FillTable(d, kSystemCGamma, kSymC0C180, kSymNone, {0.0, 1.0, 2.0}, {0.0, 1.0},
              [](double, double) { return 1.0; });
    EXPECT_TRUE(d.HasValidAngles());
    // Two equal angles are refused, as interpolating between them would divide by zero. Each fault
    // is undone before the next, so every check sees a single cause.
    d.GetPlaneAngles()[2] = 1.0;
    EXPECT_FALSE(d.HasValidAngles());
    d.GetPlaneAngles()[2] = 2.0;
    d.GetConeAngles()[1] = NAN;
    EXPECT_FALSE(d.HasValidAngles());
    d.GetConeAngles()[1] = 1.0;
    // The angles are valid again here, so this shows that an infinite intensity fails the check as
    // well.
    d.GetRow(0)[1] = INFINITY;
    EXPECT_FALSE(d.HasValidAngles());
}

namespace {

// The codes, tilt and angles in degrees are the input; the last five numbers are the flags
// expected from them.
struct FlagCase {
    const char* name;
    int16_t system, planeCode, coneCode;
    double tiltDeg;
    std::vector<double> planesDeg, conesDeg;
    int16_t upward, lowCone, highCone, lowPlane, highPlane;
};

// A mirror flag is set where the table reaches a limit at which its symmetry continues it: planes
// 90 to 180° of a C90-C270 table give low 1 and high 0. Upward light follows from cones beyond the
// horizon, from a tilt, or from mirrored cones: with cones up to 90° the flag is 0 untilted but 1
// at a tilt of 5°. In B-beta the planes decide, so 80° gives 0 and 100° gives 1.
const FlagCase kFlagCases[] = {
    {"cgamma_down_only",
     kSystemCGamma,
     kSymC0C180,
     kSymNone,
     0,
     {0, 90, 180},
     {0, 45, 90},
     0,
     0,
     0,
     1,
     1},
    {"cgamma_down_only_tilted",
     kSystemCGamma,
     kSymC0C180,
     kSymNone,
     5,
     {0, 90, 180},
     {0, 45, 90},
     1,
     0,
     0,
     1,
     1},
    {"cgamma_mirrored_cones",
     kSystemCGamma,
     kSymNone,
     kSymBoth,
     0,
     {0, 180, 360},
     {0, 45, 90},
     1,
     0,
     1,
     0,
     0},
    {"cgamma_partial_planes",
     kSystemCGamma,
     kSymC90C270,
     kSymNone,
     0,
     {90, 180},
     {0, 100},
     1,
     0,
     0,
     1,
     0},
    {"bbeta_c0c180_low",
     kSystemBBeta,
     kSymC0C180,
     kSymBoth,
     0,
     {0, 40, 80},
     {0, 30},
     0,
     1,
     0,
     1,
     0},
    {"bbeta_c0c180_high",
     kSystemBBeta,
     kSymC0C180,
     kSymBoth,
     0,
     {0, 90, 100},
     {5, 30},
     1,
     0,
     0,
     1,
     0},
    {"bbeta_none_below", kSystemBBeta, kSymNone, kSymNone, 0, {-80, 80}, {-10, 10}, 0, 0, 0, 0, 0},
    {"bbeta_none_tilted_up",
     kSystemBBeta,
     kSymNone,
     kSymNone,
     -20,
     {-80, 80},
     {-10, 10},
     1,
     0,
     0,
     0,
     0},
    {"bbeta_both_always_up", kSystemBBeta, kSymBoth, kSymBoth, 0, {0, 90}, {0, 90}, 1, 1, 0, 1, 1},
};

class FlagTest : public testing::TestWithParam<FlagCase> {};

// Keeps the case table readable in degrees while the data set gets radians.
std::vector<double> Radians(const std::vector<double>& deg) {
    std::vector<double> r;
    for (double a : deg)
        r.push_back(a * kDeg);
    return r;
}

} // namespace

TEST_P(FlagTest, UpwardAndMirrorFlags) {
    const FlagCase& c = GetParam();
    CLumDat d;
    const double tilt = c.tiltDeg * kDeg;
    FillTable(d, c.system, c.planeCode, c.coneCode, Radians(c.planesDeg), Radians(c.conesDeg),
              [](double, double) { return 1.0; });
    d.SetTiltAtMeasurement(tilt, 0);
    // The upward flag depends on the tilt, so the flags have to be worked out again after the tilt
    // is set.
    d.UpdateTableFlags();
    EXPECT_EQ(d.GetUpwardLightFlag(), c.upward);
    EXPECT_EQ(d.GetLowConeMirror(), c.lowCone);
    EXPECT_EQ(d.GetHighConeMirror(), c.highCone);
    EXPECT_EQ(d.GetLowPlaneMirror(), c.lowPlane);
    EXPECT_EQ(d.GetHighPlaneMirror(), c.highPlane);
}

INSTANTIATE_TEST_SUITE_P(Photometry, FlagTest, testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumDat, SymmetryTests) {
    CLumDat d;
    d.SetSymmetryCodePlanes(kSymBoth, 0);
    EXPECT_TRUE(d.IsSymmetricAboutC0C180());
    EXPECT_TRUE(d.IsSymmetricAboutC90C270());
    d.SetTiltAtMeasurement(1e-3, 0); // a tilt breaks the C0-C180 symmetry only
    EXPECT_FALSE(d.IsSymmetricAboutC0C180());
    EXPECT_TRUE(d.IsSymmetricAboutC90C270());
    // The tilt goes back to zero so that the next results depend on the symmetry codes alone.
    d.SetTiltAtMeasurement(0.0, 0);
    d.SetSymmetryCodePlanes(kSymC90C270, 0);
    EXPECT_FALSE(d.IsSymmetricAboutC0C180());
    EXPECT_TRUE(d.IsSymmetricAboutC90C270());
    // B-beta: the C90-C270 symmetry is the cones' mirror about beta 0.
    d.SetMeasurementSystem(kSystemBBeta, 0);
    d.SetSymmetryCodePlanes(kSymC0C180, 0);
    d.SetSymmetryCodeCones(kSymNone, 0);
    EXPECT_TRUE(d.IsSymmetricAboutC0C180());
    EXPECT_FALSE(d.IsSymmetricAboutC90C270());
    d.SetSymmetryCodeCones(kSymBoth, 0);
    EXPECT_TRUE(d.IsSymmetricAboutC90C270());
    // With the optical shape still unset there is no area to be symmetric. The sphere set next
    // looks alike from all sides and passes.
    EXPECT_FALSE(d.IsSymmetricAreaSource()); // no luminous area
    CLumShape sphere;
    sphere.kind = kShapeSphere;
    sphere.length[0] = 0.1f;
    d.SetOpticalShape(sphere);
    EXPECT_TRUE(d.IsSymmetricAreaSource());
}

// The limits follow from the system and the code together: the same C90-C270 code gives planes
// from 90° in C-gamma but from −90° in B-beta.
TEST(LumDat, AngleLimitsOfTheCodes) {
    CLumDat d;
    d.SetSymmetryCodePlanes(kSymC90C270, 0);
    d.SetSymmetryCodeCones(kSymNone, 0);
    EXPECT_DOUBLE_EQ(d.GetMinPlaneAngle(), kPi / 2);
    EXPECT_DOUBLE_EQ(d.GetMaxPlaneAngle(), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(d.GetMaxConeAngle(), kPi);
    d.SetMeasurementSystem(kSystemBBeta, 0);
    EXPECT_DOUBLE_EQ(d.GetMinPlaneAngle(), -kPi / 2);
    EXPECT_DOUBLE_EQ(d.GetMinConeAngle(), -kPi / 2);
    EXPECT_DOUBLE_EQ(d.GetMaxConeAngle(), kPi / 2);
    // Codes without a known range give the limit 0.
    d.SetSymmetryCodePlanes(9, 0);
    d.SetSymmetryCodeCones(9, 0);
    EXPECT_EQ(d.GetMaxPlaneAngle(), 0.0);
    EXPECT_EQ(d.GetMaxConeAngle(), 0.0);
}

namespace {

struct AreaCase {
    const char* name;
    int16_t kind;
    float a, b, c;
    bool hasArea;
};

// One long side is not enough for a box: 1 m × 4 mm × 4 mm has no area, while 1 m × 1 m × 4 mm has
// one. The limit itself counts, so a cylinder of 5 mm passes even with height 0. Kinds outside the
// known ones have no area whatever their lengths.
const AreaCase kAreaCases[] = {
    {"thin_box", kShapeBox, 1.0f, 0.004f, 0.004f, false},
    {"flat_box", kShapeBox, 1.0f, 1.0f, 0.004f, true},
    {"cylinder_5mm_no_height", kShapeCylinder, 0.005f, 0.0f, 0.0f, true},
    {"sphere_4mm", kShapeSphere, 0.004f, 0.0f, 0.0f, false},
    {"none", kShapeNone, 1.0f, 1.0f, 1.0f, false},
    {"unknown_kind", 7, 1.0f, 1.0f, 1.0f, false},
};

class AreaTest : public testing::TestWithParam<AreaCase> {};

} // namespace

TEST_P(AreaTest, LuminousAreaNeedsFiveMillimetres) {
    const AreaCase& c = GetParam();
    CLumShape s;
    s.kind = c.kind;
    s.length[0] = c.a, s.length[1] = c.b, s.length[2] = c.c;
    CLumDat d;
    d.SetOpticalShape(s);
    EXPECT_EQ(d.HasLuminousArea(), c.hasArea);
}

INSTANTIATE_TEST_SUITE_P(Photometry, AreaTest, testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumShape, ProjectedAreaAndLengths) {
    CLumShape box;
    box.kind = kShapeBox;
    box.length[0] = 0.6f, box.length[1] = 0.6f, box.length[2] = 0.1f;
    // Straight down only the 0.6 × 0.6 base is seen. At gamma 90° it disappears and one side of
    // 0.6 × 0.1 remains.
    EXPECT_NEAR(box.GetProjectedArea(0.0, 0.0), 0.36, 1e-6);
    EXPECT_NEAR(box.GetProjectedArea(0.0, kPi / 2), 0.06, 1e-6);
    // Seen from C 45° at gamma 60°: sides (0.06 + 0.06) cos 45° sin 60° plus top 0.36 cos 60°.
    EXPECT_NEAR(box.GetProjectedArea(kPi / 4, kPi / 3),
                0.12 * std::cos(kPi / 4) * std::sin(kPi / 3) + 0.18, 1e-6);
    CLumShape cylinder;
    cylinder.kind = kShapeCylinder;
    cylinder.length[0] = 0.2f, cylinder.length[1] = 0.5f;
    // length[0] is the diameter and length[1] the height: from below a disc of π/4 × 0.2², from
    // the side a rectangle of 0.2 × 0.5. The C angle of 1.0 does not enter the expected values.
    EXPECT_NEAR(cylinder.GetProjectedArea(1.0, 0.0), kPi / 4 * 0.04, 1e-6);
    EXPECT_NEAR(cylinder.GetProjectedArea(1.0, kPi / 2), 0.1, 1e-6);
    EXPECT_EQ(CLumShape().GetProjectedArea(0.3, 0.3), 0.0);

    // Equality looks only at the lengths the kind uses.
    CLumShape sphere, other;
    sphere.kind = other.kind = kShapeSphere;
    sphere.length[0] = other.length[0] = 0.3f;
    // A sphere uses just its first length, so this difference must not make the two shapes
    // unequal.
    other.length[2] = 9.0f;
    EXPECT_FALSE(sphere != other);
    other.kind = kShapeBox;
    EXPECT_TRUE(sphere != other);

    CLumDat d;
    EXPECT_EQ(d.GetGeometricLength1(), 0.0f);
    // Unequal sides let the checks tell the first length from the second.
    box.length[1] = 0.8f;
    d.SetGeometry(box);
    EXPECT_EQ(d.GetGeometricLength1(), 0.6f);
    EXPECT_EQ(d.GetGeometricLength2(), 0.8f);
    d.SetGeometry(cylinder);
    // For a cylinder the second length is the diameter again, not the height of 0.5.
    EXPECT_EQ(d.GetGeometricLength2(), 0.2f);
    CLumShape odd;
    odd.kind = 5;
    d.SetGeometry(odd);
    // An unknown kind gives −1, which callers can tell from the 0 of a data set without a shape.
    EXPECT_EQ(d.GetGeometricLength1(), -1.0f);
}

TEST(LumDat, DescriptionJoinsNonEmptyParts) {
    CLumDat d;
    d.SetHousingName("Highbay");
    d.SetOptLPos("L2");
    // The optic name and D position are empty here and leave no extra spaces behind.
    EXPECT_EQ(d.GetDescription(), "Highbay L2");
    d.SetHousingName(std::string(35, 'H'));
    d.SetOpticName(std::string(20, 'O'));
    d.SetOptDPos("D12345");
    d.SetOptLPos("L12345");
    // 35 + 20 + 6 + 6 characters and three separating spaces make 70, so no part was cut.
    EXPECT_EQ(d.GetDescription().size(), 70u);
    // Position 35 is the space right after the housing name, followed by the first letter of the
    // optic name.
    EXPECT_EQ(d.GetDescription().substr(35, 2), " O");
}

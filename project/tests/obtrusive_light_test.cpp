// Obtrusive light: maximum intensities towards an observer point against
// the sources' intensities, the sort that keeps the three result lists
// parallel, the threshold increment against the CIE formula, and the
// records of both calculations in every version, malformed ones included.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "calc/switching_mode.h"
#include "model/field.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"

namespace {

// Relative agreement with the hand values: the intensity tables are sampled
// every degree and interpolated linearly.
constexpr double kRelTol = 1e-4;

// An isotropic type of the given intensity in candela.
std::unique_ptr<CLumType> IsotropicType(double cd) {
    // An isotropic source spreads its flux evenly over 4π sr, so the flux to ask for is the
    // intensity times 4π: 120 cd needs about 1508 lm.
    return TypeOf(IsotropicDataSet(static_cast<float>(cd * 4.0 * kPi)));
}

// Lambertian of peak I0 = 300 cd (1000 lm lamp), nothing above the horizon.
std::unique_ptr<CLumType> LambertianType() {
    return TypeOf(LambertianDataSet(1000.0f));
}

// The height difference over the distance is the cosine of the angle from straight down, which a
// Lambertian source's intensity follows. From (1, 2, 5) to (3, 1, 0) the distance is √30, the
// cosine 5/5.48 = 0.913, and a 300 cd peak gives about 274 cd. The point must lie below the
// luminaire: above it this would return a negative figure instead of 0.
double LambertianCd(const CVector3D& lum, const CVector3D& point) {
    const CVector3D d = point - lum;
    return kPeakPerKlm * (lum.z - point.z) / d.Length();
}

// Every entry k: the three lists agree in length, and the intensity is the
// one expected of the entry's own luminaire and placement.
void ExpectAligned(const CMICalculation& mi,
                   const std::function<double(const CLum&, int placement)>& expected) {
    // The intensity count is the reference for the other two lists. Both are checked before the
    // loop, because the loop indexes all three with the same k. A failed ASSERT leaves only this
    // helper, not the calling test.
    const int16_t n = mi.GetIntensities().GetCount();
    ASSERT_EQ(mi.GetLums().GetCount(), n);
    ASSERT_EQ(mi.GetPlacementIndices().GetCount(), n);
    for (int16_t k = 0; k < n; ++k) {
        const CLum& lum = *mi.GetLums().GetAt(k);
        const int placement = mi.GetPlacementIndices()[k];
        const double want = expected(lum, placement);
        // The absolute 1e-6 keeps the check usable where the expected value is 0 and the relative
        // part vanishes.
        EXPECT_NEAR(mi.GetIntensities()[k], want, std::fabs(want) * kRelTol + 1e-6)
            << "entry " << k;
        if (k > 0) {
            // Neighbours may be equal: the order is descending, not strictly so.
            EXPECT_GE(mi.GetIntensities()[k - 1], mi.GetIntensities()[k]) << "entry " << k;
        }
    }
}

// Copies the archive-style list into a vector, so that a test compares the whole order in one
// EXPECT_EQ and a failure prints it.
std::vector<int> Placements(const CMICalculation& mi) {
    std::vector<int> v;
    for (int16_t k = 0; k < mi.GetPlacementIndices().GetCount(); ++k)
        v.push_back(mi.GetPlacementIndices()[k]);
    return v;
}

// The vector holds pointers, so comparing it checks which luminaire objects the entries name, not
// whether luminaires look alike.
std::vector<const CLum*> Lums(const CMICalculation& mi) {
    std::vector<const CLum*> v;
    for (int16_t k = 0; k < mi.GetLums().GetCount(); ++k)
        v.push_back(mi.GetLums().GetAt(k));
    return v;
}

} // namespace

// --- maximum intensity ----------------------------------------------------------------------

TEST(MICompute, SortsTwoLuminairesWithTheirEntries) {
    // The luminaires get raw pointers to these types, so the types are declared first and outlive
    // them.
    const auto weak = IsotropicType(120.0), strong = IsotropicType(300.0);
    CLum a(CVector3D(0, 0, 6), weak.get()), b(CVector3D(10, 0, 6), strong.get());
    CSwiMod mode;
    mode.GetLums().Add(&a, 1.0f, 0);
    mode.GetLums().Add(&b, 1.0f, 0);
    CObserver window("Window", CVector3D(5, 20, 4), 0);
    // The limit of 250 cd lies between the two intensities, yet both entries are expected below:
    // the limit does not filter the results.
    CMICalculation mi(&window, &mode, 250.0f);
    CListObstacle none;
    mi.Compute(0, 1, 1.0f, none);
    EXPECT_EQ(mi.IsComputed(), 1);
    EXPECT_EQ(Lums(mi), (std::vector<const CLum*>{&b, &a}));
    ASSERT_EQ(mi.GetIntensities().GetCount(), 2);
    // With isotropic sources the direction to the window has no influence, so the nominal
    // intensities are the expected values, unchanged at a maintenance factor of 1.
    EXPECT_NEAR(mi.GetIntensities()[0], 300.0, 300.0 * kRelTol);
    EXPECT_NEAR(mi.GetIntensities()[1], 120.0, 120.0 * kRelTol);
    EXPECT_EQ(Placements(mi), (std::vector<int>{0, 0}));
}

TEST(MICompute, SymmetryXYGivesOneEntryPerPlacement) {
    const auto type = LambertianType();
    CLum lum(CVector3D(1, 2, 5), type.get());
    // Mirroring about both axes through the origin gives four placements: 0 at (1, 2), 1 at (-1,
    // 2), 2 at (1, -2) and 3 at (-1, -2), all at height 5. From the window at (3, 1, 0), placement
    // 2 has the squared distance 2² + 3² + 5² = 38, and placement 1 has 4² + 1² + 5² = 42, so 2
    // comes before 1.
    ASSERT_TRUE(lum.SetSymmetry(kMirrorXY, 0.0f, 0.0f));
    CSwiMod mode;
    // The flag 1 makes the level count, so each intensity is scaled by 0.8 · 0.5 = 0.4 in all.
    // This does not change the order.
    mode.GetLums().Add(&lum, 0.5f, 1);
    CObserver window("Window", CVector3D(3, 1, 0), 0);
    CMICalculation mi(&window, &mode, 0.0f);
    CListObstacle none;
    const float maintenance = 0.8f;
    mi.Compute(0, 1, maintenance, none);
    // Distances² 30, 42, 38, 50 for placements 0 to 3: the nearest is seen
    // most steeply and is brightest.
    EXPECT_EQ(Placements(mi), (std::vector<int>{0, 2, 1, 3}));
    // The expected value is worked out from the entry's own placement index. A sort that moved the
    // intensities but not the indices would therefore fail here even if the intensities were in
    // order.
    ExpectAligned(mi, [&](const CLum& l, int p) {
        return LambertianCd(l.GetPosition(p), window.GetPosition()) * maintenance * 0.5;
    });
}

TEST(MICompute, UndefinedValuesGoLastAndLevelsApply) {
    const auto type = IsotropicType(400.0);
    // This luminaire stands exactly at the observer's point, so there is no direction in which to
    // read its intensity, and the entry is undefined.
    CLum onPoint(CVector3D(5, 5, 2), type.get());
    CLum none(CVector3D(0, 0, 8), type.get());
    // A quantity of 0 also gives an undefined entry. The entry is kept in the lists, not dropped,
    // so four entries come back for four luminaires.
    none.SetQuantity(0);
    CLum pair(CVector3D(9, 5, 8), type.get());
    // The quantity does not multiply the result: the pair is expected at 400 · 0.9 · 0.25 = 90 cd,
    // not 180 cd.
    pair.SetQuantity(2);
    CLum dimmedIgnored(CVector3D(5, 0, 8), type.get());
    CSwiMod mode;
    mode.GetLums().Add(&onPoint, 1.0f, 0);
    mode.GetLums().Add(&none, 1.0f, 0);
    mode.GetLums().Add(&pair, 0.25f, 1);
    mode.GetLums().Add(&dimmedIgnored, 0.25f, 0); // level without its flag: full output
    CObserver window("Window", CVector3D(5, 5, 2), 0);
    CMICalculation mi(&window, &mode, 0.0f);
    CListObstacle obstacles;
    // The sort starts from onPoint, none, pair, dimmedIgnored with -1, -1, 90 and 360 cd. The
    // largest, in the last position, swaps with onPoint. Then pair swaps with none in the second
    // position. This leaves none ahead of onPoint, the reverse of their adding order.
    mi.Compute(0, 1, 0.9f, obstacles);
    // One luminaire of the pair, at a quarter, with the maintenance factor.
    // The undefined ones end reversed: the sort is not stable.
    EXPECT_EQ(Lums(mi), (std::vector<const CLum*>{&dimmedIgnored, &pair, &none, &onPoint}));
    ASSERT_EQ(mi.GetIntensities().GetCount(), 4);
    EXPECT_NEAR(mi.GetIntensities()[0], 400.0 * 0.9, 400.0 * kRelTol);
    EXPECT_NEAR(mi.GetIntensities()[1], 400.0 * 0.9 * 0.25, 400.0 * kRelTol);
    // The undefined marker is assigned, not calculated, so it is compared exactly. Being negative,
    // it sorts behind every real intensity, 0 included.
    EXPECT_EQ(mi.GetIntensities()[2], kNoIntensity);
    EXPECT_EQ(mi.GetIntensities()[3], kNoIntensity);

    // A half-transparent slab between the pair and the point halves it; a
    // position whose light is fully blocked gives 0.
    CObstacle slab;
    // The slab covers x from 6.9 to 7.1, y from 4 to 6 and z from 0 to 10. The ray from the pair
    // at (9, 5, 8) to (5, 5, 2) crosses x = 7 at (7, 5, 5), well inside it. The ray from
    // dimmedIgnored stays at x = 5 and misses it, so the first entry keeps its place.
    slab.SetKind(ObstacleKind::Block);
    slab.GetPlacement() = CPlacement(CVector3D(6.9f, 4, 0));
    slab.SetLength(0.2f);
    slab.SetWidth(2.0f);
    slab.SetHeight(10.0f);
    slab.SetTransparency(0.5f);
    // The list refers to this slab and does not copy it: the transparency set further down takes
    // effect in the next Compute without adding the slab again.
    obstacles.Add(&slab);
    // The same object is computed again without Invalidate. The new results have to replace the
    // old ones, not be appended to them.
    mi.Compute(0, 1, 0.9f, obstacles);
    ASSERT_EQ(mi.GetLums().GetAt(1), &pair);
    EXPECT_NEAR(mi.GetIntensities()[1], 400.0 * 0.9 * 0.25 * 0.5, 400.0 * kRelTol);
    // Fully blocked light is a defined result. Its 0 ranks above the -1 of the undefined entries,
    // so the pair is still expected at index 1.
    slab.SetTransparency(0.0f);
    mi.Compute(0, 1, 0.9f, obstacles);
    ASSERT_EQ(mi.GetLums().GetAt(1), &pair);
    EXPECT_EQ(mi.GetIntensities()[1], 0.0f);
}

TEST(MICompute, EqualValuesAreTakenFirstFoundSoTheSortIsNotStable) {
    const auto two = IsotropicType(200.0), three = IsotropicType(300.0);
    CLum a(CVector3D(0, 0, 5), two.get()), b(CVector3D(1, 0, 5), two.get()),
        c(CVector3D(2, 0, 5), three.get());
    CSwiMod mode;
    // The adding order is the order the sort starts from: a, b, c with 200, 200 and 300 cd.
    // Putting the brightest last forces the swap that brings a behind b.
    for (CLum* l : {&a, &b, &c})
        mode.GetLums().Add(l, 1.0f, 0);
    CObserver window("Window", CVector3D(1, 30, 5), 0);
    CMICalculation mi(&window, &mode, 0.0f);
    CListObstacle none;
    mi.Compute(0, 1, 1.0f, none);
    // c swaps with a first; b is then the first of the equal rest.
    EXPECT_EQ(Lums(mi), (std::vector<const CLum*>{&c, &b, &a}));
}

TEST(MICompute, WithoutObserverOrModeStaysNotComputed) {
    const auto type = IsotropicType(100.0);
    CLum lum(CVector3D(0, 0, 5), type.get());
    CSwiMod mode;
    mode.GetLums().Add(&lum, 1.0f, 0);
    CObserver window("Window", CVector3D(0, 10, 5), 0);
    CListObstacle none;
    // Each object lacks just one of the two references, so each is shown to be needed by itself.
    // Compute then has to leave the flag at 0 and the lists empty, without following the null
    // pointer.
    CMICalculation noObserver(nullptr, &mode, 0.0f), noMode(&window, nullptr, 0.0f);
    for (CMICalculation* mi : {&noObserver, &noMode}) {
        mi->Compute(0, 1, 1.0f, none);
        EXPECT_EQ(mi->IsComputed(), 0);
        EXPECT_EQ(mi->GetIntensities().GetCount(), 0);
    }
}

TEST(MICalculation, CopyCompareSettersAndInvalidate) {
    const auto type = IsotropicType(100.0);
    CLum lum(CVector3D(0, 0, 5), type.get());
    CSwiMod mode, other;
    mode.GetLums().Add(&lum, 1.0f, 0);
    CObserver window("Window", CVector3D(0, 10, 5), 0);
    CMICalculation mi(&window, &mode, 50.0f);
    CListObstacle none;
    mi.Compute(0, 1, 1.0f, none);

    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    const std::unique_ptr<CMICalculation> clone(mi.Clone());
    EXPECT_TRUE(*clone == mi);
    EXPECT_EQ(clone->GetLimit(), 50.0f);
    EXPECT_EQ(Lums(*clone), Lums(mi));
    // After a setter the old results are still in the lists although they belong to the former
    // mode. Code that reads the lists has to ask IsComputed first.
    clone->SetSwiMod(&other);
    EXPECT_EQ(clone->IsComputed(), 0);
    EXPECT_EQ(clone->GetIntensities().GetCount(), 1) << "a setter clears only the flag";
    EXPECT_FALSE(*clone == mi);

    CMICalculation copy(mi);
    // The observer is the same one as before, and the flag is cleared all the same: the setter
    // does not check whether anything changes.
    copy.SetObserver(&window);
    EXPECT_FALSE(copy == mi) << "the computed flag differs";
    // Invalidate empties the three lists even though the setter has already cleared the flag, so
    // it must not return early on a flag of 0.
    copy.Invalidate();
    EXPECT_EQ(copy.GetIntensities().GetCount(), 0);
    EXPECT_EQ(copy.GetLums().GetCount(), 0);
    EXPECT_EQ(copy.GetPlacementIndices().GetCount(), 0);

    CListMICalculation list;
    // The list holds a pointer to mi, so InvalidateAll changes mi itself, which is what the last
    // two checks look at.
    list.Add(&mi);
    list.InvalidateAll();
    EXPECT_EQ(mi.IsComputed(), 0);
    EXPECT_EQ(mi.GetLums().GetCount(), 0);
}

// --- threshold increment -------------------------------------------------------------------

namespace {

// An observer at eye height looking along +y (the field's local y axis)
// and isotropic sources placed by their angle above the line of sight.
struct TIScene {
    // The eye height of 1.5 is the origin for all source angles: AddSource measures from this
    // position, so moving the driver moves the sources added later with it.
    CObserver driver{"Driver", CVector3D(0, 0, 1.5), 0};
    CField field;
    CSwiMod mode;
    CListObstacle obstacles;
    // Luminaires keep raw pointers to their types, and the mode keeps raw pointers to the
    // luminaires. Holding each object in its own unique_ptr keeps its address fixed while the
    // vectors grow, which a vector of plain objects would not do.
    std::vector<std::unique_ptr<CLumType>> types;
    std::vector<std::unique_ptr<CLum>> lums;

    // A source of `cd` at `distance` seen `angleDeg` above the line of sight.
    CLum& AddSource(double cd, double distance, double angleDeg, float level = 1.0f,
                    int16_t flag = 0) {
        types.push_back(IsotropicType(cd));
        // The source lies in the vertical plane through the line of sight. For 20 m at 10° the
        // offset is 19.70 m ahead and 3.47 m up, which puts it at (0, 19.70, 4.97). The distance
        // stays 20 m whatever the angle.
        const CVector3D p =
            driver.GetPosition() + CVector3D(0, distance * std::cos(angleDeg * kRadPerDeg),
                                             distance * std::sin(angleDeg * kRadPerDeg));
        lums.push_back(std::make_unique<CLum>(p, types.back().get()));
        mode.GetLums().Add(lums.back().get(), level, flag);
        // The reference is to the luminaire itself, not to the vector's element, so it stays valid
        // when more sources are added.
        return *lums.back();
    }
};

// CIE: Lv = 10 Σ E / θ², TI = 65 Lv / L^0.8, E on the plane normal to the
// line of sight.
double HandTI(double cd, double distance, double angleDeg, double maintenance, double adaptation,
              double level = 1.0) {
    // The angle is needed in radians for the cosine but in degrees for θ². For 1000 cd at 20 m and
    // 10° with maintenance 0.8, E before maintenance is 1000 · 0.985 / 400 = 2.46 lx and Lv is 10
    // · 0.8 · 2.46 / 100 = 0.197. At L = 2, where L^0.8 = 1.741, TI is 7.35.
    const double e = cd * std::cos(angleDeg * kRadPerDeg) / (distance * distance);
    const double lv = 10.0 * maintenance * level * e / (angleDeg * angleDeg);
    return 65.0 * lv / std::pow(adaptation, 0.8);
}

} // namespace

TEST(TICompute, SourcesWithinSixtyDegreesAgainstTheFormula) {
    TIScene s;
    s.AddSource(1000.0, 20.0, 10.0);
    s.AddSource(5000.0, 40.0, 25.0, 0.5f, 1);
    // By the formula this source would add about 3.5 to an expected total of about 8.03, so
    // counting it by mistake would break the tolerance by far.
    s.AddSource(9000.0, 10.0, 61.0); // beyond 60°: adds nothing
    CTICalculation ti(&s.driver, &s.mode, &s.field, 2.0f);
    // The first source contributes about 7.35 and the dimmed one about 0.68. The contributions can
    // be added because TI is linear in the veiling luminance.
    ti.Compute(0, 1, 0.8f, s.obstacles);
    const double want =
        HandTI(1000.0, 20.0, 10.0, 0.8, 2.0) + HandTI(5000.0, 40.0, 25.0, 0.8, 2.0, 0.5);
    EXPECT_EQ(ti.IsComputed(), 1);
    EXPECT_NEAR(ti.GetResult(), want, want * kRelTol);
}

TEST(TICompute, FollowsTheFieldsDirection) {
    TIScene s;
    // Turned by 90°, the field's local y axis points along world −x.
    s.field.GetPlacement().SetAngles(kPi / 2, 0, 0, 0);
    // The sense of rotation is checked first. If it were the other way round, the source placed
    // below would be behind the observer, and the TI check would fail for a misleading reason.
    const CVector3D v = s.field.GetPlacement().VectorToWorld(CVector3D(0, 1, 0));
    ASSERT_NEAR(v.x, -1.0, 1e-6);
    CLum& lum = s.AddSource(1000.0, 20.0, 10.0);
    // AddSource places the source along world +y, so it is moved to the same distance and height
    // angle along world -x. If the calculation ignored the field's turn and looked along +y, the
    // source would be 90° off the line of sight and the result would be 0.
    lum.SetPosition(s.driver.GetPosition() + CVector3D(-20 * std::cos(10 * kRadPerDeg), 0,
                                                       20 * std::sin(10 * kRadPerDeg)),
                    0);
    CTICalculation ti(&s.driver, &s.mode, &s.field, 1.0f);
    ti.Compute(0, 1, 1.0f, s.obstacles);
    const double want = HandTI(1000.0, 20.0, 10.0, 1.0, 1.0);
    EXPECT_NEAR(ti.GetResult(), want, want * kRelTol);
}

// One source and one deviation from a normal scene per row, with the exact result expected. The
// name also becomes part of the test's name.
struct TIEdgeCase {
    const char* name;
    double angleDeg;
    float adaptation;
    bool withField;
    float result;
    // GoogleTest finds this friend by argument lookup and prints the case name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const TIEdgeCase& c, std::ostream* os) { *os << c.name; }
};

class TIEdge : public ::testing::TestWithParam<TIEdgeCase> {};

TEST_P(TIEdge, GivesItsResultAndIsComputed) {
    const TIEdgeCase& c = GetParam();
    TIScene s;
    s.AddSource(1000.0, 20.0, c.angleDeg);
    CTICalculation ti(&s.driver, &s.mode, c.withField ? &s.field : nullptr, c.adaptation);
    ti.Compute(0, 1, 1.0f, s.obstacles);
    // Exact comparison is right here because the expected values are either the undefined marker
    // or a sum to which nothing was added.
    EXPECT_EQ(ti.GetResult(), c.result);
    // An undefined result still counts as computed: the flag says that the calculation has run,
    // not that it found a figure.
    EXPECT_EQ(ti.IsComputed(), 1);
}

// The two angle limits act differently. A source too close to the line of sight makes the whole
// result undefined, while one beyond 60° merely adds nothing and leaves 0. An adaptation luminance
// of 0 would divide by 0, and a negative one has no real power of 0.8, so both give the undefined
// marker.
const TIEdgeCase kTIEdges[] = {
    {"within_1_4_degrees_of_sight", 1.4, 1.0f, true, kNoThresholdIncrement},
    {"only_beyond_60_degrees", 61.0, 1.0f, true, 0.0f},
    {"adaptation_luminance_0", 10.0, 0.0f, true, kNoThresholdIncrement},
    {"adaptation_luminance_negative", 10.0, -1.0f, true, kNoThresholdIncrement},
    {"no_view_target", 10.0, 1.0f, false, kNoThresholdIncrement},
};

// GoogleTest accepts only letters, digits and underscores in these suffixes and needs them unique,
// which new rows in the table have to respect.
INSTANTIATE_TEST_SUITE_P(TICompute, TIEdge, ::testing::ValuesIn(kTIEdges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TICompute, ALuminaireWithoutPhotometryGivesNoResult) {
    TIScene s;
    s.AddSource(1000.0, 20.0, 10.0);
    // It stands about 12° above the line of sight, so it cannot be passed over for its angle. The
    // missing photometry alone makes the result undefined, although the first source would give a
    // figure by itself.
    CLum bare(CVector3D(0, 30, 8), nullptr);
    s.mode.GetLums().Add(&bare, 1.0f, 0);
    CTICalculation ti(&s.driver, &s.mode, &s.field, 1.0f);
    ti.Compute(0, 1, 1.0f, s.obstacles);
    EXPECT_EQ(ti.GetResult(), kNoThresholdIncrement);
}

// Both calculations take the maintenance factor and the obstacles from the
// project when computed through it.
TEST(ObtrusiveCompute, TakesTheProjectsMaintenanceAndObstacles) {
    TIScene s;
    CLum& lum = s.AddSource(400.0, 20.0, 10.0);
    CProjData project;
    project.GetProjOpt().maintenanceFactor = 0.7f;
    // A half-transparent slab across the whole light path.
    auto* slab = new CObstacle;
    // The slab spans x from -5 to 5, y from 10 to 10.2 and z from 0 to 20. The ray at 10° passes y
    // = 10 at a height of 1.5 + 10 · tan 10° = 3.26, so it goes through the slab's middle.
    slab->SetKind(ObstacleKind::Block);
    slab->GetPlacement() = CPlacement(CVector3D(-5, 10, 0));
    slab->SetLength(10.0f);
    slab->SetWidth(0.2f);
    slab->SetHeight(20.0f);
    slab->SetTransparency(0.5f);
    // The project receives the heap object here, and the test does not delete it. The return value
    // 1 reports that it was taken.
    ASSERT_EQ(project.AddObstacle(slab), 1);

    CMICalculation mi(&s.driver, &s.mode, 0.0f);
    mi.Compute(project);
    ASSERT_EQ(mi.GetIntensities().GetCount(), 1);
    EXPECT_EQ(mi.GetLums().GetAt(0), &lum);
    // 400 cd · 0.7 · 0.5 = 140 cd. Missing either the maintenance factor or the obstacle would be
    // off by tens of candela against a tolerance of 0.04.
    EXPECT_NEAR(mi.GetIntensities()[0], 400.0 * 0.7 * 0.5, 400.0 * kRelTol);

    CTICalculation ti(&s.driver, &s.mode, &s.field, 2.0f);
    ti.Compute(project);
    // HandTI knows no obstacles. The transparency scales E, and TI is proportional to E, so the
    // factor 0.5 can be applied to the finished figure.
    const double want = HandTI(400.0, 20.0, 10.0, 0.7, 2.0) * 0.5;
    EXPECT_EQ(ti.IsComputed(), 1);
    EXPECT_NEAR(ti.GetResult(), want, want * kRelTol);
}

TEST(TICalculation, SettersUsesLumAndCompare) {
    TIScene s;
    CLum& lum = s.AddSource(1000.0, 20.0, 10.0);
    CLum outsider(CVector3D(0, 0, 9), nullptr);
    CTICalculation ti(&s.driver, &s.mode, &s.field, 1.0f);
    EXPECT_EQ(ti.GetResult(), kNoThresholdIncrement);
    // The calculation has no luminaire list of its own: the answer comes from its switching mode.
    // Without a mode, as in the default object further down, the answer is false.
    EXPECT_TRUE(ti.UsesLum(&lum));
    EXPECT_FALSE(ti.UsesLum(&outsider));
    EXPECT_FALSE(CTICalculation().UsesLum(&lum));
    ti.Compute(0, 1, 1.0f, s.obstacles);
    const std::unique_ptr<CTICalculation> clone(ti.Clone());
    EXPECT_TRUE(*clone == ti);

    using Setter = std::function<void(CTICalculation&)>;
    CField other;
    // Each setter works on a fresh copy of the computed object. On a shared copy the first setter
    // would clear the flag and the other three would pass without doing anything. The observer and
    // the mode are set to their present values, which has to clear the flag too.
    for (const Setter& set : {Setter([&](CTICalculation& t) { t.SetObserver(&s.driver); }),
                              Setter([&](CTICalculation& t) { t.SetSwiMod(&s.mode); }),
                              Setter([&](CTICalculation& t) { t.SetViewTarget(&other); }),
                              Setter([](CTICalculation& t) { t.SetAdaptationLuminance(3.0f); })}) {
        CTICalculation copy(ti);
        set(copy);
        EXPECT_EQ(copy.IsComputed(), 0);
    }
    // Adaptation luminances compare within 2^-23.
    const CTICalculation one(&s.driver, &s.mode, &s.field, 1.0f);
    // nextafter gives 1 + 2^-23, about 1.00000012, which is just at the tolerance and still equal.
    // 1 + 2.5e-7 rounds to the float 1 + 2^-22, about 1.00000024, and is already different.
    EXPECT_TRUE(one == CTICalculation(&s.driver, &s.mode, &s.field, std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(one == CTICalculation(&s.driver, &s.mode, &s.field, 1.0f + 2.5e-7f));
    EXPECT_FALSE(one == CTICalculation(&s.driver, &s.mode, nullptr, 1.0f));

    CListTICalculation list;
    list.Add(&ti);
    // Here the result goes back to the undefined marker as well, so no old figure can be read
    // after the flag is cleared.
    list.InvalidateAll();
    EXPECT_EQ(ti.IsComputed(), 0);
    EXPECT_EQ(ti.GetResult(), kNoThresholdIncrement);
}

// --- records --------------------------------------------------------------------------------

namespace {

// The project's objects that the calculations refer to, written first as
// the project does, and read back by their owning lists.
struct Installation {
    // The type has to stay declared before the two luminaires: members are initialised in the
    // order of declaration, and both initialisers call type.get().
    std::unique_ptr<CLumType> type = LambertianType();
    CLum lumA{CVector3D(1, 2, 5), type.get()};
    CLum lumB{CVector3D(4, 2, 6), type.get()};
    CObserver window{"Window", CVector3D(3, -20, 1.5), 0};
    CField field;
    CSwiMod mode;
    CListLum lums;
    CListObs observers;
    CListField fields;
    CListSwiMod modes;

    Installation() {
        // The mirror gives luminaire A a second placement while B keeps one, so a computation
        // yields three entries. The record tests rely on A having placements 0 and 1, and B only
        // 0.
        lumA.SetSymmetry(kMirrorX, 0.0f, 0.0f);
        lums.Add(&lumA);
        lums.Add(&lumB);
        observers.Add(&window);
        field.SetName("Pitch");
        fields.Add(&field);
        mode.SetName("Match");
        mode.GetLums().Add(&lumA, 1.0f, 0);
        // The list positions matter too: A is entry 0 and B entry 1 in the luminaire list, and the
        // tests find their counterparts after reading by these indices.
        mode.GetLums().Add(&lumB, 0.5f, 1);
        modes.Add(&mode);
    }
    bool Write(CObjArchive& ar) const {
        // ReadInstallation::Read uses the same order, and the two have to change together. The
        // modes come last because they refer to the luminaires.
        return lums.Write(ar) && observers.Write(ar) && fields.Write(ar) && modes.Write(ar);
    }
};

struct ReadInstallation {
    CListLum lums;
    CListObs observers;
    CListField fields;
    CListSwiMod modes;
    std::unique_ptr<CLumType> type;

    bool Read(CObjArchive& ar) {
        if (!lums.Read(ar) || !observers.Read(ar) || !fields.Read(ar) || !modes.Read(ar))
            return false;
        // Both luminaires share one type, and no list owns it. It is claimed once, through the
        // first luminaire; without this, CountUnclaimed would not come down to 0 in the tests that
        // check it.
        CLumType* t = lums.GetAt(0)->GetLumType();
        if (!ar.Claim(t))
            return false;
        type.reset(t);
        return true;
    }
    bool Write(CObjArchive& ar) const {
        return lums.Write(ar) && observers.Write(ar) && fields.Write(ar) && modes.Write(ar);
    }
    ~ReadInstallation() {
        // The modes go before the luminaires they refer to. The type is a member and is destroyed
        // only after this body, so it outlives the luminaires that point to it. After a failed
        // Read this also frees whatever the lists had taken so far.
        DeleteAll(modes);
        DeleteAll(lums);
        DeleteAll(observers);
        DeleteAll(fields);
    }
};

// The installation, then whatever the test writes.
Bytes ImageAfter(const Installation& inst, const std::function<bool(CObjArchive&)>& more) {
    // The installation goes first, so that `more` can write references to objects the archive
    // already knows. The checks are EXPECT, since a fatal assertion cannot be used in a function
    // that returns a value.
    CObjArchive w = RecordWriter();
    EXPECT_TRUE(inst.Write(w));
    EXPECT_TRUE(more(w));
    return ImageOf(w);
}

// Reads the installation and one list of calculations; false unless the
// whole image is read and every created object has its owner.
template <class List> bool ReadBack(const Bytes& image, ReadInstallation& into, List& list) {
    ImageReader r(image);
    // The installation is read first because the calculations' references resolve to its objects.
    // The elements created in `list` belong to the caller, who has to call DeleteAll on it.
    return into.Read(r.ar) && list.Read(r.ar) && r.ar.CountUnclaimed() == 0 &&
           r.ar.GetRemaining() == 0;
}

// Reads the installation and one calculation written with its reference.
template <class T> std::unique_ptr<T> ReadOne(const Bytes& image, ReadInstallation& into) {
    ImageReader r(image);
    T* raw = nullptr;
    if (!into.Read(r.ar) || !ReadOwnedReference(r.ar, raw))
        return nullptr;
    // Ownership is taken before the remaining checks, so an image with bytes left over or an
    // unowned object returns null without leaking the calculation.
    std::unique_ptr<T> calc(raw);
    if (r.ar.CountUnclaimed() != 0 || r.ar.GetRemaining() != 0)
        return nullptr;
    return calc;
}

// The first fields of a maximum-intensity record of the tag, ids from the
// writer; the caller writes the rest.
void MIHead(CObjArchive& w, int16_t tag, const Installation& inst, float limit,
            int32_t observerId = -1) {
    // The writer's own address serves as a key that stands for no written object, which is why the
    // id is new. It is written twice below: once in place of WriteReference and once as the start
    // of the record itself.
    const int32_t id = w.IdOf(&w, CMICalculation::kClassNumber); // a fresh id
    // A negative id selects the window. Another id lets a test point the reference at an object of
    // the wrong class. The window and the mode must have been written already, as ImageAfter does,
    // for their ids to lead back to existing records.
    if (observerId < 0)
        observerId = w.IdOf(&inst.window, 55);
    const int32_t modeId = w.IdOf(&inst.mode, CSwiMod::kClassNumber);
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteShort(&tag));
    EXPECT_TRUE(w.WriteLong(&observerId));
    EXPECT_TRUE(w.WriteLong(&modeId));
    EXPECT_TRUE(w.WriteFloat(&limit));
}

// Result lists written by their own writers, with the given counts.
bool ResultLists(CObjArchive& w, Installation& inst, int values, int lums, int indices) {
    CListFloat v;
    CListLum l;
    CListInt p;
    // The values fall by 1 from 100, the luminaires alternate between A and B, and index 0 exists
    // for both. Every entry is thus acceptable by itself, and only unequal counts can make the
    // reader reject the lists.
    for (int i = 0; i < values; ++i)
        v.Add(100.0f - static_cast<float>(i));
    for (int i = 0; i < lums; ++i)
        l.Add(i % 2 ? &inst.lumB : &inst.lumA);
    for (int i = 0; i < indices; ++i)
        p.Add(0);
    return v.Write(w) && l.Write(w) && p.Write(w);
}

} // namespace

TEST(MIRecord, WithResultsRoundTripsByteForByte) {
    Installation inst;
    CMICalculation mi(&inst.window, &inst.mode, 120.0f);
    CListObstacle none;
    mi.Compute(0, 1, 0.8f, none);
    // Two placements of A and one of B. Fewer entries would leave the loop over the read
    // luminaires checking less than intended.
    ASSERT_EQ(mi.GetLums().GetCount(), 3);
    // An element without observer, mode or results shows that null references are written and read
    // back as null.
    CMICalculation plain(nullptr, nullptr, 7.0f);
    CListMICalculation list;
    list.Add(&mi);
    list.Add(&plain);
    const Bytes image = ImageAfter(inst, [&](CObjArchive& w) { return list.Write(w, 1); });
    // Written as a plain list, the elements come with their results too.
    EXPECT_EQ(ImageAfter(inst, [&](CObjArchive& w) { return list.Write(w); }), image);

    ReadInstallation read;
    CListMICalculation back;
    ASSERT_TRUE(ReadBack(image, read, back));
    ASSERT_EQ(back.GetCount(), 2);
    const CMICalculation& b = *back.GetAt(0);
    // The references have to lead to the objects just read into `read`, not to further copies, so
    // the pointers themselves are compared.
    EXPECT_EQ(b.GetObserver(), read.observers.GetAt(0));
    EXPECT_EQ(b.GetSwiMod(), read.modes.GetAt(0));
    EXPECT_EQ(b.GetLimit(), 120.0f);
    EXPECT_EQ(b.IsComputed(), 1);
    EXPECT_TRUE(b.GetIntensities() == mi.GetIntensities());
    EXPECT_TRUE(b.GetPlacementIndices() == mi.GetPlacementIndices());
    ASSERT_EQ(b.GetLums().GetCount(), 3);
    // The written and the read luminaires are different objects. Find turns the written one into
    // its list index, and the same index picks its counterpart in the read list.
    for (int16_t k = 0; k < 3; ++k)
        EXPECT_EQ(b.GetLums().GetAt(k), read.lums.GetAt(inst.lums.Find(mi.GetLums().GetAt(k))));
    EXPECT_EQ(back.GetAt(1)->GetObserver(), nullptr);
    EXPECT_EQ(back.GetAt(1)->GetLimit(), 7.0f);

    // Read lists keep capacity = count, so the first rewrite may differ in
    // capacities only; from then on the images are the same bytes.
    CObjArchive again = RecordWriter();
    // Both rewrites use the order of the first image, installation before calculations, since
    // otherwise the bytes would differ for that reason alone.
    ASSERT_TRUE(read.Write(again) && back.Write(again, 1));
    const Bytes second = ImageOf(again);
    ReadInstallation reread;
    CListMICalculation backAgain;
    ASSERT_TRUE(ReadBack(second, reread, backAgain));
    CObjArchive third = RecordWriter();
    ASSERT_TRUE(reread.Write(third) && backAgain.Write(third, 1));
    EXPECT_EQ(ImageOf(third), second);
    // The lists do not delete their elements, as the stack objects added to `list` show, so those
    // created by reading are deleted here.
    DeleteAll(backAgain);
    DeleteAll(back);
}

TEST(MIRecord, WithoutResultsReadsNotComputed) {
    Installation inst;
    CMICalculation mi(&inst.window, &inst.mode, 120.0f);
    CListObstacle none;
    mi.Compute(0, 1, 1.0f, none);
    CListMICalculation list;
    list.Add(&mi);
    // The calculation is computed, but the argument 0 leaves its results out. The references and
    // the limit still have to come through, and the read object must not claim to be computed with
    // empty lists.
    const Bytes image = ImageAfter(inst, [&](CObjArchive& w) { return list.Write(w, 0); });
    ReadInstallation read;
    CListMICalculation back;
    ASSERT_TRUE(ReadBack(image, read, back));
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetAt(0)->IsComputed(), 0);
    EXPECT_EQ(back.GetAt(0)->GetIntensities().GetCount(), 0);
    EXPECT_EQ(back.GetAt(0)->GetLums().GetCount(), 0);
    EXPECT_EQ(back.GetAt(0)->GetObserver(), read.observers.GetAt(0));
    EXPECT_EQ(back.GetAt(0)->GetLimit(), 120.0f);
    DeleteAll(back);
}

TEST(MIRecord, ItsOwnObserverAndModeRecordsFollowIt) {
    // Written before the project's lists, the calculation carries the
    // records of its observer and switching mode (and the mode those of its
    // luminaires); the project's lists then refer back to them.
    Installation inst;
    CMICalculation mi(&inst.window, &inst.mode, 5.0f);
    CObjArchive w = RecordWriter();
    // This reverses the usual order, so the first mention of the observer and the mode is inside
    // the calculation's record.
    ASSERT_TRUE(w.WriteReference(&mi) && mi.Write(w, 1) && inst.Write(w));
    const Bytes image = ImageOf(w);
    ImageReader r(image);
    CMICalculation* raw = nullptr;
    ASSERT_TRUE(ReadOwnedReference(r.ar, raw));
    std::unique_ptr<CMICalculation> back(raw);
    ReadInstallation read;
    ASSERT_TRUE(read.Read(r.ar));
    // This can only be checked after the installation is read: until then the observer and the
    // mode created by the calculation's record have no owner.
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    EXPECT_EQ(back->GetObserver(), read.observers.GetAt(0));
    EXPECT_EQ(back->GetSwiMod(), read.modes.GetAt(0));
    EXPECT_EQ(back->GetObserver()->GetName(), "Window");
}

namespace {

// `reads` and `computedAfter` are separate outcomes: a record may be accepted while its results
// are dropped. Only the unknown version makes the read itself fail.
struct MIImageCase {
    const char* name;
    int16_t tag;
    int values, lums, indices; // -1: no lists
    bool reads;
    int16_t computedAfter;
    friend void PrintTo(const MIImageCase& c, std::ostream* os) { *os << c.name; }
};

const MIImageCase kMIImages[] = {
    {"v14702_consistent", 14702, 2, 2, 2, true, 1},
    {"v14701_lists_read_and_discarded", 14701, 2, 2, 2, true, 0},
    {"fewer_luminaires_than_values", 14702, 3, 2, 3, true, 0},
    {"more_indices_than_values", 14702, 2, 2, 4, true, 0},
    {"v14701_counts_differ", 14701, 1, 2, 2, true, 0},
    {"v14702_flag_0_no_lists", 14702, -1, -1, -1, true, 0},
    {"unknown_version", 14703, 2, 2, 2, false, 0},
};

class MIImage : public ::testing::TestWithParam<MIImageCase> {};

} // namespace

TEST_P(MIImage, ReadsAsItsVersionSays) {
    const MIImageCase& c = GetParam();
    Installation inst;
    const Bytes image = ImageAfter(inst, [&](CObjArchive& w) {
        MIHead(w, c.tag, inst, 99.0f);
        // A 14701 record has no results flag and goes straight from the limit to the lists. The
        // unknown 14703 is given the 14702 layout, so its tag is the only reason to refuse it.
        if (c.tag != 14701) {
            const int16_t withResults = c.values >= 0;
            EXPECT_TRUE(w.WriteShort(&withResults));
        }
        bool ok = c.values < 0 || ResultLists(w, inst, c.values, c.lums, c.indices);
        // The stored flag is 1 in every case, even without lists. A 0 after reading is therefore
        // the reader's decision, not a copied value.
        const int16_t computed = 1;
        return ok && w.WriteShort(&computed);
    });
    ReadInstallation read;
    const auto mi = ReadOne<CMICalculation>(image, read);
    ASSERT_EQ(mi != nullptr, c.reads);
    if (!mi)
        return;
    EXPECT_EQ(mi->GetLimit(), 99.0f);
    EXPECT_EQ(mi->IsComputed(), c.computedAfter);
    const int16_t n = mi->GetLums().GetCount();
    EXPECT_EQ(mi->GetIntensities().GetCount(), n);
    EXPECT_EQ(mi->GetPlacementIndices().GetCount(), n);
    // Either all stored entries survive or none do. Lists of unequal length are not cut down to
    // the shortest.
    EXPECT_EQ(n, c.computedAfter ? c.lums : 0);
}

INSTANTIATE_TEST_SUITE_P(MIRecord, MIImage, ::testing::ValuesIn(kMIImages),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One entry of stored maximum-intensity results: the luminaire (A, with
// two placements, or B, with one), its placement and its intensity.
struct StoredEntry {
    char lum;
    int32_t placement;
    float intensity;
};

// A 14702 record with the limit and these results, computed.
Bytes MIImageWith(Installation& inst, float limit, const std::vector<StoredEntry>& entries) {
    return ImageAfter(inst, [&](CObjArchive& w) {
        MIHead(w, CMICalculation::kArchiveTag, inst, limit);
        CListFloat values;
        CListLum lums;
        CListInt placements;
        // The entries are written exactly in the given order, with no sorting or checking, so that
        // a case can store an order or a placement that Compute would not produce.
        for (const StoredEntry& e : entries) {
            values.Add(e.intensity);
            lums.Add(e.lum == 'A' ? &inst.lumA : &inst.lumB);
            placements.Add(e.placement);
        }
        const int16_t withResults = 1, computed = 1;
        return w.WriteShort(&withResults) && values.Write(w) && lums.Write(w) &&
               placements.Write(w) && w.WriteShort(&computed);
    });
}

} // namespace

// Stored intensities no computation gives (no number, below 0 but the
// undefined -1, out of their order, of a placement the luminaire does not
// have) leave the calculation not computed, its lists empty, and the record
// reads; those a computation gives read as stored.
TEST(MIRecord, ResultsNoComputationGivesReadAsNotComputed) {
    const float nan = std::nanf("");
    // A has placements 0 and 1, B only 0, so {'B', 1} is out of range while {'A', 1} is fine.
    // Equal values may come in either luminaire order, because the sort is not stable. The largest
    // float is still accepted as a finite number, and infinity is not.
    const struct {
        const char* name;
        std::vector<StoredEntry> entries;
        bool computed;
    } cases[] = {
        {"as_computed", {{'A', 1, 300.0f}, {'B', 0, 120.0f}, {'A', 0, kNoIntensity}}, true},
        {"equal_values", {{'B', 0, 120.0f}, {'A', 1, 120.0f}}, true},
        {"none_defined", {{'A', 0, kNoIntensity}, {'A', 1, kNoIntensity}}, true},
        {"dark", {{'B', 0, 0.0f}}, true},
        {"largest_float", {{'B', 0, std::numeric_limits<float>::max()}}, true},
        {"not_a_number", {{'A', 0, 300.0f}, {'B', 0, nan}}, false},
        {"infinite", {{'B', 0, HUGE_VALF}}, false},
        {"just_below_0", {{'B', 0, -0.5f}}, false},
        {"below_undefined", {{'B', 0, -2.0f}}, false},
        {"out_of_order", {{'B', 0, 120.0f}, {'A', 0, 300.0f}}, false},
        {"undefined_before_a_value", {{'A', 0, kNoIntensity}, {'B', 0, 120.0f}}, false},
        {"placement_the_luminaire_lacks", {{'B', 1, 120.0f}}, false},
        {"negative_placement", {{'A', -1, 120.0f}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        const Bytes image = MIImageWith(inst, 250.0f, c.entries);
        ReadInstallation read;
        const auto mi = ReadOne<CMICalculation>(image, read);
        ASSERT_NE(mi, nullptr);
        // The limit and the observer are checked in the rejected cases as well: one bad entry
        // costs the results, not the rest of the record.
        EXPECT_EQ(mi->GetLimit(), 250.0f);
        EXPECT_EQ(mi->GetObserver(), read.observers.GetAt(0));
        EXPECT_EQ(mi->IsComputed(), c.computed ? 1 : 0);
        const int16_t n = c.computed ? static_cast<int16_t>(c.entries.size()) : 0;
        ASSERT_EQ(mi->GetIntensities().GetCount(), n);
        ASSERT_EQ(mi->GetLums().GetCount(), n);
        ASSERT_EQ(mi->GetPlacementIndices().GetCount(), n);
        // For a rejected case n is 0 and the loop does not run, so the not-a-number value never
        // reaches an equality check it could not pass. Accepted values are compared exactly, since
        // storing a float must not change it.
        for (int16_t k = 0; k < n; ++k) {
            const StoredEntry& e = c.entries[static_cast<size_t>(k)];
            EXPECT_EQ(mi->GetIntensities().GetAt(k), e.intensity);
            EXPECT_EQ(mi->GetPlacementIndices().GetAt(k), e.placement);
            EXPECT_EQ(mi->GetLums().GetAt(k), read.lums.GetAt(e.lum == 'A' ? 0 : 1));
        }
    }
}

// The permitted maximum is a setting of the page (0 to 10 000 000 cd): one
// outside, or no number, reads as a new calculation's, 0, and the results,
// which do not depend on it, stay.
TEST(MIRecord, ALimitThePageWouldNotTakeReadsAsANewCalculations) {
    // The highest limit is itself allowed. A limit of 0 and a replaced one read the same, so the
    // rows with other stored values are the ones that show the replacement.
    const struct {
        const char* name;
        float stored, read;
    } cases[] = {
        {"none", 0.0f, 0.0f},
        {"highest", kMaxMILimitCd, kMaxMILimitCd},
        {"the_factorys", -1.0f, kNewMILimitCd},
        {"above_the_page", 1.5e7f, kNewMILimitCd},
        {"not_a_number", std::nanf(""), kNewMILimitCd},
        {"infinite", HUGE_VALF, kNewMILimitCd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        // The single entry is valid and stays the same in every row, so only the limit can cause a
        // difference.
        const Bytes image = MIImageWith(inst, c.stored, {{'B', 0, 120.0f}});
        ReadInstallation read;
        const auto mi = ReadOne<CMICalculation>(image, read);
        ASSERT_NE(mi, nullptr);
        EXPECT_EQ(mi->GetLimit(), c.read);
        EXPECT_EQ(mi->IsComputed(), 1);
        EXPECT_EQ(mi->GetIntensities().GetCount(), 1);
    }
}

TEST(MIRecord, TruncatedOrMisdirectedImagesFail) {
    Installation inst;
    CMICalculation mi(&inst.window, &inst.mode, 120.0f);
    CListObstacle none;
    mi.Compute(0, 1, 1.0f, none);
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(inst.Write(w));
    // The cuts start one byte behind the installation and end one byte short of the full image.
    // Each one therefore falls inside the calculation's reference or record, and even the loss of
    // the last byte has to be noticed.
    const int32_t start = w.GetLength();
    ASSERT_TRUE(w.WriteReference(&mi) && mi.Write(w, 1));
    const Bytes image = ImageOf(w);
    for (size_t cut = static_cast<size_t>(start) + 1; cut < image.size(); ++cut) {
        ReadInstallation read;
        EXPECT_EQ(ReadOne<CMICalculation>(Bytes(image.begin(), image.begin() + cut), read), nullptr)
            << "cut at " << cut;
    }
    // The observer reference names the field: a class the record cannot take.
    const Bytes wrong = ImageAfter(inst, [&](CObjArchive& a) {
        // The rest of this record is well formed and its flag says that no results follow, so the
        // observer reference is the only thing that can make the read fail.
        MIHead(a, 14702, inst, 1.0f, a.IdOf(&inst.field, 73));
        const int16_t flag = 0, computed = 0;
        return a.WriteShort(&flag) && a.WriteShort(&computed);
    });
    ReadInstallation read;
    EXPECT_EQ(ReadOne<CMICalculation>(wrong, read), nullptr);
}

namespace {

// Unlike the maximum-intensity head, this one has a third reference, to the field, ahead of the
// float. The installation must have been written before it, so that the three ids lead to existing
// records.
void TIHead(CObjArchive& w, int16_t tag, const Installation& inst, float adaptation) {
    const int32_t id = w.IdOf(&w, CTICalculation::kClassNumber);
    const int32_t observerId = w.IdOf(&inst.window, 55);
    const int32_t modeId = w.IdOf(&inst.mode, CSwiMod::kClassNumber);
    const int32_t fieldId = w.IdOf(&inst.field, 73);
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteShort(&tag));
    EXPECT_TRUE(w.WriteLong(&observerId));
    EXPECT_TRUE(w.WriteLong(&modeId));
    EXPECT_TRUE(w.WriteLong(&fieldId));
    EXPECT_TRUE(w.WriteFloat(&adaptation));
}

} // namespace

TEST(TIRecord, RoundTripsWithAndWithoutResults) {
    Installation inst;
    CTICalculation ti(&inst.window, &inst.mode, &inst.field, 2.5f);
    CListObstacle none;
    // The window looks along +y, towards the luminaires.
    ti.Compute(0, 1, 1.0f, none);
    // These two checks make the round trip meaningful: with an undefined or zero result, the read
    // figure could match without having been stored. Luminaire A, 22 m ahead of the window and
    // about 10° off its line of sight, alone ensures a figure above 0.
    ASSERT_EQ(ti.IsComputed(), 1);
    ASSERT_GT(ti.GetResult(), 0.0f);
    CTICalculation empty;
    CListTICalculation list;
    list.Add(&ti);
    list.Add(&empty);
    // The same computed object is written both ways, so any difference after reading comes from
    // the argument alone.
    for (int16_t withResults : {1, 0}) {
        const Bytes image =
            ImageAfter(inst, [&](CObjArchive& w) { return list.Write(w, withResults); });
        ReadInstallation read;
        CListTICalculation back;
        ASSERT_TRUE(ReadBack(image, read, back));
        ASSERT_EQ(back.GetCount(), 2);
        const CTICalculation& b = *back.GetAt(0);
        EXPECT_EQ(b.GetObserver(), read.observers.GetAt(0));
        EXPECT_EQ(b.GetSwiMod(), read.modes.GetAt(0));
        EXPECT_EQ(b.GetViewTarget(), read.fields.GetAt(0));
        EXPECT_EQ(b.GetAdaptationLuminance(), 2.5f);
        EXPECT_EQ(b.IsComputed(), withResults);
        EXPECT_EQ(b.GetResult(), withResults ? ti.GetResult() : kNoThresholdIncrement);
        EXPECT_EQ(back.GetAt(1)->GetViewTarget(), nullptr);
        // 1 is the adaptation luminance of a default-constructed calculation, which the empty
        // element was written with.
        EXPECT_EQ(back.GetAt(1)->GetAdaptationLuminance(), 1.0f);
        DeleteAll(back);
    }
}

TEST(TIRecord, VersionOneKeepsItsResult) {
    Installation inst;
    const Bytes image = ImageAfter(inst, [&](CObjArchive& w) {
        // The first version has no results flag: the result follows the adaptation luminance at
        // once. Unlike the first version of the maximum-intensity record, whose lists are
        // discarded, this one keeps its result.
        TIHead(w, 14801, inst, 3.0f);
        const float result = 12.5f;
        const int16_t computed = 1;
        return w.WriteFloat(&result) && w.WriteShort(&computed);
    });
    ReadInstallation read;
    const auto ti = ReadOne<CTICalculation>(image, read);
    ASSERT_NE(ti, nullptr);
    EXPECT_EQ(ti->GetAdaptationLuminance(), 3.0f);
    EXPECT_EQ(ti->GetResult(), 12.5f);
    EXPECT_EQ(ti->IsComputed(), 1);
    EXPECT_EQ(ti->GetViewTarget(), read.fields.GetAt(0));
}

// A stored TI no computation gives (below 0 but the undefined -1, no
// number) reads as not computed; the record reads all the same.
TEST(TIRecord, AResultNoComputationGivesReadsAsNotComputed) {
    // The undefined marker stays computed because a computation can produce it, for instance with
    // a source too close to the line of sight. Other negative figures cannot come about.
    const struct {
        const char* name;
        float result;
        bool computed;
    } cases[] = {{"figure", 12.5f, true},
                 {"zero", 0.0f, true},
                 {"undefined", kNoThresholdIncrement, true},
                 {"negative", -3.0f, false},
                 {"not_a_number", std::nanf(""), false},
                 {"infinite", HUGE_VALF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        const Bytes image = ImageAfter(inst, [&](CObjArchive& w) {
            TIHead(w, CTICalculation::kArchiveTag, inst, 3.0f);
            const int16_t withResults = 1, computed = 1;
            return w.WriteShort(&withResults) && w.WriteFloat(&c.result) && w.WriteShort(&computed);
        });
        ReadInstallation read;
        const auto ti = ReadOne<CTICalculation>(image, read);
        ASSERT_NE(ti, nullptr);
        EXPECT_EQ(ti->GetAdaptationLuminance(), 3.0f);
        EXPECT_EQ(ti->IsComputed(), c.computed ? 1 : 0);
        EXPECT_EQ(ti->GetResult(), c.computed ? c.result : kNoThresholdIncrement);
    }
}

// The adaptation luminance is a setting of the page (0.01 to 10 000 000
// cd/m²): one outside, or no number, reads as a new calculation's, 1, and
// the stored result, which belonged to the luminance stored, as not
// computed.
TEST(TIRecord, AnAdaptationThePageWouldNotTakeReadsAsANewCalculations) {
    // Both ends of the range are allowed. The stored result of 12.5 is valid in itself, but TI
    // depends on the adaptation luminance, so keeping it beside a replaced luminance would pair it
    // with the wrong setting.
    const struct {
        const char* name;
        float stored, read;
        bool computed;
    } cases[] = {
        {"lowest", kMinAdaptationCdM2, kMinAdaptationCdM2, true},
        {"highest", kMaxAdaptationCdM2, kMaxAdaptationCdM2, true},
        {"zero", 0.0f, kNewAdaptationCdM2, false},
        {"negative", -3.0f, kNewAdaptationCdM2, false},
        {"above_the_page", 2e7f, kNewAdaptationCdM2, false},
        {"not_a_number", std::nanf(""), kNewAdaptationCdM2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int16_t tag : {CTICalculation::kArchiveTagFirst, CTICalculation::kArchiveTag}) {
            SCOPED_TRACE(tag);
            Installation inst;
            const Bytes image = ImageAfter(inst, [&](CObjArchive& w) {
                TIHead(w, tag, inst, c.stored);
                const int16_t withResults = 1, computed = 1;
                const float result = 12.5f;
                // For the first version the comparison is already true and the flag is not
                // written. For the current one the flag comes first, so the same expression yields
                // both layouts.
                return (tag == CTICalculation::kArchiveTagFirst || w.WriteShort(&withResults)) &&
                       w.WriteFloat(&result) && w.WriteShort(&computed);
            });
            ReadInstallation read;
            const auto ti = ReadOne<CTICalculation>(image, read);
            ASSERT_NE(ti, nullptr);
            EXPECT_EQ(ti->GetAdaptationLuminance(), c.read);
            EXPECT_EQ(ti->IsComputed(), c.computed ? 1 : 0);
            EXPECT_EQ(ti->GetResult(), c.computed ? 12.5f : kNoThresholdIncrement);
        }
    }
}

TEST(TIRecord, TruncatedImagesAndOtherVersionsFail) {
    Installation inst;
    CTICalculation ti(&inst.window, &inst.mode, &inst.field, 2.5f);
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(inst.Write(w));
    const int32_t start = w.GetLength();
    ASSERT_TRUE(w.WriteReference(&ti) && ti.Write(w, 1));
    const Bytes image = ImageOf(w);
    for (size_t cut = static_cast<size_t>(start) + 1; cut < image.size(); ++cut) {
        // A fresh installation is used for each cut, because a read that fails midway may already
        // have put objects into it.
        ReadInstallation read;
        EXPECT_EQ(ReadOne<CTICalculation>(Bytes(image.begin(), image.begin() + cut), read), nullptr)
            << "cut at " << cut;
    }
    // 14800 lies just below the first version and 14803 stands for a later one: neither may be
    // read on the assumption that its layout is similar.
    for (int16_t tag : {14800, 14803}) {
        const Bytes other = ImageAfter(inst, [&](CObjArchive& a) {
            TIHead(a, tag, inst, 1.0f);
            const int16_t flag = 0, computed = 0;
            return a.WriteShort(&flag) && a.WriteShort(&computed);
        });
        ReadInstallation read;
        EXPECT_EQ(ReadOne<CTICalculation>(other, read), nullptr) << tag;
    }
}

// Luminaire types: default names and their bounds, name lookups, copies,
// the light at a point against hand-computed values, and the record of
// every version with its malformed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "model/point_list.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// --- default names ---------------------------------------------------------------

struct LabelCase {
    const char* name;
    const char* housing;
    const char* optic;
    const char* position;
    // -1 stands for a count that is not given. Other negative values are printed like a number, as
    // the -32768 case shows.
    int16_t lamps;
    const char* lamp;
    const char* colour;
    // The buffer size, which counts the terminating zero: at most n - 1 characters of label come
    // out, and none for n = 0.
    int n;
    const char* expected;
    // GoogleTest finds this overload through the argument type and shows the case name in a
    // failure instead of the raw bytes of the struct.
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

// The lamp count takes four places followed by " x ", seven characters in all, and is printed only
// if seven are free. With "AB" and n = 9 there is room for six, so the whole lamp part is dropped,
// yet " / C" still fits in four. A five-digit count overflows its places and is cut at the end: n
// = 10 leaves nine characters, "AB32767 x". Without a count, three blanks stand before the lamp
// name. The colour needs room for its " / " and at least one character.
const LabelCase kLabels[] = {
    {"all_parts", "A", "B", "", 2, "L", "C", 46, "A B   2 x L / C"},
    {"count_not_given", "A", "B", "", -1, "L", "C", 46, "A B   L / C"},
    {"position_code", "HOUSING", "OPT", "P1", 1, "T5", "840", 46, "HOUSING OPT P1   1 x T5 / 840"},
    {"no_lamp_name_no_count", "A", "", "", 2, "", "C", 46, "A / C"},
    {"housing_cut", "ABCDEFG", "B", "", 2, "L", "C", 4, "ABC"},
    {"optic_cut_to_room", "AB", "CDEFGHIJ", "", 2, "L", "C", 9, "AB CDEFG"},
    {"count_needs_seven_places", "AB", "", "", 2, "L", "C", 9, "AB / C"},
    {"no_count_three_blanks", "AB", "", "", -1, "L", "C", 7, "AB   L"},
    {"no_count_needs_three", "AB", "", "", -1, "L", "C", 5, "AB"},
    {"five_digit_count_cut", "AB", "", "", 32767, "L", "C", 10, "AB32767 x"},
    {"negative_count_cut", "AB", "", "", -32768, "L", "C", 10, "AB-32768 "},
    {"colour_needs_three", "ABCDEF", "", "", -1, "", "C", 9, "ABCDEF"},
    {"colour_cut", "ABCDE", "", "", -1, "", "CCCC", 10, "ABCDE / C"},
    {"no_room_at_all", "A", "B", "", 2, "L", "C", 0, ""},
};

class LabelTest : public ::testing::TestWithParam<LabelCase> {};

} // namespace

TEST_P(LabelTest, MatchesHandBuiltLabel) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(FormatLumTypeLabel(c.housing, c.optic, c.position, c.lamps, c.lamp, c.colour, c.n),
              c.expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(LumType, LabelTest, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumTypeLabel, NeverLongerThanTheBufferForAnyCount) {
    // Full-length texts and the extreme 16-bit lamp counts, for every size.
    const std::string housing(35, 'H'), optic(20, 'O'), position(6, 'P'), lamp(16, 'L'),
        colour(12, 'C');
    // The counts sit around the four places of the number: 9999 fills them, 10000 and -1000 need
    // five, -32768 needs six. -1 takes the branch without a count.
    for (int16_t count : {int16_t(-32768), int16_t(-1000), int16_t(-1), int16_t(0), int16_t(2),
                          int16_t(9999), int16_t(10000), int16_t(32767)}) {
        // The five texts hold 35 + 20 + 6 + 16 + 12 = 89 characters before separators and count,
        // so the sizes run from no room at all to more than the whole label needs.
        for (int n = 0; n <= 160; ++n) {
            const std::string label =
                FormatLumTypeLabel(housing, optic, position, count, lamp, colour, n);
            // For n = 0 the bound must be 0. A plain n - 1 would turn into the largest size_t and
            // let a label of any length pass.
            EXPECT_LE(label.size(), static_cast<size_t>(n > 0 ? n - 1 : 0))
                << "count " << count << ", n " << n;
        }
    }
}

TEST(LumTypeName, FromDataOrOwnName) {
    CLumType bare;
    bare.SetName("Office luminaire 1");
    // Without a data set the type's own name is the answer, cut to n - 1 characters: n = 7 leaves
    // the six of "Office".
    EXPECT_EQ(bare.FormatName(46), "Office luminaire 1");
    EXPECT_EQ(bare.FormatName(7), "Office");
    EXPECT_EQ(bare.FormatName(0), "");
    // With no data to build a name from, the stored name has to survive the call.
    bare.SetNameFromData();
    EXPECT_EQ(bare.GetName(), "Office luminaire 1");

    // A stored name keeps 45 characters; the rest is dropped on setting, so a larger n in
    // FormatName cannot bring it back.
    bare.SetName(std::string(50, 'N'));
    EXPECT_EQ(bare.GetName(), std::string(45, 'N'));
    EXPECT_EQ(bare.FormatName(100), std::string(45, 'N'));

    // The type takes over this data set, and the test keeps the pointer to change the data
    // afterwards. It must not be deleted here.
    auto* d = new CLumDat;
    d->SetHousingName("A");
    d->SetOpticName("B");
    d->SetNrOfLamps(2);
    d->SetLampName("L");
    d->SetColourCode("C");
    CLumType typed(d);
    typed.SetName("old");
    typed.SetNameFromData();
    EXPECT_EQ(typed.GetName(), "A B   2 x L / C");
    // FormatName builds the label from the data at the time of the call, so the cleared count
    // shows at once, without another SetNameFromData.
    d->ClearNrOfLamps();
    EXPECT_EQ(typed.FormatName(46), "A B   L / C");
}

// --- the list ------------------------------------------------------------------------

TEST(ListLumType, FindsByTheFirst45CharactersCaseSensitively) {
    const std::string base(45, 'X');
    CLumType a, b, c;
    a.SetName(base);
    b.SetName("Downlight");
    c.SetName("Downlight");
    // The list holds plain pointers and does not own them: the types are locals here, and would be
    // destroyed twice if the list deleted them.
    CListLumType list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // The name looked for is cut to the stored length of 45 before comparing, so a longer text
    // still finds its type.
    EXPECT_EQ(list.FindByName(base + "tail beyond 45"), &a);
    EXPECT_EQ(list.FindByName("Downlight"), &b); // the first of two
    EXPECT_EQ(list.FindByName("downlight"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
    // Below 45 characters the whole name must match; a stored name that is merely the beginning of
    // the one looked for is no hit.
    EXPECT_EQ(list.FindByName("Downlights"), nullptr);
    // The lookup goes by name, not by address: c itself stands at index 2, but b has the same name
    // and comes first.
    EXPECT_EQ(list.FindIndexByName(c), 1);
    CLumType other;
    other.SetName("none");
    EXPECT_EQ(list.FindIndexByName(other), -1);
}

TEST(ListLumType, AddAllAppendsInOrder) {
    CLumType a, b;
    CListLumType list, empty, two;
    list.Add(&a);
    // Appending an empty list counts as success and changes nothing.
    EXPECT_TRUE(list.AddAll(empty));
    EXPECT_EQ(list.GetCount(), 1);
    two.Add(&b);
    two.Add(&a);
    EXPECT_TRUE(list.AddAll(two));
    ASSERT_EQ(list.GetCount(), 3);
    // The same pointers are appended, not copies, and one already in the list is taken again: a
    // ends up at both 0 and 2.
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.GetAt(2), &a);
}

// --- copies ------------------------------------------------------------------------

TEST(LumType, CopyTakesEveryValueAndItsOwnDataSet) {
    // Each value set below differs from the default of a new type, so a field the copy forgets
    // shows up as its default.
    auto source = TypeOf(IsotropicDataSet(2400.0f, 2), 2);
    source->SetName("Source");
    source->SetFluxFactor1(0.8f);
    source->SetFluxFactor2(0.5f);
    source->SetAngle1(-1.0);
    source->SetAngle2(2.0);
    for (int i = 0; i < 5; ++i)
        source->SetCostValue(i, 10.0f + i);
    source->SetFurtherValue(77);

    CLumType copy(*source);
    EXPECT_EQ(copy.GetName(), "Source");
    EXPECT_EQ(copy.GetFluxFactor1(), 0.8f);
    EXPECT_EQ(copy.GetFluxFactor2(), 0.5f);
    EXPECT_EQ(copy.GetAimingConvention(), 2);
    EXPECT_EQ(copy.GetAngle1(), -1.0);
    EXPECT_EQ(copy.GetAngle2(), 2.0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(copy.GetCostValue(i), 10.0f + i);
    EXPECT_EQ(copy.GetFurtherValue(), 77);
    ASSERT_TRUE(copy.HasLumDat());
    // Each type needs a data set of its own. With a shared pointer, the first of the two destroyed
    // would leave the other with a dangling one.
    EXPECT_NE(copy.GetLumDat(), source->GetLumDat());
    EXPECT_EQ(copy.GetLumDat()->GetLampFlux(), 2400.0f);
    EXPECT_EQ(copy.GetLumDat()->GetIntensity(0, 0.3, 1),
              source->GetLumDat()->GetIntensity(0, 0.3, 1));

    // A source without a data set leaves none; copying onto itself changes nothing.
    CLumType bare;
    // Copying replaces the data set as well: the one copy held before must go, not stay behind
    // under the values of bare.
    copy.Copy(bare);
    EXPECT_FALSE(copy.HasLumDat());
    // A copy that drops the old data set before reading the source would lose it here, where both
    // are the same object.
    source->Copy(*source);
    EXPECT_TRUE(source->HasLumDat());
    EXPECT_EQ(source->GetName(), "Source");
}

TEST(LumType, DefaultsOfANewType) {
    CLumType t;
    EXPECT_EQ(t.IsFolder(), 0);
    EXPECT_EQ(t.GetFluxFactor1(), 1.0f);
    EXPECT_EQ(t.GetFluxFactor2(), 1.0f);
    EXPECT_EQ(t.GetAimingConvention(), 1);
    EXPECT_EQ(t.GetAngle1(), -kPi);
    EXPECT_EQ(t.GetAngle2(), kPi);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.GetCostValue(i), 0.0f);
    // The last of the five cost values starts at 1, unlike the four before it, which is why the
    // loop stops at 4.
    EXPECT_EQ(t.GetCostValue(4), 1.0f);
    EXPECT_EQ(t.GetFurtherValue(), 0);
}

// --- light at a point --------------------------------------------------------------------

namespace {

// Relative tolerance of illuminances from tables sampled exactly at the
// looked-up angles (bilinear on linear data is exact up to rounding).
constexpr double kLightTolerance = 1e-5;

// C-gamma table linear in both angles: 100 + C/10 + gamma, degrees.
CLumDat* LinearCGamma() {
    auto* d = new CLumDat;
    // The function gets its angles in radians, and dividing by kDeg turns them into degrees: C =
    // 90°, gamma = 90° gives 100 + 9 + 90 = 199. The different slopes for C and gamma make swapped
    // angles show in the result.
    FillTable(*d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 15), Cover({0, kPi}, 5),
              [](double c, double g) { return 100.0 + c / kDeg / 10.0 + g / kDeg; });
    d->SetLampFlux(2000.0f);
    d->SetNrOfLamps(2);
    d->SetCorrectionFactor(0.9f);
    return d;
}

// Candela per table unit of the type below: 2 lamps × 0.9 × 2000 / 1000
// lumen basis × flux factors 0.5 × 0.8.
constexpr double kCandelaPerUnit = 2 * 0.9 * 2.0 * 0.5 * 0.8;

// The two flux factors differ from 1 and from each other; together with the lamp data they give
// 1.44 cd per table unit.
std::unique_ptr<CLumType> LinearType() {
    auto t = TypeOf(LinearCGamma());
    t->SetFluxFactor1(0.8f);
    t->SetFluxFactor2(0.5f);
    return t;
}

struct LightCase {
    const char* name;
    CVector3D v;
    // Before lamp flux, lamp count and factors are applied; the test multiplies by
    // kCandelaPerUnit.
    double table; // the table value at the direction, by hand
    friend void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }
};

// Gamma counts from straight down, and C runs from -y (0°) over +x (90°) and +y (180°) to -x
// (270°). Straight down has no C of its own, and the expected 100 takes it as 0: this table would
// give 109 there for C = 90°.
const LightCase kLightCases[] = {
    {"nadir_c0_gamma0", {0, 0, -2}, 100.0},
    {"horizontal_c90", {3, 0, 0}, 100.0 + 9.0 + 90.0},
    {"c180_gamma45", {0, 1, -1}, 100.0 + 18.0 + 45.0},
    {"c270_gamma45", {-1, 0, -1}, 100.0 + 27.0 + 45.0},
    {"c0_upwards_gamma135", {0, -1, 1}, 100.0 + 0.0 + 135.0},
};

class LightTest : public ::testing::TestWithParam<LightCase> {};

} // namespace

TEST_P(LightTest, IlluminanceVectorIsIOverDSquaredAlongV) {
    const LightCase& c = GetParam();
    const auto type = LinearType();
    CVector3D e;
    ASSERT_TRUE(type->IntensityTowards(c.v, kInterpolateBilinear, e));
    const double d = c.v.Length();
    // For v = (0, 1, -1) the table gives 163, so 163 × 1.44 = 234.72 cd, and with d² = 2 the
    // expected length is 117.36 lx.
    const double expected = c.table * kCandelaPerUnit / (d * d);
    EXPECT_NEAR(e.Length(), expected, expected * kLightTolerance);
    // Along v: the same direction.
    EXPECT_NEAR(e.Dot(c.v) / (e.Length() * d), 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(LumType, LightTest, ::testing::ValuesIn(kLightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumTypeLight, NadirOfTwoMetresByHand) {
    // I = 100 × 1.44 = 144 cd at 2 m: 36 lx straight down.
    const auto type = LinearType();
    CVector3D e;
    ASSERT_TRUE(type->IntensityTowards(CVector3D(0, 0, -2), kInterpolateBilinear, e));
    EXPECT_NEAR(e.z, -36.0, 36.0 * kLightTolerance);
    // Exact zeros are fair here: the result is v times a factor, and x and y of v are 0.
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.y, 0.0f);
}

TEST(LumTypeLight, TiltAndBAngleTurnTheTable) {
    // Rotational table 100 + gamma: straight down, a luminaire measured
    // tilted by 20 degrees (or with a B angle of 20) looks up gamma 20.
    auto tilted = TypeOf(RotationalDataSet([](double g) { return 100.0 + g / kDeg; }, 1000, 1));
    tilted->GetLumDat()->SetTiltAtMeasurement(20 * kDeg, 0);
    auto turned = TypeOf(RotationalDataSet([](double g) { return 100.0 + g / kDeg; }, 1000, 1));
    turned->GetLumDat()->SetBAngle(20 * kDeg);
    // One lamp of 1000 lm makes a table unit one candela, and the point is 1 m away, so the table
    // value 100 + 20 is directly the illuminance. An angle that is ignored would give 100.
    for (const CLumType* t : {tilted.get(), turned.get()}) {
        CVector3D e;
        ASSERT_TRUE(t->IntensityTowards(CVector3D(0, 0, -1), kInterpolateBilinear, e));
        EXPECT_NEAR(-e.z, 120.0, 120.0 * kLightTolerance);
    }
}

TEST(LumTypeLight, BBetaTableLooksUpBAndBeta) {
    // 300 + B + 2·beta (degrees), lamp flux equal to the lumen basis.
    auto* d = new CLumDat;
    FillTable(*d, kSystemBBeta, kSymNone, kSymNone, Cover({-kPi, kPi}, 15),
              Cover({-kPi / 2, kPi / 2}, 5),
              [](double b, double beta) { return 300.0 + b / kDeg + 2 * beta / kDeg; });
    const auto type = TypeOf(d);
    // B turns from straight down towards +x, and beta is positive towards -y. (1, 0, -1) has B =
    // 45° and beta = 0: 345. (0, -1, -1) has beta = 45°: 300 + 90. (0, 2, 0) has beta = -90°: 300
    // - 180 = 120, with B, which has no meaning along that axis, taken as 0; at 2 m this makes 30
    // lx.
    const struct {
        CVector3D v;
        double table;
    } cases[] = {{{1, 0, -1}, 345.0}, {{0, -1, -1}, 390.0}, {{0, 2, 0}, 120.0}};
    for (const auto& c : cases) {
        CVector3D e;
        ASSERT_TRUE(type->IntensityTowards(c.v, kInterpolateBilinear, e));
        const double d2 = c.v.Dot(c.v);
        EXPECT_NEAR(e.Length(), c.table / d2, c.table / d2 * kLightTolerance);
    }
}

TEST(LumTypeLight, RefusesWhatItCannotTurnIntoLight) {
    // The same vector goes through all the refused calls, so the check at the end covers each of
    // them.
    CVector3D e(7, 7, 7);
    const CVector3D below(0, 0, -1);
    // A zero vector has no direction to look up, and its squared length would be the divisor.
    EXPECT_FALSE(LinearType()->IntensityTowards(CVector3D(), 1, e)) << "point at the source";
    EXPECT_FALSE(CLumType().IntensityTowards(below, 1, e)) << "no data set";

    auto noBasis = LinearType();
    noBasis->GetLumDat()->SetLumenBasis(-1.0f, 0);
    EXPECT_FALSE(noBasis->IntensityTowards(below, 1, e)) << "lumen basis not given";
    auto noFlux = LinearType();
    noFlux->GetLumDat()->ClearLampFlux();
    EXPECT_FALSE(noFlux->IntensityTowards(below, 1, e)) << "lamp flux not given";

    auto notANumber = LinearType();
    // Comparisons with NaN are false, so a limit written as "refuse if greater" lets it through;
    // the result has to be tested for being finite.
    notANumber->SetFluxFactor1(std::nanf(""));
    EXPECT_FALSE(notANumber->IntensityTowards(below, 1, e)) << "NaN passes a > test";
    auto huge = LinearType();
    // Straight down this gives 100 × 2 × 0.9 × 2 × 0.5 × 3e38 = 5.4e40 cd, above the largest float
    // of about 3.4e38 even before the division by d² = 1e-6.
    huge->SetFluxFactor1(3e38f);
    EXPECT_FALSE(huge->IntensityTowards(CVector3D(0, 0, -1e-3f), 1, e)) << "beyond a float";
    EXPECT_EQ(e.x, 7.0f) << "a refused vector is left alone";
}

// --- the record ------------------------------------------------------------------------------

namespace {

// The defaults form a valid record of the current version whose values differ from those of a new
// type, so a field that is not read is noticed. Tests change single members to get older or
// malformed records.
struct TypeRecord {
    int32_t id = 1;
    int16_t tag = CLumType::kArchiveTag;
    std::string name = "Downlight 2x26W";
    // 0 means no data set; another id must belong to a CLumDat record in the image.
    int32_t dataSetId = 0;
    float flux1 = 0.75f, flux2 = 0.9f;
    int16_t convention = 2;
    double angle1 = -0.5, angle2 = 1.5;
    float costs[5] = {120, 8.5f, 2, 15, 0.7f};
    int32_t further = 31;
};

// The record laid out by hand from the format.
RawImage& AppendTypeRecord(RawImage& r, const TypeRecord& t) {
    // The field order is written out here independently of CLumType, and serves both as input for
    // reading and as the expected output of writing. The versions differ in two places: 6501 has a
    // 25-byte name and one more byte instead of 46 bytes, and the further value exists from 6503
    // on.
    r.Record(t.id, t.tag).Short(0);
    if (t.tag == 6501)
        r.Text(t.name, 25).Raw({0});
    else
        r.Text(t.name, 46);
    r.Long(t.dataSetId).Raw(Bytes(24, 0)).Float(t.flux1).Float(t.flux2).Long(0);
    r.Short(t.convention).Double(t.angle1).Double(t.angle2);
    for (float c : t.costs)
        r.Float(c);
    if (t.tag == 6503)
        r.Long(t.further);
    return r;
}

Bytes TypeImage(const TypeRecord& t) {
    RawImage r;
    // An image starts with the id that refers to the object; the record with the same id follows.
    r.Long(t.id);
    return AppendTypeRecord(r, t).Get();
}

void ExpectFields(const CLumType& type, const TypeRecord& t) {
    EXPECT_EQ(type.GetName(), t.name);
    EXPECT_EQ(type.GetFluxFactor1(), t.flux1);
    EXPECT_EQ(type.GetFluxFactor2(), t.flux2);
    EXPECT_EQ(type.GetAimingConvention(), t.convention);
    EXPECT_EQ(type.GetAngle1(), t.angle1);
    EXPECT_EQ(type.GetAngle2(), t.angle2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(type.GetCostValue(i), t.costs[i]);
    // Versions before 6503 do not store this value, so it must come out as the default 0.
    EXPECT_EQ(type.GetFurtherValue(), t.tag == 6503 ? t.further : 0);
}

class LumTypeVersion : public ::testing::TestWithParam<int16_t> {};

} // namespace

TEST_P(LumTypeVersion, ReadsAndWritesBackAsCurrent) {
    TypeRecord t;
    t.tag = GetParam();
    const auto type = ReadOwned<CLumType>(TypeImage(t));
    ASSERT_NE(type, nullptr);
    ExpectFields(*type, t);
    EXPECT_FALSE(type->HasLumDat());
    // Writing uses the current tag whatever version was read, so the expected image is the same
    // record with the new tag, and 0 for a value the old version lacked.
    TypeRecord current = t;
    current.tag = CLumType::kArchiveTag;
    if (t.tag != CLumType::kArchiveTag)
        current.further = 0;
    EXPECT_EQ(WriteOwned(*type), TypeImage(current));
}

INSTANTIATE_TEST_SUITE_P(LumType, LumTypeVersion, ::testing::Values(6501, 6502, 6503),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST(LumTypeRecord, Version6501TakesA25ByteName) {
    TypeRecord t;
    t.tag = 6501;
    // 24 characters and the terminating zero fill the 25 bytes exactly. One byte too many or too
    // few read here would shift the fields after the name.
    t.name = std::string(24, 'S');
    const auto type = ReadOwned<CLumType>(TypeImage(t));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), t.name);
    EXPECT_EQ(type->GetFurtherValue(), 0);
}

TEST(LumTypeRecord, DataSetRoundTripsAndBelongsToTheType) {
    auto type = TypeOf(IsotropicDataSet(3100.0f, 3));
    type->SetName("With data");
    const Bytes image = WriteOwned(*type);
    const auto back = ReadOwned<CLumType>(image);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->HasLumDat());
    EXPECT_EQ(back->GetLumDat()->GetLampFlux(), 3100.0f);
    EXPECT_EQ(back->GetLumDat()->GetNrOfLamps(), 3);
    EXPECT_EQ(back->GetName(), "With data");
    // Comparing the bytes also covers the parts of the data set that the checks above do not look
    // at, such as its table.
    EXPECT_EQ(WriteOwned(*back), image);
}

TEST(LumTypeRecord, MalformedRecordsFail) {
    // The nearest tags on either side of the known versions 6501 to 6503.
    for (int16_t tag : {6500, 6504}) {
        TypeRecord t;
        t.tag = tag;
        EXPECT_EQ(ReadOwned<CLumType>(TypeImage(t)), nullptr) << tag;
    }
    TypeRecord missing;
    missing.dataSetId = 9; // no record follows
    EXPECT_EQ(ReadOwned<CLumType>(TypeImage(missing)), nullptr);

    // A data-set id naming a point list is refused, not taken for a data set.
    CPointList points;
    // The point list takes id 1 in its own archive, so the type record gets id 2 to keep the two
    // apart. With the list's record appended, the data-set id 1 does lead to an object, and only
    // its class is wrong.
    CObjArchive w = RecordWriter();
    EXPECT_TRUE(points.Write(w)); // the writer's first id: 1
    TypeRecord wrongClass;
    wrongClass.id = 2;
    wrongClass.dataSetId = 1;
    RawImage r;
    r.Long(2);
    AppendTypeRecord(r, wrongClass).Raw(ImageOf(w));
    EXPECT_EQ(ReadOwned<CLumType>(r.Get()), nullptr);

    Bytes cut = TypeImage(TypeRecord());
    // The record ends with the four-byte further value, so a single missing byte leaves the last
    // field incomplete.
    cut.pop_back();
    EXPECT_EQ(ReadOwned<CLumType>(cut), nullptr);
}

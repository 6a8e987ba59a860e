// Arrangements: the luminaires each kind generates, in order, with their
// positions and aiming against hand-computed values; copies by kind; the box
// test; and the record of every version, the old Indoor conversion included.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/tests/lum_match.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Angles through single-precision axes, radians.
constexpr double kAngleTolerance = 1e-6;

// The remainder puts the difference in [-π, π], so two spellings of one direction compare as
// equal: 3π/2 against -π/2 differs by 2π and gives 0. Compare turning angles through this, not by
// plain subtraction.
double AngleBetween(double a, double b) {
    return std::remainder(a - b, 2 * kPi);
}

// The generated luminaires, deleted with the fixture.
class Generated {
public:
    // GenerateLums and the tests put luminaires made with new into the list, and this destructor
    // is what frees them. The tests declare the fixture after the arrangement, so the luminaires
    // go first, while the arrangement they point back to still exists.
    ~Generated() { DeleteAll(list); }
    // Appends to whatever the list already holds and returns false when the arrangement is
    // refused. Nothing is cleared between calls, which the tests that call it more than once on
    // one fixture rely on.
    bool From(CArr& arr) { return arr.GenerateLums(list); }
    int Count() const { return list.GetCount(); }
    const CLum& operator[](int i) const { return *list.GetAt(static_cast<int16_t>(i)); }
    CListLum list;
};

// Gives the arrangement a frame turned by rot, with the other three angles zero. The kind stays 0
// until one of the setters for a kind is called, so each test must still choose one.
CArr Framed(const CVector3D& position, double rot = 0) {
    CArr arr;
    arr.SetPlacement(CPlacement(position, rot, 0, 0, 0));
    return arr;
}

} // namespace

TEST(ArrangementGeneration, BlockRowByRow) {
    auto type = TypeOf(nullptr);
    // A room block and a plain block with the same counts and spacings must give the same
    // luminaires in the same order, so both run against one table.
    for (const bool room : {false, true}) {
        CArr arr = Framed(CVector3D(1, 1, 3));
        arr.SetLumType(type.get());
        if (room)
            arr.SetRoomBlock(3, 2.0f, 2, 1.5f);
        else
            arr.SetBlock(3, 2.0f, 2, 1.5f);
        arr.SetLumAngles(0.2f, 0.1f, 0, 0);
        Generated g;
        ASSERT_TRUE(g.From(arr));
        // Luminaire i stands in column i % 3 and row i / 3. For i = 4 that is column 1, row 1: x =
        // 1 + 1 × 2 = 3 and y = 1 + 1 × 1.5 = 2.5.
        const CVector3D expected[] = {{1, 1, 3},   {3, 1, 3},   {5, 1, 3},
                                      {1, 2.5, 3}, {3, 2.5, 3}, {5, 2.5, 3}};
        ASSERT_EQ(g.Count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(Near(g[i].GetPosition(0), expected[i])) << i;
            EXPECT_EQ(g[i].GetLumType(), type.get());
            // Each luminaire points back to the very arrangement that generated it, so the address
            // is compared and not the contents.
            EXPECT_EQ(g[i].GetArrangement(), &arr);
        }
    }
}

TEST(ArrangementGeneration, TurnedBlockKeepsTheLuminaireAngles) {
    CArr arr = Framed(CVector3D(1, 1, 3), kPi / 2);
    arr.SetBlock(3, 2.0f, 2, 1.5f);
    arr.SetLumAngles(0.2f, 0.1f, -0.05f, 0.3f);
    Generated g;
    ASSERT_TRUE(g.From(arr));
    // A quarter turn takes a local offset (dx, dy) to (-dy, dx). The second luminaire, offset (2,
    // 0), lands at (1, 3), and the fourth, offset (0, 1.5), at (-0.5, 1).
    const CVector3D expected[] = {{1, 1, 3},    {1, 3, 3},    {1, 5, 3},
                                  {-0.5, 1, 3}, {-0.5, 3, 3}, {-0.5, 5, 3}};
    ASSERT_EQ(g.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Near(g[i].GetPosition(0), expected[i])) << i;
        // The frame's turn moves the positions only. It is not added to the luminaire's own angle,
        // which would make this π/2 + 0.2.
        EXPECT_NEAR(g[i].GetRot(0), 0.2f, kAngleTolerance);
        EXPECT_NEAR(g[i].GetTilt90(0), 0.1f, kAngleTolerance);
        EXPECT_NEAR(g[i].GetTilt0(0), -0.05f, kAngleTolerance);
        EXPECT_NEAR(g[i].GetSpin(0), 0.3f, kAngleTolerance);
    }
}

TEST(ArrangementGeneration, PolarByAngleThenArcTurningWithTheAngle) {
    CArr arr = Framed(CVector3D(10, 10, 4));
    // The arguments are the number of arcs, their distance, the number of angles, the angle step
    // and the first radius. Two arcs from radius 3 at 1 m apart give the radii 3 and 4.
    arr.SetPolar(2, 1.0f, 4, static_cast<float>(kPi / 2), 3.0f);
    Generated g;
    ASSERT_TRUE(g.From(arr));
    // The angle is the outer loop and the arc the inner one: both radii at θ = 0 come first, then
    // both at π/2. Swapping the loops would keep the same eight places but change the order
    // checked here.
    const struct {
        CVector3D position;
        double theta;
    } expected[] = {{{13, 10, 4}, 0},          {{14, 10, 4}, 0},         {{10, 13, 4}, kPi / 2},
                    {{10, 14, 4}, kPi / 2},    {{7, 10, 4}, kPi},        {{6, 10, 4}, kPi},
                    {{10, 7, 4}, 3 * kPi / 2}, {{10, 6, 4}, 3 * kPi / 2}};
    ASSERT_EQ(g.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Near(g[i].GetPosition(0), expected[i].position)) << i;
        // The expected turn for the last pair is 3π/2, which may be returned as -π/2. Only the
        // wrapped difference has to be zero.
        EXPECT_NEAR(AngleBetween(g[i].GetRot(0), expected[i].theta), 0.0, kAngleTolerance) << i;
        EXPECT_NEAR(g[i].GetTilt90(0), 0.0, kAngleTolerance);
        EXPECT_NEAR(g[i].GetTilt0(0), 0.0, kAngleTolerance);
    }
}

TEST(ArrangementGeneration, PolarLuminairesTiltOutwardsAlongTheirAngle) {
    // Tilted by Tilt90 towards local +x at θ = 0, each luminaire leans
    // radially outwards: its axis turns with θ.
    CArr arr = Framed(CVector3D(0, 0, 5));
    arr.SetPolar(1, 0.0f, 4, static_cast<float>(kPi / 2), 2.0f);
    arr.SetLumAngles(0, 0.5f, 0, 0);
    Generated g;
    ASSERT_TRUE(g.From(arr));
    ASSERT_EQ(g.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Local -z is the luminaire's downward axis. Taken to world coordinates it shows where the
        // luminaire really leans, whatever angles express it.
        const CVector3D down = g[i].GetPlacement(0).VectorToWorld(CVector3D(0, 0, -1));
        // All four stand at the height of the frame, so taking off the frame's position leaves a
        // horizontal vector of length 2 that points outwards.
        const CVector3D radial = g[i].GetPosition(0) - CVector3D(0, 0, 5);
        // Dividing by the length leaves the outward part of a unit axis: sin 0.5, about 0.479. The
        // downward part is then cos 0.5, about 0.878, so the axis has no sideways part.
        EXPECT_NEAR(down.Dot(radial) / radial.Length(), std::sin(0.5), 1e-5) << i;
        EXPECT_NEAR(down.z, -std::cos(0.5), 1e-5) << i;
    }
}

TEST(ArrangementGeneration, LineAndPointRounding) {
    // Positions are rounded to centimetres, halves away from zero; the point
    // kind keeps the frame's position as it is.
    for (const auto& [x, rounded] : {std::pair{1.234999f, 1.23f}, std::pair{1.235001f, 1.24f}}) {
        // The two inputs lie a micrometre either side of 1.235, which has no exact float. The
        // rounding direction is therefore clear for both and does not hang on how the half itself
        // is stored.
        CArr line = Framed(CVector3D(x, 0, 3));
        line.SetLine(2, 1.0f);
        Generated g;
        ASSERT_TRUE(g.From(line));
        ASSERT_EQ(g.Count(), 2);
        EXPECT_FLOAT_EQ(g[0].GetPosition(0).x, rounded);
        // The second luminaire is one spacing further on: 1.235001 gives 1.24 and then 2.24.
        EXPECT_FLOAT_EQ(g[1].GetPosition(0).x, rounded + 1.0f);
    }
    // The frame is turned by π, so the line runs towards -x. The third luminaire is two spacings
    // out: -2 × 30 = -60.
    CArr r1 = Framed(CVector3D(0, 0, 8), kPi);
    r1.SetR1Line(3, 30.0f);
    Generated g1;
    ASSERT_TRUE(g1.From(r1));
    ASSERT_EQ(g1.Count(), 3);
    EXPECT_TRUE(Near(g1[2].GetPosition(0), CVector3D(-60, 0, 8)));

    CArr point = Framed(CVector3D(1.234f, 2.345f, 3));
    // A point arrangement puts all its luminaires in one place. Rounding to centimetres would give
    // 1.23, so the exact comparison below shows that none took place.
    point.SetPoint(3);
    Generated gp;
    ASSERT_TRUE(gp.From(point));
    ASSERT_EQ(gp.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gp[i].GetPosition(0).x, 1.234f);
}

TEST(ArrangementGeneration, FreeAndNewGenerateNothing) {
    CArr free;
    free.SetFree();
    Generated g;
    // True means that nothing was refused, not that something was generated. Callers have to look
    // at the count to tell the two apart.
    EXPECT_TRUE(g.From(free));
    CArr none;
    EXPECT_TRUE(g.From(none));
    EXPECT_EQ(g.Count(), 0);
    // A free arrangement passes even for a box far from its frame, since it generates no positions
    // that could lie outside.
    EXPECT_TRUE(free.IsInsideBox(CVector3D(100, 100, 100), CVector3D(101, 101, 101)));
    // An arrangement without a kind fails the test even though this box surrounds the origin. The
    // two kinds that generate nothing thus give opposite answers here.
    EXPECT_FALSE(none.IsInsideBox(CVector3D(-100, -100, -100), CVector3D(101, 101, 101)));
}

TEST(ArrangementGeneration, MembersTakeTheRuleSettings) {
    auto type = TypeOf(nullptr, 2);
    CArr arr = Framed(CVector3D(1, 0, 4));
    arr.SetLumType(type.get());
    arr.SetLine(3, 2.0f);
    arr.SetArrangementFlag(5);
    arr.SetQuantity(2);
    arr.SetRoadGenerated(1);
    // Symmetry 1 with X origin 10 mirrors x to 20 - x. The luminaires at x = 1, 3 and 5 get their
    // copies at 19, 17 and 15, and the aim point at 4 goes to 16.
    arr.SetSymmetry(1, 10, 0);
    arr.SetLumAimPoint(CVector3D(4, 3, 0), 0.25f);
    Generated g;
    ASSERT_TRUE(g.From(arr));
    ASSERT_EQ(g.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const CLum& lum = g[i];
        EXPECT_EQ(lum.GetArrangementFlag(), 5);
        EXPECT_EQ(lum.GetQuantity(), 2);
        EXPECT_EQ(lum.IsRoadGenerated(), 1);
        // This has to stop the test on failure, because placement 1 is read right below.
        ASSERT_EQ(lum.GetPlacementCount(), 2);
        EXPECT_TRUE(Near(lum.GetPosition(1), CVector3D(20 - (1 + 2 * i), 0, 4)));
        // Every luminaire aims at the point from its own position, the copy
        // at the mirrored point.
        EXPECT_TRUE(AimsAt(lum, 0, CVector3D(4, 3, 0))) << i;
        EXPECT_TRUE(AimsAt(lum, 1, CVector3D(16, 3, 0))) << i;
        // Aiming fixes where the axis points but leaves the turn about that axis open, so the spin
        // given with the aim point must survive.
        EXPECT_NEAR(lum.GetSpin(0), 0.25f, kAngleTolerance);
    }

    CArr polar = Framed(CVector3D(0, 0, 6));
    polar.SetLumType(type.get());
    polar.SetPolar(2, 1.0f, 3, 2.0f, 1.0f);
    // The target is the floor below the centre. From 6 m up, radius 1 needs a tilt of atan(1/6)
    // and radius 2 one of atan(2/6), so one common set of angles could not satisfy all six.
    polar.SetLumAimPoint(CVector3D(0, 0, 0), 0);
    Generated gp;
    ASSERT_TRUE(gp.From(polar));
    ASSERT_EQ(gp.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(AimsAt(gp[i], 0, CVector3D(0, 0, 0))) << i;
}

TEST(ArrangementGeneration, RefusesMoreLuminairesThanTheListHolds) {
    CArr huge;
    huge.SetBlock(200, 1.0f, 200, 1.0f);
    // The product 200 × 200 is beyond 32767, so the count must be formed in more than 16 bits.
    // Otherwise it would wrap and the refusal below could be missed.
    EXPECT_EQ(huge.GetLumCount(), 40000);
    Generated g;
    EXPECT_FALSE(g.From(huge));
    // A refusal is complete: the room is checked for the whole arrangement, and no part of it
    // stays in the list.
    EXPECT_EQ(g.Count(), 0);

    // 10 in the list leave room for 32757: 181 × 181 = 32761 do not fit.
    for (int i = 0; i < 10; ++i)
        g.list.Add(new CLum);
    CArr almost;
    almost.SetBlock(181, 1.0f, 181, 1.0f);
    EXPECT_FALSE(g.From(almost));
    EXPECT_EQ(g.Count(), 10);
    CArr small;
    small.SetBlock(2, 1.0f, 2, 1.0f);
    // An earlier refusal leaves the list usable: the ten already there plus 2 × 2 make 14.
    EXPECT_TRUE(g.From(small));
    EXPECT_EQ(g.Count(), 14);

    CArr negative;
    negative.SetBlock(-3, 1.0f, 4, 1.0f);
    // A negative count means no luminaires, not a product of -12. Generating then succeeds and
    // adds nothing.
    EXPECT_EQ(negative.GetLumCount(), 0);
    EXPECT_TRUE(g.From(negative));
    EXPECT_EQ(g.Count(), 14);
}

TEST(Arrangement, CopiesTheCountsOfTheSourceKindOnly) {
    auto type = TypeOf(nullptr);
    CArr polar = Framed(CVector3D(1, 2, 3));
    polar.SetName("Ring");
    polar.SetLumType(type.get());
    polar.SetPolar(2, 1.5f, 6, 0.5f, 4.0f);
    polar.SetQuantity(3);
    // The copy shares the luminaire type by pointer, while name, placement and counts are compared
    // by value.
    const CArr copy(polar);
    EXPECT_EQ(copy.GetName(), "Ring");
    EXPECT_EQ(copy.GetKind(), static_cast<int16_t>(ArrKind::Polar));
    EXPECT_EQ(copy.GetCount1(), 2);
    EXPECT_EQ(copy.GetCount2(), 6);
    EXPECT_EQ(copy.GetSpacing2(), 0.5f);
    EXPECT_EQ(copy.GetFirstRadius(), 4.0f);
    EXPECT_EQ(copy.GetQuantity(), 3);
    EXPECT_EQ(copy.GetLumType(), type.get());
    EXPECT_FALSE(copy.GetPlacement().IsDifferent(polar.GetPlacement()));

    // A new arrangement (kind 0) carries no counts: the target keeps its own.
    CArr block;
    block.SetBlock(3, 2.0f, 4, 1.5f);
    // The assignment does take over kind 0, but the counts 3 and 4 stay behind. Code that reuses
    // an arrangement cannot take them as cleared.
    block = CArr();
    EXPECT_EQ(block.GetKind(), 0);
    EXPECT_EQ(block.GetCount1(), 3);
    EXPECT_EQ(block.GetCount2(), 4);
    block = std::as_const(block); // assigned to itself
    // An assignment that reset the target before copying would lose the 3 here.
    EXPECT_EQ(block.GetCount1(), 3);

    CArr named;
    named.SetName(std::string(30, 'A'));
    // Names are cut to 24 characters, one less than the field width of 25 in the current record.
    EXPECT_EQ(named.GetName(), std::string(24, 'A'));
}

TEST(Arrangement, BoxTestByKind) {
    const CVector3D lo(0, 0, 0), hi(10, 10, 5);
    CArr block = Framed(CVector3D(1, 1, 3));
    // The extent is count minus one spacings on each axis: x reaches 1 + 2 × 2 = 5 and y reaches 1
    // + 1 × 1.5 = 2.5. With 5 m spacing x reaches 11, past the limit of 10.
    block.SetBlock(3, 2.0f, 2, 1.5f); // to (5, 2.5)
    EXPECT_TRUE(block.IsInsideBox(lo, hi));
    block.SetBlock(3, 5.0f, 2, 1.5f); // to (11, 2.5)
    EXPECT_FALSE(block.IsInsideBox(lo, hi));

    // Turned by -π/2 the line runs towards -y. Five luminaires end at 9 - 4 × 2 = 1, and a sixth
    // would stand at -1.
    CArr line = Framed(CVector3D(1, 9, 3), -kPi / 2);
    line.SetLine(5, 2.0f); // down to (1, 1)
    EXPECT_TRUE(line.IsInsideBox(lo, hi));
    line.SetLine(6, 2.0f); // to (1, -1)
    EXPECT_FALSE(line.IsInsideBox(lo, hi));

    // The box test has a tolerance: half a millimetre outside still passes, while 2 mm below does
    // not.
    CArr point = Framed(CVector3D(10.0005f, 5, 3)); // half a millimetre out
    point.SetPoint(4);
    EXPECT_TRUE(point.IsInsideBox(lo, hi));
    point = Framed(CVector3D(10.002f, 5, 3)); // 2 mm out
    // The assignment above brought in a new arrangement of kind 0, which fails every box tried
    // here. Without setting the kind again, the check below would hold whatever the position.
    point.SetPoint(4);
    EXPECT_FALSE(point.IsInsideBox(lo, hi));

    CArr polar = Framed(CVector3D(5, 5, 3));
    // The largest radius is the first plus count minus one distances: 2 + 2 × 1 = 4. Around (5, 5)
    // at quarter turns this reaches from 1 to 9 on both axes.
    polar.SetPolar(3, 1.0f, 4, static_cast<float>(kPi / 2), 2.0f); // radii 2 to 4
    EXPECT_TRUE(polar.IsInsideBox(lo, hi));
    polar.SetPolar(4, 1.0f, 4, static_cast<float>(kPi / 2), 2.0f); // radius 5 reaches 0 and 10
    EXPECT_TRUE(polar.IsInsideBox(lo, hi));
    // The largest radius is now 2 + 4 × 1 = 6, so the ring reaches -1 and 11.
    polar.SetPolar(5, 1.0f, 4, static_cast<float>(kPi / 2), 2.0f); // radius 6 does not
    EXPECT_FALSE(polar.IsInsideBox(lo, hi));
}

// --- the record --------------------------------------------------------------------------

namespace {

// The field values of one stored arrangement, which ArrImage lays out for the version in the tag.
// Fields that a version lacks are left out there, so a test need not reset them. The two counts
// and the two spacings differ on purpose-built values, so a swap shows.
struct ArrRecord {
    int32_t id = 1;
    int16_t tag = CArr::kArchiveTag;
    std::string name = "Block A";
    int16_t road = 1, kind = 1, count1 = 4, count2 = 2;
    float spacing1 = 2.5f, spacing2 = 1.25f;
    int32_t typeId = 0;
    // This id must stay clear of the arrangement (1), its placements (2 and 3) and the generated
    // luminaires with their placements.
    int32_t listId = 20;
    std::vector<int32_t> generated;
    CVector3D frame = {1, 2, 3};
    double frameRot = 0.5;
    double lumTilt90 = 0.25;
    int16_t flag = 1, symmetry = 2;
    float xOrigin = 6, yOrigin = 7;
    float radius = 1.5f;
    int16_t quantity = 2;
    int16_t listTag = kListTag;
};

// Writes position, rot and tilt90 and leaves the other two angles zero. It returns the same image,
// so that calls can be chained.
RawImage& Placement(RawImage& r, int32_t id, const CVector3D& p, double rot, double tilt90) {
    return r.Record(id, CPlacement::kArchiveTag)
        .Vector(p.x, p.y, p.z)
        .Double(rot)
        .Double(tilt90)
        .Double(0)
        .Double(0)
        .Short(0);
}

// A luminaire of one placement (id + 1) belonging to arrangement 1.
RawImage& GeneratedLum(RawImage& r, int32_t id) {
    r.Record(id, CLum::kArchiveTag).Short(0).Short(0).Float(0).Float(0).Short(1);
    // The first number names the placement record that follows, and the 1 near the end names the
    // arrangement. As each luminaire also uses id + 1, the ids in a test must be at least two
    // apart.
    r.Long(id + 1).Long(0).Long(0).Long(0).Short(0).Long(0).Long(1).Short(1).Short(0);
    return Placement(r, id + 1, CVector3D(0, 0, 0), 0, 0);
}

Bytes ArrImage(const ArrRecord& a) {
    // Tags outside the known range still give an image: 5007 gets the layout of 5006, so in that
    // case the tag alone makes the reading fail.
    const int version = a.tag - 5000;
    RawImage r;
    r.Long(a.id).Record(a.id, a.tag).Text(a.name, version >= 6 ? 25 : 13);
    if (version >= 3)
        r.Short(a.road);
    r.Short(a.kind).Short(a.count1).Short(a.count2).Float(a.spacing1).Float(a.spacing2);
    r.Long(a.typeId);
    // Up to version 4 the generated luminaires stand between the type and the placements. All
    // references come first, then the records they name.
    if (version <= 4) {
        r.Record(a.listId, a.listTag).Short(static_cast<int16_t>(a.generated.size()));
        r.Short(static_cast<int16_t>(a.generated.size())).Long(a.generated.empty() ? 0 : 1);
        for (int32_t id : a.generated)
            r.Long(id);
        for (int32_t id : a.generated)
            GeneratedLum(r, id);
    }
    Placement(r, 2, a.frame, a.frameRot, 0);
    Placement(r, 3, CVector3D(), 0, a.lumTilt90);
    // This number and the 9 further down exist only up to version 4. Reading must consume both, or
    // everything after them would be read from the wrong place.
    if (version <= 4)
        r.Short(9);
    r.Short(a.flag).Short(a.symmetry).Float(a.xOrigin).Float(a.yOrigin);
    if (version >= 2) {
        r.Float(a.radius).Short(a.quantity);
        if (version <= 4)
            r.Short(9);
        r.Short(0);
    }
    return r.Get();
}

// Reads the arrangement as its list would; the archive keeps what nobody
// claimed.
std::unique_ptr<CArr> ReadArr(CObjArchive& ar) {
    CArr* raw = nullptr;
    // A failed read gives null, so the tests can check malformed and good images in the same way.
    if (!ReadOwnedReference(ar, raw))
        return nullptr;
    return std::unique_ptr<CArr>(raw);
}

} // namespace

class ArrVersionTest : public ::testing::TestWithParam<int16_t> {};

TEST_P(ArrVersionTest, ReadsAndWritesBackAsCurrent) {
    // A line (kind 4) of an Area file: no conversion; what a version lacks
    // keeps the defaults.
    ArrRecord a;
    a.tag = GetParam();
    a.kind = 4;
    a.symmetry = 3;
    const int version = a.tag - 5000;
    const Bytes image = ArrImage(a);
    // The file kind decides about conversion. An Indoor archive would swap the counts of versions
    // 5001 and 5003, so this test opens an Area one itself.
    CObjArchive area(kArchiveRead, "", kFileKindArea, nullptr, 0, "");
    area.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    const auto arr = ReadArr(area);
    ASSERT_NE(arr, nullptr);
    // Nothing left over and nothing unclaimed together mean that the image was used up to its last
    // byte and every object found its owner.
    EXPECT_EQ(area.GetRemaining(), 0);
    EXPECT_EQ(area.CountUnclaimed(), 0);
    EXPECT_EQ(arr->GetName(), "Block A");
    EXPECT_EQ(arr->IsRoadGenerated(), version >= 3 ? 1 : 0);
    EXPECT_EQ(arr->GetKind(), 4);
    EXPECT_EQ(arr->GetCount1(), 4);
    EXPECT_EQ(arr->GetCount2(), 2);
    EXPECT_EQ(arr->GetSpacing1(), 2.5f);
    EXPECT_EQ(arr->GetSpacing2(), 1.25f);
    EXPECT_TRUE(Near(arr->GetPlacement().GetPosition(), CVector3D(1, 2, 3)));
    EXPECT_EQ(arr->GetPlacement().GetRot(), 0.5);
    EXPECT_EQ(arr->GetLumPlacement().GetTilt90(), 0.25);
    EXPECT_EQ(arr->GetArrangementFlag(), 1);
    EXPECT_EQ(arr->GetSymmetry(), 3);
    EXPECT_EQ(arr->GetXOrigin(), 6.0f);
    EXPECT_EQ(arr->GetYOrigin(), 7.0f);
    EXPECT_EQ(arr->GetFirstRadius(), version >= 2 ? 1.5f : 0.0f);
    EXPECT_EQ(arr->GetQuantity(), version >= 2 ? 2 : 1);

    // The expected output is the input under the current tag, with the fields the old version
    // lacked set to what was read. For 5001 these are road 0, radius 0 and quantity 1.
    ArrRecord current = a;
    current.tag = CArr::kArchiveTag;
    current.road = arr->IsRoadGenerated();
    current.radius = arr->GetFirstRadius();
    current.quantity = arr->GetQuantity();
    EXPECT_EQ(WriteOwned(*arr), ArrImage(current));
}

INSTANTIATE_TEST_SUITE_P(ArrangementRecord, ArrVersionTest,
                         ::testing::Values(5001, 5002, 5003, 5004, 5005, 5006),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST(ArrangementRecord, OldIndoorBlocksAreConverted) {
    // Version 5003 of an Indoor file: kind 1 is a room block and the counts
    // and spacings were stored the other way round.
    ArrRecord a;
    a.tag = 5003;
    const auto arr = ReadOwned<CArr>(ArrImage(a));
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->GetKind(), static_cast<int16_t>(ArrKind::RoomBlock));
    // The record holds counts 4 and 2 and spacings 2.5 and 1.25. Both pairs must swap together, or
    // the block would change its shape.
    EXPECT_EQ(arr->GetCount1(), 2);
    EXPECT_EQ(arr->GetCount2(), 4);
    EXPECT_EQ(arr->GetSpacing1(), 1.25f);
    EXPECT_EQ(arr->GetSpacing2(), 2.5f);
    // Symmetry 2 keeps only the Y origin.
    EXPECT_EQ(arr->GetXOrigin(), 0.0f);
    EXPECT_EQ(arr->GetYOrigin(), 7.0f);

    // Kinds 1 and 2 trade meaning in the conversion: the old 1 became a room block and the old 2
    // is today's plain block.
    a.kind = 2;
    const auto old = ReadOwned<CArr>(ArrImage(a));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetKind(), static_cast<int16_t>(ArrKind::Block));

    // An Area file of the same version is taken as it is.
    a.kind = 1;
    const Bytes image = ArrImage(a);
    CObjArchive area(kArchiveRead, "", kFileKindArea, nullptr, 0, "");
    area.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    const auto kept = ReadArr(area);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetKind(), 1);
    EXPECT_EQ(kept->GetCount1(), 4);
}

TEST(ArrangementRecord, FirstVersionHasShortNameAndNoRadius) {
    ArrRecord a;
    a.tag = 5001;
    // Thirteen characters fill the old field of 13 to its last place, and all of them must come
    // back.
    a.name = "Thirteen char";
    a.kind = 4;
    const auto arr = ReadOwned<CArr>(ArrImage(a));
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->GetName(), "Thirteen char");
    EXPECT_EQ(arr->IsRoadGenerated(), 0);
    EXPECT_EQ(arr->GetFirstRadius(), 0.0f);
    EXPECT_EQ(arr->GetQuantity(), 1);
    EXPECT_EQ(arr->GetCount1(), 2); // swapped: an Indoor file
}

TEST(ArrangementRecord, GeneratedLuminairesOfOldVersionsAreDropped) {
    // Version 5004 stored its luminaires; they are read (their owner is the
    // project's luminaire list) but the arrangement keeps none.
    ArrRecord a;
    a.tag = 5004;
    // The ids 30 and 32 leave 31 and 33 for the luminaires' placements.
    a.generated = {30, 32};
    // Written back as the current version, without them.
    ArrRecord current = a;
    current.tag = CArr::kArchiveTag;
    current.generated.clear();
    // Old files carry either of two tags for the luminaire list, and both must be read alike.
    for (int16_t listTag : {kListTag, kListTagOld}) {
        a.listTag = listTag;
        const Bytes image = ArrImage(a);
        ImageReader r(image);
        const auto arr = ReadArr(r.ar);
        ASSERT_NE(arr, nullptr);
        EXPECT_EQ(r.ar.GetRemaining(), 0);
        // Only the two luminaires wait here. Their placements already belong to them and are not
        // counted.
        EXPECT_EQ(r.ar.CountUnclaimed(), 2) << "the luminaires await their owner";
        EXPECT_EQ(arr->GetQuantity(), 2);
        EXPECT_EQ(arr->IsRoadGenerated(), 1);
        EXPECT_EQ(WriteOwned(*arr), ArrImage(current));
    }
}

TEST(ArrangementRecord, MalformedRecordsFail) {
    ArrRecord a;
    // These are the nearest tags below and above the versions 5001 to 5006.
    for (int16_t tag : {5000, 5007}) {
        a.tag = tag;
        EXPECT_EQ(ReadOwned<CArr>(ArrImage(a)), nullptr) << tag;
    }
    a = ArrRecord();
    // The list is only written up to version 4, so a wrong list tag needs an old record to appear
    // in at all.
    a.tag = 5004;
    a.listTag = 12402;
    EXPECT_EQ(ReadOwned<CArr>(ArrImage(a)), nullptr);
    a = ArrRecord();
    // No record in the image has the id 9, so the reference to the luminaire type leads nowhere.
    a.typeId = 9;
    EXPECT_EQ(ReadOwned<CArr>(ArrImage(a)), nullptr);
    a = ArrRecord();
    // This reference does name a record, but one of another class. Finding the id is not enough;
    // the object's type must match too.
    a.typeId = 2; // names the frame placement
    EXPECT_EQ(ReadOwned<CArr>(ArrImage(a)), nullptr);
    Bytes cut = ArrImage(ArrRecord());
    cut.pop_back();
    EXPECT_EQ(ReadOwned<CArr>(cut), nullptr);
}

TEST(ListArr, FindsByTheWholeName) {
    CArr a, b;
    a.SetName("Row");
    b.SetName("Row 2");
    CListArr list;
    list.Add(&a);
    list.Add(&b);
    // "Row" comes first in the list and is the beginning of "Row 2". A comparison over the shorter
    // length would return the wrong arrangement here.
    EXPECT_EQ(list.FindByName("Row 2"), &b);
    EXPECT_EQ(list.FindByName("Row"), &a);
    // Upper and lower case are told apart, and an empty name finds nothing.
    EXPECT_EQ(list.FindByName("row"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

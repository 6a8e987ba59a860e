// The room: patch divisions of each accuracy against hand-run searches,
// patch counts that would not fit 16 bits, the checks of the room dialog,
// the solution storage, and the records of rooms and room results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "calc/laspack.h"
#include "calc/room.h"
#include "calc/room_results.h"

namespace {

// Builds a room through its setters, with the position, reflectances and zones of a new room. For
// kRoomAccuracyFree the divisions are not searched, so the caller sets them afterwards.
CRoom Sized(float width, float length, float height, int16_t accuracy) {
    CRoom room;
    room.SetAccuracy(accuracy);
    room.SetWidth(width);
    room.SetLength(length);
    room.SetHeight(height);
    return room;
}

// One room and the result expected of the division search. The count follows from the divisions as
// 2·(nx·ny + nz·(nx + ny)): 7, 4, 2 gives 2·(28 + 22) = 100.
struct DivisionCase {
    const char* name;
    float width, length, height;
    int16_t accuracy;
    int16_t nx, ny, nz;
    int32_t patches;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const DivisionCase& c, std::ostream* os) { *os << c.name; }
};

// Worked by hand through the search: the cube reaches 96 exactly; the
// 10 × 6 × 3 room and the cube at Medium end on their seventh overshoot
// (a cube has 6·n² patches, never 400).
const DivisionCase kDivisions[] = {
    {"cube_normal", 1, 1, 1, kRoomAccuracyNormal, 4, 4, 4, 96},
    {"hall_normal", 10, 6, 3, kRoomAccuracyNormal, 7, 4, 2, 100},
    {"cube_medium", 1, 1, 1, kRoomAccuracyMedium, 9, 9, 9, 486},
};

class DivisionTest : public ::testing::TestWithParam<DivisionCase> {};

} // namespace

TEST_P(DivisionTest, AccuracyGivesTheDivisions) {
    const DivisionCase& c = GetParam();
    const CRoom room = Sized(c.width, c.length, c.height, c.accuracy);
    EXPECT_EQ(room.GetDivisionsX(), c.nx);
    EXPECT_EQ(room.GetDivisionsY(), c.ny);
    EXPECT_EQ(room.GetDivisionsZ(), c.nz);
    EXPECT_EQ(room.GetPatchCount(), c.patches);
}

// The names become parts of test names, so they must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Room, DivisionTest, ::testing::ValuesIn(kDivisions),
                         [](const auto& info) { return std::string(info.param.name); });

// The 1000 × 0.1 × 0.1 room is the extreme case: square patches would put nearly all divisions
// along X. With X held at 100 and Y and Z equal, 3 divisions give 1218 patches and 4 give 1632,
// the first count to reach 1600.
TEST(Room, HighAccuracyStaysWithinTheSolverLimit) {
    for (const auto& [w, l, h] : {std::tuple{1.0f, 1.0f, 1.0f}, std::tuple{1000.0f, 0.1f, 0.1f},
                                  std::tuple{40.0f, 25.0f, 12.0f}}) {
        const CRoom room = Sized(w, l, h, kRoomAccuracyHigh);
        EXPECT_GE(room.GetPatchCount(), 1600);
        EXPECT_TRUE(room.IsPatchCountValid());
        EXPECT_LE(room.GetDivisionsX(), 100);
    }
}

// With free accuracy the setters take the divisions as given, and an excessive count is reported
// by IsPatchCountValid instead of being refused by a setter.
TEST(Room, FreeDivisionsAreCountedWithoutWrapping) {
    CRoom room = Sized(10, 6, 3, kRoomAccuracyFree);
    room.SetDivisionsX(100);
    room.SetDivisionsY(100);
    room.SetDivisionsZ(100);
    // 2·(100·100 + 100·200) = 60000, which would read as -5536 in 16 bits.
    EXPECT_EQ(room.GetPatchCount(), 60000);
    EXPECT_FALSE(room.IsPatchCountValid());
    room.SetDivisionsY(50);
    room.SetDivisionsX(50);
    room.SetDivisionsZ(25);
    // 2·(50·50 + 25·100) = 10000 is the highest count still accepted, so the limit is inclusive.
    EXPECT_EQ(room.GetPatchCount(), 10000);
    EXPECT_TRUE(room.IsPatchCountValid());
    room.SetDivisionsX(32767);
    room.SetDivisionsY(32767);
    // The exact count is 2·(32767² + 25·65534) = 2150629278, just beyond the 32-bit maximum. The
    // 25 along Z matters: without its share the sum would be 2147352578 and would still fit.
    EXPECT_EQ(room.GetPatchCount(), 2147483647) << "saturated, never negative";
    EXPECT_FALSE(room.IsPatchCountValid());
    // Divisions below 1 are refused.
    room.SetDivisionsZ(0);
    room.SetDivisionsX(-4);
    // A refused value leaves the previous one in place; it is not raised to 1.
    EXPECT_EQ(room.GetDivisionsZ(), 25);
    EXPECT_EQ(room.GetDivisionsX(), 32767);
}

// The divisions after the infinite width must equal those the finite 10 × 6 × 3 room had before
// it: 7 along X and 100 patches in total.
TEST(Room, AnInfiniteSideEndsTheSearchAtOnce) {
    CRoom room = Sized(10, 6, 3, kRoomAccuracyNormal);
    room.SetWidth(std::numeric_limits<float>::infinity());
    EXPECT_EQ(room.GetDivisionsX(), 7);
    EXPECT_EQ(room.GetPatchCount(), 100);
}

// A new room has no sides to search with, so a change of accuracy cannot derive divisions and the
// 3 set by hand stays. The solution still has to go, because it belongs to the former settings.
TEST(Room, WithoutDimensionsTheDivisionsStayButTheSolutionGoes) {
    CRoom room;
    room.SetAccuracy(kRoomAccuracyFree);
    room.SetDivisionsX(3);
    // Asserted, because the last check would pass trivially if no solution had been allocated.
    ASSERT_TRUE(room.AllocatePatches(room.GetPatchCount()));
    room.SetAccuracy(kRoomAccuracyHigh);
    EXPECT_EQ(room.GetDivisionsX(), 3);
    EXPECT_FALSE(room.HasSolution());
}

TEST(Room, ReflectancesAndChecks) {
    CRoom room = Sized(3, 4, 3, kRoomAccuracyNormal);
    // A reflectance that was not set reads as kFloatEpsilon, not as 0, and so does a surface index
    // past the last one, 5.
    EXPECT_EQ(room.GetReflectance(0), kFloatEpsilon);
    room.SetReflectance(1, 0.7f);
    EXPECT_EQ(room.GetReflectance(1), 0.7f);
    EXPECT_EQ(room.GetReflectance(6), kFloatEpsilon);

    // Starts at a value that is not a verdict, so the test sees that the check writes its code on
    // success too.
    int16_t code = -1;
    EXPECT_TRUE(room.CheckDimensions(code));
    EXPECT_EQ(code, kRoomDimensionsOk);
    room.SetBorderZones(1);
    // Zones 0 and 1 are taken off the width: 3 - 1.45 - 1.45 = 0.1 m remains, which is just
    // enough. With 1.46 below, 0.09 m remains.
    room.SetZone(0, 1.45f);
    room.SetZone(1, 1.45f);
    EXPECT_TRUE(room.CheckDimensions(code)) << "exactly 0.1 m left between the zones";
    room.SetZone(1, 1.46f);
    EXPECT_FALSE(room.CheckDimensions(code));
    EXPECT_EQ(code, kRoomZonesTooWide);
    // Zones 2 and 3 are taken off the length: 4 - 2.0 - 1.95 = 0.05 m remains. The width is still
    // too narrow as well, so both verdicts apply and the one reported is the length's.
    room.SetZone(2, 2.0f);
    room.SetZone(3, 1.95f);
    EXPECT_FALSE(room.CheckDimensions(code));
    EXPECT_EQ(code, kRoomZonesTooLong) << "the length's verdict replaces the width's";
    // With the border zones off, their widths no longer count, so the next verdict comes from the
    // height alone.
    room.SetBorderZones(0);
    room.SetHeight(0.05f);
    EXPECT_FALSE(room.CheckDimensions(code));
    EXPECT_EQ(code, kRoomDimensionOutOfRange);
    room.SetHeight(1001.0f);
    EXPECT_FALSE(room.CheckDimensions(code));

    room.SetHeight(3);
    // The plane may lie from the floor up to 0.1 m below the ceiling: at height 3, 2.9 passes and
    // 2.91 does not.
    room.SetWorkingPlaneHeight(2.9f);
    EXPECT_TRUE(room.IsWorkingPlaneValid()) << "0.1 m below the ceiling";
    room.SetWorkingPlaneHeight(2.91f);
    EXPECT_FALSE(room.IsWorkingPlaneValid());
    room.SetWorkingPlaneHeight(-0.01f);
    EXPECT_FALSE(room.IsWorkingPlaneValid());
}

TEST(Room, ContainmentIncludesTheWalls) {
    CRoom room = Sized(4, 5, 3, kRoomAccuracyNormal);
    // From this corner the 4 × 5 × 3 room reaches to (5, 7, 3), so the points below are its two
    // extreme corners and one just outside.
    room.SetPosition(CVector3D(1, 2, 0));
    EXPECT_TRUE(room.Contains(CVector3D(1, 2, 0)));
    EXPECT_TRUE(room.Contains(CVector3D(5, 7, 3)));
    EXPECT_FALSE(room.Contains(CVector3D(5.01f, 7, 3)));
    // This box equals the room and is given with its upper corner first. The next one ends at 6.9
    // along Y, while the room reaches 2 + 5 = 7.
    EXPECT_TRUE(room.LiesWithin(CVector3D(5, 7, 3), CVector3D(1, 2, 0)));
    EXPECT_FALSE(room.LiesWithin(CVector3D(1, 2, 0), CVector3D(5, 6.9f, 3)));
    EXPECT_TRUE(room.HasDimensions());
    EXPECT_FALSE(CRoom().HasDimensions());
}

// Patches are numbered surface by surface, and the layout, the areas and the reflectances must all
// use that one order, since they are combined by patch index.
TEST(Room, PatchLayoutCoversEverySurface) {
    const CRoom room = Sized(10, 6, 3, kRoomAccuracyNormal); // 7, 4, 2
    const auto start = room.GetSurfacePatchStart();
    // The surfaces come in pairs: twice nx·ny = 28, twice ny·nz = 8 and twice nx·nz = 14. The
    // seventh entry is the end of the last surface, so surface s holds the patches from start[s]
    // up to but not including start[s + 1].
    const std::array<int32_t, 7> expected = {0, 28, 56, 64, 72, 86, 100};
    EXPECT_EQ(start, expected);
    std::vector<float> areas(100);
    room.FillPatchAreas(areas.data());
    // The patch areas of a surface must add up to its full area: 10·6, 6·3 and 10·3, in the same
    // pairs as the layout.
    const double surface[6] = {60, 60, 18, 18, 30, 30};
    for (int s = 0; s < 6; ++s) {
        const double sum =
            std::accumulate(areas.begin() + start[s], areas.begin() + start[s + 1], 0.0);
        EXPECT_NEAR(sum, surface[s], 1e-4) << s;
    }
    CRoom reflecting(room);
    for (int s = 0; s < 6; ++s)
        reflecting.SetReflectance(s, 0.1f * (s + 1));
    std::vector<float> rho(100);
    reflecting.FillPatchReflectances(rho.data());
    // The indices sit on the borders of surfaces: 27 and 28 are the last patch of surface 0 and
    // the first of surface 1, 71 ends surface 3 and 99 ends surface 5.
    EXPECT_EQ(rho[0], 0.1f);
    EXPECT_EQ(rho[27], 0.1f);
    EXPECT_EQ(rho[28], 0.2f);
    EXPECT_EQ(rho[71], 0.4f);
    EXPECT_EQ(rho[99], 0.6f);
}

// Follows a solution through its life: refused sizes, allocation, the edits it survives and those
// that drop it.
TEST(Room, SolutionStorage) {
    CRoom room = Sized(10, 6, 3, kRoomAccuracyNormal);
    // Refused sizes on either side of the range must not leave a half-made solution behind, which
    // HasSolution checks next.
    EXPECT_FALSE(room.AllocatePatches(0));
    EXPECT_FALSE(room.AllocatePatches(kMaxRoomPatches + 1));
    EXPECT_FALSE(room.HasSolution());
    ASSERT_TRUE(room.AllocatePatches(room.GetPatchCount()));
    EXPECT_TRUE(room.HasSolution());
    EXPECT_EQ(room.GetAllocatedPatchCount(), 100);
    ASSERT_NE(room.GetPatchMatrix(), nullptr);
    EXPECT_EQ(Q_GetDim(room.GetPatchMatrix()), 100u);
    // In LASPack a symmetric matrix stores one triangle and its operations supply the other, so
    // filling code must write one half alone.
    EXPECT_EQ(room.GetPatchMatrix()->Symmetry, True);
    EXPECT_EQ(room.GetPatchMatrix()->Name, "pM");

    // Settings that leave the geometry keep the solution; the others drop it.
    CRoom edited(room);
    EXPECT_FALSE(edited.HasSolution()) << "a copy has no solution";
    edited.SetPosition(CVector3D(1, 1, 0));
    edited.SetWorkingPlaneHeight(0.85f);
    edited.SetComputeUGR(0);
    // Assign must keep the target's own solution although the source has none; what decides is
    // whether the settings behind the solution differ.
    room.Assign(edited);
    EXPECT_TRUE(room.HasSolution());
    edited.SetReflectance(2, 0.5f);
    room.Assign(edited);
    EXPECT_FALSE(room.HasSolution());
    EXPECT_EQ(room.GetReflectance(2), 0.5f);

    // The previous Assign dropped the solution, so a new one is needed to test the setters
    // themselves.
    ASSERT_TRUE(room.AllocatePatches(100));
    room.SetReflectance(2, 0.5f); // the same value
    EXPECT_TRUE(room.HasSolution());
    room.SetWidth(11);
    EXPECT_FALSE(room.HasSolution());

    // Subdivisions split each patch further along the axes: divisions of 7, 4, 2 would become 21,
    // 8, 4 and give 2·(168 + 4·29) = 568 fine patches.
    room.SetSubDivisions(3, 2, 2);
    // X = nx·3, Y = ny·2, Z = nz·2.
    const int32_t x = room.GetDivisionsX() * 3, y = room.GetDivisionsY() * 2,
                  z = room.GetDivisionsZ() * 2;
    EXPECT_EQ(room.GetFinePatchCount(), 2 * (x * y + z * (x + y)));
}

// --- records ------------------------------------------------------------------------------

namespace {

// The stored form of a room, with defaults that agree with each other: a 10 × 6 × 3 room at Normal
// accuracy has 7, 4, 2 divisions and 100 patches. Tests change single fields from here.
struct RoomRecord {
    int32_t id = 1;
    int16_t tag = CRoom::kArchiveTag;
    float reflectances[6] = {0.2f, 0.7f, 0.5f, 0.5f, 0.45f, 0.55f};
    float width = 10, length = 6, height = 3, plane = 0.85f;
    CVector3D position = {1, 2, 0.5f};
    float required = 500;
    int16_t computeUGR = 1, accuracy = kRoomAccuracyNormal;
    int16_t divisions[3] = {7, 4, 2};
    int16_t sub[3] = {3, 3, 3};
    // The record holds the patch count in 16 bits, so larger counts wrap in it.
    int16_t patches = 100;
    int16_t zonesOn = 1;
    float zones[4] = {0.5f, 0.5f, 0.25f, 0.75f};
};

// Writes a room record as the version in m.tag lays it out, so old files can be built by changing
// the tag alone. The order of the calls is the file format. It returns r, so calls can be chained.
RawImage& AppendRoom(RawImage& r, const RoomRecord& m) {
    r.Record(m.id, m.tag);
    for (float v : m.reflectances)
        r.Float(v);
    r.Float(m.width).Float(m.length).Float(m.height).Float(m.plane);
    // The position entered the record with 7103 and the UGR switch with 7104; older records go
    // straight on to the next field.
    if (m.tag >= 7103)
        r.Vector(m.position.x, m.position.y, m.position.z);
    r.Float(m.required);
    if (m.tag >= 7104)
        r.Short(m.computeUGR);
    r.Short(m.accuracy);
    for (int16_t v : m.divisions)
        r.Short(v);
    for (int16_t v : m.sub)
        r.Short(v);
    r.Short(m.patches);
    // Filler that the reader has to skip: 12 bytes in 7102, 2 bytes from 7103 to 7105 and none
    // from 7106 on. A wrong length would shift the zones behind it.
    if (m.tag == 7102)
        r.Raw(Bytes(12, 0));
    else if (m.tag <= 7105)
        r.Raw(Bytes(2, 0));
    r.Short(m.zonesOn);
    for (float v : m.zones)
        r.Float(v);
    return r;
}

// Puts the object id in front of the record, as an owner's reference does. The record header then
// repeats the id along with the tag.
Bytes RoomImage(const RoomRecord& m) {
    RawImage r;
    r.Long(m.id);
    return AppendRoom(r, m).Get();
}

// Compares exactly, as these floats pass through the file unchanged. Accuracy, position and the
// UGR switch depend on the record's version, so the callers check them.
void ExpectRoom(const CRoom& room, const RoomRecord& m) {
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(room.GetReflectance(s), m.reflectances[s]);
    EXPECT_EQ(room.GetWidth(), m.width);
    EXPECT_EQ(room.GetLength(), m.length);
    EXPECT_EQ(room.GetHeight(), m.height);
    EXPECT_EQ(room.GetWorkingPlaneHeight(), m.plane);
    EXPECT_EQ(room.GetRequiredIlluminance(), m.required);
    EXPECT_EQ(room.GetDivisionsX(), m.divisions[0]);
    EXPECT_EQ(room.GetDivisionsY(), m.divisions[1]);
    EXPECT_EQ(room.GetDivisionsZ(), m.divisions[2]);
    EXPECT_EQ(room.GetSubDivisionsX(), m.sub[0]);
    EXPECT_EQ(room.GetBorderZones(), m.zonesOn);
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(room.GetZone(z), m.zones[z]);
    // A solution is not part of the record, so a room just read has to be solved again.
    EXPECT_FALSE(room.HasSolution());
}

// Pairs the accuracy number in the file with the one the room must report after reading.
// computeUGR and hasPosition tell what remains when the version lacks those fields.
struct RoomVersionCase {
    const char* name;
    int16_t tag;
    int16_t storedAccuracy, accuracy;
    int16_t computeUGR;
    bool hasPosition;
    friend void PrintTo(const RoomVersionCase& c, std::ostream* os) { *os << c.name; }
};

// Up to 7104 the accuracy used another numbering, in which 1, 2, 3 become 4, 1, 2 and 4 stays 4.
// From 7105 on the number is taken as it stands.
const RoomVersionCase kRoomVersions[] = {
    {"v7106", 7106, 2, 2, 1, true},
    {"v7105_keeps_accuracy", 7105, 2, 2, 1, true},
    {"v7104_converts_2_to_normal", 7104, 2, 1, 1, true},
    {"v7104_converts_1_to_free", 7104, 1, 4, 1, true},
    {"v7104_converts_3_to_medium", 7104, 3, 2, 1, true},
    {"v7103_without_ugr_switch", 7103, 4, 4, 0, true},
    {"v7102_without_position", 7102, 2, 1, 0, false},
};

class RoomVersionTest : public ::testing::TestWithParam<RoomVersionCase> {};

} // namespace

TEST_P(RoomVersionTest, ReadsAndWritesBackAsCurrent) {
    const RoomVersionCase& c = GetParam();
    RoomRecord m;
    m.tag = c.tag;
    m.accuracy = c.storedAccuracy;
    const Bytes image = RoomImage(m);
    ImageReader r(image);
    int32_t id = 0;
    // The leading reference id has to be consumed first; the object header follows it, and the
    // body follows the header.
    ASSERT_TRUE(r.ar.ReadLong(&id));
    // A room that already has a position keeps it when the record has none.
    CRoom room;
    room.SetPosition(CVector3D(9, 9, 9));
    ASSERT_EQ(r.ar.ReadObjectHeader(&room), c.tag);
    ASSERT_TRUE(room.ReadBody(r.ar, c.tag));
    // Nothing may remain: this shows that the reader skipped exactly the filler of this version.
    EXPECT_EQ(r.ar.GetRemaining(), 0);
    // The stored 7, 4, 2 must come back whatever accuracy was read, so the reader keeps divisions
    // that are in range and does not search anew.
    ExpectRoom(room, m);
    EXPECT_EQ(room.GetAccuracy(), c.accuracy);
    EXPECT_EQ(room.GetComputeUGR(), c.computeUGR);
    EXPECT_TRUE(room.GetPosition() == (c.hasPosition ? m.position : CVector3D(9, 9, 9)));

    // The expected rewrite has the current tag and layout, with the converted accuracy and the
    // values the room ended up with for fields its old record lacked.
    RoomRecord current = m;
    current.tag = CRoom::kArchiveTag;
    current.accuracy = c.accuracy;
    current.computeUGR = c.computeUGR;
    current.position = room.GetPosition();
    EXPECT_EQ(WriteOwned(room), RoomImage(current));
}

INSTANTIATE_TEST_SUITE_P(Room, RoomVersionTest, ::testing::ValuesIn(kRoomVersions),
                         [](const auto& info) { return std::string(info.param.name); });

// A room can be created through its owner's reference or read into an existing object; both ways
// must accept the same bytes and give the same room.
TEST(RoomRecord, FactoryAndHeaderReadersAgree) {
    const RoomRecord m;
    const auto room = ReadOwned<CRoom>(RoomImage(m));
    ASSERT_NE(room, nullptr);
    ExpectRoom(*room, m);
    // Read with its own header, as an owner that holds the room by value.
    const Bytes image = RoomImage(m);
    ImageReader r(image);
    int32_t id = 0;
    CRoom held;
    ASSERT_TRUE(r.ar.ReadLong(&id) && held.Read(r.ar));
    ExpectRoom(held, m);
}

// The 16-bit count in the record is not relied on: the room works it out again from 7, 4, 2.
TEST(RoomRecord, PatchCountComesFromTheDivisions) {
    RoomRecord m;
    m.patches = -5536; // 60000 wrapped; the divisions give 100
    const auto room = ReadOwned<CRoom>(RoomImage(m));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetPatchCount(), 100);
}

namespace {

// The accepted tags run from 7102 to 7106; these two lie directly on either side. The record is
// reset in between, so the tag is all that differs from a good one.
std::vector<ImageCase> BadRooms() {
    std::vector<ImageCase> cases;
    const auto add = [&](const char* name, const RoomRecord& m) {
        cases.push_back({name, RoomImage(m)});
    };
    RoomRecord m;
    m.tag = 7101;
    add("tag_7101", m);
    m = RoomRecord();
    m.tag = 7107;
    add("tag_7107", m);
    return cases;
}

class BadRoomTest : public ::testing::TestWithParam<ImageCase> {};

} // namespace

TEST_P(BadRoomTest, IsRefused) {
    EXPECT_EQ(ReadOwned<CRoom>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RoomRecord, BadRoomTest, ::testing::ValuesIn(BadRooms()), CaseName);

// Divisions the inter-reflection cannot work with (none along an axis, more
// patches than it takes) and a required illuminance the room page would
// not take are settings out of their ranges: the room reads, with a new
// room's accuracy and the divisions it gives this room, or a new room's
// required illuminance (none), and keeps everything else; its patch count
// never wraps.
TEST(RoomRecord, SettingsOutsideTheirRangesReadAsANewRooms) {
    // Has the same sides as the rooms read below but does not come from a file, so its divisions
    // are what the search must give when the stored ones are rejected.
    CRoom normal;
    normal.SetWidth(10);
    normal.SetLength(6);
    normal.SetHeight(3);
    ASSERT_EQ(normal.GetAccuracy(), kRoomAccuracyNormal);
    // The casts store the count as a 16-bit file would hold it. 51, 50, 25 gives 2·(2550 + 25·101)
    // = 10150, just over the limit, and 50, 50, 25 gives exactly 10000, which is kept.
    const struct {
        const char* name;
        int16_t divisions[3];
        int16_t patches;
        float required;
        bool divisionsKept, requiredKept;
    } cases[] = {
        {"divisions_of_60000_patches",
         {100, 100, 100},
         static_cast<int16_t>(60000),
         500,
         false,
         true},
        {"just_over_10000_patches", {51, 50, 25}, static_cast<int16_t>(10150), 500, false, true},
        {"no_divisions_along_y", {7, 0, 2}, 100, 500, false, true},
        {"negative_divisions", {7, 4, -3}, 100, 500, false, true},
        {"ten_thousand_patches", {50, 50, 25}, 10000, 500, true, true},
        {"required_below_0", {7, 4, 2}, 100, -1.0f, true, false},
        {"required_above_the_page", {7, 4, 2}, 100, 100001.0f, true, false},
        {"required_not_a_number", {7, 4, 2}, 100, NAN, true, false},
        {"required_highest", {7, 4, 2}, 100, kMaxRequiredIlluminance, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRecord m;
        // Free differs from a new room's Normal, so the accuracy read back shows whether the
        // stored divisions were kept or replaced.
        m.accuracy = kRoomAccuracyFree;
        std::copy(std::begin(c.divisions), std::end(c.divisions), m.divisions);
        m.patches = c.patches;
        m.required = c.required;
        const auto room = ReadOwned<CRoom>(RoomImage(m));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetWidth(), 10.0f);
        // The last zone is the last field of the record, so its value shows that reading went on
        // in step after a setting was replaced.
        EXPECT_EQ(room->GetZone(3), 0.75f);
        // The case that is not a number expects the default, so NaN is not compared with itself,
        // which would be unequal.
        EXPECT_EQ(room->GetRequiredIlluminance(),
                  c.requiredKept ? c.required : kDefaultRequiredIlluminance);
        const CRoom& expected = c.divisionsKept ? *room : normal;
        EXPECT_EQ(room->GetAccuracy(), c.divisionsKept ? kRoomAccuracyFree : kRoomAccuracyNormal);
        if (c.divisionsKept) {
            EXPECT_EQ(room->GetDivisionsZ(), c.divisions[2]);
        }
        EXPECT_EQ(room->GetDivisionsX(), expected.GetDivisionsX());
        EXPECT_EQ(room->GetDivisionsY(), expected.GetDivisionsY());
        EXPECT_EQ(room->GetDivisionsZ(), expected.GetDivisionsZ());
        const int32_t nx = c.divisions[0], ny = c.divisions[1], nz = c.divisions[2];
        EXPECT_EQ(room->GetPatchCount(),
                  c.divisionsKept ? 2 * (nx * ny + nz * (nx + ny)) : normal.GetPatchCount());
        EXPECT_LE(room->GetPatchCount(), kMaxRoomPatches);
    }
}

TEST(RoomRecord, ReflectancesFromAFileAreBroughtIntoTheDialogsRange) {
    // 1 or more would make the inter-reflection system singular (the solve
    // then runs all its iterations), below 0 would give negative light.
    RoomRecord m;
    const float stored[6] = {1.0f, 1.7f, -0.2f, 0.5f, 0.95f, 0.0f};
    // 1.0 and 1.7 come down to the maximum, -0.2 and 0.0 go up to the minimum, while 0.5 and 0.95
    // lie within the range and stay as stored.
    const float read[6] = {kMaxRoomReflectance, kMaxRoomReflectance, kMinReflectance, 0.5f, 0.95f,
                           kMinReflectance};
    std::copy(std::begin(stored), std::end(stored), m.reflectances);
    const auto room = ReadOwned<CRoom>(RoomImage(m));
    ASSERT_NE(room, nullptr);
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(room->GetReflectance(s), read[s]) << "surface " << s;
    // Not a number is no reflectance: the file is damaged.
    m.reflectances[3] = NAN;
    // NaN compares false with both limits, so it needs a refusal of its own and cannot be left to
    // the range limits.
    EXPECT_EQ(ReadOwned<CRoom>(RoomImage(m)), nullptr);
}

// --- room results ---------------------------------------------------------------------------

namespace {

const float kIlluminances[6] = {310, 120, 150, 140, 160, 130};
// These agree with the illuminances and the reflectances of RoomRecord through L = ρ·E/π: for
// surface 0, 0.2·310/π = 19.7.
const float kLuminances[6] = {19.7f, 26.7f, 23.9f, 22.3f, 22.9f, 22.8f};

} // namespace

// Surface values, patch values and UGR carry separate valid flags, and the results count as
// computed once the three are set. Invalidate clears the flags but leaves the numbers, so code
// must ask IsComputed before using them.
TEST(RoomResults, ComputedOnlyWithAllThreeParts) {
    CRoom room;
    CRoomResults results(&room);
    EXPECT_EQ(results.GetRoom(), &room);
    EXPECT_FALSE(results.IsComputed());
    results.SetSurfaceValues(kIlluminances, kLuminances);
    const float patches[3] = {1, 2, 3};
    results.SetPatchValues(patches, 3);
    EXPECT_FALSE(results.IsComputed());
    results.SetUGR(18.5f);
    EXPECT_TRUE(results.IsComputed());
    EXPECT_EQ(results.GetIlluminance(0), 310.0f);
    EXPECT_EQ(results.GetLuminance(5), 22.8f);
    EXPECT_EQ(results.GetPatchValueCount(), 3);
    results.Invalidate();
    EXPECT_FALSE(results.IsComputed());
    EXPECT_EQ(results.GetIlluminance(0), 310.0f) << "the values stay";
    EXPECT_EQ(results.GetUGR(), 18.5f);
}

TEST(RoomResultsRecord, WithoutARoomOnlyTheFlagsAndAZeroId) {
    CRoomResults results;
    results.SetSurfaceValues(kIlluminances, kLuminances);
    // A negative UGR still counts as set: validity lies in the flag, not in the value.
    results.SetUGR(-1.0f);
    // The reference id, the header, the flags for surface values and UGR, and a room id of 0. The
    // record ends there, so the values set above are not written and the flags come back without
    // them.
    const Bytes expected = RawImage().Long(1).Record(1, 7004).Short(1).Short(1).Long(0).Get();
    EXPECT_EQ(WriteOwned(results), expected);
    const auto back = ReadOwned<CRoomResults>(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRoom(), nullptr);
    EXPECT_EQ(back->AreSurfaceValuesValid(), 1);
    EXPECT_EQ(back->IsUGRValid(), 1);
}

TEST(RoomResultsRecord, ReadBackWithoutPatchValues) {
    CRoom room = Sized(10, 6, 3, kRoomAccuracyNormal);
    CRoomResults results(&room);
    results.SetSurfaceValues(kIlluminances, kLuminances);
    std::vector<float> patches(100, 42.0f);
    results.SetPatchValues(patches.data(), 100);
    results.SetUGR(19.25f);
    const Bytes image = WriteOwned(results);

    ImageReader r(image);
    CRoomResults* raw = nullptr;
    ASSERT_TRUE(ReadOwnedReference(r.ar, raw));
    std::unique_ptr<CRoomResults> back(raw);
    // Reading the results also creates the room they refer to, but they merely point to it. The
    // archive lists it as unclaimed until someone takes it over; here the test claims it and frees
    // it through its own unique_ptr.
    ASSERT_NE(back->GetRoom(), nullptr);
    // The room is the project's, not the results'.
    EXPECT_EQ(r.ar.CountUnclaimed(), 1);
    ASSERT_TRUE(r.ar.Claim(back->GetRoom()));
    std::unique_ptr<CRoom> ownedRoom(back->GetRoom());
    EXPECT_EQ(ownedRoom->GetPatchCount(), 100);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(back->GetIlluminance(s), kIlluminances[s]);
        EXPECT_EQ(back->GetLuminance(s), kLuminances[s]);
    }
    EXPECT_EQ(back->GetUGR(), 19.25f);
    EXPECT_EQ(back->AreSurfaceValuesValid(), 1);
    EXPECT_EQ(back->IsUGRValid(), 1);
    // Patch values are not in the record, so results read from a file do not count as computed
    // until the patches are calculated again.
    EXPECT_EQ(back->ArePatchValuesValid(), 0);
    EXPECT_EQ(back->GetPatchValueCount(), 0);
    EXPECT_FALSE(back->IsComputed());
    // Writing again gives the same bytes, so the missing patch values leave no trace in the
    // record.
    EXPECT_EQ(WriteOwned(*back), image);
}

TEST(RoomResultsRecord, OlderVersions) {
    // 7003: flags, room id, values, the room's record; no UGR.
    RawImage v3;
    // The one flag is for the surface values. The room has id 2, as 1 is taken by the results
    // themselves, and its record must carry that same id.
    v3.Long(1).Record(1, 7003).Short(1).Long(2);
    for (float v : kIlluminances)
        v3.Float(v);
    for (float v : kLuminances)
        v3.Float(v);
    AppendRoom(v3, [] {
        RoomRecord m;
        m.id = 2;
        return m;
    }());
    // 7002: flag, 2 ignored, values, 4 + 2 ignored, then the room id and record.
    RawImage v2;
    v2.Long(1).Record(1, 7002).Short(1).Short(0);
    for (float v : kIlluminances)
        v2.Float(v);
    for (float v : kLuminances)
        v2.Float(v);
    // In this version the room id stands behind the values, after 6 bytes to skip, whereas 7003
    // has it in front of them.
    v2.Long(0).Short(0).Long(2);
    AppendRoom(v2, [] {
        RoomRecord m;
        m.id = 2;
        return m;
    }());
    for (const Bytes& image : {v3.Get(), v2.Get()}) {
        ImageReader r(image);
        CRoomResults* raw = nullptr;
        ASSERT_TRUE(ReadOwnedReference(r.ar, raw));
        std::unique_ptr<CRoomResults> back(raw);
        ASSERT_TRUE(r.ar.Claim(back->GetRoom()));
        std::unique_ptr<CRoom> room(back->GetRoom());
        // Both layouts must be used up exactly, including the room's record at the end.
        EXPECT_EQ(r.ar.GetRemaining(), 0);
        EXPECT_EQ(back->GetIlluminance(3), 140.0f);
        EXPECT_EQ(back->GetLuminance(1), 26.7f);
        EXPECT_EQ(back->AreSurfaceValuesValid(), 1);
        EXPECT_EQ(back->IsUGRValid(), 0);
        EXPECT_EQ(room->GetWidth(), 10.0f);
        // Written back as the current version, with no UGR.
        RawImage current;
        current.Long(1).Record(1, 7004).Short(1).Short(0).Long(2);
        for (float v : kIlluminances)
            current.Float(v);
        for (float v : kLuminances)
            current.Float(v);
        // The UGR keeps its place in the record even when its flag is 0, and is then written as 0,
        // so the room's record starts at the same offset either way.
        current.Float(0);
        RoomRecord m;
        m.id = 2;
        AppendRoom(current, m);
        EXPECT_EQ(WriteOwned(*back), current.Get());
    }
}

TEST(RoomResultsRecord, MalformedRecordsFail) {
    // A room id without a record, a room id naming the results themselves,
    // and unknown versions.
    RawImage missing;
    // The 52 zero bytes stand for the 6 illuminances, 6 luminances and the UGR at 4 bytes each.
    // The values are thus complete, and reading fails at the room's record that should follow.
    missing.Long(1).Record(1, 7004).Short(1).Short(1).Long(5).Raw(Bytes(52, 0));
    EXPECT_EQ(ReadOwned<CRoomResults>(missing.Get()), nullptr);
    RawImage self;
    // Id 1 is already the results object, which is not a room, so the reference must not be
    // resolved to it.
    self.Long(1).Record(1, 7004).Short(1).Short(1).Long(1).Raw(Bytes(52, 0));
    EXPECT_EQ(ReadOwned<CRoomResults>(self.Get()), nullptr);
    // Accepted tags run from 7002 to 7004. The body is that of valid results without a room, so
    // the tag alone causes the refusal.
    for (int16_t tag : {7001, 7005}) {
        RawImage r;
        r.Long(1).Record(1, tag).Short(1).Short(1).Long(0);
        EXPECT_EQ(ReadOwned<CRoomResults>(r.Get()), nullptr) << tag;
    }
}

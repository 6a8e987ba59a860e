// Switching modes: the member lists with their levels and growth, power and
// upward light ratio of dimmed members against hand sums, room results of
// copies, and the records of every version with their member lists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

// Flux sums of the one-degree zones against their integrals.
constexpr double kRatioTolerance = 1e-4;

// Lambertian, 1000 lm per 1000 lm of lamp flux: all of it in the hemisphere
// the luminaire faces.
CLumDat* FullLambertian(float lampFlux) {
    // A Lambertian intensity I0·cos g puts π·I0 into its hemisphere, so I0 = 1000/π gives the 1000
    // lm. Beyond g = π/2 the cosine turns negative, which is why the curve is cut to 0 there.
    return RotationalDataSet(
        [](double g) { return g <= kPi / 2 ? 1000.0 / kPi * std::cos(g) : 0.0; }, lampFlux, 1);
}

} // namespace

// Each time the list is full, the capacity goes from c to c + c/2 + 4 in whole numbers: 0 gives 4,
// 4 gives 4 + 2 + 4 = 10, and 10 gives 10 + 5 + 4 = 19. Eleven members are the fewest that reach
// the third step.
TEST(SwiModMembers, GrowsByHalfPlusFour) {
    CSwiModMemberList<CLum> list;
    // Sized up front, because the list keeps the addresses of the luminaires and a vector that
    // grew would move them.
    std::vector<CLum> lums(11);
    std::vector<int16_t> capacities;
    for (CLum& lum : lums) {
        ASSERT_TRUE(list.Add(&lum, 0.5f, 1));
        // Notes a capacity only when it changes, so the vector ends up as the sequence of growth
        // steps.
        if (capacities.empty() || capacities.back() != list.GetCapacity())
            capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int16_t>{4, 10, 19}));
    EXPECT_EQ(list.GetCount(), 11);
    // A null member is refused with false.
    EXPECT_FALSE(list.Add(nullptr, 1.0f, 0));
}

// Entries are parallel triples of pointer, level and flag, and every operation has to keep the
// three together. The sequence passes through duplicates, indices out of range, a removal in the
// middle and lookups of a non-member before it copies the list.
TEST(SwiModMembers, RemoveFindAndLevels) {
    CLum a, b, c, outsider;
    CSwiModMemberList<CLum> list;
    list.Add(&a, 0.25f, 1);
    list.Add(&b, 0.5f, 0);
    list.Add(&c, 0.75f, 1);
    // The same luminaire may be entered twice. The entries are now a, b, c, a, and lookups by
    // pointer meet the last one first, hence index 3 and level 0.1 rather than index 0 and 0.25.
    list.Add(&a, 0.1f, 1);
    EXPECT_EQ(list.Find(&a), 3) << "searched from the last";
    EXPECT_EQ(list.GetLevelOf(&a), 0.1f);
    // With four entries, 4 is one past the end and -1 lies before the start; both calls leave the
    // list as it is.
    list.RemoveAt(4);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 4);
    // Takes out b and closes the gap: c moves from index 2 to 1 and must bring its level 0.75 and
    // flag 1 along.
    list.RemoveAt(1);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(1), &c);
    EXPECT_EQ(list.GetLevel(1), 0.75f);
    EXPECT_EQ(list.GetFlag(1), 1);
    list.SetLevel(1, 0.3f);
    list.SetFlag(1, 0);
    EXPECT_EQ(list.GetLevelOf(&c), 0.3f);
    EXPECT_EQ(list.GetFlagOf(&c), 0);
    // A luminaire that is no member is at full output, undimmed.
    EXPECT_EQ(list.Find(&outsider), -1);
    // The defaults of a non-member are level 1.0 and flag 0, so a caller need not call Find first.
    EXPECT_EQ(list.GetLevelOf(&outsider), 1.0f);
    EXPECT_EQ(list.GetFlagOf(&outsider), 0);
    list.SetLevel(7, 0.9f); // nothing to set

    // The copy takes over the entries as they stand after the changes: a at 0.25, c at 0.3, a at
    // 0.1.
    const CSwiModMemberList<CLum> copy(list);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(2), &a);
    EXPECT_EQ(copy.GetLevel(2), 0.1f);
    // Emptying the source shows that the copy has storage of its own, and the assignment below
    // then has to bring all three entries back into an empty list.
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    list = copy;
    EXPECT_EQ(list.GetFlag(0), 1);
    // Source and target are the same object here. An assignment that cleared its own entries
    // before copying would end with none instead of three.
    list = std::as_const(list); // assigned to itself
    EXPECT_EQ(list.GetCount(), 3);
}

// --- power and upward light ---------------------------------------------------------

TEST(SwiMod, PowerIsKnownOnlyUndimmed) {
    // The pointer d stays in use after TypeOf: clearing the power through it further down has to
    // show in the mode, which reaches the data set by way of the luminaires' type.
    auto* d = IsotropicDataSet(1000);
    d->SetPowerConsumption(58.0f);
    auto type = TypeOf(d);
    CLum lum(CVector3D(), type.get());
    // With this symmetry lum stands for two luminaires, so together with other the mode has three,
    // the factor in the power sum below.
    ASSERT_TRUE(lum.SetSymmetry(1, 2, 0));
    CLum other(CVector3D(), type.get());
    CSwiMod mode(nullptr, "Evening", 2000, 1);
    EXPECT_TRUE(mode.IsPowerKnown()) << "no members";
    EXPECT_EQ(mode.GetTotalPower(), 0.0f);
    // Flag 1 with a level below 1 is what makes the power unknown. The second member has flag 1 as
    // well, but at level 1.0 it does not stand in the way once the first one's flag is cleared.
    mode.GetLums().Add(&lum, 0.5f, 1);
    mode.GetLums().Add(&other, 1.0f, 1);
    EXPECT_FALSE(mode.IsPowerKnown());
    // Clears the flag and leaves the level at 0.5, so the two conditions are told apart.
    mode.GetLums().SetFlag(0, 0);
    EXPECT_TRUE(mode.IsPowerKnown()) << "the level of an undimmed member does not count";
    EXPECT_EQ(mode.GetTotalPower(), 3 * 58.0f) << "levels are not applied";
    // No member is dimmed any more, yet a type without a power figure is enough to make the total
    // unknown.
    d->ClearPowerConsumption();
    EXPECT_FALSE(mode.IsPowerKnown());
}

// The ratio is U/T, the upward flux over the total flux of the luminaires, each weighted by its
// flux factors, its level if its flag is set, and the number of its mirror images.
TEST(SwiMod, UpwardLightRatioOfDimmedMembers) {
    // A: isotropic, 500 lm up and 500 lm down, flux factors 0.5 × 0.5.
    // B: Lambertian facing up, 1000 lm up.
    auto isotropic = TypeOf(IsotropicDataSet(1000));
    // The two factors multiply, so this type gives 0.5 · 0.5 = 0.25 of its flux: 125 lm up out of
    // 250 lm.
    isotropic->SetFluxFactor1(0.5f);
    isotropic->SetFluxFactor2(0.5f);
    auto lambertian = TypeOf(FullLambertian(1000));
    CLum a(CVector3D(), isotropic.get());
    CLum b(CVector3D(), lambertian.get());
    // Turned over by π, so the hemisphere it lights lies above the horizon and its whole flux
    // counts as upward.
    b.SetAngles(0, kPi, 0, 0);
    CArr arr;

    CSwiMod mode;
    EXPECT_EQ(mode.GetUpwardLightRatio(), 0.0f) << "no members";
    mode.GetArrs().Add(&arr, 0.2f, 1);
    EXPECT_EQ(mode.GetUpwardLightRatio(), 0.0f) << "arrangements do not count";
    mode.GetLums().Add(&a, 1.0f, 0);
    mode.GetLums().Add(&b, 0.5f, 1);
    // U = 0.25·500 + 0.5·1000 = 625, T = 0.25·1000 + 0.5·1000 = 750.
    EXPECT_NEAR(mode.GetUpwardLightRatio(), 625.0 / 750.0, kRatioTolerance);
    // The stored level stays 0.5 but no longer applies once the flag is 0, as with the power.
    mode.GetLums().SetFlag(1, 0);
    // B at full output: U = 1125, T = 1250.
    EXPECT_NEAR(mode.GetUpwardLightRatio(), 1125.0 / 1250.0, kRatioTolerance);
    // A mirrored counts twice: U = 250 + 1000, T = 500 + 1000.
    ASSERT_TRUE(a.SetSymmetry(1, 3, 0));
    EXPECT_NEAR(mode.GetUpwardLightRatio(), 1250.0 / 1500.0, kRatioTolerance);

    // Nothing emitted at all: 0.
    auto dark = TypeOf(RotationalDataSet([](double) { return 0.0; }, 1000, 1));
    CLum off(CVector3D(), dark.get());
    CSwiMod darkMode;
    darkMode.GetLums().Add(&off, 1.0f, 0);
    // The total flux is 0, so the quotient would be 0/0; the ratio has to come out as a plain 0
    // and not as a NaN.
    EXPECT_EQ(darkMode.GetUpwardLightRatio(), 0.0f);
}

// --- room results ---------------------------------------------------------------------

TEST(SwiMod, RoomResultsOfNewAndCopiedModes) {
    CRoom room;
    // Names are cut to 24 characters. A mode constructed with a room has its results object at
    // once, still without values.
    CSwiMod mode(&room, std::string(30, 'M'), 4000, 1);
    EXPECT_EQ(mode.GetName(), std::string(24, 'M'));
    ASSERT_NE(mode.GetRoomResults(), nullptr);
    EXPECT_EQ(mode.GetRoomResults()->GetRoom(), &room);
    // One value for each of the six room surfaces; the same array serves for both quantities that
    // SetSurfaceValues takes, and again as six patch values.
    const float values[6] = {1, 2, 3, 4, 5, 6};
    mode.GetRoomResults()->SetSurfaceValues(values, values);
    mode.GetRoomResults()->SetPatchValues(values, 6);
    mode.GetRoomResults()->SetUGR(19.0f);
    ASSERT_TRUE(mode.GetRoomResults()->IsComputed());
    CLum lum;
    CArr arr;
    mode.GetLums().Add(&lum, 0.4f, 1);
    mode.GetArrs().Add(&arr, 0.6f, 1);

    // A copy takes the name, hours, dimming and both member lists, but gets a results object of
    // its own. That object refers to the same room and starts uncomputed, so the copy has to be
    // calculated before its figures can be used.
    const CSwiMod copy(mode);
    EXPECT_EQ(copy.GetName(), mode.GetName());
    EXPECT_EQ(copy.GetHours(), 4000.0f);
    EXPECT_EQ(copy.GetDimming(), 1);
    EXPECT_EQ(copy.GetLums().GetLevelOf(&lum), 0.4f);
    EXPECT_EQ(copy.GetArrs().GetLevelOf(&arr), 0.6f);
    ASSERT_NE(copy.GetRoomResults(), nullptr);
    EXPECT_NE(copy.GetRoomResults(), mode.GetRoomResults());
    EXPECT_EQ(copy.GetRoomResults()->GetRoom(), &room);
    EXPECT_FALSE(copy.GetRoomResults()->IsComputed());

    CListSwiMod modes;
    modes.Add(&mode);
    // Invalidating through the list reaches the mode itself. The results object remains, and only
    // its computed state is lost.
    modes.InvalidateRoomResults();
    EXPECT_FALSE(mode.GetRoomResults()->IsComputed());
    // The name searched for counts up to the 24 characters a mode keeps, so a caller may pass the
    // full, longer name and still find the mode.
    EXPECT_EQ(modes.FindByName(std::string(24, 'M') + "tail"), &mode);
    EXPECT_EQ(modes.FindByName("m"), nullptr);

    // Results exist only together with a room: taking the room away drops them, and invalidating
    // afterwards must cope with there being none.
    mode.SetRoom(nullptr);
    EXPECT_EQ(mode.GetRoomResults(), nullptr);
    mode.InvalidateRoomResults();
    EXPECT_EQ(CSwiMod(nullptr, "x", 0, 0).GetRoomResults(), nullptr);
}

// --- records --------------------------------------------------------------------------------

namespace {

// The project's luminaires and arrangements, written before the modes that
// refer to them, and read back the same way.
struct Installation {
    // Declared first because lumA and lumB take its pointer in their initialisers, and members are
    // initialised in order of declaration. It is also destroyed after them.
    std::unique_ptr<CLumType> type = TypeOf(IsotropicDataSet(1000));
    CLum lumA{CVector3D(1, 1, 3), type.get()};
    CLum lumB{CVector3D(2, 1, 3), type.get()};
    CArr arr;
    CListLum lums;
    CListArr arrs;
    // The lists hold the addresses of this object's own members, so a copied Installation would
    // refer to the luminaires of the one it came from. Pass it by reference.
    Installation() {
        lums.Add(&lumA);
        lums.Add(&lumB);
        arr.SetName("Row");
        arrs.Add(&arr);
        lumA.SetArrangement(&arr);
    }
    // Luminaires first, then arrangements; ReadInstallation::Read has to follow the same order.
    bool Write(CObjArchive& ar) const { return lums.Write(ar) && arrs.Write(ar); }
};

// Owner of everything read back. The lists hold plain pointers and do not delete them, so the
// destructor does. A mode read after it points into these lists, and this object must outlive the
// mode.
struct ReadInstallation {
    CListLum lums;
    CListArr arrs;
    std::vector<std::unique_ptr<CLumType>> types;
    bool Read(CObjArchive& ar) {
        if (!lums.Read(ar) || !arrs.Read(ar))
            return false;
        // Both luminaires share one type, so the first one's pointer stands for both and is
        // claimed once; adding it per luminaire would delete it twice. This expects at least one
        // luminaire in the image.
        CLumType* t = lums.GetAt(0)->GetLumType();
        // Claim takes the object over from the archive, which would otherwise still report it in
        // CountUnclaimed. It enters types only after that succeeds.
        if (!ar.Claim(t))
            return false;
        types.emplace_back(t);
        return true;
    }
    // The body runs before the members are destroyed, so the luminaires are gone before the type
    // they point to.
    ~ReadInstallation() {
        DeleteAll(lums);
        DeleteAll(arrs);
    }
};

// Writes the installation and then the primitives of a hand-built mode
// record whose member ids come from the writer.
Bytes ImageWithMode(const Installation& inst,
                    const std::function<void(CObjArchive&, const Installation&)>& mode) {
    CObjArchive w = RecordWriter();
    EXPECT_TRUE(inst.Write(w));
    // Runs after the installation is written, when the writer has ids for the luminaires and
    // arrangements that the callback asks for.
    mode(w, inst);
    return ImageOf(w);
}

// The writer takes addresses for numbers, so these helpers take values and let literals be
// written. A failed write is reported but does not stop the record from being laid out.
void Text(CObjArchive& w, const std::string& t, int n) {
    EXPECT_TRUE(w.WriteText(t, n));
}
void Short(CObjArchive& w, int16_t v) {
    EXPECT_TRUE(w.WriteShort(&v));
}
void Long(CObjArchive& w, int32_t v) {
    EXPECT_TRUE(w.WriteLong(&v));
}
void Float(CObjArchive& w, float v) {
    EXPECT_TRUE(w.WriteFloat(&v));
}

// A member list record: (level, flag, id) per entry, or (level, id) for the
// older tags.
void Members(CObjArchive& w, int32_t id, int16_t tag, const std::vector<int32_t>& ids,
             const std::vector<float>& levels, const std::vector<int16_t>& flags) {
    // The head of the list: id, tag, count, capacity, and a long that is 0 for an empty list and 1
    // otherwise. The entries follow.
    Long(w, id);
    Short(w, tag);
    Short(w, static_cast<int16_t>(ids.size()));
    // A capacity two above the count makes it visible whether the reader takes it from the record:
    // two luminaires give 4.
    Short(w, static_cast<int16_t>(ids.size() + 2));
    Long(w, ids.empty() ? 0 : 1);
    // Tags 6302 and 5102 have a flag between level and id. For any other tag the flags passed in
    // are ignored.
    const bool withFlags = tag == 6302 || tag == 5102;
    for (size_t i = 0; i < ids.size(); ++i) {
        Float(w, levels[i]);
        if (withFlags)
            Short(w, flags[i]);
        Long(w, ids[i]);
    }
}

int32_t IdOfLum(CObjArchive& w, const CLum* lum) {
    return w.IdOf(lum, CLum::kClassNumber);
}
int32_t IdOfArr(CObjArchive& w, const CArr* arr) {
    return w.IdOf(arr, CArr::kClassNumber);
}

// Reads in the order of writing: the installation, then the reference to the mode with its record.
// Null means that either part failed. The mode's members point at the objects in `into`, so
// declare that before the result.
std::unique_ptr<CSwiMod> ReadMode(CObjArchive& ar, ReadInstallation& into) {
    CSwiMod* raw = nullptr;
    if (!into.Read(ar) || !ReadOwnedReference(ar, raw))
        return nullptr;
    return std::unique_ptr<CSwiMod>(raw);
}

} // namespace

TEST(SwiModRecord, CurrentVersionRoundTrips) {
    Installation inst;
    CRoom room;
    room.SetWidth(4);
    CSwiMod mode(&room, "Cleaning", 250.5f, 1);
    // Added in the opposite order to the installation's list, so that members resolved by position
    // instead of by id would come out swapped.
    mode.GetLums().Add(&inst.lumB, 0.3f, 1);
    mode.GetLums().Add(&inst.lumA, 0.8f, 0);
    mode.GetArrs().Add(&inst.arr, 0.45f, 1);
    const float values[6] = {11, 12, 13, 14, 15, 16};
    mode.GetRoomResults()->SetSurfaceValues(values, values);

    CObjArchive w = RecordWriter();
    ASSERT_TRUE(inst.Write(w));
    // Marks where the mode's bytes begin, for the comparison at the end.
    const int32_t modeStart = w.GetLength();
    // The reference goes before the record, the pair that ReadOwnedReference takes in.
    ASSERT_TRUE(w.WriteReference(&mode) && mode.Write(w));
    const Bytes image = ImageOf(w);

    ImageReader r(image);
    ReadInstallation read;
    const auto back = ReadMode(r.ar, read);
    ASSERT_NE(back, nullptr);
    // The results are the mode's; their room is the project's.
    ASSERT_NE(back->GetRoomResults(), nullptr);
    // The room arrives by way of the results, which merely refer to it. It has to be claimed and
    // owned here, or the count of unclaimed objects below would not be 0.
    CRoom* readRoom = back->GetRoomResults()->GetRoom();
    ASSERT_TRUE(readRoom && r.ar.Claim(readRoom));
    std::unique_ptr<CRoom> ownedRoom(readRoom);
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    EXPECT_EQ(r.ar.GetRemaining(), 0);

    EXPECT_EQ(back->GetName(), "Cleaning");
    EXPECT_EQ(back->GetHours(), 250.5f);
    EXPECT_EQ(back->GetDimming(), 1);
    ASSERT_EQ(back->GetLums().GetCount(), 2);
    // Crosswise indices: the mode's first member is lumB, second in the project's list.
    EXPECT_EQ(back->GetLums().GetAt(0), read.lums.GetAt(1));
    EXPECT_EQ(back->GetLums().GetAt(1), read.lums.GetAt(0));
    EXPECT_EQ(back->GetLums().GetLevel(0), 0.3f);
    EXPECT_EQ(back->GetLums().GetFlag(0), 1);
    EXPECT_EQ(back->GetLums().GetFlag(1), 0);
    ASSERT_EQ(back->GetArrs().GetCount(), 1);
    EXPECT_EQ(back->GetArrs().GetAt(0), read.arrs.GetAt(0));
    EXPECT_EQ(back->GetArrs().GetLevel(0), 0.45f);
    EXPECT_EQ(back->GetRoomResults()->GetIlluminance(2), 13.0f);
    EXPECT_EQ(readRoom->GetWidth(), 4.0f);

    // Written back, the mode's part is the same (the lists before it carry
    // their own capacities).
    CObjArchive again = RecordWriter();
    // The lists go first again so that the new writer hands out the same ids, which are part of
    // the mode's bytes.
    ASSERT_TRUE(read.lums.Write(again) && read.arrs.Write(again));
    const int32_t againStart = again.GetLength();
    ASSERT_TRUE(again.WriteReference(back.get()) && back->Write(again));
    const Bytes written = ImageOf(again);
    EXPECT_EQ(Bytes(written.begin() + againStart, written.end()),
              Bytes(image.begin() + modeStart, image.end()));
}

namespace {

// One row per record version: the mode's tag, the tags of its two member lists, and whether the
// mode read back is expected to have room results.
struct ModeVersionCase {
    const char* name;
    int16_t tag;
    int16_t lumTag, arrTag;
    bool hasResults;
    friend void PrintTo(const ModeVersionCase& c, std::ostream* os) { *os << c.name; }
};

// Mode 7203 comes with the list tags 6301 and 5101, although 7202 has 6302 and 5102. The layout of
// a list therefore has to follow its own tag and not that of the mode around it.
const ModeVersionCase kModeVersions[] = {
    {"v7201", 7201, 6301, 5101, false},
    {"v7202", 7202, 6302, 5102, true},
    {"v7203_old_member_lists", 7203, 6301, 5101, true},
    {"v7204", 7204, 6302, 5102, true},
};

class ModeVersionTest : public ::testing::TestWithParam<ModeVersionCase> {};

// The mode record of a version, laid out by hand; the room results (if
// any) without a room.
void WriteModeRecord(CObjArchive& w, const Installation& inst, const ModeVersionCase& c) {
    // Ids for the records built by hand; they must not coincide with those the writer has given to
    // the installation's objects.
    const int32_t modeId = 900, resultsId = 901;
    Long(w, modeId); // the owner's reference
    // The same id again opens the record itself, as when WriteReference is followed by Write.
    Long(w, modeId);
    Short(w, c.tag);
    // The name field is 14 long in 7202 and 25 in the other versions, so a wrong length would
    // shift everything after it.
    Text(w, "Night mode", c.tag == 7202 ? 14 : 25);
    if (c.tag >= 7202)
        Long(w, resultsId);
    Float(w, 1200.0f);
    // 7201 and 7202 carry 16 bytes of padding after the hours; 7203 and 7204 go straight on.
    if (c.tag <= 7202) {
        EXPECT_TRUE(w.WritePadding(16));
    }
    // The dimming is stored from 7204 on; modes read from the other tags have it at 0.
    if (c.tag == 7204)
        Short(w, 1);
    // Kept apart because its place depends on the version: before the member lists in 7202, after
    // them in 7203 and 7204, and absent in 7201.
    const auto results = [&] {
        Long(w, resultsId);
        Short(w, 7004);
        Short(w, 1);
        Short(w, 1);
        Long(w, 0);
    };
    if (c.tag == 7202)
        results();
    const int32_t a = IdOfLum(w, &inst.lumA), b = IdOfLum(w, &inst.lumB);
    // Again b before a. Tag 6301 drops the flags {1, 0} but keeps both levels.
    Members(w, 902, c.lumTag, {b, a}, {0.25f, 0.5f}, {1, 0});
    Members(w, 903, c.arrTag, {IdOfArr(w, &inst.arr)}, {0.75f}, {1});
    if (c.tag >= 7203)
        results();
}

} // namespace

// Reads each layout, checks what the version holds and what it leaves at a default, then sends the
// mode through the current writer to show that nothing read is lost.
TEST_P(ModeVersionTest, ReadsItsLayout) {
    const ModeVersionCase& c = GetParam();
    const Installation inst;
    const Bytes image = ImageWithMode(
        inst, [&](CObjArchive& w, const Installation& i) { WriteModeRecord(w, i, c); });
    ImageReader r(image);
    ReadInstallation read;
    const auto mode = ReadMode(r.ar, read);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    EXPECT_EQ(r.ar.GetRemaining(), 0);
    EXPECT_EQ(mode->GetName(), "Night mode");
    EXPECT_EQ(mode->GetHours(), 1200.0f);
    EXPECT_EQ(mode->GetDimming(), c.tag == 7204 ? 1 : 0);
    EXPECT_EQ(mode->GetRoomResults() != nullptr, c.hasResults);
    ASSERT_EQ(mode->GetLums().GetCount(), 2);
    EXPECT_EQ(mode->GetLums().GetAt(0), read.lums.GetAt(1));
    EXPECT_EQ(mode->GetLums().GetLevel(1), 0.5f);
    // Lists without flags leave their members at 0, undimmed, though their levels are kept.
    const bool flags = c.lumTag == 6302;
    EXPECT_EQ(mode->GetLums().GetFlag(0), flags ? 1 : 0);
    EXPECT_EQ(mode->GetArrs().GetFlag(0), flags ? 1 : 0);
    EXPECT_EQ(mode->GetArrs().GetAt(0), read.arrs.GetAt(0));
    EXPECT_EQ(mode->GetArrs().GetLevel(0), 0.75f);
    EXPECT_EQ(mode->GetLums().GetCapacity(), 4) << "the writer's capacity";

    // Written back as the current version and read again: the same mode.
    CObjArchive w = RecordWriter();
    // The same order as in the first image: installation, reference, record. ReadMode depends on
    // it.
    ASSERT_TRUE(read.lums.Write(w) && read.arrs.Write(w) && w.WriteReference(mode.get()) &&
                mode->Write(w));
    const Bytes written = ImageOf(w);
    ImageReader again(written);
    ReadInstallation reread;
    const auto back = ReadMode(again.ar, reread);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(again.ar.CountUnclaimed(), 0);
    EXPECT_EQ(back->GetName(), mode->GetName());
    EXPECT_EQ(back->GetHours(), mode->GetHours());
    EXPECT_EQ(back->GetDimming(), mode->GetDimming());
    EXPECT_EQ(back->GetRoomResults() != nullptr, c.hasResults);
    ASSERT_EQ(back->GetLums().GetCount(), 2);
    EXPECT_EQ(back->GetLums().GetAt(0), reread.lums.GetAt(1));
    for (int16_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back->GetLums().GetLevel(i), mode->GetLums().GetLevel(i));
        EXPECT_EQ(back->GetLums().GetFlag(i), mode->GetLums().GetFlag(i));
    }
    EXPECT_EQ(back->GetArrs().GetLevel(0), 0.75f);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SwiModRecord, ModeVersionTest, ::testing::ValuesIn(kModeVersions),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct BadModeCase {
    const char* name;
    std::function<void(CObjArchive&, const Installation&)> write;
    friend void PrintTo(const BadModeCase& c, std::ostream* os) { *os << c.name; }
};

// A 7204 mode without room results whose member lists are given.
std::function<void(CObjArchive&, const Installation&)>
ModeWith(int16_t tag, const std::function<void(CObjArchive&, const Installation&)>& lists) {
    // Captures by value, since the returned function is kept in kBadModes and called long after
    // the parameter `lists` has gone; a reference to it would dangle.
    return [=](CObjArchive& w, const Installation& inst) {
        Long(w, 900);
        Long(w, 900);
        Short(w, tag);
        Text(w, "Bad", 25);
        // Id 0 stands for no room results, so no results record follows the lists.
        Long(w, 0);
        Float(w, 0);
        Short(w, 0);
        lists(w, inst);
    };
}

// Each row departs in one point from the record that ValidRecordOfTheBadCasesLoads reads
// successfully; the list not under examination is left empty.
const BadModeCase kBadModes[] = {
    {"luminaire_member_naming_an_arrangement", ModeWith(7204,
                                                        [](CObjArchive& w, const Installation& i) {
                                                            // The id exists in the image but belongs to an
                                                            // object of another class, so the lookup has to
                                                            // check the class as well as the id.
                                                            Members(w, 902, 6302,
                                                                    {IdOfArr(w, &i.arr)}, {1}, {0});
                                                            Members(w, 903, 5102, {}, {}, {});
                                                        })},
    {"arrangement_member_naming_a_luminaire", ModeWith(7204,
                                                       [](CObjArchive& w, const Installation& i) {
                                                           Members(w, 902, 6302, {}, {}, {});
                                                           Members(w, 903, 5102,
                                                                   {IdOfLum(w, &i.lumA)}, {1}, {0});
                                                       })},
    {"member_id_0", ModeWith(7204,
                             [](CObjArchive& w, const Installation&) {
                                 // An id of 0 is allowed for the room results but not for a
                                 // member.
                                 Members(w, 902, 6302, {0}, {1}, {0});
                                 Members(w, 903, 5102, {}, {}, {});
                             })},
    {"member_without_record", ModeWith(7204,
                                       [](CObjArchive& w, const Installation&) {
                                           // No record in the image has the id 777.
                                           Members(w, 902, 6302, {777}, {1}, {0});
                                           Members(w, 903, 5102, {}, {}, {});
                                       })},
    {"luminaire_list_tag_6303", ModeWith(7204,
                                         [](CObjArchive& w, const Installation&) {
                                             // The list is empty, so the tag is all that can make
                                             // the load fail.
                                             Members(w, 902, 6303, {}, {}, {});
                                             Members(w, 903, 5102, {}, {}, {});
                                         })},
    {"lists_swapped", ModeWith(7204,
                               [](CObjArchive& w, const Installation&) {
                                   // Both lists are well formed; what is wrong is that the
                                   // arrangements' tag stands where the luminaires' is expected.
                                   Members(w, 903, 5102, {}, {}, {});
                                   Members(w, 902, 6302, {}, {}, {});
                               })},
    {"count_beyond_the_image", ModeWith(7204,
                                        [](CObjArchive& w, const Installation&) {
                                            // Written out by hand because Members takes the count
                                            // from the entries it is given. Here 30000 entries are
                                            // announced and the image ends right after the head.
                                            Long(w, 902);
                                            Short(w, 6302);
                                            Short(w, 30000);
                                            Short(w, 30000);
                                            Long(w, 1);
                                        })},
    {"tag_7205", ModeWith(7205, [](CObjArchive&, const Installation&) {})},
};

class BadModeTest : public ::testing::TestWithParam<BadModeCase> {};

} // namespace

TEST_P(BadModeTest, FailsTheLoad) {
    const Installation inst;
    const Bytes image = ImageWithMode(inst, GetParam().write);
    ImageReader r(image);
    ReadInstallation read;
    // Null would also come back if the installation ahead of the mode failed to load, so this
    // check relies on the valid record below for its meaning.
    EXPECT_EQ(ReadMode(r.ar, read), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SwiModRecord, BadModeTest, ::testing::ValuesIn(kBadModes),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the bad cases: the same builder with one proper member in each list loads, so
// their failures come from the altered part and not from the layout in ModeWith.
TEST(SwiModRecord, ValidRecordOfTheBadCasesLoads) {
    const Installation inst;
    const Bytes image =
        ImageWithMode(inst, ModeWith(7204, [](CObjArchive& w, const Installation& i) {
                          Members(w, 902, 6302, {IdOfLum(w, &i.lumA)}, {1}, {0});
                          Members(w, 903, 5102, {IdOfArr(w, &i.arr)}, {1}, {0});
                      }));
    ImageReader r(image);
    ReadInstallation read;
    EXPECT_NE(ReadMode(r.ar, read), nullptr);
}

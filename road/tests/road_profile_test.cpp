// The road profile: defaults and copies, the comparisons that decide about
// recomputing schemes, and its records of both versions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/numbers.h"
#include "road/road_profile.h"
#include "road/tests/road_test_util.h"

namespace {

// The brace list is added front to back, so the list keeps the order as written, which the record
// bytes below depend on.
CListFloat Floats(std::initializer_list<float> values) {
    CListFloat list;
    for (float v : values)
        list.Add(v);
    return list;
}

} // namespace

// The stages build on one another: the filled profile is copied, assigned and finally reset. The
// two types are declared first and so outlive every profile that points to them.
TEST(RoadProfile, DefaultsCopiesAndSelfAssignment) {
    CLumType a, b;
    CRoadProfile p;
    EXPECT_EQ(p.GetRequirementSet(), CRequirementSet());
    EXPECT_EQ(p.GetRequirementsUsage(), kRequirementsNone);
    EXPECT_EQ(p.GetLumTypes().GetCount(), 0);
    EXPECT_EQ(p.GetHeights().GetCount(), 0);
    EXPECT_TRUE(p.GetPosition().IsZero());

    p.GetRequirementSet().SetName("M2");
    p.SetRequirementsUsage(kRequirementsDualLevel);
    p.SetDrivingSide(1);
    p.SetPosition(CVector3D(10, 20, 0.5));
    CListLumType types;
    types.Add(&a);
    types.Add(&b);
    // The list holds addresses. The copy must return these same addresses later, so copying a
    // profile does not clone its luminaire types.
    p.SetLumTypes(types);
    p.SetSpacings(Floats({25.0f, 30.0f}));
    p.SetOptimiseSpacings(1);

    CRoadProfile copy(p);
    EXPECT_EQ(copy.GetRequirementSet().GetName(), "M2");
    // The set, unlike the types, is held per profile. If the two shared one, the rename to
    // "changed" below would reach p as well.
    EXPECT_NE(&copy.GetRequirementSet(), &p.GetRequirementSet());
    ASSERT_EQ(copy.GetLumTypes().GetCount(), 2);
    EXPECT_EQ(copy.GetLumTypes().GetAt(0), &a);
    EXPECT_EQ(copy.GetLumTypes().GetAt(1), &b);
    EXPECT_TRUE(copy.GetSpacings() == p.GetSpacings());
    EXPECT_EQ(copy.GetOptimiseSpacings(), 1);
    copy.GetRequirementSet().SetName("changed");
    EXPECT_EQ(p.GetRequirementSet().GetName(), "M2");

    CRoadProfile assigned;
    // p never had its costs set, so a 1 surviving the assignment would show a field that the
    // assignment passed over.
    assigned.SetCosts(1);
    assigned = p;
    EXPECT_EQ(assigned.GetCosts(), 0); // reset before the copy
    EXPECT_EQ(assigned.GetDrivingSide(), 1);
    EXPECT_TRUE(assigned.GetPosition() == p.GetPosition());
    // The alias makes this a self-assignment without the compiler warning that a plain one can
    // draw. Because assignment resets the target first, one that did not notice the same object
    // would empty the list before copying it; hence the check for two entries.
    CRoadProfile& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.GetLumTypes().GetCount(), 2);
    EXPECT_EQ(assigned.GetLumTypes().GetAt(1), &b);

    // Resetting gives the set the name "*", not an empty one. The types are locals of this test,
    // so dropping them from the list must not delete them.
    p.SetDefaults();
    EXPECT_EQ(p.GetRequirementSet().GetName(), "*");
    EXPECT_EQ(p.GetLumTypes().GetCount(), 0);
    EXPECT_EQ(p.GetSpacings().GetCount(), 0);
    EXPECT_EQ(p.GetOptimiseSpacings(), 0);
}

// --- comparisons --------------------------------------------------------

namespace {

struct PositionCase {
    const char* name;
    CVector3D a, b;
    bool differs;
    // GoogleTest finds this function by argument-dependent lookup and prints the case's name in
    // failure messages in place of its raw bytes.
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

// The two-axis cases fix how axes combine: 0.005 and -0.005 count as different, which fits
// absolute differences added up (0.01) and not the straight distance (about 0.0071); 0.004 twice
// gives 0.008 and stays equal. The case at 250 m needs a tolerance: 250.01 has no exact binary
// form and 250.01 - 250 comes out just under 0.01, so a bare comparison with 0.01 would miss it.
const PositionCase kPositionCases[] = {
    {"same", {5, 5, 0}, {5, 5, 0}, false},
    {"exactly_1cm_at_origin", {0, 0, 0}, {0.01, 0, 0}, true},
    {"exactly_1cm_at_1m", {1, 0, 0}, {1.01, 0, 0}, true},
    {"exactly_1cm_at_250m", {0, 250, 0}, {0, 250.01, 0}, true},
    {"exactly_1cm_in_z", {0, 0, 2}, {0, 0, 1.99}, true},
    {"9_9mm", {0, 0, 0}, {0.0099, 0, 0}, false},
    {"half_cm_in_two_axes", {0, 0, 0}, {0.005, -0.005, 0}, true},
    {"4mm_in_two_axes", {0, 0, 0}, {0.004, 0.004, 0}, false},
};

class RoadProfilePosition : public ::testing::TestWithParam<PositionCase> {};

} // namespace

// Both directions are asked, since the answer must not depend on which profile is the receiver.
TEST_P(RoadProfilePosition, DiffersFromOneCentimetreOn) {
    CRoadProfile a, b;
    a.SetPosition(GetParam().a);
    b.SetPosition(GetParam().b);
    EXPECT_EQ(a.PositionDiffers(b), GetParam().differs);
    EXPECT_EQ(b.PositionDiffers(a), GetParam().differs);
}

// Case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and no duplicates; hence "9_9mm" without a point.
INSTANTIATE_TEST_SUITE_P(RoadProfile, RoadProfilePosition, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoadProfileCompare, DiffersForDesignOnSideGridRuleAndObserver) {
    // Each value here must differ from the default, or the profile would equal the base and the
    // test would fail.
    const std::function<void(CRoadProfile&)> designChanges[] = {
        [](CRoadProfile& p) { p.SetDrivingSide(1); },
        [](CRoadProfile& p) { p.GetRequirementSet().SetGridRule(3); },
        [](CRoadProfile& p) { p.GetRequirementSet().SetSingleObserver(1); },
    };
    // These must differ from the defaults too, but nothing would tell: a default value passes
    // without testing anything. Position and entries have comparisons of their own,
    // PositionDiffers and RequirementsDiffer, so a caller cannot rely on DiffersForDesign for
    // them.
    const std::function<void(CRoadProfile&)> otherChanges[] = {
        [](CRoadProfile& p) { p.SetCosts(1); },
        [](CRoadProfile& p) { p.SetRequirementsUsage(2); },
        [](CRoadProfile& p) { p.SetPosition(CVector3D(100, 0, 0)); },
        [](CRoadProfile& p) { p.GetRequirementSet().SetEntry(0, 1, 1, 0, 1.0f, 1.0f); },
        [](CRoadProfile& p) { p.GetRequirementSet().SetName("other"); },
    };
    const CRoadProfile base;
    for (const auto& change : designChanges) {
        // A new profile for each change keeps the changes from adding up, so the verdict belongs
        // to one field.
        CRoadProfile p;
        change(p);
        EXPECT_TRUE(base.DiffersForDesign(p));
        EXPECT_TRUE(p.DiffersForDesign(base));
    }
    for (const auto& change : otherChanges) {
        CRoadProfile p;
        change(p);
        EXPECT_FALSE(base.DiffersForDesign(p));
    }
}

TEST(RoadProfileCompare, RequirementsDifferAndInvalidateResultsPerEntry) {
    // Any entry's calculate flag switches a group or an intensity entry on.
    for (int entry = 0; entry < kRequirementCount; ++entry) {
        const CRoadProfile off;
        CRoadProfile on;
        // Check flag, comparison and levels stay 0, so only the calculate flag can cause the
        // differences below.
        on.GetRequirementSet().SetEntry(entry, 1, 0, 0, 0.0f, 0.0f);
        // RequirementsDiffer answers alike both ways. InvalidatesResults has a direction: the
        // receiver is the profile the results were computed for, the argument the one that
        // replaces it.
        EXPECT_TRUE(off.RequirementsDiffer(on)) << entry;
        EXPECT_TRUE(on.RequirementsDiffer(off)) << entry;
        // Switching on invalidates results, switching off does not.
        EXPECT_TRUE(off.InvalidatesResults(on)) << entry;
        EXPECT_FALSE(on.InvalidatesResults(off)) << entry;
    }
}

TEST(RoadProfileCompare, ChecksLevelsAndOtherEntriesOfAnActiveGroupChangeNothing) {
    CRoadProfile a;
    a.GetRequirementSet().SetEntry(kReqHemispherical, 1, 1, kCompareGreater, 5.0f, 7.5f);
    CRoadProfile b = a;
    // The entry is still calculated; only how its value would be judged changes, and that needs no
    // new computation.
    b.GetRequirementSet().SetEntry(kReqHemispherical, 1, 0, kCompareLess, 9.0f, 1.0f);
    // This entry belongs to the same group of five, which the first entry already switched on in
    // both profiles, so no further figures are wanted.
    b.GetRequirementSet().SetEntry(kReqHemispherical + 4, 1, 1, kCompareLess, 0.3f, 0.3f);
    // With the calculate flag at 0 the entry counts as off, even though its check flag is set.
    b.GetRequirementSet().SetEntry(kReqI70, 0, 1, kCompareLess, 500.0f, 500.0f);
    EXPECT_FALSE(a.RequirementsDiffer(b));
    EXPECT_FALSE(a.InvalidatesResults(b));
    EXPECT_FALSE(b.InvalidatesResults(a));
}

// --- records ------------------------------------------------------------

namespace {

// A profile whose every field differs from the defaults; the types are the
// two given ones.
CRoadProfile SampleProfile(CLumType& t1, CLumType& t2) {
    CRoadProfile p;
    CRequirementSet& set = p.GetRequirementSet();
    set.SetName("CE2");
    set.SetGridRule(2);
    // Neighbouring entries differ, so one read a place too early or late shows: entry 7 gets check
    // 1, comparison 1 and level 0.7, entry 8 gets check 0, comparison 2 and level 0.8. The
    // comparison stays within 0 to 5.
    for (int i = 0; i < kRequirementCount; ++i)
        set.SetEntry(i, 1, static_cast<int16_t>(i % 2), static_cast<int16_t>(i % 6), 0.1f * i,
                     2.0f);
    p.SetRequirementsUsage(kRequirementsSingleLevel);
    p.SetCosts(1);
    p.SetDrivingSide(1);
    p.SetPosition(CVector3D(12.5, -3.25, 0.5));
    CListLumType types;
    // The list order is the reverse of the id order, so a reader that put the types in record
    // order would be caught.
    types.Add(&t2);
    types.Add(&t1);
    p.SetLumTypes(types);
    p.SetTypeFlag(1);
    p.SetHeights(Floats({8, 10, 12}));
    p.SetOptimiseHeights(1);
    // The spacings' optimise flag is not set and stays 0 while the other three are 1, so flags
    // shifted by one list show up.
    p.SetSpacings(Floats({30}));
    p.SetOverhangs(Floats({-1, 0.5f}));
    p.SetOptimiseOverhangs(1);
    p.SetTilts(Floats({0.0f, static_cast<float>(10 * kRadPerDeg)}));
    p.SetOptimiseTilts(1);
    return p;
}

// The two types' records (ids 1, 2), then the profile as laid out: marker,
// the set's record, usage, costs, side, position (8602 only), the list record
// of type ids, type flag, and four float lists each with its flag. Ids are
// given in the order a writer hands them out.
Bytes ProfileBytes(const CRoadProfile& p, int16_t tag) {
    // The expected image is put together by hand and not by the profile's own Write, so an error
    // that Read and Write share cannot cancel itself out.
    RawBytes b;
    AppendLumType(b, 1, "T71");
    AppendLumType(b, 2, "T72");
    // The marker 1 announces that the set's record follows; with 0 there is none, as in the last
    // test of this file.
    b.Record(3, tag).Long(1);
    const CRequirementSet& set = p.GetRequirementSet();
    // The name takes 61 bytes whatever its length, and the pad byte makes that 62, so the shorts
    // after it start at an even distance from the name.
    b.Record(4, 8302)
        .Text(set.GetName(), 61)
        .Pad(1)
        .Short(set.GetGridRule())
        .Short(set.GetSingleObserver());
    for (int i = 0; i < kRequirementCount; ++i) {
        const CRequirementEntry e = set.GetEntry(i);
        b.Short(e.calculate).Short(e.check).Short(e.comparison).Float(e.level1).Float(e.level2);
    }
    b.Short(p.GetRequirementsUsage()).Short(p.GetCosts()).Short(p.GetDrivingSide());
    if (tag == 8602)
        b.Vec(p.GetPosition().x, p.GetPosition().y, p.GetPosition().z);
    // Both ids name records already in the image, so no type record follows the list.
    b.Record(5, 12401).Short(2).Short(2).Long(1).Long(2).Long(1); // t2 first, then t1
    b.Short(p.GetTypeFlag());
    // This order is the file's, and the flags array below must keep to it, since k pairs each list
    // with its flag. The heights get record 6: the count 3 twice, then 8, 10, 12, then the flag 1.
    // The tilts end the image as record 9.
    const CListFloat* lists[] = {&p.GetHeights(), &p.GetSpacings(), &p.GetOverhangs(),
                                 &p.GetTilts()};
    const int16_t flags[] = {p.GetOptimiseHeights(), p.GetOptimiseSpacings(),
                             p.GetOptimiseOverhangs(), p.GetOptimiseTilts()};
    for (int k = 0; k < 4; ++k) {
        b.Record(6 + k, 12501).Short(lists[k]->GetCount()).Short(lists[k]->GetCount());
        for (int16_t i = 0; i < lists[k]->GetCount(); ++i)
            b.Float(lists[k]->GetAt(i));
        b.Short(flags[k]);
    }
    return b.Get();
}

// Reads the two types as the project's type list would (claimed), then the
// profile; returns the types through out.
bool ReadProfile(ImageReader& reader, CRoadProfile& p, CLumType* out[2]) {
    CObjArchive& ar = reader.Archive();
    // The types have to be read before the profile so that the ids in its list resolve to them.
    // Claiming makes the caller their owner. If a read fails midway, earlier entries of out stay
    // set, so callers start with null pointers and delete both in any case.
    for (int32_t id : {1, 2}) {
        out[id - 1] = static_cast<CLumType*>(ar.ReadObject(id, CLumType::kArchiveTag));
        if (!out[id - 1] || !ar.Claim(out[id - 1]))
            return false;
    }
    return p.Read(ar);
}

// Position and types are left out on purpose: version 8601 has no position, and the loaded types
// are other objects than the sample's, so the tests compare those themselves.
void ExpectSameProfile(const CRoadProfile& a, const CRoadProfile& b) {
    EXPECT_EQ(a.GetRequirementSet(), b.GetRequirementSet());
    EXPECT_EQ(a.GetRequirementsUsage(), b.GetRequirementsUsage());
    EXPECT_EQ(a.GetCosts(), b.GetCosts());
    EXPECT_EQ(a.GetDrivingSide(), b.GetDrivingSide());
    EXPECT_EQ(a.GetTypeFlag(), b.GetTypeFlag());
    EXPECT_TRUE(a.GetHeights() == b.GetHeights());
    EXPECT_TRUE(a.GetSpacings() == b.GetSpacings());
    EXPECT_TRUE(a.GetOverhangs() == b.GetOverhangs());
    EXPECT_TRUE(a.GetTilts() == b.GetTilts());
    EXPECT_EQ(a.GetOptimiseHeights(), b.GetOptimiseHeights());
    EXPECT_EQ(a.GetOptimiseSpacings(), b.GetOptimiseSpacings());
    EXPECT_EQ(a.GetOptimiseOverhangs(), b.GetOptimiseOverhangs());
    EXPECT_EQ(a.GetOptimiseTilts(), b.GetOptimiseTilts());
}

// Writes the types (as the project does first), then the profile.
Bytes WriteProfile(const CRoadProfile& p, CLumType* types[2]) {
    ImageWriter w;
    // Writing in array order gives the types the ids 1 and 2 that ProfileBytes expects. These are
    // EXPECTs because the ASSERT macros work only in functions returning void.
    EXPECT_TRUE(types[0]->Write(w.Archive()) && types[1]->Write(w.Archive()));
    EXPECT_TRUE(p.Write(w.Archive()));
    EXPECT_TRUE(p.Write(w.Archive())); // a second time writes nothing
    return w.Image();
}

} // namespace

TEST(RoadProfileRecord, Version8602RoundTrips) {
    CLumType t1, t2;
    t1.SetName("T71"), t2.SetName("T72");
    const CRoadProfile sample = SampleProfile(t1, t2);
    const Bytes image = ProfileBytes(sample, 8602);
    ImageReader reader(image);
    CRoadProfile p;
    CLumType* types[2] = {};
    ASSERT_TRUE(ReadProfile(reader, p, types));
    // A read that stopped early could still have filled the fields correctly; only the end
    // position shows that the whole record was consumed.
    EXPECT_TRUE(reader.AtEnd());
    ExpectSameProfile(p, sample);
    EXPECT_TRUE(p.GetPosition() == sample.GetPosition());
    ASSERT_EQ(p.GetLumTypes().GetCount(), 2);
    // The sample lists t2 first, so the first entry must be the object loaded under id 2, which is
    // types[1].
    EXPECT_EQ(p.GetLumTypes().GetAt(0), types[1]);
    EXPECT_EQ(p.GetLumTypes().GetAt(1), types[0]);
    EXPECT_EQ(types[0]->GetName(), "T71");
    // The profile refers to the types and claims none of them.
    EXPECT_EQ(reader.Archive().CountUnclaimed(), 0);
    EXPECT_EQ(WriteProfile(p, types), image);
    // The test claimed the types and so frees them. The profile is destroyed only after this and
    // must not touch its pointers by then.
    delete types[0];
    delete types[1];
}

TEST(RoadProfileRecord, Version8601LiesAtTheOrigin) {
    CLumType t1, t2;
    t1.SetName("T71"), t2.SetName("T72");
    const CRoadProfile sample = SampleProfile(t1, t2);
    ImageReader reader(ProfileBytes(sample, 8601));
    CRoadProfile p;
    // A position other than zero beforehand proves that reading the older version resets it and
    // does not merely leave it alone.
    p.SetPosition(CVector3D(1, 2, 3));
    CLumType* types[2] = {};
    ASSERT_TRUE(ReadProfile(reader, p, types));
    EXPECT_TRUE(reader.AtEnd());
    ExpectSameProfile(p, sample);
    EXPECT_TRUE(p.GetPosition().IsZero());
    // Written back as the current version, at the origin.
    CRoadProfile atOrigin = sample;
    // The sample itself lies at (12.5, -3.25, 0.5), which the older image never held, so the
    // expected bytes need a copy moved to the origin.
    atOrigin.SetPosition(CVector3D());
    EXPECT_EQ(WriteProfile(p, types), ProfileBytes(atOrigin, 8602));
    delete types[0];
    delete types[1];
}

TEST(RoadProfileRecord, OtherTagsAndAFailedSetFailTheRead) {
    CLumType t1, t2;
    const CRoadProfile sample = SampleProfile(t1, t2);
    // These are the tags just below and just above the two that load, 8601 and 8602.
    for (int16_t tag : {8600, 8603}) {
        ImageReader reader(ProfileBytes(sample, tag));
        CRoadProfile p;
        CLumType* types[2] = {};
        EXPECT_FALSE(ReadProfile(reader, p, types)) << tag;
        delete types[0];
        delete types[1];
    }
    // The set's tag follows the two type records, the profile's header and
    // marker, and the set's id.
    Bytes badSet = ProfileBytes(sample, 8602);
    RawBytes oneType;
    // One type record is built only to measure it. Its name is shorter than those in the image, so
    // the offset is right only if the name's length does not change the record's size; the
    // assertion below would catch that.
    const size_t typeBytes = AppendLumType(oneType, 1, "T").Get().size();
    // The 6 bytes are the profile's id (4) and tag (2), followed by its marker (4) and the set's
    // id (4).
    const size_t setTag = 2 * typeBytes + 6 + 4 + 4;
    ASSERT_EQ(badSet[setTag] | badSet[setTag + 1] << 8, 8302);
    // The tag is stored low byte first: 8302 is 0x206E and 8303 is 0x206F, so changing this one
    // byte is enough.
    badSet[setTag] = 8303 & 0xFF;
    ImageReader reader(badSet);
    CRoadProfile p;
    CLumType* types[2] = {};
    EXPECT_FALSE(ReadProfile(reader, p, types));
    delete types[0];
    delete types[1];
}

TEST(RoadProfileRecord, TypesMustBeWrittenBeforeTheProfile) {
    CLumType t1, t2;
    const CRoadProfile sample = SampleProfile(t1, t2);
    ImageWriter w;
    ASSERT_TRUE(t1.Write(w.Archive()));
    // t2's record is not in the archive: its id would have no record.
    EXPECT_FALSE(sample.Write(w.Archive()));
}

TEST(RoadProfileRecord, ATypeRecordInsideTheProfileIsLeftUnowned) {
    // A type first met in the profile's list is created but not claimed, so
    // the project's check for unowned objects fails such a file.
    RawBytes b;
    CRoadProfile defaults;
    b.Record(3, 8602).Long(0).Short(0).Short(0).Short(0).Vec(0, 0, 0);
    // The list names id 1, which no earlier record has, so the type's record must come directly
    // after the id.
    b.Record(5, 12401).Short(1).Short(1).Long(1).Long(1);
    AppendLumType(b, 1, "T9");
    b.Short(0);
    for (int k = 0; k < 4; ++k)
        b.Record(6 + k, 12501).Short(0).Short(0).Short(0);
    ImageReader reader(b.Get());
    CRoadProfile p;
    // The profile's own read succeeds; the stray type shows only in the archive's count of
    // unclaimed objects.
    ASSERT_TRUE(p.Read(reader.Archive()));
    EXPECT_EQ(p.GetLumTypes().GetCount(), 1);
    EXPECT_EQ(reader.Archive().CountUnclaimed(), 1);
    // A missing set record keeps the set the profile had.
    EXPECT_EQ(p.GetRequirementSet(), defaults.GetRequirementSet());
}

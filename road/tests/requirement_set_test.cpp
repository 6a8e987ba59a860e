// Requirement entries pass and fail per comparison; the requirement set's
// groups, name limit and records of both versions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "road/requirement_set.h"
#include "road/tests/road_test_util.h"

namespace {

// One row of the comparison table. The comparison is a plain int16_t so that codes outside the
// defined ones, such as 6 and -1, can be given too. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct PassCase {
    const char* name;
    int16_t comparison;
    float value;
    float level;
    bool passes;
    // GoogleTest finds this by argument lookup and prints the row's name in messages instead of
    // its raw bytes.
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

// Value on the left, level on the right.
const PassCase kPassCases[] = {
    {"greater_above", kCompareGreater, 2.0f, 1.5f, true},
    {"greater_equal_value_fails", kCompareGreater, 1.5f, 1.5f, false},
    {"less_below", kCompareLess, 1.0f, 1.5f, true},
    {"less_equal_value_fails", kCompareLess, 1.5f, 1.5f, false},
    {"at_least_equal", kCompareGreaterEqual, 1.5f, 1.5f, true},
    {"at_least_below_fails", kCompareGreaterEqual, 1.49f, 1.5f, false},
    {"at_most_equal", kCompareLessEqual, 1.5f, 1.5f, true},
    {"at_most_above_fails", kCompareLessEqual, 1.51f, 1.5f, false},
    // 0.1 + 0.2 is not 0.3 in double precision but is as floats.
    {"equal_in_single_precision", kCompareEqual, static_cast<float>(0.1 + 0.2), 0.3f, true},
    {"equal_next_float_fails", kCompareEqual, std::nextafter(0.3f, 1.0f), 0.3f, false},
    {"not_equal_differs", kCompareNotEqual, 0.7f, 0.3f, true},
    {"not_equal_same_fails", kCompareNotEqual, 0.3f, 0.3f, false},
    {"comparison_6_never_passes", 6, 0.3f, 0.3f, false},
    {"comparison_minus_1_never_passes", -1, 5.0f, 0.3f, false},
};

class RequirementEntryPasses : public ::testing::TestWithParam<PassCase> {};

} // namespace

// Each row runs three times: with its level in the first slot and selector 0, then with its level
// in the second slot and selectors 1 and 7. The 7 shows that any selector other than 0 takes level
// 2.
TEST_P(RequirementEntryPasses, ByComparisonWithTheSelectedLevel) {
    const PassCase& c = GetParam();
    // Level 1 for selector 0, level 2 otherwise; the other level lies far
    // off, so taking the wrong one changes the result of most cases.
    const CRequirementEntry first{1, 1, c.comparison, c.level, -1000.0f};
    const CRequirementEntry second{1, 1, c.comparison, -1000.0f, c.level};
    EXPECT_EQ(first.Passes(c.value, 0), c.passes);
    EXPECT_EQ(second.Passes(c.value, 1), c.passes);
    EXPECT_EQ(second.Passes(c.value, 7), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Requirement, RequirementEntryPasses, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The base entry asks for a value above 10 and is given 1, so it fails while both flags are set.
// Clearing either flag alone turns that into a pass.
TEST(RequirementEntry, PassesWhenNotCalculatedOrNotChecked) {
    const CRequirementEntry failing{1, 1, kCompareGreater, 10.0f, 10.0f};
    EXPECT_FALSE(failing.Passes(1.0f, 0));
    CRequirementEntry noCheck = failing;
    noCheck.check = 0;
    EXPECT_TRUE(noCheck.Passes(1.0f, 0));
    CRequirementEntry noCalculate = failing;
    noCalculate.calculate = 0;
    EXPECT_TRUE(noCalculate.Passes(1.0f, 0));
    // A value the scheme lacks is judged by the check flag alone.
    EXPECT_FALSE(failing.PassesWithoutValue());
    // Unlike Passes, PassesWithoutValue does not let an entry through because its calculate flag
    // is 0.
    EXPECT_FALSE(noCalculate.PassesWithoutValue());
    EXPECT_TRUE(noCheck.PassesWithoutValue());
}

TEST(RequirementSet, NewSetAndNameLimit) {
    CRequirementSet set;
    EXPECT_EQ(set.GetName(), "*");
    EXPECT_EQ(set.GetGridRule(), 0);
    EXPECT_EQ(set.GetSingleObserver(), 0);
    for (int i = 0; i < kRequirementCount; ++i)
        EXPECT_EQ(set.GetEntry(i), CRequirementEntry{}) << i;
    set.SetName(std::string(70, 'n'));
    EXPECT_EQ(set.GetName(), std::string(60, 'n'));
    // Bad indices read zero and change nothing.
    set.SetEntry(39, 1, 1, 0, 1.0f, 1.0f);
    // The indices 39 and -1 lie just outside the valid range 0 to 38.
    set.SetEntry(-1, 1, 1, 0, 1.0f, 1.0f);
    EXPECT_EQ(set.GetEntry(39), CRequirementEntry{});
    // Comparing whole sets shows that the refused writes left no trace in any entry or setting:
    // the only difference from a new set is the name.
    EXPECT_EQ(set, [] {
        CRequirementSet s;
        s.SetName(std::string(60, 'n'));
        return s;
    }());
}

TEST(RequirementSet, GroupsFollowTheCalculateFlags) {
    // An inclusive range of entry indices and the query that must answer true when one of them is
    // calculated.
    struct Group {
        int first, last;
        bool (CRequirementSet::*has)() const;
    };
    // Entries 35 to 38 belong to no range, so switching one of them on must leave all the queries
    // false.
    const Group groups[] = {
        {0, 8, &CRequirementSet::HasLuminance},
        {9, 13, &CRequirementSet::HasHorizontal},
        {14, 18, &CRequirementSet::HasVertical},
        {19, 23, &CRequirementSet::HasSemiCylindrical},
        {24, 28, &CRequirementSet::HasHemispherical},
        {29, 29, &CRequirementSet::HasLeftSurroundRatio},
        {30, 30, &CRequirementSet::HasRightSurroundRatio},
        {31, 32, &CRequirementSet::HasLeftStrip},
        {33, 34, &CRequirementSet::HasRightStrip},
    };
    // A new set for each entry keeps the calculate flags of earlier rounds from switching on
    // further groups.
    for (int entry = 0; entry < kRequirementCount; ++entry) {
        CRequirementSet set;
        // A check flag alone switches nothing on.
        set.SetEntry(entry, 0, 1, 0, 0.0f, 0.0f);
        for (const Group& g : groups)
            EXPECT_FALSE((set.*g.has)());
        // Overwrites the same entry with calculate on and check off. For entry 9, HasHorizontal
        // alone must then be true.
        set.SetEntry(entry, 1, 0, 0, 0.0f, 0.0f);
        for (const Group& g : groups)
            EXPECT_EQ((set.*g.has)(), entry >= g.first && entry <= g.last) << "entry " << entry;
    }
}

// --- records ------------------------------------------------------------

namespace {

// A set with every field distinct, comparisons 4 (=) and 5 (≠) included.
CRequirementSet SampleSet() {
    // The flags and comparisons follow different cycles (2, 3 and 6), and the levels run from 0.5
    // and from 100 without overlapping, so an entry read at the wrong offset shows up. Entry 5,
    // for example, has calculate 1, check 0, comparison 5 and levels 5.5 and 105. Halves and whole
    // numbers of this size are exact as floats.
    CRequirementSet set;
    set.SetName("ME3a dual level");
    set.SetGridRule(5);
    set.SetSingleObserver(1);
    for (int i = 0; i < kRequirementCount; ++i)
        set.SetEntry(i, static_cast<int16_t>(i % 2), static_cast<int16_t>(i % 3 == 0),
                     static_cast<int16_t>(i % 6), 0.5f + i, 100.0f + i);
    return set;
}

// The record as laid out: name (61), reserved byte, grid rule, single
// observer, then 38 or 39 entries of three shorts and two floats.
Bytes SetBytes(const CRequirementSet& set, int16_t tag, int32_t id = 1) {
    RawBytes b;
    b.Record(id, tag)
        .Text(set.GetName(), 61)
        .Pad(1)
        .Short(set.GetGridRule())
        .Short(set.GetSingleObserver());
    // Only 8301 gets the shorter layout. Unknown tags are given the full 39 entries, so a test
    // that expects their refusal does not depend on missing data.
    const int count = tag == 8301 ? 38 : 39;
    for (int i = 0; i < count; ++i) {
        const CRequirementEntry e = set.GetEntry(i);
        b.Short(e.calculate).Short(e.check).Short(e.comparison).Float(e.level1).Float(e.level2);
    }
    return b.Get();
}

} // namespace

// Reading is checked against the sample and writing against the bytes, so an error that Read and
// Write share cannot cancel itself out.
TEST(RequirementSetRecord, Version8302RoundTripsWithEveryComparison) {
    const CRequirementSet sample = SampleSet();
    const Bytes image = SetBytes(sample, 8302);
    ImageReader reader(image);
    CRequirementSet set;
    ASSERT_TRUE(set.Read(reader.Archive()));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(set, sample);
    // Comparisons "=" and "≠" stay as they were stored.
    EXPECT_EQ(set.GetEntry(4).comparison, kCompareEqual);
    EXPECT_EQ(set.GetEntry(5).comparison, kCompareNotEqual);
    ImageWriter w;
    ASSERT_TRUE(set.Write(w.Archive()));
    EXPECT_EQ(w.Image(), image);
}

TEST(RequirementSetRecord, Version8301LeavesTheLastEntryAsItWas) {
    const CRequirementSet sample = SampleSet();
    {
        ImageReader reader(SetBytes(sample, 8301));
        CRequirementSet fresh;
        ASSERT_TRUE(fresh.Read(reader.Archive()));
        EXPECT_TRUE(reader.AtEnd());
        // The new set keeps the default here because the 8301 record holds nothing for this entry,
        // while kReqI90 still comes from the record.
        EXPECT_EQ(fresh.GetEntry(kReqI85), CRequirementEntry{});
        EXPECT_EQ(fresh.GetEntry(kReqI90), sample.GetEntry(kReqI90));
    }
    ImageReader reader(SetBytes(sample, 8301));
    CRequirementSet used;
    // Starting from values unlike both the default and the sample shows that Read neither clears
    // this entry nor fills it from elsewhere.
    used.SetEntry(kReqI85, 1, 1, kCompareLess, 7.0f, 8.0f);
    ASSERT_TRUE(used.Read(reader.Archive()));
    EXPECT_EQ(used.GetEntry(kReqI85), (CRequirementEntry{1, 1, kCompareLess, 7.0f, 8.0f}));
}

TEST(RequirementSetRecord, LongNameFieldIsCutTo60AndOtherTagsFail) {
    RawBytes raw;
    // The 61 characters fill the name field with no terminating zero, so the reader has to stop at
    // 60 by itself. The 5 bytes of padding stand for the reserved byte, the grid rule and the
    // single observer.
    raw.Record(1, 8302).Text(std::string(61, 'x'), 61).Pad(5);
    // An entry takes 14 bytes: three shorts and two floats.
    for (int i = 0; i < 39; ++i)
        raw.Pad(14);
    ImageReader reader(raw.Get());
    CRequirementSet set;
    ASSERT_TRUE(set.Read(reader.Archive()));
    EXPECT_EQ(set.GetName(), std::string(60, 'x'));

    // The tags on either side of the two accepted versions, and one further off, must be refused
    // although the rest of the record is complete.
    for (int16_t tag : {8300, 8303, 8202}) {
        ImageReader other(SetBytes(SampleSet(), tag));
        CRequirementSet s;
        EXPECT_FALSE(s.Read(other.Archive())) << tag;
    }
    Bytes cut = SetBytes(SampleSet(), 8302);
    // Without its last byte, the second level of the last entry is incomplete, and Read must
    // report failure.
    cut.pop_back();
    ImageReader shortImage(cut);
    EXPECT_FALSE(set.Read(shortImage.Archive()));
}

// Reflectance presets: validity at the limits, the array's places through
// adds, copies and the image, where invalid sets drop out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/testing/record_io.h"
#include "model/reflectance_set.h"

namespace {

// Checks when a reflectance triple counts as valid, and how a fixed-capacity array stores, copies,
// writes and reads such triples. The table rows feed one parameterized test, while the array has
// direct tests that compare members exactly through Same. IsUnset recognises the -1 triple that
// stands for a free place. The two image tests build their bytes float by float, so writing and
// reading are each checked against a layout that does not come from the other.
struct ValidityCase {
    const char* name;
    CReflectanceSet set;
    bool valid;
    // GoogleTest finds this overload by argument lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.name; }
};

// The upper limit belongs to the range: 0.95f passes and 0.951f fails. The NaN row needs its own
// check because comparisons with NaN are false, so a test for "below 0 or above 0.95" would let it
// through.
const ValidityCase kValidity[] = {
    {"highest", {0.95f, 0.95f, 0.95f}, true},
    {"zero", {0, 0, 0}, true},
    {"typical", {0.7f, 0.5f, 0.2f}, true},
    {"ceiling_0_951", {0.951f, 0.5f, 0.2f}, false},
    {"walls_negative", {0.7f, -0.01f, 0.2f}, false},
    {"floor_unset", {0.7f, 0.5f, -1.0f}, false},
    {"walls_not_a_number", {0.7f, std::nanf(""), 0.2f}, false},
    {"default_unset", CReflectanceSet(), false},
};

class ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

bool Same(const CReflectanceSet& a, const CReflectanceSet& b) {
    return a.ceiling == b.ceiling && a.walls == b.walls && a.floor == b.floor;
}

bool IsUnset(const CReflectanceSet& s) {
    return Same(s, CReflectanceSet(-1, -1, -1));
}

} // namespace

TEST_P(ValidityTest, EveryMemberFromZeroTo095) {
    EXPECT_EQ(GetParam().set.IsValid(), GetParam().valid ? 1 : 0);
}

// The names become test name suffixes, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ReflectanceSet, ValidityTest, ::testing::ValuesIn(kValidity),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReflectanceSetArray, AddsOnlyValidSetsWhileThereIsRoom) {
    CReflectanceSetArray array(2);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_EQ(array.Add({0.8f, 0.5f, 0.3f}), 1);
    // The rejected set takes up no place, so the next valid one lands at index 1.
    EXPECT_EQ(array.Add({0.8f, 0.96f, 0.3f}), 0);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_TRUE(IsUnset(array.GetAt(1)));
    EXPECT_EQ(array.Add({0.7f, 0.5f, 0.2f}), 1);
    EXPECT_EQ(array.Add({0.5f, 0.5f, 0.1f}), 0) << "full";
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_TRUE(Same(array.GetAt(1), {0.7f, 0.5f, 0.2f}));
    EXPECT_TRUE(IsUnset(array.GetAt(5))) << "beyond the capacity";
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_TRUE(IsUnset(array.GetAt(0)));
}

TEST(ReflectanceSetArray, CopiesTakeTheCapacity) {
    CReflectanceSetArray four(4);
    four.Add({0.8f, 0.5f, 0.3f});
    CReflectanceSetArray sixteen(16);
    // Copying also shrinks: the 16 places become the 4 of the source.
    sixteen.Copy(four);
    EXPECT_EQ(sixteen.GetCapacity(), 4);
    EXPECT_EQ(sixteen.GetCount(), 1);
    // A copy that cleared its target first would lose the set here.
    sixteen.Copy(sixteen);
    EXPECT_EQ(sixteen.GetCount(), 1);
    const CReflectanceSetArray copy(sixteen);
    EXPECT_TRUE(Same(copy.GetAt(0), {0.8f, 0.5f, 0.3f}));
    CReflectanceSetArray target(1);
    const CReflectanceSetArray returned = target.Assign(four);
    EXPECT_EQ(target.GetCapacity(), 4);
    EXPECT_EQ(returned.GetCount(), 1);

    CReflectanceSet a(0.1f, 0.2f, 0.3f), b;
    b.Copy(a);
    EXPECT_TRUE(Same(a, b));
    b.Reset();
    EXPECT_TRUE(IsUnset(b));
}

TEST(ReflectanceSetArray, WritesEveryPlace) {
    CReflectanceSetArray array(16);
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(array.Add({0.05f * i, 0.5f, 0.2f}));
    CObjArchive w = RecordWriter();
    ASSERT_TRUE(array.Write(w));
    RawImage expected;
    // No count is stored. Free places are written as -1 triples, so the length is fixed by the
    // capacity: 16 places * 3 floats * 4 bytes = 192.
    for (int i = 0; i < 16; ++i) {
        if (i < 11)
            expected.Float(0.05f * i).Float(0.5f).Float(0.2f);
        else
            expected.Float(-1).Float(-1).Float(-1);
    }
    EXPECT_EQ(ImageOf(w), expected.Get());
    EXPECT_EQ(w.GetLength(), 192);
}

TEST(ReflectanceSetArray, ReadingDropsInvalidSetsAndClosesUp) {
    // 16 places, the 3rd, 6th and 8th unset: 13 sets in their order.
    RawImage image;
    std::vector<CReflectanceSet> valid;
    for (int i = 0; i < 16; ++i) {
        if (i == 2 || i == 5 || i == 7) {
            image.Float(-1).Float(-1).Float(-1);
            continue;
        }
        // The ceiling falls from 0.9 to 0.15, so each set is valid and distinct and a wrong order
        // would show.
        const CReflectanceSet s(0.9f - 0.05f * i, 0.5f, 0.1f);
        valid.push_back(s);
        image.Float(s.ceiling).Float(s.walls).Float(s.floor);
    }
    const Bytes bytes = image.Get();
    ImageReader r(bytes);
    CReflectanceSetArray array(16);
    ASSERT_TRUE(array.Read(r.ar));
    ASSERT_EQ(array.GetCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(Same(array.GetAt(i), valid[static_cast<size_t>(i)])) << i;
    for (int i = 13; i < 16; ++i)
        EXPECT_TRUE(IsUnset(array.GetAt(i))) << i;

    // A cut image fails; what was read stays.
    const Bytes cut(bytes.begin(), bytes.begin() + 100);
    // 100 bytes hold eight whole places of 12 bytes and one float of the ninth.
    ImageReader short_(cut);
    CReflectanceSetArray partial(16);
    EXPECT_FALSE(partial.Read(short_.ar));
    EXPECT_EQ(partial.GetCount(), 5); // places 0, 1, 3, 4, 6 of the eight whole ones
}

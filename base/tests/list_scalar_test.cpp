// The scalar list template: operations, tolerant finds and its records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/list_scalar.h"

namespace {

// Turns a list of either element kind into doubles, so that one comparison checks count, order and
// contents together. An int32_t or a float converts to double without loss, so equal vectors mean
// equal lists.
template <class L> std::vector<double> Values(const L& list) {
    std::vector<double> v;
    for (int16_t i = 0; i < list.GetCount(); ++i)
        v.push_back(static_cast<double>(list.GetAt(i)));
    return v;
}

std::vector<uint8_t> Image(const CObjArchive& ar) {
    return std::vector<uint8_t>(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

} // namespace

TEST(ListScalar, RemoveIndicesLargestFirst) {
    CListInt list;
    for (int v = 10; v <= 14; ++v)
        list.Add(v);
    int16_t indices[] = {1, 4, 2};
    // The indices name 11, 14 and 12 in 10 to 14. They are taken from the largest down, 4, 2, 1,
    // so that a removal never shifts an element still to be taken; that order is also the order of
    // the result, 14, 12, 11. The caller owns the returned list and deletes it.
    CListScalar<int32_t>* removed = list.RemoveIndices(3, indices);
    EXPECT_EQ(Values(*removed), (std::vector<double>{14, 12, 11}));
    EXPECT_EQ(Values(list), (std::vector<double>{10, 13}));
    // The call uses up the caller's index array: entries it has handled become -1, so the array
    // cannot be passed again.
    EXPECT_EQ(indices[0], -1);
    EXPECT_EQ(indices[1], -1);
    delete removed;

    // Bad and repeated indices are ignored.
    int16_t bad[] = {0, 0, 7, -3};
    // Two elements are left, 10 and 13. Index 0 counts once; applied a second time it would take
    // 13, which has moved to the front. 7 and -3 name no element.
    removed = list.RemoveIndices(4, bad);
    EXPECT_EQ(Values(*removed), (std::vector<double>{10}));
    EXPECT_EQ(Values(list), (std::vector<double>{13}));
    delete removed;
}

TEST(ListScalar, SortMergeSetAndBadIndices) {
    CListInt list;
    for (int v : {3, 1, 2, 1})
        list.Add(v);
    list.Sort();
    EXPECT_EQ(Values(list), (std::vector<double>{1, 1, 2, 3}));
    CListInt other;
    for (int v : {2, 5, 5})
        other.Add(v);
    // Merging adds only values the list does not hold yet, counting those just added: 2 is
    // present, the first 5 is appended, the second 5 is then a duplicate. The list's own double 1
    // stays.
    list.Merge(other);
    EXPECT_EQ(Values(list), (std::vector<double>{1, 1, 2, 3, 5}));
    // A bad index gives 0, which a list may also hold as a value, so the result alone does not
    // tell a caller that the index was wrong. With a good index SetAt gives the value it replaced,
    // here 1.
    EXPECT_EQ(list.RemoveAt(list.GetCount()), 0);
    EXPECT_EQ(list.SetAt(9, 4), 0);
    EXPECT_EQ(list.SetAt(0, 4), 1);
    EXPECT_FALSE(list.InsertAt(-1, 8));
    CListInt copy(list);
    EXPECT_TRUE(copy == list);
    // The copy has items of its own. If both lists shared one array, this change would show in
    // both and they would still compare equal.
    copy.SetAt(0, 0);
    EXPECT_FALSE(copy == list);
    copy = list;
    EXPECT_TRUE(copy == list);
}

TEST(ListScalar, FloatAndDoubleFindWithTolerance) {
    CListFloat tolerant;
    CListScalar<float> exact;
    tolerant.Add(0.1f + 1e-8f);
    exact.Add(0.1f + 1e-8f);
    EXPECT_EQ(tolerant.Find(0.1f), 0);
    // Near 0.1 neighbouring floats lie about 7.5e-9 apart, so adding 1e-8 moves the value by one
    // step. The guard keeps the exact search out of the test where the sum would come out as 0.1f
    // itself.
    if (0.1f + 1e-8f != 0.1f) {
        EXPECT_EQ(exact.Find(0.1f), -1);
    }
    CListDouble d;
    d.Add(0.1 + 1e-8);
    EXPECT_EQ(d.Find(0.1), 0);
    // The stored value is 0.1 + 1e-8, so this search is off by 9.9e-7 and must miss, while the one
    // above is off by 1e-8 and must hit. The tolerance lies between the two.
    EXPECT_EQ(d.Find(0.1 + 1e-6), -1);
    CListScalar<double> de;
    de.Add(0.1 + 1e-8);
    EXPECT_EQ(de.Find(0.1), -1);
}

TEST(ListScalarRecord, RoundTripOfEveryValueKind) {
    CListInt ints;
    CListFloat floats;
    CListDouble doubles;
    ints.Add(-7);
    ints.Add(70000);
    floats.Add(1.25f);
    doubles.Add(-2.5e300);
    doubles.Add(3.0);
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(ints.Write(w) && floats.Write(w) && doubles.Write(w));
    const auto image = Image(w);
    // 6 + 4 + 2 × 4, 6 + 4 + 4, 6 + 4 + 2 × 8 bytes.
    EXPECT_EQ(image.size(), 18u + 14u + 26u);
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CListInt ints2;
    CListFloat floats2;
    CListDouble doubles2;
    // The three records stand one after another in the image, so each read has to consume its own
    // record to the byte or the next one starts at the wrong place.
    ASSERT_TRUE(ints2.Read(r) && floats2.Read(r) && doubles2.Read(r));
    EXPECT_TRUE(ints2 == ints);
    EXPECT_TRUE(floats2 == floats);
    EXPECT_TRUE(doubles2 == doubles);
}

// A list of results is read as its bytes hold it, in either layout, for its
// owner to judge; a plain read refuses a value that is no number.
TEST(ListScalarRecord, FloatsReadAsStoredKeepWhatNoNumberIs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    CListFloat current;
    current.Add(300.0f);
    current.Add(nan);
    current.Add(-inf);
    ASSERT_TRUE(current.Write(w));
    // The older layout is written by hand: id, tag, count, capacity, a flag for items, one 32-bit
    // slot for each element, and the values only after the slots.
    const int32_t id = 9, hasItems = 1;
    const int16_t tag = 5205, count = 2, capacity = 2;
    const int32_t slots[2] = {0, 0};
    EXPECT_TRUE(w.WriteLong(&id) && w.WriteShort(&tag) && w.WriteShort(&count) &&
                w.WriteShort(&capacity) && w.WriteLong(&hasItems) && w.WriteLongs(slots, 2));
    EXPECT_TRUE(w.WriteFloat(&inf) && w.WriteFloat(&nan));
    const auto image = Image(w);

    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CListFloat a, b;
    ASSERT_TRUE(a.ReadAsStored(r) && b.ReadAsStored(r));
    // Nothing may be left over: the second read has passed the two slots as well as the two
    // values.
    EXPECT_EQ(r.GetRemaining(), 0);
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetAt(0), 300.0f);
    EXPECT_TRUE(std::isnan(a.GetAt(1)));
    EXPECT_EQ(a.GetAt(2), -inf);
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b.GetAt(0), inf);
    EXPECT_TRUE(std::isnan(b.GetAt(1)));

    CObjArchive plain(kArchiveRead, "", 0, nullptr, 0, "");
    plain.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CListFloat c;
    // The first list in the image has a NaN as its second value, and the plain read stops there.
    EXPECT_FALSE(c.Read(plain));
}

TEST(ListScalarRecord, OlderFloatLayoutAndBadRecords) {
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    const int32_t id = 9, hasItems = 1;
    // Capacity 4 with count 2 shows that the count alone decides how many slots and values follow.
    const int16_t tag = 5205, count = 2, capacity = 4;
    const int32_t slots[2] = {0, 0};
    const float values[2] = {0.5f, 0.75f};
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteShort(&tag));
    EXPECT_TRUE(w.WriteShort(&count));
    EXPECT_TRUE(w.WriteShort(&capacity));
    EXPECT_TRUE(w.WriteLong(&hasItems));
    EXPECT_TRUE(w.WriteLongs(slots, 2));
    EXPECT_TRUE(w.WriteFloats(values, 2));
    const auto image = Image(w);
    CObjArchive r(kArchiveRead, "", 0, nullptr, 0, "");
    r.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CListFloat f;
    ASSERT_TRUE(f.Read(r));
    EXPECT_EQ(Values(f), (std::vector<double>{0.5, 0.75}));
    // The plain float list does not take the older layout.
    CObjArchive r2(kArchiveRead, "", 0, nullptr, 0, "");
    r2.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CListScalar<float> plain;
    EXPECT_FALSE(plain.Read(r2));
    // A count larger than the image is refused, and so is a cut image.
    auto cut = image;
    // One byte less leaves three bytes for the second value, too few for the count of 2.
    cut.resize(cut.size() - 1);
    CObjArchive r3(kArchiveRead, "", 0, nullptr, 0, "");
    r3.SetBuffer(cut.data(), static_cast<int32_t>(cut.size()));
    CListFloat f3;
    EXPECT_FALSE(f3.Read(r3));
}

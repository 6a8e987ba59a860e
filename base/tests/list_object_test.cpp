// The object list template: growth, insertion and removal, and its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/list_object.h"
#include "base/testing/archive_test_graph.h"

namespace {

using LeafList = CListObject<TestLeaf, 30200>;

} // namespace

TEST(ListObject, GrowsByHalfPlusFour) {
    std::vector<TestLeaf> leaves(11);
    LeafList list;
    std::vector<int> capacities;
    for (auto& leaf : leaves) {
        ASSERT_TRUE(list.Add(&leaf));
        if (capacities.empty() || capacities.back() != list.GetCapacity())
            capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 10, 19}));
    EXPECT_EQ(GrownListCapacity(19), 32);
    EXPECT_EQ(GrownListCapacity(82), 127);
    EXPECT_EQ(GrownListCapacity(30000), kMaxListCount);
}

TEST(ListObject, FullListRefusesMore) {
    std::vector<TestLeaf> leaves(1);
    LeafList list;
    for (int i = 0; i < kMaxListCount; ++i)
        ASSERT_TRUE(list.Add(&leaves[0]));
    EXPECT_EQ(list.GetCount(), kMaxListCount);
    EXPECT_FALSE(list.Add(&leaves[0]));
    EXPECT_FALSE(list.InsertAt(0, &leaves[0]));
    EXPECT_EQ(list.GetCount(), kMaxListCount);
}

TEST(ListObject, InsertRemoveSetFindAndSwap) {
    TestLeaf a, b, c, d;
    LeafList list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_TRUE(list.InsertAt(list.GetCount(), &c));     // appends
    EXPECT_TRUE(list.InsertAt(list.GetCount() + 5, &d)); // appends too
    EXPECT_FALSE(list.InsertAt(-1, &a));                 // inserts nothing
    EXPECT_TRUE(list.InsertAt(1, &a));                   // a, a, b, c, d
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.Find(&a), 1); // highest index wins
    EXPECT_EQ(list.GetAt(2), &b);
    EXPECT_EQ(list.RemoveAt(list.GetCount()), nullptr);
    EXPECT_EQ(list.RemoveAt(1), &a); // a, b, c, d
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.SetAt(3, &a), &d);
    EXPECT_EQ(list.SetAt(4, &a), nullptr);
    list.Swap(0, 2); // c, b, a, a
    EXPECT_EQ(list.GetAt(0), &c);
    EXPECT_FALSE(list.Contains(&d));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Find(&a), -1);
}

namespace {

std::vector<uint8_t> Image(const CObjArchive& ar) {
    return std::vector<uint8_t>(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

struct Reader {
    explicit Reader(const std::vector<uint8_t>& image) : ar(kArchiveRead, "", 0, nullptr, 0, "") {
        ar.SetClassFactory(&TestClassFactory());
        ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    }
    CObjArchive ar;
};

} // namespace

TEST(ListObjectRecord, SharedElementReadsBackAsOneObject) {
    TestLeaf a(1.0f), b(2.0f);
    LeafList owned, shared;
    owned.Add(&a);
    owned.Add(&b);
    shared.Add(&b);
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(owned.Write(w) && shared.Write(w));
    const auto image = Image(w);

    Reader r(image);
    LeafList owned2, shared2;
    ASSERT_TRUE(owned2.Read(r.ar));
    ASSERT_TRUE(shared2.Read(r.ar, /*claim=*/false));
    ASSERT_EQ(owned2.GetCount(), 2);
    EXPECT_EQ(owned2.GetAt(1)->m_value, 2.0f);
    EXPECT_EQ(shared2.GetAt(0), owned2.GetAt(1));
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    // The lists read back have capacity 2, the written ones 4: the image
    // stores the count in the capacity field, so the rewrite is the same.
    CObjArchive again(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(owned2.Write(again) && shared2.Write(again));
    EXPECT_EQ(Image(again), image);
    while (!owned2.IsEmpty())
        delete owned2.RemoveAt(0);
}

TEST(ListObjectRecord, EmptyListsAndTheOlderTag) {
    TestLeaf a;
    LeafList emptied; // has an item array but no elements
    emptied.Add(&a);
    emptied.RemoveAll();
    LeafList never; // no item array
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(emptied.Write(w) && never.Write(w));
    auto image = Image(w);
    // id, tag, count 0, capacity 0, has items 0, and no ids: a record
    // depends on the elements alone, not on an array left over.
    ASSERT_EQ(image.size(), 2u * 14);
    EXPECT_EQ(image[4] | image[5] << 8, kListTag);
    EXPECT_EQ(image[6], 0);
    EXPECT_EQ(image[8], 0);
    EXPECT_EQ(image[10], 0);
    EXPECT_TRUE(std::equal(image.begin() + 4, image.begin() + 14, image.begin() + 14 + 4));

    // The same list under the older tag 5202.
    TestLeaf b(5.0f);
    LeafList one;
    one.Add(&b);
    CObjArchive w2(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(one.Write(w2));
    auto old = Image(w2);
    old[4] = kListTagOld & 0xFF;
    old[5] = kListTagOld >> 8;
    {
        Reader r(image);
        LeafList x, y;
        ASSERT_TRUE(x.Read(r.ar) && y.Read(r.ar));
        EXPECT_TRUE(x.IsEmpty());
        EXPECT_TRUE(y.IsEmpty());
    }
    {
        Reader r(old);
        LeafList x;
        ASSERT_TRUE(x.Read(r.ar));
        ASSERT_EQ(x.GetCount(), 1);
        EXPECT_EQ(x.GetAt(0)->m_value, 5.0f);
        delete x.RemoveAt(0);
    }
}

TEST(ListObjectRecord, FailedReadKeepsOnlyResolvedElements) {
    TestLeaf a(1.0f), b(2.0f);
    LeafList list;
    list.Add(&a);
    list.Add(&b);
    CObjArchive w(kArchiveWrite, "", 0, nullptr, 0, "");
    ASSERT_TRUE(list.Write(w));
    auto image = Image(w);
    image.resize(image.size() - 2); // the second leaf's value is cut short
    Reader r(image);
    LeafList back;
    EXPECT_FALSE(back.Read(r.ar));
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetAt(0)->m_value, 1.0f);
    delete back.RemoveAt(0);
}

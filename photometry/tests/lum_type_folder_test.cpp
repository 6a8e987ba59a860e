// Folders of luminaire types: read from images built field by field, who
// owns what afterwards, and folders that would own themselves. The sanitizer
// build reports any double deletion or leak of these cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/numbers.h"
#include "base/testing/record_io.h"
#include "photometry/lum_type_folder.h"

namespace {

// A type record of version 6503 without data set.
RawImage& Type(RawImage& r, int32_t id, const std::string& name) {
    r.Record(id, CLumType::kArchiveTag).Short(0).Text(name, 46).Long(0).Raw(Bytes(24, 0));
    r.Float(1).Float(1).Long(0).Short(1).Double(-kPi).Double(kPi);
    return r.Float(0).Float(0).Float(0).Float(0).Float(1).Long(0);
}

RawImage& Folder(RawImage& r, int32_t id, const std::string& name, int32_t listId,
                 const std::vector<int32_t>& entries) {
    return r.Record(id, CLumTypeFolder::kArchiveTag).Text(name, 46).List(listId, entries);
}

// The project's type list (one type, id 1), then folder 3 holding the type
// and folder 5, which holds the type and folder 7, which is empty.
Bytes NestedFolders() {
    RawImage r;
    r.List(10, {1});
    Type(r, 1, "Spot");
    r.Long(3);
    Folder(r, 3, "Top", 4, {1, 5});
    Folder(r, 5, "Middle", 6, {1, 7});
    Folder(r, 7, "Bottom", 8, {});
    return r.Get();
}

// Reads the type list (claiming its types) and then the folder.
CLumTypeFolder* ReadFolder(CObjArchive& ar, CListLumType& types) {
    CLumTypeFolder* folder = nullptr;
    if (!types.Read(ar) || !ReadOwnedReference(ar, folder))
        return nullptr;
    return folder;
}

} // namespace

TEST(LumTypeFolder, OwnsItsSubFoldersButNotItsTypes) {
    const Bytes image = NestedFolders();
    ImageReader r(image);
    CListLumType types;
    CLumTypeFolder* top = ReadFolder(r.ar, types);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(types.GetCount(), 1);
    std::unique_ptr<CLumType> spot(types.RemoveAt(0));
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
    EXPECT_EQ(r.ar.GetRemaining(), 0);

    EXPECT_EQ(top->GetName(), "Top");
    EXPECT_EQ(top->IsFolder(), 1);
    ASSERT_EQ(top->GetEntries().GetCount(), 2);
    EXPECT_EQ(top->GetEntries().GetAt(0), spot.get());
    EXPECT_EQ(top->GetEntries().FindByName("Spot"), spot.get());
    auto* middle = static_cast<CLumTypeFolder*>(top->GetEntries().FindByName("Middle"));
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(middle->GetEntries().GetCount(), 2);
    EXPECT_EQ(middle->GetEntries().GetAt(0), spot.get());
    EXPECT_EQ(middle->GetEntries().GetAt(1)->GetName(), "Bottom");

    // Deleting the top deletes Middle and Bottom; the type lives on.
    delete top;
    EXPECT_EQ(spot->GetName(), "Spot");
}

TEST(LumTypeFolder, DestructorAsksNothingOfItsTypes) {
    // The types' owner may delete them first: the folder must not touch them.
    const Bytes image = NestedFolders();
    ImageReader r(image);
    CListLumType types;
    std::unique_ptr<CLumTypeFolder> top(ReadFolder(r.ar, types));
    ASSERT_NE(top, nullptr);
    delete types.RemoveAt(0);
    top.reset();
}

TEST(LumTypeFolder, RoundTripKeepsTheTree) {
    const Bytes image = NestedFolders();
    ImageReader r(image);
    CListLumType types;
    std::unique_ptr<CLumTypeFolder> top(ReadFolder(r.ar, types));
    ASSERT_NE(top, nullptr);
    std::unique_ptr<CLumType> spot(types.GetAt(0));

    CObjArchive w = RecordWriter();
    ASSERT_TRUE(types.Write(w) && w.WriteReference(top.get()) && top->Write(w));
    const Bytes written = ImageOf(w);
    ImageReader again(written);
    CListLumType types2;
    std::unique_ptr<CLumTypeFolder> top2(ReadFolder(again.ar, types2));
    ASSERT_NE(top2, nullptr);
    std::unique_ptr<CLumType> spot2(types2.GetAt(0));
    EXPECT_EQ(again.ar.CountUnclaimed(), 0);
    EXPECT_EQ(again.ar.GetRemaining(), 0);
    ASSERT_EQ(top2->GetEntries().GetCount(), 2);
    EXPECT_EQ(top2->GetEntries().GetAt(0), spot2.get());
    const auto* middle = static_cast<const CLumTypeFolder*>(top2->GetEntries().GetAt(1));
    EXPECT_EQ(middle->GetName(), "Middle");
    EXPECT_EQ(middle->GetEntries().GetAt(1)->GetName(), "Bottom");
    EXPECT_EQ(spot2->GetName(), "Spot");
}

namespace {

ImageCase Case(const char* name, const RawImage& r) {
    return {name, r.Get()};
}

std::vector<ImageCase> BadFolders() {
    std::vector<ImageCase> cases;
    {
        RawImage r;
        r.Long(3);
        Folder(r, 3, "Self", 4, {3});
        cases.push_back(Case("holds_itself", r));
    }
    {
        RawImage r;
        r.Long(3);
        Folder(r, 3, "A", 4, {5});
        Folder(r, 5, "B", 6, {3});
        cases.push_back(Case("holds_its_holder", r));
    }
    {
        RawImage r;
        r.Long(3);
        Folder(r, 3, "Twice", 4, {5, 5});
        Folder(r, 5, "Inner", 6, {});
        cases.push_back(Case("sub_folder_twice", r));
    }
    {
        RawImage r;
        r.Long(3);
        Folder(r, 3, "Orphan type", 4, {1});
        Type(r, 1, "Nobody's");
        cases.push_back(Case("type_without_owner", r));
    }
    {
        RawImage r;
        r.Long(3);
        Folder(r, 3, "Missing", 4, {9});
        cases.push_back(Case("entry_without_record", r));
    }
    {
        RawImage r;
        r.Long(3);
        r.Record(3, 9402).Text("Version", 46).List(4, {});
        cases.push_back(Case("tag_9402", r));
    }
    return cases;
}

class BadFolderTest : public ::testing::TestWithParam<ImageCase> {};

} // namespace

TEST_P(BadFolderTest, FailsWithoutLeakOrDoubleDeletion) {
    EXPECT_EQ(ReadOwned<CLumTypeFolder>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LumTypeFolder, BadFolderTest, ::testing::ValuesIn(BadFolders()), CaseName);

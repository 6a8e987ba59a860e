// Format descriptors, the conversion configuration with its grid, and data
// sets: defaults, records written and read back, older and broken records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "base/testing/record_checks.h"
#include "photometry/data_set.h"
#include "photometry/format_config.h"
#include "photometry/format_descriptor.h"
#include "photometry/lum_type_folder.h"

namespace {

// The class of the object itself, whatever the pointer's type.
template <class T> const std::type_info& ClassOf(const T& object) {
    // For a reference to a class with virtual functions, typeid looks up the class of the object
    // at run time. A COutputFormat& bound to a COutputFormatIES therefore gives the derived class,
    // which is what the round-trip tests compare.
    return typeid(object);
}

// Writes a descriptor as a referring owner does; reads it back through the
// factory as an element of its family. Null unless the image was exactly
// one record.
template <class Root> Bytes WriteDescriptor(const Root& d) {
    // The reference goes first because ReadDescriptor starts by reading it; the record follows. In
    // the raw images below this is Long(1), then Record(1, tag), so the same id appears twice.
    CObjArchive ar = RecordWriter();
    EXPECT_TRUE(ar.WriteReference(&d) && d.Write(ar));
    return ImageOf(ar);
}

// Root is the family the reference is read as. It has to be named by the caller, since the image
// alone does not say whether an input or an output descriptor is wanted, and a record of the other
// family must give null.
template <class Root> std::unique_ptr<Root> ReadDescriptor(const Bytes& image) {
    ImageReader r(image);
    Root* d = nullptr;
    if (!ReadOwnedReference(r.ar, d))
        return nullptr;
    // Ownership is taken before the checks for leftovers, so an early return still frees the
    // descriptor. The checks catch a reader that stops too early or creates an object nobody took
    // over.
    std::unique_ptr<Root> owned(d);
    if (r.ar.GetRemaining() != 0 || r.ar.CountUnclaimed() != 0)
        return nullptr;
    return owned;
}

// The ids run from 0 without gaps in the order of this table. FormatConfig.Defaults relies on the
// same order when it compares a list position with the format id.
TEST(OutputFormat, IdsExtensionsAndDefaults) {
    const struct {
        std::unique_ptr<COutputFormat> d;
        int16_t id;
        const char* extension;
    } cases[] = {
        {std::make_unique<COutputFormatEulumdat>(), 0, "ldt"},
        {std::make_unique<COutputFormatIES>(), 1, "ies"},
        {std::make_unique<COutputFormatITable>(), 2, "txt"},
        {std::make_unique<COutputFormatLTLI>(), 3, "ltl"},
        {std::make_unique<COutputFormatZanphot>(), 4, "zph"},
        {std::make_unique<COutputFormatTM14>(), 5, "cib"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.d->GetFormatId(), c.id);
        EXPECT_STREQ(c.d->GetExtension(), c.extension);
        EXPECT_EQ(c.d->GetSelector(), 1);
        EXPECT_EQ(c.d->GetName(), "");
        EXPECT_EQ(c.d->GetPath(), "");
    }
    EXPECT_EQ(COutputFormatIES().GetOption(), 1);
    EXPECT_EQ(COutputFormatZanphot().GetOption(), 1);
    EXPECT_EQ(COutputFormatTM14().GetOption(), 0);
    EXPECT_EQ(COutputFormatITable().GetSeparator(), '\t');
    EXPECT_EQ(COutputFormatITable().GetBase(), 1000);
}

// Every descriptor with all fields away from their defaults.
std::vector<std::unique_ptr<COutputFormat>> EditedOutputs() {
    // The derived fields are set on the concrete class before the pointer moves into the vector of
    // base pointers, which is used below only for the common fields.
    std::vector<std::unique_ptr<COutputFormat>> v;
    v.push_back(std::make_unique<COutputFormatEulumdat>());
    auto ies = std::make_unique<COutputFormatIES>();
    ies->SetOption(3);
    v.push_back(std::move(ies));
    auto table = std::make_unique<COutputFormatITable>();
    table->SetSeparator(';');
    table->SetBase(1);
    v.push_back(std::move(table));
    v.push_back(std::make_unique<COutputFormatLTLI>());
    auto zanphot = std::make_unique<COutputFormatZanphot>();
    zanphot->SetOption(-2);
    v.push_back(std::move(zanphot));
    auto tm14 = std::make_unique<COutputFormatTM14>();
    tm14->SetOption(1);
    v.push_back(std::move(tm14));
    // The index makes the common fields different for each descriptor: the IES one at index 1 gets
    // selector 11, "Format 1" and "/data/out/1". A mix-up between records would show in the
    // comparison.
    for (size_t i = 0; i < v.size(); ++i) {
        v[i]->SetSelector(static_cast<int16_t>(10 + i));
        v[i]->SetName("Format " + std::to_string(i));
        v[i]->SetPath("/data/out/" + std::to_string(i));
    }
    return v;
}

TEST(OutputFormat, RecordsReadBackAndClone) {
    for (const auto& d : EditedOutputs()) {
        SCOPED_TRACE(d->GetExtension());
        const Bytes image = WriteDescriptor<COutputFormat>(*d);
        std::unique_ptr<COutputFormat> copy = ReadDescriptor<COutputFormat>(image);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ClassOf(*copy), ClassOf(*d));
        EXPECT_EQ(copy->GetSelector(), d->GetSelector());
        EXPECT_EQ(copy->GetName(), d->GetName());
        EXPECT_EQ(copy->GetPath(), d->GetPath());
        // Option, separator and base are not compared through getters here. Writing the copy again
        // covers them: a field lost in reading would fall back to its default, for instance base
        // 1000 in place of 1, and the bytes would differ.
        EXPECT_TRUE(SameBytes(WriteDescriptor<COutputFormat>(*copy), image));
        // The clone is made from a base pointer, so the class check shows that Clone keeps the
        // derived class. The image check then covers its fields.
        std::unique_ptr<COutputFormat> clone(d->Clone());
        EXPECT_EQ(ClassOf(*clone), ClassOf(*d));
        EXPECT_EQ(clone->GetFormatId(), d->GetFormatId());
        EXPECT_STREQ(clone->GetExtension(), d->GetExtension());
        EXPECT_TRUE(SameBytes(WriteDescriptor<COutputFormat>(*clone), image));
    }
}

TEST(OutputFormat, RecordLayout) {
    COutputFormatIES ies;
    ies.SetOption(2);
    ies.SetSelector(5);
    ies.SetName(std::string(40, 'n'));
    ies.SetPath(std::string(300, 'p'));
    // The setters cut long texts: 40 characters become 32 and 300 become 260. Each limit is one
    // less than the width of its field in the record, 33 and 261.
    EXPECT_EQ(ies.GetName().size(), 32u);
    EXPECT_EQ(ies.GetPath().size(), 260u);
    RawImage raw;
    // The derived class's part comes first, here the option 2. The marker 11701 then opens the
    // part common to the output formats: selector, name and path.
    raw.Long(1)
        .Record(1, 11901)
        .Short(2)
        .Long(11701)
        .Short(5)
        .Text(std::string(32, 'n'), 33)
        .Text(std::string(260, 'p'), 261);
    EXPECT_TRUE(SameBytes(WriteDescriptor<COutputFormat>(ies), raw.Get()));
}

TEST(OutputFormat, IntensityTableWithoutBaseReads1000) {
    RawImage raw;
    // This version has the separator as a single byte and no base after it, so the marker follows
    // at once. The name check below also shows that the reader did not take bytes of the marker
    // for a base.
    raw.Long(1).Record(1, 12001).Raw({';'}).Long(11701).Short(1).Text("T", 33).Text("", 261);
    std::unique_ptr<COutputFormat> d = ReadDescriptor<COutputFormat>(raw.Get());
    ASSERT_NE(d, nullptr);
    auto& table = dynamic_cast<COutputFormatITable&>(*d);
    EXPECT_EQ(table.GetSeparator(), ';');
    EXPECT_EQ(table.GetBase(), 1000);
    EXPECT_EQ(table.GetName(), "T");
}

TEST(OutputFormat, BrokenRecordsFail) {
    // The first two cases have one wrong number each, in the marker or in the version tag. The
    // third has 200 bytes where the path takes 261, so the image ends 61 bytes early. The last is
    // an input record with the input marker 12601, which must not come back as an output
    // descriptor.
    const struct {
        const char* name;
        Bytes image;
    } cases[] = {
        {"marker 11702",
         RawImage().Long(1).Record(1, 11801).Long(11702).Short(1).Text("", 33).Text("", 261).Get()},
        {"unknown version",
         RawImage().Long(1).Record(1, 11802).Long(11701).Short(1).Text("", 33).Text("", 261).Get()},
        {"cut short", RawImage()
                          .Long(1)
                          .Record(1, 11901)
                          .Short(1)
                          .Long(11701)
                          .Short(1)
                          .Text("", 33)
                          .Text("", 200)
                          .Get()},
        {"input record", RawImage().Long(1).Record(1, 12701).Long(12601).Text("", 261).Get()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDescriptor<COutputFormat>(c.image), nullptr) << c.name;
}

TEST(InputFormat, RecordsReadBackAndClone) {
    CInputFormatDatabase db;
    db.SetDatabasePath("/data/luminaires.db");
    db.SetPath("/data");
    CInputFormatZanphot file;
    file.SetPath("/data/in.zph");
    // Input formats count their ids from 0 on their own, so an id identifies a format only within
    // its family.
    EXPECT_EQ(db.GetFormatId(), 0);
    EXPECT_EQ(file.GetFormatId(), 1);

    RawImage raw;
    // As with the outputs, the derived field, here the database path, stands before the marker and
    // the common path after it.
    raw.Long(1).Record(1, 12801).Text("/data/luminaires.db", 261).Long(12601).Text("/data", 261);
    EXPECT_TRUE(SameBytes(WriteDescriptor<CInputFormat>(db), raw.Get()));
    // Both pointers are cast to the base because a braced list in a range-for needs one common
    // element type.
    for (const CInputFormat* d :
         {static_cast<const CInputFormat*>(&db), static_cast<const CInputFormat*>(&file)}) {
        const Bytes image = WriteDescriptor<CInputFormat>(*d);
        std::unique_ptr<CInputFormat> copy = ReadDescriptor<CInputFormat>(image);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ClassOf(*copy), ClassOf(*d));
        EXPECT_EQ(copy->GetPath(), d->GetPath());
        EXPECT_TRUE(SameBytes(WriteDescriptor<CInputFormat>(*copy), image));
        std::unique_ptr<CInputFormat> clone(d->Clone());
        EXPECT_EQ(ClassOf(*clone), ClassOf(*d));
        EXPECT_TRUE(SameBytes(WriteDescriptor<CInputFormat>(*clone), image));
    }
    // The loop compares only the common path by getter, so the database path is read here from the
    // raw image. The cast to a reference throws if the factory created another class.
    EXPECT_EQ(dynamic_cast<CInputFormatDatabase&>(*ReadDescriptor<CInputFormat>(raw.Get()))
                  .GetDatabasePath(),
              "/data/luminaires.db");
    // The input marker is 12601.
    RawImage bad;
    // Only the marker is wrong: 11701 belongs to the output family.
    bad.Long(1).Record(1, 12701).Long(11701).Text("", 261);
    EXPECT_EQ(ReadDescriptor<CInputFormat>(bad.Get()), nullptr);
}

TEST(FormatConfig, Defaults) {
    CFormatConfig config;
    EXPECT_EQ(config.GetName(), "");
    // The position in each list matches the format id: database 0 and Zanphot 1 here, and 0 to 5
    // for the outputs below.
    ASSERT_EQ(config.GetInputFormats().GetCount(), 2);
    EXPECT_NE(dynamic_cast<CInputFormatDatabase*>(config.GetInputFormats().GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<CInputFormatZanphot*>(config.GetInputFormats().GetAt(1)), nullptr);
    ASSERT_EQ(config.GetOutputFormats().GetCount(), 6);
    const char* extensions[] = {"ldt", "ies", "txt", "ltl", "zph", "cib"};
    for (int16_t i = 0; i < 6; ++i) {
        EXPECT_EQ(config.GetOutputFormats().GetAt(i)->GetFormatId(), i);
        EXPECT_STREQ(config.GetOutputFormats().GetAt(i)->GetExtension(), extensions[i]);
    }
    const CConversionGrid& g = config.GetGrid();
    EXPECT_EQ(g.a, 0);
    EXPECT_EQ(g.b, 0);
    EXPECT_EQ(g.c, 1);
    EXPECT_EQ(g.d, 2);
    EXPECT_EQ(g.firstValues.GetCount(), 0);
    EXPECT_EQ(g.value, 0.0);
}

// A configuration record (13001) with one IES and one intensity-table
// output, one database input and a grid with values.
Bytes ConfigImage(int32_t gridTag = CConversionGrid::kArchiveTag) {
    CObjArchive ar = RecordWriter();
    CFormatConfig shape; // for the ids only: the record's own id comes first
    // The id is requested before anything else is written, so that the lists and descriptors get
    // later ids and cannot collide with it.
    const int32_t id = ar.IdOf(&shape, CFormatConfig::kClassNumber);
    const int16_t tag = CFormatConfig::kArchiveTag;
    // The configuration's start is put together by hand: the id as the owner's reference, the id
    // again as the record's own, then the tag and the name.
    EXPECT_TRUE(ar.WriteLong(&id) && ar.WriteLong(&id) && ar.WriteShort(&tag) &&
                ar.WriteText("Conversion", 261));
    COutputFormatIES ies;
    ies.SetOption(7);
    COutputFormatITable table;
    table.SetBase(500);
    // The lists take pointers to local objects, which have to stay alive until the lists are
    // written.
    CListOutputFormat outputs;
    outputs.Add(&ies);
    outputs.Add(&table);
    CInputFormatDatabase db;
    db.SetDatabasePath("lum.db");
    CListInputFormat inputs;
    inputs.Add(&db);
    EXPECT_TRUE(outputs.Write(ar) && inputs.Write(ar));
    CConversionGrid grid;
    int16_t written = 0;
    // The tag is a parameter so that a test can spoil the grid's version while the rest of the
    // image stays valid.
    EXPECT_TRUE(ar.WriteObjectHeader(&grid, static_cast<int16_t>(gridTag), written));
    const int16_t a = 4, b = 5, c = 6, d = 7;
    const double value = 0.5;
    CListDouble first, second;
    first.Add(1.5);
    second.Add(-2.0);
    second.Add(3.0);
    // The record order is a, first values, c, second values, d, b, value, so b comes after d. The
    // distinct numbers 4 to 7 and the different list lengths, 1 and 2, would reveal two swapped
    // fields.
    EXPECT_TRUE(ar.WriteShort(&a) && first.Write(ar) && ar.WriteShort(&c) && second.Write(ar) &&
                ar.WriteShort(&d) && ar.WriteShort(&b) && ar.WriteDouble(&value));
    return ImageOf(ar);
}

TEST(FormatConfig, RecordWithDescriptorsOfTheDerivedClasses) {
    std::unique_ptr<CFormatConfig> config = ReadOwned<CFormatConfig>(ConfigImage());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetName(), "Conversion");
    ASSERT_EQ(config->GetOutputFormats().GetCount(), 2);
    // A descriptor of the wrong class would make the cast throw, so these lines check the class as
    // well as the field.
    EXPECT_EQ(dynamic_cast<COutputFormatIES&>(*config->GetOutputFormats().GetAt(0)).GetOption(), 7);
    EXPECT_EQ(dynamic_cast<COutputFormatITable&>(*config->GetOutputFormats().GetAt(1)).GetBase(),
              500);
    ASSERT_EQ(config->GetInputFormats().GetCount(), 1);
    EXPECT_EQ(
        dynamic_cast<CInputFormatDatabase&>(*config->GetInputFormats().GetAt(0)).GetDatabasePath(),
        "lum.db");
    const CConversionGrid& g = config->GetGrid();
    EXPECT_EQ(g.a, 4);
    EXPECT_EQ(g.b, 5);
    EXPECT_EQ(g.c, 6);
    EXPECT_EQ(g.d, 7);
    ASSERT_EQ(g.firstValues.GetCount(), 1);
    EXPECT_EQ(g.firstValues.GetAt(0), 1.5);
    ASSERT_EQ(g.secondValues.GetCount(), 2);
    EXPECT_EQ(g.secondValues.GetAt(1), 3.0);
    EXPECT_EQ(g.value, 0.5);
}

TEST(FormatConfig, BrokenRecordsFail) {
    // The configuration's own tag is still right here; an unknown version of the nested grid alone
    // must fail the whole record.
    EXPECT_EQ(ReadOwned<CFormatConfig>(ConfigImage(13102)), nullptr);
    const Bytes image = ConfigImage();
    ExpectTruncationsFail<CFormatConfig>(image, 11);
}

// A data set (9501) whose root entry and type list are the same type, so
// that the image names an owner for it.
Bytes DataSetImage(int32_t rootId) {
    CObjArchive ar = RecordWriter();
    CLumType type;
    type.SetName("Downlight");
    CListLumType types;
    types.Add(&type);
    // A number far from the writer's counter, which hands out 1 and 2 for the list and the type,
    // so the set's own id cannot clash with them.
    const int32_t id = 1000;
    const int16_t tag = CDataSet::kArchiveTag;
    // The root id is written before the type list, so it refers forward to a record that comes
    // later in the image. Passing it in lets the tests point it at the type, at the list or at
    // nothing.
    EXPECT_TRUE(ar.WriteLong(&id) && ar.WriteLong(&id) && ar.WriteShort(&tag) &&
                ar.WriteText("Catalogue 2024", 46) && ar.WriteLong(&rootId) && types.Write(ar));
    return ImageOf(ar);
}

TEST(DataSet, RecordWithRootEntryAndTypes) {
    // The writer's counter gives the list id 1 and the type id 2.
    std::unique_ptr<CDataSet> set = ReadOwned<CDataSet>(DataSetImage(2));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), "Catalogue 2024");
    ASSERT_EQ(set->GetTypes().GetCount(), 1);
    // Comparing pointers, not names, shows that both references lead to one object and that no
    // second copy was made.
    EXPECT_EQ(set->GetRootEntry(), set->GetTypes().GetAt(0));
    EXPECT_EQ(set->GetRootEntry()->GetName(), "Downlight");
}

TEST(DataSet, RootMustBeATypeOrFolder) {
    // Id 1 is the type list's record: not an entry of the type family.
    EXPECT_EQ(ReadOwned<CDataSet>(DataSetImage(1)), nullptr);
    // An id whose record is nowhere.
    EXPECT_EQ(ReadOwned<CDataSet>(DataSetImage(77)), nullptr);
    // Another version.
    Bytes image = DataSetImage(2);
    // The tag starts at byte 8, after the two ids of 4 bytes, with its low byte first: 9502 is
    // stored as 0x1E, 0x25.
    image[8] = static_cast<uint8_t>(9502 & 0xFF);
    image[9] = static_cast<uint8_t>(9502 >> 8);
    EXPECT_EQ(ReadOwned<CDataSet>(image), nullptr);
}

TEST(DataSet, RootFolder) {
    // The root is a folder holding the type; the type list refers to it.
    CObjArchive ar = RecordWriter();
    CLumType type;
    CListLumType types;
    types.Add(&type);
    CLumTypeFolder folder;
    folder.SetName("Indoor");
    folder.GetEntries().Add(&type);
    const int32_t id = 1000;
    const int16_t tag = CDataSet::kArchiveTag;
    // The folder's id is needed for the root reference before the folder's record is written, so
    // it is requested here. The record itself comes last in the image.
    const int32_t folderId = ar.IdOf(&folder, CLumTypeFolder::kClassNumber);
    ASSERT_TRUE(ar.WriteLong(&id) && ar.WriteLong(&id) && ar.WriteShort(&tag) &&
                ar.WriteText("Set", 46) && ar.WriteLong(&folderId) && types.Write(ar) &&
                folder.Write(ar));
    // The folder is emptied before it goes out of scope, so that its destructor meets no pointer
    // to the local type.
    folder.GetEntries().RemoveAll();
    const Bytes image = ImageOf(ar);
    // The reader is kept in the test, unlike with ReadOwned, because the count of unclaimed
    // objects is asked of its archive at the end. Being declared before the owning pointer, it
    // also outlives the set.
    ImageReader r(image);
    CDataSet* set = nullptr;
    ASSERT_TRUE(ReadOwnedReference(r.ar, set));
    std::unique_ptr<CDataSet> owned(set);
    ASSERT_NE(set->GetRootEntry(), nullptr);
    EXPECT_TRUE(set->GetRootEntry()->IsFolder());
    EXPECT_EQ(set->GetRootEntry()->GetName(), "Indoor");
    // The type has no owner in this image: the archive frees it.
    EXPECT_EQ(r.ar.CountUnclaimed(), 1);
}

} // namespace

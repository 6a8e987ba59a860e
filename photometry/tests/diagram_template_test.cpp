// Diagram templates: defaults and kinds of all 33 classes as the archive
// creates them, records written and read back, the older versions, and the
// R-table the two road templates refer to.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_checks.h"
#include "photometry/diagram_template.h"
#include "photometry/r_table.h"

namespace {

// The class of the object itself, whatever the pointer's type.
template <class T> const std::type_info& ClassOf(const T& object) {
    return typeid(object);
}

// A template as the archive's factory creates it for its class number.
std::unique_ptr<CTemplateRecord> Create(int type) {
    const ArchiveClassInfo* info = SystemClassFactory().Find(CTemplateRecord::ClassNumberOf(type));
    if (!info)
        return nullptr;
    return std::unique_ptr<CTemplateRecord>(
        static_cast<CTemplateRecord*>(static_cast<CTemplate*>(info->create())));
}

// The record as a referring owner writes it: the id, then the record.
Bytes WriteTemplate(const CTemplateRecord& t) {
    CObjArchive ar = RecordWriter();
    const int32_t id = ar.IdOf(&t, CTemplateRecord::ClassNumberOf(t.GetTemplateType()));
    EXPECT_TRUE(ar.WriteLong(&id) && t.Write(ar));
    return ImageOf(ar);
}

// Reads it back through the factory; null unless the image was exactly one
// template record with nothing left over.
std::unique_ptr<CTemplateRecord> ReadTemplate(const Bytes& image) {
    ImageReader r(image);
    int32_t id = 0;
    if (!r.ar.ReadLong(&id))
        return nullptr;
    void* p = r.ar.ReadObject(id, 0);
    if (!p || !r.ar.Claim(p))
        return nullptr;
    std::unique_ptr<CTemplateRecord> t(static_cast<CTemplateRecord*>(static_cast<CTemplate*>(p)));
    if (r.ar.GetRemaining() != 0 || r.ar.CountUnclaimed() != 0)
        return nullptr;
    return t;
}

struct TypeCase {
    int type;
    int kind;
    int16_t tag;
    // The fields' kinds in record order, R-table included.
    const char* fields;
};

// Written out from the table of template types.
const TypeCase kTypes[] = {
    {0, 1, 9601, "ssssd"},
    {1, 1, 9702, "sdrddddddddddddsd"},
    {2, 1, 9801, "sd"},
    {3, 1, 9901, "sd"},
    {4, 2, 10001, "ssds"},
    {5, 2, 10101, "ss"},
    {6, 1, 10201, "sdsd"},
    {7, 1, 10301, "ssd"},
    {8, 1, 10401, "dsd"},
    {9, 1, 10502, "sd"},
    {10, 1, 10601, "ddddsd"},
    {11, 0, 10701, "ssd"},
    {12, 0, 10801, "ssd"},
    {13, 0, 10901, "ssd"},
    {14, 0, 11001, "s"},
    {15, 0, 11102, "s"},
    {16, 0, 11201, "sss"},
    {17, 0, 11301, "s"},
    {18, 1, 13201, "ssd"},
    {19, 1, 13301, "sfsd"},
    {20, 1, 13401, "ssssd"},
    {21, 1, 13501, "sd"},
    {22, 1, 13601, "sd"},
    {23, 0, 13701, "sss"},
    {24, 0, 13801, "s"},
    {25, 0, 13901, ""},
    {26, 0, 14001, "s"},
    {27, 0, 14101, "s"},
    {28, 0, 14201, "sf"},
    {29, 0, 14301, ""},
    {30, 0, 14401, "dssd"},
    {31, 0, 14501, "dddd"},
    {32, 0, 14602, "sdrdddddddddddd"},
};

// Stored values (R-table not counted) in a string of kinds.
std::string Values(const char* fields) {
    std::string v;
    for (const char* f = fields; *f; ++f)
        if (*f != 'r')
            v += *f;
    return v;
}

TEST(DiagramTemplate, EveryTypeAsTheFactoryCreatesIt) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CTemplateRecord> t = Create(c.type);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetTemplateType(), c.type);
        EXPECT_EQ(t->GetTemplateKind(), c.kind);
        EXPECT_EQ(CTemplateRecord::TagOf(c.type), c.tag);
        const std::string kinds = Values(c.fields);
        ASSERT_EQ(t->GetValueCount(), static_cast<int>(kinds.size()));
        for (size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(static_cast<char>(t->GetValueKind(static_cast<int>(i))), kinds[i]) << i;
        // The reference, then the record: id, tag and the fields at their
        // widths (R-table id 4).
        size_t bytes = 4 + 4 + 2;
        for (const char* f = c.fields; *f; ++f)
            bytes += *f == 's' ? 2 : *f == 'd' ? 8 : 4;
        EXPECT_EQ(WriteTemplate(*t).size(), bytes);
    }
}

TEST(DiagramTemplate, Defaults) {
    // A sample of the table's defaults, one per field pattern.
    std::unique_ptr<CTemplateRecord> general = Create(0);
    EXPECT_EQ(general->GetShort(0), 1);
    EXPECT_EQ(general->GetShort(2), 0);
    EXPECT_EQ(general->GetDouble(4), 500.0);
    std::unique_ptr<CTemplateRecord> road = Create(1);
    const double roadDefaults[] = {0, 0, 8, 10, 10, 10, 10, 10, 18, 21, 24, 27, 30};
    EXPECT_EQ(road->GetShort(0), 0);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(road->GetDouble(i), roadDefaults[i - 1]) << i;
    EXPECT_EQ(road->GetShort(14), 1);
    EXPECT_EQ(road->GetDouble(15), 500.0);
    EXPECT_EQ(road->GetRTable(), nullptr);
    std::unique_ptr<CTemplateRecord> asym = Create(19);
    EXPECT_EQ(asym->GetFloat(1), 1.0f);
    EXPECT_EQ(Create(28)->GetFloat(1), 1.25f);
    std::unique_ptr<CTemplateRecord> street = Create(10);
    EXPECT_EQ(street->GetDouble(2), 3.5);
    EXPECT_EQ(street->GetShort(4), 1);
    EXPECT_EQ(Create(15)->GetShort(0), 1);
    EXPECT_EQ(Create(30)->GetShort(2), 1);
    // Access of the wrong kind or past the end reads 0 and sets nothing.
    general->SetDouble(0, 7.0);
    general->SetShort(9, 7);
    EXPECT_EQ(general->GetShort(0), 1);
    EXPECT_EQ(general->GetDouble(0), 0.0);
    EXPECT_EQ(general->GetShort(9), 0);
}

// Gives every stored value a value of its own, away from the defaults.
void Mark(CTemplateRecord& t) {
    for (int i = 0; i < t.GetValueCount(); ++i) {
        switch (t.GetValueKind(i)) {
        case TemplateField::Short:
            t.SetShort(i, static_cast<int16_t>(-100 - i));
            break;
        case TemplateField::Float:
            t.SetFloat(i, 0.25f + static_cast<float>(i));
            break;
        default:
            t.SetDouble(i, 1.0 / (i + 3));
        }
    }
}

TEST(DiagramTemplate, EveryTypeReadsBackWhatItWrote) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CTemplateRecord> t = Create(c.type);
        Mark(*t);
        const Bytes image = WriteTemplate(*t);
        std::unique_ptr<CTemplateRecord> copy = ReadTemplate(image);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ClassOf(*copy), ClassOf(*t));
        for (int i = 0; i < t->GetValueCount(); ++i) {
            EXPECT_EQ(copy->GetShort(i), t->GetShort(i)) << i;
            EXPECT_EQ(copy->GetFloat(i), t->GetFloat(i)) << i;
            EXPECT_EQ(copy->GetDouble(i), t->GetDouble(i)) << i;
        }
        EXPECT_TRUE(SameBytes(WriteTemplate(*copy), image));
        // A clone is a template of the same class with the same fields, and
        // assigning it to a fresh one gives the same record.
        std::unique_ptr<CTemplate> clone(copy->Clone());
        EXPECT_EQ(ClassOf(*clone), ClassOf(*t));
        std::unique_ptr<CTemplateRecord> fresh = Create(c.type);
        EXPECT_TRUE(fresh->Assign(*clone));
        EXPECT_TRUE(SameBytes(WriteTemplate(*fresh), image));
    }
}

TEST(DiagramTemplate, TypedCopyAndEquality) {
    CTemplateAsymmetricLighting a, b;
    EXPECT_TRUE(a.IsEqual(b));
    a.SetFloat(1, 2.5f);
    EXPECT_FALSE(a.IsEqual(b));
    b.Copy(a);
    EXPECT_TRUE(a.IsEqual(b));
    CTemplateGlareLimitationDiagram e, f;
    EXPECT_TRUE(e.IsEqual(f));
}

TEST(DiagramTemplate, AssignFromAnotherClassChangesNothing) {
    CTemplateFloodLighting flood;
    flood.SetShort(0, 9);
    CTemplateAccentDownLighting accent; // the same fields, another class
    EXPECT_FALSE(flood.Assign(accent));
    EXPECT_EQ(flood.GetShort(0), 9);
}

TEST(DiagramTemplate, OlderVersions) {
    // 9701: the road sheet without its first short; written back as 9702
    // with the short 0 in front.
    RawImage old;
    old.Long(1).Record(1, 9701).Double(2.0).Long(0).Double(3.0).Double(8.0);
    for (int i = 0; i < 10; ++i)
        old.Double(i);
    old.Short(4).Double(250.0);
    CTemplateRoadLighting expected;
    expected.SetShort(0, 0);
    expected.SetDouble(1, 2.0);
    expected.SetDouble(2, 3.0);
    for (int i = 0; i < 10; ++i)
        expected.SetDouble(4 + i, i);
    expected.SetShort(14, 4);
    expected.SetDouble(15, 250.0);
    std::unique_ptr<CTemplateRecord> road = ReadTemplate(old.Get());
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(static_cast<CTemplateRoadLighting&>(*road).IsEqual(expected));
    EXPECT_TRUE(SameBytes(WriteTemplate(*road), WriteTemplate(expected)));

    // 14601: the same for the road schemes.
    RawImage schemesOld;
    schemesOld.Long(1).Record(1, 14601).Double(2.0).Long(0);
    for (int i = 0; i < 12; ++i)
        schemesOld.Double(i);
    std::unique_ptr<CTemplateRecord> schemes = ReadTemplate(schemesOld.Get());
    ASSERT_NE(schemes, nullptr);
    EXPECT_EQ(schemes->GetShort(0), 0);
    EXPECT_EQ(schemes->GetDouble(1), 2.0);
    EXPECT_EQ(schemes->GetDouble(13), 11.0);

    // 10501: a leading double of 8 bytes is dropped.
    RawImage security;
    security.Long(1).Record(1, 10501).Double(99.0).Short(3).Double(42.0);
    std::unique_ptr<CTemplateRecord> s = ReadTemplate(security.Get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetShort(0), 3);
    EXPECT_EQ(s->GetDouble(1), 42.0);

    // 11101: no body; the short reads 0 (its default is 1).
    RawImage ugr;
    ugr.Long(1).Record(1, 11101);
    std::unique_ptr<CTemplateRecord> u = ReadTemplate(ugr.Get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetShort(0), 0);
}

TEST(DiagramTemplate, TemplatesWithoutFieldsAreIdAndTag) {
    for (int type : {25, 29}) {
        RawImage raw;
        raw.Long(1).Record(1, CTemplateRecord::TagOf(type));
        EXPECT_TRUE(SameBytes(WriteTemplate(*Create(type)), raw.Get())) << type;
        EXPECT_NE(ReadTemplate(raw.Get()), nullptr) << type;
    }
}

TEST(DiagramTemplate, UnknownVersionsFail) {
    // A tag of the class that is neither current nor older, and an older
    // tag of a class that has none.
    for (int16_t tag : {int16_t{9703}, int16_t{9600}, int16_t{11103}}) {
        RawImage raw;
        raw.Long(1).Record(1, tag).Short(1).Short(1).Short(0).Short(1).Double(500);
        EXPECT_EQ(ReadTemplate(raw.Get()), nullptr) << tag;
    }
}

// tan γ 0, 1 by β 0, π: the smallest table an R-table record holds.
std::unique_ptr<CRTable> SmallRTable() {
    auto t = std::make_unique<CRTable>();
    t->SetName("R3");
    t->SetTanCount(2);
    t->SetBetaCount(2);
    t->AllocTable();
    for (int16_t i = 0; i < 2; ++i) {
        t->SetTan(i, i);
        t->SetBeta(i, i * kPi);
        for (int16_t j = 0; j < 2; ++j)
            t->SetEntry(i, j, static_cast<int16_t>(100 * (i + j + 1)));
    }
    return t;
}

TEST(DiagramTemplate, RoadTemplatesShareOneRTableRecord) {
    std::unique_ptr<CRTable> table = SmallRTable();
    CTemplateRoadLighting sheet;
    CTemplateRoadLightingSchemes schemes;
    sheet.SetRTable(table.get());
    schemes.SetRTable(table.get());
    EXPECT_TRUE(sheet.RefersTo(table.get()));
    EXPECT_FALSE(sheet.RefersTo(&schemes));
    EXPECT_FALSE(CTemplateFibres().RefersTo(table.get()));

    CObjArchive w = RecordWriter();
    const int32_t ids[] = {w.IdOf(&sheet, CTemplateRoadLighting::kClassNumber),
                           w.IdOf(&schemes, CTemplateRoadLightingSchemes::kClassNumber)};
    ASSERT_TRUE(w.WriteLongs(ids, 2) && sheet.Write(w) && schemes.Write(w));
    const Bytes image = ImageOf(w);
    // The table's record follows the sheet's fields; the schemes store its
    // id only, so the image ends with their last double.
    const Bytes tableRecord = [&table] {
        CObjArchive a = RecordWriter();
        EXPECT_TRUE(table->Write(a));
        return ImageOf(a);
    }();
    const size_t sheetEnd = 8 + 6 + 2 + 8 + 4 + 12 * 8 + 2 + 8;
    ASSERT_GT(image.size(), sheetEnd + tableRecord.size() - 4);
    EXPECT_TRUE(SameBytes(Bytes(image.begin() + static_cast<long>(sheetEnd) + 4,
                                image.begin() + static_cast<long>(sheetEnd + tableRecord.size())),
                          Bytes(tableRecord.begin() + 4, tableRecord.end())));
    EXPECT_EQ(image.size(), sheetEnd + tableRecord.size() + 6 + 2 + 8 + 4 + 12 * 8);

    ImageReader r(image);
    int32_t readIds[2] = {};
    ASSERT_TRUE(r.ar.ReadLongs(readIds, 2));
    auto* a =
        static_cast<CTemplateRecord*>(static_cast<CTemplate*>(r.ar.ReadObject(readIds[0], 0)));
    auto* b =
        static_cast<CTemplateRecord*>(static_cast<CTemplate*>(r.ar.ReadObject(readIds[1], 0)));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(r.ar.Claim(a) && r.ar.Claim(b));
    std::unique_ptr<CTemplateRecord> ownA(a), ownB(b);
    ASSERT_NE(a->GetRTable(), nullptr);
    EXPECT_EQ(a->GetRTable(), b->GetRTable());
    EXPECT_EQ(a->GetRTable()->GetName(), "R3");
    EXPECT_EQ(a->GetRTable()->GetEntry(1, 1), 300);
    // The project's R-table list owns tables; here the test takes it.
    ASSERT_TRUE(r.ar.Claim(a->GetRTable()));
    std::unique_ptr<CRTable> ownTable(a->GetRTable());
    EXPECT_EQ(r.ar.CountUnclaimed(), 0);
}

TEST(DiagramTemplate, RoadTemplateWithoutRTable) {
    CTemplateRoadLightingSchemes schemes;
    const Bytes image = WriteTemplate(schemes);
    // The reference field after a short and a double is 0.
    EXPECT_EQ(image[4 + 6 + 2 + 8], 0);
    std::unique_ptr<CTemplateRecord> copy = ReadTemplate(image);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRTable(), nullptr);
    // A reference that does not resolve, or resolves to another class,
    // fails.
    Bytes dangling = image;
    dangling[4 + 6 + 2 + 8] = 7;
    EXPECT_EQ(ReadTemplate(dangling), nullptr);
    Bytes self = image;
    self[4 + 6 + 2 + 8] = 1; // the template's own id
    EXPECT_EQ(ReadTemplate(self), nullptr);
}

} // namespace

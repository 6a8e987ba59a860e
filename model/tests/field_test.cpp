// Application fields: the sizes and reference point of every type, the
// placed rectangle, and the field record with its older versions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "base/testing/record_checks.h"
#include "model/field.h"
#include "model/tests/raw_placement.h"

namespace {

// Sizes are sums of a few metres in single precision.
constexpr float kSizeToleranceM = 1e-5f;
// World corners go through the rotation matrix.
constexpr float kCornerToleranceM = 1e-5f;

struct FieldTypeCase {
    const char* name;
    FieldType type;
    // Set directly for the types 0 to 15, derived for 16 to 18.
    float width, length;
    float squareWidth, sideWidth, radius;
    float expectedWidth, expectedLength;
    float refX, refY;
    friend void PrintTo(const FieldTypeCase& c, std::ostream* os) { *os << c.name; }
};

// Types 0 to 15 keep what the user gives (the sizes of the usual courts);
// the curved-outline sports derive width and length: softball R + s square,
// baseball R + 18 square, athletic track 2·(s + 36.5) long, 85 m wider.
const FieldTypeCase kFieldTypes[] = {
    {"general", FieldType::General, 10, 10, 0, 0, 0, 10, 10, 5, 5},
    {"football", FieldType::Football, 70, 105, 0, 0, 0, 70, 105, 35, 52.5},
    {"tennis", FieldType::Tennis, 10.97f, 23.77f, 0, 0, 0, 10.97f, 23.77f, 5.485f, 11.885f},
    {"basketball", FieldType::Basketball, 15, 28, 0, 0, 0, 15, 28, 7.5, 14},
    {"volleyball", FieldType::Volleyball, 9, 18, 0, 0, 0, 9, 18, 4.5, 9},
    {"hockey", FieldType::Hockey, 55, 91, 0, 0, 0, 55, 91, 27.5, 45.5},
    {"single_carriageway", FieldType::SingleCarriageway, 7.5, 40, 0, 0, 0, 7.5, 40, 3.75, 20},
    {"dual_carriageway", FieldType::DualCarriageway, 7.5, 40, 0, 0, 0, 7.5, 40, 3.75, 20},
    {"table_tennis", FieldType::TableTennis, 1.525f, 2.74f, 0, 0, 0, 1.525f, 2.74f, 0.7625f, 1.37f},
    {"handball", FieldType::Handball, 20, 40, 0, 0, 0, 20, 40, 10, 20},
    {"korfball", FieldType::Korfball, 20, 40, 0, 0, 0, 20, 40, 10, 20},
    {"squash", FieldType::Squash, 6.4f, 9.75f, 0, 0, 0, 6.4f, 9.75f, 3.2f, 4.875f},
    {"badminton", FieldType::Badminton, 6.1f, 13.4f, 0, 0, 0, 6.1f, 13.4f, 3.05f, 6.7f},
    {"indoor_hockey", FieldType::IndoorHockey, 20, 40, 0, 0, 0, 20, 40, 10, 20},
    {"ice_hockey", FieldType::IceHockey, 30, 60, 0, 0, 0, 30, 60, 15, 30},
    {"five_a_side", FieldType::FiveASideFootball, 28, 36, 0, 0, 0, 28, 36, 14, 18},
    {"softball_default", FieldType::Softball, 0, 0, 17, 6.5, 62.5, 69, 69, 6.5, 6.5},
    {"softball_r60_s5", FieldType::Softball, 0, 0, 0, 5, 60, 65, 65, 5, 5},
    {"baseball_default", FieldType::Baseball, 0, 0, 23, 0, 107.5, 125.5, 125.5, 18, 18},
    {"baseball_r100", FieldType::Baseball, 0, 0, 0, 0, 100, 118, 118, 18, 18},
    {"track_default", FieldType::AthleticTrack, 0, 0, 0, 8, 0, 174, 89, 87, 44.5},
    {"track_w10", FieldType::AthleticTrack, 0, 0, 0, 10, 0, 178, 93, 89, 46.5},
};

class FieldTypes : public ::testing::TestWithParam<FieldTypeCase> {};

TEST_P(FieldTypes, HoldSizesAndReferencePoint) {
    const FieldTypeCase& c = GetParam();
    CField field;
    field.SetType(c.type);
    const bool derived = static_cast<int16_t>(c.type) >= 16;
    if (derived) {
        field.SetSquareWidth(c.squareWidth);
        field.SetSideWidth(c.sideWidth);
        field.SetRadius(c.radius);
    } else {
        field.SetWidth(c.width);
        field.SetLength(c.length);
    }
    EXPECT_NEAR(field.GetWidth(), c.expectedWidth, kSizeToleranceM);
    EXPECT_NEAR(field.GetLength(), c.expectedLength, kSizeToleranceM);
    const CVector3D ref = field.GetReferenceOffset();
    EXPECT_NEAR(ref.x, c.refX, kSizeToleranceM);
    EXPECT_NEAR(ref.y, c.refY, kSizeToleranceM);
    EXPECT_EQ(ref.z, 0.0f);

    // Unturned at the origin the field covers [−ref, size − ref]: it lies in
    // that box and not in one 2 cm shorter on the far side.
    const CVector3D lower(-c.refX, -c.refY, 0.0);
    const CVector3D upper(c.expectedWidth - c.refX, c.expectedLength - c.refY, 0.0);
    EXPECT_TRUE(field.IsInsideBox(lower, upper));
    EXPECT_FALSE(field.IsInsideBox(lower, upper - CVector3D(0.02, 0.0, 0.0)));
    EXPECT_FALSE(field.IsInsideBox(lower + CVector3D(0.0, 0.02, 0.0), upper));

    // The sport sizes only make sense for their own types.
    field.UpdateSportSize();
    if (!derived) {
        EXPECT_EQ(field.GetWidth(), 0.0f);
        EXPECT_EQ(field.GetLength(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Field, FieldTypes, ::testing::ValuesIn(kFieldTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Field, ConstructorValues) {
    const CField field;
    EXPECT_EQ(field.GetName(), "");
    EXPECT_EQ(field.GetType(), 0);
    EXPECT_EQ(field.GetLanes(), 2);
    EXPECT_EQ(field.GetDrivingSide(), 0);
    EXPECT_EQ(field.GetCentralReserve(), 1.0f);
    EXPECT_EQ(field.GetWidth(), 0.0f);
    EXPECT_EQ(field.GetRadius(), 0.0f);
    EXPECT_FALSE(field.GetPlacement().IsDifferent(CPlacement()));
}

TEST(Field, TurnedFieldCorners) {
    // 20 × 10 with its centre at (5, 5), turned 90° from x towards y: the
    // local x axis runs along world y.
    CField field;
    field.SetWidth(20);
    field.SetLength(10);
    field.SetPlacement(CPlacement(CVector3D(5, 5, 0), kPi / 2, 0, 0, 0));
    const struct {
        float u, v, x, y;
    } corners[] = {{0, 0, 10, -5}, {20, 0, 10, 15}, {0, 10, 0, -5}, {20, 10, 0, 15}};
    for (const auto& c : corners) {
        const CVector3D w = field.RectangleToWorld(c.u, c.v);
        EXPECT_NEAR(w.x, c.x, kCornerToleranceM) << c.u << "," << c.v;
        EXPECT_NEAR(w.y, c.y, kCornerToleranceM) << c.u << "," << c.v;
    }
    EXPECT_TRUE(field.IsInsideBox(CVector3D(0, -5, -1), CVector3D(10, 15, 1)));
    EXPECT_FALSE(field.IsInsideBox(CVector3D(0, -5, -1), CVector3D(10, 14.99, 1)));
}

TEST(Field, NameKeepsTwentyCharacters) {
    CField field;
    field.SetName("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(field.GetName(), "ABCDEFGHIJKLMNOPQRST");
}

// --- the record ---------------------------------------------------------------

CField SampleField() {
    CField f;
    f.SetName("Centre court");
    f.SetRoadGenerated(1);
    f.SetType(FieldType::Softball);
    f.SetPlacement(CPlacement(CVector3D(1.5, -2, 0.25), 0.5, 0, 0, 0.25));
    f.SetLanes(3);
    f.SetDrivingSide(1);
    f.SetCentralReserve(2.5f);
    f.SetSquareWidth(17);
    f.SetSideWidth(6.5f);
    f.SetRadius(62.5f);
    return f;
}

TEST(FieldRecord, NewestRoundTripsByteForByte) {
    const CField field = SampleField();
    std::unique_ptr<CField> copy = RoundTrip(field);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Centre court");
    EXPECT_EQ(copy->GetType(), 16);
    EXPECT_EQ(copy->GetWidth(), 69.0f);
    EXPECT_EQ(copy->GetRadius(), 62.5f);
    EXPECT_EQ(copy->GetLanes(), 3);
    EXPECT_FALSE(copy->GetPlacement().IsDifferent(field.GetPlacement()));
    ExpectTruncationsFail<CField>(WriteOwned(field));
}

// A raw field record of the given version: the fields a version has, with
// the values below; the 13-byte name of 7301 cuts the name.
Bytes RawField(int16_t tag, const std::string& name, int16_t type = 3) {
    RawImage raw;
    raw.Long(1).Record(1, tag).Text(name, tag == 7301 ? 13 : 21);
    if (tag >= 7304)
        raw.Short(1);
    raw.Short(type).Float(15).Float(28);
    RawPlacement(raw, 2, 4, 5, 0);
    if (tag >= 7303)
        raw.Short(4).Short(1).Float(3);
    if (tag >= 7305)
        raw.Float(6.5f).Float(17).Float(62.5f);
    return raw.Get();
}

// The newest record of what an older one reads: the missing fields keep
// the constructor's values.
Bytes NewestOf(int16_t oldTag, const std::string& name) {
    RawImage raw;
    raw.Long(1).Record(1, 7305).Text(name, 21).Short(oldTag >= 7304 ? 1 : 0);
    raw.Short(3).Float(15).Float(28);
    RawPlacement(raw, 2, 4, 5, 0);
    if (oldTag >= 7303)
        raw.Short(4).Short(1).Float(3);
    else
        raw.Short(2).Short(0).Float(1);
    return raw.Float(0).Float(0).Float(0).Get();
}

TEST(FieldRecord, OlderVersionsReadAndWriteAsNewest) {
    ExpectReadsAsNewest<CField>(RawField(7304, "Court"), NewestOf(7304, "Court"));
    ExpectReadsAsNewest<CField>(RawField(7303, "Court"), NewestOf(7303, "Court"));
    ExpectReadsAsNewest<CField>(RawField(7302, "Court"), NewestOf(7302, "Court"));
    ExpectReadsAsNewest<CField>(RawField(7301, "Court"), NewestOf(7301, "Court"));
    // The newest raw record is what the writer writes.
    ExpectReadsAsNewest<CField>(RawField(7305, "Court"), RawField(7305, "Court"));

    std::unique_ptr<CField> f7303 = ReadOwned<CField>(RawField(7303, "Court"));
    ASSERT_NE(f7303, nullptr);
    EXPECT_EQ(f7303->GetLanes(), 4);
    EXPECT_EQ(f7303->GetCentralReserve(), 3.0f);
    EXPECT_EQ(f7303->GetSideWidth(), 0.0f);
    EXPECT_EQ(f7303->GetRoadGenerated(), 0);
}

TEST(FieldRecord, NamesWithoutTerminatorFillTheirField) {
    std::unique_ptr<CField> f = ReadOwned<CField>(RawField(7305, std::string(21, 'N')));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetName(), std::string(20, 'N'));
    std::unique_ptr<CField> old = ReadOwned<CField>(RawField(7301, std::string(13, 'O')));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetName(), std::string(12, 'O'));
}

class BadFieldImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadFieldImage, FailsToRead) {
    EXPECT_EQ(ReadOwned<CField>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FieldRecord, BadFieldImage,
                         ::testing::Values(ImageCase{"tag_7300", RawField(7300, "x")},
                                           ImageCase{"tag_7306", RawField(7306, "x")},
                                           // The type indexes per-type defaults: 0 to 18 only.
                                           ImageCase{"type_19", RawField(7305, "x", 19)},
                                           ImageCase{"type_negative", RawField(7305, "x", -1)}),
                         CaseName);

TEST(FieldList, FindsByTwentyCharacters) {
    CField a, b;
    a.SetName("Pitch 1");
    b.SetName("ABCDEFGHIJKLMNOPQRST");
    CListField list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.FindByName("Pitch 1"), &a);
    EXPECT_EQ(list.FindByName("ABCDEFGHIJKLMNOPQRSTUVW"), &b);
    EXPECT_EQ(list.FindByName("Pitch"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

} // namespace

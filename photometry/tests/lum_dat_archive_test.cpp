// The record of a photometric data set: every stored version read from
// fixtures built here field by field from the record layout, the current
// version written byte for byte, and inconsistent records refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/obj_archive.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/tests/table_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Everything a record can hold, with distinctive values.
struct Sample {
    std::array<std::string, kLumTextCount> texts;
    int16_t measurementStatus = 3, statusCode = 17;
    float lampWattage = 58.0f, lampFlux = 5200.0f;
    int16_t nrOfLamps = 2;
    float powerConsumption = 121.5f, inputVoltage = 230.0f;
    CLumShape geometry{kShapeBox, {0.6f, 1.2f, 0.08f}};
    CLumShape opticalShape{kShapeBox, {0.5f, 1.1f, 0.0f}};
    // Each code has at most two decimals, because a read is expected to round stored codes to
    // hundredths. A finer value would come back changed and break the byte-for-byte comparison.
    std::array<float, 5> cie = {0.41f, 0.72f, 0.93f, 0.98f, 0.77f};
    float shrL = 1.25f, shrC = 1.5f;
    std::array<int16_t, 3> reserved3 = {4, 5, 6};
    float colourFactor = 0.3f, surface76 = 0.07f, surface85 = 0.02f;
    int16_t system = kSystemCGamma;
    double bAngle = 0.125, tilt = 0.0;
    float lumenBasis = 1000.0f, correction = 0.95f;
    int16_t symCones = kSymNone, symPlanes = kSymC0C180;
    // These counts must agree with the vectors below: 10 cone angles, 3 plane angles and 10 * 3 =
    // 30 table values. BuildRecord writes the counts as given but the vectors at their own size,
    // so a test that changes only one side gets an inconsistent record.
    int16_t nrCones = 10, nrPlanes = 3;
    // A nonzero flag announces that the matching part follows the fixed fields. BuildRecord leaves
    // out a part whose flag is 0, whatever its count says.
    int32_t coneFlag = 1, planeFlag = 1, tableFlag = 1, longTextFlag = 1;
    int16_t upward = 0, mirrors[4] = {0, 0, 1, 1};
    // With fromDatabase at 1 the stored cie codes survive a read. At 0 they are recomputed from
    // the table, so tests of recomputation must clear it.
    int16_t fromDatabase = 1, modified = 1;
    float vba0 = 1.1f, vba180 = 1.2f;
    int16_t kFactor = 7, reserved = 9;
    // The text has 36 characters and is stored with its terminator as 37 bytes. The byte offset in
    // long_text_beyond_image counts on this length.
    std::string longText = "A long description of the luminaire.";
    // The size must equal picture.size(), since a reader has no other way to know where the
    // picture ends and the cone angles begin.
    int32_t pictureSize = 5, pictureFlag = 1;
    Bytes picture = {0xFF, 0xD8, 0x01, 0x02, 0xD9};
    // A uniform lower hemisphere of 1000/2π cd per 1000 lm: flux code
    // 0.25, 0.5, 0.75, 1, 1 when recomputed.
    std::vector<double> cones = Steps(0, kPi / 2, 10), planes = Steps(0, kPi, 3);
    // 1000 / 2π is about 159.15 cd. Over the 2π steradians of the lower hemisphere that makes 1000
    // lm, the same as lumenBasis, so the recomputed output ratio is 1 before any correction
    // factor.
    std::vector<float> table = std::vector<float>(30, static_cast<float>(1000.0 / (2 * kPi)));

    // Filling each text to its capacity exposes a field that is read a byte short, and a different
    // letter for each field exposes two fields read in each other's place.
    Sample() {
        for (int i = 0; i < kLumTextCount; ++i) {
            // Full capacity, distinct per field: 'A' + i repeated.
            const size_t cap = CLumDat::GetTextCapacity(static_cast<LumText>(i));
            texts[static_cast<size_t>(i)] = std::string(cap, static_cast<char>('A' + i));
        }
    }
    std::string& Text(LumText t) { return texts[static_cast<size_t>(t)]; }
    const std::string& Text(LumText t) const { return texts[static_cast<size_t>(t)]; }
};

// The record layout: field numbers 1 to 74 and which of them each version
// holds.
std::vector<int> Layout(int16_t tag) {
    // The numbers are collected in stored order, because BuildRecord appends the fields in just
    // the order of this list.
    std::vector<int> f;
    auto range = [&](int a, int b) {
        for (int k = a; k <= b; ++k)
            f.push_back(k);
    };
    // The two oldest versions lack fields 6, 16, 21, 31, 32, 35 and 41, which is why the ranges
    // break there. Version 6402 differs from 6401 only by the added fields 54 to 59.
    if (tag <= 6402) {
        range(1, 5);
        range(7, 15);
        range(17, 20);
        range(22, 30);
        range(33, 34);
        range(36, 40);
        range(42, 53);
        if (tag == 6402)
            range(54, 59);
        return f;
    }
    range(1, 40);
    // Field 41 sits in the middle of the record, not at its end, so it has to be added between the
    // two ranges. Everything after it moves by four bytes from version 6405 on.
    if (tag >= 6405)
        f.push_back(41);
    range(42, 62);
    if (tag >= 6404)
        range(63, 72);
    // Versions 6405 and 6406 get the same field numbers here. What tells them apart is the width
    // of field 66 in AppendField.
    if (tag >= 6407)
        range(73, 74);
    return f;
}

// Appends field k as the layout table gives it for the version.
void AppendField(CObjArchive& w, int k, int16_t tag, const Sample& s) {
    // Texts take a fixed width of n bytes whatever their length, so the width given for a field
    // also decides where the next one starts. A text of n or more characters is cut to n - 1, as
    // Kept does for the expected value.
    auto text = [&](LumText t, int n) { EXPECT_TRUE(w.WriteText(s.Text(t), n)); };
    auto shortV = [&](int16_t v) { EXPECT_TRUE(w.WriteShort(&v)); };
    auto longV = [&](int32_t v) { EXPECT_TRUE(w.WriteLong(&v)); };
    auto floatV = [&](float v) { EXPECT_TRUE(w.WriteFloat(&v)); };
    auto doubleV = [&](double v) { EXPECT_TRUE(w.WriteDouble(&v)); };
    // From version 6403 on, two texts are wider: the measurement date grows from 9 to 11 bytes and
    // the family name from 17 to 36. An old record thus keeps 8 characters of the date and 16 of
    // the family name.
    const bool old = tag <= 6402;
    switch (k) {
    case 1:
        EXPECT_TRUE(w.WritePadding(2));
        break;
    case 2:
        text(LumText::MeasurementCode, 11);
        break;
    case 3:
        text(LumText::MeasurementDate, old ? 9 : 11);
        break;
    case 4:
        text(LumText::MeasurementCodeSequence, 3);
        break;
    case 5:
        text(LumText::OrigCountry, 5);
        break;
    case 6:
        text(LumText::FamilyCode, 17);
        break;
    case 7:
        text(LumText::FamilyName, old ? 17 : 36);
        break;
    case 8:
        text(LumText::TextualInfo, 81);
        break;
    case 9:
        longV(s.longTextFlag);
        break;
    case 10:
        text(LumText::HousingName, 36);
        break;
    case 11:
        text(LumText::OpticName, 21);
        break;
    case 12:
        text(LumText::OptDPos, 7);
        break;
    case 13:
        text(LumText::OptLPos, 7);
        break;
    case 14:
        text(LumText::GearName, 36);
        break;
    case 15:
        text(LumText::LampName, 17);
        break;
    case 16:
        text(LumText::LampType, 17);
        break;
    case 17:
        text(LumText::ColourCode, 13);
        break;
    case 18:
        EXPECT_TRUE(w.WritePadding(1));
        break;
    case 19:
        shortV(s.measurementStatus);
        break;
    case 20:
        EXPECT_TRUE(w.WritePadding(2));
        break;
    case 21:
        floatV(s.lampWattage);
        break;
    case 22:
        floatV(s.lampFlux);
        break;
    case 23:
        shortV(s.nrOfLamps);
        break;
    case 24:
        floatV(s.powerConsumption);
        break;
    case 25:
        floatV(s.inputVoltage);
        break;
    case 26:
        EXPECT_TRUE(s.geometry.Write(w));
        break;
    case 27:
        EXPECT_TRUE(s.opticalShape.Write(w));
        break;
    case 28:
        // One field number can stand for several values: field 28 is five floats in a row, and
        // field 31 is three shorts.
        for (float v : s.cie)
            floatV(v);
        break;
    case 29:
        floatV(s.shrL);
        break;
    case 30:
        floatV(s.shrC);
        break;
    case 31:
        for (int16_t v : s.reserved3)
            shortV(v);
        break;
    case 32:
        text(LumText::UTEClassification, 3);
        break;
    case 33:
        floatV(s.colourFactor);
        break;
    case 34:
        floatV(s.surface76);
        break;
    case 35:
        floatV(s.surface85);
        break;
    case 36:
        EXPECT_TRUE(w.WritePadding(24));
        break;
    case 37:
        shortV(s.system);
        break;
    case 38:
        doubleV(s.bAngle);
        break;
    case 39:
        doubleV(s.tilt);
        break;
    case 40:
        floatV(s.lumenBasis);
        break;
    case 41:
        floatV(s.correction);
        break;
    case 42:
        shortV(s.symCones);
        break;
    case 43:
        shortV(s.symPlanes);
        break;
    case 44:
        shortV(s.nrCones);
        break;
    case 45:
        shortV(s.nrPlanes);
        break;
    case 46:
        longV(s.coneFlag);
        break;
    case 47:
        longV(s.planeFlag);
        break;
    case 48:
        longV(s.tableFlag);
        break;
    case 49:
        shortV(s.upward);
        break;
    case 50:
    case 51:
    case 52:
    case 53:
        // Fields 50 to 53 map to mirrors[0] to mirrors[3]. VersionTest reads the last two back as
        // the low and the high plane mirror.
        shortV(s.mirrors[k - 50]);
        break;
    case 54:
        shortV(s.fromDatabase);
        break;
    case 55:
        shortV(s.modified);
        break;
    case 56:
        text(LumText::BrandName, 13);
        break;
    case 57:
        text(LumText::LuminaireNumber, 36);
        break;
    case 58:
        text(LumText::LampProductId, 36);
        break;
    case 59:
        EXPECT_TRUE(w.WritePadding(1));
        break;
    case 60:
        floatV(s.vba0);
        break;
    case 61:
        floatV(s.vba180);
        break;
    case 62:
        shortV(s.kFactor);
        break;
    case 63:
        shortV(s.reserved);
        break;
    case 64:
        text(LumText::DateLastApproved, 11);
        break;
    case 65:
        text(LumText::DateLastModified, 11);
        break;
    case 66:
        // The padding grows from 7 to 17 bytes with version 6406. A reader using the old width
        // would take every later field ten bytes too early.
        EXPECT_TRUE(w.WritePadding(tag <= 6405 ? 7 : 17));
        break;
    case 67:
        EXPECT_TRUE(w.WritePadding(2));
        break;
    case 68:
        text(LumText::ColourName, 36);
        break;
    case 69:
        text(LumText::ApplicationArea, 36);
        break;
    case 70:
        shortV(s.statusCode);
        break;
    case 71:
        text(LumText::BrandCode, 4);
        break;
    case 72:
        text(LumText::ProdDateLastModified, 11);
        break;
    case 73:
        longV(s.pictureSize);
        break;
    case 74:
        longV(s.pictureFlag);
        break;
    default:
        // FAIL returns from this function only, so BuildRecord goes on with the next field, but
        // the test is already marked as failed.
        FAIL() << "no field " << k;
    }
}

// The record (id 1, tag, fields, trailing parts) as a writer of the
// version would have stored it.
Bytes BuildRecord(int16_t tag, const Sample& s) {
    // The archive starts empty, so the id lands at bytes 0 to 3 and the tag at bytes 4 and 5.
    // BadRecordTest relies on that place when it overwrites the tag.
    CObjArchive w(kArchiveWrite, "test", 0, nullptr, 0, "4.5b");
    const int32_t id = 1;
    EXPECT_TRUE(w.WriteLong(&id));
    EXPECT_TRUE(w.WriteShort(&tag));
    for (int k : Layout(tag))
        AppendField(w, k, tag, s);
    if (s.longTextFlag) {
        // The stored length counts the terminating zero, so even an empty text has length 1.
        const int16_t n = static_cast<int16_t>(s.longText.size() + 1);
        EXPECT_TRUE(w.WriteShort(&n));
        EXPECT_TRUE(w.Write(s.longText.c_str(), n));
    }
    // The picture comes between the long text and the angles. Versions before 6407 have no picture
    // fields, so for them the sample's picture is left out whatever pictureFlag says.
    if (tag >= 6407 && s.pictureFlag) {
        EXPECT_TRUE(w.Write(s.picture.data(), static_cast<int32_t>(s.picture.size())));
    }
    // Both the flag and a positive count are needed. Counts of 0 or -2 write no angles and no
    // table even while the flags stay 1.
    if (s.coneFlag && s.nrCones > 0) {
        EXPECT_TRUE(w.WriteDoubles(s.cones.data(), static_cast<int32_t>(s.cones.size())));
    }
    if (s.planeFlag && s.nrPlanes > 0) {
        EXPECT_TRUE(w.WriteDoubles(s.planes.data(), static_cast<int32_t>(s.planes.size())));
    }
    if (s.tableFlag && s.nrCones > 0 && s.nrPlanes > 0) {
        EXPECT_TRUE(w.WriteFloats(s.table.data(), static_cast<int32_t>(s.table.size())));
    }
    // The bytes are copied out because the buffer is reached through w, which ends with this
    // function.
    return Bytes(w.GetBuffer(), w.GetBuffer() + w.GetLength());
}

// Reads the record through a reference to it, as an owning luminaire type
// does; null when the load fails. remaining receives the unread bytes.
std::unique_ptr<CLumDat> ReadRecord(const Bytes& record, int32_t* remaining = nullptr) {
    // The image starts with a 32-bit reference, low byte first, and the record follows at byte 4.
    // The reference must equal the id that opens the record, which is 1 in both BuildRecord and
    // WriteRecord.
    Bytes image(4, 0);
    image[0] = 1; // the reference: id 1
    image.insert(image.end(), record.begin(), record.end());
    const int32_t accepted[] = {0};
    CObjArchive ar(kArchiveRead, "test", 0, accepted, 1, "4.5b");
    ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    CLumDat* d = nullptr;
    const bool ok = ReadOwnedReference(ar, d);
    // The count is filled in after a failed load too, so a caller must check the returned pointer
    // before reading anything into it.
    if (remaining)
        *remaining = ar.GetRemaining();
    // On success the caller becomes the owner of the data set through the returned pointer.
    return ok ? std::unique_ptr<CLumDat>(d) : nullptr;
}

// The result opens with the id and the tag just as BuildRecord's does, so it can be compared with
// a fixture directly or handed to ReadRecord.
Bytes WriteRecord(const CLumDat& d) {
    CObjArchive w(kArchiveWrite, "test", 0, nullptr, 0, "4.5b");
    EXPECT_TRUE(d.Write(w));
    return Bytes(w.GetBuffer(), w.GetBuffer() + w.GetLength());
}

// The text a field of n bytes keeps of the sample's text.
std::string Kept(const std::string& text, size_t n) {
    // One of the n bytes is the terminator: a 9-byte date field keeps 8 characters. A text that is
    // shorter than that comes back whole. n must be at least 1, since n - 1 would wrap around at
    // 0.
    return text.substr(0, n - 1);
}

// The parameter is the version tag, which selects both the layout to build and the values to
// expect.
class VersionTest : public testing::TestWithParam<int16_t> {};

} // namespace

// Every stored version reads completely, each field from its place.
TEST_P(VersionTest, ReadsEveryFieldOfTheVersion) {
    const int16_t tag = GetParam();
    const Sample s;
    // Starting at -1 makes sure that a 0 seen below was put there by ReadRecord.
    int32_t remaining = -1;
    auto d = ReadRecord(BuildRecord(tag, s), &remaining);
    ASSERT_TRUE(d);
    // Nothing may be left over. A field skipped or read too narrow would show here even if its own
    // value is not compared below.
    EXPECT_EQ(remaining, 0);
    const bool old = tag <= 6402;

    EXPECT_EQ(d->GetMeasurementCode(), s.Text(LumText::MeasurementCode));
    EXPECT_EQ(d->GetMeasurementDate(), Kept(s.Text(LumText::MeasurementDate), old ? 9 : 11));
    EXPECT_EQ(d->GetFamilyName(), Kept(s.Text(LumText::FamilyName), old ? 17 : 36));
    // These texts have the same width in all versions, wide enough for their full capacity, so
    // they are compared uncut.
    for (LumText t : {LumText::MeasurementCodeSequence, LumText::OrigCountry, LumText::TextualInfo,
                      LumText::HousingName, LumText::OpticName, LumText::OptDPos, LumText::OptLPos,
                      LumText::GearName, LumText::LampName, LumText::ColourCode})
        EXPECT_EQ(d->GetText(t), s.Text(t)) << static_cast<int>(t);
    EXPECT_EQ(d->GetLongText(), s.longText);
    EXPECT_EQ(d->GetMeasurementStatus(), s.measurementStatus);
    EXPECT_EQ(d->GetLampFlux(), s.lampFlux);
    EXPECT_EQ(d->GetNrOfLamps(), s.nrOfLamps);
    EXPECT_EQ(d->GetPowerConsumption(), s.powerConsumption);
    EXPECT_EQ(d->GetInputVoltage(), s.inputVoltage);
    EXPECT_EQ(d->GetGeometry(), s.geometry);
    EXPECT_EQ(d->GetOpticalShape(), s.opticalShape);
    EXPECT_EQ(d->GetSpaceHeightRatioL(), s.shrL);
    EXPECT_EQ(d->GetSpaceHeightRatioC(), s.shrC);
    EXPECT_EQ(d->GetColourFactor(), s.colourFactor);
    EXPECT_EQ(d->GetSurface76(), s.surface76);
    EXPECT_EQ(d->GetMeasurementSystem(), s.system);
    EXPECT_EQ(d->GetBAngle(), s.bAngle);
    EXPECT_EQ(d->GetTiltAtMeasurement(), s.tilt);
    EXPECT_EQ(d->GetLumenBasis(), s.lumenBasis);
    EXPECT_EQ(d->GetSymmetryCodeCones(), s.symCones);
    EXPECT_EQ(d->GetSymmetryCodePlanes(), s.symPlanes);
    EXPECT_EQ(d->GetUpwardLightFlag(), s.upward);
    EXPECT_EQ(d->GetLowPlaneMirror(), s.mirrors[2]);
    EXPECT_EQ(d->GetHighPlaneMirror(), s.mirrors[3]);
    ASSERT_TRUE(d->IsComplete());
    EXPECT_EQ(d->GetConeAngles()[9], s.cones[9]);
    EXPECT_EQ(d->GetPlaneAngles()[2], s.planes[2]);
    // Rows belong to cones and hold one value per plane, so row 9, plane 2 is table[9 * 3 + 2] =
    // table[29], the last value stored.
    EXPECT_EQ(d->GetRow(9)[2], s.table[29]);
    // Derived values are never stored; only a recomputation gives them.
    EXPECT_EQ(d->HasDerivedValues(), tag == 6401);

    // Fields of later versions: the sample's value, or the default.
    const bool v2 = tag >= 6402, v3 = tag >= 6403, v4 = tag >= 6404;
    // From here on a field the version lacks must show its default. That is 0 for flags and an
    // empty string for texts, but -1 for quantities where 0 could be a real value, such as the
    // lamp wattage.
    EXPECT_EQ(d->IsFromDatabase(), v2 ? s.fromDatabase : 0);
    EXPECT_EQ(d->IsModified(), v2 ? s.modified : 0);
    EXPECT_EQ(d->GetBrandName(), v2 ? s.Text(LumText::BrandName) : "");
    EXPECT_EQ(d->GetLuminaireNumber(), v2 ? s.Text(LumText::LuminaireNumber) : "");
    EXPECT_EQ(d->GetLampProductId(), v2 ? s.Text(LumText::LampProductId) : "");
    EXPECT_EQ(d->GetFamilyCode(), v3 ? s.Text(LumText::FamilyCode) : "");
    EXPECT_EQ(d->GetLampType(), v3 ? s.Text(LumText::LampType) : "");
    EXPECT_EQ(d->GetUTEClassification(), v3 ? s.Text(LumText::UTEClassification) : "");
    EXPECT_EQ(d->GetLampWattage(), v3 ? s.lampWattage : -1.0f);
    EXPECT_EQ(d->GetSurface85(), v3 ? s.surface85 : -1.0f);
    EXPECT_EQ(d->GetVBA0(), v3 ? s.vba0 : -1.0f);
    EXPECT_EQ(d->GetVBA180(), v3 ? s.vba180 : -1.0f);
    EXPECT_EQ(d->GetKFactor(), v3 ? s.kFactor : -1);
    EXPECT_EQ(d->GetReservedValues()[2], v3 ? s.reserved3[2] : 0);
    EXPECT_EQ(d->GetReservedValue(), v4 ? s.reserved : 0);
    for (LumText t : {LumText::DateLastApproved, LumText::DateLastModified, LumText::ColourName,
                      LumText::ApplicationArea, LumText::BrandCode, LumText::ProdDateLastModified})
        EXPECT_EQ(d->GetText(t), v4 ? s.Text(t) : "") << static_cast<int>(t);
    EXPECT_EQ(d->GetStatusCode(), v4 ? s.statusCode : 0);
    // The default is 1 because the factor multiplies the output ratio, so an older record keeps
    // its ratio unchanged.
    EXPECT_EQ(d->GetCorrectionFactor(), tag >= 6405 ? s.correction : 1.0f);
    EXPECT_EQ(d->GetBlobSize(), tag >= 6407 ? s.pictureSize : 0);
    if (tag >= 6407) {
        EXPECT_EQ(std::memcmp(d->GetBlob(), s.picture.data(), s.picture.size()), 0);
    }

    // A database data set keeps its stored codes; 6401 has no such flag,
    // so its codes come from the table.
    const float recomputed[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    // For 6401 the expected codes follow from the uniform intensity: flux is proportional to solid
    // angle, so zones of π/2, π and 3π/2 steradians out of 2π hold 0.25, 0.5 and 0.75 of it. The
    // fifth is the output ratio, 1000 lm over a basis of 1000 lm.
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(d->GetCIECode(k),
                    v2 ? std::round(s.cie[static_cast<size_t>(k - 1)] * 100) / 100
                       : recomputed[k - 1],
                    1e-6)
            << "N" << k;
}

// Version 6406 is run although its fields equal those of 6405, because only this run covers its
// wider padding.
INSTANTIATE_TEST_SUITE_P(Photometry, VersionTest,
                         testing::Values<int16_t>(6401, 6402, 6403, 6404, 6405, 6406, 6407),
                         [](const auto& info) { return std::to_string(info.param); });

// The comparison holds only for a sample that a read leaves alone: flags of 1, codes kept because
// fromDatabase is 1 and already rounded, and flux, power and lengths inside the ranges a read
// enforces. Keep Sample's defaults that way.
TEST(LumDatRecord, CurrentVersionWrittenByteForByte) {
    // Read the 6407 fixture and write it again: the same bytes, so the
    // writer follows the layout and writes its flags as 1.
    const Bytes fixture = BuildRecord(6407, Sample());
    auto d = ReadRecord(fixture);
    ASSERT_TRUE(d);
    EXPECT_EQ(WriteRecord(*d), fixture);
}

TEST(LumDatRecord, RoundTripOfABuiltDataSet) {
    CLumDat d;
    FillTable(d, kSystemBBeta, kSymNone, kSymBoth, Cover({-kPi, kPi}, 15), Cover({0, kPi / 2}, 10),
              [](double p, double g) { return 50 + p + g * g; });
    d.SetHousingName("Floodlight");
    d.SetTiltAtMeasurement(0.2, 0);
    // Setting an empty text is not the same as having none: the record still gets a text part, and
    // HasLongText must be true after the read.
    d.SetLongText("");
    d.ComputeCIECodes();
    // The flag is cleared before writing, so the IsModified check below sees only what the read
    // itself does to it.
    d.ClearModified();
    const Bytes bytes = WriteRecord(d);
    // An empty long text is stored as the length 1 and one zero byte,
    // right after the fixed fields and before the cone angles.
    const size_t anglesAt = bytes.size() - (10 + 25) * 8 - 10 * 25 * 4;
    // The angles start 1280 bytes before the end: 25 planes from -180 to 180 degrees and 10 cones
    // from 0 to 90 take 35 * 8 = 280 bytes, and the table takes 250 * 4 = 1000.
    EXPECT_EQ(bytes[anglesAt - 3], 1);
    EXPECT_EQ(bytes[anglesAt - 2], 0);
    EXPECT_EQ(bytes[anglesAt - 1], 0);
    auto back = ReadRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasLongText());
    EXPECT_EQ(back->GetHousingName(), "Floodlight");
    EXPECT_EQ(back->IsModified(), 0);
    // Exact equality is right here, without a tolerance: angles and intensities are stored with
    // all their bits, so the same interpolation must give the same result.
    for (double c = 0.1; c < 6.2; c += 0.7)
        for (double g = 0.05; g < 3.1; g += 0.4)
            EXPECT_EQ(back->GetIntensityPerKlm(c, g, 2, 0), d.GetIntensityPerKlm(c, g, 2, 0));
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(back->GetCIECode(k), d.GetCIECode(k));
    // Writing the copy again also covers the fields that are not compared one by one above.
    EXPECT_EQ(WriteRecord(*back), bytes);
}

// A stored table is checked as one read from a file: a record whose
// intensities were damaged into absurd numbers (a light output ratio of
// 1e18, either sign) or into no number at all is not read, rather than
// printed and drawn; a value that stays within what a luminaire gives is
// read, a small negative one too (measured tables hold them).
TEST(LumDatRecord, DamagedIntensitiesFailTheRead) {
    CLumDat d;
    // Steps of 30 degrees give 13 planes and 7 cones, the 13 * 7 floats that tableAt counts back
    // over. A change of the grid must be carried over there.
    FillTable(d, kSystemCGamma, kSymNone, kSymNone, Cover({0, 2 * kPi}, 30), Cover({0, kPi}, 30),
              [](double, double g) { return 100 + 50 * std::cos(g); });
    d.ComputeCIECodes();
    const Bytes bytes = WriteRecord(d);
    // The undamaged record has to load, otherwise the refusals below would prove nothing about the
    // changed value.
    ASSERT_TRUE(ReadRecord(bytes));
    // The table is the record's last part: the first value is its first
    // four bytes.
    const size_t tableAt = bytes.size() - 13 * 7 * 4;
    const struct {
        float value;
        bool read;
    } cases[] = {{1.0e20f, false},
                 {3.0e38f, false},
                 {-1.0e20f, false},
                 {std::numeric_limits<float>::infinity(), false},
                 {-std::numeric_limits<float>::infinity(), false},
                 {std::numeric_limits<float>::quiet_NaN(), false},
                 {-1.0f, true},
                 {-0.01f, true},
                 {500.0f, true}};
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the record holds one damaged value at a time.
        Bytes damaged = bytes;
        // The copy goes byte by byte because tableAt need not be aligned for a float.
        std::memcpy(&damaged[tableAt], &c.value, sizeof c.value);
        EXPECT_EQ(ReadRecord(damaged) != nullptr, c.read) << c.value;
    }
}

// The lamp flux reads within the description page's range, -1 staying
// "not given"; the power as the photometric file or the database gave it,
// beyond the page's range, held within 0 and the most a luminaire draws.
TEST(LumDatRecord, LampFluxAndPowerAreHeldWithinWhatEveryWayInGives) {
    // Each stored value goes into both the flux and the power. The near misses matter most:
    // 1000000.0625f is the next float above 1000000, and -1.0000001f is the next one below -1, so
    // it is a negative number to be held at 0 and not the "not given" mark.
    const struct {
        float stored;
        float flux;
        float power;
    } cases[] = {
        {-1.0f, -1.0f, -1.0f},
        {0.0f, 0.0f, 0.0f},
        {1500.0f, 1500.0f, 1500.0f},
        {12000.0f, 12000.0f, 12000.0f},
        {kMaxLampFluxLm, kMaxLampFluxLm, kMaxLuminairePowerW},
        {1000000.0625f, kMaxLampFluxLm, kMaxLuminairePowerW},
        {2.0e6f, kMaxLampFluxLm, kMaxLuminairePowerW},
        {1.0e30f, kMaxLampFluxLm, kMaxLuminairePowerW},
        {3.0e38f, kMaxLampFluxLm, kMaxLuminairePowerW},
        {-3000.0f, 0.0f, 0.0f},
        {-1.0e30f, 0.0f, 0.0f},
        {-1.0000001f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Sample s;
        s.lampFlux = c.stored;
        s.powerConsumption = c.stored;
        auto d = ReadRecord(BuildRecord(6407, s));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetLampFlux(), c.flux);
        // Only -1 counts as not given. A flux of 0, even one that came from a negative value, is a
        // given flux.
        EXPECT_EQ(d->HasLampFlux(), c.flux != -1.0f);
        EXPECT_EQ(d->GetPowerConsumption(), c.power);
        // What a read held writes back as held, and reads back unchanged.
        auto back = ReadRecord(WriteRecord(*d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetLampFlux(), c.flux);
        EXPECT_EQ(back->GetPowerConsumption(), c.power);
    }
    // A power that is no finite number is damage, with or without a table.
    for (const float power :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        for (const bool table : {true, false}) {
            SCOPED_TRACE(std::to_string(power) + (table ? " with a table" : " without"));
            Sample s;
            s.powerConsumption = power;
            // With both counts at 0 no angles or table are written, so the refusal can only come
            // from the power and not from a check on the table.
            if (!table)
                s.nrCones = s.nrPlanes = 0;
            EXPECT_FALSE(ReadRecord(BuildRecord(6407, s)));
        }
}

TEST(LumDatRecord, FileBasedCodesAreRecomputedKeepingTheModifiedFlag) {
    Sample s;
    s.fromDatabase = 0;
    s.modified = 0;
    // These codes cannot be mistaken for a result of the sample's table, so a code that was kept
    // instead of recomputed is noticed.
    s.cie = {0.9f, 0.9f, 0.9f, 0.1f, 2.0f};
    auto d = ReadRecord(BuildRecord(6407, s));
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->GetCIECode(1), 0.25, 1e-6);
    // The output ratio carries the correction factor.
    EXPECT_NEAR(d->GetCIECode(5), s.correction, 1e-6);
    EXPECT_TRUE(d->HasDerivedValues());
    // Opening a project is no edit of its photometry.
    EXPECT_EQ(d->IsModified(), 0);
}

TEST(LumDatRecord, FlagsAreTestedOnlyForZero) {
    // Older writers stored the parts' addresses as flags.
    Sample s;
    // The values rule out narrower tests: -0x1000 fails a check for greater than zero, and
    // 0x7FFF0000 becomes 0 when cut to 16 bits. Version 6406 is used because it has no picture
    // flag to set.
    s.coneFlag = 0x00A1B2C0;
    s.planeFlag = -0x1000;
    s.tableFlag = 0x7FFF0000;
    s.longTextFlag = 0x10;
    auto d = ReadRecord(BuildRecord(6406, s));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->IsComplete());
    EXPECT_EQ(d->GetLongText(), s.longText);
    // A nonzero flag with a count of 0 reads nothing.
    Sample empty;
    // The flags stay 1 while BuildRecord writes no angles and no table, so a reader that went by
    // the flags alone would run past the end of the record.
    empty.nrCones = empty.nrPlanes = 0;
    int32_t remaining = -1;
    auto e = ReadRecord(BuildRecord(6407, empty), &remaining);
    ASSERT_TRUE(e);
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(e->HasTable());
}

namespace {

// A case can act at two stages. change edits the sample before the record is built, so the layout
// stays intact, while damage edits the finished bytes. Either may be null and is then skipped.
struct BadRecordCase {
    const char* name;
    int16_t tag;
    std::function<void(Sample&)> change;
    // Applied to the built bytes (after the change to the sample).
    std::function<void(Bytes&)> damage;
};

// Some values are picked for their size. A picture size of 0x7FFFFFF0 is so near the int32_t limit
// that adding it to the read position would overflow. Counts of 30000 fit a short, yet the cone
// angles alone would need 240000 bytes. Cutting version 6403 to 200 bytes ends it inside the
// housing name, which spans bytes 176 to 211.
const BadRecordCase kBadRecordCases[] = {
    {"tag_6400", 6400, nullptr, nullptr},
    {"tag_6408", 6408, nullptr, nullptr},
    {"cone_count_without_cone_angles", 6407, [](Sample& s) { s.coneFlag = 0; }, nullptr},
    {"plane_count_without_plane_angles", 6407, [](Sample& s) { s.planeFlag = 0; }, nullptr},
    {"counts_without_table", 6407, [](Sample& s) { s.tableFlag = 0; }, nullptr},
    {"count_below_minus_one", 6407, [](Sample& s) { s.nrCones = -2; }, nullptr},
    {"repeated_cone_angle", 6407, [](Sample& s) { s.cones[4] = s.cones[3]; }, nullptr},
    {"descending_plane_angles", 6407, [](Sample& s) { std::swap(s.planes[0], s.planes[2]); },
     nullptr},
    {"nan_plane_angle", 6407, [](Sample& s) { s.planes[1] = NAN; }, nullptr},
    {"nan_table_value", 6407, [](Sample& s) { s.table[5] = NAN; }, nullptr},
    // Housing and luminous-area lengths from 0 to the longest a luminaire has.
    {"housing_length_minus_5", 6407, [](Sample& s) { s.geometry.length[1] = -5; }, nullptr},
    {"housing_length_1e30", 6407, [](Sample& s) { s.geometry.length[0] = 1e30f; }, nullptr},
    {"housing_length_nan", 6407, [](Sample& s) { s.geometry.length[2] = NAN; }, nullptr},
    {"luminous_area_length_101", 6407, [](Sample& s) { s.opticalShape.length[0] = 101; }, nullptr},
    {"picture_size_negative", 6407, [](Sample& s) { s.pictureSize = -5; }, nullptr},
    {"picture_size_beyond_image", 6407, [](Sample& s) { s.pictureSize = 0x7FFFFFF0; }, nullptr},
    {"table_beyond_image", 6407, [](Sample& s) { s.nrCones = s.nrPlanes = 30000; }, nullptr},
    {"long_text_length_zero", 6407, [](Sample& s) { s.longText.clear(); },
     [](Bytes& b) {
         // Its stored length, before the text, picture, angles and table.
         const size_t at = b.size() - 30 * 4 - (10 + 3) * 8 - 5 - 1 - 2;
         // The length lies 232 bytes before the end: 120 for the table, 104 for the angles, 5 for
         // the picture, 1 for the terminator of the emptied text and 2 for itself. Since a stored
         // length includes the terminator, 0 cannot occur in a valid record.
         b[at] = 0;
         b[at + 1] = 0;
     }},
    {"long_text_beyond_image", 6407, nullptr,
     [](Bytes& b) {
         const size_t at = b.size() - 30 * 4 - (10 + 3) * 8 - 5 - 37 - 2;
         // Both bytes set to 0xFF give 65535 as an unsigned length and -1 as a signed one. Only
         // 266 bytes follow, so neither can be a length of this text.
         b[at] = 0xFF;
         b[at + 1] = 0xFF;
     }},
    {"record_cut_short", 6407, nullptr, [](Bytes& b) { b.resize(b.size() - 1); }},
    {"fields_cut_short", 6403, nullptr, [](Bytes& b) { b.resize(200); }},
};

class BadRecordTest : public testing::TestWithParam<BadRecordCase> {};

} // namespace

TEST_P(BadRecordTest, LoadFails) {
    const BadRecordCase& c = GetParam();
    Sample s;
    if (c.change)
        c.change(s);
    // A version outside 6401 to 6407 has no layout of its own, so a complete 6407 record is built
    // and only its tag is replaced. The tag is then the sole reason for the refusal.
    Bytes bytes = BuildRecord(c.tag == 6400 || c.tag == 6408 ? 6407 : c.tag, s);
    if (c.tag == 6400 || c.tag == 6408)
        std::memcpy(&bytes[4], &c.tag, 2);
    // The damage comes last because its offsets count back from the end of the finished record.
    if (c.damage)
        c.damage(bytes);
    EXPECT_FALSE(ReadRecord(bytes));
}

INSTANTIATE_TEST_SUITE_P(Photometry, BadRecordTest, testing::ValuesIn(kBadRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LumDatRecord, FactoryCreatesDataSetsByClassNumber) {
    const ArchiveClassInfo* info = SystemClassFactory().Find(CLumDat::kClassNumber);
    ASSERT_NE(info, nullptr);
    void* object = info->create();
    // A new data set has the count -1, not 0. This is why the bad record cases start at -2 for a
    // count that is refused.
    EXPECT_EQ(static_cast<CLumDat*>(object)->GetNrConeAngles(), -1);
    // create returns an untyped pointer, which cannot be deleted directly, so the object must go
    // back through the destroy function of the same class entry.
    info->destroy(object);
}

// Database products become luminaire types, flat and relational: key values,
// family, measurement code, shapes, lamp and power values, the measurement
// system letter, the intensity table against the distribution the fixture
// stores, flux codes and the picture kept whole; rows that cannot be read
// whole give no type and show their message once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sqlite3.h>

#include "base/numbers.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/tests/db_fixture.h"
#include "luminaire_db/tests/db_message_capture.h"
#include "luminaire_products/product_fill.h"
#include "luminaire_products/product_recordset.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_type.h"
#include "product_fixture.h"

namespace {

// The defaults name the product of a default FlatRow: gear A is one of the letters in its "AB",
// and the flat tests leave the brand and the adjustment position empty. A test changes just the
// fields that matter to it.
struct Key {
    std::string adj = "";
    std::string gear = "A";
    std::string colour = "830";
    std::string housing = "LUMA/2";
    std::string lamp = "T5";
    int32_t lamps = 1;
    std::string optic = "---";
    // With 1 the power is taken from the Table5 listing, with 0 from the product's own row.
    int32_t listed = 0;
    std::string brand = "";
};

// The type of the product's first row (null when none is made) and the
// number of rows the product has.
struct Made {
    std::unique_ptr<CLumType> type;
    int rows = 0;
    std::string family;
};

// Opens the product, makes the type and the family name from the first row, and then counts the
// rows. The type has to come first, because CreateLumType reads the current row and counting moves
// past it. The type belongs to the caller, so it stays usable after Close. When the product has no
// row, CreateLumType is not called, and the type stays null with a count of 0.
Made MakeType(COrvDatabase& db, const Key& k) {
    CRecSetProduct product(&db, "UK", k.adj, k.brand, k.gear, k.colour, k.housing, k.lamp, k.lamps,
                           k.optic, k.listed);
    Made made;
    product.Open();
    if (!product.IsAtEnd()) {
        made.type.reset(product.CreateLumType());
        made.family = product.GetFamilyName();
    }
    // The limit of 10 turns a recordset that never reaches its end into a wrong count, which the
    // callers' checks on the number of rows report, instead of a test that hangs.
    for (; !product.IsAtEnd() && made.rows < 10; product.MoveNextAll())
        ++made.rows;
    product.Close();
    return made;
}

// Compares a type's table with the analytic distribution. A failed ASSERT leaves just this helper
// and not the calling test, but the size checks still keep the loop from reading outside a smaller
// table.
void ExpectFixtureTable(const CLumDat& d) {
    ASSERT_TRUE(d.HasTable());
    ASSERT_EQ(d.GetNrConeAngles(), kFixtureCones);
    ASSERT_EQ(d.GetNrPlaneAngles(), 1);
    for (int i = 0; i < kFixtureCones; ++i) {
        // The database lists degrees, the type holds radians: cone 9 is stored as 90 and expected
        // as pi / 2.
        EXPECT_NEAR(d.GetConeAngles()[i], i * 10.0 * kPi / 180.0, 1e-12);
        // The flat fields have two decimals, so a value can be off by 0.005 from rounding alone;
        // 0.006 allows for that and no more than a little single precision error.
        EXPECT_NEAR(d.GetRow(static_cast<int16_t>(i))[0], FixtureIntensity(i), 0.006) << i;
    }
}

TEST(ProductFlat, RowBecomesATypeWithItsValues) {
    const std::string path = MakeFlatDatabase({FlatRow{}});
    // Set up before the database is opened, so that it is in place for opening as well as for
    // filling; the last check of the test then covers both.
    DbMessageCapture capture;
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    Made made = MakeType(db, Key{});
    ASSERT_TRUE(made.type);
    EXPECT_EQ(made.rows, 1);
    EXPECT_EQ(made.family, "LUMA");
    const CLumDat& d = *made.type->GetLumDat();
    // Family name and code are the part of "LUMA/2" before the slash, as the flat tables have no
    // family column of their own.
    EXPECT_EQ(d.GetText(LumText::FamilyName), "LUMA");
    EXPECT_EQ(d.GetText(LumText::FamilyCode), "LUMA");
    // In a flat row the optic "---" means no optic and becomes empty; the relational test below
    // expects the same text to stay as it is.
    EXPECT_EQ(d.GetText(LumText::OpticName), "");
    EXPECT_EQ(d.GetText(LumText::ColourCode), "830");
    // The stored "MEASURE01200" is split: the first ten characters are the code and the last two
    // the sequence.
    EXPECT_EQ(d.GetText(LumText::MeasurementCode), "MEASURE012");
    EXPECT_EQ(d.GetText(LumText::MeasurementCodeSequence), "00");
    EXPECT_EQ(d.GetMeasured(), 1); // sequence "00": measured
    EXPECT_EQ(d.GetText(LumText::OrigCountry), "GB");
    EXPECT_EQ(d.GetGeometry().kind, kShapeCylinder);
    // The row stores geol1 = 0.3 and geol2 = 0.1, so for a cylinder the two lengths change places
    // on their way into the type.
    EXPECT_FLOAT_EQ(d.GetGeometry().length[0], 0.1f); // diameter
    EXPECT_FLOAT_EQ(d.GetGeometry().length[1], 0.3f); // height
    EXPECT_FALSE(d.HasSurface76());
    EXPECT_FLOAT_EQ(d.GetPowerConsumption(), 30.0f);
    EXPECT_FLOAT_EQ(d.GetLampFlux(), 1000.0f);
    EXPECT_EQ(d.GetMeasurementSystem(), kSystemCGamma);
    EXPECT_FALSE(d.HasSpaceHeightRatioL());
    EXPECT_FLOAT_EQ(d.GetSpaceHeightRatioC(), 1.2f);
    EXPECT_NEAR(d.GetCIECode(1), 40.0, 1e-4);
    EXPECT_NEAR(d.GetCIECode(5), 95.0, 1e-4);
    EXPECT_EQ(d.GetBlobSize(), 0);
    ExpectFixtureTable(d);
    EXPECT_TRUE(capture.messages.empty());
}

// For flat rows the letter C, in either case, gives C-gamma, and the other letters tried, as well
// as an empty text, give B-beta. An unknown letter is thus no error here, whereas a relational
// product with the letter X makes no type. Each row counts 10 cones although its list holds 19
// angles; the product is still made.
TEST(ProductFlat, MeasurementSystemLetters) {
    const std::vector<std::pair<const char*, int16_t>> cases = {
        {"C", kSystemCGamma}, {"c", kSystemCGamma}, {"B", kSystemBBeta},
        {"b", kSystemBBeta},  {"X", kSystemBBeta},  {"", kSystemBBeta}};
    for (const auto& [letter, system] : cases) {
        SCOPED_TRACE(letter);
        FlatRow row;
        row.ptyp = letter;
        // The cones up to 90 degrees: a table that both systems hold.
        row.ncon = 10;
        const std::string path = MakeFlatDatabase({row});
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, Key{});
        ASSERT_TRUE(made.type);
        EXPECT_EQ(made.type->GetLumDat()->GetMeasurementSystem(), system);
    }
}

// One Table5 listing serves four versions of the product, which differ in number of lamps and
// measurement code. Each key must find its own version, once, with the power listed for its number
// of lamps.
TEST(ProductFlat, BallastListedVersionsPerNumberOfLampsGetTheirOwnRow) {
    std::vector<FlatRow> rows;
    for (int64_t lamps : {1, 2, 3, 5}) {
        FlatRow row;
        row.nlps = lamps;
        row.mcod = "MEASURE" + std::to_string(lamps) + "0000";
        rows.push_back(row);
    }
    const std::string path = MakeFlatDatabase(rows);
    // Joined by lamp alone, the listing pairs with every version of the
    // product: that was the wrong pairing the number of lamps now prevents.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw,
                                     "SELECT count(*) FROM Table1 LEFT JOIN Table5 ON "
                                     "Table1.lamp = Table5.lamp WHERE Table5.ballast = 'A'",
                                     -1, &count, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // Four versions of the product times one listing of lamp T5: the join on the lamp alone
        // gives four rows, which shows that the data can produce the wrong pairing at all.
        EXPECT_EQ(sqlite3_column_int(count, 0), 4);
        sqlite3_finalize(count);
        sqlite3_close(raw);
    }
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    // One to three lamps take p1 to p3. Five lamps have no column of their own among p1 to p4, and
    // the expected power is then that of p1, 31 W.
    const std::vector<std::pair<int32_t, float>> cases = {{1, 31}, {2, 32}, {3, 33}, {5, 31}};
    for (const auto& [lamps, power] : cases) {
        SCOPED_TRACE(lamps);
        Key key;
        key.listed = 1;
        key.lamps = lamps;
        Made made = MakeType(db, key);
        ASSERT_TRUE(made.type);
        EXPECT_EQ(made.rows, 1);
        EXPECT_FLOAT_EQ(made.type->GetLumDat()->GetPowerConsumption(), power);
        // For three lamps the stored code is "MEASURE30000"; its first ten characters are
        // "MEASURE300", and the last two go to the sequence. A code of another version would show
        // that the wrong row was joined.
        EXPECT_EQ(made.type->GetLumDat()->GetText(LumText::MeasurementCode),
                  "MEASURE" + std::to_string(lamps) + "00");
    }
}

// Runs one statement on a fixture file.
void Change(const std::string& path, const char* statement) {
    // Uses its own connection, closed again before returning; the tests call it while no
    // COrvDatabase has the file open. An UPDATE that matches no row also returns SQLITE_OK, so a
    // misdirected change shows up just in the test's later checks.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(raw);
}

// The key of the one product FillRelationalDatabase stores; gear A and optic "---" come from the
// defaults. The colour must be the stored text "N/A", even though the type made from it has an
// empty colour code. The adjustment position stays empty, which suits the version without that
// column.
Key RelationalKey() {
    Key key;
    key.brand = "B1";
    key.housing = "H1";
    key.lamp = "L1";
    key.lamps = 2;
    key.colour = "N/A";
    return key;
}

// Runs the same checks on both relational kinds. The key asks for position "UP" each time: version
// "1.0" has it stored, while "1.1" has no such column and must still find its one product.
TEST(ProductRelational, RowsOfTheThreeMembersBecomeAType) {
    constexpr std::size_t kPicture = 100 * 1024;
    for (const char* version : {"1.0", "1.1"}) {
        SCOPED_TRACE(version);
        const std::string path = MakeRelationalDatabase(version, kPicture);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Key key = RelationalKey();
        key.adj = "UP";
        Made made = MakeType(db, key);
        ASSERT_TRUE(made.type);
        EXPECT_EQ(made.rows, 1);
        EXPECT_EQ(made.family, "Office");
        const CLumDat& d = *made.type->GetLumDat();
        EXPECT_EQ(d.GetText(LumText::OpticName), "---"); // unchanged here
        EXPECT_EQ(d.GetText(LumText::ColourCode), "");
        EXPECT_EQ(d.GetText(LumText::BrandName), "Brand One");
        EXPECT_EQ(d.GetText(LumText::FamilyCode), "F1");
        EXPECT_EQ(d.GetText(LumText::LampType), "TUBE");
        EXPECT_EQ(d.GetText(LumText::MeasurementCode), "M1");
        EXPECT_EQ(d.GetMeasured(), 1); // the Measured column
        // Looked up for two lamps with gear A, so it is neither the lamp's 28 W nor twice that.
        EXPECT_FLOAT_EQ(d.GetPowerConsumption(), 61.0f);
        EXPECT_FLOAT_EQ(d.GetSurface76(), 5000.0f);
        EXPECT_EQ(d.GetGeometry().kind, kShapeCylinder);
        EXPECT_FLOAT_EQ(d.GetGeometry().length[0], 0.1f);
        EXPECT_FLOAT_EQ(d.GetGeometry().length[1], 0.3f);
        EXPECT_EQ(d.GetMeasurementSystem(), kSystemCGamma);
        // LumenDown over LumenTotal, 800 / 1000.
        EXPECT_NEAR(d.GetCIECode(4), 0.8, 1e-4);
        EXPECT_NEAR(d.GetCIECode(5), 0.9, 1e-4); // correction factor × total / basis
        // Has to hold before the next check, which builds a vector from the blob's pointer and
        // size.
        ASSERT_EQ(d.GetBlobSize(), static_cast<int32_t>(kPicture));
        EXPECT_EQ(std::vector<uint8_t>(d.GetBlob(), d.GetBlob() + d.GetBlobSize()),
                  FixturePicture(kPicture));
        // The intensities are expected as stored: the correction factor of 0.9 shows in flux code
        // 5 above and not in the table.
        ExpectFixtureTable(d);
        EXPECT_TRUE(capture.messages.empty());
    }
}

// A product without a total flux has no stored flux codes: the type takes
// them from its table, as a type from a file does.
TEST(ProductRelational, ZeroTotalFluxTakesTheFluxCodesFromTheTable) {
    const std::string path = MakeRelationalDatabase("1.1", 16);
    Change(path, "UPDATE PhotometricPerformance SET LumenTotal = 0");
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    Made made = MakeType(db, RelationalKey());
    ASSERT_TRUE(made.type);
    const CLumDat& d = *made.type->GetLumDat();
    ASSERT_TRUE(d.HasCIECodes());
    // Recomputes the codes on a copy, so that the type under test stays as the recordset left it.
    // Dropping the derived values first makes the copy work from its table and not from what it
    // was copied with.
    CLumDat fromTable(d);
    fromTable.InvalidateDerived();
    fromTable.ComputeCIECodes();
    // Without this check the comparison below would also pass if both ratios were 0.
    EXPECT_GT(d.GetUnroundedLightOutputRatio(), 0.0f);
    EXPECT_EQ(d.GetUnroundedLightOutputRatio(), fromTable.GetUnroundedLightOutputRatio());
}

// A picture is optional: a code without a Picture row costs the type just its blob. Lamp data is
// not: once LampPower is empty the combined recordset is at its end from the start, and no type is
// attempted. The inner block closes the database before the second change to the same file.
TEST(ProductRelational, AMissingPictureLeavesNoneAndAMemberWithoutRowsNoProduct) {
    const std::string path = MakeRelationalDatabase("1.1", 16);
    Change(path, "UPDATE HousingOptics SET PictureCode = 'NONE'");
    {
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        ASSERT_TRUE(made.type);
        EXPECT_EQ(made.type->GetLumDat()->GetBlobSize(), 0);
    }
    Change(path, "DELETE FROM LampPower");
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    Made made = MakeType(db, RelationalKey());
    EXPECT_EQ(made.rows, 0);
    EXPECT_FALSE(made.type);
}

// One change to the relational fixture, and the message it must show once
// (none: 0). Every such row gives no type.
struct FailedFill {
    const char* name;
    const char* update;
    int message;
};

TEST(ProductRelational, RowsThatCannotBeReadWholeGiveNoType) {
    // The short lists fail because 19 cones times one plane need 19 values. The huge counts must
    // be refused as counts, before a table of that size is made. Shape kind 5 costs a relational
    // product its type, whereas a flat row with an incomplete shape keeps it. The unknown system
    // letter is refused without a message.
    const std::vector<FailedFill> cases = {
        {"shape kind 5", "UPDATE Housing SET GeometricType = 5", kMessageShapeIncomplete},
        {"cone list", "UPDATE IntensityTable SET ListConeAngles = '0 10 x'",
         kMessageConeAnglesUnreadable},
        {"plane list", "UPDATE IntensityTable SET ListPlaneAngles = 'a'",
         kMessagePlaneAnglesUnreadable},
        {"cone count", "UPDATE IntensityTable SET NrConeAngles = 100000",
         kMessageConeAnglesUnreadable},
        {"plane count", "UPDATE IntensityTable SET NrPlaneAngles = 2000000000",
         kMessagePlaneAnglesUnreadable},
        {"negative intensity", "UPDATE IntensityTable SET ListIntensityValues = '100 -5'",
         kMessageIntensitiesUnreadable},
        {"token not a number", "UPDATE IntensityTable SET ListIntensityValues = '100 9x9 1'",
         kMessageIntensitiesUnreadable},
        {"too few tokens", "UPDATE IntensityTable SET ListIntensityValues = '100 90'",
         kMessageIntensitiesUnreadable},
        {"system letter X", "UPDATE MeasurementSystem SET MeasurementSystemShort = 'X'", 0},
    };
    // Each case gets a newly made database, so that one change does not add to the next.
    for (const FailedFill& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakeRelationalDatabase("1.1", 16);
        Change(path, c.update);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        // The row itself is found; it is CreateLumType that refuses it. A count of 0 would mean
        // the change had broken the query, and the case would prove nothing about the fill.
        EXPECT_EQ(made.rows, 1);
        EXPECT_FALSE(made.type);
        if (c.message == 0) {
            EXPECT_TRUE(capture.messages.empty());
        } else {
            // Asserted, since the next line reads the first message.
            ASSERT_EQ(capture.messages.size(), 1u);
            EXPECT_EQ(capture.messages[0].first, c.message);
        }
    }
}

// Rows that read whole but hold photometry no file reader would accept: each
// is refused with its message, once, and makes no type.
TEST(ProductRelational, DamagedPhotometryGivesNoType) {
    // A change, and one made before it (or none), with the message it shows.
    struct Damage {
        const char* name;
        const char* update;
        int message;
        // Last, with a default, so that a case that needs no earlier change can leave it out.
        const char* before = nullptr;
    };
    // The SQL text functions replace one entry and keep the rest. '-720' || substr(list, 2) swaps
    // the leading "0", giving "-720 10 20 ...", and substr from the first blank drops the first
    // intensity. The value 3e38 fits single precision by itself, but times the factor 10 it does
    // not. The plane count 1 - 2^32 has 1 as its low 32 bits, the right count, so a reader that
    // cut it to 32 bits would accept it.
    const std::vector<Damage> cases = {
        {"unsorted cone angles",
         "UPDATE IntensityTable SET ListConeAngles = '0 20 10 30 40 50 60 70 80 90 100 110 120 "
         "130 140 150 160 170 180'",
         kMessageConeAnglesUnreadable},
        {"cone angle -720",
         "UPDATE IntensityTable SET ListConeAngles = '-720' || "
         "substr(ListConeAngles, 2)",
         kMessageConeAnglesUnreadable},
        {"cone angle 1e300",
         "UPDATE IntensityTable SET ListConeAngles = "
         "replace(ListConeAngles, ' 180', ' 1e300')",
         kMessageConeAnglesUnreadable},
        {"B-beta cones beyond 90 degrees",
         "UPDATE MeasurementSystem SET MeasurementSystemShort = 'B'", kMessageConeAnglesUnreadable},
        {"no cones", "UPDATE IntensityTable SET NrConeAngles = 0", kMessageConeAnglesUnreadable},
        {"cone count NULL", "UPDATE IntensityTable SET NrConeAngles = NULL",
         kMessageConeAnglesUnreadable},
        {"cone count as text", "UPDATE IntensityTable SET NrConeAngles = 'nineteen'",
         kMessageConeAnglesUnreadable},
        {"no planes", "UPDATE IntensityTable SET NrPlaneAngles = 0", kMessagePlaneAnglesUnreadable},
        {"plane angle -720", "UPDATE IntensityTable SET ListPlaneAngles = '-720'",
         kMessagePlaneAnglesUnreadable},
        {"plane angle 400", "UPDATE IntensityTable SET ListPlaneAngles = '400'",
         kMessagePlaneAnglesUnreadable},
        {"intensity 1e300",
         "UPDATE IntensityTable SET ListIntensityValues = "
         "'1e300' || substr(ListIntensityValues, instr(ListIntensityValues, ' "
         "'))",
         kMessageIntensitiesUnreadable},
        {"intensity beyond single precision with its correction factor",
         "UPDATE IntensityTable SET ListIntensityValues = "
         "'3e38' || substr(ListIntensityValues, instr(ListIntensityValues, ' '))",
         kMessageIntensitiesUnreadable, "UPDATE PhotometricProduct SET CorrectionFactor = 10"},
        {"lumen basis 0", "UPDATE Measurement SET LumenBasis = 0", kMessageProductFieldInvalid},
        {"lumen basis NULL", "UPDATE Measurement SET LumenBasis = NULL",
         kMessageProductFieldInvalid},
        {"negative correction factor", "UPDATE PhotometricProduct SET CorrectionFactor = -1",
         kMessageProductFieldInvalid},
        {"lamp flux NULL", "UPDATE LampFlux SET LampFlux = NULL", kMessageProductFieldInvalid},
        {"lamp flux 0", "UPDATE LampFlux SET LampFlux = 0", kMessageProductFieldInvalid},
        // More than any lamp gives, and than the details page takes.
        {"lamp flux beyond a million", "UPDATE LampFlux SET LampFlux = 1000000.5",
         kMessageProductFieldInvalid},
        {"cone symmetry 99", "UPDATE Measurement SET SymmetryCodeCones = 99",
         kMessageProductFieldInvalid},
        {"plane symmetry -7", "UPDATE Measurement SET SymmetryCodePlanes = -7",
         kMessageProductFieldInvalid},
        {"tilt 1e30", "UPDATE Measurement SET TiltAtMeasurement = 1e30",
         kMessageProductFieldInvalid},
        {"tilt 181", "UPDATE Measurement SET TiltAtMeasurement = 181", kMessageProductFieldInvalid},
        // Housing sizes from 0 to the longest a luminaire has.
        {"housing length -5", "UPDATE Housing SET GeometricLength1 = -5",
         kMessageProductFieldInvalid},
        {"housing length 1e30", "UPDATE Housing SET GeometricLength2 = 1e30",
         kMessageProductFieldInvalid},
        {"housing length beyond single precision", "UPDATE Housing SET GeometricLength2 = 1e300",
         kMessageProductFieldInvalid},
        {"housing length 101 m", "UPDATE Housing SET GeometricLength1 = 101",
         kMessageProductFieldInvalid},
        // Counts beyond 32 bits are no counts, not their low bits (37 here).
        {"cone count 2^32 + 37", "UPDATE IntensityTable SET NrConeAngles = 4294967333",
         kMessageConeAnglesUnreadable},
        {"plane count 1 - 2^32", "UPDATE IntensityTable SET NrPlaneAngles = -4294967295",
         kMessagePlaneAnglesUnreadable},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakeRelationalDatabase("1.1", 16);
        // Goes first, because the case's own change is wrong just in combination with it.
        if (c.before)
            Change(path, c.before);
        Change(path, c.update);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        EXPECT_EQ(made.rows, 1);
        EXPECT_FALSE(made.type);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].first, c.message);
    }
}

// The edges the rules allow: a tilt of -180 degrees, a correction factor
// of 0, cones from -90 degrees.
TEST(ProductRelational, PhotometryAtTheEdgesOfTheRulesIsAccepted) {
    // Each of these lies just inside a limit that a case above oversteps: tilt -180 against 181,
    // length 100 against 101, factor 0 against -1. The cone list becomes "-90 10 20 ...", which
    // still ascends and so stays valid.
    const std::vector<const char*> updates = {
        "UPDATE Measurement SET TiltAtMeasurement = -180",
        "UPDATE PhotometricProduct SET CorrectionFactor = 0",
        "UPDATE IntensityTable SET ListConeAngles = '-90' || substr(ListConeAngles, 2)",
        "UPDATE Measurement SET SymmetryCodeCones = 5, SymmetryCodePlanes = 1",
        "UPDATE Housing SET GeometricLength1 = 0, GeometricLength2 = 100",
    };
    for (const char* update : updates) {
        SCOPED_TRACE(update);
        const std::string path = MakeRelationalDatabase("1.1", 16);
        Change(path, update);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        EXPECT_TRUE(made.type);
        EXPECT_TRUE(capture.messages.empty());
    }
}

// The product's power as the database gives it, beyond what the details
// page takes typed, up to the most a luminaire draws; its lamp flux up to a
// million lumens.
TEST(ProductRelational, PowerIsKeptAsTheDatabaseGivesIt) {
    // The getter is kept as a member pointer, so one loop can check the power in some cases and
    // the lamp flux in another.
    const struct {
        const char* update;
        float (CLumDat::*field)() const;
        float value;
    } cases[] = {
        {"UPDATE LampPower SET PowerConsumption = 15000", &CLumDat::GetPowerConsumption, 15000.0f},
        {"UPDATE LampPower SET PowerConsumption = 10000", &CLumDat::GetPowerConsumption, 10000.0f},
        {"UPDATE LampPower SET PowerConsumption = 1000000", &CLumDat::GetPowerConsumption,
         kMaxLuminairePowerW},
        {"UPDATE LampFlux SET LampFlux = 1000000", &CLumDat::GetLampFlux, 1000000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.update);
        const std::string path = MakeRelationalDatabase("1.1", 16);
        Change(path, c.update);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        ASSERT_TRUE(made.type);
        EXPECT_TRUE(capture.messages.empty());
        // Compared exactly: these whole numbers are held without rounding in single precision, so
        // a difference means the value was changed or limited on the way.
        EXPECT_EQ((made.type->GetLumDat()->*c.field)(), c.value);
    }
}

// A power beyond the most a luminaire draws (a damaged row's 2.5e30 W, an
// infinite one) is refused naming the column, and makes no type.
TEST(ProductRelational, PowerBeyondAnyLuminaireIsRefused) {
    // The first value is half a watt over the limit the test above accepts. Single precision still
    // tells 1000000.5 from 1000000, so rounding does not hide the excess. SQLite reads 1e999 as
    // infinity. The powers are kept as text because they go into the statement as written.
    for (const char* power : {"1000000.5", "2.5e30", "1e999"}) {
        SCOPED_TRACE(power);
        const std::string path = MakeRelationalDatabase("1.1", 16);
        Change(path, (std::string("UPDATE LampPower SET PowerConsumption = ") + power).c_str());
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, RelationalKey());
        EXPECT_FALSE(made.type);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].first, kMessageProductFieldInvalid);
        // The message carries the column's name as its text, which tells the user what to correct
        // in the row.
        EXPECT_EQ(capture.messages[0].second, "PowerConsumption");
    }
}

// A table that gives far more light than the lamps (a lumen basis misstated
// as a few lumens, an intensity as large as single precision holds) passes
// the database's own rules but not the completion every data set from
// outside ends in: the product is refused by the name its type would get,
// rather than entering the project to refuse every save of it. The
// fixture's table gives 0.31 of a 1000 lm basis: 5 lm still passes.
TEST(ProductValues, AProductGivingFarMoreLightThanItsLampsIsRefusedByName) {
    struct Case {
        const char* name;
        bool flat;
        const char* update;
        bool made;
    };
    // The distribution gives pi * 100, about 314 lm. Before any correction factor that is some 63
    // times a basis of 5 lm and 157 times one of 2 lm, so the two stand on either side of the
    // limit. The intensity 3.4e38 is still within single precision, also after the factor 0.9, and
    // therefore gets past the check on single values.
    const Case cases[] = {
        {"flat, lumen basis 5", true, "UPDATE Table1 SET luba = 5", true},
        {"flat, lumen basis 2", true, "UPDATE Table1 SET luba = 2", false},
        {"relational, lumen basis 5", false, "UPDATE Measurement SET LumenBasis = 5", true},
        {"relational, lumen basis 2", false, "UPDATE Measurement SET LumenBasis = 2", false},
        {"relational, intensity 3.4e38", false,
         "UPDATE IntensityTable SET ListIntensityValues = "
         "'3.4e38' || substr(ListIntensityValues, instr(ListIntensityValues, ' '))",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.flat ? MakeFlatDatabase({FlatRow{}}) : MakeRelationalDatabase("1.1", 16);
        // Has to follow the same flag as the database above, or the product would not be found.
        const Key key = c.flat ? Key{} : RelationalKey();
        // Taken from the product while it is still undamaged, since the refused one leaves no type
        // to ask. The block ends the type and closes the database before the file is changed.
        std::string name;
        {
            COrvDatabase db;
            ASSERT_TRUE(db.Open(path, false));
            Made sound = MakeType(db, key);
            ASSERT_TRUE(sound.type);
            name = sound.type->FormatName(kLumTypeNameLength + 1);
        }
        // Makes sure the name really identifies the product; comparing the message with an empty
        // name would say little.
        EXPECT_NE(name.find(c.flat ? "LUMA/2" : "H1"), std::string::npos) << name;
        Change(path, c.update);
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, key);
        EXPECT_EQ(made.rows, 1);
        EXPECT_EQ(static_cast<bool>(made.type), c.made);
        if (c.made) {
            EXPECT_TRUE(capture.messages.empty());
            // An accepted product has shown no message, so the checks below do not apply to it.
            continue;
        }
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].first, kMessageProductPhotometryInvalid);
        EXPECT_EQ(capture.messages[0].second, name);
    }
}

// The flat counterpart of the refused rows above. One case differs: an incomplete shape shows its
// message and still gives a type, so each case states whether a type is expected and not just
// which message.
TEST(ProductFlat, FailedFillsAndAnIncompleteShape) {
    struct Case {
        const char* name;
        FlatRow row;
        int message;
        bool type;
    };
    FlatRow shape, count, wrappingCount, noCones, shortText, negative;
    shape.geol2Null = true;
    count.ncon = 70000;
    // The low 32 bits of this count are 19, exactly the right number of cones, so a count cut to
    // 32 bits would pass unnoticed.
    wrappingCount.ncon = 4294967296 + kFixtureCones;
    noCones.ncon = 0;
    // Keeps 126 characters, the 18 whole fields, and drops the single "0" that stands for the last
    // one. A last field cut short is fine, as the default row shows; one that is absent is not.
    shortText.itable = FixtureIntensityFields().substr(0, 7 * 18); // no field for the last
    // The replacement is exactly seven characters wide, like the field it stands for, so the other
    // values keep their places and just the first is negative.
    negative.itable = "  -1.00" + FixtureIntensityFields().substr(7);
    const std::vector<Case> cases = {
        {"incomplete shape", shape, kMessageShapeIncomplete, true},
        {"cone count", count, kMessageConeAnglesUnreadable, false},
        {"cone count 2^32 + 19", wrappingCount, kMessageConeAnglesUnreadable, false},
        {"no cones", noCones, kMessageConeAnglesUnreadable, false},
        {"text ends before the last field", shortText, kMessageIntensitiesUnreadable, false},
        {"negative intensity", negative, kMessageIntensitiesUnreadable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakeFlatDatabase({c.row});
        DbMessageCapture capture;
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        Made made = MakeType(db, Key{});
        EXPECT_EQ(static_cast<bool>(made.type), c.type);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].first, c.message);
    }
}

// Key values must be compared as plain text. A quote would end an SQL string, and the other
// characters are wildcards in one pattern syntax or another. "AB/1" and "CB/1" are there to be
// found wrongly: read as patterns, "A%/1" would also match "AB/1", and "C[B]/1" would match "CB/1"
// instead of itself.
TEST(ProductValues, QuotesAndPatternCharactersFindExactlyTheirProduct) {
    std::vector<FlatRow> rows;
    for (const char* housing :
         {"O'N/1", "A%/1", "AB/1", "A_/1", "A*/1", "A[/1", "C[B]/1", "CB/1"}) {
        FlatRow row;
        row.housing = housing;
        // Holds the default gear A for the search by housing, and each of the four characters that
        // are tried as a gear below.
        row.blset = "A%_*[";
        row.mcod = "MEASURE" + std::to_string(rows.size()) + "0000";
        rows.push_back(row);
    }
    FlatRow plain;
    plain.housing = "PLAIN/1";
    plain.blset = "ABC";
    plain.mcod = "MEASUREP0000";
    rows.push_back(plain);
    const std::string path = MakeFlatDatabase(rows);
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    for (const char* housing : {"O'N/1", "A%/1", "A_/1", "A*/1", "A[/1", "C[B]/1"}) {
        SCOPED_TRACE(housing);
        Key key;
        key.housing = housing;
        Made made = MakeType(db, key);
        // More than one row would mean the name worked as a pattern; none would mean its special
        // characters were lost or misread.
        EXPECT_EQ(made.rows, 1);
        ASSERT_TRUE(made.type);
        EXPECT_EQ(made.type->GetLumDat()->GetText(LumText::HousingName), housing);
    }
    // A gear code of pattern characters matches only a set that holds them.
    for (const char* gear : {"%", "_", "[", "*"}) {
        SCOPED_TRACE(gear);
        Key key;
        key.housing = "PLAIN/1";
        key.gear = gear;
        // The set "ABC" holds none of these characters, but as a wildcard "%" or "_" would match
        // in it. The same gear must find "AB/1", whose set does hold it, so the 0 here cannot come
        // from a gear that never matches.
        EXPECT_EQ(MakeType(db, key).rows, 0);
        key.housing = "AB/1";
        EXPECT_EQ(MakeType(db, key).rows, 1);
    }
}

} // namespace

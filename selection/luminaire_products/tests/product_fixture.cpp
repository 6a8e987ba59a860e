/*
 * Builds the databases the product tests read: a flat one of three numbered tables and a
 * relational one spread over the brand, housing, lamp and measurement tables. One cosine
 * distribution feeds both; it is written as a cone list plus intensities, in fixed-width fields
 * for the flat layout and as blank-separated tokens for the relational one. The Make functions
 * create a DbFixture, insert the rows, close it and hand back the path, so that a test can open or
 * change the file itself. FillRelationalDatabase works on a fixture the caller keeps open. Many
 * values here are repeated as expected results in the tests, so the two change together.
 */
#include "product_fixture.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "luminaire_db/tests/db_fixture.h"

// Cone 0 gives 100, cone 6 (60 degrees) gives 50, and cones 10 to 18 give 0. Without the cut at 90
// degrees the cosine would turn negative, and negative intensities are refused when a product is
// read.
double FixtureIntensity(int cone) {
    const double gamma = cone * 10.0;
    return gamma <= 90.0 ? 100.0 * std::cos(gamma * kPi / 180.0) : 0.0;
}

std::string FixtureConeList() {
    std::string list;
    for (int i = 0; i < kFixtureCones; ++i)
        list += (i ? " " : "") + std::to_string(i * 10);
    return list;
}

std::string FixtureIntensityTokens() {
    std::string list;
    char buffer[64];
    for (int i = 0; i < kFixtureCones; ++i) {
        // With 38 decimals the second token, 98.48..., is 41 characters long, which still fits the
        // buffer. Together with the double blanks between tokens it makes the reader split on
        // blanks and not on a fixed width.
        std::snprintf(buffer, sizeof buffer, i == 1 ? "%.38f" : "%.4f", FixtureIntensity(i));
        list += (i ? "  " : "") + std::string(buffer);
    }
    return list;
}

std::string FixtureIntensityFields() {
    std::string list;
    char buffer[16];
    for (int i = 0; i < kFixtureCones; ++i) {
        // 100 becomes " 100.00", exactly seven characters, so field i starts at character 7 * i.
        // There is no separator: a value that needed more than seven characters would shift every
        // field after it.
        std::snprintf(buffer, sizeof buffer, "%7.2f", FixtureIntensity(i));
        list += buffer;
    }
    // The last field "   0.00" ends the text as "0".
    return list.substr(0, list.size() - 7) + "0";
}

void AddFlatRow(DbFixture& db, const FlatRow& row) {
    // Columns and values pair up by position, so an insertion in one list needs the same place in
    // the other. The -1 in surf76 and in shl stands for a value that is not given; the tests
    // expect the type to have neither.
    db.Insert("Table1",
              {"housing", "optics",  "lamp",    "nlps",    "blset",   "lampcol", "appl",
               "mcod",    "geotype", "geol1",   "geol2",   "opttype", "surf76",  "invo",
               "laflux",  "inpw",    "luba",    "date",    "status",  "txts",    "ciecod1",
               "ciecod2", "ciecod3", "ciecod4", "ciecod5", "shc",     "shl",     "orig"},
              {row.housing,
               row.optics,
               row.lamp,
               row.nlps,
               row.blset,
               row.lampcol,
               std::string("INTL"),
               row.mcod,
               row.geotype,
               0.3,
               row.geol2Null ? DbValue(nullptr) : DbValue(0.1),
               int64_t{0},
               -1.0,
               230.0,
               1000.0,
               30.0,
               1000.0,
               std::string("2024-01-01"),
               std::string("Confirmed"),
               std::string("flat info"),
               40.0,
               70.0,
               90.0,
               100.0,
               95.0,
               1.2,
               -1.0,
               std::string("GB")});
    // The mcod value ties this measurement to its Table1 row. The cone list has 19 angles whatever
    // ncon says, so a test can store a count that differs from the list.
    db.Insert("Table2",
              {"mcod", "ptyp", "symcon", "symplane", "tlme", "bangle", "ncon", "npla", "cona",
               "plana", "itable"},
              {row.mcod, row.ptyp, int64_t{4}, int64_t{3}, nullptr, 0.0, row.ncon, int64_t{1},
               FixtureConeList(), std::string("0"), row.itable});
}

std::string MakeFlatDatabase(const std::vector<FlatRow>& rows) {
    DbFixture db("flat.db");
    db.CreateSchema(DbGeneration::Flat);
    for (const FlatRow& row : rows)
        AddFlatRow(db, row);
    // One listing serves every row of lamp T5. Its four powers differ from each other and from the
    // 30 W in Table1, so a power read back tells which column it came from.
    db.Insert(
        "Table5", {"lamp", "lampcol", "ballast", "laflux", "p1", "p2", "p3", "p4"},
        {std::string("T5"), std::string("830"), std::string("A"), 1000.0, 31.0, 32.0, 33.0, 34.0});
    db.Close();
    return db.Path();
}

std::vector<uint8_t> FixturePicture(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // The values stay in 0 to 250, so 0xFF occurs just in the markers set below, while a large
    // picture also holds zero bytes that would end a text. The size must be at least 4, or the two
    // markers overlap.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131 + 7) % 251);
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
    bytes[size - 2] = 0xFF;
    bytes[size - 1] = 0xD9;
    return bytes;
}

std::string MakeRelationalDatabase(const std::string& version, std::size_t pictureBytes) {
    DbFixture db("relational.db");
    FillRelationalDatabase(db, version, pictureBytes);
    db.Close();
    return db.Path();
}

void FillRelationalDatabase(DbFixture& db, const std::string& version, std::size_t pictureBytes) {
    db.MakeRelational(version);
    const bool kind2 = version == "1.0";
    // The column goes before the product is inserted, and the insert below then leaves it out;
    // both depend on the same flag.
    if (!kind2)
        db.Exec("ALTER TABLE PhotometricProduct DROP COLUMN AdjPosition");
    const std::string b1 = "B1";
    db.Insert("Brand", {"BrandCode", "BrandName", "BrandSequence"},
              {b1, std::string("Brand One"), int64_t{1}});
    db.Insert("CommercialFamily", {"BrandCode", "FamilyCode", "FamilyName", "MainApplicationArea"},
              {b1, std::string("F1"), std::string("Office"), std::string("INTL")});
    // The first length is the height and the second the diameter: the tests expect 0.1 before 0.3
    // in the type's geometry.
    db.Insert("Housing",
              {"BrandCode", "HousingName", "FamilyCode", "GeometricType", "GeometricLength1",
               "GeometricLength2"},
              {b1, std::string("H1"), std::string("F1"), int64_t{2}, 0.3, 0.1});
    db.Insert("HousingOptics",
              {"BrandCode", "HousingName", "OpticName", "OpticalType", "Surface76", "PictureCode"},
              {b1, std::string("H1"), std::string("---"), int64_t{0}, 5000.0, std::string("P1")});
    std::vector<std::string> product = {
        "BrandCode", "HousingName",     "OpticName",        "LampName", "NrOfLamps",
        "GearCode",  "MeasurementCode", "CorrectionFactor", "Measured", "ReleaseStatus"};
    // Same order as the column names above; the adjustment position is appended to both lists or
    // to neither.
    std::vector<DbValue> values = {
        b1,         std::string("H1"),      std::string("---"), std::string("L1"),
        int64_t{2}, std::string("A"),       std::string("M1"),  0.9,
        int64_t{1}, std::string("Released")};
    if (kind2) {
        product.emplace_back("AdjPosition");
        values.emplace_back(std::string("UP"));
    }
    db.Insert("PhotometricProduct", product, values);
    db.Insert("MeasurementStatus", {"MeasurementStatus", "MeasurementStatusShort"},
              {std::string("Released"), std::string("C")});
    db.Insert("Measurement",
              {"MeasurementCode", "MeasurementSystem", "MeasurementStatus", "LumenBasis",
               "SymmetryCodeCones", "SymmetryCodePlanes", "TiltAtMeasurement", "B_Angle"},
              {std::string("M1"), int64_t{1}, std::string("Confirmed"), 1000.0, int64_t{4},
               int64_t{3}, nullptr, nullptr});
    db.Insert("MeasurementSystem", {"MeasurementSystem", "MeasurementSystemShort"},
              {int64_t{1}, std::string("C")});
    db.Insert("IntensityTable",
              {"MeasurementCode", "NrConeAngles", "NrPlaneAngles", "ListConeAngles",
               "ListPlaneAngles", "ListIntensityValues"},
              {std::string("M1"), int64_t{kFixtureCones}, int64_t{1}, FixtureConeList(),
               std::string("0"), FixtureIntensityTokens()});
    // With the lumen basis of 1000 and the correction factor 0.9 these give flux code 4 = 800 /
    // 1000 = 0.8 and flux code 5 = 0.9 * 1000 / 1000 = 0.9.
    db.Insert("PhotometricPerformance",
              {"MeasurementCode", "CIE_code1", "CIE_code2", "CIE_code3", "LumenDown", "LumenTotal"},
              {std::string("M1"), 40.0, 70.0, 90.0, 800.0, 1000.0});
    db.Insert("Lamp", {"LampName", "LampType", "Wattage"},
              {std::string("L1"), std::string("TUBE"), 28.0});
    db.Insert("LampClass", {"LampType", "ColourFactor", "InputVoltage"},
              {std::string("TUBE"), 1.0, 230.0});
    db.Insert("LampGear", {"GearCode"}, {std::string("A")});
    db.Insert("Colour", {"ColourCode", "ColourName"}, {std::string("N/A"), std::string("none")});
    db.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
              {std::string("L1"), std::string("A"), std::string("N/A"), 1000.0});
    // The power belongs to lamp, gear and number of lamps together: 61 W for two lamps, not twice
    // the lamp's own 28 W.
    db.Insert("LampPower", {"LampName", "GearCode", "NrOfLamps", "PowerConsumption"},
              {std::string("L1"), std::string("A"), int64_t{2}, 61.0});
    db.Insert("Picture", {"PictureCode", "Picture"},
              {std::string("P1"), FixturePicture(pictureBytes)});
}

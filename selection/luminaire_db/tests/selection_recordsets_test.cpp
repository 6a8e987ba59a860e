// The recordsets that narrow the luminaire database, on databases of both
// generations: flat families and gear letters derived from the rows (in the
// engine's explicit order, to the end where every column reads null), the
// colour union of the flat generation, the relational family joins, and
// values with quotes and pattern characters found by their exact text.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "db_fixture.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/selection_recordsets.h"

namespace {

// Adds one row to Table1 of a flat database. Optic and lamp count are fixed, so a test varies only
// the housing, the gear set and, where it matters, the lamp and its colour.
void FlatProduct(DbFixture& db, const std::string& housing, const std::string& blset,
                 const std::string& lamp = "L", const std::string& lampcol = "827") {
    db.Insert("Table1", {"housing", "optics", "lamp", "nlps", "blset", "lampcol"},
              {housing, std::string("O"), lamp, int64_t{1}, blset, lampcol});
}

// Opens, reads one value per step to the end, closes.
template <class Recordset>
std::vector<std::string> Steps(Recordset& recordset,
                               const std::function<std::string(Recordset&)>& value) {
    // A vector keeps order and repeats, so a family stepped twice or out of order fails the
    // comparison.
    std::vector<std::string> steps;
    // The limit of 20 steps turns a walk that never reaches its end into a failed comparison
    // instead of a hanging test.
    for (recordset.OpenDefault(); !recordset.IsEOF() && steps.size() < 20; recordset.MoveNext())
        steps.push_back(value(recordset));
    recordset.Close();
    return steps;
}

// The same bounded walk for gears, in the order they come; this recordset is started with Open
// instead of OpenDefault.
std::vector<std::string> Gears(CRecSetBallast& ballast) {
    std::vector<std::string> gears;
    for (ballast.Open(); !ballast.IsEOF() && gears.size() < 20; ballast.MoveNext())
        gears.push_back(ballast.GetGearCode());
    ballast.Close();
    return gears;
}

// Collects into a set, so the colour tests state which colours appear and not their order or how
// often each one comes.
std::set<std::string> Colours(CRecSetColour& colours) {
    std::set<std::string> found;
    for (colours.OpenDefault(); !colours.IsEOF(); colours.MoveNext())
        found.insert(colours.GetColourCode());
    colours.Close();
    return found;
}

TEST(SelectionRecordsetsFlat, BrandsAreNoneAndAreasAreEveryDistinctTable3Area) {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    for (const char* area : {"INTL", "INDL", "INTL", "OUTD"})
        fixture.Insert("Table3", {"appl"}, {std::string(area)});
    // The fixture finishes writing and closes before the database under test opens the same path.
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), false));

    CRecSetBrand brands(&db);
    brands.OpenDefault();
    EXPECT_FALSE(brands.IsOpen()); // no query was run
    EXPECT_TRUE(brands.IsEOF());
    brands.Close();

    // The brand is arbitrary: no Table3 row names one, and all three areas are still expected.
    CRecSetApplAreaPerBrand areas(&db, "any brand");
    std::set<std::string> found;
    for (areas.OpenDefault(); !areas.IsEOF(); areas.MoveNext())
        found.insert(areas.m_applicationAreaCode);
    EXPECT_EQ(found, (std::set<std::string>{"INDL", "INTL", "OUTD"}));
}

TEST(SelectionRecordsetsFlat, FamiliesAreHousingsUpToTheirSlashOneStepEach) {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    // ABC/3 stands apart from its family in the table; an empty housing
    // names no family and must not end the walk early.
    for (const char* housing : {"ABC/1", "ABC/2", "ABD", "", "/X", "ABC/3", "ZZ/1"})
        fixture.Insert("Table4", {"housing", "appl"}, {std::string(housing), std::string("INTL")});
    // This housing lies in an area that is not asked for below, so OUT must be absent from the
    // steps.
    fixture.Insert("Table4", {"housing", "appl"}, {std::string("OUT/1"), std::string("OUTD")});
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), false));

    const std::vector<std::string> areas = {"INTL", "INDL"};
    CRecSetFamily families(&db, "", areas);
    // ABC/1, ABC/2 and ABC/3 give one step ABC, and ABD without a slash is taken whole. "/X" keeps
    // its slash, as cutting there would leave an empty code. The flat generation has no family
    // names, so nothing follows the bar.
    const auto steps = Steps<CRecSetFamily>(
        families, [](CRecSetFamily& f) { return f.GetFamilyCode() + "|" + f.GetFamilyName(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"/X|", "ABC|", "ABD|", "ZZ|"}));
}

TEST(SelectionRecordsetsFlat, GearLettersOfTheBallastSetsEachOnceInOrder) {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    // One set can hold several gears: AC stands for A and C, which must come as separate steps
    // with the B of the next row sorted between them.
    FlatProduct(fixture, "ABC/1", "AC");
    FlatProduct(fixture, "ABC/2", "B");
    FlatProduct(fixture, "ABC/3", "ac"); // letters are case-sensitive
    FlatProduct(fixture, "XYZ/1", "X");
    // D and E belong to a family that shares only the first two letters with ABC, so they show
    // whether the family is matched in full.
    FlatProduct(fixture, "ABD/1", "DE"); // another family
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), false));

    CRecSetBallast abc(&db, "", "", "ABC");
    EXPECT_EQ(Gears(abc), (std::vector<std::string>{"A", "B", "C"}));
    CRecSetBallast xyz(&db, "", "", "XYZ");
    // The family has a product, but its only set is X, which yields no gear step, so the walk is
    // at its end at once.
    EXPECT_EQ(Gears(xyz), std::vector<std::string>{});
}

TEST(SelectionRecordsetsFlat, ColoursOfListedLampsComeFromTable5AndOthersFromTable1) {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    // The colour 999 is a marker: LISTED has rows in Table5 for gear A, so this Table1 value must
    // not appear for that gear.
    FlatProduct(fixture, "ABC/1", "AB", "LISTED", "999");
    FlatProduct(fixture, "ABC/2", "A", "OWN", "827");
    FlatProduct(fixture, "ABC/3", "B", "OTHER", "765"); // not for gear A
    FlatProduct(fixture, "ABC/4", "X", "LISTED", "X27");
    for (const char* colour : {"830", "840"})
        fixture.Insert("Table5", {"lamp", "lampcol", "ballast"},
                       {std::string("LISTED"), std::string(colour), std::string("A")});
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), false));

    // The unlisted lamp's null Table5 colour reads as an empty text.
    CRecSetColour gearA(&db, "", "", "ABC", "A");
    // 830 and 840 come from Table5 for LISTED, and 827 comes from Table1 for OWN. 765 is left out
    // because its set B does not contain A.
    EXPECT_EQ(Colours(gearA), (std::set<std::string>{"", "827", "830", "840"}));
    CRecSetColour gearX(&db, "", "", "ABC", "X");
    // Table5 has no row for gear X, so the colour is the one in Table1, even though the lamp is
    // listed there for gear A.
    EXPECT_EQ(Colours(gearX), (std::set<std::string>{"X27"}));
}

// A relational database of kind 3: two brands, families in three areas.
std::string RelationalFamilies() {
    // Returns the path for the caller to open. The fixture is local and gone by then, so the
    // database has to outlive it.
    DbFixture fixture("relational.db");
    fixture.MakeRelational("1.1");
    const std::vector<std::string> family = {"BrandCode", "FamilyCode", "FamilyName",
                                             "MainApplicationArea"};
    const auto add = [&](const char* brand, const char* code, const char* name, const char* area) {
        fixture.Insert(
            "CommercialFamily", family,
            {std::string(brand), std::string(code), std::string(name), std::string(area)});
    };
    add("B1", "F1", "Office", "INTL");
    // The apostrophes would end a quoted SQL text early if the name went into a query unescaped.
    add("B1", "F2", "O'Neil's", "INDL");
    // F3 is ruled out by its area and F9 by its brand, so each filter of the family query has a
    // row to reject.
    add("B1", "F3", "Street", "OUTD");
    add("B2", "F9", "Other brand", "INTL");
    const auto housing = [&](const char* brand, const char* name, const char* familyCode) {
        fixture.Insert("Housing", {"BrandCode", "HousingName", "FamilyCode"},
                       {std::string(brand), std::string(name), std::string(familyCode)});
    };
    housing("B1", "H1", "F1");
    housing("B1", "H2", "F2");
    housing("B1", "H3", "NOFAMILY"); // joins no family
    const auto product = [&](const char* housingName, const char* gear, const char* lamp) {
        fixture.Insert(
            "PhotometricProduct",
            {"BrandCode", "HousingName", "OpticName", "LampName", "NrOfLamps", "GearCode"},
            {std::string("B1"), std::string(housingName), std::string("O"), std::string(lamp),
             int64_t{1}, std::string(gear)});
    };
    // Gear B goes in before A, so the expected order A, B cannot come from the order of insertion.
    product("H1", "B", "L1");
    product("H1", "A", "L1");
    product("H2", "C", "L2");
    product("H3", "E", "L3");
    // A colour hangs on lamp and gear together: L1 gives 830 with gear A and 840 with gear B.
    const auto flux = [&](const char* lamp, const char* gear, const char* colour) {
        fixture.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
                       {std::string(lamp), std::string(gear), std::string(colour), 1000.0});
    };
    flux("L1", "A", "830");
    flux("L1", "B", "840");
    flux("L2", "C", "827");
    flux("L3", "E", "765");
    fixture.Close();
    return fixture.Path();
}

TEST(SelectionRecordsetsRelational, FamiliesOfABrandInEitherArea) {
    const std::string path = RelationalFamilies();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    const std::vector<std::string> areas = {"INTL", "INDL"};
    // The two areas are alternatives: F1 matches the first and F2 the second, and both are
    // expected.
    CRecSetFamily families(&db, "B1", areas);
    std::set<std::string> found;
    for (families.OpenDefault(); !families.IsEOF(); families.MoveNext())
        found.insert(families.GetFamilyCode() + "|" + families.GetFamilyName());
    EXPECT_EQ(found, (std::set<std::string>{"F1|Office", "F2|O'Neil's"}));
}

// Runs the same queries with the family given by code, by name, or not at all, which are the three
// ways the recordsets narrow to a family.
TEST(SelectionRecordsetsRelational, GearsAndColoursByFamilyCodeNameOrTheJoin) {
    const std::string path = RelationalFamilies();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    struct Case {
        const char* familyName;
        const char* familyCode;
        std::vector<std::string> gears;
        std::set<std::string> colours;
    };
    // The name "O'Neil" is only the beginning of a stored name and must find nothing, as names are
    // compared whole. In the last case gear E and colour 765 are missing because H3 joins no
    // family.
    const std::vector<Case> cases = {
        {"", "F1", {"A", "B"}, {"830", "840"}},
        {"O'Neil's", "", {"C"}, {"827"}},
        {"O'Neil", "", {}, {}},
        // Neither: every family joined by code; the housing of no family drops out.
        {"", "", {"A", "B", "C"}, {"827", "830", "840"}},
    };
    for (const Case& c : cases) {
        // Names the failing case, since all of them share the same two expectations.
        SCOPED_TRACE(std::string(c.familyName) + "/" + c.familyCode);
        CRecSetBallast ballast(&db, "B1", c.familyName, c.familyCode);
        EXPECT_EQ(Gears(ballast), c.gears);
        // An empty gear leaves the colours unrestricted, so F1 gives those of both its gears.
        CRecSetColour colours(&db, "B1", c.familyName, c.familyCode, "");
        EXPECT_EQ(Colours(colours), c.colours);
    }
    CRecSetColour gearB(&db, "B1", "", "F1", "B");
    // With gear B the 830 of gear A drops out, though both belong to lamp L1.
    EXPECT_EQ(Colours(gearB), (std::set<std::string>{"840"}));
}

} // namespace

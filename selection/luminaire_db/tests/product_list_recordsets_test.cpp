// Product lists and lamp fluxes: the flat gear matching (a row listed in
// Table5 for this gear, or the Table1 row of an unlisted lamp, or the first
// row as fallback), the flat lamp flux modes, the relational kinds with and
// without adjustment position, and values that hold quotes, pattern
// characters or a number of lamps that is not a number.
#include <gtest/gtest.h>

#include <algorithm>

#include "db_fixture.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/product_list_recordsets.h"

namespace {

// Adds one Table1 row. The optic is fixed to OPT, which FluxSteps asks for, and the area to INTL,
// which the Luminaires1 test expects. The blset text holds the gear letters of the product, so
// "AB" fits gear A and gear B.
void FlatProduct(DbFixture& db, const std::string& housing, const std::string& lamp,
                 const std::string& blset, const std::string& lampcol, double flux = 1000.0,
                 int64_t lamps = 1) {
    db.Insert(
        "Table1", {"housing", "optics", "lamp", "nlps", "blset", "lampcol", "laflux", "appl"},
        {housing, std::string("OPT"), lamp, lamps, blset, lampcol, flux, std::string("INTL")});
}

// Adds one Table5 row, which stands for one lamp, one colour and one gear. Where it applies, its
// colour and flux take the place of those in Table1.
void Listed(DbFixture& db, const std::string& lamp, const std::string& colour,
            const std::string& gear, double flux) {
    db.Insert("Table5", {"lamp", "lampcol", "ballast", "laflux"}, {lamp, colour, gear, flux});
}

// "housing lamp colour flag" per row of the product list.
std::vector<std::string> ListRows(COrvDatabase& db, const std::string& family,
                                  const std::string& gear, const std::string& brand = "") {
    CRecSetLuminaires list(&db, brand, "", family, gear);
    std::vector<std::string> rows;
    // The limit of 20 rows ends the loop if the list never reaches its end, so a fault shows as a
    // wrong result and not as a test that hangs. The end is tested before the first read, which
    // makes an empty list give no rows.
    for (list.OpenDefault(); !list.IsEOF() && rows.size() < 20; list.MoveNext()) {
        std::string housing, optic, adj, lamp, colour;
        // The flag starts at -1, a value not expected in any result, so a call that fails to set
        // it is noticed.
        int32_t lamps = 0, flag = -1;
        list.GetValues(housing, optic, adj, lamps, lamp, colour, flag);
        rows.push_back(housing + " " + lamp + " " + colour + " " + std::to_string(flag));
    }
    list.Close();
    return rows;
}

// "gear colour flux flag" per step of the lamp flux recordset.
std::vector<std::string> FluxSteps(COrvDatabase& db, const std::string& housing,
                                   const std::string& lamp, const std::string& lamps = "1",
                                   const std::string& adj = "", const std::string& brand = "") {
    const std::string optic = "OPT";
    CRecSetLampFlux flux(&db, brand, housing, optic, adj, lamps, lamp);
    std::vector<std::string> steps;
    // Has the same limit as ListRows. The flux is cut to a whole number to give short texts such
    // as "A 827 1200 0".
    for (flux.Open(); !flux.IsEOF() && steps.size() < 20; flux.MoveNext())
        steps.push_back(flux.GetBallastCode() + " " + flux.GetColourCode() + " " +
                        std::to_string(static_cast<int>(flux.GetLampFlux())) + " " +
                        std::to_string(flux.IsBallastListed()));
    flux.Close();
    return steps;
}

std::string FlatLists() {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    // The lamp's own colour is 827, but Table5 lists it as 840 for gear A and 865 for gear B.
    // Asking for gear B must therefore give 865 with flag 1.
    FlatProduct(fixture, "FAM/1", "LISTED", "AB", "827");
    // This lamp has no row in Table5, so its own colour 830 is given with flag 0.
    FlatProduct(fixture, "FAM/2", "OWN", "AB", "830", 1500.0);
    FlatProduct(fixture, "FAM/3", "OWN", "A", "830"); // not for gear B
    Listed(fixture, "LISTED", "840", "A", 2000.0);
    Listed(fixture, "LISTED", "865", "B", 2100.0);
    // Every row of this family is listed for gear A only.
    FlatProduct(fixture, "ONLYA/1", "ALAMP", "AB", "827");
    // Two colours are listed for gear A, so the product matches two Table5 rows that are both
    // wrong for gear B. The fallback must still give the product once and not twice.
    Listed(fixture, "ALAMP", "830", "A", 900.0);
    Listed(fixture, "ALAMP", "840", "A", 950.0);
    // The lamp is listed in Table5 for A and B, but the gear is X, so the row has to keep its own
    // colour X27.
    FlatProduct(fixture, "XG/1", "LISTED", "X", "X27");
    // Lamp flux: unlisted ACE, set X, listed AB in two colours.
    FlatProduct(fixture, "ACE/1", "PLAIN", "ACE", "827", 1200.0);
    // The set X is one gear and gives a single step, whereas the set ACE above is split into a
    // step for each of its letters.
    FlatProduct(fixture, "XSET/1", "PLAIN", "X", "827", 1100.0);
    FlatProduct(fixture, "TWO/1", "TWOCOL", "AB", "827");
    // Gives four rows, A and B in both colours, with flux 1000 for A and 1100 for B. The flux in a
    // step thus tells which gear it was taken from.
    for (const char* gear : {"A", "B"})
        for (const char* colour : {"830", "840"})
            Listed(fixture, "TWOCOL", colour, gear, gear[0] == 'A' ? 1000.0 : 1100.0);
    fixture.Close();
    return fixture.Path();
}

TEST(ProductListFlat, GearMatchingGivesTheListedRowOrTheTable1Row) {
    const std::string path = FlatLists();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    // FAM/3 is missing from the result because its gear set is "A" only.
    EXPECT_EQ(ListRows(db, "FAM", "B"),
              (std::vector<std::string>{"FAM/1 LISTED 865 1", "FAM/2 OWN 830 0"}));
    // Every row listed for another gear: the first row, as not listed, once.
    EXPECT_EQ(ListRows(db, "ONLYA", "B"), (std::vector<std::string>{"ONLYA/1 ALAMP 827 0"}));
    // Gear X joins no Table5.
    EXPECT_EQ(ListRows(db, "XG", "X"), (std::vector<std::string>{"XG/1 LISTED X27 0"}));
    // No product at all: no rows, and no read at a missing first row.
    EXPECT_EQ(ListRows(db, "NONE", "B"), std::vector<std::string>{});
}

TEST(ProductListFlat, LampFluxStepsPerLetterOrPerListedGearAndColour) {
    const std::string path = FlatLists();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    EXPECT_EQ(FluxSteps(db, "ACE/1", "PLAIN"),
              (std::vector<std::string>{"A 827 1200 0", "C 827 1200 0", "E 827 1200 0"}));
    EXPECT_EQ(FluxSteps(db, "XSET/1", "PLAIN"), (std::vector<std::string>{"X 827 1100 0"}));
    std::vector<std::string> listed = FluxSteps(db, "TWO/1", "TWOCOL");
    // The steps are sorted before the comparison, so the test fixes which steps come but not their
    // order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"A 830 1000 1", "A 840 1000 1", "B 830 1100 1",
                                                "B 840 1100 1"}));
    EXPECT_EQ(FluxSteps(db, "NONE/1", "PLAIN"), std::vector<std::string>{});
}

TEST(ProductListFlat, Luminaires1GivesTheFamilyCodeAsNameAndCode) {
    const std::string path = FlatLists();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    // The flat tables hold no family name. The name passed in has no influence, and both getters
    // return the family code, the part of the housing before the slash.
    const std::string brand, name = "ignored", code = "FAM";
    CRecSetLuminaires1 list(&db, brand, name, code);
    int rows = 0;
    for (list.OpenDefault(); !list.IsEOF(); list.MoveNext(), ++rows) {
        EXPECT_EQ(list.GetFamilyName(), "FAM");
        EXPECT_EQ(list.GetFamilyCode(), "FAM");
        EXPECT_EQ(list.m_adjPosition, "");
        EXPECT_EQ(list.m_applAreaShort, "INTL");
    }
    // This list takes no gear, so FAM/3 is included. FAM/1 counts once although its lamp has two
    // rows in Table5.
    EXPECT_EQ(rows, 3);
}

// A relational database; kind 3 has no AdjPosition column at all, so any
// query that names it fails there.
std::string Relational(const std::string& version) {
    DbFixture fixture("relational.db");
    fixture.MakeRelational(version);
    // Removing the column makes a mistaken use of it an SQL error, where an empty column would
    // pass unnoticed.
    if (version != "1.0")
        fixture.Exec("ALTER TABLE PhotometricProduct DROP COLUMN AdjPosition");
    fixture.Insert("CommercialFamily", {"BrandCode", "FamilyCode", "FamilyName"},
                   {std::string("B1"), std::string("F1"), std::string("Office")});
    fixture.Insert("Housing", {"BrandCode", "HousingName", "FamilyCode"},
                   {std::string("B1"), std::string("H1"), std::string("F1")});
    fixture.Insert("HousingOptics", {"BrandCode", "HousingName", "OpticName", "PictureCode"},
                   {std::string("B1"), std::string("H1"), std::string("OPT"), std::string("P1")});
    std::vector<std::string> columns = {"BrandCode", "HousingName", "OpticName",
                                        "LampName",  "NrOfLamps",   "GearCode"};
    // The column and its value are added under the same condition and both at the end, because
    // names and values are matched by position.
    if (version == "1.0")
        columns.emplace_back("AdjPosition");
    // The product exists with gear A in position UP and flux 3000, and with gear B in position
    // DOWN and flux 3200. The gear, position and flux in a result can so be checked against each
    // other.
    for (const char* gear : {"A", "B"}) {
        std::vector<DbValue> values = {std::string("B1"), std::string("H1"), std::string("OPT"),
                                       std::string("L1"), int64_t{2},        std::string(gear)};
        if (version == "1.0")
            values.emplace_back(std::string(gear[0] == 'A' ? "UP" : "DOWN"));
        fixture.Insert("PhotometricProduct", columns, values);
        fixture.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
                       {std::string("L1"), std::string(gear), std::string("830"),
                        gear[0] == 'A' ? 3000.0 : 3200.0});
    }
    fixture.Close();
    return fixture.Path();
}

TEST(ProductListRelational, AdjustmentPositionOnlyInKind2) {
    // "1.7" checks that a later 1.x version behaves like "1.1" here and not like "1.0".
    for (const char* version : {"1.0", "1.1", "1.7"}) {
        SCOPED_TRACE(version);
        const std::string path = Relational(version);
        COrvDatabase db;
        ASSERT_TRUE(db.Open(path, false));
        const bool kind2 = std::string(version) == "1.0";
        // The colour 830 is stored in LampFlux only, so this result also shows that the list joins
        // that table. No row is flagged as listed here, though the flux steps below carry flag 1.
        EXPECT_EQ(ListRows(db, "F1", "A", "B1"), (std::vector<std::string>{"H1 L1 830 0"}));
        CRecSetLuminaires list(&db, "B1", "", "F1", "B");
        list.OpenDefault();
        ASSERT_FALSE(list.IsEOF());
        EXPECT_EQ(list.m_adjPosition, kind2 ? "DOWN" : "");
        EXPECT_EQ(list.GetNrOfLamps(), 2);
        list.Close();

        const std::string brand = "B1", name, code = "F1";
        CRecSetLuminaires1 products(&db, brand, name, code);
        std::vector<std::string> rows;
        for (products.OpenDefault(); !products.IsEOF(); products.MoveNext())
            rows.push_back(products.m_adjPosition + " " + products.m_nrOfLamps + " " +
                           products.GetFamilyName() + " " + products.GetPictureCode());
        std::sort(rows.begin(), rows.end());
        // The two products differ in gear, which this list does not give. In kind 2 their
        // positions keep them apart as two rows; without a position they become one, and the
        // leading blank in its text stands for the empty position.
        const std::vector<std::string> expectedRows =
            kind2 ? std::vector<std::string>{"DOWN 2 Office P1", "UP 2 Office P1"}
                  : std::vector<std::string>{" 2 Office P1"};
        EXPECT_EQ(rows, expectedRows);

        // Kind 2 finds the flux of the adjustment position asked for; the
        // others have none to ask for and give both gears.
        std::vector<std::string> steps = FluxSteps(db, "H1", "L1", "2", "UP", "B1");
        std::sort(steps.begin(), steps.end());
        const std::vector<std::string> expectedSteps =
            kind2 ? std::vector<std::string>{"A 830 3000 1"}
                  : std::vector<std::string>{"A 830 3000 1", "B 830 3200 1"};
        EXPECT_EQ(steps, expectedSteps);
    }
}

TEST(ProductListValues, QuotesAndPatternCharactersMatchExactly) {
    DbFixture fixture("flat.db");
    fixture.CreateSchema(DbGeneration::Flat);
    // AB/1 and CB/1 are decoys that no case asks for. Read as patterns, A%, A_ and A* would also
    // find AB/1, and C[B] would find CB/1.
    for (const char* housing : {"O'N/1", "A%/1", "AB/1", "A_/1", "A*/1", "A[/1", "C[B]/1", "CB/1"})
        FlatProduct(fixture, housing, "L", "A", "827");
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), false));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"O'N", "O'N/1"}, {"A%", "A%/1"}, {"A_", "A_/1"},
        {"A*", "A*/1"},   {"A[", "A[/1"}, {"C[B]", "C[B]/1"}};
    for (const auto& [family, housing] : cases) {
        SCOPED_TRACE(family);
        // Comparing the whole list catches both a missing row and an extra one from a decoy.
        EXPECT_EQ(ListRows(db, family, "A"), std::vector<std::string>{housing + " L 827 0"});
    }
}

TEST(ProductListValues, ANumberOfLampsThatIsNotAnIntegerFindsNothing) {
    const std::string path = FlatLists();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    // Confirms that the product is found with a proper "1", so the empty results below come from
    // the text of the number and not from missing data.
    ASSERT_EQ(FluxSteps(db, "ACE/1", "PLAIN", "1").size(), 3u);
    // Several of these would turn into 1 under a lenient conversion, such as " 1", "1.0" and "1;",
    // and would then find the product with its one lamp. The text must be an integer as a whole,
    // and anything else gives no steps and no error.
    for (const char* lamps : {"2 OR 1=1", "1 OR 1=1", "1;", " 1", "1.0", "", "x"}) {
        SCOPED_TRACE(lamps);
        EXPECT_EQ(FluxSteps(db, "ACE/1", "PLAIN", lamps), std::vector<std::string>{});
    }
    const std::string relational = Relational("1.1");
    COrvDatabase rdb;
    ASSERT_TRUE(rdb.Open(relational, false));
    // The relational product has 2 lamps, so a conversion that stopped at the first blank would
    // find it. This covers the relational query, which is separate from the flat one.
    EXPECT_EQ(FluxSteps(rdb, "H1", "L1", "2 OR 1=1", "", "B1"), std::vector<std::string>{});
}

} // namespace

// The connection's lookups and display texts: the lookup recordset's query,
// values that would break a quoted query, and the gear, application-area
// and measurement-status texts of each generation.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "db_message_capture.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/orv_recordset.h"

namespace {

// A relational database of that version with gear and application-area
// texts: HF in UK and DE, CON in DE only.
std::string LanguageDatabase(const std::string& name, const std::string& version) {
    DbFixture fixture(name);
    fixture.MakeRelational(version);
    const std::vector<std::string> gear = {"GearCode", "LanguageCode", "GearLang"};
    fixture.Insert("GearLang", gear,
                   {std::string("HF"), std::string("UK"), std::string("Electronic")});
    fixture.Insert("GearLang", gear,
                   {std::string("HF"), std::string("DE"), std::string("Elektronisch")});
    // CON gets no UK row on purpose. HF asked for in FR can still fall back to the UK text
    // "Electronic", while CON in FR finds neither language, and kind 3 is then expected to give
    // "text 536".
    fixture.Insert("GearLang", gear,
                   {std::string("CON"), std::string("DE"), std::string("Konventionell")});
    fixture.Insert("ApplicationAreaLang",
                   {"ApplicationAreaName", "LanguageCode", "ApplicationAreaLang"},
                   {std::string("Street"), std::string("UK"), std::string("Road lighting")});
    // Street has a UK text only, so asking kind 3 for it in DE shows the fallback to UK. The short
    // code STRL stored here is the one the flat database is asked for directly, and both flat STRL
    // and kind 2 Street must give "text 232".
    fixture.Insert("ApplicationArea", {"ApplicationAreaName", "ApplicationAreaShort"},
                   {std::string("Street"), std::string("STRL")});
    return fixture.Path();
}

// One connection per generation: flat, "1.0", "1.1" and "1.2".
struct Generations {
    // The digit in a name is the value GetSchemaKind gives for that version: "1.0" is kind 2,
    // "1.1" is kind 3 and "1.2" is kind 0. The flat file is kind 1.
    COrvDatabase flat, kind2, kind3, kind0;
    bool Open() {
        DbFixture flatFixture("flat.db");
        flatFixture.CreateSchema(DbGeneration::Flat);
        // This fixture is still in scope when the connection opens the file, so it has to let go
        // of the file first. The fixtures inside LanguageDatabase are already destroyed when their
        // path arrives here.
        flatFixture.Close();
        return flat.Open(flatFixture.Path(), true) &&
               kind2.Open(LanguageDatabase("kind2.db", "1.0"), true) &&
               kind3.Open(LanguageDatabase("kind3.db", "1.1"), true) &&
               kind0.Open(LanguageDatabase("kind0.db", "1.2"), true);
    }
};

TEST(OrvDatabaseLookup, GearTextQueryBindsItsTwoConditions) {
    const std::vector<std::string> conditions = {"GearCode", "LanguageCode"};
    const std::vector<std::string> values = {"HF", "DE"};
    const std::vector<std::string> outputs = {"GearLang"};
    std::vector<std::string> results = {"old", "older"};
    // No connection is needed, because the test only builds the query and never runs it. The
    // constructor already resizes the results: two old values go in, and one empty string for the
    // single output column comes out.
    CRecSetTableLookup lookup(nullptr, "GearLang", conditions, values, outputs, results);
    EXPECT_EQ(lookup.m_nFields, 1);
    EXPECT_EQ(results, std::vector<std::string>{""});
    const DaoQuery query = lookup.GetDefaultSQL();
    // The values appear as question marks only, and the parameters must follow the order of the
    // conditions. NOCASE is what lets "hf" find the row HF further down.
    EXPECT_EQ(query.sql, "SELECT DISTINCT \"GearLang\" AS FldOutputValue0 FROM \"GearLang\" "
                         "WHERE (\"GearCode\" = ? COLLATE NOCASE AND "
                         "\"LanguageCode\" = ? COLLATE NOCASE)");
    EXPECT_EQ(query.parameters, (std::vector<DaoParameter>{std::string("HF"), std::string("DE")}));
}

TEST(OrvDatabaseLookup, ConditionsAndOutputs) {
    COrvDatabase db;
    ASSERT_TRUE(db.Open(LanguageDatabase("lookups.db", "1.1"), true));

    // More condition columns than values: only the first condition counts.
    std::vector<std::string> out;
    // With one value for two conditions the language is not compared. CON has a single row, so the
    // answer is still unambiguous.
    EXPECT_TRUE(db.Lookup("GearLang", {"GearCode", "LanguageCode"}, {"CON"}, {"GearLang"}, out));
    EXPECT_EQ(out, std::vector<std::string>{"Konventionell"});

    // No match: one empty value per output column.
    out = {"stale"};
    EXPECT_FALSE(db.Lookup("GearLang", {"GearCode"}, {"XX"}, {"GearLang", "LanguageCode"}, out));
    EXPECT_EQ(out, (std::vector<std::string>{"", ""}));

    // Text equality ignores letter case, as the original engine compared.
    std::string text = "unset";
    EXPECT_TRUE(
        db.LookupValue("GearLang", "GearCode", "hf", "LanguageCode", "de", "GearLang", text));
    EXPECT_EQ(text, "Elektronisch");

    // A missing table or column counts as no row; result is left alone.
    text = "unset";
    EXPECT_FALSE(db.LookupValue("NoSuchTable", "GearCode", "HF", "GearLang", text));
    EXPECT_FALSE(db.LookupValue("GearLang", "NoSuchColumn", "HF", "GearLang", text));
    // A failed LookupValue keeps the caller's text, whereas a failed Lookup overwrites its vector
    // with empty strings, as seen above with "stale".
    EXPECT_EQ(text, "unset");
}

TEST(OrvDatabaseLookup, ValuesWithQuotesAndPatternCharactersFindExactlyTheirRow) {
    DbFixture fixture("awkward.db");
    fixture.MakeRelational("1.1");
    // Most awkward keys stand beside a key that a pattern or escape reading would confuse with
    // them: 50% would also match 50x, a_b would match axb, x*y would match xzy, and [HF] as a
    // character set would match H. The doubled quote beside the single one shows whether quotes
    // get altered on the way.
    const std::vector<std::string> keys = {"O'Brien", "O''Brien", "50%",         "50x",
                                           "a_b",     "axb",      "x*y",         "xzy",
                                           "[HF]",    "H",        "back\\slash", "back"};
    // Each text repeats its own key, so a lookup that lands on a neighbour's row shows in the
    // result and not only in the return value.
    for (const std::string& key : keys)
        fixture.Insert("GearLang", {"GearCode", "LanguageCode", "GearLang"},
                       {key, std::string("UK"), "row " + key});
    fixture.Close();

    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), true));
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string text;
        EXPECT_TRUE(db.LookupValue("GearLang", "GearCode", key, "GearLang", text));
        EXPECT_EQ(text, "row " + key);
    }
    std::string text = "unset";
    // Pasted into the query text, this value would make the condition true for every row. As a
    // bound value it is just a code that no row has, so nothing is found and the text stays
    // "unset".
    EXPECT_FALSE(db.LookupValue("GearLang", "GearCode", "x' OR '1'='1", "GearLang", text));
    EXPECT_FALSE(
        db.LookupValue("GearLang", "GearCode", "x'; DROP TABLE GearLang; --", "GearLang", text));
    EXPECT_EQ(text, "unset");
    EXPECT_TRUE(db.TableExists("GearLang"));
    // Finding a row proves that the contents survived as well as the table.
    EXPECT_TRUE(db.LookupValue("GearLang", "GearCode", "axb", "GearLang", text));
}

TEST(OrvDatabaseLookup, GearTextsOfEachGeneration) {
    DbMessageCapture texts;
    Generations g;
    ASSERT_TRUE(g.Open());
    COrvDatabase &flat = g.flat, &kind2 = g.kind2, &kind3 = g.kind3, &kind0 = g.kind0;

    struct Case {
        COrvDatabase* db;
        const char* code;
        const char* language;
        const char* text;
    };
    // Flat codes go by their first letter in either case, so "bx" gives the text of B, and an
    // unknown letter gives an empty text. Kind 2 compares the whole code with its case: "hf" and
    // "XYZ" come back unchanged, and only "N/A" and the like turn empty. Kinds 3 and 0 try
    // GearLang in the language asked for, then in UK. Kind 3 then falls back to the numbered text,
    // as CON-1 without any row gives "text 537".
    const Case cases[] = {
        {&flat, "a", "DE", "text 536"},
        {&flat, "bx", "DE", "text 538"},
        {&flat, "C", "DE", "text 537"},
        {&flat, "d", "DE", "text 540"},
        {&flat, "E", "DE", "text 539"},
        {&flat, "Zeta", "DE", ""},
        {&flat, "", "DE", ""},
        {&kind2, "HF", "DE", "text 539"},
        {&kind2, "CON-LL", "DE", "text 538"},
        {&kind2, "N/A", "DE", ""},
        {&kind2, "XYZ", "DE", "XYZ"},
        {&kind2, "hf", "DE", "hf"},
        {&kind3, "HF", "DE", "Elektronisch"},
        {&kind3, "HF", "FR", "Electronic"},
        {&kind3, "HF", "UK", "Electronic"},
        {&kind3, "CON", "FR", "text 536"},
        {&kind3, "CON-1", "DE", "text 537"},
        {&kind0, "HF", "FR", "Electronic"},
        {&kind0, "CON", "DE", "Konventionell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.db->GetSchemaKind()) + " " + c.code + " " + c.language);
        EXPECT_EQ(c.db->GetGearText(c.code, c.language), c.text);
    }
}

TEST(OrvDatabaseLookup, ApplicationAreaTextsOfEachGeneration) {
    DbMessageCapture texts;
    Generations g;
    ASSERT_TRUE(g.Open());
    COrvDatabase &flat = g.flat, &kind2 = g.kind2, &kind3 = g.kind3;

    // The flat file expects the short code in its exact case, so "strl" is unknown and comes back
    // as it was given. Unknown areas such as Park do the same in kinds 2 and 3.
    EXPECT_EQ(flat.GetApplicationAreaText("STRL", "DE"), "text 232");
    EXPECT_EQ(flat.GetApplicationAreaText("TNNL", "DE"), "text 237");
    EXPECT_EQ(flat.GetApplicationAreaText("strl", "DE"), "strl");
    EXPECT_EQ(kind2.GetApplicationAreaText("Street", "DE"), "text 232");
    EXPECT_EQ(kind2.GetApplicationAreaText("Park", "DE"), "Park");
    EXPECT_EQ(kind3.GetApplicationAreaText("Street", "DE"), "Road lighting");
    EXPECT_EQ(kind3.GetApplicationAreaText("Park", "DE"), "Park");
}

TEST(OrvDatabaseLookup, MeasurementStatusByFirstLetter) {
    // Only the first character counts, in either case: "Released" and "r" both give 6. Leading
    // blanks are not skipped, so " r" gives 0 like an empty text or an unknown letter.
    const std::pair<const char*, int> cases[] = {
        {"Released", 6}, {"r", 6}, {"", 0},  {"preliminary", 2}, {"S", 3}, {"c", 4},
        {"D", 5},        {"f", 8}, {"Q", 9}, {"t", 10},          {"x", 0}, {" r", 0}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(COrvDatabase::MeasurementStatusCode(text), code) << text;
}

} // namespace

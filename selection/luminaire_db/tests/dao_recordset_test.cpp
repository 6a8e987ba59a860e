// The recordset layer: typed bound columns with their null state, the end
// of the rows, a rerun on an empty result, errors with their numbers, and
// long texts and pictures that come back whole.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/orv_recordset.h"

namespace {

// Exercises recordsets against small SQLite databases that each test builds with DbFixture and
// then opens through COrvDatabase. The recordset classes here supply a query and bind its column
// aliases to members. OpenDefault runs that query and loads the first row, after which MoveNext
// and MoveFirst refill the same members, so a test must look at a row before it moves on. The
// expected results cover values, null state, error numbers and which rows a pattern finds.
class CRecSetItems : public COrvRecordset {
public:
    CRecSetItems(CDaoDatabase* db, std::string where)
        : COrvRecordset(db), m_where(std::move(where)) {
        // Equals the number of DFX calls in DoFieldExchange; keep the two in step when a column is
        // added.
        m_nFields = 6;
    }
    // The aliases must be the names DoFieldExchange binds. The where text is spliced in as it
    // stands, so it has to be a complete WHERE clause or empty. Ordering by rowid makes the rows
    // come in the order they were inserted, which the tests count on.
    DaoQuery GetDefaultSQL() override {
        return {"SELECT Name AS FldName, Count AS FldCount, Size AS FldSize, Ratio AS FldRatio, "
                "Flag AS FldFlag, Data AS FldData FROM Items " +
                    m_where + " ORDER BY rowid",
                {}};
    }
    void DoFieldExchange(CDaoFieldExchange& fx) override {
        DFX_Text(fx, "FldName", m_name);
        DFX_Long(fx, "FldCount", m_count);
        DFX_Single(fx, "FldSize", m_size);
        DFX_Double(fx, "FldRatio", m_ratio);
        DFX_Bool(fx, "FldFlag", m_flag);
        DFX_Bytes(fx, "FldData", m_data);
    }
    // Whether every bound member reads null.
    bool AllNull() const {
        // The address of a member tells the recordset which bound column is meant, so these must
        // be the same members that DoFieldExchange binds.
        return IsFieldNull(&m_name) && IsFieldNull(&m_count) && IsFieldNull(&m_size) &&
               IsFieldNull(&m_ratio) && IsFieldNull(&m_flag) && IsFieldNull(&m_data);
    }

    std::string m_name;
    int32_t m_count = 0;
    float m_size = 0;
    double m_ratio = 0;
    bool m_flag = false;
    std::vector<uint8_t> m_data;

private:
    std::string m_where;
};

// Builds the file and returns its path. The fixture's destructor closes the connection on return,
// so the caller opens a finished file, which stays until the running test ends.
std::string ItemsDatabase() {
    DbFixture fixture("items.db");
    fixture.MakeRelational("1.1");
    fixture.Exec("CREATE TABLE Items (Name TEXT, Count INTEGER, Size REAL, Ratio REAL, "
                 "Flag INTEGER, Data BLOB)");
    const std::vector<std::string> columns = {"Name", "Count", "Size", "Ratio", "Flag", "Data"};
    // The zero inside the blob would expose a read that stops at the first zero byte, and the
    // negative count one that loses the sign.
    fixture.Insert(
        "Items", columns,
        {std::string("lamp"), int64_t{-7}, 1.25, 0.1, int64_t{-1}, std::vector<uint8_t>{1, 0, 2}});
    fixture.Insert("Items", columns, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return fixture.Path();
}

TEST(DaoRecordset, ReadsTypedColumnsAndEndsOnNulls) {
    COrvDatabase db;
    ASSERT_TRUE(db.Open(ItemsDatabase(), true));
    CRecSetItems items(&db, "");
    EXPECT_EQ(items.GetDatabase(), &db);
    items.OpenDefault();
    ASSERT_FALSE(items.IsEOF());
    EXPECT_EQ(items.m_name, "lamp");
    EXPECT_EQ(items.m_count, -7);
    EXPECT_FLOAT_EQ(items.m_size, 1.25f);
    EXPECT_DOUBLE_EQ(items.m_ratio, 0.1);
    EXPECT_TRUE(items.m_flag); // Jet's true, -1, reads as 1
    EXPECT_EQ(items.m_data, (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_FALSE(items.IsFieldNull(&items.m_count));
    // The name is given in lower case although the alias is FldCount, so the lookup ignores case.
    // The value comes as a 64-bit integer even though the bound member has 32 bits.
    EXPECT_EQ(std::get<int64_t>(items.GetFieldValue("fldcount")), -7);

    items.MoveNext();
    ASSERT_FALSE(items.IsEOF());
    EXPECT_TRUE(items.AllNull());
    // A null column is the monostate alternative of the variant, not an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(items.GetFieldValue("FldName")));

    items.MoveFirst();
    EXPECT_EQ(items.m_name, "lamp");
    // From the first row, one move reaches the row of nulls and the second passes the last row.
    // That second move just sets the end state; a further one is the error checked below.
    items.MoveNext();
    items.MoveNext();
    EXPECT_TRUE(items.IsEOF());
    EXPECT_TRUE(items.AllNull());
    EXPECT_EQ(items.m_name, "");
    EXPECT_TRUE(items.m_data.empty());
    try {
        items.MoveNext();
        ADD_FAILURE() << "a move beyond the end throws";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorNumber(), kDaoErrorNoCurrentRecord);
    }
}

TEST(DaoRecordset, MoveFirstOnAnEmptyResultStaysAtTheEnd) {
    COrvDatabase db;
    ASSERT_TRUE(db.Open(ItemsDatabase(), true));
    // The stored counts are -7 and null, and a comparison with null is not true, so no row
    // qualifies.
    CRecSetItems items(&db, "WHERE Count = 12345");
    items.OpenDefault();
    EXPECT_TRUE(items.IsEOF());
    EXPECT_NO_THROW(items.MoveFirst());
    EXPECT_TRUE(items.IsEOF());
    EXPECT_TRUE(items.AllNull());
}

// A query of the given text and one bound text column.
class CRecSetOneText : public COrvRecordset {
public:
    // The text must name its column FldValue, as that is the alias bound below. Parameters fill
    // the question marks in order.
    CRecSetOneText(CDaoDatabase* db, std::string sql, std::vector<DaoParameter> parameters = {})
        : COrvRecordset(db), m_query{std::move(sql), std::move(parameters)} {
        m_nFields = 1;
    }
    DaoQuery GetDefaultSQL() override { return m_query; }
    void DoFieldExchange(CDaoFieldExchange& fx) override { DFX_Text(fx, "FldValue", m_value); }
    std::string m_value;

private:
    DaoQuery m_query;
};

TEST(DaoRecordset, FailuresThrowWithTheirNumbers) {
    COrvDatabase db;
    ASSERT_TRUE(db.Open(ItemsDatabase(), true));
    // The first two statements fail on names the database lacks. The third is valid SQL, but its
    // alias is FldOther, so binding FldValue finds no such column.
    const std::pair<const char*, int> cases[] = {
        {"SELECT Missing AS FldValue FROM Items", kDaoErrorUnknownColumn},
        {"SELECT Name AS FldValue FROM NoSuchTable", kDaoErrorUnknownTable},
        {"SELECT Name AS FldOther FROM Items", kDaoErrorItemNotFound},
    };
    for (const auto& [sql, number] : cases) {
        SCOPED_TRACE(sql);
        CRecSetOneText recordset(&db, sql);
        try {
            recordset.OpenDefault();
            ADD_FAILURE() << "the open throws";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.GetErrorNumber(), number);
        }
        // An open that throws must not leave the recordset half open, whichever stage failed.
        EXPECT_FALSE(recordset.IsOpen());
    }
    // A closed connection.
    COrvDatabase closed;
    CRecSetOneText recordset(&closed, "SELECT Name AS FldValue FROM Items");
    EXPECT_THROW(recordset.OpenDefault(), CDaoException);
}

TEST(DaoRecordset, LongTextsAndPicturesComeBackWhole) {
    std::string memo(20000, ' ');
    // Cycling digits make position visible: index 12 holds '2', so a lost or shifted piece changes
    // the text and not just its length.
    for (std::size_t i = 0; i < memo.size(); ++i)
        memo[i] = static_cast<char>('0' + i % 10);
    memo += "\u00E9nd"; // stored in the database's Windows-1252, read back as UTF-8
    std::vector<uint8_t> picture(100 * 1024);
    // The values repeat every 251 bytes, which fits no power-of-two block: offset 0 holds 0 but
    // offset 4096 holds 58, so a block read twice or out of place shows.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>(i * 7 % 251);
    DbFixture fixture("whole.db");
    fixture.MakeRelational("1.1");
    fixture.Insert("IntensityTable", {"MeasurementCode", "ListIntensityValues"},
                   {std::string("M1"), memo});
    fixture.Insert("Picture", {"PictureCode", "Picture"}, {std::string("P1"), picture});
    fixture.Close();

    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), true));
    // The row was stored as "M1" and is asked for as "m1": text comparison in the opened database
    // ignores case.
    CRecSetOneText text(&db,
                        "SELECT ListIntensityValues AS FldValue FROM IntensityTable "
                        "WHERE MeasurementCode = ?",
                        {std::string("m1")});
    text.OpenDefault();
    ASSERT_FALSE(text.IsEOF());
    EXPECT_EQ(text.m_value, memo);

    class CRecSetPicture : public COrvRecordset {
    public:
        using COrvRecordset::COrvRecordset;
        DaoQuery GetDefaultSQL() override {
            return {"SELECT Picture AS FldPicture FROM Picture WHERE PictureCode = ?",
                    {std::string("P1")}};
        }
        void DoFieldExchange(CDaoFieldExchange& fx) override {
            DFX_Bytes(fx, "FldPicture", m_picture);
        }
        std::vector<uint8_t> m_picture;
    } pictures(&db);
    pictures.OpenDefault();
    ASSERT_FALSE(pictures.IsEOF());
    EXPECT_EQ(pictures.m_picture, picture);
}

} // namespace

namespace {

// "Begins with" and "contains" patterns match the value's characters
// literally, %, _ and \ included, and ignore letter case.
TEST(DaoRecordset, LikePatternsMatchTheValueLiterally) {
    DbFixture fixture("like.db");
    fixture.MakeRelational("1.1");
    fixture.Exec("CREATE TABLE Names (Name TEXT)");
    // Several names come in pairs that a live wildcard would confuse: "50x off" would also match
    // an unescaped "50%", and "axb" an unescaped "_".
    for (const char* name :
         {"50% off", "50x off", "a_b", "axb", "back\\slash", "backslash", "ABC", "x'y", "[HF]"})
        fixture.Insert("Names", {"Name"}, {std::string(name)});
    fixture.Close();
    COrvDatabase db;
    ASSERT_TRUE(db.Open(fixture.Path(), true));

    struct Case {
        std::string pattern;
        std::vector<std::string> found;
    };
    // "ab" finds "ABC" but not "a_b", and a bracket is an ordinary character. The last pattern is
    // compared as plain text including its quotes, and no name begins with it.
    const Case cases[] = {
        {DaoLikeBeginsWith("50%"), {"50% off"}}, {DaoLikeContains("%"), {"50% off"}},
        {DaoLikeContains("_"), {"a_b"}},         {DaoLikeBeginsWith("back\\"), {"back\\slash"}},
        {DaoLikeBeginsWith("ab"), {"ABC"}},      {DaoLikeContains("'"), {"x'y"}},
        {DaoLikeContains("[h"), {"[HF]"}},       {DaoLikeBeginsWith("x' OR '1'='1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The C++ literal '\\' puts a single backslash into the SQL. It must be the character the
        // DaoLike functions escape with, or the escaped signs would act as wildcards again.
        CRecSetOneText names(&db,
                             "SELECT Name AS FldValue FROM Names WHERE Name LIKE ? ESCAPE '\\' "
                             "ORDER BY rowid",
                             {c.pattern});
        std::vector<std::string> found;
        // The open has already loaded the first row, so the value is taken before each move; an
        // empty result skips the loop and leaves the list empty.
        for (names.OpenDefault(); !names.IsEOF(); names.MoveNext())
            found.push_back(names.m_value);
        EXPECT_EQ(found, c.found);
    }
}

} // namespace

/*
 * Makes small SQLite databases for tests, each in a folder named after the running test, and
 * checks how the program's own database class refuses a file. A fixture starts from an empty path,
 * gets its tables from CreateSchema or MakeRelational and its rows from Insert, and is closed
 * before the code under test opens the file. Errors while opening or inserting are thrown, so a
 * test does not go on with a half-filled database.
 */
#include "db_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

#include "db_message_capture.h"
#include "luminaire_db/orv_database.h"

// Needs a running test, whose suite and name form the last folder: suite Merge with test Picture
// gives Merge_Picture. Parameterised tests have slashes in their names, which would otherwise make
// further folders. Calls within one test return the same folder.
std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    // One folder per process too: two builds' test runs may share the
    // temporary folder at the same time.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("orv_luminaire_db_" + std::to_string(getpid())) / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Removes what an earlier run left under this name, so the tables can be created anew; a missing
// file is no error. Two fixtures of one name in the same test would share the path.
DbFixture::DbFixture(const std::string& name) : m_path(TestFolder() + "/" + name) {
    std::filesystem::remove(m_path);
    if (sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + m_path);
}

DbFixture::~DbFixture() {
    Close();
}

void DbFixture::Close() {
    // The null pointer marks the connection as closed, so the destructor may follow an explicit
    // Close.
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void DbFixture::Exec(const std::string& sql) {
    ExecDbStatement(m_db, sql);
}

void DbFixture::CreateSchema(DbGeneration generation) {
    CreateDbSchema(m_db, generation);
}

// Columns and values belong together by position. The number of marks follows the columns, and a
// mark that gets no value is stored as null by SQLite.
void DbFixture::Insert(const std::string& table, const std::vector<std::string>& columns,
                       const std::vector<DbValue>& values) {
    std::string sql = "INSERT INTO " + DbQuoteName(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + DbQuoteName(columns[i]);
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite counts parameters from 1, the vector from 0.
        const int index = static_cast<int>(i) + 1;
        const DbValue& value = values[i];
        if (const auto* integer = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(statement, index, *integer);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        else if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value))
            sqlite3_bind_blob(statement, index, bytes->data(), static_cast<int>(bytes->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, index);
    }
    const int step = sqlite3_step(statement);
    // Finalized before the result is looked at, so the statement is released on the throwing path
    // as well.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

void DbFixture::MakeRelational(const std::string& version) {
    CreateSchema(DbGeneration::Relational);
    Insert("Version",
           {"Version", "CountryCode", "PreferredColour", "CreationDate", "PortfolioCode"},
           {version, std::string("GB"), std::string("830"), std::string("2024-05-01"),
            std::string("P7")});
}

// Opens the same file twice: with true the refusal brings one message, with false it is silent, so
// the count is still 1 at the end.
void ExpectRefusedWith160(const std::string& path) {
    SCOPED_TRACE(path);
    DbMessageCapture capture;
    COrvDatabase db;
    EXPECT_FALSE(db.Open(path, true));
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].first, kMessageDatabaseCannotOpen);
    EXPECT_FALSE(db.Open(path, false));
    EXPECT_EQ(capture.messages.size(), 1u);
}

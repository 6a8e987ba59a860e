#include "db_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "db_message_capture.h"
#include "luminaire_db/orv_database.h"

namespace {

// This process's folder of test folders.
std::filesystem::path ProcessFolder() {
    // One folder per process too: two builds' test runs may share the
    // temporary folder at the same time.
    return std::filesystem::path(::testing::TempDir()) /
           ("orv_luminaire_db_" + std::to_string(getpid()));
}

// Removes the folder at the end of every test, before the check of what a
// test leaves behind looks: GoogleTest tells the listeners appended later
// of a test's end first.
class TestFolderRemover : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(ProcessFolder(), ignored);
    }
};

} // namespace

std::string TestFolder() {
    [[maybe_unused]] static const bool removed = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestFolderRemover);
        return true;
    }();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path folder = ProcessFolder() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

DbFixture::DbFixture(const std::string& name) : m_path(TestFolder() + "/" + name) {
    std::filesystem::remove(m_path);
    if (sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + m_path);
}

DbFixture::~DbFixture() {
    Close();
}

void DbFixture::Close() {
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

void DbFixture::Insert(const std::string& table, const std::vector<std::string>& columns,
                       const std::vector<DbValue>& values) {
    InsertDbRow(m_db, table, columns, values);
}

void DbFixture::MakeRelational(const std::string& version) {
    CreateSchema(DbGeneration::Relational);
    Insert("Version",
           {"Version", "CountryCode", "PreferredColour", "CreationDate", "PortfolioCode"},
           {version, std::string("GB"), std::string("830"), std::string("2024-05-01"),
            std::string("P7")});
}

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

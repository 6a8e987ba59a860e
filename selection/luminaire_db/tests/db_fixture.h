//-----------------------------------------------------------------------------
// Luminaire databases made at test time: a SQLite file in a folder of the
// test's own, its tables created from the program's schema, rows inserted
// with bound values.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "luminaire_db/db_schema.h"

struct sqlite3;

class DbFixture {
public:
    // Creates (replacing) the file name in the test folder.
    explicit DbFixture(const std::string& name);
    ~DbFixture();
    DbFixture(const DbFixture&) = delete;
    DbFixture& operator=(const DbFixture&) = delete;

    const std::string& Path() const { return m_path; }
    void Exec(const std::string& sql);
    void CreateSchema(DbGeneration generation);
    void Insert(const std::string& table, const std::vector<std::string>& columns,
                const std::vector<DbValue>& values);
    // A relational database with one Version row of that text and the four
    // identification values.
    void MakeRelational(const std::string& version);
    // Ends writing; the file is then complete for the program to open.
    void Close();

private:
    std::string m_path;
    sqlite3* m_db = nullptr;
};

// A folder for the running test's files, created empty; removed at the
// test's end.
std::string TestFolder();

// Expects the open of the file to fail, closed, with message 160 when
// messages are shown and none when they are not.
void ExpectRefusedWith160(const std::string& path);

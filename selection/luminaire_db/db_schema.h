//-----------------------------------------------------------------------------
// The tables and columns of the luminaire database that the program reads,
// for both generations: the flat one of numbered tables and the relational
// one of named tables. The copy of a maker's Jet file keeps exactly these,
// and the tests build their databases from them. Other tables and columns
// of a database are ignored.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// How a column is bound and stored. Any: compared or joined only, kept as
// the database gives it.
enum class DbColumnType { Text, Long, Single, Double, Boolean, Bytes, Any };

struct DbColumn {
    const char* name;
    DbColumnType type;
};

struct DbTable {
    const char* name;
    std::vector<DbColumn> columns;
};

enum class DbGeneration { Flat, Relational };

// The tables of a generation, in the order they are created.
const std::vector<DbTable>& DbSchemaTables(DbGeneration generation);

// The table of either generation of that name (letter case ignored), or null.
const DbTable* FindDbTable(const std::string& name);

// "CREATE TABLE" for the table with the given columns (all when empty),
// names quoted.
std::string DbCreateTableSql(const DbTable& table, const std::vector<DbColumn>& columns = {});

// An identifier in double quotes, inner quotes doubled.
std::string DbQuoteName(const std::string& name);

// Creates the tables of a generation in an open database; throws
// CDaoException when the engine refuses.
void CreateDbSchema(sqlite3* db, DbGeneration generation);

// Runs one statement without parameters; throws CDaoException on failure.
void ExecDbStatement(sqlite3* db, const std::string& sql);

// A value of a row to insert: null, integer, real, text or bytes.
using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string, std::vector<uint8_t>>;

// Inserts one row into the table, the names quoted and every value bound as a
// parameter; throws CDaoException when the engine refuses.
void InsertDbRow(sqlite3* db, const std::string& table, const std::vector<std::string>& columns,
                 const std::vector<DbValue>& values);

//-----------------------------------------------------------------------------
// The copy of a maker's Jet database into a SQLite database: the tables and
// columns the program reads (db_schema.h), found without regard to letter
// case, with their values converted to the column types. Texts arrive in
// UTF-8 and are stored as Windows-1252 bytes, the database's code page, from
// which its recordsets convert them back to UTF-8 (a character that code
// page lacks is stored as "?" and reported); a boolean stores any non-zero
// value (Jet's true is -1) as 1. Memo texts and long binary pictures come
// over whole.
//-----------------------------------------------------------------------------
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// One table as the source gives it: column names, and rows of cells that are
// null or the value as text (binary columns: the bytes themselves).
struct JetTableData {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Where the tables of a Jet file come from. Failures throw CDaoException.
class JetTableSource {
public:
    virtual ~JetTableSource() = default;
    virtual std::vector<std::string> TableNames() = 0;
    virtual JetTableData ReadTable(const std::string& name) = 0;
};

// The texts of a copy that Windows-1252 could not keep whole.
struct JetCopyReport {
    int textsChanged = 0;
    // The first of them as the source gives it (UTF-8).
    std::string firstChanged;
};

// Creates and fills, in db, every table of the schema that the source has,
// with the schema's columns that the source table has; tells which texts
// lost characters.
JetCopyReport CopyJetTables(JetTableSource& source, sqlite3* db);

// UTF-8 to Windows-1252; a character that code page lacks becomes "?" (the
// text is counted in report, and the first such text kept there), and
// bytes that are not UTF-8 are kept as they are.
std::string Utf8ToWindows1252(const std::string& text, JetCopyReport* report = nullptr);

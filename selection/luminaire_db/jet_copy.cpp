/*
 * Copies the tables known to the schema from a JetTableSource into a SQLite database, inside one
 * transaction. CopyJetTables looks up each source table name in the schema and hands the matches
 * to CopyTable, which creates the table and reuses one prepared INSERT for its rows. BindCell
 * gives each cell the type of its schema column, and texts pass through Utf8ToWindows1252. One
 * JetCopyReport travels through the whole run and gathers the texts that lost characters.
 */
#include "luminaire_db/jet_copy.h"

#include <charconv>
#include <cstdint>
#include <sqlite3.h>
#include <string_view>
#include <strings.h>
#include <utility>

#include "base/text_encoding.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_schema.h"

namespace {

// The word "true" in any letter case reads as -1, Jet's own value, so a Long column stores -1
// where a Boolean column stores 1. The whole text must be a number: "12.5" stops at the point and
// returns false, though value may by then hold 12, so callers use value only after true.
bool ParseInteger(const std::string& text, int64_t* value) {
    if (strcasecmp(text.c_str(), "true") == 0) {
        *value = -1;
        return true;
    }
    if (strcasecmp(text.c_str(), "false") == 0) {
        *value = 0;
        return true;
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseReal(const std::string& text, double* value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

// Binds one cell as its column's type; a number that does not read is null.
void BindCell(sqlite3_stmt* statement, int index, DbColumnType type,
              const std::optional<std::string>& cell, JetCopyReport& report) {
    if (!cell) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const std::string& text = *cell;
    // Both are only scratch space for the parsers; a failed parse leads to another parser or to
    // null, never to these values.
    int64_t integer = 0;
    double real = 0;
    switch (type) {
    case DbColumnType::Text:
    case DbColumnType::Any: {
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because converted is
        // gone before the statement is stepped.
        const std::string converted = Utf8ToWindows1252(text, &report);
        sqlite3_bind_text(statement, index, converted.data(), static_cast<int>(converted.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    // Bytes go in untouched, with an explicit length, so zero bytes inside a picture do not cut it
    // short.
    case DbColumnType::Bytes:
        sqlite3_bind_blob(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    case DbColumnType::Long:
        // A whole number is tried first to keep all 64 bits; only then is a real accepted and cut
        // toward zero, so "12.7" is stored as 12.
        if (ParseInteger(text, &integer))
            sqlite3_bind_int64(statement, index, integer);
        else if (ParseReal(text, &real))
            sqlite3_bind_int64(statement, index, static_cast<int64_t>(real));
        else
            sqlite3_bind_null(statement, index);
        break;
    case DbColumnType::Boolean:
        if (ParseInteger(text, &integer))
            sqlite3_bind_int64(statement, index, integer != 0 ? 1 : 0);
        else
            sqlite3_bind_null(statement, index);
        break;
    case DbColumnType::Single:
    case DbColumnType::Double:
        if (ParseReal(text, &real))
            sqlite3_bind_double(statement, index, real);
        else
            sqlite3_bind_null(statement, index);
        break;
    }
}

void CopyTable(const DbTable& table, const JetTableData& data, sqlite3* db, JetCopyReport& report) {
    // The schema's columns the source has, with their places in the source rows.
    std::vector<DbColumn> columns;
    std::vector<std::size_t> sourceIndex;
    // The outer loop runs over the schema, so columns and sourceIndex stay parallel and in schema
    // order. The break takes the first source column of a matching name. With a source of B, A and
    // a schema of A, B, sourceIndex becomes 1, 0.
    for (const DbColumn& column : table.columns)
        for (std::size_t i = 0; i < data.columns.size(); ++i)
            if (strcasecmp(column.name, data.columns[i].c_str()) == 0) {
                columns.push_back(column);
                sourceIndex.push_back(i);
                break;
            }
    ExecDbStatement(db, DbCreateTableSql(table, columns));
    // The table is created even when no column matches, but an INSERT with an empty column list is
    // not valid SQLite, so the rows are skipped.
    if (columns.empty())
        return;
    std::string sql = "INSERT INTO " + DbQuoteName(table.name) + " (";
    std::string values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + DbQuoteName(columns[i].name);
        // Builds one placeholder per column, in step with the names: three columns give "?, ?, ?".
        values += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + values + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(db));
    for (const auto& row : data.rows) {
        // A stepped statement must be reset before it can be bound again. The reset keeps the old
        // bindings, so the loop below binds every column anew, nulls included.
        sqlite3_reset(statement);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t from = sourceIndex[i];
            // SQLite counts parameters from 1. A row shorter than the header gives null for its
            // absent cells.
            BindCell(statement, static_cast<int>(i) + 1, columns[i].type,
                     from < row.size() ? row[from] : std::nullopt, report);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            // The message is copied first, because the finalize that follows may change the
            // connection's error text.
            const std::string text = sqlite3_errmsg(db);
            sqlite3_finalize(statement);
            throw CDaoException(kDaoErrorEngine, text);
        }
    }
    sqlite3_finalize(statement);
}

} // namespace

std::string Utf8ToWindows1252(const std::string& text, JetCopyReport* report) {
    // Most of the work is spared when the whole text converts at once; the loop below is needed
    // only when something in it does not.
    if (std::optional<std::string> whole = Windows1252FromUtf8(text))
        return *std::move(whole);
    std::string out;
    out.reserve(text.size());
    bool lost = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        const char32_t c = NextCodePoint(text, i);
        // NextCodePoint has moved i past the character, so these are exactly its bytes. They tell
        // a real U+FFFD in the text, which is valid UTF-8, from one that merely stands for an
        // unreadable byte.
        const std::string_view bytes(text.data() + from, i - from);
        // A byte that does not begin a UTF-8 sequence is kept as it is.
        if (c == U'\uFFFD' && !IsUtf8(bytes)) {
            out += bytes;
            continue;
        }
        if (std::optional<std::string> one = Windows1252FromUtf8(bytes)) {
            out += *one;
        } else {
            out += '?';
            // The count rises only after the loop, so the lost flag is what keeps a second lost
            // character from storing the text again.
            if (!lost && report && report->textsChanged == 0)
                report->firstChanged = text;
            lost = true;
        }
    }
    // Counts texts, not characters: a text with three lost characters adds 1.
    if (lost && report)
        ++report->textsChanged;
    return out;
}

JetCopyReport CopyJetTables(JetTableSource& source, sqlite3* db) {
    JetCopyReport report;
    const std::vector<std::string> names = source.TableNames();
    // A single transaction spares SQLite a commit for every inserted row. The names are read
    // before it begins, so a source that fails to list its tables leaves no transaction open.
    ExecDbStatement(db, "BEGIN");
    for (const std::string& name : names) {
        const DbTable* table = FindDbTable(name);
        if (table)
            CopyTable(*table, source.ReadTable(name), db, report);
    }
    ExecDbStatement(db, "COMMIT");
    return report;
}

#include "luminaire_db/jet_copy.h"

#include <charconv>
#include <cstdint>
#include <sqlite3.h>
#include <strings.h>

#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_schema.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F and the characters they stand for (0 where
// the code page leaves the byte undefined).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Length of the UTF-8 sequence that starts with byte b (0 when b cannot start one).
int SequenceLength(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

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
              const std::optional<std::string>& cell) {
    if (!cell) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const std::string& text = *cell;
    int64_t integer = 0;
    double real = 0;
    switch (type) {
    case DbColumnType::Text:
    case DbColumnType::Any: {
        const std::string converted = Utf8ToWindows1252(text);
        sqlite3_bind_text(statement, index, converted.data(), static_cast<int>(converted.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    case DbColumnType::Bytes:
        sqlite3_bind_blob(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    case DbColumnType::Long:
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

void CopyTable(const DbTable& table, const JetTableData& data, sqlite3* db) {
    // The schema's columns the source has, with their places in the source rows.
    std::vector<DbColumn> columns;
    std::vector<std::size_t> sourceIndex;
    for (const DbColumn& column : table.columns)
        for (std::size_t i = 0; i < data.columns.size(); ++i)
            if (strcasecmp(column.name, data.columns[i].c_str()) == 0) {
                columns.push_back(column);
                sourceIndex.push_back(i);
                break;
            }
    ExecDbStatement(db, DbCreateTableSql(table, columns));
    if (columns.empty())
        return;
    std::string sql = "INSERT INTO " + DbQuoteName(table.name) + " (";
    std::string values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + DbQuoteName(columns[i].name);
        values += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + values + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw CDaoException(kDaoErrorEngine, sqlite3_errmsg(db));
    for (const auto& row : data.rows) {
        sqlite3_reset(statement);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t from = sourceIndex[i];
            BindCell(statement, static_cast<int>(i) + 1, columns[i].type,
                     from < row.size() ? row[from] : std::nullopt);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            const std::string text = sqlite3_errmsg(db);
            sqlite3_finalize(statement);
            throw CDaoException(kDaoErrorEngine, text);
        }
    }
    sqlite3_finalize(statement);
}

} // namespace

std::string Utf8ToWindows1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : SequenceLength(b);
        bool valid = length > 0 && i + length <= text.size();
        char32_t c = length == 1 ? b : (length > 1 ? b & (0x7F >> length) : 0);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += text[i++];
            continue;
        }
        out += ToWindows1252(c);
        i += length;
    }
    return out;
}

void CopyJetTables(JetTableSource& source, sqlite3* db) {
    const std::vector<std::string> names = source.TableNames();
    ExecDbStatement(db, "BEGIN");
    for (const std::string& name : names) {
        const DbTable* table = FindDbTable(name);
        if (table)
            CopyTable(*table, source.ReadTable(name), db);
    }
    ExecDbStatement(db, "COMMIT");
}

/*
 * Runs a query as a prepared SQLite statement and copies the current row into variables of a
 * subclass. On opening, the subclass registers its variables by column name through the DFX
 * functions, the names are matched to columns, and the first row is loaded. Moves go through one
 * step routine, which either loads a row or sets the variables to null at the end. Texts are
 * turned into the database's code page on the way in and into UTF-8 on the way out.
 */
#include "luminaire_db/dao_recordset.h"

#include <sqlite3.h>
#include <strings.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/text_encoding.h"
#include "luminaire_db/dao_database.h"
#include "luminaire_db/dao_exception.h"

namespace {

using Kind = CDaoFieldExchange::Kind;

// The member is kept as an untyped pointer, so the kind must match its real type: LoadRow and
// SetBindingNull cast by the kind alone.
void Bind(CDaoFieldExchange& fx, const char* alias, Kind kind, void* member) {
    fx.m_bindings.push_back({alias, kind, member});
}

// The engine's refusal of a query as the error number of the Jet engine.
[[noreturn]] void ThrowQueryError(sqlite3* db) {
    // The text is copied first because SQLite's message buffer belongs to the connection and
    // changes with later calls. SQLite has no separate code for these two cases, so the start of
    // the message decides.
    const std::string text = sqlite3_errmsg(db);
    int number = kDaoErrorEngine;
    if (text.rfind("no such column", 0) == 0)
        number = kDaoErrorUnknownColumn;
    else if (text.rfind("no such table", 0) == 0)
        number = kDaoErrorUnknownTable;
    throw CDaoException(number, text);
}

// A long column's value beyond 32 bits becomes the nearest 32-bit value, so
// that a count or code out of range is refused by its reader's range check
// instead of wrapping into a plausible one (2^32 + 37 into 37).
int32_t NarrowedLong(int64_t value) {
    // The comparison is made in 64 bits, before the cast: 3000000000 becomes 2147483647 and
    // -3000000000 becomes -2147483648.
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

// A single column's value beyond the range of float becomes an infinity of
// its sign (the conversion itself would be undefined), which no reader
// takes for a value.
float NarrowedSingle(double value) {
    // FLT_MAX is about 3.4e38, so 1e39 becomes infinity and -1e39 minus infinity. NaN and values
    // already infinite pass to the plain cast.
    if (std::fabs(value) > FLT_MAX && std::isfinite(value))
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

// The database keeps its texts in Windows-1252 (as the maker's files it is
// copied from); the program's texts are UTF-8.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because the fetch may convert the value and the
    // length then belongs to the converted form. Using the length keeps zero bytes inside a text;
    // a null column gives an empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? Utf8FromWindows1252(std::string_view(
                      text, static_cast<size_t>(sqlite3_column_bytes(statement, column))))
                : std::string();
}

// A text of a query in the database's code page; one that code page cannot
// hold stays as it is and so matches no stored text.
std::string StoredText(const std::string& text) {
    return Windows1252FromUtf8(text).value_or(text);
}

std::vector<uint8_t> ColumnBytes(sqlite3_stmt* statement, int column) {
    // SQLite gives a null pointer for an empty blob as well as for a null value, so both become an
    // empty vector.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    return bytes ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(statement, column))
                 : std::vector<uint8_t>();
}

// Puts a backslash before the LIKE wildcards and the backslash itself: 50%_A becomes 50\%\_A.
// SQLite has no default escape character, so the query's LIKE needs an ESCAPE clause naming the
// backslash.
std::string EscapeLike(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '%' || c == '_' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

// "A_1" gives "A\_1%", in which the last percent sign is the one wildcard. An empty value gives
// "%", which matches any text that is not null.
std::string DaoLikeBeginsWith(const std::string& value) {
    return EscapeLike(value) + "%";
}

std::string DaoLikeContains(const std::string& value) {
    return "%" + EscapeLike(value) + "%";
}

// Like the other DFX functions, it just notes the variable's address and moves no value. The
// variable must stay where it is while the recordset is open.
void DFX_Text(CDaoFieldExchange& fx, const char* alias, std::string& value) {
    Bind(fx, alias, Kind::Text, &value);
}
void DFX_Long(CDaoFieldExchange& fx, const char* alias, int32_t& value) {
    Bind(fx, alias, Kind::Long, &value);
}
void DFX_Single(CDaoFieldExchange& fx, const char* alias, float& value) {
    Bind(fx, alias, Kind::Single, &value);
}
void DFX_Double(CDaoFieldExchange& fx, const char* alias, double& value) {
    Bind(fx, alias, Kind::Double, &value);
}
void DFX_Bool(CDaoFieldExchange& fx, const char* alias, bool& value) {
    Bind(fx, alias, Kind::Boolean, &value);
}
void DFX_Bytes(CDaoFieldExchange& fx, const char* alias, std::vector<uint8_t>& value) {
    Bind(fx, alias, Kind::Bytes, &value);
}

// The database is not owned, and it has to stay alive and open for as long as a statement of this
// recordset exists.
CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoRecordset::~CDaoRecordset() {
    // The subclass's members are gone by now; only the statement is freed.
    sqlite3_finalize(m_statement);
}

// A subclass overrides this to supply its query. The empty default makes Open throw unless the
// caller passes a query.
DaoQuery CDaoRecordset::GetDefaultSQL() {
    return {};
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange&) {}

// The two unnamed numbers are ignored. A query passed in replaces the default one completely,
// values included.
void CDaoRecordset::Open(int, const DaoQuery* query, int) {
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDaoException(kDaoErrorNotOpen, "the database is not open");
    sqlite3* db = m_pDatabase->GetHandle();
    // The default query needs a variable of its own so that the reference below has something that
    // lives until the end of the call.
    const DaoQuery own = query ? DaoQuery() : GetDefaultSQL();
    const DaoQuery& run = query ? *query : own;
    if (run.sql.empty())
        throw CDaoException(kDaoErrorEngine, "the recordset has no query");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, run.sql.c_str(), static_cast<int>(run.sql.size()), &statement,
                           nullptr) != SQLITE_OK)
        ThrowQueryError(db);
    // SQLite treats a parameter without a value as null, so a query with two marks and one value
    // would run and quietly match nothing. The count check refuses it instead.
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement)) !=
        run.parameters.size()) {
        sqlite3_finalize(statement);
        throw CDaoException(kDaoErrorEngine, "the query's values do not match its text");
    }
    for (std::size_t i = 0; i < run.parameters.size(); ++i) {
        // SQLite numbers its parameters from 1: the value at position 0 goes to parameter 1.
        const int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&run.parameters[i])) {
            const std::string stored = StoredText(*text);
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the
            // converted text is gone at the end of this pass.
            sqlite3_bind_text(statement, index, stored.data(), static_cast<int>(stored.size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(statement, index, std::get<int64_t>(run.parameters[i]));
        }
    }
    CDaoFieldExchange fx;
    // The bindings are collected in a local object, so the recordset stays closed if a column
    // turns out to be missing.
    DoFieldExchange(fx);
    for (auto& binding : fx.m_bindings) {
        // Names are compared without regard to ASCII case. The search does not stop at a match, so
        // the last of several equal names is bound.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            if (strcasecmp(sqlite3_column_name(statement, c), binding.alias.c_str()) == 0)
                binding.column = c;
        if (binding.column < 0) {
            sqlite3_finalize(statement);
            throw CDaoException(kDaoErrorItemNotFound,
                                "the query gives no column " + binding.alias);
        }
    }
    m_statement = statement;
    m_fx = std::move(fx);
    // Loads the first row at once, so a caller tests IsEOF right after Open and calls MoveNext
    // after using a row, not before. An empty result is at its end from the start.
    Step();
}

void CDaoRecordset::Close() {
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_eof = true;
    // The bound variables keep their last values, but without bindings IsFieldNull answers true
    // for them.
    m_fx.m_bindings.clear();
}

bool CDaoRecordset::IsOpen() const {
    return m_statement != nullptr;
}

bool CDaoRecordset::IsEOF() const {
    return m_eof;
}

void CDaoRecordset::MoveNext() {
    if (!m_statement)
        throw CDaoException(kDaoErrorNotOpen, "the recordset is not open");
    // Stepping a finished SQLite statement again would restart the query at its first row, so a
    // move past the end is refused.
    if (m_eof)
        throw CDaoException(kDaoErrorNoCurrentRecord, "no current record");
    Step();
}

void CDaoRecordset::MoveFirst() {
    if (!m_statement)
        throw CDaoException(kDaoErrorNotOpen, "the recordset is not open");
    // A reset keeps the bound values, so the same query runs again from the start and may see data
    // changed since.
    sqlite3_reset(m_statement);
    Step();
}

void CDaoRecordset::Step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        m_eof = false;
        LoadRow();
        return;
    }
    // The end state is set before the error check, so after a failed step the recordset reads as
    // ended and the variables hold no stale row.
    m_eof = true;
    SetAllNull();
    if (result != SQLITE_DONE)
        ThrowQueryError(sqlite3_db_handle(m_statement));
}

void CDaoRecordset::LoadRow() {
    for (auto& binding : m_fx.m_bindings) {
        const int c = binding.column;
        // The type has to be read before the value, since SQLite leaves it undefined after a
        // conversion. The flag is what tells a null from a real 0 or empty text, because a null
        // column loads as these.
        binding.null = sqlite3_column_type(m_statement, c) == SQLITE_NULL;
        switch (binding.kind) {
        case Kind::Text:
            *static_cast<std::string*>(binding.member) = ColumnText(m_statement, c);
            break;
        case Kind::Long:
            *static_cast<int32_t*>(binding.member) =
                NarrowedLong(sqlite3_column_int64(m_statement, c));
            break;
        case Kind::Single:
            *static_cast<float*>(binding.member) =
                NarrowedSingle(sqlite3_column_double(m_statement, c));
            break;
        case Kind::Double:
            *static_cast<double*>(binding.member) = sqlite3_column_double(m_statement, c);
            break;
        // Any number other than 0 is true, so 1 and -1 count alike.
        case Kind::Boolean:
            *static_cast<bool*>(binding.member) = sqlite3_column_int64(m_statement, c) != 0;
            break;
        case Kind::Bytes:
            *static_cast<std::vector<uint8_t>*>(binding.member) = ColumnBytes(m_statement, c);
            break;
        }
    }
}

// At the end of the rows every bound member is null and holds its empty value.
void CDaoRecordset::SetAllNull() {
    for (auto& binding : m_fx.m_bindings)
        SetBindingNull(binding);
}

// The variable is found by its address. One that is not bound is left as it is, without an error.
void CDaoRecordset::SetFieldNull(void* member) {
    for (auto& binding : m_fx.m_bindings)
        if (binding.member == member)
            SetBindingNull(binding);
}

// Flag and value change together, so code that reads the variable without asking IsFieldNull finds
// 0, false or an empty value.
void CDaoRecordset::SetBindingNull(CDaoFieldExchange::Binding& binding) {
    binding.null = true;
    switch (binding.kind) {
    case Kind::Text:
        static_cast<std::string*>(binding.member)->clear();
        break;
    case Kind::Long:
        *static_cast<int32_t*>(binding.member) = 0;
        break;
    case Kind::Single:
        *static_cast<float*>(binding.member) = 0;
        break;
    case Kind::Double:
        *static_cast<double*>(binding.member) = 0;
        break;
    case Kind::Boolean:
        *static_cast<bool*>(binding.member) = false;
        break;
    case Kind::Bytes:
        static_cast<std::vector<uint8_t>*>(binding.member)->clear();
        break;
    }
}

// Reads a column of the current row by name, bound or not. The type stored in that row decides the
// variant's type, so one column may give different types from row to row. Integers come back in
// full 64 bits, without the narrowing that bound variables get.
DaoVariant CDaoRecordset::GetFieldValue(const std::string& name) {
    if (!m_statement || m_eof)
        throw CDaoException(kDaoErrorNoCurrentRecord, "no current record");
    for (int c = 0; c < sqlite3_column_count(m_statement); ++c) {
        // The first column with a matching name is used, again without regard to ASCII case.
        if (strcasecmp(sqlite3_column_name(m_statement, c), name.c_str()) != 0)
            continue;
        switch (sqlite3_column_type(m_statement, c)) {
        case SQLITE_NULL:
            return std::monostate();
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(m_statement, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, c);
        case SQLITE_BLOB:
            return ColumnBytes(m_statement, c);
        // SQLite has five storage types, so what is left here is text.
        default:
            return ColumnText(m_statement, c);
        }
    }
    throw CDaoException(kDaoErrorItemNotFound, "the query gives no column " + name);
}

bool CDaoRecordset::IsFieldNull(const void* member) const {
    for (const auto& binding : m_fx.m_bindings)
        if (binding.member == member)
            return binding.null;
    // A variable without a binding counts as null, which covers a recordset that was not opened or
    // is closed.
    return true;
}

//-----------------------------------------------------------------------------
// A query and its cursor, in the manner of the framework's DAO recordset,
// over SQLite. A subclass gives its query text with its values as bound
// parameters (never written into the text) and binds result columns by
// alias to members of its own: text, long, single, double, boolean, bytes,
// each with a null state. A long beyond 32 bits reads as the nearest 32-bit
// value and a single beyond float's range as an infinity, so that no value
// wraps into a plausible one. Texts and bytes come back whole. After the last
// row every bound column reads null. Failures throw CDaoException.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct sqlite3_stmt;
class CDaoDatabase;

// Recordset types; all run the query once and walk its rows forward.
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;
inline constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

// A bound parameter: a text or an integer.
using DaoParameter = std::variant<std::string, int64_t>;

// A query text with "?" for each value, and the values in that order.
struct DaoQuery {
    std::string sql;
    std::vector<DaoParameter> parameters;
};

// Patterns for LIKE ? ESCAPE '\' (letter case ignored): the value's own %, _
// and \ are escaped so that they match themselves.
std::string DaoLikeBeginsWith(const std::string& value);
std::string DaoLikeContains(const std::string& value);

// A column read by name: null, integer, real, text or bytes.
using DaoVariant = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// Collects the bindings a recordset makes in DoFieldExchange.
class CDaoFieldExchange {
public:
    enum class Kind { Text, Long, Single, Double, Boolean, Bytes };
    struct Binding {
        std::string alias;
        Kind kind;
        void* member;
        int column = -1; // index in the result, found on open
        bool null = true;
    };
    std::vector<Binding> m_bindings;
};

void DFX_Text(CDaoFieldExchange& fx, const char* alias, std::string& value);
void DFX_Long(CDaoFieldExchange& fx, const char* alias, int32_t& value);
void DFX_Single(CDaoFieldExchange& fx, const char* alias, float& value);
void DFX_Double(CDaoFieldExchange& fx, const char* alias, double& value);
// Reads any non-zero value as 1.
void DFX_Bool(CDaoFieldExchange& fx, const char* alias, bool& value);
void DFX_Bytes(CDaoFieldExchange& fx, const char* alias, std::vector<uint8_t>& value);

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* database);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Runs the query (the recordset's own when none is given) and stands on
    // the first row, or at the end when there is none.
    virtual void Open(int openType = AFX_DAO_USE_DEFAULT_TYPE, const DaoQuery* query = nullptr,
                      int options = 0);
    // Harmless when closed.
    virtual void Close();
    virtual bool IsOpen() const;
    virtual bool IsEOF() const;
    // Steps to the next row; at the end there is no row to leave.
    virtual void MoveNext();
    // Runs the query again and stands on its first row; safe on an empty result.
    virtual void MoveFirst();
    // The column of that name (or alias) of the current row.
    virtual DaoVariant GetFieldValue(const std::string& name);
    // Whether the column bound to that member is null in the current row.
    virtual bool IsFieldNull(const void* member) const;
    // Makes the column bound to that member read null (its empty value) in
    // the current row.
    void SetFieldNull(void* member);

    // The recordset's own query (empty in the base).
    virtual DaoQuery GetDefaultSQL();
    // Binds the result columns (nothing in the base).
    virtual void DoFieldExchange(CDaoFieldExchange& fx);

    CDaoDatabase* m_pDatabase;
    // Number of bound columns, set by the subclass.
    int m_nFields = 0;

private:
    void Step();
    void LoadRow();
    void SetAllNull();
    static void SetBindingNull(CDaoFieldExchange::Binding& binding);

    sqlite3_stmt* m_statement = nullptr;
    bool m_eof = true;
    CDaoFieldExchange m_fx;
};

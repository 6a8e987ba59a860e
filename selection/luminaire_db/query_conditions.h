//-----------------------------------------------------------------------------
// The conditions of a query, joined by AND inside one pair of parentheses,
// with every value a bound parameter. Column names are the program's own
// text; values never enter the query text.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "luminaire_db/dao_recordset.h"

class DaoConditions {
public:
    // column = value.
    void Equal(const std::string& column, const std::string& value);
    void Equal(const std::string& column, int64_t value);
    // Two columns equal.
    void Join(const std::string& column, const std::string& other);
    // column LIKE pattern ESCAPE '\' (see DaoLikeBeginsWith, DaoLikeContains).
    void Like(const std::string& column, const std::string& pattern);
    // column = value 1 OR ... OR column = value n, in parentheses; no value
    // matches nothing.
    void EqualAny(const std::string& column, const std::vector<std::string>& values);
    // A fixed condition of the program's own, without values.
    void Holds(const std::string& condition);
    // A condition that no row meets.
    void Never();
    bool Empty() const { return m_terms.empty(); }

    // Appends " WHERE (...)" and the values; nothing when there is no condition.
    void AppendTo(DaoQuery& query) const;

private:
    std::vector<std::string> m_terms;
    std::vector<DaoParameter> m_parameters;
};

// Parses a whole decimal integer (an optional minus sign, then digits only) within
// 32 bits; false for anything else.
bool ParseDecimalInt(const std::string& text, int32_t& value);

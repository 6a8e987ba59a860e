/*
 * Collects query conditions and their values, then writes them out as one WHERE clause.
 * Placeholders are matched by position, so each method adds its values in the order of its
 * question marks, and AppendTo keeps that order.
 */
#include "luminaire_db/query_conditions.h"

#include <charconv>

void DaoConditions::Equal(const std::string& column, const std::string& value) {
    m_terms.push_back(column + " = ?");
    m_parameters.emplace_back(value);
}

void DaoConditions::Equal(const std::string& column, int64_t value) {
    m_terms.push_back(column + " = ?");
    m_parameters.emplace_back(value);
}

void DaoConditions::Join(const std::string& column, const std::string& other) {
    m_terms.push_back(column + " = " + other);
}

// The pattern brings its own wildcards; a literal one in it needs a backslash before it.
void DaoConditions::Like(const std::string& column, const std::string& pattern) {
    m_terms.push_back(column + " LIKE ? ESCAPE '\\'");
    m_parameters.emplace_back(pattern);
}

// Two values give "(c = ? OR c = ?)"; without the parentheses the OR would escape the surrounding
// AND.
void DaoConditions::EqualAny(const std::string& column, const std::vector<std::string>& values) {
    if (values.empty()) {
        Never();
        return;
    }
    std::string term = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        term += (i ? " OR " : "") + column + " = ?";
        m_parameters.emplace_back(values[i]);
    }
    m_terms.push_back(term + ")");
}

void DaoConditions::Holds(const std::string& condition) {
    m_terms.push_back(condition);
}

void DaoConditions::Never() {
    Holds("0 = 1");
}

// Leaves the object unchanged, so it can serve several queries. The query must not have a WHERE
// yet.
void DaoConditions::AppendTo(DaoQuery& query) const {
    if (m_terms.empty())
        return;
    query.sql += " WHERE (";
    for (std::size_t i = 0; i < m_terms.size(); ++i)
        query.sql += (i ? " AND " : "") + m_terms[i];
    query.sql += ")";
    query.parameters.insert(query.parameters.end(), m_parameters.begin(), m_parameters.end());
}

// Rejects "+5", " 5", "5a" and 2147483648, and leaves value untouched on failure.
bool ParseDecimalInt(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last || (*first == '-' && first + 1 == last))
        return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

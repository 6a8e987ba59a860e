/*
 * Builds and runs the lookup query behind COrvDatabase::Lookup. The constructor sizes the caller's
 * output list, OpenDefault runs the query from GetDefaultSQL, and DoFieldExchange moves the row's
 * columns into that list by alias.
 */
#include "luminaire_db/orv_recordset.h"

#include <algorithm>

#include "luminaire_db/db_schema.h"
#include "luminaire_db/orv_database.h"

void COrvRecordset::OpenDefault() {
    // The null SQL text makes the recordset ask its own GetDefaultSQL for the query.
    Open(AFX_DAO_USE_DEFAULT_TYPE, nullptr, 0);
}

COrvDatabase* COrvRecordset::GetDatabase() const {
    // The cast gives null for a connection of another class as well as for none.
    return dynamic_cast<COrvDatabase*>(m_pDatabase);
}

CRecSetTableLookup::CRecSetTableLookup(CDaoDatabase* database, std::string table,
                                       const std::vector<std::string>& conditionColumns,
                                       const std::vector<std::string>& conditionValues,
                                       const std::vector<std::string>& outputColumns,
                                       std::vector<std::string>& outputValues)
    : COrvRecordset(database), m_table(std::move(table)), m_conditionColumns(conditionColumns),
      m_conditionValues(conditionValues), m_outputColumns(outputColumns),
      m_outputValues(outputValues) {
    // The base must know the field count before opening; it equals the number of DFX_Text calls
    // below. Clearing before resizing is needed because resize alone would keep old texts.
    m_nFields = static_cast<int>(m_outputColumns.size());
    m_outputValues.clear();
    m_outputValues.resize(m_outputColumns.size());
}

DaoQuery CRecSetTableLookup::GetDefaultSQL() {
    DaoQuery query;
    query.sql = "SELECT DISTINCT ";
    for (std::size_t i = 0; i < m_outputColumns.size(); ++i)
        query.sql += (i ? ", " : "") + DbQuoteName(m_outputColumns[i]) + " AS FldOutputValue" +
                     std::to_string(i);
    query.sql += " FROM " + DbQuoteName(m_table);
    // Surplus columns or values are ignored. With no condition at all there is no WHERE, and every
    // row qualifies.
    const std::size_t conditions = std::min(m_conditionColumns.size(), m_conditionValues.size());
    for (std::size_t k = 0; k < conditions; ++k) {
        // The first condition opens the parenthesis that is closed after the loop: two conditions
        // give WHERE (a = ? COLLATE NOCASE AND b = ? COLLATE NOCASE). Parameters are added in the
        // same order as the question marks. NOCASE folds only the ASCII letters.
        query.sql +=
            (k ? " AND " : " WHERE (") + DbQuoteName(m_conditionColumns[k]) + " = ? COLLATE NOCASE";
        query.parameters.emplace_back(m_conditionValues[k]);
    }
    if (conditions > 0)
        query.sql += ")";
    return query;
}

void CRecSetTableLookup::DoFieldExchange(CDaoFieldExchange& fx) {
    // The alias must be spelled as in GetDefaultSQL, since the number alone ties a column to its
    // place in the list.
    for (std::size_t i = 0; i < m_outputColumns.size(); ++i)
        DFX_Text(fx, ("FldOutputValue" + std::to_string(i)).c_str(), m_outputValues[i]);
}

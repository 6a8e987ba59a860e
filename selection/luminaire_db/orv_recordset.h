//-----------------------------------------------------------------------------
// The recordsets of the luminaire database: the common base, which opens a
// recordset with its own query and leads back to its connection, and the
// general lookup of one row of a table by conditions on text columns.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "luminaire_db/dao_recordset.h"

class COrvDatabase;

class COrvRecordset : public CDaoRecordset {
public:
    explicit COrvRecordset(CDaoDatabase* database) : CDaoRecordset(database) {}

    // Runs the recordset's own query with the default type; the cursor then
    // stands on the first row or at the end.
    void OpenDefault();
    // The connection, when the recordset was made on one; else null.
    COrvDatabase* GetDatabase() const;
};

// The distinct values of the output columns in the rows of a table whose
// condition columns equal the condition values (letter case ignored), as
// many conditions as there are both columns and values. The values are
// bound parameters. Output column i is bound under the alias
// FldOutputValue<i> into output value i. The lists belong to the caller.
class CRecSetTableLookup : public COrvRecordset {
public:
    CRecSetTableLookup(CDaoDatabase* database, std::string table,
                       const std::vector<std::string>& conditionColumns,
                       const std::vector<std::string>& conditionValues,
                       const std::vector<std::string>& outputColumns,
                       std::vector<std::string>& outputValues);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

private:
    std::string m_table;
    const std::vector<std::string>& m_conditionColumns;
    const std::vector<std::string>& m_conditionValues;
    const std::vector<std::string>& m_outputColumns;
    std::vector<std::string>& m_outputValues;
};

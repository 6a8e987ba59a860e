//-----------------------------------------------------------------------------
// The project's R-tables and the loader that fills them from the R-table
// folder. The list does not own its tables: the project deletes them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/list_object.h"
#include "photometry/r_table.h"

class CListRTable : public CListObject<CRTable, 7400> {
public:
    // Lowest index whose name equals the text over the first 24 characters
    // (case-sensitive); -1 when none.
    int16_t FindIndexByName(const std::string& text) const;
    // The table FindIndexByName finds; null for an empty text or none.
    CRTable* FindByName(const std::string& text) const {
        return FindByNamePrefix(text, kRTableNameLength);
    }
};

// Message numbers of the loader's warnings, shown with kind 2 and the file's
// path as argument; 131 names the line at fault as its second.
constexpr int16_t kMsgRTableCannotOpen = 130;
constexpr int16_t kMsgRTableInvalid = 131;
constexpr int16_t kRTableWarningKind = 2;

// Receives (message number, message kind, file path, line at fault) for each
// rejected file; the line is 0 for a file that cannot be opened.
using RTableWarning =
    std::function<void(int16_t message, int16_t kind, const std::string& path, int32_t line)>;

// Reads every "*.rtb" file of the folder (extension compared without case),
// in name order, and appends each valid table whose name the list does not
// hold yet; rejected files are reported through warn, duplicates are dropped
// silently. A missing folder loads nothing. Returns the number of tables
// added; the caller owns them through the list.
int16_t LoadRTableFolder(const std::string& folder, CListRTable& tables, const RTableWarning& warn);

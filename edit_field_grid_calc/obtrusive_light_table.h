//-----------------------------------------------------------------------------
// What the obtrusive-light pages share: the editor of a luminaire that the
// application lends them, the combo items of the project's observers and
// switching modes, and deleting the selected rows with their calculations.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <vector>

#include "controls/orv_spread_sheet.h"

class CLum;
class CProjData;
class CWnd;

// Runs the editor of the luminaire (its arrangement's sheet, or the
// individual luminaires sheet) on the project; the editor commits into the
// project itself. Returns what the sheet returned.
using LumEditRun = std::function<int(CLum* lum, CWnd* parent)>;

// Combo items of the column, each carrying its object.
void AddObserverItems(COrvSpreadSheet& table, int col, const CProjData& project);
void AddSwiModItems(COrvSpreadSheet& table, int col, const CProjData& project);

// From the last row to the first, every selected row is deleted together
// with its calculation (row r holds element r - 1); then no selection.
template <class List> void DeleteSelectedRows(COrvSpreadSheet& table, List& calcs) {
    // Deleting a row may drop the selection: the rows are read first.
    std::vector<int> rows;
    int row = 0;
    for (bool found = table.GetFirstSelectedRow(&row); found;
         found = table.GetNextSelectedRow(&row))
        rows.push_back(row);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < 1 || *it > calcs.GetCount())
            continue;
        delete calcs.RemoveAt(static_cast<int16_t>(*it - 1));
        table.DeleteRow(*it);
    }
    table.ClearSelection();
}

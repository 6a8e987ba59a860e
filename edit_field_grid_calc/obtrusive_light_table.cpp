//-----------------------------------------------------------------------------
// The obtrusive-light pages' shared table parts.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/obtrusive_light_table.h"

#include "calc/switching_mode.h"
#include "model/observer.h"
#include "project/proj_data.h"

// Fills a combo column with the project's observers or switching modes in list order, each item
// carrying its object's address, so that a page can select an entry by pointer and cast the chosen
// value back.
void AddObserverItems(COrvSpreadSheet& table, int col, const CProjData& project) {
    const CListObs& observers = project.GetObservers();
    for (int16_t i = 0; i < observers.GetCount(); ++i)
        table.AddColComboItem(col, observers.GetAt(i)->GetName(),
                              reinterpret_cast<SheetItemValue>(observers.GetAt(i)));
}

// A project without switching modes adds no items to the column.
void AddSwiModItems(COrvSpreadSheet& table, int col, const CProjData& project) {
    const CListSwiMod& modes = project.GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount(); ++i)
        table.AddColComboItem(col, modes.GetAt(i)->GetName(),
                              reinterpret_cast<SheetItemValue>(modes.GetAt(i)));
}

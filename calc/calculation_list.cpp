//-----------------------------------------------------------------------------
// The project's list of calculations: lookups, invalidation by switching
// mode or grid, reordering after another list, and writing.
//-----------------------------------------------------------------------------
#include "calc/calculation.h"

#include "base/obj_archive.h"

CCalc* CListCalc::FindByName(const std::string& name) const {
    for (int16_t i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetName() == name)
            return GetAt(i);
    return nullptr;
}

void CListCalc::InvalidateAll(int16_t all) {
    for (int16_t i = static_cast<int16_t>(GetCount() - 1); i >= 0; --i)
        GetAt(i)->Invalidate(all);
}

// Modes are compared by address, not by content, so a null mode picks out the calculations that
// have none.
void CListCalc::InvalidateForSwiMod(const CSwiMod* mode, int16_t all) {
    for (int16_t i = static_cast<int16_t>(GetCount() - 1); i >= 0; --i)
        if (GetAt(i)->GetDefinition().GetSwiMod() == mode)
            GetAt(i)->Invalidate(all);
}

void CListCalc::ClearPlotDataForGrid(const CGrid* grid) {
    for (int16_t i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetDefinition().GetGrid() == grid)
            GetAt(i)->ClearPlotData();
}

void CListCalc::SortLike(const CListCalc& other) {
    // A shorter list has no name for the last places, which the loop asks for first.
    if (other.GetCount() < GetCount())
        return;
    // Places are settled from the back, and a pass leaves those above b alone. With A, B, C here
    // and C, A, B there, b = 2 gives A, C, B and b = 1 gives C, A, B. A name not found below b
    // leaves place b as it is.
    for (int16_t b = static_cast<int16_t>(GetCount() - 1); b >= 1; --b) {
        const std::string& name = other.GetAt(b)->GetName();
        for (int16_t p = static_cast<int16_t>(b - 1); p >= 0; --p)
            if (GetAt(p)->GetName() == name) {
                Swap(p, b);
                break;
            }
    }
}

int16_t CListCalc::WriteCalcs(CObjArchive& ar, int16_t storeValues) const {
    // The list's own record goes before those of its calculations.
    if (!Write(ar))
        return 0;
    for (int16_t i = 0; i < GetCount(); ++i)
        if (!GetAt(i)->Write(ar, storeValues))
            return 0;
    return 1;
}

//-----------------------------------------------------------------------------
// The older float-list layout, read by CListFloat only.
//-----------------------------------------------------------------------------
#include "base/list_scalar.h"

int16_t CListFloat::Read(CObjArchive& ar) {
    return ReadEitherLayout(ar, false);
}

int16_t CListFloat::ReadAsStored(CObjArchive& ar) {
    return ReadEitherLayout(ar, true);
}

int16_t CListFloat::ReadEitherLayout(CObjArchive& ar, bool asStored) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag == 0)
        return 0;
    if (tag / 100 != kOldFloatListClass)
        return ReadListBody(ar, tag, asStored);
    // count, capacity, has items, then the skipped item slots and the values.
    int16_t count = 0, capacity = 0;
    int32_t hasItems = 0;
    if (!ar.ReadShort(&count) || !ar.ReadShort(&capacity) || !ar.ReadLong(&hasItems))
        return 0;
    if (count < 0)
        return 0;
    if (hasItems != 0 && !ar.Skip(count * 4))
        return 0;
    Free();
    return count == 0 ? 1 : ReadValues(ar, count, asStored);
}

//-----------------------------------------------------------------------------
// The project's lists of obtrusive-light calculations: invalidating every
// element, and writing the list record followed by the elements' records
// with or without their results.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/list_object.h"
#include "base/obj_archive.h"

// T provides Invalidate() and Write(archive, with-results flag). The list
// does not own its elements.
template <class T, int N> class CObtrusiveLightList : public CListObject<T, N> {
public:
    // After any change of luminaires, switching modes, obstacles or options.
    void InvalidateAll() {
        for (int16_t i = 0; i < this->GetCount(); ++i)
            this->GetAt(i)->Invalidate();
    }

    // With the results.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override { return Write(ar, 1); }
    // The list record, then every element's record with the flag.
    [[nodiscard]] int16_t Write(CObjArchive& ar, int16_t withResults) const {
        if (!CListObject<T, N>::Write(ar))
            return 0;
        for (int16_t i = 0; i < this->GetCount(); ++i)
            if (!this->GetAt(i)->Write(ar, withResults))
                return 0;
        return 1;
    }

protected:
    bool WritesElementRecords() const override { return false; }
};

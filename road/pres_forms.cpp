//-----------------------------------------------------------------------------
// The presentation-forms record: an optional header, then six shorts.
//-----------------------------------------------------------------------------
#include "road/pres_forms.h"

// Stores the six switches as consecutive shorts in array order, so the order of the Switch enum is
// part of the file format, and reader and writer must agree on headerDone.
int16_t CPresForms::Read(CObjArchive& ar, int16_t headerDone) {
    if (!headerDone && ar.ReadObjectHeader(this) != kArchiveTag)
        return 0;
    for (int16_t& s : m_switches)
        if (!ar.ReadShort(&s))
            return 0;
    return 1;
}

int16_t CPresForms::Write(CObjArchive& ar, int16_t headerDone) const {
    if (!headerDone) {
        int16_t written = 0;
        if (!ar.WriteObjectHeader(this, kArchiveTag, written))
            return 0;
        // With written set the record ends here as a success, with no switches after the header.
        if (written)
            return 1;
    }
    for (const int16_t& s : m_switches)
        if (!ar.WriteShort(&s))
            return 0;
    return 1;
}

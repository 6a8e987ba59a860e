//-----------------------------------------------------------------------------
// References from road records to luminaire types: ids only.
//-----------------------------------------------------------------------------
#include "road/lum_type_ref.h"

// Guards references to luminaire types: an id counts as written only when looking it up in the
// archive gives back this very object, and a null type passes.
bool IsLumTypeWritten(CObjArchive& ar, const CLumType* type) {
    const CLumTypeEntry* entry = type;
    return !type || ar.FindObject(ar.IdOf(entry, CLumType::kClassNumber)) == entry;
}

int16_t WriteLumTypeReference(CObjArchive& ar, const CLumType* type) {
    // The check comes first, so a refused type never reaches WriteReference.
    return IsLumTypeWritten(ar, type) && ar.WriteReference(type);
}

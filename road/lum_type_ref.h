//-----------------------------------------------------------------------------
// How the road records refer to the project's luminaire types. They hold
// types they never own; the project's type list writes the types' records
// before any road record refers to them, so a road record writes ids only
// and refuses to write the id of a type whose record is not in the archive.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/obj_archive.h"
#include "photometry/lum_type.h"

// Whether the type's record is in the archive already (true for null).
bool IsLumTypeWritten(CObjArchive& ar, const CLumType* type);

// Writes the id of a luminaire type (0 for none); fails when the type's
// record is not in the archive: an id without a record would make the
// image unreadable.
[[nodiscard]] int16_t WriteLumTypeReference(CObjArchive& ar, const CLumType* type);

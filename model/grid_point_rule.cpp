//-----------------------------------------------------------------------------
// The point rule record: method, point counts and on-boundary flags,
// spacings and mid-point flags (22 bytes; 20 in the older version, which
// has one on-boundary flag for both directions).
//-----------------------------------------------------------------------------
#include "model/grid_point_rule.h"

#include "base/obj_archive.h"
#include "model/grid.h"

int16_t GridPointRule::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag && tag != kArchiveTagNoLengthBoundary)
        return 0;
    // The points make the grid's counts when it is laid out from its field:
    // held to no more than a grid holds, and never fewer than none.
    // The grid keeps the points it was laid out with, and its results with
    // them: the rule lays out only the grid's next points.
    bool held = false;
    if (!ar.ReadShort(&m_method) ||
        !ar.ReadShortHeld(&m_pointsWidth, 0, kMaxGridSidePoints, held) ||
        !ar.ReadShortHeld(&m_pointsLength, 0, kMaxGridSidePoints, held) ||
        !ar.ReadShort(&m_onBoundaryWidth))
        return 0;
    ar.NoteReadChange(this, "grid_point_rule.points", held);
    if (tag == kArchiveTagNoLengthBoundary)
        m_onBoundaryLength = m_onBoundaryWidth;
    else if (!ar.ReadShort(&m_onBoundaryLength))
        return 0;
    return ar.ReadFloat(&m_spacingWidthM) && ar.ReadFloat(&m_spacingLengthM) &&
           ar.ReadShort(&m_midPointAtCentreWidth) && ar.ReadShort(&m_midPointAtCentreLength);
}

int16_t GridPointRule::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    return written ? 1 : WriteBody(ar);
}

int16_t GridPointRule::WriteBody(CObjArchive& ar) const {
    return ar.WriteShort(&m_method) && ar.WriteShort(&m_pointsWidth) &&
           ar.WriteShort(&m_pointsLength) && ar.WriteShort(&m_onBoundaryWidth) &&
           ar.WriteShort(&m_onBoundaryLength) && ar.WriteFloat(&m_spacingWidthM) &&
           ar.WriteFloat(&m_spacingLengthM) && ar.WriteShort(&m_midPointAtCentreWidth) &&
           ar.WriteShort(&m_midPointAtCentreLength);
}

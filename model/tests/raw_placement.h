// The raw placement record that the images of fields, drawings and
// project options embed.
#pragma once

#include <cstdint>

#include "base/testing/record_io.h"
#include "model/placement.h"

// A placement record at the position with angles 0, aimed by its angles.
inline RawImage& RawPlacement(RawImage& raw, int32_t id, float x, float y, float z,
                              double rot = 0.0) {
    return raw.Record(id, CPlacement::kArchiveTag)
        .Vector(x, y, z)
        .Double(rot)
        .Double(0.0)
        .Double(0.0)
        .Double(0.0)
        .Short(kAimByAngles);
}

//-----------------------------------------------------------------------------
// The bounded fields of the stored records, in one table. For each field:
// the bounds its record's read accepts, and the widest bounds through which
// a value enters the project (dialogs, the luminaire database, the road
// generator). Both are the constants that the reader and the entry points
// themselves use, so neither side can move without the table seeing it.
//
// What the program writes, it reads back: every entry bound lies inside its
// read bound, checked below at compile time; the project tests write each
// entry extreme of every row into a project file and read it back.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>

#include "base/obj_archive.h"
#include "calc/calc_def.h"
#include "calc/iso_values.h"
#include "calc/room.h"
#include "model/calc_pres_opt.h"
#include "model/grid.h"
#include "photometry/lum_shape.h"
#include "road/road_scheme.h"

struct ValueBounds {
    double low;
    double high;
};

struct BoundedField {
    // record.field
    const char* name;
    // Every value from low to high reads; a value outside fails the load
    // (or, where the row says so, is brought inside).
    ValueBounds read;
    // The widest any entry point produces.
    ValueBounds entry;
};

inline constexpr double kShortMax = std::numeric_limits<int16_t>::max();

inline constexpr BoundedField kBoundedFields[] = {
    // Positions and lengths of every record (ReadLength, ReadPoint3D); the
    // dialogs take coordinates within ±kMaxEnteredCoordinateM.
    {"luminaire.position",
     {-kMaxCoordinateM, kMaxCoordinateM},
     {-kMaxEnteredCoordinateM, kMaxEnteredCoordinateM}},
    {"grid.corner",
     {-kMaxCoordinateM, kMaxCoordinateM},
     {-kMaxEnteredCoordinateM, kMaxEnteredCoordinateM}},
    // Points of a grid the user lays out, or a field rule or room part
    // makes (the grid page); the read refuses only negative counts.
    {"grid.points_along_a_side", {0, kShortMax}, {0, kMaxGridSidePoints}},
    // The road generator's grids, in a Road project.
    {"road_grid.points_across", {0, kMaxRoadGridPointsAcross}, {0, kMaxRoadGridPointsAcross}},
    {"road_grid.points_along", {0, kMaxRoadGridPointsAlong}, {0, kMaxRoadGridPointsAlong}},
    // Road schemes: the scheme sheet and the road generator. (Their
    // spacing, above 0 up to the same length, is no closed range.)
    {"road_scheme.lanes", {1, kMaxRoadLanes}, {1, kMaxRoadLanes}},
    {"road_scheme.width", {0, kMaxRoadDesignM}, {0, kMaxRoadDesignM}},
    // A road luminance calculation's lanes, one observer each: the read
    // brings a count into the range; the road generator gives a
    // calculation its scheme's lanes.
    {"calc_def.lanes", {1, kMaxLanes}, {1, kMaxRoadLanes}},
    // The explicit iso values of a calculation's presentation (the
    // iso-value page), all of which are traced; a count outside the range
    // reads as none.
    {"calc_pres_opt.iso_values", {0, kMaxPresIsoValues}, {0, kMaxIsoValues}},
    // The room's divisions (Free accuracy, the advanced page) and the
    // patches they make together (the page refuses more on leaving).
    {"room.divisions", {1, kShortMax}, {1, kMaxRoomDivisions}},
    {"room.patches", {1, kMaxRoomPatches}, {1, kMaxRoomPatches}},
    // Reflectances are brought into this range when read.
    {"room.reflectance", {0, kMaxRoomReflectance}, {0, kMaxRoomReflectance}},
    // Housing and luminous-area lengths of a luminaire type's data set
    // (the dimensions page, the photometric readers, the database).
    {"lum_shape.length", {0, kMaxLumShapeLengthM}, {0, kMaxLumShapeLengthM}},
};

// True when every row's entry bounds lie inside its read bounds.
constexpr bool EntriesLieWithinReads() {
    for (const BoundedField& f : kBoundedFields)
        if (!(f.entry.low >= f.read.low && f.entry.high <= f.read.high &&
              f.entry.low <= f.entry.high))
            return false;
    return true;
}
static_assert(EntriesLieWithinReads(),
              "a value that enters the project must read back from its file");

// Projects built in memory for the project tests, the load/save benchmark
// and the seeds of the project-reader fuzz target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/proj_data.h"

class CRTable;

// An R-table of 3 × 3 values with ascending angles; the values grow with
// the seed so that tables differ.
CRTable* MakeRTable(const std::string& name, int16_t seed);

// A project with something in every list and every kind of reference:
// - room 10 × 8 × 3 m at (1, 2, 0);
// - luminaire types "Type A", "Type B", "Type C";
// - switching modes "*" and "Evening", each with room results;
// - arrangement "Block" (type A, 2 × 2), a member of "*" with its luminaires;
// - individual luminaires "B" (type B, in both modes, level 0.5 in
//   "Evening") and "C" (type C, mirrored about both axes, in "Evening");
// - fields "Court" (tennis) and "Road" (single carriageway);
// - grids "Floor" (with a shape), "Court" (coupled to the court, no point
//   rule) and "Road" (laid out over the road by its rule);
// - observers "Driver" and "Window";
// - R-tables "R used by calc", "R used by scheme" and "R unused";
// - calculations "Floor E" (on "Floor", "*"), "Road L" (road luminance on
//   "Road", "*", observer "Driver", the first R-table) and "Glare" (on
//   "Court", "Evening", observer "Window");
// - road schemes "type A + R", "type B", "type C + R"; current scheme 1;
//   the profile uses types A and C at dual-level requirements;
// - obstacles "Wall" (block, casts shadow) and "Shed" (polygonal);
// - drawings "Frame" (rectangle) and "Label" (text);
// - MI calculation ("Window", "*", 2500 cd) and TI calculation ("Driver",
//   "Evening", view target "Road", 1 cd/m²);
// - the options show "Evening" and store results.
std::unique_ptr<CProjData> BuildFullProject();

// The project an image holds, read by the edition (kFileKind...); null
// when the load fails.
std::unique_ptr<CProjData> ReadProjectOrNull(const std::vector<uint8_t>& image, int32_t edition);

// Computes the project as the calculation run does: the room's
// inter-reflection for every switching mode with room results, every
// calculation, every maximum-intensity and threshold-increment
// calculation. Empty on success, else the name of what failed and the
// engine's error code.
std::string ComputeProject(CProjData& project);

// The first luminaire of the project whose type has the name; null if none.
CLum* LumOfType(const CProjData& project, const std::string& typeName);

// A project of n individual luminaires of one type, all in the one mode
// "*", with the room, options and records of a new project.
std::unique_ptr<CProjData> BuildLuminaireProject(int n);

// The full project without what a file of the version (6902 to 6907)
// cannot hold: no MI and TI calculations before 6907, no obstacles before
// 6906, no road schemes before 6904, no fields or R-tables before 6903.
std::unique_ptr<CProjData> ProjectForVersion(int16_t tag);

// The image of a project file of the version, laid out as that version
// stores the project record, with today's records of its parts; the
// current road scheme is written as given. Empty when a write fails.
std::vector<uint8_t> WriteProjectVersion(const CProjData& p, int16_t tag, int16_t currentScheme,
                                         int32_t edition = 0);

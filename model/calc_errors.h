// The error codes of a calculation: those of the checks run before it and
// those of the engine, the direct light of a luminaire among them.
#pragma once

#include <cstdint>

// Error codes of the checks run before a calculation; the application turns
// them into messages.
constexpr uint32_t kCalcErrorNone = 0;
constexpr uint32_t kCalcErrorAxisThroughGridPoint = 6;
constexpr uint32_t kCalcErrorObserverOnGridPoint = 7;
constexpr uint32_t kCalcErrorRoadObserverAngle = 8;
constexpr uint32_t kCalcErrorIndirectOnObliqueGrid = 10;
// Error codes of the calculation engine beyond those of the definition's
// checks; the application turns them into messages (codes it does not know
// show the general message).
constexpr uint32_t kCalcErrorNoIntensity = 1;       // a type gives no intensity
constexpr uint32_t kCalcErrorTooManySubSources = 2; // more than 1200 for a point
constexpr uint32_t kCalcErrorStopped = 3;           // the progress function said stop
constexpr uint32_t kCalcErrorNearLineOfSight = 5;   // a source within 1.5° of it
constexpr uint32_t kCalcErrorOutsideRoom = 9;       // a raised grid corner
constexpr uint32_t kCalcErrorTinyLuminousArea = 11; // per sub-source, UGR: seen edge-on
// The definition has no grid or no switching mode, or road luminance has
// no R-table.
constexpr uint32_t kCalcErrorIncomplete = 13;
// The calculation needs a room (the unified glare rating reads the room's
// indirect light) and the project has none that can be divided into patches.
constexpr uint32_t kCalcErrorNoRoom = 14;
// The unified glare rating met a luminaire type without a luminous area: it
// has no luminance to rate, wherever the eyes are.
constexpr uint32_t kCalcErrorNoLuminousArea = 15;

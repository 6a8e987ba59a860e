//-----------------------------------------------------------------------------
// Calculations this build does not compute yet: the room's inter-reflection
// (indirect light) and the glare figures. Each answer sets
// kCalcErrorNotAvailable and returns 0, so the engine fails cleanly.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

int16_t RoomInterReflectionNotAvailable(uint32_t& code);
int16_t GlareNotAvailable(uint32_t& code);

//-----------------------------------------------------------------------------
// Calculations this build does not compute yet: road luminance. The answer
// sets kCalcErrorNotAvailable and returns 0, so the engine fails cleanly.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

int16_t RoadLuminanceNotAvailable(uint32_t& code);

//-----------------------------------------------------------------------------
// Stand-ins for the calculations not built yet (see calc_pending.h): the
// road luminance and the road figures.
//-----------------------------------------------------------------------------
#include "calc/calc_pending.h"

#include "model/calculation.h"

int16_t RoadLuminanceNotAvailable(uint32_t& code) {
    code = kCalcErrorNotAvailable;
    return 0;
}

// G, TI and the observer values stay kNotComputed.
void CCalc::CalcRoadLuminance(int16_t, int16_t, float, const CListObstacle&) {}

//-----------------------------------------------------------------------------
// Stand-ins for the calculations not built yet (see calc_pending.h): the
// dispatch routines of the glare kinds.
//-----------------------------------------------------------------------------
#include "calc/calc_pending.h"

#include "model/calculation.h"

namespace {

// Gives the failure pair the calculation methods share: a return of 0 with the reason in code. Any
// earlier code is overwritten.
int16_t NotAvailable(uint32_t& code) {
    code = kCalcErrorNotAvailable;
    return 0;
}

} // namespace

// Free functions outside the unnamed namespace, since the header offers them to other sources.
int16_t RoomInterReflectionNotAvailable(uint32_t& code) { return NotAvailable(code); }
int16_t GlareNotAvailable(uint32_t& code) { return NotAvailable(code); }

// The unnamed parameters are never read, so the value rows keep what they held on entry; only code
// tells the caller why. The same goes for the two methods below.
int16_t CCalc::CalcVeilingLuminance(int16_t, int16_t, float, const CListObstacle&,
                                    const CalcProgress&, float* const*, uint32_t& code) {
    return GlareNotAvailable(code);
}

int16_t CCalc::CalcGlareRating(int16_t, int16_t, float, const CListObstacle&,
                               const CalcProgress&, const CalcStep&, float* const*,
                               uint32_t& code) {
    return GlareNotAvailable(code);
}

int16_t CCalc::CalcUGR(int16_t, int16_t, float, const CalcProgress&, float* const*,
                       uint32_t& code) {
    return GlareNotAvailable(code);
}

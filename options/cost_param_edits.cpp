//-----------------------------------------------------------------------------
// The value fields of the cost parameters.
//-----------------------------------------------------------------------------
#include "options/cost_param_edits.h"

#include "controls/orv_num_edit.h"
#include "controls/string_printf.h"
#include "model/cost_params.h"

// Gives the three cost fields their limits, taking the upper bounds and the minimum period from
// the model's constants as one-decimal text, so a constant with finer decimals would be rounded.
// The second flag is FALSE for price alone, whose upper limit is excluded.
void SetCostParamRanges(COrvNumEdit& price, COrvNumEdit& period, COrvNumEdit& rate) {
    const auto text = [](float value) { return StringPrintf("%.1f", static_cast<double>(value)); };
    price.SetRange("0.0", text(kMaxEnergyPrice).c_str(), TRUE, FALSE, 6, 2, FALSE);
    period.SetRange(text(kMinAmortizationYears).c_str(), text(kMaxAmortizationYears).c_str(), TRUE,
                    TRUE, 2, 1, FALSE);
    rate.SetRange("0.0", text(kMaxInterestRatePercent).c_str(), TRUE, TRUE, 4, 1, FALSE);
}

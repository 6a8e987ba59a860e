//-----------------------------------------------------------------------------
// The value fields of the cost parameters, as the cost calculation and the
// finance defaults show them: the ranges a stored record holds.
//-----------------------------------------------------------------------------
#pragma once

class COrvNumEdit;

// An energy price of 0 up to (not including) kMaxEnergyPrice, an
// amortization period of kMinAmortizationYears to kMaxAmortizationYears and
// an interest rate of 0 to kMaxInterestRatePercent.
void SetCostParamRanges(COrvNumEdit& price, COrvNumEdit& period, COrvNumEdit& rate);

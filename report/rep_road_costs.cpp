#include "report/rep_road_costs.h"

#include "controls/string_printf.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "road/road_scheme.h"

RoadCostFigures RoadCostsPerKm(const CRoadScheme& scheme) {
    const CLumType* type = scheme.GetLumType();
    const CLumDat* dat = type ? type->GetLumDat() : nullptr;
    // The data set holds -1 for a count or power it does not give.
    const int16_t lamps = dat ? dat->GetNrOfLamps() : int16_t{-1};
    const float power = dat ? dat->GetPowerConsumption() : -1.0f;
    return {scheme.EnergyPerKm(power),
            scheme.CapitalPerKm(),
            scheme.LampsPerKm(lamps),
            scheme.RelampingPerKm(),
            scheme.AnnualCostPerKm(lamps, power),
            scheme.InvestmentPerKm(lamps)};
}

std::string RoadCostText(double figure) {
    if (figure == static_cast<double>(kNoRoadValue))
        return "-";
    return StringPrintf("%.2f", figure);
}

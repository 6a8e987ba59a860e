/*
 * Takes the lamp count and power from the data set of a scheme's luminaire type and passes both to
 * the scheme's own calculations. A missing type or data set becomes -1 here, is handed on
 * unchanged, and is turned into a dash only when a figure is put in its element.
 */
#include "report/rep_road_costs.h"

#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "report/rep_text_element.h"
#include "road/road_scheme.h"

int16_t RoadSchemeLampCount(const CRoadScheme& scheme) {
    const CLumType* type = scheme.GetLumType();
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    return data && data->HasNrOfLamps() ? data->GetNrOfLamps() : int16_t{-1};
}

float RoadSchemePower(const CRoadScheme& scheme) {
    const CLumType* type = scheme.GetLumType();
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    return data && data->HasPowerConsumption() ? data->GetPowerConsumption() : -1.0f;
}

RoadCostFigures RoadCostsPerKm(const CRoadScheme& scheme) {
    const int16_t lamps = RoadSchemeLampCount(scheme);
    const float power = RoadSchemePower(scheme);
    // The braces fill the array by position, so this order has to match the one the header gives.
    return {scheme.EnergyPerKm(power),
            scheme.CapitalPerKm(),
            scheme.LampsPerKm(lamps),
            scheme.RelampingPerKm(),
            scheme.AnnualCostPerKm(lamps, power),
            scheme.InvestmentPerKm(lamps)};
}

void SetRoadCostFigure(CRepTextElement& element, double figure, const std::string& before,
                       const std::string& after) {
    // The comparison is exact, so the mark must arrive unscaled and unrounded.
    if (figure == static_cast<double>(kNoRoadValue))
        element.SetText(before + "-");
    else
        element.SetFigure(figure, "%.2f", before, after);
}

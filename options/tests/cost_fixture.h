// Luminaire types and switching modes for the cost calculation: types with
// their lamp count and five cost values, modes with luminaires of a given
// power; everything is kept alive by the fixture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace orv::testing {

// The five cost values in kind order 3 to 7.
struct CostValues {
    float investment1 = 0.0f;
    float lampPrice = 0.0f;
    float investment2 = 0.0f;
    float maintenance = 0.0f;
    float replacementYears = 1.0f;
};

inline void SetCostValues(CLumType& type, const CostValues& v) {
    const float values[] = {v.investment1, v.lampPrice, v.investment2, v.maintenance,
                            v.replacementYears};
    for (int i = 0; i < 5; ++i)
        type.SetCostValue(i, values[i]);
}

// A type whose data set gives `lamps` lamps (-1: not given) and a power
// of `powerW` W per luminaire (negative: not given).
inline CLumType* NewCostType(const std::string& name, int lamps, const CostValues& costs,
                             float powerW = 100.0f) {
    auto* dat = new CLumDat;
    dat->SetHousingName(name + " housing");
    if (lamps >= 0)
        dat->SetNrOfLamps(static_cast<int16_t>(lamps));
    if (powerW >= 0.0f)
        dat->SetPowerConsumption(powerW);
    auto* type = new CLumType(dat);
    type->SetName(name);
    SetCostValues(*type, costs);
    return type;
}

struct CostFixture {
    std::vector<std::unique_ptr<CLumType>> types;
    std::vector<std::unique_ptr<CLum>> lums;
    std::vector<std::unique_ptr<CSwiMod>> modes;

    CLumType* AddType(const std::string& name, int lamps, const CostValues& costs,
                      float powerW = 100.0f) {
        types.emplace_back(NewCostType(name, lamps, costs, powerW));
        return types.back().get();
    }
    // A mode of one luminaire of its own type of `powerW` W (negative: a
    // type without power) burning `hours` a year.
    CSwiMod* AddMode(const std::string& name, float hours, float powerW) {
        CLumType* type = AddType(name + " lamp", 1, {}, powerW);
        lums.push_back(std::make_unique<CLum>(CVector3D(0, 0, 3), type));
        modes.push_back(std::make_unique<CSwiMod>(nullptr, name, hours, 0));
        modes.back()->GetLums().Add(lums.back().get(), 1.0f, 0);
        return modes.back().get();
    }
};

// The worked example's type: 100.00 + 20.00 per luminaire, 2 lamps at
// 5.00, maintenance 8.00, replacement every 2 years.
inline CostValues WorkedExampleCosts() {
    return CostValues{100.0f, 5.0f, 20.0f, 8.0f, 2.0f};
}

} // namespace orv::testing

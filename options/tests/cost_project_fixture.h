// Projects for the cost dialogs and the financial chapter: the worked
// example (one type of ten luminaires, one mode) grown as a test needs.
#pragma once

#include <memory>
#include <string>

#include "calc/switching_mode.h"
#include "model/cost_params.h"
#include "model/luminaire.h"
#include "options/tests/cost_fixture.h"
#include "project/proj_data.h"

namespace orv::testing {

// A type of the project with its data set's lamps and power (see
// NewCostType); the project owns it.
inline CLumType* AddCostType(CProjData& project, const std::string& name, int lamps,
                             const CostValues& costs, float powerW = 100.0f) {
    CLumType* type = NewCostType(name, lamps, costs, powerW);
    project.AddLumType(type);
    return type;
}

// n luminaires of the type, in the mode (a negative mode: in none) at the
// level; the mode dims them when its dimming switch is on.
inline void AddCostLums(CProjData& project, CLumType* type, int n, int16_t mode = 0,
                        float level = 1.0f) {
    for (int i = 0; i < n; ++i) {
        auto* lum = new CLum(CVector3D(1.0 + i, 2.0, 3.0), type);
        project.AddLum(lum, mode, level);
    }
}

// The worked example: type "Downlight" (2 lamps, 100 W, the example's
// costs) with 10 luminaires in mode "*" burning 2000 h; 0.15 per kWh,
// 5.0 % over 10 years; currency "EUR".
inline std::unique_ptr<CProjData> WorkedExampleProject() {
    auto project = std::make_unique<CProjData>();
    project->GetSwiMods().Add(new CSwiMod(nullptr, "*", 2000.0f, 0));
    CLumType* type = AddCostType(*project, "Downlight", 2, WorkedExampleCosts());
    AddCostLums(*project, type, 10);
    CCostParams& costs = project->GetCostParams();
    costs.SetCurrency("EUR");
    costs.energyPrice = 0.15f;
    costs.interestRatePercent = 5.0f;
    costs.amortizationPeriodYears = 10.0f;
    return project;
}

} // namespace orv::testing

/*
 * Translates edition flags and user preferences into the plain structures and callbacks that the
 * option sheets work with. Integer flags become booleans, where any nonzero value counts as on.
 * The scale table serves both the list handed to the sheets and the rounding up to a standard
 * scale.
 */
#include "app/options_services.h"

#include <algorithm>
#include <iterator>

#include "app/app_services.h"
#include "app/edition.h"
#include "app/preferences.h"

ProjOptEdition ProjOptEditionOf(const EditionFlags& flags) {
    ProjOptEdition edition;
    edition.symmetryPage = flags.projOptSymmetryPage != 0;
    edition.aimingPage = flags.projOptAimingPage != 0;
    edition.gridStandard = flags.projOptGridStandard != 0;
    edition.lightRegulation = flags.projOptLightRegulation != 0;
    edition.workingPlane = flags.projOptWorkingPlane != 0;
    edition.observers = flags.projOptObservers != 0;
    edition.obstacles = flags.projOptObstacles != 0;
    return edition;
}

CalcPresEdition CalcPresEditionOf(const EditionFlags& flags) {
    CalcPresEdition edition;
    edition.room = flags.presentationRoom != 0;
    edition.observers = flags.presentationObservers != 0;
    edition.obstacles = flags.presentationObstacles != 0;
    edition.roadQualityFigures = flags.presentationRoadQualityFigures != 0;
    return edition;
}

namespace {

// Must stay ascending, because RoundUpToStandardScale searches it by halving.
constexpr float kScaleSeries[] = {10,    12.5f, 15,    20,    25,    30,    40,   50,   75,
                                  100,   125,   150,   200,   250,   300,   400,  500,  750,
                                  1000,  1250,  1500,  2000,  2500,  3000,  4000, 5000, 7500,
                                  10000, 12500, 15000, 20000, 25000, 30000, 40000};

} // namespace

std::vector<float> StandardScaleSeries() {
    return std::vector<float>(std::begin(kScaleSeries), std::end(kScaleSeries));
}

float RoundUpToStandardScale(float scale) {
    const auto* end = std::end(kScaleSeries);
    // Finds the first entry not below scale: 110 gives 125, 100 stays 100, and 0 gives 10.
    const auto* it = std::lower_bound(std::begin(kScaleSeries), end, scale);
    return it == end ? kScaleSeries[std::size(kScaleSeries) - 1] : *it;
}

OptionsServices OptionsServicesOf(const CEdition* edition, const CPreferences* preferences) {
    OptionsServices services;
    services.scaleSeries = StandardScaleSeries;
    if (!edition)
        return services;
    // The callbacks keep the raw pointers, so edition and preferences must outlive the services.
    // Without preferences, reciprocal factors are off and confirmations count as on.
    services.useReciprocalFactors = [preferences] {
        return preferences && preferences->UseReciprocalFactors();
    };
    services.confirm = [edition, preferences](int kind) {
        return AskConfirmation(edition->Flags().UserInterface != 0,
                               !preferences || preferences->Confirmations(), kind, "") != 0;
    };
    return services;
}

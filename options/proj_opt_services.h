//-----------------------------------------------------------------------------
// What the option sheets need of the application, handed in by whoever
// opens them: the edition's option controls and the application's
// preferences and questions as function objects.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <vector>

// The pages and controls of the project options the edition offers.
struct ProjOptEdition {
    bool symmetryPage = true;
    bool aimingPage = true;
    bool gridStandard = true;
    bool lightRegulation = true;
    bool workingPlane = true;
    bool observers = false;
    bool obstacles = false;
};

// The controls of the calculation presentation defaults the edition offers.
struct CalcPresEdition {
    bool room = true;
    bool observers = false;
    bool obstacles = false;
    // Threshold increment, glare control mark and lengthwise uniformity.
    bool roadQualityFigures = false;
};

struct OptionsServices {
    // Maintenance-type factors are shown and entered as their reciprocals.
    std::function<bool()> useReciprocalFactors;
    // The standard scale denominators offered for the smallest report scale.
    std::function<std::vector<float>()> scaleSeries;
    // The application's confirmation of the kind: true to go on.
    std::function<bool(int kind)> confirm;

    bool Reciprocal() const { return useReciprocalFactors && useReciprocalFactors(); }
    std::vector<float> Scales() const { return scaleSeries ? scaleSeries() : std::vector<float>{}; }
    bool Confirm(int kind) const { return !confirm || confirm(kind); }
};

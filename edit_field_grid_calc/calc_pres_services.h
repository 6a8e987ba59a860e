//-----------------------------------------------------------------------------
// What the presentation dialogs need of the application above them: the
// edition's switches for the room, observer and obstacle check boxes, the
// standard scale series and the question before every iso value is
// deleted.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <vector>

// Asks whether to delete every listed iso value; true to go on.
using IsoValuesDeleteQuestion = std::function<bool()>;

struct CalcPresServices {
    // Whether the edition shows the room, observers and obstacles in
    // result views.
    bool showRoom = false;
    bool showObservers = false;
    bool showObstacles = false;
    // The standard scale denominators (the n of 1 : n), ascending.
    std::vector<float> scaleSeries;
    IsoValuesDeleteQuestion askDeleteAll;
};

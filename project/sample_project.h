// The sample project a new user opens first: an office with a block of
// downlights, a working-plane grid and one computed illuminance
// calculation. The program make_sample_project writes it to
// data/samples/office.OVI; a test rebuilds it and compares.
#pragma once

#include <memory>

#include "project/proj_data.h"

// The office, computed: 8 × 6 × 3 m room (reflectances ceiling 0.7, walls
// 0.5, floor 0.2, working plane 0.8 m), the luminaire type "Downlight"
// with a cos² distribution and 26 W, the arrangement "Downlights" (3 × 2) in mode
// "*", the grid "Working plane" of 15 × 11 points at the working plane's
// height (placed by its corners, not coupled to the room) and
// the calculation "Working plane E" (illuminance, direct and indirect)
// shown as iso lines, filled areas and value tables. Null when the engine
// fails.
std::unique_ptr<CProjData> BuildOfficeSample();

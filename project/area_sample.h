// The sample project of the Area edition: a floodlit football pitch. The
// program make_sample_project writes it to data/samples/pitch.OVA; a test
// rebuilds it and compares.
#pragma once

#include <memory>

#include "project/proj_data.h"

// The pitch, computed, without a room: the football field "Pitch"
// (68 × 105 m, centred on the origin, its length along y) lit from four 20 m masts at its
// corners, each carrying two point arrangements of three floodlights
// ("Mast near", "Mast far": one mast mirrored to all four corners),
// aimed into its quarter; the observers "Spectator" (on the clubhouse
// beside the pitch) and "Neighbour" (a window across the road), the obstacle
// "Clubhouse", the field "Access road"; the grid "Pitch" with the
// calculations "Pitch E" (horizontal illuminance) and "Pitch GR" (glare
// rating towards the spectator); the obtrusive light: the maximum
// intensity towards the neighbour and the threshold increment of a driver
// on the access road. Null when the engine fails.
std::unique_ptr<CProjData> BuildPitchSample();

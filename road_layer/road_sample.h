// The sample project of the Road edition: a two-lane road designed with the
// road layer. The program make_sample_project writes it to
// data/samples/road.OVR; a test rebuilds it and compares.
#pragma once

#include <memory>
#include <string>

#include "project/proj_data.h"

// The road, computed: the luminaire type "Street lantern" (20000 lm,
// 150 W); the R-table read from rTablePath (the standard surface R3); a
// road profile with the requirement set "Traffic route" (average
// luminance 1 cd/m², overall uniformity 0.4, lengthwise uniformity of each
// lane 0.4, threshold increment at most 15 %) whose
// spacings 30 to 50 m the optimisation may try; two schemes of a 7 m
// single carriageway with two lanes, 10 m mounting height: "single-sided"
// at 30 m, and "staggered" optimised to the longest spacing that meets
// every requirement. The optimised scheme is the current one, with its
// generated objects in the project; the report shows the road summary and
// the overview of the schemes. Null when the R-table cannot be read, a
// calculation fails or no spacing meets the requirements.
std::unique_ptr<CProjData> BuildRoadSample(const std::string& rTablePath);

// Photometric data sets of the sample projects: rotationally symmetric
// tables written from a formula, so that the samples need no maker's file.
#pragma once

#include <functional>
#include <string>

class CLumDat;

// A table over γ = 0° to 180° every 2.5°, the same in every C-plane, of
// shape(γ) (γ in radians) scaled so that the luminaire sends out
// lightOutputRatio of its lamp flux; values in cd per 1000 lm. The housing
// name is what the report prints as the luminaire's description, with the
// lamp's name beside the lamp count. The caller owns the data set.
CLumDat* RotationalLumDat(const std::function<double(double gamma)>& shape, double lightOutputRatio,
                          float lampFlux, float powerW, const std::string& housingName,
                          const std::string& lampName);

//-----------------------------------------------------------------------------
// The finance figures per kilometre of a road scheme as the road chapters
// of the report print them: taken with the lamp count and the power of the
// scheme's luminaire type, and a figure the scheme cannot give printed as
// "-" rather than as its -1.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CRepTextElement;
class CRoadScheme;

// The lamp count and the power (W) of the scheme's luminaire type; -1 when
// the type or its data set does not give them.
int16_t RoadSchemeLampCount(const CRoadScheme& scheme);
float RoadSchemePower(const CRoadScheme& scheme);

// The order of the figures: energy, capital, lamps, relamping, annual
// cost, investment.
constexpr int kRoadCostFigures = 6;
using RoadCostFigures = std::array<double, kRoadCostFigures>;

// The scheme's figures per kilometre, each -1 when it cannot be given (no
// luminaire type or data set, a lamp count or power not given, a spacing,
// depreciation period or lamp life that is not positive).
RoadCostFigures RoadCostsPerKm(const CRoadScheme& scheme);
// A figure in its element after the text before it: in "%.2f" fitted to
// its room before the text after it (CRepTextElement::SetFigure), or "-"
// alone for one the scheme cannot give (-1).
void SetRoadCostFigure(CRepTextElement& element, double figure, const std::string& before,
                       const std::string& after);

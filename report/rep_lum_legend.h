//-----------------------------------------------------------------------------
// The luminaire legend of report figures: which types the shown luminaires
// have, and their entries (code, aiming arrow, description) in two columns
// of up to three lines below a given top.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

class CDC;
class CLumType;
class CProjData;
class CRepPage;
class CRepContext;
class CSwiMod;

// Legend entries placed one per line; more types print one note instead.
constexpr int kMaxLumLegendEntries = 6;
// Indent of the legend's first column from the left limit.
constexpr int kLumLegendIndent = 165;

// The project's luminaire types that are in use, in project order.
std::vector<const CLumType*> UsedLumTypes(const CProjData& project);

// The types of the modes' luminaires, each once, as met walking each
// mode's luminaires from the last to the first.
std::vector<const CLumType*> LumLegendTypes(const std::vector<const CSwiMod*>& modes);

// The met types in the order of the used types, whatever order they were
// met in.
std::vector<const CLumType*> LumLegendEntries(const std::vector<const CLumType*>& met,
                                              const std::vector<const CLumType*>& used);

// Places the entries from top: the first three at the left limit + 165,
// the others at 100 + right / 2, one per line. The code (with " : " unless
// arrows are shown) only when codes are on; with arrows a 100 long arrow
// in the type's colour after the code and the description 150 further.
void PlaceLumLegend(CDC* dc, CRepPage* page, CRepContext* context,
                    const std::vector<const CLumType*>& entries, int top, bool arrows, bool codes);

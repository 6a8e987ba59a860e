//-----------------------------------------------------------------------------
// What the option and defaults sheets get of the application: the
// edition's option controls and the preferences and questions they use.
//-----------------------------------------------------------------------------
#pragma once

#include "app/edition_flags.h"
#include "options/proj_opt_services.h"

#include <vector>

class CEdition;
class CPreferences;

ProjOptEdition ProjOptEditionOf(const EditionFlags& flags);
CalcPresEdition CalcPresEditionOf(const EditionFlags& flags);
// The 34 standard scale denominators (1 : n) of the presentation and the
// options sheets, ascending.
std::vector<float> StandardScaleSeries();
// The first standard scale that is not below scale; 40000 above that.
float RoundUpToStandardScale(float scale);
// The user's reciprocal-factor preference, the scale series and the
// confirmations; without an edition fractions and no questions.
OptionsServices OptionsServicesOf(const CEdition* edition, const CPreferences* preferences);

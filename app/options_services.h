//-----------------------------------------------------------------------------
// What the option and defaults sheets get of the application: the
// edition's option controls and the preferences and questions they use.
//-----------------------------------------------------------------------------
#pragma once

#include "app/edition_flags.h"
#include "options/proj_opt_services.h"

class COrvaliteApp;

ProjOptEdition ProjOptEditionOf(const EditionFlags& flags);
CalcPresEdition CalcPresEditionOf(const EditionFlags& flags);
// The application's reciprocal-factor preference, its scale series and its
// confirmations; without an application fractions and no questions.
OptionsServices OptionsServicesOf(const COrvaliteApp* app);

//-----------------------------------------------------------------------------
// The shipped sample luminaire database: generic luminaires of one brand in
// twelve families over the eight application areas, written as a relational
// database ("1.1") with the program's schema. The intensity tables come from
// the distributions of sample_distributions.h, scaled to each optic's light
// output ratio; the flux codes are computed from the tables by the
// photometric data set's own computation.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

// Writes the database to path (replacing the file); throws
// std::runtime_error or CDaoException on failure.
void WriteSampleDatabase(const std::string& path);

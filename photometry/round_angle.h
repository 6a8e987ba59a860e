//-----------------------------------------------------------------------------
// Rounding of an angle to the nearest hundredth of a degree, for the
// directions that dialogs and reports show and for turned plane angles.
//-----------------------------------------------------------------------------
#pragma once

// The angle in radians rounded to the nearest 0.01 degree (halves go up),
// in radians.
double RoundAngle(double angle);

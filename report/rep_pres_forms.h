//-----------------------------------------------------------------------------
// The five presentation forms of a calculation's report forms (switches 1
// to 5, after the include switch) by their index 0 to 4: textual table,
// graphical table, iso contours, filled iso contours, mountain plot.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

class CPresForms;

constexpr int kRepFormCount = 5;

// 0 for an index outside 0 to 4.
int16_t GetRepForm(const CPresForms& forms, int form);
// An index outside 0 to 4 changes nothing.
void SetRepForm(CPresForms& forms, int form, int16_t on);
// Switches 1 to 5 of from into to; to keeps its include switch.
void CopyRepForms(const CPresForms& from, CPresForms& to);

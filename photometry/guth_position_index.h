//-----------------------------------------------------------------------------
// Guth's position index: the weight by which the unified glare rating counts
// a glare source according to where it lies in the observer's field of view.
//-----------------------------------------------------------------------------
#pragma once

// Position index P of a source at height H above the line of sight and at the
// lateral distance T from it, both over its distance R along the line of
// sight, interpolated bilinearly in the published table (steps of 0.1). Left
// and right are alike (T/R counts by its magnitude). 0 when the source lies
// outside the table (H/R below 0 or from 2.0, |T/R| from 3.1, or not a
// number) or touches one of the table's empty cells.
double GuthPositionIndex(float hOverR, float tOverR);

//-----------------------------------------------------------------------------
// The veiling-luminance terms of the threshold increment: the light of a
// source at the eye weighted by the inverse square of its angle from the
// line of sight (CIE: Lv = 10 Σ E / θ², θ in degrees).
//-----------------------------------------------------------------------------
#pragma once

class CVector3D;

// Adds E / θ² of every light vector at the eye (pointing from the source
// to the eye) within 60° of the line of sight (a unit vector) to sum; E is
// the illuminance on the plane normal to the line of sight. Vectors of no
// length add nothing. False, with sum unfinished, when a vector lies within
// 1.5° of the line of sight: the veiling luminance is then undefined.
bool AddVeilingTerms(const CVector3D* vectors, int count, const CVector3D& sight, double& sum);

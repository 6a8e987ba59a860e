//-----------------------------------------------------------------------------
// What the value of a point asks of a calculation's definition, read once for
// all its points, and the direct light of a switching mode's luminaires at a
// point from their prepared light sources.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "model/light_source.h"

class CCalcDef;
class CListObstacle;
class CLum;
class CRTable;
template <class T> class CSwiModMemberList;

// What the value of a point asks of a calculation's definition, read once
// for all its points.
struct CPointTerms {
    explicit CPointTerms(const CCalcDef& def);

    bool road;            // road luminance through the R-table
    const CRTable* table; // the R-table
    double roadScale;     // of the R-table's values, with a table
    bool fixedDirection;  // the direction, else towards the eye
    CVector3D direction;
    CVector3D axis;
    int16_t pointKind;
};

// The direct light at a point from the switching mode's luminaires, as
// CCalc::CalcPointValue gives it for each, times the member's level where
// its flag is set, summed from the last member to the first. Member m's
// placements are the counts[m] sources from m × kMaxLumPlacements on. On
// an error, the sum so far, 0 and the error code.
int16_t MembersPointValue(const CPointTerms& terms, const CSwiModMemberList<CLum>& members,
                          const CLightSource* sources, const int* counts, float& value,
                          const CVector3D& point, const CVector3D& eye, int16_t subSources,
                          int16_t mode, const CListObstacle& obstacles, CVector3D* buffer,
                          uint32_t& code);

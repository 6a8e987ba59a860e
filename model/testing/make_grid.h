// Test helper: a calculation grid from its three definition points and its
// point counts along A-B and A-C.
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "model/grid.h"

inline CGrid MakeGrid(CVector3D a, CVector3D b, CVector3D c, int16_t nAB, int16_t nAC) {
    CGrid grid;
    grid.SetPointA(a);
    grid.SetPointB(b);
    grid.SetPointC(c);
    grid.SetPointsAB(nAB);
    grid.SetPointsAC(nAC);
    return grid;
}

//-----------------------------------------------------------------------------
// One luminaire of a type 3 m above the centre of a 6 m x 6 m floor grid,
// and the engine's direct illuminance on the grid, for tests that carry a
// luminaire type from its source to a calculation.
//-----------------------------------------------------------------------------
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace one_luminaire {

// Agreement of the engine's illuminance with the hand calculation.
constexpr double kIlluminanceTolerance = 0.005;
constexpr double kHeightM = 3.0;

// A 6 m × 6 m floor grid of 7 × 7 points, one metre apart, with the
// luminaire 3 m above its centre (2, 2): point (3, 3) lies straight
// below, (6, 3) is 3 m off along x (the C90 plane), (3, 6) 3 m along y
// (the C180 plane), both 45 degrees off the nadir.
struct OneLuminaire {
    explicit OneLuminaire(CLumDat* d) : type(d) {
        type.SetNameFromData();
        type.GetLumDat()->ComputeCIECodes();
        grid.SetPointA(CVector3D(-1, -1, 0));
        grid.SetPointB(CVector3D(5, -1, 0));
        grid.SetPointC(CVector3D(-1, 5, 0));
        grid.SetPointsAB(7);
        grid.SetPointsAC(7);
        mode.GetLums().Add(&lum, 1.0f, 0);
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::IlluminanceOnFace);
        def.SetResultType(static_cast<int16_t>(ResultType::Direct));
        calc = std::make_unique<CCalc>(def);
        uint32_t code = 0;
        EXPECT_TRUE(calc->Calculate(0, 1, 1.0f, obstacles, {}, {}, code));
    }
    double Lux(int i, int j) const { return calc->GetValues()[j][i]; }

    CLumType type;
    CLum lum{CVector3D(2, 2, static_cast<float>(kHeightM)), &type};
    CGrid grid;
    CSwiMod mode;
    CListObstacle obstacles;
    std::unique_ptr<CCalc> calc;
};

// Horizontal illuminance of a source of `cd` candela, 3 m up, seen 45
// degrees off the nadir: I cos 45 / (3 √2)².
inline double At45Degrees(double cd) {
    return cd * std::cos(kPi / 4) / (2 * kHeightM * kHeightM);
}

} // namespace one_luminaire

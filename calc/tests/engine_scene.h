//-----------------------------------------------------------------------------
// A small lit scene for the engine tests: a 4 m × 4 m grid on the floor, a
// switching mode with one isotropic luminaire 3 m above the grid's centre,
// no obstacles, and a calculation of the chosen kind over them.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <memory>

#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/tests/lum_type_fixture.h"

// Intensity of the isotropic type of 1000 lm, candela.
constexpr double kIsoCd = kIsotropicPerKlm;
// Relative agreement of float results with the analytic values.
constexpr double kRelTol = 2e-5;

struct EngineScene {
    explicit EngineScene(int points = 5, CalcKind kind = CalcKind::IlluminanceOnFace) {
        grid.SetPointA(CVector3D(0, 0, 0));
        grid.SetPointB(CVector3D(4, 0, 0));
        grid.SetPointC(CVector3D(0, 4, 0));
        grid.SetPointsAB(static_cast<int16_t>(points));
        grid.SetPointsAC(static_cast<int16_t>(points));
        mode.GetLums().Add(&lum, 1.0f, 0);
        SetKind(kind);
    }

    // A new calculation of the kind (results not valid), direct light only.
    void SetKind(CalcKind kind, const CVector3D* direction = nullptr) {
        CCalcDef def(&grid, &mode);
        def.SetKind(kind);
        def.SetResultType(static_cast<int16_t>(ResultType::Direct));
        if (direction)
            def.SetDirection(*direction);
        calc = std::make_unique<CCalc>(def);
    }
    CCalcDef Definition() const { return calc->GetDefinition(); }
    void Redefine(const CCalcDef& def) { calc = std::make_unique<CCalc>(def); }

    int16_t Run(int16_t subSources = 0, float maintenance = 1.0f,
                const CalcProgress& progress = {}) {
        return calc->Calculate(subSources, 1, maintenance, obstacles, progress, {}, code);
    }
    float Value(int i, int j) const { return calc->GetValues()[j][i]; }

    std::unique_ptr<CLumType> type = TypeOf(IsotropicDataSet(1000.0f));
    CLum lum{CVector3D(2, 2, 3), type.get()};
    CGrid grid;
    CSwiMod mode;
    CListObstacle obstacles;
    std::unique_ptr<CCalc> calc;
    uint32_t code = 99;
};

// Illuminance from an isotropic source of `cd` at `source` on a plane at p
// whose normal is n: I cos θ / d², nothing from behind.
inline double PlaneIlluminance(double cd, const CVector3D& source, const CVector3D& p,
                               const CVector3D& n) {
    const double sx = source.x - p.x, sy = source.y - p.y, sz = source.z - p.z;
    const double d = std::sqrt(sx * sx + sy * sy + sz * sz);
    const double cosTheta = (sx * n.x + sy * n.y + sz * n.z) / d;
    return cosTheta > 0 ? cd * cosTheta / (d * d) : 0.0;
}

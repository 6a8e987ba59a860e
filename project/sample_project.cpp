// The office sample project, built and computed in memory.
#include "project/sample_project.h"

#include <cmath>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/room.h"
#include "model/arrangement.h"
#include "model/cost_params.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"
#include "project/proj_opt.h"
#include "project/sample_description.h"
#include "road/pres_forms.h"

namespace {

// Peak intensity of the downlight, cd per 1000 lm: with I(γ) = I0·cos²γ
// below the horizontal the flux is 2π·I0/3, a light output ratio of 0.8.
constexpr double kPeakPerKlm = 0.8 * 1000.0 * 3.0 / (2.0 * kPi);
constexpr float kLampFlux = 3000.0f;
constexpr float kPowerW = 26.0f;
constexpr int16_t kConeSteps = 37; // every 5° from 0° to 180°
// The light leaves through the round opening in the ceiling: a disc of this
// diameter (m) is the luminous area the glare ratings see.
constexpr float kOpeningDiameterM = 0.2f;

// A rotationally symmetric table of I0·cos²γ, nothing above the horizontal.
CLumDat* DownlightData() {
    auto* d = new CLumDat;
    d->Reset();
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymRotational, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetLampFlux(kLampFlux);
    d->SetNrOfLamps(1);
    // An LED downlight: its power, so that the report gives the energy cost.
    d->SetPowerConsumption(kPowerW);
    d->SetFamilyName("Recessed downlight");
    d->SetHousingName("Round recessed housing");
    d->SetLampName("LED 3000 lm");
    d->SetColourName("4000 K");
    d->SetOpticalShape(CLumShape{kShapeCylinder, {kOpeningDiameterM, 0.0f, 0.0f}});
    d->AllocateTable(kConeSteps, 1);
    d->GetPlaneAngles()[0] = 0.0;
    for (int16_t i = 0; i < kConeSteps; ++i) {
        const double gamma = kPi * i / (kConeSteps - 1);
        d->GetConeAngles()[i] = gamma;
        const double c = std::cos(gamma);
        d->GetRow(i)[0] = static_cast<float>(gamma <= kPi / 2 ? kPeakPerKlm * c * c : 0.0);
    }
    d->UpdateTableFlags();
    d->ComputeCIECodes();
    d->ClearModified();
    return d;
}

} // namespace

std::unique_ptr<CProjData> BuildOfficeSample() {
    auto p = std::make_unique<CProjData>();
    CRoom room;
    room.SetWidth(8.0f);
    room.SetLength(6.0f);
    room.SetHeight(3.0f);
    room.SetWorkingPlaneHeight(0.8f);
    room.SetReflectance(0, 0.2f); // floor
    room.SetReflectance(1, 0.7f); // ceiling
    for (int wall = 2; wall < kRoomSurfaces; ++wall)
        room.SetReflectance(wall, 0.5f);
    p->ChangeRoom(room);
    p->GetSwiMods().Add(new CSwiMod(p->GetRoom(), "*", 2500.0f, 0));

    auto* type = new CLumType(DownlightData());
    type->SetName("Downlight");
    // Luminaire, lamp and installation price, maintenance per replacement,
    // replacement period in years.
    for (int i = 0; const float cost : {165.0f, 14.0f, 48.0f, 9.0f, 4.0f})
        type->SetCostValue(i++, cost);
    p->AddLumType(type);

    // Three across the width, two along the length, evenly spread.
    auto* arr = new CArr;
    arr->SetName("Downlights");
    arr->SetLumType(type);
    CPlacement at = arr->GetPlacement();
    at.SetPosition(CVector3D(8.0 / 6.0, 1.5, 2.9), 1);
    arr->SetPlacement(at);
    arr->SetBlock(3, 8.0f / 3.0f, 2, 3.0f);
    CListLum generated;
    arr->GenerateLums(generated);
    p->AddArrToSwiMod(arr, 0, 1.0f);
    for (int16_t i = 0; i < generated.GetCount(); ++i)
        p->AddLum(generated.GetAt(i), 0, 1.0f);
    generated.RemoveAll();

    // Points every 0.5 m, 0.5 m from the walls, at the working plane's
    // height. A grid placed by its own corners, not coupled to the room: a
    // grid coupled to the working plane takes the corners and counts the
    // room gives it, which are not these.
    auto* grid = new CGrid;
    grid->SetName("Working plane");
    // Held rounded to centimetres, as a grid read from a file holds them.
    CVector3D corners[] = {{0.5, 0.5, 0.8}, {7.5, 0.5, 0.8}, {0.5, 5.5, 0.8}};
    for (CVector3D& corner : corners)
        corner.Round();
    grid->SetPointA(corners[0]);
    grid->SetPointB(corners[1]);
    grid->SetPointC(corners[2]);
    grid->SetPointsAB(15);
    grid->SetPointsAC(11);
    grid->SetCoupling(GridCoupling::None);
    p->GetGrids().Add(grid);

    CCalcDef def(grid, p->GetSwiMods().GetAt(0));
    def.SetName("Working plane E");
    def.SetKind(CalcKind::Illuminance);
    def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
    auto* calc = new CCalc(def);
    calc->GetScreenForms().SetIncluded(1);
    calc->GetScreenForms().SetIsoContours(1);
    calc->GetScreenForms().SetFilledIsoContours(1);
    calc->GetScreenForms().SetTextualTable(1);
    calc->GetScreenForms().SetGraphicalTable(1);
    p->GetCalcs().Add(calc);

    DescribeSample(*p, {"Office 2.14, second floor", "Lighting of the open-plan office",
                        "LL-2026-031", "Harbour Quarter Offices Ltd", "HQO-7731", "Mark Dunmore",
                        "Six recessed downlights, 3 x 2, over the 8 x 6 m office;\r\n"
                        "the working plane at 0.8 m, 0.5 m clear of the walls.",
                        false, true});
    CCostParams& costs = p->GetCostParams();
    costs.SetCurrency("EUR");
    costs.energyPrice = 0.28f;
    costs.amortizationPeriodYears = 15.0f;
    costs.interestRatePercent = 4.0f;

    // The file keeps the results, so that Show Results needs no run.
    CProjOpt stored(p->GetProjOpt());
    stored.saveResults = 1;
    p->ApplyProjOpt(stored);

    const CProjOpt& options = p->GetProjOpt();
    const float maintenance = p->GetMaintenanceFactor();
    uint32_t code = 0;
    if (!p->GetRoom()->BuildPatchMatrix({}, code) ||
        !p->GetRoom()->SolveInterReflection(*p->GetSwiMods().GetAt(0), options.lumSplitUp,
                                            maintenance, {}, code) ||
        !calc->Calculate(options.lumSplitUp, options.interpolationMode, maintenance,
                         p->GetObstacles(), {}, {}, code))
        return nullptr;
    return p;
}

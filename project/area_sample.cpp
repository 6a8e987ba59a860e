// The Area edition's sample project, built and computed in memory.
#include "project/area_sample.h"

#include <cmath>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/cost_params.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/sample_description.h"
#include "project/sample_lum_dat.h"
#include "project/ti_calculation.h"
#include "road/pres_forms.h"

namespace {

// Width lies along x and length along y, with the pitch centred on the origin, so its edges are at
// x = ±34 and y = ±52.5. Only the field is made from these two: the mast position, aim points and
// grid corners are written as their own numbers and must be changed along with them.
constexpr float kPitchWidth = 68.0f;
constexpr float kPitchLength = 105.0f;
constexpr float kMastHeight = 20.0f;
// The corner mast the others mirror: outside the pitch's low-x, low-y corner.
constexpr double kMastX = -40.0, kMastY = -58.0;

constexpr const char* kFloodlightName = "Floodlight";

// A floodlight: a beam of cos⁸γ (half its peak at 23° off the axis).
CLumType* FloodlightType() {
    CLumDat* data = RotationalLumDat(
        [](double gamma) {
            const double c = std::cos(gamma);
            // Gamma is in radians. The even power is positive again past 90° (at 180° it would be
            // 1, a second full beam backwards), so everything behind the floodlight is set to 0.
            return gamma < kPi / 2 ? std::pow(c, 8) : 0.0;
        },
        0.75, 90000.0f, 1000.0f, kFloodlightName, "Halide 1000 W");
    CLumShape front;
    front.kind = kShapeSphere;
    front.length[0] = 0.6f;
    data->SetOpticalShape(front);
    data->SetFamilyName("Sports floodlight");
    data->SetColourName("4200 K");
    // Comes after the setters, so that the finished data set starts out as unmodified.
    data->ClearModified();
    auto* type = new CLumType(data);
    type->SetName(kFloodlightName);
    return type;
}

// Three floodlights on the corner mast aimed at one point of its quarter,
// mirrored to the four corners.
void AddMastArrangement(CProjData& p, CLumType* type, const char* name, const CVector3D& aim) {
    auto* arr = new CArr;
    arr->SetName(name);
    arr->SetLumType(type);
    // A copy is edited here; the arrangement takes the new position only through SetPlacement.
    CPlacement at = arr->GetPlacement();
    at.SetPosition(CVector3D(kMastX, kMastY, kMastHeight), 1);
    arr->SetPlacement(at);
    arr->SetPoint(3);
    arr->SetLumAimPoint(aim, 0.0f);
    arr->SetSymmetry(3, 0.0f, 0.0f);
    CListLum generated;
    // Runs once type, position, count, aim and symmetry are all set, since the luminaires are made
    // from them: 3 on each of 4 masts, 12 for one arrangement and 24 for the two of the sample.
    arr->GenerateLums(generated);
    p.AddArrToSwiMod(arr, 0, 1.0f);
    for (int16_t i = 0; i < generated.GetCount(); ++i)
        p.AddLum(generated.GetAt(i), 0, 1.0f);
    // The project holds the luminaires now, so the temporary list lets go of them before it goes
    // out of scope.
    generated.RemoveAll();
}

CField* AddField(CProjData& p, const char* name, FieldType type, float width, float length,
                 const CVector3D& centre) {
    auto* field = new CField;
    field->SetName(name);
    field->SetType(type);
    field->SetWidth(width);
    field->SetLength(length);
    field->GetPlacement().SetPosition(centre, 1);
    p.GetFields().Add(field);
    return field;
}

// Adds a calculation of the given kind on the grid, with its screen forms switched on. It is tied
// to the first switching mode, which must already be in the project; nothing is computed yet.
CCalc* AddCalc(CProjData& p, const char* name, CGrid* grid, CalcKind kind) {
    CCalcDef def(grid, p.GetSwiMods().GetAt(0));
    def.SetName(name);
    def.SetKind(kind);
    auto* calc = new CCalc(def);
    calc->GetScreenForms().SetIncluded(1);
    calc->GetScreenForms().SetIsoContours(1);
    calc->GetScreenForms().SetFilledIsoContours(1);
    calc->GetScreenForms().SetTextualTable(1);
    calc->GetScreenForms().SetGraphicalTable(1);
    p.GetCalcs().Add(calc);
    return calc;
}

} // namespace

// Adds objects before whatever refers to them: the mode and luminaire type, then arrangements,
// fields, observers, obstacle and grid, then the calculations. Computing comes last, when the
// whole design and its options are in place.
std::unique_ptr<CProjData> BuildPitchSample() {
    auto p = std::make_unique<CProjData>();
    // Must come first: the arrangements and their luminaires join mode 0 by index, and AddCalc
    // fetches it by the same index.
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 1500.0f, 0));
    CLumType* type = FloodlightType();
    p->AddLumType(type);
    // From the mast at (-40, -58) this point is 22 m away on both axes, about 31 m along the
    // ground, so the beam leaves the 20 m mast some 57° from straight down. The far point, 34 m
    // and 46 m away, needs about 71°.
    AddMastArrangement(*p, type, "Mast near", CVector3D(-18.0, -36.0, 0.0));
    AddMastArrangement(*p, type, "Mast far", CVector3D(-6.0, -12.0, 0.0));

    AddField(*p, "Pitch", FieldType::Football, kPitchWidth, kPitchLength, CVector3D());
    // The access road, a two-lane carriageway along the pitch: the driver's
    // threshold increment looks along it.
    CField* road = AddField(*p, "Access road", FieldType::SingleCarriageway, 7.0f, 140.0f,
                            CVector3D(62.0, 0.0, 0.0));
    road->SetLanes(2);

    auto* spectator = new CObserver("Spectator", CVector3D(-53.0, 0.0, 5.5), 0);
    auto* neighbour = new CObserver("Neighbour", CVector3D(80.0, 30.0, 5.0), 0);
    // The road spans x = 58.5 to 65.5 and y = -70 to 70. At x = 63.75 the driver is in the middle
    // of the higher-x lane, 1.75 m from the centre line, and 10 m before the road begins.
    auto* driver = new CObserver("Driver", CVector3D(63.75, -80.0, 1.5), 0);
    p->GetObservers().Add(spectator);
    p->GetObservers().Add(neighbour);
    p->GetObservers().Add(driver);

    // The clubhouse beside the low-x touch line (its corner given), the
    // spectator on its roof terrace.
    auto* clubhouse = new CObstacle;
    clubhouse->SetName("Clubhouse");
    clubhouse->SetKind(ObstacleKind::Block);
    clubhouse->SetLength(10.0f);
    clubhouse->SetWidth(10.0f);
    clubhouse->SetHeight(4.0f);
    // The block covers x = -58 to -48 and y = -5 to 5, so the spectator at (-53, 0) stands over
    // its middle, 1.5 m above the 4 m roof. Moving or resizing it means moving that observer too.
    clubhouse->GetPlacement().SetPosition(CVector3D(-58.0, -5.0, 0.0), 1);
    p->AddObstacle(clubhouse);

    // Points every 9.7 m across and 10.5 m along the pitch.
    auto* grid = new CGrid;
    grid->SetName("Pitch");
    // The points are the centres of 7 by 10 equal cells: 105 / 10 gives 10.5 m, so the outer rows
    // lie half of that, 5.25 m, inside the goal lines at 52.5, which is 47.25. A to B runs across
    // the pitch, A to C along it.
    CVector3D corners[] = {{-29.15, -47.25, 0.0}, {29.15, -47.25, 0.0}, {-29.15, 47.25, 0.0}};
    for (CVector3D& corner : corners)
        corner.Round();
    grid->SetPointA(corners[0]);
    grid->SetPointB(corners[1]);
    grid->SetPointC(corners[2]);
    grid->SetPointsAB(7);
    grid->SetPointsAC(10);
    p->GetGrids().Add(grid);

    AddCalc(*p, "Pitch E", grid, CalcKind::Illuminance);
    CCalc* glare = AddCalc(*p, "Pitch GR", grid, CalcKind::GlareRating);
    // AddCalc has no observer to give, so the definition is copied, completed with the spectator
    // and handed back before anything is calculated.
    CCalcDef glareDef(glare->GetDefinition());
    glareDef.SetObserver(spectator);
    glare->SetDefinition(glareDef);

    CSwiMod* all = p->GetSwiMods().GetAt(0);
    p->GetMICalcs().Add(new CMICalculation(neighbour, all, 7500.0f));
    p->GetTICalcs().Add(new CTICalculation(driver, all, road, 1.0f));

    DescribeSample(*p, {"Riverside Park, main pitch", "Floodlighting of the football pitch",
                        "LL-2026-047", "Riverside Athletic FC", "RAFC-0412", "Jon Castell",
                        "Floodlights on four 20 m corner masts; the glare rating\r\n"
                        "seen by a spectator, obtrusive light checked for a\r\n"
                        "neighbour and for a driver on the access road.",
                        true, true});
    // Luminaire, lamp and installation price, maintenance per replacement,
    // replacement period in years.
    for (int i = 0; const float cost : {1450.0f, 120.0f, 380.0f, 95.0f, 3.0f})
        type->SetCostValue(i++, cost);
    CCostParams& costs = p->GetCostParams();
    costs.SetCurrency("EUR");
    costs.energyPrice = 0.28f;
    costs.amortizationPeriodYears = 20.0f;
    costs.interestRatePercent = 4.0f;
    CRepLayout& layout = p->GetRepLayout();
    layout.SetShowObtrusiveLight(1);
    layout.SetShowULRInstallation(1);

    // The file keeps the results, so that Show Results needs no run.
    CProjOpt stored(p->GetProjOpt());
    // The options are changed in a copy and applied as a whole, before they are read again below
    // for the calculations.
    stored.saveResults = 1;
    p->ApplyProjOpt(stored);

    const CProjOpt& options = p->GetProjOpt();
    const float maintenance = p->GetMaintenanceFactor();
    uint32_t code = 0;
    // The first calculation that fails ends the build with null, and the half-computed project is
    // destroyed with its unique_ptr.
    for (int16_t i = 0; i < p->GetCalcs().GetCount(); ++i)
        if (!p->GetCalcs().GetAt(i)->Calculate(options.lumSplitUp, options.interpolationMode,
                                               maintenance, p->GetObstacles(), {}, {}, code))
            return nullptr;
    for (int16_t i = 0; i < p->GetMICalcs().GetCount(); ++i)
        p->GetMICalcs().GetAt(i)->Compute(*p);
    for (int16_t i = 0; i < p->GetTICalcs().GetCount(); ++i)
        p->GetTICalcs().GetAt(i)->Compute(*p);
    return p;
}

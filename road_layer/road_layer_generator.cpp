#include "road_layer/road_layer_generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "base/text_encoding.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/calc_pres_settings.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"

namespace {

// Name lengths of the generated objects.
constexpr size_t kFieldNameLen = 20;
constexpr size_t kObserverNameLen = 25;
constexpr size_t kGridNameLen = 24;
constexpr size_t kCalcNameLen = 25;
constexpr size_t kArrNameLen = 24;
// The mode a new project starts with.
constexpr const char* kFirstSwiModName = "*";
// The observer stands this far before the calculated stretch, at eye height.
constexpr float kObserverDistanceM = -60.0f;
constexpr float kEyeHeightM = 1.5f;
// The views frame the road's box widened by this share of its size on each
// side.
constexpr float kExtentMargin = 0.05f;

// --- the grid rules' counts and distances (RoadGridRule) ---
// Along the road: ten rows while they stand at most 5 m apart, that is up
// to 50 m; a longer stretch gets a row every 5 m.
constexpr int16_t kStandardRows = 10;
constexpr double kStandardRowSpacingM = 5.0;
constexpr double kStandardRowsUpToM = kStandardRows * kStandardRowSpacingM;
// EdgeToEdge: ten cells along with a row on each end.
constexpr int16_t kEdgeToEdgeRows = 11;
// Fine: rows along, centred in their cells.
constexpr int16_t kFineRows = 15;
// TwoPerLane along: three rows per started 18 m (a row every 6 m) up to
// three such steps, then a row every 6 m.
constexpr double kTwoPerLaneStepM = 18.0;
constexpr int16_t kTwoPerLaneRowsPerStep = 3;
constexpr int kTwoPerLaneSteps = 3;
constexpr double kTwoPerLaneRowSpacingM = 6.0;
// ThreePerLane: a base stretch shorter than this is calculated twice over.
constexpr float kThreePerLaneShortStretchM = 20.0f;
// Standard and CentredRows across: the points of a lane stand at most
// 1.5 m apart, at least five of them and an odd number, so that one runs
// down the middle of the lane.
constexpr double kLanePointSpacingM = 1.5;
constexpr int kMinLanePoints = 5;
// Points per lane of ThreePerLane, Fine and TwoPerLane.
constexpr int kThreePerLanePoints = 3;
constexpr int kFinePointsPerLane = 9;
constexpr int kTwoPerLanePoints = 2;
// MetreAcross: a point every metre, at least five (a road up to 5 m wide).
constexpr int16_t kMetreAcrossMinPoints = 5;
constexpr double kMetreAcrossMinWidthM = 5.0;
// FiveAcross: its points, from a tenth to nine tenths of the width, away
// from the edges.
constexpr int16_t kFiveAcrossPoints = 5;
constexpr double kFiveAcrossEdgeShare = 0.1;
constexpr double kFiveAcrossFarShare = 0.9;

// --- the surround grids, the same for every rule ---
// A surround strip: five points across, each in the middle of its fifth of
// the strip (the first a tenth of the strip in from its outer edge).
constexpr int16_t kStripPoints = 5;
constexpr double kStripFirstPointShare = 0.1;
// A ratio grid: ten points across the road edge, five outside and five
// inside, 1 m apart; where the five inside would pass the middle of the
// road (narrower than 10 m), a tenth of its width apart.
constexpr int16_t kRatioPoints = 10;
constexpr double kRatioPointSpacingM = 1.0;
constexpr double kRatioPointsInside = 5.0;
// From the edge to the outermost point: four and a half spacings.
constexpr double kRatioHalfSpan = (kRatioPoints - 1) / 2.0;
// A central reserve at most this wide is no surround of its own: the ratio
// grid on its side moves across it and the other carriageway to the road's
// outer edge.
constexpr float kRatioMaxReserveM = 10.0f;

// --- the luminaire rows ---
// The rows reach this many mounting heights before the calculated stretch
// and beyond its start, with at least so many luminaires, so that the
// stretch gets the light of the luminaires beyond its ends too.
constexpr int kRowHeightsBefore = 5;
constexpr int kMinLumsBefore = 4;
constexpr int kRowHeightsAfter = 12;
constexpr int kMinLumsAfter = 7;

// --- the most points of a generated grid ---
// Every count above grows with the road's width and the stretch's length,
// so the most a grid holds are those of the longest design lengths a scheme
// takes; the grids' bounds in the model must be exactly these.
// A length that is not negative, in whole units rounded up.
constexpr int CeilOf(double v) {
    const int whole = static_cast<int>(v);
    return whole < v ? whole + 1 : whole;
}
// The longest stretch: two of the longest spacings, for staggered rows.
constexpr double kLongestStretchM = 2.0 * kMaxRoadDesignM;

constexpr int MostRowsAlong() {
    const int standard =
        std::max<int>(kStandardRows, CeilOf(kLongestStretchM / kStandardRowSpacingM));
    const int twoPerLaneSteps = kTwoPerLaneSteps * kTwoPerLaneRowsPerStep;
    const int twoPerLane =
        std::max(twoPerLaneSteps, CeilOf(kLongestStretchM / kTwoPerLaneRowSpacingM));
    const int twoPerLaneStaggered =
        2 * std::max(twoPerLaneSteps, CeilOf(kMaxRoadDesignM / kTwoPerLaneRowSpacingM));
    return std::max(
        {standard, int{kEdgeToEdgeRows}, int{kFineRows}, twoPerLane, twoPerLaneStaggered});
}

constexpr int MostPointsAcross() {
    const double w = kMaxRoadDesignM;
    int most = std::max({int{kFiveAcrossPoints}, int{kStripPoints}, int{kRatioPoints},
                         std::max(int{kMetreAcrossMinPoints}, CeilOf(w)), CeilOf(w) + 1});
    for (int lanes = 1; lanes <= kMaxRoadLanes; ++lanes) {
        int per = std::max(kMinLanePoints, CeilOf(w / lanes / kLanePointSpacingM));
        if (per % 2 == 0)
            ++per;
        most = std::max({most, lanes * per, lanes * kThreePerLanePoints, lanes * kFinePointsPerLane,
                         lanes * kTwoPerLanePoints});
    }
    return most;
}

static_assert(MostPointsAcross() == kMaxRoadGridPointsAcross,
              "the road grids' bound across is the most the rules make");
static_assert(MostRowsAlong() == kMaxRoadGridPointsAlong,
              "the road grids' bound along is the most the rules make");

// A count worked out in floating point, within 1 and the most: a scheme's
// values from the design value lists of a file are not bounded by the
// scheme sheet, and no generated grid may hold more than its bound.
int16_t Count(double n, int most) {
    if (!(n >= 1.0))
        return 1;
    return static_cast<int16_t>(n > most ? most : n);
}

bool IsDual(const CRoadScheme& scheme) {
    return scheme.GetRoadType() == kRoadDualCarriageway;
}

RoadGridRule GridRuleOf(const CRoadProfile& profile) {
    return static_cast<RoadGridRule>(profile.GetRequirementSet().GetGridRule());
}

// A road position shifted to the profile's position, to the centimetre.
CVector3D Place(const CRoadProfile& profile, const CVector3D& p) {
    CVector3D v = p + profile.GetPosition();
    v.Round();
    return v;
}

// Rows along the road of TwoPerLane over the length d.
double TwoPerLaneRows(double d) {
    for (int step = 1; step <= kTwoPerLaneSteps; ++step)
        if (d <= step * kTwoPerLaneStepM)
            return step * kTwoPerLaneRowsPerStep;
    return std::ceil(d / kTwoPerLaneRowSpacingM);
}

void AlongRoad(const CRoadScheme& scheme, const CRoadProfile& profile, int16_t& n, double& y0,
               double& y1) {
    const RoadGridRule rule = GridRuleOf(profile);
    const double length = RoadCalcLength(scheme, profile);
    const double standard =
        length > kStandardRowsUpToM ? std::ceil(length / kStandardRowSpacingM) : kStandardRows;
    const bool centred = rule == RoadGridRule::CentredRows || rule == RoadGridRule::ThreePerLane ||
                         rule == RoadGridRule::MetreAcross || rule == RoadGridRule::Fine;
    double rows = standard;
    if (rule == RoadGridRule::EdgeToEdge)
        rows = kEdgeToEdgeRows;
    else if (rule == RoadGridRule::Fine)
        rows = kFineRows;
    else if (rule == RoadGridRule::TwoPerLane)
        rows = scheme.GetArrangement() == kArrangeStaggered
                   ? 2 * TwoPerLaneRows(scheme.GetSpacing())
                   : TwoPerLaneRows(length);
    n = Count(rows, kMaxRoadGridPointsAlong);
    if (rule == RoadGridRule::EdgeToEdge) {
        y0 = 0, y1 = length;
    } else if (centred) {
        y0 = length / (2 * n), y1 = length - length / (2 * n);
    } else {
        y0 = 0, y1 = length - length / n;
    }
}

void AcrossRoad(const CRoadScheme& scheme, RoadGridRule rule, int16_t& m, double& ax, double& bx) {
    const double w = scheme.GetWidth();
    const int lanes = scheme.GetLanes();
    double points = 0;
    switch (rule) {
    case RoadGridRule::ThreePerLane:
        points = kThreePerLanePoints * lanes;
        break;
    case RoadGridRule::MetreAcross:
        points = w <= kMetreAcrossMinWidthM ? kMetreAcrossMinPoints : std::ceil(w);
        break;
    case RoadGridRule::EdgeToEdge:
        points = std::ceil(w) + 1;
        ax = 0, bx = w;
        break;
    case RoadGridRule::FiveAcross:
        points = kFiveAcrossPoints;
        ax = kFiveAcrossEdgeShare * w, bx = kFiveAcrossFarShare * w;
        break;
    case RoadGridRule::Fine:
        points = kFinePointsPerLane * lanes;
        break;
    case RoadGridRule::TwoPerLane:
        points = kTwoPerLanePoints * lanes;
        break;
    default: {
        double per = lanes > 0 ? std::ceil(w / lanes / kLanePointSpacingM) : kMinLanePoints;
        if (!(per > kMinLanePoints))
            per = kMinLanePoints;
        if (std::fmod(per, 2.0) == 0.0)
            ++per;
        points = lanes * per;
    }
    }
    m = Count(points, kMaxRoadGridPointsAcross);
    if (rule != RoadGridRule::EdgeToEdge && rule != RoadGridRule::FiveAcross)
        ax = w / (2 * m), bx = w - w / (2 * m);
}

template <class List> bool HasName(const List& list, const std::string& name) {
    for (int16_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->GetName() == name)
            return true;
    return false;
}

} // namespace

float RoadLowEdge(const CRoadScheme& scheme, const CRoadProfile& profile) {
    return IsDual(scheme) && profile.GetDrivingSide() == 0
               ? -scheme.GetWidth() - scheme.GetReserveWidth()
               : 0.0f;
}

float RoadHighEdge(const CRoadScheme& scheme, const CRoadProfile& profile) {
    return IsDual(scheme) && profile.GetDrivingSide() == 1
               ? 2 * scheme.GetWidth() + scheme.GetReserveWidth()
               : scheme.GetWidth();
}

float RoadCalcLength(const CRoadScheme& scheme, const CRoadProfile& profile) {
    const float s = scheme.GetSpacing();
    const float base = scheme.GetArrangement() == kArrangeStaggered ? 2 * s : s;
    switch (GridRuleOf(profile)) {
    case RoadGridRule::ThreePerLane:
        return base < kThreePerLaneShortStretchM ? 2 * base : base;
    case RoadGridRule::MetreAcross:
    case RoadGridRule::EdgeToEdge:
        return s;
    default:
        return base;
    }
}

RoadGridLayout RoadGridOf(int layer, const CRoadScheme& scheme, const CRoadProfile& profile) {
    RoadGridLayout g;
    double y0 = 0, y1 = 0, ax = 0, bx = 0;
    AlongRoad(scheme, profile, g.pointsAC, y0, y1);
    const double w = scheme.GetWidth();
    const double strip = kRoadStripWidthM;
    switch (layer) {
    case kLayerRoad:
        AcrossRoad(scheme, GridRuleOf(profile), g.pointsAB, ax, bx);
        break;
    case kLayerLeftStrip:
    case kLayerRightStrip: {
        const double shift = layer == kLayerRightStrip ? w + strip : 0.0;
        g.pointsAB = kStripPoints;
        ax = kStripFirstPointShare * strip - strip + shift, bx = -strip / kStripPoints / 2 + shift;
        break;
    }
    default: {
        const double d = w / 2 >= kRatioPointsInside * kRatioPointSpacingM ? kRatioPointSpacingM
                                                                           : w / kRatioPoints;
        const bool left = layer == kLayerLeftRatio;
        const double edge = left ? 0.0 : w;
        g.pointsAB = kRatioPoints;
        ax = edge - kRatioHalfSpan * d, bx = edge + kRatioHalfSpan * d;
        const float reserve = scheme.GetReserveWidth();
        if (IsDual(scheme) && reserve <= kRatioMaxReserveM &&
            profile.GetDrivingSide() == (left ? 0 : 1)) {
            const double shift = (left ? -1 : 1) * (w + reserve);
            ax += shift, bx += shift;
        }
    }
    }
    g.a = CVector3D(ax, y0, 0);
    g.b = CVector3D(bx, y0, 0);
    g.c = CVector3D(ax, y1, 0);
    return g;
}

int RoadLumsBefore(const CRoadScheme& scheme) {
    return std::max(kMinLumsBefore,
                    static_cast<int>(kRowHeightsBefore * scheme.GetHeight() / scheme.GetSpacing()));
}

int RoadLumsAfter(const CRoadScheme& scheme) {
    return std::max(kMinLumsAfter,
                    static_cast<int>(kRowHeightsAfter * scheme.GetHeight() / scheme.GetSpacing()));
}

CRoadLayerGenerator::CRoadLayerGenerator(CProjData* project, const CDefSettings* defaults,
                                         const RoadBaseNames& baseNames)
    : m_project(project), m_defaults(defaults) {
    for (int i = 0; i < kRoadBaseNameCount; ++i)
        m_baseNames[i] = std::string(FirstCharacters(baseNames[i], kRoadBaseNameLength));
}

void CRoadLayerGenerator::SetProject(CProjData* project) {
    if (project != m_project)
        NullPointers();
    m_project = project;
}

void CRoadLayerGenerator::NullPointers() {
    m_roadField = m_leftField = m_rightField = nullptr;
    m_observer = nullptr;
    m_grids.fill(nullptr);
    m_calcs.fill(nullptr);
}

void CRoadLayerGenerator::ClearGenerated() {
    NullPointers();
    CProjData& p = *m_project;
    for (int16_t i = static_cast<int16_t>(p.GetArrs().GetCount() - 1); i >= 0; --i)
        if (p.GetArrs().GetAt(i)->IsRoadGenerated())
            delete p.RemoveArr(p.GetArrs().GetAt(i));
    for (int16_t i = static_cast<int16_t>(p.GetLums().GetCount() - 1); i >= 0; --i)
        if (p.GetLums().GetAt(i)->IsRoadGenerated())
            delete p.RemoveLum(p.GetLums().GetAt(i));
    for (int16_t i = static_cast<int16_t>(p.GetCalcs().GetCount() - 1); i >= 0; --i)
        if (i < p.GetCalcs().GetCount() && p.GetCalcs().GetAt(i)->GetRoadGenerated())
            p.DeleteCalc(i);
    for (int16_t i = static_cast<int16_t>(p.GetGrids().GetCount() - 1); i >= 0; --i)
        if (i < p.GetGrids().GetCount() && p.GetGrids().GetAt(i)->GetRoadGenerated())
            p.DeleteGrid(i);
    for (int16_t i = static_cast<int16_t>(p.GetObservers().GetCount() - 1); i >= 0; --i)
        if (i < p.GetObservers().GetCount() && p.GetObservers().GetAt(i)->GetGenerated())
            p.DeleteObserver(i);
    for (int16_t i = static_cast<int16_t>(p.GetFields().GetCount() - 1); i >= 0; --i)
        if (i < p.GetFields().GetCount() && p.GetFields().GetAt(i)->GetRoadGenerated())
            p.DeleteField(i);
}

void CRoadLayerGenerator::DeleteRatioGrids() {
    for (int layer : {kLayerLeftRatio, kLayerRightRatio}) {
        const int16_t i = m_project->GetGrids().Find(m_grids[layer]);
        if (m_grids[layer] && i >= 0)
            m_project->DeleteGrid(i);
        m_grids[layer] = nullptr;
    }
    m_calcs[kSlotLeftRatio] = m_calcs[kSlotRightRatio] = nullptr;
}

void CRoadLayerGenerator::GetExtents(const CRoadScheme& scheme, const CRoadProfile& profile,
                                     CVector3D& minimum, CVector3D& maximum) const {
    minimum = Place(profile, CVector3D(RoadLowEdge(scheme, profile), 0, 0));
    maximum = Place(profile, CVector3D(RoadHighEdge(scheme, profile),
                                       RoadCalcLength(scheme, profile), scheme.GetHeight()));
    if (const CGrid* left = m_grids[kLayerLeftStrip])
        minimum.x = std::min(minimum.x, left->GetPointA().x);
    if (const CGrid* right = m_grids[kLayerRightStrip])
        maximum.x = std::max(maximum.x, right->GetPointB().x);
}

void CRoadLayerGenerator::FrameViews(const CRoadScheme& scheme, const CRoadProfile& profile) {
    CVector3D low, high;
    GetExtents(scheme, profile, low, high);
    const CVector3D d = high - low;
    const CVector3D margin(d.x * kExtentMargin, d.y * kExtentMargin, d.z * kExtentMargin);
    for (CCalcPresSettings* view :
         {&m_project->GetProjOpt().view2D, &m_project->GetProjOpt().view3D}) {
        view->sizing = static_cast<int16_t>(FigureSizing::Bounded);
        view->lowerLeft = low - margin;
        view->upperRight = high + margin;
    }
}

std::string CRoadLayerGenerator::UniqueName(int name, size_t length,
                                            const std::function<bool(const std::string&)>& taken,
                                            const char* suffix) const {
    const size_t suffixLen = std::strlen(suffix);
    std::string text = std::string(FirstCharacters(m_baseNames[name], length - suffixLen)) + suffix;
    // Lengths count characters; a UTF-8 name takes more bytes, and a
    // number may grow by a digit.
    std::vector<char> buffer(text.size() + 16, '\0');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    while (taken(buffer.data()))
        if (!IncrementNameNumber(buffer.data(), static_cast<int16_t>(length)))
            break;
    return buffer.data();
}

CField* CRoadLayerGenerator::AddField(int name, int16_t type, float width, float length,
                                      const CVector3D& centre, const CRoadProfile& profile) {
    auto* field = new CField;
    field->SetName(UniqueName(name, kFieldNameLen, [&](const std::string& n) {
        return HasName(m_project->GetFields(), n);
    }));
    field->SetRoadGenerated(1);
    field->SetType(type);
    field->SetWidth(width);
    field->SetLength(length);
    field->SetPlacement(CPlacement(Place(profile, centre)));
    m_project->GetFields().Add(field);
    return field;
}

CGrid* CRoadLayerGenerator::AddGrid(int layer, CField* coupledTo, const CRoadScheme& scheme,
                                    const CRoadProfile& profile) {
    const RoadGridLayout layout = RoadGridOf(layer, scheme, profile);
    auto* grid = new CGrid;
    grid->SetName(UniqueName(kNameRoadGrid + layer, kGridNameLen, [&](const std::string& n) {
        return HasName(m_project->GetGrids(), n);
    }));
    grid->SetRoadGenerated(1);
    grid->SetPointA(Place(profile, layout.a));
    grid->SetPointB(Place(profile, layout.b));
    grid->SetPointC(Place(profile, layout.c));
    grid->SetPointsAB(layout.pointsAB);
    grid->SetPointsAC(layout.pointsAC);
    if (coupledTo) {
        grid->SetCoupling(GridCoupling::Field);
        grid->SetField(coupledTo);
        if (const CApplFieldDefault* def = m_defaults->GetFieldDefault(coupledTo->GetType()))
            grid->SetRule(*def->GetRule());
        grid->GetRule().SetMethod(PointRuleMethod::NoRule);
    }
    m_project->GetGrids().Add(grid);
    m_grids[layer] = grid;
    return grid;
}

CCalc* CRoadLayerGenerator::AddCalc(int slot, CGrid* grid, int16_t kind, float height,
                                    const CVector3D& direction) {
    CCalcDef def(grid, m_project->GetSwiMods().GetAt(0));
    def.SetKind(kind);
    def.SetName(UniqueName(kNameLuminanceCalc + slot, kCalcNameLen, [&](const std::string& n) {
        return HasName(m_project->GetCalcs(), n);
    }));
    def.SetHeight(height);
    def.SetDirection(direction);
    auto* calc = new CCalc(def);
    calc->SetRoadGenerated(1);
    calc->GetScreenForms() = m_defaults->screenForms;
    calc->GetReportForms() = m_defaults->reportForms;
    calc->GetPresOpt() = m_defaults->calcPresOpt;
    m_project->GetCalcs().Add(calc);
    m_calcs[slot] = calc;
    return calc;
}

void CRoadLayerGenerator::Generate(const CRoadScheme& scheme, const CRoadProfile& profile) {
    ClearGenerated();
    CProjData& p = *m_project;
    // The calculations and rows join the first mode: a project without one
    // gets the mode a new project starts with.
    if (p.GetSwiMods().GetCount() == 0) {
        auto* mode = new CSwiMod(p.GetRoom(), kFirstSwiModName, m_defaults->burningHoursPerYear,
                                 p.GetProjOpt().lightRegulation);
        if (!p.GetSwiMods().Add(mode))
            delete mode;
    }
    const CRequirementSet& req = profile.GetRequirementSet();
    const float w = scheme.GetWidth();
    const float length = RoadCalcLength(scheme, profile);
    const int16_t side = profile.GetDrivingSide();

    m_roadField = AddField(kNameRoadField, scheme.GetRoadType(), w, length,
                           CVector3D(w / 2, length / 2, 0), profile);
    m_roadField->SetLanes(scheme.GetLanes());
    m_roadField->SetDrivingSide(side);
    m_roadField->SetCentralReserve(scheme.GetReserveWidth());

    std::array<bool, kRoadCalcSlots> active{};
    for (int slot = 0; slot < kRoadCalcSlots; ++slot)
        active[slot] = req.HasGroup(kRequirementGroups[kSlotRequirementGroup[slot]]);
    CGrid* road = nullptr;
    if (std::any_of(active.begin(), active.begin() + kSlotLeftStrip, [](bool a) { return a; }))
        road = AddGrid(kLayerRoad, m_roadField, scheme, profile);

    const CVector3D up(0, 0, 1), back(0, -1, 0);
    const auto kindOf = [](CalcKind k) { return static_cast<int16_t>(k); };
    if (active[kSlotLuminance]) {
        auto* observer = new CObserver;
        observer->SetName(UniqueName(kNameObserver, kObserverNameLen, [&](const std::string& n) {
            return HasName(p.GetObservers(), n);
        }));
        observer->SetGenerated(1);
        // A quarter of the width in from the edge of the driving side (the
        // high edge for side 0).
        observer->SetPosition(Place(
            profile, CVector3D(side != 0 ? w / 4 : 3 * w / 4, kObserverDistanceM, kEyeHeightM)));
        p.GetObservers().Add(observer);
        m_observer = observer;
        CCalc* calc = AddCalc(kSlotLuminance, road, kindOf(CalcKind::RoadLuminance), 0, up);
        CCalcDef def = calc->GetDefinition();
        def.SetObserver(observer);
        def.SetRTable(scheme.GetRTable());
        def.SetQ0(scheme.GetQ0());
        def.SetLanes(scheme.GetLanes());
        def.SetObserverMethod(req.GetSingleObserver());
        calc->SetDefinition(def);
    }
    if (active[kSlotHorizontal])
        AddCalc(kSlotHorizontal, road, kindOf(CalcKind::Illuminance), 0, up);
    if (active[kSlotVertical])
        AddCalc(kSlotVertical, road, kindOf(CalcKind::Illuminance), kEyeHeightM, back);
    if (active[kSlotSemiCylindrical]) {
        CCalc* calc = AddCalc(kSlotSemiCylindrical, road, kindOf(CalcKind::SemiCylindrical),
                              kEyeHeightM, back);
        CCalcDef def = calc->GetDefinition();
        def.SetAxis(up);
        calc->SetDefinition(def);
    }
    if (active[kSlotHemispherical])
        AddCalc(kSlotHemispherical, road, kindOf(CalcKind::Hemispherical), 0, up);
    const float strip = kRoadStripWidthM;
    if (active[kSlotLeftStrip]) {
        m_leftField = AddField(kNameLeftField, static_cast<int16_t>(FieldType::General), strip,
                               length, CVector3D(-strip / 2, length / 2, 0), profile);
        AddCalc(kSlotLeftStrip, AddGrid(kLayerLeftStrip, m_leftField, scheme, profile),
                kindOf(CalcKind::Hemispherical), 0, up);
    }
    if (active[kSlotRightStrip]) {
        m_rightField = AddField(kNameRightField, static_cast<int16_t>(FieldType::General), strip,
                                length, CVector3D(w + strip / 2, length / 2, 0), profile);
        AddCalc(kSlotRightStrip, AddGrid(kLayerRightStrip, m_rightField, scheme, profile),
                kindOf(CalcKind::Hemispherical), 0, up);
    }
    if (active[kSlotLeftRatio])
        AddCalc(kSlotLeftRatio, AddGrid(kLayerLeftRatio, nullptr, scheme, profile),
                kindOf(CalcKind::Illuminance), 0, up);
    if (active[kSlotRightRatio])
        AddCalc(kSlotRightRatio, AddGrid(kLayerRightRatio, nullptr, scheme, profile),
                kindOf(CalcKind::Illuminance), 0, up);

    GenerateArrangements(scheme, profile);

    CCostParams& costs = p.GetCostParams();
    costs.energyPrice = scheme.GetEnergyPrice();
    costs.amortizationPeriodYears = scheme.GetDepreciationYears();
    costs.interestRatePercent = scheme.GetInterestRate();
    p.SetSwiModBurningHours(0, scheme.GetBurningHours());
}

void CRoadLayerGenerator::AddRow(const CRoadScheme& scheme, const CRoadProfile& profile, float x,
                                 float y, int16_t count, float spacing, float rot) {
    CProjData& p = *m_project;
    auto* arr = new CArr;
    arr->SetName(UniqueName(
        kNameArrangements, kArrNameLen,
        [&](const std::string& n) { return HasName(p.GetArrs(), n); }, "1"));
    arr->SetRoadGenerated(1);
    arr->SetLumType(scheme.GetLumType());
    arr->SetR1Line(count, spacing);
    // The frame turned by 90° runs the row along +y.
    arr->SetPlacement(
        CPlacement(Place(profile, CVector3D(x, y, scheme.GetHeight())), kHalfPi, 0, 0, 0));
    arr->SetLumAngles(rot, scheme.GetTilt(), 0, 0);
    CListLum generated;
    if (!arr->GenerateLums(generated) || p.AddArrToSwiMod(arr, 0, 1.0f) == kBadSwiModIndex) {
        for (int16_t i = 0; i < generated.GetCount(); ++i)
            delete generated.GetAt(i);
        generated.RemoveAll();
        delete arr;
        return;
    }
    for (int16_t i = 0; i < generated.GetCount(); ++i)
        if (p.AddLum(generated.GetAt(i), 0, 1.0f) != 0)
            delete generated.GetAt(i);
    generated.RemoveAll();
}

void CRoadLayerGenerator::GenerateArrangements(const CRoadScheme& scheme,
                                               const CRoadProfile& profile) {
    const float x0 = RoadLowEdge(scheme, profile), xE = RoadHighEdge(scheme, profile);
    const float s = scheme.GetSpacing(), o = scheme.GetOverhang(), w = scheme.GetWidth();
    const int before = RoadLumsBefore(scheme), after = RoadLumsAfter(scheme);
    const auto n = static_cast<int16_t>(before + after + 2);
    const float start = -before * s;
    const float pi = static_cast<float>(kPi);
    switch (scheme.GetArrangement()) {
    case kArrangeLowEdge:
        AddRow(scheme, profile, x0 + o, start, n, s, 0);
        break;
    case kArrangeHighEdge:
        AddRow(scheme, profile, xE - o, start, n, s, pi);
        break;
    case kArrangeOpposite:
        AddRow(scheme, profile, x0 + o, start, n, s, 0);
        AddRow(scheme, profile, xE - o, start, n, s, pi);
        break;
    case kArrangeStaggered: {
        const int k = (before + 1) / 2;
        AddRow(scheme, profile, x0 + o, -2.0f * (before / 2) * s,
               static_cast<int16_t>(after / 2 + before / 2 + 2), 2 * s, 0);
        AddRow(scheme, profile, xE - o, (1.0f - 2.0f * k) * s,
               static_cast<int16_t>((after + 1) / 2 + k + 1), 2 * s, pi);
        break;
    }
    case kArrangeTwinCentral:
        if (!IsDual(scheme))
            break;
        AddRow(scheme, profile, x0 + w - o, start, n, s, pi);
        AddRow(scheme, profile, xE - w + o, start, n, s, 0);
        break;
    case kArrangeOppositeAndTwinCentral:
        if (!IsDual(scheme))
            break;
        AddRow(scheme, profile, x0 + o, start, n, s, 0);
        AddRow(scheme, profile, x0 + w - o, start, n, s, pi);
        AddRow(scheme, profile, xE - w + o, start, n, s, 0);
        AddRow(scheme, profile, xE - o, start, n, s, pi);
        break;
    case kArrangeCentral:
        AddRow(scheme, profile, (x0 + xE) / 2, start, n, s, 0);
        break;
    default:
        break;
    }
}

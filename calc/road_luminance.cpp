//-----------------------------------------------------------------------------
// Road luminance: the luminance of one light vector through the R-table,
// the road frame of a kind-8 calculation, the glare control mark G and the
// longitudinal uniformity seen along the lanes.
//-----------------------------------------------------------------------------
#include "calc/road_luminance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/luminaire_sli.h"
#include "photometry/r_table.h"

namespace {

// G: the range of validity of the CIE 31 formula.
constexpr double kMinGlareLuminance = 0.3, kMaxGlareLuminance = 7.0;
constexpr double kMinGlareHeightM = 5.0, kMaxGlareHeightM = 20.0;
constexpr double kMinLumsPerKm = 20.0, kMaxLumsPerKm = 100.0;
// G: at most this many rows of luminaires along the road.
constexpr size_t kMaxGlareRows = 2;

// A vector in double for the angles of the reflection table.
struct DVec {
    double x, y, z;
    static DVec Of(const CVector3D& v) { return {v.x, v.y, v.z}; }
    DVec operator+(const DVec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    DVec operator/(double d) const { return {x / d, y / d, z / d}; }
    double Dot(const DVec& o) const { return x * o.x + y * o.y + z * o.z; }
    DVec Cross(const DVec& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double Length() const { return std::sqrt(Dot(*this)); }
};

CVector3D Rounded(CVector3D p) {
    p.Round();
    return p;
}

// The definition's observer position; the origin without one.
CVector3D ObserverPosition(const CCalcDef& def) {
    return def.GetObserver() ? def.GetObserver()->GetPosition() : CVector3D();
}

// Same orientation as the source frame, origin elsewhere.
CPlacement MovedFrame(const CPlacement& source, const CVector3D& origin) {
    CPlacement frame(origin);
    frame.CopyOrientation(source);
    return frame;
}

// A row of luminaires along the road for G.
struct GlareRow {
    const CPlacement* reference = nullptr; // its first luminaire position
    CVector3D first;                       // that position in the road frame
    std::vector<double> ys;
    double minY = 0.0, maxY = 0.0;
};

// Whether the row has a luminaire within the tolerance of y.
bool HasLumAt(const GlareRow& row, double y) {
    return std::any_of(row.ys.begin(), row.ys.end(),
                       [y](double v) { return std::fabs(v - y) <= kRoadPositionTolerance; });
}

bool SameAngles(const CPlacement& a, const CPlacement& b) {
    return std::fabs(a.GetRot() - b.GetRot()) <= kRoadAxisTolerance &&
           std::fabs(a.GetTilt90() - b.GetTilt90()) <= kRoadAxisTolerance &&
           std::fabs(a.GetTilt0() - b.GetTilt0()) <= kRoadAxisTolerance &&
           std::fabs(a.GetSpin() - b.GetSpin()) <= kRoadAxisTolerance;
}

} // namespace

double CalcRTableLuminance(const CVector3D& e, const CVector3D& toEye, const CVector3D& n,
                           const CRTable& table) {
    const double en = -static_cast<double>(e.Dot(n));
    if (!(en > 0.0))
        return 0.0;
    const double length = e.Length();
    const double cosGamma = en / length;
    // The horizontal part of the incidence scaled so that its length is tan γ.
    const DVec w = DVec::Of(e) / en + DVec::Of(n);
    // β = 0 when the light travels on towards the observer. Taken as
    // atan2(|a × b|, a · b) in double: the acos of a float cosine is off by
    // hundredths of a degree near 0, where the table is steepest in β.
    const DVec a = DVec::Of(toEye).Cross(DVec::Of(n)), b = DVec::Of(e).Cross(DVec::Of(n));
    const double beta =
        (a.Length() > 0.0 && b.Length() > 0.0) ? std::atan2(a.Cross(b).Length(), a.Dot(b)) : 0.0;
    const double r = table.GetValue(beta, w.Length());
    return r * en / (cosGamma * cosGamma * cosGamma * 10000.0);
}

double RoadLuminanceScale(float definitionQ0, const CRTable& table) {
    const float tableQ0 = table.GetQ0();
    return tableQ0 > 0.0f ? static_cast<double>(definitionQ0) / tableQ0 : 1.0;
}

void CCalc::GetRoadFrame(CPlacement& frame, float& lengthX, float& lengthY) const {
    const CGrid* grid = m_definition->GetGrid();
    frame = CPlacement();
    lengthX = lengthY = 0.0f;
    if (!grid)
        return;
    const CField* field = grid->GetField();
    if (grid->GetCoupling() == static_cast<int16_t>(GridCoupling::Field) && field &&
        (grid->GetRule().GetMethod() != static_cast<int16_t>(PointRuleMethod::NoRule) ||
         grid->FitToField())) {
        lengthX = field->GetWidth();
        lengthY = field->GetLength();
        frame = MovedFrame(field->GetPlacement(), field->RectangleToWorld(0.0f, 0.0f));
        return;
    }
    // The grid's extent plus one spacing, half a spacing outside the first
    // point; a side with one point has no spacing.
    const CVector3D a = grid->GetPointA(), b = grid->GetPointB(), c = grid->GetPointC();
    const int nAB = grid->GetPointsAB(), nAC = grid->GetPointsAC();
    const CVector3D hAB = nAB > 1 ? (b - a) / static_cast<float>(2 * (nAB - 1)) : CVector3D();
    const CVector3D hAC = nAC > 1 ? (c - a) / static_cast<float>(2 * (nAC - 1)) : CVector3D();
    lengthX = (b + 2.0f * hAB - a).Length();
    lengthY = (c + 2.0f * hAC - a).Length();
    frame = MovedFrame(grid->GetFrame(), a - hAB - hAC);
}

void CCalc::CalcRoadLuminance(int16_t subSources, int16_t mode, float maintenance,
                              const CListObstacle& obstacles) {
    CPlacement frame;
    float lengthX = 0.0f, lengthY = 0.0f;
    GetRoadFrame(frame, lengthX, lengthY);
    CalcGlareMarkG(frame);
    CalcThresholdIncrement(subSources, mode, maintenance, lengthY, frame, obstacles);
    CalcObserverLuminances(subSources, mode, lengthX, frame, obstacles);
}

void CCalc::CalcGlareMarkG(const CPlacement& frame) {
    const CCalcDef& def = *m_definition;
    const CVector3D observer = ObserverPosition(def);
    SetGlareMark(kNotComputed, observer);
    const CSwiMod* swiMod = def.GetSwiMod();
    if (!swiMod || swiMod->GetLums().GetCount() == 0)
        return;
    const CSwiModMemberList<CLum>& members = swiMod->GetLums();
    const CLum& firstLum = *members.GetAt(0);
    const CLumDat* dat = firstLum.GetLumType() ? firstLum.GetLumType()->GetLumDat() : nullptr;
    if (!dat || !CanComputeSpecificLuminaireIndex(*dat))
        return;
    const double sli = GetSpecificLuminaireIndex(*dat);
    const double lav = m_average;
    const CVector3D first = frame.ToLocal(firstLum.GetPosition(0));
    const double height = first.z - frame.ToLocal(observer).z;
    if (!(lav >= kMinGlareLuminance && lav <= kMaxGlareLuminance && height >= kMinGlareHeightM &&
          height <= kMaxGlareHeightM && sli > 0.0))
        return;

    // Rows keep every position that joins them, mirror copies included.
    const CVector3D frameY = frame.VectorToWorld(CVector3D(0, 1, 0));
    std::vector<GlareRow> rows;
    for (int16_t m = 0; m < members.GetCount(); ++m) {
        const CLum& lum = *members.GetAt(m);
        for (int i = 0; i < lum.GetPlacementCount(); ++i) {
            const CPlacement& placement = lum.GetPlacement(i);
            const CVector3D p = frame.ToLocal(placement.GetPosition());
            auto row = std::find_if(rows.begin(), rows.end(), [&](const GlareRow& r) {
                return std::fabs(p.x - r.first.x) <= kRoadPositionTolerance;
            });
            if (row == rows.end()) {
                if (rows.size() >= kMaxGlareRows)
                    return;
                const double dot = placement.VectorToWorld(CVector3D(0, 1, 0)).Dot(frameY);
                if (!(1.0 - std::fabs(dot) < kRoadAxisTolerance))
                    return;
                rows.push_back(GlareRow{&placement, p, {}, p.y, p.y});
                row = rows.end() - 1;
            } else if (!SameAngles(placement, *row->reference)) {
                return;
            }
            if (!(std::fabs(p.z - first.z) < kRoadPositionTolerance))
                return;
            row->ys.push_back(p.y);
            row->minY = std::min(row->minY, static_cast<double>(p.y));
            row->maxY = std::max(row->maxY, static_cast<double>(p.y));
        }
    }
    if (rows.size() == 2 && !dat->IsSymmetricAboutC90C270())
        return;
    for (const GlareRow& row : rows)
        if (row.ys.size() < 2)
            return;

    const double spacing =
        (rows[0].maxY - rows[0].minY) / static_cast<double>(rows[0].ys.size() - 1);
    const double perKm = spacing > 0.0 ? static_cast<double>(rows.size()) * 1000.0 / spacing
                                       : std::numeric_limits<float>::max();
    if (!(perKm >= kMinLumsPerKm && perKm <= kMaxLumsPerKm))
        return;
    // Every row evenly spaced at the first row's spacing, none missing.
    for (const GlareRow& row : rows)
        for (size_t k = 1; k < row.ys.size(); ++k)
            if (!HasLumAt(row, row.minY + static_cast<double>(k) * spacing))
                return;
    const double g =
        sli + 0.97 * std::log10(lav) + 4.41 * std::log10(height) - 1.46 * std::log10(perKm);
    SetGlareMark(static_cast<float>(g), observer);
}

void CCalc::CalcObserverLuminances(int16_t subSources, int16_t mode, float lengthX,
                                   const CPlacement& frame, const CListObstacle& obstacles) {
    for (int i = 0; i < kObserverSlots; ++i)
        SetObserverValue(i, kNotComputed, CVector3D());
    const CCalcDef& def = *m_definition;
    const CGrid* grid = def.GetGrid();
    const CSwiMod* swiMod = def.GetSwiMod();
    if (!grid || !swiMod)
        return;

    // Observer positions: the definition's own, or one in the middle of
    // each of n equal lanes at the definition observer's distance and height.
    const CVector3D o = frame.ToLocal(ObserverPosition(def));
    std::vector<CVector3D> observers;
    if (def.GetObserverMethod() == kOwnObserver) {
        observers.push_back(Rounded(ObserverPosition(def)));
    } else {
        const int n = std::clamp<int>(def.GetLanes(), 1, kObserverSlots);
        for (int i = 0; i < n; ++i)
            observers.push_back(Rounded(
                frame.ToWorld(CVector3D((i + 0.5) * lengthX / n, static_cast<double>(o.y), o.z))));
    }

    // The line of points runs along the grid axis that changes y the most.
    const CVector3D a = frame.ToLocal(grid->GetPointA());
    const CVector3D b = frame.ToLocal(grid->GetPointB());
    const CVector3D c = frame.ToLocal(grid->GetPointC());
    const bool alongAB = std::fabs(b.y - a.y) > std::fabs(c.y - a.y);
    const CVector3D end = alongAB ? b : c;
    const int d = alongAB ? grid->GetPointsAB() : grid->GetPointsAC();

    std::vector<CVector3D> buffer(subSources ? kMaxSubSources : 1);
    const CSwiModMemberList<CLum>& members = swiMod->GetLums();
    for (size_t i = 0; i < observers.size(); ++i) {
        const CVector3D& eye = observers[i];
        float value = kNotComputed;
        // A single point has no uniformity.
        if (d >= 2) {
            const CVector3D local = frame.ToLocal(eye);
            const CVector3D s = frame.ToWorld(CVector3D(local.x, a.y, a.z));
            const CVector3D t = frame.ToWorld(CVector3D(local.x, end.y, a.z));
            const CVector3D step = (t - s) / static_cast<float>(d - 1);
            const double near = local.z / std::sin(1.5 * kRadPerDeg);
            const double far = local.z / std::sin(0.5 * kRadPerDeg);
            double lowest = std::numeric_limits<double>::max(), highest = 0.0;
            bool ok = true;
            for (int k = 0; k < d && ok; ++k) {
                const CVector3D p = s + static_cast<float>(k) * step;
                const double distance = (p - eye).Length();
                if (distance < near || distance > far) {
                    ok = false;
                    break;
                }
                double l = 0.0;
                for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0 && ok; --m) {
                    float e = 0.0f;
                    uint32_t code = kCalcErrorNone;
                    ok = CalcPointValue(e, p, eye, *members.GetAt(m), subSources, mode, obstacles,
                                        buffer.data(), code);
                    l += members.GetFlag(m) ? members.GetLevel(m) * e : e;
                }
                lowest = std::min(lowest, l);
                highest = std::max(highest, l);
            }
            if (ok)
                value = highest > 0.0 ? static_cast<float>(lowest / highest) : 0.0f;
        }
        SetObserverValue(static_cast<int>(i), value, eye);
    }
}

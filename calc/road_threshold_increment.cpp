//-----------------------------------------------------------------------------
// Threshold increment of road luminance (CIE 140): a driver in front of the
// calculated area looks 1° down the road; the luminaires within 20° above
// the line of sight veil the view. Straight road-generated lines are
// continued to 500 m beyond the area, and each line is summed from the
// nearest luminaire on until one adds less than 2 % of the line's sum.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/road_luminance.h"
#include "calc/switching_mode.h"
#include "calc/veiling_terms.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "photometry/lum_type.h"

namespace {

// Aiming angles of a line's luminaires agree within 0.05°.
constexpr double kLineAngleTolerance = 0.05 * kRadPerDeg;
constexpr double kFluxFactorTolerance = 5e-5;
// Sources above the line of sight count up to this angle (degrees); the
// driver stands where the installation is seen at most this high.
constexpr double kMaxSourceAngleDeg = 20.0;
// A source counts from this much below the line of sight to this much
// above the largest angle (degrees; two float epsilons).
constexpr double kSourceAngleToleranceDeg = 2.384185791015625e-7;
// A line ends at the first luminaire adding less than this share.
constexpr double kLineEndShare = 0.02;
constexpr double kLineSumFloor = kFloatEpsilon;
constexpr double kTIExponent = 0.800000011920929;
// Continuation of a line: 500 m, and at most this many luminaires (a
// spacing of a few centimetres would otherwise ask for hundreds of
// thousands).
constexpr double kContinuationM = 500.0;
constexpr double kMaxContinuationLums = 2000.0;

// Whether a source dy ahead of the driver's eye and dz above it veils the
// view: seen from the line of sight's height up to the screening angle. The
// driver stands so that the luminaire one area length before the area lies
// on the screening line, and it counts. Positions are rounded to 0.01 m, the
// area's centre among them, so that luminaire may stand a rounding or two
// nearer than the line: within the rounding's diagonal along the road it is
// still on the line, and counts at every spacing and height.
bool VeilsTheView(double dy, double dz) {
    const double alpha = std::atan2(dz, dy) * kDegPerRad;
    if (!(alpha > -kSourceAngleToleranceDeg))
        return false;
    if (alpha < kMaxSourceAngleDeg + kSourceAngleToleranceDeg)
        return true;
    const double lineDy = dz / std::tan(kMaxSourceAngleDeg * kRadPerDeg);
    return dy > 0.0 && lineDy - dy <= kRoadPositionTolerance;
}

// The luminaires of one arrangement of the switching mode (or of none).
struct LineRecord {
    const CArr* arr = nullptr;
    std::vector<const CLum*> lums;
    bool line = false;
    // Per placement index: that copy of the line runs along the road.
    std::array<bool, kMaxLumPlacements> along{};
};

double FluxFactors(const CLumType* type) {
    return type ? type->GetFluxFactor() : 0.0;
}

bool NearlyParallel(const CVector3D& a, const CVector3D& b) {
    return 1.0 - std::fabs(static_cast<double>(a.Dot(b))) < kRoadAxisTolerance;
}

// Whether the luminaire is placed as the arrangement places its luminaires,
// with the same dimming in the switching mode.
bool MatchesArrangement(const CLum& lum, const CArr& arr, const CSwiModMemberList<CLum>& lums,
                        const CSwiModMemberList<CArr>& arrs) {
    const CPlacement& own = lum.GetPlacement(0);
    const CPlacement& pattern = arr.GetLumPlacement();
    const auto same = [](double a, double b) { return std::fabs(a - b) <= kLineAngleTolerance; };
    if (!same(own.GetRot(), pattern.GetRot()) || !same(own.GetTilt90(), pattern.GetTilt90()) ||
        !same(own.GetTilt0(), pattern.GetTilt0()) || !same(own.GetSpin(), pattern.GetSpin()))
        return false;
    const int16_t symmetry = lum.GetSymmetry();
    if (lum.GetLumType() != arr.GetLumType() || own.GetAimMode() != pattern.GetAimMode() ||
        symmetry != arr.GetSymmetry() || lum.GetQuantity() != arr.GetQuantity())
        return false;
    if ((symmetry == kMirrorX || symmetry == kMirrorXY) && lum.GetXOrigin() != arr.GetXOrigin())
        return false;
    if ((symmetry == kMirrorY || symmetry == kMirrorXY) && lum.GetYOrigin() != arr.GetYOrigin())
        return false;
    const int16_t flag = lums.GetFlagOf(&lum);
    if (flag != arrs.GetFlagOf(&arr))
        return false;
    return !flag || lums.GetLevelOf(&lum) == arrs.GetLevelOf(&arr);
}

// The height of the road-generated luminaires in the road frame: none
// generated gives 0, false when they do not all stand at one height.
bool GeneratedHeight(const CSwiModMemberList<CLum>& lums, const CPlacement& frame,
                     bool& anyGenerated, double& z0) {
    anyGenerated = false;
    z0 = 0.0;
    for (int16_t m = 0; m < lums.GetCount(); ++m) {
        const CLum& lum = *lums.GetAt(m);
        if (!lum.IsRoadGenerated())
            continue;
        for (int i = 0; i < lum.GetPlacementCount(); ++i) {
            const double z = frame.ToLocal(lum.GetPosition(i)).z;
            if (!anyGenerated) {
                anyGenerated = true;
                z0 = z;
            } else if (!(std::fabs(z - z0) <= kRoadPositionTolerance)) {
                return false;
            }
        }
    }
    return true;
}

// One record per arrangement member, the last for the other luminaires.
std::vector<LineRecord> LineRecordsOf(const CSwiModMemberList<CLum>& lums,
                                      const CSwiModMemberList<CArr>& arrs) {
    std::vector<LineRecord> records(static_cast<size_t>(arrs.GetCount()) + 1);
    for (int16_t a = 0; a < arrs.GetCount(); ++a) {
        LineRecord& r = records[static_cast<size_t>(a)];
        r.arr = arrs.GetAt(a);
        const int16_t kind = r.arr->GetKind();
        r.line = kind == static_cast<int16_t>(ArrKind::Line) ||
                 kind == static_cast<int16_t>(ArrKind::R1Line);
        r.along.fill(true);
    }
    for (int16_t m = 0; m < lums.GetCount(); ++m) {
        const CLum* lum = lums.GetAt(m);
        const int16_t a = lum->GetArrangement() ? arrs.Find(lum->GetArrangement()) : -1;
        records[a >= 0 ? static_cast<size_t>(a) : records.size() - 1].lums.push_back(lum);
    }
    return records;
}

// Which records are regular lines, and which of their copies run along the
// road; false when the installation has no threshold increment (a
// luminaire of another flux factor in a line, a road-generated arrangement
// that is no straight line along the road).
bool MarkRoadLines(std::vector<LineRecord>& records, double fluxFactor, const CPlacement& frame,
                   const CSwiModMemberList<CLum>& lums, const CSwiModMemberList<CArr>& arrs) {
    const CVector3D roadY = frame.VectorToWorld(CVector3D(0, 1, 0));
    for (size_t r = records.size(); r-- > 0;) {
        LineRecord& rec = records[r];
        const CArr* arr = rec.arr;
        rec.line = rec.line && arr && arr->GetLumPlacement().GetAimMode() == kAimByAngles &&
                   !(arr->IsRoadGenerated() && arr->GetSymmetry() != 0) &&
                   static_cast<size_t>(arr->GetCount1()) == rec.lums.size();
        for (size_t k = 0; k < rec.lums.size() && rec.line; ++k) {
            if (std::fabs(FluxFactors(rec.lums[k]->GetLumType()) - fluxFactor) >
                kFluxFactorTolerance)
                return false;
            rec.line = MatchesArrangement(*rec.lums[k], *arr, lums, arrs);
        }
        if (!arr)
            continue;
        const CVector3D a = arr->GetPlacement().VectorToWorld(CVector3D(1, 0, 0));
        const CVector3D mirrored(-a.x, a.y, a.z);
        const bool d0 = NearlyParallel(a, roadY), d1 = NearlyParallel(mirrored, roadY);
        if (rec.line)
            rec.along = {d0, d1, d1, d0};
        if (arr->IsRoadGenerated() && (!rec.line || !d0 || (arr->GetSymmetry() != 0 && !d1)))
            return false;
    }
    return true;
}

// Road-generated lines go on beyond the area, up to 500 m: the luminaires
// of the continuation join their line's record and the working members;
// they and their arrangements are kept in the two lists.
void ContinueRoadLines(std::vector<LineRecord>& records, double z0,
                       const CSwiModMemberList<CArr>& arrs, CSwiModMemberList<CLum>& working,
                       std::vector<std::unique_ptr<CArr>>& continuationArrs,
                       std::vector<std::unique_ptr<CLum>>& continuationLums) {
    for (LineRecord& rec : records) {
        if (!rec.line || !rec.arr->IsRoadGenerated())
            continue;
        const double s = rec.arr->GetSpacing1();
        if (!(s > 0.0))
            continue;
        const double n = rec.arr->GetCount1();
        const double k = std::max(4.0, std::trunc(5.0 * z0 / s));
        const double m = std::trunc(kContinuationM / s + k);
        const double room = static_cast<double>(kMaxListCount - working.GetCount());
        const double count = std::min({m - n, kMaxContinuationLums, room});
        if (!(count >= 1.0))
            continue;
        auto copy = std::make_unique<CArr>(*rec.arr);
        CPlacement start(rec.arr->GetPlacement().ToWorld(CVector3D(n * s, 0.0, 0.0)));
        start.CopyOrientation(rec.arr->GetPlacement());
        copy->SetPlacement(start);
        copy->SetLine(static_cast<int16_t>(count), static_cast<float>(s));
        CListLum generated;
        if (!copy->GenerateLums(generated))
            continue;
        const float level = arrs.GetLevelOf(rec.arr);
        const int16_t flag = arrs.GetFlagOf(rec.arr);
        while (!generated.IsEmpty()) {
            CLum* lum = generated.RemoveAt(0);
            continuationLums.emplace_back(lum);
            rec.lums.push_back(lum);
            working.Add(lum, level, flag);
        }
        continuationArrs.push_back(std::move(copy));
    }
}

} // namespace

void CCalc::CalcThresholdIncrement(int16_t subSources, int16_t mode, float maintenance,
                                   float lengthY, const CPlacement& frame,
                                   const CListObstacle& obstacles) {
    const CCalcDef& def = *m_definition;
    const CVector3D definitionObserver =
        def.GetObserver() ? def.GetObserver()->GetPosition() : CVector3D();
    SetThresholdIncrement(kNotComputed, definitionObserver);
    const CSwiMod* swiMod = def.GetSwiMod();
    if (!swiMod)
        return;
    const CSwiModMemberList<CLum>& lumMembers = swiMod->GetLums();
    const CSwiModMemberList<CArr>& arrMembers = swiMod->GetArrs();

    // 1. The road-generated luminaires stand at one height z0.
    bool anyGenerated = false;
    double z0 = 0.0;
    if (!GeneratedHeight(lumMembers, frame, anyGenerated, z0))
        return;

    // 2. The driver stands in front of the area, so that the luminaires of
    // the area are seen at most 20° above the horizontal.
    const CVector3D o = frame.ToLocal(definitionObserver);
    CVector3D eye = definitionObserver;
    if (anyGenerated) {
        const double h = o.z < z0 ? z0 - o.z : 0.0;
        const double y0 = -lengthY - h / std::tan(kMaxSourceAngleDeg * kRadPerDeg);
        eye = frame.ToWorld(CVector3D(o.x, y0, o.z));
        eye.Round();
        if (frame.ToLocal(eye).y > y0) {
            eye = frame.ToWorld(
                CVector3D(o.x, y0 - (1.4142135623730951 * 0.005 + kRoadAxisTolerance), o.z));
            eye.Round();
        }
    }
    SetThresholdIncrement(kNotComputed, eye);

    // 3. The installation's flux factors.
    if (lumMembers.GetCount() == 0)
        return;
    const double f = FluxFactors(lumMembers.GetAt(0)->GetLumType());
    if (!(f > 0.0))
        return;

    // 4. One record per arrangement member, the last for the others.
    std::vector<LineRecord> records = LineRecordsOf(lumMembers, arrMembers);

    // 5. and 6. Which records are regular lines, and which of their copies
    // run along the road.
    if (!MarkRoadLines(records, f, frame, lumMembers, arrMembers))
        return;

    // 7. The average luminance the veiling luminance is compared with.
    const double lav = m_average;
    if (!(lav > 0.0))
        return;

    // 8. Road-generated lines go on beyond the area. The generated
    // luminaires and their arrangements live until the end of the sum.
    CSwiModMemberList<CLum> working(lumMembers);
    std::vector<std::unique_ptr<CArr>> continuationArrs;
    std::vector<std::unique_ptr<CLum>> continuationLums;
    ContinueRoadLines(records, z0, arrMembers, working, continuationArrs, continuationLums);

    // 9. The veiling luminance of every line, nearest luminaire first.
    const CVector3D sight =
        frame.VectorToWorld(CVector3D(0.0, std::cos(kRadPerDeg), -std::sin(kRadPerDeg)));
    const CVector3D driver = frame.ToLocal(eye);
    std::vector<CVector3D> buffer(subSources ? kMaxSubSources : 1);
    double veiling = 0.0;
    for (size_t r = records.size(); r-- > 0;) {
        const LineRecord& rec = records[r];
        for (int q = kMaxLumPlacements - 1; q >= 0; --q) {
            const bool ordered = rec.line && rec.along[static_cast<size_t>(q)];
            // A line is taken nearest first: by y in the road frame, of equal
            // ones the later in the record first; anything else in order.
            std::vector<std::pair<double, const CLum*>> order;
            for (const CLum* lum : rec.lums)
                if (lum->GetPlacementCount() > q)
                    order.emplace_back(ordered ? frame.ToLocal(lum->GetPosition(q)).y : 0.0, lum);
            if (ordered) {
                std::reverse(order.begin(), order.end());
                std::stable_sort(order.begin(), order.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
            }
            double lineSum = 0.0;
            for (const auto& entry : order) {
                const CLum& lum = *entry.second;
                const double w =
                    10.0 / f * (working.GetFlagOf(&lum) ? working.GetLevelOf(&lum) : 1.0);
                const CVector3D p = frame.ToLocal(lum.GetPosition(q));
                double contribution = 0.0;
                if (VeilsTheView(static_cast<double>(p.y) - driver.y,
                                 static_cast<double>(p.z) - driver.z)) {
                    int count = 0;
                    uint32_t code = kCalcErrorNone;
                    if (!lum.LightTowards(q, eye, subSources, mode, obstacles, count, buffer.data(),
                                          0, code))
                        return;
                    double terms = 0.0;
                    if (!AddVeilingTerms(buffer.data(), count, sight, terms))
                        return;
                    contribution = w * terms;
                }
                if (ordered && lineSum > kLineSumFloor && contribution < kLineEndShare * lineSum)
                    break;
                lineSum += contribution;
            }
            veiling += lineSum;
        }
    }

    // 10. TI of the installation at flux factors and maintenance factor 1.
    const double factor = static_cast<double>(def.GetValueFactor()) * f * maintenance;
    const double ti = 65.0 * std::pow(factor, kTIExponent) * veiling / std::pow(lav, kTIExponent);
    SetThresholdIncrement(static_cast<float>(ti), eye);
}

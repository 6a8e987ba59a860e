//-----------------------------------------------------------------------------
// The glare figures at grid points: the veiling luminance that the
// luminaires cast in an observer's eye (kind 9), the glare rating GR of that
// observer (kind 10) and the unified glare rating UGR of an eye at every
// grid point looking along a room axis (kind 11).
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/numeric.h"
#include "calc/calculation.h"
#include "calc/parallel_items.h"
#include "calc/room.h"
#include "calc/room_indirect_light.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "calc/veiling_terms.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/guth_position_index.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

namespace {

// Lv = 10 Σ E / θ² with θ in degrees.
constexpr float kVeilingConstant = 10.0f;
// Glare rating: the environment's equivalent veiling luminance is
// 0.035 / π of the average illuminance times the reflectance; its power and
// the stand-in for an environment without light.
constexpr float kEnvironmentVeiling = 0.011140846f;
constexpr double kEnvironmentExponent = 0.8999999761581421;
constexpr double kNoEnvironment = kFloatEpsilon;
// GR = 27 + 24 log10(Lvl / Lve^0.9), shown from kMinGlareRating to
// kMaxGlareRating.
constexpr double kGrOffset = 27.0;
constexpr double kGrSlope = 24.0;
// UGR: a projected luminous area per light vector below this (m²) cannot be
// rated; the background luminance is the indirect illuminance over π.
constexpr double kMinLuminousArea = 1e-6;
constexpr float kAxisTolerance = kFloatEpsilon;

int16_t Fail(uint32_t& code, uint32_t error) {
    code = error;
    return 0;
}

// The grid and switching mode of the definition, points along both sides
// and value rows that match the grid; otherwise error 13.
bool HasRowsForGrid(const CCalc& calc, const float* const* values, uint32_t& code) {
    const CCalcDef& def = calc.GetDefinition();
    const CGrid* grid = def.GetGrid();
    if (!grid || !def.GetSwiMod()) {
        code = kCalcErrorIncomplete;
        return false;
    }
    // A grid without points along a side has no rows to fill or rate.
    const int nAB = grid->GetPointsAB(), nAC = grid->GetPointsAC();
    if (nAB <= 0 || nAC <= 0 || !values || nAB != calc.GetPointCountAB() ||
        nAC != calc.GetPointCountAC()) {
        code = kCalcErrorIncomplete;
        return false;
    }
    return true;
}

// The eye's viewing axis F and its right-hand axis S for a horizontal
// viewing direction along a room axis; +x for any other direction.
void ViewingAxes(const CVector3D& d, CVector3D& forward, CVector3D& right) {
    const auto near = [](float v, float target) { return std::fabs(v - target) <= kAxisTolerance; };
    forward = CVector3D(1, 0, 0), right = CVector3D(0, -1, 0);
    if (near(d.x, 1.0f))
        return;
    if (near(d.x, -1.0f))
        forward = CVector3D(-1, 0, 0), right = CVector3D(0, 1, 0);
    else if (near(d.y, 1.0f))
        forward = CVector3D(0, 1, 0), right = CVector3D(1, 0, 0);
    else if (near(d.y, -1.0f))
        forward = CVector3D(0, -1, 0), right = CVector3D(-1, 0, 0);
}

} // namespace

int16_t CCalc::CalcVeilingLuminance(int16_t subSources, int16_t mode, float maintenance,
                                    const CListObstacle& obstacles, const CalcProgress& progress,
                                    float* const* values, uint32_t& code) {
    code = kCalcErrorNone;
    if (!HasRowsForGrid(*this, values, code))
        return 0;
    const CCalcDef& def = *m_definition;
    const CGrid& grid = *def.GetGrid();
    const CSwiModMemberList<CLum>& members = def.GetSwiMod()->GetLums();
    const int nAB = grid.GetPointsAB(), nAC = grid.GetPointsAC();
    for (int j = 0; j < nAC; ++j)
        std::fill(values[j], values[j] + nAB, 0.0f);
    std::vector<CVector3D> buffer(subSources ? kMaxSubSources : 1);
    // The observer's eye, as placed (no height added).
    const CObserver* observer = def.GetObserver();
    const CVector3D eye = observer ? observer->GetPosition() : CVector3D();
    const CVector3D up(0.0f, 0.0f, def.GetHeight());
    const int16_t count = members.GetCount();

    for (int16_t m = 0; m < count; ++m) {
        const CLum* lum = members.GetAt(m);
        float k = def.GetValueFactor() * maintenance * kVeilingConstant;
        if (members.GetFlag(m))
            k *= members.GetLevel(m);
        if (progress && !progress(static_cast<float>(m) / static_cast<float>(count)))
            return Fail(code, kCalcErrorStopped);
        if (!lum)
            continue;
        for (int n = 0; n < lum->GetPlacementCount(); ++n) {
            int lights = 0;
            if (!lum->LightTowards(n, eye, subSources, mode, obstacles, lights, buffer.data(), 0,
                                   code))
                return 0;
            for (int j = 0; j < nAC; ++j) {
                for (int i = 0; i < nAB; ++i) {
                    CVector3D sight = grid.GetPoint(i, j) + up - eye;
                    sight.Normalize();
                    double sum = 0.0;
                    if (!AddVeilingTerms(buffer.data(), lights, sight, sum))
                        return Fail(code, kCalcErrorNearLineOfSight);
                    values[j][i] += static_cast<float>(k * sum);
                }
            }
        }
    }
    if (progress && !progress(1.0f))
        return Fail(code, kCalcErrorStopped);
    return 1;
}

int16_t CCalc::CalcGlareRating(int16_t subSources, int16_t mode, float maintenance,
                               const CListObstacle& obstacles, const CalcProgress& progress,
                               const CalcStep& step, float* const* values, uint32_t& code) {
    code = kCalcErrorNone;
    if (!HasRowsForGrid(*this, values, code))
        return 0;
    // First pass: the illuminance on the grid, for the environment's share.
    if (!CalcGridValues(subSources, mode, maintenance, obstacles, progress, values, code))
        return 0;
    const CCalcDef& def = *m_definition;
    const int nAB = def.GetGrid()->GetPointsAB(), nAC = def.GetGrid()->GetPointsAC();
    // Every grid point counts, excluded ones too; a grid without points has
    // no light.
    double sum = 0.0;
    for (int j = 0; j < nAC; ++j)
        for (int i = 0; i < nAB; ++i)
            sum += values[j][i];
    const long points = static_cast<long>(std::max(nAB, 0)) * std::max(nAC, 0);
    const float average = points > 0 ? static_cast<float>(sum / points) : 0.0f;
    const float environment = average * def.GetReflectance() * kEnvironmentVeiling;
    if (step)
        step(def);

    // Second pass: the luminaires' veiling luminance replaces the values.
    if (!CalcVeilingLuminance(subSources, mode, maintenance, obstacles, progress, values, code))
        return 0;
    const double reference =
        environment == 0.0f ? kNoEnvironment : std::pow(environment, kEnvironmentExponent);
    for (int j = 0; j < nAC; ++j) {
        for (int i = 0; i < nAB; ++i) {
            float& v = values[j][i];
            if (v != 0.0f)
                v = static_cast<float>(kGrOffset + kGrSlope * std::log10(v / reference));
            v = std::clamp(v, kMinGlareRating, kMaxGlareRating);
        }
    }
    return 1;
}

int16_t CCalc::CalcUGR(int16_t subSources, int16_t mode, float maintenance,
                       const CalcProgress& progress, float* const* values, uint32_t& code) {
    code = kCalcErrorNone;
    if (!HasRowsForGrid(*this, values, code))
        return 0;
    const CCalcDef& def = *m_definition;
    const CGrid& grid = *def.GetGrid();
    CSwiMod& swiMod = *def.GetSwiMod();
    // The background luminance is the room's indirect light: no room, no
    // rating. The engine has solved the room already for a definition that
    // asks for indirect light; any other gets it solved here.
    const CRoomResults* results = swiMod.GetRoomResults();
    CRoom* room = results ? results->GetRoom() : nullptr;
    if (!room)
        return Fail(code, kCalcErrorNoRoom);
    if (!room->SolveInterReflection(swiMod, subSources, maintenance, progress, code))
        return 0;
    const CRoomIndirectLight indirect(*room, swiMod);

    CVector3D forward, right;
    ViewingAxes(def.GetDirection(), forward, right);
    const CVector3D upward(0.0f, 0.0f, 1.0f);
    // Obstacles do not hide glare sources.
    const CListObstacle noObstacles;
    const CSwiModMemberList<CLum>& members = swiMod.GetLums();
    const int nAB = grid.GetPointsAB(), nAC = grid.GetPointsAC();
    const int64_t total = int64_t{std::max(nAB, 0)} * std::max(nAC, 0);
    const CVector3D up(0.0f, 0.0f, def.GetHeight());
    // The placements' transforms are made now: the threads only read them.
    int64_t placements = 0;
    for (int16_t m = 0; m < members.GetCount(); ++m)
        if (const CLum* lum = members.GetAt(m))
            for (int n = 0; n < lum->GetPlacementCount(); ++n, ++placements)
                lum->GetPlacement(n).PrepareMatrices();

    // Every eye is independent: the threads share the points out.
    const CParallelItems run(total, std::max<int64_t>(placements, 1));
    std::vector<std::vector<CVector3D>> buffers(
        static_cast<size_t>(run.Threads()),
        std::vector<CVector3D>(subSources ? kMaxSubSources : 1));
    auto report = EveryFourthPointReport(progress, total);
    const auto body = [&](int64_t item, int thread, int64_t, ItemFailure& failure) {
        const int j = static_cast<int>(item / nAB), i = static_cast<int>(item % nAB);
        const CVector3D eye = grid.GetPoint(i, j) + up;
        float& value = values[j][i];
        value = 0.0f;
        CVector3D* buffer = buffers[static_cast<size_t>(thread)].data();
        double sum = 0.0;
        for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0; --m) {
            const CLum* lum = members.GetAt(m);
            if (!lum)
                continue;
            const float w = (members.GetFlag(m) ? members.GetLevel(m) : 1.0f) * maintenance;
            for (int n = lum->GetPlacementCount() - 1; n >= 0; --n) {
                int lights = 0;
                uint32_t lightCode = kCalcErrorNone;
                // Each sub-source is taken below as an equal part of the
                // luminous area: no graded cells.
                if (!lum->LightTowards(n, eye, subSources, mode, noObstacles, lights, buffer, 0,
                                       lightCode, NearArea::Refused)) {
                    failure = {item, lightCode};
                    return false;
                }
                if (lights == 0)
                    continue;
                const CPlacement& placement = lum->GetPlacement(n);
                const CLumDat& dat = *lum->GetLumType()->GetLumDat();
                const CLumShape& shape = dat.GetOpticalShape();
                // The eye seen from the luminaire.
                const CVector3D t = placement.ToLocal(eye);
                for (int e = 0; e < lights; ++e) {
                    const CVector3D& q = buffer[e];
                    const float ahead = -q.Dot(forward);
                    if (!(ahead > 0.0f))
                        continue;
                    const double p =
                        GuthPositionIndex(-q.Dot(upward) / ahead, -q.Dot(right) / ahead);
                    if (!(p > 0.0))
                        continue;
                    const double illuminance = q.Length();
                    // Distance and direction from the source to the eye: from
                    // the luminaire's centre for a point source, from the
                    // sub-source (in the luminaire's plane) otherwise.
                    double r = t.Length();
                    CVector3D towardsEye = t;
                    if (lights > 1) {
                        const CVector3D local = placement.VectorToLocal(q);
                        if (!(std::fabs(local.z) < kAxisTolerance)) {
                            const float scale = t.z / local.z;
                            r = local.Length() * scale;
                            towardsEye = local * scale;
                        }
                    }
                    const double gamma = SafeAcos(-towardsEye.z / r);
                    const double c = (towardsEye.x == 0.0f && towardsEye.y == 0.0f)
                                         ? 0.0
                                         : std::atan2(-towardsEye.x, towardsEye.y) + kPi;
                    const double area = shape.GetProjectedArea(c, gamma) / lights;
                    if (area < kMinLuminousArea) {
                        // A type without a luminous area can never be
                        // rated; an area seen edge-on can, from elsewhere.
                        failure = {item, dat.HasLuminousArea() ? kCalcErrorTinyLuminousArea
                                                               : kCalcErrorNoLuminousArea};
                        return false;
                    }
                    const double root = r * illuminance * w / p;
                    sum += root * root / area;
                }
            }
        }
        const double background = indirect.At(eye, def.GetDirection()) * kInvPi;
        if (sum > 0.0 && background > 0.0) {
            const double ugr = 8.0 * std::log10(0.25 * sum / background);
            if (ugr > 0.0)
                value = static_cast<float>(ugr);
        }
        return true;
    };
    if (!run.Run(
            report, [](int64_t item) { return item; }, body, code))
        return 0;
    if (progress && !progress(1.0f))
        return Fail(code, kCalcErrorStopped);
    return 1;
}

const CLumType* LumTypeWithoutLuminousArea(const CSwiMod& mode) {
    const CSwiModMemberList<CLum>& members = mode.GetLums();
    for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0; --m) {
        const CLum* lum = members.GetAt(m);
        const CLumType* type = lum ? lum->GetLumType() : nullptr;
        if (type && type->GetLumDat() && !type->GetLumDat()->HasLuminousArea())
            return type;
    }
    return nullptr;
}

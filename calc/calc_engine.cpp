//-----------------------------------------------------------------------------
// The calculation engine: checks a calculation's definition, computes the
// value of every grid point from the switching mode's luminaires, then the
// statistics. The points are shared among the worker threads; progress is
// reported after every fourth point the calling thread computes, and the
// progress function can stop the run.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/parallel_items.h"
#include "calc/point_terms.h"
#include "calc/room.h"
#include "calc/room_indirect_light.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max(); // 3.4028235e38

// The room of the switching mode's results; null without a room.
CRoom* RoomOf(const CSwiMod& mode) {
    const CRoomResults* results = mode.GetRoomResults();
    return results ? results->GetRoom() : nullptr;
}

// The grid's points as CGrid::GetPoint computes them, A plus the offset
// along AB plus the offset along AC, with the first sum of every column
// found once and the second once per row: no division per point.
class GridPoints {
public:
    explicit GridPoints(const CGrid& grid)
        : m_a(grid.GetPointA()), m_ac(grid.GetPointC() - m_a), m_nAB(grid.GetPointsAB()),
          m_nAC(grid.GetPointsAC()), m_columns(static_cast<size_t>(std::max(m_nAB, 0))) {
        const CVector3D ab = grid.GetPointB() - m_a;
        for (int i = 0; i < m_nAB; ++i) {
            CVector3D p = m_a;
            if (m_nAB > 1)
                p += ab * (static_cast<float>(i) / static_cast<float>(m_nAB - 1));
            m_columns[static_cast<size_t>(i)] = p;
        }
    }
    // The offset along AC of row j; then the point of column i in it.
    CVector3D RowOffset(int j) const {
        if (m_nAC <= 1)
            return {};
        return m_ac * (static_cast<float>(j) / static_cast<float>(m_nAC - 1));
    }
    CVector3D Point(int i, const CVector3D& rowOffset) const {
        CVector3D p = m_columns[static_cast<size_t>(i)];
        if (m_nAC > 1)
            p += rowOffset;
        return p;
    }

private:
    CVector3D m_a, m_ac;
    int m_nAB, m_nAC;
    std::vector<CVector3D> m_columns;
};

int16_t Fail(uint32_t& code, uint32_t error) {
    code = error;
    return 0;
}

} // namespace

int16_t CCalc::Calculate(int16_t subSources, int16_t mode, float maintenance,
                         const CListObstacle& obstacles, const CalcProgress& progress,
                         const CalcStep& step, uint32_t& code) {
    code = kCalcErrorNone;
    if (m_resultsValid)
        return 1;
    const CCalcDef& def = *m_definition;
    const CGrid* grid = def.GetGrid();
    CSwiMod* swiMod = def.GetSwiMod();
    if (!grid || !swiMod)
        return Fail(code, kCalcErrorIncomplete);
    CRoom* room = RoomOf(*swiMod);
    if (room && !room->ContainsGrid(*grid, def.GetHeight()))
        return Fail(code, kCalcErrorOutsideRoom);
    if (!def.CheckOwnObserver(code) || !def.CheckIndirect(grid, code))
        return 0;
    // Indirect light: the room's solution for this switching mode first.
    if (def.GetResultType() != static_cast<int16_t>(ResultType::Direct) && room &&
        !room->SolveInterReflection(*swiMod, subSources, maintenance, progress, code))
        return 0;
    PrepareResults();

    float* const* values = GetValues();
    int16_t ok = 0;
    switch (static_cast<CalcKind>(def.GetKind())) {
    case CalcKind::IlluminanceOnFace:
    case CalcKind::IlluminanceOnBack:
    case CalcKind::Illuminance:
    case CalcKind::SemiCylindrical:
    case CalcKind::Hemispherical:
    case CalcKind::IlluminanceToObserver:
    case CalcKind::SemiCylToObserver:
    case CalcKind::HemisphericalToObserver:
    case CalcKind::RoadLuminance:
        ok = CalcGridValues(subSources, mode, maintenance, obstacles, progress, values, code);
        break;
    case CalcKind::VeilingLuminance:
        ok = CalcVeilingLuminance(subSources, mode, maintenance, obstacles, progress, values, code);
        break;
    case CalcKind::GlareRating:
        ok =
            CalcGlareRating(subSources, mode, maintenance, obstacles, progress, step, values, code);
        break;
    case CalcKind::UnifiedGlareRating:
        ok = CalcUGR(subSources, mode, maintenance, progress, values, code);
        break;
    case CalcKind::DiffuseLuminance:
        ok = CalcDiffuseLuminance(subSources, mode, maintenance, obstacles, progress, values, code);
        break;
    default:
        // An unknown kind: no result, no error.
        return 0;
    }
    if (!ok)
        return 0;
    MarkResultsValid();
    UpdatePlotData(0, 0);
    ComputeStatistics();
    if (def.GetKind() == static_cast<int16_t>(CalcKind::RoadLuminance))
        CalcRoadLuminance(subSources, mode, maintenance, obstacles);
    return 1;
}

int16_t CCalc::CalcGridValues(int16_t subSources, int16_t mode, float maintenance,
                              const CListObstacle& obstacles, const CalcProgress& progress,
                              float* const* values, uint32_t& code) {
    code = kCalcErrorNone;
    const CCalcDef& def = *m_definition;
    const CGrid* grid = def.GetGrid();
    const CSwiMod* swiMod = def.GetSwiMod();
    if (!grid || !swiMod)
        return Fail(code, kCalcErrorIncomplete);
    const bool direct = def.GetResultType() != static_cast<int16_t>(ResultType::Indirect);
    const CRoom* room =
        def.GetResultType() != static_cast<int16_t>(ResultType::Direct) ? RoomOf(*swiMod) : nullptr;

    const int nAB = grid->GetPointsAB(), nAC = grid->GetPointsAC();
    // Rows that do not match the grid would be written past their ends.
    if (nAB > 0 && nAC > 0 && (!values || nAB != m_pointsAB || nAC != m_pointsAC))
        return Fail(code, kCalcErrorIncomplete);
    const int64_t total = int64_t{std::max(nAB, 0)} * std::max(nAC, 0);
    const CObserver* observer = def.GetObserver();
    const CVector3D eye = observer ? observer->GetPosition() : CVector3D();
    const CVector3D up(0.0f, 0.0f, def.GetHeight());
    const CSwiModMemberList<CLum>& members = swiMod->GetLums();
    const float factor = def.GetValueFactor();
    // Every placement of every luminaire prepared once, not per point:
    // member m's sources start at m × kMaxLumPlacements.
    const int16_t memberCount = direct ? members.GetCount() : int16_t(0);
    std::vector<CLightSource> sources(static_cast<size_t>(std::max<int16_t>(memberCount, 0)) *
                                      kMaxLumPlacements);
    std::vector<int> sourceCounts(static_cast<size_t>(std::max<int16_t>(memberCount, 0)));
    for (int16_t m = 0; m < memberCount; ++m) {
        CLightSource* own = &sources[static_cast<size_t>(m) * kMaxLumPlacements];
        const int count = PrepareLightSources(*members.GetAt(m), own);
        sourceCounts[static_cast<size_t>(m)] = count;
        if (def.GetFixedDirection() == 1)
            for (int n = 0; n < count; ++n)
                own[n].FixPlaneDirection(def.GetDirection());
    }

    // The obstacles' transforms are made now: the threads only read them.
    obstacles.PrepareTransforms();
    const CPointTerms terms(def);
    const GridPoints points(*grid);
    std::optional<CRoomIndirectLight> indirect;
    if (room)
        indirect.emplace(*room, *swiMod);
    int64_t sourceCount = 0;
    for (int count : sourceCounts)
        sourceCount += count;
    // Points are independent: the threads share them out, each point
    // summed over the luminaires in the one order.
    const CParallelItems run(total, direct ? std::max<int64_t>(sourceCount, 1) : 1);
    std::vector<std::vector<CVector3D>> buffers(static_cast<size_t>(run.Threads()));
    for (auto& buffer : buffers)
        buffer.resize(subSources ? kMaxSubSources : 1);
    auto report = EveryFourthPointReport(progress, total);
    const auto body = [&](int64_t item, int thread, int64_t, ItemFailure& failure) {
        const int j = static_cast<int>(item / nAB), i = static_cast<int>(item % nAB);
        const CVector3D p = points.Point(i, points.RowOffset(j)) + up;
        // Summed in a register, stored once.
        float value = 0.0f;
        if (direct) {
            uint32_t pointCode = kCalcErrorNone;
            if (!MembersPointValue(terms, members, sources.data(), sourceCounts.data(), value, p,
                                   eye, subSources, mode, obstacles,
                                   buffers[static_cast<size_t>(thread)].data(), pointCode)) {
                failure = {item, pointCode};
                return false;
            }
            value *= maintenance;
        }
        if (indirect)
            value += indirect->At(p, def.GetDirection());
        value *= factor;
        values[j][i] = value;
        return true;
    };
    if (!run.Run(
            report, [](int64_t item) { return item; }, body, code))
        return 0;
    if (progress && !progress(1.0f))
        return Fail(code, kCalcErrorStopped);
    return 1;
}

int16_t CCalc::CalcDiffuseLuminance(int16_t subSources, int16_t mode, float maintenance,
                                    const CListObstacle& obstacles, const CalcProgress& progress,
                                    float* const* values, uint32_t& code) {
    if (!CalcGridValues(subSources, mode, maintenance, obstacles, progress, values, code))
        return 0;
    const double k = m_definition->GetReflectance() * kInvPi;
    for (int j = 0; j < m_pointsAC; ++j)
        for (int i = 0; i < m_pointsAB; ++i)
            values[j][i] = static_cast<float>(values[j][i] * k);
    return 1;
}

void CCalc::ComputeStatistics() {
    long double sum = 0.0L;
    long count = 0;
    float minimum = kFloatMax, maximum = -kFloatMax;
    const CGrid* grid = m_definition->GetGrid();
    // A grid without shapes includes every point: no test per point.
    const CGrid* cut = grid && !grid->GetShapes().IsEmpty() ? grid : nullptr;
    for (int j = 0; j < m_pointsAC; ++j) {
        for (int i = 0; i < m_pointsAB; ++i) {
            if (cut && !cut->IsPointIncluded(i, j))
                continue;
            const float v = m_rows[static_cast<size_t>(j)][i];
            if (v > maximum)
                maximum = v;
            if (v < minimum)
                minimum = v;
            sum += v;
            ++count;
        }
    }
    const float average = count ? static_cast<float>(sum / count) : 0.0f;
    SetStatistics(average, minimum, maximum);
}

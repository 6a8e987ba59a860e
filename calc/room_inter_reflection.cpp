//-----------------------------------------------------------------------------
// The room's inter-reflection: the patch matrix from analytic form factors,
// the direct illuminance of the patches, the radiosity solve per switching
// mode, the indirect light at a point and the room's UGR by the table
// method. docs/dev/inter_reflection.md describes the solver.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "base/numbers.h"
#include "calc/form_factors.h"
#include "calc/laspack.h"
#include "calc/parallel_items.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/room_surfaces.h"
#include "calc/switching_mode.h"
#include "model/light_source.h"
#include "model/luminaire.h"
#include "photometry/array_nxm.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/room_ugr.h"

namespace {

constexpr float kEps = kFloatEpsilon;
constexpr float kInvPiF = static_cast<float>(kInvPi);
// Sample cells of a patch along one side in the direct-light pass: at most
// half a metre each, and from 2 to 15.
constexpr double kSamplesPerMetre = 2.0;
constexpr int16_t kMinSamples = 2;
constexpr int16_t kMaxSamples = 15;
// Progress of the direct pass: about a hundred reports, every 2 to 100 patches.
constexpr int64_t kProgressReports = 100;
constexpr int64_t kMinProgressStep = 2;
constexpr int64_t kMaxProgressStep = 100;
// A patch listens for Cancel after every so many sources (each up to
// kMaxSamples² light evaluations).
constexpr int64_t kSourcesBetweenPolls = 16;
// The direct pass looks the intensities up with bilinear interpolation.
constexpr int16_t kBilinear = 1;
// Iterations of the patch solve: at least this many, and at least one per
// unknown, so that a large room is not cut short.
constexpr int kMinIterations = 100;
// Relaxation handed to the iteration; used only by preconditioners.
constexpr double kRelaxation = 1.2;
// A form factor between two rectangles costs about as much as this many
// light evaluations.
constexpr int64_t kFactorCost = 8;
// The table UGR: eye height above the floor (m), and the room must be
// higher than it.
constexpr float kEyeHeightM = 1.2f;

CVector3D AxisVector(int axis, double length) {
    return CVector3D(axis == 0 ? length : 0.0, axis == 1 ? length : 0.0, axis == 2 ? length : 0.0);
}

bool IsNearAngle(double angle, double target) {
    return std::fabs(angle - target) < kEps;
}

// A placement turned only about the vertical axis by a multiple of π/2.
bool IsUpright(const CPlacement& p) {
    if (std::fabs(p.GetTilt0()) >= kEps || std::fabs(p.GetTilt90()) >= kEps ||
        std::fabs(p.GetSpin()) >= kEps)
        return false;
    // Stored angles lie in (-π, π]; -π/2 is the turn of 3π/2.
    double rot = std::fmod(p.GetRot(), 2.0 * kPi);
    if (rot < 0.0)
        rot += 2.0 * kPi;
    for (double quarter : {0.0, 0.5 * kPi, kPi, 1.5 * kPi, 2.0 * kPi})
        if (IsNearAngle(rot, quarter))
            return true;
    return false;
}

} // namespace

int16_t RoomSampleCells(float side, int32_t divisions) {
    if (divisions < 1 || !std::isfinite(side))
        return kMinSamples;
    const double cells = std::ceil(kSamplesPerMetre * side / divisions);
    return static_cast<int16_t>(std::clamp<double>(cells, kMinSamples, kMaxSamples));
}

// --- the patch matrix --------------------------------------------------------------------

int16_t CRoom::BuildPatchMatrix(const CalcProgress& progress, uint32_t& code) {
    code = kCalcErrorNone;
    if (HasSolution())
        return 1;
    const bool finite =
        std::isfinite(m_width) && std::isfinite(m_length) && std::isfinite(m_height);
    if (!HasDimensions() || !finite || m_nx < 1 || m_ny < 1 || m_nz < 1 ||
        m_patchCount > kMaxRoomPatches) {
        code = kCalcErrorNoRoom;
        return 0;
    }
    m_sx = RoomSampleCells(m_width, m_nx);
    m_sy = RoomSampleCells(m_length, m_ny);
    m_sz = RoomSampleCells(m_height, m_nz);
    if (m_patchCount != m_allocated && !AllocatePatches(m_patchCount)) {
        code = kCalcErrorNoRoom;
        return 0;
    }
    if (!FillPatchMatrix(progress)) {
        // Half a matrix is no solution: the next build starts afresh.
        FreePatches();
        code = kCalcErrorStopped;
        return 0;
    }
    return 1;
}

namespace {

// The progress of the matrix build, counted in form factors and reported on
// the calling thread every kPatchFactorsPerReport.
class FactorProgress {
public:
    FactorProgress(const CalcProgress& progress, int64_t total)
        : m_progress(progress), m_total(std::max<int64_t>(total, 1)) {}

    // A run over `count` items of `factorsPerItem` factors each; false
    // when stopped. compute(item) computes an item's factors.
    template <class Compute>
    bool Share(int64_t count, int64_t factorsPerItem, const Compute& compute) {
        const CParallelItems run(count, factorsPerItem * kFactorCost);
        const auto report = [&](int64_t done) { return Report(m_done + done * factorsPerItem); };
        const auto body = [&](int64_t item, int, int64_t, ItemFailure&) {
            compute(item);
            return true;
        };
        uint32_t code = kCalcErrorNone;
        if (!run.Run(
                report, [](int64_t item) { return item; }, body, code))
            return false;
        m_done += count * factorsPerItem;
        return true;
    }

    // The last report, of the whole build.
    bool Finish() { return !m_progress || m_progress(1.0f) != 0; }

private:
    bool Report(int64_t done) {
        if (!m_progress || done - m_reported < kPatchFactorsPerReport)
            return true;
        m_reported = done;
        return m_progress(static_cast<float>(done) / static_cast<float>(m_total)) != 0;
    }

    const CalcProgress& m_progress;
    const int64_t m_total;
    // Factors of the runs finished, and at the last report.
    int64_t m_done = 0;
    int64_t m_reported = 0;
};

} // namespace

bool CRoom::FillPatchMatrix(const CalcProgress& progress) {
    CPatchMatrix& m = m_matrix->Patches;
    m.SetLayout(m_nx, m_ny, m_nz);
    const double dx = static_cast<float>(m_width / m_nx);
    const double dy = static_cast<float>(m_length / m_ny);
    const double dz = static_cast<float>(m_height / m_nz);
    const auto f = [](double v) { return static_cast<float>(v); };
    const int64_t nx = m_nx, ny = m_ny, nz = m_nz;
    FactorProgress share(progress, nx * ny + ny * nz + nx * nz + 3 * nx * ny * nz);

    // Reference pairs: one patch in the corner of a surface, the other
    // anywhere on the opposite or adjacent surface. Positions are relative
    // to the room's corner. Opposite surfaces: patch (u, v) of sizes du × dv
    // on the far one, at the distance between the two. Every factor is
    // computed on its own: the threads share them out.
    const auto opposite = [&](int32_t nu, int32_t nv, double du, double dv, double distance,
                              float& (CPatchMatrix::*value)(int32_t, int32_t)) {
        return share.Share(int64_t{nu} * nv, 1, [&](int64_t item) {
            const auto u = static_cast<int32_t>(item % nu), v = static_cast<int32_t>(item / nu);
            (m.*value)(u, v) = f(RectToRectExchangeParallel(0, dv, 0, du, v * dv, (v + 1) * dv,
                                                            u * du, (u + 1) * du, distance));
        });
    };
    if (!opposite(m_nx, m_ny, dx, dy, m_height, &CPatchMatrix::FloorCeiling) ||
        !opposite(m_ny, m_nz, dy, dz, m_width, &CPatchMatrix::LeftRight) ||
        !opposite(m_nx, m_nz, dx, dz, m_length, &CPatchMatrix::FrontBack))
        return false;
    const bool perpendicular = share.Share(nx * ny, 3 * nz, [&](int64_t item) {
        const auto i = static_cast<int32_t>(item / ny), j = static_cast<int32_t>(item % ny);
        for (int32_t k = 0; k < m_nz; ++k) {
            // Floor (i, 0) and left wall (j, k).
            m.FloorLeft(i, j, k) = f(RectToRectExchangePerpendicular(
                i * dx, (i + 1) * dx, 0, dy, j * dy, (j + 1) * dy, k * dz, (k + 1) * dz));
            // Floor (0, j) and front wall (i, k).
            m.FloorFront(j, i, k) = f(RectToRectExchangePerpendicular(
                j * dy, (j + 1) * dy, 0, dx, i * dx, (i + 1) * dx, k * dz, (k + 1) * dz));
            // Left wall (j, 0) and front wall (i, k).
            m.LeftFront(j, i, k) = f(RectToRectExchangePerpendicular(
                j * dy, (j + 1) * dy, 0, dz, k * dz, (k + 1) * dz, i * dx, (i + 1) * dx));
        }
    });
    if (!perpendicular)
        return false;

    FillPatchReflectances(m_patchReflectances.data());
    FillPatchAreas(m_patchAreas.data());
    for (int32_t p = 0; p < m_patchCount; ++p)
        m.Diagonal(p) =
            m_patchAreas[static_cast<size_t>(p)] / m_patchReflectances[static_cast<size_t>(p)];
    return share.Finish();
}

double SolvePatchSystem(QMatrix* matrix, int32_t n, const float* rhs, const float* start,
                        double* out, const CalcProgress& progress, float done) {
    const size_t dim = static_cast<size_t>(std::max(n, 0));
    Vector xx, bb;
    V_Constr(&xx, "xx", dim, Normal, True);
    V_Constr(&bb, "bb", dim, Normal, True);
    for (size_t i = 1; i <= dim; ++i) {
        V_SetCmp(&xx, i, start[i - 1]);
        V_SetCmp(&bb, i, rhs[i - 1]);
    }
    SetRTCAccuracy(kPatchSystemAccuracy);
    if (progress)
        SetRTCIterationCheck([&progress, done] { return progress(done) != 0; });
    CGIter(matrix, &xx, &bb, std::max(kMinIterations, n), nullptr, kRelaxation);
    SetRTCIterationCheck({});
    const bool stopped = GetLastIterStopped();
    if (!stopped) {
        for (size_t i = 1; i <= dim; ++i)
            out[i - 1] = V_GetCmp(&xx, i);
    }
    V_Destr(&xx);
    V_Destr(&bb);
    return stopped ? HUGE_VAL : GetLastAccuracy();
}

// --- one switching mode -------------------------------------------------------------------

namespace {

// A placement of a member as the direct pass uses it: its light, its
// factor and, per surface, whether the surface's points are plane points
// of it, whether the type sends no light towards any of it (a downlight's
// ceiling: its patches are not visited), how far its luminous area is
// from it and beyond what distance its patches' samples are proved.
struct DirectSource {
    CLightSource light;
    float factor;
    std::array<int16_t, kRoomSurfaces> planePoint;
    std::array<bool, kRoomSurfaces> dark;
    std::array<double, kRoomSurfaces> clearance;
    std::array<double, kRoomSurfaces> resolvedBeyond;
};

// The larger side of a surface's sample cells.
double SampleCell(const RoomSurface& f) {
    return std::max(f.stepFirst / f.subFirst, f.stepSecond / f.subSecond);
}

AxisRectangle WholeSurface(const RoomSurface& f) {
    AxisRectangle whole;
    whole.normalAxis = f.normalAxis;
    whole.normalSign = f.normalSign;
    for (int a = 0; a < 3; ++a)
        whole.lo[a] = whole.hi[a] = f.corner[a];
    whole.hi[f.first] += f.nFirst * f.stepFirst;
    whole.hi[f.second] += f.nSecond * f.stepSecond;
    return whole;
}

// The bands of the members' intensities, one per data set: the sources
// keep pointers to them.
struct IntensityBands {
    explicit IntensityBands(const CSwiModMemberList<CLum>& members) {
        for (int16_t m = 0; m < members.GetCount(); ++m) {
            const CLum* lum = members.GetAt(m);
            const CLumDat* dat =
                lum && lum->GetLumType() ? lum->GetLumType()->GetLumDat() : nullptr;
            if (dat && std::find(dataSets.begin(), dataSets.end(), dat) == dataSets.end())
                dataSets.push_back(dat);
        }
        bands.reserve(dataSets.size());
        for (const CLumDat* dat : dataSets)
            bands.emplace_back(*dat);
    }
    const CIntensityBand* Of(const CLum& lum) const {
        const CLumDat* dat = lum.GetLumType() ? lum.GetLumType()->GetLumDat() : nullptr;
        const auto at = std::find(dataSets.begin(), dataSets.end(), dat);
        return at == dataSets.end() ? nullptr : &bands[static_cast<size_t>(at - dataSets.begin())];
    }

    std::vector<const CLumDat*> dataSets;
    std::vector<CIntensityBand> bands;
};

// Every placement of every member, in the order the sums take: members
// from the last to the first, placements from the last to the first.
std::vector<DirectSource> DirectSources(const CSwiModMemberList<CLum>& members,
                                        const std::array<RoomSurface, kRoomSurfaces>& surfaces,
                                        const IntensityBands& bands, int16_t subSources,
                                        float maintenance) {
    std::vector<DirectSource> sources;
    for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0; --m) {
        const CLum* lum = members.GetAt(m);
        if (!lum)
            continue;
        const float factor = members.GetFlag(m) ? maintenance * members.GetLevel(m) : maintenance;
        for (int n = lum->GetPlacementCount() - 1; n >= 0; --n) {
            DirectSource source{CLightSource(*lum, n), factor, {}, {}, {}, {}};
            if (const CIntensityBand* band = bands.Of(*lum))
                source.light.SetIntensityBand(band);
            for (size_t s = 0; s < kRoomSurfaces; ++s) {
                const AxisRectangle whole = WholeSurface(surfaces[s]);
                source.planePoint[s] =
                    source.light.IsAlongAxis(AxisVector(whole.normalAxis, whole.normalSign));
                source.dark[s] = source.light.IsDarkTowards(whole);
                source.clearance[s] = source.light.SurfaceClearance(whole, subSources);
                source.resolvedBeyond[s] =
                    source.dark[s] ? HUGE_VAL
                                   : source.light.SamplesResolveBeyond(whole, subSources,
                                                                       SampleCell(surfaces[s]));
            }
            sources.push_back(source);
        }
    }
    return sources;
}

// One patch of a surface: its rectangle, its inward normal and the centres
// of its sample cells.
struct DirectPatch {
    int surface = 0;
    AxisRectangle rect;
    CVector3D normal;
    const CVector3D* points = nullptr;
    int count = 0;
    double cell = 0.0; // the larger side of a sample cell
    double area = 0.0;
};

DirectPatch PatchOf(const RoomSurface& f, int surface, int32_t index, CVector3D* points) {
    DirectPatch patch;
    patch.surface = surface;
    patch.normal = AxisVector(f.normalAxis, f.normalSign);
    const int32_t u = index % f.nFirst, v = index / f.nFirst;
    const double cellFirst = f.stepFirst / f.subFirst;
    const double cellSecond = f.stepSecond / f.subSecond;
    // The sample points, a outer, b inner.
    for (int a = 0; a < f.subFirst; ++a) {
        for (int b = 0; b < f.subSecond; ++b) {
            double q[3] = {f.corner[0], f.corner[1], f.corner[2]};
            q[f.first] += u * f.stepFirst + (a + 0.5) * cellFirst;
            q[f.second] += v * f.stepSecond + (b + 0.5) * cellSecond;
            points[patch.count++] = CVector3D(q[0], q[1], q[2]);
        }
    }
    patch.points = points;
    patch.rect.normalAxis = f.normalAxis;
    patch.rect.normalSign = f.normalSign;
    for (int a = 0; a < 3; ++a)
        patch.rect.lo[a] = patch.rect.hi[a] = f.corner[a];
    patch.rect.lo[f.first] += u * f.stepFirst;
    patch.rect.hi[f.first] = patch.rect.lo[f.first] + f.stepFirst;
    patch.rect.lo[f.second] += v * f.stepSecond;
    patch.rect.hi[f.second] = patch.rect.lo[f.second] + f.stepSecond;
    patch.cell = SampleCell(f);
    patch.area = f.stepFirst * f.stepSecond;
    return patch;
}

// The mean illuminance one source gives a patch (lx, with its factor): its
// flux into the patch integrated, the mean of its light at the sample
// points, or a blend of the two, as the source's rule for the patch says
// (CLightSource::IntegratedShare). False with the light's error code.
bool SourceOnPatch(const DirectSource& source, const DirectPatch& patch, int16_t subSources,
                   CVector3D* buffer, float& illuminance, uint32_t& code) {
    illuminance = 0.0f;
    const size_t s = static_cast<size_t>(patch.surface);
    const double share = source.light.IntegratedShare(
        patch.rect, subSources, patch.cell, source.clearance[s], source.resolvedBeyond[s]);
    double integrated = 0.0;
    if (share > 0.0) {
        double flux = 0.0;
        if (!source.light.FluxOnto(patch.rect, subSources, kBilinear, patch.cell, flux, code))
            return false;
        integrated = flux / patch.area * source.factor;
        if (share == 1.0) {
            illuminance = static_cast<float>(flux / patch.area) * source.factor;
            return true;
        }
    }
    // Obstacles do not shadow the light that reaches the room surfaces.
    float sampled = 0.0f;
    if (!source.light.MeanOnPlane(patch.points, patch.count, patch.normal, subSources, kBilinear,
                                  source.planePoint[s], source.factor, buffer, sampled, code))
        return false;
    illuminance =
        share == 0.0 ? sampled : static_cast<float>((1.0 - share) * sampled + share * integrated);
    return true;
}

} // namespace

// Every patch sums the light of every source: the pass runs over the
// patches in parallel, each patch over the sources.
int16_t CRoom::CalcDirectPatchIlluminance(float* out, const CSwiMod& mode, int16_t subSources,
                                          float maintenance, const CalcProgress& progress,
                                          uint32_t& code) const {
    code = kCalcErrorNone;
    std::fill(out, out + m_patchCount, 0.0f);
    const auto surfaces = RoomSurfacesOf(*this);
    const auto start = GetSurfacePatchStart();
    const IntensityBands bands(mode.GetLums());
    const std::vector<DirectSource> sources =
        DirectSources(mode.GetLums(), surfaces, bands, subSources, maintenance);

    const int64_t sourceCount = static_cast<int64_t>(sources.size());
    const int64_t patches = m_patchCount;
    const int64_t work = sourceCount * patches;
    // Progress counts placement-patch pairs done, about a hundred reports.
    const int64_t step = std::clamp(work / kProgressReports, kMinProgressStep, kMaxProgressStep);
    int64_t lastReport = 0;
    const auto report = [&](int64_t done) {
        const int64_t pairs = done * sourceCount;
        if (!progress || pairs / step == lastReport)
            return true;
        lastReport = pairs / step;
        return progress(static_cast<float>(pairs) / static_cast<float>(work)) != 0;
    };
    // A failure's key orders it as a pass source by source, and within a
    // source from the last patch to the first, would meet it.
    const auto key = [patches](int64_t source, int32_t patch) {
        return source * patches + (patches - 1 - patch);
    };
    const int32_t cellsAtMost = int32_t{kMaxSamples} * kMaxSamples;
    const CParallelItems run(patches, std::max<int64_t>(sourceCount, 1) * cellsAtMost);
    std::vector<std::vector<CVector3D>> buffers(static_cast<size_t>(run.Threads()),
                                                std::vector<CVector3D>(kMaxSubSources));
    std::vector<std::vector<CVector3D>> samples(static_cast<size_t>(run.Threads()),
                                                std::vector<CVector3D>(cellsAtMost));
    // A patch sums every source over its cells: with thousands of sources
    // it listens for Cancel between them.
    const ItemPoll::Listener listen = [&](double done) {
        return !progress || progress(static_cast<float>(done * static_cast<double>(sourceCount) /
                                                        static_cast<double>(work))) != 0;
    };
    const auto body = [&](int64_t item, int thread, int64_t bound, ItemFailure& failure,
                          const ItemPoll& poll) {
        const int32_t p = static_cast<int32_t>(item);
        int s = 0;
        while (p >= start[static_cast<size_t>(s) + 1])
            ++s;
        const DirectPatch patch =
            PatchOf(surfaces[static_cast<size_t>(s)], s, p - start[static_cast<size_t>(s)],
                    samples[static_cast<size_t>(thread)].data());
        CVector3D* buffer = buffers[static_cast<size_t>(thread)].data();
        float sum = 0.0f;
        for (int64_t k = 0; k < sourceCount && key(k, p) < bound; ++k) {
            if (k % kSourcesBetweenPolls == kSourcesBetweenPolls - 1 &&
                !poll.GoOn(static_cast<double>(k) / static_cast<double>(sourceCount))) {
                failure = {key(k, p), kCalcErrorStopped};
                return false;
            }
            const DirectSource& source = sources[static_cast<size_t>(k)];
            if (source.dark[static_cast<size_t>(s)])
                continue;
            float e = 0.0f;
            uint32_t lightCode = kCalcErrorNone;
            if (!SourceOnPatch(source, patch, subSources, buffer, e, lightCode)) {
                failure = {key(k, p), lightCode};
                return false;
            }
            sum += e;
        }
        out[p] = sum;
        return true;
    };
    if (!run.Run(
            report, [&](int64_t item) { return key(0, static_cast<int32_t>(item)); }, body, code,
            listen))
        return 0;
    // The calling thread may have finished before the others: the last
    // report one thread would have made.
    if (progress && lastReport != work / step &&
        !progress(static_cast<float>(work / step * step) / static_cast<float>(work))) {
        code = kCalcErrorStopped;
        return 0;
    }
    return 1;
}

int16_t CRoom::SolveInterReflection(CSwiMod& mode, int16_t subSources, float maintenance,
                                    const CalcProgress& progress, uint32_t& code) {
    code = kCalcErrorNone;
    CRoomResults* results = mode.GetRoomResults();
    if (!results) {
        code = kCalcErrorNoRoom;
        return 0;
    }
    if (results->IsComputed())
        return 1;
    if (!BuildPatchMatrix(progress, code))
        return 0;
    const int32_t n = m_patchCount;
    const size_t count = static_cast<size_t>(n);
    std::vector<float> direct(count);
    if (!CalcDirectPatchIlluminance(direct.data(), mode, subSources, maintenance, progress, code))
        return 0;
    // Flux arriving directly on every patch: the right-hand side, and the
    // start of the iteration.
    std::vector<float> flux(count);
    for (size_t p = 0; p < count; ++p)
        flux[p] = direct[p] * m_patchAreas[p];
    std::vector<double> exitance(count);
    // The iteration reports the direct pass's end again, only to hear Cancel.
    const double residual =
        SolvePatchSystem(m_matrix, n, flux.data(), flux.data(), exitance.data(), progress);
    if (GetLastIterStopped()) {
        code = kCalcErrorStopped;
        return 0;
    }

    std::vector<float> illuminance(count), patchValues(count);
    for (size_t p = 0; p < count; ++p) {
        illuminance[p] = static_cast<float>(exitance[p] / m_patchReflectances[p]);
        patchValues[p] = m_patchReflectances[p] * illuminance[p];
    }
    const auto start = GetSurfacePatchStart();
    float means[kRoomSurfaces] = {}, luminances[kRoomSurfaces] = {};
    for (int s = 0; s < kRoomSurfaces; ++s) {
        const int32_t first = start[static_cast<size_t>(s)],
                      last = start[static_cast<size_t>(s) + 1];
        double sum = 0.0;
        for (int32_t p = first; p < last; ++p)
            sum += illuminance[static_cast<size_t>(p)];
        // The solver's round-off on a surface without light is no light.
        means[s] = last > first && !(sum < 0.0) ? static_cast<float>(sum / (last - first)) : 0.0f;
        luminances[s] = GetReflectance(s) * means[s] * kInvPiF;
    }
    results->SetSurfaceValues(means, luminances);
    results->SetPatchValues(patchValues.data(), n);
    results->SetUGR(CalcRoomUGR(mode));
    results->SetSolverResidual(residual);
    return 1;
}

// --- the room's UGR ----------------------------------------------------------------------------

RoomUGRCheck CRoom::CheckRoomUGR(const CSwiMod& mode) const {
    const CSwiModMemberList<CLum>& members = mode.GetLums();
    if (members.GetCount() < 1)
        return {RoomUGRRefusal::NoLuminaires};
    if (!(m_height > kEyeHeightM))
        return {RoomUGRRefusal::LowRoom};
    const CLum* first = members.GetAt(0);
    const CLumType* type = first ? first->GetLumType() : nullptr;
    if (!type || !type->GetLumDat())
        return {RoomUGRRefusal::Other};
    const float z0 = first->GetPosition(0).z;
    // One type at one height, every luminaire upright and turned by a
    // multiple of a right angle.
    for (int16_t m = static_cast<int16_t>(members.GetCount() - 1); m >= 0; --m) {
        const CLum* lum = members.GetAt(m);
        if (!lum || !lum->GetLumType() || !lum->GetLumType()->IsSameName(*type))
            return {RoomUGRRefusal::MixedTypes};
        for (int n = lum->GetPlacementCount() - 1; n >= 0; --n) {
            const CPlacement& p = lum->GetPlacement(n);
            if (!(std::fabs(p.GetPosition().z - z0) < kEps))
                return {RoomUGRRefusal::MixedHeights};
            if (!IsUpright(p))
                return {RoomUGRRefusal::NotUpright};
        }
    }
    const CLumDat& dat = *type->GetLumDat();
    if (!dat.HasLuminousArea())
        return {RoomUGRRefusal::NoLuminousArea, type};
    if (!dat.IsSymmetricAreaSource())
        return {RoomUGRRefusal::Asymmetric, type};
    // Heights from the floor; the luminaires must hang above the eye.
    if (!(z0 - m_position.z - kEyeHeightM > 0.0f))
        return {RoomUGRRefusal::LowLuminaires};
    return {};
}

float CRoom::CalcRoomUGR(const CSwiMod& mode) const {
    constexpr float kNone = -1.0f;
    if (CheckRoomUGR(mode).refusal != RoomUGRRefusal::None)
        return kNone;
    const CSwiModMemberList<CLum>& members = mode.GetLums();
    const float z0 = members.GetAt(0)->GetPosition(0).z;
    CLumDat& dat = *members.GetAt(0)->GetLumType()->GetLumDat();
    const float h = z0 - m_position.z;
    const float hAboveEye = h - kEyeHeightM;
    const float x = m_width / hAboveEye, y = m_length / hAboveEye;
    const float walls = ((GetReflectance(4) + GetReflectance(5)) * m_width +
                         (GetReflectance(2) + GetReflectance(3)) * m_length) /
                        (m_width + m_length) * 0.5f;
    RoomUGRParams params;
    params.mode = kUGRModeLuminance;
    params.workPlaneHeight = m_workingPlane;
    params.eyeHeight = kEyeHeightM;
    params.h = h;
    params.rhoCeiling = GetReflectance(1);
    params.rhoWalls = walls;
    params.rhoFloor = GetReflectance(0);
    params.xValues = std::span<const float>(&x, 1);
    params.yValues = std::span<const float>(&y, 1);
    CArrayNxM result;
    float ugr = kNone;
    for (double angle : {0.0, 0.5 * kPi}) {
        params.lumAngle = angle;
        ComputeRoomUGR(dat, params, result, nullptr);
        ugr = std::max(ugr, result.GetRow(0)[0]);
    }
    return ugr;
}

#include "road_layer/road_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "base/list_scalar.h"
#include "base/obj_archive.h"
#include "base/process_hooks.h"
#include "base/worker_pool.h"
#include "calc/calculation.h"
#include "model/calc_errors.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/proj_data.h"
#include "project/project_file.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"

namespace {

// While the helpers compute, the calling thread calls the progress this
// often, so the window stays responsive and Cancel is seen.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// See SetRoadSearchCombinationDone.
RoadSearchCombinationDone g_combinationDone;
[[maybe_unused]] const bool kCombinationDoneRegistered = RegisterProcessHookValue(
    "road search combination hook", [] { return HookValue(g_combinationDone); });

std::vector<float> Taking(int16_t flag, const CListFloat& list) {
    std::vector<float> values;
    if (flag)
        for (int16_t i = 0; i < list.GetCount(); ++i)
            values.push_back(list.GetAt(i));
    return values;
}

long CountOf(const std::vector<float>& values) {
    return std::max<long>(1, static_cast<long>(values.size()));
}

// What the threads share while they search. Only atomics are written by
// more than one thread; the mutex and condition let the calling thread
// sleep between two progress calls and wake when the last helper leaves.
struct SharedState {
    SharedState(long combinationCount, int schemeCount)
        : combinations(combinationCount), schemes(schemeCount),
          total(combinationCount * schemeCount), winner(combinationCount) {}
    const long combinations;
    const int schemes;
    const long total;
    // The next combination to hand out, in the search order.
    std::atomic<long> next{0};
    // The lowest combination known to meet everything; `combinations`
    // while none is.
    std::atomic<long> winner;
    // Scheme computations done (see RoadSearchProgress).
    std::atomic<long> done{0};
    // Set on Cancel and when a thread failed: every thread stops.
    std::atomic<bool> stop{false};
    // The latest scheme begun, as combination × schemes + scheme.
    std::atomic<long> latest{0};
    // Helper threads that have left the search.
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable wake;
};

// What one thread found: its lowest winning combination with the schemes
// it computed there, and its first engine error in the search order.
struct ThreadOutcome {
    long winner = -1;
    std::vector<CRoadScheme> schemes;
    long errorCombination = -1;
    int errorScheme = 0;
    uint32_t error = 0;
    std::string failed;
    std::exception_ptr exception;
};

// The copy's counterpart of a scheme's type or table: the entry at the
// original's place in the copy's list (the same name, as names are unique
// there), otherwise a private copy of the original.
template <class List> auto* Listed(const List& list, int16_t index, const std::string& name) {
    auto* entry = index >= 0 && index < list.GetCount() ? list.GetAt(index) : nullptr;
    return entry && entry->GetName() == name ? entry : nullptr;
}

CLumType* TypeCounterpart(CLumType* original, int16_t index, CProjData& copy,
                          std::map<const CLumType*, std::unique_ptr<CLumType>>& own) {
    if (!original)
        return nullptr;
    if (CLumType* listed = Listed(copy.GetLumTypes(), index, original->GetName()))
        return listed;
    std::unique_ptr<CLumType>& mine = own[original];
    if (!mine)
        mine = std::make_unique<CLumType>(*original);
    return mine.get();
}

CRTable* TableCounterpart(CRTable* original, int16_t index, CProjData& copy,
                          std::map<const CRTable*, std::unique_ptr<CRTable>>& own) {
    if (!original)
        return nullptr;
    if (CRTable* listed = Listed(copy.GetRTables(), index, original->GetName()))
        return listed;
    std::unique_ptr<CRTable>& mine = own[original];
    if (!mine)
        mine = std::make_unique<CRTable>(*original);
    return mine.get();
}

enum class Trial { Met, NotMet, Stopped };

// Generates and computes one scheme with the checks; keepOn is asked
// during the calculations and stops them when it says 0.
Trial TryScheme(CRoadLayerGenerator& generator, CRoadScheme& scheme, const CRoadProfile& profile,
                const CalcProgress& keepOn, uint32_t& error, std::string& failedName) {
    generator.Generate(scheme, profile);
    int16_t met = 0;
    CCalc* failed = nullptr;
    error = 0;
    if (!generator.ComputeAndCheck(scheme, profile, met, error, failed, keepOn)) {
        if (error == kCalcErrorStopped)
            return Trial::Stopped;
        failedName = failed ? failed->GetName() : std::string();
        return Trial::NotMet;
    }
    return met ? Trial::Met : Trial::NotMet;
}

// The scheme for the caller: the computed copy with the caller's type and
// R-table instead of a helper's copies of them.
CRoadScheme Returned(const CRoadScheme& computed, const CRoadScheme& original) {
    CRoadScheme s = computed;
    s.SetLumType(original.GetLumType());
    s.SetRTable(original.GetRTable());
    s.SetComputed(computed.GetComputed());
    return s;
}

class Search {
public:
    Search(const RoadSearchLists& lists, const std::vector<CRoadScheme>& schemes,
           const RoadSearchCallback& progress)
        : m_lists(lists), m_progress(progress),
          m_state(RoadCombinationCount(lists), static_cast<int>(schemes.size())) {}

    SharedState& State() { return m_state; }
    // One thread only: no other thread to stop or to outrun.
    void SetAlone(bool alone) { m_alone = alone; }
    bool Cancelled() const { return m_cancelled; }

    // Takes combinations in the search order until none is left or the
    // search stopped. The calling thread (caller) reports its progress
    // before each scheme.
    void TakeCombinations(CRoadLayerGenerator& generator, const std::vector<CRoadScheme>& schemes,
                          const CRoadProfile& profile, bool caller, ThreadOutcome& out) {
        SharedState& s = m_state;
        for (;;) {
            if (s.stop.load())
                return;
            const long c = s.next.fetch_add(1);
            if (c >= s.combinations || c > s.winner.load())
                return;
            const RoadCombination values = RoadCombinationAt(m_lists, c);
            // Each combination starts from the given schemes: what one
            // thread computed before never shows in another's winner.
            std::vector<CRoadScheme> trial = schemes;
            const auto goOn = [&s, c] {
                return !s.stop.load(std::memory_order_relaxed) &&
                       c < s.winner.load(std::memory_order_relaxed);
            };
            // Alone, a thread learns of a Cancel between schemes and never
            // of an earlier winner: its calculations need no watch.
            const CalcProgress keepOn =
                m_alone ? CalcProgress()
                        : CalcProgress([goOn](float) { return static_cast<int16_t>(goOn()); });
            bool allMet = true;
            bool abandoned = false;
            for (int k = 0; k < s.schemes; ++k) {
                if (!goOn() || (caller && !Report(c, values, k))) {
                    abandoned = true;
                    break;
                }
                for (long at = c * s.schemes + k, seen = s.latest.load();
                     at > seen && !s.latest.compare_exchange_weak(seen, at);) {
                }
                ApplyRoadCombination(m_lists, values, trial[static_cast<size_t>(k)]);
                uint32_t error = 0;
                std::string failedName;
                const Trial t = TryScheme(generator, trial[static_cast<size_t>(k)], profile, keepOn,
                                          error, failedName);
                if (t == Trial::Stopped) {
                    abandoned = true;
                    break;
                }
                if (error && (out.errorCombination < 0 || c < out.errorCombination)) {
                    out.errorCombination = c, out.errorScheme = k;
                    out.error = error, out.failed = failedName;
                }
                if (t == Trial::NotMet) {
                    s.done.fetch_add(s.schemes - k);
                    allMet = false;
                    break;
                }
                s.done.fetch_add(1);
            }
            if (!abandoned && g_combinationDone)
                g_combinationDone(c, allMet);
            if (!abandoned && allMet) {
                long seen = s.winner.load();
                while (c < seen && !s.winner.compare_exchange_weak(seen, c)) {
                }
                if (out.winner < 0 || c < out.winner) {
                    out.winner = c;
                    out.schemes = std::move(trial);
                }
            }
        }
    }

    // The calling thread waits for `helpers` threads and reports the
    // progress meanwhile, with the latest scheme begun.
    void WaitForHelpers(int helpers) {
        SharedState& s = m_state;
        std::unique_lock<std::mutex> lock(s.mutex);
        while (s.finished.load() < helpers) {
            s.wake.wait_for(lock, kProgressInterval);
            if (s.finished.load() >= helpers || s.stop.load())
                continue;
            lock.unlock();
            const long latest = s.latest.load();
            const long c = latest / s.schemes;
            Report(c, RoadCombinationAt(m_lists, c), static_cast<int>(latest % s.schemes));
            lock.lock();
        }
    }

    // A helper thread has left the search.
    void Finished() {
        SharedState& s = m_state;
        {
            const std::lock_guard<std::mutex> lock(s.mutex);
            s.finished.fetch_add(1);
        }
        s.wake.notify_one();
    }

private:
    // Calls the progress; on Cancel stops every thread.
    bool Report(long combination, const RoadCombination& values, int scheme) {
        if (!m_progress)
            return true;
        RoadSearchProgress at;
        at.done = m_state.done.load();
        at.total = m_state.total;
        at.combination = combination;
        at.values = values;
        at.scheme = scheme;
        if (m_progress(at))
            return true;
        m_cancelled = true;
        m_state.stop.store(true);
        return false;
    }

    const RoadSearchLists& m_lists;
    const RoadSearchCallback& m_progress;
    SharedState m_state;
    bool m_alone = true;
    // Written by the calling thread only.
    bool m_cancelled = false;
};

} // namespace

RoadSearchLists RoadSearchListsOf(const CRoadProfile& profile) {
    RoadSearchLists lists;
    lists.spacings = Taking(profile.GetOptimiseSpacings(), profile.GetSpacings());
    lists.heights = Taking(profile.GetOptimiseHeights(), profile.GetHeights());
    lists.overhangs = Taking(profile.GetOptimiseOverhangs(), profile.GetOverhangs());
    lists.tilts = Taking(profile.GetOptimiseTilts(), profile.GetTilts());
    return lists;
}

long RoadCombinationCount(const RoadSearchLists& lists) {
    return CountOf(lists.spacings) * CountOf(lists.heights) * CountOf(lists.overhangs) *
           CountOf(lists.tilts);
}

RoadCombination RoadCombinationAt(const RoadSearchLists& lists, long number) {
    RoadCombination c;
    c.tilt = static_cast<int>(number % CountOf(lists.tilts));
    number /= CountOf(lists.tilts);
    c.overhang = static_cast<int>(number % CountOf(lists.overhangs));
    number /= CountOf(lists.overhangs);
    c.height = static_cast<int>(number % CountOf(lists.heights));
    number /= CountOf(lists.heights);
    c.spacing = static_cast<int>(CountOf(lists.spacings) - 1 - number);
    return c;
}

void ApplyRoadCombination(const RoadSearchLists& lists, const RoadCombination& combination,
                          CRoadScheme& scheme) {
    if (!lists.spacings.empty())
        scheme.SetSpacing(lists.spacings[static_cast<size_t>(combination.spacing)]);
    if (!lists.heights.empty())
        scheme.SetHeight(lists.heights[static_cast<size_t>(combination.height)]);
    if (!lists.overhangs.empty())
        scheme.SetOverhang(lists.overhangs[static_cast<size_t>(combination.overhang)]);
    if (!lists.tilts.empty())
        scheme.SetTilt(lists.tilts[static_cast<size_t>(combination.tilt)]);
}

RoadSearchCopy::RoadSearchCopy() = default;
RoadSearchCopy::~RoadSearchCopy() = default;

bool MakeRoadSearchSource(const CProjData& project, const std::vector<CRoadScheme>& schemes,
                          RoadSearchSource& source) {
    source = RoadSearchSource();
    if (!WriteProjectImage(project, kFileKindRoad, source.image))
        return false;
    for (const CRoadScheme& s : schemes) {
        source.typeIndices.push_back(project.GetLumTypes().Find(s.GetLumType()));
        source.tableIndices.push_back(project.GetRTables().Find(s.GetRTable()));
    }
    return true;
}

std::unique_ptr<RoadSearchCopy> MakeRoadSearchCopy(const RoadSearchSource& source,
                                                   const CRoadLayerGenerator& generator,
                                                   const std::vector<CRoadScheme>& schemes,
                                                   const CRoadProfile& profile) {
    auto copy = std::make_unique<RoadSearchCopy>();
    int32_t kind = 0;
    if (schemes.size() != source.typeIndices.size() ||
        ReadProjectImage(source.image.data(), static_cast<int32_t>(source.image.size()),
                         kFileKindRoad, copy->project, kind) != kProjectLoaded)
        return nullptr;
    RoadBaseNames names;
    for (int i = 0; i < kRoadBaseNameCount; ++i)
        names[i] = generator.GetBaseName(i);
    copy->generator =
        std::make_unique<CRoadLayerGenerator>(copy->project.get(), generator.GetDefaults(), names);
    copy->profile = std::make_unique<CRoadProfile>(profile);
    copy->schemes = schemes;
    for (size_t k = 0; k < schemes.size(); ++k) {
        CRoadScheme& s = copy->schemes[k];
        const int16_t computed = s.GetComputed();
        s.SetLumType(
            TypeCounterpart(s.GetLumType(), source.typeIndices[k], *copy->project, copy->types));
        s.SetRTable(
            TableCounterpart(s.GetRTable(), source.tableIndices[k], *copy->project, copy->tables));
        s.SetComputed(computed);
    }
    return copy;
}

RoadSearchResult SearchRoadCombinations(CRoadLayerGenerator& generator,
                                        std::vector<CRoadScheme>& schemes,
                                        const CRoadProfile& profile,
                                        const RoadSearchCallback& progress, int threads) {
    RoadSearchResult result;
    if (schemes.empty())
        return result;
    const RoadSearchLists lists = RoadSearchListsOf(profile);
    Search search(lists, schemes, progress);
    const long combinations = search.State().combinations;
    threads = static_cast<int>(std::clamp<long>(threads, 1, combinations));

    // The helpers read the project from an image written here, before any
    // thread changes it. Without an image the calling thread works alone.
    RoadSearchSource source;
    if (threads > 1 && !MakeRoadSearchSource(*generator.GetProject(), schemes, source))
        threads = 1;

    std::vector<ThreadOutcome> outcomes(static_cast<size_t>(threads) + 1);
    search.SetAlone(threads == 1);
    if (threads == 1) {
        try {
            search.TakeCombinations(generator, schemes, profile, true, outcomes[0]);
        } catch (...) {
            outcomes[0].exception = std::current_exception();
        }
    } else {
        // Thread 0 is the calling thread: it keeps the progress going while
        // `threads` helpers compute, and takes what they leave (all of it
        // when no helper could start).
        RunOnThreads(threads + 1, [&](int t, int running) {
            ThreadOutcome& out = outcomes[static_cast<size_t>(t)];
            try {
                if (t == 0) {
                    search.WaitForHelpers(running - 1);
                    search.TakeCombinations(generator, schemes, profile, true, out);
                } else if (const std::unique_ptr<RoadSearchCopy> work =
                               MakeRoadSearchCopy(source, generator, schemes, profile)) {
                    search.TakeCombinations(*work->generator, work->schemes, *work->profile, false,
                                            out);
                }
            } catch (...) {
                out.exception = std::current_exception();
                search.State().stop.store(true);
            }
            if (t != 0)
                search.Finished();
        });
    }

    for (const ThreadOutcome& out : outcomes)
        if (out.exception)
            std::rethrow_exception(out.exception);
    result.cancelled = search.Cancelled() ? 1 : 0;
    result.done = search.State().done.load();
    const ThreadOutcome* winner = nullptr;
    for (const ThreadOutcome& out : outcomes)
        if (out.winner >= 0 && (!winner || out.winner < winner->winner))
            winner = &out;
    // One thread stops at the winner: an error another thread met after it
    // (before it knew of the winner) is not one a single thread would see.
    // Each thread keeps its first error, so one whose first error lies
    // after the winner met none before it.
    const long errorsBefore = winner ? winner->winner : combinations;
    const ThreadOutcome* error = nullptr;
    for (const ThreadOutcome& out : outcomes) {
        if (out.error && out.errorCombination < errorsBefore &&
            (!error || out.errorCombination < error->errorCombination ||
             (out.errorCombination == error->errorCombination &&
              out.errorScheme < error->errorScheme)))
            error = &out;
    }
    if (error) {
        result.firstError = error->error;
        result.firstFailed = error->failed;
    }
    if (winner && !result.cancelled) {
        result.found = 1;
        result.winner = winner->winner;
        for (size_t k = 0; k < schemes.size(); ++k)
            schemes[k] = Returned(winner->schemes[k], schemes[k]);
    }
    return result;
}

void SetRoadSearchCombinationDone(RoadSearchCombinationDone hook) {
    g_combinationDone = std::move(hook);
}

//-----------------------------------------------------------------------------
// The optimisation's search: walks the profile's value lists (spacings from
// the longest down, then heights, overhangs and tilts from the first up) and
// finds the first combination with which every scheme meets every
// requirement. The combinations are independent, so on several threads each
// helper thread computes them in a private copy of the project, and the
// winner is still the first in the search order. The calling thread alone
// calls the progress callback (which may therefore pump window messages):
// on one thread before each scheme it computes, on several every 50 ms
// while the helpers compute.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLumType;
class CProjData;
class CRoadLayerGenerator;
class CRoadProfile;
class CRoadScheme;
class CRTable;

// The value lists of a search. An empty list does not take part: its
// schemes keep their own value.
struct RoadSearchLists {
    std::vector<float> spacings;
    std::vector<float> heights;
    std::vector<float> overhangs;
    std::vector<float> tilts; // radians
};
// A list takes part when its optimise flag is set and it holds a value.
RoadSearchLists RoadSearchListsOf(const CRoadProfile& profile);

// One combination: an index into each list (0 for a list that does not take
// part). spacing indexes the ascending list; the search takes it from the
// last entry down.
struct RoadCombination {
    int spacing = 0;
    int height = 0;
    int overhang = 0;
    int tilt = 0;
};
// The number of combinations: the lists' counts multiplied, each at least 1.
long RoadCombinationCount(const RoadSearchLists& lists);
// The combination `number` (0 first) in the search order; tilts change
// fastest, spacings slowest.
RoadCombination RoadCombinationAt(const RoadSearchLists& lists, long number);
// Gives the scheme the combination's values of the lists that take part,
// through the setters (which clear its computed flag on a change).
void ApplyRoadCombination(const RoadSearchLists& lists, const RoadCombination& combination,
                          CRoadScheme& scheme);

// What the progress callback is told. Work is counted in scheme
// computations, `total` = combinations × schemes; a combination that fails
// at one scheme counts its later schemes as done, so `done` only grows.
// `scheme` of `combination` (with its `values`) is the one about to be
// computed on one thread, the latest one begun on several.
struct RoadSearchProgress {
    long done = 0;
    long total = 0;
    long combination = 0;
    RoadCombination values;
    int scheme = 0;
};
// Called on the calling thread only; false cancels the search. Every
// thread stops within its current calculation.
using RoadSearchCallback = std::function<bool(const RoadSearchProgress& at)>;

struct RoadSearchResult {
    int16_t found = 0;
    int16_t cancelled = 0;
    // The winning combination's number when found.
    long winner = -1;
    // The first engine error other than cancel in the search order, with
    // the name of the calculation that failed; 0 when none failed. As on
    // one thread, an error after the winning combination is not reported,
    // even when another thread met it before the winner was known.
    uint32_t firstError = 0;
    std::string firstFailed;
    // Scheme computations done, counted as for the progress.
    long done = 0;
};

// Searches for the first combination that meets every requirement of every
// scheme, on `threads` threads (at most one per combination). A combination
// computes its schemes in order and stops at the first that does not meet
// its requirements; a failed calculation counts as not met. When found, each
// scheme holds the winning values, their results and computed flag 1;
// otherwise (and after a cancel, which never finds) the schemes are left as
// they were. On one thread the generator's project holds the objects of the
// last scheme tried; on several it is left as it was, unless no helper could
// copy it (the calling thread then computes there alone). An exception of
// any thread is rethrown here.
RoadSearchResult SearchRoadCombinations(CRoadLayerGenerator& generator,
                                        std::vector<CRoadScheme>& schemes,
                                        const CRoadProfile& profile,
                                        const RoadSearchCallback& progress, int threads);

// --- the helper threads' private copies, public for their tests ---

// What the helper threads copy the project from: its image, written by the
// calling thread before any thread changes the project, and where each
// scheme's luminaire type and R-table sit in the project's lists (-1 when
// the project does not hold it).
struct RoadSearchSource {
    std::vector<uint8_t> image;
    std::vector<int16_t> typeIndices;
    std::vector<int16_t> tableIndices;
};
// False when the project cannot be written.
bool MakeRoadSearchSource(const CProjData& project, const std::vector<CRoadScheme>& schemes,
                          RoadSearchSource& source);

// A helper thread's own world: the project read from the image, a generator
// over it (with the base names and defaults of the given one), a copy of the
// profile, and the schemes referring to the copy's luminaire types and
// R-tables, or to private copies of those the project does not hold.
// Nothing in it is shared, so what the engine keeps between calls (the
// luminaires' fluxes, the placements' matrices, a room's results) stays
// with its thread.
struct RoadSearchCopy {
    RoadSearchCopy();
    ~RoadSearchCopy();
    RoadSearchCopy(const RoadSearchCopy&) = delete;
    RoadSearchCopy& operator=(const RoadSearchCopy&) = delete;

    // Declared before the project, so they outlive it.
    std::map<const CLumType*, std::unique_ptr<CLumType>> types;
    std::map<const CRTable*, std::unique_ptr<CRTable>> tables;
    std::unique_ptr<CProjData> project;
    std::unique_ptr<CRoadLayerGenerator> generator;
    std::unique_ptr<CRoadProfile> profile;
    std::vector<CRoadScheme> schemes;
};
// Null when the image cannot be read. Only reads the source, the generator,
// the schemes and the profile, so several threads may copy at once.
std::unique_ptr<RoadSearchCopy> MakeRoadSearchCopy(const RoadSearchSource& source,
                                                   const CRoadLayerGenerator& generator,
                                                   const std::vector<CRoadScheme>& schemes,
                                                   const CRoadProfile& profile);

// Called by a thread of the search when it is done with a combination, its
// engine error noted, before it is taken as the winner: the combination's
// number and whether every scheme met. Tests make one thread wait there for
// another, to force an order of events between the threads. Null (as
// given) calls nothing; set it only while no search runs.
using RoadSearchCombinationDone = std::function<void(long combination, bool met)>;
void SetRoadSearchCombinationDone(RoadSearchCombinationDone hook);

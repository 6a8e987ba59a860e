//-----------------------------------------------------------------------------
// Saving and loading a project of 16 000 archived objects, the most an
// image holds: luminaires (each a record and its placement's record) and
// observers to fill up. The image is made and read in memory, as the
// document does before and after its one file access.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/obj_archive.h"
#include "model/observer.h"
#include "project/file_object_count.h"
#include "project/proj_data.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

namespace {

// Luminaires take two objects each; the rest of the image is the records
// of a new project.
constexpr int kLuminaires = 7900;

// The project, filled with observers up to exactly the archive's limit.
std::unique_ptr<CProjData> FullImageProject() {
    auto project = BuildLuminaireProject(kLuminaires);
    const int32_t missing = kMaxArchiveObjects - FileObjectCount(*project);
    for (int32_t i = 0; i < missing; ++i)
        project->GetObservers().Add(new CObserver("Window", CVector3D(0.1 * i, -5.0, 1.5), 0));
    if (FileObjectCount(*project) != kMaxArchiveObjects)
        std::abort();
    return project;
}

const CProjData& Project() {
    static const std::unique_ptr<CProjData> project = FullImageProject();
    return *project;
}

void BM_SaveProject(benchmark::State& state) {
    const CProjData& project = Project();
    std::vector<uint8_t> image;
    for (auto _ : state) {
        if (!WriteProjectImage(project, kFileKindIndoor, image))
            state.SkipWithError("the project could not be written");
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["objects"] = kMaxArchiveObjects;
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State& state) {
    std::vector<uint8_t> image;
    if (!WriteProjectImage(Project(), kFileKindIndoor, image))
        std::abort();
    for (auto _ : state) {
        std::unique_ptr<CProjData> loaded;
        int32_t kind = 0;
        if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), kFileKindIndoor,
                             loaded, kind) != kProjectLoaded)
            state.SkipWithError("the project could not be read");
        // Closing the project is not part of loading it.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = kMaxArchiveObjects;
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

} // namespace

// Feeds arbitrary images to the project reader, as the Area edition (Area
// and Road project files) and the Indoor edition open them. A project that
// loads must save and load again, and is then computed as the program
// computes it: the rooms of its switching modes, then every calculation
// whose grid the program would compute, each run stopped when the time
// budget of the input is spent. Any crash, leak, sanitizer report or abort
// is a fault of the readers or of the calculations.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/error_box.h"
#include "base/obj_archive.h"
#include "base/read_stack.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/project_file.h"

namespace {

// The calculation time one input may take.
constexpr std::chrono::milliseconds kComputeBudget{200};

void Compute(CProjData& project) {
    const auto deadline = std::chrono::steady_clock::now() + kComputeBudget;
    const CalcProgress progress = [deadline](float) -> int16_t {
        return std::chrono::steady_clock::now() < deadline ? 1 : 0;
    };
    const CProjOpt& options = project.GetProjOpt();
    const float maintenance = project.GetMaintenanceFactor();
    uint32_t code = 0;
    CListSwiMod& modes = project.GetSwiMods();
    for (int16_t i = 0; i < modes.GetCount() && project.HasRoom(); ++i)
        if (modes.GetAt(i)->GetRoomResults())
            static_cast<void>(project.GetRoom()->SolveInterReflection(
                *modes.GetAt(i), options.lumSplitUp, maintenance, progress, code));
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CCalc* calc = project.GetCalcs().GetAt(i);
        // The program refuses a grid it cannot compute before any work.
        const CGrid* grid = calc->GetDefinition().GetGrid();
        if (grid && !grid->HasCalculableCounts())
            continue;
        // A refusal is an answer too; only the sanitizers judge here.
        static_cast<void>(calc->Calculate(options.lumSplitUp, options.interpolationMode,
                                          maintenance, project.GetObstacles(), progress, {}, code));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetErrorBoxHandler([](const std::string&, const char*) { return 1; });
        return true;
    }();
    (void)quiet;
    // Every load of the run takes the same reading thread.
    static ReadThread reading;
    const auto length = static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
    // Each edition accepts its own kinds of project file.
    for (const int32_t edition : {kFileKindArea, kFileKindIndoor}) {
        std::unique_ptr<CProjData> project;
        int32_t kind = 0;
        if (ReadProjectImage(data, length, edition, project, kind) != kProjectLoaded)
            continue;
        std::vector<uint8_t> image;
        if (!WriteProjectImage(*project, kind, image))
            std::abort(); // a project that was read must be writable
        std::unique_ptr<CProjData> again;
        if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), edition, again,
                             kind) != kProjectLoaded)
            std::abort(); // and what was written must read back
        Compute(*project);
    }
    return 0;
}

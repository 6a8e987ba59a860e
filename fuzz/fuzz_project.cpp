// Feeds arbitrary images to the project reader, as the Area edition (Area
// and Road project files) and the Indoor edition open them. A project that loads must save and
// load again. Any crash, leak, sanitizer report or abort is a fault of the
// readers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/error_box.h"
#include "base/obj_archive.h"
#include "project/proj_data.h"
#include "project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetErrorBoxHandler([](const std::string&, const char*) { return 1; });
        return true;
    }();
    (void)quiet;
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
    }
    return 0;
}

// Feeds arbitrary legacy text projects to their parser. A text that parses
// must hold only numbers within their ranges; any crash, leak or sanitizer
// report is a fault of the parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/text_encoding.h"
#include "project/legacy_project_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LegacyProject project;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ParseLegacyProject(text, project))
        return 0;
    for (const float metres :
         {project.rwidth, project.rlength, project.height, project.workingPlane})
        if (!(metres >= 0.0f && metres <= 1000.0f))
            std::abort();
    for (const float percent : {project.wall, project.ceiling, project.floor})
        if (!(percent >= 0.0f && percent <= 100.0f))
            std::abort();
    for (const int32_t count : {project.lumsAlongX, project.lumsAlongY})
        if (count < 1 || count > 100)
            std::abort();
    for (const std::string* value : {&project.database, &project.projectName, &project.housing})
        if (CountCharacters(*value) > kLegacyValueLength)
            std::abort();
    return 0;
}

// Writes the seed images of the project-reader fuzz target into a folder:
// the full test project and one project of every older version.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Seed {
        const char* name;
        std::unique_ptr<CProjData> project;
        int32_t edition;
    };
    Seed seeds[] = {
        {"full_area", BuildFullProject(), kFileKindArea},
        {"full_road", BuildFullProject(), kFileKindRoad},
        {"luminaires", BuildLuminaireProject(20), kFileKindArea},
        {"empty", std::make_unique<CProjData>(), kFileKindArea},
    };
    const auto store = [&folder](const std::string& name, const std::vector<uint8_t>& image) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        return !image.empty();
    };
    for (const Seed& seed : seeds) {
        std::vector<uint8_t> image;
        if (!WriteProjectImage(*seed.project, seed.edition, image) || !store(seed.name, image))
            return 1;
    }
    for (int16_t tag = 6902; tag <= 6907; ++tag) {
        auto project = ProjectForVersion(tag);
        const int16_t current = project->GetCurrentRoadSchemeIndex();
        if (!store("v" + std::to_string(tag),
                   WriteProjectVersion(*project, tag, current, kFileKindArea)))
            return 1;
    }
    return 0;
}

// Writes a sample project: make_sample_project <file>. The file's extension
// picks the edition's sample: ".OVI" the office, ".OVA" the football pitch,
// ".OVR" the road. Exit code 0 when written, 1 when the project could not
// be built or written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "project/area_sample.h"
#include "project/project_file.h"
#include "project/sample_project.h"
#include "road_layer/road_sample.h"

namespace {

// The sample of the file's extension with the edition that writes it; none
// for another extension.
std::unique_ptr<CProjData> BuildSample(const std::string& extension, int32_t& edition) {
    if (extension == ".OVI") {
        edition = kFileKindIndoor;
        return BuildOfficeSample();
    }
    if (extension == ".OVA") {
        edition = kFileKindArea;
        return BuildPitchSample();
    }
    if (extension == ".OVR") {
        edition = kFileKindRoad;
        return BuildRoadSample(ORV_STANDARD_RTABLES_DIR "/R3.rtb");
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_project <file.OVI|file.OVA|file.OVR>\n");
        return 1;
    }
    int32_t edition = kFileKindIndoor;
    const auto project = BuildSample(std::filesystem::path(argv[1]).extension().string(), edition);
    std::vector<uint8_t> image;
    if (!project || !WriteProjectImage(*project, edition, image)) {
        std::fprintf(stderr, "make_sample_project: the sample could not be built\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sample_project: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}

// Writes the office sample project: make_sample_project <file>. Exit code
// 0 when written, 1 when the project could not be built or written.
#include <cstdio>
#include <fstream>
#include <vector>

#include "base/obj_archive.h"
#include "project/project_file.h"
#include "project/sample_project.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_project <file>\n");
        return 1;
    }
    const auto project = BuildOfficeSample();
    std::vector<uint8_t> image;
    if (!project || !WriteProjectImage(*project, kFileKindIndoor, image)) {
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

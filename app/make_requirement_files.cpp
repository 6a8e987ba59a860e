// Writes the requirement files that ship with the Road program, one per
// motorised-traffic lighting class M1 to M6 of the European road lighting
// standard (EN 13201-2:2015, table 1), as data/requirements/<class>.rrf;
// scripts/update-requirement-files runs it. The files are written by the
// program's own writer with the Road edition's header, so its Open button
// reads them as it reads the files its users save.
//
// Each class asks for the minimum maintained average luminance of the
// carriageway (L av, cd/m²), the overall uniformity (Uo = L min / L av),
// the lengthwise uniformity of each lane (Ul), the greatest threshold
// increment (TI, percent) and the edge illuminance ratio on both sides of
// the carriageway (called REI by the standard, SR of old). Both levels of
// each entry are the class's level, so schemes judged with either level
// selector meet the same class. The grid rule puts three points across each
// lane and centres the rows in their cells, as the standard's calculation
// part (EN 13201-3) places them; each lane has its own observer.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/app_services.h"
#include "app/edition.h"
#include "road/requirement_set.h"
#include "road/road_scheme.h"
#include "road_design/requirement_file.h"

namespace {

struct LightingClass {
    const char* name;
    float luminance;          // L av at least, cd/m²
    float overall;            // Uo at least
    float lengthwise;         // Ul at least
    float thresholdIncrement; // TI at most, %
    float edgeRatio;          // REI at least
};

constexpr LightingClass kClasses[] = {
    {"M1", 2.00f, 0.40f, 0.70f, 10.0f, 0.35f}, {"M2", 1.50f, 0.40f, 0.70f, 10.0f, 0.35f},
    {"M3", 1.00f, 0.40f, 0.60f, 15.0f, 0.30f}, {"M4", 0.75f, 0.40f, 0.60f, 15.0f, 0.30f},
    {"M5", 0.50f, 0.35f, 0.40f, 15.0f, 0.30f}, {"M6", 0.30f, 0.35f, 0.40f, 20.0f, 0.30f},
};

CRequirementSet SetOf(const LightingClass& c) {
    CRequirementSet set;
    set.SetName(std::string(c.name) + " (EN 13201-2:2015)");
    set.SetGridRule(static_cast<int16_t>(RoadGridRule::ThreePerLane));
    set.SetSingleObserver(0);
    const auto at = [&set](int entry, int16_t comparison, float level) {
        set.SetEntry(entry, 1, 1, comparison, level, level);
    };
    at(kReqLuminance + kStatAverage, kCompareGreaterEqual, c.luminance);
    at(kReqLuminance + kStatMinOverAverage, kCompareGreaterEqual, c.overall);
    at(kReqEachObserver, kCompareGreaterEqual, c.lengthwise);
    at(kReqTI, kCompareLessEqual, c.thresholdIncrement);
    at(kReqSurroundRatioLeft, kCompareGreaterEqual, c.edgeRatio);
    at(kReqSurroundRatioRight, kCompareGreaterEqual, c.edgeRatio);
    return set;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const RequirementFileKind kind = RequirementFileKindOf(CEdition(kEditionRoad, ""));
    try {
        std::filesystem::create_directories(folder);
        for (const LightingClass& c : kClasses) {
            std::vector<uint8_t> image;
            const std::filesystem::path path = folder / (std::string(c.name) + ".rrf");
            if (!WriteRequirementImage(SetOf(c), kind, image)) {
                std::fprintf(stderr, "%s: cannot write the set\n", path.c_str());
                return 1;
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(image.data()),
                      static_cast<std::streamsize>(image.size()));
            if (!out) {
                std::fprintf(stderr, "%s: cannot write the file\n", path.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), e.what());
        return 1;
    }
    return 0;
}

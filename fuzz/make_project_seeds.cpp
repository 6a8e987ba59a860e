// Writes the seed images of the project-reader fuzz target into a folder:
// the full test project of each edition, projects whose luminaire types
// hold photometric data sets, and one project of every older version. With
// a second folder, also the seeds of the archive target there: the test
// graph with a chain of references just as deep as the reader allows, and
// one level deeper.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "base/testing/archive_test_graph.h"
#include "calc/switching_mode.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

namespace {

// Luminaires of two types with data sets: a Lambertian downlight and an
// isotropic source, in the one mode "*".
std::unique_ptr<CProjData> BuildPhotometricProject() {
    auto p = std::make_unique<CProjData>();
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
    CLumDat* sets[] = {LambertianDataSet(1000.0f), IsotropicDataSet(2500.0f, 2)};
    for (int t = 0; t < 2; ++t) {
        auto* type = new CLumType(sets[t]);
        type->SetName(t == 0 ? "Downlight" : "Globe");
        p->AddLumType(type);
        for (int i = 0; i < 3; ++i)
            p->AddLum(new CLum(CVector3D(1.0 + 2 * i, 1.0 + 3 * t, 2.8), type), 0, 1.0f);
    }
    return p;
}

// The test graph with a chain of n nodes, each referring to the next.
std::vector<uint8_t> ChainImage(int n) {
    TestRoot root;
    std::vector<TestNode*> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(new TestNode("N", i));
        root.m_nodes.Add(nodes.back());
        if (i > 0)
            nodes[static_cast<size_t>(i) - 1]->m_other = nodes.back();
    }
    CObjArchive ar(kArchiveWrite, kTestSignature, 0, nullptr, 0, "4.5b");
    ar.SetClassFactory(&TestClassFactory());
    if (ar.WriteHeader() != kHeaderOk || !root.Write(ar))
        return {};
    return std::vector<uint8_t>(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <project corpus folder> [<archive corpus folder>]\n",
                     argv[0]);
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
        {"full_indoor", BuildFullProject(), kFileKindIndoor},
        {"data_sets_area", BuildPhotometricProject(), kFileKindArea},
        {"data_sets_indoor", BuildPhotometricProject(), kFileKindIndoor},
        {"luminaires", BuildLuminaireProject(20), kFileKindArea},
        {"empty", std::make_unique<CProjData>(), kFileKindArea},
    };
    const auto storeIn = [](const std::string& folder, const std::string& name,
                            const std::vector<uint8_t>& image) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        return !image.empty();
    };
    const auto store = [&](const std::string& name, const std::vector<uint8_t>& image) {
        return storeIn(folder, name, image);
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
    if (argc == 3) {
        for (const int n : {kMaxArchiveReadDepth, kMaxArchiveReadDepth + 1})
            if (!storeIn(argv[2], "chain_" + std::to_string(n), ChainImage(n)))
                return 1;
    }
    return 0;
}

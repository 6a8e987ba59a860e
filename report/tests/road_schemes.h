// Road projects of the report tests: one luminaire type, an R-table, the
// road profile with the requirements a test wants and road schemes
// computed by the road layer generator, as the report's preparation has
// them computed before printing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "calc/switching_mode.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/r_table.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "report/tests/report_fixture.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"

namespace orv::testing {

inline RoadBaseNames ReportRoadNames() {
    return {"Road",          "Left surround", "Right surround", "Observer",      "Road grid",
            "Left strip",    "Right strip",   "Left ratio",     "Right ratio",   "Luminance",
            "Horizontal",    "Vertical",      "Semi-cyl",       "Hemispherical", "Left strip E",
            "Right strip E", "Left ratio E",  "Right ratio E",  "Road lums"};
}

// A surface of the same reduced coefficient everywhere.
inline CRTable* FlatRTable(const std::string& name) {
    auto* t = new CRTable;
    t->SetName(name);
    t->SetQ0(0.07f);
    t->SetTanCount(3);
    t->SetBetaCount(3);
    t->AllocTable();
    const double tans[] = {0.0, 6.0, 12.0}, betas[] = {0.0, 1.5, M_PI};
    for (int16_t i = 0; i < 3; ++i) {
        t->SetTan(i, tans[i]);
        t->SetBeta(i, betas[i]);
        for (int16_t j = 0; j < 3; ++j)
            t->SetEntry(i, j, 500);
    }
    return t;
}

inline const std::filesystem::path& StandardRTablePath() {
    static const std::filesystem::path path =
        std::filesystem::path(ORV_TESTDATA_DIR) / "rtables" / "R3_r_x10000.csv";
    return path;
}

// The standard table R3 of the shared test data (rows tan γ, columns β in
// degrees, r × 10000); null when the file is absent.
inline CRTable* StandardRTable() {
    std::ifstream in(StandardRTablePath());
    if (!in)
        return nullptr;
    std::vector<double> betas, tans;
    std::vector<std::vector<double>> r;
    std::string line, cell;
    std::getline(in, line);
    std::stringstream header(line);
    std::getline(header, cell, ',');
    while (std::getline(header, cell, ','))
        betas.push_back(std::stod(cell) * M_PI / 180.0);
    while (std::getline(in, line)) {
        std::stringstream row(line);
        if (!std::getline(row, cell, ','))
            continue;
        tans.push_back(std::stod(cell));
        r.emplace_back();
        while (std::getline(row, cell, ','))
            r.back().push_back(std::stod(cell));
    }
    auto* t = new CRTable;
    t->SetName("R3");
    t->SetQ0(0.07f);
    t->SetTanCount(static_cast<int16_t>(tans.size()));
    t->SetBetaCount(static_cast<int16_t>(betas.size()));
    t->AllocTable();
    for (size_t i = 0; i < tans.size(); ++i) {
        t->SetTan(static_cast<int16_t>(i), tans[i]);
        for (size_t j = 0; j < betas.size(); ++j)
            t->SetEntry(static_cast<int16_t>(i), static_cast<int16_t>(j),
                        static_cast<int16_t>(std::lround(r[i][j])));
    }
    for (size_t j = 0; j < betas.size(); ++j)
        t->SetBeta(static_cast<int16_t>(j), betas[j]);
    return t;
}

// A project with one switching mode, an isotropic luminaire type "Iso"
// (10000 lm, one lamp, 150 W) and an R-table; schemes are added with
// AddScheme and computed with Compute.
struct RoadSchemesProject {
    std::unique_ptr<CProjData> project = std::make_unique<CProjData>();
    CLumType* type = nullptr;
    CRTable* rTable = nullptr;
    CDefSettings defaults;

    explicit RoadSchemesProject(CRTable* table = nullptr) {
        project->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
        type = TypeOf(IsotropicDataSet(10000.0f)).release();
        type->SetName("Iso");
        type->GetLumDat()->SetPowerConsumption(150.0f);
        project->AddLumType(type);
        rTable = table ? table : FlatRTable("Flat");
        project->GetRTables().Add(rTable);
    }
    // Turns the calculate flag of each entry on.
    void Want(std::initializer_list<int> entries) {
        CRoadProfile profile = project->GetRoadProfile();
        CRequirementSet set = profile.GetRequirementSet();
        for (int e : entries)
            set.SetEntry(e, 1, 0, kCompareGreaterEqual, 0.0f, 0.0f);
        profile.SetRequirementSet(set);
        project->SetRoadProfile(profile);
    }
    void SetSingleObserver(int16_t flag) {
        CRoadProfile profile = project->GetRoadProfile();
        CRequirementSet set = profile.GetRequirementSet();
        set.SetSingleObserver(flag);
        profile.SetRequirementSet(set);
        project->SetRoadProfile(profile);
    }
    void SetCosts(int16_t on) {
        CRoadProfile profile = project->GetRoadProfile();
        profile.SetCosts(on);
        project->SetRoadProfile(profile);
    }
    CRoadScheme* AddScheme(int16_t lanes, int16_t roadType = kRoadSingleCarriageway,
                           int16_t arrangement = kArrangeLowEdge) {
        auto* s = new CRoadScheme;
        s->SetLumType(type);
        s->SetRTable(rTable);
        s->SetQ0(rTable->GetQ0());
        s->SetLanes(lanes);
        s->SetWidth(3.5f * lanes);
        s->SetRoadType(roadType);
        s->SetArrangement(arrangement);
        project->GetRoadSchemes().Add(s);
        project->SetCurrentRoadSchemeIndex(0);
        return s;
    }
    // Sources of a report with the overview of schemes switched as given
    // and no title page, contents or summary; the types coded A, B, ... in
    // list order.
    CRepSources OverviewSources(const CStringTable& texts, int16_t overview) {
        CRepLayout& layout = project->GetRepLayout();
        layout.SetTitlePage(0);
        layout.SetTableOfContents(0);
        layout.SetSummary(0);
        layout.SetSchemesOverview(overview);
        CRepSources sources = Sources(*project, texts);
        const CProjData* p = project.get();
        sources.lumTypeCode = [p](const CLumType* t) {
            return static_cast<char>('A' + p->GetLumTypeIndex(t));
        };
        return sources;
    }
    // Every scheme generated and computed in turn, the first last so that
    // its objects stay in the project; false (with a failure) when one fails.
    bool Compute() {
        CRoadLayerGenerator generator(project.get(), &defaults, ReportRoadNames());
        const CRoadProfile& profile = project->GetRoadProfile();
        CListRoadScheme& schemes = project->GetRoadSchemes();
        for (int16_t i = static_cast<int16_t>(schemes.GetCount() - 1); i >= 0; --i) {
            CRoadScheme& s = *schemes.GetAt(i);
            generator.Generate(s, profile);
            uint32_t error = 0;
            CCalc* failed = nullptr;
            if (!generator.ComputeAll(s, profile, {}, {}, error, failed)) {
                ADD_FAILURE() << "scheme " << i + 1 << " does not compute: error " << error
                              << (failed ? " in " + failed->GetName() : std::string());
                return false;
            }
        }
        return true;
    }
};

} // namespace orv::testing

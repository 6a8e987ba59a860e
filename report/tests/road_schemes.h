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
#include "report/tests/road_projects.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"

namespace orv::testing {

// The standard table R3 of the shared test data; null when it is absent.
inline CRTable* StandardRTable() {
    return PublishedRTable("R3", 0.07f).release();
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
        rTable = table ? table : FlatRTable().release();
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
        CRoadLayerGenerator generator(project.get(), &defaults, TestBaseNames());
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

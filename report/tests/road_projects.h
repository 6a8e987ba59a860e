// Road-edition projects for the report tests: a project whose current road
// scheme (10.5 m, three lanes, a downlight type with a lamp, power and
// finance values) is computed through the road layer, and a report of it
// generated with the program's own texts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/switching_mode.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/tests/lum_type_fixture.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "report/rep_generator.h"
#include "report/tests/report_fixture.h"
#include "road/road_scheme.h"
#include "road_layer/road_layer_generator.h"
#include "road_layer/tests/road_layer_fixture.h"

namespace orv::testing {

// A published road surface of the shared test data ("<name>_r_x10000.csv":
// rows tan gamma, columns beta in degrees, r x 10000); none when the data is
// absent.
inline std::unique_ptr<CRTable> PublishedRTable(const std::string& name, float q0) {
    const auto path =
        std::filesystem::path(ORV_TESTDATA_DIR) / "rtables" / (name + "_r_x10000.csv");
    std::ifstream in(path);
    if (!in)
        return nullptr;
    std::vector<double> betas, tans;
    std::vector<std::vector<long>> rows;
    std::string line, cell;
    std::getline(in, line);
    std::stringstream header(line);
    std::getline(header, cell, ',');
    while (std::getline(header, cell, ','))
        betas.push_back(std::stod(cell) * kPi / 180.0);
    while (std::getline(in, line)) {
        std::stringstream row(line);
        if (!std::getline(row, cell, ',') || cell.empty() || cell == "\r")
            continue;
        tans.push_back(std::stod(cell));
        rows.emplace_back();
        while (std::getline(row, cell, ','))
            rows.back().push_back(std::lround(std::stod(cell)));
    }
    auto table = std::make_unique<CRTable>();
    table->SetName(name);
    table->SetQ0(q0);
    table->SetTanCount(static_cast<int16_t>(tans.size()));
    table->SetBetaCount(static_cast<int16_t>(betas.size()));
    table->AllocTable();
    for (size_t i = 0; i < tans.size(); ++i) {
        table->SetTan(static_cast<int16_t>(i), tans[i]);
        for (size_t j = 0; j < betas.size() && j < rows[i].size(); ++j)
            table->SetEntry(static_cast<int16_t>(i), static_cast<int16_t>(j),
                            static_cast<int16_t>(rows[i][j]));
    }
    for (size_t j = 0; j < betas.size(); ++j)
        table->SetBeta(static_cast<int16_t>(j), betas[j]);
    return table;
}

// The dearest finance values a read takes for a scheme, and its type's
// data set at the bounds of a read: the most lamps a photometric file
// gives, of a megawatt. Some figures per kilometre run to 10^12 and beyond.
inline void SetDearestFinance(CRoadScheme& scheme) {
    scheme.SetEnergyPrice(kMaxSchemeEnergyPrice);
    scheme.SetBurningHours(kMaxSchemeBurningHours);
    scheme.SetInterestRate(kMaxSchemeInterestRate);
    scheme.SetDepreciationYears(kMinSchemeDepreciationYears);
    scheme.SetLampLife(kMinSchemeLampLife);
    for (auto set : {&CRoadScheme::SetLuminairePrice, &CRoadScheme::SetLampPrice,
                     &CRoadScheme::SetRelampingCost, &CRoadScheme::SetPoleCost1,
                     &CRoadScheme::SetPoleCost2, &CRoadScheme::SetCableCost})
        (scheme.*set)(kMaxSchemePrice);
    CLumDat* data = scheme.GetLumType()->GetLumDat();
    data->SetNrOfLamps(32767);
    data->SetPowerConsumption(kMaxLuminairePowerW);
}

struct RoadProject {
    // The R-table is the caller's (the flat one by default) and must
    // outlive the project.
    explicit RoadProject(CRTable* table = nullptr) {
        project = FixtureProject();
        project->GetRepLayout().SetSummary(1);
        project->GetRepLayout().SetTitlePage(0);
        project->GetRepLayout().SetTableOfContents(0);
        project->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
        CLumDat* data = LambertianDataSet(12000.0f, 1);
        data->SetHousingName("Street S1");
        data->SetLampName("HPS 150 W");
        data->SetPowerConsumption(168.0f);
        type = TypeOf(data).release();
        type->SetName("S1");
        project->AddLumType(type);
        scheme = new CRoadScheme;
        scheme->SetLumType(type);
        scheme->SetRTable(table ? table : flat.get());
        scheme->SetQ0(0.07f);
        scheme->SetWidth(10.5f);
        scheme->SetLanes(3);
        scheme->SetHeight(10.0f);
        scheme->SetSpacing(35.0f);
        scheme->SetOverhang(1.0f);
        scheme->SetTilt(static_cast<float>(5 * kRadPerDeg));
        scheme->SetEnergyPrice(0.25f);
        scheme->SetDepreciationYears(20.0f);
        scheme->SetInterestRate(4.0f);
        scheme->SetBurningHours(4000.0f);
        scheme->SetLuminairePrice(320.0f);
        scheme->SetLampPrice(24.5f);
        scheme->SetLampLife(4.0f);
        scheme->SetRelampingCost(30.0f);
        scheme->SetPoleCost1(900.0f);
        scheme->SetPoleCost2(150.0f);
        scheme->SetCableCost(12000.0f);
        project->GetRoadSchemes().Add(scheme);
        project->SetCurrentRoadSchemeIndex(0);
    }
    CRequirementSet& Requirements() { return project->GetRoadProfile().GetRequirementSet(); }
    // Turns the calculate flag of each entry on (and of no other).
    void Want(std::initializer_list<int> entries) {
        for (int e = 0; e < kRequirementCount; ++e)
            Requirements().SetEntry(e, 0, 0, kCompareGreaterEqual, 0.0f, 0.0f);
        for (int e : entries)
            Requirements().SetEntry(e, 1, 0, kCompareGreaterEqual, 0.0f, 0.0f);
    }
    // Generates and computes the current scheme through the road layer.
    void Compute() {
        CRoadLayerGenerator generator(project.get(), &defaults, TestBaseNames());
        generator.Generate(*scheme, project->GetRoadProfile());
        uint32_t error = 0;
        CCalc* failed = nullptr;
        ASSERT_EQ(generator.ComputeAll(*scheme, project->GetRoadProfile(), {}, {}, error, failed),
                  1)
            << "engine error " << error;
        ASSERT_EQ(scheme->GetComputed(), 1);
    }
    CRepSources RoadSources() const {
        CRepSources sources = Sources(*project, *texts);
        sources.summaryKind = SummaryKind::Road;
        sources.editionTitle = "Road";
        sources.useReciprocalFactors = reciprocal;
        return sources;
    }
    // Builds and paginates the report on an A4 image; the road summary.
    template <typename T> T* Generate() {
        SetReportMapping(&dc);
        generator = std::make_unique<CRepGenerator>(RoadSources());
        generator->Generate(&dc);
        return FindParagraph<T>(generator->GetReport());
    }
    const std::string& Text(int n) const { return texts->GetText(n); }

    CheckedTexts texts = ProgramReportTexts();
    std::unique_ptr<CRTable> flat = FlatRTable();
    std::unique_ptr<CProjData> project;
    CDefSettings defaults;
    CLumType* type = nullptr;
    CRoadScheme* scheme = nullptr;
    bool reciprocal = false;
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;
};

} // namespace orv::testing

// The luminaire types paragraph over the office sample: the cases that
// change the types table's headings and factor texts, lamp counts and lamp
// fluxes that are not given, and the arrangements' order.
#include <gtest/gtest.h>

#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/sample_project.h"
#include "report/rep_general_summary.h"
#include "report/rep_lum_types.h"
#include "report/report.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

TEST(RepLumTypes, LampCountAndFactorTexts) {
    EXPECT_EQ(LampCountText(2, "T5"), "2 * T5");
    EXPECT_EQ(LampCountText(-1, "T5"), "- * T5"); // a count not given
    EXPECT_EQ(FactorText(0.9f, false), "0.90");
    EXPECT_EQ(FactorText(0.9f, true), "1.11");
    EXPECT_EQ(FactorText(0.0f, true), "-"); // no reciprocal of 0
}

TEST(RepLumTypes, Cases) {
    // Each factor under its own heading: the luminaire maintenance factor
    // in column 7 below "Luminaire", the lamp maintenance factor in column 8
    // below "Lamp", whichever way round they differ.
    struct Case {
        const char* name;
        float luminaireFactor;
        float lampFactor;
        bool reciprocal;
        bool lampsGiven;
        bool fluxGiven;
        int factorText; // the joined heading over the factor columns, 0: none
        const char* luminaireText;
        const char* lampText;
    };
    for (const Case c : {
             Case{"all ones", 1.0f, 1.0f, false, true, true, 0, nullptr, nullptr},
             Case{"luminaire 0.80", 0.8f, 1.0f, false, true, true, 71, "0.80", "1.00"},
             Case{"lamp 0.90", 1.0f, 0.9f, false, true, true, 71, "1.00", "0.90"},
             Case{"both differ", 0.8f, 0.9f, false, true, true, 71, "0.80", "0.90"},
             Case{"reciprocal", 0.8f, 0.5f, true, true, true, 126, "1.25", "2.00"},
             Case{"reciprocal of 0", 0.0f, 1.0f, true, true, true, 126, "-", "1.00"},
             Case{"lamps not given", 1.0f, 1.0f, false, false, true, 0, nullptr, nullptr},
             Case{"flux not given", 1.0f, 1.0f, false, true, false, 0, nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        auto texts = ReportTexts();
        std::unique_ptr<CProjData> project = BuildOfficeSample();
        ASSERT_NE(project, nullptr);
        CLumType* type = project->GetLumTypes().GetAt(0);
        type->SetFluxFactor2(c.luminaireFactor);
        type->SetFluxFactor1(c.lampFactor);
        if (!c.lampsGiven)
            type->GetLumDat()->ClearNrOfLamps();
        if (!c.fluxGiven)
            type->GetLumDat()->ClearLampFlux();
        // Arrangements named B, A, B: sorted A, B, B with the two Bs in
        // project order (the sample's arrangement, with every luminaire,
        // first).
        project->GetArrs().GetAt(0)->SetName("B");
        for (const char* name : {"A", "B"}) {
            auto* arr = new CArr;
            arr->SetName(name);
            project->GetArrs().Add(arr);
        }
        CRepSources sources = Sources(*project, *texts);
        sources.useReciprocalFactors = c.reciprocal;
        sources.lumTypeCode = [](const CLumType*) { return 'A'; };
        CRepContext context(sources);
        CRepLumTypes types("Types", nullptr, &context);
        types.Prepare();
        ASSERT_TRUE(types.IsIncluded());
        const CRepTable& table = types.GetTypesTable();
        const int count = project->CountLumsOfType(type);
        ASSERT_GT(count, 0);
        const int row = c.factorText ? 2 : 1; // below the heading rows
        EXPECT_EQ(table.GetColumn(0)->GetCell(row)->GetText(), "A");
        EXPECT_EQ(table.GetColumn(1)->GetCell(row)->GetText(), std::to_string(count));
        const std::string lamps = table.GetColumn(4)->GetCell(row)->GetText();
        EXPECT_EQ(lamps.rfind(c.lampsGiven ? "1 * " : "- * ", 0), 0u) << lamps;
        // A flux not given prints "-", never its stored -1.
        const std::string flux = table.GetColumn(6)->GetCell(row)->GetText();
        EXPECT_EQ(flux.find("-1"), std::string::npos) << flux;
        if (!c.fluxGiven) {
            EXPECT_EQ(flux, "1 * -");
        }
        EXPECT_EQ(table.GetColumn(7)->IsVisible(), c.factorText != 0);
        EXPECT_EQ(table.GetColumn(8)->IsVisible(), c.factorText != 0);
        CRepJoinedCell* joined = table.FindJoinedCell(7, 8, 0, 0);
        if (c.factorText) {
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->GetText(), texts->GetText(c.factorText));
            EXPECT_EQ(table.GetColumn(7)->GetCell(1)->GetText(), texts->GetText(285));
            EXPECT_EQ(table.GetColumn(8)->GetCell(1)->GetText(), texts->GetText(286));
            EXPECT_EQ(table.GetColumn(7)->GetCell(row)->GetText(), c.luminaireText);
            EXPECT_EQ(table.GetColumn(8)->GetCell(row)->GetText(), c.lampText);
            EXPECT_NE(table.FindJoinedCell(0, 0, 0, 1), nullptr);
        } else {
            EXPECT_EQ(joined, nullptr);
        }

        // One switching mode: no mode table.
        EXPECT_EQ(project->GetSwiMods().GetCount(), 1);
        EXPECT_FALSE(types.GetModeTable().IsIncluded());
        const CRepTable& arrs = types.GetArrTable();
        ASSERT_TRUE(arrs.IsIncluded());
        const std::vector<std::pair<std::string, std::string>> expected{
            {"A", "0"}, {"B", std::to_string(count)}, {"B", "0"}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(arrs.GetColumn(0)->GetCell(i + 2)->GetText(), expected[i].first) << i;
            EXPECT_EQ(arrs.GetColumn(1)->GetCell(i + 2)->GetText(), expected[i].second) << i;
        }
        // Every luminaire is in an arrangement: no individual luminaires row.
        EXPECT_EQ(arrs.GetColumn(0)->GetCell(5), nullptr);
    }
}

} // namespace

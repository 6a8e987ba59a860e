// The luminaire types paragraph over the office sample: the cases that
// change the types table's headings and factor texts, lamp counts that are
// not given, and the arrangements' order.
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
    struct Case {
        const char* name;
        float factor1;
        bool reciprocal;
        bool lampsGiven;
        int factorText; // the joined heading over the factor columns, 0: none
        const char* factor1Text;
    };
    for (const Case c : {
             Case{"all ones", 1.0f, false, true, 0, nullptr},
             Case{"one factor 0.9", 0.9f, false, true, 71, "0.90"},
             Case{"reciprocal", 0.9f, true, true, 126, "1.11"},
             Case{"reciprocal of 0", 0.0f, true, true, 126, "-"},
             Case{"lamps not given", 1.0f, false, false, 0, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        auto texts = ReportTexts();
        std::unique_ptr<CProjData> project = BuildOfficeSample();
        ASSERT_NE(project, nullptr);
        CLumType* type = project->GetLumTypes().GetAt(0);
        type->SetFluxFactor1(c.factor1);
        if (!c.lampsGiven)
            type->GetLumDat()->ClearNrOfLamps();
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
        EXPECT_EQ(table.GetColumn(7)->IsVisible(), c.factorText != 0);
        EXPECT_EQ(table.GetColumn(8)->IsVisible(), c.factorText != 0);
        CRepJoinedCell* joined = table.FindJoinedCell(7, 8, 0, 0);
        if (c.factorText) {
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->GetText(), texts->GetText(c.factorText));
            EXPECT_EQ(table.GetColumn(7)->GetCell(row)->GetText(), c.factor1Text);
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

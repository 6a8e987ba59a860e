// The observers table of the summary chapter: which observers a project's
// calculations make reported, their order, and the obtrusive-light switch.
#include <gtest/gtest.h>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "model/observer.h"
#include "platform/surface_dc.h"
#include "project/ti_calculation.h"
#include "report/rep_obs_info.h"
#include "report/tests/report_fixture.h"
#include "road/pres_forms.h"

namespace {

using namespace orv::testing;

// The observer goes into the project's list and is not deleted here. The order of these calls is
// the project order that the table rows are checked against.
CObserver* AddObserver(CProjData& project, const std::string& name, const CVector3D& position) {
    auto* observer = new CObserver;
    observer->SetName(name);
    observer->SetPosition(position);
    project.GetObservers().Add(observer);
    return observer;
}

// Validity and the reported flag are set separately, so a test can take away one condition and
// keep the others. With valid false the calculation keeps the state its constructor gave it.
void AddCalc(CProjData& project, CalcKind kind, CObserver* observer, bool valid, bool reported) {
    CCalcDef definition(nullptr, nullptr);
    definition.SetKind(kind);
    definition.SetObserver(observer);
    auto* calc = new CCalc(definition);
    if (valid)
        calc->MarkResultsValid();
    calc->GetReportForms().SetIncluded(reported ? 1 : 0);
    project.GetCalcs().Add(calc);
}

TEST(RepObsInfo, ReportedObserversInProjectOrder) {
    // Each pass builds a new project and changes only the obtrusive-light switch, so the
    // difference between the two expected lists comes from that switch.
    for (const int obtrusive : {0, 1}) {
        auto texts = ReportTexts();
        auto project = FixtureProject();
        project->GetRepLayout().SetSummary(1);
        project->GetRepLayout().SetShowObtrusiveLight(static_cast<int16_t>(obtrusive));
        CObserver* porch = AddObserver(*project, "Porch", CVector3D(1, 2, 1.5));
        CObserver* driver = AddObserver(*project, "Driver", CVector3D(3, 4, 1.2));
        // Its y a hair below 0, as a moved observer's may be: it prints as 0.
        CObserver* window = AddObserver(*project, "Window", CVector3D(-5.25, -0.001, 10));
        // Two calculations use this observer and each misses one condition, so it must stay out of
        // the table in both passes.
        CObserver* unused = AddObserver(*project, "Unused", CVector3D(0, 0, 0));
        AddCalc(*project, CalcKind::VeilingLuminance, window, true, true);
        AddCalc(*project, CalcKind::VeilingLuminance, unused, false, true);      // not valid
        AddCalc(*project, CalcKind::IlluminanceToObserver, driver, true, false); // not reported
        AddCalc(*project, CalcKind::Illuminance, unused, true, true);            // no observer kind
        // Porch has no entry in GetCalcs, so this TI calculation is its only way into the table,
        // and only when the switch is 1.
        project->GetTICalcs().Add(new CTICalculation(porch, nullptr, nullptr, 1.0f));

        CImageDC dc(827, 1169, 100);
        SetReportMapping(&dc);
        CRepSources sources = Sources(*project, *texts);
        sources.observerCode = [&](const CObserver* o) {
            return std::string(o == porch ? "Aa" : o == window ? "Cc" : "??");
        };
        CRepGenerator generator(sources);
        generator.Generate(&dc);
        CRepObsInfo* table = FindParagraph<CRepObsInfo>(generator.GetReport());
        ASSERT_NE(table, nullptr);
        std::vector<std::string> names;
        for (int row = 2; row < table->GetColumn(1)->GetCellCount(); ++row)
            names.push_back(table->GetColumn(1)->GetCell(row)->GetText());
        if (obtrusive) {
            EXPECT_EQ(names, (std::vector<std::string>{"Porch", "Window"}));
            EXPECT_EQ(table->GetColumn(0)->GetCell(2)->GetText(), "Aa");
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"Window"}));
        }
        // Window is last in both passes, at row 2 with the switch off and row 3 with it on, so the
        // checks below serve both.
        const int last = table->GetColumn(1)->GetCellCount() - 1;
        EXPECT_EQ(table->GetColumn(0)->GetCell(last)->GetText(), "Cc");
        EXPECT_EQ(table->GetColumn(2)->GetCell(last)->GetText(), "-5.25");
        // Plain rounding of -0.001 to two decimals would keep the sign, as -0.00. The expected
        // text drops it and is padded to five characters, as wide as -5.25.
        EXPECT_EQ(table->GetColumn(3)->GetCell(last)->GetText(), " 0.00");
        EXPECT_EQ(table->GetColumn(4)->GetCell(last)->GetText(), "10.00");
        EXPECT_TRUE(table->IsIncluded());
    }
}

TEST(RepObsInfo, NoTableWithoutReportedObservers) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    project->GetRepLayout().SetSummary(1);
    // The calculation has a reported kind and is marked for the report; only its results are not
    // valid.
    AddCalc(*project, CalcKind::VeilingLuminance, AddObserver(*project, "Eye", CVector3D()), false,
            true);
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepGenerator generator(Sources(*project, *texts));
    generator.Generate(&dc);
    CRepObsInfo* table = FindParagraph<CRepObsInfo>(generator.GetReport());
    // The paragraph exists even without rows, so its absence from the print shows in IsIncluded,
    // not as a null pointer.
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->IsIncluded());
}

} // namespace

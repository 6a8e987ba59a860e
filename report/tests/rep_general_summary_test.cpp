// The maintenance-factor line of the summaries, plain and reciprocal, and
// the area edition's summary paragraph on its page.
#include <gtest/gtest.h>

#include "platform/surface_dc.h"
#include "project/proj_opt.h"
#include "report/rep_general_summary.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

TEST(RepGeneralSummary, MaintenanceFactorText) {
    struct Case {
        float factor;
        bool reciprocal;
        const char* text;
    };
    for (const Case c :
         {Case{0.8f, false, "MF 0.80."}, Case{0.8f, true, "MF 1.25."}, Case{1.0f, true, "MF 1.00."},
          Case{0.0f, false, "MF 0.00."}, Case{0.0f, true, "MF -."}}) // no division by zero
        EXPECT_EQ(MaintenanceFactorText("MF", c.factor, c.reciprocal), c.text)
            << c.factor << " " << c.reciprocal;
}

TEST(RepGeneralSummary, AreaEditionPrintsTheFactor) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    project->GetRepLayout().SetSummary(1);
    project->GetProjOpt().maintenanceFactor = 0.8f;
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepSources sources = Sources(*project, *texts);
    sources.summaryKind = SummaryKind::General;
    sources.useReciprocalFactors = true;
    CRepGenerator generator(sources);
    generator.Generate(&dc);
    const CRepTextElement* found = nullptr;
    for (int n = 1; n <= generator.GetPageCount(); ++n)
        for (const CRepPageElement* e : generator.GetReport().GetPage(n)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == " 1.25.")
                found = t; // the test's texts have no label 188
    ASSERT_NE(found, nullptr);
    EXPECT_GT(found->GetRect().Height(), 0);

    // The indoor editions have no general summary.
    sources.summaryKind = SummaryKind::Room;
    CRepGenerator indoor(sources);
    indoor.Generate(&dc);
    EXPECT_EQ(FindParagraph<CRepGeneralSummary>(indoor.GetReport()), nullptr);
}

} // namespace

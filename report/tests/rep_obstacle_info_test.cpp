// The obstacles table of the summary chapter over small projects: mirror
// copies as extra rows, transparency as a percentage, no table without
// obstacles, and the table printed on the summary page.
#include <gtest/gtest.h>

#include <set>

#include "model/obstacle.h"
#include "platform/surface_dc.h"
#include "report/rep_obstacle_info.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// Mirroring, where symmetry asks for it, is about the fixed origin (10, 5), so the expected copies
// follow from position alone. The caller hands the new obstacle to the project.
CObstacle* Obstacle(const std::string& name, float transparency, int16_t symmetry,
                    const CVector3D& position) {
    auto* obstacle = new CObstacle;
    obstacle->SetKind(ObstacleKind::Block);
    obstacle->SetName(name);
    obstacle->SetTransparency(transparency);
    obstacle->SetSymmetry(symmetry);
    obstacle->SetSymmetryOrigin(CVector2D(10, 5));
    obstacle->GetPlacement() = CPlacement(position);
    return obstacle;
}

std::vector<std::string> Row(CRepTable& table, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        const CRepTextElement* cell = table.GetColumn(c)->GetCell(row);
        // A missing cell becomes a visible text, so a column that is too short fails the
        // comparison instead of dereferencing null.
        texts.push_back(cell ? cell->GetText() : "<none>");
    }
    return texts;
}

TEST(RepObstacleInfo, RowsPerObstacleAndMirrorCopy) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    project->GetRepLayout().SetSummary(1);
    // Symmetry 3 mirrors about both axes: x becomes 2 * 10 - 2 = 18 and y becomes 2 * 5 - 1 = 9,
    // which gives three copies beside the original at (2, 1).
    project->AddObstacle(Obstacle("Pillar", 0.25f, 3, CVector3D(2, 1, 0)));
    project->AddObstacle(Obstacle("Wall", 0.0f, 0, CVector3D(-1.5, 4, 0.5)));
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepGenerator generator(Sources(*project, *texts));
    generator.Generate(&dc);
    CRepObstacleInfo* table = FindParagraph<CRepObstacleInfo>(generator.GetReport());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsIncluded());
    // Two heading rows, the pillar and its three mirror copies (about
    // x = 10 and y = 5), then the wall.
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Row(*table, 2), (Texts{"Pillar", " 25", " 2.00", " 1.00", " 0.00"}));
    // A copy's row leaves name and transparency blank, which sets it apart from the row of a new
    // obstacle.
    EXPECT_EQ(Row(*table, 3)[0], "");
    EXPECT_EQ(Row(*table, 3)[1], "");
    // The set leaves the order of the copies open, yet a repeated copy would leave fewer than
    // three entries and fail.
    std::set<Texts> copies;
    for (int row = 3; row <= 5; ++row)
        copies.insert({Row(*table, row)[2], Row(*table, row)[3]});
    EXPECT_EQ(copies,
              (std::set<Texts>{{"18.00", " 1.00"}, {" 2.00", " 9.00"}, {"18.00", " 9.00"}}));
    EXPECT_EQ(Row(*table, 6), (Texts{"Wall", "  0", "-1.50", " 4.00", " 0.50"}));
    // Two headings, four pillar rows and one wall row make 7, so no row may follow the wall.
    EXPECT_EQ(table->GetColumn(0)->GetCellCount(), 7);
    // The rows are on a page of the report.
    bool printed = false;
    for (int n = 1; n <= generator.GetPageCount(); ++n)
        for (const CRepPageElement* e : generator.GetReport().GetPage(n)->GetElements())
            if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == "Wall")
                printed = true;
    EXPECT_TRUE(printed);
}

TEST(RepObstacleInfo, NoTableWithoutObstacles) {
    auto texts = ReportTexts();
    auto project = FixtureProject();
    project->GetRepLayout().SetSummary(1);
    CImageDC dc(827, 1169, 100);
    SetReportMapping(&dc);
    CRepGenerator generator(Sources(*project, *texts));
    generator.Generate(&dc);
    CRepObstacleInfo* table = FindParagraph<CRepObstacleInfo>(generator.GetReport());
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->IsIncluded());
    // The heading rows are there even when the table is left out, so the cell count alone does not
    // tell whether it prints.
    EXPECT_EQ(table->GetColumn(0)->GetCellCount(), 2);
}

} // namespace

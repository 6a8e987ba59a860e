// The room summary of the indoor editions over small projects: sections
// side by side, the luminance and glare tables per switching mode, values
// not computed, and the maintenance factor.
#include <gtest/gtest.h>

#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/surface_dc.h"
#include "project/proj_opt.h"
#include "report/rep_room_summary.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

struct RoomRun {
    std::unique_ptr<CStringTable> texts = ReportTexts();
    std::unique_ptr<CProjData> project = FixtureProject();
    CImageDC dc{827, 1169, 100};
    std::unique_ptr<CRepGenerator> generator;

    RoomRun(int modes, bool ugr) {
        project->GetRepLayout().SetSummary(1);
        project->EnsureRoom();
        CRoom* room = project->GetRoom();
        room->SetWidth(6.0f);
        room->SetLength(8.0f);
        room->SetHeight(3.0f);
        room->SetReflectance(1, 0.7f);
        room->SetComputeUGR(ugr ? 1 : 0);
        CListSwiMod& list = project->GetSwiMods();
        EXPECT_EQ(list.GetCount(), 0);
        for (int i = 0; i < modes; ++i) {
            auto* mode = new CSwiMod(room, StringPrintf("Mode %d", i + 1), 1000.0f, 0);
            list.Add(mode);
            if (i == 1)
                continue; // the second mode has no results
            const float e[kRoomSurfaces] = {1, 2, 3, 4, 5, 6};
            const float l[kRoomSurfaces] = {10, 11, 12, 13, 14, 15};
            mode->GetRoomResults()->SetSurfaceValues(e, l);
            mode->GetRoomResults()->SetUGR(19.2f);
        }
        project->GetProjOpt().maintenanceFactor = 0.8f;
    }
    CRepRoomSummary* Generate(bool reciprocal) {
        SetReportMapping(&dc);
        CRepSources sources = Sources(*project, *texts);
        sources.useReciprocalFactors = reciprocal;
        generator = std::make_unique<CRepGenerator>(sources);
        generator->Generate(&dc);
        return FindParagraph<CRepRoomSummary>(generator->GetReport());
    }
    const CRepTextElement* Find(const std::string& text) const {
        for (int n = 1; n <= generator->GetPageCount(); ++n)
            for (const CRepPageElement* e : generator->GetReport().GetPage(n)->GetElements())
                if (auto* t = dynamic_cast<const CRepTextElement*>(e); t && t->GetText() == text)
                    return t;
        return nullptr;
    }
};

TEST(RepRoomSummary, OneModeSectionsSideBySide) {
    RoomRun run(1, true);
    CRepRoomSummary* summary = run.Generate(true);
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->IsIncluded());
    // The test's texts leave labels and units empty.
    const CRepTextElement* width = run.Find("\t\t 6.00\t");
    const CRepTextElement* ceiling = run.Find("\t\t 0.70");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(ceiling, nullptr);
    const int left = run.generator->GetReport().GetPage(1)->m_leftLimit;
    EXPECT_EQ(width->GetRect().left, left);
    EXPECT_EQ(ceiling->GetRect().left, left + 750 + 200);
    // One mode: no name column; the UGR on the glare title, no glare table.
    EXPECT_FALSE(summary->GetLuminanceTable()->GetColumn(0)->IsVisible());
    EXPECT_NE(run.Find("  19"), nullptr);
    EXPECT_EQ(run.Find("Mode 1"), nullptr);
    EXPECT_NE(run.Find(" 1.25."), nullptr); // reciprocal of 0.80
}

TEST(RepRoomSummary, ThreeModesWithoutUGR) {
    RoomRun run(3, false);
    CRepRoomSummary* summary = run.Generate(false);
    ASSERT_NE(summary, nullptr);
    CRepTable* table = summary->GetLuminanceTable();
    EXPECT_TRUE(table->GetColumn(0)->IsVisible());
    EXPECT_EQ(table->GetColumn(0)->GetCellCount(), 4);
    EXPECT_EQ(table->GetColumn(1)->GetCell(1)->GetText(), "\t11.0"); // ceiling
    EXPECT_EQ(table->GetColumn(6)->GetCell(1)->GetText(), "\t10.0"); // floor
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(table->GetColumn(c)->GetCell(2)->GetText(), "\t-") << c;
    EXPECT_FALSE(summary->GetGlareTable()->IsIncluded());
    EXPECT_NE(run.Find("Mode 3"), nullptr);
    EXPECT_NE(run.Find(" 0.80."), nullptr);
}

// On a page too narrow for sections side by side they stack; wherever
// the summary starts, no section runs past the bottom limit into the
// footer (each is tested at the y where it would go).
TEST(RepRoomSummary, StackedSectionsNeverRunIntoTheFooter) {
    for (int lines = 0; lines <= 70; lines += 2) {
        RoomRun run(2, true);
        run.project->GetRoom()->SetBorderZones(1);
        run.project->GetRepLayout().SetSummary(0);
        CImageDC narrow(600, 1169, 100);
        SetReportMapping(&narrow);
        CRepSources sources = Sources(*run.project, *run.texts);
        sources.extraChapters = [lines](CReport& report) {
            auto* chapter = new CRepChapter("Room", &report.GetContext());
            chapter->AddParagraph(new CLinesParagraph("fill", chapter, &report.GetContext(), lines),
                                  false);
            chapter->AddParagraph(
                new CRepRoomSummary("Room summary", chapter, &report.GetContext()), true);
            report.AppendComponent(chapter);
        };
        CRepGenerator generator(sources);
        generator.Generate(&narrow);
        CReport& report = generator.GetReport();
        int values = 0;
        for (int n = 1; n <= report.GetPageCount(); ++n) {
            const CRepPage* page = report.GetPage(n);
            for (const CRepPageElement* e : page->GetElements()) {
                auto* t = dynamic_cast<const CRepTextElement*>(e);
                if (!t || t->GetText().rfind("\t", 0) != 0)
                    continue; // the section lines and table cells start with a tab
                ++values;
                EXPECT_LE(e->GetRect().bottom, page->m_bottomLimit)
                    << lines << " lines, page " << n << ": " << t->GetText();
            }
        }
        EXPECT_GT(values, 16) << lines;
    }
}

// A room UGR the room asks for and its luminaires do not allow says why,
// on the glare title for one mode and in the mode's cell for several: here
// a type without a luminous area, named, and a mode without luminaires. A
// rating not computed yet has no reason.
TEST(RepRoomSummary, AUGRNotComputedSaysWhy) {
    const std::string noArea = "not computed: the luminaire type Bare has no luminous area";
    for (const int modes : {1, 3}) {
        RoomRun run(modes, true);
        ASSERT_TRUE(run.texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT")); // the program's texts
        CLumType* type = TypeOf(IsotropicDataSet(1000.0f)).release();
        type->SetName("Bare");
        run.project->AddLumType(type);
        run.project->AddLum(new CLum(CVector3D(3, 4, 2.8), type), 0, 1.0f);
        CListSwiMod& list = run.project->GetSwiMods();
        list.GetAt(0)->GetRoomResults()->SetUGR(-1.0f);
        if (modes > 1)
            list.GetAt(2)->GetRoomResults()->SetUGR(-1.0f);
        CRepRoomSummary* summary = run.Generate(false);
        ASSERT_NE(summary, nullptr);
        if (modes == 1) {
            EXPECT_NE(run.Find("Unified glare rating (UGR)  " + noArea), nullptr);
            continue;
        }
        CRepTable& table = *summary->GetGlareTable();
        ASSERT_TRUE(table.IsIncluded());
        EXPECT_EQ(table.GetCell(1, 1)->GetText(), noArea);
        EXPECT_EQ(table.GetCell(1, 2)->GetText(), "\tnot computed"); // no results yet
        EXPECT_EQ(table.GetCell(1, 3)->GetText(),
                  "not computed: the switching mode has no luminaires");
        // Printed, each reason stays whole in its cell; the page as a PNG.
        run.project->GetRepLayout().SetTitlePage(0);
        run.project->GetRepLayout().SetTableOfContents(0);
        const std::string pdf = (OutputFolder() / "room_summary_ugr_reasons.pdf").string();
        CRepGenerator printed(Sources(*run.project, *run.texts));
        ASSERT_GE(PrintToPdf(printed, pdf), 1);
        const std::string text = Poppler("pdftotext", "-f 1 -l 1 '" + pdf + "' -");
        for (const char* reason : {"the luminaire type Bare has no luminous area",
                                   "the switching mode has no luminaires"})
            EXPECT_NE(text.find(reason), std::string::npos) << reason << "\n" << text;
        EXPECT_TRUE(PdfPageToPng(pdf, 1, "room_summary_ugr_reasons_page1"));
    }
}

// The summary chapter of an indoor project printed as a PDF and read
// back: the room dimensions and the surface luminances; its page as a PNG.
TEST(RepRoomSummary, PrintsToPdf) {
    RoomRun run(3, true);
    ASSERT_TRUE(run.texts->Load(ORV_TEXT_DIR, "OVI_UK.RPT")); // the program's texts
    run.project->GetRepLayout().SetTitlePage(0);
    run.project->GetRepLayout().SetTableOfContents(0);
    const std::string pdf = (OutputFolder() / "room_summary.pdf").string();
    CRepGenerator generator(Sources(*run.project, *run.texts));
    ASSERT_GE(PrintToPdf(generator, pdf), 1);
    const std::string text = Poppler("pdftotext", "-layout -f 1 -l 1 '" + pdf + "' -");
    for (const char* expected : {"Room summary", "Width", " 6.00", " 8.00", " 3.00", "Mode 1",
                                 "Mode 3", "11.0", "15.0", "not computed"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_TRUE(PdfPageToPng(pdf, 1, "room_summary_page1"));
}

} // namespace

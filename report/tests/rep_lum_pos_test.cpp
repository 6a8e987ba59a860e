// The installation data: the legend of type codes, switching modes and
// arrangements, and the luminaire positions table with its order, its
// separator rows, its optional column groups and how it splits when it is
// wider than the page. Small projects built here; the program's own texts.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "base/numbers.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "project/proj_opt.h"
#include "report/rep_installation_legend.h"
#include "report/rep_lum_pos.h"
#include "report/report.h"
#include "report/tests/report_fixture.h"

namespace {

using namespace orv::testing;

// Texts of the tables, by number.
constexpr int kIndividual = 302;
constexpr int kModesGroup = 278;
constexpr int kAnglesApart = 279;
constexpr int kLevel = 612;
constexpr int kLevels = 613;
constexpr int kAnglesTable = 267;
// Columns of the positions table.
constexpr int kColArr = 11;
constexpr int kColSpacer = 12;
constexpr int kColFirstMode = 13;

// A project with the named types (Lambertian, one lamp "T5" of 3000 lm)
// and `modes` switching modes named M1, M2 ...; the report's installation
// data switched on, nothing optional shown.
std::unique_ptr<CProjData> SmallProject(std::initializer_list<const char*> types, int modes) {
    auto project = FixtureProject();
    for (const char* name : types) {
        CLumDat* dat = LambertianDataSet(3000.0f);
        dat->SetLampName("T5");
        dat->SetHousingName(std::string("Housing ") + name);
        auto type = TypeOf(dat);
        type->SetName(name);
        project->AddLumType(type.release());
    }
    for (int i = 0; i < modes; ++i)
        project->GetSwiMods().Add(new CSwiMod(nullptr, StringPrintf("M%d", i + 1), 1000.0f, 0));
    CRepLayout& layout = project->GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetInstallationData(1);
    layout.SetShowAimingPoints(0);
    layout.SetShowAimingAngles(0);
    layout.SetSortByArrangement(0);
    return project;
}

// A luminaire of type `type` (by index) at the position, a member of the
// modes listed (by index) at full level.
CLum* AddLum(CProjData& project, int type, const CVector3D& position,
             std::initializer_list<int16_t> modes = {}) {
    auto* lum = new CLum(position, project.GetLumTypes().GetAt(static_cast<int16_t>(type)));
    EXPECT_EQ(project.AddLum(lum, -1, 1.0f), 0);
    for (int16_t mode : modes)
        project.AddLumToSwiMod(mode, lum, 1.0f);
    return lum;
}

CArr* AddArr(CProjData& project, const std::string& name) {
    auto* arr = new CArr;
    arr->SetName(name);
    project.GetArrs().Add(arr);
    return arr;
}

// Codes A, B, C ... by type order; arrangements and modes numbered from 1
// in list order, as the model coordinator numbers them.
CRepSources LegendSources(const CProjData& project, const CStringTable& texts) {
    CRepSources sources = Sources(project, texts);
    sources.lumTypeCode = [&project](const CLumType* type) {
        return static_cast<char>('A' + project.GetLumTypes().Find(type));
    };
    sources.arrNumber = [&project](const CArr* arr) {
        return arr ? project.GetArrs().Find(arr) + 1 : 0;
    };
    sources.swiModNumber = [&project](const CSwiMod* mode) {
        return project.GetSwiMods().Find(mode) + 1;
    };
    return sources;
}

// The texts of one column from row `from` on.
std::vector<std::string> ColumnTexts(const CRepTable& table, int column, int from = 2) {
    std::vector<std::string> texts;
    const CRepColumn* c = table.GetColumn(column);
    for (int row = from; row < c->GetCellCount(); ++row)
        texts.push_back(c->GetCell(row)->GetText());
    return texts;
}

// One prepared report over a project: its legend and positions.
struct Prepared {
    explicit Prepared(const CProjData& project, const CStringTable& texts, int includeRoad = 1)
        : context(LegendSources(project, texts)), legend("Legend", nullptr, &context),
          positions("Positions", nullptr, &context) {
        legend.SetIncludeRoadLums(includeRoad);
        positions.SetIncludeRoadLums(includeRoad);
        legend.Prepare();
        positions.Prepare();
    }
    CRepContext context;
    CRepInstallationDataLegend legend;
    CRepLumPos positions;
};

TEST(RepLumPos, SevenPositionsSortedByXWithABlankRowAfterFive) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"A"}, 1);
    // Added out of order; 2.004 rounds to 2.00.
    for (double x : {7.0, 3.0, 1.0, 6.0, 2.004, 5.0, 4.0})
        AddLum(*project, 0, CVector3D(x, 1.0, 3.0), {0});
    Prepared p(*project, *texts);
    ASSERT_TRUE(p.positions.IsIncluded());
    EXPECT_EQ(ColumnTexts(p.positions, 1),
              (std::vector<std::string>{" 1.00", " 2.00", " 3.00", " 4.00", " 5.00", " ", " 6.00",
                                        " 7.00"}));
    const std::vector<std::string> codes = ColumnTexts(p.positions, 0);
    ASSERT_EQ(codes.size(), 8u);
    EXPECT_EQ(codes[5], " "); // row 7
    EXPECT_EQ(codes[0], "1 * A");
    EXPECT_EQ(codes[7], "1 * A");
    // The separator is blank in every column, the mode column included.
    for (int c = 0; c < p.positions.GetColumnCount(); ++c)
        EXPECT_EQ(p.positions.GetColumn(c)->GetCell(7)->GetText(), " ") << c;
    // One mode without light regulation: no mode column.
    ASSERT_EQ(p.positions.GetColumnCount(), kColFirstMode + 1);
    EXPECT_FALSE(p.positions.GetColumn(kColFirstMode)->IsVisible());
}

TEST(RepLumPos, SameRoundedPositionPutsTheMemberOfTheLaterModeFirst) {
    for (const bool laterAddedFirst : {false, true}) {
        SCOPED_TRACE(laterAddedFirst ? "mode 2 member added first" : "mode 1 member added first");
        auto texts = ProgramReportTexts();
        auto project = SmallProject({"A", "B"}, 2);
        // Both round to (2.00, 1.00, 3.00); unrounded, the mode 1 member
        // (type A) lies further left.
        const auto inMode1 = [&] { AddLum(*project, 0, CVector3D(1.996, 1.0, 3.0), {0}); };
        const auto inMode2 = [&] { AddLum(*project, 1, CVector3D(2.004, 1.0, 3.0), {1}); };
        if (laterAddedFirst)
            inMode2(), inMode1();
        else
            inMode1(), inMode2();
        Prepared p(*project, *texts);
        EXPECT_EQ(ColumnTexts(p.positions, 0), (std::vector<std::string>{"1 * B", "1 * A"}));
        EXPECT_EQ(ColumnTexts(p.positions, 1), (std::vector<std::string>{" 2.00", " 2.00"}));
        // Two modes without light regulation: "+" and "-" under the mode
        // numbers, grouped.
        EXPECT_EQ(ColumnTexts(p.positions, kColFirstMode, 1),
                  (std::vector<std::string>{"1", "-", "+"}));
        EXPECT_EQ(ColumnTexts(p.positions, kColFirstMode + 1, 1),
                  (std::vector<std::string>{"2", "+", "-"}));
        const CRepJoinedCell* group =
            p.positions.FindJoinedCell(kColFirstMode, kColFirstMode + 1, 0, 0);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetText(), texts->GetText(kModesGroup));
        EXPECT_EQ(p.positions.GetColumn(kColFirstMode)->GetWidth(), 60);
    }
}

TEST(RepLumPos, SortByArrangementPutsIndividualLuminairesFirst) {
    for (const bool byArrangement : {false, true}) {
        SCOPED_TRACE(byArrangement ? "by arrangement" : "by position");
        auto texts = ProgramReportTexts();
        auto project = SmallProject({"A", "B"}, 1);
        project->GetRepLayout().SetSortByArrangement(byArrangement ? 1 : 0);
        CArr* row = AddArr(*project, "Row");
        for (double x : {1.0, 2.0})
            AddLum(*project, 1, CVector3D(x, 0.0, 3.0), {0})->SetArrangement(row);
        AddLum(*project, 0, CVector3D(5.0, 0.0, 3.0), {0});
        Prepared p(*project, *texts);
        using Texts = std::vector<std::string>;
        const Texts expected =
            byArrangement ? Texts{"1 * A", "1 * B", "1 * B"} : Texts{"1 * B", "1 * B", "1 * A"};
        EXPECT_EQ(ColumnTexts(p.positions, 0), expected);
        EXPECT_EQ(p.positions.GetColumn(kColArr)->IsVisible(), byArrangement);
        EXPECT_EQ(p.positions.GetColumn(kColSpacer)->IsVisible(), !byArrangement);
        const CRepTable& arrs = p.legend.GetArrsTable();
        EXPECT_EQ(arrs.IsIncluded(), byArrangement);
        if (!byArrangement)
            continue;
        EXPECT_EQ(ColumnTexts(p.positions, kColArr), (std::vector<std::string>{"0", "1", "1"}));
        EXPECT_EQ(ColumnTexts(arrs, 0, 1), (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(ColumnTexts(arrs, 1, 1),
                  (std::vector<std::string>{texts->GetText(kIndividual), "Row"}));
    }
}

TEST(RepLumPos, SymmetryXYGivesOneRowPerPlacementWithTheQuantity) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"A"}, 1);
    CLum* lum = AddLum(*project, 0, CVector3D(1.0, 2.0, 3.0), {0});
    ASSERT_TRUE(lum->SetSymmetry(kMirrorXY, 4.0f, 5.0f));
    lum->SetQuantity(3);
    Prepared p(*project, *texts);
    EXPECT_EQ(ColumnTexts(p.positions, 0),
              (std::vector<std::string>{"3 * A", "3 * A", "3 * A", "3 * A"}));
    // Mirrored about x = 4 and y = 5: sorted by x, then y.
    EXPECT_EQ(ColumnTexts(p.positions, 1),
              (std::vector<std::string>{" 1.00", " 1.00", " 7.00", " 7.00"}));
    EXPECT_EQ(ColumnTexts(p.positions, 2),
              (std::vector<std::string>{" 2.00", " 8.00", " 2.00", " 8.00"}));
    // The legend counts every luminaire of the type.
    EXPECT_EQ(ColumnTexts(p.legend.GetTypesTable(), 1, 1), (std::vector<std::string>{"12"}));
}

TEST(RepLumPos, ModeColumnsFollowTheModesAndLightRegulation) {
    struct Case {
        const char* name;
        int modes;
        int16_t regulation;
        int16_t dimming; // the modes' dimming switch, given to their members
        float level;
        bool visible;
        int width;
        int heading; // joined heading text, 0: none
        const char* cell;
    };
    for (const Case& c : {
             Case{"one mode", 1, 0, 1, 0.8f, false, 160, 0, nullptr},
             Case{"one mode, regulated", 1, 1, 1, 0.8f, true, 160, kLevel, "80"},
             Case{"rounded to whole percent", 1, 1, 1, 0.805f, true, 160, kLevel, "81"},
             Case{"member not dimmed", 1, 1, 0, 0.8f, true, 160, kLevel, "+"},
             Case{"two modes, regulated", 2, 1, 1, 0.5f, true, 80, kLevels, "50"},
             Case{"two modes", 2, 0, 1, 0.5f, true, 60, kModesGroup, "+"},
         }) {
        SCOPED_TRACE(c.name);
        auto texts = ProgramReportTexts();
        auto project = SmallProject({"A"}, c.modes);
        project->GetProjOpt().lightRegulation = c.regulation;
        for (int i = 0; i < c.modes; ++i)
            project->GetSwiMods().GetAt(static_cast<int16_t>(i))->SetDimming(c.dimming);
        CLum* lum = AddLum(*project, 0, CVector3D(1.0, 1.0, 3.0));
        project->AddLumToSwiMod(0, lum, c.level);
        Prepared p(*project, *texts);
        const CRepColumn* column = p.positions.GetColumn(kColFirstMode);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(p.positions.GetColumnCount(), kColFirstMode + c.modes);
        EXPECT_EQ(column->IsVisible(), c.visible);
        EXPECT_EQ(column->GetWidth(), c.width);
        const CRepJoinedCell* joined =
            c.modes == 1 ? p.positions.FindJoinedCell(kColFirstMode, kColFirstMode, 0, 1)
                         : p.positions.FindJoinedCell(kColFirstMode, kColFirstMode + 1, 0, 0);
        if (c.heading) {
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->GetText(), texts->GetText(c.heading));
        }
        if (c.cell) {
            EXPECT_EQ(ColumnTexts(p.positions, kColFirstMode), std::vector<std::string>{c.cell});
        } else {
            EXPECT_EQ(joined, nullptr);
            EXPECT_TRUE(ColumnTexts(p.positions, kColFirstMode).empty());
        }
        if (c.modes == 2) { // not a member of the second mode
            EXPECT_EQ(ColumnTexts(p.positions, kColFirstMode + 1), std::vector<std::string>{"-"});
        }
    }
}

TEST(RepLumPos, AimingPointsAndAngles) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"A"}, 1);
    project->GetRepLayout().SetShowAimingPoints(1);
    project->GetRepLayout().SetShowAimingAngles(1);
    // At a point; straight down onto the aiming plane z = 0; straight up,
    // never meeting it; turned by 30 degrees and straight down.
    CLum* aimed = AddLum(*project, 0, CVector3D(1.0, 0.0, 6.0), {0});
    ASSERT_TRUE(aimed->SetAimPoint(CVector3D(4.0, -3.5, 0.25), 0.0, 0));
    AddLum(*project, 0, CVector3D(2.0, 1.5, 4.0), {0});
    CLum* up = AddLum(*project, 0, CVector3D(3.0, 2.0, 4.0), {0});
    up->SetAngles(0.0, kPi, 0.0, 0.0);
    CLum* turned = AddLum(*project, 0, CVector3D(5.0, 2.0, 4.0), {0});
    turned->SetAngles(kPi / 6.0, 0.0, 0.0, 0.0);
    Prepared p(*project, *texts);
    EXPECT_EQ(ColumnTexts(p.positions, 4),
              (std::vector<std::string>{" 4.00", " 2.00", " 3.00", " 5.00"}));
    EXPECT_EQ(ColumnTexts(p.positions, 5),
              (std::vector<std::string>{"-3.50", " 1.50", " 2.00", " 2.00"}));
    EXPECT_EQ(ColumnTexts(p.positions, 6),
              (std::vector<std::string>{" 0.25", " 0.00", " 5.00", " 0.00"}));
    // Rot of the last three (the aimed one's follows from its aim point).
    const std::vector<std::string> rot = ColumnTexts(p.positions, 7);
    EXPECT_EQ(std::vector<std::string>(rot.begin() + 1, rot.end()),
              (std::vector<std::string>{" 0.00", " 0.00", "30.00"}));
    for (int c = 4; c <= 9; ++c)
        EXPECT_TRUE(p.positions.GetColumn(c)->IsVisible()) << c;
    // The upward light ratio is a column only with obtrusive light and the
    // ratio per luminaire both shown.
    EXPECT_FALSE(p.positions.GetColumn(10)->IsVisible());
}

TEST(RepLumPos, UpwardLightRatioPerLuminaire) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"A"}, 1);
    project->GetRepLayout().SetShowObtrusiveLight(1);
    project->GetRepLayout().SetShowULRLuminaire(1);
    AddLum(*project, 0, CVector3D(1.0, 0.0, 4.0), {0});
    AddLum(*project, 0, CVector3D(2.0, 0.0, 4.0), {0})->SetAngles(0.0, kPi, 0.0, 0.0);
    Prepared p(*project, *texts);
    EXPECT_TRUE(p.positions.GetColumn(10)->IsVisible());
    // Lambertian downwards: nothing upwards; turned over: everything.
    EXPECT_EQ(ColumnTexts(p.positions, 10), (std::vector<std::string>{"0.00", "1.00"}));
}

TEST(RepLumPos, RoadVariantLeavesOutWhatTheRoadDesignGenerated) {
    for (const int includeRoad : {1, 0}) {
        SCOPED_TRACE(includeRoad ? "installation data" : "road summary");
        auto texts = ProgramReportTexts();
        auto project = SmallProject({"A", "B"}, 1);
        project->GetRepLayout().SetSortByArrangement(1);
        CArr* pole = AddArr(*project, "Poles");
        CArr* road = AddArr(*project, "Road");
        road->SetRoadGenerated(1);
        AddLum(*project, 0, CVector3D(1.0, 0.0, 8.0), {0})->SetArrangement(pole);
        for (double x : {10.0, 40.0}) {
            CLum* lum = AddLum(*project, 1, CVector3D(x, -1.0, 10.0), {0});
            lum->SetArrangement(road);
            lum->SetRoadGenerated(1);
        }
        Prepared p(*project, *texts, includeRoad);
        using Texts = std::vector<std::string>;
        EXPECT_EQ(ColumnTexts(p.positions, 0),
                  (includeRoad ? Texts{"1 * A", "1 * B", "1 * B"} : Texts{"1 * A"}));
        EXPECT_EQ(ColumnTexts(p.legend.GetTypesTable(), 0, 1),
                  (includeRoad ? Texts{"A", "B"} : Texts{"A"}));
        EXPECT_EQ(ColumnTexts(p.legend.GetArrsTable(), 1, 1),
                  (includeRoad ? Texts{"Poles", "Road"} : Texts{"Poles"}));
    }
}

TEST(RepInstallationDataLegend, TypesModesAndFactors) {
    struct Case {
        const char* name;
        int showFactors;
        float factor;
        bool reciprocal;
        int factorHeading; // 0: factor columns hidden
        const char* factorText;
    };
    for (const Case& c : {
             Case{"factors not shown", 0, 0.9f, false, 0, nullptr},
             Case{"all factors 1", 1, 1.0f, false, 0, nullptr},
             Case{"one factor 0.9", 1, 0.9f, false, 71, "0.90"},
             Case{"reciprocal", 1, 0.9f, true, 126, "1.11"},
             Case{"reciprocal of 0", 1, 0.0f, true, 126, "-"},
         }) {
        SCOPED_TRACE(c.name);
        auto texts = ProgramReportTexts();
        auto project = SmallProject({"A", "B", "C"}, 2);
        // The luminaire maintenance factor, shown first, is a type's second.
        project->GetLumTypes().GetAt(2)->SetFluxFactor2(c.factor);
        // Type B's lamp count is not given; type A has no luminaire with a
        // quantity.
        project->GetLumTypes().GetAt(1)->GetLumDat()->ClearNrOfLamps();
        AddLum(*project, 0, CVector3D(0.0, 0.0, 3.0))->SetQuantity(0);
        AddLum(*project, 1, CVector3D(1.0, 0.0, 3.0), {0});
        AddLum(*project, 2, CVector3D(2.0, 0.0, 3.0), {0, 1})->SetQuantity(2);
        CRepSources sources = LegendSources(*project, *texts);
        sources.useReciprocalFactors = c.reciprocal;
        CRepContext context(sources);
        CRepInstallationDataLegend legend("Legend", nullptr, &context);
        legend.SetShowMaintenanceFactors(c.showFactors);
        legend.Prepare();
        ASSERT_TRUE(legend.IsIncluded());
        const CRepTable& types = legend.GetTypesTable();
        const int first = c.factorHeading ? 2 : 1;
        EXPECT_EQ(ColumnTexts(types, 0, first), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(ColumnTexts(types, 1, first), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(ColumnTexts(types, 3, first),
                  (std::vector<std::string>{"Housing B", "Housing C"}));
        EXPECT_EQ(ColumnTexts(types, 4, first), (std::vector<std::string>{"- * T5", "1 * T5"}));
        EXPECT_EQ(ColumnTexts(types, 5, first),
                  (std::vector<std::string>{"- *  3000", "1 *  3000"}));
        EXPECT_EQ(types.GetColumn(6)->IsVisible(), c.factorHeading != 0);
        EXPECT_EQ(types.GetColumn(7)->IsVisible(), c.factorHeading != 0);
        if (c.factorHeading) {
            const CRepJoinedCell* joined = types.FindJoinedCell(6, 7, 0, 0);
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->GetText(), texts->GetText(c.factorHeading));
            EXPECT_EQ(ColumnTexts(types, 6, first),
                      (std::vector<std::string>{"1.00", c.factorText}));
            EXPECT_NE(types.FindJoinedCell(0, 0, 0, 1), nullptr);
        }
        const CRepTable& modes = legend.GetModesTable();
        ASSERT_TRUE(modes.IsIncluded());
        EXPECT_EQ(ColumnTexts(modes, 0, 1), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(ColumnTexts(modes, 1, 1), (std::vector<std::string>{"M1", "M2"}));
        EXPECT_FALSE(legend.GetArrsTable().IsIncluded());
    }
}

TEST(RepInstallationDataLegend, NothingToShow) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"A"}, 1);
    AddLum(*project, 0, CVector3D(0.0, 0.0, 3.0))->SetQuantity(0);
    Prepared p(*project, *texts);
    EXPECT_FALSE(p.legend.IsIncluded());
    EXPECT_FALSE(p.positions.IsIncluded());
    // One mode: no modes table.
    auto one = SmallProject({"A"}, 1);
    AddLum(*one, 0, CVector3D(0.0, 0.0, 3.0), {0});
    Prepared q(*one, *texts);
    EXPECT_TRUE(q.legend.IsIncluded());
    EXPECT_FALSE(q.legend.GetModesTable().IsIncluded());
}

// The report generated onto an image page `widthMm` wide and A4 high.
struct Generated {
    Generated(const CProjData& project, const CStringTable& texts, int widthMm)
        : dc(static_cast<int>(std::lround(widthMm / 25.4 * 100.0)), 1169, 100),
          generator(LegendSources(project, texts)) {
        SetReportMapping(&dc);
        generator.Generate(&dc);
        positions = FindParagraph<CRepLumPos>(generator.GetReport());
    }
    // The texts on the pages, in page and placing order.
    std::vector<const CRepTextElement*> Texts() {
        std::vector<const CRepTextElement*> texts;
        for (int n = 1; n <= generator.GetReport().GetPageCount(); ++n)
            for (CRepPageElement* e : generator.GetReport().GetPage(n)->GetElements())
                if (auto* t = dynamic_cast<const CRepTextElement*>(e))
                    texts.push_back(t);
        return texts;
    }
    // Index of the first text that is exactly `text`, -1 when none.
    int IndexOf(const std::string& text) {
        const std::vector<const CRepTextElement*> all = Texts();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->GetText() == text)
                return static_cast<int>(i);
        return -1;
    }
    // Page n drawn into a PNG of the output folder, compared with its
    // reference picture and text.
    void SavePage(int n, const std::string& name) {
        CImageDC image(dc.GetDeviceCaps(HORZRES), 1169, 100);
        SetReportMapping(&image);
        generator.PrintPage(&image, static_cast<uint16_t>(n));
        EXPECT_TRUE(image.SavePng((OutputFolder() / name).string().c_str()));
        const std::string text =
            PrintedPageText(*generator.GetReport().GetPage(n), 100, name + ".printed");
        EXPECT_PAGE_MATCHES_REFERENCE((OutputFolder() / name).string(), text);
    }
    CImageDC dc;
    CRepGenerator generator;
    CRepLumPos* positions = nullptr;
};

// Three luminaires in every one of `modes` modes, aiming points and angles
// shown.
std::unique_ptr<CProjData> WideProject(int modes, int16_t regulation, bool ratioAndArrangement) {
    auto project = SmallProject({"A"}, modes);
    CRepLayout& layout = project->GetRepLayout();
    layout.SetShowAimingPoints(1);
    layout.SetShowAimingAngles(1);
    project->GetProjOpt().lightRegulation = regulation;
    for (int i = 0; i < modes; ++i)
        project->GetSwiMods().GetAt(static_cast<int16_t>(i))->SetDimming(1);
    if (ratioAndArrangement) {
        layout.SetShowObtrusiveLight(1);
        layout.SetShowULRLuminaire(1);
        layout.SetSortByArrangement(1);
        AddArr(*project, "Row");
    }
    for (double x : {1.0, 2.0, 3.0}) {
        CLum* lum = AddLum(*project, 0, CVector3D(x, 1.0, 3.0));
        for (int16_t m = 0; m < modes; ++m)
            project->AddLumToSwiMod(m, lum, 0.75f);
    }
    return project;
}

TEST(RepLumPosLayout, TooWideWithoutLightRegulationMovesTheAnglesIntoATableOfTheirOwn) {
    struct Case {
        const char* name;
        int modes;
        int modeWidth; // of both tables' mode columns once laid out
    };
    // A4: 1900 between the limits. Position and aiming point take 1110
    // with the spacer (the code column 190, as wide as its heading needs);
    // 8 modes fit at 60, 30 share the 790 left.
    for (const Case& c : {Case{"eight modes", 8, 60}, Case{"thirty modes", 30, 26}}) {
        SCOPED_TRACE(c.name);
        auto texts = ProgramReportTexts();
        auto project = WideProject(c.modes, 0, false);
        Generated g(*project, *texts, 210);
        ASSERT_NE(g.positions, nullptr);
        const CRepTable& angles = g.positions->GetAnglesTable();
        ASSERT_TRUE(angles.IsIncluded());
        EXPECT_FALSE(g.positions->GetModesTable().IsIncluded());
        for (int k = 7; k <= 9; ++k)
            EXPECT_FALSE(g.positions->GetColumn(k)->IsVisible()) << k;
        EXPECT_TRUE(g.positions->GetColumn(4)->IsVisible());
        EXPECT_EQ(g.positions->GetColumn(kColFirstMode)->GetWidth(), c.modeWidth);
        EXPECT_EQ(angles.GetColumn(10)->GetWidth(), c.modeWidth);
        EXPECT_EQ(ColumnTexts(angles, 4), (std::vector<std::string>{" 0.00", " 0.00", " 0.00"}));
        // The note, the main table, then the angles table under its title.
        const int note = g.IndexOf(texts->GetText(kAnglesApart));
        const int aimHeading = g.IndexOf(texts->GetText(280));
        const int title = g.IndexOf(texts->GetText(kAnglesTable));
        const int rot = g.IndexOf(texts->GetText(271));
        EXPECT_GE(note, 0);
        EXPECT_LT(note, aimHeading);
        EXPECT_LT(aimHeading, title);
        EXPECT_LT(title, rot);
        for (const CRepTextElement* t : g.Texts())
            EXPECT_LE(t->GetRect().right, 2000) << t->GetText();
        g.SavePage(1, StringPrintf("lum_pos_differing_angles_%d_modes.png", c.modes));
    }
}

TEST(RepLumPosLayout, TooWideWithLightRegulationMovesTheLevelsIntoATableOfTheirOwn) {
    // Code, position and aiming point: 1110 with the spacer; ten levels of
    // 80 make it too wide, so the levels move out and the angles come back
    // (1560 fits). With the ratio and arrangement columns six levels are
    // too many for 1490, and the angles make 1940: they stay apart.
    const struct {
        const char* name;
        int levels;
        bool ratioAndArrangement;
        bool anglesBack;
        const char* png;
    } cases[] = {{"angles come back", 10, false, true, "lum_pos_differing_levels.png"},
                 {"angles stay apart", 6, true, false, "lum_pos_differing_levels_and_angles.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texts = ProgramReportTexts();
        auto project = WideProject(c.levels, 1, c.ratioAndArrangement);
        Generated g(*project, *texts, 210);
        ASSERT_NE(g.positions, nullptr);
        const CRepTable& modes = g.positions->GetModesTable();
        ASSERT_TRUE(modes.IsIncluded());
        EXPECT_EQ(g.positions->GetAnglesTable().IsIncluded(), !c.anglesBack);
        for (int k = 7; k <= 9; ++k)
            EXPECT_EQ(g.positions->GetColumn(k)->IsVisible(), c.anglesBack) << k;
        for (int i = 0; i < c.levels; ++i)
            EXPECT_FALSE(g.positions->GetColumn(kColFirstMode + i)->IsVisible()) << i;
        // Code, position, the spacer shown again, then the levels.
        EXPECT_TRUE(modes.GetColumn(4)->IsVisible());
        EXPECT_EQ(ColumnTexts(modes, 5), (std::vector<std::string>{"75", "75", "75"}));
        const CRepJoinedCell* group = modes.FindJoinedCell(5, 4 + c.levels, 0, 0);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetText(), texts->GetText(kLevels));
        EXPECT_EQ(g.IndexOf(texts->GetText(kAnglesApart)) >= 0, !c.anglesBack);
        EXPECT_LT(g.IndexOf(texts->GetText(271)), g.IndexOf(texts->GetText(kLevels)));
        g.SavePage(1, c.png);
    }
}

TEST(RepLumPosLayout, ModeColumnsWithNoRoomLeftTakeTheirTextWidthAndSplitIntoBlocks) {
    // 110 mm: about 900 between the limits, less than the 1490 the
    // position, aiming point, ratio and arrangement take.
    auto texts = ProgramReportTexts();
    auto project = WideProject(2, 0, true);
    Generated g(*project, *texts, 110);
    ASSERT_NE(g.positions, nullptr);
    CRepPage* page = g.generator.GetReport().GetPage(1);
    const int left = page->m_leftLimit, right = page->m_rightLimit;
    ASSERT_LT(right - left, 1490);
    for (int i = 0; i < 2; ++i) {
        const int width = g.positions->GetColumn(kColFirstMode + i)->GetWidth();
        EXPECT_GT(width, 0) << i;
        EXPECT_LT(width, 60) << i;
        EXPECT_EQ(g.positions->GetAnglesTable().GetColumn(10 + i)->GetWidth(), width) << i;
    }
    // Every cell within the page; the mode numbers printed in a later block
    // (beside the repeated code column).
    int plus = 0;
    for (const CRepTextElement* t : g.Texts()) {
        EXPECT_LE(t->GetRect().right, right) << t->GetText();
        EXPECT_GE(t->GetRect().left, left) << t->GetText();
        plus += t->GetText() == "+" ? 1 : 0;
    }
    EXPECT_EQ(plus, 12); // 3 luminaires, 2 modes, main and angles table
    EXPECT_GE(g.IndexOf("2"), 0);
    for (int n = 1; n <= g.generator.GetReport().GetPageCount(); ++n)
        g.SavePage(n, StringPrintf("lum_pos_narrow_page%d.png", n));
}

// The heading of the code column stands over both heading rows beside the
// group headings: it ends before the rule under "Position [m]" begins, in
// the table and in the tables the angles and the levels move into.
TEST(RepLumPosLayout, TheLuminairesHeadingEndsBeforeThePositionRule) {
    const struct {
        const char* name;
        int modes;
        int16_t regulation;
        bool ratioAndArrangement;
        int tables; // the headings expected: main, angles and levels tables
    } cases[] = {{"one table", 1, 0, false, 1},
                 {"angles apart", 8, 0, false, 2},
                 {"levels apart", 10, 1, false, 2},
                 {"levels and angles apart", 6, 1, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texts = ProgramReportTexts();
        auto project = WideProject(c.modes, c.regulation, c.ratioAndArrangement);
        Generated g(*project, *texts, 210);
        ASSERT_NE(g.positions, nullptr);
        int headings = 0;
        for (int n = 1; n <= g.generator.GetReport().GetPageCount(); ++n) {
            std::vector<const CRepTextElement*> onPage;
            for (CRepPageElement* e : g.generator.GetReport().GetPage(n)->GetElements())
                if (auto* t = dynamic_cast<const CRepTextElement*>(e))
                    onPage.push_back(t);
            for (const CRepTextElement* heading : onPage) {
                if (heading->GetText() != texts->GetText(274))
                    continue;
                ++headings;
                CRepTextElement word(*heading);
                word.SetWordWrap(false);
                const int textRight =
                    heading->GetRect().left + static_cast<int>(word.GetTextExtent(&g.dc, false).cx);
                const CRepTextElement* group = nullptr;
                for (const CRepTextElement* t : onPage)
                    if (t->GetText() == texts->GetText(275) &&
                        t->GetRect().top >= heading->GetRect().top &&
                        t->GetRect().top < heading->GetRect().bottom)
                        group = t;
                ASSERT_NE(group, nullptr) << "page " << n;
                ASSERT_TRUE(group->GetBorders() & kRepBorderBottom);
                // At least 1 mm between the heading's last letter and the rule.
                EXPECT_LE(textRight + 10, group->GetRect().left) << "page " << n;
            }
        }
        EXPECT_EQ(headings, c.tables);
    }
}

// The installation data chapter of a project with three types and an
// arrangement, printed to PDF and read back.
TEST(RepLumPosLayout, InstallationDataChapterInPdf) {
    auto texts = ProgramReportTexts();
    auto project = SmallProject({"Downlight", "Spot", "Wallwasher"}, 2);
    CRepLayout& layout = project->GetRepLayout();
    layout.SetSortByArrangement(1);
    layout.SetShowAimingPoints(1);
    CArr* row = AddArr(*project, "Corridor row");
    for (double x : {1.25, 3.75, 6.25})
        AddLum(*project, 0, CVector3D(x, 1.5, 2.8), {0})->SetArrangement(row);
    CLum* spot = AddLum(*project, 1, CVector3D(2.345, 4.0, 2.6), {0, 1});
    ASSERT_TRUE(spot->SetAimPoint(CVector3D(2.0, 6.0, 1.0), 0.0, 0));
    CLum* washer = AddLum(*project, 2, CVector3D(0.5, 0.5, 2.7), {1});
    ASSERT_TRUE(washer->SetSymmetry(kMirrorX, 4.0f, 0.0f));
    washer->SetQuantity(2);

    const std::string pdf = (OutputFolder() / "installation_data.pdf").string();
    CRepGenerator generator(LegendSources(*project, *texts));
    const int pages = PrintToPdf(generator, pdf);
    ASSERT_GE(pages, 1);
    std::string text;
    for (int n = 1; n <= pages; ++n) {
        text += Poppler("pdftotext", "-layout -f " + std::to_string(n) + " -l " +
                                         std::to_string(n) + " '" + pdf + "' -");
        EXPECT_TRUE(PdfPageToPng(pdf, n, "installation_data_page" + std::to_string(n)));
    }
    for (const char* expected :
         {"Installation data", "Legend", "Luminaire positions", "Luminaire types", "Arrangements",
          "Switching modes", "Individual luminaires", "Corridor row", "Aiming point"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Legend lines: code, count, description.
    for (const char* line :
         {R"(A\s+3\s+Housing Downlight)", R"(B\s+1\s+Housing Spot)",
          R"(C\s+4\s+Housing Wallwasher)",
          // Positions: individual luminaires first, then the row.
          R"(1\s*\*\s*B\s+2\.35\s+4\.00\s+2\.60\s+2\.00\s+6\.00\s+1\.00\s+0)",
          R"(2\s*\*\s*C\s+0\.50\s+0\.50\s+2\.70)", R"(2\s*\*\s*C\s+7\.50\s+0\.50\s+2\.70)",
          R"(1\s*\*\s*A\s+1\.25\s+1\.50\s+2\.80)", R"(1\s*\*\s*A\s+6\.25\s+1\.50\s+2\.80)"})
        EXPECT_TRUE(std::regex_search(text, std::regex(line))) << line << "\n" << text;
    EXPECT_LT(text.find("1*B"), text.find("1*A"));
}

} // namespace

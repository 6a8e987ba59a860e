// The luminaire type information: which types get a block, the data lines
// of types over analytic distributions (maximum intensities checked against
// the distributions), report texts taken as data, the diagram's rectangle,
// blocks kept whole on their pages, and the chapter printed as a PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <unistd.h>

#include "base/numbers.h"
#include "controls/dib.h"
#include "controls/tests/jpeg_encode.h"
#include "model/luminaire.h"
#include "model/rep_layout.h"
#include "photometry/tests/lum_type_fixture.h"
#include "platform/surface_dc.h"
#include "project/proj_data.h"
#include "report/rep_figure.h"
#include "report/rep_lum_type_info.h"
#include "report/report.h"
#include "report/tests/report_fixture.h"
#include "road/road_scheme.h"

namespace {

using namespace orv::testing;

// The program's texts with some replaced.
CheckedTexts TextsWith(const std::map<int, std::string>& replaced) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orv_type_info_texts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ifstream in(std::filesystem::path(ORV_TEXT_DIR) / "OVI_UK.RPT");
        std::ofstream out(folder / "TEST.RPT");
        std::string line;
        while (std::getline(in, line)) {
            const bool isReplaced =
                std::any_of(replaced.begin(), replaced.end(), [&](const auto& r) {
                    return line.rfind(std::to_string(r.first) + " ", 0) == 0;
                });
            if (!isReplaced)
                out << line << "\n";
        }
        for (const auto& [n, text] : replaced)
            out << n << " \"" << text << "\"\n";
    }
    CheckedTexts table(new CStringTable);
    EXPECT_TRUE(table->Load(folder, "TEST.RPT"));
    std::filesystem::remove_all(folder);
    return table;
}

// Peak of the wall washer: (50 + 50 sin γ)(1 + 0.6 cos(C − 60°)) cd/klm
// below the horizontal, strongest in the plane C 60°.
constexpr double kWasherPlaneDeg = 60.0;

CLumDat* WallWasherData() {
    auto* d = new CLumDat;
    FillTable(
        *d, kSystemCGamma, kSymNone, kSymNone, Cover(PlaneRange(kSystemCGamma, kSymNone), 5.0),
        Cover({0.0, kPi}, 5.0), [](double c, double g) {
            if (g > kPi / 2 + 1e-9)
                return 0.0;
            return (50.0 + 50.0 * std::sin(g)) * (1.0 + 0.6 * std::cos(c - kWasherPlaneDeg * kDeg));
        });
    d->ComputeCIECodes();
    d->ClearModified();
    return d;
}

std::vector<uint8_t> TwoColourPicture() {
    std::vector<TestRgb> pixels(400 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            pixels[y * 400 + x] = x < 200 ? TestRgb{40, 90, 200} : TestRgb{230, 180, 40};
    return EncodeJpeg(400, 300, pixels);
}

CLumType* AddType(CProjData& p, CLumDat* d, const char* housing, const char* code) {
    d->SetHousingName(housing);
    d->SetLampName("LED");
    d->SetMeasurementCode(code);
    d->ClearModified();
    auto* type = new CLumType(d);
    type->SetNameFromData();
    p.AddLumType(type);
    return type;
}

void AddLums(CProjData& p, CLumType* type, int n, double x) {
    for (int i = 0; i < n; ++i)
        p.AddLum(new CLum(CVector3D(x, 2.0 + 3.0 * i, 3.0), type), 0, 1.0f);
}

// Three types in use and one that is not:
// - "Downlight" (Lambertian, 3000 lm, gear and power, two luminaires),
// - "Wall washer" (strongest in C 60°, from the database and changed, with
//   a picture, luminaire factor 0.8 and lamp factor 0.9, one luminaire),
// - "Road lantern" (isotropic, lamp count not given, from the database
//   unchanged, with a picture, lighting a road scheme only),
// - "Spare" (no luminaires, no scheme).
std::unique_ptr<CProjData> ThreeTypes() {
    auto p = FixtureProject();
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 2500.0f, 0));
    CLumType* down = AddType(*p, LambertianDataSet(3000.0f), "Downlight", "LAB-0001");
    down->GetLumDat()->SetGearName("Driver DL");
    down->GetLumDat()->SetPowerConsumption(28.5f);
    down->GetLumDat()->ClearModified();
    AddLums(*p, down, 2, 2.0);
    CLumType* washer = AddType(*p, WallWasherData(), "Wall washer", "LAB-0002");
    const std::vector<uint8_t> jpeg = TwoColourPicture();
    washer->GetLumDat()->SetBlob(static_cast<int32_t>(jpeg.size()), jpeg.data());
    washer->GetLumDat()->SetFromDatabase();
    washer->GetLumDat()->SetModified();
    washer->SetFluxFactor2(0.8f);
    washer->SetFluxFactor1(0.9f);
    AddLums(*p, washer, 1, 6.0);
    CLumType* lantern = AddType(*p, IsotropicDataSet(8000.0f), "Road lantern", "LAB-0003");
    lantern->GetLumDat()->ClearNrOfLamps();
    lantern->GetLumDat()->SetBlob(static_cast<int32_t>(jpeg.size()), jpeg.data());
    lantern->GetLumDat()->SetFromDatabase();
    lantern->GetLumDat()->ClearModified();
    auto* scheme = new CRoadScheme;
    scheme->SetLumType(lantern);
    p->GetRoadSchemes().Add(scheme);
    AddType(*p, IsotropicDataSet(1000.0f), "Spare", "LAB-0009");
    CRepLayout& layout = p->GetRepLayout();
    layout.SetTitlePage(0);
    layout.SetTableOfContents(0);
    layout.SetSummary(0);
    layout.SetInstallationData(0);
    layout.SetFinancial(0);
    layout.SetLumTypeInfo(1);
    layout.SetDiagramType(kDiagramPolar);
    layout.SetImax70(1);
    layout.SetImax80(1);
    layout.SetImax85(1);
    layout.SetImax90(1);
    return p;
}

// The lines a page holds: (label, value); a label alone has an empty
// value; the data-source note is ("note", its text).
using Lines = std::vector<std::pair<std::string, std::string>>;

Lines LinesOf(const CRepPage& page) {
    Lines lines;
    const auto& elements = page.GetElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto* text = dynamic_cast<const CRepTextElement*>(elements[i]);
        if (!text)
            continue;
        const std::string& t = text->GetText();
        const std::string colon = "\t: ";
        if (text->IsTabbed() && t.size() >= colon.size() &&
            t.compare(t.size() - colon.size(), colon.size(), colon) == 0) {
            const auto* value = dynamic_cast<const CRepTextElement*>(elements.at(i + 1));
            lines.emplace_back(t.substr(0, t.size() - colon.size()), value ? value->GetText() : "");
            ++i;
        } else if (text->IsTabbed()) {
            lines.emplace_back(t, "");
        } else {
            lines.emplace_back("note", t);
        }
    }
    return lines;
}

struct TypeInfoRun {
    CheckedTexts texts;
    std::unique_ptr<CProjData> project = ThreeTypes();
    CImageDC dc{827, 1169, 100};
    CRepSources sources;
    std::unique_ptr<CRepContext> context;
    std::unique_ptr<CRepLumTypeInfo> info;
    explicit TypeInfoRun(CheckedTexts t = ProgramReportTexts()) : texts(std::move(t)) {
        SetReportMapping(&dc);
        sources = Sources(*project, *texts);
    }
    // The DC may still hold a font of an earlier report: those stay.
    std::vector<std::unique_ptr<CRepContext>> earlier;
    std::vector<std::unique_ptr<CRepLumTypeInfo>> earlierInfos;
    CRepLumTypeInfo& Prepare() {
        earlierInfos.push_back(std::move(info));
        earlier.push_back(std::move(context));
        context = std::make_unique<CRepContext>(sources);
        info = std::make_unique<CRepLumTypeInfo>("Types", nullptr, context.get());
        info->Prepare();
        return *info;
    }
    CLumType& Type(int i) { return *project->GetLumTypes().GetAt(static_cast<int16_t>(i)); }
    std::string Text(int n) const { return texts->GetText(n); }
    // The data lines of type i on an A4 page.
    Lines DataLines(int i, bool allFactorsOne) {
        CRepPage page(nullptr, nullptr);
        page.SetSize(2100, 2970);
        const int y = page.m_curY;
        const int h = info->AddDataLines(&dc, true, allFactorsOne, Type(i), &page);
        EXPECT_EQ(page.m_curY, y + h);
        return LinesOf(page);
    }
};

TEST(RepLumTypeInfo, TypesInUseGetABlockEachWithTheirFigures) {
    TypeInfoRun run;
    CRepLumTypeInfo& info = run.Prepare();
    ASSERT_TRUE(info.IsIncluded());
    // The road lantern lights a road scheme only; the spare type is left out.
    const CListLumType& listed = info.GetListedTypes();
    ASSERT_EQ(listed.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed.GetAt(static_cast<int16_t>(i)), &run.Type(i)) << i;
    EXPECT_FALSE(info.GetAllFactorsOne()); // the wall washer's 0.8 and 0.9
    EXPECT_EQ(info.GetDiagramType(), kDiagramPolar);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(info.GetDiagram(i), nullptr);
        EXPECT_EQ(info.GetDiagram(i)->GetKind(), kFigureLumDiagram);
        EXPECT_NE(info.GetDiagram(i)->GetDiagram(), nullptr);
        ASSERT_NE(info.GetPicture(i), nullptr);
        EXPECT_EQ(info.GetPicture(i)->GetKind(), kFigurePicture);
        // The downlight has no picture: an empty one.
        const CSize size = info.GetPicture(i)->GetPicture()->GetSize();
        EXPECT_EQ(size.cx, i == 0 ? 0 : 400) << i;
    }
    EXPECT_EQ(info.GetDiagram(3), nullptr);

    // Without the wall washer's luminaire every factor is 1.
    for (int16_t i = 0; i < run.project->GetLums().GetCount(); ++i)
        if (CLum* lum = run.project->GetLums().GetAt(i); lum->GetLumType() == &run.Type(1))
            lum->SetLumType(&run.Type(0));
    EXPECT_TRUE(run.Prepare().GetAllFactorsOne());
    EXPECT_EQ(run.info->GetListedTypes().GetCount(), 2);

    // No type in use: nothing is printed.
    auto empty = FixtureProject();
    AddType(*empty, IsotropicDataSet(1000.0f), "Spare", "LAB-0009");
    CRepContext context(Sources(*empty, *run.texts));
    CRepLumTypeInfo none("Types", nullptr, &context);
    none.Prepare();
    EXPECT_FALSE(none.IsIncluded());
}

TEST(RepLumTypeInfo, DataLinesOfAnalyticTypes) {
    TypeInfoRun run;
    run.Prepare();
    const std::string indent = "       ";
    auto imax = [&](const char* value) { return "\t" + std::string(value); };
    struct Case {
        const char* name;
        int type;
        bool allFactorsOne, reciprocal, imax;
        Lines expected;
    };
    const Case cases[] = {
        // I0 cos γ with I0 300 cd/klm: light output ratio π · 0.3, all of
        // it downwards; the maximum in every plane, reported at C 0°.
        {"Lambertian from a file",
         0,
         true,
         false,
         true,
         {{run.Text(64), ""},
          {indent + run.Text(65), "0.94"},
          {indent + run.Text(66), "0.00"},
          {indent + run.Text(67), "0.94"},
          {run.Text(136), "Driver DL"},
          {run.Text(63), "3000  lm"},
          {run.Text(69), "28.5   W"},
          {run.Text(324), imax("102.6 cd/klm (C=0.0 degrees)")},
          {run.Text(325), imax("52.1 cd/klm (C=0.0 degrees)")},
          {run.Text(645), imax("26.1 cd/klm (C=0.0 degrees)")},
          {run.Text(326), imax("0.0 cd/klm (C=0.0 degrees)")},
          {run.Text(72), "LAB-0001"},
          {"note", run.Text(192)}}},
        // (50 + 50 sin γ) · 1.6 in C 60°; changed database data; luminaire
        // factor 0.8, lamp factor 0.9.
        {"wall washer, database data changed",
         1,
         false,
         false,
         true,
         {{run.Text(64), ""},
          {indent + run.Text(65), ""},
          {indent + run.Text(66), ""},
          {indent + run.Text(67), ""},
          {run.Text(63), "1000  lm"},
          {run.Text(324), imax("155.2 cd/klm (C=60.0 degrees)")},
          {run.Text(325), imax("158.8 cd/klm (C=60.0 degrees)")},
          {run.Text(645), imax("159.7 cd/klm (C=60.0 degrees)")},
          {run.Text(326), imax("160.0 cd/klm (C=60.0 degrees)")},
          {run.Text(72), "LAB-0002"},
          {run.Text(163), "0.80"},
          {run.Text(164), "0.90"},
          {"note", run.Text(193)}}},
        // Isotropic: half up, half down; unchanged database data has no
        // note; reciprocal factors.
        {"isotropic, database data, reciprocal factors",
         2,
         false,
         true,
         false,
         {{run.Text(64), ""},
          {indent + run.Text(65), "0.50"},
          {indent + run.Text(66), "0.50"},
          {indent + run.Text(67), "1.00"},
          {run.Text(63), "8000  lm"},
          {run.Text(72), "LAB-0003"},
          {run.Text(165), "1.00"},
          {run.Text(166), "1.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.sources.useReciprocalFactors = c.reciprocal;
        CRepLayout& layout = run.project->GetRepLayout();
        layout.SetImax70(c.imax);
        layout.SetImax80(c.imax);
        layout.SetImax85(c.imax);
        layout.SetImax90(c.imax);
        run.Prepare();
        Lines lines = run.DataLines(c.type, c.allFactorsOne);
        Lines expected = c.expected;
        if (c.type == 1) {
            // The wall washer's ratios come from its 5° table: only their
            // form is fixed here.
            for (int k = 1; k <= 3; ++k) {
                ASSERT_GT(lines.size(), size_t(k));
                EXPECT_TRUE(std::regex_match(lines[k].second, std::regex(R"(\d\.\d\d)")))
                    << lines[k].second;
                expected[k].second = lines[k].second;
            }
        }
        EXPECT_EQ(lines, expected);
    }

    // The maximum intensity lines are GetMaxIntensity at tilt 0 with its
    // plane in degrees, and the analytic maximum.
    const CLumDat& washer = *run.Type(1).GetLumDat();
    const double cones[] = {70.0, 80.0, 85.0, 90.0};
    for (double cone : cones) {
        double plane = -1.0;
        const float value = washer.GetMaxIntensity(cone * kDeg, 0.0, &plane);
        EXPECT_NEAR(value, (50.0 + 50.0 * std::sin(cone * kDeg)) * 1.6, 0.01) << cone;
        EXPECT_NEAR(plane / kDeg, kWasherPlaneDeg, 0.01) << cone;
    }
}

// Factors of 0 have no reciprocal; a type whose factors are all 1 among
// others that are not still shows its own.
TEST(RepLumTypeInfo, FactorLines) {
    TypeInfoRun run;
    run.Type(1).SetFluxFactor2(0.0f);
    run.Type(1).SetFluxFactor1(1.0f);
    const struct {
        bool reciprocal;
        int type;
        std::pair<std::string, std::string> luminaire, lamp;
    } cases[] = {
        {true, 1, {run.Text(165), "-"}, {run.Text(166), "1.00"}},
        {false, 1, {run.Text(163), "0.00"}, {run.Text(164), "1.00"}},
        {false, 0, {run.Text(163), "1.00"}, {run.Text(164), "1.00"}},
    };
    for (const auto& c : cases) {
        run.sources.useReciprocalFactors = c.reciprocal;
        CRepLumTypeInfo& info = run.Prepare();
        ASSERT_FALSE(info.GetAllFactorsOne());
        const Lines lines = run.DataLines(c.type, false);
        ASSERT_GE(lines.size(), 3u);
        // Before the note of the data from a file or changed data.
        EXPECT_EQ(lines[lines.size() - 3], c.luminaire) << c.reciprocal << c.type;
        EXPECT_EQ(lines[lines.size() - 2], c.lamp) << c.reciprocal << c.type;
    }
}

// Report texts with printf directives print as they are: they are never
// formats for the numbers.
TEST(RepLumTypeInfo, ReportTextsAreDataNotFormats) {
    EXPECT_EQ(ImaxText(123.44f, 45.0, "%s", "%n", "%d%%"), "\t123.4 %s (%n=45.0 %d%%)");
    TypeInfoRun run(
        TextsWith({{137, "%s%n"}, {138, "%d"}, {327, "%s"}, {329, "%n%n"}, {328, "%f"}}));
    run.project->GetRepLayout().SetImax85(0);
    run.project->GetRepLayout().SetImax80(0);
    run.project->GetRepLayout().SetImax90(0);
    run.Prepare();
    const Lines lines = run.DataLines(0, true);
    const Lines expected{{run.Text(63), "3000  %s%n"},
                         {run.Text(69), "28.5   %d"},
                         {run.Text(324), "\t102.6 %s (%n%n=0.0 %f)"}};
    for (const auto& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line.first;
}

// The type heading is the descriptive name; a lamp count that is not
// given prints no count at all.
TEST(RepLumTypeInfo, TypeHeadingIsTheDescriptiveName) {
    TypeInfoRun run;
    run.Prepare();
    for (int i = 0; i < 3; ++i) {
        CRepPage page(nullptr, nullptr);
        page.SetSize(2100, 2970);
        const int h = run.info->AddTypeHeading(&run.dc, true, run.Type(i), &page);
        EXPECT_GT(h, 0);
        ASSERT_EQ(page.GetElements().size(), 2u);
        const auto* value = dynamic_cast<const CRepTextElement*>(page.GetElements()[1]);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetText(), run.Type(i).FormatName(81));
        EXPECT_EQ(value->GetRect().left, page.m_leftLimit); // no label, no colon
        EXPECT_EQ(value->GetText().find("-1"), std::string::npos) << value->GetText();
    }
}

// The diagram beside the lines: polar (R − 623, t + 18, R, t + 688),
// cartesian (R − 623, t + 17, R, t + 506), stored y-up; no other kind.
TEST(RepLumTypeInfo, DiagramRectangles) {
    const struct {
        int diagramType;
        CRect expected; // from t, R
        int boxHeight;  // measured for
    } cases[] = {
        {kDiagramPolar, CRect(-623, 18, 0, 688), 670},
        {kDiagramCartesian, CRect(-623, 17, 0, 506), 516},
        {3, CRect(), 0},
    };
    for (const auto& c : cases) {
        TypeInfoRun run;
        run.project->GetRepLayout().SetDiagramType(static_cast<int16_t>(c.diagramType));
        CRepLumTypeInfo& info = run.Prepare();
        CRepPage page(nullptr, nullptr);
        page.SetSize(2100, 2970);
        const int t = 1000, r = page.m_rightLimit;
        CRepFigureElement& diagram = *info.GetDiagram(0);
        const int measured = info.PlaceDiagram(&run.dc, false, CRect(0, t, 0, 0), diagram, &page);
        EXPECT_FALSE(page.HasElements());
        const int h = info.PlaceDiagram(&run.dc, true, CRect(0, t, 0, 0), diagram, &page);
        EXPECT_EQ(h, measured);
        if (!c.boxHeight) {
            EXPECT_EQ(h, 0);
            EXPECT_FALSE(page.HasElements());
            continue;
        }
        // The height needed includes the captions and scales around the box.
        EXPECT_GT(h, c.boxHeight) << c.diagramType;
        ASSERT_EQ(page.GetElements().size(), 1u);
        EXPECT_EQ(page.GetElements()[0], &diagram); // the element itself
        const CRect& e = c.expected;
        EXPECT_EQ(diagram.GetFigureRect(),
                  CRect(r + e.left, -(t + e.top), r + e.right, -(t + e.bottom)))
            << c.diagramType;
    }
}

struct Generated {
    std::unique_ptr<CRepGenerator> generator;
    CRepLumTypeInfo* info = nullptr;
};

Generated GenerateOn(CDC& dc, const CRepSources& sources) {
    Generated g;
    g.generator = std::make_unique<CRepGenerator>(sources);
    g.generator->Generate(&dc);
    g.info = FindParagraph<CRepLumTypeInfo>(g.generator->GetReport());
    return g;
}

// Where each type's block landed: its heading's value element and its
// diagram, with their pages.
struct Block {
    int headingPage = 0, diagramPage = 0;
    CRect heading;
    CRect diagram; // y down
};

std::vector<Block> BlocksOf(CReport& report, const CRepLumTypeInfo& info) {
    std::vector<Block> blocks(static_cast<size_t>(info.GetListedTypes().GetCount()));
    for (int n = 1; n <= report.GetPageCount(); ++n)
        for (const CRepPageElement* e : report.GetPage(n)->GetElements())
            for (size_t i = 0; i < blocks.size(); ++i) {
                const CLumType& type = *info.GetListedTypes().GetAt(static_cast<int16_t>(i));
                if (e == info.GetDiagram(static_cast<int>(i))) {
                    const CRect& r = e->GetRect();
                    blocks[i].diagramPage = n;
                    blocks[i].diagram = CRect(r.left, -r.top, r.right, -r.bottom);
                }
                auto* t = dynamic_cast<const CRepTextElement*>(e);
                if (t && !t->IsTabbed() && t->GetText() == type.FormatName(81) &&
                    !blocks[i].headingPage) {
                    blocks[i].headingPage = n;
                    blocks[i].heading = t->GetRect();
                }
            }
    return blocks;
}

// Seven types with every line and a picture each: blocks that do not fit
// start a new page with heading and diagram, and nothing runs past the
// bottom limit into the footer, also where the lines beside the diagram
// are taller than it.
TEST(RepLumTypeInfo, BlocksStayWholeOnTheirPages) {
    for (const int diagramType : {kDiagramPolar, kDiagramCartesian}) {
        SCOPED_TRACE(diagramType);
        TypeInfoRun run;
        CProjData& p = *run.project;
        p.GetRepLayout().SetDiagramType(static_cast<int16_t>(diagramType));
        const std::vector<uint8_t> tall = EncodeJpeg(200, 400, TestRgb{90, 160, 90});
        for (int i = 0; i < 4; ++i) {
            CLumType* type =
                AddType(p, WallWasherData(), ("Washer " + std::to_string(i)).c_str(), "LAB-1");
            type->GetLumDat()->SetGearName("Gear");
            type->GetLumDat()->SetPowerConsumption(40.0f);
            type->GetLumDat()->SetBlob(static_cast<int32_t>(tall.size()), tall.data());
            AddLums(p, type, 1, 1.0 + i);
        }
        Generated g = GenerateOn(run.dc, run.sources);
        ASSERT_NE(g.info, nullptr);
        CReport& report = g.generator->GetReport();
        ASSERT_EQ(g.info->GetListedTypes().GetCount(), 7);
        const std::vector<Block> blocks = BlocksOf(report, *g.info);
        int pageBreaks = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            ASSERT_GT(b.headingPage, 0) << i;
            EXPECT_EQ(b.diagramPage, b.headingPage) << i;
            // The diagram's box starts 50 (and 18 or 17) below the block's top.
            EXPECT_EQ(b.diagram.top - b.heading.top, diagramType == kDiagramPolar ? 68 : 67) << i;
            if (i > 0 && b.headingPage != blocks[i - 1].headingPage) {
                ++pageBreaks;
                EXPECT_EQ(b.heading.top, report.GetTemplatePage()->m_curY) << i;
            }
        }
        EXPECT_GE(pageBreaks, 2);
        // Never one block per page where two fit.
        EXPECT_LT(pageBreaks, 6);
        for (int n = 1; n <= report.GetPageCount(); ++n) {
            const CRepPage& page = *report.GetPage(n);
            for (const CRepPageElement* e : page.GetElements()) {
                CRect r = e->GetRect();
                if (r.top < 0) // a diagram, y-up
                    r = CRect(r.left, -r.top, r.right, -r.bottom);
                EXPECT_LE(r.bottom, page.m_bottomLimit) << "page " << n;
            }
        }
    }
}

// Wherever the paragraph starts, the blocks after the first fit above the
// bottom limit or move to a new page: the lines beside the diagram (a tall
// picture, every data line) count as well as heading and diagram.
TEST(RepLumTypeInfo, NoBlockRunsIntoTheFooter) {
    TypeInfoRun run;
    const std::vector<uint8_t> tall = EncodeJpeg(200, 400, TestRgb{90, 160, 90});
    for (int i = 0; i < 3; ++i) {
        CLumDat& d = *run.Type(i).GetLumDat();
        d.SetBlob(static_cast<int32_t>(tall.size()), tall.data());
        d.SetGearName("Gear");
        d.SetPowerConsumption(40.0f);
    }
    CReport report(run.sources);
    auto* frame = new CRepPage(nullptr, nullptr);
    frame->SetSize(2100, 2970);
    report.SetTemplatePage(frame);
    for (int start = 50; start <= 1600; start += 10) {
        CRepLumTypeInfo info("Types", nullptr, &report.GetContext());
        info.SetShowHeading(false);
        info.Prepare();
        CRepPage* page = report.NewPage();
        page->m_curY = start;
        info.Layout(&run.dc, page);
        for (int n = 1; n <= report.GetPageCount(); ++n) {
            const CRepPage& p = *report.GetPage(n);
            for (const CRepPageElement* e : p.GetElements()) {
                const CRect& r = e->GetRect();
                const int bottom = r.top < 0 ? -r.bottom : r.bottom; // diagrams y-up
                EXPECT_LE(bottom, p.m_bottomLimit) << "start " << start << ", page " << n;
            }
        }
        report.ClearPages();
    }
}

TEST(RepLumTypeInfo, TheChapterFollowsItsSwitch) {
    for (const bool on : {true, false}) {
        auto texts = ProgramReportTexts();
        auto project = ThreeTypes();
        project->GetRepLayout().SetLumTypeInfo(on);
        CReport report(Sources(*project, *texts));
        report.Build();
        CRepLumTypeInfo* info = FindParagraph<CRepLumTypeInfo>(report);
        EXPECT_EQ(info != nullptr, on);
        if (!info)
            continue;
        EXPECT_EQ(info->GetTitle(), texts->GetText(38));
        EXPECT_TRUE(info->GetShowHeading());
        EXPECT_EQ(info->GetChapter()->GetTitle(), texts->GetText(116));
    }
}

// The chapter of the three types printed on A4 with the program's texts,
// read back with pdftotext and written as PNGs, polar and cartesian.
TEST(RepLumTypeInfo, PrintsAsPdf) {
    for (const int diagramType : {kDiagramPolar, kDiagramCartesian}) {
        auto texts = ProgramReportTexts();
        auto project = ThreeTypes();
        project->GetRepLayout().SetDiagramType(static_cast<int16_t>(diagramType));
        const std::string name =
            diagramType == kDiagramPolar ? "type_info_polar" : "type_info_cartesian";
        const std::string pdf = (OutputFolder() / (name + ".pdf")).string();
        CRepGenerator generator(Sources(*project, *texts));
        const int pages = PrintToPdf(generator, pdf);
        ASSERT_GE(pages, 1);
        EXPECT_EQ(PdfPageCount(pdf), pages);
        const std::string text = Poppler("pdftotext", "-layout '" + pdf + "' -");
        for (const char* expected :
             {"Luminaire type information", "LAB-0001", "LAB-0002", "LAB-0003", "Driver DL",
              "Road lantern", "These data do not come from the luminaire database."})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        EXPECT_EQ(text.find("LAB-0009"), std::string::npos); // the spare type
        for (const char* line : {R"(Imax at 70 degrees\s*:\s*102\.6 cd/klm \(C=0\.0 degrees\))",
                                 R"(Imax at 90 degrees\s*:\s*160\.0 cd/klm \(C=60\.0 degrees\))",
                                 R"(Imax at 85 degrees\s*:\s*159\.7 cd/klm \(C=60\.0 degrees\))"})
            EXPECT_TRUE(std::regex_search(text, std::regex(line))) << line << "\n" << text;
        for (int n = 1; n <= pages; ++n)
            EXPECT_TRUE(PdfPageToPng(pdf, n, name + "_" + std::to_string(n))) << n;
    }
}

} // namespace

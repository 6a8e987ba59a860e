// Small projects for the result figure and textual table tests: a grid of
// given points with a calculation whose values are set by the test (no
// engine), and the result scene the application's scene builder would give
// a report figure.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "drawing/draw_filled_iso_obj.h"
#include "drawing/draw_graphical_table_obj.h"
#include "drawing/draw_grid.h"
#include "drawing/draw_iso_obj.h"
#include "drawing/draw_mountain_obj.h"
#include "model/grid.h"
#include "project/proj_data.h"
#include "report/rep_figure.h"
#include "report/rep_generator.h"
#include "report/tests/report_fixture.h"

namespace orv::testing {

// A project with one grid "Plane" of ab × ac points (A, B, C given), one
// switching mode "*" and the calculation "Values" (horizontal illuminance)
// whose value at point (i along AB, j along AC) is value(i, j), with its
// statistics and results valid.
inline std::unique_ptr<CProjData> ValueProject(int16_t ab, int16_t ac, const CVector3D& a,
                                               const CVector3D& b, const CVector3D& c,
                                               const std::function<float(int, int)>& value) {
    auto p = std::make_unique<CProjData>();
    auto* grid = new CGrid;
    grid->SetName("Plane");
    grid->SetPointA(a);
    grid->SetPointB(b);
    grid->SetPointC(c);
    grid->SetPointsAB(ab);
    grid->SetPointsAC(ac);
    p->GetGrids().Add(grid);
    auto* mode = new CSwiMod(nullptr, "*", 1000.0f, 0);
    p->GetSwiMods().Add(mode);
    CCalcDef def(grid, mode);
    def.SetName("Values");
    def.SetKind(CalcKind::Illuminance);
    def.SetDirection(CVector3D(0, 0, 1));
    auto* calc = new CCalc(def);
    p->GetCalcs().Add(calc);
    calc->PrepareResults();
    float* const* rows = calc->GetValues();
    for (int j = 0; j < ac; ++j)
        for (int i = 0; i < ab; ++i)
            rows[j][i] = value(i, j);
    calc->ComputeStatistics();
    calc->MarkResultsValid();
    return p;
}

// The result drawings of a report figure's scene kind, on the
// calculation's grid, as the application builds them.
inline CRepSceneSource ResultScene() {
    return [](int kind, bool, const CCalc* calc, CDrawObjArray& out) {
        if (!calc)
            return;
        // The drawings read the results and build their plot data.
        auto* results = const_cast<CCalc*>(calc);
        if (const CGrid* grid = calc->GetDefinition().GetGrid(); grid && kind != 6)
            out.push_back(new CDrawGridObj(grid, 0, 0, 1, RGB(0, 160, 0)));
        if (kind == 2)
            out.push_back(new CDrawIsoObj(results, 1, RGB(0, 0, 0)));
        else if (kind == 3)
            out.insert(out.begin(), new CDrawFilledIsoObj(results, 1, RGB(0, 0, 0)));
        else if (kind == 4)
            out.push_back(new CDrawGraphicalTableObj(results, 1, RGB(0, 0, 0)));
        else if (kind == 6)
            out.push_back(new CDrawMountainObj(results, 1, RGB(0, 0, 0)));
    };
}

// Results seen from their own frame, looking down on the grid; the
// mountain plot obliquely, from beyond the grid's A corner.
inline CRepSceneTransform ResultFrame() {
    return [](int kind, const CCalc& calc, CPlacement& placement) {
        placement = calc.GetResultFrame();
        if (kind == 6)
            placement.SetAimPoint(placement.ToWorld(CVector3D(-1, -1, -1)), kAimTilt90, 0.0);
    };
}

// The whole report of the project as the program prints it, with the
// result figures, as text; its pages are kept as PNGs under the name.
inline std::string PrintedText(const CProjData& project, const std::string& name) {
    auto texts = ProgramReportTexts();
    CRepSources sources = Sources(project, *texts);
    sources.figureScene = ResultScene();
    sources.figureTransform = ResultFrame();
    sources.lumTypeCode = [&project](const CLumType* t) {
        return static_cast<char>('A' + project.GetLumTypeIndex(t));
    };
    sources.summaryKind = SummaryKind::General;
    CRepGenerator generator(sources);
    const std::string pdf = (OutputFolder() / (name + ".pdf")).string();
    const int pages = PrintToPdf(generator, pdf);
    EXPECT_GE(pages, 1);
    for (int n = 1; n <= pages; ++n)
        PdfPageToPng(pdf, n, name + "_page" + std::to_string(n));
    return Poppler("pdftotext", "-layout '" + pdf + "' -");
}

} // namespace orv::testing

// A small calculation with results for the result drawings: a grid lying on
// the floor with values given row by row (row j along AC, value i along AB)
// and iso levels given explicitly, and a top view fitted to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "model/calc_pres_opt.h"
#include "model/grid.h"
#include "model/shape.h"

struct ResultFixture {
    // Grid A = (0, 0, 0), B = (sizeAB, 0, 0), C = (0, sizeAC, 0).
    ResultFixture(const std::vector<std::vector<float>>& values, const std::vector<float>& levels,
                  float sizeAB = 3.0f, float sizeAC = 3.0f) {
        grid.SetPointA({0, 0, 0});
        grid.SetPointB({sizeAB, 0, 0});
        grid.SetPointC({0, sizeAC, 0});
        grid.SetPointsAB(static_cast<int16_t>(values[0].size()));
        grid.SetPointsAC(static_cast<int16_t>(values.size()));
        grid.UpdateFrame();
        calc = std::make_unique<CCalc>(CCalcDef(&grid, nullptr));
        Fill(values);
        CCalcPresOpt& opt = calc->GetPresOpt();
        opt.SetIsoMode(static_cast<int16_t>(IsoMode::Absolute));
        opt.SetIsoValueCount(static_cast<int16_t>(levels.size()));
        for (std::size_t k = 0; k < levels.size(); ++k)
            opt.SetIsoValue(static_cast<int>(k), levels[k]);
    }

    void Fill(const std::vector<std::vector<float>>& values) {
        calc->PrepareResults();
        float sum = 0.0f, lo = values[0][0], hi = values[0][0];
        int count = 0;
        for (std::size_t j = 0; j < values.size(); ++j) {
            for (std::size_t i = 0; i < values[j].size(); ++i) {
                calc->GetValues()[j][i] = values[j][i];
                if (grid.IsPointIncluded(static_cast<int>(i), static_cast<int>(j))) {
                    sum += values[j][i];
                    lo = std::min(lo, values[j][i]);
                    hi = std::max(hi, values[j][i]);
                    ++count;
                }
            }
        }
        calc->SetStatistics(sum / static_cast<float>(count), lo, hi);
        calc->MarkResultsValid();
        // The corners the drawings fit to are stored with the plot data;
        // the iso lines are left for the drawings to trace.
        calc->ClearPlotData();
        calc->UpdatePlotData(0, 0);
    }

    // An active rectangle of the grid frame cut out of the grid.
    void CutOutRectangle(float x, float y, float width, float length) {
        CShape shape;
        shape.SetKind(ShapeKind::Rectangle);
        shape.SetOrigin({x, y});
        shape.SetWidth(width);
        shape.SetLength(length);
        shape.SetActive(1);
        grid.GetShapes().Add(new CShape(shape));
    }

    CGrid grid;
    std::unique_ptr<CCalc> calc;
};

// A parallel top view of an image, fitted to the objects.
struct ResultView {
    explicit ResultView(int width = 400, int height = 300, int dpi = 96) : dc(width, height, dpi) {
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        proj.SetDeviceRect(&dc, CRect(0, 0, width, height));
    }
    void Fit(const CDrawObjArray& objects) { proj.FitToScene(&dc, objects, 0, {}, {}); }
    CPoint At(float x, float y) const {
        CPoint p;
        EXPECT_TRUE(proj.ProjectPoint(CVector3D(x, y, 0.0f), p));
        return p;
    }
    COLORREF PixelAt(float x, float y) const {
        const CPoint p = At(x, y);
        return dc.GetPixel(p.x, p.y);
    }
    // Pixels of the rectangle that are not white.
    int DarkPixels(const CRect& r) const {
        int dark = 0;
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                dark += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return dark;
    }
    // Writes the picture to look at; returns its path.
    std::string Save(const std::string& name) const {
        const std::filesystem::path folder(ORV_DRAWING_TEST_OUTPUT);
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(dc.SavePng(path.c_str()));
        return path;
    }
    CRecordingDC dc;
    CViewProjection proj;
};

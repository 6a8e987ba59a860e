//-----------------------------------------------------------------------------
// Scenes for the tests of the project's drawing objects: a recording image
// DC with a projection fitted to the objects under test, luminaire types
// with given body shapes, and image comparisons.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

struct ProjectScene {
    explicit ProjectScene(int viewType = kViewTop, int kind = kProjParallel, int width = 400,
                          int height = 300, bool monochrome = false)
        : dc(width, height, 96, monochrome) {
        proj.SetKind(kind);
        proj.SetViewType(viewType);
        proj.SetDeviceRect(&dc, CRect(0, 0, width, height));
    }
    // Fits the view to the objects, then forgets what the fitting drew.
    void Fit(const CDrawObjArray& objects) {
        proj.FitToScene(&dc, objects, 0, {}, {});
        dc.lines.clear();
    }
    // Fits the view to the box of the two corners.
    void FitBox(const CVector3D& a, const CVector3D& b) {
        proj.FitToScene(&dc, {}, 1, a, b);
        dc.lines.clear();
    }
    CPoint Project(const CVector3D& p) const {
        CPoint out{-99999, -99999};
        proj.ProjectPoint(p, out);
        return out;
    }
    int Width() const { return dc.GetDeviceCaps(HORZRES); }
    int Height() const { return dc.GetDeviceCaps(VERTRES); }

    CRecordingDC dc;
    CViewProjection proj;
};

inline CLumShape Shape(int16_t kind, float a, float b = 0.0f, float c = 0.0f) {
    CLumShape s;
    s.kind = kind;
    s.length[0] = a, s.length[1] = b, s.length[2] = c;
    return s;
}

// A luminaire type whose data set has the housing and luminous-area shapes.
inline std::unique_ptr<CLumType> MakeLumType(const CLumShape& housing, const CLumShape& luminous,
                                             double bAngle = 0.0) {
    auto* dat = new CLumDat;
    dat->SetGeometry(housing);
    dat->SetOpticalShape(luminous);
    dat->SetBAngle(bAngle);
    return std::make_unique<CLumType>(dat);
}

// The number of pixels that differ between two images of equal size.
inline int DifferingPixels(const CDC& a, const CDC& b, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

inline int InkedPixels(const CDC& dc, const CRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += dc.GetPixel(x, y) != RGB(255, 255, 255);
    return n;
}

inline int PixelsOfColour(const CDC& dc, COLORREF colour, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += dc.GetPixel(x, y) == colour;
    return n;
}

inline std::string DrawnPath(const std::string& name) {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

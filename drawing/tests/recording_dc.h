//-----------------------------------------------------------------------------
// A device context that records the lines drawn on it (logical end points,
// in order; a poly line's segments too, and the poly lines as paths) while
// it still draws them on an image, so a test can count and compare segments
// and look at the picture as well.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/surface_dc.h"

struct RecordedLine {
    CPoint from;
    CPoint to;
    bool operator==(const RecordedLine&) const = default;
};

class CRecordingDC : public CImageDC {
public:
    CRecordingDC(int width = 400, int height = 300, int dpi = 96, bool monochrome = false)
        : CImageDC(width, height, dpi, monochrome) {}

    CPoint MoveTo(int x, int y) override {
        m_position = {x, y};
        return CImageDC::MoveTo(x, y);
    }
    BOOL LineTo(int x, int y) override {
        lines.push_back({m_position, {x, y}});
        m_position = {x, y};
        return CImageDC::LineTo(x, y);
    }
    // Each segment of a poly line is a line, and the call one path.
    BOOL Polyline(const CPoint* points, int count) override {
        for (int i = 1; i < count; ++i)
            lines.push_back({points[i - 1], points[i]});
        ++paths;
        return CImageDC::Polyline(points, count);
    }

    // Every end point of every line, for range checks.
    std::vector<CPoint> EndPoints() const {
        std::vector<CPoint> points;
        for (const RecordedLine& l : lines) {
            points.push_back(l.from);
            points.push_back(l.to);
        }
        return points;
    }

    std::vector<RecordedLine> lines;
    // Poly lines drawn, each as one path.
    int paths = 0;

private:
    CPoint m_position;
};

//-----------------------------------------------------------------------------
// A device context that records the lines drawn on it (logical end points,
// in order) while it still draws them on an image, so a test can count and
// compare segments and look at the picture as well.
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

private:
    CPoint m_position;
};

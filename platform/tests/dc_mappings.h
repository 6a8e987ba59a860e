// Test helper: the mappings the drawings use, set up on a DC. On a 254-dpi
// image a logical unit is a pixel in each, so one set of numbers serves all.
#pragma once

#include "platform/dc.h"
#include "platform/report_mapping.h"

namespace orv::testing {

enum class Mapping { Text, LoMetric, Report };

inline void UseMapping(CDC& dc, Mapping m) {
    if (m == Mapping::LoMetric) {
        dc.SetMapMode(MM_LOMETRIC);
    } else if (m == Mapping::Report) {
        SetReportMapping(&dc);
    }
}

inline const char* MappingName(Mapping m) {
    return m == Mapping::Text ? "MM_TEXT" : m == Mapping::LoMetric ? "MM_LOMETRIC" : "report";
}

// An "Arial" font as the drawings request it.
inline void ArialFont(CFont& font, int height, int escapement = 0, BYTE clip = CLIP_DEFAULT_PRECIS,
                      int weight = FW_NORMAL) {
    font.CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0, ANSI_CHARSET,
                    OUT_STROKE_PRECIS, clip, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

// The pixels in which two DCs' surfaces differ, over width x height.
inline int CountDifferences(const CDC& a, const CDC& b, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

} // namespace orv::testing

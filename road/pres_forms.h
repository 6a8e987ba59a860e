//-----------------------------------------------------------------------------
// The presentation forms of a calculation: six switches saying whether its
// results are included and in which forms they are shown or printed. A
// calculation holds one for the screen and one for the report.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "base/obj_archive.h"

class CPresForms {
public:
    static constexpr int16_t kArchiveTag = 8101;

    // Included, textual table and iso contours on; the others off.
    CPresForms() = default;

    int16_t GetIncluded() const { return m_switches[kIncluded]; }
    void SetIncluded(int16_t on) { m_switches[kIncluded] = on; }
    int16_t GetTextualTable() const { return m_switches[kTextualTable]; }
    void SetTextualTable(int16_t on) { m_switches[kTextualTable] = on; }
    int16_t GetGraphicalTable() const { return m_switches[kGraphicalTable]; }
    void SetGraphicalTable(int16_t on) { m_switches[kGraphicalTable] = on; }
    int16_t GetIsoContours() const { return m_switches[kIsoContours]; }
    void SetIsoContours(int16_t on) { m_switches[kIsoContours] = on; }
    int16_t GetFilledIsoContours() const { return m_switches[kFilledIsoContours]; }
    void SetFilledIsoContours(int16_t on) { m_switches[kFilledIsoContours] = on; }
    int16_t GetMountainPlot() const { return m_switches[kMountainPlot]; }
    void SetMountainPlot(int16_t on) { m_switches[kMountainPlot] = on; }

    // 1 when all six switches are equal.
    int16_t IsEqual(const CPresForms& other) const { return m_switches == other.m_switches; }

    // With headerDone 0 the record header comes first (tag 8101 only); the
    // owner passes 1 when the forms are stored inline in its own record.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t headerDone);
    [[nodiscard]] int16_t Write(CObjArchive& ar, int16_t headerDone) const;

private:
    enum Switch {
        kIncluded,
        kTextualTable,
        kGraphicalTable,
        kIsoContours,
        kFilledIsoContours,
        kMountainPlot,
        kSwitchCount
    };
    std::array<int16_t, kSwitchCount> m_switches = {1, 1, 0, 1, 0, 0};
};

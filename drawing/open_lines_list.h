//-----------------------------------------------------------------------------
// Open iso lines waiting to be closed along the border of a rectangular
// area: each keeps the angles of its ends about the area's centre, so the
// line that follows one end clockwise along the border can be found.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include <vector>

#include "base/vector.h"
#include "calc/iso_line.h"

struct COpenLine {
    std::unique_ptr<CIsoLine> line;
    // Radians about the list's centre of the first and the last point.
    double startAngle = 0.0;
    double endAngle = 0.0;
    int16_t used = 0;
};

// Lives only while one filled drawing closes its lines; never stored.
class COpenLinesList {
public:
    explicit COpenLinesList(const CVector2D& centre) : m_centre(centre) {}

    int GetCount() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.empty(); }
    COpenLine* GetAt(int n) const { return m_lines[static_cast<std::size_t>(n)].get(); }

    // pi − atan2 about the centre: 0 towards minus x, growing clockwise in
    // a y-up frame, below 2 pi.
    double AngleOf(const CVector2D& p) const;
    // Takes over the line and records the angles of its ends.
    int Add(std::unique_ptr<CIsoLine> line);
    // The record whose start follows the end of record h closest going
    // clockwise; ties go to the higher index; −1 when the list is empty.
    int Next(int h) const;
    // Deletes the used records with their lines.
    void RemoveUsed();

private:
    CVector2D m_centre;
    std::vector<std::unique_ptr<COpenLine>> m_lines;
};

#include "drawing/open_lines_list.h"

#include <cmath>

#include "base/numbers.h"

double COpenLinesList::AngleOf(const CVector2D& p) const {
    return kPi -
           std::atan2(static_cast<double>(p.y) - m_centre.y, static_cast<double>(p.x) - m_centre.x);
}

int COpenLinesList::Add(std::unique_ptr<CIsoLine> line) {
    auto record = std::make_unique<COpenLine>();
    if (line->GetPointCount() > 0) {
        record->startAngle = AngleOf(line->GetPoint(0));
        record->endAngle = AngleOf(line->GetPoint(line->GetPointCount() - 1));
    }
    record->line = std::move(line);
    m_lines.push_back(std::move(record));
    return GetCount() - 1;
}

int COpenLinesList::Next(int h) const {
    if (m_lines.empty())
        return -1;
    const double end = GetAt(h)->endAngle;
    // From the last record down with a strict comparison: a tie goes to the
    // higher index. A difference is below a full turn, so one is found.
    int best = GetCount() - 1;
    double smallest = 2.0 * kPi;
    for (int n = GetCount() - 1; n >= 0; --n) {
        double d = GetAt(n)->startAngle - end;
        if (d < 0.0)
            d += 2.0 * kPi;
        if (d < smallest) {
            smallest = d;
            best = n;
        }
    }
    return best;
}

void COpenLinesList::RemoveUsed() {
    for (int n = GetCount() - 1; n >= 0; --n) {
        if (GetAt(n)->used)
            m_lines.erase(m_lines.begin() + n);
    }
}

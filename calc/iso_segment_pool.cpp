//-----------------------------------------------------------------------------
// Segment allocation in fixed blocks and the search that links segment ends.
//-----------------------------------------------------------------------------
#include "calc/iso_segment_pool.h"

#include "base/error_box.h"

namespace {

// Two segment ends coincide when their coordinates differ by less than this
// in sum, metres.
constexpr float kJoinTolerance = 1e-6f;

bool Joins(const CVector2D& a, const CVector2D& b) {
    return (a - b).IsSmallerThan(kJoinTolerance);
}

} // namespace

CIsoSegment* CIsoSegmentPool::AllocSegment() {
    const int k = m_count;
    if (k >= kMaxSegments) {
        if (!m_overflow) {
            ErrorBox("Isocontour tables overflow");
            m_overflow = 1;
        }
        return nullptr;
    }
    auto& block = m_blocks[k / kBlockSize];
    if (!block)
        block = std::make_unique<CIsoSegment[]>(kBlockSize);
    ++m_count;
    return &block[k % kBlockSize];
}

void CIsoSegmentPool::BuildLinks() {
    for (auto& links : m_links)
        links.assign(m_count, kFree);
    // For each end of c, the first later segment whose matching end coincides
    // with it (and whose other end does not) and is still free. The preferred
    // partner end is the opposite one, as segments of one level run in one
    // sense.
    const auto link = [this](int c, int end) {
        const CIsoSegment& seg = GetSegment(c);
        const CVector2D& p = end == 0 ? seg.first : seg.second;
        const int preferred = 1 - end;
        for (int i = c + 1; i < m_count; ++i) {
            const CIsoSegment& other = GetSegment(i);
            const CVector2D* ends[2] = {&other.first, &other.second};
            for (int otherEnd : {preferred, end}) {
                if (Joins(*ends[otherEnd], p) && !Joins(*ends[1 - otherEnd], p) &&
                    m_links[otherEnd][i] == kFree) {
                    m_links[end][c] = i;
                    m_links[otherEnd][i] = c;
                    return;
                }
            }
        }
    };
    // A segment whose ends coincide (a level passing within 1e-6 of a grid
    // point) could join nothing and would stand alone as a dot; it is left
    // out, and its neighbours join across it.
    for (int c = 0; c < m_count; ++c) {
        const CIsoSegment& seg = GetSegment(c);
        if (Joins(seg.first, seg.second))
            m_links[0][c] = m_links[1][c] = kVisited;
    }
    for (int c = 0; c < m_count; ++c) {
        if (m_links[0][c] == kFree)
            link(c, 0);
        if (m_links[1][c] == kFree)
            link(c, 1);
    }
}

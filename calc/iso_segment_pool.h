//-----------------------------------------------------------------------------
// The crossing segments of one iso value during a trace, kept in blocks that
// never move, and the links that join their ends into polylines. A pool
// holds at most 32400 segments; the overflow is reported once and the
// segments beyond it are not kept, so they never join a line.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector.h"

// One crossing segment; segments of a level run with the higher values on
// their right.
struct CIsoSegment {
    CVector2D first;
    CVector2D second;
};

class CIsoSegmentPool {
public:
    // Segments per block, and blocks per pool.
    static constexpr int kBlockSize = 180;
    static constexpr int kBlockCount = 180;
    static constexpr int kMaxSegments = kBlockSize * kBlockCount;
    // Link values: an end not joined to another segment, and a segment that
    // a line has already taken up.
    static constexpr int kFree = -1;
    static constexpr int kVisited = -2;

    CIsoSegmentPool() = default;
    CIsoSegmentPool(const CIsoSegmentPool&) = delete;
    CIsoSegmentPool& operator=(const CIsoSegmentPool&) = delete;

    // The next free segment, or null when the pool is full (the first time
    // with the box "Isocontour tables overflow").
    CIsoSegment* AllocSegment();
    int GetCount() const { return m_count; }
    int16_t HasOverflowed() const { return m_overflow; }
    CIsoSegment& GetSegment(int k) { return m_blocks[k / kBlockSize][k % kBlockSize]; }
    const CIsoSegment& GetSegment(int k) const { return m_blocks[k / kBlockSize][k % kBlockSize]; }

    // Joins each segment end to a later segment with a coinciding end
    // (within 1e-6), both links free: second end to first end preferred.
    // Segments shorter than that are marked visited and never joined.
    void BuildLinks();
    // The segment joined at the first (end 0) or second (end 1) end, or
    // kFree / kVisited.
    int GetLink(int k, int end) const { return m_links[end][k]; }
    void SetLink(int k, int end, int link) { m_links[end][k] = link; }

private:
    int16_t m_overflow = 0;
    int m_count = 0;
    std::array<std::vector<int>, 2> m_links;
    std::array<std::unique_ptr<CIsoSegment[]>, kBlockCount> m_blocks;
};

//-----------------------------------------------------------------------------
// Iso-line tracing over a calculation's value grid: each cell is split into
// four triangles around its centre, the crossings of every iso value are
// collected per value in a segment pool and linked into open and closed
// polylines. The contour diagrams of luminaire photometry reuse the pool,
// the linking and the line list with their own triangles.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "calc/iso_line.h"
#include "calc/iso_segment_pool.h"
#include "calc/result_grid.h"

class CIsoContourTracer {
public:
    // Adds the iso lines of every level, level by level in the order given.
    // A grid with fewer than two points along a side adds nothing.
    void Trace(const CResultGrid& grid, std::span<const float> levels);
    // The same from world points: grid points A, B, C and effective corners
    // A′, B′, C′ are taken into the result frame by toFrame.
    void Trace(const FrameMapping& toFrame, const CVector3D& gridA, const CVector3D& gridB,
               const CVector3D& gridC, const CVector3D& effA, const CVector3D& effB,
               const CVector3D& effC, const float* const* valueRows, int pointsAB, int pointsAC,
               const float* levels, int levelCount);

    // Adds the crossing segments of one triangle to the pools, pool k for
    // level k. Every segment keeps the higher values on its right.
    static void TraceCell(std::span<CIsoSegmentPool> pools, const CVector2D (&points)[3],
                          const float (&values)[3], std::span<const float> levels);
    // Links the pool's segments and appends its polylines at the level.
    void LinkSegments(CIsoSegmentPool& pool, float level);

    // A new empty line at the end; the reference lasts until the next AddLine.
    CIsoLine& AddLine();
    std::size_t GetLineCount() const { return m_lines.size(); }
    const CIsoLine& GetLine(std::size_t k) const { return m_lines[k]; }
    CIsoLine& GetLine(std::size_t k) { return m_lines[k]; }
    void SwapLines(std::size_t i, std::size_t j);
    // Orders the closed lines so that every one comes before the closed
    // lines it contains (filled areas paint outer first).
    void NestClosedLines();
    // Deep copy.
    void Copy(const CIsoContourTracer& other);
    // The levels of the last trace, ascending as given, whether or not
    // every one of them gave a line; empty for lines added one by one.
    const std::vector<float>& GetLevels() const { return m_levels; }

private:
    // Walks linked segments from `start`, leaving it at its second end and
    // adding the far end of every segment; marks them visited. True when
    // the walk came back to `start`.
    static bool WalkChain(CIsoSegmentPool& pool, int start, CIsoLine& line);
    static void TraceBorderStrips(const CResultGrid& grid, const CKeptRange& kept,
                                  std::span<CIsoSegmentPool> pools, std::span<const float> levels);

    // Any number of lines.
    std::vector<CIsoLine> m_lines;
    std::vector<float> m_levels;
};

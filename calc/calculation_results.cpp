//-----------------------------------------------------------------------------
// The value rows of a calculation and the plot data derived from them: the
// engine's preparation, copying, and the iso lines and value mesh that the
// result views ask for. The plot data is a cache, never stored.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <span>

#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "calc/iso_values.h"
#include "calc/result_grid.h"
#include "calc/value_mesh.h"
#include "model/grid.h"

// The values form one block, row after row: with 3 points along AB and 2 along AC, m_rows[1]
// starts at element 3. Neither count may be negative, as the cast to size_t would turn −1 into a
// huge size. The row pointers lead into m_valueData and hold only until that buffer is resized or
// replaced.
void CCalc::AllocateValues(int16_t pointsAB, int16_t pointsAC) {
    FreeValues();
    const size_t nAB = static_cast<size_t>(pointsAB);
    const size_t nAC = static_cast<size_t>(pointsAC);
    m_valueData.assign(nAB * nAC, 0.0f);
    m_rows.resize(nAC);
    for (size_t j = 0; j < nAC; ++j)
        m_rows[j] = m_valueData.data() + j * nAB;
    m_pointsAB = pointsAB;
    m_pointsAC = pointsAC;
}

void CCalc::FreeValues() {
    m_valueData = {};
    m_rows = {};
    // Counts of 0 make PrepareResults see a difference from a grid with points, so it allocates
    // again.
    m_pointsAB = m_pointsAC = 0;
}

void CCalc::DeleteResults() {
    FreeValues();
    m_resultsValid = 0;
    ClearPlotData();
}

void CCalc::DeleteIsoLines() {
    m_isoLines.reset();
}

void CCalc::DeleteValueMesh() {
    m_valueMesh.reset();
}

// UpdateIsoLines and BuildValueMesh keep an object that is already there, so changed results or
// options show up only after the old objects are dropped.
void CCalc::ClearPlotData() {
    m_plotDataValid = 0;
    DeleteIsoLines();
    DeleteValueMesh();
}

void CCalc::TakeGridPoints(const CGrid& grid) {
    m_gridA = grid.GetPointA();
    m_gridB = grid.GetPointB();
    m_gridC = grid.GetPointC();
    m_otherSide = grid.GetOtherSide();
    CVector3D cornerD;
    grid.GetCorners(m_cornerA, m_cornerB, m_cornerC, cornerD);
}

void CCalc::PrepareResults() {
    Invalidate(1);
    ClearPlotData();
    const CGrid* grid = m_definition->GetGrid();
    if (!grid)
        return;
    const int16_t nAB = grid->GetPointsAB();
    const int16_t nAC = grid->GetPointsAC();
    // With equal counts the buffer stays and still holds the earlier numbers; only a new one
    // starts at 0.
    if (nAB != m_pointsAB || nAC != m_pointsAC) {
        // Values exist exactly when both counts are positive.
        if (nAB > 0 && nAC > 0)
            AllocateValues(nAB, nAC);
        else
            FreeValues();
    }
    // The corners are not taken here; UpdatePlotData reads them from the grid before it builds
    // anything.
    m_gridA = grid->GetPointA();
    m_gridB = grid->GetPointB();
    m_gridC = grid->GetPointC();
    m_otherSide = grid->GetOtherSide();
}

void CCalc::CopyResults(const CCalc& other) {
    // Copying onto itself would free the values before they could be read.
    if (&other == this)
        return;
    DeleteIsoLines();
    DeleteValueMesh();
    FreeValues();
    if (!other.HasValues())
        return;
    // Allocating sets up row pointers into this object's own buffer; the other's pointers would
    // lead into memory that the other may free. Statistics and the valid flags are not copied
    // here.
    AllocateValues(other.m_pointsAB, other.m_pointsAC);
    std::copy(other.m_valueData.begin(), other.m_valueData.end(), m_valueData.begin());
    m_gridA = other.m_gridA;
    m_gridB = other.m_gridB;
    m_gridC = other.m_gridC;
    m_cornerA = other.m_cornerA;
    m_cornerB = other.m_cornerB;
    m_cornerC = other.m_cornerC;
    m_otherSide = other.m_otherSide;
    if (other.m_isoLines) {
        m_isoLines = std::make_unique<CIsoContourTracer>();
        m_isoLines->Copy(*other.m_isoLines);
    }
    if (other.m_valueMesh)
        m_valueMesh = std::make_unique<CValueMesh>(*other.m_valueMesh);
}

void CCalc::UpdatePlotData(int16_t isoLines, int16_t valueMesh) {
    if (!m_resultsValid)
        return;
    if (const CGrid* grid = m_definition->GetGrid()) {
        CVector3D cornerD;
        grid->GetCorners(m_cornerA, m_cornerB, m_cornerC, cornerD);
    }
    if (isoLines)
        UpdateIsoLines();
    if (valueMesh)
        BuildValueMesh();
    m_plotDataValid = 1;
}

void CCalc::UpdateIsoLines() {
    if (m_isoLines || !HasValues())
        return;
    const CPlacement frame = GetResultFrame();
    const FrameMapping toFrame = [&frame](const CVector3D& p) { return frame.ToLocal(p); };
    const int16_t count = m_presOpt->GetIsoValueCount();
    // A count of 0 or below, or above kMaxPresIsoValues, gives an empty span instead of a negative
    // or oversized length.
    const std::span<const float> explicitValues(
        m_presOpt->GetIsoValues(),
        count > 0 && count <= kMaxPresIsoValues ? static_cast<size_t>(count) : 0);
    const std::vector<float> levels =
        ChooseIsoValues(m_presOpt->GetIsoMode(), m_presOpt->GetDensity(), explicitValues,
                        GetMinimum(), GetMaximum());
    // The tracer becomes m_isoLines only once Trace has returned; an exception leaves the member
    // empty, and the next call traces again.
    auto tracer = std::make_unique<CIsoContourTracer>();
    tracer->Trace(toFrame, m_gridA, m_gridB, m_gridC, m_cornerA, m_cornerB, m_cornerC, GetValues(),
                  m_pointsAB, m_pointsAC, levels.data(), static_cast<int>(levels.size()));
    m_isoLines = std::move(tracer);
}

void CCalc::BuildValueMesh() {
    if (m_valueMesh || !HasValues())
        return;
    const CPlacement frame = GetResultFrame();
    const FrameMapping toFrame = [&frame](const CVector3D& p) { return frame.ToLocal(p); };
    const FrameMapping toWorld = [&frame](const CVector3D& p) { return frame.ToWorld(p); };
    const CResultGrid grid =
        CResultGrid::FromWorld(toFrame, m_gridA, m_gridB, m_gridC, m_cornerA, m_cornerB, m_cornerC,
                               GetValues(), m_pointsAB, m_pointsAC);
    // Points that an active shape of the grid excludes stand at −1.
    PointIncludedTest isIncluded;
    if (const CGrid* own = m_definition->GetGrid())
        isIncluded = [own](int i, int j) { return own->IsPointIncluded(i, j) != 0; };
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide.
    m_valueMesh = std::make_unique<CValueMesh>(::BuildValueMesh(grid, isIncluded, toWorld));
}

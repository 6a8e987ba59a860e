//-----------------------------------------------------------------------------
// Calculations: one result the user asks of the project, held with its
// definition, the values the calculation engine stores (one per grid point),
// the statistics and road figures, the plot data derived from the values
// (iso lines, value mesh) and how the results are presented. Also the
// project's list of calculations.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/list_object.h"
#include "base/vector.h"
#include "calc/calc_def.h"
#include "model/calc_pres_opt.h"
#include "model/placement.h"

class CGrid;
class CIsoContourTracer;
class CListObstacle;
class CLum;
class CLumType;
class CObjArchive;
class CPresForms;
class CValueMesh;

// A road figure or observer value of exactly this was not computed.
constexpr float kNotComputed = -1.0f;
// The glare rating the engine gives a grid point lies from 10 to 90.
constexpr float kMinGlareRating = 10.0f;
constexpr float kMaxGlareRating = 90.0f;
// The values a calculation of the kind can give a grid point: a glare
// rating from kMinGlareRating to kMaxGlareRating; illuminance, luminance
// and the unified glare rating from 0 up (negative intensities count as no
// light, and reflectances, dimming levels and the value factor are never
// negative).
struct ResultValueRange {
    float low;
    float high;
};
ResultValueRange ResultValueRangeOf(int16_t kind);
// Road luminance: the observer slots.
constexpr int kObserverSlots = kMaxLanes;

// Called with the fraction done (0 to 1); returns 0 to stop the run. An
// empty function is not called.
using CalcProgress = std::function<int16_t(float done)>;
// Called when a calculation begins a second weighted pass.
using CalcStep = std::function<void(const CCalcDef& definition)>;

class CCalc {
public:
    static constexpr int16_t kClassNumber = 56;
    static constexpr int16_t kArchiveTag = 5610;
    // The grid's points are not stored with the values.
    static constexpr int16_t kArchiveTagNoGridPoints = 5609;
    static constexpr int16_t kArchiveTagOldest = 5602;

    // A default definition, default forms and options, no results.
    CCalc();
    // The same with a copy of the definition.
    explicit CCalc(const CCalcDef& definition);
    // A duplicate: results and presentation included.
    CCalc(const CCalc& other);
    CCalc& operator=(const CCalc&) = delete;
    ~CCalc();

    // Unless it is this calculation: the definition, flags, statistics,
    // road figures, forms, options and results of the other.
    void Copy(const CCalc& other);

    // The definition's name.
    const std::string& GetName() const { return m_definition->GetName(); }
    const CCalcDef& GetDefinition() const { return *m_definition; }
    // Takes over an edited definition; the results stay valid only when
    // nothing they depend on changed.
    void SetDefinition(const CCalcDef& definition);

    // "Show Results" opens the views the screen forms ask for; the report
    // prints those of the report forms.
    CPresForms& GetScreenForms() { return *m_screenForms; }
    const CPresForms& GetScreenForms() const { return *m_screenForms; }
    CPresForms& GetReportForms() { return *m_reportForms; }
    const CPresForms& GetReportForms() const { return *m_reportForms; }
    CCalcPresOpt& GetPresOpt() { return *m_presOpt; }
    const CCalcPresOpt& GetPresOpt() const { return *m_presOpt; }

    int16_t GetRoadGenerated() const { return m_roadGenerated; }
    void SetRoadGenerated(int16_t flag) { m_roadGenerated = flag; }
    int16_t GetResultsValid() const { return m_resultsValid; }
    int16_t GetPlotDataValid() const { return m_plotDataValid; }

    // With all nonzero the results become not valid; with all 0 only when
    // they hold indirect light (the result type is not direct only).
    void Invalidate(int16_t all);
    // Marks the plot data not valid and drops the iso lines and the mesh.
    void ClearPlotData();
    // Before a computation: not valid, no plot data, value rows matching the
    // grid's counts, the grid's points stored with the results.
    void PrepareResults();
    // Replaces the values, stored points and plot data by copies of the
    // other's; the flags and statistics stay.
    void CopyResults(const CCalc& other);
    // With valid results: stores the grid's effective corners, builds the
    // iso lines and the value mesh as asked, marks the plot data valid.
    void UpdatePlotData(int16_t isoLines, int16_t valueMesh);
    // Trace the iso lines, or build the mountain-plot mesh, unless present.
    void UpdateIsoLines();
    void BuildValueMesh();
    void DeleteIsoLines();
    void DeleteValueMesh();
    // Frees the values: counts 0, results not valid, no plot data.
    void DeleteResults();
    // Null until built.
    const CIsoContourTracer* GetIsoLines() const { return m_isoLines.get(); }
    // The drawings keep their level colours in the lines.
    CIsoContourTracer* GetIsoLines() { return m_isoLines.get(); }
    const CValueMesh* GetValueMesh() const { return m_valueMesh.get(); }

    // --- results, as the engine stores them ---
    // The statistics of the included grid points.
    void SetStatistics(float average, float minimum, float maximum);
    void SetThresholdIncrement(float percent, const CVector3D& observerPos);
    void SetGlareMark(float mark, const CVector3D& observerPos);
    // A bad index changes nothing.
    void SetObserverValue(int i, float value, const CVector3D& observerPos);
    // After a successful computation.
    void MarkResultsValid() { m_resultsValid = 1; }

    // --- accessors of the results ---
    // Row j holds the values of the points along AB at step j along AC;
    // null without values.
    float* const* GetValues() { return m_rows.empty() ? nullptr : m_rows.data(); }
    const float* const* GetValues() const { return m_rows.empty() ? nullptr : m_rows.data(); }
    int16_t GetPointCountAB() const { return m_pointsAB; }
    int16_t GetPointCountAC() const { return m_pointsAC; }
    const CVector3D& GetGridPointA() const { return m_gridA; }
    const CVector3D& GetGridPointB() const { return m_gridB; }
    const CVector3D& GetGridPointC() const { return m_gridC; }
    const CVector3D& GetCornerA() const { return m_cornerA; }
    const CVector3D& GetCornerB() const { return m_cornerB; }
    const CVector3D& GetCornerC() const { return m_cornerC; }
    CVector3D GetCornerD() const { return m_cornerB + m_cornerC - m_cornerA; }
    // (B − A) × (C − A) of the stored points, negated on the other side,
    // normalised.
    CVector3D GetResultNormal() const;
    // Origin at the stored A, local x towards B, local z along the
    // unnormalised normal: the frame the result plots are drawn in.
    CPlacement GetResultFrame() const;
    // 0 when the stored sides AB and AC both lie along coordinate axes.
    int16_t IsResultGridOblique() const;
    float GetAverage() const { return m_average; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    // Minimum / maximum; 0 when the maximum is exactly 0.
    float GetMinMaxUniformity() const;
    // Minimum / average; 0 when the average is exactly 0.
    float GetMinAvgUniformity() const;
    // Whether the quotients are figures: with statistics and finite (the 0
    // of a divisor of 0, a calculation without light, is one). Otherwise
    // they show as missing.
    int16_t HasMinMaxUniformity() const;
    int16_t HasMinAvgUniformity() const;
    // Far halves of the rows over near halves, every value counted.
    float GetHalvesRatio() const;
    int16_t HasThresholdIncrement() const { return m_thresholdIncrement != kNotComputed; }
    float GetThresholdIncrement() const { return m_thresholdIncrement; }
    const CVector3D& GetThresholdIncrementPosition() const { return m_tiPosition; }
    int16_t HasGlareMark() const { return m_glareMark != kNotComputed; }
    float GetGlareMark() const { return m_glareMark; }
    const CVector3D& GetGlareMarkPosition() const { return m_glareMarkPosition; }
    // Observer i, 0 to 5; a bad index has no value (kNotComputed at the origin).
    int16_t HasObserverValue(int i) const;
    float GetObserverValue(int i) const;
    CVector3D GetObserverPosition(int i) const;
    // Index of the lane observer with the lowest value; the first observer
    // without a value stops the scan and is the answer.
    int16_t GetLowestObserver() const;
    int16_t ShowsTextualTable() const;
    int16_t ShowsGraphicalTable() const;
    int16_t ShowsIsoContours() const;
    int16_t ShowsFilledIsoContours() const;
    int16_t ShowsMountainPlot() const;

    // --- the calculation engine (calc_engine.cpp, glare.cpp, road_*.cpp) ---
    // Computes the values of every grid point, the statistics and, for road
    // luminance, the road figures. subSources: divide luminous areas; mode:
    // the intensity interpolation; maintenance multiplies the direct light.
    // Returns 1 at once for valid results. 1 when the results are valid
    // afterwards; 0 with the error code otherwise (0 for an unknown kind).
    int16_t Calculate(int16_t subSources, int16_t mode, float maintenance,
                      const CListObstacle& obstacles, const CalcProgress& progress,
                      const CalcStep& step, uint32_t& code);
    // Kinds 0 to 8 and the first pass of kinds 10 and 12: the light at every
    // grid point into the rows. 0 with the error code on failure or stop.
    int16_t CalcGridValues(int16_t subSources, int16_t mode, float maintenance,
                           const CListObstacle& obstacles, const CalcProgress& progress,
                           float* const* values, uint32_t& code);
    // Kind 12: the illuminance times reflectance / π.
    int16_t CalcDiffuseLuminance(int16_t subSources, int16_t mode, float maintenance,
                                 const CListObstacle& obstacles, const CalcProgress& progress,
                                 float* const* values, uint32_t& code);
    int16_t CalcVeilingLuminance(int16_t subSources, int16_t mode, float maintenance,
                                 const CListObstacle& obstacles, const CalcProgress& progress,
                                 float* const* values, uint32_t& code);
    int16_t CalcGlareRating(int16_t subSources, int16_t mode, float maintenance,
                            const CListObstacle& obstacles, const CalcProgress& progress,
                            const CalcStep& step, float* const* values, uint32_t& code);
    int16_t CalcUGR(int16_t subSources, int16_t mode, float maintenance,
                    const CalcProgress& progress, float* const* values, uint32_t& code);
    // Kind 8 after the values: G, TI and the observer values over the road
    // frame; figures that cannot be computed stay kNotComputed.
    void CalcRoadLuminance(int16_t subSources, int16_t mode, float maintenance,
                           const CListObstacle& obstacles);
    // The road frame: x across the road, y along it,
    // origin at a corner of the calculated area, and its extents lengthX,
    // lengthY along x and y.
    void GetRoadFrame(CPlacement& frame, float& lengthX, float& lengthY) const;
    // Glare control mark G of the luminaires in at most two regular rows
    // along the road (CIE 31), for the calculation's average luminance.
    void CalcGlareMarkG(const CPlacement& frame);
    // Threshold increment TI of a driver in front of the area (CIE 140),
    // road-generated lines continued to 500 m beyond the area.
    void CalcThresholdIncrement(int16_t subSources, int16_t mode, float maintenance, float lengthY,
                                const CPlacement& frame, const CListObstacle& obstacles);
    // Longitudinal uniformity along the centre line of each lane (or seen
    // by the definition's observer) into the observer values.
    void CalcObserverLuminances(int16_t subSources, int16_t mode, float lengthX,
                                const CPlacement& frame, const CListObstacle& obstacles);
    // The value of one luminaire at full level at the point, summed over its
    // placements and light vectors as the definition's kind and point kind
    // ask. The buffer as for CLum::LightTowards. 0 with its error code when
    // the light of a placement cannot be determined.
    int16_t CalcPointValue(float& value, const CVector3D& point, const CVector3D& eye,
                           const CLum& lum, int16_t subSources, int16_t mode,
                           const CListObstacle& obstacles, CVector3D* buffer, uint32_t& code) const;
    // Average, minimum and maximum over the included grid points. Without
    // any, the average is 0, the minimum 3.4028235e38 and the maximum
    // −3.4028235e38 (HasStatistics is then false).
    void ComputeStatistics();
    // Whether the statistics cover at least one point (minimum ≤ maximum);
    // without, the average, minimum and maximum must not be shown.
    int16_t HasStatistics() const { return m_minimum <= m_maximum; }
    // No statistics, as for a grid without an included point: average 0,
    // minimum 3.4028235e38, maximum −3.4028235e38.
    void ClearStatistics();

    // --- persistence ---
    // The record after its header: 5602 to 5610. Plot data is never read.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    // The record (5610), values only when storeValues is set and there are
    // any. The list writes calculations through CListCalc::WriteCalcs; the
    // default exists for the list template only.
    [[nodiscard]] int16_t Write(CObjArchive& ar, int16_t storeValues = 1) const;

private:
    bool HasValues() const { return !m_rows.empty(); }
    // Rows of zeros; both counts must be positive.
    void AllocateValues(int16_t pointsAB, int16_t pointsAC);
    // No values, counts 0; the flags stay.
    void FreeValues();
    // The grid's definition points, side flag and effective corners.
    void TakeGridPoints(const CGrid& grid);
    // Both clear asStored when a value of the definition the results
    // depend on was not read as stored (CCalcDef::Read).
    [[nodiscard]] int16_t ReadCurrent(CObjArchive& ar, int16_t tag, bool& asStored);
    [[nodiscard]] int16_t ReadOld(CObjArchive& ar, int16_t tag, bool& asStored);
    [[nodiscard]] int16_t ReadRoadFigures(CObjArchive& ar, int16_t reservedBytes);
    [[nodiscard]] int16_t ReadStatistics(CObjArchive& ar);
    // Reads the rows that a record with these fields holds. Fails on counts
    // that disagree with each other or with the bytes left, and on values
    // without a grid where the grid's points must come from it.
    [[nodiscard]] int16_t ReadValueRows(CObjArchive& ar, int16_t stored, int16_t pointsAB,
                                        int16_t pointsAC, bool gridKnown);
    // After any read: results with no values, or values that do not fit
    // the grid, are not valid.
    void CheckReadResults();
    // After CheckReadResults: results the engine could not have given (a
    // value its quantity cannot take or that is no number, a road figure
    // out of its range) read as not computed; statistics that contradict
    // the values, or are no numbers, read as none.
    void CheckReadFigures();
    // Whether the engine could have given the road figures: TI from 0 up, a
    // finite glare control mark, lengthwise uniformities from 0 to 1, each
    // or kNotComputed, all found at points a project holds.
    bool RoadFiguresPossible() const;
    // Results read from a file that no computation gives: dropped, the
    // calculation not computed, as a new one.
    void DropReadResults();

    std::unique_ptr<CPresForms> m_screenForms;
    std::unique_ptr<CPresForms> m_reportForms;
    std::unique_ptr<CCalcPresOpt> m_presOpt;
    std::unique_ptr<CIsoContourTracer> m_isoLines;
    std::unique_ptr<CValueMesh> m_valueMesh;
    std::unique_ptr<CCalcDef> m_definition;
    int16_t m_roadGenerated = 0;
    int16_t m_resultsValid = 0;
    int16_t m_plotDataValid = 0;
    float m_average = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_thresholdIncrement = kNotComputed;
    CVector3D m_tiPosition;
    float m_glareMark = kNotComputed;
    CVector3D m_glareMarkPosition;
    std::array<float, kObserverSlots> m_observerValues;
    std::array<CVector3D, kObserverSlots> m_observerPositions;
    // The values, row after row, and a pointer to each row.
    std::vector<float> m_valueData;
    std::vector<float*> m_rows;
    int16_t m_pointsAB = 0;
    int16_t m_pointsAC = 0;
    CVector3D m_gridA, m_gridB, m_gridC;
    CVector3D m_cornerA, m_cornerB, m_cornerC;
    int16_t m_otherSide = 0;
};

// The project's calculations. The list does not own them; its owner writes
// their records with WriteCalcs.
class CListCalc : public CListObject<CCalc, 5600> {
public:
    // The calculation of lowest index whose name equals the text exactly.
    CCalc* FindByName(const std::string& name) const;
    // CCalc::Invalidate (all) for every calculation, last first.
    void InvalidateAll(int16_t all);
    // The same for the calculations of the switching mode.
    void InvalidateForSwiMod(const CSwiMod* mode, int16_t all);
    // CCalc::ClearPlotData for the calculations on the grid.
    void ClearPlotDataForGrid(const CGrid* grid);
    // Orders this list after the names of the other. An other list with
    // fewer calculations leaves this one as it is.
    void SortLike(const CListCalc& other);
    // The list record, then every calculation's record.
    [[nodiscard]] int16_t WriteCalcs(CObjArchive& ar, int16_t storeValues) const;

protected:
    bool WritesElementRecords() const override { return false; }
};

// The luminaire type without a luminous area (CLumDat::HasLuminousArea) of
// the mode's luminaires, the last member first as the unified glare rating
// visits them; null when every type has one. A rating that stops with
// kCalcErrorNoLuminousArea met such a type: this names it.
const CLumType* LumTypeWithoutLuminousArea(const CSwiMod& mode);

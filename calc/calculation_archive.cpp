//-----------------------------------------------------------------------------
// The calculation record. Versions 5609 and 5610 carry the definition as its
// own inline record; 5602 to 5608 hold the definition's members in the
// calculation's body, with the presentation options in older layouts. The
// value rows are read only when their counts agree with each other and with
// the bytes left; values that do not fit the grid are read as not valid,
// and results no computation could give as not computed: the engine gives
// them again, where a refused file would lose the project's design.
//-----------------------------------------------------------------------------
#include "calc/calculation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/numeric.h"
#include "base/obj_archive.h"
#include "calc/switching_mode.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"
#include "road/pres_forms.h"

namespace {

constexpr int16_t kTagRoadFlag = 5608;     // the road-generated flag appears
constexpr int16_t kTagRoadFigures = 5607;  // road figures, lanes, no result type
constexpr int16_t kTagFormsHeaders = 5606; // the forms carry their headers
constexpr int16_t kTagRTable = 5605;       // R-table, Q0, reflectance; result type reset
constexpr int16_t kTagUntaggedOptions = 5604;
constexpr int16_t kTagExtraFields = 5603; // a long and 32 reserved bytes
// Reserved bytes of old records.
constexpr int32_t kRoadFigureReserved = 16;
constexpr int32_t kExtraReserved = 4 + 32;

} // namespace

int16_t CCalc::ReadRoadFigures(CObjArchive& ar, int16_t reservedBytes) {
    // The figures and the points where they were found are judged with the
    // other results (CheckReadFigures).
    return ar.ReadFloatAsStored(&m_thresholdIncrement) && ar.ReadVector3DAsStored(&m_tiPosition) &&
           ar.ReadFloatAsStored(&m_glareMark) && ar.ReadVector3DAsStored(&m_glareMarkPosition) &&
           ar.Skip(reservedBytes) &&
           ar.ReadFloatsAsStored(m_observerValues.data(), kObserverSlots) &&
           ar.ReadVector3DsAsStored(m_observerPositions.data(), kObserverSlots);
}

int16_t CCalc::ReadStatistics(CObjArchive& ar) {
    return ar.ReadFloatAsStored(&m_average) && ar.ReadFloatAsStored(&m_minimum) &&
           ar.ReadFloatAsStored(&m_maximum);
}

int16_t CCalc::ReadValueRows(CObjArchive& ar, int16_t stored, int16_t pointsAB, int16_t pointsAC,
                             bool gridKnown) {
    FreeValues();
    if (stored != 1 || (pointsAB <= 0 && pointsAC <= 0))
        return 1;
    // One count without the other, values without the grid they belong to,
    // or rows beyond the image: the record is not what it claims.
    if (pointsAB <= 0 || pointsAC <= 0 || !gridKnown)
        return 0;
    const int64_t bytes = int64_t{pointsAB} * pointsAC * static_cast<int64_t>(sizeof(float));
    if (bytes > ar.GetRemaining())
        return 0;
    AllocateValues(pointsAB, pointsAC);
    if (!ar.ReadFloatsAsStored(m_valueData.data(), int32_t{pointsAB} * pointsAC)) {
        FreeValues();
        return 0;
    }
    return 1;
}

void CCalc::CheckReadResults() {
    m_resultsValid = m_resultsValid ? 1 : 0;
    if (!HasValues()) {
        m_resultsValid = 0;
        m_gridA = m_gridB = m_gridC = CVector3D();
        m_cornerA = m_cornerB = m_cornerC = CVector3D();
        m_otherSide = 0;
        return;
    }
    const CGrid* grid = m_definition->GetGrid();
    if (!grid || grid->GetPointsAB() != m_pointsAB || grid->GetPointsAC() != m_pointsAC)
        m_resultsValid = 0;
}

bool CCalc::RoadFiguresPossible() const {
    // The engine gives TI in percent, and lengthwise uniformities as the
    // lowest over the highest luminance along a lane.
    if (m_thresholdIncrement != kNotComputed &&
        !(m_thresholdIncrement >= 0.0f && std::isfinite(m_thresholdIncrement)))
        return false;
    if (!std::isfinite(m_glareMark))
        return false;
    for (const float v : m_observerValues)
        if (v != kNotComputed && !(v >= 0.0f && v <= 1.0f))
            return false;
    return IsStoredPoint(m_tiPosition) && IsStoredPoint(m_glareMarkPosition) &&
           std::all_of(m_observerPositions.begin(), m_observerPositions.end(), IsStoredPoint);
}

void CCalc::DropReadResults() {
    DeleteResults();
    CheckReadResults();
    SetStatistics(0.0f, 0.0f, 0.0f);
    SetThresholdIncrement(kNotComputed, CVector3D());
    SetGlareMark(kNotComputed, CVector3D());
    for (int i = 0; i < kObserverSlots; ++i)
        SetObserverValue(i, kNotComputed, CVector3D());
}

void CCalc::CheckReadFigures() {
    const bool numbers = std::all_of(m_valueData.begin(), m_valueData.end(),
                                     [](float v) { return std::isfinite(v); });
    const bool statisticNumbers =
        std::isfinite(m_average) && std::isfinite(m_minimum) && std::isfinite(m_maximum);
    // The points the values belong to, as the grid gave them.
    const bool gridPoints = IsStoredPoint(m_gridA) && IsStoredPoint(m_gridB) &&
                            IsStoredPoint(m_gridC) && IsStoredPoint(m_cornerA) &&
                            IsStoredPoint(m_cornerB) && IsStoredPoint(m_cornerC);
    if (!numbers || !statisticNumbers || !gridPoints || !RoadFiguresPossible()) {
        DropReadResults();
        return;
    }
    // Values of results no longer valid are an earlier computation's, of
    // the kind the calculation had then; only the valid ones are shown.
    if (!m_resultsValid)
        return;
    const ResultValueRange range = ResultValueRangeOf(m_definition->GetKind());
    // Light is never below 0; a file written before the engine kept it there
    // may hold a point without light a hair below, which reads as 0 with the
    // statistics it entered.
    const float roundOff =
        range.low == 0.0f ? LightRoundOff(m_valueData.data(), m_valueData.size()) : 0.0f;
    float lowest = range.high, highest = range.low;
    for (float& v : m_valueData) {
        v = WithoutRoundOff(v, roundOff);
        if (!(v >= range.low && v <= range.high)) {
            DropReadResults();
            return;
        }
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // A grid whose points are all cut out has no statistics: none are
    // shown. Other figures that cover no point no computation gave.
    if (!HasStatistics()) {
        const float most = std::numeric_limits<float>::max();
        if (m_average != 0.0f || m_minimum != most || m_maximum != -most)
            DropReadResults();
        return;
    }
    m_minimum = WithoutRoundOff(m_minimum, roundOff);
    m_average = WithoutRoundOff(m_average, roundOff);
    // The statistics cover the included points, some or all of the values;
    // the average is that of the same points. Figures the values contradict
    // no computation gave: the result reads as not computed, and the next
    // calculation gives it again.
    const float slack = 1e-5f * std::max(std::fabs(m_minimum), std::fabs(m_maximum));
    const bool agree = m_minimum >= lowest && m_maximum <= highest && m_minimum <= m_maximum &&
                       m_average >= m_minimum - slack && m_average <= m_maximum + slack;
    if (!agree)
        DropReadResults();
}

int16_t CCalc::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    bool asStored = true;
    const int16_t ok = tag >= kArchiveTagNoGridPoints ? ReadCurrent(ar, tag, asStored)
                                                      : ReadOld(ar, tag, asStored);
    if (!ok)
        return 0;
    // Results of a value factor, Q0, reflectance or lanes the definition no
    // longer has are those of other settings, as after an edit of them.
    if (!asStored)
        m_resultsValid = 0;
    m_presOpt->CheckIsoValues();
    CheckReadResults();
    ClearPlotData();
    CheckReadFigures();
    return 1;
}

int16_t CCalc::ReadCurrent(CObjArchive& ar, int16_t tag, bool& asStored) {
    int32_t valuesRef = 0;
    int16_t pointsAB = 0, pointsAC = 0, stored = 0;
    if (!m_definition->Read(ar, asStored) || !ar.ReadShort(&m_roadGenerated) ||
        !ar.ReadShort(&m_resultsValid) || !ReadStatistics(ar) || !ReadRoadFigures(ar, 0) ||
        !ar.ReadLong(&valuesRef) || !ar.ReadShort(&pointsAB) || !ar.ReadShort(&pointsAC))
        return 0;
    const bool withGridPoints = tag == kArchiveTag;
    // The grid's points when the values were computed: results, judged
    // with them.
    if (withGridPoints &&
        (!ar.ReadVector3DAsStored(&m_gridA) || !ar.ReadVector3DAsStored(&m_gridB) ||
         !ar.ReadVector3DAsStored(&m_gridC) || !ar.ReadVector3DAsStored(&m_cornerA) ||
         !ar.ReadVector3DAsStored(&m_cornerB) || !ar.ReadVector3DAsStored(&m_cornerC) ||
         !ar.ReadShort(&m_otherSide)))
        return 0;
    const CGrid* grid = m_definition->GetGrid();
    if (!ar.ReadShort(&stored) ||
        !ReadValueRows(ar, stored, pointsAB, pointsAC, withGridPoints || grid))
        return 0;
    if (!withGridPoints && HasValues())
        TakeGridPoints(*grid);
    return m_screenForms->Read(ar, 0) && m_reportForms->Read(ar, 0) && m_presOpt->Read(ar);
}

int16_t CCalc::ReadOld(CObjArchive& ar, int16_t tag, bool& asStored) {
    std::string name;
    int32_t valuesRef = 0, gridId = 0, swiModId = 0, observerId = 0, rTableId = 0;
    int16_t pointsAB = 0, pointsAC = 0, kind = 0, resultType = 0, pointKind = 0, fixed = 0;
    int16_t lanes = 1, observerMethod = kObserverPerLane, stored = 0;
    float height = 0.0f, factor = 0.0f, q0 = 0.0f, reflectance = 0.0f;
    CVector3D direction, axis;
    const bool roadFigures = tag >= kTagRoadFigures;

    if (!ar.ReadText(name, kCalcNameLength + 1, kCalcNameLength))
        return 0;
    if (tag >= kTagRoadFlag && !ar.ReadShort(&m_roadGenerated))
        return 0;
    if (!ar.ReadShort(&m_resultsValid) || !ReadStatistics(ar))
        return 0;
    if (roadFigures && !ReadRoadFigures(ar, kRoadFigureReserved))
        return 0;
    if (!ar.ReadLong(&valuesRef) || !ar.ReadShort(&pointsAB) || !ar.ReadShort(&pointsAC) ||
        !ar.ReadLong(&gridId) || !ar.ReadLong(&swiModId) || !ar.ReadLong(&observerId) ||
        !ar.ReadShort(&kind))
        return 0;
    if (roadFigures ? !ar.Skip(2) : !ar.ReadShort(&resultType))
        return 0;
    if (!ar.ReadLength(&height) || !CCalcDef::ReadValueFactor(ar, factor, asStored) ||
        !ar.ReadShort(&pointKind) || !ar.ReadShort(&fixed) || !ar.ReadVector3D(&direction) ||
        !ar.ReadVector3D(&axis))
        return 0;
    if (roadFigures && (!ar.ReadShort(&lanes) || !ar.ReadShort(&observerMethod)))
        return 0;

    const int16_t formsInline = tag < kTagFormsHeaders ? 1 : 0;
    if (!m_screenForms->Read(ar, formsInline) || !m_reportForms->Read(ar, formsInline))
        return 0;
    const int16_t optionsRead = tag < kTagUntaggedOptions    ? m_presOpt->ReadOldestLayout(ar)
                                : tag == kTagUntaggedOptions ? m_presOpt->ReadUntaggedLayout(ar)
                                                             : m_presOpt->Read(ar);
    if (!optionsRead)
        return 0;
    if (tag >= kTagExtraFields && !ar.Skip(kExtraReserved))
        return 0;
    if (tag >= kTagRTable && (!ar.ReadLong(&rTableId) || !CCalcDef::ReadQ0(ar, q0, asStored) ||
                              !CCalcDef::ReadReflectance(ar, reflectance, asStored)))
        return 0;
    if (!ar.ReadShort(&stored))
        return 0;

    // The grid, mode and observer records come before the values, the
    // R-table's after them.
    CGrid* grid = nullptr;
    CSwiMod* swiMod = nullptr;
    CObserver* observer = nullptr;
    CRTable* rTable = nullptr;
    if (!ResolveReference(ar, gridId, grid) || !ResolveReference(ar, swiModId, swiMod) ||
        !ResolveReference(ar, observerId, observer) ||
        !ReadValueRows(ar, stored, pointsAB, pointsAC, grid != nullptr) ||
        !ResolveReference(ar, rTableId, rTable))
        return 0;
    if (HasValues())
        TakeGridPoints(*grid);
    if (tag >= kTagRTable)
        resultType = static_cast<int16_t>(ResultType::Direct);

    CCalcDef& def = *m_definition;
    def.SetName(name);
    def.SetGrid(grid);
    def.SetSwiMod(swiMod);
    def.SetObserver(observer);
    def.SetKind(kind);
    def.SetResultType(resultType);
    def.SetHeight(height);
    def.SetValueFactor(factor);
    def.SetPointKind(pointKind);
    def.SetFixedDirection(fixed);
    def.SetDirection(direction);
    def.SetAxis(axis);
    def.SetLanes(lanes);
    asStored = asStored && def.GetLanes() == lanes;
    def.SetObserverMethod(observerMethod);
    def.SetRTable(rTable);
    def.SetQ0(q0);
    def.SetReflectance(reflectance);
    def.SetKind(kind);
    return 1;
}

int16_t CCalc::Write(CObjArchive& ar, int16_t storeValues) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // The values reference means nothing to a reader: whether there are any.
    const int32_t valuesRef = HasValues() ? 1 : 0;
    const int16_t stored = storeValues && HasValues() ? 1 : 0;
    if (!m_definition->Write(ar) || !ar.WriteShort(&m_roadGenerated) ||
        !ar.WriteShort(&m_resultsValid) || !ar.WriteFloat(&m_average) ||
        !ar.WriteFloat(&m_minimum) || !ar.WriteFloat(&m_maximum) ||
        !ar.WriteFloat(&m_thresholdIncrement) || !ar.WriteVector3D(&m_tiPosition) ||
        !ar.WriteFloat(&m_glareMark) || !ar.WriteVector3D(&m_glareMarkPosition) ||
        !ar.WriteFloats(m_observerValues.data(), kObserverSlots) ||
        !ar.WriteVector3Ds(m_observerPositions.data(), kObserverSlots) ||
        !ar.WriteLong(&valuesRef) || !ar.WriteShort(&m_pointsAB) || !ar.WriteShort(&m_pointsAC) ||
        !ar.WriteVector3D(&m_gridA) || !ar.WriteVector3D(&m_gridB) || !ar.WriteVector3D(&m_gridC) ||
        !ar.WriteVector3D(&m_cornerA) || !ar.WriteVector3D(&m_cornerB) ||
        !ar.WriteVector3D(&m_cornerC) || !ar.WriteShort(&m_otherSide) || !ar.WriteShort(&stored))
        return 0;
    if (stored && !ar.WriteFloats(m_valueData.data(), int32_t{m_pointsAB} * m_pointsAC))
        return 0;
    return m_screenForms->Write(ar, 0) && m_reportForms->Write(ar, 0) && m_presOpt->Write(ar);
}

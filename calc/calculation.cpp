//-----------------------------------------------------------------------------
// Calculations: construction and copying, the validity of results across
// edits of the definition, and the accessors the views, the report and the
// road design read results through.
//-----------------------------------------------------------------------------
#include "calc/calculation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "calc/iso_contour_tracer.h"
#include "calc/value_mesh.h"
#include "road/pres_forms.h"

// The other constructors delegate here, so the forms, options and definition exist before they
// assign through those pointers.
CCalc::CCalc()
    : m_screenForms(std::make_unique<CPresForms>()), m_reportForms(std::make_unique<CPresForms>()),
      m_presOpt(std::make_unique<CCalcPresOpt>()), m_definition(std::make_unique<CCalcDef>()) {
    // The array has no initialiser in the class; unfilled, its floats would be indeterminate and
    // could pass for computed values in HasObserverValue.
    m_observerValues.fill(kNotComputed);
}

CCalc::CCalc(const CCalcDef& definition) : CCalc() {
    *m_definition = definition;
}

CCalc::CCalc(const CCalc& other) : CCalc() {
    Copy(other);
}

// Defined here because the header only forward-declares the forms, tracer and mesh, and unique_ptr
// needs the complete types to delete them.
CCalc::~CCalc() = default;

void CCalc::Copy(const CCalc& other) {
    if (&other == this)
        return;
    *m_definition = *other.m_definition;
    m_roadGenerated = other.m_roadGenerated;
    m_average = other.m_average;
    m_minimum = other.m_minimum;
    m_maximum = other.m_maximum;
    m_thresholdIncrement = other.m_thresholdIncrement;
    m_tiPosition = other.m_tiPosition;
    m_glareMark = other.m_glareMark;
    m_glareMarkPosition = other.m_glareMarkPosition;
    m_observerValues = other.m_observerValues;
    m_observerPositions = other.m_observerPositions;
    *m_screenForms = *other.m_screenForms;
    *m_reportForms = *other.m_reportForms;
    *m_presOpt = *other.m_presOpt;
    // CopyResults leaves the validity flags alone, so both are taken over separately below;
    // without that, the copied rows would keep this object's former flags.
    CopyResults(other);
    m_resultsValid = other.m_resultsValid;
    m_plotDataValid = other.m_plotDataValid;
}

// The members a kind's results depend on beyond kind, point kind, value
// factor, switching mode and grid; floats exactly, vectors with the vector
// tolerance, pointers by identity.
static bool SameForKind(const CCalcDef& a, const CCalcDef& b) {
    const bool resultType = a.GetResultType() == b.GetResultType();
    const bool height = a.GetHeight() == b.GetHeight();
    const bool direction = !(a.GetDirection() != b.GetDirection());
    const bool axis = !(a.GetAxis() != b.GetAxis());
    const bool fixed = a.GetFixedDirection() == b.GetFixedDirection();
    const bool observer = a.GetObserver() == b.GetObserver();
    const bool reflectance = a.GetReflectance() == b.GetReflectance();
    // Only a's kind is looked at, so the caller must have found both kinds equal. For road
    // luminance, for example, a new q0 counts as a change while a new height does not.
    switch (static_cast<CalcKind>(a.GetKind())) {
    case CalcKind::IlluminanceOnFace:
    case CalcKind::IlluminanceOnBack:
        return resultType && direction && fixed;
    case CalcKind::Illuminance:
    case CalcKind::UnifiedGlareRating:
        return resultType && height && direction && fixed;
    case CalcKind::SemiCylindrical:
    case CalcKind::Hemispherical:
    case CalcKind::IlluminanceToObserver:
    case CalcKind::SemiCylToObserver:
    case CalcKind::HemisphericalToObserver:
        return height && direction && axis && fixed && observer;
    case CalcKind::RoadLuminance:
        return observer && a.GetRTable() == b.GetRTable() && a.GetQ0() == b.GetQ0() &&
               a.GetLanes() == b.GetLanes() && a.GetObserverMethod() == b.GetObserverMethod();
    case CalcKind::VeilingLuminance:
        return observer;
    case CalcKind::GlareRating:
        return reflectance && observer;
    case CalcKind::DiffuseLuminance:
        return reflectance;
    }
    // A kind outside the cases depends on the common members only, which the caller compares.
    return true;
}

// Old refers to the live definition, so the comparison has to come before the assignment. The flag
// is only ever cleared here: editing a value and then setting it back does not make the results
// valid again.
void CCalc::SetDefinition(const CCalcDef& definition) {
    const CCalcDef& old = *m_definition;
    const bool same = old.GetKind() == definition.GetKind() &&
                      old.GetPointKind() == definition.GetPointKind() &&
                      old.GetValueFactor() == definition.GetValueFactor() &&
                      old.GetSwiMod() == definition.GetSwiMod() &&
                      old.GetGrid() == definition.GetGrid() && SameForKind(old, definition);
    if (!same)
        m_resultsValid = 0;
    *m_definition = definition;
}

// Only the flag drops; the rows, statistics and plot data stay in place.
void CCalc::Invalidate(int16_t all) {
    if (all || m_definition->GetResultType() != static_cast<int16_t>(ResultType::Direct))
        m_resultsValid = 0;
}

void CCalc::SetStatistics(float average, float minimum, float maximum) {
    m_average = average;
    m_minimum = minimum;
    m_maximum = maximum;
}

// A percent equal to kNotComputed leaves the figure missing for HasThresholdIncrement;
// SetGlareMark works alike.
void CCalc::SetThresholdIncrement(float percent, const CVector3D& observerPos) {
    m_thresholdIncrement = percent;
    m_tiPosition = observerPos;
}

void CCalc::SetGlareMark(float mark, const CVector3D& observerPos) {
    m_glareMark = mark;
    m_glareMarkPosition = observerPos;
}

void CCalc::SetObserverValue(int i, float value, const CVector3D& observerPos) {
    if (i < 0 || i >= kObserverSlots)
        return;
    m_observerValues[static_cast<size_t>(i)] = value;
    m_observerPositions[static_cast<size_t>(i)] = observerPos;
}

// With B − A = (2, 0, 0) and C − A = (0, 3, 0) the product is (0, 0, 6), so the normal is (0, 0,
// 1), or (0, 0, −1) on the other side.
CVector3D CCalc::GetResultNormal() const {
    CVector3D n = Cross(m_gridB - m_gridA, m_gridC - m_gridA);
    if (m_otherSide)
        n = -n;
    return n.Normalize();
}

// Aiming the downward axis along the negative normal turns local z along
// the normal; a turn about z then puts B on local +x.
CPlacement CCalc::GetResultFrame() const {
    // The side flag plays no part here, so both sides of a grid share one frame, unlike
    // GetResultNormal.
    CPlacement frame(m_gridA);
    const CVector3D n = Cross(m_gridB - m_gridA, m_gridC - m_gridA);
    // Coinciding points or points in one line span no plane: there is nothing to aim at, and the
    // frame stays unturned at A.
    if (n.IsZero())
        return frame;
    frame.SetAimPoint(m_gridA - n, kAimTilt90, 0.0);
    // Measured after aiming, because the spin is the angle still left between local x and B. A
    // local B of (0, 2, 0) gives atan2(2, 0), a quarter turn.
    const CVector3D b = frame.ToLocal(m_gridB);
    frame.AddSpin(std::atan2(static_cast<double>(b.y), static_cast<double>(b.x)));
    frame.ClearAim();
    return frame;
}

// One slanted side is enough: GetAxis gives 0 for a side along no coordinate axis.
int16_t CCalc::IsResultGridOblique() const {
    return (m_gridB - m_gridA).GetAxis() == 0 || (m_gridC - m_gridA).GetAxis() == 0;
}

ResultValueRange ResultValueRangeOf(int16_t kind) {
    if (kind == static_cast<int16_t>(CalcKind::GlareRating))
        return {kMinGlareRating, kMaxGlareRating};
    // The finite upper bound leaves infinity outside the range.
    return {0.0f, std::numeric_limits<float>::max()};
}

// A minimum above the maximum is what HasStatistics recognises as none. Zeros would not do, since
// 0 ≤ 0 counts as statistics.
void CCalc::ClearStatistics() {
    SetStatistics(0.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
}

// HasStatistics must be asked as well: after ClearStatistics the quotient is −1, which is finite.
int16_t CCalc::HasMinMaxUniformity() const {
    return HasStatistics() && std::isfinite(GetMinMaxUniformity());
}

int16_t CCalc::HasMinAvgUniformity() const {
    return HasStatistics() && std::isfinite(GetMinAvgUniformity());
}

float CCalc::GetMinMaxUniformity() const {
    return m_maximum == 0.0f ? 0.0f : m_minimum / m_maximum;
}

float CCalc::GetMinAvgUniformity() const {
    return m_average == 0.0f ? 0.0f : m_minimum / m_average;
}

// Near is the half of each row towards A, far the half towards B. The row 1, 2, 3 gives near 1 + 1
// and far 3 + 1, so the ratio is 2.
float CCalc::GetHalvesRatio() const {
    const int n = m_pointsAB;
    const int h = n / 2;
    double nearSum = 0.0, farSum = 0.0;
    for (const float* row : m_rows) {
        for (int i = 0; i < h; ++i) {
            nearSum += row[i];
            farSum += row[n - 1 - i];
        }
        // An odd count has a middle point belonging to neither half; each side gets half of it, so
        // a row of a single point stays balanced.
        if (n % 2 == 1) {
            nearSum += 0.5 * row[h];
            farSum += 0.5 * row[h];
        }
    }
    // Without near light the quotient does not exist: FLT_MAX stands for infinitely uneven, and 1
    // for halves that are both dark or for no rows at all.
    if (nearSum == 0.0)
        return farSum != 0.0 ? FLT_MAX : 1.0f;
    return static_cast<float>(farSum / nearSum);
}

// The exact comparison works because −1 is stored as a marker and is exactly representable.
int16_t CCalc::HasObserverValue(int i) const {
    return i >= 0 && i < kObserverSlots && m_observerValues[static_cast<size_t>(i)] != kNotComputed;
}

float CCalc::GetObserverValue(int i) const {
    return i >= 0 && i < kObserverSlots ? m_observerValues[static_cast<size_t>(i)] : kNotComputed;
}

// Returned by value, as a bad index yields a temporary at the origin.
CVector3D CCalc::GetObserverPosition(int i) const {
    return i >= 0 && i < kObserverSlots ? m_observerPositions[static_cast<size_t>(i)] : CVector3D();
}

// An answer of 0 does not prove that observer 0 has a value; ask HasObserverValue before using it.
int16_t CCalc::GetLowestObserver() const {
    if (m_definition->GetObserverMethod() == kOwnObserver || !HasObserverValue(0))
        return 0;
    // The cap keeps the scan within the slots whatever lane count the definition holds.
    const int lanes = std::min<int>(m_definition->GetLanes(), kObserverSlots);
    int16_t lowest = 0;
    for (int16_t i = 1; i < lanes; ++i) {
        // With 0.7, 0.6 and a missing third value on three lanes the answer is 2, an index without
        // a value.
        if (!HasObserverValue(i))
            return i;
        // On a tie the lower index stays.
        if (GetObserverValue(i) < GetObserverValue(lowest))
            lowest = i;
    }
    return lowest;
}

// This and the four methods below answer for the screen forms; the report forms can differ and are
// asked through GetReportForms.
int16_t CCalc::ShowsTextualTable() const {
    return m_screenForms->GetTextualTable();
}
int16_t CCalc::ShowsGraphicalTable() const {
    return m_screenForms->GetGraphicalTable();
}
int16_t CCalc::ShowsIsoContours() const {
    return m_screenForms->GetIsoContours();
}
int16_t CCalc::ShowsFilledIsoContours() const {
    return m_screenForms->GetFilledIsoContours();
}
int16_t CCalc::ShowsMountainPlot() const {
    return m_screenForms->GetMountainPlot();
}

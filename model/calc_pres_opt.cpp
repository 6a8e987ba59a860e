//-----------------------------------------------------------------------------
// Presentation options and quality-figure records, with the older layouts
// that calculation records of earlier versions carry.
//-----------------------------------------------------------------------------
#include "model/calc_pres_opt.h"

#include "base/obj_archive.h"

int16_t CCalcPresQualityFig::IsEqual(const CCalcPresQualityFig& other) const {
    return minimum == other.minimum && maximum == other.maximum && average == other.average &&
           minAvg == other.minAvg && minMax == other.minMax &&
           thresholdIncrement == other.thresholdIncrement && glareMark == other.glareMark &&
           lengthwiseUniformity == other.lengthwiseUniformity;
}

// The tag tells how far the record goes: the oldest layout stops after five figures, and a later
// one has two extra bytes before the lengthwise uniformity. Figures that a record lacks keep the
// values the object had.
int16_t CCalcPresQualityFig::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag < kArchiveTagFive || tag > kArchiveTag)
        return 0;
    if (!ar.ReadShort(&minimum) || !ar.ReadShort(&maximum) || !ar.ReadShort(&average) ||
        !ar.ReadShort(&minAvg) || !ar.ReadShort(&minMax))
        return 0;
    if (tag == kArchiveTagFive)
        return 1;
    if (!ar.ReadShort(&thresholdIncrement) || !ar.ReadShort(&glareMark))
        return 0;
    if (tag == kArchiveTagReserved && !ar.Skip(2))
        return 0;
    return ar.ReadShort(&lengthwiseUniformity);
}

int16_t CCalcPresQualityFig::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // Must stay in the order Read uses for the newest tag, which has no bytes to skip.
    return ar.WriteShort(&minimum) && ar.WriteShort(&maximum) && ar.WriteShort(&average) &&
           ar.WriteShort(&minAvg) && ar.WriteShort(&minMax) && ar.WriteShort(&thresholdIncrement) &&
           ar.WriteShort(&glareMark) && ar.WriteShort(&lengthwiseUniformity);
}

// An index outside the array gives 0 rather than an error.
float CCalcPresOpt::GetIsoValue(int i) const {
    return i >= 0 && i < kMaxPresIsoValues ? m_isoValues[static_cast<size_t>(i)] : 0.0f;
}

// An index outside the array is ignored. The count of values in use does not change here, so a
// value set beyond it takes no part in IsEqual.
void CCalcPresOpt::SetIsoValue(int i, float value) {
    if (i >= 0 && i < kMaxPresIsoValues)
        m_isoValues[static_cast<size_t>(i)] = value;
}

int16_t CCalcPresOpt::IsEqual(const CCalcPresOpt& other) const {
    if (m_colorLegend != other.m_colorLegend || m_isoMode != other.m_isoMode ||
        m_density != other.m_density || m_isoValueCount != other.m_isoValueCount)
        return 0;
    // Only the values in use are compared; what lies beyond the count may differ. The second bound
    // keeps the loop inside the array if the count is too large.
    for (int i = 0; i < m_isoValueCount && i < kMaxPresIsoValues; ++i)
        if (m_isoValues[static_cast<size_t>(i)] != other.m_isoValues[static_cast<size_t>(i)])
            return 0;
    return m_qualityFig.IsEqual(other.m_qualityFig) && m_settings.IsEqual(other.m_settings);
}

// Keeps the iso values as a whole or not at all: they must lie between 0 and kMaxPresIsoValue and
// rise strictly. 10, 30, 50 stays, while 10, 50, 30 or 10, 10, 30 leaves a count of 0 and an array
// of zeros. The count is checked first because the loops index by it.
void CCalcPresOpt::CheckIsoValues() {
    if (m_isoValueCount < 0 || m_isoValueCount > kMaxPresIsoValues)
        m_isoValueCount = 0;
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    for (int i = 0; i < m_isoValueCount; ++i)
        if (!(m_isoValues[static_cast<size_t>(i)] >= 0.0f &&
              m_isoValues[static_cast<size_t>(i)] <= kMaxPresIsoValue)) {
            m_isoValueCount = 0;
            break;
        }
    for (int i = 1; i < m_isoValueCount; ++i)
        if (!(m_isoValues[static_cast<size_t>(i - 1)] < m_isoValues[static_cast<size_t>(i)])) {
            m_isoValueCount = 0;
            break;
        }
    // Clears the entries beyond the count, which is the whole array once the values have been
    // rejected.
    for (int i = m_isoValueCount; i < kMaxPresIsoValues; ++i)
        m_isoValues[static_cast<size_t>(i)] = 0.0f;
}

int16_t CCalcPresOpt::ReadIsoShorts(CObjArchive& ar) {
    return ar.ReadShort(&m_colorLegend) && ar.ReadShort(&m_isoMode) && ar.ReadShort(&m_density) &&
           ar.ReadShort(&m_isoValueCount);
}

int16_t CCalcPresOpt::ReadIsoValues(CObjArchive& ar) {
    // Judged by CheckIsoValues: values it cannot keep leave none.
    return ar.ReadFloatsAsStored(m_isoValues.data(), kMaxPresIsoValues);
}

// Reads bare figures with no object header, unlike the Read of the quality figures, which expects
// a tag first.
int16_t CCalcPresOpt::ReadFiveFigures(CObjArchive& ar) {
    return ar.ReadShort(&m_qualityFig.minimum) && ar.ReadShort(&m_qualityFig.maximum) &&
           ar.ReadShort(&m_qualityFig.average) && ar.ReadShort(&m_qualityFig.minAvg) &&
           ar.ReadShort(&m_qualityFig.minMax);
}

// Both tags hold the same four parts but in a different order: the old one starts with five bare
// figures and the settings, the new one with the iso fields.
int16_t CCalcPresOpt::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kArchiveTag && tag != kArchiveTagOld)
        return 0;
    int16_t ok = 1;
    // Each part is read whatever the one before gave.
    if (tag == kArchiveTag) {
        ok &= ReadIsoShorts(ar);
        ok &= ReadIsoValues(ar);
        ok &= m_qualityFig.Read(ar);
        ok &= m_settings.Read(ar);
    } else {
        ok &= ReadFiveFigures(ar);
        ok &= m_settings.Read(ar);
        ok &= ReadIsoShorts(ar);
        ok &= ReadIsoValues(ar);
    }
    // Runs after a failed read as well, so the iso values are consistent whatever is returned.
    CheckIsoValues();
    return ok;
}

int16_t CCalcPresOpt::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // Follows the order of the newest branch in Read. The whole array is written whatever the
    // count, since ReadIsoValues takes a fixed number of values.
    return ar.WriteShort(&m_colorLegend) && ar.WriteShort(&m_isoMode) &&
           ar.WriteShort(&m_density) && ar.WriteShort(&m_isoValueCount) &&
           ar.WriteFloats(m_isoValues.data(), kMaxPresIsoValues) && m_qualityFig.Write(ar) &&
           m_settings.Write(ar);
}

// This layout has no tag of its own, so the caller must know that it comes next. It holds only
// three quality figures, in an order of its own, and one switch for the fields.
int16_t CCalcPresOpt::ReadOldestLayout(CObjArchive& ar) {
    int16_t fields = 0;
    const int16_t ok = ar.ReadShort(&m_qualityFig.average) && ar.ReadShort(&m_qualityFig.minMax) &&
                       ar.ReadShort(&m_qualityFig.minAvg) && ar.ReadShort(&m_settings.room) &&
                       ar.ReadShort(&m_settings.luminaires) &&
                       ar.ReadShort(&m_settings.luminaireCodes) && ar.ReadShort(&fields) &&
                       ReadIsoShorts(ar) && ReadIsoValues(ar);
    // The single switch sets both field settings, and only after everything was read; on failure
    // the two keep their values.
    if (ok)
        m_settings.ownField = m_settings.otherFields = fields;
    return ok;
}

// Also without a tag: five figures, four settings, then the iso fields. Settings that this layout
// does not hold, such as the luminaire codes, keep their values.
int16_t CCalcPresOpt::ReadUntaggedLayout(CObjArchive& ar) {
    return ReadFiveFigures(ar) && ar.ReadShort(&m_settings.room) &&
           ar.ReadShort(&m_settings.luminaires) && ar.ReadShort(&m_settings.luminaireLegend) &&
           ar.ReadShort(&m_settings.drawings) && ReadIsoShorts(ar) && ReadIsoValues(ar);
}

//-----------------------------------------------------------------------------
// Reflectance presets: validity, the array's places and their layout.
//-----------------------------------------------------------------------------
#include "model/reflectance_set.h"

#include "base/obj_archive.h"

namespace {

// NaN fails both comparisons.
bool InRange(float r) {
    return r >= 0.0f && r <= kMaxPresetReflectance;
}

} // namespace

int16_t CReflectanceSet::IsValid() const {
    return InRange(ceiling) && InRange(walls) && InRange(floor);
}

int16_t CReflectanceSet::Write(CObjArchive& ar) const {
    return ar.WriteFloat(&ceiling) && ar.WriteFloat(&walls) && ar.WriteFloat(&floor);
}

// The && chain stops at the first failed read, so the members before it already hold new values
// when 0 comes back.
int16_t CReflectanceSet::Read(CObjArchive& ar) {
    return ar.ReadFloatAsStored(&ceiling) && ar.ReadFloatAsStored(&walls) &&
           ar.ReadFloatAsStored(&floor);
}

// A negative capacity counts as 0; cast directly to size_t it would ask for an enormous vector.
CReflectanceSetArray::CReflectanceSetArray(int32_t capacity)
    : m_sets(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

void CReflectanceSetArray::Copy(const CReflectanceSetArray& other) {
    if (&other == this)
        return;
    m_sets = other.m_sets;
    m_count = other.m_count;
}

CReflectanceSetArray CReflectanceSetArray::Assign(const CReflectanceSetArray& other) {
    Copy(other);
    return CReflectanceSetArray(*this);
}

int16_t CReflectanceSetArray::Add(const CReflectanceSet& set) {
    if (m_count >= GetCapacity() || !set.IsValid())
        return 0;
    m_sets[static_cast<size_t>(m_count++)] = set;
    return 1;
}

void CReflectanceSetArray::RemoveAll() {
    for (int32_t i = 0; i < m_count; ++i)
        m_sets[static_cast<size_t>(i)].Reset();
    m_count = 0;
}

CReflectanceSet CReflectanceSetArray::GetAt(int32_t i) const {
    return (i >= 0 && i < GetCapacity()) ? m_sets[static_cast<size_t>(i)] : CReflectanceSet();
}

int16_t CReflectanceSetArray::Write(CObjArchive& ar) const {
    // Unused places go out as three floats of −1, so the record's size depends on the capacity
    // alone. Read drops them again because they fail IsValid.
    for (const CReflectanceSet& set : m_sets)
        if (!set.Write(ar))
            return 0;
    return 1;
}

int16_t CReflectanceSetArray::Read(CObjArchive& ar) {
    m_count = 0;
    for (int32_t i = 0; i < GetCapacity(); ++i) {
        // The target follows m_count, not i, and m_count never exceeds i, so the index stays in
        // range. With capacity 3 and stored sets valid, unset, valid, the reads go to places 0, 1
        // and 1, and the count ends at 2.
        CReflectanceSet& place = m_sets[static_cast<size_t>(m_count)];
        if (!place.Read(ar))
            return 0;
        // A valid set stays; anything else is overwritten by the next one.
        if (place.IsValid())
            ++m_count;
    }
    // A rejected last set still lies in place m_count, and later places may hold sets from before
    // this read.
    for (int32_t i = m_count; i < GetCapacity(); ++i)
        m_sets[static_cast<size_t>(i)].Reset();
    return 1;
}

//-----------------------------------------------------------------------------
// Requirement entries and the requirement-set record.
//-----------------------------------------------------------------------------
#include "road/requirement_set.h"

#include "base/text_encoding.h"

namespace {

// Name field: 61 bytes, then one reserved byte.
constexpr int32_t kNameBytes = 61;
// Read skips this byte and Write pads it, so the name takes 62 bytes in both directions.
constexpr int32_t kReservedBytes = 1;
// Version 8301 holds all entries but the last.
constexpr int16_t kOldTag = 8301;

} // namespace

// An entry can fail only when both flags are on: with calculate 1 and check 0 every value passes.
// A selector of 0 compares with level1, any other with level2.
bool CRequirementEntry::Passes(float value, int16_t levelSelector) const {
    if (calculate == 0 || check == 0)
        return true;
    const float level = levelSelector ? level2 : level1;
    switch (comparison) {
    case kCompareGreater:
        return value > level;
    case kCompareLess:
        return value < level;
    case kCompareGreaterEqual:
        return value >= level;
    case kCompareLessEqual:
        return value <= level;
    case kCompareEqual:
        return value == level;
    case kCompareNotEqual:
        return value != level;
    default:
        // An unknown comparison code fails the check instead of passing unnoticed.
        return false;
    }
}

CRequirementSet::CRequirementSet() : m_name("*") {}

void CRequirementSet::SetName(const std::string& name) {
    // Cut to the same length limit that Read gives for the stored name.
    m_name = std::string(FirstCharacters(name, kRequirementSetNameLength));
}

// Returns a copy, so changes to it reach the set only through SetEntry. An index outside the set
// gives a default entry, which lets callers pass one without a check of their own.
CRequirementEntry CRequirementSet::GetEntry(int index) const {
    return (index >= 0 && index < kRequirementCount) ? m_entries[static_cast<size_t>(index)]
                                                     : CRequirementEntry{};
}

void CRequirementSet::SetEntry(int index, int16_t calculate, int16_t check, int16_t comparison,
                               float level1, float level2) {
    if (index < 0 || index >= kRequirementCount)
        return;
    m_entries[static_cast<size_t>(index)] = {calculate, check, comparison, level1, level2};
}

// Both bounds belong to the group: first 2 and last 4 test entries 2, 3 and 4. A group whose last
// lies below its first has no entries and gives false.
bool CRequirementSet::HasGroup(const RequirementGroup& group) const {
    for (int i = group.first; i <= group.last; ++i)
        if (GetEntry(i).calculate)
            return true;
    return false;
}

// Record: name (61 bytes), a reserved byte, grid rule, single observer, then
// per entry calculate, check, comparison (shorts) and the two levels.
int16_t CRequirementSet::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kOldTag && tag != kArchiveTag)
        return 0;
    if (!ar.ReadText(m_name, kNameBytes, kRequirementSetNameLength) || !ar.Skip(kReservedBytes) ||
        !ar.ReadShort(&m_gridRule) || !ar.ReadShort(&m_singleObserver))
        return 0;
    // The older record is one entry shorter; reading on would take bytes that belong to whatever
    // follows. The last entry then keeps the value it had before the call.
    const int count = tag == kOldTag ? kRequirementCount - 1 : kRequirementCount;
    for (int i = 0; i < count; ++i) {
        CRequirementEntry& e = m_entries[static_cast<size_t>(i)];
        if (!ar.ReadShort(&e.calculate) || !ar.ReadShort(&e.check) ||
            !ar.ReadShort(&e.comparison) || !ar.ReadFloat(&e.level1) || !ar.ReadFloat(&e.level2))
            return 0;
    }
    return 1;
}

int16_t CRequirementSet::Write(CObjArchive& ar) const {
    int16_t written = 0;
    // The current tag is used whatever version was read, so a set loaded from an 8301 record is
    // saved with all its entries.
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (!ar.WriteText(m_name, kNameBytes) || !ar.WritePadding(kReservedBytes) ||
        !ar.WriteShort(&m_gridRule) || !ar.WriteShort(&m_singleObserver))
        return 0;
    // Fields go out one by one in the order Read takes them, which keeps the layout free of struct
    // padding; a new field has to be added to both loops at the same place.
    for (const CRequirementEntry& e : m_entries)
        if (!ar.WriteShort(&e.calculate) || !ar.WriteShort(&e.check) ||
            !ar.WriteShort(&e.comparison) || !ar.WriteFloat(&e.level1) || !ar.WriteFloat(&e.level2))
            return 0;
    return 1;
}

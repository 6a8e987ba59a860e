//-----------------------------------------------------------------------------
// The R-table record: arrays, bilinear lookup and the archive record.
//-----------------------------------------------------------------------------
#include "photometry/r_table.h"

#include <cmath>

namespace {

// Name field widths of the archive record: 17 bytes in version 7401.
constexpr int32_t kNameBytes = 25;
constexpr int32_t kOldNameBytes = 17;
constexpr int16_t kOldestTag = 7401;
// 7402 and 7403 are read alike; only 7401 differs, by its shorter name field.
constexpr int16_t kNewestReadTag = 7403;

bool IsValidCount(int16_t n) {
    return n >= kMinRTableCount && n <= kMaxRTableCount;
}

// Lookup and interpolation divide by neighbouring differences: the values
// must be finite and strictly ascending.
bool IsStrictlyAscending(const std::vector<double>& v) {
    // Equal neighbours fail too: 0, 0.25, 0.25 stops at the third value. An empty array passes, so
    // the counts need their own check.
    for (size_t i = 0; i < v.size(); ++i)
        if (!std::isfinite(v[i]) || (i > 0 && !(v[i] > v[i - 1])))
            return false;
    return true;
}

// Smallest index from 1 to n - 1 whose value is at least x; n - 1 when none.
size_t UpperIndex(const std::vector<double>& v, double x) {
    // Starting at 1 keeps i - 1 a valid lower neighbour; the array needs at least two values. With
    // 0, 0.25, 0.5, an x of 0.25 gives 1 and an x of 0.3 gives 2.
    size_t i = 1;
    while (i + 1 < v.size() && v[i] < x)
        ++i;
    return i;
}

} // namespace

void CRTable::Clear() {
    m_tan.clear();
    m_beta.clear();
    m_table.clear();
    m_tanCount = m_betaCount = 0;
}

void CRTable::ClearAll() {
    Clear();
    m_name.clear();
    m_q0 = 0.0f;
}

// Resets the tan values to 0 but leaves the table alone, so AllocTable must follow once both
// counts are set. Otherwise a change from 2 x 6 to 3 x 4 would still satisfy HasTable, with the
// old values in other cells.
void CRTable::SetTanCount(int16_t n) {
    m_tanCount = n > 0 ? n : 0;
    m_tan.assign(static_cast<size_t>(m_tanCount), 0.0);
}

void CRTable::SetBetaCount(int16_t n) {
    m_betaCount = n > 0 ? n : 0;
    m_beta.assign(static_cast<size_t>(m_betaCount), 0.0);
}

void CRTable::AllocTable() {
    m_table.assign(static_cast<size_t>(m_tanCount) * static_cast<size_t>(m_betaCount), 0);
}

double CRTable::GetTan(int16_t i) const {
    return (i >= 0 && i < static_cast<int>(m_tan.size())) ? m_tan[static_cast<size_t>(i)] : 0.0;
}

// Order is not checked here, as the values arrive one by one; IsStorable tests the finished array.
void CRTable::SetTan(int16_t i, double tanGamma) {
    if (i >= 0 && i < static_cast<int>(m_tan.size()))
        m_tan[static_cast<size_t>(i)] = tanGamma;
}

double CRTable::GetBeta(int16_t i) const {
    return (i >= 0 && i < static_cast<int>(m_beta.size())) ? m_beta[static_cast<size_t>(i)] : 0.0;
}

void CRTable::SetBeta(int16_t i, double betaRad) {
    if (i >= 0 && i < static_cast<int>(m_beta.size()))
        m_beta[static_cast<size_t>(i)] = betaRad;
}

bool CRTable::HasTable() const {
    return m_tanCount > 0 && m_betaCount > 0 &&
           m_table.size() == static_cast<size_t>(m_tanCount) * static_cast<size_t>(m_betaCount);
}

// Tests the counts, arrays and ascending order that ReadBody also demands. The range of the
// entries is not looked at.
bool CRTable::IsStorable() const {
    return IsValidCount(m_tanCount) && IsValidCount(m_betaCount) && HasTable() &&
           m_tan.size() == static_cast<size_t>(m_tanCount) &&
           m_beta.size() == static_cast<size_t>(m_betaCount) && IsStrictlyAscending(m_tan) &&
           IsStrictlyAscending(m_beta);
}

int16_t CRTable::GetEntry(int16_t tanIndex, int16_t betaIndex) const {
    if (!HasTable() || tanIndex < 0 || tanIndex >= m_tanCount || betaIndex < 0 ||
        betaIndex >= m_betaCount)
        return 0;
    // One row per tan value, β running fastest: with 20 β values, row 2, column 3 is cell 2 * 20 +
    // 3 = 43.
    return m_table[static_cast<size_t>(tanIndex) * static_cast<size_t>(m_betaCount) +
                   static_cast<size_t>(betaIndex)];
}

void CRTable::SetEntry(int16_t tanIndex, int16_t betaIndex, int16_t value) {
    if (!HasTable() || tanIndex < 0 || tanIndex >= m_tanCount || betaIndex < 0 ||
        betaIndex >= m_betaCount)
        return;
    m_table[static_cast<size_t>(tanIndex) * static_cast<size_t>(m_betaCount) +
            static_cast<size_t>(betaIndex)] = value;
}

double CRTable::GetValue(double betaRad, double tanGamma) const {
    // The size checks come first because front and back are undefined on an empty array.
    if (!HasTable() || m_tan.size() != static_cast<size_t>(m_tanCount) ||
        m_beta.size() != static_cast<size_t>(m_betaCount) || m_tanCount < kMinRTableCount ||
        m_betaCount < kMinRTableCount)
        return 0.0;
    // Written so that a NaN argument falls outside as well.
    if (!(tanGamma >= m_tan.front() && tanGamma <= m_tan.back() && betaRad >= m_beta.front() &&
          betaRad <= m_beta.back()))
        return 0.0;
    // An argument equal to a grid value takes that value as its upper neighbour, except at the
    // first one, where it is the lower.
    const size_t i = UpperIndex(m_tan, tanGamma);
    const size_t j = UpperIndex(m_beta, betaRad);
    const size_t w = static_cast<size_t>(m_betaCount);
    const double r00 = m_table[(i - 1) * w + j - 1];
    const double r01 = m_table[(i - 1) * w + j];
    const double r10 = m_table[i * w + j - 1];
    const double r11 = m_table[i * w + j];
    // A 0 at the corner of larger tan and larger β makes the result 0 for the whole cell, whatever
    // the other three corners hold.
    if (r11 == 0.0)
        return 0.0;
    // Interpolates along tan on both β sides, then along β. Corners 100, 80 (r00, r01) and 60, 40
    // (r10, r11) at the middle give a = 80, b = 60 and 70. The divisors are nonzero only with
    // strictly ascending values.
    const double u = (tanGamma - m_tan[i - 1]) / (m_tan[i] - m_tan[i - 1]);
    const double a = (1.0 - u) * r00 + u * r10;
    const double b = (1.0 - u) * r01 + u * r11;
    return a + (b - a) * (betaRad - m_beta[j - 1]) / (m_beta[j] - m_beta[j - 1]);
}

// Record: name (25 bytes; 17 in 7401), Q0, tan count, beta count, three
// presence markers, the tan values, the β values (radians), then, with the
// table, 2 reserved bytes per row and the rows. Counts outside 2..201, a
// missing array or values that are not ascending fail the read: the lookup
// relies on all three.
int16_t CRTable::Read(CObjArchive& ar, int16_t tag) {
    // A foreign tag is refused before anything is touched, so the present contents survive; a
    // failure later on leaves the table empty.
    if (tag < kOldestTag || tag > kNewestReadTag)
        return 0;
    const int16_t ok = ReadBody(ar, tag);
    if (!ok)
        ClearAll();
    return ok;
}

int16_t CRTable::ReadBody(CObjArchive& ar, int16_t tag) {
    ClearAll();
    int16_t tanCount = 0, betaCount = 0;
    int32_t tanMarker = 0, betaMarker = 0, tableMarker = 0;
    if (!ar.ReadText(m_name, tag == kOldestTag ? kOldNameBytes : kNameBytes, kRTableNameLength) ||
        !ar.ReadFloatWithin(&m_q0, 0.0f, static_cast<float>(kMaxRTableQ0)) ||
        !ar.ReadShort(&tanCount) || !ar.ReadShort(&betaCount) || !ar.ReadLong(&tanMarker) ||
        !ar.ReadLong(&betaMarker) || !ar.ReadLong(&tableMarker))
        return 0;
    if (!IsValidCount(tanCount) || !IsValidCount(betaCount) || !tanMarker || !betaMarker ||
        !tableMarker)
        return 0;
    // Checked before allocating, so a record claiming more than the archive still holds is refused
    // early. 29 tan and 20 β values need 392 + 58 + 1160 = 1610 bytes; the largest case, 201 x
    // 201, needs 84420 and fits easily.
    const int32_t bytes = 8 * (tanCount + betaCount) + 2 * tanCount + 2 * tanCount * betaCount;
    if (bytes > ar.GetRemaining())
        return 0;
    // Both counts must be set before AllocTable, which sizes the table from their product.
    SetTanCount(tanCount);
    SetBetaCount(betaCount);
    AllocTable();
    if (!ar.ReadDoubles(m_tan.data(), tanCount) || !ar.ReadDoubles(m_beta.data(), betaCount) ||
        !ar.Skip(2 * tanCount))
        return 0;
    // As an R-table file's: no value below 0.
    for (int16_t& value : m_table)
        if (!ar.ReadShortWithin(&value, 0, kMaxRTableValue))
            return 0;
    // The order can only be judged once the values are in; on a failure Read clears what was
    // loaded.
    return IsStrictlyAscending(m_tan) && IsStrictlyAscending(m_beta);
}

int16_t CRTable::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // With written set, the header is all that is put out here and the call still succeeds.
    if (written)
        return 1;
    const bool hasTan = m_tanCount > 0 && m_tan.size() == static_cast<size_t>(m_tanCount);
    const bool hasBeta = m_betaCount > 0 && m_beta.size() == static_cast<size_t>(m_betaCount);
    const bool hasTable = HasTable();
    // A marker of 0 says that the array does not follow. ReadBody refuses a record with any marker
    // at 0.
    const int32_t tanMarker = hasTan, betaMarker = hasBeta, tableMarker = hasTable;
    if (!ar.WriteText(m_name, kNameBytes) || !ar.WriteFloat(&m_q0) || !ar.WriteShort(&m_tanCount) ||
        !ar.WriteShort(&m_betaCount) || !ar.WriteLong(&tanMarker) || !ar.WriteLong(&betaMarker) ||
        !ar.WriteLong(&tableMarker))
        return 0;
    if (hasTan && !ar.WriteDoubles(m_tan.data(), m_tanCount))
        return 0;
    if (hasBeta && !ar.WriteDoubles(m_beta.data(), m_betaCount))
        return 0;
    if (!hasTable)
        return 1;
    // The reserved bytes of all rows stand together ahead of the first row; ReadBody skips the
    // same 2 bytes per tan value in one step, so both sides must change together.
    if (!ar.WritePadding(2 * m_tanCount))
        return 0;
    // Storage order is record order: all β values of the first tan value, then those of the next,
    // as ReadBody fills them.
    for (const int16_t& value : m_table)
        if (!ar.WriteShort(&value))
            return 0;
    return 1;
}

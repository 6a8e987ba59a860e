//-----------------------------------------------------------------------------
// Template records: one table row per type gives the field kinds in record
// order, their defaults and what the older version of the record lacks.
//-----------------------------------------------------------------------------
#include "photometry/diagram_template.h"

#include <cstring>

#include "base/obj_archive.h"
#include "photometry/r_table.h"

namespace {

// How the older version of a record differs from the current one.
enum class OlderLayout {
    None,          // there is no older version
    NoFirstShort,  // the first short is missing and reads 0
    LeadingDouble, // a double ahead of the fields, read and dropped
    NoBody,        // no fields; the one short reads 0
};

struct TemplateLayout {
    int kind;
    // Field kinds in record order ('s', 'f', 'd', 'r').
    const char* fields;
    // The defaults of the stored values ('r' not counted).
    std::array<double, kMaxTemplateFields> defaults;
    OlderLayout older;
};

constexpr int kDiagram = kTemplateKindDiagram;
constexpr int kSheet = kTemplateKindApplication;
constexpr int kSmall = kTemplateKindSmall;

// The road fields shared by the road lighting sheet and the road schemes:
// a short, a double, the R-table, two doubles, then two rows of five.
#define ROAD_FIELDS "sdrdddddddddddd"
// One default per letter of ROAD_FIELDS except 'r', so 14 for its 15 letters. The sheet's extra
// "sd" brings the stored values to 16, which fills kMaxTemplateFields exactly.
#define ROAD_DEFAULTS 0, 0, 0, 8, 10, 10, 10, 10, 10, 18, 21, 24, 27, 30

// The row index is the type number, so the rows must keep the order of the type numbers in the
// header's classes. A row with an older layout also needs version 2 in TagOf; these are rows 1, 9,
// 15 and 32.
const TemplateLayout kLayouts[kTemplateTypeCount] = {
    {kSheet, "ssssd", {1, 1, 0, 1, 500}, OlderLayout::None},
    {kSheet, ROAD_FIELDS "sd", {ROAD_DEFAULTS, 1, 500}, OlderLayout::NoFirstShort},
    {kSheet, "sd", {1, 500}, OlderLayout::None},
    {kSheet, "sd", {1, 500}, OlderLayout::None},
    {kSmall, "ssds", {0, 1, 500, 1}, OlderLayout::None},
    {kSmall, "ss", {1, 1}, OlderLayout::None},
    {kSheet, "sdsd", {1, 500, 1, 500}, OlderLayout::None},
    {kSheet, "ssd", {1, 1, 500}, OlderLayout::None},
    {kSheet, "dsd", {0, 1, 500}, OlderLayout::None},
    {kSheet, "sd", {1, 500}, OlderLayout::LeadingDouble},
    {kSheet, "ddddsd", {0, 3, 3.5, 4, 1, 500}, OlderLayout::None},
    {kDiagram, "ssd", {0, 1, 500}, OlderLayout::None},
    {kDiagram, "ssd", {0, 1, 500}, OlderLayout::None},
    {kDiagram, "ssd", {0, 1, 500}, OlderLayout::None},
    {kDiagram, "s", {0}, OlderLayout::None},
    {kDiagram, "s", {1}, OlderLayout::NoBody},
    {kDiagram, "sss", {1, 1, 0}, OlderLayout::None},
    {kDiagram, "s", {1}, OlderLayout::None},
    {kSheet, "ssd", {0, 1, 500}, OlderLayout::None},
    {kSheet, "sfsd", {1, 1.0, 1, 500}, OlderLayout::None},
    {kSheet, "ssssd", {1, 1, 0, 1, 500}, OlderLayout::None},
    {kSheet, "sd", {1, 500}, OlderLayout::None},
    {kSheet, "sd", {1, 500}, OlderLayout::None},
    {kDiagram, "sss", {1, 1, 0}, OlderLayout::None},
    {kDiagram, "s", {0}, OlderLayout::None},
    {kDiagram, "", {}, OlderLayout::None},
    {kDiagram, "s", {1}, OlderLayout::None},
    {kDiagram, "s", {0}, OlderLayout::None},
    {kDiagram, "sf", {0, 1.25}, OlderLayout::None},
    {kDiagram, "", {}, OlderLayout::None},
    {kDiagram, "dssd", {0, 0, 1, 500}, OlderLayout::None},
    {kDiagram, "dddd", {0, 3, 3.5, 4}, OlderLayout::None},
    {kDiagram, ROAD_FIELDS, {ROAD_DEFAULTS}, OlderLayout::NoFirstShort},
};

#undef ROAD_FIELDS
#undef ROAD_DEFAULTS

// The type is not checked; it must be 0 to 32.
const TemplateLayout& LayoutOf(int type) {
    return kLayouts[type];
}

// The stored values' kinds in order, without the R-table.
int ValueKinds(int type, TemplateField* kinds) {
    int n = 0;
    // The letters of the layout are the enum's own values, so a cast converts them. Dropping 'r'
    // shifts what follows: in a road record the letter at position 3 is value 2. The caller's
    // array needs room for kMaxTemplateFields kinds.
    for (const char* f = LayoutOf(type).fields; *f; ++f)
        if (*f != static_cast<char>(TemplateField::RTable))
            kinds[n++] = static_cast<TemplateField>(*f);
    return n;
}

} // namespace

CTemplateRecord::CTemplateRecord(int type) : m_type(type) {
    TemplateField kinds[kMaxTemplateFields];
    const int n = ValueKinds(type, kinds);
    for (int i = 0; i < n; ++i) {
        const double v = LayoutOf(type).defaults[static_cast<size_t>(i)];
        // The default goes into all three members, so the one that matches the value's kind holds
        // it: value 2 of type 10 becomes s = 3, f = 3.5 and d = 3.5.
        m_values[static_cast<size_t>(i)] = {static_cast<int16_t>(v), static_cast<float>(v), v};
    }
}

int CTemplateRecord::GetTemplateKind() const {
    return LayoutOf(m_type).kind;
}

bool CTemplateRecord::HasRTableField() const {
    return std::strchr(LayoutOf(m_type).fields, static_cast<char>(TemplateField::RTable)) !=
           nullptr;
}

bool CTemplateRecord::RefersTo(const void* object) const {
    // A road template without a table holds null, so without the first test it would claim to
    // refer to a null object.
    return object && HasRTableField() && object == m_rTable;
}

int CTemplateRecord::GetValueCount() const {
    TemplateField kinds[kMaxTemplateFields];
    return ValueKinds(m_type, kinds);
}

TemplateField CTemplateRecord::GetValueKind(int i) const {
    TemplateField kinds[kMaxTemplateFields];
    const int n = ValueKinds(m_type, kinds);
    // RTable doubles as the answer for a bad index, since no stored value has that kind. The
    // getters and setters compare with their own kind first, so they touch m_values only with an
    // index in range.
    return i >= 0 && i < n ? kinds[i] : TemplateField::RTable;
}

int16_t CTemplateRecord::GetShort(int i) const {
    return GetValueKind(i) == TemplateField::Short ? m_values[static_cast<size_t>(i)].s : 0;
}

void CTemplateRecord::SetShort(int i, int16_t v) {
    if (GetValueKind(i) == TemplateField::Short)
        m_values[static_cast<size_t>(i)].s = v;
}

float CTemplateRecord::GetFloat(int i) const {
    return GetValueKind(i) == TemplateField::Float ? m_values[static_cast<size_t>(i)].f : 0.0f;
}

void CTemplateRecord::SetFloat(int i, float v) {
    if (GetValueKind(i) == TemplateField::Float)
        m_values[static_cast<size_t>(i)].f = v;
}

double CTemplateRecord::GetDouble(int i) const {
    return GetValueKind(i) == TemplateField::Double ? m_values[static_cast<size_t>(i)].d : 0.0;
}

void CTemplateRecord::SetDouble(int i, double v) {
    if (GetValueKind(i) == TemplateField::Double)
        m_values[static_cast<size_t>(i)].d = v;
}

void CTemplateRecord::SetRTable(CRTable* table) {
    if (HasRTableField())
        m_rTable = table;
}

void CTemplateRecord::CopyFields(const CTemplateRecord& other) {
    // The same position can mean another field in another type, so such a copy is refused and
    // nothing changes. The table pointer is shared, not duplicated.
    if (this == &other || m_type != other.m_type)
        return;
    m_values = other.m_values;
    m_rTable = other.m_rTable;
}

bool CTemplateRecord::EqualFields(const CTemplateRecord& other) const {
    if (m_type != other.m_type || m_rTable != other.m_rTable)
        return false;
    TemplateField kinds[kMaxTemplateFields];
    const int n = ValueKinds(m_type, kinds);
    for (int i = 0; i < n; ++i) {
        const Value& a = m_values[static_cast<size_t>(i)];
        const Value& b = other.m_values[static_cast<size_t>(i)];
        // Only the member of the value's kind counts; setting and reading leave the other two as
        // they were. A NaN makes a record differ even from itself.
        const bool same = kinds[i] == TemplateField::Short   ? a.s == b.s
                          : kinds[i] == TemplateField::Float ? a.f == b.f
                                                             : a.d == b.d;
        if (!same)
            return false;
    }
    return true;
}

int16_t CTemplateRecord::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    return tag != 0 && ReadBody(ar, tag);
}

int16_t CTemplateRecord::ReadBody(CObjArchive& ar, int16_t tag) {
    const TemplateLayout& layout = LayoutOf(m_type);
    const int16_t current = TagOf(m_type);
    // Type 1 has class number 97, so its current tag is 9702 and its older one 9701; type 0 takes
    // 9601 and nothing else.
    const bool older = layout.older != OlderLayout::None && tag == current - 1;
    if (tag != current && !older)
        return 0;
    // The older record has no fields, so nothing may be read from the archive here; the single
    // value becomes 0, not its default of 1.
    if (older && layout.older == OlderLayout::NoBody) {
        m_values[0].s = 0;
        return 1;
    }
    if (older && layout.older == OlderLayout::LeadingDouble && !ar.Skip(8))
        return 0;
    // Only the id is read at the 'r' position, and it stays 0 for layouts without one. Resolving
    // it has to wait until the loop has consumed the last field.
    int32_t rTableId = 0;
    size_t value = 0;
    for (const char* f = layout.fields; *f; ++f) {
        const auto kind = static_cast<TemplateField>(*f);
        if (kind == TemplateField::RTable) {
            if (!ar.ReadLong(&rTableId))
                return 0;
            continue;
        }
        Value& v = m_values[value++];
        // The value index has already moved on, so the values after the missing short stay
        // aligned: a 9701 record opens with the double, which goes to m_values[1].
        if (older && layout.older == OlderLayout::NoFirstShort && f == layout.fields) {
            v.s = 0;
            continue;
        }
        const int16_t ok = kind == TemplateField::Short   ? ar.ReadShort(&v.s)
                           : kind == TemplateField::Float ? ar.ReadFloat(&v.f)
                                                          : ar.ReadDouble(&v.d);
        // A failure here leaves the values read so far in place and the old table pointer
        // untouched.
        if (!ok)
            return 0;
    }
    m_rTable = nullptr;
    // The R-table's record follows the fields the first time it is written;
    // the project's R-table list owns it.
    return ResolveReference(ar, rTableId, m_rTable);
}

int16_t CTemplateRecord::Write(CObjArchive& ar) const {
    int16_t written = 0;
    // The tag is that of the current version, so a record read in its older layout is written back
    // in the new one.
    if (!ar.WriteObjectHeader(this, TagOf(m_type), written))
        return 0;
    if (written)
        return 1;
    size_t value = 0;
    for (const char* f = LayoutOf(m_type).fields; *f; ++f) {
        const auto kind = static_cast<TemplateField>(*f);
        if (kind == TemplateField::RTable) {
            if (!ar.WriteReference(m_rTable))
                return 0;
            continue;
        }
        const Value& v = m_values[value++];
        const int16_t ok = kind == TemplateField::Short   ? ar.WriteShort(&v.s)
                           : kind == TemplateField::Float ? ar.WriteFloat(&v.f)
                                                          : ar.WriteDouble(&v.d);
        if (!ok)
            return 0;
    }
    // The table's record comes last, matching ReadBody, which resolves the id after the final
    // field. Without a table nothing follows and the result is 1.
    return !m_rTable || m_rTable->Write(ar);
}
